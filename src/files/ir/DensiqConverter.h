#pragma once

#include "files/ir/IrShaping.h"

#include <array>

/*  The two-resolution layout of a Densiq cab block: the first 1,024 samples
    at 48,000 Hz as they are, then 1,016 samples at 6,000 Hz of the rest
    (low-passed, delay-compensated and decimated by 8). Together they fill
    the block's 2,040 sample words.

    The low-pass is a fixed table of 1,025 taps, built once for the process.
    Owned by the IR converter; it serves one conversion at a time on its
    owner's thread.
*/
class DensiqConverter
{
public:
    static constexpr int length = 16384;
    static constexpr int filterTaps = 1025;
    static constexpr int filterDelay = 512;
    static constexpr int decimation = 8;
    static constexpr int headLength = 1024;
    /** Where the head's fade-out begins (the last 64 samples of the head). */
    static constexpr int headFadeStart = headLength - irFadeLength;
    static constexpr int tailOutputs = 1016;
    static constexpr int layoutLength = headLength + tailOutputs;

    /** The low-pass: a windowed sinc (cutoff 7/60 of the rate, Kaiser window
        of beta 13) symmetric about tap 512, scaled to sum 1. */
    static const std::array<double, filterTaps>& lowPassTaps();

    DensiqConverter();

    /** Rewrites the 16,384 samples into the layout; samples 2,040 onwards
        become 0. True for a buffer. */
    bool convert (double* samples);

    const double* getFadeTable() const noexcept { return fade; }

private:
    std::array<double, length> tail {};
    double fade[irFadeLength];
};
