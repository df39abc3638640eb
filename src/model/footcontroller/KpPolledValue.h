#pragma once

#include "model/definitions/TimedFlag.h"

#include <juce_core/juce_core.h>

/** One polled foot-controller parameter: its request flag (a request out,
    expiring after 3 s so at most one request per value is outstanding) and
    the last replies stored in it. Message thread only, as its owner. */
class KpPolledValue
{
public:
    /** A request went out: the value reads as pending until its reply or the time-out. */
    void markRequested() noexcept { request.set(); }
    bool isPending() noexcept { return request.isSet(); }
    juce::uint32 getRequestTime() const noexcept { return request.getStartMs(); }
    /** The request flag itself, for the set counters' gate (ObjectSetCnt::shouldRequest). */
    TimedFlag& requestFlag() noexcept { return request; }

    /** Stores a reply: the old value becomes the previous one, the request is answered. */
    void store (int newValue) noexcept;
    /** As store, for a reply that carries texts: they replace the stored ones. */
    void store (int newValue, const juce::String& newText, const juce::String& newText2 = {});

    /** Forgets the replies: value and previous value v, texts empty, nothing pending. */
    void resetTo (int v) noexcept;

    /** The first reply since the reset, or a later one that changed the value. */
    bool isFresh() const noexcept { return replyCount == 1 || (replyCount > 1 && previousValue != value); }
    /** A reply arrived since the last reset: only then does the value say what the unit holds. */
    bool isRead() const noexcept { return replyCount > 0; }

    int getValue() const noexcept { return value; }
    int getPreviousValue() const noexcept { return previousValue; }
    int getReplyCount() const noexcept { return replyCount; }
    const juce::String& getText() const noexcept { return text; }
    const juce::String& getText2() const noexcept { return text2; }

private:
    TimedFlag request { TimedFlag::defaultTimeoutMs };
    int replyCount = 0;
    int previousValue = 0;
    int value = 0;
    juce::String text, text2;
};
