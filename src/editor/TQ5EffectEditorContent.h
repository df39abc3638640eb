#pragma once

#include "editor/EffectEditorContent.h"

/**
    The effect editor of this unit (model 17), the one the application
    creates. It decides, by effect type and firmware, which parameter the
    header's type drop-down shows and which one chooses the layout variant
    when a block is selected, and names the Amp's first tab "Tone" from
    firmware 5.03.

    Owned by the main content; message thread only.
*/
class TQ5EffectEditorContent : public EffectEditorContent
{
public:
    TQ5EffectEditorContent (const Services& services, EffectEditorHost* host);

    void selectBlock (juce::uint16 blockId, bool requestValues) override;
    void getPageTabName (const EffectPage* page, juce::String& name) override;

    /** The two parameter ids selectBlock gives a block of the type on a
        unit of the model and firmware (0xFFFF none); t is the type row's
        selector parameter (-1 none). */
    static void selectorParametersOf (int effectType, int t, int model, juce::uint32 major, juce::uint32 minor,
                                      juce::uint16& typeParameter, juce::uint16& variantParameter);

private:
    /** Asks the unit for every value of the shown block (and, for the
        Controllers block, of the modifiers and the preset's switches). */
    void requestShownBlockValues();
};
