#pragma once

#include "device/link/messages/DeviceMessages.h"
#include "device/state/manager/DeviceModelRequirement.h"

#include <juce_core/juce_core.h>

/** The editor as the version texts name it: "TQ5-Edit version 1.07.18". */
juce::String editorVersionText();

/** Whether a connected unit's firmware is new enough for this editor, and
    what the user is told when it is not. */
struct FirmwareVerdict
{
    bool compatible = false;
    juce::String title;     // empty when compatible
    juce::String message;
    /** The language-file texts of the title and the message when the verdict
        has them (-1: none); title and message are their built-in texts, with
        "%s" in the message replaced by editorVersionText(). */
    int titleTextId = -1, messageTextId = -1;
};

/** The check run once per connection when "Query device version" ends.
    versionRead false: the unit never told its version ("Unknown device").
    The model is looked up in the table (ended by model -1); the major number
    is compared as reported, beta bit included, so a beta build counts as
    newer than any release of the same number. Pure function. */
FirmwareVerdict checkFirmwareCompatibility (bool versionRead, const DeviceInfo& info,
                                            const DeviceModelRequirement* requirements);
