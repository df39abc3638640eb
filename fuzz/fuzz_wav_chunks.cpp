// Any bytes through the WAV road the program reads cabinets by: the chunk
// filter keeps only format, fact and audio chunks, within the input's size,
// and JUCE's reader over what it keeps opens and reads samples without
// hanging (the metadata it would parse never reaches it).
#include "files/ir/WavChunks.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (const auto image = wavchunks::keepAudioChunks (data, size))
    {
        const auto* b = static_cast<const uint8_t*> (image->getData());
        const size_t n = image->getSize();
        if (n < 12 || n > size + 2 * (size / 8 + 1) || std::memcmp (b, "RIFF", 4) != 0)
            __builtin_trap();
        for (size_t at = 12; at < n;)
        {
            if (at + 8 > n)
                __builtin_trap();
            const auto* id = b + at;
            if (std::memcmp (id, "fmt ", 4) != 0 && std::memcmp (id, "data", 4) != 0 && std::memcmp (id, "fact", 4) != 0)
                __builtin_trap();
            const size_t length = (size_t) b[at + 4] | ((size_t) b[at + 5] << 8) | ((size_t) b[at + 6] << 16)
                                  | ((size_t) b[at + 7] << 24);
            at += 8 + length + (length & 1);
            if (at > n)
                __builtin_trap();
        }
    }

    if (auto reader = wavchunks::createReader (data, size))
    {
        if (reader->numChannels > 0 && reader->numChannels <= 8)
        {
            juce::AudioBuffer<float> buffer ((int) reader->numChannels, 4096);
            reader->read (&buffer, 0, 4096, 0, true, true);
        }
    }
    return 0;
}
