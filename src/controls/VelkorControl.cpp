/*
 * Turns a skin's XML element into a draggable microphone point over a speaker picture.
 * readSkinSettings fills a plain record, and createFromSettings builds a control from it through
 * setSpeakerImage and setMic. After that, positions flow two ways: mouseDrag turns the pointer's
 * place into fractions of the travel rectangle and broadcasts a change, while setParamPosition
 * takes fractions from outside. Both place the point through setMicPosition, and the dragging flag
 * decides whether an outside value is let in.
 */
#include "controls/VelkorControl.h"

#include "controls/TemplateReading.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"

#include <cmath>

using TemplateReading::childWidget;

namespace
{
/** Rounding to the closest integer, ties to even. */
int roundEven (float v)
{
    return (int) std::nearbyint (v);
}
} // namespace

VelkorControl::VelkorControl() = default;

VelkorControl::~VelkorControl() = default;

void VelkorControl::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, VelkorControlProperties& p)
{
    // Resetting first means nothing of an earlier read survives, and a null element leaves plain
    // defaults.
    p = VelkorControlProperties();
    if (element == nullptr)
        return;
    p.bounds = skinRectangle (*element, "bounds");
    if (const auto* speaker = childWidget (*element, "imageSpeaker"))
    {
        p.imagePlacement = skinRectangle (*speaker, "imagePlacement");
        const auto name = speaker->getStringAttribute ("image");
        // The name's extension picks the source. Without a skin, or with any other extension, the
        // image stays empty but the placement is still kept.
        if (skin != nullptr && name.contains (".svg"))
        {
            if (auto* d = skin->getDrawable (name, false))
                p.image.reset (d->createCopy().release());
        }
        else if (skin != nullptr && name.contains (".png"))
        {
            auto picture = std::make_unique<juce::DrawableImage>();
            picture->setImage (skin->getImage (name.hashCode64()));
            p.image.reset (picture.release());
        }
    }
    if (const auto* m = childWidget (*element, "mic"))
    {
        p.travel = skinRectangle (*m, "travel_bounds");
        p.colour = skinColour (*m, "color", juce::Colour());
        p.ringDiameter = skinInteger (*m, "diameter_ring");
        p.centreDiameter = skinInteger (*m, "diameter_center");
        p.topIsZero = skinFlag (*m, "topIsZero");
    }
}

std::unique_ptr<VelkorControl> VelkorControl::createFromSettings (const VelkorControlProperties& p)
{
    std::unique_ptr<VelkorControl> c (new VelkorControl());
    c->setBounds (p.bounds);
    // setSpeakerImage makes its own copy, so one set of properties can serve several controls.
    c->setSpeakerImage (p.image.get(), p.imagePlacement);
    c->setMic (p.colour, p.ringDiameter, p.centreDiameter, p.travel, p.topIsZero);
    return c;
}

void VelkorControl::setMic (juce::Colour colour, int ring, int centre, juce::Rectangle<int> newTravel, bool zeroAtTop)
{
    // The travel and its direction must be stored before the setMicPosition calls below, which
    // compute from them.
    travel = newTravel;
    topIsZero = zeroAtTop;
    if (mic != nullptr)
        removeChildComponent (mic.get());
    mic = std::make_unique<RectTextButton> ("mic");
    // Two extra pixels leave a margin of one on each side for the ring's line. With ring 20 and
    // centre 8, size is 22 and middle 11, so the dot starts at 7 and the ring at 1.
    const int size = ring + 2;
    mic->setBounds (0, 0, size, size);
    // The button's mouse events reach this control's handlers through this registration, with the
    // button as their eventComponent.
    mic->addMouseListener (this, false);

    const float middle = (float) size * 0.5f;
    RectTextButtonShape dot;
    dot.type = RectTextButtonShape::ellipseFill;
    dot.colour = colour.getARGB();
    dot.bounds = { middle - (float) centre * 0.5f, middle - (float) centre * 0.5f, (float) centre, (float) centre };
    RectTextButtonShape circle;
    circle.type = RectTextButtonShape::ellipseLine;
    circle.colour = colour.getARGB();
    circle.lineThickness = 1.0f;
    circle.bounds = { middle - (float) ring * 0.5f, middle - (float) ring * 0.5f, (float) ring, (float) ring };
    for (int state = 0; state < 3; ++state)
    {
        mic->addShape (state, dot);
        mic->addShape (state, circle);
    }
    addAndMakeVisible (*mic);
    // Starts the point at zero on both axes: the left edge, and the top or the bottom depending on
    // topIsZero.
    setMicPosition (true, 0.0f);
    setMicPosition (false, 0.0f);
}

void VelkorControl::setSpeakerImage (const juce::Drawable* drawable, juce::Rectangle<int> placement)
{
    imagePlacement = placement;
    speakerImage.reset (drawable != nullptr ? drawable->createCopy().release() : nullptr);
    repaint();
}

juce::Point<int> VelkorControl::getMicCentre() const
{
    return mic != nullptr ? mic->getBounds().getCentre() : juce::Point<int>();
}

void VelkorControl::setMicPosition (bool vertical, float position)
{
    if (mic == nullptr)
        return;
    // NaN and infinities count as 0; other values are clamped, so the centre cannot leave the
    // travel.
    const float p = std::isfinite (position) ? juce::jlimit (0.0f, 1.0f, position) : 0.0f;
    // Starting from the present centre lets a call change one axis and keep the other.
    auto centre = getMicCentre();
    if (vertical)
    {
        // For a travel with y 10 and height 101, position 0.5 gives 50.5, which rounds to the even
        // 50: y is 60 with zero at the top, or 111 - 50 = 61 with zero at the bottom.
        const int offset = roundEven ((float) travel.getHeight() * p);
        centre.y = topIsZero ? travel.getY() + offset : travel.getBottom() - offset;
    }
    else
        centre.x = travel.getX() + roundEven ((float) travel.getWidth() * p);
    mic->setCentrePosition (centre);
}

void VelkorControl::setParamPosition (int parameterId, float position)
{
    // A value arriving during a drag is dropped, not kept for later.
    if (dragging)
        return;
    if (parameterId == (int) getParameterId())
    {
        paramHorizontal = position;
        setMicPosition (false, position);
    }
    else if (parameterId == (int) getSecondaryParameterId())
    {
        paramVertical = position;
        setMicPosition (true, position);
    }
}

float VelkorControl::fractionAlong (int coordinate, int start, int length)
{
    if (length <= 0)
        return 0.0f;
    // Clamping first keeps the result within 0..1. With start 20 and length 200, coordinate 70
    // gives 0.25, and 250 is cut to 220 and gives 1.
    return (float) (juce::jlimit (start, start + length, coordinate) - start) / (float) length;
}

void VelkorControl::mouseDown (const juce::MouseEvent& e)
{
    // Presses on the control's own area arrive here too, so the event's component must be the
    // microphone.
    if (mic == nullptr || e.eventComponent != mic.get() || ! mic->isEnabled() || ! isEnabled())
        return;
    dragging = true;
    if (e.getNumberOfClicks() > 1)
        broadcastChange (CHANGE_RESET, false, 0);
}

void VelkorControl::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging || mic == nullptr || e.eventComponent != mic.get())
        return;
    // The event's coordinates are relative to the button, which itself moves, so they are
    // converted to this control's space, where the travel lies.
    const auto at = e.getEventRelativeTo (this).getPosition();
    horizontalPos = fractionAlong (at.x, travel.getX(), travel.getWidth());
    setMicPosition (false, horizontalPos);
    const float v = fractionAlong (at.y, travel.getY(), travel.getHeight());
    // Mirrors the inversion in setMicPosition. With travel y 10, height 100 and zero at the
    // bottom, a pointer at 35 gives v 0.25 and position 0.75, which puts the centre back at 110 -
    // 75 = 35.
    verticalPos = topIsZero ? v : 1.0f - v;
    setMicPosition (true, verticalPos);
    // Sent after both axes are stored, so a listener that reads them back gets a matching pair.
    broadcastChange (CHANGE_KNOB_VALUE, false, 0);
}

void VelkorControl::mouseUp (const juce::MouseEvent& e)
{
    // The enabled state is not checked here, so a microphone disabled during a drag is still
    // released.
    if (mic != nullptr && e.eventComponent == mic.get())
        dragging = false;
}

void VelkorControl::paint (juce::Graphics& g)
{
    if (speakerImage != nullptr)
        speakerImage->drawWithin (g, imagePlacement.toFloat(), juce::RectanglePlacement::stretchToFit, getAlpha());
}
