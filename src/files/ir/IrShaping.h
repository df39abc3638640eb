#pragma once

/*  The level and timing steps of an impulse response on its way to a cab
    block: the raised-cosine fade table, energy normalisation and auto trim.
    Plain functions on the caller's buffers; they keep nothing between calls
    and run on the caller's thread.
*/

constexpr int irFadeLength = 64;
/** The window the peak and onset searches cover. */
constexpr int irSearchLength = 16384;

/** The index of the largest magnitude among the first count samples (the
    first where it occurs; 0 when all are 0), and that magnitude. */
int findIrPeak (const double* samples, int count, double& peak);

/** fade[k] = 0.5 + 0.5 cos(k pi / 64), k = 0 to 63: 1 falling to about 0.0006. */
void fillFadeTable (double* fade);

/** Scales the first count samples to unit energy. A silent buffer (zero
    energy) or one whose energy is not finite cannot be scaled: false, and
    the buffer is left as it was. */
bool normaliseIrEnergy (double* samples, int count);

/** Removes the lead-in before the onset: the sample before the peak whose
    magnitude comes closest to 1% of the peak from below (the earliest on
    ties; none when sample 0 is already above it) moves to the front. The
    peak and that sample are looked for in samples 0 to 16,383; the shift
    covers all `length` samples (16,384, or 65,536 for the full-resolution
    format) and zeroes the samples it frees at the end. */
void autoTrimIr (double* samples, int length);
