// Classifying and describing an arbitrary file never fails.
#include "device/link/messages/SyxFileType.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const juce::MemoryBlock image (data, size);
    const auto type = classifySyxFile (image);
    if (type < SYX_UNKNOWN || type > SYX_DYNAMIC_CAB)
        __builtin_trap();
    juce::String text;
    describeSyxFile (image, text);
    return 0;
}
