#pragma once

#include "sim/SimulatedUnit.h"

#include "sim/SimCodec.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

/*  What the simulated unit's command families share: how it writes frames,
    numbers and names. Internal to tools/sim.
*/
namespace sim::unit
{
inline constexpr juce::uint8 unitModel = 17;
inline constexpr int maxCommandFrame = wire::packedSize (commandMaxPayload) + wire::commandFieldsEnd + 2;
inline constexpr int noRedundantProgramChange = 70; // GLOBAL_NO_REDUNDANT_PC of block 1
inline constexpr int cabBankSlots[5] = { 1024, 1024, 0, 189, 16 }; // bank 2: the system information's user bank size

juce::MemoryBlock frameOf (const juce::MidiMessage& m);
/** A frame of the unit's model around the payload. */
juce::MemoryBlock sysExFrame (juce::uint8 opcode, const juce::uint8* payload, int length);
juce::MemoryBlock commandFrame (const TrevCommand& record);
/** A 0x64 response: the opcode answered and a result code. */
juce::MemoryBlock responseFrame (juce::uint8 opcode, int resultCode);
/** The frame with its model byte set to model and its checksum made good again. */
juce::MemoryBlock asModel (juce::MemoryBlock frame, juce::uint8 model);

void putInt32 (juce::uint8* out, juce::uint32 v) noexcept;
void putInt16 (juce::uint8* out, juce::uint16 v) noexcept;

/** A name as the unit keeps it: 7-bit characters, padded with blanks. */
void putName (juce::uint8* out, int width, const juce::String& name);

/** A name sent to the unit: at most width bytes up to the first zero, bytes
    above 0x7F as blanks, trailing blanks trimmed. */
juce::String readName (const juce::uint8* bytes, int available, int width);

juce::uint32 floatBits (float f) noexcept;
float bitsFloat (juce::uint32 v) noexcept;

/** Puts text (at most width, at most 32 bytes) in a reply's payload. */
void setPayloadText (TrevCommand& reply, const juce::String& text, int width = 32);

juce::String presetDefaultName (int preset);
std::array<SimGridCell, SimulatedUnit::gridCells> defaultGrid();
} // namespace sim::unit
