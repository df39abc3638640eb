/*
 * Builds a rotary knob from a template and paints it as layers: background, fixed base, turning
 * top, two arcs and the modifier mark. readSkinSettings gathers the record, and createFromSettings
 * copies it into a new component. The arcs follow the pointer through shared angles in radians:
 * setAngleRange sets the ends, setAngle the value and setArcDirection the origin. paint only reads
 * these, so a setter that changes the look must ask for the repaint itself or leave it to the base
 * class.
 */
#include "controls/QvRotaryKnob.h"

#include "controls/TemplateReading.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"

namespace
{
// Null without a skin manager or without a name in the template, so users of the result have to
// test it.
const juce::Drawable* drawableOf (const SkinManager* skin, const juce::XmlElement& e, const char* key)
{
    const auto name = skinText (e, key);
    return skin != nullptr && name.isNotEmpty() ? skin->getDrawable (name, false) : nullptr;
}

// Keeps the size and drops the old position: a 40 by 20 rectangle centred on (50, 50) starts at
// (30, 40).
juce::Rectangle<float> centredOn (juce::Point<float> centre, juce::Rectangle<float> r)
{
    return { centre.x - r.getWidth() / 2.0f, centre.y - r.getHeight() / 2.0f, r.getWidth(), r.getHeight() };
}
} // namespace

QvRotaryKnob::QvRotaryKnob() = default;
QvRotaryKnob::~QvRotaryKnob() = default;

void QvRotaryKnob::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, KnobProperties& p)
{
    p = KnobProperties();
    if (element == nullptr)
        return;
    const auto& e = *element;

    p.bounds = TemplateReading::boundsOf (e);
    // The image has to be read first, because the call after it takes it as an input for the
    // background rectangle.
    p.backgroundImage = TemplateReading::backgroundOf (skin, e);
    TemplateReading::backgroundRectOf (e, p.backgroundImage, p.backgroundRect);

    p.knobBase = drawableOf (skin, e, "knobBase");
    p.knobTop = drawableOf (skin, e, "knobTop");
    p.knobBaseRect = parseSkinRect (e.getStringAttribute ("knobBaseRect"));
    p.knobTopRect = parseSkinRect (e.getStringAttribute ("knobTopRect"));

    auto& f = p.field;
    f.bounds = skinRectangle (e, "fieldRect");
    f.backgroundColour = skinColour (e, "fieldColor", juce::Colour (0)).getARGB();
    TemplateReading::readTypeface (skin, e, "fieldFont", f.font);
    f.fontHeight = (float) skinDecimal (e, "fieldFontSize");
    f.justification = skinJustification (e, "fieldTextJustify");
    f.textColour = skinColour (e, "fieldFontColor", juce::Colour (0)).getARGB();
    f.minHorizontalScale = (float) skinDecimal (e, "fieldMinHorzScaling", 1.0);
    f.textArea = skinRectangle (e, "fieldTextRect");
    f.hideAfterEdit = skinFlag (e, "fieldHide");

    TemplateReading::readTypeface (skin, e, "labelFont", p.labelFont);
    p.labelFontColour = skinColour (e, "labelFontColor", juce::Colour (0));
    p.labelFontSize = (float) skinDecimal (e, "labelFontSize");
    p.labelJustification = skinJustification (e, "labelTextJustify");
    p.labelTextRect = skinRectangle (e, "labelTextRect");

    p.loaded = true;

    for (auto* child : e.getChildWithTagNameIterator ("Widget"))
        if (child->getStringAttribute ("name") == "modifier")
            ModifierGlyph::readSkinSettings (child, p.glyph);

    p.globalMixUp = drawableOf (skin, e, "globalmix_up");
    p.globalMixDown = drawableOf (skin, e, "globalmix_down");
    p.globalMixPlacement = skinRectangle (e, "globalmix_placement");
    p.arcBounds = parseSkinRect (e.getStringAttribute ("arcBounds"));
    p.arcValueColour = skinColour (e, "arcValueColor", juce::Colour (0));
    p.arcTrackColour = skinColour (e, "arcTrackColor", juce::Colour (0));
    p.arcWidth = (float) skinDecimal (e, "arcWidth");
    const auto direction = skinText (e, "arcDirection");
    // A missing or unknown word falls back to 0, the arc that grows from its start.
    p.arcDirection = direction == "reverse" ? 1 : direction == "bipolar" ? 2 : 0;

    // Has to come after the three rectangles are read, since it moves them onto one common centre
    // and keeps their sizes. Only the x and y of the parsed value are used.
    if (e.hasAttribute ("knobCenter"))
    {
        const auto c = parseSkinRect (e.getStringAttribute ("knobCenter"));
        p.knobCenter = { c.getX(), c.getY() };
        p.knobBaseRect = centredOn (p.knobCenter, p.knobBaseRect);
        p.knobTopRect = centredOn (p.knobCenter, p.knobTopRect);
        p.arcBounds = centredOn (p.knobCenter, p.arcBounds);
    }
}

std::unique_ptr<QvRotaryKnob> QvRotaryKnob::createFromSettings (const KnobProperties& p, const juce::String& shortName,
                                                bool withGlobalMix, juce::uint16 globalMixParameterId)
{
    // The flag is set only when there was an element to read, so a default record makes no knob.
    if (! p.loaded)
        return nullptr;

    auto knob = std::make_unique<QvRotaryKnob>();
    knob->setBounds (p.bounds);
    // The record holds bare pointers, so the knob takes copies of its own, and its drawing does
    // not depend on how long the originals live.
    if (p.knobBase != nullptr)
        knob->knobBase = p.knobBase->createCopy();
    if (p.knobTop != nullptr)
        knob->knobTop = p.knobTop->createCopy();
    knob->knobBaseRect = p.knobBaseRect;
    knob->knobTopRect = p.knobTopRect;
    // Drags start on the face: the base, else the top, else the arcs, else anywhere.
    auto grab = ! p.knobBaseRect.isEmpty() ? p.knobBaseRect : ! p.knobTopRect.isEmpty() ? p.knobTopRect : p.arcBounds;
    knob->setPointerBounds (grab.isEmpty() ? knob->getLocalBounds().toFloat() : grab);

    knob->createReadout (p.field);

    knob->glyph = p.glyph;
    knob->arcBounds = p.arcBounds;
    knob->arcValueColour = p.arcValueColour;
    knob->arcTrackColour = p.arcTrackColour;
    knob->arcOpacity = p.arcOpacity;
    knob->arcWidth = p.arcWidth;
    knob->setArcDirection (p.arcDirection);

    knob->setBackgroundImage (p.backgroundImage, p.backgroundRect);

    knob->createCaptionLabel (p.labelTextRect, p.labelJustification, p.labelFont.getTypefacePtr(), p.labelFontColour,
                              p.labelFontSize);

    // The class is named because juce::Component has a setName of its own.
    knob->VYXEffectParam::setName (shortName);
    knob->setWantsKeyboardFocus (true);

    if (withGlobalMix)
    {
        knob->createPushButton (p.globalMixUp, nullptr, p.globalMixDown, p.globalMixPlacement);
        knob->showPushButton();
        knob->setSecondaryParameterId (globalMixParameterId);
    }
    return knob;
}

void QvRotaryKnob::setAngleRange (float degrees)
{
    degrees = juce::jlimit (0.0f, 360.0f, degrees);
    VYXRotaryKnob::setAngleRange (degrees);
    // The arc spans both sides of the top evenly and reaches past the pointer's range: 270 degrees
    // puts its ends at 135 plus arcOvershootDegrees either way. The origin is not recomputed here,
    // so call setArcDirection after changing the range.
    arcEnd = juce::degreesToRadians (degrees / 2.0f + arcOvershootDegrees);
    arcStart = -arcEnd;
}

void QvRotaryKnob::setAngle (float radians)
{
    VYXRotaryKnob::setAngle (radians);
    // The base class gets the angle as given; only the arc's copy is held between the two ends.
    arcValue = juce::jlimit (arcStart, arcEnd, radians);
}

void QvRotaryKnob::setArcOpacity (float opacity)
{
    opacity = juce::jlimit (0.0f, 1.0f, opacity);
    // Compared after limiting, so asking for 1.5 when the opacity is already 1 causes no repaint.
    if (opacity != arcOpacity)
    {
        arcOpacity = opacity;
        repaint();
    }
}

void QvRotaryKnob::setArcDirection (int direction)
{
    arcDirection = direction;
    // Direction 1 fills from the far end, 2 from the top (angle 0), and any other number from the
    // start. The ends are taken as they are at the time of the call.
    arcOrigin = direction == 1 ? arcEnd : direction == 2 ? 0.0f : arcStart;
    repaint();
}

void QvRotaryKnob::setArcOriginToCentre()
{
    // Leaves arcDirection as it was, so a later setArcDirection replaces this origin.
    arcOrigin = 0.0f;
    repaint();
}

juce::uint8 QvRotaryKnob::arcAlphaOf (float opacity) noexcept
{
    // Written as a negated comparison so that NaN also gives 0 and never reaches the rounding. An
    // opacity of 0.5 gives 128.
    if (! (opacity > 0.0f))
        return 0;
    if (opacity >= 1.0f)
        return 255;
    return (juce::uint8) juce::roundToInt (opacity * 255.0f);
}

juce::Path QvRotaryKnob::arcPath (float from, float to) const
{
    // Half the stroke is taken off so that the outer edge of the arc stays inside the bounds: a
    // width of 60 and a stroke of 4 give a radius of 28. The height plays no part, so the arc is
    // always circular.
    const float r = arcBounds.getWidth() / 2.0f - arcWidth / 2.0f;
    juce::Path path;
    path.addCentredArc (arcBounds.getCentreX(), arcBounds.getCentreY(), r, r, 0.0f, from, to, true);
    return path;
}

void QvRotaryKnob::paint (juce::Graphics& g)
{
    if (! backgroundColour.isTransparent())
        g.fillAll (backgroundColour);
    g.setColour (juce::Colours::black);

    if (backgroundImage.isValid())
        g.drawImage (backgroundImage, backgroundBounds, juce::RectanglePlacement::stretchToFit);

    const float alpha = getAlpha();
    if (knobBase != nullptr)
        knobBase->drawWithin (g, knobBaseRect, juce::RectanglePlacement::stretchToFit, alpha);

    if (knobTop != nullptr)
    {
        // An SVG turns about the centre of its own canvas, not of what it draws.
        auto source = knobTop->getDrawableBounds();
        if (auto* composite = dynamic_cast<juce::DrawableComposite*> (knobTop.get()))
            if (! composite->getContentArea().isEmpty())
                source = composite->getContentArea().withZeroOrigin();
        juce::AffineTransform t;
        // Called on each paint, so the top follows the current angle without a stored transform.
        getPointerTransform (source, knobTopRect, t);
        knobTop->draw (g, alpha, t);
    }

    // A template without arc bounds leaves them empty and so gets neither track nor value arc.
    if (arcBounds.getWidth() > 0.0f && arcBounds.getHeight() > 0.0f)
    {
        const juce::PathStrokeType stroke (arcWidth, juce::PathStrokeType::curved, juce::PathStrokeType::butt);
        g.setColour (arcTrackColour);
        g.strokePath (arcPath (arcStart, arcEnd), stroke);
        // withAlpha replaces the alpha from the template, so only arcOpacity decides how strong
        // the value arc is; the track keeps its own.
        g.setColour (arcValueColour.withAlpha (arcAlphaOf (arcOpacity)));
        // The value may lie on either side of the origin; with direction 1 the path simply runs
        // backwards from the far end.
        g.strokePath (arcPath (arcOrigin, arcValue), stroke);
    }

    if (isModifierAttached())
        ModifierGlyph::paint (g, glyph, isModifierEnabled());
}
