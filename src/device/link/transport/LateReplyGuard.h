#pragma once

#include "device/link/transport/ReplyMatchers.h"
#include "device/link/transport/SysExTransaction.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>

/**
    Keeps a late reply to a timed-out request from being taken for the answer
    to the request in flight.

    When a transaction times out, the guard remembers its request, how many
    replies it still owed and until when they may turn up. A reply of the
    newer family that answers that request is then weighed: a header opens a
    transfer of its own and passes; data and end messages before the transfer
    in flight has its first reply belong to the ended one and are dropped; a
    single reply that could answer both is held back for a moment
    (lateReplySettleMs): a second answer that follows shows the first was the
    late one, and nothing following shows it was the answer in flight.

    Every reply that passes goes to the deliver function with whether it
    answers the transaction in flight. The engine's thread only; no lock.
*/
class LateReplyGuard
{
public:
    /** Receives a reply that passes: the message, what it is, and whether it
        answers the transaction in flight. */
    using Deliver = std::function<void (const juce::MidiMessage&, const TrevReply&, bool answersCurrent)>;

    /** How long a reply that may be late waits for a second answer (the unit
        answers in order, at once). */
    static constexpr juce::uint32 lateReplySettleMs = 250;
    /** Replies to a timed-out request are looked for at least this long after it ended. */
    static constexpr juce::uint32 lateReplyWindowMs = 3000;

    explicit LateReplyGuard (Deliver deliverFunction);

    /** A transaction has timed out: its missing replies may still come. */
    void remember (const SysExTransaction& ended);
    /** Forgets the timed-out request and any reply held back. */
    void clear();

    /** Weighs one reply of the newer family, read once; current is the
        transaction in flight or null. */
    void handle (const juce::MidiMessage& message, const TrevReply& reply, const SysExTransaction* current);

    /** Lets a held reply go to the transaction in flight once nothing has
        followed it for lateReplySettleMs (at once when forced). */
    void releaseHeld (bool force, const SysExTransaction* current);

    /** Milliseconds until a held reply is due for release; -1 when none is held. */
    int heldWaitMs() const;

private:
    void route (const juce::MidiMessage& message, const TrevReply& reply, const SysExTransaction* current,
                bool answersCurrent);

    Deliver deliver;

    juce::MidiMessage staleRequest;
    int staleOwed = 0;
    juce::uint32 staleUntil = 0;

    juce::MidiMessage heldMessage;
    TrevReply heldReply;
    bool hasHeld = false;
    juce::uint32 heldSince = 0;
};
