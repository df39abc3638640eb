#pragma once

#include "widgets/VYXEffectParam.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class SkinManager;

/** One vector shape of a rectangle text button. A colour of 0 is never drawn. */
struct RectTextButtonShape
{
    enum Type { rectFill = 0, rectLine = 1, rectPath = 2, ellipseFill = 3, ellipseLine = 4, downArrow = 5, strokedPath = 6 };

    juce::Rectangle<float> bounds;
    juce::uint32 colour = 0xff000000;
    float opacity = 1.0f;
    bool mouseOver = false;
    int type = rectFill;
    float lineThickness = 1.0f;
    float radius = 0.0f;
    bool useGradient = false;
    float gradientX1 = 0.0f, gradientY1 = 0.0f;
    juce::uint32 gradientColour1 = 0;
    float gradientX2 = 0.0f, gradientY2 = 0.0f;
    juce::uint32 gradientColour2 = 0;
    bool gradientRadial = false;
    float cornerSizeX = 0.0f, cornerSizeY = 0.0f;
    bool curveTopLeft = false, curveTopRight = false, curveBottomLeft = false, curveBottomRight = false;
    juce::Path path;
    juce::AffineTransform pathTransform;
};

/** A text of a rectangle text button; an empty text means no label. */
struct RectTextButtonLabel
{
    juce::String text;
    juce::uint32 colour = 0xff000000;
    juce::Justification justification { juce::Justification::centred };
    juce::Font font;
    float fontHeight = 12.0f;
    juce::Rectangle<float> bounds;
    bool mouseOver = false;
    bool useDropshadow = false;
    juce::uint32 dropshadowColour = 0xff000000;
    juce::Point<int> dropshadowOffset;
    int dropshadowRadius = 4;
};

/** A drawable of one state, stretched to its bounds. */
struct RectTextButtonImage
{
    std::unique_ptr<juce::Drawable> drawable;
    juce::Rectangle<float> bounds;
    float opacity = 1.0f;
};

/** One visual state: shapes, then images, then the label. */
struct RectTextButtonState
{
    std::vector<RectTextButtonShape> shapes;
    RectTextButtonLabel label;
    mutable juce::DropShadowEffect labelShadow; // set up at each paint
    std::vector<std::unique_ptr<RectTextButtonImage>> images;

    bool hasContent (int part) const;
};

/** A push or toggle button whose whole look is data: per state a list of
    shapes, a label and a list of drawables, and over every state a master
    label. The skin builds one from a `Widget` element with `shape`, `label`,
    `image` and `master_label` children (createRectTextButtonFromSkin); owners
    may also fill the states in code.

    States 0 normal, 1 over, 2 down; for a toggleable button normal and down
    are the toggled-off and toggled-on looks, with hover variants
    (normalHover, downHover). Clicks reach owners as juce::Button::Listener
    clicks; a toggleable button made from the skin is set by its owner, never
    by the click. Message thread only.
*/
class RectTextButton : public juce::Button,
                       public VYXEffectParam_Impl
{
public:
    enum Part { shapesPart = 0, labelPart = 1, imagesPart = 2 };

    explicit RectTextButton (const juce::String& name);
    ~RectTextButton() override;

    void addShape (int state, const RectTextButtonShape& shape);
    void addStateImage (int state, const juce::Drawable* drawable, juce::Rectangle<float> bounds, float opacity, bool mouseOver);
    void setStateLabel (int state, const RectTextButtonLabel& label);
    RectTextButtonLabel getStateLabel (int state) const;
    void setStateLabelText (int state, const juce::String& text, bool mouseOver);
    void setButtonText (const juce::String& text);
    juce::String getLabelText() const { return normal.label.text; }
    void setMasterLabel (const RectTextButtonLabel& label);
    RectTextButtonLabel getMasterLabel() const { return masterLabel; }
    void setMasterLabelText (const juce::String& text);
    bool setFirstShapeColour (int state, juce::Colour colour);
    void addPressedShape (const RectTextButtonShape& shape);
    void setPressedLabel (const RectTextButtonLabel& label);
    void enablePressedState();
    void clearDimWhenDisabled();

    /** The state drawn for a part (shapesPart, labelPart, imagesPart). */
    const RectTextButtonState& getStateRecord (int part) const;

    /** For tests and owners that inspect the look: the six states. */
    const RectTextButtonState& getNormal() const noexcept { return normal; }
    const RectTextButtonState& getNormalHover() const noexcept { return normalHover; }
    const RectTextButtonState& getOver() const noexcept { return over; }
    const RectTextButtonState& getDown() const noexcept { return down; }
    const RectTextButtonState& getDownHover() const noexcept { return downHover; }
    const RectTextButtonState& getPressed() const noexcept { return pressed; }
    bool isPressedStateEnabled() const noexcept { return usePressedState; }
    bool isDimmedWhenDisabled() const noexcept { return dimWhenDisabled; }

    void enablementChanged() override;
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void updateLabelText() override {}

private:
    RectTextButtonState* stateFor (int state, bool mouseOver);
    const RectTextButtonState* constStateFor (int state) const;
    void drawLabel (juce::Graphics&, const RectTextButtonLabel&, juce::DropShadowEffect&);
    static void drawShape (juce::Graphics&, const RectTextButtonShape&);
    bool isToggleLike() const;

    RectTextButtonState normal, normalHover, over, down, downHover, pressed;
    bool dimWhenDisabled = true;
    bool usePressedState = false;
    RectTextButtonLabel masterLabel;
    juce::DropShadowEffect masterShadow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RectTextButton)
};

/** A new button (owned by the caller) built from the element, or nullptr
    without a skin manager or an element. */
std::unique_ptr<RectTextButton> createRectTextButtonFromSkin (const SkinManager* skin, const juce::XmlElement* element);
