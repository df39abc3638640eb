#pragma once

// Files the IR converter's tests feed it, made byte by byte: WAV files of
// 16-bit or float samples (and broken ones), our .ir container, and cab data
// blocks. Header-only, shared with the cab name label's tests.

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace irtest
{
using Sample = std::function<double (int frame, int channel)>;

inline void put16 (juce::MemoryBlock& b, int v)
{
    const juce::uint8 x[] = { (juce::uint8) v, (juce::uint8) (v >> 8) };
    b.append (x, 2);
}

inline void put32 (juce::MemoryBlock& b, juce::uint32 v)
{
    const juce::uint8 x[] = { (juce::uint8) v, (juce::uint8) (v >> 8), (juce::uint8) (v >> 16), (juce::uint8) (v >> 24) };
    b.append (x, 4);
}

inline juce::uint32 bitsOf (float f)
{
    juce::uint32 w;
    std::memcpy (&w, &f, 4);
    return w;
}

/** A WAV file: 16-bit PCM, or 32-bit float when asFloat. */
inline juce::MemoryBlock wavBytes (int rate, int channels, int frames, const Sample& sample, bool asFloat = false)
{
    const int bytesPerSample = asFloat ? 4 : 2;
    const auto dataBytes = (juce::uint32) (frames * channels * bytesPerSample);
    juce::MemoryBlock b;
    b.append ("RIFF", 4);
    put32 (b, 36 + dataBytes);
    b.append ("WAVEfmt ", 8);
    put32 (b, 16);
    put16 (b, asFloat ? 3 : 1);
    put16 (b, channels);
    put32 (b, (juce::uint32) rate);
    put32 (b, (juce::uint32) (rate * channels * bytesPerSample));
    put16 (b, channels * bytesPerSample);
    put16 (b, bytesPerSample * 8);
    b.append ("data", 4);
    put32 (b, dataBytes);
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
        {
            const double v = sample (f, c);
            if (asFloat)
                put32 (b, bitsOf ((float) v));
            else
                put16 (b, (int) juce::jlimit (-32768.0, 32767.0, std::round (v * 32767.0)));
        }
    return b;
}

/** A decaying impulse response that starts after a short lead-in. */
inline double decayingIr (int frame, int channel)
{
    if (frame < 20)
        return 0.0;
    const int t = frame - 20;
    return std::exp (-t / (300.0 + 200.0 * channel)) * std::sin (0.3 * t + channel) * 0.8;
}

/** Our .ir container: name, count, flags, float samples. */
inline juce::MemoryBlock captureFileBytes (const juce::String& name, const std::vector<float>& samples,
                                           juce::uint32 flags, juce::uint32 count)
{
    juce::MemoryBlock b (64, true);
    const auto utf8 = name.toRawUTF8();
    std::memcpy (b.getData(), utf8, juce::jmin ((size_t) 63, std::strlen (utf8)));
    put32 (b, count);
    put32 (b, flags);
    for (const float s : samples)
        put32 (b, bitsOf (s));
    return b;
}

/** The first n bytes of a block. */
inline juce::MemoryBlock prefix (const juce::MemoryBlock& b, size_t n)
{
    return juce::MemoryBlock (b.getData(), juce::jmin (n, b.getSize()));
}

/** A WAV file of wavBytes whose `fmt ` chunk claims `size` bytes (it holds 16). */
inline juce::MemoryBlock withFmtSize (juce::MemoryBlock wav, juce::uint32 size)
{
    auto* p = static_cast<juce::uint8*> (wav.getData());
    for (int i = 0; i < 4; ++i)
        p[16 + i] = (juce::uint8) (size >> (8 * i));
    return wav;
}

inline juce::uint8 byteAt (const juce::MemoryBlock& b, size_t i)
{
    return static_cast<const juce::uint8*> (b.getData())[i];
}

inline float floatAt (const juce::MemoryBlock& b, size_t word)
{
    float f;
    std::memcpy (&f, static_cast<const juce::uint8*> (b.getData()) + 4 * word, 4);
    return f;
}

/** A cab data block of `words` words with a name, tag and sample words. */
inline juce::MemoryBlock cabBlock (const juce::String& name, juce::uint8 tag, const std::vector<juce::uint32>& sampleWords,
                                   int words = 2048)
{
    juce::MemoryBlock b ((size_t) words * 4, true);
    auto* p = static_cast<juce::uint8*> (b.getData());
    const auto padded = name.paddedRight (' ', 31);
    for (int i = 0; i < 31; ++i)
        p[i] = (juce::uint8) padded[i];
    p[31] = tag;
    for (size_t k = 0; k < sampleWords.size(); ++k)
        for (int i = 0; i < 4; ++i)
            p[32 + 4 * k + (size_t) i] = (juce::uint8) (sampleWords[k] >> (8 * i));
    return b;
}
} // namespace irtest
