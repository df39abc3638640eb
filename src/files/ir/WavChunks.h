#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <optional>

/** WAV files from outside, as the program reads them: only their audio.

    JUCE's WAV reader parses the metadata chunks it finds (iXML, axml, bext,
    LIST, cue and the rest) with parsers that trust their input; one such
    chunk can hang it for good. The program needs none of them, so a file is
    handed to that reader only as a RIFF image holding its `fmt `, `fact` and
    `data` chunks, every other chunk skipped over by its size. The walk
    over the chunks is bounded by the image (each step moves at least eight
    bytes); a `data` chunk the file cuts short keeps what is there. Pure
    functions; any thread.
*/
namespace wavchunks
{
/** The largest WAV file any reader of ours takes in: far beyond any cabinet
    impulse response. */
constexpr size_t maxWavFileBytes = 64u << 20;

/** The RIFF image of a WAV file's bytes with only the chunks above, or
    nothing when they are no RIFF WAVE image or hold no `fmt ` and `data`. */
std::optional<juce::MemoryBlock> keepAudioChunks (const void* data, size_t size);

/** JUCE's WAV reader over the audio chunks of bytes; null when they are refused. */
std::unique_ptr<juce::AudioFormatReader> createReader (const void* data, size_t size);

/** The same for a file, read through the program's one bounded way in:
    null for a file that is no regular file of at most maxWavFileBytes. */
std::unique_ptr<juce::AudioFormatReader> createReader (const juce::File& file);
} // namespace wavchunks
