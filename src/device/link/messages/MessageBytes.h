#pragma once

#include "device/link/framing/SysExFieldLayout.h"

#include <juce_audio_basics/juce_audio_basics.h>

/*  How the device and bulk messages look at a received message: its bytes,
    its size, whether it is a device message at all, its model and opcode,
    and a field read through a layout table. Internal to device/link/messages;
    stateless, any thread.
*/
namespace messagebytes
{
inline int sizeOf (const juce::MidiMessage& m) { return m.getRawDataSize(); }
inline const juce::uint8* bytesOf (const juce::MidiMessage& m) { return m.getRawData(); }

/** F0 first, longer than 5 bytes: the least a device message must be. */
inline bool isDeviceMessage (const juce::MidiMessage& m) { return sizeOf (m) >= 6 && bytesOf (m)[0] == 0xF0; }
inline juce::uint8 opcodeOf (const juce::MidiMessage& m) { return bytesOf (m)[5]; }
inline int modelOf (const juce::MidiMessage& m) { return bytesOf (m)[4]; }
inline bool hasOpcode (const juce::MidiMessage& m, juce::uint8 opcode) { return isDeviceMessage (m) && opcodeOf (m) == opcode; }

/** A field read through its table; 0 when the table lacks it or the message is too short. */
inline juce::uint32 field (const juce::MidiMessage& m, const SysExFieldLayout* table, int fieldId)
{
    return readLayoutField (bytesOf (m), sizeOf (m), table, fieldId);
}
} // namespace messagebytes
