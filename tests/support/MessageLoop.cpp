#include "support/MessageLoop.h"

namespace testsupport
{
bool pumpUntil (const std::function<bool()>& done, int maxMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) maxMs;
    auto* mm = juce::MessageManager::getInstance();
    while (! done())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return done();
        mm->runDispatchLoopUntil (5);
    }
    return true;
}

void pumpFor (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

juce::File outputFolder()
{
    juce::File folder (TQ5_TEST_OUTPUT_DIR);
    folder.createDirectory();
    return folder;
}
} // namespace testsupport
