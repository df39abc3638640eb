/*
 * Checks the steps that shape an impulse response: the fade table, the end fade that uses it,
 * energy normalisation and the trim of the lead-in. The end fade needs a table that fillFadeTable
 * has filled first; the other two work on the sample buffer alone. The functions change their
 * buffer in place, so the fade and trim tests work out the expected samples from an untouched copy
 * and compare them exactly.
 */
#include "files/ir/IrShaping.h"
#include "files/ir/MinimumPhaseProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
std::vector<double> fadeTable()
{
    std::vector<double> fade (irFadeLength);
    fillFadeTable (fade.data());
    return fade;
}

// No sample is zero and no two are equal, so one that is wrongly zeroed, moved or scaled shows up.
std::vector<double> ramp (int count)
{
    std::vector<double> v ((size_t) count);
    for (int i = 0; i < count; ++i)
        v[(size_t) i] = 1.0 + 0.001 * i;
    return v;
}
} // namespace

TEST (IrShaping, TheFadeTableFallsFromOneAlongARaisedCosine)
{
    const auto fade = fadeTable();
    EXPECT_EQ (fade[0], 1.0);
    EXPECT_DOUBLE_EQ (fade[32], 0.5);
    EXPECT_NEAR (fade[63], 0.0006, 0.0001);
}

TEST (IrShaping, EndFadeFadesTheSamplesBeforeItsEndAndZeroesTheRest)
{
    struct Case
    {
        int end, fadeFrom, effectiveEnd;
    };
    const Case cases[] = {
        { 10, 0, 10 },         // a short end: samples 0 to 9 with entries 54 to 63
        { 20000, 8128, 8192 }, // never past 8,192
        { 8192, 8128, 8192 },
    };
    const auto fade = fadeTable();
    for (const auto& c : cases)
    {
        const auto input = ramp (16384);
        auto v = input;
        MinimumPhaseProcessor::applyEndFade (fade.data(), v.data(), c.end);
        for (int i = 0; i < 16384; ++i)
        {
            // With end 20000, sample 8128 takes entry 8128 - 8192 + 64 = 0, a factor of 1, and
            // sample 8191 takes entry 63.
            double expected = input[(size_t) i];
            if (i >= c.effectiveEnd)
                expected = 0.0;
            else if (i >= c.fadeFrom)
                expected *= fade[(size_t) (i - c.effectiveEnd + irFadeLength)];
            ASSERT_EQ (v[(size_t) i], expected) << "end " << c.end << " sample " << i;
        }
    }
}

TEST (IrShaping, NormalisationGivesUnitEnergyAndRefusesSilence)
{
    // The energy is 9 + 16 = 25, so dividing by its root, 5, gives 0.6 and 0.8.
    std::vector<double> v { 3.0, 4.0, 0.0 };
    ASSERT_TRUE (normaliseIrEnergy (v.data(), 3));
    EXPECT_DOUBLE_EQ (v[0], 0.6);
    EXPECT_DOUBLE_EQ (v[1], 0.8);

    std::vector<double> zeros (16384, 0.0);
    EXPECT_FALSE (normaliseIrEnergy (zeros.data(), (int) zeros.size()));
    for (const double x : zeros)
        ASSERT_EQ (x, 0.0);

    // An infinite sample makes the energy infinite; the call refuses and leaves the 1.0 before it
    // as it was.
    std::vector<double> infinite { 1.0, HUGE_VAL };
    EXPECT_FALSE (normaliseIrEnergy (infinite.data(), 2));
    EXPECT_EQ (infinite[0], 1.0);
}

TEST (IrShaping, AutoTrimMovesTheSampleNearestOnePercentBelowThePeakToTheFront)
{
    struct Case
    {
        const char* what;
        int length;
        std::vector<std::pair<int, double>> samples;
        int shift;
    };
    // The target is 1% of the peak. With a peak of 1.0, 0.004 is 0.006 away from 0.01, nearer than
    // the zeros (0.01 away) and 0.3 (0.29 away), so the buffer moves by 100.
    const Case cases[] = {
        { "first sample above 1%", 16384, { { 0, 0.5 }, { 1, 0.0 }, { 2, 0.001 }, { 5, 1.0 } }, 0 },
        { "peak at sample 0", 16384, { { 0, 1.0 }, { 3, 0.005 } }, 0 },
        { "100 zeros, then 0.004, 0.3, 1.0", 16384, { { 100, 0.004 }, { 101, 0.3 }, { 102, 1.0 } }, 100 },
        { "the earliest on ties", 16384, { { 10, 0.005 }, { 20, 0.005 }, { 30, 1.0 } }, 10 },
        { "all zero", 16384, {}, 0 },
        // The full-resolution buffer: the search stays in 0 to 16,383 (the
        // louder sample at 40,000 is not the peak), the shift covers it all.
        { "full resolution", 65536, { { 100, 0.004 }, { 102, 1.0 }, { 40000, 2.0 }, { 65535, 0.25 } }, 100 },
    };
    for (const auto& c : cases)
    {
        std::vector<double> input ((size_t) c.length, 0.0);
        for (const auto& [index, value] : c.samples)
            input[(size_t) index] = value;
        auto v = input;
        autoTrimIr (v.data(), c.length);
        for (int i = 0; i < c.length; ++i)
        {
            // At full resolution the 0.25 at 65,535 lands at 65,435, and the last 100 samples
            // become zero.
            const double expected = i + c.shift < c.length ? input[(size_t) (i + c.shift)] : 0.0;
            ASSERT_EQ (v[(size_t) i], expected) << c.what << ", sample " << i;
        }
    }
}
