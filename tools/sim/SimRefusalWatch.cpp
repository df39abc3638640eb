/*
 * Keeps two process-wide lists of log lines, refusals and out-of-range sets, guarded by one mutex.
 * Writers append through note, and a reader takes a whole list at once through take.
 */
#include "sim/SimRefusalWatch.h"

#include <mutex>

namespace sim
{
namespace
{
constexpr size_t maxNoted = 64;

std::mutex& watchLock()
{
    // Built on first use, so it works even when called during static initialisation.
    static std::mutex lock;
    return lock;
}

std::vector<juce::String>& refusals()
{
    static std::vector<juce::String> lines;
    return lines;
}

std::vector<juce::String>& outOfRange()
{
    static std::vector<juce::String> lines;
    return lines;
}

// Beyond 64 lines new ones are dropped and the oldest kept.
void note (std::vector<juce::String>& lines, const juce::String& logLine)
{
    const std::lock_guard<std::mutex> lock (watchLock());
    // A runaway loop needs only its first lines to be found.
    if (lines.size() < maxNoted)
        lines.push_back (logLine);
}

std::vector<juce::String> take (std::vector<juce::String>& lines)
{
    const std::lock_guard<std::mutex> lock (watchLock());
    std::vector<juce::String> out;
    // Swapping with an empty vector also restarts the limit.
    out.swap (lines);
    return out;
}
} // namespace

void noteUnexpectedRefusal (const juce::String& logLine) { note (refusals(), logLine); }
std::vector<juce::String> takeUnexpectedRefusals() { return take (refusals()); }
void noteUnexpectedOutOfRange (const juce::String& logLine) { note (outOfRange(), logLine); }
std::vector<juce::String> takeUnexpectedOutOfRange() { return take (outOfRange()); }
} // namespace sim
