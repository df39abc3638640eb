/*
 * Parses a skin attribute as hexadecimal ARGB; the fallback serves only when it is absent.
 */
#include "files/dialogs/DialogSkin.h"

namespace dialogskin
{
juce::Colour colourAttribute (const juce::XmlElement& element, const char* name, juce::Colour fallback)
{
    return element.hasAttribute (name) ? juce::Colour::fromString (element.getStringAttribute (name)) : fallback;
}
} // namespace dialogskin
