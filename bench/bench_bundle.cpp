// Bundle files: writeBundleZip and readBundleFile of a preset with eight
// Plenix-size cabinets, against a bare juce::ZipFile::Builder writing the
// same entries at the same level and a bare juce::ZipFile reading them back
// (the map document, the guarded parse and the bounded entry reads are
// what the bundle adds).
#include "files/bundle/PresetBundleMap.h"

#include <benchmark/benchmark.h>

namespace
{
/** A SysEx-like stream: 7-bit bytes with the repetitions a dump has. */
juce::MemoryBlock streamBytes (int size, int seed)
{
    juce::MemoryBlock b ((size_t) size);
    auto* p = static_cast<juce::uint8*> (b.getData());
    juce::Random random (seed);
    for (int i = 0; i < size; ++i)
        p[i] = (juce::uint8) ((i % 263) < 8 ? 0xF7 : random.nextInt (128));
    return b;
}

constexpr int plenixStreamBytes = 330000;
constexpr int cabinets = 8;

void fill (PresetBundleMap& map)
{
    map.deviceId = 17;
    map.preset.name = "Bench";
    map.preset.file = "Bench.syx";
    map.preset.data = streamBytes (16600, 1);
    for (int i = 0; i < cabinets; ++i)
    {
        CabData c;
        c.cabId = 62;
        c.slotIndex = i % 2;
        c.channel = i / 2;
        c.bank = 2;
        c.number = i;
        c.name = "Cab " + juce::String (i);
        c.file = "cabs/Cab " + juce::String (i) + ".syx";
        c.data = streamBytes (plenixStreamBytes, 10 + i);
        map.cabs.push_back (c);
    }
}

juce::File benchFile (const char* name)
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (juce::String (name) + "-"
                                                                                     + juce::String (juce::Random::getSystemRandom().nextInt()) + ".zip");
}

void BM_BareZipWriteAndRead (benchmark::State& state)
{
    PresetBundleMap map;
    fill (map);
    juce::MemoryBlock document;
    map.writeMapXml (document);
    const auto file = benchFile ("bare");
    for (auto _ : state)
    {
        juce::ZipFile::Builder builder;
        const auto now = juce::Time::getCurrentTime();
        builder.addEntry (new juce::MemoryInputStream (document, false), 9, ".bundle", now);
        builder.addEntry (new juce::MemoryInputStream (map.preset.data, false), 9, map.preset.file, now);
        for (const auto& c : map.cabs)
            builder.addEntry (new juce::MemoryInputStream (c.data, false), 9, c.file, now);
        juce::MemoryBlock archive;
        {
            juce::MemoryOutputStream out (archive, false);
            builder.writeToStream (out, nullptr);
        }
        file.replaceWithData (archive.getData(), archive.getSize());

        juce::ZipFile zip (file);
        size_t total = 0;
        for (int i = 0; i < zip.getNumEntries(); ++i)
        {
            std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (i));
            juce::MemoryBlock bytes;
            in->readIntoMemoryBlock (bytes);
            total += bytes.getSize();
        }
        benchmark::DoNotOptimize (total);
    }
    file.deleteFile();
}

void BM_BundleWriteAndRead (benchmark::State& state)
{
    PresetBundleMap map;
    fill (map);
    const auto file = benchFile ("bundle");
    juce::String error;
    for (auto _ : state)
    {
        if (! map.writeBundleZip (file, error))
            state.SkipWithError ("write failed");
        PresetBundleMap back;
        if (! back.readBundleFile (file, error))
            state.SkipWithError ("read failed");
        benchmark::DoNotOptimize (back.cabs.size());
    }
    file.deleteFile();
    state.SetLabel ("baseline=BM_BareZipWriteAndRead");
}
} // namespace

BENCHMARK (BM_BareZipWriteAndRead)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_BundleWriteAndRead)->Unit (benchmark::kMillisecond);
BENCHMARK_MAIN();
