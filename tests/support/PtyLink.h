#pragma once

#include "device/link/transport/MidiProcessing.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace testsupport
{
/** Serves the server's simulated unit on a pseudo-terminal, lists it as a
    serial port and opens the transport on it, waiting within the shared
    budget for the serial port to open; `path` gets the port's path.
    Header-only: the test binary links the simulated unit. */
inline ::testing::AssertionResult openLinkOnPty (sim::PtyServer& server, MidiProcessing& midi, juce::String& path)
{
    if (! server.start())
        return ::testing::AssertionFailure() << server.getLastError();
    path = server.getSlavePath();
    platform::SerialPortList::addExtraPort (path);
    midi.setSerialPortsEnabled (true);
    midi.rescanDevices();
    if (! midi.openPorts (path, path, true))
        return ::testing::AssertionFailure() << "the transport did not open " << path;
    if (! midi.getPorts().waitForSerialOpen (waitBudgetMs()))
        return ::testing::AssertionFailure() << "the serial port " << path << " did not open";
    return ::testing::AssertionSuccess();
}
} // namespace testsupport
