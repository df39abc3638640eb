#include "performance/songs/SongFileDocument.h"
#include "platform/GuardedXml.h"
#include "platform/RegularFile.h"

#include <cstring>

namespace
{
/** Where the text `what` next starts at or after `from`; size when nowhere. */
size_t find (const char* text, size_t size, size_t from, const char* what)
{
    const auto length = std::strlen (what);
    for (size_t i = from; i + length <= size; ++i)
        if (std::memcmp (text + i, what, length) == 0)
            return i;
    return size;
}

bool startsWith (const char* text, size_t size, size_t at, const char* what)
{
    const auto length = std::strlen (what);
    return at + length <= size && std::memcmp (text + at, what, length) == 0;
}

/** The end of a start or end tag from `at` (its '>'), quoted values skipped;
    size when it never ends or holds a '<'. A '<' is never part of a tag (our
    writers escape it in values), and refusing it keeps a quote from hiding
    markup the parser would see as a tag of its own. */
size_t tagEnd (const char* text, size_t size, size_t at)
{
    char quote = 0;
    for (size_t i = at; i < size; ++i)
    {
        const char c = text[i];
        if (c == '<')
            return size;
        if (quote != 0)
            quote = c == quote ? 0 : quote;
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '>')
            return i;
    }
    return size;
}

bool isNameStart (char c) noexcept
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}
} // namespace

bool SongFileDocument::isSafeMarkup (const char* text, size_t size)
{
    bool seenMarkup = false;
    for (size_t i = 0; i < size;)
    {
        if (text[i] != '<')
        {
            ++i;
            continue;
        }

        size_t end = size;
        if (startsWith (text, size, i, "<!--"))
            end = find (text, size, i + 4, "-->") + 2;
        else if (startsWith (text, size, i, "<![CDATA["))
            end = find (text, size, i + 9, "]]>") + 2;
        else if (startsWith (text, size, i, "<!"))
            return false;   // a document type and its entities
        else if (startsWith (text, size, i, "<?"))
        {
            if (seenMarkup || ! startsWith (text, size, i, "<?xml"))
                return false;
            end = find (text, size, i + 2, "?>") + 1;
        }
        else
        {
            // A tag begins with its name, or with '/' and the name: anything
            // else after '<' only sends the parser down its error paths.
            const bool closing = i + 1 < size && text[i + 1] == '/';
            if (i + (closing ? 2 : 1) >= size || ! isNameStart (text[i + (closing ? 2 : 1)]))
                return false;
            end = tagEnd (text, size, i + 1);
        }
        if (end >= size)
            return false;
        seenMarkup = true;
        i = end + 1;
    }
    return true;
}

bool SongFileDocument::load (const juce::File& file, juce::MemoryBlock& bytes)
{
    return platform::readRegularFile (file, (size_t) largestFile, bytes);
}

std::unique_ptr<juce::XmlElement> SongFileDocument::parse (const void* data, size_t size)
{
    auto* start = static_cast<const char*> (data);
    if (start != nullptr && size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (start))
    {
        start += 3;
        size -= 3;
    }
    if (start == nullptr || size == 0 || size > (size_t) largestFile || std::memchr (start, 0, size) != nullptr
        || ! GuardedXml::isStrictUtf8 (start, (size_t) size) || ! isSafeMarkup (start, size))
        return nullptr;
    return GuardedXml::parse (start, size, (size_t) largestFile, nullptr, deepestNesting);
}
