#pragma once

#include "device/link/messages/DeviceMessages.h"
#include "device/link/framing/LinkUtilities.h"

#include <juce_core/juce_core.h>

/*  The maker's range of units as this program knows it: the model table (model
    byte -> product name), the number of presets each model holds, the number of
    messages a preset dump of each model takes, which models can exchange presets,
    and the display of a unit's name and firmware version.

    Everything here is a pure function over its arguments and may be called
    from any thread.
*/

/** The model table, in the order the maker numbers its range; ends with id -1.
    The row for this unit, 17, reads "TQ5". */
extern const IdTextEntry deviceModelTable[];

/** The product name of a model byte; empty when the byte is not in the table. */
juce::String deviceModelName (int model);

/** Preset slots of the unit described by info (and, when known, its system
    information); -1 when neither gives a count. */
int presetCountForModel (const DeviceInfo& info, const SystemInfo* systemInfo = nullptr);

/** Messages a whole preset dump takes for the given model byte; -1 when the
    model is not one of the known families. */
int presetDumpMessageCountForModel (int model);

/** True when a preset of model a can be used on model b; needsConversion tells
    whether it must be translated first. */
bool isModelCompatible (int modelA, int modelB, bool& needsConversion);

/** The unit's product name and firmware version text. Returns false (still
    filling both texts) when the model byte is not in the table. */
bool formatDeviceNameAndVersion (const DeviceInfo& info, juce::String& name, juce::String& version,
                                 const SystemInfo* systemInfo = nullptr);
