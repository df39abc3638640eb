/*
 * Draws a level bar with coloured zones and a two-state lamp. For the bar, a skin element becomes
 * a record, applySettings copies it into the meter, the level setters store a value from 0 to 1,
 * and paint turns level and zone points into whole pixels. On the two vu scales setLevelFromGain
 * also rewrites zone points in the stored settings, so getSettings then returns the moved points.
 * The lamp stores no state of its own and reads the component's enabled state when it paints.
 */
#include "widgets/VYXMeter.h"

#include "skin/SkinAttributes.h"

#include <cmath>

namespace
{
/** A painting position: the value rounded half up, as the rows of a meter
    are counted. */
int pixel (float value) noexcept
{
    // A plain cast would truncate towards zero; floor also rounds negative positions consistently,
    // such as -0.6 to -1, which a preclipAt above 1 produces.
    return (int) std::floor (value + 0.5f);
}

void fill (juce::Graphics& g, juce::uint32 colour, int x, int y, int w, int h)
{
    // Lets paint pass zone sizes unchecked: a zone point at the far end gives 0, one beyond it a
    // negative size.
    if (w <= 0 || h <= 0)
        return;
    g.setColour (juce::Colour (colour));
    g.fillRect (x, y, w, h);
}
} // namespace

VYXMeter::VYXMeter() = default;

void VYXMeter::readSkinSettings (const juce::XmlElement* element, MeterProperties& p)
{
    p = MeterProperties();
    if (element == nullptr)
        return;

    const auto& e = *element;
    if (const auto text = e.getStringAttribute ("bounds"); text.isNotEmpty())
        p.bounds = juce::Rectangle<int>::fromString (text);

    p.clipAt = (float) skinDecimal (e, "clipAt");
    p.preclipAt = (float) skinDecimal (e, "preclipAt");

    // The normal colours stand for the pre-clip zone too unless it has its own.
    if (const auto text = e.getStringAttribute ("fillColorOn"); text.isNotEmpty())
        p.fillColorOn = p.fillColorOnPreClip = parseSkinColour (text);
    if (const auto text = e.getStringAttribute ("fillColorOff"); text.isNotEmpty())
        p.fillColorOff = p.fillColorOffPreClip = parseSkinColour (text);

    // Read after the normal colours, so a zone's own key replaces the inherited one. The clip
    // colours inherit nothing: without a key they stay transparent and the zone painted beneath
    // shows through.
    const struct { const char* key; juce::uint32* field; } zones[] = {
        { "fillColorOnPreClip", &p.fillColorOnPreClip }, { "fillColorOffPreClip", &p.fillColorOffPreClip },
        { "fillColorOnClip", &p.fillColorOnClip },       { "fillColorOffClip", &p.fillColorOffClip },
    };
    for (const auto& zone : zones)
        if (const auto text = e.getStringAttribute (zone.key); text.isNotEmpty())
            *zone.field = parseSkinColour (text);

    p.horizontal = e.getStringAttribute ("mode") == "horizontal";

    const auto type = e.getStringAttribute ("type");
    p.type = type == "gain" ? typeGain : type == "vu" ? typeVu : type == "vu_internal" ? typeVuInternal : typeNone;
}

std::unique_ptr<VYXMeter> VYXMeter::createFromSettings (const MeterProperties& properties)
{
    std::unique_ptr<VYXMeter> meter (new VYXMeter());
    meter->applySettings (properties);
    return meter;
}

void VYXMeter::applySettings (const MeterProperties& p)
{
    settings = p;
    settings.clipAt = juce::jlimit (0.0f, 1.0f, p.clipAt);
    setBounds (settings.bounds);
    // setBounds does nothing for unchanged bounds, so new colours or zone points need their own
    // repaint.
    repaint();
}

void VYXMeter::getSettings (MeterProperties& p) const
{
    p = settings;
    p.bounds = getBounds();
}

void VYXMeter::setLevel (float newLevel)
{
    // "!(x > 0)" catches NaN as well as negatives; infinity is above 1.
    if (! (newLevel > 0.0f))
        newLevel = 0.0f;
    else if (newLevel > 1.0f)
        newLevel = 1.0f;

    // Compared after limiting, so 1.5 followed by 2.0 stores 1 once and repaints once.
    if (newLevel == level)
        return;
    level = newLevel;
    repaint();
}

float VYXMeter::setLevelFromGain (float gain, float minDb, float maxDb)
{
    if (settings.type != typeGain && settings.type != typeVu && settings.type != typeVuInternal)
    {
        setLevel (0.0f);
        return 0.0f;
    }

    const float range = maxDb - minDb;
    const bool amplitude = settings.type == typeGain;
    // Keeps log10 away from zero and negatives: the floors are -60 dB for gain and -50 dB for the
    // vu scales.
    const float floorGain = amplitude ? 0.001f : 0.00001f;
    // A NaN gain reads as the floor, never as a NaN level or decibel value.
    const float g = gain > floorGain ? gain : floorGain;
    float db = (amplitude ? 20.0f : 10.0f) * std::log10 (g);
    db = juce::jlimit (minDb, maxDb, db);

    if (range != 0.0f && std::isfinite (range))
    {
        // Zone points follow the range of each call. With -48 to 24 dB, vu_internal puts preclipAt
        // at 48/72 (0.667) and clipAt at 60/72 (0.833); vu moves clipAt alone.
        if (settings.type == typeVu)
            settings.clipAt = (0.0f - minDb) / range;
        else if (settings.type == typeVuInternal)
        {
            settings.preclipAt = (0.0f - minDb) / range;
            settings.clipAt = (12.0f - minDb) / range;
        }
        setLevel ((db - minDb) / range);
    }
    else
    {
        setLevel (0.0f);   // no range: nothing to show
    }
    return db;
}

void VYXMeter::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const int W = getWidth(), H = getHeight();
    // NaN never reaches the stored level, but a painted level is always finite.
    const float shown = std::isfinite (level) ? level : 0.0f;

    if (! settings.horizontal)
    {
        // Rows count from the top, so positions are flipped, and later fills cover earlier ones,
        // clip last. At height 100 with zones from 0.7 and 0.9 and level 0.8, p is 30, c is 10 and
        // y is 20: rows 20 to 99 are lit, 20 to 29 in the pre-clip colour.
        fill (g, settings.fillColorOff, 0, 0, W, H);
        const int p = pixel ((1.0f - settings.preclipAt) * h);
        const int c = pixel ((1.0f - settings.clipAt) * h);
        fill (g, settings.fillColorOffPreClip, 0, 0, W, p);
        fill (g, settings.fillColorOffClip, 0, 0, W, c);
        const int L = pixel (shown * h);
        const int y = H - L;
        fill (g, settings.fillColorOn, 0, y, W, L);
        if (y < p)
            fill (g, settings.fillColorOnPreClip, 0, y, W, p - y);
        if (y < c)
            fill (g, settings.fillColorOnClip, 0, y, W, c - y);
    }
    else
    {
        fill (g, settings.fillColorOff, 0, 0, W, H);
        const int p = pixel (w * settings.preclipAt);
        const int c = pixel (w * settings.clipAt);
        // No flip here: x grows with the level, so each zone runs from its point to the right
        // edge.
        fill (g, settings.fillColorOffPreClip, p, 0, W - p, H);
        fill (g, settings.fillColorOffClip, c, 0, W - c, H);
        const int L = pixel (w * shown);
        fill (g, settings.fillColorOn, 0, 0, juce::jmin (L, W), H);
        if (L > p)
            fill (g, settings.fillColorOnPreClip, p, 0, L - p, H);
        if (L > c)
            fill (g, settings.fillColorOnClip, c, 0, L - c, H);
    }
}

//==============================================================================
VYXLedComponent::VYXLedComponent (int x, int y, int width, int height, float stroke, juce::Colour strokeC,
                                  juce::Colour on, juce::Colour off)
    : useImages (false), strokeWidth (stroke), strokeColour (strokeC), fillColourOn (on), fillColourOff (off)
{
    setBounds (x, y, width, height);
    setScaleFactor (1.0, false);
}

VYXLedComponent::VYXLedComponent (int x, int y, const juce::String& name, const juce::Image& on, const juce::Image& off)
    : useImages (true), onImage (on), offImage (off)
{
    juce::Component::setName (name);
    // The lit picture alone sets the size; paint stretches the unlit one to fit it.
    setBounds (x, y, on.isValid() ? on.getWidth() : 0, on.isValid() ? on.getHeight() : 0);
    setScaleFactor (1.0, false);
}

void VYXLedComponent::paint (juce::Graphics& g)
{
    const bool lit = isLit();
    const auto area = getLocalBounds();

    if (useImages)
    {
        const auto& image = lit ? onImage : offImage;
        if (image.isValid())
            g.drawImage (image, area.toFloat(), juce::RectanglePlacement::stretchToFit);
        return;
    }

    const auto circle = area.toFloat();
    g.setColour (lit ? fillColourOn : fillColourOff);
    g.fillEllipse (circle);
    if (strokeWidth > 0.0f)
    {
        g.setColour (strokeColour);
        // The stroke is centred on its path, so insetting by half its width keeps it inside the
        // bounds: a stroke of 2 is inset by 1.
        g.drawEllipse (circle.reduced (strokeWidth * 0.5f), strokeWidth);
    }
}
