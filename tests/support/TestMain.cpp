#include "support/UnexpectedRequests.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

namespace
{
juce::JUCEApplicationBase* noApplication() { return nullptr; }

/** Fails a test in which a simulated unit refused what the test did not
    expect, or clamped a set the test did not say it sends. */
class UnexpectedRequests : public ::testing::EmptyTestEventListener
{
    void OnTestStart (const ::testing::TestInfo&) override { testsupport::forgetUnexpectedRequests(); }
    void OnTestEnd (const ::testing::TestInfo&) override { testsupport::failOnUnexpectedRequests(); }
};
}

// Every test binary runs with JUCE initialised and this thread as the
// message thread, so timers and async updates work when a test pumps the loop.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // Without a display the toolkit falls back to display :0. An X server
    // another program started there may go away during the run, and Xlib
    // ends a program whose server has gone; a display that cannot exist
    // keeps the window-less suites off every server, as on a build machine.
    if (const auto* display = std::getenv ("DISPLAY"); display == nullptr || *display == 0)
        setenv ("DISPLAY", ":65535", 1);

    // After the printer: end events run last to first, so its failures are
    // counted before the printer reports the test.
    ::testing::UnitTest::GetInstance()->listeners().Append (new UnexpectedRequests);

    // Behave as the standalone program does: JUCE then installs its X error
    // handlers, which log and carry on where the default ones abort.
    juce::JUCEApplicationBase::createInstance = &noApplication;
    juce::ScopedJuceInitialiser_GUI juce;
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    return RUN_ALL_TESTS();
}
