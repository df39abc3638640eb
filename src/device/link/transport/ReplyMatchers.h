#pragma once

#include "device/link/transport/SysExTransaction.h"
#include "device/link/transport/VYXAudioDeviceManager.h"

#include <juce_audio_basics/juce_audio_basics.h>

/*  Reply matching: does a SysEx message that just arrived answer the
    transaction in flight? The engine keeps one transaction in flight and asks
    one of two matchers for every message beginning with F0:
    isTrevFamilyMessage picks matchTrevReply (model byte 16 and up, this
    unit's family) or else matchLegacyReply (the maker's older models).

    A matcher accepts a message only when its opcode answers the request's
    opcode; a dump header also tells the transaction how many replies make
    the whole dump (expectedReplies). A command reply (0x01) must carry the
    request's command number, and for the commands whose reply echoes them,
    also the request's block and parameter, so a late reply to another
    parameter's request is not taken for this one.

    The functions keep no state of their own and run on the engine's thread;
    they touch the transaction only through its locked accessors.
*/

/** True when the message is at least 6 bytes, begins F0 00 01 74 and its
    model byte is 16 or more. */
bool isTrevFamilyMessage (const juce::MidiMessage& message) noexcept;

/** The newer family's matcher: true when the message (with a correct
    checksum) answers the transaction in flight; may change its expected
    reply count. False for every message when transaction is null. */
bool matchTrevReply (const juce::MidiMessage& message, SysExTransaction* transaction);

/** The older models' matcher; may change the expected count and records the
    unit's status messages in legacyStatus. */
bool matchLegacyReply (VYXAudioDeviceManager& legacyStatus, SysExTransaction* transaction,
                       const juce::MidiMessage& message);

/** Whether the reply answers the request by the newer family's rules,
    without touching any transaction (the engine uses it to recognise late
    replies to a transaction that has already ended). */
bool trevReplyAnswersRequest (const juce::MidiMessage& request, const juce::MidiMessage& reply);

/** True for the command numbers whose replies echo the request's block and
    parameter (the parameter reads and sets). */
bool commandReplyEchoesBlockAndParameter (juce::uint32 command) noexcept;

/** Where a reply of the newer family stands in its transfer: 1 for the
    header of a bulk transfer, 2 for its end message, 3 for its data
    messages, 0 for a reply that is not part of a transfer. */
int trevReplyRole (const juce::MidiMessage& reply) noexcept;
