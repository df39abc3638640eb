#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SkinManager;
class VYXDrawableButton;

/*  Widgets made straight from one `Widget` element of the skin document.

    A window that lays itself out from the skin walks its section's `Widget`
    children and hands each one whose name it knows to the builder of that
    kind, passing the widget's name as the component name and itself as the
    listener where the builder takes them. A builder reads the element's keys
    itself and returns a new widget that the caller owns, or none (and reads
    nothing) when the skin manager or the element is missing. The caller
    replaces its previous widget of that name, gives the default accessibility
    label and adds the widget as a visible child. Message thread only.
*/

/** An image button: up, over, down and disabled pictures, each also "on"
    (falling back to the off picture, the disabled one to none), the
    tooltip, bounds whose zero width or height takes the up picture's, the
    style ("ImageStretched" when absent, "ImageRaw" for any unknown name) and
    an optional label (only when "labelTextRect" is not all zeros). The button takes
    the left mouse button, and the right one when acceptRightButton is set. */
VYXDrawableButton* createDrawableButtonFromSkin (const SkinManager* skin, const juce::XmlElement* element,
                                                 const juce::String& componentName, juce::Button::Listener* listener,
                                                 bool acceptRightButton);
