#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SkinManager;

/** What the control templates read alike: their size, their background
    picture and its rectangle, and the typefaces they name. Message thread. */
namespace TemplateReading
{
/** `bounds`, or 0, 0, `controlWidth`, `controlHeight` when it is absent or empty. */
juce::Rectangle<int> boundsOf (const juce::XmlElement& e);

/** The image `background` names; none without a name or a skin. */
juce::Image backgroundOf (const SkinManager* skin, const juce::XmlElement& e);

/** `backgroundRect` when present, a zero width or height taken from the
    image; false (rectangle untouched) when absent. */
bool backgroundRectOf (const juce::XmlElement& e, const juce::Image& image, juce::Rectangle<float>& out);

/** The registered typeface the key names, as a font; the font is left as it
    was when the name is empty or unknown. */
void readTypeface (const SkinManager* skin, const juce::XmlElement& e, const char* key, juce::Font& font);
/** The last child `Widget` whose name is the given one (later elements of a
    name win); nullptr when there is none. */
const juce::XmlElement* childWidget (const juce::XmlElement& e, const char* name);
} // namespace TemplateReading
