#pragma once

#include "widgets/VYXEffectParam.h"
#include "widgets/ModifierGlyph.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SkinManager;

/** One painted button's look as read from a skin element. The drawable
    pointers belong to the skin manager; the button copies them. */
struct PaintedButtonProperties
{
    bool loaded = false;
    int x = 0, y = 0, width = 0, height = 0;
    bool toggleMode = false;
    bool overColoursSet = false;
    bool useFocusRect = false;
    juce::String toolTip;
    juce::String accessibilityLabel;
    float cornerSize = 0.0f;
    float borderThickness = 0.0f;
    juce::uint32 borderNormalColor = 0, borderOverColor = 0, borderDownColor = 0;
    bool fillNormalGradient = false;
    juce::uint32 fillNormalColor1 = 0, fillNormalColor2 = 0;
    bool fillOverGradient = false;
    juce::uint32 fillOverColor1 = 0, fillOverColor2 = 0;
    bool fillDownGradient = false;
    juce::uint32 fillDownColor1 = 0, fillDownColor2 = 0;
    juce::uint32 labelNormalColor = 0, labelOverColor = 0, labelDownColor = 0;
    juce::String labelText;
    int labelJustify = juce::Justification::centred;
    juce::Font labelFont;
    float labelFontSize = 0.0f;
    int labelLineCount = 1;
    juce::Rectangle<int> labelBounds;
    const juce::Drawable* imageNormal = nullptr;
    const juce::Drawable* imageOver = nullptr;
    const juce::Drawable* imageDown = nullptr;
    juce::Rectangle<float> imageBounds;
    bool useOpacity = false;
    float opacityNormal = 0.0f, opacityDown = 0.0f, opacityOver = 0.0f;
    bool useAlpha = false;
    float alphaEnabled = 0.0f, alphaDisabled = 0.0f;
    bool mouseOverChangesLabelOnly = false;
    bool pressedColoursSet = false;
    juce::uint32 borderPressedColor = 0, fillPressedColor = 0, labelPressedColor = 0;
    bool overWhenToggledOn = true;
};

/** The parameter-bound painted button's record: the painted look and the
    modifier glyph it draws while a modifier is attached. */
struct ParamButtonProperties : public PaintedButtonProperties
{
    ModifierGlyph modifier;
};

/** The vector-painted push and toggle button: an outer border shape, an inner
    fill (solid, gradient, or a state opacity), a label that is the binding's
    short name, an optional drawable per state and an optional keyboard-focus
    outline.

    Every user action is a change code through the binding: 1 focus taken by a
    click or Tab, 2 a click (value: the state a toggleable button asks for, 1
    while it shows off), 3 a modifier request (right press or M while a
    modifier is attached), 13 any other right press. A toggleable button never
    flips itself: the owner sets it (showValue or setToggleState).

    Both juce::Component and the binding have a setName and a getName: call
    them qualified. The owner owns the button. Message thread only.
*/
class VYXPaintedButton : public juce::Button,
                         public VYXEffectParam_Impl
{
public:
    static constexpr int focusCode = 1;
    static constexpr int clickCode = 2;
    static constexpr int modifierCode = 3;
    static constexpr int rightPressCode = 13;

    VYXPaintedButton (int x, int y, int width, int height);
    ~VYXPaintedButton() override;

    /** Resets the record; reads the element's keys when both are given. */
    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, PaintedButtonProperties& properties);

    /** A new button (owned by the caller) styled from the record, or nullptr
        when the record was not read. */
    static std::unique_ptr<VYXPaintedButton> createFromSettings (const PaintedButtonProperties& properties);

    /** Restyles the button; nothing for a record that was not read. */
    void applySettings (const PaintedButtonProperties& properties);

    //==============================================================================
    void setOpacity (bool useOpacity, float normal, float down, float over);
    void setLabelBounds (juce::Rectangle<int> bounds);
    /** Widens the button, and its label's area with it, until the label fits
        on one line in its font with sideRoom on either side; a label that
        fits already leaves the button as it is. The left edge stays. */
    void fitWidthToLabel (int sideRoom);
    /** The area the label is drawn in: its bounds, or inside the border. */
    juce::Rectangle<int> getLabelArea() const;
    void setLabelFont (const juce::Font* font, float height, juce::Justification justification);
    void setLabelFontChoice0 (const juce::Font* font);
    void setLabelFontChoice1 (const juce::Font* font);
    void selectLabelFontChoice (int index);
    const juce::Font& getLabelFont() const noexcept { return labelFont; }
    /** The label's font at the height it is drawn at. */
    juce::Font getDrawnLabelFont() const { return labelFont.withHeight (juce::jlimit (0.1f, 10000.0f, labelFontHeight)); }
    void setFillNormalGradient (juce::Colour colour1, juce::Colour colour2);
    void setFillOverGradient (juce::Colour colour1, juce::Colour colour2);
    void setFillDownGradient (juce::Colour colour1, juce::Colour colour2);
    void setFillColours (juce::Colour normal, juce::Colour down);
    void setOverColours (juce::Colour border, juce::Colour fill, juce::Colour label);
    void setUseOverColours (bool);
    void setOverWhenToggledOn (bool);
    void setMouseOverChangesLabelOnly (bool);
    void setUseFocusRect (bool);
    /** Takes effect at the next enablement change. */
    void setAlphaMode (bool useAlpha, float alphaEnabled, float alphaDisabled);
    void setPressedColours (juce::Colour border, juce::Colour fill, juce::Colour label);
    void setLabelColours (juce::Colour normal, juce::Colour down);
    void setBorderColours (juce::Colour normal, juce::Colour down);
    void setBorderThickness (float);
    void setCornerSize (float);
    /** Keeps copies of the given drawables (none for each not given). */
    void setImages (const juce::Drawable* normal, const juce::Drawable* down, const juce::Drawable* over,
                    juce::Rectangle<float> bounds);
    void setLabelLineCount (int count);

    float getCornerSize() const noexcept { return cornerSize; }
    float getBorderThickness() const noexcept { return borderThickness; }
    bool getUseAlpha() const noexcept { return useAlpha; }
    float getAlphaEnabled() const noexcept { return alphaEnabled; }
    float getAlphaDisabled() const noexcept { return alphaDisabled; }
    juce::Rectangle<int> getLabelBounds() const noexcept { return labelBounds; }

    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void enablementChanged() override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void clicked() override;
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void updateAccessibleTitle() override;
    juce::uint16 getValue() override { return clickValue ? 1 : 0; }
    float getFloatValue() override { return clickValue ? 1.0f : 0.0f; }
    void showValue (juce::uint16 value, juce::uint16 position, const juce::String& text) override;
    void modifierEnabledChanged() override { updateAccessibleTitle(); repaint(); }
    void modifierAttachedChanged() override { updateAccessibleTitle(); repaint(); }
    void updateLabelText() override;

    /** The colours a state is painted in (see the state table of paintButton). */
    struct Look
    {
        juce::Colour border, fill1, fill2, label;
        bool gradient = false;
        bool useOpacity = false;
        float opacity = 1.0f;
    };
    Look lookFor (bool highlighted, bool down) const;

private:
    const juce::Drawable* imageFor (bool highlighted, bool down) const;

    template <typename Value>
    void repaintIfChanged (Value& field, const Value& value)
    {
        if (field == value)
            return;
        field = value;
        repaint();
    }

    float cornerSize = 6.0f;
    float borderThickness = 2.0f;
    juce::Colour borderNormal { 0xff00674c }, borderOver { 0xff00674c }, borderDown { 0xff00674c };
    bool fillNormalGradient = false;
    juce::Colour fillNormal1 { 0xff113a2f }, fillNormal2 { 0xff113a2f };
    bool fillOverGradient = false;
    juce::Colour fillOver1 { 0xff113a2f }, fillOver2 { 0xff113a2f };
    bool fillDownGradient = false;
    juce::Colour fillDown1 { 0xff113a2f }, fillDown2 { 0xff113a2f };
    juce::Colour labelNormal { 0xfff5f5f5 }, labelOver { 0xfff5f5f5 }, labelDown { 0xfff5f5f5 };
    bool useOverColours = false;
    bool usePressedColours = false;
    juce::Colour borderPressed { 0 }, fillPressed { 0 }, labelPressed { 0 };
    bool overWhenToggledOn = true;
    juce::Justification labelJustification { juce::Justification::centred };
    float labelFontHeight = 12.0f;
    int labelLineCount = 1;
    juce::Font labelFont, labelFontChoice0, labelFontChoice1;
    juce::Rectangle<int> labelBounds;
    bool useOpacity = false;
    float opacityNormal = 1.0f, opacityDown = 1.0f, opacityOver = 1.0f;
    bool useAlpha = false;
    float alphaEnabled = 1.0f, alphaDisabled = 1.0f;
    bool useFocusRect = false;
    bool mouseOverChangesLabelOnly = false;
    bool clickValue = false;
    std::unique_ptr<juce::Drawable> imageNormal, imageOver, imageDown;
    juce::Rectangle<float> imageBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYXPaintedButton)
};
