#pragma once

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstring>

namespace testsupport
{
/** A standard cab data block (8,192 bytes): the name, tag 0x80, then a short
    decaying impulse as little-endian floats, the samples a unit plays. */
inline juce::MemoryBlock cabBlock (const juce::String& name)
{
    juce::MemoryBlock block ((size_t) 8192, true);
    auto* b = static_cast<juce::uint8*> (block.getData());
    std::memset (b, ' ', 31);
    std::memcpy (b, name.toRawUTF8(), (size_t) juce::jmin (31, (int) name.getNumBytesAsUTF8()));
    b[31] = 0x80;
    for (int i = 8; i < 2048; ++i)
    {
        const float v = (i == 8 ? 0.9f : 0.5f * std::exp (-(float) (i - 8) / 40.0f)) * (i % 2 == 0 ? 1.0f : -1.0f);
        std::memcpy (b + 4 * i, &v, 4);
    }
    return block;
}
} // namespace testsupport
