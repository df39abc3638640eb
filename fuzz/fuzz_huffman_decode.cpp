// The preset-data Huffman decoder on untrusted streams: any bytes with any
// symbol count must decode or fail with a result code, never read past the
// compressed size or write past the count. The same bytes as plain data must
// survive an encode and decode unchanged.
#include "model/presets/HuffmanCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const juce::uint32 count = ((juce::uint32) data[0] << 8 | data[1]) % 20000u;
    const auto* stream = data + 2;
    const auto streamSize = (juce::uint32) (size - 2);

    // Exactly sized copies, so a sanitizer sees any access outside them.
    std::vector<juce::uint8> input (stream, stream + streamSize);
    std::vector<juce::uint8> output (count);
    const auto result = huffmanDecodeBytes (input.data(), output.data(), streamSize, count);
    if (streamSize == 0 && result != HuffmanResult::emptyStream)
        __builtin_trap();

    std::vector<juce::uint8> coded (huffmanEncodedSizeBound (streamSize));
    const auto n = huffmanEncode (input.data(), coded.data(), streamSize, (juce::uint32) coded.size());
    if (n < 0)
        __builtin_trap();
    coded.resize ((size_t) n);
    std::vector<juce::uint8> back (streamSize);
    if (streamSize > 0)
    {
        if (huffmanDecodeBytes (coded.data(), back.data(), (juce::uint32) n, streamSize) != HuffmanResult::ok
            || back != input)
            __builtin_trap();
    }
    return 0;
}
