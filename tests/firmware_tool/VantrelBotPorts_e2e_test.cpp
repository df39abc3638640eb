// The tool's ports end to end: simulated units on ptys listed as serial
// ports, the transport on them, and the tool choosing ports by name as the
// editor hands them over or as its menus choose them.
#include "firmware_tool/ComponentComm.h"
#include "firmware_tool/TQ5Device.h"
#include "firmware_tool/ToolTestFiles.h"
#include "firmware_tool/VantrelBotCore.h"

#include "device/link/messages/DeviceModels.h"
#include "platform/Clock.h"
#include "support/MessageLoop.h"
#include "support/SimUnitsOnPtys.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>

namespace
{
/** The ticked lines of a menu. */
juce::String describeTicked (const ToolMenu& menu)
{
    juce::StringArray ticked;
    for (const auto& item : menu)
        if (item.ticked)
            ticked.add (item.text);
    return ticked.joinIntoString ("|");
}

// Joins the two halves over one MidiProcessing: VantrelBotCore selects the ports, ComponentComm
// sends requests and hands back replies. The overrides below pass those replies into the core's
// state, which is what makes deviceInfoValid and sysInfoValid change.
struct Tool : VantrelBotCore, ComponentComm
{
    Tool (MidiProcessing& midi, ToolSettings& settings, Services services)
        : VantrelBotCore (&midi, settings, std::move (services)), ComponentComm (&midi)
    {
    }

    void dropCachedFeedResult() override { ++feedResultsDropped; }
    void handleDeviceInfoReply (DeviceInfo& info, bool ok) override { storeDeviceInfo (info, ok); }
    void handleStatusReply (SystemInfo& info, bool ok) override { storeSysInfo (info, ok); }

    // Starts at 0 with each new Tool, so a test that rebuilds the tool can expect the same count
    // in every round.
    int feedResultsDropped = 0;
};

// Two simulated units and one real transport. The tool is created by the tests, not by SetUp,
// because some need ports open before it exists or a new tool per round.
struct ToolPortsE2E : ::testing::Test
{
    testsupport::SimUnitsOnPtys units { 2 };
    testsupport::TempFolder temp;
    ToolSettings settings { temp.folder };
    MidiProcessing midi;
    TQ5Device descriptor;
    std::unique_ptr<Tool> tool;
    // The text of the menu line that showMenu picks. It is read when the menu opens, so a test may
    // change it after makeTool().
    juce::String menuChoice = "TQ5";

    void SetUp() override
    {
        ASSERT_TRUE (units.ok()) << units.getError();
        // Serial ports have to be enabled before the rescan, or the ptys would not be listed.
        midi.setSerialPortsEnabled (true);
        midi.rescanDevices();
    }

    void makeTool()
    {
        VantrelBotCore::Services services;
        // Answers at once, inside the call, with the id of the matching line. Headings and
        // separators are passed over even if their text matches, and 0 reports that nothing was
        // chosen.
        services.showMenu = [this] (const ToolMenu& menu, std::function<void (int)> chosen) {
            for (const auto& item : menu)
                if (item.kind == ToolMenuItem::Kind::item && item.text == menuChoice)
                    return chosen (item.id);
            chosen (0);
        };
        tool = std::make_unique<Tool> (midi, settings, services);
        tool->addDevice (&descriptor);
    }

    void TearDown() override
    {
        // The tool goes first because it works on midi, whose ports are closed after it.
        tool.reset();
        midi.closePorts();
    }

    /** Services the queue, as the tool's tick does, until done. */
    bool serviceUntil (const std::function<bool()>& done)
    {
        // Replies are processed before the pending file, so a reply that completes the
        // identification can release the file in the same pass. The condition is checked last and
        // sees the result of both.
        return testsupport::pumpUntil ([&] {
            tool->processReplies();
            tool->servicePendingFile();
            return done();
        });
    }

    // Selecting a serial port does not mean it is open yet, so tests that talk to a unit wait here
    // first.
    bool waitForOpenSerial() { return midi.getPorts().waitForSerialOpen (testsupport::waitBudgetMs()); }
};

TEST_F (ToolPortsE2E, TheEditorsPortsOpenByNameAndStartTheTransportOnlyWhenBothDo)
{
    makeTool();
    struct Case
    {
        const char* name;
        juce::String input, output;
        bool runs;
    };
    // The cases run in order on one tool. The first leaves the transport running, so the second
    // must also stop it, not merely fail to start it.
    const Case cases[] = {
        { "both on the unit's pty", units.path (0), units.path (0), true },
        { "the output missing", units.path (0), temp.folder.getChildFile ("gone").getFullPathName(), false },
        { "no output named", units.path (0), {}, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Selecting succeeds even when a port cannot be opened: the model is set to 17 in the
        // failing cases too, and only the transport stays off.
        ASSERT_TRUE (tool->selectEditorDevice (c.input, c.output));
        EXPECT_EQ (midi.isThreadRunning(), c.runs);
        EXPECT_EQ (tool->model, 17);
    }

    // The last case left the transport stopped, so both ports are opened again before the input is
    // taken away.
    ASSERT_TRUE (tool->selectEditorDevice (units.path (0), units.path (0)));
    ASSERT_TRUE (midi.isThreadRunning());
    tool->selectInputPort (VantrelBotCore::noPort);
    EXPECT_FALSE (midi.getPorts().hasOpenInput());
    EXPECT_FALSE (midi.isThreadRunning());
    EXPECT_EQ (tool->inputPort, VantrelBotCore::noPort);
    EXPECT_EQ (describeTicked (tool->makePortMenu (true)), "<< none >>");
}

TEST_F (ToolPortsE2E, OfTwoLinksTheNamedOneOpensNotTheFirstSerialPort)
{
    makeTool();
    // Uses the second unit on purpose: code that took the first serial port it found would pass
    // with unit 0.
    ASSERT_TRUE (tool->selectEditorDevice (units.path (1), units.path (1)));
    ASSERT_TRUE (waitForOpenSerial());
    EXPECT_EQ (midi.getPorts().getOpenInputEntry().name, units.path (1));

    ASSERT_NE (tool->requestDeviceInfo (17), nullptr);
    // An empty queue alone does not prove an answer, so deviceMatches is checked after it and the
    // units' own counters show which link carried the request.
    ASSERT_TRUE (serviceUntil ([&] { return tool->getPendingRequests().empty(); }));
    EXPECT_TRUE (tool->deviceMatches);
    EXPECT_EQ (units.unit (1).countRequests (OP_QUERY_VERSION), 1);
    EXPECT_EQ (units.unit (0).countRequests (OP_QUERY_VERSION), 0);

    // The port menu ticks the open port by its name: every serial entry
    // carries the same identifier.
    const auto menu = tool->makePortMenu (false);
    // The ticks are counted because a match by identifier would tick both units' lines, the right
    // one among them.
    int ticked = 0;
    for (const auto& item : menu)
        if (item.ticked)
        {
            ++ticked;
            EXPECT_EQ (item.text, units.path (1));
        }
    EXPECT_EQ (ticked, 1);
}

TEST_F (ToolPortsE2E, InsideTheEditorTheDeviceMenuKeepsTheEditorsPorts)
{
    // One round for each state of the editor's serial switch. The tool must work in both and leave
    // the switch as it was.
    for (const bool editorListsSerial : { false, true })
    {
        SCOPED_TRACE (editorListsSerial ? "serial ports on in the editor" : "serial ports off in the editor");
        midi.setSerialPortsEnabled (true);
        midi.rescanDevices();
        // Opened before the tool exists, as the editor would have done. The switch is set only
        // afterwards, so in the first round a serial port is open while serial ports are off.
        ASSERT_TRUE (midi.openPorts (units.path (0), units.path (0), true));
        ASSERT_TRUE (waitForOpenSerial());
        midi.setSerialPortsEnabled (editorListsSerial);
        makeTool();
        // Keeps a device choice from opening ports by itself; the ones the editor handed over have
        // to stay.
        tool->autoOpenPorts = false;
        ASSERT_TRUE (tool->selectEditorDevice (units.path (0), units.path (0)));
        ASSERT_TRUE (waitForOpenSerial());
        // The unit's counter runs on through both rounds, so the later check compares against this
        // value and not against 1.
        const int asked = units.unit (0).countRequests (OP_QUERY_VERSION);

        // showMenu answers with "TQ5" immediately, so the choice has already been carried out when
        // the checks begin.
        tool->showDeviceMenu();
        EXPECT_EQ (tool->feedResultsDropped, 1);
        EXPECT_EQ (tool->model, 17);
        EXPECT_TRUE (midi.getPorts().hasOpenInput());
        EXPECT_TRUE (midi.getPorts().hasOpenOutput());
        EXPECT_TRUE (midi.isThreadRunning());

        ASSERT_NE (tool->requestDeviceInfo (17), nullptr);
        ASSERT_TRUE (serviceUntil ([&] { return tool->deviceInfoValid; }));
        EXPECT_EQ (units.unit (0).countRequests (OP_QUERY_VERSION), asked + 1);

        tool.reset();
        // Checked after the tool is gone, since its destruction is the last point at which it
        // could change the switch.
        EXPECT_EQ (midi.areSerialPortsEnabled(), editorListsSerial);
        midi.closePorts();
    }
}

TEST_F (ToolPortsE2E, ReceiveModeWithADescriptorWithoutTheInputClosesThePorts)
{
    struct OutputOnly : vqDevice
    {
        explicit OutputOnly (const juce::String& path)
        {
            // Only the output is declared. The test relies on usesMidiInput being off unless a
            // descriptor sets it.
            capabilities.usesMidiOutput = true;
            // The pty's path stands for both port names, so selecting entry 30 finds a port that
            // really exists.
            addEntry ({ 30, "Output Only", path, path, false, 0, false });
        }
        ToolFileKind validateFile (const juce::MemoryBlock&, juce::String&) override { return FILE_UNRECOGNISED; }
        vqPanel* getBackupPanel() override { return nullptr; }
        bool prepareSend (const juce::String&, const juce::MemoryBlock&, TransferPlan&) override { return false; }
        void collectBackupItems() override {}
        SysExTransactionPtr buildBackupPlan (BackupStep&) override { return nullptr; }
    } outputOnly (units.path (0));

    makeTool();
    tool->addDevice (&outputOnly);
    ASSERT_TRUE (tool->selectDevice (30));
    ASSERT_TRUE (midi.getPorts().hasOpenOutput());
    tool->setMode (false);
    // Receive mode needs the input, so the selection is dropped together with its ports, including
    // the output that was open a moment ago.
    EXPECT_EQ (tool->model, VantrelBotCore::noModel);
    EXPECT_FALSE (midi.getPorts().hasOpenOutput());
    EXPECT_FALSE (midi.getPorts().hasOpenInput());
}
} // namespace

namespace
{
TEST_F (ToolPortsE2E, AFileHandedOverBeforeTheUnitAnsweredLoadsOnceItHas)
{
    const auto file = temp.folder.getChildFile ("early.syx");
    const auto preset = tooltest::preset();
    ASSERT_TRUE (file.replaceWithData (preset.getData(), preset.getSize()));

    struct Case
    {
        const char* name;
        bool silent;
    };
    // The two ways a held file gets loaded: after the replies, which come 1 s late and well within
    // the wait, or after the full wait when none comes.
    for (const auto& c : { Case { "replies held back 1 s", false }, Case { "a silent unit", true } })
    {
        SCOPED_TRACE (c.name);
        auto knobs = units.unit (0).getFaultKnobs();
        // With the largest int as the count, the silent unit never runs out of replies to drop.
        // Setting 0 turns the fault off.
        knobs.dropReplies = c.silent ? std::numeric_limits<int>::max() : 0;
        units.unit (0).setFaultKnobs (knobs);
        units.unit (0).setReplyDelay (c.silent ? 0 : 1000);

        makeTool();
        ASSERT_TRUE (tool->selectEditorDevice (units.path (0), units.path (0)));
        ASSERT_TRUE (waitForOpenSerial());
        tool->requestLoadFile (file.getFullPathName());
        ASSERT_TRUE (tool->pendingFile);
        // Taken from the tool itself, so the elapsed time below is measured from the very start of
        // the wait.
        const auto since = tool->pendingFileSinceMs;
        // Both requests are needed, as the file is released early only when the device info and
        // the system info are in.
        tool->requestDeviceInfo (17);
        tool->requestStatus (17);

        bool identifiedWhenLoaded = false;
        ASSERT_TRUE (serviceUntil ([&] {
            // Recorded in the same pass that loads the file, so it tells the state at that moment
            // and not one reached later.
            identifiedWhenLoaded = tool->deviceInfoValid && tool->sysInfoValid;
            return ! tool->fileData.isEmpty();
        })) << "never loaded";
        EXPECT_EQ (tool->fileDisplayName, "early.syx");
        if (c.silent)
            EXPECT_GE (platform::getMillisecondCounter() - since, (juce::uint32) VantrelBotCore::pendingFileWaitMs);
        else
            EXPECT_TRUE (identifiedWhenLoaded);
        // makeTool() builds the new tool before the assignment destroys the old one, so without
        // this two tools would share midi for a moment.
        tool.reset();
    }
}
} // namespace
