// The impulse-response processing of cab conversion, each step against the
// work it cannot do without, measured in the same run: the minimum-phase step
// against four bare transforms of 16,384 points (its plans and buffers are
// made once, so it should stay within a few times of them), and the Densiq
// layout against the minimum-phase step. The converter's load of a 44.1 kHz
// stereo WAV of 65,536 frames (reading and resampling both channels) is the
// baseline of its conversion in each format.
#include "files/ir/DensiqConverter.h"
#include "files/ir/IrConverter.h"
#include "files/ir/IrFft.h"
#include "files/ir/MinimumPhaseProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <fftw3.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
std::vector<double> decayingNoise()
{
    std::mt19937 rng (62);
    std::normal_distribution<double> g (0.0, 1.0);
    std::vector<double> v (16384, 0.0);
    for (int i = 0; i < 8192; ++i)
        v[(size_t) i] = g (rng) * std::exp (-i / 1500.0);
    return v;
}

void BM_FourBareTransforms (benchmark::State& state)
{
    auto* in = fftw_alloc_complex (16384);
    auto* out = fftw_alloc_complex (16384);
    const auto x = decayingNoise();
    for (int i = 0; i < 16384; ++i)
        in[i][0] = x[(size_t) i], in[i][1] = 0.0;
    auto* forward = fftw_plan_dft_1d (16384, in, out, FFTW_FORWARD, FFTW_ESTIMATE);
    auto* backward = fftw_plan_dft_1d (16384, out, in, FFTW_BACKWARD, FFTW_ESTIMATE);
    for (auto _ : state)
    {
        for (int pass = 0; pass < 2; ++pass)
        {
            fftw_execute (forward);
            fftw_execute (backward);
        }
        benchmark::DoNotOptimize (in[0][0]);
    }
    fftw_destroy_plan (forward);
    fftw_destroy_plan (backward);
    fftw_free (in);
    fftw_free (out);
}

void BM_MinimumPhase (benchmark::State& state)
{
    MinimumPhaseProcessor processor;
    const auto x = decayingNoise();
    auto v = x;
    for (auto _ : state)
    {
        v = x;
        processor.process (v.data());
        benchmark::DoNotOptimize (v.data());
    }
    state.SetLabel ("baseline=BM_FourBareTransforms");
}

void BM_DensiqLayout (benchmark::State& state)
{
    DensiqConverter converter;
    auto x = decayingNoise();
    MinimumPhaseProcessor::applyEndFade (converter.getFadeTable(), x.data(), 8192);
    auto v = x;
    for (auto _ : state)
    {
        v = x;
        converter.convert (v.data());
        benchmark::DoNotOptimize (v.data());
    }
    state.SetLabel ("baseline=BM_MinimumPhase");
}
/** A 44.1 kHz stereo WAV of 65,536 frames of decaying noise, written once. */
const juce::File& stereoWav()
{
    static const juce::File file = []
    {
        auto f = juce::File::createTempFile (".wav");
        const auto noise = decayingNoise();
        juce::AudioBuffer<float> buffer (2, 65536);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 65536; ++i)
                buffer.setSample (c, i, (float) (0.5 * noise[(size_t) ((i + 97 * c) % 16384)] * std::exp (-i / 20000.0)));
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::FileOutputStream (f), 44100.0, 2, 24, {}, 0));
        writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
        return f;
    }();
    return file;
}

void BM_LoadWav (benchmark::State& state)
{
    IrConverter converter;
    const auto path = stereoWav().getFullPathName();
    for (auto _ : state)
    {
        IrFileItem item;
        converter.loadWavFile (path, item);
        benchmark::DoNotOptimize (item.left.data());
    }
}

/** Conversion in one format, with the mode a user's default settings give it
    (the Plenix format never takes minimum phase: auto trim instead). */
void BM_Convert (benchmark::State& state)
{
    const int format = (int) state.range (0);
    IrConverter converter;
    IrFileItem item;
    converter.loadWavFile (stereoWav().getFullPathName(), item);
    item.channelChoice = 1;
    const int mode = format == IR_FORMAT_PLENIX ? IR_MODE_AUTO_TRIM : IR_MODE_MINIMUM_PHASE;
    for (auto _ : state)
    {
        juce::MemoryBlock out;
        converter.convertItem (&item, mode, format, out);
        benchmark::DoNotOptimize (out.getData());
    }
    state.SetLabel ("baseline=BM_LoadWav");
}
} // namespace

BENCHMARK (BM_FourBareTransforms);
BENCHMARK (BM_MinimumPhase);
BENCHMARK (BM_DensiqLayout);
BENCHMARK (BM_LoadWav);
BENCHMARK (BM_Convert)->Arg (1)->Arg (2)->Arg (3);
BENCHMARK_MAIN();
