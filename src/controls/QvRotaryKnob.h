#pragma once

#include "widgets/ModifierGlyph.h"
#include "widgets/VYXRotaryKnob.h"

class SkinManager;

/** The look of one knob template, read once from a `Widget` element of the
    skin's GenericControls section. Drawables point into the skin (which
    outlives every template); each knob draws its own copies. */
struct KnobProperties
{
    bool loaded = false;
    juce::Rectangle<int> bounds;
    juce::Image backgroundImage;
    juce::Rectangle<float> backgroundRect;
    const juce::Drawable* knobBase = nullptr;
    juce::Rectangle<float> knobBaseRect;
    const juce::Drawable* knobTop = nullptr;
    juce::Rectangle<float> knobTopRect;
    juce::Point<float> knobCenter;
    juce::Font labelFont;
    juce::Colour labelFontColour { 0 };
    float labelFontSize = 0.0f;
    juce::Justification labelJustification { 0 };
    juce::Rectangle<int> labelTextRect;
    KnobLabelStyle field;
    ModifierGlyph glyph;
    const juce::Drawable* globalMixUp = nullptr;
    const juce::Drawable* globalMixDown = nullptr;
    juce::Rectangle<int> globalMixPlacement;
    juce::Rectangle<float> arcBounds;
    juce::Colour arcValueColour { 0 };
    juce::Colour arcTrackColour { 0 };
    float arcOpacity = 1.0f;
    float arcWidth = 0.0f;
    int arcDirection = 0; // 0 forward, 1 reverse, 2 bipolar
};

/** The parameter knob of the effect pages: the rotary knob with the skin's
    base and rotating top drawables, a track arc and a value arc that follows
    the pointer, and the modifier glyph. Everything the user does with it is
    the rotary knob's. Message thread only. */
class QvRotaryKnob : public VYXRotaryKnob
{
public:
    /** The arc reaches this far past each end of the pointer's travel. */
    static constexpr float arcOvershootDegrees = 6.0f;

    QvRotaryKnob();
    ~QvRotaryKnob() override;

    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, KnobProperties& properties);

    /** A knob of the template, or nullptr when the template was not loaded.
        With the global-mix flag the knob carries the "Global Mix" button and
        keeps the global-mix parameter id as its secondary parameter. */
    static std::unique_ptr<QvRotaryKnob> createFromSettings (const KnobProperties& properties, const juce::String& shortName,
                                             bool withGlobalMix, juce::uint16 globalMixParameterId);

    void setAngleRange (float degrees) override;
    void setAngle (float radians) override;

    void setArcOpacity (float opacity);
    float getArcOpacity() const noexcept { return arcOpacity; }
    /** 1 reverse (from the end), 2 bipolar (from the centre), else forward. */
    void setArcDirection (int direction);
    /** The value arc grows from the middle of the travel. */
    void setArcOriginToCentre();

    float getArcStart() const noexcept { return arcStart; }
    float getArcEnd() const noexcept { return arcEnd; }
    float getArcOrigin() const noexcept { return arcOrigin; }
    float getArcValue() const noexcept { return arcValue; }

    /** The value arc's alpha for an opacity: 0 .. 255, rounded. */
    static juce::uint8 arcAlphaOf (float opacity) noexcept;

    void paint (juce::Graphics&) override;

private:
    juce::Path arcPath (float from, float to) const;

    ModifierGlyph glyph;
    std::unique_ptr<juce::Drawable> knobBase, knobTop;
    juce::Rectangle<float> knobBaseRect, knobTopRect;
    juce::Rectangle<float> arcBounds;
    juce::Colour arcValueColour { 0 }, arcTrackColour { 0 };
    float arcOpacity = 1.0f;
    float arcWidth = 0.0f;
    int arcDirection = 0;
    float arcStart = -juce::degreesToRadians (138.0f);
    float arcEnd = juce::degreesToRadians (138.0f);
    float arcOrigin = 0.0f;
    float arcValue = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvRotaryKnob)
};
