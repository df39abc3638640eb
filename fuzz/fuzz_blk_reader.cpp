// The block-file reader over arbitrary bytes: it must never hold more chunk
// bytes than the image had, and what it reads must write and read back to
// the same record, every field and chunk byte for byte, and write the same
// image a second time.
#include "model/grid/BlockData.h"

#include <cstddef>
#include <cstdint>

namespace
{
bool sameRecord (const BlockData& a, const BlockData& b)
{
    if (a.getName() != b.getName() || a.isChannelOnly() != b.isChannelOnly() || a.getChannel() != b.getChannel()
        || a.getDeviceModel() != b.getDeviceModel() || a.getFirmwareMajor() != b.getFirmwareMajor()
        || a.getFirmwareMinor() != b.getFirmwareMinor() || a.getItemNumber() != b.getItemNumber()
        || a.getEffectType() != b.getEffectType() || a.getSourceBlockId() != b.getSourceBlockId()
        || a.getUuid() != b.getUuid() || a.getNumDataChunks() != b.getNumDataChunks()
        || a.getNumChannelChunks() != b.getNumChannelChunks())
        return false;
    for (int i = 0; i < a.getNumDataChunks(); ++i)
    {
        juce::MemoryBlock x, y;
        if (a.getDataChunk (i, x) != b.getDataChunk (i, y) || x != y)
            return false;
    }
    for (int i = 0; i < a.getNumChannelChunks(); ++i)
    {
        const auto* x = a.getChannelChunk (i);
        const auto* y = b.getChannelChunk (i);
        if (x->kind != y->kind || x->channel != y->channel || x->bytes != y->bytes)
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const juce::MemoryBlock image (data, size);
    BlockData block;
    if (block.parse (image) != blockLibraryOkay)
        return 0;

    size_t held = 0;
    juce::MemoryBlock chunk;
    for (int i = 0; i < block.getNumDataChunks(); ++i)
        if (block.getDataChunk (i, chunk))
            held += chunk.getSize();
    for (int i = 0; i < block.getNumChannelChunks(); ++i)
        held += block.getChannelChunk (i)->bytes.getSize();
    if (held > size)
        __builtin_trap();

    const auto written = block.makeImageV5();
    BlockData again;
    if (again.parse (written) != blockLibraryOkay || ! sameRecord (block, again) || again.makeImageV5() != written)
        __builtin_trap();
    return 0;
}
