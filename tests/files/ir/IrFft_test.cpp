#include "files/ir/IrFft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
using Complex = IrFft::Complex;
constexpr int n = IrFft::size;

std::vector<Complex> seededNoise (unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> u (-1.0, 1.0);
    std::vector<Complex> v ((size_t) n);
    for (auto& x : v)
        x = Complex (u (rng), u (rng));
    return v;
}

// One bin of the unscaled forward DFT, summed in long double with exact
// twiddle angles (the index product is reduced modulo n first).
Complex naiveBin (const std::vector<Complex>& x, int bin)
{
    long double re = 0, im = 0;
    const long double pi = 3.141592653589793238462643383279502884L;
    for (int i = 0; i < n; ++i)
    {
        const auto m = (long long) bin * i % n;
        const long double angle = -2.0L * pi * (long double) m / n;
        const long double c = std::cos (angle), s = std::sin (angle);
        re += (long double) x[(size_t) i].real() * c - (long double) x[(size_t) i].imag() * s;
        im += (long double) x[(size_t) i].real() * s + (long double) x[(size_t) i].imag() * c;
    }
    return Complex ((double) re, (double) im);
}
} // namespace

TEST (IrFft, ForwardMatchesANaiveDftAtChosenBins)
{
    const auto x = seededNoise (62);
    IrFft fft;
    std::vector<Complex> out ((size_t) n);
    fft.forward (x.data(), out.data());

    std::vector<int> bins { 0, 1, 2, n / 2 - 1, n / 2, n / 2 + 1, n - 2, n - 1 };
    std::mt19937 rng (7);
    while (bins.size() < 64)
        bins.push_back ((int) (rng() % (unsigned) n));
    for (const int bin : bins)
    {
        const auto expected = naiveBin (x, bin);
        EXPECT_LE (std::abs (out[(size_t) bin] - expected), 1e-9 * std::abs (expected)) << "bin " << bin;
    }
}

TEST (IrFft, InverseAfterForwardReturnsTheInputThroughAnyBuffers)
{
    const auto x = seededNoise (5);
    IrFft fft;
    // Aligned buffers run directly; a vector's storage, and the same buffer
    // as input and output, go through the transform's own buffers.
    auto a = IrFft::makeBuffer();
    auto b = IrFft::makeBuffer();
    std::copy (x.begin(), x.end(), a.get());
    fft.forward (a.get(), b.get());
    fft.inverse (b.get(), a.get());

    std::vector<Complex> v (x);
    fft.forward (v.data(), v.data());
    fft.inverse (v.data(), v.data());

    for (int i = 0; i < n; ++i)
    {
        ASSERT_LE (std::abs (a[(size_t) i] - x[(size_t) i]), 1e-12) << i;
        ASSERT_LE (std::abs (v[(size_t) i] - x[(size_t) i]), 1e-12) << i;
    }
}
