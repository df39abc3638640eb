// Loading the embedded skin as start-up does: parsing the document and
// registering every picture, drawable and typeface from the archive's bytes,
// against the bare cost of reading the same archive (inflating every entry
// into memory). Goal: under 5x the inflate.
// The archive's size is reported as a counter (goal: under 3 MB).
#include "skin/SkinArchive.h"
#include "skin/SkinArchiveEntries.h"
#include "skin/SkinManager.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
void BM_InflateEveryEntry (benchmark::State& state)
{
    for (auto _ : state)
    {
        juce::ZipFile archive (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);

        for (int i = 0; i < archive.getNumEntries(); ++i)
        {
            std::unique_ptr<juce::InputStream> stream (archive.createStreamForEntry (i));
            juce::MemoryBlock bytes;
            stream->readIntoMemoryBlock (bytes);
            benchmark::DoNotOptimize (bytes.getData());
        }
    }

    state.counters["archive_bytes"] = (double) skinArchiveSize();
}

void BM_LoadEmbeddedSkin (benchmark::State& state)
{
    // As start-up loads it: from the archive's bytes, entries registered without inflating them.
    const juce::MemoryBlock bytes (skinArchiveData(), skinArchiveSize());
    for (auto _ : state)
    {
        SkinManager skin;
        const SkinArchiveEntries entries (std::make_shared<const juce::MemoryBlock> (bytes));
        juce::MemoryBlock document;
        if (auto* entry = entries.find ("__components.xml"))
            entries.open (*entry)->readIntoMemoryBlock (document);
        if (skin.loadFromXmlData (document, 2.0).failed() || skin.loadResources (bytes).failed())
            state.SkipWithError ("the embedded skin does not load");
    }
    state.counters["archive_bytes"] = (double) skinArchiveSize();
    state.SetLabel ("baseline=BM_InflateEveryEntry");
}
} // namespace

BENCHMARK (BM_InflateEveryEntry)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_LoadEmbeddedSkin)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    // Drawables are components and typefaces need the font system.
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
