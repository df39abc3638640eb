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

    The engine reads each message of the newer family once (readTrevReply)
    and carries the result; matchTrevReply and trevReplyAnswersRequest are
    the same rules in one call, for callers with one request in mind.

    The functions keep no state of their own and run on the engine's thread;
    they touch the transaction only through its locked accessors.
*/

/** True when the message is at least 6 bytes, begins F0 00 01 74 and its
    model byte is of the newer family (isNewFamilyModel). */
bool isTrevFamilyMessage (const juce::MidiMessage& message) noexcept;

/** Where a reply of the newer family stands in its transfer. */
enum class TrevReplyRole { single = 0, header = 1, end = 2, data = 3 };

/** A message of the newer family read once on its way in: what it is, and
    what it would do to a transaction it answers. The engine reads each
    message once and asks the result about every request it has in mind (the
    one in flight, the one that timed out) without reading the bytes again. */
struct TrevReply
{
    /** A checksum-correct message of a reply opcode; nothing else answers. */
    bool valid = false;
    juce::uint8 opcode = 0;
    TrevReplyRole role = TrevReplyRole::single;
    int family = 0;                 // internal family number; 0 for none

    /** A header: the replies the whole transfer takes, capped by what the
        family can carry (-1 open-ended); -2 leaves the count as it is. */
    int announcedReplies = -2;
    /** The end of an open-ended transfer: it completes the transaction. */
    bool endsOpenTransfer = false;

    // What the request comparison needs of the bytes.
    int size = 0;
    juce::uint32 command = 0, block = 0, parameter = 0;   // command replies
    int answeredOpcode = -1;                              // OP_RESPONSE: byte 6

    /** Whether this reply answers the request by the newer family's rules. */
    bool answers (const juce::MidiMessage& request) const;

    /** Sets what the reply tells the transaction it answers (its expected
        reply count). */
    void applyTo (SysExTransaction& transaction) const;
};

/** Reads a message of the newer family once. */
TrevReply readTrevReply (const juce::MidiMessage& message);

/** The newer family's matcher: true when the message (with a correct
    checksum) answers the transaction in flight; may change its expected
    reply count. False for every message when transaction is null. */
bool matchTrevReply (const juce::MidiMessage& message, SysExTransaction* transaction);

/** The older models' matcher; may change the expected count and records the
    unit's status messages in legacyStatus. */
bool matchLegacyReply (VYXAudioDeviceManager& legacyStatus, SysExTransaction* transaction,
                       const juce::MidiMessage& message);

/** Whether the reply answers the request by the newer family's rules,
    without touching any transaction. */
bool trevReplyAnswersRequest (const juce::MidiMessage& request, const juce::MidiMessage& reply);

/** True for the command numbers whose replies echo the request's block and
    parameter (the parameter reads and sets). */
bool commandReplyEchoesBlockAndParameter (juce::uint32 command) noexcept;

/** Where a reply of the newer family stands in its transfer: 1 for the
    header of a bulk transfer, 2 for its end message, 3 for its data
    messages, 0 for a reply that is not part of a transfer (TrevReplyRole). */
int trevReplyRole (const juce::MidiMessage& reply) noexcept;
