#pragma once

#include <juce_core/juce_core.h>

/** One row of a model table: blocks, layouts or a connected unit of
    `model` are taken from that firmware on. A table ends with a row whose
    model is -1. */
struct DeviceModelRequirement
{
    juce::int32 model = -1;
    juce::int32 firmwareMajor = 0;
    juce::int32 firmwareMinor = 0;
    juce::int32 needsConversion = 0;
};
