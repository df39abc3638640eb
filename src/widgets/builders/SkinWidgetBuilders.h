#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SkinManager;
class TolmFxReadout;
class VYXCheckBox;
class VYXDrawableButton;
class VYXLedComponent;
class VYXPaintedButton;
class VYXToggleButton;
class VYXWindowSplitter;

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
std::unique_ptr<VYXDrawableButton> createDrawableButtonFromSkin (const SkinManager* skin, const juce::XmlElement* element,
                                                 const juce::String& componentName, juce::Button::Listener* listener,
                                                 bool acceptRightButton);

/** A title-bar button for the look (its TitleBarButtonMaker): the image
    button above, without a listener, left button only. */
std::unique_ptr<juce::DrawableButton> makeTitleBarButtonFromSkin (const SkinManager* skin, const juce::XmlElement& element,
                                                                   const juce::String& componentName);

/** A state LED: from its "imageOn" (and "imageOff") picture at the element's
    position, named and sized by the picture; otherwise a colour LED of the
    element's bounds, stroke and fills, left unnamed. Then the tooltip. */
std::unique_ptr<VYXLedComponent> createLedFromSkin (const SkinManager* skin, const juce::XmlElement* element,
                                    const juce::String& componentName);

/** A value readout: background, font, colour, text rectangle and
    justification, an overlay only with its picture, the minimum horizontal
    scale of fitted text; the listener, when given, hears its binding. */
std::unique_ptr<TolmFxReadout> createReadoutFromSkin (const SkinManager* skin, const juce::XmlElement* element,
                                      const juce::String& componentName, juce::ChangeListener* listener);

/** A picture toggle; its label only with a "labelFont", state label colours
    when any is given. It takes the keyboard focus. */
std::unique_ptr<VYXToggleButton> createToggleButtonFromSkin (const SkinManager* skin, const juce::XmlElement* element);

/** A check box: text (also its name), font and size, bounds, the disabled
    opacity and the four colours each when given. */
std::unique_ptr<VYXCheckBox> createCheckBoxFromSkin (const SkinManager* skin, const juce::XmlElement* element);

/** A pane divider: placed at the origin of its "windowBounds", which is also
    its travel; an absent colour key gives a transparent colour. It reads no
    picture or font, so it needs no skin manager. */
std::unique_ptr<VYXWindowSplitter> createWindowSplitterFromSkin (const juce::XmlElement* element);

/** A painted button. Absent colour, corner and thickness keys give 0, not the
    button's own defaults; any of the four over keys switches the over colours
    on. The flag has no effect. It takes the keyboard focus. */
std::unique_ptr<VYXPaintedButton> createPaintedButtonFromSkin (const SkinManager* skin, const juce::XmlElement* element, bool flag);

/** A painted button as a window's own skin section gives it: the keys read by
    `VYXPaintedButton::readSkinSettings` (the button's defaults where a key is
    absent), the listeners given (either may be null) added, and the keyboard
    focus taken. None when the settings make no button. */
std::unique_ptr<VYXPaintedButton> createSkinPaintedButton (const SkinManager* skin, const juce::XmlElement* element,
                                                           juce::ChangeListener* changeListener,
                                                           juce::Button::Listener* buttonListener);
