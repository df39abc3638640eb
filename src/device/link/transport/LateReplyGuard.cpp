#include "device/link/transport/LateReplyGuard.h"

#include "platform/Clock.h"

#include <limits>

namespace
{
juce::uint32 elapsedSince (juce::uint32 then, juce::uint32 now) noexcept
{
    const auto difference = (juce::int32) (now - then);
    return difference < 0 ? (juce::uint32) (-(juce::int64) difference) : (juce::uint32) difference;
}
} // namespace

LateReplyGuard::LateReplyGuard (Deliver deliverFunction) : deliver (std::move (deliverFunction)) {}

void LateReplyGuard::remember (const SysExTransaction& ended)
{
    const auto expected = ended.getExpectedReplies();
    const auto received = (int) ended.getNumReplies();
    staleRequest = ended.request;
    staleOwed = expected < 0 ? std::numeric_limits<int>::max() / 2 : juce::jmax (0, expected - received);
    staleUntil = platform::getMillisecondCounter() + juce::jmax (lateReplyWindowMs, ended.getTimeout());
    hasHeld = false;   // it was waiting for the transaction that has just ended
}

void LateReplyGuard::clear()
{
    staleOwed = 0;
    hasHeld = false;
}

void LateReplyGuard::handle (const juce::MidiMessage& message, const TrevReply& reply, const SysExTransaction* current)
{
    route (message, reply, current, current != nullptr && reply.answers (current->request));
}

void LateReplyGuard::route (const juce::MidiMessage& message, const TrevReply& reply, const SysExTransaction* current,
                            bool answersCurrent)
{
    if (staleOwed > 0 && (juce::int32) (platform::getMillisecondCounter() - staleUntil) > 0)
    {
        releaseHeld (true, current);
        staleOwed = 0;   // too late to be anything but news
    }

    if (staleOwed <= 0 || ! reply.answers (staleRequest))
    {
        deliver (message, reply, answersCurrent);
        return;
    }

    if (reply.role == TrevReplyRole::header)
    {
        // A header cannot tell whose transfer it opens, except that a
        // transfer that had its header already would not send a second.
        staleOwed = 0;
        deliver (message, reply, answersCurrent);
        return;
    }

    if (reply.role == TrevReplyRole::end || reply.role == TrevReplyRole::data)
    {
        // Data and end messages continue a transfer; before the transfer in
        // flight has its first reply they can only belong to the ended one.
        if (answersCurrent && current->getNumReplies() > 0)
        {
            deliver (message, reply, answersCurrent);
            return;
        }
        staleOwed = reply.role == TrevReplyRole::end ? 0 : staleOwed - 1;
        return;
    }

    if (hasHeld)
    {
        // A second answer to the same question: the first was the late one.
        hasHeld = false;
        --staleOwed;
        route (message, reply, current, answersCurrent);
        return;
    }

    if (answersCurrent)
    {
        heldMessage = message;
        heldReply = reply;
        hasHeld = true;
        heldSince = platform::getMillisecondCounter();
        return;
    }

    --staleOwed;   // the late reply, with nothing in flight that it could answer
}

void LateReplyGuard::releaseHeld (bool force, const SysExTransaction* current)
{
    if (! hasHeld)
        return;
    if (! force && elapsedSince (heldSince, platform::getMillisecondCounter()) < lateReplySettleMs)
        return;
    // Nothing followed it: it was the answer in flight, and the late one is
    // not coming. The transaction in flight may have changed meanwhile.
    hasHeld = false;
    staleOwed = 0;
    deliver (heldMessage, heldReply, current != nullptr && heldReply.answers (current->request));
}

int LateReplyGuard::heldWaitMs() const
{
    if (! hasHeld)
        return -1;
    const auto held = elapsedSince (heldSince, platform::getMillisecondCounter());
    return held < lateReplySettleMs ? (int) (lateReplySettleMs - held) : 1;
}
