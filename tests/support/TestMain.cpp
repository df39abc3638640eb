#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

namespace
{
juce::JUCEApplicationBase* noApplication() { return nullptr; }
}

// Every test binary runs with JUCE initialised and this thread as the
// message thread, so timers and async updates work when a test pumps the loop.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // Behave as the standalone program does: JUCE then installs its X error
    // handlers, which log and carry on where the default ones abort.
    juce::JUCEApplicationBase::createInstance = &noApplication;
    juce::ScopedJuceInitialiser_GUI juce;
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    return RUN_ALL_TESTS();
}
