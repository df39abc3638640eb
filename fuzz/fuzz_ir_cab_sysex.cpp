// Cabinet and capture dumps from arbitrary bytes through the IR converter:
// loading (with the capture decoder), then converting whatever loaded. No
// block the converter builds may hold a non-finite sample.
#include "files/ir/CabScramble.h"
#include "files/ir/IrConverter.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
bool finiteBlock (juce::MemoryBlock block)
{
    auto* b = static_cast<juce::uint8*> (block.getData());
    if (block.getSize() >= 8192 && b[31] == 0xA0)
        unscrambleDensiqData (b);
    for (size_t i = 32; i + 4 <= block.getSize(); i += 4)
    {
        float f;
        std::memcpy (&f, b + i, 4);
        if (! std::isfinite (f))
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static IrConverter converter;   // its tables are built once
    const juce::MemoryBlock image (data, size);

    juce::MemoryBlock words;
    if (IrConverter::decodeCaptureDump (image, words) && words.getSize() != 8192 * 4)
        __builtin_trap();

    IrFileItem item;
    converter.loadCabSysEx (image, item);
    if (! item.ok && item.code != 5 && item.code != 4)
        __builtin_trap();
    if (item.ok || item.code == 4)
    {
        for (const int format : { 1, 3 })
        {
            juce::MemoryBlock out;
            if (converter.convertItem (&item, 1, format, out) && item.ok && ! finiteBlock (out))
                __builtin_trap();
        }
    }
    return 0;
}
