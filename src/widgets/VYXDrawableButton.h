#pragma once

#include "widgets/VYXEffectParam.h"
#include "skin/CommandTableMenu.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class SkinManager;

/** One image button's look as read from a skin element; it owns its
    drawables until a button copies them. */
struct DrawableButtonProperties
{
    juce::Rectangle<int> bounds;
    std::unique_ptr<juce::Drawable> imageNormal, imageOver, imageDown;
    std::unique_ptr<juce::Drawable> imageNormalOn, imageOverOn, imageDownOn;
    juce::DrawableButton::ButtonStyle style = juce::DrawableButton::ImageRaw;
    juce::String toolTip;
    juce::String accessibilityLabel;
    bool useOpacity = false;
    float opacityNormal = 0.0f, opacityDown = 0.0f, opacityOver = 0.0f;
};

/** The skinned image button: a framework drawable button whose state images
    come from the skin (each may be several pictures stacked, see
    loadLayeredDrawable), with an optional text label, an image opacity per
    state, an optional command menu on a right click and a parameter binding
    through which it reports an accepted release as code 2 (reportOnRelease).

    A click, and the command a menu runs, may delete the button: nothing
    after them touches it. The menu is shown without blocking; the watch that
    follows a click (every 100 ms) waits for a modal component such as the
    menu to go and then brings the button's look up to date. Message thread
    only.
*/
class VYXDrawableButton : public juce::DrawableButton,
                          public juce::Timer,
                          public VYXResizableComponent,
                          public VYXEffectParam_Impl
{
public:
    static constexpr int releaseCode = 2;

    VYXDrawableButton (const juce::String& name, juce::DrawableButton::ButtonStyle style);
    ~VYXDrawableButton() override;

    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, DrawableButtonProperties& properties);
    /** A new button (owned by the caller) made from the record. */
    static std::unique_ptr<VYXDrawableButton> createFromSettings (const DrawableButtonProperties& properties);

    void setLabel (juce::Rectangle<int> bounds, juce::Justification justification, const juce::Font& font,
                   juce::Colour colour, float fontHeight);
    juce::Label* getLabel() const noexcept { return label.get(); }
    void setLabelColours (juce::Colour normal, juce::Colour over, juce::Colour down);
    void setOpacities (bool useOpacities, float normal, float down, float over);
    void setAcceptRightButton (bool accept);
    bool acceptsMouseButton (const juce::ModifierKeys& mods) const;
    void setReportOnRelease (bool report) { reportOnRelease = report; }

    /** A right click shows this table as a menu whose items run the manager's
        commands (plain items without a manager). The table is copied; an end
        row is added when it has none. */
    void setCommandMenu (std::vector<CommandTableEntry> table, juce::ApplicationCommandManager* manager);

    bool isWatchingAfterClick() const { return isTimerRunning(); }

    //==============================================================================
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void focusGained (FocusChangeType) override;
    void paintOverChildren (juce::Graphics&) override;
    void clicked (const juce::ModifierKeys&) override;
    void buttonStateChanged() override;
    void timerCallback() override;
    void applyScaleFactor (bool apply) override { applyScaleFactorTo (*this, apply); }

    juce::uint16 getValue() override { return getState() != buttonNormal ? 1 : 0; }
    void showValue (juce::uint16 value, juce::uint16 position, const juce::String& text) override;
    void updateLabelText() override;

private:
    void setLabelColour (juce::Colour);

    bool acceptLeftButton = true, acceptRightButton = true;
    std::unique_ptr<juce::Label> label;
    juce::Rectangle<int> labelBounds;
    float labelFontHeight = 10.0f;
    juce::Colour labelColourNormal { 0xff000000 }, labelColourOver { 0xff000000 }, labelColourDown { 0xff000000 };
    std::vector<CommandTableEntry> commandMenu;
    juce::ApplicationCommandManager* commandManager = nullptr;
    bool reportOnRelease = false;
    bool useOpacities = false;
    float opacityNormal = 0.0f, opacityDown = 0.0f, opacityOver = 0.0f;
    bool modalSeen = false;
    int watchTicks = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYXDrawableButton)
};

/** Replaces out by a composite of the skin resources named in the text
    (separated by "," or ";", each trimmed; later ones drawn over earlier):
    ".svg" names give a copy of the skin drawable (nothing when unknown),
    ".png" names a picture of the skin image (the placeholder when unknown),
    any other name nothing. Nothing happens without a skin or with an empty
    text. */
void loadLayeredDrawable (const SkinManager* skin, const juce::String& names, std::unique_ptr<juce::Drawable>& out);

/** Runs the component's enablementChanged even when nothing changed, keeping
    its own enabled flag (also while a parent is disabled). */
void refreshEnablement (juce::Component& component);

/** With useAlpha, first the alpha of the new state; then the enabled flag. */
void setEnabledWithAlpha (juce::Component& component, bool enabled, bool useAlpha, float alphaDisabled, float alphaEnabled);
