// The bundle reader over an arbitrary file: splitting it into replies and
// those into dumps must never lose bounds, and a failure leaves no dumps.
// Then a bundle the editor builds from the same bytes (its header, a preset,
// up to four cabinets) reads back as exactly the dumps it was built from.
#include "device/link/messages/CabDumpImage.h"
#include "device/link/messages/SyxFileType.h"
#include "FuzzDumps.h"

#include <cstddef>
#include <cstdint>

namespace
{
void bundleRoundTrip (const uint8_t* data, size_t size)
{
    const juce::uint8 model = (juce::uint8) (16 + data[0] % 3);
    const int cabs = (data[0] >> 2) % 5;
    juce::MemoryBlock image;

    juce::MidiMessage header;
    const juce::uint8 counts[] = { (juce::uint8) (data[0] & 0x7F), (juce::uint8) cabs };
    buildSysExMessage (header, OP_BUNDLE_HEADER, counts, 2, model);
    fuzzdumps::append (image, { header });

    const auto values = (int) juce::jmin<size_t> (size / 2, 2048);
    const PresetHeaderFields presetHeader { 0, (juce::uint16) (size & 0x7F), (juce::uint16) values };
    juce::OwnedArray<juce::MemoryBlock> built;
    auto* preset = built.add (new juce::MemoryBlock());
    fuzzdumps::append (*preset, fuzzdumps::presetDumpMessages (data, values, presetHeader, model));
    image.append (preset->getData(), preset->getSize());

    DeviceInfo unit;
    unit.model = model;
    const auto wordsEach = juce::jlimit<size_t> (1, 2048, size / 4 / (size_t) juce::jmax (1, cabs));
    for (int cab = 0; cab < cabs; ++cab)
    {
        juce::MemoryBlock words ((size_t) wordsEach * 4, true);
        words.copyFrom (data, 0, juce::jmin (size, words.getSize()));
        words[0] = (char) cab;   // no two cabinets alike
        auto* dump = built.add (new juce::MemoryBlock());
        if (! encodeCabDump (words, CAB_LOCATION_AS_GIVEN, cab, unit, nullptr, *dump))
            __builtin_trap();
        image.append (dump->getData(), dump->getSize());
    }

    juce::OwnedArray<juce::MemoryBlock> dumps;
    if (! decodeBundleFile (image, model, dumps) || dumps.size() != built.size())
        __builtin_trap();
    for (int i = 0; i < built.size(); ++i)
        if (*dumps[i] != *built[i])
            __builtin_trap();
}
} // namespace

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

    bundleRoundTrip (data, size);
    return 0;
}
