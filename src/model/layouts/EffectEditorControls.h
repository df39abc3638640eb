#pragma once

#include "model/layouts/EffectVariant.h"

/*  The layout set of one effect type: its variants and the parameters whose
    arriving values make the effect editor choose the variant and page again.

    Variant choice (findValidVariant): among the variants valid for the
    firmware, in list order, the first whose value set holds the value; else
    the first with an empty value set; else the first valid one; none when no
    variant is valid. findVariantByValue makes the same choice over all
    variants without the firmware test. Read-only after start-up; message thread.
*/
class EffectEditorControls
{
public:
    EffectVariant* findValidVariant (juce::int32 value, juce::uint32 major, juce::uint32 minor) const;
    EffectVariant* findVariantByValue (juce::int32 value) const;

    /** An empty name gives the first variant; otherwise the first whose name
        equals the text ignoring case; nullptr for no match or no variants. */
    EffectVariant* findVariant (const juce::String& name) const;

    /** Takes ownership and appends unless findVariant finds one of the same
        name; a refused variant is deleted and false returned. */
    bool addVariant (EffectVariant* variant);

    bool listsParameter (juce::int16 parameterId) const;

    juce::int32 effectTypeIndex = 0;
    juce::String name;                        // the `EditorControls` name
    std::vector<juce::int16> parameters;      // `parameters`; duplicates allowed
    juce::OwnedArray<EffectVariant> variants;
};
