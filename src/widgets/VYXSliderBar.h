#pragma once

#include "widgets/VYXEffectParam.h"
#include "widgets/LabelProperties.h"
#include "widgets/ModifierGlyph.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SkinManager;
class VYXLabelComponent;

/** The look of a slider bar's slider: its areas, colours, text box font
    and how the value part is filled. */
struct SliderBarStyle
{
    juce::Rectangle<int> bounds;
    juce::Rectangle<int> sliderBounds;
    juce::Rectangle<int> textBoxBounds;
    juce::uint32 backgroundColour = 0, trackColour = 0, borderColour = 0;
    float borderLineThickness = 1.0f;
    juce::uint32 textBackgroundColour = 0, textColour = 0, textOutlineColour = 0;
    juce::uint32 textEditBackgroundColour = 0, textEditColour = 0, textEditHighlightColour = 0,
                 textEditHighlightedTextColour = 0, textEditOutlineColour = 0;
    juce::Justification textJustification { juce::Justification::centred };
    juce::Font font;
    float fontHeight = 10.0f;
    /** 0 fills from the start, 1 from the end, 2 outwards from the centre. */
    int fillMode = 0;
};

/** One slider bar template of the skin. */
struct SliderBarProperties
{
    SliderBarProperties() = default;
    ~SliderBarProperties() = default;

    juce::Rectangle<int> bounds;
    LabelProperties label;
    ModifierGlyph modifier;
    SliderBarStyle slider;
};

/** A bar slider whose text box shows the unit's text and whose typed
    numbers are handed to its bar listeners instead of moving it. */
class VYXSlider : public juce::Slider
{
public:
    struct BarListener
    {
        virtual ~BarListener() = default;
        virtual void barTextEntered (VYXSlider& slider) = 0;
    };

    void addBarListener (BarListener* l) { barListeners.add (l); }
    void removeBarListener (BarListener* l) { barListeners.remove (l); }

    /** Typed text: a number (an optional sign, digits with at most one
        point, at least one digit) becomes enteredValue and is reported to
        the bar listeners; anything else is dropped. Either way the slider
        keeps its value. */
    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double) override { return displayText; }

    /** Whether a typed text counts as a number. */
    static bool isTypedNumber (const juce::String& text);

    juce::String displayText;
    float enteredValue = 0.0f;

private:
    juce::ListenerList<BarListener> barListeners;
};

/** A one-row parameter control: a name label, an optional modifier glyph and
    a horizontal bar slider whose track fills up to the value and whose text
    box shows the unit's value text. Dragging reports code 4 (read
    getLastNormalisedValue); a typed number code 10 (read getFloatValue) and
    the bar does not move until the unit answers.

    Replacing the style or the label settings deletes and recreates the
    child; the bar holds no other pointer to it. Message thread only. */
class VYXSliderBar : public juce::Component,
                     public juce::SettableTooltipClient,
                     public juce::Slider::Listener,
                     public VYXSlider::BarListener,
                     public VYXEffectParam_Impl
{
public:
    /** Draws the bar slider from a SliderBarStyle. */
    class LnF : public juce::LookAndFeel_V4,
                public juce::Label::Listener
    {
    public:
        void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                               float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
        juce::Label* createSliderTextBox (juce::Slider&) override;
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;
        void drawLabel (juce::Graphics&, juce::Label&) override;
        void labelTextChanged (juce::Label*) override {}
        void editorShown (juce::Label*, juce::TextEditor&) override;

        /** The value part's area for a bar at (x, y, w, h) with the value at pos. */
        static juce::Rectangle<float> fillArea (int fillMode, bool horizontal, float x, float y, float w, float h, float pos);

        SliderBarStyle style;
        juce::String unitsText;
    };

    VYXSliderBar();
    ~VYXSliderBar() override;

    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, SliderBarProperties& properties);
    /** A new bar, owned by the caller. */
    static std::unique_ptr<VYXSliderBar> createFromSettings (const SliderBarProperties& properties);

    void setLabelSettings (const LabelProperties& labelProperties);
    void setModifierGlyphSettings (const ModifierGlyph& glyph);
    void applySliderStyle (const SliderBarStyle& style);
    void setFillMode (int mode);
    int getFillMode() const noexcept { return settings.slider.fillMode; }

    /** The unit's value: moves the slider unless it is being dragged; the
        text is always shown. */
    void setValue (float position, const juce::String& valueText);
    // The binding's raw value setter stays reachable beside the unit's one.
    using VYXEffectParam_Impl::setValue;
    void setValueText (const juce::String& valueText);
    void setNormalisedValue (float position);
    float getNormalisedValue() const;
    float getLastNormalisedValue() const noexcept { return normalisedValue; }
    void enableDisabledMarker();
    void setDisabledTooltip (const juce::String& text) { disabledTooltip = text; }
    void disableScrollWheel();

    VYXSlider* getSlider() const noexcept { return slider.get(); }
    VYXLabelComponent* getLabel() const noexcept { return label.get(); }
    LnF& getBarLookAndFeel() noexcept { return lookAndFeel; }

    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override { repaint(); }
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override {}
    void sliderDragEnded (juce::Slider*) override {}
    void barTextEntered (VYXSlider&) override;

    juce::uint16 getValue() override;
    float getFloatValue() override { return slider != nullptr ? slider->enteredValue : 0.0f; }
    void modifierEnabledChanged() override { repaint(); updateAccessibleTitle(); }
    void unitsChanged() override { lookAndFeel.unitsText = getUnitsText(); }
    void modifierAttachedChanged() override { repaint(); updateAccessibleTitle(); }
    void updateLabelText() override;

private:
    SliderBarProperties settings;
    float normalisedValue = 0.0f;
    bool disableOnMarker = false;
    int markerChar = 0;
    juce::String disabledTooltip, savedTooltip;
    LnF lookAndFeel;
    std::unique_ptr<VYXLabelComponent> label;
    std::unique_ptr<VYXSlider> slider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYXSliderBar)
};
