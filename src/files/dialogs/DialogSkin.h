#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/*  What the bundle dialogs read from their skin sections alike: a copy of a
    skin element moved by an offset (its bounds and position attributes), so
    widgets placed relative to the panel or a group land in the dialog's
    coordinates, and an optional colour attribute. Pure functions; message
    thread (they only read the element).
*/
namespace dialogskin
{
std::unique_ptr<juce::XmlElement> shifted (const juce::XmlElement& element, juce::Point<int> offset);
juce::Colour colourAttribute (const juce::XmlElement& element, const char* name, juce::Colour fallback);
} // namespace dialogskin
