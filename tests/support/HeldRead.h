#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace testsupport
{
/** Holds a worker inside a file read, as a slow disk or a network folder
    would: the first readRegularFile on a thread of the given name waits
    there until that thread is asked to exit (or the wait budget has passed),
    then reads on. Every read on a thread of that name is counted, so a test
    sees whether the worker started another one after the ask. Installed for
    the object's life; reads on other threads pass untouched.
*/
class HeldRead
{
public:
    explicit HeldRead (juce::String threadName);
    ~HeldRead();

    /** Waits (within the budget) until the worker is held in its read. */
    bool waitUntilHeld();
    /** Reads the worker began, the held one included. */
    int readsBegun() const noexcept { return begun.load(); }
    /** Whether the held read went on because the worker was asked to exit. */
    bool releasedByTheAsk() const noexcept { return byAsk.load(); }

private:
    void onRead();

    const juce::String threadName;
    std::atomic<int> begun { 0 };
    std::atomic<bool> byAsk { false };
    juce::WaitableEvent held;

    JUCE_DECLARE_NON_COPYABLE (HeldRead)
};
} // namespace testsupport
