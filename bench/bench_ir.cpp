// The impulse-response processing of cab conversion, each step against the
// work it cannot do without, measured in the same run: the minimum-phase step
// against four bare transforms of 16,384 points (its plans and buffers are
// made once, so it should stay within a few times of them), and the Densiq
// layout against the minimum-phase step.
#include "files/ir/DensiqConverter.h"
#include "files/ir/IrFft.h"
#include "files/ir/MinimumPhaseProcessor.h"

#include <benchmark/benchmark.h>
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
} // namespace

BENCHMARK (BM_FourBareTransforms);
BENCHMARK (BM_MinimumPhase);
BENCHMARK (BM_DensiqLayout);
BENCHMARK_MAIN();
