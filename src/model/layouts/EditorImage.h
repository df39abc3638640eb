#pragma once

#include "model/layouts/VersionControl.h"

#include <vector>

/*  A picture on a layout page: a skin image name and its placement, shown
    while its optional controlling parameter admits the value. No firmware bounds.
*/
class EditorImage : public VersionControl
{
public:
    juce::String image;                         // `image`: a skin image name
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f; // `placement`
    bool hasControllingParameter = false;       // `controllingParamName`
    juce::int16 controllingParameterId = -1;
    juce::StringArray controllingStringValues;  // `controllingParamStrValue`
    std::vector<juce::int16> controllingValues; // `controllingParamValue`
};
