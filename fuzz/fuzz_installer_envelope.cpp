// Any bytes as a downloaded, enveloped installer, opened with a fixed small
// key: the header, length and check are bounded by the bytes present (a
// length near 2^32 never reads past them), a refused envelope leaves the
// bytes as they were, and an opened one keeps every byte after the payload.
#include "online/update/VYXAutoUpdateDownloadThread.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
// A 128-bit test key (exponent, modulus): small, so each run stays fast.
const juce::String keyText ("10001,c5e1f0a3b8d2e4f6a7b9c1d3e5f7a9b1");
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    juce::MemoryBlock block (data, size);
    const bool opened = VYXAutoUpdateDownloadThread::unwrapInstaller (keyText, block);
    if (! opened && (block.getSize() != size || (size > 0 && std::memcmp (block.getData(), data, size) != 0)))
        __builtin_trap();
    if (opened)
    {
        const auto length = ((size_t) data[4] << 24) | ((size_t) data[5] << 16) | ((size_t) data[6] << 8) | data[7];
        const auto rest = size - 12 - length;
        if (block.getSize() < rest
            || std::memcmp (static_cast<const char*> (block.getData()) + block.getSize() - rest, data + 12 + length, rest) != 0)
            __builtin_trap();
    }
    juce::MemoryBlock again (data, size);
    if (VYXAutoUpdateDownloadThread::unwrapInstaller ({}, again))
        __builtin_trap(); // no key opens nothing
    return 0;
}
