// Classifying and describing an arbitrary file never fails, and the
// description names the class. Files the editor builds from the same bytes
// (one or more presets, one or more cabinets) are classed as what they hold.
#include "device/link/messages/CabDumpImage.h"
#include "device/link/messages/SyxFileType.h"
#include "FuzzDumps.h"

#include <cstddef>
#include <cstdint>

namespace
{
void builtFilesAreClassed (const uint8_t* data, size_t size)
{
    const juce::uint8 model = (juce::uint8) (16 + data[0] % 3);
    const int copies = 1 + (data[0] >> 2) % 3;
    const auto values = (int) juce::jmin<size_t> ((size - 1) / 2, 2048);
    const auto words = juce::jlimit<size_t> (1, 2048, (size - 1) / 4);
    DeviceInfo unit;
    unit.model = model;

    juce::MemoryBlock presets, cabs;
    for (int i = 0; i < copies; ++i)
    {
        const PresetHeaderFields header { 0, (juce::uint16) i, (juce::uint16) values };
        fuzzdumps::append (presets, fuzzdumps::presetDumpMessages (data + 1, values, header, model));

        juce::MemoryBlock cabWords (words * 4, true);
        cabWords.copyFrom (data + 1, 0, juce::jmin (size - 1, cabWords.getSize()));
        juce::MemoryBlock cab;
        if (! encodeCabDump (cabWords, CAB_LOCATION_AS_GIVEN, i, unit, nullptr, cab))
            __builtin_trap();
        cabs.append (cab.getData(), cab.getSize());
    }
    if (classifySyxFile (presets) != (copies == 1 ? SYX_PRESET : SYX_PRESET_BANK)
        || classifySyxFile (cabs) != (copies == 1 ? SYX_CAB : SYX_CAB_BANK))
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const juce::MemoryBlock image (data, size);
    const auto type = classifySyxFile (image);
    if (type < SYX_UNKNOWN || type > SYX_DYNAMIC_CAB)
        __builtin_trap();
    juce::String text;
    describeSyxFile (image, text);
    if (! text.endsWith ("File Type:    " + syxFileTypeText (type)))
        __builtin_trap();

    if (size >= 1)
        builtFilesAreClassed (data, size);
    return 0;
}
