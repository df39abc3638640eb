// Our .ir capture container from arbitrary bytes: what reads must be exactly
// the size its count gives, with finite samples only.
#include "files/ir/IrConverter.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const juce::MemoryBlock bytes (data, size);
    std::vector<double> left;
    int length = 0;
    bool processed = false;
    juce::String name;
    if (! IrConverter::readCaptureFile (bytes, left, length, processed, name))
        return 0;
    if (length < 1 || length > 65536 || (size_t) length != left.size() || size != 72 + 4 * (size_t) length)
        __builtin_trap();
    for (const double s : left)
        if (! std::isfinite (s))
            __builtin_trap();
    return 0;
}
