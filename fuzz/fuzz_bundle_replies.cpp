// The bundle reader over an arbitrary file: splitting it into replies and
// those into dumps must never lose bounds, and a failure leaves no dumps.
#include "device/link/messages/SyxFileType.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const juce::MemoryBlock image (data + 1, size - 1);
    juce::OwnedArray<juce::MemoryBlock> dumps;
    if (! decodeBundleFile (image, data[0] & 0x7F, dumps) && ! dumps.isEmpty())
        __builtin_trap();
    size_t total = 0;
    for (const auto* d : dumps)
        total += d->getSize();
    if (total > image.getSize())
        __builtin_trap();
    return 0;
}
