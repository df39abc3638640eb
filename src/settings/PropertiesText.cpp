#include "settings/PropertiesText.h"
#include "settings/Utf8Text.h"
#include "platform/GuardedXml.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <iterator>
#include <limits>

bool PropertiesText::isSafeToParse (const juce::String& text)
{
    return GuardedXml::checkMarkup (text) == GuardedXml::Refusal::none;
}

bool PropertiesText::read (const juce::String& text, juce::PropertySet& into)
{
    auto doc = GuardedXml::parse (text, largestDocument);
    if (doc == nullptr || ! doc->hasTagName ("PROPERTIES"))
        return false;

    // A value held as XML is kept as single-line text. The line break is
    // empty rather than absent: JUCE writes it, absent or not, for an element
    // nested below an element that follows text.
    auto format = juce::XmlElement::TextFormat().singleLine().withoutHeader();
    format.newLineChars = "";

    for (auto* e : doc->getChildWithTagNameIterator ("VALUE"))
    {
        const auto name = e->getStringAttribute ("name");
        if (name.isEmpty())
            continue;
        if (auto* child = e->getFirstChildElement())
            into.setValue (name, child->toString (format));
        else
            into.setValue (name, e->getStringAttribute ("val"));
    }
    return true;
}

bool PropertiesText::read (const void* data, size_t size, juce::PropertySet& into)
{
    auto* bytes = static_cast<const char*> (data);
    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes))
    {
        bytes += 3;
        size -= 3;
    }
    if (size > (size_t) std::numeric_limits<int>::max() / 2)
        return false;

    // A text ends at its first zero byte, as JUCE's strings do.
    size = (size_t) std::distance (bytes, std::find (bytes, bytes + size, '\0'));
    if (! Utf8Text::isStrictUtf8 (bytes, size))
        return false;
    return read (juce::String::fromUTF8 (bytes, (int) size), into);
}

int PropertiesText::salvage (const void* data, size_t size, juce::PropertySet& into)
{
    if (data == nullptr || size > (size_t) std::numeric_limits<int>::max() / 2)
        return 0;
    const auto* bytes = static_cast<const char*> (data);
    const auto* end = bytes + size;
    const char tag[] = "<VALUE";
    const auto tagLength = sizeof (tag) - 1;

    // Only a properties document is read in pieces.
    const char root[] = "<PROPERTIES";
    auto* body = std::search (bytes, end, root, root + sizeof (root) - 1);
    if (body == end)
        return 0;

    int count = 0;
    auto* start = std::search (body, end, tag, tag + tagLength);
    while (start != end)
    {
        auto* next = std::search (start + tagLength, end, tag, tag + tagLength);
        // The piece up to the next value, without the closing of the document.
        juce::MemoryBlock piece ("<PROPERTIES>", 12);
        const char close[] = "</PROPERTIES>";
        auto* pieceEnd = std::search (start, next, close, close + sizeof (close) - 1);
        piece.append (start, (size_t) (pieceEnd - start));
        piece.append (close, sizeof (close) - 1);

        juce::PropertySet one;
        if (read (piece.getData(), piece.getSize(), one) && one.getAllProperties().size() == 1)
        {
            into.addAllPropertiesFrom (one);
            ++count;
        }
        start = next;
    }
    return count;
}

bool PropertiesText::readFile (const juce::File& file, juce::PropertySet& into, size_t maxBytes)
{
    juce::MemoryBlock bytes;
    if (! platform::readRegularFile (file, maxBytes, bytes))
        return false;
    return read (bytes.getData(), bytes.getSize(), into);
}
