/*
 * Checks that an impulse response made minimum phase keeps its magnitude spectrum while its energy
 * moves to the front, and that the search for its onset stays within its bounds. Test signals are
 * decaying noise from a fixed seed in a buffer of the processor's full length. process overwrites
 * that buffer, so tests that need the input afterwards keep a copy. The last test runs several
 * processors at once and compares them with one run alone.
 */
#include "files/ir/MinimumPhaseProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <thread>
#include <vector>

namespace
{
constexpr int n = MinimumPhaseProcessor::length;

// The same seed gives the same noise whatever the delay, so two calls can differ in position
// alone. delay + count must not exceed n, as the writes are not checked.
std::vector<double> decayingNoise (int count, int delay, unsigned seed)
{
    std::mt19937 rng (seed);
    std::normal_distribution<double> g (0.0, 1.0);
    std::vector<double> v ((size_t) n, 0.0);
    for (int i = 0; i < count; ++i)
        v[(size_t) (delay + i)] = g (rng) * std::exp (-i / 60.0);
    return v;
}

std::vector<double> magnitudeDb (const std::vector<double>& x)
{
    IrFft fft;
    std::vector<IrFft::Complex> in ((size_t) n), out ((size_t) n);
    for (int i = 0; i < n; ++i)
        in[(size_t) i] = x[(size_t) i];
    fft.forward (in.data(), out.data());
    std::vector<double> db ((size_t) n);
    // The tiny term turns a zero bin into -3000 dB, where the logarithm would otherwise be minus
    // infinity.
    for (int i = 0; i < n; ++i)
        db[(size_t) i] = 10.0 * std::log10 (std::norm (out[(size_t) i]) + 1e-300);
    return db;
}

double energy (const std::vector<double>& x, int count)
{
    double e = 0;
    for (int i = 0; i < count; ++i)
        e += x[(size_t) i] * x[(size_t) i];
    return e;
}
} // namespace

TEST (MinimumPhaseProcessor, OnsetStartsTwoSamplesBeforeTheFirstSampleAboveATenthOfAPercent)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, double>> samples;
        int start;
    };
    // The threshold is 0.1% of the peak: with a peak of 1.0, 0.0005 at 150 is below 0.001 and
    // 0.002 at 200 is above it, giving 200 - 2 = 198. An onset at 1 would give -1 and is held at
    // 0; one at 5000 would give 4998 and is held at 1023. The peak itself can be the onset.
    const Case cases[] = {
        { "onset at 200", { { 150, 0.0005 }, { 200, 0.002 }, { 300, 1.0 } }, 198 },
        { "onset at 1", { { 1, 0.5 }, { 2, 1.0 } }, 0 },
        { "a long lead-in", { { 5000, 1.0 } }, 1023 },
        { "no sample above it before the peak", { { 400, 1.0 } }, 398 },
        { "all zero", {}, 0 },
    };
    for (const auto& c : cases)
    {
        std::vector<double> v ((size_t) n, 0.0);
        for (const auto& [index, value] : c.samples)
            v[(size_t) index] = value;
        EXPECT_EQ (MinimumPhaseProcessor::findOnsetStart (v.data()), c.start) << c.what;
    }
}

TEST (MinimumPhaseProcessor, KeepsTheMagnitudeAndMovesTheEnergyForward)
{
    const auto input = decayingNoise (500, 0, 11);
    auto output = input;
    MinimumPhaseProcessor processor;
    ASSERT_TRUE (processor.process (output.data()));

    const auto before = magnitudeDb (input), after = magnitudeDb (output);
    const double peak = *std::max_element (before.begin(), before.end());
    int compared = 0;
    for (int i = 0; i < n; ++i)
    {
        // Bins more than 40 dB below the peak are left out, since a tiny absolute error there is a
        // large one in dB.
        if (before[(size_t) i] < peak - 40.0)
            continue;
        ++compared;
        ASSERT_NEAR (after[(size_t) i], before[(size_t) i], 0.1) << "bin " << i;
    }
    // Without this count the loop could pass by skipping nearly every bin.
    EXPECT_GT (compared, n / 2);
    EXPECT_GT (energy (output, 64), energy (input, 64));
}

TEST (MinimumPhaseProcessor, ADelayBeyondTheLatestStartLeavesTheOutputUnchanged)
{
    // Starting at 1023 still leaves 5000 - 1023 = 3977 samples of delay. A delay changes the phase
    // and not the magnitude, so both outputs have to agree.
    auto plain = decayingNoise (500, 0, 3);
    auto delayed = decayingNoise (500, 5000, 3);
    EXPECT_EQ (MinimumPhaseProcessor::findOnsetStart (delayed.data()), 1023);
    MinimumPhaseProcessor processor;
    processor.process (plain.data());
    processor.process (delayed.data());
    for (int i = 0; i < n; ++i)
        ASSERT_NEAR (delayed[(size_t) i], plain[(size_t) i], 1e-9) << i;
}

TEST (MinimumPhaseProcessor, SilenceAndAZeroBinComeOutFinite)
{
    std::vector<double> zeros ((size_t) n, 0.0);
    std::vector<double> dcFree ((size_t) n, 0.0);
    // 1 and -1 add up to zero, so the bin at 0 Hz is empty and its magnitude has no finite
    // logarithm.
    dcFree[0] = 1.0;
    dcFree[1] = -1.0;
    MinimumPhaseProcessor processor;
    for (auto* v : { &zeros, &dcFree })
    {
        ASSERT_TRUE (processor.process (v->data()));
        for (const double x : *v)
            ASSERT_TRUE (std::isfinite (x));
    }
    EXPECT_FALSE (processor.process (nullptr));
}

TEST (MinimumPhaseProcessor, ProcessorsMadeAndRunOnSeveralThreadsAtOnceAgree)
{
    // Each owner (manager, import thread, bundle worker) makes its own
    // processor on its own thread; the plans are made one at a time, the
    // transforms run side by side.
    const auto input = decayingNoise (500, 40, 8);
    auto expected = input;
    MinimumPhaseProcessor reference;
    reference.process (expected.data());

    std::vector<std::vector<double>> results (4, input);
    std::vector<std::thread> threads;
    // Each thread writes only its own element of results, which is not resized while they run, so
    // the references stay valid without a lock.
    for (auto& r : results)
        threads.emplace_back ([&r]
                              {
                                  for (int pass = 0; pass < 3; ++pass)
                                  {
                                      MinimumPhaseProcessor processor;
                                      auto v = r;
                                      processor.process (v.data());
                                      // Storing only the last pass lets all three start from the
                                      // same input.
                                      if (pass == 2)
                                          r = v;
                                  }
                              });
    for (auto& t : threads)
        t.join();
    for (const auto& r : results)
        for (int i = 0; i < n; ++i)
            ASSERT_NEAR (r[(size_t) i], expected[(size_t) i], 1e-12) << i;
}
