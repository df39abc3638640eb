#include "sim/SimRefusalWatch.h"

#include <mutex>

namespace sim
{
namespace
{
constexpr size_t maxNoted = 64;

std::mutex& watchLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<juce::String>& noted()
{
    static std::vector<juce::String> lines;
    return lines;
}
} // namespace

void noteUnexpectedRefusal (const juce::String& logLine)
{
    const std::lock_guard<std::mutex> lock (watchLock());
    // A runaway loop of refusals needs only its first lines to be found.
    if (noted().size() < maxNoted)
        noted().push_back (logLine);
}

std::vector<juce::String> takeUnexpectedRefusals()
{
    const std::lock_guard<std::mutex> lock (watchLock());
    std::vector<juce::String> out;
    out.swap (noted());
    return out;
}
} // namespace sim
