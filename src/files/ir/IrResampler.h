#pragma once

/*  Resampling of an impulse response to 48,000 Hz through a table of
    windowed-sinc taps: 2,048 phases of 64 taps (1 MB of doubles), built once
    by the owner (the IR converter) and read by every resampling after.

    Phase p stands for the fractional offset p / 2,048, tap k for the position
    c = k + p / 2,048; the centre of the sinc lies at c = 32. Each phase sums
    to 1. The functions keep no state and run on the caller's thread.
*/

constexpr int resamplePhases = 2048;
constexpr int resampleTaps = 64;
constexpr int resampleTableSize = resamplePhases * resampleTaps;
/** The cutoff factor the converter builds its table with. */
constexpr double resampleCutoff = 0.8;

/** The cutoff factor for an input at `rate` Hz: resampleCutoff up to
    48,000 Hz; above it resampleCutoff x 48,000 / rate, so the pass band ends
    at 19.2 kHz, below the output's Nyquist, and what lies above that
    frequency is filtered out instead of folding back into the pass band
    (a table built with resampleCutoff passes everything below 0.4 x rate). */
double resampleCutoffFor (double rate);

/** One tap before the phase's division by its sum: a Blackman window (its
    0.42 and 0.08 held as single-precision values) times the sinc of
    (32 - c) x cutoff. */
double resampleWindowedTap (int phase, int tap, double cutoff);

/** Fills table[phase * 64 + tap] (resampleTableSize doubles). */
void buildResampleTable (double cutoff, double* table);

/** Writes outputCount samples of `input` (inputCount samples at rate r) read
    at r / 48,000 steps, factor = 1 - r / 48,000. The read position grows by
    1 - factor after each output; no tap reads before sample 0 or after the
    input's last sample. */
void resampleTo48k (const double* input, int inputCount, double* output, double factor, int outputCount,
                    const double* table);
