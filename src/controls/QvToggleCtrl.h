#pragma once

#include "widgets/LabelProperties.h"
#include "widgets/ModifierGlyph.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXEffectParam.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXResizableComponent.h"
#include "widgets/VYXToggleButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SkinManager;


/** The on/off switch of a parameter: an image button with its caption
    under it. Its toggle state is the parameter's on/off state.

    Codes: 2 the switch was clicked (read the state with getToggleState),
    1 / 9 a single / double press on the caption or focus by click or Tab,
    3 a right press (or M) while a modifier is attached and allowed, 13 any
    other right press. The page owns it; it owns its switch and caption.
    Message thread only. */
class QvToggleCtrl : public juce::Component,
                     public juce::Button::Listener,
                     public VYXEffectParam_Impl,
                     public VYXResizableComponent
{
public:
    QvToggleCtrl();
    ~QvToggleCtrl() override;

    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, ToggleProperties& properties);
    /** Always makes a toggle; without a switch record it has only its caption. */
    static std::unique_ptr<QvToggleCtrl> createFromSettings (const ToggleProperties& properties);

    void setToggleState (bool on);
    bool getToggleState() const;
    void setTooltip (const juce::String& text);
    /** The accessible title: name (line breaks as blanks), ": On" or ": Off",
        and while a modifier is attached ", Modifier Enabled" or ", Modifier Disabled". */
    void updateTitle();

    VYXDrawableButton* getButton() const noexcept { return button.get(); }
    VYXLabelComponent* getLabel() const noexcept { return label.get(); }

    //==============================================================================
    void showValue (juce::uint16 value, juce::uint16 position, const juce::String& text) override;
    juce::Component* getEventComponent() override { return label.get(); }
    void modifierEnabledChanged() override { updateTitle(); repaint(); }
    void modifierAttachedChanged() override { updateTitle(); repaint(); }
    void enabledChanged() override;
    void updateLabelText() override;
    void updateAccessibleTitle() override { updateTitle(); }

    void buttonClicked (juce::Button*) override;
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    void applyScaleFactor (bool apply) override { applyScaleFactorTo (*this, apply); }
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    bool acceptsPresses() const;

    ModifierGlyph glyph;
    std::unique_ptr<VYXDrawableButton> button;
    std::unique_ptr<VYXLabelComponent> label;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvToggleCtrl)
};

/** The code of a right press: 3 (open the modifier) while a modifier is
    attached, else 13. */
int rightPressCodeOf (const VYXEffectParam& binding);
