#pragma once

#include "widgets/LabelProperties.h"
#include "widgets/SkinShapes.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class ImageDepot;
class SkinManager;
class VYXLabelComponent;

/** One LCD field of a footswitch: the panel behind the text and its label. */
struct FootswitchLcdField
{
    PanelProperties panel;
    LabelProperties label;
};

/** The skin record of a footswitch (the skin's "KpFootSwitch" section). */
struct FootswitchProperties
{
    juce::Rectangle<int> bounds;
    juce::Rectangle<int> ringBoundsLcd, ringBoundsFunction;
    int borderWidth = 0, borderWidthOver = 0, borderWidthDown = 0;
    juce::uint32 borderColor = 0, borderColorOver = 0, borderColorDown = 0;
    float borderRadius = 0.0f;
    juce::uint32 fillColor = 0;
    FootswitchLcdField tapField, holdField;
    LabelProperties tagTap, tagHold;
    LabelProperties labelTapCategory, labelTapFunction, labelHoldCategory, labelHoldFunction;
    LabelProperties labelOverride, labelIndex;
};

/**
    One footswitch of a foot controller as the layout editor draws it: a
    rounded box with an LED ring and the switch number inside the ring, and
    either the two texts of the switch's mini display (the LCD view) or the
    names of its tap and hold category and function (the function view),
    with the per-preset override note below.

    It is a toggle button (its window keeps one of its footswitches on, the
    selected one), a drag source and a drop target: a footswitch dropped on
    another tells the drag listener the two and the mode the modifier keys
    give (Ctrl alone 1 move, Shift alone 2 copy, else 3 swap). While
    flashing, a footswitch that is on blinks its border in a two-second
    pattern (three times 300 ms on and 200 ms off, then 500 ms on). It keeps
    no switch data: its window sets its texts, ring and number.

    A label the skin leaves out is absent, and its setter does nothing.
    Message thread only; the blink timer runs only while flashing.
*/
class FootswitchCtrl : public juce::Button,
                       public juce::Timer,
                       public juce::DragAndDropTarget,
                       public VYXResizableComponent
{
public:
    /** The drag description a footswitch starts and takes. */
    static const char* const dragDescription;

    /** The drop modes. */
    static constexpr int dropMove = 1, dropCopy = 2, dropSwap = 3;

    /** Told of a footswitch dropped on another (never on itself). */
    class DragListener
    {
    public:
        virtual ~DragListener() = default;
        virtual void switchDropped (FootswitchCtrl& source, FootswitchCtrl& target, int mode) = 0;
    };

    explicit FootswitchCtrl (const juce::String& componentName);
    ~FootswitchCtrl() override;

    /** Resets the record to its defaults, then reads the section into it
        (nothing more without a section). */
    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* section, FootswitchProperties& properties);

    /** Keeps a copy of the record and makes the ten labels again. */
    void applySkinProperties (const FootswitchProperties& properties);
    const FootswitchProperties& getSkinProperties() const noexcept { return properties; }

    void setDragListener (DragListener* listener) noexcept { dragListener = listener; }

    /** The depot whose "Move", "Copy" and "Swap" cursors a drag shows; none
        keeps the widget's cursor. */
    void setCursorSource (const ImageDepot* depot) noexcept { cursorSource = depot; }

    /** The switch shown, 0..11; the index label shows n + 1. */
    void setSwitchIndex (int n);
    int getSwitchIndex() const noexcept { return switchIndex; }

    /** The LCD view (true) or the function view (false). */
    void setLcdMode (bool lcd);
    bool isLcdMode() const noexcept { return lcdView; }

    void setLcdText (const juce::String& text, bool tap);
    void setCategoryText (const juce::String& text, bool tap);
    void setFunctionText (const juce::String& text, bool tap);
    void setOverrideText (const juce::String& text);

    /** Takes a copy of the drawable as the ring when the name differs from
        the one shown; nothing without a drawable. */
    void setRingImage (const juce::String& name, const juce::Drawable* drawable);
    const juce::String& getRingImageName() const noexcept { return ringName; }

    /** Starts (from the first step of the pattern) or stops the blinking border. */
    void setFlashing (bool on);
    bool isFlashing() const noexcept { return flashing; }
    /** The half of the blink shown: true draws the down border. */
    bool getBlinkPhase() const noexcept { return blinkPhase; }

    /** The drop mode of the modifier keys. */
    static int dropModeFor (juce::ModifierKeys mods) noexcept;

    /** The labels, by the skin names; nullptr when the skin left one out.
        Names: tagTap, tagHold, labelTapCategory, labelTapFunction,
        labelHoldCategory, labelHoldFunction, labelOverride, labelTap,
        labelHold, labelIndex. */
    VYXLabelComponent* getLabel (const juce::String& name) const;

    //==============================================================================
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void timerCallback() override;
    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragMove (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;
    void applyScaleFactor (bool apply) override;

private:
    enum LabelSlot
    {
        slotTagTap, slotTagHold, slotTapCategory, slotTapFunction, slotHoldCategory, slotHoldFunction,
        slotOverride, slotTap, slotHold, slotIndex, slotCount
    };
    static const char* const labelNames[slotCount];

    void replaceChildLabel (LabelSlot slot, const LabelProperties& label, bool visible);
    void setLabelText (LabelSlot slot, const juce::String& text);
    void showViewLabels();
    void updateDragCursor (int mode);

    FootswitchProperties properties;
    int switchIndex = 0;
    bool lcdView = true;
    bool flashing = false, blinkPhase = false;
    int tick = 0, cycle = 0;
    std::array<std::unique_ptr<VYXLabelComponent>, slotCount> labels;
    juce::String ringName;
    std::unique_ptr<juce::Drawable> ring;
    DragListener* dragListener = nullptr;
    const ImageDepot* cursorSource = nullptr;
    int lastDropMode = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FootswitchCtrl)
};
