#include "sim/SimulatedUnit.h"

#include "sim/SimUnitSupport.h"

namespace sim
{
using namespace unit;

namespace
{
constexpr juce::uint32 getParameterFloatCommand = 25;
constexpr int tunerBlock = 35;
} // namespace

void SimulatedUnit::setTunerReading (float note, float hz, float cents, float string)
{
    const std::lock_guard<std::mutex> lock (stateLock);
    tunerReading = { note, hz, cents, string };
}

/** The tuner's reading: command 25 on parameters 1 to 4 of block 35 reports
    the value itself (not a normalised position), as the tuner measures it. */
bool SimulatedUnit::answerTunerCommand (CommandExchange& x)
{
    if (x.q.command != getParameterFloatCommand || x.block != tunerBlock || x.parameter < 1 || x.parameter > 4)
        return false;
    const float v = tunerReading[(size_t) (x.parameter - 1)];
    x.r.value = floatBits (v);
    x.r.length = 0;
    x.entry.note = "tuner " + juce::String (v, 2);
    return true;
}

} // namespace sim
