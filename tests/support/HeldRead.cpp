#include "support/HeldRead.h"

#include "platform/RegularFile.h"
#include "support/MessageLoop.h"

namespace testsupport
{
namespace
{
/** Wakes the held read the moment its thread is asked to exit. */
struct ExitSignal final : juce::Thread::Listener
{
    juce::WaitableEvent asked;
    void exitSignalSent() override { asked.signal(); }
};
} // namespace

HeldRead::HeldRead (juce::String name) : threadName (std::move (name))
{
    platform::setReadHookForTests ([this] (const juce::File&) { onRead(); });
}

HeldRead::~HeldRead()
{
    platform::setReadHookForTests ({});
}

bool HeldRead::waitUntilHeld()
{
    return held.wait (waitBudgetMs());
}

void HeldRead::onRead()
{
    auto* self = juce::Thread::getCurrentThread();
    if (self == nullptr || self->getThreadName() != threadName || begun.fetch_add (1) > 0)
        return;
    ExitSignal signal;
    self->addListener (&signal);
    held.signal();
    // The flag is looked at after the listener is in, so an ask that came
    // first is not missed.
    byAsk = self->threadShouldExit() || signal.asked.wait (waitBudgetMs());
    self->removeListener (&signal);
}
} // namespace testsupport
