#pragma once

#include "widgets/VYXEffectParam.h"
#include "widgets/LabelProperties.h"
#include "widgets/ModifierGlyph.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class SkinManager;

/** One text of a toggle. */
struct ToggleLabel
{
    juce::Rectangle<int> bounds;
    juce::Justification justification { juce::Justification::centred };
    juce::Font font;
    juce::Colour colour { 0xff000000 };
    float fontHeight = 12.0f;
    juce::String text;
    bool useStateColours = false;
    juce::Colour normalColour { 0xff000000 }, overColour { 0xff000000 }, downColour { 0xff000000 }, onColour { 0xff000000 };
};

/** An on/off switch drawn from two pictures with up to four texts round
    them. A click on a picture, the arrow keys, Return or space flip the drawn
    state and send code 2; the owner reads getValue and sends the change.
    Values from the unit arrive through showValue, which reports nothing.
    With inverted set the value is the opposite of the drawn state.

    The settings are public: owners and the skin builder write them. Message
    thread only. */
class VYXToggleButton : public juce::Component,
                        public juce::SettableTooltipClient,
                        public VYXEffectParam_Impl,
                        public VYXResizableComponent
{
public:
    VYXToggleButton (juce::Rectangle<int>& bounds, int imageX, int imageY, const juce::Image& offImage, const juce::Image& onImage);

    bool isOn() const noexcept { return on; }
    void setOn (bool shouldBeOn);
    void setLabel (juce::Rectangle<int> bounds, juce::Justification justification, const juce::Font& font,
                   juce::Colour colour, float fontHeight, const juce::String& text);
    void setLabelColours (juce::Colour normal, juce::Colour over, juce::Colour down, juce::Colour onColour);
    void setLabelColour (juce::Colour colour);
    juce::Colour getLabelColour() const { return labelColourOf (label1); }
    juce::Colour labelColourOf (const ToggleLabel& label) const;
    bool handleClick (bool hit, bool rightButton, bool modifierClick);
    bool acceptsMouseButton (const juce::ModifierKeys& mods) const;

    //==============================================================================
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override { repaint(); }

    juce::uint16 getValue() override { return on != inverted ? 1 : 0; }
    float getFloatValue() override { return on != inverted ? 1.0f : 0.0f; }
    void showValue (juce::uint16 value, juce::uint16 position, const juce::String& text) override;
    bool isMouseEventForThis (const juce::MouseEvent&) override;
    void modifierEnabledChanged() override { repaint(); updateAccessibleTitle(); }
    void modifierAttachedChanged() override { repaint(); updateAccessibleTitle(); }
    void updateLabelText() override;
    void applyScaleFactor (bool apply) override { applyScaleFactorTo (*this, apply); }

    //==============================================================================
    ToggleLabel label1, label2, label3, label4;
    bool mouseOver = false;
    bool mouseIsDown = false;
    bool on = false;
    juce::Rectangle<int> imageBounds;
    juce::Image offImage, onImage;
    bool active = true;
    bool acceptLeftButton = true, acceptRightButton = true;
    juce::Rectangle<int> modifierImageBounds;
    juce::Image modifierOnImage, modifierOffImage;
    bool inverted = false;
    bool arrowKeysToggle = true;
    bool spaceToggles = true;
    bool returnToggles = true;
    bool alphaFollowsEnablement = true;
    bool drawBackground = false;
    juce::Colour backgroundColour { 0xffffffff };

private:
    void flip();
    void refreshStateColours();
    void paintLabel (juce::Graphics& g, const ToggleLabel& label) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYXToggleButton)
};

/** The skin record of the parameter toggle control (controls/QvToggleCtrl):
    an image button (hasButton: the template had one), a label and the
    modifier glyph. There is no loaded flag: a toggle is made even when the
    skin lacks the template. */
struct ToggleProperties
{
    juce::Rectangle<int> bounds;
    bool hasButton = false;
    DrawableButtonProperties button;
    LabelProperties label;
    ModifierGlyph modifier;
};
