/*
 * Drives the browser list and its scan dialog together and checks what a user would see: cell
 * texts, the context menu, alerts and the files written. Items reach the list either through the
 * fixture's helpers or by walking the dialog by hand, and the order of that walk matters: open it,
 * add items to its worker, run its timer callback, press OK, then dispatch the pending messages.
 * After that the list holds the items and can be asserted. Answers for file choosers are queued
 * before the call that needs them, and alerts are read afterwards.
 */
#include "BrowserFixture.h"

#include "model/vocabulary/CommandId.h"
#include "skin/CommandTableMenu.h"
#include "support/RecordingOpener.h"

using namespace browsertest;

namespace
{
using BrowserList = BrowserFixture;

// Flattens a menu to one string per item, so that a whole menu can be compared in one assertion.
// The suffixes apply to real items and not to separators: a disabled item with the key F would
// read "Name (off) [F]".
juce::StringArray menuTexts (const juce::PopupMenu& menu)
{
    juce::StringArray out;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        out.add (item.isSeparator ? "-" : item.text + (item.isEnabled ? "" : " (off)")
                                               + (item.shortcutKeyDescription.isNotEmpty() ? " [" + item.shortcutKeyDescription + "]" : ""));
    }
    return out;
}

// Audition stands alone between two separators. When it is left out, one of the two has to go as
// well, or the menu would show two separators in a row; the NAM case below checks this.
const CommandTableEntry menuTable[] = {
    { CMD_BROWSER_MARK_FAVORITES, "Mark Selected as Favorite(s)" },
    { CMD_BROWSER_UNMARK_FAVORITES, "Unmark Selected as Favorite(s)" },
    { CMD_BROWSER_TOGGLE_FAVORITES, "Toggle Mark/Unmark Favorites" },
    { commandTableSeparator, "" },
    { CMD_BROWSER_AUDITION, "Audition" },
    { commandTableSeparator, "" },
    { CMD_BROWSER_CLEAR_SELECTED_ENTRIES, "Clear Selected Entries" },
    { commandTableSeparator, "" },
    { CMD_BROWSER_SHOW_IN_FOLDER, "Show in Folder" },
    { commandTableEnd, "" },
};
} // namespace

TEST_F (BrowserList, RowsCarryThePathNumbersNamesAndOnlyThePlainMove)
{
    give ({ "A", "B", "C", "D", "E", "F", "G", "H", "I" });
    EXPECT_EQ (cellTexts (true), juce::StringArray ({ "1  ", "2  ", "3  ", "4  ", "5  ", "6  ", "7  ", "8  ", "9  " }));
    // The tenth item joins the nine already there and widens the numbers of the earlier rows too:
    // "1  " becomes "01  ".
    give ({ "J" });
    EXPECT_EQ (cellTexts (true)[0], "01  ");
    EXPECT_EQ (cellTexts (true)[9], "10  ");
    const auto& item = list().getCell (0)->getItemRef();
    EXPECT_EQ (item.tooltip, temp.folder.getChildFile ("A.syx").getFullPathName());
    EXPECT_TRUE (item.dropKind1Allowed && item.dropPositionAllowed);
    EXPECT_FALSE (item.dropKind2Allowed || item.dropKind3Allowed);

    // Numbers from 0 with a search that leaves only the first item.
    browser->setKind (BROWSER_KIND_PRESETS, 0);
    browser->getSearchField()->setDisplayText ("a");
    // Of the names A to J only A contains the letter, whatever the case. Its number is 0, and the
    // width follows the visible rows, so one digit is enough although the list holds ten items.
    browser->rebuildList ("a");
    EXPECT_EQ (cellTexts (true), juce::StringArray ({ "0  " }));
}

TEST_F (BrowserList, EachKindKeepsItsListAcrossTabSwitches)
{
    give ({ "P1", "P2" });
    browser->setKind (BROWSER_KIND_USER_CABS, 1);
    EXPECT_TRUE (cellTexts().isEmpty());
    // Added while the cab list is the current one, so the presets must come back without it after
    // the switch below.
    give ({ "Cab" }, BROWSER_ITEM_CAB);
    browser->setKind (BROWSER_KIND_PRESETS, 1);
    EXPECT_EQ (cellTexts(), juce::StringArray ({ "P1", "P2" }));
    browser->setKind (7, 1);   // no list: nothing happens
    // With kind 7 current there is no list to clear. Had the call fallen back to the list shown
    // before, the count after the next switch would be 0 and not 2.
    browser->clearAllItems();
    browser->setKind (BROWSER_KIND_PRESETS, 1);
    EXPECT_EQ (cellTexts().size(), 2);
}

TEST_F (BrowserList, ClearFavoritesLeavesAFavouriteTheSearchHides)
{
    give ({ "Alpha", "Beta" });
    selectCells ({ 0, 1 });
    // Mode 1 sets the flag on the selected rows; mode 2, used further down, flips it.
    browser->markSelectedFavorites (1);
    EXPECT_TRUE (list().getCell (0)->getItemRef().showIcon);
    browser->getSearchField()->setDisplayText ("alp");
    browser->rebuildList ("alp");
    // The search "alp" leaves Alpha as the one visible row, so the clear takes its flag and passes
    // over Beta, which is still in the list but hidden.
    browser->clearFavorites();
    EXPECT_FALSE (browser->getItems()[0]->favourite);
    EXPECT_TRUE (browser->getItems()[1]->favourite);

    // The favourites filter follows a toggle at once.
    browser->clearSearch (true);
    browser->setShowOnlyFavorites (true);
    EXPECT_EQ (cellTexts(), juce::StringArray ({ "Beta" }));
    // Cell numbers count the rows shown, not the items: cell 0 is Beta here, which is item 1 of
    // the list.
    selectCells ({ 0 });
    // Beta loses its flag and must drop out of the filtered view without a call to rebuildList
    // from here.
    browser->markSelectedFavorites (2);
    EXPECT_TRUE (cellTexts().isEmpty());
}

TEST_F (BrowserList, TheContextMenuFollowsTheSelectionAndLeavesAuditionOutWithoutNamAudition)
{
    // The callback supplies the key text for a command. An empty string stands for no key, and
    // such an item is shown without brackets.
    browser->setContextMenuTable (menuTable, [] (int id) {
        return id == CMD_BROWSER_MARK_FAVORITES ? "F" : id == CMD_BROWSER_TOGGLE_FAVORITES ? "Space" : juce::String();
    });
    give ({ "A", "B" });
    selectCells ({ 0 });
    EXPECT_EQ (menuTexts (browser->buildContextMenu()),
               juce::StringArray ({ "Mark Selected as Favorite(s) [F]", "Unmark Selected as Favorite(s)",
                                    "Toggle Mark/Unmark Favorites [Space]", "-", "Audition", "-", "Clear Selected Entries",
                                    "-", "Show in Folder" }));
    // Two selected rows keep Audition and Show in Folder in the menu but disable them. The single
    // selection above had both enabled.
    selectCells ({ 0, 1 });
    EXPECT_TRUE (menuTexts (browser->buildContextMenu()).contains ("Audition (off)"));
    EXPECT_TRUE (menuTexts (browser->buildContextMenu()).contains ("Show in Folder (off)"));

    // For a NAM item Audition is left out altogether rather than disabled, and the separators
    // around it close up to one.
    browser->setKind (BROWSER_KIND_NAM, 1);
    give ({ "N" }, BROWSER_ITEM_NAM_SYSEX);
    selectCells ({ 0 });
    EXPECT_EQ (menuTexts (browser->buildContextMenu()),
               juce::StringArray ({ "Mark Selected as Favorite(s) [F]", "Unmark Selected as Favorite(s)",
                                    "Toggle Mark/Unmark Favorites [Space]", "-", "Clear Selected Entries", "-",
                                    "Show in Folder" }));

    // Menu commands act on the current selection. Marking a favourite must leave that selection in
    // place, because the clear that follows depends on the row still being selected.
    browser->runMenuCommand (CMD_BROWSER_MARK_FAVORITES);
    EXPECT_TRUE (browser->getItems()[0]->favourite);
    browser->runMenuCommand (CMD_BROWSER_CLEAR_SELECTED_ENTRIES);
    EXPECT_TRUE (browser->getItems().isEmpty());
}

TEST_F (BrowserList, ShowInFolderHandsTheFolderToTheOpenerAsOneArgument)
{
    const testsupport::RecordingOpener opener { temp.folder };

    // A folder name that a shell would expand. If the path were pasted into a command line, `touch
    // x` would run and leave a file named x behind.
    const auto hostile = temp.folder.getChildFile ("$(touch x)");
    ASSERT_TRUE (hostile.createDirectory());
    chooser->openFor (0, unit17(), {}, true, true);
    // The item goes straight to the worker, so no scan is needed and p.syx need not exist. Only
    // its parent folder has to be there.
    chooser->getWorker().addItem (hostile.getChildFile ("p.syx").getFullPathName(), {}, "P", 1, {}, false);
    chooser->timerCallback();
    chooser->okPressed();
    chooser->dispatchPendingMessages();
    selectCells ({ 0 });
    browser->showSelectedInFolder();
    // The open need not have happened when the call above returns, so the arguments are read after
    // this wait.
    ASSERT_TRUE (opener.waitForOpens (1));
    EXPECT_EQ (opener.arguments(), juce::StringArray { hostile.getFullPathName() });
    // Looks for x in the three likely places: the working directory, the folder itself and the
    // folder's parent.
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("x").exists());
    EXPECT_FALSE (hostile.getChildFile ("x").exists());
    EXPECT_FALSE (temp.folder.getChildFile ("x").exists());
}

TEST_F (BrowserList, BankSaveRefusesMoreThan128EntriesUnlessShiftIsHeld)
{
    // `written` serves twice: it decides whether a chooser answer is queued, and it is the
    // expected outcome.
    struct Case { int count; bool shift; bool written; };
    const Case cases[] = { { 129, false, false }, { 128, false, true }, { 129, true, true } };
    for (const auto& c : cases)
    {
        // Starts each case from an empty list, so that its size is exactly the count in the table
        // and the limit is met at 128 and passed at 129.
        browser->clearAllItems();
        chooser->openFor (0, unit17(), {}, true, true);
        for (int i = 0; i < c.count; ++i)
            chooser->getWorker().addItem ("/p.syx", {}, "P", 1, juce::MemoryBlock ("\xF0\x01\xF7", 3), false);
        chooser->timerCallback();
        chooser->okPressed();
        chooser->dispatchPendingMessages();
        alerts.clear();
        // The "s" keeps the two cases with 129 entries on different files, bank129.syx and
        // bank129s.syx, so the file of one cannot answer the check of the other.
        const auto target = temp.folder.getChildFile ("bank" + juce::String (c.count) + (c.shift ? "s" : "") + ".syx");
        if (c.written)
            files.queueResult ({ target });
        // The modifier state is a static of JUCE and shared by the whole process. It is reset
        // right after the save, or later cases and tests would run with Shift held.
        juce::ModifierKeys::currentModifiers = c.shift ? juce::ModifierKeys (juce::ModifierKeys::shiftModifier) : juce::ModifierKeys();
        browser->saveAsBank();
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
        EXPECT_EQ (target.existsAsFile(), c.written) << c.count;
        // Each entry is a SysEx frame of three bytes, and a bank is the frames end to end: 128
        // entries give 384 bytes, 129 give 387.
        if (c.written)
            EXPECT_EQ (target.getSize(), (juce::int64) c.count * 3);
        else
        {
            ASSERT_EQ (alerts.shown().size(), 1u);
            EXPECT_TRUE (alerts.shown()[0].message.startsWith ("Banks can contain up to 128 entries."));
        }
    }
}

TEST_F (BrowserList, ABankOfPresetsScansBackToTheSamePresetsAndSkipsWhatIsNoSysEx)
{
    const auto folder = temp.folder.getChildFile ("in");
    folder.createDirectory();
    folder.getChildFile ("one.syx").replaceWithData (presetFile (17, "One").getData(), presetFile (17, "One").getSize());
    folder.getChildFile ("two.syx").replaceWithData (presetFile (17, "Two", 1).getData(), presetFile (17, "Two", 1).getSize());
    scanAndAccept ({ folder.getChildFile ("one.syx").getFullPathName(), folder.getChildFile ("two.syx").getFullPathName() }, false);
    ASSERT_EQ (cellTexts(), juce::StringArray ({ "One", "Two" })) << cellTexts().joinIntoString ("|");

    // A WAV and an IR join from the cab list's kind of items.
    chooser->openFor (0, unit17(), {}, true, true);
    chooser->getWorker().addItem ("/a.wav", {}, "Wav", BROWSER_ITEM_WAV_MONO, {}, false);
    chooser->getWorker().addItem ("/a.ir", {}, "Ir", BROWSER_ITEM_IR, irFile (70, false), false);
    chooser->timerCallback();
    chooser->okPressed();
    chooser->dispatchPendingMessages();
    ASSERT_EQ (cellTexts().size(), 4);

    // The chosen name has no extension. The save has to add one, so "saved" ends up as saved.syx.
    const auto target = temp.folder.getChildFile ("out/saved");
    target.getParentDirectory().createDirectory();
    files.queueResult ({ target });
    browser->saveAsBank();
    const auto written = target.withFileExtension (".syx");
    ASSERT_TRUE (written.existsAsFile());
    // The alert tells of the two items left out, but it does not stop the save: the file with both
    // presets exists at this point.
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_EQ (alerts.shown()[0].message, "2 items are not a sysex file (.ir or .wav) and will not be saved in the bank.");
    EXPECT_EQ (settings.mruDirectory, target.getParentDirectory().getFullPathName() + "/");

    // Empties the list first, so that the names checked below can only come from the bank just
    // written.
    browser->clearAllItems();
    scanAndAccept ({ written.getFullPathName() }, false);
    EXPECT_EQ (cellTexts(), juce::StringArray ({ "One", "Two" }));
}

TEST_F (BrowserList, AFailedBankWriteShowsItsTextAndKeepsTheFolderSetting)
{
    give ({ "A" });
    settings.mruDirectory = "/before/";
    // A plain file stands where the path needs a folder. Creating bank.syx beneath it fails
    // whatever rights the account running the test has.
    const auto blocker = temp.folder.getChildFile ("file");
    blocker.replaceWithText ("x");
    files.queueResult ({ blocker.getChildFile ("bank.syx") });
    browser->saveAsBank();
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_TRUE (alerts.shown()[0].message.isNotEmpty());
    // Still the marker set above, so the folder is remembered after a successful write and not
    // merely after a choice.
    EXPECT_EQ (settings.mruDirectory, "/before/");
}

TEST_F (BrowserList, AWaveNetModelDroppedOnTheNamListIsRefusedWithoutAScan)
{
    browser->setKind (BROWSER_KIND_NAM, 1);
    namtest::NamFile wavenet;
    // The value carries its own quotes because it is a piece of JSON text, not a bare name.
    wavenet.architecture = "\"WaveNet\"";
    const auto file = temp.folder.getChildFile ("w.nam");
    file.replaceWithText (namtest::makeNamText (wavenet));
    browser->handleDroppedFiles ({ file.getFullPathName() }, false);
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_EQ (alerts.shown()[0].message, makeNotNamA2Message (file));
    // The dialog stayed hidden, which shows that the refusal came before a scan was started.
    EXPECT_FALSE (chooser->isVisible());

    // Text that is not JSON goes to the scan, which skips it.
    const auto text = temp.folder.getChildFile ("t.nam");
    text.replaceWithText ("not json");
    browser->handleDroppedFiles ({ text.getFullPathName() }, false);
    EXPECT_TRUE (chooser->isVisible());
}

TEST_F (BrowserList, DroppedFilesAddWithShiftAndReplaceWithoutWhenTheScanClosesWithOk)
{
    give ({ "Kept" });
    const auto one = temp.folder.getChildFile ("one.syx");
    one.replaceWithData (presetFile (17, "One").getData(), presetFile (17, "One").getSize());
    // The flag stands for Shift: true adds to the list, false replaces it. "One" is in the list
    // already when the second call replaces it, and a single copy must remain.
    scanAndAccept ({ one.getFullPathName() }, true);
    EXPECT_EQ (cellTexts(), juce::StringArray ({ "Kept", "One" }));
    scanAndAccept ({ one.getFullPathName() }, false);
    EXPECT_EQ (cellTexts(), juce::StringArray ({ "One" }));

    // A scan closed with Cancel changes nothing.
    browser->scanPaths ({ one.getFullPathName() }, false);
    // The scan runs on its own thread. Waiting for its end and then running the timer callback
    // makes sure that Cancel is pressed after the file has been found, not before.
    ASSERT_TRUE (testsupport::pumpUntil ([this] { return ! chooser->isScanning(); }, 20000));
    chooser->timerCallback();
    chooser->cancelPressed();
    chooser->dispatchPendingMessages();
    EXPECT_EQ (chooser->getStatus(), BrowserChooserDlg::statusCancelled);
    EXPECT_EQ (cellTexts(), juce::StringArray ({ "One" }));
}

TEST_F (BrowserList, AListThatOutlivesItsScanDialogNeitherScansIntoItNorLeavesIt)
{
    // The application's content removes the dialog's slot before the manager's.
    chooser.reset();
    // The list must notice by itself that the dialog has gone. A stale pointer here would make the
    // next call use a destroyed object.
    ASSERT_EQ (browser->getChooser(), nullptr);
    browser->scanPaths ({ temp.folder.getFullPathName() }, true);
    EXPECT_TRUE (cellTexts().isEmpty());
    // Destroying the list last must not reach for the dialog either, for instance to take itself
    // out of it.
    browser.reset();
}
