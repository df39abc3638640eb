#pragma once

#include "widgets/ModifierGlyph.h"
#include "widgets/VYXSliderComponent.h"

class SkinManager;

/** The look of one slider template, read once from a `Widget` element of the
    skin's GenericControls section. Drawables point into the skin; each
    slider works on its own copies. */
struct SliderProperties
{
    bool loaded = false;
    juce::Rectangle<int> bounds;
    juce::Image backgroundImage;
    juce::Rectangle<int> backgroundRect;
    const juce::Drawable* slotDrawable = nullptr;
    juce::Rectangle<int> slotRect;
    const juce::Drawable* faderDrawable = nullptr;
    juce::Rectangle<int> faderRect;
    int faderTravelMin = 0;
    int faderTravelMax = 0;
    bool vertical = false;
    juce::Font labelFont;
    juce::Colour labelFontColour { 0 };
    float labelFontSize = 0.0f;
    juce::Justification labelJustification { 0 };
    juce::Rectangle<int> labelTextRect;
    juce::Rectangle<int> fieldRect;
    juce::Colour fieldColour { 0 };
    juce::Font fieldFont;
    float fieldFontSize = 0.0f;
    juce::Justification fieldJustification { 0 };
    juce::Colour fieldFontColour { 0 };
    float fieldMinHorzScaling = 1.0f;
    juce::Rectangle<int> fieldTextRect;
    ModifierGlyph glyph;
    SliderIndicatorStyle indicator { 2, {}, 1.0f, 0, 0.6f, 0.5f };
};

/** The parameter fader of the effect pages: the slider component with its
    skin template and the modifier glyph. Message thread only. */
class QvSliderComponent : public VYXSliderComponent
{
public:
    QvSliderComponent();
    ~QvSliderComponent() override;

    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, SliderProperties& properties);

    /** A slider of the template, or nullptr when the template was not loaded. */
    static std::unique_ptr<QvSliderComponent> createFromSettings (const SliderProperties& properties, const juce::String& shortName);

    void paint (juce::Graphics&) override;

private:
    ModifierGlyph glyph;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvSliderComponent)
};
