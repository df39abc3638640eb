#include "../MainWindowSim.h"

#include "app/commands/TrevCommandTarget.h"
#include "app/devices/AvailableDevicesOwner.h"
#include "app/devices/DeviceEnumerator.h"
#include "device/link/framing/SysExMessage.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"
#include "support/MessageLoop.h"
#include "support/SimUnitsOnPtys.h"
#include "widgets/VYXPaintedButton.h"

#include <gtest/gtest.h>

namespace
{
/** The main window on its tick, connected to the window's own simulated
    unit, with the devices dialog, its owner and the command target beside
    it, and two more units ("Stage", "Studio") on ptys of their own. */
struct DevicesDialogOnTheWindow : windowtest::WindowSim
{
    void SetUp() override
    {
        WindowSim::SetUp();
        ASSERT_TRUE (units.ok()) << units.getError();
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        ASSERT_TRUE (loadApplicationResources (&skin, *archive, "__components.xml", 2.0));
        midi.rescanDevices();

        makeWindow();
        TrevCommandTarget::Services services;
        services.settings = settings.get();
        target = std::make_unique<TrevCommandTarget> (services);
        target->setCommunicationBlocked = [this] (bool b) { window->setCommunicationBlocked (b); };
        dialog = std::make_unique<TrevDeviceEnumerator> (&skin, &midi);
        owner = std::make_unique<AvailableDevicesOwner> (*dialog, *target);
    }

    void TearDown() override
    {
        owner.reset();
        dialog.reset();
        target.reset();
        WindowSim::TearDown();
    }

    testsupport::SimUnitsOnPtys units { 2, { "Stage", "Studio" } };
    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
    std::unique_ptr<TrevCommandTarget> target;
    std::unique_ptr<TrevDeviceEnumerator> dialog;
    std::unique_ptr<AvailableDevicesOwner> owner;

    /** The row of the unit on that port, -1 when the scan did not list it. */
    int rowOf (const juce::String& port) const
    {
        const auto& devices = dialog->getDevices();
        for (size_t i = 0; i < devices.size(); ++i)
            if (devices[i].inputName == port && devices[i].outputName == port)
                return (int) i;
        return -1;
    }
};
} // namespace

TEST_F (DevicesDialogOnTheWindow, AfterConnectTheWindowsTickConnectsToTheChosenUnit)
{
    ASSERT_TRUE (connectAndInitialise());
    ASSERT_EQ (midi.getPorts().getOpenInputEntry().name, path);

    // The configured names filter the MIDI ports; every serial port is
    // tried: the window's own unit is listed beside the two extra ones.
    settings->midiIn = settings->midiOut = testsupport::SimUnitsOnPtys::namePrefix();
    owner->showAvailableDevices();
    tick();
    EXPECT_TRUE (window->isCommunicationBlocked());
    EXPECT_FALSE (window->isConnected());

    // The window keeps ticking while the probe thread scans; its clock runs
    // slower than real time, so a probe's time-out stays far from a slow pty.
    realMsPerTick = 100;
    ASSERT_TRUE (tickUntil ([&] { return ! dialog->isProbing() && ! dialog->isTimerRunning(); }));
    realMsPerTick = 3;
    ASSERT_EQ (dialog->getDevices().size(), 3u);
    EXPECT_GE (rowOf (path), 0);
    EXPECT_GE (rowOf (units.path (0)), 0);
    const int studio = rowOf (units.path (1));
    ASSERT_GE (studio, 0);
    ASSERT_EQ (dialog->getDevices()[(size_t) studio].name, "Studio");
    EXPECT_TRUE (window->isCommunicationBlocked());

    // Only the probe thread talked to the scanned units: no poll or other
    // request of the editor reached them while the dialog held the ports.
    for (size_t k = 0; k < units.size(); ++k)
        for (const auto& entry : units.unit (k).getRequestLog())
            EXPECT_TRUE (entry.opcode == OP_QUERY_MODEL || entry.opcode == OP_QUERY_VERSION
                         || (entry.isCommand && entry.parameter == 1334))
                << "unit " << k << " got opcode " << (int) entry.opcode << " command " << (int) entry.command;

    const auto ownRequests = unit.getTotalRequestCount();
    units.unit (0).clearRequestLog();
    units.unit (1).clearRequestLog();
    dialog->getListBox()->selectRow (studio);
    dialog->getConnectButton()->triggerClick();
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return dialog->getResult() == DeviceEnumerator::resultChosen; }));
    EXPECT_FALSE (window->isCommunicationBlocked());
    EXPECT_EQ (settings->midiIn, units.path (1));

    // The tick opens the chosen pair by its indexes and the editor connects to it.
    ASSERT_TRUE (connectAndInitialise());
    EXPECT_EQ (midi.getPorts().getOpenInputEntry().name, units.path (1));
    EXPECT_EQ (midi.getPorts().getOpenOutputEntry().name, units.path (1));
    EXPECT_GE (units.unit (1).countRequests (OP_QUERY_VERSION), 1);
    EXPECT_EQ (manager->getDeviceName(), "Studio");
    EXPECT_EQ (unit.getTotalRequestCount(), ownRequests);
    EXPECT_EQ (units.unit (0).getRequestCount(), 0u);
}

TEST_F (DevicesDialogOnTheWindow, AScanOfAnotherModelLeavesTheConnectionSpeakingToItsOwnUnit)
{
    // Connected to the window's model-17 unit; the scan meets a model-16 unit
    // on another port. Nothing the connection sends, during the scan or after
    // it, may carry the scanned unit's model byte.
    ASSERT_TRUE (connectAndInitialise());
    // The model-16 unit is the last one probed: its port is listed last,
    // after the window's own.
    platform::SerialPortList::removeExtraPort (units.path (1));
    platform::SerialPortList::addExtraPort (units.path (1), "TQ5 simulator 2");
    auto identity = units.unit (1).getIdentity();
    identity.model = 16;
    units.unit (1).setIdentity (identity);
    unit.clearRequestLog();

    settings->midiIn = settings->midiOut = testsupport::SimUnitsOnPtys::namePrefix();
    owner->showAvailableDevices();
    tick();
    EXPECT_TRUE (window->isCommunicationBlocked());
    realMsPerTick = 100;
    ASSERT_TRUE (tickUntil ([&] { return ! dialog->isProbing() && ! dialog->isTimerRunning(); }));
    realMsPerTick = 3;
    ASSERT_EQ (dialog->getDevices().size(), 3u);
    const int other = rowOf (units.path (1));
    ASSERT_EQ (other, 2);
    EXPECT_EQ (dialog->getDevices()[(size_t) other].info.model, 16);
    EXPECT_EQ (units.unit (1).countRequests (OP_QUERY_VERSION), 1);

    // Cancelled, the window goes back to its own unit and works with it.
    settings->midiIn = settings->midiOut = path;
    dialog->getCancelButton()->triggerClick();
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return dialog->getResult() == DeviceEnumerator::resultCancelled; }));
    ASSERT_TRUE (connectAndInitialise());
    // Two status polls of its own unit later, a request for the other would
    // have gone out ahead of the second.
    ASSERT_TRUE (tickUntilStatusPolledTwice());

    const auto log = unit.getRequestLog();
    ASSERT_FALSE (log.empty());
    for (const auto& entry : log)
    {
        if (entry.opcode != OP_QUERY_MODEL)
        {
            EXPECT_EQ (entry.model, 0x11) << entry.describe();
        }
    }
    EXPECT_GE (unit.countRequests (OP_QUERY_VERSION), 1);
}
