#include "app/settings/PropertiesText.h"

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

    for (auto* e : doc->getChildWithTagNameIterator ("VALUE"))
    {
        const auto name = e->getStringAttribute ("name");
        if (name.isEmpty())
            continue;
        if (auto* child = e->getFirstChildElement())
            into.setValue (name, child->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));
        else
            into.setValue (name, e->getStringAttribute ("val"));
    }
    return true;
}

bool PropertiesText::readFile (const juce::File& file, juce::PropertySet& into)
{
    if (! file.existsAsFile())
        return false;
    return read (file.loadFileAsString(), into);
}
