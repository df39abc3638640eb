#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/*  The refusals of every simulated unit in the process that no one said to
    expect. A unit refuses what a real unit would refuse, so a refusal the test
    did not ask for means the editor sent a wrong request: the test support
    reads this after each test and fails the test with the refused requests'
    log lines. Refusals made by a fault knob, and those of a unit told to expect
    refusals (SimulatedUnit::expectRefusals), are not noted. The sets outside
    their range that a unit clamps and takes are noted beside them, the same
    way. Thread-safe.
*/
namespace sim
{
/** Notes one refused request (its log line). */
void noteUnexpectedRefusal (const juce::String& logLine);

/** The refusals noted since the last call, oldest first; empties the list. */
std::vector<juce::String> takeUnexpectedRefusals();

/** Notes one set outside its parameter's range that the unit clamped (its log
    line). The unit takes such a set, so only this says the editor sent a value
    it should not have; units told to expect them (SimulatedUnit::expectOutOfRange)
    do not note theirs. */
void noteUnexpectedOutOfRange (const juce::String& logLine);

/** The out-of-range sets noted since the last call, oldest first; empties the list. */
std::vector<juce::String> takeUnexpectedOutOfRange();
} // namespace sim
