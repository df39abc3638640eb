#pragma once

#include "model/layouts/ControlTable.h"
#include "model/layouts/EditorField.h"
#include "model/layouts/EditorImage.h"

/*  One page (tab) of a block's layout variant. Pages of one variant that
    share a page number are alternatives of one tab; the effect editor shows
    the first that is valid for the firmware and whose controlling parameter
    is absent or admits its current value (isShownForValue).

    Owns its three control lists (own controls, Parameters rows, Mixer rows),
    its tables, images and fields. Read-only after start-up; message thread.
*/
class EffectPage : public VersionControl
{
public:
    /** False without a controlling parameter; true with an empty value set;
        else whether the value is in the set. */
    bool isShownForValue (juce::int16 value) const;

    bool hasControllingParameter() const noexcept { return controllingParameterId != -1; }

    /** Adds a value unless present; false when it was present. */
    bool addValue (juce::int16 value);

    juce::String name;                 // the tab text
    juce::int32 pageNumber = 0;        // `pageNum`, else the ordinal in its variant
    juce::int32 layout = 0;            // PageLayoutId; 0 when the document named none known
    juce::String typeContains;         // `typeContains`, as written
    juce::uint16 block = 0;            // `effectName`; 0 when absent
    juce::int8 graphIndex = 0;         // `graphIndex`

    juce::OwnedArray<EditorControl> controls;          // direct EditorControl children
    juce::OwnedArray<EditorControl> parameterControls; // `Parameters` rows
    juce::OwnedArray<EditorControl> mixerControls;     // `Mixer` rows
    juce::OwnedArray<ControlTable> tables;             // of Parameters and Mixer
    juce::OwnedArray<EditorImage> images;
    juce::OwnedArray<EditorField> fields;

    juce::int16 controllingParameterId = -1;   // `parameterName`; -1 when none
    std::vector<juce::int16> values;           // `value`: ordered, no duplicates
    bool showBlockLibrary = true;              // `show_block_library`
};
