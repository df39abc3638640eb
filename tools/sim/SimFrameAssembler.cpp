/*
 * Turns a byte stream into whole SysEx frames. Bytes gather in one buffer that survives between
 * feed calls, so a frame may arrive split over several calls. The assembling and overflowed flags
 * always describe that buffer, so all three are cleared together.
 */
#include "sim/SimFrameAssembler.h"

namespace sim
{

// The floor of 8 means the status byte is always stored, so feed may read buffer[0] while
// assembling.
SimFrameAssembler::SimFrameAssembler (size_t maxBytes)
    : maxFrameBytes (maxBytes < 8 ? 8 : maxBytes)
{
    buffer.reserve (1024);
}

// Both counters survive a reset; only the partial frame goes.
void SimFrameAssembler::reset() noexcept
{
    buffer.clear();
    assembling = false;
    overflowed = false;
}

void SimFrameAssembler::feed (const juce::uint8* data, size_t size, std::vector<juce::MemoryBlock>& frames)
{
    if (data == nullptr)
        return;

    for (size_t i = 0; i < size; ++i)
    {
        const auto b = data[i];

        if (b >= 0x80 && b <= 0xF6)
        {
            // A new status byte ends whatever was being assembled without F7.
            if (assembling && ! buffer.empty() && buffer[0] != 0xF0)
                skippedBytes += buffer.size();

            buffer.clear();
            buffer.push_back (b);
            assembling = true;
            overflowed = false;
            continue;
        }

        if (! assembling)
        {
            ++skippedBytes;
            continue;
        }

        if (buffer.size() < maxFrameBytes)
            buffer.push_back (b);
        else
            overflowed = true;

        if (b == 0xF7)
        {
            if (overflowed)
                ++oversizedFrames;
            else if (buffer[0] == 0xF0)
                frames.emplace_back (buffer.data(), buffer.size());
            else
                skippedBytes += buffer.size();

            buffer.clear();
            assembling = false;
            overflowed = false;
        }
    }
}

} // namespace sim
