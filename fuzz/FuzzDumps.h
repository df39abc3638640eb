#pragma once

// Dumps built from fuzz bytes with the editor's builders, for the targets
// that check a decoder against what was built.
#include "device/link/messages/BulkTransfer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzzdumps
{
/** The header, data and end messages of a preset dump of `count` 16-bit
    values taken from `data` (which holds at least 2 x count bytes). */
inline std::vector<juce::MidiMessage> presetDumpMessages (const uint8_t* data, int count, const PresetHeaderFields& header,
                                                          juce::uint8 model)
{
    std::vector<juce::MidiMessage> messages;
    const int capacity = presetDataCapacity (model);
    juce::MidiMessage message;
    if (! buildPresetHeader (&message, header, model))
        __builtin_trap();
    messages.push_back (message);
    for (int at = 0; at < count; at += capacity)
    {
        PresetDataChunk chunk;
        chunk.count = (juce::uint16) juce::jmin (capacity, count - at);
        chunk.values = juce::MemoryBlock (data + 2 * at, (size_t) chunk.count * 2);
        if (! buildPresetData (&message, chunk, model))
            __builtin_trap();
        messages.push_back (message);
    }
    if (! buildPresetEnd (&message, presetValueChecksum (juce::MemoryBlock (data, (size_t) count * 2)), model))
        __builtin_trap();
    messages.push_back (message);
    return messages;
}

inline void append (juce::MemoryBlock& image, const std::vector<juce::MidiMessage>& messages)
{
    for (const auto& m : messages)
        image.append (m.getRawData(), (size_t) m.getRawDataSize());
}
} // namespace fuzzdumps
