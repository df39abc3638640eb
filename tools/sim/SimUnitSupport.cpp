/*
 * Builds the unit's frames through the wire functions and converts numbers, names and text to and
 * from the bytes of replies and uploads. It keeps no state; callers own the output buffers and
 * must provide the room each write needs.
 */
#include "sim/SimUnitSupport.h"

#include "model/vocabulary/BlockVocabulary.h"

#include <cstring>

namespace sim::unit
{
juce::MemoryBlock frameOf (const juce::MidiMessage& m)
{
    return juce::MemoryBlock (m.getRawData(), (size_t) m.getRawDataSize());
}

juce::MemoryBlock sysExFrame (juce::uint8 opcode, const juce::uint8* payload, int length)
{
    return wire::frame (unitModel, opcode, payload, length);
}

juce::MemoryBlock commandFrame (const TrevCommand& record)
{
    return wire::commandMessage (unitModel, record);
}

juce::MemoryBlock responseFrame (juce::uint8 opcode, int resultCode)
{
    return wire::response (unitModel, opcode, resultCode);
}

juce::MemoryBlock asModel (juce::MemoryBlock frame, juce::uint8 model)
{
    return wire::withModel (std::move (frame), model);
}

// Little-endian on any host: 0x12345678 is written as 78 56 34 12.
void putInt32 (juce::uint8* out, juce::uint32 v) noexcept
{
    out[0] = (juce::uint8) (v & 0xFF);
    out[1] = (juce::uint8) ((v >> 8) & 0xFF);
    out[2] = (juce::uint8) ((v >> 16) & 0xFF);
    out[3] = (juce::uint8) ((v >> 24) & 0xFF);
}

void putInt16 (juce::uint8* out, juce::uint16 v) noexcept
{
    out[0] = (juce::uint8) (v & 0xFF);
    out[1] = (juce::uint8) (v >> 8);
}

void putName (juce::uint8* out, int width, const juce::String& name)
{
    // Blanks go in first, so a short name is padded and no terminator is written. Each character
    // takes exactly one byte; those outside 0x20 to 0x7E become a question mark.
    std::memset (out, ' ', (size_t) width);
    int i = 0;
    for (auto p = name.getCharPointer(); ! p.isEmpty() && i < width; ++i)
    {
        const auto c = p.getAndAdvance();
        out[i] = (c >= 0x20 && c < 0x7F) ? (juce::uint8) c : (juce::uint8) '?';
    }
}

juce::String readName (const juce::uint8* bytes, int available, int width)
{
    juce::String s;
    for (int i = 0; i < juce::jmin (available, width); ++i)
    {
        if (bytes[i] == 0)
            break;
        s << juce::String::charToString ((juce::juce_wchar) (bytes[i] < 0x80 ? bytes[i] : ' '));
    }
    return s.trimEnd();
}

juce::uint32 floatBits (float f) noexcept
{
    return wire::bitsOfFloat (f);
}

float bitsFloat (juce::uint32 v) noexcept
{
    return wire::floatOfBits (v);
}

void setPayloadText (TrevCommand& reply, const juce::String& text, int width)
{
    juce::uint8 bytes[32] {};
    // The width passed on never exceeds the text, so no padding is sent: "Lead" gives a length of
    // 4.
    const auto n = juce::jmin (width, 32, text.length());
    putName (bytes, n, text);
    std::memcpy (reply.payload, bytes, (size_t) n);
    reply.length = n;
}

juce::String presetDefaultName (int preset)
{
    return preset < 8 ? juce::String ("Sim Preset ") + juce::String (preset + 1) : juce::String ("<EMPTY>");
}

std::array<SimGridCell, SimulatedUnit::gridCells> defaultGrid()
{
    // Row 0: input, compressor, amp, cab, delay, reverb, shunts, output.
    std::array<SimGridCell, SimulatedUnit::gridCells> grid {};
    const juce::uint16 chain[12] = { ID_INPUT1, ID_COMP1, ID_DISTORT1, ID_CAB1, ID_DELAY1, ID_REVERB1,
                                     ID_SHUNT, ID_SHUNT + 1, ID_SHUNT + 2, ID_SHUNT + 3, ID_SHUNT + 4, ID_OUTPUT1 };
    // Cells run column by column with four rows each, so row 0 of column 2 is cell 8. Only the
    // first column has no connection mask.
    for (int column = 0; column < 12; ++column)
        grid[(size_t) (column * 4)] = { chain[column], (juce::uint16) (column == 0 ? 0 : 1) };
    return grid;
}
} // namespace sim::unit
