#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

namespace tooltest
{
/** One maker message, written byte by byte: header, model, code, a short
    payload, XOR checksum, F7. */
inline juce::MemoryBlock message (juce::uint8 model, juce::uint8 code, int payload = 4)
{
    std::vector<juce::uint8> bytes { 0xF0, 0x00, 0x01, 0x74, model, code };
    for (int i = 0; i < payload; ++i)
        bytes.push_back ((juce::uint8) ((i * 37 + 5) & 0x7F));
    juce::uint8 sum = 0;
    for (auto b : bytes)
        sum ^= b;
    bytes.push_back ((juce::uint8) (sum & 0x7F));
    bytes.push_back (0xF7);
    return juce::MemoryBlock (bytes.data(), bytes.size());
}

/** One preset of the model: its 0x77 header and a data message. */
inline juce::MemoryBlock preset (juce::uint8 model = 17)
{
    auto m = message (model, 0x77);
    const auto data = message (model, 0x78, 12);
    m.append (data.getData(), data.getSize());
    return m;
}

/** An archive's entries: name and content. */
using ZipEntries = std::vector<std::pair<juce::String, juce::MemoryBlock>>;

inline juce::MemoryBlock textBlock (const juce::String& text)
{
    return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

/** The archive of the entries, deflated, as an archiver writes it. */
inline juce::MemoryBlock makeZip (const ZipEntries& entries)
{
    juce::ZipFile::Builder builder;
    for (const auto& [name, content] : entries)
        builder.addEntry (new juce::MemoryInputStream (content, true), 9, name, juce::Time (2026, 0, 1, 0, 0));
    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

/** Rewrites the uncompressed size every header of the archive states (the
    local and the central directory's) to `size`: an archive that lies
    about how far its entries inflate. */
inline void stateUncompressedSize (juce::MemoryBlock& zip, juce::uint32 size)
{
    auto* bytes = static_cast<juce::uint8*> (zip.getData());
    const auto put = [&] (size_t at) {
        for (int i = 0; i < 4; ++i)
            bytes[at + (size_t) i] = (juce::uint8) (size >> (8 * i));
    };
    for (size_t i = 0; i + 30 < zip.getSize(); ++i)
    {
        if (bytes[i] == 'P' && bytes[i + 1] == 'K' && bytes[i + 2] == 3 && bytes[i + 3] == 4)
            put (i + 22);
        else if (bytes[i] == 'P' && bytes[i + 1] == 'K' && bytes[i + 2] == 1 && bytes[i + 3] == 2)
            put (i + 24);
    }
}
} // namespace tooltest
