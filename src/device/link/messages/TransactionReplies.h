#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/*  A finished request as the bulk decoders read it: a copy of the request, the
    expected reply count and a copy of every reply in arrival order.

    The decoders work on this snapshot so that they never hold a transaction's
    reply lock while they walk the replies. `of` takes the snapshot from anything
    shaped like a SysExTransaction (request, getExpectedReplies, getNumReplies,
    getReply), copying one reply at a time through the transaction's own locked
    accessors; the `.syx` bundle reader fills one directly from a file. Owned by
    the caller, used on one thread.
*/
struct TransactionReplies
{
    juce::MidiMessage request;
    int expectedReplies = 1;
    std::vector<juce::MidiMessage> replies;

    /** Byte 5 of the request, 0 when it is no device message. */
    juce::uint8 getOpCode() const noexcept
    {
        const auto* bytes = request.getRawData();
        return request.getRawDataSize() >= 6 && bytes[0] == 0xF0 ? bytes[5] : (juce::uint8) 0;
    }

    /** True when the number of stored replies equals the expected count. */
    bool isComplete() const noexcept { return expectedReplies >= 0 && (size_t) expectedReplies == replies.size(); }

    template <typename Transaction>
    static TransactionReplies of (Transaction& transaction)
    {
        TransactionReplies snapshot;
        snapshot.request = transaction.request;
        snapshot.expectedReplies = (int) transaction.getExpectedReplies();
        const auto count = (size_t) transaction.getNumReplies();
        snapshot.replies.reserve (count);
        for (size_t i = 0; i < count; ++i)
        {
            juce::MidiMessage reply;
            if (! transaction.getReply (i, reply))
                break;
            snapshot.replies.push_back (reply);
        }
        return snapshot;
    }
};
