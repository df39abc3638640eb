/*
 * Turns the text attributes of skin elements into numbers, colours, rectangles, justifications and
 * fonts. The parse functions work on plain text, and the skin functions fetch an attribute and
 * pass it to them or to JUCE's own parsers. Malformed text raises no error: it falls back to zero
 * or to whatever digits can be read.
 */
#include "skin/SkinAttributes.h"

#include "skin/SkinManager.h"

namespace
{
struct NamedColour
{
    const char* name;
    juce::uint32 argb;
};

const NamedColour namedColours[] = {
    { "vyxYellow", 0xffffbc00 },
    { "vyxYellowDim", 0xffa47c16 },
    { "vyxYellowPlugin", 0xffecb300 },
    { "vyxUniversalBlue", 0xff00ccff },
    { "vyxUniversalValue", 0xffffffff },
    { "vyxAqua", 0xff00ffff },
    { "black", 0xff000000 },
    { "white", 0xffffffff },
};

struct NamedJustification
{
    const char* name;
    int flags;
};

// The values are juce::Justification flag bits, so the combined names are sums: centred is 4 + 32
// = 36 and topRight is 8 + 2 = 10.
const NamedJustification namedJustifications[] = {
    { "left", 1 },
    { "right", 2 },
    { "horizontallyCentred", 4 },
    { "top", 8 },
    { "bottom", 16 },
    { "verticallyCentred", 32 },
    { "horizontallyJustified", 64 },
    { "centred", 36 },
    { "centredLeft", 33 },
    { "centredRight", 34 },
    { "centredTop", 12 },
    { "centredBottom", 20 },
    { "topLeft", 9 },
    { "topRight", 10 },
    { "bottomLeft", 17 },
    { "bottomRight", 18 },
};

/** The four tokens of a rectangle text, split as juce::Rectangle::fromString
    splits them (an empty token counts). */
juce::StringArray rectangleTokens (const juce::String& text)
{
    // Each separator character ends a token, so numbers must be one character apart. "10 20 30 40"
    // gives four numbers, while "10, 20, 30, 40" gives "10", "", "20", "" as its first four
    // tokens.
    juce::StringArray tokens;
    tokens.addTokens (text.trimStart(), ",; \t\r\n", "");
    return tokens;
}
} // namespace

juce::uint32 parseSkinColour (const juce::String& text)
{
    for (const auto& named : namedColours)
        if (text == named.name)
            return named.argb;

    // Any text that is not an exact name is read as hex digits in ARGB order. "ff00ccff" is
    // opaque, but "00ccff" becomes 0x0000ccff, whose alpha is 0.
    return (juce::uint32) text.getHexValue32();
}

juce::Rectangle<float> parseSkinRect (const juce::String& text)
{
    const auto tokens = rectangleTokens (text);
    // An index past the last token gives an empty string and so 0: "5 6" becomes { 5, 6, 0, 0 }.
    auto number = [&tokens] (int i) { return tokens[i].trimStart().getFloatValue(); };
    return { number (0), number (1), number (2), number (3) };
}

int parseJustification (const juce::String& text)
{
    for (const auto& named : namedJustifications)
        if (text == named.name)
            return named.flags;

    // Lets a skin give the flags as a number, "36" for centred. An unknown word or empty text
    // gives 0, no flags.
    return text.getIntValue();
}

// Names a component for accessibility only when the skin has not done so: a non-empty
// accessibilityLabel on the element leaves the component as it is. A null element counts as having
// no label.
void applyDefaultAccessibilityLabel (juce::Component* component, const juce::XmlElement* element, const juce::String& text)
{
    if (component == nullptr)
        return;

    if (element != nullptr && element->getStringAttribute ("accessibilityLabel").isNotEmpty())
        return;

    // Such a control receives the text through its own setter only; the property and title below
    // are for the other components.
    if (auto* control = dynamic_cast<SkinNamedControl*> (component))
    {
        control->setSkinLongName (text);
        return;
    }

    component->getProperties().set ("accessibilityLabel", text);
    component->setTitle (text);
}

// The default stands in only for a missing attribute; one that is present but not a number reads
// as 0. The same holds for skinDecimal.
int skinInteger (const juce::XmlElement& element, const juce::String& key, int defaultValue)
{
    return element.getIntAttribute (key, defaultValue);
}

double skinDecimal (const juce::XmlElement& element, const juce::String& key, double defaultValue)
{
    return element.getDoubleAttribute (key, defaultValue);
}

// JUCE looks only at the first character after white space: 1, t, T, y or Y means true. An empty
// attribute is therefore false, not the default.
bool skinFlag (const juce::XmlElement& element, const juce::String& key, bool defaultValue)
{
    return element.getBoolAttribute (key, defaultValue);
}

juce::String skinText (const juce::XmlElement& element, const juce::String& key)
{
    return element.getStringAttribute (key);
}

juce::Rectangle<int> skinRectangle (const juce::XmlElement& element, const juce::String& key)
{
    return juce::Rectangle<int>::fromString (element.getStringAttribute (key));
}

juce::Rectangle<int> skinBounds (const juce::XmlElement& element)
{
    const auto bounds = element.getStringAttribute ("bounds");

    // A non-empty bounds attribute wins outright; the four single attributes are not mixed into
    // it. Without it, each missing one counts as 0.
    if (bounds.isNotEmpty())
        return juce::Rectangle<int>::fromString (bounds);

    return { element.getIntAttribute ("positionX"), element.getIntAttribute ("positionY"),
             element.getIntAttribute ("width"), element.getIntAttribute ("height") };
}

juce::Colour skinColour (const juce::XmlElement& element, const juce::String& key, juce::Colour defaultColour)
{
    const auto text = element.getStringAttribute (key);
    // Empty text is caught here because parseSkinColour would turn it into 0, fully transparent
    // black.
    return text.isEmpty() ? defaultColour : juce::Colour (parseSkinColour (text));
}

juce::Justification skinJustification (const juce::XmlElement& element, const juce::String& key)
{
    return juce::Justification (parseJustification (element.getStringAttribute (key)));
}

void readSkinFont (const SkinManager* skin, const juce::XmlElement& element, juce::Font& font,
                   const juce::String& fontKey, const juce::String& sizeKey)
{
    // The typeface must come before the size: the new font replaces the whole old one, height
    // included. Without a typeface the caller's font stays and only its height may change.
    if (skin != nullptr)
        if (auto typeface = skin->getTypeface (element.getStringAttribute (fontKey)))
            font = juce::Font (typeface);

    const auto size = element.getStringAttribute (sizeKey);

    if (size.isNotEmpty())
        font.setHeight (size.getFloatValue());
}

// The result is either nullptr, with out untouched, or the address of out, so it lives only as
// long as the caller's font.
const juce::Font* skinTypefaceFont (const SkinManager* skin, const juce::XmlElement& element, const char* key, juce::Font& out)
{
    const auto name = element.getStringAttribute (key);
    if (skin == nullptr || name.isEmpty())
        return nullptr;
    auto typeface = skin->getTypeface (name);
    if (typeface == nullptr)
        return nullptr;
    out = juce::Font (typeface);
    return &out;
}

// Returns a shifted copy and leaves the original alone. Only attributes already present on the
// widget itself are rewritten; its children keep their positions. With an offset of (5, -5),
// bounds "10 20 100 30" become "15 15 100 30".
std::unique_ptr<juce::XmlElement> skinWidgetMovedBy (const juce::XmlElement& widget, juce::Point<int> offset)
{
    auto copy = std::make_unique<juce::XmlElement> (widget);
    for (const char* key : { "bounds", "windowBounds" })
        if (copy->hasAttribute (key))
            copy->setAttribute (key, skinRectangle (*copy, key).translated (offset.x, offset.y).toString());
    if (copy->hasAttribute ("positionX"))
        copy->setAttribute ("positionX", copy->getIntAttribute ("positionX") + offset.x);
    if (copy->hasAttribute ("positionY"))
        copy->setAttribute ("positionY", copy->getIntAttribute ("positionY") + offset.y);
    return copy;
}
