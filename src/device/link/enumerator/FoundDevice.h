#pragma once

#include "device/link/messages/DeviceMessages.h"

#include <juce_core/juce_core.h>

/** One unit that answered on a pair of ports during a scan of the
    available-devices dialog: its identity from the version reply, its name
    (empty when it has none or the family does not ask for one) and the two
    ports it answered on, by name and by their index in the transport's port
    lists (-1 when none). A plain record, copied by value; any thread.
*/
struct FoundDevice
{
    DeviceInfo info;
    juce::String name;
    juce::String inputName;
    juce::int32 inputIndex = -1;
    juce::String outputName;
    juce::int32 outputIndex = -1;

    /** The row text of the device list: "Stage - TQ5 (12.00) Ports[ in, out ]",
        or the same from the model name on when the unit has no name. */
    juce::String getRowText() const;
};
