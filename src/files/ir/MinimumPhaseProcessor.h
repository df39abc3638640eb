#pragma once

#include "files/ir/IrFft.h"
#include "files/ir/IrShaping.h"

#include <vector>

/*  Minimum-phase reconstruction of an impulse response through its real
    cepstrum: the lead-in before the onset is dropped, the log magnitude's
    cepstrum is folded onto positive times, and the spectrum rebuilt from it
    keeps the magnitude while moving the energy to the front.

    Owned by the IR converter; it makes its transforms and work buffers once
    and serves one conversion at a time on its owner's thread.
*/
class MinimumPhaseProcessor
{
public:
    static constexpr int length = IrFft::size;

    MinimumPhaseProcessor();

    /** Fades the 64 samples before min(end, 8,192) with the fade table and
        zeroes every sample from there to 16,383 (the buffer holds at least
        16,384). Samples before 0 are skipped. */
    static void applyEndFade (const double* fade, double* samples, int end);

    /** Where the copy into the transform starts: 2 samples before the first
        sample (before the peak) above 0.1% of the peak, or before the peak
        itself when there is none; never before 0 nor after 1,023. */
    static int findOnsetStart (const double* samples);

    /** Replaces the 16,384 samples by their minimum-phase version. False only
        for a missing buffer. Every sample that comes out is finite for a
        finite input: a bin of zero magnitude enters the logarithm at -300 dB. */
    bool process (double* samples);

    const double* getFadeTable() const noexcept { return fade; }

private:
    IrFft fft;
    std::vector<double> foldWindow;
    IrFft::Buffer spectrum, cepstrum, work;
    double fade[irFadeLength];
};
