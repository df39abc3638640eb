#pragma once

#include "footcontroller/dialogs/KpDialogFrame.h"

#include <vector>

/**
    A foot-controller dialog whose controls come from a page of the
    foot-controller layouts (effect type 56): at each opening it builds them
    through the control factory from the first page numbered 0 of its variant
    that the firmware admits, keeping of the page's own controls and its
    Parameters rows those the firmware admits (version bounds compare major,
    then minor number; the beta flag is not part of the major number), and
    deletes them when it closes. Each control stands at the panel's corner
    plus 28 (the title bar) plus its page position.

    A missing variant, page or page layout builds nothing; an entry the
    factory refuses is left out. A close request is refused while a readout
    is being typed into. The poll asks each control's value with its text
    (command 26) when the gate allows it; the value-with-text and modifier
    replies are shown in the control of their parameter id (the first one;
    the block is not compared), and a reply that finds no control (after
    closing) is dropped. Message thread only.
*/
class KpPageDialog : public KpDialogFrame
{
public:
    static constexpr int footControllerType = 56;
    static constexpr juce::uint16 footControllerBlock = 199;

    KpPageDialog (const KpDialogServices& services, const juce::String& sectionName, const juce::String& variantName,
                  int defaultWidth, int defaultHeight);
    ~KpPageDialog() override;

    /** Builds the controls for the firmware (major without the beta flag). */
    void buildControls (juce::uint32 major, juce::uint32 minor);
    void clearControls();
    void closeDialog() override;

    const std::vector<VYXEffectParam*>& getControls() const noexcept { return controls; }
    /** The first control of that parameter, null when none. */
    VYXEffectParam* findControl (juce::uint16 parameterId) const;

    void onParameterValue (const ParamValue& v) override;
    void onModifierValue (juce::uint16 block, juce::uint16 parameter, juce::int32 value) override;

protected:
    /** Shows the dialog, takes the focus and builds its controls. */
    void openFor (juce::uint32 major, juce::uint32 minor);
    void poll() override;
    bool isCloseRefused() override;
    VYXEffectParam* controlOf (juce::ChangeBroadcaster* source) override;
    /** Asks the control's value; the devices dialog asks its versions as integers. */
    virtual void requestValue (VYXEffectParam& control);
    /** Shows a reply (the devices dialog rewrites its version texts first). */
    virtual void showReply (const ParamValue& v);

private:
    const juce::String variantName;
    std::vector<VYXEffectParam*> controls;   // owned; deleted by clearControls
};
