// Reading a .nam file: parseNamJson of an A2 model (14,017 weights, its
// metadata, no weights_hash, so the content id is computed and hashed) against
// juce::JSON::parse of the same text, which only builds the document. Writing
// and reading the model's 83,227-byte SysEx stream are measured against
// memcpy of the stream's bytes.
#include "files/nam/NamModel.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{
/** A file as a trainer writes one: two WaveNet submodels whose weights are
    floats printed with all the digits of a double. */
juce::String a2File()
{
    // The fixed seed gives the same text in every run, so results can be compared between runs.
    juce::MemoryOutputStream out;
    juce::Random random (61);
    out << "{\"version\": \"0.5.4\", \"architecture\": \"SlimmableContainer\", \"config\": {\"submodels\": [";
    // The first submodel (max_value 0.5) gets the A count of weights and the second (1.0) the B
    // count.
    const int sizes[] = { NamModelData::numWeightsA, NamModelData::numWeightsB };
    for (int s = 0; s < 2; ++s)
    {
        out << (s > 0 ? ", " : "") << "{\"max_value\": " << (s == 0 ? "0.5" : "1.0")
            << ", \"model\": {\"version\": \"0.5.4\", \"architecture\": \"WaveNet\", \"config\": {\"layers\": "
               "[{\"input_size\": 1, \"condition_size\": 1, \"channels\": 16, \"head_size\": 8, \"kernel_size\": 3, "
               "\"dilations\": [1, 2, 4, 8, 16, 32, 64, 128, 256, 512], \"activation\": \"Tanh\", \"gated\": false, "
               "\"head_bias\": false}], \"head_scale\": 0.02}, \"weights\": [";
        for (int i = 0; i < sizes[s]; ++i)
        {
            char number[32];
            // Values lie from -0.4 up to 0.4. Rounding to float first and then printing 17
            // significant digits gives long numbers that still read back to the same float. The
            // longest needs about 24 characters, which fits the buffer.
            std::snprintf (number, sizeof (number), "%.17g", (double) (float) ((random.nextDouble() - 0.5) * 0.8));
            out << (i > 0 ? ", " : "") << number;
        }
        out << "], \"sample_rate\": 48000}}";
    }
    out << "]}, \"metadata\": {\"date\": {\"year\": 2026, \"month\": 12, \"day\": 27}, \"loudness\": -18.37, "
           "\"gain\": 0.62, \"name\": \"Plexi Crunch\", \"modeled_by\": \"Our tests\", \"gear_make\": \"Amp maker\", "
           "\"gear_model\": \"Fifty\", \"gear_type\": \"amp\", \"tone_type\": \"crunch\", \"input_level_dbu\": 12.5, "
           "\"output_level_dbu\": 14, \"training\": {\"settings\": {\"ignore_checks\": false}, \"validation_esr\": 0.0071}}}";
    return out.toString();
}

// Built once, on the first call, so both parsers read the very same string and making it costs the
// later calls nothing.
const juce::String& theFile()
{
    static const auto text = a2File();
    return text;
}

void BM_JuceJsonParse (benchmark::State& state)
{
    const auto& text = theFile();
    for (auto _ : state)
    {
        // The document is also destroyed within the iteration, so the baseline includes freeing
        // it.
        auto parsed = juce::JSON::parse (text);
        benchmark::DoNotOptimize (parsed);
    }
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) text.getNumBytesAsUTF8());
}

void BM_ParseNamJson (benchmark::State& state)
{
    const auto& text = theFile();
    auto model = std::make_unique<NamModelData>();
    // Starts at a value of its own and is checked after the loop. The text never changes, so the
    // last parse speaks for them all.
    int code = -1;
    for (auto _ : state)
    {
        NamModel::parseNamJson (text, *model, &code);
        // Asking for the hash here puts that call inside the timed part.
        benchmark::DoNotOptimize (model->head.hash());
    }
    if (code != NamModel::accepted)
        state.SkipWithError ("the benchmark's file was not taken");
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) text.getNumBytesAsUTF8());
    state.SetLabel ("baseline=BM_JuceJsonParse");
}

// The model the two stream benchmarks share as input. The result code is not asked for here;
// BM_ParseNamJson is the one that checks that this text is accepted.
std::unique_ptr<NamModelData> theModel()
{
    auto model = std::make_unique<NamModelData>();
    NamModel::parseNamJson (theFile(), *model, nullptr);
    return model;
}

void BM_MemcpyNamStream (benchmark::State& state)
{
    juce::MemoryBlock in ((size_t) NamModel::streamSize, true), out ((size_t) NamModel::streamSize);
    for (auto _ : state)
    {
        std::memcpy (out.getData(), in.getData(), in.getSize());
        benchmark::DoNotOptimize (out.getData());
        // Makes the compiler treat the copied bytes as read, so it cannot drop the memcpy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed ((int64_t) state.iterations() * NamModel::streamSize);
}

void BM_WriteNamStream (benchmark::State& state)
{
    const auto model = theModel();
    juce::MemoryBlock out;
    for (auto _ : state)
    {
        // The stream is appended, so without this the block would grow by 83,227 bytes an
        // iteration. JUCE frees a block set to size 0, so each iteration also pays for allocating
        // it again.
        out.setSize (0);
        NamModel::appendSysExStream (*model, 127, 0, 0x11, out);
        benchmark::DoNotOptimize (out.getData());
    }
    state.SetBytesProcessed ((int64_t) state.iterations() * NamModel::streamSize);
    state.SetLabel ("baseline=BM_MemcpyNamStream");
}

void BM_ReadNamStream (benchmark::State& state)
{
    const auto model = theModel();
    juce::MemoryBlock stream;
    // Written once, before timing starts, so the loop measures reading alone. The same target
    // model is filled again each time.
    NamModel::appendSysExStream (*model, 127, 0, 0x11, stream);
    auto back = std::make_unique<NamModelData>();
    juce::uint8 bank = 0;
    juce::uint16 slot = 0;
    for (auto _ : state)
    {
        if (! NamModel::readFromSysEx (stream, *back, bank, slot))
            state.SkipWithError ("the stream did not read");
        benchmark::DoNotOptimize (back->valid);
    }
    state.SetBytesProcessed ((int64_t) state.iterations() * NamModel::streamSize);
    state.SetLabel ("baseline=BM_MemcpyNamStream");
}
} // namespace

// The labels above refer to the baselines by these registered names, so renaming a function means
// changing its label too.
BENCHMARK (BM_JuceJsonParse);
BENCHMARK (BM_ParseNamJson);
BENCHMARK (BM_MemcpyNamStream);
BENCHMARK (BM_WriteNamStream);
BENCHMARK (BM_ReadNamStream);
BENCHMARK_MAIN();
