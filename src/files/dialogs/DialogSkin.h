#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/*  What the bundle dialogs read from their skin sections alike: an optional
    colour attribute. Pure functions; message
    thread (they only read the element).
*/
namespace dialogskin
{
juce::Colour colourAttribute (const juce::XmlElement& element, const char* name, juce::Colour fallback);
} // namespace dialogskin
