// The block-file reader over arbitrary bytes: it must never hold more chunk
// bytes than the image had, and what it reads must write and read back.
#include "model/grid/BlockData.h"

#include <cstddef>
#include <cstdint>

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

    BlockData again;
    if (again.parse (block.makeImageV5()) != blockLibraryOkay || again.getName() != block.getName()
        || again.getNumDataChunks() != block.getNumDataChunks()
        || again.getNumChannelChunks() != block.getNumChannelChunks())
        __builtin_trap();
    return 0;
}
