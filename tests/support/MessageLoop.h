#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace testsupport
{
/** The real time any wait on the simulated unit or on a thread may take
    before the test fails: one constant for every such wait, times the factor
    in TQ5_TEST_TIME_SCALE (the sanitizer stages of scripts/test set it, as
    their code runs several times slower). A wait returns the moment its event
    holds, so only a failing test spends it. */
int waitBudgetMs();

/** The factor of TQ5_TEST_TIME_SCALE (1 to 20; 1 when it is not set). */
double timeScale();

/** Runs the JUCE message loop on the calling (message) thread for at most
    `maxMs`, returning as soon as `done` holds. Returns the last value of done. */
bool pumpUntil (const std::function<bool()>& done, int maxMs = waitBudgetMs());

/** Runs the message loop for exactly `ms` (bounded, for timers to fire). */
void pumpFor (int ms);

/** The folder tests write files into for a person to look at (created). */
juce::File outputFolder();
} // namespace testsupport
