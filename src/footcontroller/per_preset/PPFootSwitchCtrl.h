#pragma once

#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SkinManager;

/** The look of a per-preset footswitch, read from the skin section
    "PerPresetFootSwitch": its box, the LED ring's place, the three borders
    (normal, mouse over, down or on), corner radius, fill and the number, tap
    and hold labels. */
struct PPFootSwitchProperties
{
    juce::Rectangle<int> bounds, ringBounds;
    int borderWidth = 0, borderWidthOver = 0, borderWidthDown = 0;
    juce::Colour borderColour, borderColourOver, borderColourDown, fillColour;
    float radius = 0.0f;
    LabelProperties number, tap, hold;
};

/**
    One of the 24 per-preset switches on the definitions page: a rounded box
    with its number ("PP#1" .. "PP#24"), its LED ring in the switch's ring
    colour and two lines naming its tap and hold functions ("TAP: category,
    function", "HOLD: ..."). A toggle button; the editor keeps one of the 24
    on. It holds no switch data: the editor pushes index, texts and ring.
    Message thread only.
*/
class PPFootSwitchCtrl : public juce::Button,
                         public VYXResizableComponent
{
public:
    explicit PPFootSwitchCtrl (const juce::String& name);
    ~PPFootSwitchCtrl() override;

    /** Resets the record, then reads the section (nothing without one). */
    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* section, PPFootSwitchProperties& out);
    /** Takes the look and makes the three labels anew. */
    void applySkinProperties (const PPFootSwitchProperties& properties);

    void setSwitchIndex (int n);
    int getSwitchIndex() const noexcept { return index; }
    void setCategoryText (const juce::String& text, bool tap);
    void setFunctionText (const juce::String& text, bool tap);
    /** Copies the drawable only when the name differs from the one shown. */
    void setRingImage (const juce::String& name, const juce::Drawable* drawable);
    const juce::String& getRingImageName() const noexcept { return ringName; }
    /** How many times a ring drawable was copied (a new name each). */
    int getRingCopyCount() const noexcept { return ringCopies; }

    VYXLabelComponent* getNumberLabel() const noexcept { return numberLabel.get(); }
    VYXLabelComponent* getTapLabel() const noexcept { return tapLabel.get(); }
    VYXLabelComponent* getHoldLabel() const noexcept { return holdLabel.get(); }

    void paintButton (juce::Graphics& g, bool mouseOver, bool down) override;
    void applyScaleFactor (bool apply) override;

private:
    void replaceChildLabel (std::unique_ptr<VYXLabelComponent>& slot, const LabelProperties& look);
    void updateLabelText (bool tap);

    PPFootSwitchProperties properties;
    int index = 0;
    juce::String tapCategory, tapFunction, holdCategory, holdFunction;
    std::unique_ptr<VYXLabelComponent> numberLabel, tapLabel, holdLabel;
    juce::String ringName;
    std::unique_ptr<juce::Drawable> ring;
    int ringCopies = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PPFootSwitchCtrl)
};
