// The header's block-library drop-down and the library commands of the
// shown block, against a library on a temporary folder.
#include "EditorLibraryRig.h"

#include "device/state/threads/DeviceJobRunner.h"
#include "widgets/VYXCheckBox.h"
#include "widgets/VYXPaintedDropDown.h"
#include "widgets/VYXRotaryKnob.h"

#include <gtest/gtest.h>

#include <set>

using namespace editorlibtest;

namespace
{
// The first Amp, Cab and Reverb blocks (effect types 10, 11, 12).
constexpr int amp = 58, cab = 62, reverb = 66;

// Searches subfolders too, because saving all blocks puts its files in a folder named after the
// preset.
juce::Array<juce::File> blockFilesUnder (const juce::File& folder)
{
    return folder.findChildFiles (juce::File::findFiles, true, "*.blk");
}

/** The job thread as the editor sees it: a reload is held until stopped. */
struct HeldReload : DeviceJobRunner
{
    // Refuses new jobs, so the held load is the one thing that can count as running.
    bool startJob (VyxStepCode, int, juce::int32, const PresetStateMachine&) override { return false; }
    bool isJobRunning() const override { return load != nullptr; }
    juce::String getProgressText() const override { return {}; }
    void finishJob (VyxStepCode, PresetStateMachine&) override {}
    // Destroying the Load is what ends the reload for the library. The count lets the test see
    // that the editor stopped it once and did not merely wait.
    bool stopJob (int) override
    {
        ++stops;
        load.reset();
        return true;
    }
    void signalAbort() override {}
    // While this is set the library counts as reloading. The test fills it from beginLoad(), and
    // stopJob() empties it.
    std::unique_ptr<BlockLibraryManager::Load> load;
    int stops = 0;
};
} // namespace

TEST (EffectEditorLibrary, DropDownListsTheTypesItemsNumberedByTheirCount)
{
    Rig rig;
    ASSERT_TRUE (rig.skinLoaded);
    ASSERT_NE (rig.editor->getLibraryDropDown(), nullptr);
    rig.publish ("Lead", { { amp, 4, 0 } });

    // items is a total, not an increase: added runs on across the cases, so the second one adds
    // three to the nine already there. The numbers are padded to the width of the count, so the
    // first entry reads "1" among nine and "01" among twelve.
    struct Case { int items; const char* first; const char* last; };
    int added = 0;
    for (auto c : { Case { 9, "1  ", "9  " }, Case { 12, "01  ", "12  " } })
    {
        for (; added < c.items; ++added)
            rig.addItem (amp, "Item " + juce::String (added));
        rig.addItem (cab, "Cab " + juce::String (added)); // another type is never listed
        rig.editor->selectBlock ((juce::uint16) amp, false);
        rig.editor->reloadLibraryDropDown();
        const auto texts = rig.dropDownShortTexts();
        ASSERT_EQ (texts.size(), c.items);
        EXPECT_EQ (texts[0], c.first);
        EXPECT_EQ (texts[c.items - 1], c.last);
        // Items of the right type do not select themselves; without a link between the block and
        // an item the box shows none.
        EXPECT_EQ (rig.editor->getLibraryDropDown()->getShownIndex(), -1) << "nothing is linked";
    }
}

TEST (EffectEditorLibrary, DropDownIsHiddenForGlobalFootControllerAndShunts)
{
    Rig rig;
    struct Case { int block; bool shown; };
    // The Cab comes last, after the hidden ones, to show that the controls return and do not stay
    // off once hidden.
    for (auto c : { Case { amp, true }, Case { 1, false }, Case { 199, false }, Case { 200, false }, Case { 1030, false },
                    Case { cab, true } })
    {
        rig.editor->selectBlock ((juce::uint16) c.block, false);
        rig.editor->showLibraryControls ((juce::uint16) c.block);
        EXPECT_EQ (rig.editor->getLibraryDropDown()->isVisible(), c.shown) << c.block;
        EXPECT_EQ (rig.editor->getLibraryArrow()->isVisible(), c.shown) << c.block;
    }

    // Back to no block (a refresh, a lost unit): the box does not stay over the scene names.
    rig.editor->selectBlock (amp, true);
    rig.editor->showLibraryControls (amp);
    ASSERT_TRUE (rig.editor->getLibraryDropDown()->isVisible());
    // Here showLibraryControls() is left out on purpose: selecting block 0 has to hide both
    // controls by itself.
    rig.editor->selectBlock (0, true);
    EXPECT_FALSE (rig.editor->getLibraryDropDown()->isVisible());
    EXPECT_FALSE (rig.editor->getLibraryArrow()->isVisible());
}

TEST (EffectEditorLibrary, SaveOnAnUnsavedBlockAsksForANameAndLinksTheNewItemInTheMatchColour)
{
    Rig rig;
    // The blanks around the name are there to be removed: the dialog must offer "Lead", since the
    // preset name is the suggestion for a block that has no item yet.
    rig.publish ("  Lead  ", { { amp, 4, 1 } });
    rig.editor->selectBlock ((juce::uint16) amp, false);
    rig.editor->poll();

    rig.editor->beginLibrarySave (false);
    EXPECT_EQ (rig.editor->getPendingSaveMode(), 1);
    // The test plays the part of the read job: it puts the records in the host and then calls
    // finishLibrarySave(), which fetches them from there. The second argument becomes the first
    // byte of the stored data, so later checks can tell one save from another.
    rig.host.records = { storedRecord (amp, 7) };
    rig.editor->finishLibrarySave();
    ASSERT_TRUE (rig.dialog->isVisible());
    EXPECT_EQ (rig.dialog->getEnteredName(), "Lead");
    EXPECT_EQ (rig.dialog->getMode(), BlockLibrarySaveMode::save);

    // With the entire block chosen the link is kept under channel -1, which is where findLink()
    // looks for it below.
    rig.dialog->getEntireBlockChoice()->setToggleState (true, juce::sendNotificationSync);
    rig.dialog->notifySaveClicked();
    EXPECT_FALSE (rig.dialog->isVisible());
    ASSERT_EQ (rig.library.getNumItems(), 1);
    auto* item = rig.library.getItem (0);
    EXPECT_EQ (item->getName(), "Lead");
    EXPECT_TRUE (juce::File (item->getPath()).existsAsFile());
    EXPECT_EQ (rig.library.findLink (amp, -1), item->getItemNumber());
    EXPECT_EQ (rig.editor->getPendingSaveMode(), 0);
    EXPECT_EQ (rig.editor->getLibraryDropDown()->getSelectedItemText().trim(), "Lead");
    EXPECT_TRUE (rig.editor->hasLibrarySelection());
    EXPECT_EQ (rig.libraryTextColour(), rig.editor->getLibraryMatchColour());

    // A change of any page control of the block: no longer the item's sound.
    auto* knob = [&]() -> VYXRotaryKnob* {
        for (auto* c : rig.editor->getPageControls())
            if (auto* k = dynamic_cast<VYXRotaryKnob*> (c))
                return k;
        return nullptr;
    }();
    ASSERT_NE (knob, nullptr);
    // The knob is not moved; the message alone takes the match away. The colour follows at the
    // next poll(), so that has to be called before the check.
    knob->broadcastChange (VYXEffectParam::CHANGE_KNOB_VALUE, true, 0);
    rig.editor->poll();
    EXPECT_EQ (rig.libraryTextColour(), rig.editor->getLibraryChangeColour());

    // Save As on the linked block offers the item's own name.
    rig.editor->beginLibrarySave (true);
    rig.editor->finishLibrarySave();
    ASSERT_TRUE (rig.dialog->isVisible());
    EXPECT_EQ (rig.dialog->getEnteredName(), "Lead");
    EXPECT_EQ (rig.dialog->getMode(), BlockLibrarySaveMode::saveAs);
    // Cancelling must also reset the pending mode, otherwise the next read of the block would be
    // taken for the rest of this save.
    rig.dialog->notifyCancelled();
    EXPECT_FALSE (rig.dialog->isVisible());
    EXPECT_EQ (rig.editor->getPendingSaveMode(), 0);

    // Save on the linked block writes over the item and marks the match again.
    rig.editor->beginLibrarySave (false);
    rig.host.records = { storedRecord (amp, 9) };
    rig.editor->finishLibrarySave();
    EXPECT_FALSE (rig.dialog->isVisible());
    BlockData reread;
    ASSERT_EQ (reread.readFile (item->getPath()), blockLibraryOkay);
    juce::MemoryBlock chunk;
    ASSERT_TRUE (reread.getDataChunk (chunk));
    EXPECT_EQ (((const juce::uint8*) chunk.getData())[0], 9);
    EXPECT_EQ (rig.libraryTextColour(), rig.editor->getLibraryMatchColour());
}

TEST (EffectEditorLibrary, SaveUnderATakenNameAsksBeforeOverwriting)
{
    Rig rig;
    rig.publish ("Lead", { { amp, 4, 0 } });
    // The item has the name of the preset, so the suggested name is taken without any typing. It
    // is not linked to the block, which is why Save still opens the dialog.
    rig.addItem (amp, "Lead");
    rig.editor->selectBlock ((juce::uint16) amp, false);

    struct Case { int answer; bool overwritten; };
    // Answer 1 refuses and answer 0 agrees. The refusal comes first because it leaves the library
    // as it was, so the second round starts from the same item.
    for (auto c : { Case { 1, false }, Case { 0, true } })
    {
        rig.alerts.clear();
        rig.editor->beginLibrarySave (false);
        rig.host.records = { storedRecord (amp, 5) };
        rig.editor->finishLibrarySave();
        ASSERT_TRUE (rig.dialog->isVisible());
        rig.alerts.queueAnswer (c.answer);
        rig.dialog->notifySaveClicked();
        ASSERT_EQ (rig.alerts.shown().size(), 1u);
        EXPECT_EQ (rig.alerts.shown()[0].title, "TQ5-Edit");
        EXPECT_TRUE (rig.alerts.shown()[0].message.contains ("Do you want to overwrite the existing block entry?"));
        EXPECT_EQ (rig.dialog->isVisible(), ! c.overwritten) << "a refused overwrite leaves the dialog open";
        EXPECT_EQ (rig.library.getNumItems(), 1);
        juce::MemoryBlock chunk;
        rig.library.getItem (0)->getDataChunk (chunk);
        // The first byte tells whose data the item holds: 5 comes from the new record, 1 from the
        // item added at the start. The count alone would look the same in both cases.
        EXPECT_EQ (((const juce::uint8*) chunk.getData())[0], c.overwritten ? 5 : 1);
        // A refused overwrite keeps the dialog up, so it is closed here to let the next round
        // begin a save of its own.
        if (! c.overwritten)
            rig.dialog->notifyCancelled();
    }
}

TEST (EffectEditorLibrary, RenameRefusesANameTheItemsOwnTypeAlreadyHas)
{
    Rig rig;
    rig.publish ("Lead", { { amp, 4, 0 } });
    rig.addItem (amp, "Crunch");
    const int clean = rig.addItem (amp, "Clean");
    rig.addItem (reverb, "Hall");
    // Rename works on the item linked to the block, so the link is set first and the list is then
    // reloaded to select it.
    rig.library.setLink (amp, -1, clean);
    rig.editor->selectBlock ((juce::uint16) amp, false);
    rig.editor->reloadLibraryDropDown();
    ASSERT_TRUE (rig.editor->hasLibrarySelection());

    // The pending block is left alone by Rename, so only the item itself can
    // say which names are taken.
    struct Case { const char* name; bool accepted; };
    // "Crunch" belongs to another Amp item and is refused; "Hall" belongs to a Reverb, and names
    // need to be unique within one type only. The refused case has to come first, since the
    // accepted one changes the name that the check expects to find unchanged.
    for (auto c : { Case { "Crunch", false }, Case { "Hall", true } })
    {
        rig.alerts.clear();
        rig.editor->renameLibraryItem();
        ASSERT_TRUE (rig.dialog->isVisible());
        EXPECT_EQ (rig.dialog->getMode(), BlockLibrarySaveMode::rename);
        rig.dialog->getNameEditor()->setText (c.name, false);
        rig.dialog->notifySaveClicked();
        // The item is found by its number, which stays the same when its name changes.
        auto* item = rig.library.findItemByNumber (clean);
        EXPECT_EQ (item->getName(), c.accepted ? juce::String (c.name) : juce::String ("Clean")) << c.name;
        EXPECT_EQ (rig.dialog->isVisible(), ! c.accepted) << c.name;
        ASSERT_EQ (rig.alerts.shown().size(), c.accepted ? 0u : 1u) << c.name;
        if (! c.accepted)
        {
            EXPECT_EQ (rig.alerts.shown()[0].message,
                       "The name you provided is already in use for this block type.\nPlease enter a new name.");
            rig.dialog->notifyCancelled();
        }
    }
    // The new name reached the item's file.
    BlockData reread;
    ASSERT_EQ (reread.readFile (rig.library.findItemByNumber (clean)->getPath()), blockLibraryOkay);
    EXPECT_EQ (reread.getName(), "Hall");
}

TEST (EffectEditorLibrary, SavingAllBlocksTwiceGivesEveryItemItsOwnNameAndFile)
{
    Rig rig;
    rig.publish ("Lead", { { amp, 4, 0 }, { cab, 4, 0 } });
    rig.host.records = { storedRecord (amp), storedRecord (cab) };
    // Both calls get the same records and the same preset name, so the second has to find new
    // names and files for all of them: two blocks saved twice make four items.
    rig.editor->finishSaveAllBlocks();
    rig.editor->finishSaveAllBlocks();

    ASSERT_EQ (rig.library.getNumItems(), 4);
    std::set<juce::String> paths;
    std::set<std::pair<int, juce::String>> names;
    for (int i = 0; i < 4; ++i)
    {
        auto* item = rig.library.getItem (i);
        EXPECT_TRUE (item->getName().startsWith ("Lead-")) << item->getName();
        EXPECT_FALSE (item->modified);
        paths.insert (item->getPath());
        // Type and name form the key together, as an Amp and a Cab may share a name. Four
        // different pairs and four different paths mean that nothing was written over.
        names.insert ({ item->getEffectType(), item->getName() });
        EXPECT_TRUE (juce::File (item->getPath()).isAChildOf (rig.folder.getChildFile ("Lead"))) << item->getPath();
    }
    EXPECT_EQ (paths.size(), 4u);
    EXPECT_EQ (names.size(), 4u);
    EXPECT_EQ (blockFilesUnder (rig.folder).size(), 4);
    juce::String ampName;
    blockDisplayName (amp, ampName);
    // The first run gets the plain name, the preset and the block's display name joined by a dash;
    // it is the second run that has to depart from it.
    EXPECT_NE (rig.library.findItemByName (10, "Lead-" + ampName), nullptr);
    ASSERT_EQ (rig.host.bubbles.size(), 2u);
    EXPECT_EQ (rig.host.bubbles[1].first, "Save all Blocks completed.");
    // The time is negative here, whereas the bubble for loading errors is given 5000.
    EXPECT_LT (rig.host.bubbles[1].second, 0);
}

TEST (EffectEditorLibrary, SavingAllBlocksReportsTheWritesThatFailed)
{
    Rig rig;
    // The preset's folder cannot be made: a file already has its name.
    ASSERT_TRUE (rig.folder.createDirectory());
    ASSERT_TRUE (rig.folder.getChildFile ("Lead").replaceWithText ("not a folder"));
    rig.publish ("Lead", { { amp, 4, 0 } });
    rig.host.records = { storedRecord (amp) };
    rig.editor->finishSaveAllBlocks();

    ASSERT_EQ (rig.host.bubbles.size(), 1u);
    EXPECT_NE (rig.host.bubbles[0].first, "Save all Blocks completed.");
    EXPECT_TRUE (rig.host.bubbles[0].first.contains ("failed")) << rig.host.bubbles[0].first;
    EXPECT_FALSE (rig.editor->getLastLibraryFailures().isEmpty());
    ASSERT_FALSE (rig.alerts.shown().empty());
    EXPECT_TRUE (rig.alerts.shown().back().message.contains ("could not be written"));
    // The item stays in the library although its file could not be written. Its modified mark is
    // what a later save goes by, so clearing it after a failure would lose the block.
    EXPECT_TRUE (rig.library.getItem (0)->modified) << "the item waits for a later save";
}

TEST (EffectEditorLibrary, DeleteAsksThenRemovesTheItemItsLinksAndItsFile)
{
    Rig rig;
    rig.publish ("Lead", { { amp, 4, 0 } });
    const int n = rig.addItem (amp, "Crunch");
    // The path is copied now, because the item it comes from is gone by the time the file is
    // looked for.
    const auto path = rig.library.findItemByNumber (n)->getPath();
    rig.library.setLink (amp, -1, n);
    rig.editor->selectBlock ((juce::uint16) amp, false);
    rig.editor->reloadLibraryDropDown();

    // Answers count the buttons from the left: 0 is "Yes" and 1 is "No". The queued answer is used
    // up by the first call, so the second gets the rig's default, which agrees.
    rig.alerts.queueAnswer (1); // No
    rig.editor->deleteLibraryItem();
    EXPECT_EQ (rig.library.getNumItems(), 1);
    ASSERT_EQ (rig.alerts.shown().size(), 1u);
    EXPECT_EQ (rig.alerts.shown()[0].title, "Confirm Library Delete");
    EXPECT_EQ (rig.alerts.shown()[0].buttons, juce::StringArray ({ "Yes", "No" }));

    rig.editor->deleteLibraryItem(); // Yes
    EXPECT_EQ (rig.library.getNumItems(), 0);
    // Here -1 as a result means that no link was found. A link left behind would point to an item
    // number that no longer exists.
    EXPECT_EQ (rig.library.findLink (amp, -1), -1);
    EXPECT_FALSE (juce::File (path).exists());
    EXPECT_EQ (rig.editor->getLibraryDropDown()->getItemCount(), 0);
    EXPECT_FALSE (rig.editor->hasLibrarySelection());
}

TEST (EffectEditorLibrary, LoadingErrorsShowTheLogBubbleForFiveSeconds)
{
    Rig rig;
    // A line in the library's log is enough for libraryLoaded() to count the load as having
    // errors; no broken file is needed.
    rig.library.log ("broken.blk: invalid format");
    rig.editor->libraryLoaded();
    ASSERT_EQ (rig.host.bubbles.size(), 1u);
    EXPECT_TRUE (rig.host.bubbles[0].first.contains ("block_library.log"));
    EXPECT_EQ (rig.host.bubbles[0].second, 5000);
}

TEST (EffectEditorLibrary, ClosingWhileTheLibraryReloadsStillWritesTheChangedItems)
{
    Rig rig;
    HeldReload runner;
    // The runner is set before makeEditor(), so that the new editor is built with it. It is
    // destroyed before the rig, which is harmless because the editor that points to it is closed
    // within the test.
    rig.jobRunner = &runner;
    rig.makeEditor();
    auto d = std::make_unique<BlockData> (storedRecord (amp));
    d->setName ("Unsaved");
    // The item is added as changed and before the load begins, so at closing time there is unsaved
    // work and a reload in progress together.
    rig.library.addItemUnchecked (std::move (d), true, true);
    runner.load = rig.library.beginLoad();
    ASSERT_TRUE (rig.library.isReloading());

    // Destroying the editor is the closing. It has to stop the reload first and save second: the
    // library refuses to save while it reloads, so in the other order no file would appear.
    rig.editor.reset();
    EXPECT_EQ (runner.stops, 1);
    EXPECT_EQ (blockFilesUnder (rig.folder).size(), 1) << "the reload was stopped first, so the save was not refused";
}
