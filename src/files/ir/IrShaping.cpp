#include "files/ir/IrShaping.h"

#include <algorithm>
#include <cmath>

int findIrPeak (const double* samples, int count, double& peak)
{
    int index = 0;
    peak = 0.0;
    for (int i = 0; i < count; ++i)
    {
        if (std::abs (samples[i]) > peak)
        {
            peak = std::abs (samples[i]);
            index = i;
        }
    }
    return index;
}

void fillFadeTable (double* fade)
{
    constexpr double pi = 3.14159265358979323846;
    for (int k = 0; k < irFadeLength; ++k)
        fade[k] = 0.5 + 0.5 * std::cos (k * pi / irFadeLength);
}

bool normaliseIrEnergy (double* samples, int count)
{
    double energy = 0.0;
    for (int i = 0; i < count; ++i)
        energy += samples[i] * samples[i];
    if (! (energy > 0.0) || ! std::isfinite (energy))
        return false;
    const double scale = 1.0 / std::sqrt (energy);
    for (int i = 0; i < count; ++i)
        samples[i] *= scale;
    return true;
}

void autoTrimIr (double* samples, int length)
{
    double peak = 0.0;
    const int peakIndex = findIrPeak (samples, std::min (length, irSearchLength), peak);

    // Distance to the threshold from below; the first candidate is counted
    // only when it is sample 0, so a loud first sample lets nothing win.
    const double threshold = 0.01 * peak;
    double best = 0.0;
    int start = 0;
    for (int i = 0; i < peakIndex; ++i)
    {
        const double magnitude = std::abs (samples[i]);
        if (! (magnitude <= threshold))
            continue;
        const double d = threshold - magnitude;
        if (i == 0)
            best = d;
        if (d < best)
        {
            best = d;
            start = i;
        }
    }

    if (start <= 0)
        return;
    std::copy (samples + start, samples + length, samples);
    std::fill (samples + length - start, samples + length, 0.0);
}
