// Re-addressing NAM model streams from arbitrary bytes. A stream that is
// re-addressed holds exactly one header, the new one, and is a run of whole
// F0..F7 messages of the target model.
#include "device/link/framing/SysExMessage.h"
#include "files/nam/NamModel.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const juce::MemoryBlock stream (data, size);
    juce::MemoryBlock out;
    if (! NamModel::retargetSysEx (stream, 127, 0, 0x11, out))
    {
        if (out.getSize() != 0)
            __builtin_trap();
        return 0;
    }

    const auto header = buildNamHeader (127, 0, 0x11);
    const auto* o = static_cast<const juce::uint8*> (out.getData());
    bool headerFound = false;
    for (size_t at = 0; at < out.getSize();)
    {
        size_t end = at;
        while (end < out.getSize() && o[end] != 0xF7)
            ++end;
        if (o[at] != 0xF0 || end >= out.getSize() || end + 1 - at < 8 || o[at + 4] != 0x11)
            __builtin_trap();
        if (o[at + 5] == OP_NAM_HEADER)
        {
            if (headerFound || end + 1 - at != (size_t) header.getRawDataSize()
                || std::memcmp (o + at, header.getRawData(), (size_t) header.getRawDataSize()) != 0)
                __builtin_trap();
            headerFound = true;
        }
        at = end + 1;
    }
    if (! headerFound)
        __builtin_trap();

    return 0;
}
