#pragma once

#include "device/state/manager/BusyCounter.h"

#include <juce_core/juce_core.h>

#include <functional>

/** What the panels' request/reply mix-in and the batch setter read of the
    application's settings: the busy counter that suspends the device polling,
    the MIDI channel, the first number the unit shows for preset 0 and the
    colour assigned to a preset name.

    The settings object fills one in and keeps it for the life of the
    panels; tests and the tick driver's owner keep their own.
    Message thread only.
*/
struct CommSettings
{
    BusyCounter* busyCounter = nullptr;

    /** MIDI_CHANNEL, 1..16 (0 counts as 1, anything above 16 as 16). */
    int midiChannel = 1;

    /** The preset number offset: the number shown for preset 0. */
    int presetNumberOffset = 0;

    /** The colour assigned to a preset name, ARGB (juce::Colour::getARGB);
        empty when there are no colour assignments (items then carry no colour). */
    std::function<juce::uint32 (const juce::String& name)> colourOfName;
};
