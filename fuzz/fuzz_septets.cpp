// Any byte string as packed septets and as payload bytes: unpacking must
// never write past the largest payload, and packing then unpacking must give
// the bytes back.
#include "device/link/framing/TrevCommand.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const std::vector<juce::uint8> input (data, data + size);

    // As septets: the output buffer is exactly the payload's size on the heap.
    std::vector<juce::uint8> bytes (trevMaxPayload);
    const int unpacked = unpackSeptets (input.data(), (int) input.size(), bytes.data());
    const int expected = (int) std::min<size_t> (size * 7 / 8, (size_t) trevMaxPayload);
    if (unpacked != expected)
        abort();

    // As payload bytes: round trip through the packed form.
    const int n = (int) std::min<size_t> (size, (size_t) trevMaxPayload);
    std::vector<juce::uint8> septets ((size_t) std::max (1, trevPackedLength (n)));
    const int packed = packSeptets (input.data(), n, septets.data());
    if (packed != (n == 0 ? 1 : trevPackedLength (n)))
        abort();
    for (auto s : septets)
        if (s > 0x7F)
            abort();
    std::vector<juce::uint8> back (trevMaxPayload);
    if (n > 0 && (unpackSeptets (septets.data(), packed, back.data()) != n || std::memcmp (back.data(), input.data(), (size_t) n) != 0))
        abort();
    return 0;
}
