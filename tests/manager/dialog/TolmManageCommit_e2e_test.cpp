// The memory manager's SAVE, export and preset batch runs against the
// simulated unit: what the unit holds afterwards, the marks of the cells, the
// files written and what the user is told.
#include "ManageSimFixture.h"
#include "app/files/OpenedFile.h"
#include "manager/browser/BrowserTestFiles.h"
#include "model/library/LibraryFixtures.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"

#include "device/link/framing/TrevCommand.h"
#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/CabDumpImage.h"
#include "device/link/messages/DeviceMessages.h"
#include "manager/worker/TQ5TolmManageThread.h"
#include "model/library/BlockLibraryManager.h"
#include "platform/FileChooserService.h"
#include "widgets/list/VyxScrollableListCtrl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

using namespace managetest;
using Mark = TolmManageDialog::SlotChangeMark;

namespace
{
const juce::String saveQuestion ("Are you sure you want to save the changes?\n\nWARNING!\nTo avoid data loss, do not operate the "
                                 "TQ5 front panel or a connected foot controller/MIDI device during Manage save operations.");

struct CommitOnSim : ManagerOnSim
{
    void prepareUnit() override
    {
        folder = testsupport::uniqueChildFolder (testsupport::outputFolder(), "manager-commit");
        folder.createDirectory();
        libraryFolder = folder.getChildFile ("library");
        libraryFolder.createDirectory();
        library.setConfiguration ({ libraryFolder });
        s.unit.setStoredPresetName (12, "Clean Lead");
        s.unit.setCabinetName (2, 4, "Room Four");
        s.unit.setCabinetName (2, 6, "Hall Six");
        s.unit.setCabinetName (2, 7, "Plate Seven");
    }

    void addServices (TolmManageDialog::Services& services) override
    {
        services.worker.blockLibrary = &library;
        services.showBubbleMessage = [this] (const juce::String& t) { bubbles.add (t); };
    }

    void TearDown() override
    {
        ManagerOnSim::TearDown();
        folder.deleteRecursively();
    }

    void openCabs()
    {
        ASSERT_TRUE (s.manager.queueRefreshCabinetNames (false));
        ASSERT_TRUE (s.tickUntil ([&] { return s.idle() && ! s.manager.isOperationRunning(); }, 60000));
        dialog->openTab (&listener, userCabsTab);
        ASSERT_EQ (nameOf (4), "Room Four");
    }

    /** Renames the slot in its cell as the name editor would, and lets its data be read. */
    void rename (int slot, const juce::String& name)
    {
        select ({ slot });
        juce::String number, old;
        list().getCell (slot)->getTexts (number, old);
        list().getCell (slot)->setTexts (number, name);
        dialog->slotRenamed();
        ASSERT_TRUE (settle());
    }

    /** A plain drop of one cell onto another: the two change places. */
    void swap (int a, int b)
    {
        auto& pending = dialog->getTabState (presetsTab).pending;
        pending.reset();
        pending.active = true;
        pending.kind = PendingSlotOperationKind::DropSwap;
        pending.sources.add (a);
        pending.target = b;
        dialog->runPendingOperation();
        ASSERT_TRUE (settle());
    }

    void saveAnswering (int answer, bool toggle = false)
    {
        s.alerts.queueAnswer (answer);
        s.alerts.queueToggleAnswer (toggle);
        dialog->save();
    }

    /** The bytes of a user cabinet as the unit stores it. */
    juce::MemoryBlock unitCab (int slot)
    {
        const auto words = s.unit.getCabinetImage (2048 + slot);
        juce::MemoryBlock out;
        for (auto w : words)
        {
            const juce::uint8 bytes[4] = { (juce::uint8) w, (juce::uint8) (w >> 8), (juce::uint8) (w >> 16), (juce::uint8) (w >> 24) };
            out.append (bytes, 4);
        }
        return out;
    }

    platform::ScriptedFileChooserService chooser;
    BlockLibraryManager library;
    juce::File folder, libraryFolder;
    juce::StringArray bubbles;
};

/** The same unit on a firmware before the amp soft reset. */
struct CommitOnOldFirmware : CommitOnSim
{
    void prepareUnit() override
    {
        CommitOnSim::prepareUnit();
        s.unit.setFirmware (9, 4);
    }
};

/** The user's configuration folder, the test's own from before the
    fixture's settings are made (they place their file in it) until after. */
struct OwnConfigFolder
{
    OwnConfigFolder()
    {
        const char* was = std::getenv ("XDG_CONFIG_HOME");
        hadOne = was != nullptr;
        old = hadOne ? was : "";
        setenv ("XDG_CONFIG_HOME", home.folder.getFullPathName().toRawUTF8(), 1);
    }
    ~OwnConfigFolder()
    {
        if (hadOne)
            setenv ("XDG_CONFIG_HOME", old.c_str(), 1);
        else
            unsetenv ("XDG_CONFIG_HOME");
    }
    testsupport::TempFolder home { "tq5-manager-config" };
    bool hadOne = false;
    std::string old;
};

struct RecoveryOnSim : OwnConfigFolder, CommitOnSim
{
};

juce::MemoryBlock contentOf (const juce::File& f)
{
    juce::MemoryBlock m;
    f.loadFileAsData (m);
    return m;
}
} // namespace

//==============================================================================
TEST_F (CommitOnSim, SaveAsksOnceUntilTheToggleSaysNotAgain)
{
    // Nothing changed: one box with one button, nothing started.
    dialog->save();
    ASSERT_EQ (s.alerts.shown().size(), 1u);
    EXPECT_EQ (s.alerts.shown()[0].message, "Nothing to save.");
    EXPECT_EQ (s.alerts.shown()[0].buttons, juce::StringArray ({ "OK" }));
    EXPECT_EQ (s.alerts.shown()[0].title, dialog->getTitle());
    EXPECT_EQ (dialog->getManageThread(), nullptr);

    // Cancel keeps every mark and the setting.
    rename (5, "Lead 2");
    s.alerts.clear();
    saveAnswering (1, true);
    ASSERT_EQ (s.alerts.shown().size(), 1u);
    EXPECT_EQ (s.alerts.shown()[0].message, saveQuestion);
    EXPECT_EQ (s.alerts.shown()[0].toggleText, "Don't show this message again");
    EXPECT_EQ (s.alerts.shown()[0].buttons, juce::StringArray ({ "OK", "Cancel" }));
    EXPECT_EQ (dialog->getManageThread(), nullptr);
    EXPECT_EQ (flagsOf (5), (juce::uint32) SlotRenamed);
    EXPECT_TRUE (settings.promptManagerSave);

    // OK with the toggle on: saved, and the next SAVE asks nothing.
    saveAnswering (0, true);
    ASSERT_TRUE (settle());
    EXPECT_FALSE (settings.promptManagerSave);
    EXPECT_EQ (s.unit.getPresetName (5), "Lead 2");
    rename (6, "Lead 3");
    s.alerts.clear();
    dialog->save();
    ASSERT_TRUE (settle());
    EXPECT_TRUE (s.alerts.shown().empty());
    EXPECT_EQ (s.unit.getPresetName (6), "Lead 3");
}

TEST_F (CommitOnSim, SaveWritesSwappedAndRenamedPresetsAndMarksThemSaved)
{
    const auto image0 = s.unit.getPresetImage (0), image1 = s.unit.getPresetImage (1);
    ASSERT_NE (image0, image1);
    swap (0, 1);
    rename (5, "Lead 2");
    saveAnswering (0);
    ASSERT_TRUE (settle());

    EXPECT_EQ (s.unit.getPresetImage (0), image1);
    EXPECT_EQ (s.unit.getPresetImage (1), image0);
    EXPECT_EQ (s.unit.getPresetName (5), "Lead 2");
    for (int slot : { 0, 1, 5 })
    {
        EXPECT_EQ (flagsOf (slot), 0u) << slot;
        EXPECT_EQ (dialog->getChangeMark (slot), Mark::Saved) << slot;
    }
    EXPECT_EQ (dialog->getChangeMark (4), Mark::None);
    EXPECT_EQ (alertTexts().size(), 1); // the question only
    EXPECT_TRUE (dialog->getTabState (presetsTab).saved);

    // A revert now gives the names as they were at SAVE.
    rename (5, "Other");
    select ({ 5 });
    dialog->revertSlots (false, false);
    EXPECT_EQ (nameOf (5), "Lead 2");

    // Closing has the names read again.
    const int refreshes = s.countEvents (DME_REFRESH_PRESET_NAMES_FINISHED);
    ASSERT_TRUE (dialog->closeManager());
    EXPECT_TRUE (s.tickUntil ([&] { return s.countEvents (DME_REFRESH_PRESET_NAMES_FINISHED) == refreshes + 1; }, 60000));
}

TEST_F (CommitOnSim, ARefusedSaveKeepsItsSlotMarkedAndSaysHowManyStayed)
{
    swap (0, 1);
    rename (5, "Lead 2");
    sim::SimFaultKnobs knobs;
    knobs.failRequests = 1;
    knobs.failCode = 5;
    knobs.onlyCommand = TREV_SAVE_PRESET;
    s.unit.setFaultKnobs (knobs);
    s.alerts.clear();
    saveAnswering (0);
    ASSERT_TRUE (settle());

    EXPECT_EQ (flagsOf (0), (juce::uint32) SlotDataChanged);
    EXPECT_EQ (dialog->getChangeMark (0), Mark::Pending);
    EXPECT_EQ (dialog->getChangeMark (1), Mark::Saved);
    EXPECT_EQ (dialog->getChangeMark (5), Mark::Saved);
    const auto shown = s.alerts.shown();
    ASSERT_EQ (shown.size(), 2u);
    EXPECT_EQ (shown[1].message, "1 of 3 changes could not be written to the TQ5. They stay marked; SAVE tries them again.");
    EXPECT_EQ (shown[1].title, dialog->getTitle());
    EXPECT_EQ (shown[1].icon, platform::AlertService::Icon::warning);
}

TEST_F (CommitOnSim, ASlotWithNothingToWriteGetsNoJobAndIsCounted)
{
    // A rename whose read was lost: the slot has no data to write its name with.
    const auto seen = std::make_shared<int> (0);
    s.setReplyFilter ([seen] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>& replies) {
        if (request.getRawDataSize() > 6 && request.getRawData()[5] == OP_REQUEST_PRESET)
            replies.clear();
    });
    rename (5, "Lead 2");
    s.setReplyFilter (nullptr);
    ASSERT_FALSE (slots().hasData (5));
    rename (6, "Lead 3");
    s.alerts.clear();
    s.unit.clearRequestLog();
    saveAnswering (0);
    ASSERT_TRUE (settle());

    EXPECT_EQ (s.unit.getPresetName (6), "Lead 3");
    EXPECT_NE (s.unit.getPresetName (5), "Lead 2");
    EXPECT_EQ (flagsOf (5), (juce::uint32) SlotRenamed);
    EXPECT_EQ (dialog->getChangeMark (5), Mark::Pending);
    EXPECT_TRUE (alertTexts().contains ("1 of 2 changes could not be written to the TQ5. They stay marked; SAVE tries them again."))
        << alertTexts().joinIntoString ("|");
}

TEST_F (CommitOnSim, CabsGoOutWithTheirNewNameInTheBlockAndClearedOnesEmpty)
{
    openCabs();
    const auto before = unitCab (4);
    ASSERT_GE (before.getSize(), 32u);
    rename (4, "New Room");
    select ({ 6 });
    dialog->clearSelected();
    saveAnswering (0);
    ASSERT_TRUE (settle());

    const auto after = unitCab (4);
    ASSERT_EQ (after.getSize(), before.getSize());
    const auto* b = static_cast<const juce::uint8*> (after.getData());
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) b, 31), juce::String ("New Room").paddedRight (' ', 31));
    EXPECT_EQ (b[31], static_cast<const juce::uint8*> (before.getData())[31]);
    EXPECT_EQ (std::memcmp (b + 32, static_cast<const juce::uint8*> (before.getData()) + 32, after.getSize() - 32), 0);
    EXPECT_EQ (s.unit.getCabinetName (2, 4), "New Room");
    EXPECT_EQ (s.unit.getCabinetName (2, 6), "<EMPTY>");
    EXPECT_EQ (dialog->getChangeMark (4), Mark::Saved);
    EXPECT_EQ (dialog->getChangeMark (6), Mark::Saved);
    EXPECT_EQ (flagsOf (6), 0u);
}

TEST_F (CommitOnSim, ACabNamedEmptyKeepsItsSamplesThroughSave)
{
    openCabs();

    // Renamed in its cell: the unit gets its samples under the new name.
    auto renamed = unitCab (4);
    ASSERT_TRUE (writeBlockName (renamed, "<EMPTY>"));
    rename (4, "<EMPTY>");

    // Imported from a file whose block carries that name: the unit gets the
    // block the import made.
    const auto file = folder.getChildFile ("named-empty.syx");
    const auto dump = browsertest::cabFile ("<EMPTY>");
    ASSERT_TRUE (file.replaceWithData (dump.getData(), dump.getSize()));
    chooser.queueResult ({ file });
    select ({ 7 });
    dialog->importFileFromChooser();
    ASSERT_EQ (flagsOf (7), (juce::uint32) SlotDataChanged) << alertTexts().joinIntoString ("|");
    juce::MemoryBlock imported;
    ASSERT_TRUE (slots().getData (7, imported));
    juce::String importedName;
    ASSERT_TRUE (readBlockName (imported, importedName));
    ASSERT_EQ (importedName, "<EMPTY>");

    s.alerts.clear();
    saveAnswering (0);
    ASSERT_TRUE (settle());
    EXPECT_EQ (unitCab (4), renamed);
    EXPECT_EQ (unitCab (7), imported);
    EXPECT_EQ (s.unit.getCabinetName (2, 7), "<EMPTY>");
    EXPECT_EQ (alertTexts().size(), 1); // the question only
}

TEST_F (RecoveryOnSim, ALinkLostInTheSaveOfASwapLeavesEveryPresetInASlotOrTheNamedRecoveryFile)
{
    const auto image0 = s.unit.getPresetImage (0), image1 = s.unit.getPresetImage (1);
    ASSERT_NE (image0, image1);
    swap (0, 1);
    const auto slotOne = numberOf (1);

    // The link goes with the first reply after the first preset's write was
    // acknowledged (its name read back, the write's last step).
    std::atomic<bool> armed { false };
    s.unit.setRequestCallback ([this, &armed] (const sim::SimRequestLogEntry& e) {
        if (e.isCommand && e.command == TREV_GET_PRESET_NAME && e.value == 0 && ! armed.exchange (true))
            s.unit.closeAfterBytes (0);
    });
    s.alerts.clear();
    saveAnswering (0);
    ASSERT_TRUE (s.tickUntil ([&] { return s.wasClosedByFault(); }, 30000));
    s.unit.setRequestCallback (nullptr);
    // The transport finds its port gone, and the application's panel tells
    // the manager.
    s.midi.stop();
    ASSERT_FALSE (s.midi.isConnected());
    dialog->connectionLost();
    EXPECT_FALSE (dialog->isVisible());

    // Preset 1 is on the unit; preset 0 is in no slot of it.
    EXPECT_EQ (s.unit.getPresetImage (0), image1);
    EXPECT_EQ (s.unit.getPresetImage (1), image1);
    const auto folder = settings.getSettingsFile().getParentDirectory();
    ASSERT_TRUE (folder.isAChildOf (home.folder));
    const auto files = folder.findChildFiles (juce::File::findFiles, false, "TQ5-recovery-*.syx");
    ASSERT_EQ (files.size(), 1);
    const auto name = files[0].getFileName();
    EXPECT_TRUE (std::regex_match (name.toStdString(), std::regex ("TQ5-recovery-[0-9]{6}-[0-9]{6}\\.syx"))) << name;

    // The notice names the file and the preset only it holds, with its slot.
    const auto shown = s.alerts.shown();
    ASSERT_EQ (shown.size(), 2u) << alertTexts().joinIntoString ("|");
    EXPECT_EQ (shown[1].message, "The unit was disconnected. The presets that were not saved are kept, each for its own slot, in\n"
                                     + files[0].getFullPathName() + "\n\n\"Preset A\" for slot " + slotOne);

    // Opened, the file holds that preset, and it loads into slot 1.
    openedfile::Verdict opened;
    openedfile::recogniseOpenedFile (files[0], 17, &language, opened);
    ASSERT_EQ (opened.destination, openedfile::Destination::presetDumps) << opened.message;
    ASSERT_EQ (opened.dumps.size(), 1);
    const auto* b = static_cast<const juce::uint8*> (opened.dumps[0]->getData());
    for (size_t start = 0, i = 0; i < opened.dumps[0]->getSize(); ++i)
        if (b[i] == 0xF7)
        {
            s.unit.request (juce::MidiMessage (b + start, (int) (i + 1 - start)));
            start = i + 1;
        }
    EXPECT_EQ (s.unit.getPresetImage (1), image0);
}

//==============================================================================
TEST_F (CommitOnSim, ExportWritesTheUnitsStreamUnderTheSlotsLabel)
{
    struct Case
    {
        const char* chosen;
        const char* written;
    };
    const Case cases[] = {
        { "012_Clean Lead", "012_Clean Lead.syx" },
        { "x.SYX", "x.SYX" },
    };
    const auto expected = unitDump (12);
    for (const auto& c : cases)
    {
        chooser.queueResult ({ folder.getChildFile (c.chosen) });
        select ({ 12 });
        dialog->exportSelected();
        ASSERT_TRUE (settle());
        const auto file = folder.getChildFile (c.written);
        EXPECT_TRUE (file.existsAsFile()) << c.chosen;
        EXPECT_EQ (contentOf (file), expected) << c.chosen;
        EXPECT_FALSE (dialog->getTabState (presetsTab).pending.active);
    }
    ASSERT_EQ (chooser.requests().size(), 2u);
    EXPECT_EQ (chooser.requests()[0].title, "Export Preset");
    EXPECT_EQ (chooser.requests()[0].patterns, "*.syx");
    EXPECT_EQ (chooser.requests()[0].mode, platform::FileChooserService::Mode::saveFile);
    EXPECT_EQ (chooser.requests()[1].initial, folder.getChildFile ("012_Clean Lead"));
    EXPECT_EQ (settings.mruDirectory, folder.getFullPathName());
    EXPECT_EQ (bubbles, juce::StringArray ({ "Export complete.", "Export complete." }));
    EXPECT_TRUE (s.alerts.shown().empty());
}

TEST_F (CommitOnSim, ExportOfTwoSlotsNumbersNamesThatExistAndLeavesTheOldFiles)
{
    const auto a = folder.getChildFile ("003_Preset D.syx"), b = folder.getChildFile ("004_Preset E.syx");
    ASSERT_TRUE (a.replaceWithText ("old a"));
    ASSERT_TRUE (b.replaceWithText ("old b"));
    chooser.queueResult ({ folder });
    select ({ 3, 4 });
    dialog->exportSelected();
    ASSERT_TRUE (settle());
    EXPECT_EQ (chooser.requests().back().mode, platform::FileChooserService::Mode::chooseFolder);
    EXPECT_EQ (a.loadFileAsString(), "old a");
    EXPECT_EQ (b.loadFileAsString(), "old b");
    EXPECT_EQ (contentOf (folder.getChildFile ("003_Preset D (2).syx")), unitDump (3));
    EXPECT_EQ (contentOf (folder.getChildFile ("004_Preset E (2).syx")), unitDump (4));
    EXPECT_EQ (bubbles.size(), 1);
}

TEST_F (CommitOnSim, ExportIntoAFolderThatCannotBeWrittenSaysWhereAndKeepsTheFolder)
{
    const auto locked = folder.getChildFile ("locked");
    ASSERT_TRUE (locked.createDirectory());
    librarytest::ReadOnlyFolder readOnly (locked);
    ASSERT_TRUE (readOnly.holds());
    chooser.queueResult ({ locked.getChildFile ("one") });
    select ({ 2 });
    dialog->exportSelected();
    ASSERT_TRUE (settle());
    const auto shown = s.alerts.shown();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].title, "TQ5-Edit");
    EXPECT_TRUE (shown[0].message.startsWith (locked.getChildFile ("one.syx").getFullPathName() + ": ")) << shown[0].message;
    EXPECT_GT (shown[0].message.length(), locked.getChildFile ("one.syx").getFullPathName().length() + 2);
    EXPECT_EQ (settings.mruDirectory, locked.getFullPathName());
    EXPECT_TRUE (bubbles.isEmpty());
    EXPECT_FALSE (locked.getChildFile ("one.syx").exists());
}

TEST_F (CommitOnSim, ExportRefusesPendingChangesAndACancelWritesNothing)
{
    rename (5, "Lead 2");
    s.unit.clearRequestLog();
    select ({ 3 });
    dialog->exportSelected();
    EXPECT_EQ (dialog->getManageThread(), nullptr);
    EXPECT_EQ (s.unit.countRequests (OP_REQUEST_PRESET), 0);
    ASSERT_EQ (s.alerts.shown().size(), 1u);
    EXPECT_EQ (s.alerts.shown()[0].message,
               "There are unsaved modifications pending.\nAll modifications must be saved before exporting presets or cabs.");
    EXPECT_TRUE (chooser.requests().empty());

    select ({ 5 });
    dialog->revertSlots (false, false);
    select ({ 3 });
    dialog->exportSelected();   // the chooser has no answer: cancelled
    ASSERT_TRUE (settle());
    EXPECT_EQ (chooser.requests().size(), 1u);
    EXPECT_FALSE (dialog->getTabState (presetsTab).pending.active);
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*.syx").size(), 0);
    EXPECT_TRUE (bubbles.isEmpty());
}

TEST_F (CommitOnSim, ACabIsExportedAsADumpForNoSlot)
{
    openCabs();
    chooser.queueResult ({ folder.getChildFile ("cab") });
    select ({ 4 });
    dialog->exportSelected();
    ASSERT_TRUE (settle());
    const auto bytes = contentOf (folder.getChildFile ("cab.syx"));
    juce::MemoryBlock words;
    ASSERT_TRUE (decodeBulkDump (bytes, words));
    EXPECT_EQ (words, unitCab (4));
    const auto* b = static_cast<const juce::uint8*> (bytes.getData());
    int length = 0;
    while (length < (int) bytes.getSize() && b[length] != 0xF7)
        ++length;
    CabHeaderFields header;
    ASSERT_TRUE (parseCabHeader (juce::MidiMessage (b, length + 1), header));
    EXPECT_EQ (header.cabNumber, 0x3FFFu);
}

//==============================================================================
TEST_F (CommitOnSim, BatchRunsRefusePendingChanges)
{
    struct Case
    {
        void (TolmManageDialog::*run)();
        const char* text;
    };
    const Case cases[] = {
        { &TolmManageDialog::resetAmpBlocks,
          "The \"Resets Amp Blocks\" operation can not be run.\n\nThere are presets marked for modifications. Please update "
          "the modified presets or revert their changes and try again." },
        { &TolmManageDialog::saveAllBlocksToLibrary,
          "The operation can not be run.\n\nThere are presets marked for modifications. Please update the modified "
          "presets or revert their changes and try again." },
    };
    rename (5, "Lead 2");
    for (const auto& c : cases)
    {
        s.alerts.clear();
        select ({ 2 });
        (dialog.get()->*c.run)();
        EXPECT_EQ (dialog->getManageThread(), nullptr);
        ASSERT_EQ (s.alerts.shown().size(), 1u);
        EXPECT_EQ (s.alerts.shown()[0].message, c.text);
        EXPECT_EQ (s.alerts.shown()[0].title, "TQ5-Edit");
        EXPECT_EQ (s.alerts.shown()[0].icon, platform::AlertService::Icon::info);
        EXPECT_EQ (flagsOf (2), 0u);
    }
}

TEST_F (CommitOnSim, ResetAmpBlocksSoftResetsAndClearsEachQueuedMark)
{
    select ({ 2, 3 });
    dialog->resetAmpBlocks();
    ASSERT_NE (dialog->getManageThread(), nullptr);
    EXPECT_EQ (dialog->getManageThread()->getKind(), TolmManageJobKind::SoftResetAmpChannels);
    EXPECT_EQ (flagsOf (2), (juce::uint32) SlotQueued);
    ASSERT_TRUE (settle());
    EXPECT_EQ (flagsOf (2), 0u);
    EXPECT_EQ (flagsOf (3), 0u);
    EXPECT_EQ (dialog->getChangeMark (3), Mark::Saved);
}

TEST_F (CommitOnSim, AResetTheUnitRefusedSaysSoAndTheNextSaveWritesOnlyTheUsersChange)
{
    // Slot 3 holds data read for an earlier SAVE; then the unit's own name changes.
    rename (3, "Lead 3");
    saveAnswering (0);
    ASSERT_TRUE (settle());
    ASSERT_TRUE (slots().hasData (3));
    s.unit.setStoredPresetName (3, "Changed At Unit");
    const auto image3 = s.unit.getPresetImage (3);

    sim::SimFaultKnobs knobs;
    knobs.failRequests = 1;
    knobs.onlyCommand = TQ5TolmManageThread::softResetCommand;
    s.unit.setFaultKnobs (knobs);
    s.alerts.clear();
    select ({ 3 });
    dialog->resetAmpBlocks();
    ASSERT_TRUE (settle());
    s.unit.clearFaults();
    EXPECT_EQ (flagsOf (3), 0u);
    EXPECT_EQ (alertTexts(), juce::StringArray ({ "1 of 1 presets could not be reset on the TQ5." }));

    rename (5, "Lead 5");
    s.alerts.clear();
    s.unit.clearRequestLog();
    saveAnswering (0);
    ASSERT_TRUE (settle());
    EXPECT_EQ (s.unit.getPresetName (5), "Lead 5");
    EXPECT_EQ (s.unit.getPresetName (3), "Changed At Unit");
    EXPECT_EQ (s.unit.getPresetImage (3), image3);
    juce::Array<juce::uint32> saved;
    for (const auto& e : s.unit.getRequestLog())
        if (e.isCommand && e.command == TREV_SAVE_PRESET)
            saved.add (e.value);
    EXPECT_EQ (saved, juce::Array<juce::uint32> ({ 5u }));
    EXPECT_EQ (alertTexts().size(), 1); // the question only
}

TEST_F (CommitOnOldFirmware, ResetAmpBlocksUpdatesTheChannelsBeforeFirmware10)
{
    select ({ 2 });
    dialog->resetAmpBlocks();
    ASSERT_NE (dialog->getManageThread(), nullptr);
    EXPECT_EQ (dialog->getManageThread()->getKind(), TolmManageJobKind::UpdateAmpChannels);
    ASSERT_TRUE (settle());
}

TEST_F (CommitOnSim, SaveAllBlocksLeavesBlockFilesAndHasTheLibraryRead)
{
    select ({ 2, 3 });
    dialog->saveAllBlocksToLibrary();
    ASSERT_NE (dialog->getManageThread(), nullptr);
    EXPECT_EQ (dialog->getManageThread()->getKind(), TolmManageJobKind::ExportPresetBlocks);
    ASSERT_TRUE (settle());
    const auto files = libraryFolder.findChildFiles (juce::File::findFiles, true, "*.blk");
    ASSERT_FALSE (files.isEmpty());
    juce::StringArray presets;
    for (const auto& f : files)
    {
        // <library>/<kind>/<stamp>/<NNNN_name>/<file>: a folder of the run, one per preset.
        presets.addIfNotAlreadyThere (f.getParentDirectory().getFileName());
        EXPECT_TRUE (f.getParentDirectory().getParentDirectory().getFileName().containsChar ('-')) << f.getFullPathName();
    }
    presets.sort (false);
    EXPECT_EQ (presets, juce::StringArray ({ "0002_Preset C", "0003_Preset D" }));
    EXPECT_EQ (listener.saved, std::vector<int> { 3 });
    EXPECT_TRUE (s.alerts.shown().empty());
    EXPECT_EQ (flagsOf (2), 0u);
}

TEST_F (CommitOnSim, SaveAllBlocksNamesWhatTheLibraryCouldNotWrite)
{
    librarytest::ReadOnlyFolder readOnly (libraryFolder);
    ASSERT_TRUE (readOnly.holds());
    select ({ 2 });
    dialog->saveAllBlocksToLibrary();
    ASSERT_TRUE (settle());
    // The library's writer says why for each file it could not open; then
    // one box names every file that was not written.
    const auto shown = s.alerts.shown();
    ASSERT_FALSE (shown.empty());
    int summaries = 0;
    for (const auto& a : shown)
        summaries += a.title == "Library" ? 1 : 0;
    EXPECT_EQ (summaries, 1);
    EXPECT_EQ (shown.back().title, "Library");
    EXPECT_TRUE (shown.back().message.contains ("0002_Preset C")) << shown.back().message;
    EXPECT_TRUE (libraryFolder.findChildFiles (juce::File::findFiles, true, "*.blk").isEmpty());
    EXPECT_EQ (listener.saved, std::vector<int> { 3 });
}
