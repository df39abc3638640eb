// The firmware tool as the editor opens it, on the editor's own ports to the
// simulated unit on a pty: it asks the unit who it is (functions 0x08 and
// 0x47 for model 17) over them, and the editor asks nothing meanwhile.

#include "MainWindowSim.h"

#include "app/FirmwareToolOpening.h"
#include "firmware_tool/ui/VantrelBotSkin.h"
#include "firmware_tool/ui/VantrelBotWindow.h"

#include <algorithm>

using namespace windowtest;

TEST_F (WindowSim, TheToolAsksTheUnitOverTheEditorsPortsAndTheEditorWaits)
{
    makeWindow();
    ASSERT_TRUE (connectAndInitialise());
    juce::String in, out;
    midi.getInputPortName (true, in);
    midi.getOutputPortName (true, out);
    const bool serial = midi.areSerialPortsEnabled();
    auto session = makeFirmwareToolFactory (&midi, vantrelBotSkinArchive()) (in, out);
    ASSERT_NE (session, nullptr);
    content->dialog = &session->getPanel();
    content->toolOpen = true;
    unit.clearRequestLog();

    auto& dialog = dynamic_cast<VantrelBotWindow&> (session->getPanel()).getDialog();
    const auto asked = [&] (int opcode) {
        const auto log = unit.getRequestLog();
        return std::any_of (log.begin(), log.end(), [&] (const auto& e) { return e.opcode == opcode && e.model == 17; });
    };
    ASSERT_TRUE (tickUntil ([&] {
        dialog.timerCallback();
        return dialog.deviceMatches && dialog.sysInfoValid;
    }));
    EXPECT_TRUE (asked (0x08));
    EXPECT_TRUE (asked (0x47));
    EXPECT_TRUE (midi.isInputOpen() && midi.isOutputOpen());
    // Nothing but the tool's own requests reached the unit.
    for (const auto& e : unit.getRequestLog())
        EXPECT_TRUE (e.opcode == 0x08 || e.opcode == 0x47) << e.opcode;

    // Choosing the unit again in the device menu keeps the editor's ports.
    int id = 0;
    for (const auto& item : dialog.makeDeviceMenu())
        if (item.kind == ToolMenuItem::Kind::item && item.text == "TQ5")
            id = item.id;
    ASSERT_NE (id, 0);
    dialog.deviceMenuChosen (id);
    ASSERT_TRUE (tickUntil ([&] {
        dialog.timerCallback();
        return dialog.deviceMatches;
    }));
    EXPECT_TRUE (midi.isInputOpen() && midi.isOutputOpen());

    // The editor's serial-port setting is its own again once the tool goes.
    content->dialog = nullptr;
    content->toolOpen = false;
    session.reset();
    EXPECT_EQ (midi.areSerialPortsEnabled(), serial);
    ASSERT_TRUE (connectAndInitialise());
}
