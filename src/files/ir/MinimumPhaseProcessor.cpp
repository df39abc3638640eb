#include "files/ir/MinimumPhaseProcessor.h"

#include <algorithm>
#include <cmath>

namespace
{
// 10 log10 of the power times this factor gives the log magnitude the
// cepstrum is taken of.
constexpr double logMagnitudeFactor = 0.11512779184895233;
// The power a bin of zero magnitude enters the logarithm with (-300 dB).
constexpr double powerFloor = 1e-30;
constexpr int latestOnsetStart = 1023;
} // namespace

MinimumPhaseProcessor::MinimumPhaseProcessor()
    : foldWindow ((size_t) length, 0.0), spectrum (IrFft::makeBuffer()), cepstrum (IrFft::makeBuffer()),
      work (IrFft::makeBuffer())
{
    // Keeps time 0 and the middle, doubles the positive times, drops the negative.
    foldWindow[0] = 1.0;
    std::fill (foldWindow.begin() + 1, foldWindow.begin() + length / 2, 2.0);
    foldWindow[(size_t) length / 2] = 1.0;
    fillFadeTable (fade);
}

void MinimumPhaseProcessor::applyEndFade (const double* fadeTable, double* samples, int end)
{
    const int e = std::max (0, std::min (end, length / 2));
    for (int k = 0; k < irFadeLength; ++k)
    {
        const int i = e - irFadeLength + k;
        if (i >= 0)
            samples[i] *= fadeTable[k];
    }
    std::fill (samples + e, samples + length, 0.0);
}

int MinimumPhaseProcessor::findOnsetStart (const double* samples)
{
    double peak = 0.0;
    const int peakIndex = findIrPeak (samples, length, peak);
    const double threshold = 0.001 * peak;
    int onset = peakIndex;
    for (int i = 0; i < peakIndex; ++i)
    {
        if (std::abs (samples[i]) > threshold)
        {
            onset = i;
            break;
        }
    }
    return std::clamp (onset - 2, 0, latestOnsetStart);
}

bool MinimumPhaseProcessor::process (double* samples)
{
    if (samples == nullptr)
        return false;

    auto* a = work.get();
    auto* b = spectrum.get();
    auto* c = cepstrum.get();

    const int start = findOnsetStart (samples);
    for (int i = 0; i < length; ++i)
        a[i] = IrFft::Complex (i + start < length ? samples[i + start] : 0.0, 0.0);
    fft.forward (a, b);

    for (int i = 0; i < length; ++i)
    {
        const double power = std::max (std::norm (b[i]), powerFloor);
        b[i] = IrFft::Complex (10.0 * std::log10 (power) * logMagnitudeFactor, 0.0);
    }
    fft.inverse (b, c);

    for (int i = 0; i < length; ++i)
        c[i].real (c[i].real() * foldWindow[(size_t) i]);
    fft.forward (c, a);

    for (int i = 0; i < length; ++i)
        a[i] = std::exp (a[i].real()) * IrFft::Complex (std::cos (a[i].imag()), std::sin (a[i].imag()));
    fft.inverse (a, b);

    for (int i = 0; i < length; ++i)
        samples[i] = b[i].real();
    return true;
}
