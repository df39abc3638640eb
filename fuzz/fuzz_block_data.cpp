// The block-image decoder over arbitrary bytes.
#include "device/link/messages/BulkTransfer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const juce::MemoryBlock image (data, size);
    BlockDump dump;
    if (decodeBlockData (image, dump) && (size_t) dump.values.size() > size)
        __builtin_trap();   // never more values than bytes
    return 0;
}
