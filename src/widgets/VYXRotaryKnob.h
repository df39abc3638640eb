#pragma once

#include "widgets/VYXEffectParam.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class TolmFxReadout;
class VYXLabelComponent;
class VYXDrawableButton;

/** The look of a knob's readout (the value field of the knob templates). */
struct KnobLabelStyle
{
    juce::Rectangle<int> bounds;        // fieldRect
    juce::Image backgroundImage;
    juce::uint32 backgroundColour = 0;  // fieldColor
    juce::Font font;                    // fieldFont
    float fontHeight = 0.0f;            // fieldFontSize
    juce::uint32 textColour = 0;        // fieldFontColor
    juce::Justification justification { 0 }; // fieldTextJustify
    float minHorizontalScale = 1.0f;    // fieldMinHorzScaling
    juce::Rectangle<int> textArea;      // fieldTextRect
    bool hideAfterEdit = false;         // fieldHide
};

/** The parameter knob: a face with a pointer turning through a fixed angle
    range, an optional readout (the number under the knob, also typed into),
    an optional caption with the parameter's short name and an optional
    "Global Mix" push button for a second parameter.

    Angles are radians, 0 straight up, clockwise positive; the normalised
    position is (angle - startAngle) / (endAngle - startAngle). The knob never
    talks to the unit: a drag sends code 4 and the owner reads getPosition; a
    wheel notch or an arrow key sends a step code; the push button 11; the
    caption 1 and 9. Values from the unit arrive through setValue (position,
    text), which leaves the pointer alone while the user drags it.

    Without face and pointer drawables the knob paints its own look: a grey
    track arc, the value arc in the accent (blue while a modifier drives the
    value), a pointer line and the focus frame.

    Setters that replace the readout, caption or push button delete the old
    child first; the knob holds no other pointer to them. Message thread only.

    Both juce::Component and the binding have setValue-like and name
    operations: call them qualified.
*/
class VYXRotaryKnob : public juce::Component,
                      public juce::ChangeListener,
                      public juce::Button::Listener,
                      public juce::SettableTooltipClient,
                      public VYXEffectParam_Impl,
                      public VYXResizableComponent
{
public:
    static constexpr float defaultHalfRange = juce::MathConstants<float>::pi * 0.75f;
    static constexpr float coarseDegreesPerPixel = 1.5f;
    static constexpr float fineDegreesPerPixel = 0.1f;
    /** A circular drag step with dx² + dy² below this is ignored. */
    static constexpr int circularDeadZone = 26;

    VYXRotaryKnob();
    ~VYXRotaryKnob() override;

    void setup (juce::Rectangle<int> bounds, const juce::Image& faceImage, juce::Rectangle<int> faceBounds,
                const juce::Image& pointerImage, juce::Rectangle<int> pointerBounds);
    void setKnobDrawables (const juce::Drawable* face, juce::Rectangle<float> faceBounds,
                           const juce::Drawable* pointer, juce::Rectangle<float> pointerBounds);
    void setBackgroundImage (const juce::Image& image, juce::Rectangle<float> bounds);
    void setPointerBounds (juce::Rectangle<float> bounds) { pointerBounds = bounds; repaint(); }
    juce::Rectangle<float> getPointerBounds() const noexcept { return pointerBounds; }

    virtual void createReadout (const KnobLabelStyle& style);
    virtual void createReadoutFromValues (juce::Rectangle<int> bounds, const juce::Image& backgroundImage,
                                          const juce::Font* font, float fontHeight, juce::Colour textColour,
                                          juce::Justification justification, juce::Rectangle<int> textArea,
                                          float minHorizontalScale);
    void removeReadout();
    TolmFxReadout* getReadout() const noexcept { return readout.get(); }
    void setReadoutTooltip (const juce::String& text);

    void createCaptionLabel (juce::Rectangle<int> bounds, juce::Justification justification,
                             juce::Typeface::Ptr font, juce::Colour textColour, float fontHeight);
    VYXLabelComponent* getCaptionLabel() const noexcept { return captionLabel.get(); }
    void setCaptionColour (juce::Colour colour);

    void createPushButton (const juce::Drawable* upImage, const juce::Drawable* overImage,
                           const juce::Drawable* downImage, juce::Rectangle<int> bounds);
    VYXDrawableButton* getPushButton() const noexcept { return pushButton.get(); }
    bool showPushButton();

    //==============================================================================
    virtual void setAngle (float radians) { angle = radians; }
    float getAngle() const noexcept { return angle; }
    virtual void setAngleRange (float degrees);
    float getStartAngle() const noexcept { return startAngle; }
    float getEndAngle() const noexcept { return endAngle; }

    void setPosition (float p);
    float getPosition() const;
    static float positionFromSevenBit (juce::uint16 v) { return (float) juce::jmin<int> (v, 127) / 127.0f; }

    /** The unit's value: moves the pointer unless the user drags it (a
        driving modifier moves it anyway); the text is always shown. */
    void setValue (float position, const juce::String& text);
    void setValueText (const juce::String& text);
    void setEnableCondition (bool active, juce::juce_wchar character);
    void setDisabledTooltip (const juce::String& text) { disabledTooltip = text; }
    void setDragMode (int mode) { dragMode = mode; }
    int getDragMode() const noexcept { return dragMode; }
    bool isDragging() const noexcept { return dragging; }

    bool showValueEditor();
    void disableValueEditing();
    void setReadoutOpacity (float ignored, float opacity);

    void getPointerTransform (juce::Rectangle<float> sourceBounds, juce::Rectangle<float> targetBounds,
                              juce::AffineTransform& transform) const;

    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override { repaint(); }
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void buttonClicked (juce::Button*) override;
    void applyScaleFactor (bool apply) override;

    void refreshReadout() override;
    bool isReadoutBeingEdited() override;
    void updateAccessibleTitle() override;
    void setValue (juce::uint16 v) override { setPosition (positionFromSevenBit (v)); }
    juce::uint16 getValue() override;
    void setSecondaryValue (juce::uint16 v) override;
    juce::uint16 getSecondaryValue() override;
    float getFloatValue() override;
    void showValue (juce::uint16, juce::uint16 position, const juce::String& text) override
    {
        setValue (positionFromSevenBit (position), text);
    }
    VYXEffectParam* getSecondaryControl() override;
    juce::Component* getEventComponent() override;
    void modifierEnabledChanged() override { repaint(); updateAccessibleTitle(); }
    void unitsChanged() override;
    void rangeChanged (float, float) override;
    void modifierAttachedChanged() override { repaint(); updateAccessibleTitle(); }
    void enabledChanged() override;
    void updateLabelText() override;

protected:
    /** The look the knob paints without face and pointer drawables. */
    void paintDefaultLook (juce::Graphics& g);

    juce::Image backgroundImage;
    juce::Rectangle<float> backgroundBounds;
    juce::Colour backgroundColour { 0 };
    juce::Image overlayImage;
    juce::Rectangle<float> overlayBounds;
    std::unique_ptr<juce::Drawable> face;
    juce::Rectangle<float> faceBounds;
    std::unique_ptr<juce::Drawable> pointer;
    juce::Rectangle<float> pointerBounds;
    juce::Rectangle<int> modifierBounds;
    juce::Image modifierOnImage, modifierOffImage, modifierPointerImage;
    bool enableConditionActive = false;
    juce::juce_wchar enableConditionChar = 0;
    juce::String disabledTooltip, savedTooltip;
    std::unique_ptr<TolmFxReadout> readout;
    std::unique_ptr<VYXLabelComponent> captionLabel;
    std::unique_ptr<VYXDrawableButton> pushButton;
    bool valueEditingEnabled = true;
    bool readoutOpacityOverride = false;
    float readoutOpacity = 1.0f;
    int dragStartX = 0, dragStartY = 0;
    float angle = 0.0f;
    float dragStartAngle = 0.0f;
    bool dragging = false;
    float startAngle = -defaultHalfRange;
    float endAngle = defaultHalfRange;
    int dragMode = 0;
    bool hidePointerWhenDisabled = false;

private:
    bool enabledHere() const { return isEnabled(); }

    juce::Path trackOutline; // the stroked track of the default look
    juce::Rectangle<float> trackOutlineArea;
    float trackOutlineStart = 0.0f, trackOutlineEnd = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYXRotaryKnob)
};

/** The integer value of a list of discrete values (minimum..maximum, count =
    maximum - minimum + 1) at a normalised position: minimum + count × p + 0.5
    cut, or for a negative minimum the offset count × p + 0.5 cut (owners
    rely on that form). The top end of the travel would give one past the
    last value; the step never goes past count - 1. */
int discreteListValue (float minimum, float maximum, float position);
