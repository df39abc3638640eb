// A full reload of a block library of 1,000 ".blk" files (folder scan, read,
// check, unique names, numbering, swap) against reading the same files' bytes
// from a list of their paths, in the same run.
#include "device/link/messages/BulkTransfer.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "model/presets/PresetTranslatorTrev.h"
#include "model/vocabulary/BlockVocabulary.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int fileCount = 1000;

/** A library folder like a user's: real block dumps of a few types with their
    modifier chunks, in type folders, written once per run. */
const juce::File& libraryFolder()
{
    static const juce::File folder = []
    {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tq5-bench-block-library");
        f.deleteRecursively();
        const int types[] = { 10, 11, 12, 13, 16, 25 };
        for (int i = 0; i < fileCount; ++i)
        {
            const int type = types[i % 6];
            const int blockId = firstBlockOfType (type);
            const int words = PresetTranslatorTrev::channelCountOf (17, blockId)
                              * PresetTranslatorTrev::parameterCountOf (17, blockId);
            juce::Array<juce::int32> values;
            for (int w = 0; w < words; ++w)
                values.add ((w * 37 + i) & 0xFFFF);
            juce::MemoryBlock dump;
            buildBlockImage (blockId, values, 17, dump);

            BlockData block (type);
            block.setName ("Block " + juce::String (i % 400));   // names repeat, as users' do
            block.setDeviceModel (17, 13, 0);
            block.setDataChunk (dump, false);
            block.addChannelChunk (3, juce::MemoryBlock (64, true));
            block.writeFile (f.getChildFile (BlockLibraryManager::folderNameOfEffectType (type))
                                 .getChildFile ("b" + juce::String (i) + ".blk").getFullPathName());
        }
        return f;
    }();
    return folder;
}

juce::Array<juce::File> libraryFiles()
{
    return libraryFolder().findChildFiles (juce::File::findFiles, true, "*.blk");
}

void BM_ReadLibraryFileBytes (benchmark::State& state)
{
    const auto files = libraryFiles();
    for (auto _ : state)
    {
        size_t total = 0;
        for (const auto& f : files)
        {
            juce::MemoryBlock bytes;
            f.loadFileAsData (bytes);
            total += bytes.getSize();
        }
        benchmark::DoNotOptimize (total);
    }
    state.counters["files"] = (double) files.size();
}

void BM_ReloadLibrary (benchmark::State& state)
{
    TQ5BlockLibraryManager library;
    library.setConfiguration ({ libraryFolder() });
    library.addCompatibilityRows (TQ5BlockLibraryManager::ownModelRows);
    library.addCompatibilityRows (TQ5BlockLibraryManager::familyRows);
    library.setDevice (17, 13, 0);
    for (auto _ : state)
    {
        auto load = library.beginLoad();
        juce::String name;
        BlockLibraryResult result;
        while (load->loadNextFile (name, result)) {}
        library.finishLoad (std::move (load));
        benchmark::DoNotOptimize (library.getNumItems());
    }
    state.counters["items"] = library.getNumItems();
    state.SetLabel ("baseline=BM_ReadLibraryFileBytes");
}
} // namespace

BENCHMARK (BM_ReadLibraryFileBytes)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ReloadLibrary)->Unit (benchmark::kMillisecond);
BENCHMARK_MAIN();
