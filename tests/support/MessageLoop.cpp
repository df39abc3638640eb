#include "support/MessageLoop.h"

namespace testsupport
{
namespace
{
/** Long enough for a whole Initialization over the pty on a machine loaded
    several times over; never reached by a test that passes. */
constexpr int baseWaitBudgetMs = 20000;
} // namespace

double timeScale()
{
    static const double scale = juce::jlimit (
        1.0, 20.0, juce::SystemStats::getEnvironmentVariable ("TQ5_TEST_TIME_SCALE", "1").getDoubleValue());
    return scale;
}

int waitBudgetMs()
{
    return (int) (baseWaitBudgetMs * timeScale());
}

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
