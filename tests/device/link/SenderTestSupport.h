#pragma once

#include "device/link/messages/BulkTransfer.h"
#include "device/link/framing/SysExMessage.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace sendertest
{
using Bytes = std::vector<juce::uint8>;

inline juce::MidiMessage frame (juce::uint8 opcode, const Bytes& payload = {}, juce::uint8 model = 17)
{
    juce::MidiMessage m;
    buildSysExMessage (m, opcode, payload.empty() ? nullptr : payload.data(), (int) payload.size(), model);
    return m;
}

/** The unit's answer to a message: OP_RESPONSE {function code, result}. */
inline juce::MidiMessage response (juce::uint8 functionCode, juce::uint8 result)
{
    return frame (OP_RESPONSE, { functionCode, result });
}

/** The messages one after the other, as a .syx file holds them. */
inline juce::MemoryBlock imageOf (const std::vector<juce::MidiMessage>& messages)
{
    juce::MemoryBlock image;
    for (const auto& m : messages)
        image.append (m.getRawData(), (size_t) m.getRawDataSize());
    return image;
}

/** Triggers numbered 0..count-1: messages the unit acknowledges one by one. */
inline std::vector<juce::MidiMessage> triggers (int count, juce::uint8 model = 17)
{
    std::vector<juce::MidiMessage> out;
    for (int i = 0; i < count; ++i)
        out.push_back (frame (OP_TRIGGER, { (juce::uint8) i }, model));
    return out;
}

/** The 16-bit values of a preset image that names itself (0xAA55 in word 1,
    the name from byte 8) and whose other values tell the preset apart. */
inline std::vector<juce::uint16> presetValues (int preset, int count = 8192)
{
    std::vector<juce::uint16> values ((size_t) count);
    for (int i = 0; i < count; ++i)
        values[(size_t) i] = (juce::uint16) ((preset * 7919 + i * 31) & 0xFFFF);
    values[1] = 0xAA55;
    const auto name = juce::String ("Bank preset ") + juce::String (preset);
    juce::uint8 bytes[32] = {};
    for (int i = 0; i < 31; ++i)
        bytes[i] = i < name.length() ? (juce::uint8) name[i] : (juce::uint8) ' ';
    for (int i = 0; i < 16; ++i)
        values[(size_t) (4 + i)] = (juce::uint16) (bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return values;
}

/** Header, data and end messages of one preset upload for model 17. */
inline void appendPresetUpload (std::vector<juce::MidiMessage>& out, int bank, int number,
                                const std::vector<juce::uint16>& values)
{
    juce::MemoryBlock all (values.data(), values.size() * 2);

    juce::MidiMessage header;
    buildPresetHeader (&header, { (juce::uint16) bank, (juce::uint16) number, (juce::uint16) values.size() }, 17);
    out.push_back (header);

    const size_t capacity = (size_t) presetDataCapacity (17);
    for (size_t start = 0; start < values.size(); start += capacity)
    {
        PresetDataChunk chunk;
        chunk.count = (juce::uint16) juce::jmin (capacity, values.size() - start);
        chunk.values.append (values.data() + start, (size_t) chunk.count * 2);
        juce::MidiMessage data;
        buildPresetData (&data, chunk, 17);
        out.push_back (data);
    }

    juce::MidiMessage end;
    buildPresetEnd (&end, presetValueChecksum (all), 17);
    out.push_back (end);
}

/** A bank of 128 presets (bank `bank`, numbers 0..127) as one image. */
inline juce::MemoryBlock presetBankImage (int bank)
{
    std::vector<juce::MidiMessage> messages;
    for (int number = 0; number < 128; ++number)
        appendPresetUpload (messages, bank, number, presetValues (bank * 128 + number));
    return imageOf (messages);
}
} // namespace sendertest
