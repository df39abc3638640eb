/*
 * Drives the file commands end to end against a simulated unit: opening files, importing presets
 * and banks, exporting lists, loading snapshots and showing folders and logs. Each test builds a
 * Harness, which wires a command target and its handlers to the simulated device manager, its own
 * settings and a fake content object. Answers for boxes and choosers are queued before the command
 * runs, and the outcome is read from the alerts, the unit's request log and the disk. Device work
 * runs in ticks, so a test that expects traffic has to tick the simulation before it looks.
 */
#include "../../device/link/BulkTestSupport.h"
#include "../../device/state/StateSim.h"

#include "app/ReleaseNotesView.h"
#include "app/commands/FileCommandHandlers.h"
#include "app/files/OpenedFile.h"
#include "device/link/messages/SyxFileType.h"
#include "app/commands/SnapshotList.h"
#include "app/commands/TrevCommandTarget.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "controls/PickerWindow.h"
#include "support/PickerDriving.h"
#include "widgets/TolmFxReadout.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommandCodec.h"
#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/DeviceModels.h"
#include "model/presets/PresetImage.h"
#include "model/presets/PresetTranslatorTrev.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/FileChooserService.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingOpener.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
// Builds a one-block preset and translates it to the model it already has, which leaves the
// translator ready to emit messages. The result is an empty block when either step fails, so a
// caller that depends on the bytes should check the size first.
juce::MemoryBlock presetSysEx (int model, const juce::String& name)
{
    PresetTranslatorTrev translator { juce::File() };
    translator.setImage (buildTrevPresetImage (model, name, { { ID_DISTORT1, 0, 0, {} } }), model);
    juce::MemoryBlock out;
    if (! translator.translate (model) || ! translator.buildSysExMessages (out))
        out.reset();
    return out;
}

// Builds a complete frame of 11 bytes: nine fixed ones, the checksum and the closing F7. It serves
// where only the model and opcode of a message matter.
juce::MemoryBlock frameOf (juce::uint8 model, juce::uint8 opcode)
{
    juce::MemoryBlock b;
    const juce::uint8 head[] = { 0xF0, 0x00, 0x01, 0x74, model, opcode, 0x00, 0x00, 0x00 };
    b.append (head, sizeof (head));
    // The checksum is the XOR of every byte from F0 on, cut to seven bits because a data byte
    // inside a SysEx message may not have its top bit set. For model 17 the bytes before the
    // opcode give F0 ^ 01 ^ 74 ^ 11 = 94 in hex, so the stored value is 14 ^ opcode, again cut to
    // seven bits.
    juce::uint8 cs = 0;
    for (auto x : head)
        cs ^= x;
    const juce::uint8 tail[] = { (juce::uint8) (cs & 0x7F), 0xF7 };
    b.append (tail, 2);
    return b;
}

// Stands in for the application window behind the command target. It keeps what it was asked to
// do, so a test can tell a request that was not made from one that was made and turned down.
struct FakeContent final : CommandContext
{
    juce::StringArray firmwareRequests;
    bool requestFirmwareTool (const juce::String& path) override
    {
        firmwareRequests.add (path);
        return true;
    }

    // The effect editor as far as parameter scripts reach it.
    bool editorShown = false, editorTakesScripts = true;
    // Files handed to the editor, recorded even when editorTakesScripts makes the answer a
    // refusal.
    juce::Array<juce::File> scripts;
    bool hasEffectEditor() override { return editorShown; }
    bool runParamImportScript (const juce::File& file) override
    {
        scripts.add (file);
        return editorTakesScripts;
    }
};

// A picker without a window: it keeps the rows it is given and lets the test play the user through
// report().
struct FakePicker final : PickerWindow
{
    std::vector<SLC_ITEM> items;
    bool showing = false, pinned = false;
    int event = 0;
    juce::Array<int> picked;
    juce::String title;

    // The listener argument is ignored here, so report() reaches only listeners registered on the
    // picker itself.
    void showPicker (juce::ChangeListener*, const std::vector<SLC_ITEM>& i, const std::vector<PickerBank>&, int, bool,
                     const juce::String&) override
    {
        items = i;
        showing = true;
    }
    void hidePicker() override { showing = false; }
    bool isPickerShowing() const override { return showing; }
    // Hands out the last reported picks and returns the event code, which is how a listener tells
    // a choice from a dismissal.
    int getPickedValues (juce::Array<int>& s) const override
    {
        s = picked;
        return event;
    }
    bool isPinned() const override { return pinned; }
    void setPinned (bool p) override { pinned = p; }
    void setListTitle (const juce::String& t) override { title = t; }
    void setAutoColumnWidths (bool) override {}
    void setManageButtonVisible (bool) override {}
    void setRefreshButtonVisible (bool) override {}
    void setButtonsEnabled (bool) override {}
    void setColourAssignment (bool, int) override {}
    void setPickerSetup (const PickerSetup&) override {}
    bool triggerRefresh() override { return false; }
    void applySearchText() override {}

    // Event and picks must be stored before the message goes out: listeners run inside the
    // synchronous call and read both back through getPickedValues(). By the time report() returns,
    // they have finished reacting.
    void report (int e, juce::Array<int> s)
    {
        event = e;
        picked = s;
        sendSynchronousChangeMessage();
    }
};

/** The handlers on a connected simulated unit, with scripted boxes and choosers. */
struct Harness
{
    // Wires everything but does not connect the unit; tests that need a connection call
    // sim.connect() themselves. The target comes first because the handlers are built on a
    // reference to it, and only then can it be told about them.
    Harness()
    {
        sim.pumpMessages = true;
        // The application's translator carries dumps of the related models over.
        sim.manager.setPresetTranslation ([this] (juce::MemoryBlock& image, juce::uint8 model) {
            // The new dump is built aside and assigned to image as the last step, so a failure at
            // any stage returns false without replacing the caller's bytes. An empty result counts
            // as a failure too. Byte 4 of the dump is the model it was made for, the same position
            // frameOf() uses.
            juce::MemoryBlock out;
            if (! translator.loadFromSysEx (image, static_cast<const juce::uint8*> (image.getData())[4])
                || ! translator.translate (model) || ! translator.buildSysExMessages (out) || out.getSize() == 0)
                return false;
            image = out;
            return true;
        });
        // createTempFile only chooses an unused name, so the folder has to be made here. The
        // snapshots folder below it is merely named in the settings, which lets a test check that
        // it gets created on demand.
        folder.createDirectory();
        settings.snapshotsDir = folder.getChildFile ("snapshots").getFullPathName();
        settings.mruDirectory = folder.getFullPathName();
        TrevCommandTarget::Services services;
        services.deviceManager = &sim.manager;
        services.settings = &settings;
        services.snapshotList = &snapshots;
        target = std::make_unique<TrevCommandTarget> (services);
        target->setContent (&content);
        handlers = std::make_unique<FileCommandHandlers> (*target);
        target->setHandlers (handlers.get());
    }

    // Teardown runs against the wiring: the target lets go of the handlers before they are
    // destroyed, and the handlers go before the target they refer to. The members the target
    // points at, such as settings and content, are still alive at this point.
    ~Harness()
    {
        target->setHandlers (nullptr);
        handlers.reset();
        target.reset();
        folder.deleteRecursively();
    }

    // Writes a file into the harness folder, replacing one of the same name, and returns its path.
    // Tests may therefore reuse a name such as bank.syx within one harness.
    juce::File write (const juce::String& name, const juce::MemoryBlock& bytes)
    {
        auto f = folder.getChildFile (name);
        f.deleteFile();
        f.create();   // an empty block would delete the file instead
        f.replaceWithData (bytes.getData(), bytes.getSize());
        // For zero bytes replaceWithData has just removed the file, so it is created once more.
        // The empty-file case of the SysEx information test depends on it existing.
        if (bytes.isEmpty())
            f.create();
        return f;
    }

    /** Makes the unit's current preset count as edited, as the poll reads it. */
    void markPresetEdited()
    {
        sim.unit.frontPanelRenamePreset ("Mine");
        sim.manager.setPollingPublishArea (&sim.pollArea);
        sim.manager.setPollingResultsEnabled (true);
        sim.publishPoll();
        {
            // The flag goes in after publishPoll() has filled the area and before
            // copyPollingResults() takes it over, so the manager's copy carries it. The lock is
            // the one that guards the published data.
            const juce::ScopedLock sl (sim.pollArea.publishLock);
            sim.pollArea.publishedStatus.bytes[4] = 1;   // the edited flag
        }
        sim.manager.copyPollingResults();
        sim.manager.setPollingPublishArea (nullptr);
    }

    /** Preset headers the unit received, as (bank, number). */
    std::vector<std::pair<int, int>> presetUploads()
    {
        // Filters the unit's request log down to preset headers that parse; other traffic is
        // passed over. Since the log also holds what was sent while connecting, tests clear it
        // before the action they want to measure.
        std::vector<std::pair<int, int>> out;
        for (const auto& e : sim.unit.getRequestLog())
            if (e.opcode == OP_PRESET_HEADER)
            {
                PresetHeaderFields h;
                if (parsePresetHeader (juce::MidiMessage (e.bytes.getData(), (int) e.bytes.getSize()), h))
                    out.emplace_back (h.bank, h.number);
            }
        return out;
    }

    // Declared before sim on purpose to keep: members are destroyed in reverse order, so the
    // translator outlives the manager holding the callback that uses it.
    PresetTranslatorTrev translator { juce::File() };
    statetest::StateSim sim;
    TQ5GlobalConfiguration settings;
    SnapshotList snapshots;
    FakeContent content;
    std::unique_ptr<TrevCommandTarget> target;
    std::unique_ptr<FileCommandHandlers> handlers;
    // The extension is stripped because this path becomes a folder; it is deleted with its
    // contents in the destructor.
    juce::File folder = juce::File::createTempFile ("filecommands").withFileExtension ("");
};
} // namespace

// Each of the three models gets a fresh harness, so neither a pending dump nor an edit buffer
// carries over from the previous round. The name contains the model number, which proves that the
// preset now in the unit came from this round's file.
TEST (FileCommandHandlers, PresetsOfTheNewerFamilyPasteIntoTheEditBuffer)
{
    for (int model : { 16, 17, 18 })
    {
        Harness h;
        ASSERT_TRUE (h.sim.connect());
        const auto name = "Imported " + juce::String (model);
        const auto dump = presetSysEx (model, name);
        ASSERT_GT (dump.getSize(), 0u) << model;
        h.sim.unit.clearRequestLog();

        EXPECT_TRUE (h.target->openFile (h.write ("import.syx", dump), true)) << model;
        ASSERT_TRUE (h.sim.tickUntilIdle (3000));
        EXPECT_EQ (h.sim.manager.opPastePreset.getResult(), OperationResult::completed) << model;
        // A successful import shows no box at all, so any alert is turned into a failure that
        // quotes its text.
        for (const auto& shown : h.sim.alerts.shown())
            ADD_FAILURE() << model << ": " << shown.message;
        const auto uploads = h.presetUploads();
        ASSERT_EQ (uploads.size(), 1u) << model;
        // Bank 127, number 127 is the destination expected of a paste into the edit buffer; any
        // other pair would mean that a stored preset was addressed.
        EXPECT_EQ (uploads[0], std::make_pair (127, 127));
        EXPECT_EQ (h.sim.unit.getEditedPresetName().trim(), name);
        EXPECT_EQ (h.settings.mruDirImport, h.folder.getFullPathName() + juce::File::getSeparatorString());
        EXPECT_TRUE (h.handlers->pendingPresetDumps.isEmpty());
    }
}

// Seven kinds of file that must be turned down in the same way: openFile returns false, exactly
// one box appears under the program's name, and no preset header reaches the unit.
TEST (FileCommandHandlers, RefusalsShowOneBoxAndSendNothing)
{
    Harness h;
    ASSERT_TRUE (h.sim.connect());
    h.sim.unit.clearRequestLog();

    const auto model3 = h.write ("old.syx", [] {
        juce::MemoryBlock b = frameOf (3, OP_PRESET_HEADER);
        b.append (frameOf (3, OP_PRESET_END).getData(), frameOf (3, OP_PRESET_END).getSize());
        return b;
    }());
    const auto huge = h.folder.getChildFile ("huge.syx");
    {
        // Seeking past the limit and writing one byte gives a file of maxOpenedFileBytes + 11
        // bytes without writing the content in between. The stream is closed by the end of the
        // block, before the file is opened by the handlers.
        juce::FileOutputStream out (huge);
        ASSERT_TRUE (out.setPosition (openedfile::maxOpenedFileBytes + 10));
        out.writeByte (0);
    }
    // The length 21 covers the tag without the terminating zero. The element is left unclosed and
    // the extension is in upper case, yet the answer must still be the box about an unsupported
    // file.
    const auto brokenScript = h.write ("params.XML", juce::MemoryBlock ("<PARAM_IMPORT_SCRIPT>", 21));
    // A sound preset followed by a save command for preset 5. Sent as it stands, it would do more
    // than fill the edit buffer, so the whole file has to be refused, not just its tail.
    auto withSave = presetSysEx (17, "Carrier");
    {
        TrevCommandCodec codec;
        codec.setModel (17);
        juce::MidiMessage save;
        ASSERT_TRUE (codec.buildSavePreset (save, 5));
        withSave.append (save.getRawData(), (size_t) save.getRawDataSize());
    }
    const auto carrier = h.write ("carrier.syx", withSave);
    const auto bundle = h.write ("some.vyxBundle", presetSysEx (17, "Bundled"));
    const auto fifo = h.folder.getChildFile ("fifo.syx");
    // Opening a FIFO for reading normally blocks until something writes to it. A handler that
    // tried to read this one would hang the test instead of failing an expectation.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    struct Case { juce::File file; juce::String contains; };
    const Case cases[] = {
        { model3, "contains data for the " + deviceModelName (3) },
        { huge, "larger than 64 MB" },
        { h.folder.getChildFile ("missing.syx"), "Unable to locate file: " },
        { brokenScript, "not supported" },   // refused before any editor sees it
        { carrier, carrier.getFullPathName() },   // a preset that carries a command along
        { bundle, "not available" },
        { fifo, "Unable to locate file: " },       // never opened, so never waited on
    };
    for (const auto& c : cases)
    {
        h.sim.alerts.clear();
        EXPECT_FALSE (h.target->openFile (c.file, false)) << c.file.getFileName();
        const auto shown = h.sim.alerts.shown();
        ASSERT_EQ (shown.size(), 1u) << c.file.getFileName();
        EXPECT_TRUE (shown[0].message.contains (c.contains)) << shown[0].message;
        EXPECT_EQ (shown[0].title, platform::programName());
    }
    // Uploads go out while the simulation ticks, so the log is meaningful only after this. One
    // check covers all the cases because the log was cleared before the first of them.
    ASSERT_TRUE (h.sim.tickUntilIdle (300));
    EXPECT_TRUE (h.presetUploads().empty());
}

// The result of openFile follows the editor: true only when one is shown and it accepts the
// script. No unit is connected, since the script goes to the editor and not to the device.
TEST (FileCommandHandlers, AParameterScriptGoesToTheEffectEditorWhichMayRefuseIt)
{
    Harness h;
    const juce::String text ("<?xml version=\"1.0\"?><PARAM_IMPORT_SCRIPT>"
                             "<PARAMETER effect=\"58\" param=\"1\" value=\"3\"/></PARAM_IMPORT_SCRIPT>");
    const auto script = h.write ("tweaks.xml", juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));

    // The first two fields set up the fake editor; the others are the expected return value, the
    // number of files handed over and whether a box is shown.
    struct Case { bool editor, takes, opened; int handed; bool refused; };
    const Case cases[] = {
        { false, true, false, 0, true },    // no editor: refused, nothing handed on
        { true, true, true, 1, false },     // the editor confirms and applies it
        { true, false, false, 1, true },    // the editor refuses it: the refusal is shown
    };
    for (const auto& c : cases)
    {
        // Labels a failure with the two inputs as digits, for example 01 for no editor that would
        // have accepted.
        SCOPED_TRACE (juce::String ((int) c.editor) + juce::String ((int) c.takes));
        h.content.editorShown = c.editor;
        h.content.editorTakesScripts = c.takes;
        h.content.scripts.clear();
        h.sim.alerts.clear();
        EXPECT_EQ (h.target->openFile (script, false), c.opened);
        ASSERT_EQ (h.content.scripts.size(), c.handed);
        if (c.handed > 0)
        {
            EXPECT_EQ (h.content.scripts[0], script);
        }
        EXPECT_EQ (h.sim.alerts.shown().size(), c.refused ? 1u : 0u);
    }
}

// Covers both ways out of the picker, a choice and a dismissal. Either one must leave no pending
// dumps behind, or a later pick could act on a bank the user has finished with.
TEST (FileCommandHandlers, ABankOpensThePickerAndAPickImportsThatPreset)
{
    Harness h;
    ASSERT_TRUE (h.sim.connect());
    FakePicker picker;
    h.handlers->setPicker (&picker);

    // A bank file here is simply several complete preset dumps, one after another.
    juce::MemoryBlock bank;
    for (auto name : { "First", "Second", "Third" })
    {
        const auto d = presetSysEx (17, name);
        bank.append (d.getData(), d.getSize());
    }
    EXPECT_TRUE (h.target->openFile (h.write ("bank.syx", bank), false));
    ASSERT_TRUE (picker.showing);
    // Purpose 5 marks the picker as open for a bank import, and it must be back at 0 once the pick
    // has been handled.
    EXPECT_EQ (h.target->pickerPurpose, 5);
    ASSERT_EQ (picker.items.size(), 3u);
    // The row text counts from one while picks count from zero: items[1] reads 2, and reporting {
    // 1 } below imports the preset named Second.
    EXPECT_EQ (picker.items[1].text, "2  ");
    EXPECT_EQ (picker.items[1].subText, "Second");
    EXPECT_EQ (picker.title, "Import : Select a Preset from the Bank file");

    h.sim.unit.clearRequestLog();
    picker.report (PickerWindow::chosen, { 1 });
    ASSERT_TRUE (h.sim.tickUntilIdle (3000));
    EXPECT_EQ (h.sim.unit.getEditedPresetName().trim(), "Second");
    EXPECT_FALSE (picker.showing);
    EXPECT_EQ (h.target->pickerPurpose, 0);
    EXPECT_TRUE (h.handlers->pendingPresetDumps.isEmpty());

    // Closing the picker forgets the bank.
    EXPECT_TRUE (h.target->openFile (h.write ("bank.syx", bank), false));
    picker.report (PickerWindow::dismissed, {});
    EXPECT_EQ (h.handlers->pendingDumpModel, 254);
    EXPECT_TRUE (h.handlers->pendingPresetDumps.isEmpty());
    // The picker was declared after the harness and is destroyed first, so the handlers must drop
    // their pointer to it before the scope ends.
    h.handlers->setPicker (nullptr);
}

// Uses the real picker widget, because searching and sorting make the visible row differ from the
// position in the bank. The pick must be resolved by the item's own value, not by its row.
TEST (FileCommandHandlers, ThePickedDumpIsImportedWhateverRowTheSearchAndSortGaveIt)
{
    Harness h;
    ASSERT_TRUE (h.sim.connect());
    testsupport::PickerSkin skin;
    ASSERT_TRUE (skin.loaded);
    auto picker = testsupport::makeSharedPicker (skin.skin);
    h.handlers->setPicker (picker.get());

    juce::MemoryBlock bank;
    // The order is chosen to expose a mix-up. After the search and sort, Third sits at zero-based
    // row 1, while entry 1 of this bank is First; taking the row for the index would import First
    // and fail the name check.
    for (auto name : { "Second", "First", "Third" })
    {
        const auto d = presetSysEx (17, name);
        bank.append (d.getData(), d.getSize());
    }
    ASSERT_TRUE (h.target->openFile (h.write ("bank.syx", bank), false));
    ASSERT_TRUE (picker->isPickerShowing());
    testsupport::pumpFor (5);
    // "ir" leaves First and Third; sorted, Third is the second row but the bank's third dump.
    dynamic_cast<TolmFxReadout*> (picker->findWidget ("editSearch"))->setDisplayText ("ir");
    picker->setSortAlphaButton (true, true);
    picker->applySearchText();
    // Confirms that the search really hid Second; otherwise the click below would not test the row
    // mapping.
    ASSERT_EQ (picker->getList()->getNumFilledCells(), 2);

    h.sim.unit.clearRequestLog();
    ASSERT_TRUE (testsupport::clickPickerItem (*picker, 2, &h.sim.clock));
    ASSERT_TRUE (h.sim.tickUntilIdle (3000));
    EXPECT_EQ (h.sim.unit.getEditedPresetName().trim(), "Third");
    EXPECT_FALSE (picker->isPickerShowing());
    h.handlers->setPicker (nullptr);
}

// Imports over an edited preset twice, first cancelling and then agreeing. With promptEdited on,
// the question has to come before anything is sent.
TEST (FileCommandHandlers, AnEditedPresetIsOnlyReplacedWhenTheUserAgrees)
{
    Harness h;
    ASSERT_TRUE (h.sim.connect());
    h.settings.promptEdited = true;
    h.sim.unit.frontPanelRenamePreset ("Mine");   // marks it edited
    h.sim.manager.setPollingPublishArea (&h.sim.pollArea);
    h.sim.manager.setPollingResultsEnabled (true);
    h.sim.publishPoll();
    {
        const juce::ScopedLock sl (h.sim.pollArea.publishLock);
        h.sim.pollArea.publishedStatus.bytes[4] = 1;   // the edited flag as the poll reads it
    }
    h.sim.manager.copyPollingResults();
    DeviceStatus status;
    // Checks the precondition through the manager's own status: if the edited flag had not
    // arrived, a missing question would say nothing about the prompt.
    ASSERT_TRUE (h.sim.manager.getStatus (status) && status.isEdited());
    h.sim.unit.clearRequestLog();

    // Answers are button positions, 0 for OK and 1 for Cancel, and must be queued before the call
    // that raises the box. Cancelling still returns true: the file was dealt with, although
    // nothing was imported.
    h.sim.alerts.queueAnswer (1);   // Cancel
    EXPECT_TRUE (h.target->openFile (h.write ("one.syx", presetSysEx (17, "Theirs")), false));
    ASSERT_TRUE (h.sim.tickUntilIdle (3000));
    EXPECT_TRUE (h.presetUploads().empty());
    ASSERT_EQ (h.sim.alerts.shown().size(), 1u);
    EXPECT_EQ (h.sim.alerts.shown()[0].message, "The current preset is edited.\nDo you want to import the preset?");

    h.sim.alerts.queueAnswer (0);   // OK
    EXPECT_TRUE (h.target->openFile (h.write ("one.syx", presetSysEx (17, "Theirs")), false));
    ASSERT_TRUE (h.sim.tickUntilIdle (3000));
    // The log has not been cleared since before the cancelled attempt, so a count of one also
    // shows that the first attempt sent nothing late.
    EXPECT_EQ (h.presetUploads().size(), 1u);
    EXPECT_EQ (h.sim.unit.getEditedPresetName().trim(), "Theirs");
    h.sim.manager.setPollingPublishArea (nullptr);
}

// Firmware and cab files do not go through the preset import. After the user agrees, their path is
// passed to the content's firmware tool, and both kinds share the ending of the question but not
// its opening.
TEST (FileCommandHandlers, FirmwareIsHandedToTheToolOnlyAfterTheUserAgrees)
{
    Harness h;
    ASSERT_TRUE (h.sim.connect());
    const auto twoFrames = [] (juce::uint8 first, juce::uint8 second)
    {
        juce::MemoryBlock b = frameOf (17, first);
        b.append (frameOf (17, second).getData(), frameOf (17, second).getSize());
        return b;
    };

    struct Case { const char* name; juce::MemoryBlock bytes; const char* question; };
    const Case cases[] = {
        { "fw.syx", twoFrames (OP_FIRMWARE_HEADER, OP_FIRMWARE_END), "A firmware file was detected." },
        { "cab.syx", twoFrames (OP_DYNAMIC_CAB, OP_DYNAMIC_CAB), "A Velkor file was detected." },
    };
    for (const auto& c : cases)
    {
        const auto file = h.write (c.name, c.bytes);
        h.sim.alerts.clear();
        h.content.firmwareRequests.clear();

        h.sim.alerts.queueAnswer (1);   // Cancel: still taken over
        EXPECT_TRUE (h.target->openFile (file, false)) << c.name;
        EXPECT_TRUE (h.content.firmwareRequests.isEmpty()) << c.name;
        ASSERT_EQ (h.sim.alerts.shown().size(), 1u) << c.name;
        EXPECT_TRUE (h.sim.alerts.shown()[0].message.startsWith (c.question)) << h.sim.alerts.shown()[0].message;
        EXPECT_TRUE (h.sim.alerts.shown()[0].message.endsWith ("pre-loaded and ready to send to your device."));

        // The request list was still empty after the cancelled attempt, so the comparison below
        // demands exactly one request, holding this file's full path.
        h.sim.alerts.queueAnswer (0);
        EXPECT_TRUE (h.target->openFile (file, false)) << c.name;
        EXPECT_EQ (h.content.firmwareRequests, juce::StringArray { file.getFullPathName() }) << c.name;
    }
}

// The command returns true in both halves because it was handled either way. Whether the user
// agreed shows only in the state of the device operation, which must not be active after Cancel.
TEST (FileCommandHandlers, ThePresetSceneListAsksFirstAboutAnEditedPreset)
{
    Harness h;
    ASSERT_TRUE (h.sim.connect());
    h.markPresetEdited();
    h.sim.alerts.clear();

    h.sim.alerts.queueAnswer (1);   // Cancel
    EXPECT_TRUE (h.handlers->exportPresetSceneNames());
    ASSERT_EQ (h.sim.alerts.shown().size(), 1u);
    EXPECT_EQ (h.sim.alerts.shown()[0].title, "Create Preset-Scene List");
    EXPECT_TRUE (h.sim.alerts.shown()[0].message.startsWith ("The current preset is edited.\n\nExecuting this command"));
    EXPECT_EQ (h.sim.alerts.shown()[0].buttons, (juce::StringArray { "OK", "Cancel" }));
    EXPECT_FALSE (h.sim.manager.opListPresetAndSceneNames.isActive());

    h.sim.alerts.queueAnswer (0);   // OK
    EXPECT_TRUE (h.handlers->exportPresetSceneNames());
    EXPECT_TRUE (h.sim.manager.opListPresetAndSceneNames.isActive());
}

TEST (FileCommandHandlers, ADeletedSnapshotIsReportedAndLeavesTheList)
{
    Harness h;
    ASSERT_TRUE (h.sim.connect());
    const auto kept = h.write ("kept.syx", presetSysEx (17, "Kept"));
    // This path is listed but no such file is written, which puts the list in the state left by a
    // snapshot deleted outside the program.
    h.snapshots.add ("gone", h.folder.getChildFile ("gone.syx").getFullPathName());
    h.snapshots.add ("kept", kept.getFullPathName());
    // Looks the entry up by name, so the test does not depend on the order in which the list keeps
    // its entries.
    const int goneIndex = [&] {
        juce::String name;
        for (int i = 0; i < h.snapshots.size(); ++i)
            if (h.snapshots.getName (i, name) && name == "gone")
                return i;
        return -1;
    }();
    ASSERT_GE (goneIndex, 0);

    h.target->invokeLoadSnapshot (goneIndex);
    ASSERT_FALSE (h.sim.alerts.shown().empty());
    EXPECT_TRUE (h.sim.alerts.shown().back().message.startsWith ("Unable to locate file: "));
    // Only the entry whose file is missing is dropped; the name check below makes sure it was the
    // right one.
    EXPECT_EQ (h.snapshots.size(), 1);
    juce::String left;
    ASSERT_TRUE (h.snapshots.getName (0, left));
    EXPECT_EQ (left, "kept");

    h.sim.alerts.clear();
    // Index 7 lies beyond the single remaining entry, so there is no name or path to report and
    // the message ends right after its line break.
    h.handlers->loadSnapshot (7);
    ASSERT_EQ (h.sim.alerts.shown().size(), 1u);
    EXPECT_EQ (h.sim.alerts.shown()[0].title, "Load Snapshot");
    EXPECT_EQ (h.sim.alerts.shown()[0].message, "Unable to locate snapshot file:\n");
}

TEST (FileCommandHandlers, ExportsWriteTheChosenFileOrNameItInTheFailure)
{
    Harness h;
    ASSERT_TRUE (h.sim.connect());
    h.sim.manager.setPresetSceneNames ("000: Clean\n\t1: Verse\n");
    // It is not handed to the harness: while it exists, it answers the handlers' choosers with the
    // queued results in order and records each request.
    platform::ScriptedFileChooserService chooser;

    const auto good = h.folder.getChildFile ("list.txt");
    // The earlier content shows that the export replaces the file and does not append to it.
    good.replaceWithText ("old");
    chooser.queueResult ({ good });
    EXPECT_TRUE (h.handlers->writePresetSceneList());
    EXPECT_EQ (good.loadFileAsString(), "000: Clean\n\t1: Verse\n");
    ASSERT_EQ (chooser.requests().size(), 1u);
    EXPECT_EQ (chooser.requests()[0].title, "Export Preset-Scene Names");
    EXPECT_EQ (chooser.requests()[0].initial.getFileName(), "preset-scene_names.txt");
    EXPECT_EQ (h.settings.mruDirectory, h.folder.getFullPathName() + juce::File::getSeparatorString());

    // A plain file cannot contain another, so a path below it cannot be written whatever the
    // permissions are. That makes the failure reproducible for every user account.
    const auto blocker = h.write ("plain", juce::MemoryBlock ("x", 1));
    const auto bad = blocker.getChildFile ("list.txt");
    chooser.queueResult ({ bad });
    h.sim.alerts.clear();
    EXPECT_FALSE (h.handlers->writePresetSceneList());
    ASSERT_EQ (h.sim.alerts.shown().size(), 1u);
    EXPECT_TRUE (h.sim.alerts.shown()[0].message.contains (bad.getFullPathName()));
    EXPECT_EQ (good.loadFileAsString(), "000: Clean\n\t1: Verse\n");
}

TEST (FileCommandHandlers, AnExportThatFailsOverAnOldListKeepsItAndNamesTheFile)
{
    // The write is cut short by a file size limit (which binds root too, unlike
    // a read-only folder): the old list at the chosen path must survive whole.
    Harness h;
    ASSERT_TRUE (h.sim.connect());
    juce::String sceneText;
    for (int i = 0; i < 40; ++i)
        sceneText << juce::String::formatted ("%03d: ", i) << "Preset " << i << "\n";
    h.sim.manager.setPresetSceneNames (sceneText);
    platform::ScriptedFileChooserService chooser;

    const auto file = h.folder.getChildFile ("preset-scene_names.txt");
    ASSERT_TRUE (file.replaceWithText ("old list"));
    chooser.queueResult ({ file });
    h.sim.alerts.clear();
    // Starts as true so that the expectation after the block can pass only if the export itself
    // reported the failure.
    bool written = true;
    {
        // The limit applies just inside this block. It has to be lifted before the checks, and
        // before the second export, which writes the same text in full.
        testsupport::FileSizeLimit limit (64);
        ASSERT_TRUE (limit.active);
        written = h.handlers->writePresetSceneList();
    }
    EXPECT_FALSE (written);
    EXPECT_EQ (file.loadFileAsString(), "old list");
    ASSERT_EQ (h.sim.alerts.shown().size(), 1u);
    EXPECT_TRUE (h.sim.alerts.shown()[0].message.contains (file.getFullPathName())) << h.sim.alerts.shown()[0].message;
    // The old list must be the only file in the folder, so a partly written temporary file would
    // raise the count to two.
    EXPECT_EQ (h.folder.findChildFiles (juce::File::findFiles, false, "*").size(), 1) << "no temporary file is left";

    // Without the limit the same export replaces the old list.
    chooser.queueResult ({ file });
    EXPECT_TRUE (h.handlers->writePresetSceneList());
    EXPECT_EQ (file.loadFileAsString(), sceneText);
}

TEST (FileCommandHandlers, CabListsAreWrittenFromTheCachedNamesOfEachBank)
{
    Harness h;
    ASSERT_TRUE (h.sim.connect());
    platform::ScriptedFileChooserService chooser;

    // The cabinet names as the definitions read leaves them: per bank its
    // names and each entry's flag. Banks 0, 1 and 3 are the factory ones,
    // bank 2 the user bank.
    const auto cache = [&] (juce::uint16 parameter, std::initializer_list<std::pair<const char*, int>> entries)
    {
        for (const auto& [name, flag] : entries)
        {
            ASSERT_TRUE (h.sim.effects.addParameterValueString (62, parameter, name));
            ASSERT_TRUE (h.sim.effects.addCabinetValueCode (parameter, flag));
        }
    };
    // Ten entries make the numbers in this bank two digits wide, F1.01 to F1.10, while shorter
    // banks print F2.1. The names also cover the other formatting rules: outer spaces are trimmed,
    // a nonzero flag such as 255 or 1 appends (*), and an empty name is written as <EMPTY>.
    cache (0xFFF0, { { " 4x12 Green ", 0 }, { "2x12 Blue", 255 }, { "C3", 0 }, { "C4", 0 }, { "C5", 0 },
                     { "C6", 0 }, { "C7", 0 }, { "C8", 0 }, { "C9", 0 }, { "", 0 } });
    cache (0xFFF1, { { "Open 1x12", 1 } });
    cache (0xFFF2, { { "Old A", 0 }, { "Old B", 0 } });   // bank 3, the legacy cabinets
    cache (0xFFF3, { { "Mine", 1 }, { "", 0 } });        // bank 2, the user's

    // The file name is both where the list is written and the name the chooser must suggest. One
    // command puts the three factory banks into a single text, the other writes the user bank
    // alone.
    struct Case { int command; const char* fileName; const char* text; };
    const Case cases[] = {
        { 1306, "factory cabs.txt",
          "F1.01  4x12 Green\r\nF1.02  2x12 Blue (*)\r\nF1.03  C3\r\nF1.04  C4\r\nF1.05  C5\r\nF1.06  C6\r\n"
          "F1.07  C7\r\nF1.08  C8\r\nF1.09  C9\r\nF1.10  <EMPTY>\r\n"
          "F2.1  Open 1x12 (*)\r\n"
          "L.1  Old A\r\nL.2  Old B\r\n" },
        { 1305, "user cabs.txt", "U1.1  Mine (*)\r\nU1.2  <EMPTY>\r\n" },
    };
    for (const auto& c : cases)
    {
        const auto file = h.folder.getChildFile (c.fileName);
        chooser.queueResult ({ file });
        EXPECT_TRUE (h.target->invoke (c.command)) << c.command;
        ASSERT_FALSE (chooser.requests().empty());
        EXPECT_EQ (chooser.requests().back().title, "Export Cab List");
        EXPECT_EQ (chooser.requests().back().initial.getFileName(), c.fileName);

        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes)) << c.fileName;
        EXPECT_EQ (bytes.toString(), juce::String (c.text)) << c.fileName;
        // The size is compared as well, since extra bytes such as a terminating zero could go
        // unnoticed in the string comparison.
        EXPECT_EQ (bytes.getSize(), strlen (c.text)) << c.fileName;
    }
}

// The information box must appear for unrecognised and empty files too, and it needs no connected
// unit.
TEST (FileCommandHandlers, SysexFileInfoDescribesAnyFile)
{
    Harness h;
    platform::ScriptedFileChooserService chooser;
    juce::MemoryBlock bank;
    for (auto name : { "A", "B" })
        bank.append (presetSysEx (17, name).getData(), presetSysEx (17, name).getSize());

    // The expected type is looked for anywhere in the message, which has to begin with the file's
    // full path and a blank line. The foreign sample passes its length of 5 because it contains a
    // zero byte that would end a C string early.
    struct Case { juce::File file; juce::String type; };
    const Case cases[] = {
        { h.write ("foreign.syx", juce::MemoryBlock ("\xF0\x43\x10\x00\xF7", 5)), "<unknown file type>" },
        { h.write ("empty.syx", juce::MemoryBlock()), "<unknown file type>" },
        { h.write ("bank.syx", bank), syxFileTypeText (SYX_PRESET_BANK) },
    };
    for (const auto& c : cases)
    {
        h.sim.alerts.clear();
        chooser.queueResult ({ c.file });
        h.handlers->showSysexFileInfo();
        const auto shown = h.sim.alerts.shown();
        ASSERT_EQ (shown.size(), 1u) << c.file.getFileName();
        EXPECT_EQ (shown[0].title, "Sysex Information");
        EXPECT_TRUE (shown[0].message.startsWith (c.file.getFullPathName() + "\n\n"));
        EXPECT_TRUE (shown[0].message.contains (c.type)) << shown[0].message;
    }
}

TEST (FileCommandHandlers, FoldersAndLogsOpenThroughTheLauncher)
{
    Harness h;
    // Records what would be opened, so no real file manager or viewer has to start.
    const testsupport::RecordingOpener opener { h.folder };

    // A snapshots folder that cannot be made (its parent is a file) is
    // reported with the system's reason and nothing is opened.
    const auto plain = h.write ("plain", juce::MemoryBlock ("x", 1));
    h.settings.snapshotsDir = plain.getChildFile ("snapshots").getFullPathName();
    h.handlers->showSnapshotsFolder();
    ASSERT_EQ (h.sim.alerts.shown().size(), 1u);
    EXPECT_EQ (h.sim.alerts.shown()[0].title, "Show Snapshots");
    EXPECT_TRUE (h.sim.alerts.shown()[0].message.startsWith ("Unable to open Snapshots directory: "));
    // The text must be longer than its fixed opening, which shows that a reason was added without
    // tying the test to the system's wording.
    EXPECT_GT (h.sim.alerts.shown()[0].message.length(), juce::String ("Unable to open Snapshots directory: ").length());
    h.sim.alerts.clear();

    // One that does not exist yet is made and opened.
    h.settings.snapshotsDir = h.folder.getChildFile ("snapshots").getFullPathName();
    const auto snapshots = juce::File (h.settings.snapshotsDir);
    ASSERT_FALSE (snapshots.exists());
    h.handlers->showSnapshotsFolder();
    EXPECT_TRUE (snapshots.isDirectory());

    // A log path that names a folder has not been created.
    h.settings.blocksDefsDir = h.folder.getFullPathName();
    // A path that exists is not enough: as a folder, it must be answered in the same way as a log
    // that was not written.
    h.folder.getChildFile ("block_library.log").createDirectory();
    h.handlers->openLogFile (0);
    ASSERT_EQ (h.sim.alerts.shown().size(), 1u);
    EXPECT_EQ (h.sim.alerts.shown()[0].message, "The Block Library log has not been created.");

    // The translator's log, where the container places it: in the data folder.
    h.settings.dataFolder = h.folder.getFullPathName();
    // The path is asked of a translator built on the same data folder, so the test follows the
    // translator if it changes where its log goes.
    const auto log = PresetTranslatorTrev (juce::File (h.settings.dataFolder)).getLogFile();
    ASSERT_TRUE (log.replaceWithText ("x"));
    h.handlers->openLogFile (1);

    // Launched openers report in their own time, so the test waits for two and sorts before
    // comparing. The exact match also shows that the two refused requests above opened nothing.
    ASSERT_TRUE (opener.waitForOpens (2));
    auto lines = opener.arguments();
    lines.sort (false);
    juce::StringArray expected { snapshots.getFullPathName(), log.getFullPathName() };
    expected.sort (false);
    EXPECT_EQ (lines, expected);
}

// The same view pointer after a second call shows that the existing view is shown again and not
// rebuilt.
TEST (FileCommandHandlers, ReleaseNotesAreReadOnce)
{
    Harness h;
    h.handlers->showReleaseNotes();
    auto* view = h.handlers->getReleaseNotesView();
    ASSERT_NE (view, nullptr);
    EXPECT_TRUE (view->hasText());
    h.handlers->showReleaseNotes();
    EXPECT_EQ (h.handlers->getReleaseNotesView(), view);
}

// Runs the import and template commands through the target, as a menu would, and checks the title,
// pattern and starting folder each chooser is given.
TEST (FileCommandHandlers, ImportAndTemplateChoosersOpenWhereTheyShould)
{
    Harness h;
    ASSERT_TRUE (h.sim.connect());
    platform::ScriptedFileChooserService chooser;
    h.settings.mruDirImport = h.folder.getFullPathName();
    h.settings.templatesDir = h.folder.getFullPathName();
    // The dot in the folder name would mislead code that takes anything with an extension for a
    // file; the remembered import folder must be this one in full.
    const auto dotted = h.folder.getChildFile ("my.presets");
    dotted.createDirectory();
    const auto preset = dotted.getChildFile ("lead.syx");
    const auto dump = presetSysEx (17, "Chosen");
    preset.replaceWithData (dump.getData(), dump.getSize());

    // Results are used in the order they are queued, so the first answers command 1001 and the
    // empty one command 1003. The cancelled chooser still counts as a handled command.
    chooser.queueResult ({ preset });
    chooser.queueResult ({});   // the template chooser is cancelled
    EXPECT_TRUE (h.target->invoke (1001));
    EXPECT_TRUE (h.target->invoke (1003));
    ASSERT_TRUE (h.sim.tickUntilIdle (3000));

    const auto requests = chooser.requests();
    ASSERT_EQ (requests.size(), 2u);
    EXPECT_EQ (requests[0].title, "Import Preset");
    EXPECT_EQ (requests[0].patterns, "*.syx;*.vyxBundle");
    EXPECT_EQ (requests[0].initial, h.folder);
    EXPECT_EQ (requests[1].title, "New from Template");
    EXPECT_EQ (requests[1].patterns, "*.syx");
    EXPECT_EQ (h.sim.unit.getEditedPresetName().trim(), "Chosen");
    EXPECT_EQ (h.settings.mruDirImport, dotted.getFullPathName() + juce::File::getSeparatorString());
}

// Both damaged files are derived from one sound dump, so the only difference from an importable
// file is the damage itself. invoke() returns true even so, because the command ran; the refusal
// shows in the box and in the silent unit.
TEST (FileCommandHandlers, ADamagedPresetFileChosenToImportIsRefusedWithNothingSent)
{
    Harness h;
    ASSERT_TRUE (h.sim.connect());
    platform::ScriptedFileChooserService chooser;
    const auto dump = presetSysEx (17, "Damaged");
    const auto messages = bulktest::messagesOf (dump);
    ASSERT_GE (messages.size(), 3u);
    // Makes sure that message 1 is the first data message, with its opcode at byte 5, since both
    // kinds of damage below are aimed at it.
    ASSERT_EQ (messages[1].getRawData()[5], OP_PRESET_DATA);

    // The F0 of the first data message lost: its bytes read as none of a message.
    auto noStart = dump;
    // The messages lie end to end, so the length of message 0 is the offset of the first byte of
    // message 1.
    static_cast<juce::uint8*> (noStart.getData())[messages[0].getRawDataSize()] = 0x00;
    // The first data message gone whole: every message left is sound.
    auto oneLess = messages;
    // Each remaining message keeps a valid checksum, so only a check of the preset as a whole can
    // notice the gap.
    oneLess.erase (oneLess.begin() + 1);

    for (const auto& file : { h.write ("nostart.syx", noStart), h.write ("oneless.syx", bulktest::imageOf (oneLess)) })
    {
        h.sim.alerts.clear();
        h.sim.unit.clearRequestLog();
        chooser.queueResult ({ file });
        EXPECT_TRUE (h.target->invoke (CMD_IMPORT_PRESET));
        ASSERT_TRUE (h.sim.tickUntilIdle (300));

        // The entire log must be empty, not just free of preset headers, so a stray data or end
        // message fails the test as well.
        EXPECT_TRUE (h.sim.unit.getRequestLog().empty()) << file.getFileName();
        const auto shown = h.sim.alerts.shown();
        ASSERT_EQ (shown.size(), 1u) << file.getFileName();
        EXPECT_TRUE (shown[0].message.contains ("damaged")) << shown[0].message;
        EXPECT_TRUE (shown[0].message.contains (file.getFullPathName())) << shown[0].message;
        EXPECT_NE (h.sim.unit.getEditedPresetName().trim(), "Damaged");
    }
}

// Two cached names are fewer than the unit has presets, so the export only starts a name refresh
// and marks itself pending. No chooser may open until the names are there.
TEST (FileCommandHandlers, APresetListOfMissingNamesWaitsForTheirRefresh)
{
    Harness h;
    ASSERT_TRUE (h.sim.connect());
    platform::ScriptedFileChooserService chooser;
    h.sim.manager.setCachedPresetNames ({ "Only", "Two" });

    EXPECT_TRUE (h.handlers->exportPresetList());
    EXPECT_TRUE (h.target->exportPresetListPending);
    EXPECT_TRUE (chooser.requests().empty());
    EXPECT_TRUE (h.sim.manager.opRefreshPresetNames.isActive());

    // What the follow-up finds once the refresh has read every name.
    juce::StringArray all;
    // The first name has outer spaces to show trimming: its line becomes the number 000, two
    // spaces, a tab and First.
    for (int i = 0; i < sim::SimulatedUnit::presetCount; ++i)
        all.add (i == 0 ? "  First  " : "<EMPTY>");
    // Fills the cache directly in place of running the refresh, then repeats the call the
    // follow-up would make.
    h.sim.manager.setCachedPresetNames (all);
    const auto file = h.folder.getChildFile ("names.txt");
    chooser.queueResult ({ file });
    EXPECT_TRUE (h.handlers->exportPresetList());
    ASSERT_EQ (chooser.requests().size(), 1u);
    EXPECT_EQ (chooser.requests()[0].title, "Export Preset List");
    const auto text = file.loadFileAsString();
    // addLines counts the empty rest after the last line break as a line, hence the minus one in
    // the count below.
    juce::StringArray lines;
    lines.addLines (text);
    EXPECT_TRUE (text.startsWith ("000  \tFirst\n001  \t<EMPTY>\n")) << text.substring (0, 40);
    EXPECT_TRUE (text.endsWith ("\n"));
    EXPECT_EQ (lines.size() - 1, sim::SimulatedUnit::presetCount);   // the last line ends too
}

// A refresh that ends short of every name does not start another: the
// follow-up writes the list with the names the refresh gave.
TEST (FileCommandHandlers, APresetListWhoseRefreshEndsShortIsWrittenWithWhatItGave)
{
    Harness h;
    ASSERT_TRUE (h.sim.connect());
    platform::ScriptedFileChooserService chooser;
    const auto file = h.folder.getChildFile ("names.txt");
    // Queued before the export starts because the follow-up asks for the file from within a tick,
    // when the test has no chance to step in.
    chooser.queueResult ({ file });
    h.sim.manager.setCachedPresetNames ({ "Only", "Two" });

    // The unit answers none of the name requests: the refresh ends without them.
    sim::SimFaultKnobs knobs;
    // A number far above the requests one refresh makes, so that none of its replies gets through.
    knobs.dropReplies = 1000000;
    h.sim.unit.setFaultKnobs (knobs);
    h.sim.unit.clearRequestLog();

    EXPECT_TRUE (h.handlers->exportPresetList());
    ASSERT_TRUE (h.sim.manager.opRefreshPresetNames.isActive());
    // Counts changes from inactive to active. Starting wasActive at true keeps the refresh already
    // running out of the count, so a sequence of active, inactive, active gives 1.
    int refreshes = 0;
    bool wasActive = true;
    // Stops as soon as the chooser is asked. The bound of 2000 ticks turns an export that does not
    // follow up into a failed expectation instead of an endless loop.
    for (int i = 0; i < 2000 && chooser.requests().empty(); ++i)
    {
        h.sim.tick();
        const bool active = h.sim.manager.opRefreshPresetNames.isActive();
        if (active && ! wasActive)
            ++refreshes;
        wasActive = active;
    }
    EXPECT_EQ (refreshes, 0) << "the follow-up queued the refresh again";
    ASSERT_EQ (chooser.requests().size(), 1u);
    EXPECT_FALSE (h.target->exportPresetListPending);
    EXPECT_TRUE (file.existsAsFile());
}
