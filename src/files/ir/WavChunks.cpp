#include "files/ir/WavChunks.h"
#include "platform/RegularFile.h"

#include <cstring>

namespace wavchunks
{
namespace
{
juce::uint32 readLittle32 (const juce::uint8* p) noexcept
{
    return (juce::uint32) p[0] | ((juce::uint32) p[1] << 8) | ((juce::uint32) p[2] << 16) | ((juce::uint32) p[3] << 24);
}

void appendLittle32 (juce::MemoryOutputStream& out, juce::uint32 value)
{
    out.writeInt ((int) value);  // JUCE's streams write little-endian
}

bool isKept (const juce::uint8* id) noexcept
{
    return std::memcmp (id, "fmt ", 4) == 0 || std::memcmp (id, "data", 4) == 0 || std::memcmp (id, "fact", 4) == 0;
}
} // namespace

std::optional<juce::MemoryBlock> keepAudioChunks (const void* data, size_t size)
{
    const auto* bytes = static_cast<const juce::uint8*> (data);
    if (bytes == nullptr || size < 12 || std::memcmp (bytes, "RIFF", 4) != 0 || std::memcmp (bytes + 8, "WAVE", 4) != 0)
        return std::nullopt;

    juce::MemoryOutputStream out;
    out.write ("RIFF\0\0\0\0WAVE", 12);
    bool format = false, audio = false;
    for (size_t at = 12; at + 8 <= size;)
    {
        const auto* id = bytes + at;
        const size_t declared = readLittle32 (bytes + at + 4);
        const size_t present = size - (at + 8);
        if (declared > present && std::memcmp (id, "data", 4) != 0)
            break;  // a chunk the file cuts short: nothing after it is whole either
        const size_t length = std::min (declared, present);
        if (isKept (id) && ! (std::memcmp (id, "data", 4) == 0 && audio) && ! (std::memcmp (id, "fmt ", 4) == 0 && format))
        {
            out.write (id, 4);
            appendLittle32 (out, (juce::uint32) length);
            out.write (bytes + at + 8, length);
            if ((length & 1) != 0)
                out.writeByte (0);
            format = format || std::memcmp (id, "fmt ", 4) == 0;
            audio = audio || std::memcmp (id, "data", 4) == 0;
        }
        // Chunks are padded to an even size; the step is never under eight bytes.
        at += 8 + length + (length & 1);
    }
    if (! format || ! audio)
        return std::nullopt;

    auto image = out.getMemoryBlock();
    const auto riffSize = (juce::uint32) (image.getSize() - 8);
    for (int i = 0; i < 4; ++i)
        image[(size_t) (4 + i)] = (char) ((riffSize >> (8 * i)) & 0xff);
    return image;
}

std::unique_ptr<juce::AudioFormatReader> createReader (const void* data, size_t size)
{
    auto image = keepAudioChunks (data, size);
    if (! image)
        return nullptr;
    juce::WavAudioFormat wav;
    return std::unique_ptr<juce::AudioFormatReader> (
        wav.createReaderFor (new juce::MemoryInputStream (std::move (*image)), true));
}

std::unique_ptr<juce::AudioFormatReader> createReader (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (! platform::readRegularFile (file, maxWavFileBytes, bytes))
        return nullptr;
    return createReader (bytes.getData(), bytes.getSize());
}
} // namespace wavchunks
