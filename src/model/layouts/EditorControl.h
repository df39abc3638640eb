#pragma once

#include "model/layouts/VersionControl.h"

#include <vector>

/*  One control entry of a layout page: which widget template (type), which
    parameter of which block it drives, and where it sits (row, column,
    offsets or an exact position).

    Parameter ids are the unit's 16-bit ids held as int16, as the layouts
    carry them; ids of editor-side actions (65280 and up) therefore read
    negative here. Use parameterIdAsUnsigned when comparing with the name
    tables. The layout reader creates only QvEditorControl; this base holds
    what every control entry has. Read-only after start-up; message thread.
*/
class EditorControl : public VersionControl
{
public:
    ~EditorControl() override = default;

    /** The entry's parameter id as the unit's unsigned 16-bit id, -1 when absent. */
    int parameterIdAsUnsigned() const noexcept { return hasParameter ? (int) (juce::uint16) parameterId : -1; }

    juce::String name;      // `name`: the label; line breaks allowed
    juce::String nameLong;  // `nameLong`

    bool hasBlock = false;  // `effectName`: another block than the page's own
    juce::uint16 block = 0;

    bool hasParameter = false;       // `parameterName`
    juce::int16 parameterId = -1;

    bool hasModifierParameter = false; // `modifierName`; absent: the entry's own parameter
    juce::int16 modifierParameterId = -1;

    bool dynamicParamInfo = false;   // `dynamicParamInfo`

    juce::int32 type = 0;            // EditorControlType; 0 when none

    juce::int32 row = -1;            // -1 until placed
    juce::int32 column = -1;         // `col`; -1 until placed

    bool hasOffsetX = false;         // `offsetX`: added to the layout's spacing
    juce::int32 offsetX = 0;
    bool hasOffsetY = false;         // `offsetY`
    juce::int32 offsetY = 0;

    bool hasExactPosition = false;   // `positionExact`: overrides offsets and column
    juce::int32 exactX = 0;
    juce::int32 exactY = 0;

    bool hasControllingParameter = false;   // `controllingParamName`
    juce::int16 controllingParameterId = 0;
    juce::StringArray controllingStringValues;   // `controllingParamStrValue`
    std::vector<juce::int16> controllingValues;   // `controllingParamValue`

    std::vector<juce::int16> lockParameters;      // `lock`: non-zero disables the widget
};
