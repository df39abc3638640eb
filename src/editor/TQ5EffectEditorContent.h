#pragma once

#include "editor/EffectEditorContent.h"

/**
    The effect editor of this unit (model 17), the one the application
    creates. It decides, by effect type and firmware, which parameter the
    header's type drop-down shows and which one chooses the layout variant
    when a block is selected, and names the Amp's first tab "Tone" from
    firmware 5.03. It reacts to the values reaching the page's controls
    (relabelling, showing, dimming and renumbering others of the page), runs
    the Amp, GraphicEQ and Cab pages' editor-side controls (zero-EQ, mute
    and solo, the cabinet pickers) and re-reads the blocks whose controls
    were renumbered once per servicing.

    Owned by the main content; message thread only.
*/
class TQ5EffectEditorContent : public EffectEditorContent
{
public:
    TQ5EffectEditorContent (const Services& services, EffectEditorHost* host);

    void selectBlock (juce::uint16 blockId, bool requestValues) override;
    void getPageTabName (const EffectPage* page, juce::String& name) override;
    void controlValueReceived (VYXEffectParam* control, const ParamValue& value) override;
    void onAmpSpecialControl (VYXEffectParam* control) override;
    void onCabSpecialControl (VYXEffectParam* control) override;
    void onGraphicEqSpecialControl (VYXEffectParam* control) override;
    void buildCabinetPickerItems (bool factory, bool user, bool legacy, bool scratchpad, bool ignored,
                                  int currentId) override;
    void openCabinetPicker (juce::uint16 pickerControlId) override;
    void serviceRequests() override;

    /** The blocks waiting to be read again in full on the next servicing. */
    const juce::Array<juce::uint16>& getPendingBlockRefresh() const noexcept { return pendingBlockRefresh; }

    /** The label texts of a cabinet bank's count entries: its prefix and the
        number from 1, zero-padded to floor (log10 count) + 1 digits, and two blanks. */
    static juce::StringArray cabinetLabelTexts (int bank, int count);
    /** The level a mic-distance meter shows for a value: 1 / sqrt (v), 0 for
        a value of 0 or below (or not a number). */
    static float inverseRootLevel (float v);
    /** The text colour of an empty cabinet slot that is not the current one. */
    static juce::Colour dimmedEmptySlotColour() { return juce::Colour (0xff6a6d73); }

    /** The two parameter ids selectBlock gives a block of the type on a
        unit of the model and firmware (0xFFFF none); t is the type row's
        selector parameter (-1 none). */
    static void selectorParametersOf (int effectType, int t, int model, juce::uint32 major, juce::uint32 minor,
                                      juce::uint16& typeParameter, juce::uint16& variantParameter);

private:
    void globalValueReceived (VYXEffectParam* control, const ParamValue& value);
    void controllersValueReceived (VYXEffectParam* control, const ParamValue& value);
    void parametricEqValueReceived (VYXEffectParam* control, const ParamValue& value);
    void ampValueReceived (VYXEffectParam* control, const ParamValue& value);
    void cabValueReceived (VYXEffectParam* control, const ParamValue& value);
    void delayOrPitchValueReceived (VYXEffectParam* control, const ParamValue& value);
    void outputValueReceived (VYXEffectParam* control, const ParamValue& value);
    void irPlayerValueReceived (VYXEffectParam* control, const ParamValue& value);
    void looperValueReceived (VYXEffectParam* control, const ParamValue& value);
    void midiBlockValueReceived (VYXEffectParam* control, const ParamValue& value);
    /** Sends command 15 with 1.0 to each parameter of the list, ascending. */
    void zeroParameters (juce::uint16 first, juce::uint16 last);

    juce::Array<juce::uint16> pendingBlockRefresh;

    /** Asks the unit for every value of the shown block (and, for the
        Controllers block, of the modifiers and the preset's switches). */
    void requestShownBlockValues();
};
