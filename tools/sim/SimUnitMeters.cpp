#include "sim/SimulatedUnit.h"

#include "sim/SimUnitSupport.h"


#include <cmath>

namespace sim
{
using namespace unit;

namespace
{
constexpr juce::uint32 meterLevelCommand = 76;
constexpr juce::uint32 getParameterFloatCommand = 25;
constexpr int outputVuLeft = 16, outputVuRight = 17;

/** The meters a unit has: the instrument input, input 2, outputs 1 and 2, USB in and out. */
bool isMeterId (juce::uint32 id) noexcept
{
    return id == 0 || (id >= 2 && id <= 7) || (id >= 16 && id <= 23);
}

bool isOutputMeter (int block, int parameter) noexcept
{
    return (block == 42 || block == 43) && (parameter == outputVuLeft || parameter == outputVuRight);
}

/** A slow sweep: up from -60 dB to 0 dB in 2 dB steps and down again, each
    meter starting elsewhere in the cycle. */
float sweepLevel (int key, int step) noexcept
{
    const int position = (step + key * 7) % 60;
    const int db = position < 30 ? -60 + 2 * position : -2 * (position - 30);
    return std::pow (10.0f, (float) db / 20.0f);
}
} // namespace

void SimulatedUnit::setMeterLevel (int meterId, float level)
{
    const std::lock_guard<std::mutex> lock (stateLock);
    if (level < 0.0f)
        meterLevels.erase (meterId);
    else
        meterLevels[meterId] = level;
}

void SimulatedUnit::setOutputMeterLevel (int blockId, int parameterId, float level)
{
    const std::lock_guard<std::mutex> lock (stateLock);
    const int key = blockId * 256 + parameterId;
    if (level < 0.0f)
        meterLevels.erase (key);
    else
        meterLevels[key] = level;
}

/** The level meters (command 76) and the outputs' VU levels (command 25 on
    parameters 16 and 17 of blocks 42 and 43): linear levels, 1.0 full scale. */
bool SimulatedUnit::answerMeterCommand (CommandExchange& x)
{
    const auto& q = x.q;
    int key = -1;
    if (q.command == meterLevelCommand)
    {
        if (! isMeterId (q.parameter))
        {
            x.refuse (RESULT_INVALID_PARAMETER_ID, "no such meter");
            return true;
        }
        key = (int) q.parameter;
    }
    else if (q.command == getParameterFloatCommand && isOutputMeter (x.block, x.parameter))
        key = x.block * 256 + x.parameter;
    else
        return false;

    float level;
    if (auto fixed = meterLevels.find (key); fixed != meterLevels.end())
        level = fixed->second;
    else
        level = sweepLevel (key, meterSweeps[key]++);
    x.r.value = floatBits (level);
    x.r.length = 0;
    x.entry.note = "level " + juce::String (level, 4);
    return true;
}

} // namespace sim
