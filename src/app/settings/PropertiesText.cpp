#include "app/settings/PropertiesText.h"
#include "app/settings/Utf8Text.h"

#include <algorithm>
#include <iterator>
#include <limits>

bool PropertiesText::isSafeToParse (const juce::String& text)
{
    // JUCE's parser skips a processing instruction in an element's content,
    // then rolls back to before it to read the text that follows, and finds
    // the instruction again: forever. Properties documents never hold one
    // after the XML declaration.
    auto rest = text.trimStart();
    if (rest.startsWith ("<?xml"))
    {
        const int end = rest.indexOf ("?>");
        if (end < 0)
            return false;
        rest = rest.substring (end + 2);
    }
    return ! rest.contains ("<?");
}

bool PropertiesText::read (const juce::String& text, juce::PropertySet& into)
{
    if (! isSafeToParse (text))
        return false;

    auto doc = juce::parseXMLIfTagMatches (text, "PROPERTIES");
    if (doc == nullptr)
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

bool PropertiesText::readFile (const juce::File& file, juce::PropertySet& into)
{
    juce::MemoryBlock bytes;
    if (! file.existsAsFile() || ! file.loadFileAsData (bytes))
        return false;
    return read (bytes.getData(), bytes.getSize(), into);
}
