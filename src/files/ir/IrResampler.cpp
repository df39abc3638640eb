#include "files/ir/IrResampler.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;
// The window's constants as single-precision values widened to double.
constexpr double windowA0 = (double) 0.42f;
constexpr double windowA2 = (double) 0.08f;
} // namespace

double resampleWindowedTap (int phase, int tap, double cutoff)
{
    const double c = tap + phase / (double) resamplePhases;
    const double w = windowA0 - 0.5 * std::cos (2.0 * pi * c / resampleTaps)
                     + windowA2 * std::cos (4.0 * pi * c / resampleTaps);
    const double h = (32.0 - c) * cutoff;
    if (h == 0.0)
        return w;
    return w * std::sin (pi * h) / (pi * h);
}

double resampleCutoffFor (double rate)
{
    return rate > 48000.0 ? resampleCutoff * 48000.0 / rate : resampleCutoff;
}

void buildResampleTable (double cutoff, double* table)
{
    for (int p = 0; p < resamplePhases; ++p)
    {
        double* row = table + p * resampleTaps;
        double sum = 0.0;
        for (int k = 0; k < resampleTaps; ++k)
        {
            row[k] = resampleWindowedTap (p, k, cutoff);
            sum += row[k];
        }
        for (int k = 0; k < resampleTaps; ++k)
            row[k] /= sum;
    }
}

void resampleTo48k (const double* input, int inputCount, double* output, double factor, int outputCount,
                    const double* table)
{
    const double step = 1.0 - factor;
    double t = 0.0;
    for (int i = 0; i < outputCount; ++i, t += step)
    {
        const double whole = std::floor (t);
        const int a = (int) ((t - whole) * resamplePhases);
        int b = (int) whole;
        int phase = 0;
        if (a == 0)
            b -= 1;
        else
            phase = resamplePhases - a;
        b = std::min (b, inputCount - 33);

        const double* row = table + phase * resampleTaps;
        double sum = 0.0;
        for (int k = std::max (0, 31 - b); k < resampleTaps; ++k)
            sum += input[b + k - 31] * row[k];
        output[i] = sum;
    }
}
