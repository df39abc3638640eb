// The block-image decoder over arbitrary bytes, and a round trip: values and
// a block id taken from the input, built as header, data messages and end for
// a model, must decode to the same id and values.
#include "device/link/messages/BulkTransfer.h"

#include <cstddef>
#include <cstdint>

namespace
{
void append (juce::MemoryBlock& image, const juce::MidiMessage& m)
{
    image.append (m.getRawData(), (size_t) m.getRawDataSize());
}

void roundTrip (const uint8_t* data, size_t size)
{
    if (size < 3)
        return;
    const juce::uint8 model = (data[0] & 1) != 0 ? 17 : 7;
    BlockHeaderFields header;
    header.blockId = (juce::uint16) ((data[1] | (data[2] << 8)) & 0x3FFF);
    juce::Array<juce::uint16> values;
    for (size_t i = 3; i + 1 < size && values.size() < 2048; i += 2)
        values.add ((juce::uint16) (data[i] | (data[i + 1] << 8)));
    header.valueCount = (juce::uint16) values.size();

    juce::MemoryBlock image;
    juce::MidiMessage m;
    if (! buildBlockHeader (&m, header, model))
        return;
    append (image, m);
    const int capacity = blockDataCapacity (model);
    for (int first = 0; first < values.size(); first += capacity)
    {
        BlockDataChunk chunk;
        chunk.count = (juce::uint16) juce::jmin (capacity, values.size() - first);
        for (int i = 0; i < chunk.count; ++i)
            chunk.values.add (values[first + i]);
        juce::MidiMessage dataMessage;
        if (! buildBlockDataMessage (&dataMessage, chunk, model))
            __builtin_trap();
        append (image, dataMessage);
    }
    juce::MidiMessage end;
    if (! buildBlockEnd (&end, model))
        __builtin_trap();
    append (image, end);

    BlockDump dump;
    if (! decodeBlockData (image, dump) || dump.blockId != header.blockId || dump.values.size() != values.size())
        __builtin_trap();
    for (int i = 0; i < values.size(); ++i)
        if (dump.values[i] != (juce::int32) values[i])
            __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const juce::MemoryBlock image (data, size);
    BlockDump dump;
    if (decodeBlockData (image, dump) && (size_t) dump.values.size() > size)
        __builtin_trap();   // never more values than bytes
    roundTrip (data, size);
    return 0;
}
