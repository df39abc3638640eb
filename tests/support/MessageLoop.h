#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace testsupport
{
/** Runs the JUCE message loop on the calling (message) thread for at most
    `maxMs`, returning as soon as `done` holds. Returns the last value of done. */
bool pumpUntil (const std::function<bool()>& done, int maxMs = 2000);

/** Runs the message loop for exactly `ms` (bounded, for timers to fire). */
void pumpFor (int ms);

/** The folder tests write files into for a person to look at (created). */
juce::File outputFolder();
} // namespace testsupport
