#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SkinManager;

/** The skin record of the `ParamValueBubble` section. Every number starts at
    0, both fonts at the default font, the background empty (the drawable
    belongs to the skin manager). */
struct ParamValueBubbleProperties
{
    juce::Rectangle<int> bounds;
    juce::Rectangle<int> nameArea;
    juce::Font nameFont;
    float nameFontHeight = 0.0f;
    juce::uint32 nameColour = 0;
    int nameJustification = 0;
    juce::Rectangle<int> valueArea;
    juce::Font valueFont;
    float valueFontHeight = 0.0f;
    juce::uint32 valueColour = 0;
    int valueJustification = 0;
    bool fade = false;
    int fadeInTime = 0;
    bool alwaysOnTop = true;
    const juce::Drawable* background = nullptr;
};

/** The small flyout that shows a parameter's name and value above the
    control being turned. Its owner (the effect editor, the performance
    controls panel) adds it as a child, moves it over the control and asks it
    to show or hide; the change happens 250 ms later, and a newer request
    replaces a pending one, so moving from control to control never flickers.
    It can fade in. A click on it hides it at once. Message thread only.
*/
class ParamValueBubble : public juce::Component,
                         private juce::Timer
{
public:
    static constexpr int visibilityDelayMs = 250;
    static constexpr juce::uint16 noParameter = 0xFFFF;

    ParamValueBubble();
    ~ParamValueBubble() override;

    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, ParamValueBubbleProperties& properties);
    static std::unique_ptr<ParamValueBubble> createFromSettings (const ParamValueBubbleProperties& properties);

    /** Store the text; repaint only when it changed. */
    void setParameterName (const juce::String& text);
    void setValueText (const juce::String& text);
    const juce::String& getParameterName() const noexcept { return nameText; }
    const juce::String& getValueText() const noexcept { return valueText; }

    /** The parameter shown (noParameter when none); the owner keeps it. */
    void setShownParameter (juce::uint16 parameterId) noexcept { shownParameter = parameterId; }
    juce::uint16 getShownParameter() const noexcept { return shownParameter; }

    /** Asks for the change 250 ms later, replacing a pending one. */
    void scheduleVisibility (bool visible);
    bool hasPendingChange() const noexcept { return pendingChange; }

    /** Applies a visibility at once (fading in when the bubble fades). */
    void setVisibleNow (bool show);

    void setFade (bool fade, int fadeInTimeMs);
    bool getFade() const noexcept { return fade; }
    int getFadeInTime() const noexcept { return fadeInTime; }
    void setParamNameFont (juce::Rectangle<int> area, const juce::Font& font, juce::Colour colour, float height, juce::Justification justification);
    void setValueFont (juce::Rectangle<int> area, const juce::Font& font, juce::Colour colour, float height, juce::Justification justification);
    /** The bubble keeps its own copy; null removes the background. */
    void setBackground (const juce::Drawable* drawable);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent&) override;

    /** The delayed change: the timer's callback, public so tests can step it. */
    void timerCallback() override;

private:
    struct TextStyle
    {
        juce::Rectangle<int> area;
        juce::Font font;
        float height = 20.0f;
        juce::Colour colour { 0xff555555 };
        juce::Justification justification { juce::Justification::centredLeft };
    };

    void cancelPendingChange();

    juce::uint16 shownParameter = noParameter;
    std::unique_ptr<juce::Drawable> background;
    bool fade = false;
    int fadeInTime = 250;
    TextStyle nameStyle, valueStyle;
    juce::String nameText, valueText;
    bool pendingChange = false;
    bool pendingVisible = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamValueBubble)
};
