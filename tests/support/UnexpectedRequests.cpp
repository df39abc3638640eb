/*
 * Drains the two lists of unexpected requests that the simulation keeps, either discarding them or
 * turning a non-empty list into a test failure.
 */
#include "support/UnexpectedRequests.h"

#include "sim/SimRefusalWatch.h"

#include <gtest/gtest.h>

namespace testsupport
{
namespace
{
void report (const std::vector<juce::String>& lines, const char* what)
{
    if (lines.empty())
        return;
    juce::String text;
    for (const auto& line : lines)
        text << "\n  " << line;
    // ADD_FAILURE does not end the caller, so the second list is still drained and reported after
    // the first has failed the test.
    ADD_FAILURE() << what << text;
}
} // namespace

void forgetUnexpectedRequests()
{
    sim::takeUnexpectedRefusals();
    sim::takeUnexpectedOutOfRange();
}

void failOnUnexpectedRequests()
{
    report (sim::takeUnexpectedRefusals(), "The simulated unit refused what the test did not expect it to refuse:");
    report (sim::takeUnexpectedOutOfRange(), "The editor sent a value outside its range, which the simulated unit clamped:");
}
} // namespace testsupport
