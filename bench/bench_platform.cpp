// The cost of writing a file through the atomic writer (temporary file,
// flush to disk, rename) against a plain overwrite of the same bytes.
#include "platform/AtomicFile.h"

#include <benchmark/benchmark.h>

namespace
{
juce::File benchFolder()
{
    // The lambda runs once, so the folder is created on the first call and the timed loops never
    // pay for it.
    static const auto folder = [] {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tq5-bench-platform");
        f.createDirectory();
        return f;
    }();
    return folder;
}

juce::MemoryBlock payload (size_t size)
{
    juce::MemoryBlock block (size);
    // The cast wraps at 256: byte 9 is 279, stored as 23. As 31 is odd, the pattern repeats every
    // 256 bytes.
    for (size_t i = 0; i < size; ++i)
        static_cast<char*> (block.getData())[i] = (char) (i * 31);
    return block;
}

void BM_PlainOverwrite (benchmark::State& state)
{
    const auto data = payload ((size_t) state.range (0));
    const auto target = benchFolder().getChildFile ("plain.bin");
    for (auto _ : state)
        benchmark::DoNotOptimize (target.replaceWithData (data.getData(), data.getSize()));
    state.SetBytesProcessed ((int64_t) state.iterations() * state.range (0));
}

void BM_AtomicWrite (benchmark::State& state)
{
    const auto data = payload ((size_t) state.range (0));
    // A file of its own, so neither benchmark replaces the other's.
    const auto target = benchFolder().getChildFile ("atomic.bin");
    for (auto _ : state)
        benchmark::DoNotOptimize (platform::AtomicFile::writeData (target, data));
    state.SetBytesProcessed ((int64_t) state.iterations() * state.range (0));
    state.SetLabel ("baseline=BM_PlainOverwrite/" + std::to_string (state.range (0)));
}
} // namespace

// The argument is the payload's size in bytes and becomes part of the name, as in
// BM_PlainOverwrite/65536. Both need the same sizes, or the label names a baseline that did not
// run.
BENCHMARK (BM_PlainOverwrite)->Arg (65536);
BENCHMARK (BM_AtomicWrite)->Arg (65536);
BENCHMARK_MAIN();
