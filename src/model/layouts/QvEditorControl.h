#pragma once

#include "model/layouts/EditorControl.h"

/*  The control entry of this unit: EditorControl plus the graph, marker,
    section-label, knob-direction, message and label-colour settings the
    unit's widgets read. The layout reader creates only this class.
*/
class QvEditorControl : public EditorControl
{
public:
    static constexpr int knobForward = 0;
    static constexpr int knobReverse = -1;
    static constexpr int knobBipolar = 1;

    static constexpr int noMessage = -1;
    static constexpr int MESSAGE_TOGGLE = 14;
    static constexpr int MESSAGE_EXECUTE = 16;

    std::vector<juce::int32> graphIndices;   // `graphIndex`
    bool graphOScope = false;                // `graphOScope`
    juce::int16 graphMarkerX = -1;           // `graphMarkerX`
    juce::int16 graphMarkerY = -1;           // `graphMarkerY`
    float minDb = 0.0f;                      // `min_dB`
    float maxDb = 0.0f;                      // `max_dB`
    bool useMarker = false;                  // `useMarker`
    juce::uint32 markerColour = 0;           // `markerColor`, ARGB
    juce::int32 sectionLabelColumnCount = 0; // `sectionLabel_col_count`
    juce::int32 sectionLabelPixelCount = 0;  // `sectionLabel_pixel_count`
    juce::int32 separatorHeight = 0;         // `seperator_height`
    juce::int32 knobDirection = knobForward; // `knobDirection`
    juce::String disabledText;               // `disabledText`
    juce::int32 message = noMessage;         // `message`

    bool hasSecondaryParameter = false;      // `secondaryParameterName`
    juce::int16 secondaryParameterId = -1;

    bool dynamicParamId = false;             // `dynamicParamId`
    juce::int16 dynamicParameterId = -1;     // parameter id + offset, fixed when read

    juce::int16 parameterOffset = 0;         // `parameterOffset`: member of a _BEGIN run

    juce::String attributedText;             // `labelAttributed`: the reader leaves it empty
    juce::int32 attributedWidth = 0;         // and both sizes 0 (the label measures itself)
    juce::int32 attributedHeight = 0;

    bool hasLabelColour = false;             // `ctrl_label_color`
    juce::uint32 labelColour = 0;
};
