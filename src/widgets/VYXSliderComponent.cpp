/*
 * Draws a fader from images and turns presses, drags, wheel turns and keys into change codes. The
 * shared state is a position from 0 to 1: setThumbPosition quantises and stores it and places the
 * thumb, and the value bar is painted from it. Mouse pixels are converted to such a position and
 * broadcast if the thumb really moved; values from outside set it without a broadcast. The thumb
 * button holds a plain pointer to the slider and forwards its mouse events, and an optional text
 * readout reports typed numbers through a change listener.
 */
#include "widgets/VYXSliderComponent.h"

#include "widgets/FocusFrame.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXRotaryKnob.h"
#include "widgets/WidgetKeys.h"

#include <cmath>

// The index found here is the type number that paintValueBar switches on, so the order of the
// names is fixed: "horizontal" gives 2. An unknown name gives -1, for which no bar is painted.
int SliderIndicatorStyle::typeFromName (const juce::String& name)
{
    static const char* const names[] = { "vertical", "vertical_inv", "horizontal", "horizontal_inv",
                                         "h_center_out", "v_center_out" };
    for (int i = 0; i < 6; ++i)
        if (name == names[i])
            return i;
    return -1;
}

//==============================================================================
VYXSliderButton::VYXSliderButton (int x, int y, juce::uint8 o, const juce::Drawable* normalImage,
                                  const juce::Drawable* downImage, VYXSliderComponent* ownerSlider)
    : juce::DrawableButton ("GridSlider", juce::DrawableButton::ImageStretched),
      owner (ownerSlider), orientation (o)
{
    setThumbImages (normalImage, downImage);
    const auto size = normalImage != nullptr ? normalImage->getDrawableBounds().getSmallestIntegerContainer()
                                             : juce::Rectangle<int>();
    setBounds (x, y, size.getWidth(), size.getHeight());
}

void VYXSliderButton::setThumbImages (const juce::Drawable* normal, const juce::Drawable* down)
{
    setImages (normal, nullptr, down, normal);
}

// Distance from the thumb's leading edge to the point that follows the mouse. -1 stands for the
// middle: a vertical thumb 30 pixels high gives 15.
int VYXSliderButton::getGrabOffset() const
{
    if (orientation == 1)
        return grabOffsetY == -1 ? getHeight() / 2 : grabOffsetY;
    return grabOffsetX == -1 ? getWidth() / 2 : grabOffsetX;
}

void VYXSliderButton::mouseDown (const juce::MouseEvent& e)
{
    juce::DrawableButton::mouseDown (e);

    // handlePress compares the point with areas in the owner's coordinates, so the event is
    // converted first.
    if (owner != nullptr && owner->isEnabled())
        owner->handlePress (e.getEventRelativeTo (owner));
}

void VYXSliderButton::mouseDrag (const juce::MouseEvent& e)
{
    if (! isEnabled() || owner == nullptr)
        return;

    // Lets mouseUp tell a drag from a plain click, whose position mouseDown has already handled.
    dragging = true;
    juce::DrawableButton::mouseDrag (e);

    if (owner->isEnabled() && owner->getEnabledState() && owner->getThumb() != nullptr)
        owner->dragTo (e);
}

void VYXSliderButton::mouseUp (const juce::MouseEvent& e)
{
    juce::DrawableButton::mouseUp (e);

    if (dragging && owner != nullptr && owner->isEnabled())
        owner->releaseAt (e);
    dragging = false;
}

//==============================================================================
VYXSliderComponent::VYXSliderComponent()
{
    juce::Component::setName ("Slider");
    initialise ({}, {}, {}, nullptr, nullptr, nullptr);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
}

VYXSliderComponent::~VYXSliderComponent()
{
    modifierOnBackground.reset();
    modifierOffBackground.reset();
    faderImage.reset();
    faderDownImage.reset();
    slotImage.reset();
    background.reset();
    readout.reset();
    thumb.reset();
}

void VYXSliderComponent::initialise (juce::Rectangle<int> withUnits, juce::Rectangle<int> bounds, const juce::String& tooltip,
                                     const juce::Drawable* backgroundImage, const juce::Drawable* fader,
                                     const juce::Drawable* faderDown)
{
    // A null image keeps the one already held, while the fields below go back to their start
    // values.
    if (backgroundImage != nullptr)
        background = backgroundImage->createCopy();
    if (fader != nullptr)
        faderImage = fader->createCopy();
    if (faderDown != nullptr)
        faderDownImage = faderDown->createCopy();

    orientation = 1;
    // Without travel getNormalisedPosition reports 0. A drag limit of -1 means unset, and a
    // position count of 0 means continuous movement.
    travelMin = travelMax = 0;
    dragLimitLow = dragLimitHigh = -1;
    value = position = 0.0f;
    tooltipText = tooltip;
    labelFontHeight = 12.0f;
    labelColour = juce::Colours::white;
    labelJustification = juce::Justification::centred;
    labelBackground = juce::Colour (0);
    positionCount = 0;
    // Both sizes are stored before setBounds, because resized fills in an empty one from the
    // component's size.
    sizeWithUnits = withUnits;
    sizeWithoutUnits = bounds;
    setBounds (bounds);
    rebuildThumb();
    setWantsKeyboardFocus (true);
}

void VYXSliderComponent::setBackgroundImage (const juce::Image& image, juce::Rectangle<int> bounds)
{
    // An invalid image leaves the current background and its bounds in place. The bounds also
    // serve as a press area and as the origin of the drag limits.
    if (! image.isValid())
        return;
    auto d = std::make_unique<juce::DrawableImage>();
    d->setImage (image);
    background = std::move (d);
    backgroundBounds = bounds;
}

void VYXSliderComponent::setSliderImages (const juce::Drawable* slot, juce::Rectangle<int> newSlotBounds,
                                          const juce::Drawable* fader, juce::Rectangle<int> newFaderBounds, bool vertical)
{
    if (slot != nullptr)
    {
        slotImage = slot->createCopy();
        slotBounds = newSlotBounds;
    }

    // Orientation changes only together with a fader image and is set before the rebuild, which
    // hands it to the new thumb. The down state shows the same image.
    if (fader != nullptr)
    {
        faderImage = fader->createCopy();
        faderDownImage = fader->createCopy();
        faderBounds = faderDownBounds = newFaderBounds;
        orientation = vertical ? 1 : 0;
        rebuildThumb();
    }

    repaint();
}

// Limits are stored relative to the background's edge and returned in component coordinates: 10
// and 90 on a vertical slider with the background at y = 5 give 15 and 95. If either is unset,
// both come back as stored.
void VYXSliderComponent::getDragLimits (int& low, int& high) const
{
    low = dragLimitLow;
    high = dragLimitHigh;

    if (dragLimitLow != -1 && dragLimitHigh != -1)
    {
        const int edge = isVertical() ? backgroundBounds.getY() : backgroundBounds.getX();
        low += edge;
        high += edge;
    }
}

void VYXSliderComponent::setIndicator (const SliderIndicatorStyle& style)
{
    indicator = style;
    repaint();
}

void VYXSliderComponent::setLabelStyle (juce::Rectangle<int> bounds, juce::Justification justification, const juce::Font* font,
                                        juce::Colour colour, float fontHeight)
{
    // A zero side takes the component's current size, so its bounds must be set first. The label
    // background is cleared below; set its colour after this call.
    if (bounds.getWidth() == 0)
        bounds.setWidth (getWidth());
    if (bounds.getHeight() == 0)
        bounds.setHeight (getHeight());
    labelBounds = bounds;
    labelFont = font != nullptr ? *font : juce::Font();
    labelFontHeight = fontHeight;
    labelColour = colour;
    labelJustification = justification;
    labelBackground = juce::Colour (0);
}

void VYXSliderComponent::setLabelColour (juce::Colour colour)
{
    if (colour != labelColour)
    {
        labelColour = colour;
        repaint();
    }
}

void VYXSliderComponent::setLabelBackgroundColour (juce::Colour colour)
{
    if (colour != labelBackground)
    {
        labelBackground = colour;
        repaint();
    }
}

// Replaces any earlier readout. Units, numeric range and enabled state are passed on by
// unitsChanged, rangeChanged and enabledChanged only while a readout exists, so attach it before
// those are set.
void VYXSliderComponent::attachReadout (juce::Rectangle<int> b, const juce::Image& image, const juce::Font* font,
                                        float fontHeight, juce::Colour textColour, juce::Justification justification,
                                        juce::Rectangle<int> textBounds, float minHorizontalScale)
{
    if (readout != nullptr)
    {
        removeChildComponent (readout.get());
        readout.reset();
    }

    readout = std::make_unique<TolmFxReadout> (b.getX(), b.getY(), b.getWidth(), b.getHeight(), juce::String(), image, font,
                                               fontHeight, textColour, justification, textBounds);
    readout->addChangeListener (this);
    readout->setMinimumHorizontalScale (minHorizontalScale);
    readout->setInputRestrictions (100, "0123456789.-");
    addAndMakeVisible (readout.get());
}

void VYXSliderComponent::setReadoutBackgroundColour (juce::Colour colour)
{
    if (readout != nullptr)
    {
        readout->setBackgroundColour (colour);
        readout->repaint();
    }
}

void VYXSliderComponent::setReadoutTextColours (juce::Colour normal, juce::Colour over)
{
    if (readout != nullptr)
    {
        readout->setTextColours (normal, over);
        readout->repaint();
    }
}

void VYXSliderComponent::rebuildThumb()
{
    if (thumb != nullptr)
    {
        removeChildComponent (thumb.get());
        thumb.reset();
    }

    if (faderImage == nullptr)
        return;

    thumb = std::make_unique<VYXSliderButton> (faderBounds.getX(), faderBounds.getY(), orientation, faderImage.get(),
                                               faderDownImage.get(), this);
    // Overrides the size the button took from its image. The thumb stands at faderBounds until the
    // next setThumbPosition moves it along the travel.
    thumb->setBounds (faderBounds);
    thumb->setTooltip (tooltipText);
    addAndMakeVisible (thumb.get());
}

//==============================================================================
void VYXSliderComponent::setValue (float newPosition, const juce::String& valueText)
{
    // While the thumb is dragged the user's position wins, but the text is still updated. The
    // title comes last because updateAccessibleTitle reads the readout's text.
    if (thumb == nullptr || ! thumb->isDragging())
        setThumbPosition (newPosition);

    setReadoutText (valueText);
    updateAccessibleTitle();
}

void VYXSliderComponent::setReadoutText (const juce::String& valueText)
{
    if (readout == nullptr)
        return;
    value = valueText.getFloatValue();
    readout->setDisplayText (valueText);
}

float VYXSliderComponent::getNormalisedPosition() const
{
    // Read back from the thumb, so it has pixel resolution. A vertical slider has 1 at the top:
    // travel 20 to 120 and a thumb at y = 45 give 75 / 100 = 0.75.
    const int span = travelMax - travelMin;
    if (thumb == nullptr || span <= 0)
        return 0.0f;
    if (isVertical())
        return (float) (travelMax - thumb->getY()) / (float) span;
    return (float) (thumb->getX() - travelMin) / (float) span;
}

float VYXSliderComponent::quantisePosition (float p) const
{
    p = juce::jlimit (0.0f, 1.0f, p);
    const int n = positionCount;

    if (n == 0)
        return p;
    if (n == 1)
        return 0.0f;

    // Cuts 0 to 1 into n equal slots and spreads the results evenly from 0 to 1. With n = 5, p =
    // 0.3 falls in the second slot, which ends at 0.4, and gives 1 / 4 = 0.25. Quantising a result
    // again changes nothing.
    for (int k = 0; k < n; ++k)
        if ((float) (k + 1) / (float) n >= p)
            return (float) k / (float) (n - 1);
    return 1.0f;
}

float VYXSliderComponent::getPositionStep() const
{
    if (positionCount == 0)
        return 0.0f;
    if (positionCount == 1)
        return 1.0f;
    return 1.0f / (float) (positionCount - 1);
}

void VYXSliderComponent::setThumbPosition (float p)
{
    // Stored even without a thumb, since the value bar is painted from it. Nothing is broadcast
    // here; that is left to the callers.
    position = quantisePosition (p);

    if (thumb != nullptr)
    {
        const float span = (float) (travelMax - travelMin) * position;
        if (isVertical())
            thumb->setTopLeftPosition (thumb->getX(), (int) std::nearbyint ((float) travelMax - span));
        else
            thumb->setTopLeftPosition ((int) std::nearbyint ((float) travelMin + span), thumb->getY());
    }

    repaint();
}

bool VYXSliderComponent::setPositionFromPixel (int pixel)
{
    if (! getEnabledState())
        return false;

    const int grab = thumb != nullptr ? thumb->getGrabOffset() : 0;
    // Travel describes the thumb's top left corner, the mouse its grab point, hence the shift.
    // Travel 20 to 120 with a grab offset of 15 gives 35 to 135, and a vertical press at 60
    // becomes (135 - 60) / 100 = 0.75.
    int low = travelMin + grab, high = travelMax + grab;

    if (dragLimitLow != -1 && dragLimitHigh != -1)
    {
        const int edge = isVertical() ? backgroundBounds.getY() : backgroundBounds.getX();
        if (dragLimitLow + edge != -1 && dragLimitHigh + edge != -1)
        {
            low = dragLimitLow + edge;
            high = dragLimitHigh + edge;
        }
    }

    // jlimit needs its bounds in order, so a reversed pair is sorted here. Such a pair, or an
    // equal one, leaves the fraction at 0.
    pixel = juce::jlimit (juce::jmin (low, high), juce::jmax (low, high), pixel);

    float fraction = 0.0f;
    if (high - low > 0)
        fraction = isVertical() ? (float) (high - pixel) / (float) (high - low) : (float) (pixel - low) / (float) (high - low);

    // Comparing pixels filters out moves too small to show, so callers do not broadcast for them.
    const auto before = thumb != nullptr ? thumb->getPosition() : juce::Point<int>();
    setThumbPosition (fraction);
    return thumb != nullptr && thumb->getPosition() != before;
}

void VYXSliderComponent::handlePress (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        broadcastChange (factoryFlag && isModifierAttached() ? CHANGE_EDIT_MODIFIER : CHANGE_CONTEXT_MENU, false, 0);
        return;
    }

    if (e.getNumberOfClicks() >= 2)
    {
        broadcastChange (CHANGE_RESET, false, 0);
        return;
    }

    const auto at = e.getPosition();
    // A press outside both areas, for example on a label beside them, moves nothing.
    if (backgroundBounds.contains (at) || (thumb != nullptr && thumb->getBounds().contains (at)))
        if (setPositionFromPixel (isVertical() ? at.y : at.x))
            broadcastChange (CHANGE_KNOB_VALUE, false, 0);
}

void VYXSliderComponent::pressAt (const juce::MouseEvent& e)
{
    if (isEnabled())
        handlePress (e.getEventRelativeTo (this));
}

void VYXSliderComponent::moveThumbTo (const juce::MouseEvent& event)
{
    if (! isEnabled())
        return;
    // There is no area check here, unlike in handlePress: a drag may leave the background, and
    // setPositionFromPixel clamps it.
    const auto at = event.getEventRelativeTo (this).getPosition();
    if (setPositionFromPixel (isVertical() ? at.y : at.x))
        broadcastChange (CHANGE_KNOB_VALUE, false, 0);
}

void VYXSliderComponent::dragTo (const juce::MouseEvent& event) { moveThumbTo (event); }
void VYXSliderComponent::releaseAt (const juce::MouseEvent& event) { moveThumbTo (event); }

void VYXSliderComponent::paintValueBar (juce::Graphics& g)
{
    const float p = juce::jlimit (0.0f, 1.0f, position);
    const float c = indicator.centre;
    const auto b = indicator.bounds;
    const float x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();

    juce::Rectangle<float> bar;
    // Types 0 and 1 change the height, 2 and 3 the width, with the top or left edge fixed; 1 and 3
    // shrink as the position rises. Type 0 with p = 0.25 and h = 80 covers the top 20 pixels.
    switch (indicator.type)
    {
        case 0: bar = { x, y, w, p * h }; break;
        case 1: bar = { x, y, w, (1.0f - p) * h }; break;
        case 2: bar = { x, y, p * w, h }; break;
        case 3: bar = { x, y, (1.0f - p) * w, h }; break;
        // Spans the gap between position and centre, with 1 at the top: p = 0.75, c = 0.5 and h =
        // 100 start 25 pixels down and are 25 high. Type 5 does the same along x, with 0 at the
        // left.
        case 4: bar = { x, y + (1.0f - juce::jmax (p, c)) * h, w, std::abs (p - c) * h }; break;
        case 5: bar = { x + juce::jmin (p, c) * w, y, std::abs (p - c) * w, h }; break;
        default: return;
    }

    if (bar.isEmpty())
        return;

    int alpha = 255;
    if (! isEnabled())
        alpha = indicator.disabledOpacity <= 0.0f ? 0 : (indicator.disabledOpacity >= 1.0f ? 255 : juce::roundToInt (indicator.disabledOpacity * 255.0f));

    // withAlpha replaces the colour's own alpha, so an enabled bar is opaque whatever alpha the
    // style's colour has.
    g.setColour (juce::Colour (indicator.colour).withAlpha ((juce::uint8) alpha));
    g.fillRoundedRectangle (bar, indicator.cornerRadius);
}

//==============================================================================
void VYXSliderComponent::mouseDown (const juce::MouseEvent& e)
{
    if (isEnabled())
        handlePress (e);
}

void VYXSliderComponent::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The wheel sends a step request and does not move the thumb. The event still goes to the base
    // class, which passes it on to the parent.
    if (isEnabled() && isWheelEnabled())
    {
        broadcastChange (stepChangeCode (isWheelStepUp (wheel, isWheelReversed())), false, 0);
    }

    juce::Component::mouseWheelMove (e, wheel);
}

void VYXSliderComponent::enablementChanged()
{
    const bool enabled = isEnabled();
    if (readout != nullptr)
        readout->setEnabled (enabled);

    const float alpha = enabled ? getDisplayScale1() : getDisplayScale2();
    if (alpha != getAlpha())
    {
        setAlpha (alpha);
        repaint();
    }
}

void VYXSliderComponent::paint (juce::Graphics& g)
{
    const float opacity = getAlpha();

    const juce::Drawable* shownBackground = background.get();
    auto shownBounds = backgroundBounds;

    // An attached modifier swaps the background for its on or off image; if that image is missing
    // the ordinary one stays. In either case the area becomes modifierOnBounds, unless one of its
    // sides is zero.
    if (isModifierAttached())
    {
        const auto* modified = isModifierEnabled() ? modifierOnBackground.get() : modifierOffBackground.get();
        if (modified != nullptr)
            shownBackground = modified;
        if (modifierOnBounds.getWidth() != 0 && modifierOnBounds.getHeight() != 0)
            shownBounds = modifierOnBounds;
    }

    if (shownBackground != nullptr)
        shownBackground->drawWithin (g, shownBounds.toFloat(), juce::RectanglePlacement::stretchToFit, opacity);

    if (slotImage != nullptr)
        slotImage->drawWithin (g, slotBounds.toFloat(), juce::RectanglePlacement::stretchToFit, opacity);

    paintValueBar (g);

    const auto labelArea = labelBounds.reduced (1).toFloat();
    if (! labelBackground.isTransparent() && ! labelArea.isEmpty())
    {
        g.setColour (labelBackground);
        g.fillRoundedRectangle (labelArea, 4.0f);
    }

    if (VYXEffectParam::getName().isNotEmpty() && ! labelBounds.isEmpty())
    {
        g.setFont (labelFont.withHeight (labelFontHeight));
        g.setColour (labelColour);
        g.drawFittedText (VYXEffectParam::getName(), labelBounds, labelJustification, 2, 1.0f);
    }
}

void VYXSliderComponent::paintOverChildren (juce::Graphics& g)
{
    if (hasKeyboardFocus (true))
        paintFocusFrame (g, *this);
}

bool VYXSliderComponent::keyPressed (const juce::KeyPress& key)
{
    if (! isEnabled())
        return false;

    const auto code = key.getKeyCode();

    if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
    {
        broadcastChange (stepChangeCode (code == juce::KeyPress::upKey), false, 0);
        return true;
    }

    if (code == juce::KeyPress::returnKey)
    {
        // Without a readout there is nothing to edit, so the key is left for the parent.
        if (readout == nullptr)
            return false;
        readout->showTextEditor();
        return true;
    }

    if (isModifierRequestKey (key) && isModifierAttached())
    {
        broadcastChange (CHANGE_EDIT_MODIFIER, false, 0);
        return true;
    }

    return false;
}

void VYXSliderComponent::focusGained (FocusChangeType cause)
{
    repaint();
    if (isUserFocusCause (cause))
        broadcastChange (CHANGE_FROM_READOUT, false, 0);
}

void VYXSliderComponent::resized()
{
    // An empty stored size is filled from the component's own, which gives unitsChanged a size to
    // return to. Sizes already set are kept.
    if (sizeWithUnits.getWidth() <= 0 || sizeWithUnits.getHeight() <= 0)
        sizeWithUnits.setSize (getWidth(), getHeight());
    if (sizeWithoutUnits.getWidth() <= 0 || sizeWithoutUnits.getHeight() <= 0)
        sizeWithoutUnits.setSize (getWidth(), getHeight());
}

std::unique_ptr<juce::AccessibilityHandler> VYXSliderComponent::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::slider, juce::AccessibilityActions());
}

void VYXSliderComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (readout == nullptr || source != static_cast<juce::ChangeBroadcaster*> (readout.get()))
        return;

    const int code = readout->getChangeCode();
    // A typed number is stored before the broadcast and does not move the thumb; that waits for
    // setValue. Codes other than these two are dropped.
    if (code == CHANGE_TYPED_VALUE)
    {
        value = readout->getFloatValue();
        broadcastChange (CHANGE_TYPED_VALUE, false, 0);
    }
    else if (code == CHANGE_FROM_READOUT)
    {
        broadcastChange (CHANGE_FROM_READOUT, false, 0);
    }
}

//==============================================================================
void VYXSliderComponent::refreshReadout()
{
    if (readout != nullptr)
        readout->hideTextEditor();
}

bool VYXSliderComponent::isReadoutBeingEdited()
{
    return readout != nullptr && readout->isEditing();
}

void VYXSliderComponent::updateAccessibleTitle()
{
    const auto shown = readout != nullptr ? readout->getDisplayText() : juce::String();
    if (shown != valueText)
        valueText = shown;
    VYXEffectParam::updateAccessibleTitle();
}

juce::uint16 VYXSliderComponent::getValue()
{
    const float p = quantisePosition (getNormalisedPosition());
    const float minimum = getRangeMin(), maximum = getRangeMax();

    // Kind 1 with a range other than 0 to 0 yields a list value: five positions, p = 0.5 and a
    // minimum of 10 give 4 * 0.5 + 10 = 12. A negative minimum or fewer than two positions goes to
    // discreteListValue.
    if (getParameterKind() == 1 && ! (minimum == 0.0f && maximum == 0.0f))
    {
        if (minimum >= 0.0f && positionCount >= 2)
            return (juce::uint16) (int) ((float) (positionCount - 1) * p + minimum);
        return (juce::uint16) discreteListValue (minimum, maximum, p);
    }

    // Other parameters scale to 65534 and drop the fraction: 0.25 gives 16383.
    return (juce::uint16) (int) (p * 65534.0f);
}

bool VYXSliderComponent::isMouseEventForThis (const juce::MouseEvent& event)
{
    // Only the label's area counts here; points on the thumb or background outside it give false.
    return labelBounds.contains (event.getEventRelativeTo (this).getPosition());
}

void VYXSliderComponent::unitsChanged()
{
    const bool hasUnits = getUnitsText().isNotEmpty();
    // Switches between the two stored sizes, then tells the readout whether it has units to strip.
    const auto size = hasUnits ? sizeWithUnits : sizeWithoutUnits;
    setSize (size.getWidth(), size.getHeight());

    if (readout != nullptr)
    {
        readout->setUnitsText (getUnitsText());
        readout->setStripUnits (hasUnits);
    }
    repaint();
}

void VYXSliderComponent::rangeChanged (float, float)
{
    if (readout != nullptr)
        readout->setNumericInput (true, true, rangeTouched, getRangeMin(), getRangeMax());
}

void VYXSliderComponent::enabledChanged()
{
    if (readout != nullptr && readout->getEnabledState() != getEnabledState())
        readout->setEnabledState (getEnabledState());
}

void VYXSliderComponent::applyScaleFactor (bool apply)
{
    // Scales the component first, then passes the same factor to the readout and the thumb, where
    // they exist.
    applyScaleFactorTo (*this, apply);
    const auto factor = getScaleFactor();
    if (readout != nullptr)
        readout->setScaleFactor (factor, false);
    if (thumb != nullptr)
        thumb->setScaleFactor (factor, false);
}
