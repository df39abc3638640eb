#include "sim/SimRefusalWatch.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

namespace
{
juce::JUCEApplicationBase* noApplication() { return nullptr; }

/** Fails a test in which a simulated unit refused a request the test did not
    expect it to refuse: a unit refuses what is wrong, so the editor sent
    something wrong. */
class UnexpectedRefusals : public ::testing::EmptyTestEventListener
{
    void OnTestStart (const ::testing::TestInfo&) override { sim::takeUnexpectedRefusals(); }

    void OnTestEnd (const ::testing::TestInfo&) override
    {
        const auto lines = sim::takeUnexpectedRefusals();
        if (lines.empty())
            return;
        juce::String text;
        for (const auto& line : lines)
            text << "\n  " << line;
        ADD_FAILURE() << "The simulated unit refused what the test did not expect it to refuse:" << text;
    }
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
    ::testing::UnitTest::GetInstance()->listeners().Append (new UnexpectedRefusals);

    // Behave as the standalone program does: JUCE then installs its X error
    // handlers, which log and carry on where the default ones abort.
    juce::JUCEApplicationBase::createInstance = &noApplication;
    juce::ScopedJuceInitialiser_GUI juce;
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    return RUN_ALL_TESTS();
}
