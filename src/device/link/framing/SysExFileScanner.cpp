#include "device/link/framing/SysExFileScanner.h"

#include "device/link/framing/SysExMessage.h"

#include <cstring>
#include <limits>

namespace
{
constexpr size_t notFound = (size_t) -1;

// First occurrence of the pattern at or after from. Every pattern here starts
// with F0, so memchr on the first byte skips payload quickly; the patterns
// are at most six bytes, so the compare after each hit is short.
size_t findFrom (const juce::uint8* data, size_t size, const juce::uint8* pattern, size_t length, size_t from) noexcept
{
    if (length == 0 || length > size)
        return notFound;

    while (from + length <= size)
    {
        const auto* hit = static_cast<const juce::uint8*> (std::memchr (data + from, pattern[0], size - length - from + 1));
        if (hit == nullptr)
            return notFound;
        const auto index = (size_t) (hit - data);
        if (std::memcmp (hit + 1, pattern + 1, length - 1) == 0)
            return index;
        from = index + 1;
    }
    return notFound;
}

int countOccurrences (const std::vector<juce::uint8>& image, const std::vector<juce::uint8>& pattern) noexcept
{
    int count = 0;
    const auto m = pattern.size();
    for (auto i = findFrom (image.data(), image.size(), pattern.data(), m, 0); i != notFound;
         i = findFrom (image.data(), image.size(), pattern.data(), m, i + m))
        if (i + m < image.size())
            ++count;
    return count;
}

// End (one past the last byte) of the message whose pattern starts at start:
// just after the first F7 that a complete pattern follows, else the image's end.
size_t messageEnd (const juce::uint8* data, size_t size, const juce::uint8* pattern, size_t length, size_t start) noexcept
{
    const size_t body = start + length;
    for (auto q = findFrom (data, size, pattern, length, body + 1); q != notFound;
         q = findFrom (data, size, pattern, length, q + 1))
        if (data[q - 1] == 0xF7)
            return q;
    return size;
}
} // namespace

bool SysExFileScanner::init (const void* data, size_t size, int modelSelector)
{
    // Positions are ints; an image beyond their range is refused rather than
    // walked with a position that would wrap.
    if (data == nullptr || size > (size_t) std::numeric_limits<int>::max())
        return false;

    pattern.assign ({ 0xF0, 0x00, 0x01, 0x74 });
    if (modelSelector == 255)
        pattern.resize (1);
    else if (modelSelector != 254)
        pattern.push_back ((juce::uint8) modelSelector);

    const auto* bytes = static_cast<const juce::uint8*> (data);
    image.assign (bytes, bytes + size);
    messageCount = countOccurrences (image, pattern);
    position = 0;
    return true;
}

bool SysExFileScanner::next (juce::MemoryBlock& out)
{
    if (pattern.empty() || (size_t) position >= image.size())
        return false;

    const auto* data = image.data();
    const auto size = image.size();
    const auto start = findFrom (data, size, pattern.data(), pattern.size(), (size_t) position);
    if (start == notFound)
        return false;

    const auto end = messageEnd (data, size, pattern.data(), pattern.size(), start);
    out.append (data + start, end - start);
    position = (int) end;
    return true;
}

int SysExFileScanner::countMatches() const noexcept
{
    return pattern.empty() ? 0 : countOccurrences (image, pattern);
}

//==============================================================================
void buildPrefixTable (const juce::uint8* pattern, int* table, int length)
{
    if (pattern == nullptr || table == nullptr || length <= 0)
        return;

    table[0] = 0;
    int k = 0;
    for (int i = 1; i < length; ++i)
    {
        while (k > 0 && pattern[i] != pattern[k])
            k = table[k - 1];
        if (pattern[i] == pattern[k])
            ++k;
        table[i] = k;
    }
}

int findBytes (const juce::uint8* data, int dataLength, const juce::uint8* pattern, int patternLength)
{
    if (data == nullptr || pattern == nullptr || patternLength <= 0 || dataLength < patternLength)
        return -1;

    std::vector<int> table ((size_t) patternLength);
    buildPrefixTable (pattern, table.data(), patternLength);

    int k = 0;
    for (int i = 0; i < dataLength; ++i)
    {
        while (k > 0 && data[i] != pattern[k])
            k = table[(size_t) k - 1];
        if (data[i] == pattern[k])
            ++k;
        if (k == patternLength)
            return i - patternLength + 1;
    }
    return -1;
}

void splitSysExMessages (const juce::MemoryBlock& image, juce::uint8 opcodeSelector, juce::uint8 model,
                         juce::OwnedArray<juce::MemoryBlock>& pieces)
{
    const auto size = image.getSize();
    if (size == 0)
        return;

    juce::uint8 pattern[6] = { 0xF0, 0x00, 0x01, 0x74, model, opcodeSelector };
    const size_t length = opcodeSelector == 0xFF ? 5 : 6;
    const auto* data = static_cast<const juce::uint8*> (image.getData());

    size_t pieceStart = 0;
    for (auto i = findFrom (data, size, pattern, length, 0); i != notFound; i = findFrom (data, size, pattern, length, i + length))
    {
        if (i > pieceStart)
            pieces.add (new juce::MemoryBlock (data + pieceStart, i - pieceStart));
        pieceStart = i;
    }
    pieces.add (new juce::MemoryBlock (data + pieceStart, size - pieceStart));
}

juce::uint8 retargetSysExImage (const juce::MemoryBlock& image, juce::uint8 model, juce::MemoryBlock& out)
{
    SysExFileScanner scanner;
    if (! scanner.init (image.getData(), image.getSize(), 254))
        return 0;

    // Room for every message at once: growing the output by each message's
    // size would copy it over and over for a file of many small frames.
    const auto start = out.getSize();
    out.setSize (start + image.getSize());
    auto* write = static_cast<juce::uint8*> (out.getData()) + start;

    juce::uint8 carried = 0;
    juce::MemoryBlock message;
    while (true)
    {
        message.setSize (0);
        if (! scanner.next (message))
            break;

        const auto length = (int) message.getSize();
        if (length < 5)
            continue;

        auto* bytes = static_cast<juce::uint8*> (message.getData());
        carried = bytes[4];
        if (bytes[4] != model)
        {
            bytes[4] = model;
            // Only a whole frame has a checksum before its F7; in a cut-off
            // message that position holds header or payload bytes, which
            // must not be overwritten.
            if (length >= sysExFrameOverhead && bytes[length - 1] == 0xF7)
                bytes[length - 2] = sysExChecksum (bytes, length - 2);
        }
        std::memcpy (write, bytes, (size_t) length);
        write += length;
    }
    out.setSize ((size_t) (write - static_cast<juce::uint8*> (out.getData())));
    return carried;
}
