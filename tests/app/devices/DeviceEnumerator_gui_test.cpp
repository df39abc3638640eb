/*
 * Runs the devices dialog against two simulated units on ptys, through scanning, choosing,
 * testing, cancelling and painting. Opening it through the owner raises the block flag and starts
 * a scan on a probe thread, which the tests wait out by pumping the message loop. Connect or
 * Cancel then leads to a result code, and with it the settings are written or left and the block
 * is lifted. That result can come after the click has been handled, so tests pump until it
 * appears. The units' request logs show what was really sent, and the scripted alerts what the
 * user was told.
 */
#include "app/commands/TrevCommandTarget.h"
#include "app/devices/AvailableDevicesOwner.h"
#include "app/MainContentComponent.h"
#include "app/devices/DeviceEnumerator.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/transport/MidiProcessing.h"
#include "platform/AlertService.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"
#include "skin/look/VyxLookAndFeel.h"
#include "support/MessageLoop.h"
#include "support/Screenshot.h"
#include "support/SimUnitsOnPtys.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXProgressBar.h"
#include "widgets/builders/SkinWidgetBuilders.h"

#include <gtest/gtest.h>

namespace
{
/** Records what the owner asks of the main window. */
struct BlockFlag
{
    void setCommunicationBlocked (bool b)
    {
        blocked = b;
        ++calls;
    }
    // Starts false, so a true after opening can only come from the owner's request.
    bool blocked = false;
    int calls = 0;
};

/** The devices dialog on the editor's skin, its owner, the command target
    that follows its results, the settings and two simulated units named "Stage" and "Studio" on two ptys. */
class DevicesDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs, so it has to cope
        // with pointers that were never filled.
        ASSERT_TRUE (units.ok()) << units.getError();
        // The stream reads the archive bytes in place without copying them, and the zip file owns
        // and deletes the stream.
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        ASSERT_TRUE (loadApplicationResources (&skin, *archive, "__components.xml", 2.0));
        look.loadSkin (&skin, makeTitleBarButtonFromSkin);
        juce::Desktop::getInstance().setDefaultLookAndFeel (&look);

        // The units are reached as serial ports, so these are enabled before the rescan that has
        // to list them.
        engine.setSerialPortsEnabled (true);
        engine.rescanDevices();

        dialog = std::make_unique<TrevDeviceEnumerator> (&skin, &engine);
        host.setSize (1280, 932);
        // Added without being made visible: the dialog stays hidden until a test opens it.
        host.addChildComponent (*dialog);
        host.addToDesktop (0);
        host.setVisible (true);
        TrevCommandTarget::Services services;
        services.settings = &settings;
        target = std::make_unique<TrevCommandTarget> (services);
        target->setCommunicationBlocked = [this] (bool b) { window.setCommunicationBlocked (b); };
        owner = std::make_unique<AvailableDevicesOwner> (*dialog, *target);
        // The configured names as filters: this test's units and no other
        // port the machine may list.
        settings.midiIn = settings.midiOut = testsupport::SimUnitsOnPtys::namePrefix();
    }

    void TearDown() override
    {
        // The owner holds references to the dialog and the target, so it goes first; the dialog in
        // turn goes before the skin and engine it was built on.
        owner.reset();
        target.reset();
        dialog.reset();
        host.removeFromDesktop();
        engine.closePorts();
        // The look and feel is a member and dies with the fixture, so the desktop must stop using
        // it here.
        juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
    }

    // Needs both the probe to be over and the dialog's timer to have stopped. Before a scan has
    // begun this may already hold, which is why openAndScan() pumps for 100 ms first. It gives
    // false when the limit passes, so callers assert it.
    bool scanEnds (int maxMs = 20000)
    {
        return testsupport::pumpUntil ([&] { return ! dialog->isProbing() && ! dialog->isTimerRunning(); }, maxMs);
    }

    /** Opens the dialog as command 1312 does and waits for its scan. */
    void openAndScan()
    {
        owner->showAvailableDevices();
        testsupport::pumpFor (100);
        // A fatal assertion in a helper leaves only the helper, not the test that called it; tests
        // therefore check the device list again before indexing it.
        ASSERT_TRUE (scanEnds());
    }

    void click (VYXPaintedButton* button)
    {
        ASSERT_NE (button, nullptr);
        // triggerClick() only posts the click, so the loop must run before its effect can be seen.
        button->triggerClick();
        testsupport::pumpFor (60);
    }

    /** Delivers a key as the window does: to the focused component, then up its parents. */
    void press (const juce::KeyPress& key)
    {
        // The key goes wherever the focus is, so a test has to place the focus before it calls
        // this.
        auto* peer = host.getPeer();
        ASSERT_NE (peer, nullptr);
        peer->handleKeyPress (key);
        testsupport::pumpFor (60);
    }

    size_t requestsSoFar() { return units.unit (0).getTotalRequestCount() + units.unit (1).getTotalRequestCount(); }

    // Declared first and so destroyed last: the units outlive the engine and the dialog that talk
    // to them.
    testsupport::SimUnitsOnPtys units { 2, { "Stage", "Studio" } };
    platform::ScriptedAlertService alerts;
    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
    VyxLookAndFeel look;
    MidiProcessing engine;
    TQ5GlobalConfiguration settings;
    BlockFlag window;
    juce::Component host;
    std::unique_ptr<TrevDeviceEnumerator> dialog;
    std::unique_ptr<TrevCommandTarget> target;
    std::unique_ptr<AvailableDevicesOwner> owner;
};
} // namespace

TEST_F (DevicesDialog, OpeningBlocksCommunicationAndListsOneRowPerAnsweringPair)
{
    openAndScan();
    EXPECT_TRUE (window.blocked);
    EXPECT_EQ (dialog->getResult(), DeviceEnumerator::resultOpened);
    EXPECT_TRUE (dialog->isVisible());

    const auto& devices = dialog->getDevices();
    ASSERT_EQ (devices.size(), 2u);
    // The port appears twice because a pty carries both directions and so serves as input and
    // output of the pair.
    EXPECT_EQ (devices[0].getRowText(), "Stage - TQ5 (12.00) Ports[ " + units.path (0) + ", " + units.path (0) + " ]");
    EXPECT_EQ (devices[1].getRowText(), "Studio - TQ5 (12.00) Ports[ " + units.path (1) + ", " + units.path (1) + " ]");
    EXPECT_EQ (dialog->getListBox()->getSelectedRow(), 0);
    EXPECT_FALSE (dialog->getProgressBar()->isVisible());
    EXPECT_TRUE (dialog->getTestButton()->isVisible());
    testsupport::saveScreenshot (host, "device-enumerator-two-units");

    // The configured names are the filters of the MIDI ports; a serial
    // port is tried whatever they say: a name that only the second unit's
    // port holds still lists both.
    click (dialog->getCancelButton());
    // Keeps what follows the last slash, so a path ending in /pts/7 gives the filter "7". The
    // output filter keeps the common prefix.
    settings.midiIn = units.path (1).fromLastOccurrenceOf ("/", false, false);
    // Cleared so that the single model query counted below belongs to this second scan alone.
    units.unit (0).clearRequestLog();
    openAndScan();
    ASSERT_EQ (dialog->getDevices().size(), 2u);
    EXPECT_EQ (dialog->getDevices()[0].name, "Stage");
    EXPECT_EQ (dialog->getDevices()[1].name, "Studio");
    EXPECT_EQ (units.unit (0).countRequests (OP_QUERY_MODEL), 1);
}

TEST_F (DevicesDialog, ConnectWritesTheChosenPairAndLiftsTheBlock)
{
    openAndScan();
    ASSERT_EQ (dialog->getDevices().size(), 2u);

    // No row: the user is told to pick one and the dialog stays.
    dialog->getListBox()->deselectAllRows();
    click (dialog->getConnectButton());
    const auto shown = alerts.shown();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].icon, platform::AlertService::Icon::warning);
    EXPECT_EQ (shown[0].message, "Please select a device.");
    EXPECT_TRUE (dialog->isVisible());
    // The result is unchanged, so a refused Connect leaves the block and the settings as they
    // were.
    EXPECT_EQ (dialog->getResult(), DeviceEnumerator::resultOpened);

    dialog->getListBox()->selectRow (1);
    click (dialog->getConnectButton());
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return dialog->getResult() == DeviceEnumerator::resultChosen; }, 2000));
    EXPECT_FALSE (dialog->isVisible());
    EXPECT_FALSE (window.blocked);

    // This is the port's index in the engine's list, not the row number; the two differ when the
    // machine lists other ports.
    const int index = dialog->getDevices()[1].inputIndex;
    EXPECT_EQ (settings.midiIn, units.path (1));
    EXPECT_EQ (settings.midiOut, units.path (1));
    EXPECT_EQ (settings.midiInIndex, index);
    EXPECT_EQ (settings.midiOutIndex, dialog->getDevices()[1].outputIndex);
    EXPECT_TRUE (settings.openPortsByIndex);
    EXPECT_TRUE (settings.portsChosen);

    // The stored indexes open the chosen unit, as the window's next port
    // attempt does with the use-port-index flag set.
    EXPECT_FALSE (engine.isThreadRunning());
    // Drops the scan's queries from the log, so the version query counted at the end is the one
    // sent below.
    units.unit (1).clearRequestLog();
    ASSERT_TRUE (engine.getPorts().openInput (settings.midiInIndex));
    ASSERT_TRUE (engine.getPorts().openOutput (settings.midiOutIndex));
    // Opening a serial port finishes in the background, so processing starts only once the port is
    // really open.
    ASSERT_TRUE (engine.getPorts().waitForSerialOpen (2000));
    ASSERT_TRUE (engine.startProcessing (true, true));
    const auto version = std::make_shared<SysExTransaction> (3000);
    // Built for model 17, the model these units report.
    ASSERT_TRUE (buildVersionQuery (&version->request, 17));
    engine.queueTransaction (version);
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return version->getState() != SYSEX_PENDING; }, 5000));
    // Leaving the pending state could also mean a failure, so completion is checked separately.
    EXPECT_EQ (version->getState(), SYSEX_COMPLETE);
    EXPECT_EQ (units.unit (1).countRequests (OP_QUERY_VERSION), 1);
}

TEST_F (DevicesDialog, ReturnAndDoubleClickInTheListConnectReturnElsewhereScans)
{
    openAndScan();
    ASSERT_EQ (dialog->getDevices().size(), 2u);

    // Return elsewhere in the dialog scans again.
    dialog->grabKeyboardFocus();
    // With false, focus in a child does not count: the dialog itself must hold it, or the key
    // would take the list's path and connect.
    ASSERT_TRUE (dialog->hasKeyboardFocus (false));
    const auto before = units.unit (0).countRequests (OP_QUERY_MODEL);
    press (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (dialog->isProbing());
    ASSERT_TRUE (scanEnds());
    // Exactly one more query shows that the key started one scan and was not handled twice on its
    // way up.
    EXPECT_EQ (units.unit (0).countRequests (OP_QUERY_MODEL), before + 1);
    ASSERT_EQ (dialog->getDevices().size(), 2u);

    // Return in the list connects, even with no row selected.
    dialog->getListBox()->deselectAllRows();
    dialog->getListBox()->grabKeyboardFocus();
    // Here true accepts a child of the list as the focus holder.
    ASSERT_TRUE (dialog->getListBox()->hasKeyboardFocus (true));
    press (juce::KeyPress (juce::KeyPress::returnKey));
    // The alert comes from the connect path, so it proves Return in the list did not start a scan,
    // though no row was there to connect.
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_EQ (alerts.shown()[0].message, "Please select a device.");

    dialog->getListBox()->selectRow (1);
    dialog->getListBox()->grabKeyboardFocus();
    press (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return dialog->getResult() == DeviceEnumerator::resultChosen; }, 2000));
    EXPECT_EQ (settings.midiIn, units.path (1));

    // A double click on a row connects too (the filters back to the unit's name first).
    settings.midiIn = settings.midiOut = testsupport::SimUnitsOnPtys::namePrefix();
    // The choice above closed the dialog, so it has to be opened and scanned again to have rows to
    // click.
    openAndScan();
    ASSERT_EQ (dialog->getDevices().size(), 2u);
    testsupport::pumpFor (100);
    auto* list = dialog->getListBox();
    // Finds the component that draws row 0 from the row's centre, since the list gives no direct
    // handle to it here.
    auto* row = list->getComponentAt (list->getRowPosition (0, true).getCentre());
    ASSERT_NE (row, nullptr);
    const auto centre = row->getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    // A hand-made event with a click count of 2, in the row component's own coordinates, passed
    // straight to its handler without moving a real mouse.
    juce::MouseEvent down (juce::Desktop::getInstance().getMainMouseSource(), centre, juce::ModifierKeys::leftButtonModifier,
                           juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, row, row, now, centre, now,
                           2, false);
    row->mouseDoubleClick (down);
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return dialog->getResult() == DeviceEnumerator::resultChosen; }, 2000));
    // Row 0 this time: a value left from the earlier choice of row 1 would not pass.
    EXPECT_EQ (settings.midiIn, units.path (0));
}

TEST_F (DevicesDialog, EscapeAndCancelGiveResultThree)
{
    openAndScan();
    dialog->grabKeyboardFocus();
    press (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return dialog->getResult() == DeviceEnumerator::resultCancelled; }, 2000));
    EXPECT_FALSE (dialog->isVisible());
    EXPECT_FALSE (window.blocked);

    openAndScan();
    // The block is up again, so the check after Cancel tests a real change and not what Escape
    // left behind.
    EXPECT_TRUE (window.blocked);
    click (dialog->getCancelButton());
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return dialog->getResult() == DeviceEnumerator::resultCancelled; }, 2000));
    EXPECT_FALSE (window.blocked);
}

TEST_F (DevicesDialog, CancelDuringAScanSendsNoProbeAfterThePortsAreHandedBack)
{
    // Slow units keep the scan busy when Cancel comes.
    units.unit (0).setReplyDelay (600);
    units.unit (1).setReplyDelay (600);

    owner->showAvailableDevices();
    // Waits until the first unit has been asked. With replies held for 600 ms, Cancel about 150 ms
    // later falls while the probe is still waiting for an answer.
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return units.unit (0).getTotalRequestCount() > 0; }, 20000));
    testsupport::pumpFor (150);
    ASSERT_TRUE (dialog->isProbing());
    testsupport::saveScreenshot (host, "device-enumerator-scanning");

    click (dialog->getCancelButton());
    // The dialog disappears at once, but its result has to wait for the probe thread.
    EXPECT_FALSE (dialog->isVisible());

    // The owner hears result 3 only once the probe thread has let go.
    size_t sentWhenHandedBack = 0;
    // Starts as true so the check below fails unless the predicate really saw the cancelled
    // result.
    bool probingWhenHandedBack = true;
    ASSERT_TRUE (testsupport::pumpUntil ([&] {
        if (dialog->getResult() != DeviceEnumerator::resultCancelled)
            return false;
        // Sampled inside the predicate, at the first sight of the result; reading after the pump
        // could already include a late probe.
        sentWhenHandedBack = requestsSoFar();
        probingWhenHandedBack = dialog->isProbing();
        return true;
    }, 20000));
    EXPECT_FALSE (probingWhenHandedBack);
    EXPECT_FALSE (window.blocked);
    EXPECT_FALSE (engine.isThreadRunning());

    // Two seconds is more than three reply delays of 600 ms, long enough for a leftover probe to
    // show up in the count.
    testsupport::pumpFor (2000);
    EXPECT_EQ (requestsSoFar(), sentWhenHandedBack);
    // The interrupted scan leaves no partial rows.
    EXPECT_TRUE (dialog->getDevices().empty());
}

TEST_F (DevicesDialog, TestPingsTheSelectedPairThreeTimesAndSaysWhatAnswered)
{
    openAndScan();
    ASSERT_EQ (dialog->getDevices().size(), 2u);
    dialog->getListBox()->selectRow (1);
    // Removes the scan's own queries, so the log holds nothing but the test's pings.
    units.unit (1).clearRequestLog();
    units.unit (0).clearRequestLog();

    click (dialog->getTestButton());
    // The test runs under the same probing state as a scan, so scanEnds() can wait for it too.
    EXPECT_TRUE (dialog->isProbing());
    ASSERT_TRUE (scanEnds());
    EXPECT_EQ (dialog->getProbeThread(), nullptr);

    const auto log = units.unit (1).getRequestLog();
    ASSERT_EQ (log.size(), 3u);
    for (size_t i = 1; i < log.size(); ++i)
    {
        EXPECT_EQ (log[i].opcode, OP_QUERY_MODEL);
        // Three queries have two gaps, and both must last at least 500 ms.
        EXPECT_GE (log[i].receivedAtMs - log[i - 1].receivedAtMs, 500u);
    }
    EXPECT_EQ (units.unit (0).getRequestCount(), 0u);
    // The list stays as the scan left it.
    EXPECT_EQ (dialog->getDevices().size(), 2u);

    // What the test found is said for the selected row's ports.
    const auto& tested = dialog->getDevices()[1];
    // A pair on one port is named once; different input and output names would be joined with a
    // slash.
    const auto ports = tested.inputName == tested.outputName ? tested.inputName : tested.inputName + " / " + tested.outputName;
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_EQ (alerts.shown()[0].message, "Test: the unit on " + ports + " answered 3 of 3 queries (model 17).");

    // A unit that stopped answering is said to be silent.
    alerts.clear();
    // Far more dropped replies than the three queries of a test, so not one gets through.
    units.unit (1).dropNextReplies (1000);
    click (dialog->getTestButton());
    ASSERT_TRUE (scanEnds());
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_EQ (alerts.shown()[0].message, "Test: no unit answered on " + ports + ".");
    EXPECT_EQ (alerts.shown()[0].icon, platform::AlertService::Icon::warning);
}

TEST_F (DevicesDialog, NoUnitLeavesTheListEmpty)
{
    units.unit (0).dropNextReplies (100);
    units.unit (1).dropNextReplies (100);
    openAndScan();
    EXPECT_TRUE (dialog->getDevices().empty());
    // The list box gives -1 for no selection; the row 0 selected after a successful scan needs a
    // row to exist.
    EXPECT_EQ (dialog->getListBox()->getSelectedRow(), -1);
    testsupport::saveScreenshot (host, "device-enumerator-empty");
    // An empty list ends in the same message as a list with no row selected.
    click (dialog->getConnectButton());
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_EQ (alerts.shown()[0].message, "Please select a device.");
}

TEST_F (DevicesDialog, ReopeningWhileTheCancelledScanEndsScansAfreshAndDropsTheCancel)
{
    units.unit (0).setReplyDelay (400);
    owner->showAvailableDevices();
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return units.unit (0).getTotalRequestCount() > 0; }, 20000));
    click (dialog->getCancelButton());
    // The reply is held for 400 ms and the click pumps for only about 60, so the cancelled scan is
    // still running when the dialog is reopened.
    ASSERT_TRUE (dialog->isProbing());

    owner->showAvailableDevices();
    EXPECT_TRUE (dialog->isVisible());
    testsupport::pumpFor (100);
    // Waits for the two rows as well: the end of the cancelled scan alone would also make
    // isProbing() false.
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return dialog->getDevices().size() == 2 && ! dialog->isProbing(); }, 20000));
    // A cancel delivered late would replace this result and lift the block under an open dialog.
    EXPECT_EQ (dialog->getResult(), DeviceEnumerator::resultOpened);
    EXPECT_TRUE (window.blocked);
}

TEST_F (DevicesDialog, OpeningAgainDuringAScanKeepsThatScan)
{
    units.unit (0).setReplyDelay (300);
    owner->showAvailableDevices();
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return dialog->isProbing(); }, 2000));
    owner->showAvailableDevices();
    testsupport::pumpFor (100);
    ASSERT_TRUE (scanEnds());
    EXPECT_EQ (dialog->getDevices().size(), 2u);
    // A restarted or queued second scan would have asked the unit twice.
    EXPECT_EQ (units.unit (0).countRequests (OP_QUERY_MODEL), 1);
    EXPECT_EQ (units.unit (1).countRequests (OP_QUERY_MODEL), 1);
}

TEST_F (DevicesDialog, SkinPlacesTheDialogCentredAndItsWidgetsRelativeToIt)
{
    // dlgBounds 0,0 centres the 650 x 400 dialog in the 1280 x 932 background.
    EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (0, 0, 1280, 932));
    // (1280 - 650) / 2 = 315 and (932 - 400) / 2 = 266.
    EXPECT_EQ (dialog->getDialogBounds(), juce::Rectangle<int> (315, 266, 650, 400));

    struct Case
    {
        juce::Component* widget;
        juce::Rectangle<int> inDialog;
    };
    const Case cases[] = {
        { dialog->getListBox(), { 25, 65, 600, 280 } },
        { dialog->getScanButton(), { 25, 355, 80, 30 } },
        { dialog->getTestButton(), { 120, 355, 80, 30 } },
        { dialog->getCancelButton(), { 450, 355, 80, 30 } },
        { dialog->getConnectButton(), { 545, 355, 80, 30 } },
        { dialog->getProgressBar(), { 125, 357, 310, 26 } },
    };
    for (const auto& c : cases)
    {
        ASSERT_NE (c.widget, nullptr);
        SCOPED_TRACE (c.widget->getName());
        // Adding a point moves the rectangle without resizing it: the list at 25, 65 is expected
        // at 340, 331.
        EXPECT_EQ (c.widget->getBounds(), c.inDialog + juce::Point<int> (315, 266));
    }
    EXPECT_FALSE (dialog->getProgressBar()->isVisible());
    EXPECT_EQ (dialog->getTestButton()->getTooltip(),
               "Pings the selected device.\nPlease watch the device for its MIDI IN signal.");

    // The dialog is painted over a dimmed background: title bar, then the
    // content with only its bottom corners rounded.
    dialog->setVisible (true);
    // The image starts fully transparent, so the half-opaque black read at 10, 10 is the dialog's
    // own dimming and not a background's.
    juce::Image image (juce::Image::ARGB, 1280, 932, true);
    {
        juce::Graphics g (image);
        dialog->paintEntireComponent (g, false);
    }
    EXPECT_EQ (image.getPixelAt (10, 10).getARGB(), 0x7F000000u);
    EXPECT_EQ (image.getPixelAt (315 + 3, 266 + 14).getARGB(), 0xFF303136u);
    // With the title bar 28 pixels high, this is the first row of the content, one pixel from its
    // left edge.
    EXPECT_EQ (image.getPixelAt (315 + 1, 266 + 28).getARGB(), 0xFF25262Au);   // square top corner of the content
    EXPECT_NE (image.getPixelAt (315 + 1, 266 + 399).getARGB(), 0xFF25262Au);  // rounded bottom corner
}

TEST_F (DevicesDialog, ScalesAsAWholeWithTheMainWindow)
{
    dialog->setScaleFactor (0.75, true);
    EXPECT_EQ (dialog->getTransform(), juce::AffineTransform::scale (0.75f));
    // The logical size stays as it was; only the transform makes the dialog smaller.
    EXPECT_EQ (dialog->getUnscaledBounds(), juce::Rectangle<int> (0, 0, 1280, 932));
    // Its children are drawn through its transform, never scaled twice.
    EXPECT_EQ (dialog->getProgressBar()->getScaleFactor(), 0.75);
    // The child knows the factor but must not apply it: a second transform would draw it at 0.75 x
    // 0.75 = 0.5625.
    EXPECT_TRUE (dialog->getProgressBar()->getTransform().isIdentity());
    EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (0, 0, 1280, 932));
}

TEST_F (DevicesDialog, TheContentHostsItAndClosingAllDialogsCancelsIt)
{
    MainContentComponent content (nullptr, MainContentComponent::Managers {});
    content.setSize (1280, 932);
    // This is a second dialog, hosted by the content and separate from the fixture's own.
    auto* installed = installDevicesDialog (content, &skin, &engine);
    ASSERT_NE (installed, nullptr);
    EXPECT_EQ (content.getPanel (MainContentComponent::Slot::devices), installed);
    EXPECT_FALSE (installed->isVisible());
    EXPECT_EQ (installDevicesDialog (content, &skin, &engine), nullptr);   // one per content

    // No owner drives this dialog, so the port filters are passed in directly and not read from
    // the settings.
    installed->showAvailableDevices (testsupport::SimUnitsOnPtys::namePrefix(), testsupport::SimUnitsOnPtys::namePrefix());
    testsupport::pumpFor (100);
    // scanEnds() watches the fixture's dialog, so the installed one needs its own wait.
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return ! installed->isProbing() && ! installed->isTimerRunning(); }, 20000));
    EXPECT_TRUE (installed->isVisible());

    // Without its flag the devices dialog stays; with it, it closes as cancelled.
    content.closeDialogs (true, false);
    EXPECT_TRUE (installed->isVisible());
    content.closeDialogs (true, true);
    EXPECT_FALSE (installed->isVisible());
    // As with the Cancel button, the result may follow after the dialog is hidden.
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return installed->getResult() == DeviceEnumerator::resultCancelled; }, 2000));
}

TEST_F (DevicesDialog, CommandShowAvailableDevicesOpensItThroughItsOwner)
{
    // Connects the command target to the owner, so the command number alone has to reach the
    // dialog.
    target->setHandlers (owner.get());
    target->invoke (1312);
    EXPECT_TRUE (dialog->isVisible());
    EXPECT_TRUE (window.blocked);
    testsupport::pumpFor (100);
    ASSERT_TRUE (scanEnds());
    EXPECT_EQ (dialog->getDevices().size(), 2u);
    // TearDown destroys the owner before the target, so the target must let go of this pointer
    // first.
    target->setHandlers (nullptr);
}
