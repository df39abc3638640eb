#include "files/ir/DensiqConverter.h"

#include <algorithm>
#include <cmath>

const std::array<double, DensiqConverter::filterTaps>& DensiqConverter::lowPassTaps()
{
    static const auto taps = []
    {
        constexpr double pi = 3.14159265358979323846;
        constexpr double f = 7.0 / 60.0;
        constexpr double beta = 13.0;
        const double i0Beta = std::cyl_bessel_i (0.0, beta);
        std::array<double, filterTaps> h {};
        double sum = 0.0;
        for (int n = 0; n < filterTaps; ++n)
        {
            const int m = n - filterDelay;
            const double ideal = m == 0 ? f : std::sin (pi * f * m) / (pi * m);
            const double r = (double) m / filterDelay;
            const double window = std::cyl_bessel_i (0.0, beta * std::sqrt (std::max (0.0, 1.0 - r * r))) / i0Beta;
            h[(size_t) n] = ideal * window;
            sum += h[(size_t) n];
        }
        for (auto& tap : h)
            tap /= sum;
        return h;
    }();
    return taps;
}

DensiqConverter::DensiqConverter()
{
    fillFadeTable (fade);
    lowPassTaps();
}

bool DensiqConverter::convert (double* samples)
{
    if (samples == nullptr)
        return false;

    // The tail is what the faded head leaves: nothing before the fade, the
    // faded-out part across it, everything from 1,024.
    std::fill (tail.begin(), tail.begin() + headFadeStart, 0.0);
    for (int i = headFadeStart; i < headLength; ++i)
        tail[(size_t) i] = samples[i] - samples[i] * fade[i - headFadeStart];
    std::copy (samples + headLength, samples + length, tail.begin() + headLength);

    // Only the filtered samples the layout keeps: y[8k + 512] for k = 8 to
    // 1,023, each the sum of t[i] h[j - i] over the tail's non-zero part.
    const auto& h = lowPassTaps();
    for (int m = 0; m < tailOutputs; ++m)
    {
        const int j = decimation * (m + decimation) + filterDelay;
        const int first = std::max (headFadeStart, j - (filterTaps - 1));
        const int last = std::min (j, length - 1);
        double y = 0.0;
        for (int i = first; i <= last; ++i)
            y += tail[(size_t) i] * h[(size_t) (j - i)];
        samples[headLength + m] = y;
    }
    std::fill (samples + layoutLength, samples + length, 0.0);
    return true;
}
