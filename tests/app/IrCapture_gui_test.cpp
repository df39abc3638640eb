// The IR capture dialog as start-up installs it in the main window, against
// the simulated unit on a pty on a manual clock: opening fetches the unit's
// last capture, Capture runs one on the unit and fetches it when the unit is
// idle again, Save stores it into the slot picked in the shared picker and
// reads the slot's name back, and Export writes the dump and our .ir file.
// Alerts and the save chooser are answered by the test; nothing in the
// program opens the dialog, so the test calls its show.
#include "MainWindowSim.h"

#include "app/EmbeddedLayouts.h"
#include "app/IrCapturePanel.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "controls/QvGraphCtrl.h"
#include "controls/TQ5ControlManager.h"
#include "device/link/messages/RequestSetters.h"
#include "device/link/transport/SysExTransaction.h"
#include "files/ir/CabScramble.h"
#include "files/ir/IrConverter.h"
#include "grid/view/GridViewFixture.h"
#include "manager/picker/PickerWindowComponent.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/FileChooserService.h"
#include "sim/SimCodec.h"
#include "support/TempFolder.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXProgressBar.h"

#include <cstring>

using windowtest::WindowSim;

namespace
{
// The unit hands out its last capture as floats, while the dialog and the .ir reader give doubles.
// Every float widens to a double exactly, so the tests may compare whole vectors with == and need
// no tolerance.
std::vector<double> asDoubles (const std::vector<float>& v) { return std::vector<double> (v.begin(), v.end()); }

struct IrCaptureSim : WindowSim
{
    // The window is not made here but in build(), so a test can still change the unit's parameters
    // first, as the Plenix test does with parameter 37.
    void SetUp() override
    {
        effectManager = &effects;
        WindowSim::SetUp();
        layouts.registerNameTables();
        loadEmbeddedLayoutDocuments (layouts);
        realContent = true;
    }

    // Makes the window, then the control manager, then the panels that get a pointer to it, and
    // connects last. It returns void because ASSERT_TRUE leaves its function with a plain return;
    // a failure here ends build(), not the test body that called it.
    void build()
    {
        makeWindow();
        auto& skin = gridview::embeddedSkin();
        controls = std::make_unique<TQ5ControlManager> (
            TrevControlManager::Services { &skin.skin, &effects, &layouts, settings.get(), manager.get(), &skin.depot });
        controls->loadGenericControls (&skin.skin);
        PanelContext m;
        m.deviceManager = manager.get();
        m.midi = &midi;
        m.effects = &effects;
        m.layouts = &layouts;
        m.controls = controls.get();
        m.skin = &skin.skin;
        m.imageDepot = &skin.depot;
        m.settings = settings.get();
        installMainPanels (*window, MainPanelServices::from (m));
        ASSERT_TRUE (connectAndInitialise());
        ASSERT_TRUE (settle());
        // The definitions of the dialog's settings, read from the unit as the editor reads any.
        for (const auto& [block, parameter] : { std::pair<int, int> { 1, 37 }, { 1, 38 }, { 1, 127 }, { 36, 0 }, { 36, 1 } })
        {
            // These are the same five block and parameter pairs the opening test expects the
            // dialog to poll. They are read one at a time, each settled before the next is queued.
            ASSERT_TRUE (manager->queueQueryParamDefinition (block, parameter));
            ASSERT_TRUE (settle());
        }
    }

    // Looked up through the main content on each call, so no test keeps a pointer past the window.
    // It is null when the slot is empty or holds another type of panel.
    IrCapturePanel* dialog() const
    {
        return dynamic_cast<IrCapturePanel*> (window->getMainContent()->getPanel (MainContentComponent::Slot::irCapture));
    }
    PickerWindowComponent* picker() const
    {
        return dynamic_cast<PickerWindowComponent*> (window->getMainContent()->getPanel (MainContentComponent::Slot::picker));
    }

    // The log is cleared before show, so what a test reads from it afterwards starts with the
    // requests made by opening. The picker is handed in because the Save test expects it to be
    // showing for this dialog.
    void open()
    {
        unit.clearRequestLog();
        dialog()->show (17, picker());
    }

    /** The capture request codes (0x40) the unit received, the status polls (6) left out. */
    std::vector<int> captureCodes() const
    {
        // The code is the message's byte 6, hence the size check before it is read. A vector keeps
        // arrival order and repeats, so an expected { 5, 4 } also fails when the data is fetched
        // twice or after the dump.
        std::vector<int> out;
        for (const auto& e : unit.getRequestLog())
            if (e.opcode == 0x40 && e.bytes.getSize() > 6 && static_cast<const juce::uint8*> (e.bytes.getData())[6] != 6)
                out.push_back (static_cast<const juce::uint8*> (e.bytes.getData())[6]);
        return out;
    }

    /** The capture status polls (code 6) that reached the unit since the log was cleared. */
    int capturePolls() const
    {
        // The counterpart of captureCodes(): it counts just what that one leaves out. The count
        // falls back to zero whenever a test clears the log.
        int n = 0;
        for (const auto& e : unit.getRequestLog())
            n += e.opcode == 0x40 && e.bytes.getSize() > 6 && static_cast<const juce::uint8*> (e.bytes.getData())[6] == 6 ? 1 : 0;
        return n;
    }

    /** Ticks until two more status polls have reached the unit: whatever the
        dialog asked before the first was sent ahead of the second, so it has
        reached the unit as well. How a test sees that something was not sent. */
    bool tickUntilCapturePolled()
    {
        // The target is relative to the polls already logged: with three in the log it waits for
        // the fifth. The log must therefore not be cleared while this waits.
        const int from = capturePolls();
        return tickUntil ([&] { return capturePolls() >= from + 2; });
    }

    // This waits, ticking until the dialog holds exactly that many samples; it is not a mere look
    // at the current state.
    bool hasSamplesOf (size_t count)
    {
        return tickUntil ([&] { return dialog()->getSamples().size() == count; });
    }

    // Calls the dialog's handler directly, with no mouse event and no message posted, so its
    // effects can be checked on the next line. The button's enabled state plays no part on this
    // way in, which is why tests check isEnabled on its own.
    void click (const char* name)
    {
        auto* b = dialog()->getButton (name);
        ASSERT_NE (b, nullptr) << name;
        dialog()->buttonClicked (b);
    }

    // Runs one whole capture under the given name and returns when its data and its dump are both
    // in the dialog.
    void capture (const juce::String& name)
    {
        dialog()->getNameEditor()->setText (name);
        unit.clearRequestLog();
        click ("btnCapture");
        // The status must first be seen to leave 0. Before the unit starts, the dialog may already
        // show status 0, a dump and samples equal to the last capture, so the next wait alone
        // could pass on the old data.
        ASSERT_TRUE (tickUntil ([&] { return dialog()->getStatus() != 0; }));
        // Status 0 is not enough, as the fetch follows it. Comparing with what the unit measured
        // tells new samples from old ones, since both can be 8192 long.
        ASSERT_TRUE (tickUntil ([&] { return dialog()->getStatus() == 0 && ! dialog()->getExportStream().isEmpty()
                                             && dialog()->getSamples() == asDoubles (unit.getLastCapture()); }));
    }

    // The dialog is closed before the base's tear-down, so a test may end with it open. The null
    // check covers a content without the dialog.
    void TearDown() override
    {
        if (auto* d = dialog(); d != nullptr && window != nullptr)
            d->close();
        WindowSim::TearDown();
    }

    // Declared ahead of controls on purpose of lifetime: members are destroyed in reverse order,
    // so the control manager goes before the effects and layouts whose addresses build() gave it.
    TQ5EffectManager effects;
    TQ5EffectLayoutManager layouts;
    std::unique_ptr<TQ5ControlManager> controls;
    testsupport::TempFolder out { "tq5-ir-capture" };
};

TEST_F (IrCaptureSim, OpeningOnAnIdleUnitFetchesTheLastCaptureOnceAndPollsTheControls)
{
    build();
    open();
    auto* d = dialog();
    ASSERT_TRUE (d->isVisible());
    ASSERT_EQ (d->getControls().size(), 6u) << "three Global settings, bank, slot and the cabinet name";
    ASSERT_TRUE (hasSamplesOf (8192));
    ASSERT_TRUE (tickUntil ([&] { return ! d->getExportStream().isEmpty(); }));

    // Collects the text polls (command 26) to the Global and capture blocks. The dialog repeats
    // them each round, so a set is used: it tells which parameters were asked, not how often.
    const auto asked = [&] {
        std::set<std::pair<int, int>> out;
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && e.command == 26 && (e.block == 1 || e.block == 36))
                out.insert ({ (int) e.block, (int) e.parameter });
        return out;
    };
    const std::set<std::pair<int, int>> expected { { 1, 37 }, { 1, 38 }, { 1, 127 }, { 36, 0 }, { 36, 1 } };
    // Waits for the set to be complete; the same comparison after two more polls then catches a
    // parameter that should not be asked but came later.
    EXPECT_TRUE (tickUntil ([&] { return asked() == expected; }));
    // Two poll rounds after the dump: a fetch asked again would have reached the unit.
    ASSERT_TRUE (tickUntilCapturePolled());
    EXPECT_EQ (captureCodes(), (std::vector<int> { 5, 4 })) << "the data once, then the dump";
    EXPECT_EQ (asked(), expected) << "the cabinet name (36, 3) lies beyond the capture block's parameters";
    EXPECT_TRUE (d->getButton ("btnSave")->isEnabled());
    EXPECT_TRUE (d->getButton ("btnExport")->isEnabled());
    EXPECT_FALSE (d->getProgressBar()->isVisible());
}

TEST_F (IrCaptureSim, TheCaptureMethodAtTheUnitChoosesTheDiagramAndTheDiagramsHelp)
{
    build();
    open();
    auto* d = dialog();
    ASSERT_TRUE (hasSamplesOf (8192));
    EXPECT_TRUE (d->getLabel ("imageMethod0")->isVisible());
    EXPECT_FALSE (d->getLabel ("imageMethod1")->isVisible());
    // The change is made at the unit and the test does not tell the dialog, so the diagram can
    // follow only through what the dialog reads from the unit.
    unit.frontPanelSetParameter (ID_GLOBAL, 38, 1.0f);
    ASSERT_TRUE (tickUntil ([&] { return d->getLabel ("imageMethod1")->isVisible(); }));
    EXPECT_FALSE (d->getLabel ("imageMethod0")->isVisible());
    // Cleared so that the single alert expected below can only be the one this click brings.
    alerts.clear();
    click ("btnHelpDiagram");
    const auto shown = alertsTitled ("TQ5-Edit");
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_TRUE (shown[0].message.startsWith ("MIC + DI"));
}

TEST_F (IrCaptureSim, TestOrCaptureWithoutANameOpensTheNameHelpAndSendsNothing)
{
    build();
    open();
    ASSERT_TRUE (hasSamplesOf (8192));
    for (const auto* button : { "btnTest", "btnCapture" })
    {
        SCOPED_TRACE (button);
        alerts.clear();
        unit.clearRequestLog();
        // Three blanks must count as no name, so a plain check for an empty text would not pass
        // here.
        dialog()->getNameEditor()->setText ("   ");
        click (button);
        ASSERT_TRUE (tickUntilCapturePolled());
        EXPECT_TRUE (captureCodes().empty());
        const auto shown = alertsTitled ("TQ5-Edit");
        ASSERT_EQ (shown.size(), 1u);
        EXPECT_TRUE (shown[0].message.startsWith ("IR NAME"));
    }
    // The request log is cleared for each button but this count is not, so it covers Test and
    // Capture together.
    EXPECT_EQ (unit.getCaptureCount(), 0);
}

TEST_F (IrCaptureSim, CaptureShowsTheBusyBarThenFetchesWhatTheUnitMeasured)
{
    build();
    open();
    ASSERT_TRUE (hasSamplesOf (8192));
    auto* d = dialog();
    d->getNameEditor()->setText ("Mic A");
    unit.clearRequestLog();
    click ("btnCapture");
    // Checked before any tick: the click itself sets the state. The unit's status, and with it the
    // greyed controls, comes only with a later poll.
    EXPECT_EQ (d->getCaptureState(), IrCaptureDialog::capturing);
    ASSERT_TRUE (tickUntil ([&] { return d->getStatus() != 0; }));
    EXPECT_FALSE (d->getButton ("btnTest")->isEnabled());
    EXPECT_FALSE (d->getButton ("btnCapture")->isEnabled());
    EXPECT_FALSE (d->getButton ("btnSave")->isEnabled());
    EXPECT_TRUE (d->getProgressBar()->isVisible());
    for (auto* control : d->getControls())
        EXPECT_FALSE (dynamic_cast<juce::Component*> (control)->isEnabled());

    ASSERT_TRUE (tickUntil ([&] { return d->getStatus() == 0 && d->getSamples() == asDoubles (unit.getLastCapture())
                                         && ! d->getExportStream().isEmpty(); }));
    // Code 2 comes first and starts the capture; 5 and 4 are the same data and dump fetches that
    // opening makes on an idle unit.
    EXPECT_EQ (captureCodes(), (std::vector<int> { 2, 5, 4 }));
    EXPECT_TRUE (d->getButton ("btnCapture")->isEnabled());
    EXPECT_FALSE (d->getProgressBar()->isVisible());
    // The unit drew the capture: its graphs' curves are asked for.
    EXPECT_TRUE (tickUntil ([&]
    {
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && e.command == 35 && e.block == 36 && e.parameter == 0)
                return true;
        return false;
    }));
}

TEST_F (IrCaptureSim, APlenixIrTypeAsksForItsOwnDataAndShowsItsTimePlot)
{
    // Set before build() so that the dialog finds IR type 2 on its very first opening and does not
    // fetch the ordinary data before it.
    unit.frontPanelSetParameter (ID_GLOBAL, 37, 2.0f);
    build();
    open();
    // A Plenix capture is eight times as long as the ordinary one (8 * 8192 = 65536), and it is
    // asked with codes 8 and 10 in place of 5 and 4.
    ASSERT_TRUE (hasSamplesOf (65536));
    ASSERT_TRUE (tickUntil ([&] { return ! dialog()->getExportStream().isEmpty(); }));
    EXPECT_EQ (captureCodes(), (std::vector<int> { 8, 10 }));
    EXPECT_EQ (dialog()->getIrType(), 2);
    EXPECT_TRUE (dialog()->getGraph ("graphTimePlenix")->isVisible());
    EXPECT_FALSE (dialog()->getGraph ("graphTime")->isVisible());
}

TEST_F (IrCaptureSim, CaptureDataOfAnyOtherSizeIsIgnored)
{
    build();
    open();
    ASSERT_TRUE (hasSamplesOf (8192));
    const auto before = dialog()->getSamples();
    for (const int words : { 8191, 8193 })
    {
        SCOPED_TRACE (words);
        // The unit's answer to a data request, one word short or long.
        auto transaction = std::make_shared<SysExTransaction>();
        // The transaction is built by hand and given to onOtherReply without going over the link.
        // Its request has kind 5, the ordinary data fetch, so the word count is what sets the
        // reply apart from a good one.
        CaptureRequest request;
        request.kind = 5;
        ASSERT_TRUE (setCaptureRequest (transaction.get(), &request, 17));
        std::vector<juce::uint32> payload ((size_t) words, 0x3f000000u);
        // One dump may take several frames; all are added in order, so that the reply is complete
        // and just its length is off.
        for (const auto& frame : sim::wire::captureDump (17, words, payload))
            transaction->addReply (juce::MidiMessage (frame.getData(), (int) frame.getSize()));
        dialog()->onOtherReply (*transaction);
        EXPECT_EQ (dialog()->getSamples(), before);
    }
}

TEST_F (IrCaptureSim, SaveStoresToThePickedSlotAndTheUnitsNameOfItReachesTheDeviceManager)
{
    build();
    open();
    ASSERT_TRUE (hasSamplesOf (8192));
    capture ("Mic A");
    unit.clearRequestLog();
    click ("btnSave");
    auto* p = picker();
    // The picker shown for longer than its guard against a pick right after
    // it opens, with no event left that would show it again.
    ASSERT_TRUE (tickUntil ([&] {
        return p->isShowingFor (dialog()) && ! manager->isEventPending() && clock.now() - p->getShownAt() > 200;
    }));
    // The picker's value is bank * 1024 + slot, so 2 * 1024 + 2 = 2050 means bank 2, slot 2, the
    // pair asked of the device manager and the unit below.
    p->setCurrentValue (2 * 1024 + 2);
    auto* save = dynamic_cast<VYXPaintedButton*> (p->findWidget ("btnSave"));
    ASSERT_NE (save, nullptr);
    save->broadcastChange (VYXPaintedButton::clickCode, true, 0);
    ASSERT_TRUE (tickUntil ([&]
    {
        juce::String name;
        int kind = 0;
        // The name is awaited in the device manager, the last stop of the chain, so the store and
        // the read-back have both happened once it is there. The lambda streamed after the
        // assertion runs only on failure and lists what reached the unit.
        return manager->getCabName (2, 2, name, kind) && name == "Mic A";
    })) << [&]
    {
        juce::String log;
        for (const auto& e : unit.getRequestLog())
            log << e.describe() << "\n";
        return log;
    }();
    EXPECT_FALSE (p->isPickerShowing());
    EXPECT_EQ (unit.getCabinetName (2, 2), "Mic A");

    // The store, then code 3, then the name of bank 2, slot 2.
    std::vector<juce::String> order;
    for (const auto& e : unit.getRequestLog())
    {
        const auto* b = static_cast<const juce::uint8*> (e.bytes.getData());
        // The slot travels as two 7-bit bytes, low one first. For 2050 these are 2 and 16: 2 | 16
        // << 7 = 2 + 2048.
        if (e.opcode == 0x3F)
            order.push_back ("store " + juce::String ((b[6] & 0x7f) | (b[7] & 0x7f) << 7));
        else if (e.opcode == 0x40 && b[6] == 3)
            order.push_back ("code 3");
        else if (e.isCommand && e.command == 75)
            order.push_back ("name " + juce::String (e.value));
    }
    // The order matters: a name asked before the store would bring back the slot's old one.
    EXPECT_EQ (order, (std::vector<juce::String> { "store 2050", "code 3", "name 2050" }));
}

TEST_F (IrCaptureSim, ExportWritesTheDumpAsReceivedAndAnIrThatReadsBackToTheSamples)
{
    build();
    open();
    ASSERT_TRUE (hasSamplesOf (8192));
    capture ("Mic A");
    platform::ScriptedFileChooserService chooser;
    // The name is picked without an extension, yet mic-a.syx and mic-a.ir are read below, so the
    // export has to add both itself.
    chooser.queueResult ({ out.folder.getChildFile ("mic-a") });
    ASSERT_TRUE (dialog()->exportFiles());
    const auto requests = chooser.requests();
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].title, "Save");
    EXPECT_EQ (requests[0].patterns, "*.syx");
    EXPECT_EQ (requests[0].initial.getFileName(), "Mic A.syx");

    juce::MemoryBlock syx;
    ASSERT_TRUE (out.folder.getChildFile ("mic-a.syx").loadFileAsData (syx));
    EXPECT_EQ (syx, dialog()->getExportStream());
    IrConverter converter;
    IrFileItem item;
    converter.loadCabSysEx (syx, item);
    EXPECT_TRUE (item.ok) << "the dump reads as a cabinet";

    juce::MemoryBlock ir;
    ASSERT_TRUE (out.folder.getChildFile ("mic-a.ir").loadFileAsData (ir));
    std::vector<double> left;
    int length = 0;
    bool processed = false;
    juce::String name;
    ASSERT_TRUE (IrConverter::readCaptureFile (ir, left, length, processed, name));
    // Exact equality: the .ir must keep the samples without any rounding.
    EXPECT_EQ (left, asDoubles (unit.getLastCapture()));
    EXPECT_EQ (name, "Mic A");
    EXPECT_TRUE (processed);
    EXPECT_EQ (settings->mruDirectory, out.folder.getFullPathName());
}

TEST_F (IrCaptureSim, AFailedWriteSaysWhyAndTheDialogStaysOpen)
{
    build();
    open();
    ASSERT_TRUE (hasSamplesOf (8192));
    capture ("Mic A");
    // A folder that is a plain file: nothing can be written below it.
    const auto plain = out.folder.getChildFile ("plain");
    ASSERT_TRUE (plain.replaceWithText ("x"));
    platform::ScriptedFileChooserService chooser;
    chooser.queueResult ({ plain.getChildFile ("mic-a.syx") });
    alerts.clear();
    EXPECT_FALSE (dialog()->exportFiles());
    const auto shown = alertsTitled ("IR Capture");
    // One alert for the whole export: the .ir belongs in the same unusable folder, but no second
    // message may come for it.
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_TRUE (shown[0].message.startsWith ("Unable to write exported sysex file: "));
    // The message must be longer than its fixed opening, so some reason has to follow the colon,
    // whatever its wording on the platform.
    EXPECT_GT (shown[0].message.length(), juce::String ("Unable to write exported sysex file: ").length());
    EXPECT_TRUE (dialog()->isVisible());
    EXPECT_FALSE (plain.getChildFile ("mic-a.ir").exists());
}

TEST_F (IrCaptureSim, EscapeClosesItAndTheScratchpadNamesAreReadAgain)
{
    build();
    open();
    ASSERT_TRUE (hasSamplesOf (8192));
    ASSERT_TRUE (dialog()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (dialog()->isVisible());
    EXPECT_TRUE (dialog()->getControls().empty());
    auto* running = manager->getRunningOperation();
    // The refresh may still wait in the queue or already be running, depending on how soon the
    // manager took it up; either will do. The null check comes first because there may be no
    // running operation.
    EXPECT_TRUE (manager->getQueueLength() > 0 || (running != nullptr && running->getName() == "Refresh Cabinet Names"));
    // Lets the refresh finish before the tear-down.
    ASSERT_TRUE (settle());
}
} // namespace
