// The memory manager's imports against the simulated unit: files dropped on
// the device list and chosen with "Import...", what the slots hold and show
// afterwards, the IR import thread's progress, and what SAVE then writes.
#include "ImportFiles.h"
#include "ManageSimFixture.h"
#include "support/HeldRead.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"

#include "app/files/OpenedFile.h"
#include "device/link/framing/TrevCommandCodec.h"
#include "device/link/messages/CabDumpImage.h"
#include "manager/browser/BrowserChooserDlg.h"
#include "manager/browser/BrowserListComponent.h"
#include "device/link/messages/SyxFileType.h"
#include "manager/dialog/IrImportThread.h"
#include "model/vocabulary/CommandId.h"
#include "platform/FileChooserService.h"
#include "platform/Folders.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXProgressBar.h"
#include "widgets/list/VyxScrollableListCtrl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace managetest;
using namespace importtest;
using Mark = TolmManageDialog::SlotChangeMark;

namespace
{
// Expected twice in the first test below, once for a count of files and once for a count of the
// items made from a file. The comparison is with the whole message, so the line break and the
// punctuation count too.
const juce::String tooFewTargets ("Unable to complete the drop operation.\nThe number of dragged items is greater than the "
                                  "available target items.");
const juce::String unsupported ("Unable to import file.\nThe selected file format is not supported.");

// Fixture for imports on the simulated unit. A test on cabs calls openCabs() first, then drop(),
// then waits for the import to end, since WAV files are converted on a thread of their own.
// Presets are placed before drop() returns, so tests on them check the slots straight away.
struct ImportOnSim : ManagerOnSim
{
    void prepareUnit() override
    {
        // Three neighbouring slots get names of their own, so that a test can tell a slot that was
        // left alone from one that was overwritten. "Hall Five" is also what openCabs() looks for.
        s.unit.setCabinetName (2, 4, "Room Four");
        s.unit.setCabinetName (2, 5, "Hall Five");
        s.unit.setCabinetName (2, 6, "Plate Six");
        // The tests call save() without queueing an answer, so the prompt for it is switched off.
        settings.promptManagerSave = false;
    }

    // Opens the user cabs tab with the unit's names in place. A failed ASSERT in here ends this
    // helper and not the test that called it.
    void openCabs()
    {
        // The names have to be in the manager before the tab is opened. The wait asks for two
        // things, an idle link and no running operation. The check for "Hall Five" then proves
        // that the names shown came from the unit and not from a default.
        ASSERT_TRUE (s.manager.queueRefreshCabinetNames (false));
        ASSERT_TRUE (s.tickUntil ([&] { return s.idle() && ! s.manager.isOperationRunning(); }, 60000));
        dialog->openTab (&listener, userCabsTab);
        ASSERT_EQ (nameOf (5), "Hall Five");
        // Takes the requests of the name refresh out of the log, so that it starts with what the
        // test itself causes.
        s.unit.clearRequestLog();
    }

    // The files are passed on in the order given. Some tests give them out of order on purpose, to
    // see the dialog sort them.
    void drop (int cell, std::initializer_list<juce::File> files) { dropOnCell (list(), cell, pathsOf (files)); }

    VYXProgressBar* bar() { return dynamic_cast<VYXProgressBar*> (dialog->findWidget ("progressBar")); }

    // Returns false when 30 seconds pass without the text turning up. The caller can then print
    // the text the bar shows instead.
    bool waitForBarText (const juce::String& text)
    {
        return s.tickUntil ([&] { return bar()->getStatusText() == text; }, 30000);
    }

    // A drop that started no import fulfils this condition as well. A true result is therefore no
    // proof of a conversion, and the tests look at names and alerts afterwards.
    bool waitForImportEnd()
    {
        return s.tickUntil ([&] { return ! dialog->isIrImportActive(); }, 60000);
    }

    // Walks the cells from the top, so the indexes come out ascending whatever the order of
    // selection was. Comparing the whole array also shows that no further cell is selected.
    juce::Array<int> selected()
    {
        juce::Array<int> out;
        for (int i = 0; i < list().getNumCells(); ++i)
            if (list().getCell (i)->isSelected())
                out.add (i);
        return out;
    }

    juce::MemoryBlock dataOf (int slot)
    {
        juce::MemoryBlock out;
        slots().getData (slot, out);
        return out;
    }

    /** The block the unit stores in a user cabinet slot, as bytes. */
    juce::MemoryBlock unitCab (int slot)
    {
        juce::MemoryBlock out;
        // User cab slots are read from image 2048 upwards, so slot 10 is image 2058.
        for (auto w : s.unit.getCabinetImage (2048 + slot))
        {
            // Each word is written with its low byte first: 0x04030201 gives 01 02 03 04.
            // Shifting, rather than copying memory, makes the order the same on any host, and the
            // result can be compared byte for byte with a slot's data.
            const juce::uint8 bytes[4] = { (juce::uint8) w, (juce::uint8) (w >> 8), (juce::uint8) (w >> 16), (juce::uint8) (w >> 24) };
            out.append (bytes, 4);
        }
        return out;
    }

    int cachedCabCode (int slot)
    {
        // The arrays run in parallel, one entry for each slot of the bank. A JUCE Array read past
        // its end gives a default value, so a slot beyond the bank would read as code 0.
        juce::StringArray names;
        juce::Array<int> codes, numbers;
        s.manager.getCabinetBank (2, names, codes, numbers);
        return codes[slot];
    }

    testsupport::TempFolder temp { "tq5-manager-import" };
    // A test queues the result before the import asks for a file and reads the recorded requests
    // afterwards.
    platform::ScriptedFileChooserService chooser;
};

/** The same with the scan dialog, so that the browser pane holds rows. */
struct BrowserImportOnSim : ImportOnSim
{
    void addServices (TolmManageDialog::Services& services) override
    {
        // The browser pane's list comes from its own section.
        const auto text = fixtureSkin (0, true, true)
                              .replace ("</SKIN>", "<BrowserList><Widget name=\"list\" viewportRect=\"0,44,336,642\" "
                                                   "cellHeight=\"26\" cellWdith=\"300\" columnWidthSpacer=\"20\"/>"
                                                   "</BrowserList></SKIN>");
        // The closing tag was replaced by the new section and a closing tag again, so the XML
        // stays well formed. The call gets a pointer and a length into `text`, which lives until
        // the end of this method.
        skin.loadFromXmlData ({ text.toRawUTF8(), text.getNumBytesAsUTF8() }, 2.0);
        // The chooser gets the addresses of fixture members, so it has to be gone before they are.
        // TearDown() sees to that, because it runs before the fixture's members are destroyed.
        scanDialog = std::make_unique<BrowserChooserDlg> (&language, &settings, &skin);
        services.browserChooser = scanDialog.get();
    }

    void TearDown() override
    {
        // The services hold a plain pointer to the chooser, while this fixture owns it. The base
        // therefore clears up first, and the chooser goes after it. The other way round, the
        // pointer would dangle during the base's teardown.
        ImportOnSim::TearDown();
        scanDialog.reset();
    }

    BrowserListComponent& pane() { return *dynamic_cast<BrowserListComponent*> (dialog->getBrowserPane()); }

    // One row as the scan's worker would report it. The WAV rows in the tests name a real file and
    // carry no data. The cab and preset rows carry their bytes, and their paths name files that
    // the tests do not create, so such an import has to work from the row's data.
    struct Row
    {
        juce::String path, name;
        int type;
        juce::MemoryBlock data;
    };

    /** Rows into the pane as a scan closed with OK leaves them. */
    void give (const std::vector<Row>& rows)
    {
        DeviceInfo info;
        s.manager.getDeviceInfo (info);
        ASSERT_TRUE (scanDialog->openFor (pane().getKind(), info, {}, true, true));
        for (const auto& r : rows)
            scanDialog->getWorker().addItem (r.path, {}, r.name, r.type, r.data, false);
        // No timer is waited for: the callback is called by hand so that the dialog takes in the
        // worker's items, and OK comes after it. The pane may fill later, so its row count is
        // polled. That count is a clear sign because each test fills the pane once.
        scanDialog->timerCallback();
        scanDialog->okPressed();
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return pane().getItems().size() == (int) rows.size(); }, 20000));
    }

    /** The pane's selected rows dragged onto a cell of the device list. */
    void dragRowsTo (std::initializer_list<int> rows, int cell)
    {
        ASSERT_NE (pane().getListCtrl(), nullptr);
        auto& rowList = *pane().getListCtrl();
        // All the rows are checked before the selection is touched, so a wrong index fails here
        // with its number.
        for (int r : rows)
            ASSERT_NE (rowList.getCell (r), nullptr) << r;
        // The selection decides which rows are dragged, because the drop below names just one cell
        // as its source. Rows left over from an earlier drag are therefore deselected before the
        // wanted ones are added.
        rowList.setCellSelected (-1, false, true, false);
        for (int r : rows)
            rowList.setCellSelected (r, true, false, false);
        // A message posted after the drop is handled after those the drop itself posted, so once
        // the flag is set they have run. The flag is shared with the lambda because a wait that
        // times out would leave the message in the queue, to run after this method has returned.
        auto after = std::make_shared<bool> (false);
        list().itemDropped (list().getCell (cell), rowList.getCell (*rows.begin()), 0, 0);
        juce::MessageManager::callAsync ([after] { *after = true; });
        ASSERT_TRUE (testsupport::pumpUntil ([after] { return *after; }, 20000));
    }

    std::unique_ptr<BrowserChooserDlg> scanDialog;
};
} // namespace

// The range is tested twice: first with the number of files, then with the number of items made
// from them, as one file can need two slots.
TEST_F (ImportOnSim, ARangePastTheLastSlotIsRefusedBeforeAnythingIsReadAndAgainAfterPreparing)
{
    // Three paths that do not exist: were they read first, text 67 would come.
    const auto missing = temp.folder.getChildFile ("none");
    drop (510, { missing.getChildFile ("a.syx"), missing.getChildFile ("b.syx"), missing.getChildFile ("c.syx") });
    ASSERT_EQ (alertTexts(), juce::StringArray (tooFewTargets));
    // An index of -1 says that no slot is marked as changed. Many of the tests below use it to
    // prove that a refusal left the whole list alone.
    EXPECT_EQ (slots().firstChangedIndex(), -1);

    // One stereo WAV on the last user cab passes the first test and gives two items.
    openCabs();
    // The first refusal is still on record and has the same text, so it must go before the next
    // one is counted.
    s.alerts.clear();
    const int last = slots().getNumItems() - 1;
    ASSERT_EQ (last, 1023);
    const auto oldName = nameOf (last);
    // One file fits the one slot that is left, 1023. Its left and right channels need 1023 and
    // 1024, so the shortage shows up once the file has been looked at.
    drop (last, { putWav (temp.folder, "Room.wav", 2) });
    EXPECT_EQ (alertTexts(), juce::StringArray (tooFewTargets));
    EXPECT_FALSE (dialog->isIrImportActive());
    EXPECT_EQ (nameOf (last), oldName);
    EXPECT_EQ (slots().firstChangedIndex(), -1);
}

TEST_F (ImportOnSim, DroppedFilesFillTheSlotsInNaturalOrderAndOneRefusalImportsNothing)
{
    openCabs();
    // Dropped in the order 10, 9, 1. A plain text sort would give 1, 10, 9. The expected slots 20
    // to 22 hold 1, 9, 10, so the digits are compared as numbers.
    drop (20, { putWav (temp.folder, "IR 10.wav", 1), putWav (temp.folder, "IR 9.wav", 1), putWav (temp.folder, "IR 1.wav", 1) });
    ASSERT_TRUE (waitForImportEnd());
    EXPECT_TRUE (alertTexts().isEmpty()) << alertTexts().joinIntoString ("|");
    EXPECT_EQ (nameOf (20), "IR 1");
    EXPECT_EQ (nameOf (21), "IR 9");
    EXPECT_EQ (nameOf (22), "IR 10");
    EXPECT_EQ (selected(), juce::Array<int> ({ 20, 21, 22 }));

    // On the presets tab a good preset followed by a cab: neither is placed,
    // and the cab is refused as one of several.
    s.alerts.queueAnswer (0);
    // The three imported cabs are not saved yet, so an answer is queued before the tab is left.
    // The ASSERT after it makes sure that the switch took place, and the alerts are cleared so
    // that the next count starts from none.
    dialog->switchTab (presetsTab);
    ASSERT_EQ (dialog->getCurrentTab(), presetsTab);
    s.alerts.clear();
    const auto before = nameOf (40);
    // The good file is the first in natural order. An import that placed files one by one would
    // have filled slot 40 before it reached the cab.
    drop (40, { put (temp.folder, "a.syx", browsertest::presetFile (17, "Fine")), put (temp.folder, "b.syx", browsertest::cabFile ("Cab")) });
    ASSERT_EQ (s.alerts.shown().size(), 1u);
    EXPECT_EQ (s.alerts.shown()[0].message, "Unable to import.\nOne or more selected files are not Presets.");
    EXPECT_EQ (slots().firstChangedIndex(), -1);
    EXPECT_EQ (nameOf (40), before);
}

TEST_F (ImportOnSim, AWavWhoseMetadataWouldHangJucesReaderConvertsWithinASecond)
{
    // JUCE's WAV reader parses these chunks, and loops for good on the
    // instruction; only the audio chunks may reach it.
    openCabs();
    for (const char* id : { "iXML", "axml" })
    {
        SCOPED_TRACE (id);
        s.alerts.clear();
        // The name differs in each pass, so the check on slot 30 cannot be met by the cab that the
        // pass before left there.
        const auto name = juce::String ("Tagged ") + id;
        drop (30, { putWavWithChunk (temp.folder, name + ".wav", id, "<BWFXML><?b?>x</BWFXML>") });
        // One second takes the place of the 60 that waitForImportEnd() allows, because the time is
        // what is tested here.
        EXPECT_TRUE (s.tickUntil ([&] { return ! dialog->isIrImportActive(); }, 1000));
        EXPECT_TRUE (alertTexts().isEmpty()) << alertTexts().joinIntoString ("|");
        EXPECT_EQ (nameOf (30), name);
    }
}

TEST_F (ImportOnSim, AFileAboveTheReadBoundIsRefusedUnread)
{
    // It begins with a good preset: only reading it could place one.
    const auto huge = putSparse (temp.folder, "huge.syx", browsertest::presetFile (17, "Huge"), 65u * 1024u * 1024u);
    drop (7, { huge });
    EXPECT_EQ (alertTexts(), juce::StringArray (unsupported));
    EXPECT_EQ (slots().firstChangedIndex(), -1);
    // The presets' default names run by letter from slot 0, so slot 7 has H, slot 6 has G and slot
    // 9 has J.
    EXPECT_EQ (nameOf (7), "Preset H");
}

TEST_F (ImportOnSim, ASiblingModelsPresetIsTranslatedAndOneOfThisModelPlacedAsItIs)
{
    const auto sixteen = browsertest::presetFile (16, "Sixteen");
    const auto own = browsertest::presetFile (17, "Own One");
    drop (3, { put (temp.folder, "sixteen.syx", sixteen) });
    drop (4, { put (temp.folder, "own.syx", own) });
    EXPECT_TRUE (alertTexts().isEmpty()) << alertTexts().joinIntoString ("|");

    const auto translated = dataOf (3);
    ASSERT_GT (translated.getSize(), 6u);
    // Byte 4 of the dump holds the model number. The file was made for model 16, and the slot must
    // hold 17. The size was tested before this, so the index is within the block.
    EXPECT_EQ (static_cast<const juce::uint8*> (translated.getData())[4], 17);
    EXPECT_EQ (classifySyxFile (translated), SYX_PRESET);
    EXPECT_EQ (nameOf (3), "Sixteen");
    // For a file of this model the whole block is compared, since no byte of it may change.
    EXPECT_EQ (dataOf (4), own);
    EXPECT_EQ (nameOf (4), "Own One");
    for (int slot : { 3, 4 })
    {
        EXPECT_EQ (flagsOf (slot), (juce::uint32) SlotDataChanged);
        EXPECT_EQ (dialog->getChangeMark (slot), Mark::Pending);
    }
    // The second drop replaces the selection of the first, so slot 3 is no longer in it.
    EXPECT_EQ (selected(), juce::Array<int> ({ 4 }));

    // SAVE writes the translated dump under its name.
    dialog->save();
    // The save runs on after the call, so the names are read from the unit after it has settled.
    // They come from the unit itself and not from the dialog's list.
    ASSERT_TRUE (settle());
    EXPECT_EQ (s.unit.getPresetName (3), "Sixteen");
    EXPECT_EQ (s.unit.getPresetName (4), "Own One");
}

TEST_F (ImportOnSim, APresetFileWithOtherMessagesIsRefusedAsOpeningRefusesIt)
{
    // A good preset with a Save command after it: opening the file refuses it.
    TrevCommandCodec codec;
    codec.setModel (17);
    juce::MidiMessage save;
    ASSERT_TRUE (codec.buildSavePreset (save, 6));
    auto bytes = browsertest::presetFile (17, "With Save");
    bytes.append (save.getRawData(), (size_t) save.getRawDataSize());
    const auto file = put (temp.folder, "with save.syx", bytes);
    // The verdict for opening the file is fetched first and its message serves as the expected
    // text for both imports. The wording can thus change in one place, while an import that words
    // its refusal differently fails.
    openedfile::Verdict opened;
    openedfile::recogniseOpenedFile (file, 17, &language, opened);
    ASSERT_EQ (opened.destination, openedfile::Destination::refused);
    ASSERT_TRUE (opened.message.contains ("It holds messages other than presets")) << opened.message;

    struct Case
    {
        const char* how;
        std::function<void()> import;
    };
    const Case cases[] = {
        { "dropped", [&] { drop (6, { file }); } },
        { "chosen", [&] {
              chooser.queueResult ({ file });
              select ({ 6 });
              dialog->importFileFromChooser();
          } },
    };
    // Both ways aim at slot 6. That works because the first must leave it without data and with
    // its old name.
    for (const auto& c : cases)
    {
        s.alerts.clear();
        c.import();
        EXPECT_EQ (alertTexts(), juce::StringArray (opened.message)) << c.how;
        EXPECT_EQ (slots().firstChangedIndex(), -1) << c.how;
        EXPECT_FALSE (slots().hasData (6)) << c.how;
        EXPECT_EQ (nameOf (6), "Preset G") << c.how;
    }
}

TEST_F (ImportOnSim, WavsConvertOnTheImportThreadAndSaveWritesTheFormatTheSettingNames)
{
    // One output format and its traces: `tag` is byte 31 of the stored cab, `unitFlags` the value
    // whose code the manager should hold after the save, and `resolution` what the slot reports.
    // Setting 2 expects 0xA0, 0x30 and 1. Setting 1 expects 0x80, 0 and 0.
    struct Case
    {
        int outputFormat;
        juce::uint8 tag;
        juce::uint32 unitFlags;
        int resolution;
    };
    for (const auto& c : { Case { 2, 0xA0, 0x30, 1 }, Case { 1, 0x80, 0, 0 } })
    {
        SCOPED_TRACE (c.outputFormat);
        settings.irOutputFormat = c.outputFormat;
        openCabs();
        s.alerts.clear();
        // The gate has to be on before the drop. Set later, the thread could already be past its
        // first item, and the counts below would depend on timing.
        dialog->setIrImportStepGate (true);
        drop (10, { putWav (temp.folder, "Cab A.wav", 1), putWav (temp.folder, "Cab B.wav", 1), putWav (temp.folder, "Cab C.wav", 1) });
        auto* thread = dialog->getIrImportThread();
        ASSERT_NE (thread, nullptr);
        EXPECT_EQ (thread->getThreadName(), "IrImportThread");
        // The list and SAVE are locked while the thread runs, so the slots it is about to fill
        // cannot be changed or written in the meantime.
        EXPECT_FALSE (list().isEnabled());
        EXPECT_FALSE (dialog->findWidget ("btnSave")->isEnabled());
        EXPECT_TRUE (bar()->isVisible());

        for (int done = 0; done < 3; ++done)
        {
            // The text counts the item being worked on and the progress counts those finished.
            // With none done the bar says 1 of 3 and the progress is 0. Waiting for the text
            // before each release keeps test and thread in step.
            ASSERT_TRUE (waitForBarText (juce::String::formatted ("Converting IR %d of 3", done + 1))) << bar()->getStatusText();
            EXPECT_EQ (thread->getProgress(), done);
            thread->releaseStep();
        }
        // All three done, the thread not yet ended: the count stays at 3.
        ASSERT_TRUE (s.tickUntil ([&] { return thread->getProgress() == 3 && bar()->progress == 1.0; }, 30000));
        EXPECT_EQ (bar()->getStatusText(), "Converting IR 3 of 3");
        EXPECT_TRUE (dialog->isIrImportActive());
        // The fourth release for three items: this one lets the thread run to its end. `thread` is
        // not used after it, as the dialog may drop the object once the import is over.
        thread->releaseStep();
        ASSERT_TRUE (waitForImportEnd());
        dialog->setIrImportStepGate (false);

        EXPECT_TRUE (alertTexts().isEmpty()) << alertTexts().joinIntoString ("|");
        EXPECT_TRUE (list().isEnabled());
        EXPECT_FALSE (bar()->isVisible());
        EXPECT_EQ (selected(), juce::Array<int> ({ 10, 11, 12 }));
        for (int i = 0; i < 3; ++i)
        {
            const int slot = 10 + i;
            EXPECT_EQ (nameOf (slot), juce::String ("Cab ") + (char) ('A' + i));
            EXPECT_EQ (flagsOf (slot), (juce::uint32) SlotDataChanged);
            EXPECT_EQ (dialog->getChangeMark (slot), Mark::Pending);
            EXPECT_EQ (slots().getResolution (slot), c.resolution);
            EXPECT_EQ (dataOf (slot).getSize(), 8192u);
        }

        std::vector<juce::MemoryBlock> imported;
        // Copied before SAVE, so that the unit's blocks are compared with what the import made,
        // whatever saving does to the slots.
        for (int slot = 10; slot < 13; ++slot)
            imported.push_back (dataOf (slot));
        dialog->save();
        ASSERT_TRUE (settle());
        for (int slot = 10; slot < 13; ++slot)
        {
            const auto stored = unitCab (slot);
            ASSERT_EQ (stored.getSize(), 8192u);
            // Byte 31 is the top byte of the eighth word, as unitCab() puts the low byte first.
            EXPECT_EQ (static_cast<const juce::uint8*> (stored.getData())[31], c.tag);
            EXPECT_EQ (stored, imported[(size_t) (slot - 10)]);
            EXPECT_EQ (cachedCabCode (slot), s.manager.classifyCabinetCode (c.unitFlags));
            EXPECT_EQ (dialog->getChangeMark (slot), Mark::Saved);
        }
        // Were both codes equal, the check on the cached code could not tell one format from the
        // other.
        EXPECT_NE (s.manager.classifyCabinetCode (0x30), s.manager.classifyCabinetCode (0));
    }
}

TEST_F (ImportOnSim, ASilentWavLeavesItsSlotAsItWasAndOneWarningNamesIt)
{
    openCabs();
    // The silent file is the second of three. The item after it still goes to slot 6 and does not
    // move up to 5, so a failure does not shift the rest.
    drop (4, { putWav (temp.folder, "a good.wav", 1), putWav (temp.folder, "b silent.wav", 1, true), putWav (temp.folder, "c good.wav", 1) });
    ASSERT_TRUE (waitForImportEnd());
    ASSERT_EQ (s.alerts.shown().size(), 1u);
    EXPECT_EQ (s.alerts.shown()[0].title, dialog->getTitle());
    EXPECT_EQ (s.alerts.shown()[0].message, "\"b silent\" could not be converted; its slot was left as it was.");
    EXPECT_EQ (s.alerts.shown()[0].icon, platform::AlertService::Icon::warning);

    EXPECT_EQ (nameOf (4), "a good");
    EXPECT_EQ (nameOf (5), "Hall Five");
    EXPECT_EQ (nameOf (6), "c good");
    EXPECT_EQ (flagsOf (5), 0u);
    EXPECT_EQ (dialog->getChangeMark (5), Mark::None);
    EXPECT_EQ (selected(), juce::Array<int> ({ 4, 6 }));

    // SAVE leaves the unit's cab in that slot alone.
    const auto before = unitCab (5);
    dialog->save();
    ASSERT_TRUE (settle());
    EXPECT_EQ (unitCab (5), before);
    EXPECT_EQ (s.unit.getCabinetName (2, 5), "Hall Five");
}

TEST_F (ImportOnSim, DropsDuringARunOrAnImportAreIgnoredAndClosingStopsTheImport)
{
    openCabs();
    // A read run of the worker (copying cabs whose data was never read), its
    // first reply held back by the unit until the drop has been seen.
    auto released = std::make_shared<std::atomic<bool>> (false);
    // The flag is atomic and shared because the reply is held on another thread than the one that
    // runs the test. The loop gives up after 30000 waits of a millisecond, so a test that ends
    // early does not block the unit for good.
    s.setReplyFilter ([released] (const juce::MidiMessage&, std::vector<juce::MidiMessage>&) {
        for (int waited = 0; ! released->load() && waited < 30000; ++waited)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    });
    select ({ 4, 5, 6 });
    dialog->copyOrCutSelected (true);
    ASSERT_NE (dialog->getManageThread(), nullptr);
    drop (30, { putWav (temp.folder, "During Run.wav", 1) });
    EXPECT_NE (dialog->getManageThread(), nullptr);
    EXPECT_FALSE (dialog->isIrImportActive());
    EXPECT_TRUE (alertTexts().isEmpty()) << alertTexts().joinIntoString ("|");
    // The held reply is let go before the filter is taken away. Then the copy run can finish, and
    // the import below starts with no worker running.
    released->store (true);
    s.setReplyFilter ({});
    ASSERT_TRUE (settle());

    // An import held at its first item: a second drop changes nothing.
    dialog->setIrImportStepGate (true);
    drop (40, { putWav (temp.folder, "First.wav", 1) });
    auto* thread = dialog->getIrImportThread();
    ASSERT_NE (thread, nullptr);
    drop (50, { putWav (temp.folder, "Second.wav", 1) });
    // The same thread with still one item: the second drop neither replaced the running import nor
    // added to it.
    EXPECT_EQ (dialog->getIrImportThread(), thread);
    EXPECT_EQ (thread->getNumItems(), 1);
    EXPECT_TRUE (alertTexts().isEmpty()) << alertTexts().joinIntoString ("|");

    // Closing ends the held thread through its own exit check.
    s.alerts.queueAnswer (0);
    EXPECT_TRUE (dialog->closeManager());
    EXPECT_FALSE (dialog->isIrImportActive());
    EXPECT_FALSE (dialog->isVisible());
}

// Closing while the import is held inside the read of its first WAV (a slow
// disk): that conversion finishes, no other file is begun after the ask, and
// the thread ends by itself within the import's wait, no overrun logged.
TEST_F (ImportOnSim, ClosingInTheMiddleOfAConversionEndsTheImportAfterThatItemWithinItsWait)
{
    // Collects what JUCE logs while the dialog closes. As a local object it must be taken out as
    // the current logger before the test ends.
    struct Capture final : juce::Logger
    {
        juce::StringArray lines;
        void logMessage (const juce::String& message) override { lines.add (message); }
    } log;
    openCabs();
    // Set up before the drop, so that the import's first read is already caught. The name is the
    // one the import thread runs under.
    testsupport::HeldRead read ("IrImportThread");
    drop (10, { putWav (temp.folder, "Held A.wav", 1), putWav (temp.folder, "Held B.wav", 1), putWav (temp.folder, "Held C.wav", 1) });
    ASSERT_TRUE (dialog->isIrImportActive());
    ASSERT_TRUE (read.waitUntilHeld());

    // From here until the logger is reset the checks are EXPECTs. An ASSERT would leave the test
    // while JUCE still points at the local logger.
    juce::Logger::setCurrentLogger (&log);
    s.alerts.queueAnswer (0);
    const auto started = juce::Time::getMillisecondCounter();
    EXPECT_TRUE (dialog->closeManager());
    // The counter is unsigned, so the difference stays right even if it wraps in between.
    const auto took = juce::Time::getMillisecondCounter() - started;
    juce::Logger::setCurrentLogger (nullptr);

    // Less than the full wait means that the thread ended by itself and closing did not run into
    // the limit.
    EXPECT_LT (took, (juce::uint32) IrImportThread::stopWaitMs);
    EXPECT_FALSE (dialog->isIrImportActive());
    EXPECT_TRUE (read.releasedByTheAsk());
    EXPECT_EQ (read.readsBegun(), 1) << "no item is begun after the ask";
    EXPECT_TRUE (log.lines.isEmpty()) << log.lines.joinIntoString ("\n");
}

TEST_F (ImportOnSim, ImportTakesTheFirstSelectedCellAndRemembersTheFolder)
{
    const auto file = put (temp.folder, "chosen.syx", browsertest::presetFile (17, "Chosen"));

    // No selected cell: no chooser.
    select ({});
    dialog->runSlotMenuItem (CMD_MANAGER_IMPORT);
    EXPECT_TRUE (chooser.requests().empty());

    chooser.queueResult ({ file });
    // The first selected cell is the one nearest the top, not the first one named: of 9 and 3 the
    // file goes to 3, and 9 keeps its name.
    select ({ 9, 3 });
    dialog->runSlotMenuItem (CMD_MANAGER_IMPORT);
    ASSERT_EQ (chooser.requests().size(), 1u);
    const auto request = chooser.requests()[0];
    EXPECT_EQ (request.title, "Import Preset");
    EXPECT_EQ (request.patterns, "*.syx");
    EXPECT_EQ (request.mode, platform::FileChooserService::Mode::openFile);
    EXPECT_EQ (request.initial, platform::Folders::documentsFolder());
    // The setting takes the folder of the chosen file and not the file's own path.
    EXPECT_EQ (settings.mruDirImport, temp.folder.getFullPathName());
    EXPECT_EQ (nameOf (3), "Chosen");
    EXPECT_EQ (nameOf (9), "Preset J");
    EXPECT_EQ (flagsOf (3), (juce::uint32) SlotDataChanged);
    EXPECT_EQ (slots().firstChangedIndex(), 3);

    // The next chooser starts where the last one ended.
    chooser.queueResult ({});
    // The cell from the import above is still selected, so the chooser opens again. It returns no
    // file, but its request is recorded all the same.
    dialog->runSlotMenuItem (CMD_MANAGER_IMPORT);
    ASSERT_EQ (chooser.requests().size(), 2u);
    EXPECT_EQ (chooser.requests()[1].initial, temp.folder);
}

TEST_F (ImportOnSim, AChosenCabThatDoesNotConvertPlacesNothingAndSaysSo)
{
    openCabs();
    // A cab dump missing one of its data messages: still a cab file, but it does not decode.
    auto broken = browsertest::cabFile ("Broken");
    const auto* b = static_cast<const juce::uint8*> (broken.getData());
    // A SysEx message starts with 0xF0, and its data bytes stay below 0x80, so each hit is the
    // start of a message.
    juce::Array<int> starts;
    for (int i = 0; i < (int) broken.getSize(); ++i)
        if (b[i] == 0xF0)
            starts.add (i);
    ASSERT_GE (starts.size(), 3);
    // Cuts from the second start up to the third, which is one whole message. The first stays in
    // place, so the file is still recognised and the failure comes from decoding. `b` is not used
    // after this, since the block may move.
    broken.removeSection ((size_t) starts[1], (size_t) (starts[2] - starts[1]));
    ASSERT_EQ (classifySyxFile (broken), SYX_CAB);

    chooser.queueResult ({ put (temp.folder, "Broken.syx", broken) });
    select ({ 5 });
    dialog->runSlotMenuItem (CMD_MANAGER_IMPORT);
    ASSERT_EQ (chooser.requests().size(), 1u);
    EXPECT_EQ (chooser.requests()[0].title, "Import User Cab");
    // There is no wait before this check: a chosen cab dump is converted before the menu command
    // returns.
    EXPECT_EQ (alertTexts(), juce::StringArray ("\"Broken\" could not be converted; its slot was left as it was."));
    EXPECT_EQ (nameOf (5), "Hall Five");
    EXPECT_EQ (slots().firstChangedIndex(), -1);

    // A good one lands in the slot, converted.
    s.alerts.clear();
    chooser.queueResult ({ put (temp.folder, "Good.syx", browsertest::cabFile ("Good Cab")) });
    // Slot 5 is still selected, as the failed import did not change the selection.
    dialog->runSlotMenuItem (CMD_MANAGER_IMPORT);
    EXPECT_TRUE (alertTexts().isEmpty()) << alertTexts().joinIntoString ("|");
    EXPECT_EQ (nameOf (5), "Good Cab");
    EXPECT_EQ (flagsOf (5), (juce::uint32) SlotDataChanged);
}

TEST_F (BrowserImportOnSim, RowsDraggedOntoTheListLandInBrowserOrderWithoutTheFileChecks)
{
    openCabs();
    const auto a = putWav (temp.folder, "Row A.wav", 1), b = putWav (temp.folder, "Row B.wav", 1), c = putWav (temp.folder, "Row C.wav", 1);
    // The rows stand in the order C, A, B, Plenix, which is not that of their names. Dragging rows
    // 0, 2 and 3 must give C, B, Plenix, so the import goes by the rows and does not sort by name
    // as it does for files.
    give ({ { c.getFullPathName(), "Row C", BROWSER_ITEM_WAV_MONO, {} },
            { a.getFullPathName(), "Row A", BROWSER_ITEM_WAV_MONO, {} },
            { b.getFullPathName(), "Row B", BROWSER_ITEM_WAV_MONO, {} },
            // A Plenix cab on the user-cab tab: browser rows are not held to the tab's resolution.
            { temp.folder.getChildFile ("px.syx").getFullPathName(), "Px", BROWSER_ITEM_CAB_PLENIX,
              browsertest::plenixCabFile ("Plenix Row") } });
    dragRowsTo ({ 0, 2, 3 }, 30);
    ASSERT_TRUE (waitForImportEnd());
    EXPECT_TRUE (alertTexts().isEmpty()) << alertTexts().joinIntoString ("|");
    EXPECT_EQ (nameOf (30), "Row C");
    EXPECT_EQ (nameOf (31), "Row B");
    EXPECT_EQ (nameOf (32), "Plenix Row");
    EXPECT_EQ (selected(), juce::Array<int> ({ 30, 31, 32 }));

    // More rows than slots after the target: refused before anything converts.
    s.alerts.clear();
    const int last = slots().getNumItems() - 1;
    // Two mono rows onto the last slot need one slot more than there is.
    dragRowsTo ({ 0, 1 }, last);
    EXPECT_EQ (alertTexts(), juce::StringArray (tooFewTargets));
    EXPECT_FALSE (dialog->isIrImportActive());
}

TEST_F (BrowserImportOnSim, PresetRowsArePlacedAtOnceAndASiblingsTranslated)
{
    const auto sibling = browsertest::presetFile (18, "Eighteen");
    const auto own = browsertest::presetFile (17, "Seventeen");
    give ({ { temp.folder.getChildFile ("18.syx").getFullPathName(), "Eighteen", BROWSER_ITEM_PRESET, sibling },
            { temp.folder.getChildFile ("17.syx").getFullPathName(), "Seventeen", BROWSER_ITEM_PRESET, own } });
    // There is no wait for an import here, because preset rows need no conversion thread. The row
    // for model 18 must end with 17 in byte 4, and the one for model 17 must keep every byte.
    dragRowsTo ({ 0, 1 }, 8);
    EXPECT_TRUE (alertTexts().isEmpty()) << alertTexts().joinIntoString ("|");
    EXPECT_EQ (nameOf (8), "Eighteen");
    EXPECT_EQ (static_cast<const juce::uint8*> (dataOf (8).getData())[4], 17);
    EXPECT_EQ (nameOf (9), "Seventeen");
    EXPECT_EQ (dataOf (9), own);
    EXPECT_EQ (selected(), juce::Array<int> ({ 8, 9 }));
}
