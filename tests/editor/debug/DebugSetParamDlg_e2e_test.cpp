// The raw parameter dialog against the simulated unit on a pty: the entries
// go out as one command message and the unit's answer comes back as numbers
// and text.
#include "device/link/framing/TrevCommand.h"
#include "device/link/transport/MidiProcessing.h"
#include "editor/debug/DebugSetParamDlg.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
TEST (DebugSetParamDlgE2E, SetSendsTheRawCommandAndShowsTheUnitsAnswer)
{
    sim::SimulatedUnit unit;
    sim::PtyServer server { unit };
    ASSERT_TRUE (server.start()) << server.getLastError();
    const auto path = server.getSlavePath();
    platform::SerialPortList::addExtraPort (path);
    MidiProcessing midi;
    midi.setSerialPortsEnabled (true);
    midi.rescanDevices();
    ASSERT_TRUE (midi.openPorts (path, path, true));
    ASSERT_TRUE (midi.getPorts().waitForSerialOpen (2000));
    BusyCounter busy;
    CommSettings settings;
    settings.busyCounter = &busy;

    {
        DebugSetParamDlg dialog ({ &midi, nullptr, &settings, nullptr });
        dialog.setModelByte (17);
        dialog.getBlockEntry().setText ("66");
        dialog.getParameterEntry().setText ("1");
        dialog.getCommandEntry().setText (juce::String ((int) TREV_GET_PARAM_TEXT));
        dialog.getValueEntry().setText ("0");
        dialog.buttonClicked (&dialog.getSetButton());

        // The dialog's own timer services the reply.
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return dialog.getAnswer().getText().isNotEmpty(); }, 5000));
        const auto lines = juce::StringArray::fromLines (dialog.getAnswer().getText());
        ASSERT_EQ (lines.size(), 3) << dialog.getAnswer().getText();
        EXPECT_TRUE (lines[0].startsWith ("f: "));
        EXPECT_TRUE (lines[1].startsWith ("n: "));

        bool seen = false;
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && e.command == TREV_GET_PARAM_TEXT)
                seen = e.block == 66 && e.parameter == 1;
        EXPECT_TRUE (seen);
    }

    midi.closePorts();
    platform::SerialPortList::removeExtraPort (path);
    server.stop();
}
} // namespace
