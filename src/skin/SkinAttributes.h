#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SkinManager;

/*  The value forms of skin attributes, shared by every reader of the skin
    document, so that all widgets read a key the same way.

    - integer, decimal, flag and text: skinInteger, skinDecimal, skinFlag and
      skinText (JUCE's XmlElement getters: leading blanks skipped, the longest
      number prefix, a flag true for 1, t, T, y or Y first; a missing
      attribute gives the caller's default).
    - rectangle: skinRectangle (integers, as juce::Rectangle<int>::fromString)
      and parseSkinRect (floats); skinBounds adds the long form positionX,
      positionY, width and height for the readers that accept it.
    - colour: parseSkinColour (a name or AARRGGBB hex); skinColour keeps the
      caller's colour when the attribute is missing or empty.
    - justification: parseJustification (a name or its number).
    - font: readSkinFont (`font` names a typeface entry, `fontSize` its height).

    Stateless; message thread (they touch components and the skin manager).
*/

/** A colour name ("vyxYellow", "black", ...) or the hex digits of the text,
    shifted in one by one so that the last eight count; other characters are
    skipped ("ff0000" is a transparent red, "pink" is 0). */
juce::uint32 parseSkinColour (const juce::String& text);

/** x, y, width, height as floats, split at commas, semicolons, blanks, tabs
    and line ends; an empty token counts, a missing one reads 0. */
juce::Rectangle<float> parseSkinRect (const juce::String& text);

/** JUCE justification flags from a name ("centredLeft") or a decimal number;
    anything else, and the empty text, gives 0. */
int parseJustification (const juce::String& text);

/** A control that keeps the skin's accessible name itself (the parameter
    controls do, as their long name); the skin never sees the widget type. */
class SkinNamedControl
{
public:
    virtual ~SkinNamedControl() = default;
    virtual void setSkinLongName (const juce::String& text) = 0;
};

/** Gives the component text as its accessible name unless the element has a
    non-empty `accessibilityLabel` of its own: a parameter-bound control takes
    it as its long name, any other component as its title and the property
    "accessibilityLabel". */
void applyDefaultAccessibilityLabel (juce::Component* component, const juce::XmlElement* element, const juce::String& text);

int skinInteger (const juce::XmlElement& element, const juce::String& key, int defaultValue = 0);
double skinDecimal (const juce::XmlElement& element, const juce::String& key, double defaultValue = 0.0);
bool skinFlag (const juce::XmlElement& element, const juce::String& key, bool defaultValue = false);
juce::String skinText (const juce::XmlElement& element, const juce::String& key);
juce::Rectangle<int> skinRectangle (const juce::XmlElement& element, const juce::String& key);

/** `bounds`, or when that is missing or empty the four integers positionX,
    positionY, width and height (0 when missing). */
juce::Rectangle<int> skinBounds (const juce::XmlElement& element);

/** The colour of the key through parseSkinColour; defaultColour when the
    attribute is missing or empty. */
juce::Colour skinColour (const juce::XmlElement& element, const juce::String& key, juce::Colour defaultColour);

/** The justification of the key through parseJustification (0 when missing). */
juce::Justification skinJustification (const juce::XmlElement& element, const juce::String& key);

/** Reads `font` and `fontSize` into font: a registered typeface at JUCE's
    default height, then the size when present and not empty. An unknown or
    missing typeface leaves the font's typeface as it was. Keys other than
    `font` and `fontSize` may be named for readers with more than one font. */
void readSkinFont (const SkinManager* skin, const juce::XmlElement& element, juce::Font& font,
                   const juce::String& fontKey = "font", const juce::String& sizeKey = "fontSize");

/** The registered typeface the key names, written into `out` at JUCE's
    default height: `out`'s address, or nullptr when there is no skin, no
    name or no such typeface (for setters that keep their own font then). */
const juce::Font* skinTypefaceFont (const SkinManager* skin, const juce::XmlElement& element, const char* key, juce::Font& out);

/** A copy of a widget element moved by the offset: its `bounds`,
    `windowBounds`, `positionX` and `positionY`, so that a widget placed
    relative to a panel or a group lands in its window's coordinates. */
std::unique_ptr<juce::XmlElement> skinWidgetMovedBy (const juce::XmlElement& widget, juce::Point<int> offset);
