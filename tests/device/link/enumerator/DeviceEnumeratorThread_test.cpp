/*
 * Feeds a table of filter texts and port entries to the static isPairProbed and compares its
 * answer with the expected flag. A MIDI pair counts when both sides pass their own filters, and an
 * empty filter lets any MIDI port through. A serial port counts only when it is both input and
 * output, whatever the filters say.
 */
#include "device/link/enumerator/DeviceEnumeratorThread.h"

#include <gtest/gtest.h>

TEST (DeviceEnumeratorThread, AScanTriesFilteredMidiPairsAndEachSerialPortAsItsOwnPair)
{
    const PortEntry unitIn { "TQ5", "TQ5", "usb-1-in", PORT_KIND_MIDI };
    const PortEntry unitOut { "TQ5", "TQ5", "usb-1-out", PORT_KIND_MIDI };
    const PortEntry synth { "Synth", "Synth", "usb-2", PORT_KIND_MIDI };
    const PortEntry serialA { "/dev/ttyUSB0", "USB serial", "n/a", PORT_KIND_SERIAL };
    const PortEntry serialB { "/dev/ttyUSB1", "USB serial", "n/a", PORT_KIND_SERIAL };

    struct Case
    {
        const char* what;
        juce::String inputFilter, outputFilter;
        PortEntry input, output;
        bool probed;
    };
    // The filter usb-1 matches no name here; it hits the start of usb-1-in and usb-1-out in the
    // third field, so part of that field is enough.
    const Case cases[] = {
        { "MIDI pair the filters name", "TQ5", "TQ5", unitIn, unitOut, true },
        { "MIDI pair without filters", "", "", synth, synth, true },
        { "MIDI input the filter leaves out", "TQ5", "", synth, unitOut, false },
        { "MIDI output the filter leaves out", "", "TQ5", unitIn, synth, false },
        { "MIDI pair by identifier", "usb-1", "usb-1", unitIn, unitOut, true },
        { "serial port the filters do not name", "TQ5", "TQ5", serialA, serialA, true },
        { "serial port without filters", "", "", serialB, serialB, true },
        { "two serial ports", "", "", serialA, serialB, false },
        { "serial input, MIDI output", "", "", serialA, unitOut, false },
        { "MIDI input, serial output", "", "", unitIn, serialA, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (DeviceEnumeratorThread::isPairProbed (c.inputFilter, c.outputFilter, c.input, c.output), c.probed) << c.what;
}
