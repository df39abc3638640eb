#pragma once

#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class SkinManager;

/** One check box's look as read from a skin element. */
struct CheckBoxProperties
{
    juce::Rectangle<int> bounds;
    juce::String text;
    juce::String toolTip;
    juce::Font font;
    int fontSize = 10;
    int maxLines = 1;
    juce::Justification textJustify { juce::Justification::centredLeft };
    juce::uint32 focusedOutlineColor = 0xffd3d3d3;
    juce::uint32 textColor = 0xff000000;
    juce::uint32 buttonColor = 0xffbbbbff;
    juce::uint32 tickColor = 0xff000000;
    juce::uint32 tickDisabledColor = 0xff555555;
    bool squareTickBox = false;
    bool leftTickBox = true;
    bool tickAfterText = false;
    float disabledOpacity = 0.5f;
};

/** The skinned check box: a framework toggle button (a click flips it) with a
    text and a tick box, either a square box with a drawn tick or the
    look-and-feel's tick box, left or right of the text. Owners listen to it
    as to any button; it has no parameter binding. Its colours live in its
    own colour table (text, tick, disabled tick, focus outline, box fill).
    Message thread only. */
class VYXCheckBox : public juce::ToggleButton,
                    public VYXResizableComponent
{
public:
    /** Placed at the record's bounds; a width of 0 fits the width to the text. */
    VYXCheckBox (const juce::String& text, const CheckBoxProperties& properties);
    VYXCheckBox (const juce::String& text, const juce::Font& font, int fontSize);

    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, CheckBoxProperties& properties);
    /** A new check box (owned by the caller) that wants the keyboard focus. */
    static std::unique_ptr<VYXCheckBox> createFromSettings (const CheckBoxProperties& properties);

    struct Layout
    {
        juce::Rectangle<float> tickBox;
        juce::Rectangle<int> textArea;
        juce::Font font;
    };
    Layout computeLayout() const;

    /** Keeps x, y and height; the width becomes the tick box plus the text. */
    void fitWidthToText();

    const CheckBoxProperties& getProperties() const noexcept { return properties; }
    void setDisabledOpacity (float opacity) { properties.disabledOpacity = opacity; repaint(); }

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void applyScaleFactor (bool apply) override { applyScaleFactorTo (*this, apply); }

private:
    CheckBoxProperties properties;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYXCheckBox)
};
