#pragma once

#include "model/layouts/VersionControl.h"

#include <vector>

/*  A drawn frame on a layout page (rounded rectangle outline), shown while
    its optional controlling parameter admits the value. No firmware bounds.
*/
class EditorField : public VersionControl
{
public:
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f; // `placement`
    float radius = 0.0f;                        // `radius`
    float strokeWidth = 0.0f;                   // `strokeWidth`
    juce::uint32 strokeColour = 0;              // `strokeColor`, hexadecimal ARGB
    bool hasControllingParameter = false;       // `controllingParamName`
    juce::int16 controllingParameterId = -1;
    juce::StringArray controllingStringValues;  // `controllingParamStrValue`
    std::vector<juce::int16> controllingValues; // `controllingParamValue`
};
