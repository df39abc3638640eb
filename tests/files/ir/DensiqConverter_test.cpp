#include "files/ir/DensiqConverter.h"
#include "files/ir/MinimumPhaseProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace
{
constexpr int n = DensiqConverter::length;
constexpr double pi = 3.14159265358979323846;

double responseDb (double frequency)
{
    const auto& h = DensiqConverter::lowPassTaps();
    std::complex<double> sum;
    for (int k = 0; k < DensiqConverter::filterTaps; ++k)
        sum += h[(size_t) k] * std::polar (1.0, -2.0 * pi * frequency * k / 48000.0);
    return 20.0 * std::log10 (std::abs (sum) + 1e-300);
}

std::vector<double> seededIr (int count, unsigned seed)
{
    std::mt19937 rng (seed);
    std::normal_distribution<double> g (0.0, 1.0);
    std::vector<double> v ((size_t) n, 0.0);
    for (int i = 0; i < count; ++i)
        v[(size_t) i] = g (rng) * std::exp (-i / 2000.0);
    return v;
}

// The layout as the plain definition gives it: the full linear convolution of
// the tail with the 1,025 taps, delayed, decimated and laid out.
std::vector<double> literalLayout (const std::vector<double>& x, const double* fade)
{
    const auto& taps = DensiqConverter::lowPassTaps();
    std::vector<double> filter (17408, 0.0);
    std::copy (taps.begin(), taps.end(), filter.begin());
    std::vector<double> head ((size_t) n, 0.0), tail (17408, 0.0), y (17408, 0.0);
    for (int i = 0; i < 1024; ++i)
        head[(size_t) i] = i < 960 ? x[(size_t) i] : x[(size_t) i] * fade[i - 960];
    for (int i = 0; i < n; ++i)
        tail[(size_t) i] = x[(size_t) i] - head[(size_t) i];
    for (int j = 0; j < 17408; ++j)
    {
        double s = 0.0;
        for (int k = 0; k <= j; ++k)
            s += tail[(size_t) k] * filter[(size_t) (j - k)];
        y[(size_t) j] = s;
    }
    std::vector<double> out ((size_t) n, 0.0);
    for (int i = 0; i < 1024; ++i)
        out[(size_t) i] = x[(size_t) i];
    for (int m = 0; m < 1016; ++m)
        out[(size_t) (1024 + m)] = y[(size_t) (8 * (8 + m) + 512)];
    return out;
}
} // namespace

TEST (DensiqConverter, TheLowPassIsSymmetricSumsToOneAndHoldsItsBands)
{
    const auto& h = DensiqConverter::lowPassTaps();
    double sum = 0.0;
    for (int k = 0; k < DensiqConverter::filterTaps; ++k)
    {
        sum += h[(size_t) k];
        ASSERT_EQ (h[(size_t) k], h[(size_t) (1024 - k)]) << k;
    }
    EXPECT_NEAR (sum, 1.0, 1e-12);
    for (double f = 0.0; f <= 2600.0; f += 10.0)
        ASSERT_NEAR (responseDb (f), 0.0, 0.01) << f << " Hz";
    for (double f = 3000.0; f <= 24000.0; f += 5.0)
        ASSERT_LE (responseDb (f), -100.0) << f << " Hz";
}

TEST (DensiqConverter, TheKeptOutputsEqualTheLiteralConvolution)
{
    DensiqConverter converter;
    auto x = seededIr (n, 21);
    MinimumPhaseProcessor::applyEndFade (converter.getFadeTable(), x.data(), 8192);
    const auto expected = literalLayout (x, converter.getFadeTable());
    ASSERT_TRUE (converter.convert (x.data()));
    for (int i = 0; i < n; ++i)
        ASSERT_NEAR (x[(size_t) i], expected[(size_t) i], 1e-12) << i;
}

TEST (DensiqConverter, AShortIrKeepsItsHeadAndLeavesTheTailSilent)
{
    DensiqConverter converter;
    auto x = seededIr (950, 4);
    const auto input = x;
    converter.convert (x.data());
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ (x[(size_t) i], input[(size_t) i]) << i;
    for (int i = 1024; i < n; ++i)
        ASSERT_EQ (x[(size_t) i], 0.0) << i;
}

TEST (DensiqConverter, SilenceAndAZeroBinComeOutFinite)
{
    std::vector<double> zeros ((size_t) n, 0.0), dcFree ((size_t) n, 0.0);
    dcFree[0] = 1.0;
    dcFree[1] = -1.0;
    MinimumPhaseProcessor processor;
    DensiqConverter converter;
    for (auto* v : { &zeros, &dcFree })
    {
        processor.process (v->data());
        MinimumPhaseProcessor::applyEndFade (processor.getFadeTable(), v->data(), 8192);
        ASSERT_TRUE (converter.convert (v->data()));
        for (const double s : *v)
            ASSERT_TRUE (std::isfinite (s));
    }
}
