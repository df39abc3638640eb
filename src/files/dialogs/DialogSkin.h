#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SkinManager;
class VYXLabelComponent;
class VYXPaintedButton;

/*  What the file dialogs read from their skin sections alike: an optional
    colour attribute, and the labels and painted buttons of `Widget`
    elements. Free functions; message thread.
*/
namespace dialogskin
{
juce::Colour colourAttribute (const juce::XmlElement& element, const char* name, juce::Colour fallback);

/** The label of an element (already moved into place); none when the element gives none. */
std::unique_ptr<VYXLabelComponent> makeLabel (const SkinManager* skin, const juce::XmlElement& element);

/** The painted button of an element, told to the listener, taking the
    keyboard focus and shown in the parent; none when the element gives none. */
std::unique_ptr<VYXPaintedButton> makeButton (const SkinManager* skin, const juce::XmlElement& element,
                                              juce::Button::Listener& listener, juce::Component& parent);
} // namespace dialogskin
