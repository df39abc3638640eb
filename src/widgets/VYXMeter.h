#pragma once

#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A meter's look as read from a skin element: the same fields, in the same
    order, as the meter's own members from bounds to type. Colours are ARGB
    words; 0 is transparent. */
struct MeterProperties
{
    juce::Rectangle<int> bounds;
    bool horizontal = false;
    juce::uint32 fillColorOn = 0, fillColorOff = 0;
    juce::uint32 fillColorOnPreClip = 0, fillColorOffPreClip = 0;
    juce::uint32 fillColorOnClip = 0, fillColorOffClip = 0;
    float preclipAt = 0.0f;
    float clipAt = 0.0f;
    int type = 0;
};

/** A level bar in three colour zones (normal, pre-clip from preclipAt, clip
    from clipAt), each with a lit and an unlit colour, filling from the bottom
    or, horizontal, from the left.

    Owners feed it a normalised level (setLevel) or a linear gain that one of
    the decibel scales turns into a level (setLevelFromGain): 1 "gain"
    (20 log10), 2 "vu" and 3 "vu_internal" (10 log10; they move the zone
    points so that 0 dB, and +12 dB for vu_internal, start a zone). Display
    only; it repaints only when its level changes. The owner owns it. Message
    thread only (it repaints).
*/
class VYXMeter : public juce::Component
{
public:
    enum Type { typeNone = 0, typeGain = 1, typeVu = 2, typeVuInternal = 3 };

    VYXMeter();

    /** Resets the record, then reads the element's keys when one is given. */
    static void readSkinSettings (const juce::XmlElement* element, MeterProperties& properties);

    /** A new meter (owned by the caller) with the record applied. */
    static std::unique_ptr<VYXMeter> createFromSettings (const MeterProperties& properties);

    /** Copies the record (a clipAt outside 0..1 is limited to it) and places
        the meter at its bounds; the level is kept. */
    void applySettings (const MeterProperties& properties);

    /** The record of the meter's members, with its current bounds. */
    void getSettings (MeterProperties& properties) const;

    int getType() const noexcept { return settings.type; }
    float getLevel() const noexcept { return level; }
    float getPreclipAt() const noexcept { return settings.preclipAt; }
    float getClipAt() const noexcept { return settings.clipAt; }

    /** NaN and negative levels become 0, levels above 1 (infinity too) 1;
        repaints only when the stored level changes. */
    void setLevel (float newLevel);

    /** Sets the level from a linear gain on the meter's decibel scale over
        minDb..maxDb and returns the decibels (0 for a meter without a scale). */
    float setLevelFromGain (float gain, float minDb, float maxDb);

    void paint (juce::Graphics&) override;
    void resized() override {}

private:
    MeterProperties settings;   // bounds, orientation, colours, zone points, scale
    float level = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYXMeter)
};

/** A state LED: a lit and an unlit picture, or a circle filled in a lit and
    an unlit colour with an outline. It is lit while it and all its parents
    are enabled: owners switch it with the component's enabled state. The
    owner owns it; the pictures are shared. Message thread only. */
class VYXLedComponent : public juce::Component,
                        public VYXResizableComponent,
                        public juce::SettableTooltipClient
{
public:
    /** A colour LED at those bounds. */
    VYXLedComponent (int x, int y, int width, int height, float strokeWidth, juce::Colour strokeColour,
                     juce::Colour fillColourOn, juce::Colour fillColourOff);

    /** A picture LED with that component name, at (x, y) with the size of the
        lit picture (0 by 0 without one). */
    VYXLedComponent (int x, int y, const juce::String& name, const juce::Image& onImage, const juce::Image& offImage);

    bool usesImages() const noexcept { return useImages; }
    /** Lit: this LED and all its parents are enabled. */
    bool isLit() const { return isEnabled(); }

    void enablementChanged() override { repaint(); }
    void paint (juce::Graphics&) override;
    void applyScaleFactor (bool apply) override { applyScaleFactorTo (*this, apply); }

private:
    bool useImages = false;
    juce::Image onImage, offImage;
    float strokeWidth = 0.0f;
    juce::Colour strokeColour, fillColourOn, fillColourOff;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYXLedComponent)
};
