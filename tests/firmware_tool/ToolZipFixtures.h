#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

namespace tooltest
{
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
