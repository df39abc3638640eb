#pragma once

#include "widgets/LabelProperties.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXLabelComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SkinManager;

/** The cab number readout's template: size, the "#" caption (child "label")
    and the value field (child "readout"). */
struct CabNumReadoutProperties
{
    juce::Rectangle<int> bounds;
    LabelProperties label;
    ReadoutProperties readout;
    bool hasReadout = false;
};

/** The number of the cabinet a cab slot uses, typed by the user: up to four
    digits, shown one more than the parameter's value (cabinets count from 1
    on the screen, from 0 in the unit).

    An entry is taken only when it is a number from 1 up; an empty entry or
    0 is ignored (no code), and a number past the bank is taken as the last
    cabinet of the bank, so the page never sends a slot the bank lacks.

    Codes: 10 a number was typed (getValue is the slot), 1 a press on the
    field or focus by click or Tab, 3 / 13 a right press, 5-8 wheel and
    arrow steps. Nothing while it or its parent is disabled. Message thread. */
class CabNumReadout : public juce::Component,
                      public juce::ChangeListener,
                      public VYXEffectParam_Impl,
                      public VYXResizableComponent
{
public:
    static constexpr int valueOffset = 1;
    static constexpr int maxDigits = 4;

    CabNumReadout();
    ~CabNumReadout() override;

    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, CabNumReadoutProperties& properties);
    static std::unique_ptr<CabNumReadout> createFromSettings (const CabNumReadoutProperties& properties);

    void setReadout (const ReadoutProperties& properties);
    void setLabel (const LabelProperties& properties);
    /** The text shown; the owner shows the value plus one. */
    void setDisplayText (const juce::String& text);
    /** How many cabinets the bank holds (typed numbers are limited to it). */
    void setBankSize (int cabinets) noexcept { bankSize = juce::jmax (1, cabinets); }
    int getBankSize() const noexcept { return bankSize; }

    /** The cabinet number an entry stands for (1..bank size), or 0 when the
        entry is to be ignored. */
    static int cabinetOfEntry (const juce::String& text, int bankSize);

    TolmFxReadout* getReadout() const noexcept { return readout.get(); }
    VYXLabelComponent* getLabel() const noexcept { return label.get(); }

    juce::uint16 getValue() override;
    float getFloatValue() override;
    bool isReadoutBeingEdited() override;
    juce::String getReadoutText() override;
    void showValue (juce::uint16 value, juce::uint16 position, const juce::String& text) override;
    void updateLabelText() override {}

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void enablementChanged() override;
    void applyScaleFactor (bool apply) override;

private:
    std::unique_ptr<VYXLabelComponent> label;
    std::unique_ptr<TolmFxReadout> readout;
    int bankSize = 9999;
    int enteredCabinet = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CabNumReadout)
};
