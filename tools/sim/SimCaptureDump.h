#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/*  A capture dump as the unit sends one: the header (0x67) announcing the
    word count, data messages (0x68) of up to 256 words, and the end (0x69)
    with the XOR of the words sent. The samples travel as single-precision
    words scrambled with the capture key and step, as a unit's capture data
    does (our own values: see files/ir). Plain functions; any thread.
*/
namespace sim
{
/** The samples as single-precision words scrambled with the capture key
    and step, as the capture dump carries them. */
std::vector<juce::uint32> scrambleCaptureWords (const std::vector<float>& samples);

/** The dump of the samples; the header announces announcedWords (the
    sample count when negative), so tests can make it lie. */
juce::MemoryBlock buildCaptureDumpImage (const std::vector<float>& samples, int announcedWords = -1);
} // namespace sim
