/*
 * Checks the filter table and the conversion to 48 kHz that reads it. One table is built on first
 * use and shared by all the tests, which pass it to the resampler along with 1 minus the ratio of
 * input to output rate.
 */
#include "files/ir/IrResampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double pi = 3.14159265358979323846;

const std::vector<double>& table()
{
    static const auto t = []
    {
        std::vector<double> v ((size_t) resampleTableSize);
        buildResampleTable (resampleCutoff, v.data());
        return v;
    }();
    return t;
}
} // namespace

TEST (IrResampler, EveryPhaseSumsToOneAndTheCentreTapCarriesTheSinglePrecisionWindow)
{
    // Weights that sum to one keep a constant input at its level, whatever the fractional
    // position.
    for (int p = 0; p < resamplePhases; ++p)
    {
        double sum = 0.0;
        for (int k = 0; k < resampleTaps; ++k)
            sum += table()[(size_t) (p * resampleTaps + k)];
        ASSERT_NEAR (sum, 1.0, 1e-12) << "phase " << p;
    }
    EXPECT_EQ (resampleWindowedTap (0, 32, resampleCutoff), 0.9999999850988388);
}

TEST (IrResampler, TheFirstOutputUsesPhaseZeroFromTheCentreOn)
{
    std::vector<double> in (65536);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = std::sin (0.37 * (double) i) + 0.01 * (double) (i % 7);
    std::vector<double> out (4, 0.0);
    resampleTo48k (in.data(), (int) in.size(), out.data(), 1.0 - 44100.0 / 48000.0, (int) out.size(),
                   table().data());

    // Input 0 meets tap 32; taps 0 to 31 would reach before the start and add nothing. The
    // comparison is exact, so the order of summing matters.
    double expected = 0.0;
    for (int i = 0; i < 32; ++i)
        expected += in[(size_t) i] * table()[(size_t) (32 + i)];
    EXPECT_EQ (out[0], expected);
}

TEST (IrResampler, ASineAt44100ComesOutAt48000WithItsFrequencyAndLevel)
{
    constexpr double inRate = 44100.0, outRate = 48000.0, frequency = 1000.0;
    std::vector<double> in (65536);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = std::sin (2.0 * pi * frequency * (double) i / inRate);
    std::vector<double> out (65536, 0.0);
    resampleTo48k (in.data(), (int) in.size(), out.data(), 1.0 - inRate / outRate, (int) out.size(),
                   table().data());

    // Away from both ends: the output covers 65,536 x 0.91875 input samples.
    const int from = 2000, to = 58000;
    int crossings = 0;
    double firstAt = 0, lastAt = 0, power = 0;
    for (int i = from; i < to; ++i)
    {
        power += out[(size_t) i] * out[(size_t) i];
        if (out[(size_t) i] < 0.0 && out[(size_t) i + 1] >= 0.0)
        {
            // Places the crossing on a straight line between two samples: -0.02 followed by 0.06
            // gives i + 0.25.
            const double at = i + out[(size_t) i] / (out[(size_t) i] - out[(size_t) i + 1]);
            if (crossings == 0)
                firstAt = at;
            lastAt = at;
            ++crossings;
        }
    }
    ASSERT_GT (crossings, 100);
    // N crossings enclose N - 1 periods.
    const double measured = (crossings - 1) / ((lastAt - firstAt) / outRate);
    EXPECT_NEAR (measured, frequency, 0.5);
    const double rms = std::sqrt (power / (to - from));
    EXPECT_NEAR (20.0 * std::log10 (rms * std::sqrt (2.0)), 0.0, 0.05);
}
