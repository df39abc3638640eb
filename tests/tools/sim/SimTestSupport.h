/*
 * Builds MIDI messages from literal bytes or from an opcode and payload, and copies messages and
 * memory blocks into byte vectors that tests can compare and keep after the source is gone.
 */
#pragma once

#include "sim/SimulatedUnit.h"

#include "device/link/framing/SysExMessage.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <initializer_list>
#include <vector>

namespace simtest
{

/** A message from literal bytes. */
inline juce::MidiMessage bytes (std::initializer_list<int> list)
{
    std::vector<juce::uint8> b;
    // Each int is cut to its low eight bits.
    for (auto v : list)
        b.push_back ((juce::uint8) v);
    return juce::MidiMessage (b.data(), (int) b.size());
}

/** A device message for model 17 with its checksum. */
inline juce::MidiMessage deviceMessage (juce::uint8 opcode, std::vector<juce::uint8> payload = {}, juce::uint8 model = 17)
{
    juce::MidiMessage m;
    // data() of an empty vector may or may not be null, so an empty payload goes as null with size
    // 0.
    buildSysExMessage (m, opcode, payload.empty() ? nullptr : payload.data(), (int) payload.size(), model);
    return m;
}

inline std::vector<juce::uint8> raw (const juce::MidiMessage& m)
{
    return std::vector<juce::uint8> (m.getRawData(), m.getRawData() + m.getRawDataSize());
}

inline std::vector<juce::uint8> raw (const juce::MemoryBlock& m)
{
    const auto* p = static_cast<const juce::uint8*> (m.getData());
    return std::vector<juce::uint8> (p, p + m.getSize());
}

} // namespace simtest
