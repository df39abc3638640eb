/*
 * Turns mouse, wheel and key input into change codes for an owner, and turns values from the owner
 * into a pointer angle and a readout text. The angle is the one stored state of the value:
 * setPosition and mouseDrag write it through setAngle, while getPosition, getValue and the
 * painting derive from it. User actions end in broadcastChange, whereas setPosition and
 * setSecondaryValue stay silent, so a value that is set does not come back as an edit. The
 * readout, caption and push button are optional children, so the methods test for null before
 * using them.
 */
#include "widgets/VYXRotaryKnob.h"

#include "widgets/FocusFrame.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/WidgetKeys.h"

#include <cmath>

namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;
constexpr float pi = juce::MathConstants<float>::pi;

// The look painted without drawables.
constexpr juce::uint32 trackColour = 0xff45474d;
constexpr juce::uint32 faceColour = 0xff303136;
constexpr juce::uint32 accentColour = 0xffffbc00;
constexpr juce::uint32 modifierColour = 0xff00ccff;
constexpr juce::uint32 modifierOffColour = 0xff2f6f80;
constexpr juce::uint32 pointerColour = 0xffe8e8ea;

std::unique_ptr<juce::Drawable> drawableOfImage (const juce::Image& image)
{
    // An invalid image gives a null drawable, which is how paint recognises that a knob has no
    // artwork of its own.
    if (! image.isValid())
        return {};
    auto d = std::make_unique<juce::DrawableImage>();
    d->setImage (image);
    return d;
}
} // namespace

int discreteListValue (float minimum, float maximum, float position)
{
    const float count = maximum - minimum + 1.0f;
    // For 0..3 the count is 4, so position 0.5 gives n = 2 and the result 2. At position 1 n is 4,
    // which the limit brings back to 3.
    const float n = count * position;
    const int lastIndex = (int) (count - 1.0f);

    // The result here is an offset from the minimum, not the value itself: for -2..2 at position
    // 0.5 n is 2.5 and the result 3, standing for the value 1. It is therefore never negative for
    // a position in 0..1, which lets getValue return it as an unsigned number.
    if (minimum < 0.0f)
        return juce::jmin ((int) (n + 0.5f), lastIndex);

    // With 2..5 the top position gives 2 + 4 + 0.5, cut to 6, and the limit 2 + 3 returns 5.
    return juce::jmin ((int) (minimum + n + 0.5f), (int) minimum + lastIndex);
}

//==============================================================================
VYXRotaryKnob::VYXRotaryKnob()
{
    readoutOpacity = getDisplayScale1();
    // Empty images and rectangles put the knob into its plain state, in which paint falls back to
    // the default look.
    setup ({}, {}, {}, {}, {});
    setWantsKeyboardFocus (true);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
}

// Defined here because the header only forward-declares the three child classes, and a unique_ptr
// needs the complete type to delete its object.
VYXRotaryKnob::~VYXRotaryKnob()
{
    readout.reset();
    captionLabel.reset();
    pushButton.reset();
    face.reset();
    pointer.reset();
}

// Resets range, drag state, enable condition and editing flag as well as the artwork, so settings
// of that kind have to be made after this call. An existing readout, caption or push button is
// kept.
void VYXRotaryKnob::setup (juce::Rectangle<int> bounds, const juce::Image& faceImage, juce::Rectangle<int> newFaceBounds,
                           const juce::Image& pointerImage, juce::Rectangle<int> newPointerBounds)
{
    face = drawableOfImage (faceImage);
    pointer = drawableOfImage (pointerImage);
    faceBounds = newFaceBounds.toFloat();
    pointerBounds = newPointerBounds.toFloat();
    startAngle = -defaultHalfRange;
    endAngle = defaultHalfRange;
    // Zero is the middle of the symmetric range, so a knob that has just been set up reports
    // position 0.5.
    angle = dragStartAngle = 0.0f;
    dragStartX = dragStartY = 0;
    dragging = false;
    dragMode = 0;
    enableConditionActive = false;
    enableConditionChar = 0;
    valueEditingEnabled = true;
    readoutOpacityOverride = false;
    hidePointerWhenDisabled = false;
    backgroundColour = juce::Colour (0);
    setBounds (bounds);
}

void VYXRotaryKnob::setKnobDrawables (const juce::Drawable* newFace, juce::Rectangle<float> newFaceBounds,
                                      const juce::Drawable* newPointer, juce::Rectangle<float> newPointerBounds)
{
    // Both drawables go first, so a null argument removes the old one. Its bounds stay as they
    // were, and pointerBounds still matters without a pointer: it decides where a drag may start
    // and where the default look is painted.
    face.reset();
    pointer.reset();

    if (newFace != nullptr)
    {
        // The knob owns a copy; the caller keeps its own drawable.
        face = newFace->createCopy();
        faceBounds = newFaceBounds;
    }

    if (newPointer != nullptr)
    {
        pointer = newPointer->createCopy();
        pointerBounds = newPointerBounds;
    }

    repaint();
}

void VYXRotaryKnob::setBackgroundImage (const juce::Image& image, juce::Rectangle<float> bounds)
{
    backgroundImage = image;
    backgroundBounds = bounds;
}

//==============================================================================
void VYXRotaryKnob::createReadout (const KnobLabelStyle& style)
{
    if (readout != nullptr)
    {
        // Closes an open text editor before the readout that it belongs to is deleted.
        refreshReadout();
        removeChildComponent (readout.get());
        readout.reset();
    }

    const auto b = style.bounds;
    readout = std::make_unique<TolmFxReadout> (b.getX(), b.getY(), b.getWidth(), b.getHeight(), juce::String(),
                                               style.backgroundImage, &style.font, style.fontHeight,
                                               juce::Colour (style.textColour), style.justification, style.textArea);
    readout->addChangeListener (this);
    readout->setMinimumHorizontalScale (style.minHorizontalScale);
    readout->setHideAfterEdit (style.hideAfterEdit);
    readout->setBackgroundColour (juce::Colour (style.backgroundColour));
    readout->setInputRestrictions (100, "0123456789.-");
    addChildComponent (readout.get());
    // A readout that hides after editing starts hidden and is shown by showValueEditor;
    // refreshReadout hides it again.
    readout->setVisible (! style.hideAfterEdit);
}

void VYXRotaryKnob::createReadoutFromValues (juce::Rectangle<int> bounds, const juce::Image& image, const juce::Font* font,
                                             float fontHeight, juce::Colour textColour, juce::Justification justification,
                                             juce::Rectangle<int> textArea, float minHorizontalScale)
{
    // Fields not set here keep the defaults of the style: a transparent background, a readout that
    // stays visible, and the default font when the font pointer is null.
    KnobLabelStyle style;
    style.bounds = bounds;
    style.backgroundImage = image;
    if (font != nullptr)
        style.font = *font;
    style.fontHeight = fontHeight;
    style.textColour = textColour.getARGB();
    style.justification = justification;
    style.textArea = textArea;
    style.minHorizontalScale = minHorizontalScale;
    createReadout (style);
}

void VYXRotaryKnob::removeReadout()
{
    if (readout == nullptr)
        return;
    removeChildComponent (readout.get());
    readout.reset();
}

void VYXRotaryKnob::setReadoutTooltip (const juce::String& text)
{
    if (readout != nullptr)
        readout->setTooltip (text);
}

void VYXRotaryKnob::createCaptionLabel (juce::Rectangle<int> bounds, juce::Justification justification,
                                        juce::Typeface::Ptr font, juce::Colour textColour, float fontHeight)
{
    if (captionLabel != nullptr)
    {
        captionLabel->removeMouseListener (this);
        removeChildComponent (captionLabel.get());
        captionLabel.reset();
    }

    // A width or height of 0 means that of the knob, so the knob needs its bounds before this
    // call. In a knob 50 px wide, a width of 0 makes a caption 50 px wide.
    captionLabel = std::make_unique<VYXLabelComponent> (bounds.getX(), bounds.getY(),
                                                        bounds.getWidth() == 0 ? getWidth() : bounds.getWidth(),
                                                        bounds.getHeight() == 0 ? getHeight() : bounds.getHeight(),
                                                        "Label", juce::String(), font, fontHeight, textColour, justification);
    // Makes presses on the caption arrive in mouseDown, where eventComponent tells them from
    // presses on the knob itself.
    captionLabel->addMouseListener (this, true);
    captionLabel->setMinimumHorizontalScale (0.8f);
    captionLabel->setBorderSize ({ 0, 0, 0, 0 });
    captionLabel->setMaxLineCount (2);
    addAndMakeVisible (captionLabel.get());
}

void VYXRotaryKnob::setCaptionColour (juce::Colour colour)
{
    if (captionLabel != nullptr)
        captionLabel->setNormalTextColour (colour);
}

void VYXRotaryKnob::createPushButton (const juce::Drawable* upImage, const juce::Drawable* overImage,
                                      const juce::Drawable* downImage, juce::Rectangle<int> bounds)
{
    if (pushButton != nullptr)
    {
        pushButton->removeListener (this);
        removeChildComponent (pushButton.get());
        pushButton.reset();
    }

    pushButton = std::make_unique<VYXDrawableButton> ("Global Mix", juce::DrawableButton::ImageStretched);
    // The order is normal, over, down and disabled, then the same four for the toggled-on state.
    // The button thus keeps showing the down image while it is on, whatever the mouse does.
    pushButton->setImages (upImage, overImage, downImage, upImage, downImage, downImage, downImage, downImage);
    pushButton->setBounds (bounds);
    pushButton->setClickingTogglesState (true);
    // Stops JUCE from filling the background of the button while it is toggled on.
    pushButton->setColour (juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentBlack);
    pushButton->setAlwaysOnTop (true);
    pushButton->addListener (this);
    addAndMakeVisible (pushButton.get());
}

bool VYXRotaryKnob::showPushButton()
{
    if (pushButton == nullptr)
        return false;
    pushButton->setVisible (true);
    return true;
}

//==============================================================================
void VYXRotaryKnob::setAngleRange (float degrees)
{
    // The limit also keeps startAngle at or below endAngle, which the jlimit calls on angles rely
    // on. For example, 270 degrees gives an endAngle of 135 degrees, or 0.75π, the default range.
    // The current angle is not moved, so the position it stands for changes with the range.
    degrees = juce::jlimit (0.0f, 360.0f, degrees);
    endAngle = degrees * 0.5f * pi / 180.0f;
    startAngle = -endAngle;
}

// Repaints only when the angle really changes and broadcasts nothing. With the default range, p =
// 0.25 gives -0.75π + 1.5π × 0.25 = -0.375π.
void VYXRotaryKnob::setPosition (float p)
{
    p = juce::jlimit (0.0f, 1.0f, p);
    const float target = startAngle + (endAngle - startAngle) * p;

    if (target != angle)
    {
        setAngle (target);
        repaint();
    }
}

float VYXRotaryKnob::getPosition() const
{
    const float span = endAngle - startAngle;
    // A range of 0 degrees has no travel to divide by and reads as position 0.
    return span == 0.0f ? 0.0f : (angle - startAngle) / span;
}

void VYXRotaryKnob::setValue (float position, const juce::String& text)
{
    if (isModifierEnabled() || ! dragging)
        setPosition (position);

    // The text has to be in the readout before the title is updated, because updateAccessibleTitle
    // reads it back from there.
    setValueText (text);
    updateAccessibleTitle();
}

void VYXRotaryKnob::setValueText (const juce::String& text)
{
    if (enableConditionActive)
    {
        // The condition looks at the first character only: a text that begins with
        // enableConditionChar disables the knob, while an empty text enables it.
        const bool shouldBeEnabled = text.isEmpty() || text[0] != enableConditionChar;

        // Tooltips are swapped only when the state is about to change. Without this test a second
        // disabling text would save disabledTooltip as the normal tooltip, and that one would be
        // lost. For the same reason the comparison has to come before setEnabled.
        if (shouldBeEnabled != isEnabled())
        {
            if (! shouldBeEnabled)
            {
                savedTooltip = getTooltip();
                setTooltip (disabledTooltip);
            }
            else
            {
                setTooltip (savedTooltip);
            }
        }

        setEnabled (shouldBeEnabled);
    }

    if (readout != nullptr)
        readout->setDisplayText (text);
}

void VYXRotaryKnob::setEnableCondition (bool active, juce::juce_wchar character)
{
    enableConditionActive = active;
    enableConditionChar = character;
}

bool VYXRotaryKnob::showValueEditor()
{
    if (readout == nullptr || ! valueEditingEnabled)
        return false;

    // The readout has to be visible before its editor opens inside it.
    if (readout->getHideAfterEdit())
        readout->setVisible (true);
    readout->showTextEditor();
    return true;
}

void VYXRotaryKnob::disableValueEditing()
{
    // Kept as a flag because enablementChanged would otherwise make the readout editable again the
    // next time the knob is enabled.
    valueEditingEnabled = false;
    if (readout != nullptr)
        readout->setEditable (false);
}

void VYXRotaryKnob::setReadoutOpacity (float, float opacity)
{
    readoutOpacity = opacity;
    readoutOpacityOverride = true;
    // Called directly so that the new opacity takes effect at once, without waiting for a change
    // of the enabled state.
    enablementChanged();
}

void VYXRotaryKnob::getPointerTransform (juce::Rectangle<float> source, juce::Rectangle<float> target,
                                         juce::AffineTransform& transform) const
{
    // An empty source would divide by zero, so it keeps a scale of 1.
    const float sx = source.getWidth() > 0.0f ? target.getWidth() / source.getWidth() : 1.0f;
    const float sy = source.getHeight() > 0.0f ? target.getHeight() / source.getHeight() : 1.0f;
    // Extends the transform passed in, so callers start from an identity. The rotation comes first
    // because its pivot is in source pixels: a 100 × 100 source drawn into a 50 × 50 target at
    // (10, 20) turns about (50, 50), which scales to (25, 25) and moves to (35, 45), the centre of
    // the target.
    transform = transform.rotated (angle, source.getWidth() * 0.5f, source.getHeight() * 0.5f)
                         .scaled (sx, sy)
                         .translated (target.getX(), target.getY());
}

//==============================================================================
void VYXRotaryKnob::mouseDown (const juce::MouseEvent& e)
{
    if (! enabledHere())
        return;

    // Tested before the source of the event, so a right press on the caption has the same effect
    // as one on the knob.
    if (e.mods.isRightButtonDown())
    {
        broadcastChange (factoryFlag && isModifierAttached() ? CHANGE_EDIT_MODIFIER : CHANGE_CONTEXT_MENU, false, 0);
        return;
    }

    const bool doublePress = e.getNumberOfClicks() >= 2;

    if (captionLabel != nullptr && e.eventComponent == captionLabel.get())
    {
        // A double press on the caption sends two codes in turn: CHANGE_FROM_READOUT for its first
        // press and CHANGE_RESET for its second.
        broadcastChange (doublePress ? CHANGE_RESET : CHANGE_FROM_READOUT, false, 0);
        return;
    }

    if (e.eventComponent != this)
        return; // presses on the readout or the push button are theirs

    if (! doublePress)
    {
        // A press outside the pointer area starts no drag, and mouseDrag then leaves the angle
        // alone.
        if (pointerBounds.contains (e.position))
        {
            dragging = true;
            dragStartX = e.x;
            dragStartY = e.y;
            dragStartAngle = angle;
        }
        return;
    }

    if (keyStateMatches (KEYS_C))
        broadcastChange (CHANGE_RESET, false, 0);
    else
        showValueEditor();
}

void VYXRotaryKnob::mouseDrag (const juce::MouseEvent& event)
{
    if (! enabledHere() || ! getEnabledState() || event.eventComponent != this)
        return;

    int mode = dragMode;
    // Swaps modes 0 and 1 for as long as the keys are held, and is evaluated again on each move.
    // Another mode number stays as it is and is handled as circular below.
    if (keyStateMatches (KEYS_A))
        mode = mode == 0 ? 1 : (mode == 1 ? 0 : mode);

    if (! dragging)
        return;

    const int x = event.x, y = event.y;
    float newAngle = angle;

    if (mode == 0)
    {
        const float step = keyStateMatches (KEYS_B) ? fineDegreesPerPixel : coarseDegreesPerPixel;
        // Moving right or up raises the value, and the two add up. Each pixel adds step / 180
        // radians: 10 px up at the coarse step give 10 × 1.5 / 180, about 0.083, or some 1.8% of
        // the default range.
        newAngle = dragStartAngle + (float) ((x - dragStartX) - (y - dragStartY)) * step / 180.0f;
    }
    else
    {
        const int dx = x - getWidth() / 2;
        const int dy = y - getHeight() / 2;

        // Close to the centre a tiny move would swing the angle widely. An offset of (5, 0) gives
        // 25 and is ignored, while (5, 1) gives 26 and counts.
        if (dx * dx + dy * dy < circularDeadZone)
            return;

        // These swapped arguments make 0 point straight up and clockwise positive, as for the
        // stored angle: a mouse to the right of the centre gives atan2 (dx, 0) = π/2.
        newAngle = std::atan2 ((float) dx, (float) -dy);
        while (newAngle < 0.0f)
            newAngle += twoPi;

        // Picks the full turn that lies nearest to the last angle. A mouse to the left of the
        // centre reads 1.5π; coming from -0.4π that is 1.9π away, so it becomes -0.5π. Just past
        // the bottom, coming from the end of the range, the value stays above the end and is
        // limited to it instead of jumping to the start.
        if (std::abs (newAngle - dragStartAngle) > pi)
            newAngle += newAngle >= dragStartAngle ? -twoPi : twoPi;
    }

    newAngle = juce::jlimit (startAngle, endAngle, newAngle);

    if (newAngle != angle)
    {
        setAngle (newAngle);
        // The reference moves along with each change, so switching step or mode in the middle of a
        // drag continues from the present angle. At an end stop nothing changes and the reference
        // stays, so the mouse has to come back past that point before the knob turns again.
        dragStartX = x;
        dragStartY = y;
        // Read back from the member because setAngle is virtual and an override may store
        // something other than newAngle.
        dragStartAngle = angle;
        broadcastChange (CHANGE_KNOB_VALUE, false, 0);
        repaint();
    }
}

void VYXRotaryKnob::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
}

void VYXRotaryKnob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const auto time = e.eventTime.toMilliseconds();

    // A wheel move over the caption can arrive twice, through the mouse listener and through JUCE
    // passing it up to the parent. The equal time stamp keeps it to one step.
    if (time != getLastWheelEventTime())
    {
        setLastWheelEventTime (time);
        if (enabledHere() && isWheelEnabled())
            broadcastChange (stepChangeCode (isWheelStepUp (wheel, isWheelReversed())), false, 0);
    }

    // Passed on in either case, so a parent can still react to the wheel.
    juce::Component::mouseWheelMove (e, wheel);
}

bool VYXRotaryKnob::keyPressed (const juce::KeyPress& key)
{
    if (! enabledHere())
        return false;

    const auto code = key.getKeyCode();

    if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
    {
        // Sends only a step code and leaves the angle as it is; the pointer moves when a new value
        // is set.
        broadcastChange (stepChangeCode (code == juce::KeyPress::upKey), false, 0);
        return true;
    }

    if (isModifierRequestKey (key))
    {
        if (! isModifierAttached())
            return false;
        broadcastChange (CHANGE_EDIT_MODIFIER, false, 0);
        return true;
    }

    if (isLetterKey (key, 'G'))
    {
        if (pushButton == nullptr)
            return false;
        // Takes the same path as a mouse click: the button toggles and buttonClicked reports it.
        pushButton->triggerClick();
        return true;
    }

    // Without an editable readout this returns false, and the key goes on to the parent.
    if (code == juce::KeyPress::returnKey)
        return showValueEditor();

    return false;
}

void VYXRotaryKnob::focusGained (FocusChangeType cause)
{
    repaint();
    if (isUserFocusCause (cause))
        broadcastChange (CHANGE_FROM_READOUT, false, 0);
}

void VYXRotaryKnob::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (readout == nullptr || source != static_cast<juce::ChangeBroadcaster*> (readout.get()))
        return;

    // The notification carries no data, so the code is fetched from the readout. Codes other than
    // these two are dropped.
    const int code = readout->getChangeCode();
    if (code == CHANGE_FROM_READOUT || code == CHANGE_TYPED_VALUE)
        broadcastChange (code, false, 0);
}

void VYXRotaryKnob::buttonClicked (juce::Button* button)
{
    if (pushButton != nullptr && button == pushButton.get())
        broadcastChange (CHANGE_SECONDARY_VALUE, false, 0);
}

void VYXRotaryKnob::enablementChanged()
{
    const bool enabled = isEnabled();

    // Enabling the knob must not undo disableValueEditing.
    if (readout != nullptr && valueEditingEnabled)
        readout->setEditable (enabled);

    if (enabled)
    {
        setAlpha (getDisplayScale1());
        if (readoutOpacityOverride && readout != nullptr)
            readout->setAlpha (readoutOpacity);
    }
    else
    {
        // JUCE multiplies the alpha of a child by that of its parent, so the readout goes back to
        // the normal scale here and is dimmed through the knob.
        if (readoutOpacityOverride && readout != nullptr)
            readout->setAlpha (getDisplayScale1());
        setAlpha (getDisplayScale2());
    }
}

std::unique_ptr<juce::AccessibilityHandler> VYXRotaryKnob::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::slider, juce::AccessibilityActions());
}

void VYXRotaryKnob::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);

    // The children are drawn through the transform of the knob, so they receive the factor with
    // apply false. A child created later gets it at the next call.
    const auto factor = getScaleFactor();
    if (readout != nullptr)
        readout->setScaleFactor (factor, false);
    if (captionLabel != nullptr)
        captionLabel->setScaleFactor (factor, false);
    if (pushButton != nullptr)
        pushButton->setScaleFactor (factor, false);
}

//==============================================================================
void VYXRotaryKnob::paint (juce::Graphics& g)
{
    if (! backgroundColour.isTransparent())
        g.fillAll (backgroundColour);

    if (backgroundImage.isValid())
        g.drawImage (backgroundImage, backgroundBounds, juce::RectanglePlacement::stretchToFit);

    const bool pointerHidden = hidePointerWhenDisabled && ! isEnabled();

    if (isModifierAttached())
    {
        const auto& modifierFace = isModifierEnabled() ? modifierOnImage : modifierOffImage;
        if (modifierFace.isValid())
            g.drawImage (modifierFace, modifierBounds.toFloat(), juce::RectanglePlacement::stretchToFit);

        if (! pointerHidden && modifierPointerImage.isValid())
        {
            juce::AffineTransform t;
            getPointerTransform (modifierPointerImage.getBounds().toFloat(), pointerBounds, t);
            g.drawImageTransformed (modifierPointerImage, t);
        }
    }
    else
    {
        const float opacity = getAlpha();

        if (face != nullptr)
            face->drawWithin (g, faceBounds, juce::RectanglePlacement::stretchToFit, opacity);

        if (! pointerHidden && pointer != nullptr)
        {
            juce::AffineTransform t;
            getPointerTransform (pointer->getDrawableBounds(), pointerBounds, t);
            pointer->draw (g, opacity, t);
        }
    }

    // One valid modifier face is enough to suppress the default look, even while no modifier is
    // attached.
    if (face == nullptr && pointer == nullptr && ! modifierOnImage.isValid() && ! modifierOffImage.isValid())
        paintDefaultLook (g);

    if (overlayImage.isValid())
        g.drawImage (overlayImage, overlayBounds, juce::RectanglePlacement::stretchToFit);

    // Passing true counts focus inside children as well, so the frame stays while a value is typed
    // into the readout.
    if (hasKeyboardFocus (true))
        paintFocusFrame (g, *this);
}

void VYXRotaryKnob::paintDefaultLook (juce::Graphics& g)
{
    auto area = pointerBounds;
    // Without pointer bounds the knob uses the largest centred square that fits.
    if (area.isEmpty())
    {
        const float side = (float) juce::jmin (getWidth(), getHeight());
        area = juce::Rectangle<float> (side, side).withCentre (getLocalBounds().toFloat().getCentre());
    }

    const float side = juce::jmin (area.getWidth(), area.getHeight());
    if (side < 6.0f)
        return;

    // For a side of 50 the thickness is 4, the arc radius 25 - 2 - 1 = 22 and the face radius 22 -
    // 5 = 17. Taking off half the thickness and one more pixel keeps the stroke inside the area.
    const float thickness = juce::jmax (2.0f, side * 0.08f);
    const auto centre = area.getCentre();
    const float arcRadius = side * 0.5f - thickness * 0.5f - 1.0f;

    const juce::PathStrokeType stroke (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    // The track only changes with the area or the range: stroke it once, as
    // a drag repaints the knob on every step.
    if (area != trackOutlineArea || startAngle != trackOutlineStart || endAngle != trackOutlineEnd)
    {
        juce::Path track;
        track.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, 0.0f, startAngle, endAngle, true);
        trackOutline.clear();
        stroke.createStrokedPath (trackOutline, track);
        trackOutlineArea = area;
        trackOutlineStart = startAngle;
        trackOutlineEnd = endAngle;
    }
    g.setColour (juce::Colour (trackColour));
    g.fillPath (trackOutline);

    const float shown = juce::jlimit (startAngle, endAngle, angle);
    // At the start of the range no value arc is drawn, and only the track shows.
    if (shown > startAngle)
    {
        juce::Path valueArc;
        valueArc.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, 0.0f, startAngle, shown, true);
        const auto colour = isModifierAttached() ? (isModifierEnabled() ? modifierColour : modifierOffColour) : accentColour;
        g.setColour (juce::Colour (colour));
        g.strokePath (valueArc, stroke);
    }

    const float faceRadius = arcRadius - thickness * 1.25f;
    g.setColour (juce::Colour (faceColour));
    g.fillEllipse (juce::Rectangle<float> (faceRadius * 2.0f, faceRadius * 2.0f).withCentre (centre));

    if (! (hidePointerWhenDisabled && ! isEnabled()))
    {
        const auto tip = centre.getPointOnCircumference (faceRadius - 1.0f, shown);
        const auto inner = centre.getPointOnCircumference (faceRadius * 0.35f, shown);
        g.setColour (juce::Colour (pointerColour));
        g.drawLine ({ inner, tip }, juce::jmax (1.5f, thickness * 0.6f));
    }
}

//==============================================================================
void VYXRotaryKnob::refreshReadout()
{
    if (readout == nullptr)
        return;
    readout->hideTextEditor();
    if (readout->getHideAfterEdit())
        readout->setVisible (false);
}

bool VYXRotaryKnob::isReadoutBeingEdited()
{
    return readout != nullptr && readout->isEditing();
}

void VYXRotaryKnob::updateAccessibleTitle()
{
    valueText = readout != nullptr ? readout->getDisplayText() : juce::String();
    VYXEffectParam::updateAccessibleTitle();
}

juce::uint16 VYXRotaryKnob::getValue()
{
    const float p = getPosition();

    // A range of 0..0 counts as not set and falls through to the continuous scale.
    if (getParameterKind() == 1 && ! (getRangeMin() == 0.0f && getRangeMax() == 0.0f))
        return (juce::uint16) discreteListValue (getRangeMin(), getRangeMax(), p);

    // Position 1 gives 65534 and 0.5 gives 32767. setValue with an integer works on another scale,
    // 0 to 127, so the two are not inverses.
    return (juce::uint16) (int) (p * 65534.0f);
}

void VYXRotaryKnob::setSecondaryValue (juce::uint16 v)
{
    if (pushButton != nullptr)
        pushButton->setToggleState (v != 0, juce::dontSendNotification);
}

juce::uint16 VYXRotaryKnob::getSecondaryValue()
{
    return pushButton != nullptr && pushButton->getToggleState() ? 1 : 0;
}

float VYXRotaryKnob::getFloatValue()
{
    return readout != nullptr ? readout->getFloatValue() : 0.0f;
}

VYXEffectParam* VYXRotaryKnob::getSecondaryControl()
{
    return pushButton.get();
}

juce::Component* VYXRotaryKnob::getEventComponent()
{
    return captionLabel.get();
}

void VYXRotaryKnob::unitsChanged()
{
    if (readout != nullptr)
    {
        readout->setUnitsText (getUnitsText());
        readout->setStripUnits (getUnitsText().isNotEmpty());
    }
    repaint();
}

void VYXRotaryKnob::rangeChanged (float, float)
{
    if (readout != nullptr)
        readout->setNumericInput (true, true, rangeTouched, getRangeMin(), getRangeMax());
}

void VYXRotaryKnob::enabledChanged()
{
    if (readout != nullptr)
        readout->setEnabledState (getEnabledState());
}

void VYXRotaryKnob::updateLabelText()
{
    // Qualified because juce::Component has a getName of its own.
    if (captionLabel != nullptr)
        captionLabel->setText (VYXEffectParam::getName(), juce::dontSendNotification);
}
