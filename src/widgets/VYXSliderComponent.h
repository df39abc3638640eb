#pragma once

#include "widgets/VYXEffectParam.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class TolmFxReadout;
class VYXSliderComponent;

/** The value bar of a slider: where it lives, how it grows, its colour. */
struct SliderIndicatorStyle
{
    /** 0 hangs from the top, 1 its inverse, 2 grows from the left, 3 its
        inverse, 4 and 5 grow out of the centre line (vertical, horizontal). */
    int type = 0;
    juce::Rectangle<float> bounds;
    float cornerRadius = 1.0f;
    juce::uint32 colour = 0xff000000;
    float disabledOpacity = 0.6f;
    float centre = 0.5f;

    /** The skin's name of a type ("vertical", "vertical_inv", "horizontal",
        "horizontal_inv", "h_center_out", "v_center_out"), -1 when unknown. */
    static int typeFromName (const juce::String& name);
};

/** The slider's thumb: a drawable button that moves its owner's position
    while it is dragged. */
class VYXSliderButton : public juce::DrawableButton,
                        public VYXResizableComponent
{
public:
    VYXSliderButton (int x, int y, juce::uint8 orientation, const juce::Drawable* normalImage,
                     const juce::Drawable* downImage, VYXSliderComponent* owner);

    void setThumbImages (const juce::Drawable* normal, const juce::Drawable* down);
    bool isDragging() const noexcept { return dragging; }
    /** The point of the thumb that follows the pointer along the travel. */
    int getGrabOffset() const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void applyScaleFactor (bool apply) override { applyScaleFactorTo (*this, apply); }

private:
    VYXSliderComponent* owner;
    juce::uint8 orientation;
    int grabOffsetX = -1, grabOffsetY = -1;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYXSliderButton)
};

/** The parameter fader: a thumb travelling along a straight track over a
    background picture, with an optional slot picture, value bar and readout,
    and the parameter's short name drawn as a label.

    Positions are 0..1; a vertical slider has 0 at the bottom. travelMin and
    travelMax are the thumb's top (vertical) or left edge at the two ends (a
    vertical slider's travelMax is position 0). With a position count n > 0
    positions snap to n evenly spaced places. The slider never talks to the
    unit: a move sends code 4 and the owner reads getNormalisedPosition or
    getValue; values from the unit arrive through setValue (position, text),
    which leaves the thumb alone while the user drags it.

    Replacing the fader images or the readout deletes the old child first;
    the slider holds no other pointer to them. Message thread only.
*/
class VYXSliderComponent : public juce::Component,
                           public juce::ChangeListener,
                           public VYXEffectParam_Impl,
                           public VYXResizableComponent
{
public:
    VYXSliderComponent();
    ~VYXSliderComponent() override;

    void initialise (juce::Rectangle<int> sizeWithUnits, juce::Rectangle<int> bounds, const juce::String& tooltipText,
                     const juce::Drawable* background, const juce::Drawable* fader, const juce::Drawable* faderDown);
    void setBackgroundImage (const juce::Image& image, juce::Rectangle<int> bounds);
    void setSliderImages (const juce::Drawable* slot, juce::Rectangle<int> slotBounds,
                          const juce::Drawable* fader, juce::Rectangle<int> faderBounds, bool vertical);
    void setTravel (int min, int max) { travelMin = min; travelMax = max; }
    void getTravel (int& min, int& max) const { min = travelMin; max = travelMax; }
    void getDragLimits (int& low, int& high) const;
    void setPositionCount (juce::uint8 count) { positionCount = count; }
    juce::uint8 getPositionCount() const noexcept { return positionCount; }
    bool isVertical() const noexcept { return orientation == 1; }
    void setIndicator (const SliderIndicatorStyle& style);
    const SliderIndicatorStyle& getIndicator() const noexcept { return indicator; }
    void setLabelStyle (juce::Rectangle<int> bounds, juce::Justification justification, const juce::Font* font,
                        juce::Colour colour, float fontHeight);
    void setLabelColour (juce::Colour colour);
    void setLabelBackgroundColour (juce::Colour colour);
    void attachReadout (juce::Rectangle<int> bounds, const juce::Image& backgroundImage, const juce::Font* font,
                        float fontHeight, juce::Colour textColour, juce::Justification justification,
                        juce::Rectangle<int> textBounds, float minHorizontalScale);
    void setReadoutBackgroundColour (juce::Colour colour);
    void setReadoutTextColours (juce::Colour normal, juce::Colour over);
    void rebuildThumb();

    VYXSliderButton* getThumb() const noexcept { return thumb.get(); }
    TolmFxReadout* getReadout() const noexcept { return readout.get(); }

    //==============================================================================
    /** The unit's value: moves the thumb unless it is being dragged. */
    void setValue (float position, const juce::String& valueText);
    void setReadoutText (const juce::String& valueText);
    float getNormalisedPosition() const;
    static float toNormalisedPosition (juce::uint16 level) { return level < 128 ? (float) level / 127.0f : 1.0f; }

    void setThumbPosition (float position);
    bool setPositionFromPixel (int pixel);
    float quantisePosition (float position) const;
    float getPositionStep() const;
    void handlePress (const juce::MouseEvent& event);
    void pressAt (const juce::MouseEvent& event);
    void dragTo (const juce::MouseEvent& event);
    void releaseAt (const juce::MouseEvent& event);
    void paintValueBar (juce::Graphics& g);

    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override { repaint(); }
    void resized() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    void refreshReadout() override;
    bool isReadoutBeingEdited() override;
    void updateAccessibleTitle() override;
    void setValue (juce::uint16 level) override { setThumbPosition (toNormalisedPosition (level)); }
    juce::uint16 getValue() override;
    float getFloatValue() override { return value; }
    void showValue (juce::uint16 level, juce::uint16, const juce::String& text) override
    {
        setValue (toNormalisedPosition (level), text);
    }
    bool isMouseEventForThis (const juce::MouseEvent&) override;
    void modifierEnabledChanged() override { repaint(); updateAccessibleTitle(); }
    void unitsChanged() override;
    void rangeChanged (float, float) override;
    void modifierAttachedChanged() override { repaint(); updateAccessibleTitle(); }
    void enabledChanged() override;
    void updateLabelText() override { repaint(); }
    void applyScaleFactor (bool apply) override;

private:
    void moveThumbTo (const juce::MouseEvent& event);

    juce::uint8 orientation = 1;
    juce::uint8 positionCount = 0;
    juce::Rectangle<int> sizeWithUnits, sizeWithoutUnits;
    float value = 0.0f;
    float position = 0.0f;
    int travelMin = 0, travelMax = 0;
    int dragLimitLow = -1, dragLimitHigh = -1;
    juce::String tooltipText;
    juce::Rectangle<int> labelBounds;
    juce::Justification labelJustification { juce::Justification::centred };
    juce::Font labelFont;
    juce::Colour labelColour { 0xffffffff };
    float labelFontHeight = 12.0f;
    juce::Colour labelBackground { 0 };
    SliderIndicatorStyle indicator;
    std::unique_ptr<VYXSliderButton> thumb;
    std::unique_ptr<TolmFxReadout> readout;
    std::unique_ptr<juce::Drawable> background;
    juce::Rectangle<int> backgroundBounds;
    std::unique_ptr<juce::Drawable> slotImage;
    juce::Rectangle<int> slotBounds;
    std::unique_ptr<juce::Drawable> faderImage;
    juce::Rectangle<int> faderBounds;
    std::unique_ptr<juce::Drawable> faderDownImage;
    juce::Rectangle<int> faderDownBounds;
    std::unique_ptr<juce::Drawable> modifierOnBackground;
    juce::Rectangle<int> modifierOnBounds;
    std::unique_ptr<juce::Drawable> modifierOffBackground;
    juce::Rectangle<int> modifierOffBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYXSliderComponent)
};
