// Editing in the songs and set-lists dialog through the main window against
// the simulated unit: the typed song number, the section rows and test
// buttons, drops and moves in the set list, the song picker, the four menus
// with their clipboards and job entries, and the song and set-list files with
// a scripted chooser and a fixed export time.

#include "SongsSim.h"

#include "performance/songs/SongFiles.h"
#include "platform/FileChooserService.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/list/VyxScrollableListCtrl.h"

using Map = SongParameterMap;
using Dlg = SongSetListDlg;

namespace
{
// Adds to the simulated program what editing needs: opening a menu and choosing from it, typing
// into fields, dropping songs and slots by position, and reading back what was written. Writes are
// judged by the unit's request log and its stored values, not by the dialog's own state.
struct SongsEditing : songstest::SongsSim
{
    /** The menu item of an id in the last menu shown (its sub-menus too), or null. */
    const juce::PopupMenu::Item* menuItem (int id) const
    {
        // Before the first menu has been shown there is nothing to search.
        if (lastMenu == nullptr)
            return nullptr;
        // The search goes into sub-menus. The pointer returned refers to an item inside lastMenu,
        // so it should be used before another menu is opened.
        for (juce::PopupMenu::MenuItemIterator it (*lastMenu, true); it.next();)
            if (it.getItem().itemID == id)
                return &it.getItem();
        return nullptr;
    }

    bool enabled (int id) const
    {
        // An item that is not in the menu counts as turned off, so tests can ask about an id
        // whether it is left out or greyed.
        const auto* item = menuItem (id);
        return item != nullptr && item->isEnabled;
    }

    /** The last section header of the last menu shown. */
    juce::String header() const
    {
        juce::String text;
        if (lastMenu != nullptr)
            for (juce::PopupMenu::MenuItemIterator it (*lastMenu, false); it.next();)
                if (it.getItem().isSectionHeader)
                    text = it.getItem().text;
        return text;
    }

    /** A press on a menu arrow as the arrow reports it. */
    void press (VYXLabelComponent* arrow, int answer)
    {
        // A failed ASSERT in a helper ends the helper and not the test that called it, so the test
        // runs on with the failure recorded.
        ASSERT_NE (arrow, nullptr);
        // The answer has to be in place before the press, because the menu is answered as it
        // opens. It goes back to 0, no choice, afterwards, so that a later menu does not repeat
        // it.
        menuAnswer = answer;
        const int before = menusShown;
        arrow->broadcastChange (VYXLabelComponent::pressCode, true, 0);
        // The menu need not open within the press itself, so the helper waits for the count of
        // menus to rise. Counting also tells a new menu from one shown earlier.
        ASSERT_TRUE (tickUntil ([&] { return menusShown > before; }));
        menuAnswer = 0;
    }

    /** Types a text into an editable label and ends the edit as Return does. */
    void type (juce::Label* label, const juce::String& text)
    {
        ASSERT_NE (label, nullptr);
        label->showEditor();
        ASSERT_NE (label->getCurrentTextEditor(), nullptr);
        // The text is set without a change notice; it is hideEditor with false, which keeps the
        // contents, that hands the edit to the dialog. With true the typed text would be thrown
        // away.
        label->getCurrentTextEditor()->setText (text, false);
        label->hideEditor (false);
        tick (2);
    }

    void typeSetListNumber (const juce::String& text)
    {
        auto* readout = dialog()->getSetListNumberField();
        ASSERT_NE (readout, nullptr);
        readout->showTextEditor();
        ASSERT_NE (readout->getCurrentTextEditor(), nullptr);
        readout->getCurrentTextEditor()->setText (text, false);
        // This field opens an editor of its own, and the edit is ended by a Return key sent to
        // that editor, not by hideEditor as in type().
        readout->getCurrentTextEditor()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        tick (2);
    }

    /** Slot writes (command 9) of set list l since the log was cleared, in order. */
    std::vector<int> slotWrites (int l) const
    {
        std::vector<int> slots;
        // A write counts if its id lies within the 32 slots of this set list, and its distance
        // from slot 0 is returned. Repeated writes of one slot stay in the list, so its size also
        // shows surplus writes.
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && e.command == 9 && e.block == 1 && (int) e.parameter >= Map::slotId (l, 0)
                && (int) e.parameter <= Map::slotId (l, 31))
                slots.push_back ((int) e.parameter - Map::slotId (l, 0));
        return slots;
    }

    // Block 1 holds the songs as well as the set lists, so a count of 0 means that neither was
    // written.
    int writesOfBlockOne() const { return writesOfBlockOne (unit.getRequestLog()); }

    /** The writes (command 9) of block 1 among the requests. */
    static int writesOfBlockOne (const std::vector<sim::SimRequestLogEntry>& requests)
    {
        int n = 0;
        for (const auto& e : requests)
            n += e.isCommand && e.command == 9 && e.block == 1 ? 1 : 0;
        return n;
    }

    std::vector<int> unitSlots (int l, int count = 32) const
    {
        std::vector<int> v;
        // The values come from the unit and not from the cache, so they show what a write
        // achieved. 0 is an empty slot and 1 stands for the song at index 0.
        for (int p = 0; p < count; ++p)
            v.push_back ((int) unit.getParameter (ID_GLOBAL, Map::slotId (l, p)));
        return v;
    }

    void fillSlots (int l, std::initializer_list<int> values)
    {
        // Filling starts at slot 0 and ends with the given values; the slots after them keep what
        // they held.
        int p = 0;
        for (int v : values)
            unit.frontPanelSetParameter (ID_GLOBAL, Map::slotId (l, p++), (float) v);
    }

    /** Opened, read whole, every slot known. */
    void openAndSettle()
    {
        open();
        ASSERT_TRUE (settle());
        // Until all slots have replied the dialog refuses drops, moves and copying, so tests that
        // edit a set list start from here.
        ASSERT_TRUE (dialog()->slotsKnown());
    }

    /** A drag of the song table's selection dropped on slot p: code 1 onto, 2 before, 3 after. */
    void dropSong (int p, int code)
    {
        auto* table = dialog()->getSetListTableComponent();
        const auto row = table->getRowPosition (p, false);
        // The position within the row chooses the kind of drop. In a row 26 pixels high, 3 is
        // before, 13 is onto and 23 is after.
        const int y = row.getY() + (code == 2 ? 3 : code == 1 ? row.getHeight() / 2 : row.getHeight() - 3);
        table->itemDropped (juce::DragAndDropTarget::SourceDetails ("SongTable", dialog()->getSongTable(), { 40, y }));
    }

    void moveSlot (int from, int to, int code)
    {
        auto* table = dialog()->getSetListTableComponent();
        // The row to be moved has to be selected first, because the drop details name the table as
        // the source but no row.
        table->selectRow (from);
        const auto row = table->getRowPosition (to, false);
        const int y = row.getY() + (code == 2 ? 3 : code == 1 ? row.getHeight() / 2 : row.getHeight() - 3);
        table->itemDropped (juce::DragAndDropTarget::SourceDetails ("SetlistTable", table, { 40, y }));
    }

    juce::File folder() const { return temp.folder.getChildFile ("exports"); }

    /** The menu of the set-list column with one entry chosen, then settled. */
    void setListMenu (int id)
    {
        press (dialog()->getSetListsArrow(), id);
        ASSERT_TRUE (settle());
    }

    void songsMenu (int id)
    {
        press (dialog()->getSongsArrow(), id);
        ASSERT_TRUE (settle());
    }

    std::vector<platform::ScriptedAlertService::Shown> questions() const
    {
        std::vector<platform::ScriptedAlertService::Shown> q;
        // Alerts with a single button just report something; more than one button means that the
        // user is asked.
        for (const auto& a : alerts.shown())
            if (a.buttons.size() > 1)
                q.push_back (a);
        return q;
    }
};

/** The song a parameter of a song belongs to; -1 for any other. */
int songOfParameter (int id)
{
    // The ids of a kind lie together, so the distance from the first id divided by the ids per
    // song gives the song. This holds because names, section names, presets, scenes and slots
    // follow each other in this order.
    if (id >= Map::songNameId (0) && id < Map::sectionNameId (0, 0))
        return (id - Map::songNameId (0)) / Map::namePairs;
    if (id >= Map::sectionNameId (0, 0) && id < Map::presetId (0, 0))
        return (id - Map::sectionNameId (0, 0)) / (Map::namePairs * 6);
    // Six ids per song, one for each section: the preset of section 2 in song 3 is at distance 3 x
    // 6 + 2 = 20, and 20 / 6 gives 3 again.
    if (id >= Map::presetId (0, 0) && id < Map::sceneId (0, 0))
        return (id - Map::presetId (0, 0)) / 6;
    if (id >= Map::sceneId (0, 0) && id < Map::slotId (0, 0))
        return (id - Map::sceneId (0, 0)) / 6;
    return -1;
}

std::vector<int> values (std::initializer_list<int> v, int size = 32)
{
    std::vector<int> out (v);
    // The slots that are not named are taken to be empty: values ({ 9, 8 }, 4) gives 9, 8, 0, 0.
    out.resize ((size_t) size, 0);
    return out;
}
} // namespace

//==============================================================================
// Choosing the song.

TEST_F (SongsEditing, ATypedSongNumberSelectsItsRowCountedInTheRowsShown)
{
    unit.frontPanelSetSongName (Map::songNameId (4), "Zebra A");
    unit.frontPanelSetSongName (Map::songNameId (8), "Zebra B");
    connect();
    openAndSettle();

    struct Case
    {
        const char* typed;
        int song;
    };
    // The number typed counts rows from 1 and is limited to the rows there are: 12 gives row 11,
    // 999 gives row 127, and 0, -5 and a text without digits give row 0.
    for (const auto& c : { Case { "12", 11 }, Case { "0", 0 }, Case { "999", 127 }, Case { "-5", 0 }, Case { "128", 127 },
                           Case { "1", 0 }, Case { "x", 0 } })
    {
        // Each case starts from song 50, so an entry that did nothing would be noticed even where
        // the expected song is 0.
        selectSong (50);
        type (dialog()->getSongNumberField(), c.typed);
        EXPECT_EQ (dialog()->getSelectedSong(), c.song) << c.typed;
        EXPECT_EQ (dialog()->getCache().song(), c.song) << c.typed;
    }

    dialog()->getSearchField()->setText ("zebra", true);
    tick (2);
    // The search leaves two rows, songs 4 and 8. Typing 2 now means the second row, song 8, and
    // 999 is limited to that row as well.
    for (const auto& c : { Case { "2", 8 }, Case { "1", 4 }, Case { "999", 8 } })
    {
        type (dialog()->getSongNumberField(), c.typed);
        EXPECT_EQ (dialog()->getSelectedSong(), c.song) << "with the search: " << c.typed;
    }
}

TEST_F (SongsEditing, ClearingTheSearchKeepsTheSelectedRowElseSelectsRowZero)
{
    for (int s = 0; s < 10; ++s)
        unit.frontPanelSetSongName (Map::songNameId (s), "Tune " + juce::String (s));
    connect();
    openAndSettle();
    auto* clear = dialog()->getSearchClearButton();
    ASSERT_NE (clear, nullptr);

    dialog()->getSearchField()->setText ("tune", true);
    tick (2);
    // The ten tunes are songs 0 to 9, so song 7 is on row 7 with the search and without it, and
    // clearing has to leave the selection there.
    dialog()->getSongTable()->selectRow (7);
    clear->triggerClick();
    tick (3);
    EXPECT_EQ (dialog()->getSongTable()->getSelectedRow(), 7);

    dialog()->getSearchField()->setText ("matches nothing", true);
    tick (2);
    // With no row matching and none selected there is nothing to keep, so clearing the search
    // falls back to row 0.
    dialog()->getSongTable()->deselectAllRows();
    clear->triggerClick();
    tick (3);
    EXPECT_EQ (dialog()->getSongTable()->getSelectedRow(), 0);
    EXPECT_EQ (dialog()->getSearchField()->getText(), "");
}

//==============================================================================
// The sections.

TEST_F (SongsEditing, TestingASectionChangesTheUnitToItsPresetAndScene)
{
    struct Case
    {
        const char* what;
        int preset, scene, global105, defaultScene;
        bool sends;
        int scenePlayed;
    };
    // The scene to play is looked for in a fixed order: the section's own, then value 105, then
    // the preset's default, then the first. The first two count from 1, so 2 is sent as 1 and 4 as
    // 3; the default counts from 0, so 6 stays 6.
    const Case cases[] = {
        { "its own scene", 3, 2, 0, -1, true, 1 },
        { "no scene: value 105", 3, 0, 4, -1, true, 3 },
        { "no scene, 105 of 0: the preset's default scene", 3, 0, 0, 6, true, 6 },
        { "nothing known: scene 1", 3, 0, 0, -1, true, 0 },
        { "no preset", 0, 2, 0, -1, false, 0 },
        { "a preset above 1024", 1025, 2, 0, -1, false, 0 },
    };
    connect();
    openAndSettle();
    for (const auto& c : cases)
    {
        // The section's values as the poll stored them.
        auto& cache = dialog()->getCache();
        // Value 105 goes through the reply handler, while the preset and scene are put straight
        // into the cache for section index 1.
        ParamValue pv;
        pv.blockId = (juce::uint16) Map::block;
        pv.parameterId = (juce::uint16) Map::globalValueId();
        pv.intValue = c.global105;
        dialog()->onParameterInteger (pv);
        cache.sectionPresets[1].storeInteger (c.preset);
        cache.sectionScenes[1].storeInteger (c.scene);
        // A preset of 0 or above 1024 may have no entry. For the others, valid decides whether the
        // default scene is known, and byte 8 of the payload holds it.
        if (auto* info = cache.presetInfo (c.preset))
        {
            info->valid = c.defaultScene >= 0;
            info->payload[8] = (juce::uint8) juce::jmax (0, c.defaultScene);
        }
        unit.clearRequestLog();
        auto* button = dialog()->getTestButton (1);
        ASSERT_NE (button, nullptr);
        button->broadcastChange (VYXPaintedButton::clickCode, true, 0);
        const auto sentNow = [this] {
            std::vector<std::pair<juce::uint32, juce::uint32>> out;
            // Command 39 changes the preset and command 36 the scene. Everything else the poll
            // sends in the meantime is left out of the comparison.
            for (const auto& e : unit.getRequestLog())
                if (e.isCommand && (e.command == 39 || e.command == 36))
                    out.emplace_back (e.command, e.value);
            return out;
        };
        // Either both changes reached the unit, or two status polls queued
        // after the click did (a change the click queued went ahead of the second).
        if (c.sends)
            EXPECT_TRUE (tickUntil ([&] { return sentNow().size() >= 2; })) << c.what;
        else
            EXPECT_TRUE (tickUntilStatusPolledTwice()) << c.what;
        const auto sent = sentNow();
        if (c.sends)
        {
            // The preset has to go first, so the order of the list matters. Preset 3 is sent as 2,
            // since the unit counts presets from 0.
            const std::vector<std::pair<juce::uint32, juce::uint32>> expected { { 39u, (juce::uint32) c.preset - 1 },
                                                                                 { 36u, (juce::uint32) c.scenePlayed } };
            EXPECT_EQ (sent, expected) << c.what;
        }
        else
        {
            EXPECT_TRUE (sent.empty()) << c.what;
        }
    }
}

TEST_F (SongsEditing, ASectionRowShowsItsPresetInTheNumberingBaseAndItsSceneChoicesOnceKnown)
{
    unit.frontPanelSetParameter (ID_GLOBAL, Map::presetId (0, 2), 3.0f);
    unit.frontPanelSetParameter (ID_GLOBAL, Map::sceneId (0, 2), 0.0f);
    unit.setReplyDelay (0);
    connect();
    // The section's value stays 3 throughout and just the way it is shown changes: "3" when
    // numbering starts at 1, "2" when it starts at 0.
    for (const auto& row : { std::pair<int, juce::String> { 1, "3" }, std::pair<int, juce::String> { 0, "2" } })
    {
        // Plain copies: a lambda may not capture a structured binding in C++17.
        const int base = row.first;
        const juce::String shown = row.second;
        // The numbering base is the unit's own setting.
        unit.frontPanelSetParameter (ID_GLOBAL, 72, (float) base);
        // The program has to have read the new base before the label is judged, or the old number
        // could still be standing there.
        ASSERT_TRUE (tickUntil ([&] { return settings->commSettings.presetNumberOffset == base; })) << base;
        if (! dialog()->isVisible())
            open();
        ASSERT_TRUE (tickUntil ([&] {
            return dialog()->getCache().sectionPresets[2].value == 3 && dialog()->getPresetDropDown (2)->getValueLabel()->getText() == shown;
        })) << "base " << base << ": " << dialog()->getPresetDropDown (2)->getValueLabel()->getText();
        EXPECT_EQ (dialog()->getSceneNameLabel (2)->getText(), "(Default Scene)");
    }

    // Before the preset's scenes are known the list offers S1..S8 and Default.
    dialog()->getCache().presetInfo (3)->valid = false;
    auto* scenes = dialog()->getSceneDropDown (2);
    dialog()->dropDownAboutToShow (scenes);
    ASSERT_EQ (scenes->getItemCount(), 9);
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ (scenes->getItem (n)->name, "S" + juce::String (n + 1));
    EXPECT_EQ (scenes->getItem (8)->name, "Default");
    // A scene value of 0 stands for the default scene, which is the last of the nine items.
    EXPECT_EQ (scenes->getShownIndex(), 8);
}

TEST_F (SongsEditing, NameAndPresetAndSceneEditsAreWrittenAndReadBack)
{
    connect();
    openAndSettle();
    selectSong (5);
    ASSERT_TRUE (settle());
    type (dialog()->getSongNameField(), "Renamed");
    type (dialog()->getSectionNameField (3), "Bridge");
    // The scene list as it is about to open, and its third item chosen.
    auto* scenes = dialog()->getSceneDropDown (3);
    dialog()->dropDownAboutToShow (scenes);
    // The items exist only after dropDownAboutToShow, so the choice follows it. Item 2 is the
    // third scene and is stored as 3, because 0 is kept for the default scene.
    scenes->setSelectedIndex (2, true);
    ASSERT_TRUE (settle());
    EXPECT_EQ (dialog()->getSongsModel().getNameTextOfSong (5), "Renamed");
    EXPECT_EQ (dialog()->getCache().sectionNames[3].text, "Bridge");
    EXPECT_EQ ((int) unit.getParameter (ID_GLOBAL, Map::sceneId (5, 3)), 3);
    EXPECT_EQ (dialog()->getCache().sectionScenes[3].value, 3);
}

//==============================================================================
// Drops and moves.

TEST_F (SongsEditing, ASongDroppedOntoASlotWritesThatSlotAndBeforeItWritesAllThirtyTwo)
{
    fillSlots (0, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 });
    connect();
    openAndSettle();
    selectSong (6);
    ASSERT_TRUE (settle());

    unit.clearRequestLog();
    // Song index 6 is written as 7. Dropped onto slot 4 it replaces the 5 there, and as no other
    // slot moves, one write is enough.
    dropSong (4, 1);
    ASSERT_TRUE (settle());
    EXPECT_EQ (slotWrites (0), std::vector<int> { 4 });
    EXPECT_EQ (unitSlots (0), values ({ 1, 2, 3, 4, 7, 6, 7, 8, 9, 10 }));

    unit.frontPanelSetParameter (ID_GLOBAL, Map::slotId (0, 4), 5.0f);
    // The poll has to bring the restored value into the cache first; the drop that follows works
    // out the new order from what the cache holds.
    ASSERT_TRUE (tickUntil ([&] { return dialog()->getCache().slotValues[4].value == 5; }));
    ASSERT_TRUE (settle());
    unit.clearRequestLog();
    dropSong (4, 2);
    ASSERT_TRUE (settle());
    // The 7 goes in at slot 4, and the values 5 to 10 each move one slot down, so the 10 is now in
    // slot 10. The whole list is written, the unchanged slots included.
    EXPECT_EQ (unitSlots (0, 12), values ({ 1, 2, 3, 4, 7, 5, 6, 7, 8, 9, 10, 0 }, 12));
    EXPECT_EQ (slotWrites (0).size(), 32u);
    EXPECT_TRUE (questions().empty()) << "slot 32 was empty";
}

TEST_F (SongsEditing, AnInsertThatWouldPushOutTheLastSlotsSongAsksAndCancelWritesNothing)
{
    unit.frontPanelSetSongName (Map::songNameId (19), "Last One");
    fillSlots (0, { 1, 2, 3 });
    unit.frontPanelSetParameter (ID_GLOBAL, Map::slotId (0, 31), 20.0f);
    connect();
    openAndSettle();
    selectSong (6);
    ASSERT_TRUE (settle());

    // Before and after both shift the rest down by one, so either would push the song out of the
    // last slot and has to ask.
    for (const int code : { 2, 3 })
    {
        alerts.clear();
        // Answers are given by the index of the button: 0 is OK and 1 is Cancel.
        alerts.queueAnswer (1);
        unit.clearRequestLog();
        dropSong (1, code);
        ASSERT_TRUE (settle());
        ASSERT_EQ (questions().size(), 1u) << code;
        const auto q = questions().front();
        EXPECT_EQ (q.icon, platform::AlertService::Icon::info);
        EXPECT_EQ (q.message, "Slot 32 holds \"Last One\". Inserting removes it from the set list.\nDo you want to continue?");
        EXPECT_EQ (q.buttons, juce::StringArray ({ "OK", "Cancel" }));
        EXPECT_EQ (writesOfBlockOne(), 0) << code;
    }

    alerts.queueAnswer (0);
    dropSong (1, 2);
    ASSERT_TRUE (settle());
    // After OK the 7 stands in slot 1 and the 2 and 3 have moved down. The last slot receives the
    // 0 from the slot before it, so song 20 is no longer in the list.
    EXPECT_EQ (unitSlots (0, 5), values ({ 1, 7, 2, 3, 0 }, 5));
    EXPECT_EQ ((int) unit.getParameter (ID_GLOBAL, Map::slotId (0, 31)), 0);
}

TEST_F (SongsEditing, MovingASlotWritesOnlyTheSlotsBetweenAndASwapWritesTwo)
{
    struct Case
    {
        const char* what;
        int from, to, code;
        std::vector<int> result, written;
    };
    // In the first case the 12 leaves slot 2, the values 13, 14 and 15 move up into slots 2 to 4,
    // and the 12 lands in slot 5. Slots outside that range keep their values and are not written.
    const Case cases[] = {
        { "slot 2 after slot 5", 2, 5, 3, { 10, 11, 13, 14, 15, 12, 16 }, { 2, 3, 4, 5 } },
        { "slot 5 before slot 2", 5, 2, 2, { 10, 11, 15, 12, 13, 14, 16 }, { 2, 3, 4, 5 } },
        { "slot 0 swapped with slot 31", 0, 31, 1, { 31, 11, 12, 13, 14, 15, 16 }, { 0, 31 } },
    };
    connect();
    for (const auto& c : cases)
    {
        fillSlots (0, { 10, 11, 12, 13, 14, 15, 16 });
        unit.frontPanelSetParameter (ID_GLOBAL, Map::slotId (0, 31), 31.0f);
        if (! dialog()->isVisible())
            open();
        // The dialog stays open from case to case, so the refilled values must have reached the
        // cache before the next move. Slots 0, 5 and 31 are among those the earlier cases changed.
        ASSERT_TRUE (tickUntil ([&] {
            return dialog()->getCache().slotValues[0].value == 10 && dialog()->getCache().slotValues[5].value == 15
                   && dialog()->getCache().slotValues[31].value == 31;
        }));
        ASSERT_TRUE (settle());
        unit.clearRequestLog();
        moveSlot (c.from, c.to, c.code);
        ASSERT_TRUE (settle());
        EXPECT_EQ (unitSlots (0, 7), c.result) << c.what;
        auto written = slotWrites (0);
        // The order in which the slots are written is left open; which ones are written, and how
        // often, is not.
        std::sort (written.begin(), written.end());
        EXPECT_EQ (written, c.written) << c.what;
    }
    EXPECT_EQ ((int) unit.getParameter (ID_GLOBAL, Map::slotId (0, 31)), 10);
}

TEST_F (SongsEditing, UntilTheActiveSetListsSlotsHaveAllRepliedCopyDropsAndMovesAreRefused)
{
    fillSlots (0, { 1, 2, 3 });
    connect();
    // With replies 60 ms late and 20 ms of real time to a tick, the slots are still unanswered
    // when the drops are made. The assertion on slotsKnown below confirms it.
    unit.setReplyDelay (60);
    realMsPerTick = 20;
    open();
    selectSong (6);
    tick();
    ASSERT_FALSE (dialog()->slotsKnown());
    unit.clearRequestLog();
    dropSong (0, 2);
    dropSong (1, 1);
    moveSlot (0, 2, 3);
    // Copy is asked for although its entry is off, and the clipboard has to stay empty. A copy
    // taken now would hold slots whose values are not yet known.
    press (dialog()->getSetListsArrow(), Dlg::copySetListId);
    EXPECT_FALSE (enabled (Dlg::copySetListId));
    EXPECT_FALSE (dialog()->hasSetListClipboard());
    tick (3);
    EXPECT_EQ (writesOfBlockOne(), 0);
    // The unit is slow, so a write might not have reached its log yet. The requests still held for
    // the dialog are searched as well.
    EXPECT_EQ (writesOfBlockOne (heldRequests (*dialog())), 0);

    unit.setReplyDelay (0);
    ASSERT_TRUE (settle());
    ASSERT_TRUE (dialog()->slotsKnown());
    press (dialog()->getSetListsArrow(), Dlg::copySetListId);
    EXPECT_TRUE (enabled (Dlg::copySetListId));
    EXPECT_TRUE (dialog()->hasSetListClipboard());
}

TEST_F (SongsEditing, PickingASongPutsItIntoTheSelectedSlotAndWithoutOneNothing)
{
    unit.frontPanelSetSongName (Map::songNameId (11), "Twelve");
    connect();
    openAndSettle();
    auto* table = dialog()->getSetListTableComponent();
    auto* picker = dialog()->getSongPicker();
    ASSERT_NE (picker, nullptr);
    // Goes through the cells of the list, passes over the empty ones and presses the one with the
    // song's id. A result of false means that no cell carries the id.
    const auto pick = [&] (int id) {
        clock.advance (1000);   // a click right after opening never picks
        auto& list = *picker->getList();
        for (int i = 0; i < list.getNumCells(); ++i)
            if (list.getCell (i)->isFilled() && list.getCell (i)->getItemId() == id)
            {
                list.cellMouseDown (list.getCell (i), false);
                return true;
            }
        return false;
    };

    for (const bool withSlot : { true, false })
    {
        unit.clearRequestLog();
        table->selectRow (6);
        dialog()->showSongPicker();
        tick (3);
        ASSERT_TRUE (picker->isVisible());
        ASSERT_EQ (picker->getStoredItems().size(), 128u);
        // The picker shows the song number, counted from 1, with three digits and two spaces; the
        // name is the second text. Index 11 is therefore "012  ".
        EXPECT_EQ (picker->getStoredItems()[11].text, "012  ");
        EXPECT_EQ (picker->getStoredItems()[11].subText, "Twelve");
        // The selection is taken away after the picker has opened, so the pick still closes it but
        // finds no slot to write to.
        if (! withSlot)
            table->deselectAllRows();
        ASSERT_TRUE (pick (11));
        ASSERT_TRUE (settle());
        EXPECT_FALSE (picker->isVisible());
        if (withSlot)
        {
            EXPECT_EQ (slotWrites (0), std::vector<int> { 6 });
            EXPECT_EQ ((int) unit.getParameter (ID_GLOBAL, Map::slotId (0, 6)), 12);
        }
        else
        {
            EXPECT_EQ (writesOfBlockOne(), 0);
        }
    }
}

//==============================================================================
// The set-list number and the choice menu.

TEST_F (SongsEditing, OnlyATypedOneToFourMakesASetListActive)
{
    connect();
    openAndSettle();
    // An entry that is refused writes nothing and the field goes back to "1", the set list that is
    // still active.
    for (const char* typed : { "", "0", "5", "12", "a" })
    {
        unit.clearRequestLog();
        typeSetListNumber (typed);
        ASSERT_TRUE (settle());
        EXPECT_EQ (writesOfBlockOne(), 0) << "\"" << typed << "\"";
        EXPECT_EQ (dialog()->getSetListNumberField()->getDisplayText(), "1") << "\"" << typed << "\"";
    }
    typeSetListNumber ("3");
    ASSERT_TRUE (settle());
    // The user counts set lists from 1 and the unit from 0, so a typed 3 is stored as 2.
    EXPECT_EQ ((int) unit.getParameter (ID_GLOBAL, Map::activeSetListId()), 2);
    EXPECT_EQ (dialog()->getSetListNumberField()->getDisplayText(), "3");
}

TEST_F (SongsEditing, AnActiveSetListOutsideOneToFourEmptiesTheSlotsAndTurnsOffWhatActsOnIt)
{
    fillSlots (1, { 5, 9, 17 });
    unit.frontPanelSetSongName (Map::songNameId (4), "Five");
    unit.frontPanelSetParameter (ID_GLOBAL, Map::activeSetListId(), 1.0f);
    connect();
    openAndSettle();
    // The copy is made while the set list is still valid. With a full clipboard, the paste further
    // down can only be held back by the missing active set list.
    setListMenu (Dlg::copySetListId);
    ASSERT_TRUE (dialog()->hasSetListClipboard());
    ASSERT_EQ (dialog()->getSetListModel().getSlotText (0).trim(), "Five");

    // The unit holds set list 7 (1-based 8), which the editor does not know;
    // the dialog's poll reads it.
    unit.storeUncheckedSetting (ID_GLOBAL, Map::activeSetListId(), 7.0f);
    // 7 is outside the four set lists, so the cache reports -1, and no slot counts as known from
    // then on.
    ASSERT_TRUE (tickUntil ([&] { return dialog()->getCache().active() == -1; }));
    ASSERT_TRUE (settle());
    // From here on nothing of a set list is written or read.
    unit.clearRequestLog();
    EXPECT_EQ (dialog()->getCache().active(), -1);
    EXPECT_FALSE (dialog()->slotsKnown());
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ (dialog()->getSetListModel().getSlotText (p), "") << p;
    EXPECT_EQ (dialog()->getSetListNumberField()->getDisplayText(), "");
    press (dialog()->getSetListsArrow(), 0);
    // These entries all act on the active set list and are off without one. Exporting all of them
    // does not depend on which is active and stays available.
    for (int id : { Dlg::clearSetListId, Dlg::copySetListId, Dlg::pasteSetListId, Dlg::exportSetListId, Dlg::importSetListsId })
        EXPECT_FALSE (enabled (id)) << id;
    EXPECT_TRUE (enabled (Dlg::exportAllSetListsId));

    // A paste still asked for writes nothing; no slot of any set list is read.
    setListMenu (Dlg::pasteSetListId);
    EXPECT_EQ (writesOfBlockOne(), 0);
    // The range runs from the first slot of the first set list to the last slot of the fourth, so
    // a read of any slot would be noticed.
    for (int id : reads())
        EXPECT_FALSE (id >= Map::slotId (0, 0) && id <= Map::slotId (3, 31)) << id;

    // A valid value brings its set list back.
    unit.frontPanelSetParameter (ID_GLOBAL, Map::activeSetListId(), 1.0f);
    ASSERT_TRUE (tickUntil ([&] { return dialog()->getCache().active() == 1 && dialog()->slotsKnown(); }));
    EXPECT_EQ (dialog()->getSetListModel().getSlotText (0).trim(), "Five");
    press (dialog()->getSetListsArrow(), 0);
    EXPECT_TRUE (enabled (Dlg::copySetListId));
    EXPECT_TRUE (enabled (Dlg::clearSetListId));
}

TEST_F (SongsEditing, TheChoiceMenuNamesTheFourSetListsAndTicksTheActiveOne)
{
    const char* names[] = { "Club", "Festival", "Rehearsal", "Acoustic" };
    for (int l = 0; l < 4; ++l)
        unit.frontPanelSetSongName (Map::setListNameId (l), names[l]);
    unit.frontPanelSetParameter (ID_GLOBAL, Map::activeSetListId(), 2.0f);
    connect();
    openAndSettle();
    // The menu is built while index 2 is active, so its tick stands at the third entry. The answer
    // 2 then chooses the second entry, which makes index 1 the active one.
    press (dialog()->getSetListNumberArrow(), 2);
    ASSERT_TRUE (settle());
    for (int l = 0; l < 4; ++l)
    {
        const auto* item = menuItem (l + 1);
        ASSERT_NE (item, nullptr);
        EXPECT_EQ (item->text, "Setlist " + juce::String (l + 1) + ": " + names[l]);
        EXPECT_EQ (item->isTicked, l == 2) << l;
    }
    EXPECT_EQ ((int) unit.getParameter (ID_GLOBAL, Map::activeSetListId()), 1);
}

//==============================================================================
// The song, songs and section menus.

TEST_F (SongsEditing, TheSectionMenuOfSectionThreeOffersEveryOtherSection)
{
    for (int k = 0; k < 6; ++k)
        unit.frontPanelSetParameter (ID_GLOBAL, Map::presetId (0, k), (float) (k + 1));
    connect();
    openAndSettle();
    // The arrow at index 2 belongs to section 3. The items for the target sections are numbered
    // from a base id, so base + k is section k, and k = 2 would be the section itself.
    press (dialog()->getSectionArrow (2), 0);
    for (int k = 0; k < 6; ++k)
    {
        EXPECT_EQ (enabled (Dlg::copyToSectionId + k), k != 2) << k;
        EXPECT_EQ (enabled (Dlg::swapWithSectionId + k), k != 2) << k;
    }
    EXPECT_TRUE (enabled (Dlg::clearSectionId));
    EXPECT_TRUE (enabled (Dlg::copyPresetToAllId));

    // Section 3 copied to section 6, then its preset to all.
    press (dialog()->getSectionArrow (2), Dlg::copyToSectionId + 5);
    ASSERT_TRUE (settle());
    EXPECT_EQ ((int) unit.getParameter (ID_GLOBAL, Map::presetId (0, 5)), 3);
    press (dialog()->getSectionArrow (2), Dlg::copyPresetToAllId);
    ASSERT_TRUE (settle());
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ ((int) unit.getParameter (ID_GLOBAL, Map::presetId (0, k)), 3) << k;
}

TEST_F (SongsEditing, ASwapWhoseLaterWriteFailsPutsBackWhatItWroteAndSaysWhatItLeft)
{
    // Section 2 of song 1 swapped with section 5. A refused write is the
    // second of its pair, after the first has changed the unit; the port
    // closes in the reply to the first write of the preset pair, so the unit
    // took it and nothing can be put back.
    constexpr int a = 1, b = 4;
    struct Case
    {
        const char* what;
        int parameter;     // the write the fault hits
        bool closePort;    // else refused with status 5
        const char* said;
    };
    // The first two faults hit a second write, so there is something to put back. In the third the
    // link is gone after a first write has been taken, and the message has to name what was left
    // changed.
    const Case cases[] = {
        { "preset refused", Map::presetId (0, b), false, "Swapping the sections failed; nothing was changed." },
        { "name pair refused", Map::sectionNameId (0, a, 2), false, "Swapping the sections failed; nothing was changed." },
        { "port closed", Map::presetId (0, a), true, "Swapping the sections failed: section 2 of song 1 now holds the value of section 5." },
    };
    connect();
    openAndSettle();
    // connect() runs once before the loop, so a case added behind the one that closes the port
    // would start after the link has been cut.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        unit.frontPanelSetSongName (Map::sectionNameId (0, a), "Verse One");
        unit.frontPanelSetSongName (Map::sectionNameId (0, b), "Chorus Big");
        for (int k : { a, b })
        {
            unit.frontPanelSetParameter (ID_GLOBAL, Map::presetId (0, k), (float) (10 + k));
            unit.frontPanelSetParameter (ID_GLOBAL, Map::sceneId (0, k), (float) (k + 1));
        }
        // Collects every stored value of the two sections: all parts of the names, the presets and
        // the scenes. Comparing this list before and after shows whether the whole swap was
        // undone.
        const auto held = [this] {
            std::vector<float> v;
            for (int k : { a, b })
            {
                for (int p = 0; p < Map::namePairs; ++p)
                    v.push_back (unit.getParameter (ID_GLOBAL, Map::sectionNameId (0, k, p)));
                v.push_back (unit.getParameter (ID_GLOBAL, Map::presetId (0, k)));
                v.push_back (unit.getParameter (ID_GLOBAL, Map::sceneId (0, k)));
            }
            return v;
        };
        const auto before = held();
        ASSERT_TRUE (settle());
        alerts.clear();
        unit.clearRequestLog();
        // The fault is narrowed to writes and then to one parameter of block 1, so the writes
        // before it succeed and the job fails at a known point.
        unit.aimFaultsAt (0x01, 9);
        unit.aimFaultsAtParameter (1, c.parameter);
        if (c.closePort)
            unit.closeAfterBytes (4);
        else
            unit.failNextRequests (1, 5);
        press (dialog()->getSectionArrow (a), Dlg::swapWithSectionId + b);
        ASSERT_TRUE (tickUntil ([&] { return ! dialog()->hasWorker(); }));
        unit.clearFaults();

        std::vector<juce::String> said;
        for (const auto& shown : alerts.shown())
            said.push_back (shown.message);
        // A closed port may also be said by the window.
        EXPECT_EQ (std::count (said.begin(), said.end(), juce::String (c.said)), 1) << said.size();
        if (c.closePort)
        {
            // The names were swapped whole, the preset half, and nothing could be put back.
            EXPECT_EQ ((int) unit.getParameter (ID_GLOBAL, Map::presetId (0, a)), 10 + b);
            EXPECT_EQ ((int) unit.getParameter (ID_GLOBAL, Map::presetId (0, b)), 10 + b);
        }
        else
        {
            EXPECT_EQ (held(), before);
            // Unchanged values alone could also mean that nothing was tried. The log has to show
            // that the chosen write was made and was refused by the fault.
            bool refused = false;
            for (const auto& e : unit.getRequestLog())
                refused = refused || (e.refused && e.byFaultKnob && (int) e.parameter == c.parameter);
            EXPECT_TRUE (refused);
        }
    }
}

TEST_F (SongsEditing, PasteSongWaitsForACopyAndPastingSongFourIntoSongNineCopiesItWhole)
{
    unit.frontPanelSetSongName (Map::songNameId (3), "Four");
    for (int k = 0; k < 6; ++k)
    {
        unit.frontPanelSetSongName (Map::sectionNameId (3, k), "Part " + juce::String (k));
        unit.frontPanelSetParameter (ID_GLOBAL, Map::presetId (3, k), (float) (40 + k));
        unit.frontPanelSetParameter (ID_GLOBAL, Map::sceneId (3, k), (float) (k + 1));
    }
    connect();
    openAndSettle();
    selectSong (3);
    ASSERT_TRUE (settle());
    // The answer 0 opens the menu and chooses nothing, which is how the tests look at entries and
    // header without starting an action.
    press (dialog()->getHeaderArrow(), 0);
    EXPECT_FALSE (enabled (Dlg::pasteSongId));
    EXPECT_EQ (header(), "[Clipboard empty]");

    // Copying reads the song from the unit in a job, so the clipboard is filled once that has
    // ended, not when the menu closes.
    press (dialog()->getHeaderArrow(), Dlg::copySongId);
    ASSERT_TRUE (settle());
    ASSERT_TRUE (dialog()->hasSongClipboard());
    press (dialog()->getHeaderArrow(), 0);
    EXPECT_TRUE (enabled (Dlg::pasteSongId));
    EXPECT_EQ (header(), "[Clipboard: Four]");

    selectSong (8);
    ASSERT_TRUE (settle());
    press (dialog()->getHeaderArrow(), Dlg::pasteSongId);
    ASSERT_TRUE (settle());
    // A name is spread over five parameters, which are compared as raw values between song indexes
    // 3 and 8.
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ (unit.getParameter (ID_GLOBAL, Map::songNameId (8) + c), unit.getParameter (ID_GLOBAL, Map::songNameId (3) + c));
    for (int k = 0; k < 6; ++k)
    {
        EXPECT_EQ (unit.getParameter (ID_GLOBAL, Map::presetId (8, k)), unit.getParameter (ID_GLOBAL, Map::presetId (3, k))) << k;
        EXPECT_EQ (unit.getParameter (ID_GLOBAL, Map::sceneId (8, k)), unit.getParameter (ID_GLOBAL, Map::sceneId (3, k))) << k;
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ (unit.getParameter (ID_GLOBAL, Map::sectionNameId (8, k) + c),
                       unit.getParameter (ID_GLOBAL, Map::sectionNameId (3, k) + c));
    }
}

TEST_F (SongsEditing, WhileAJobRunsEveryJobEntryOfTheFourMenusIsOff)
{
    connect();
    openAndSettle();
    // The slow replies have to keep the job running while four menus are opened one after the
    // other. The loop checks before each menu that the worker is still there.
    unit.setReplyDelay (40);
    realMsPerTick = 20;
    ASSERT_TRUE (dialog()->startJob (SSJ_READ_ALL_SONGS, [] (SongSetListThread& t) { return t.startReadAllSongs(); }));

    struct Case
    {
        const char* menu;
        VYXLabelComponent* arrow;
        std::vector<int> jobs, others;
    };
    // Copying a set list is not a job: it takes the slots the dialog already knows. It is
    // therefore the one entry expected to stay on.
    const Case cases[] = {
        { "song", dialog()->getHeaderArrow(), { Dlg::clearSongId, Dlg::copySongId }, {} },
        { "songs", dialog()->getSongsArrow(), { Dlg::exportAllSongsId, Dlg::importAllSongsId, Dlg::clearAllSongsId }, {} },
        { "section", dialog()->getSectionArrow (0), { Dlg::clearSectionId, Dlg::copyToSectionId + 1, Dlg::swapWithSectionId + 1, Dlg::copyPresetToAllId }, {} },
        { "set list", dialog()->getSetListsArrow(), { Dlg::clearSetListId, Dlg::exportSetListId, Dlg::exportAllSetListsId, Dlg::importSetListsId },
          { Dlg::copySetListId } },
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE (dialog()->hasWorker());
        press (c.arrow, 0);
        for (int id : c.jobs)
            EXPECT_FALSE (enabled (id)) << c.menu << " " << id;
        for (int id : c.others)
            EXPECT_TRUE (enabled (id)) << c.menu << " " << id;
    }
    unit.setReplyDelay (0);
    ASSERT_TRUE (tickUntil ([&] { return ! dialog()->hasWorker(); }));
    press (dialog()->getSongsArrow(), 0);
    EXPECT_TRUE (enabled (Dlg::clearAllSongsId));
}

TEST_F (SongsEditing, ClearAllSongsAsksFirstAndCancelWritesNothing)
{
    connect();
    openAndSettle();
    // The answer is queued before the menu is used, and 1 is the Cancel button. The question has
    // to come before the job: after Cancel there is neither a write nor a worker.
    alerts.queueAnswer (1);
    unit.clearRequestLog();
    songsMenu (Dlg::clearAllSongsId);
    ASSERT_EQ (questions().size(), 1u);
    EXPECT_EQ (questions().front().message, "Are you sure you want to clear all songs?");
    EXPECT_EQ (writesOfBlockOne(), 0);
    EXPECT_FALSE (dialog()->hasWorker());
}

//==============================================================================
// The set-list menu.

TEST_F (SongsEditing, CopyingSetListTwoAndPastingOnFourMakesThemEqual)
{
    fillSlots (1, { 5, 9, 0, 17, 3 });
    unit.frontPanelSetParameter (ID_GLOBAL, Map::slotId (1, 31), 44.0f);
    // The target holds other songs in slots where the source is empty, so the paste has to write
    // zeros too. That is why all 32 slots are written and not just the filled ones.
    fillSlots (3, { 1, 1, 1, 1, 1, 1, 1, 1 });
    unit.frontPanelSetParameter (ID_GLOBAL, Map::activeSetListId(), 1.0f);
    connect();
    openAndSettle();

    press (dialog()->getSetListsArrow(), 0);
    EXPECT_FALSE (enabled (Dlg::pasteSetListId));
    EXPECT_EQ (header(), "[Clipboard empty]");

    setListMenu (Dlg::copySetListId);
    // Entry 4 of the choice menu is the set list at index 3. The clipboard has to outlive this
    // change and keep the number of the list it came from.
    press (dialog()->getSetListNumberArrow(), 4);
    ASSERT_TRUE (tickUntil ([&] { return dialog()->getCache().active() == 3; }));
    ASSERT_TRUE (settle());
    unit.clearRequestLog();
    setListMenu (Dlg::pasteSetListId);
    EXPECT_EQ (slotWrites (3).size(), 32u);
    EXPECT_EQ (unitSlots (3), unitSlots (1));
    press (dialog()->getSetListsArrow(), 0);
    EXPECT_TRUE (enabled (Dlg::pasteSetListId));
    EXPECT_EQ (header(), "[Clipboard: Setlist 2]");
}

TEST_F (SongsEditing, CancelOnClearCurrentSetlistWritesNothingAndOkClearsIt)
{
    fillSlots (0, { 4, 5, 6 });
    connect();
    openAndSettle();
    // The first run is answered with Cancel and must leave the slots alone; the second is answered
    // with OK and empties them.
    alerts.queueAnswer (1);
    unit.clearRequestLog();
    setListMenu (Dlg::clearSetListId);
    ASSERT_EQ (questions().size(), 1u);
    EXPECT_EQ (questions().front().icon, platform::AlertService::Icon::question);
    EXPECT_EQ (questions().front().message, "Are you sure you want to clear the current setlist?");
    EXPECT_EQ (writesOfBlockOne(), 0);

    alerts.queueAnswer (0);
    setListMenu (Dlg::clearSetListId);
    EXPECT_EQ (unitSlots (0, 3), values ({ 0, 0, 0 }, 3));
}

//==============================================================================
// The files.

TEST_F (SongsEditing, ExportingAllSongsProposesAStampedNameAndAddsTheExtensionAskingBeforeItReplaces)
{
    unit.frontPanelSetSongName (Map::songNameId (2), "Three");
    connect();
    ASSERT_TRUE (folder().createDirectory());
    settings->mruDirectory = folder().getFullPathName();
    openAndSettle();
    platform::ScriptedFileChooserService chooser;

    struct Case
    {
        const char* what;
        juce::String answer;   // empty: cancel
        juce::String written;  // empty: nothing written
        juce::String proposed;
        int replaceAnswer;     // -1: no question
    };
    // An extension is added if the answer has none, and one in capitals counts as present. The
    // question about replacing is asked for the name with the extension added, since that is the
    // file that would be overwritten.
    const Case cases[] = {
        { "a bare name", "songs", "songs.vyx-songs", "all-songs_20261219_083005.vyx-songs", -1 },
        { "the extension in capitals is kept", "songs.VYX-SONGS", "songs.VYX-SONGS", "all-songs_20261219_083005.vyx-songs", -1 },
        { "the added extension names a file: No", "songs", "", "all-songs_20261219_083005.vyx-songs", 1 },
        { "the added extension names a file: Replace", "songs", "songs.vyx-songs", "all-songs_20261219_083005.vyx-songs", 0 },
        { "cancelled", "", "", "all-songs_20261219_083005.vyx-songs", -1 },
        { "the proposal exists: numbered", "", "", "all-songs_20261219_083005 (2).vyx-songs", -1 },
    };
    for (const auto& c : cases)
    {
        // The folder is emptied for each case, so a file written by one case cannot cause a
        // question or a numbered proposal in the next.
        folder().deleteRecursively();
        folder().createDirectory();
        settings->mruDirectory = folder().getFullPathName();
        const auto existing = folder().getChildFile ("songs.vyx-songs");
        if (c.replaceAnswer >= 0)
            existing.replaceWithText ("keep me");
        // With the stamped name already taken, the proposal moves on to the same name with (2)
        // before the extension.
        if (juce::String (c.proposed).contains ("(2)"))
            folder().getChildFile ("all-songs_20261219_083005.vyx-songs").replaceWithText ("taken");
        alerts.clear();
        if (c.replaceAnswer >= 0)
            alerts.queueAnswer (c.replaceAnswer);
        // An empty list of files is what a cancelled chooser returns.
        chooser.queueResult (c.answer.isEmpty() ? juce::Array<juce::File>() : juce::Array<juce::File> { folder().getChildFile (c.answer) });
        const auto before = chooser.requests().size();
        songsMenu (Dlg::exportAllSongsId);
        // The number of requests must have grown and the worker must be gone. Without the first
        // condition the wait would end at once, before the export had begun.
        ASSERT_TRUE (tickUntil ([&] { return chooser.requests().size() > before && ! dialog()->hasWorker(); })) << c.what;
        tick (3);
        const auto request = chooser.requests().back();
        EXPECT_EQ (request.title, "Export Songs");
        EXPECT_EQ (request.patterns, "*.vyx-songs");
        EXPECT_EQ (request.mode, platform::FileChooserService::Mode::saveFile);
        EXPECT_EQ (request.initial, folder().getChildFile (c.proposed)) << c.what;
        EXPECT_EQ (questions().size(), c.replaceAnswer >= 0 ? 1u : 0u) << c.what;
        if (c.replaceAnswer >= 0)
        {
            EXPECT_EQ (questions().front().icon, platform::AlertService::Icon::question) << c.what;
            if (c.replaceAnswer == 1)
            {
                EXPECT_EQ (existing.loadFileAsString(), "keep me") << c.what;
            }
        }
        if (juce::String (c.written).isNotEmpty())
        {
            const auto file = folder().getChildFile (c.written);
            std::vector<SongRecord> songs;
            SongFileHeader header;
            // The file is read back with the program's own reader, which returns an empty text on
            // success. All 128 songs are in it, those without a name included.
            EXPECT_EQ (SongFiles::readSongsFile (file, songs, header), "") << c.what;
            ASSERT_EQ (songs.size(), 128u) << c.what;
            EXPECT_EQ (songs[2].name, "Three") << c.what;
            EXPECT_EQ (header.deviceId, 17);
            // Guards against adding the extension twice, as in songs.vyx-songs.vyx-songs.
            EXPECT_FALSE (folder().getChildFile (juce::String (c.written) + ".vyx-songs").exists()) << c.what;
        }
        else if (c.replaceAnswer < 0)
        {
            // The file that occupies the proposed name begins with "all-songs", so it does not
            // match this pattern and is not counted.
            EXPECT_EQ (folder().findChildFiles (juce::File::findFiles, false, "songs*").size(), 0) << c.what;
        }
        if (c.answer.isEmpty())
        {
            // A cancelled chooser leaves the remembered folder as it was.
            EXPECT_EQ (settings->mruDirectory, folder().getFullPathName()) << c.what;
        }
    }

    // The next chooser opens in the folder the last file went to.
    const auto other = temp.folder.getChildFile ("elsewhere");
    other.createDirectory();
    // The answer lies in another folder than the one proposed. Once the file has been written,
    // that folder becomes the remembered one.
    chooser.queueResult ({ other.getChildFile ("kept") });
    songsMenu (Dlg::exportAllSongsId);
    ASSERT_TRUE (tickUntil ([&] { return other.getChildFile ("kept.vyx-songs").existsAsFile(); }));
    EXPECT_EQ (juce::File (settings->mruDirectory), other);
}

TEST_F (SongsEditing, ExportingTheActiveSetListAddsItsExtensionAskingBeforeItReplaces)
{
    fillSlots (0, { 3, 4 });
    connect();
    ASSERT_TRUE (folder().createDirectory());
    settings->mruDirectory = folder().getFullPathName();
    openAndSettle();
    platform::ScriptedFileChooserService chooser;

    const auto existing = folder().getChildFile ("mine.vyx-setlist");
    existing.replaceWithText ("keep me");
    // Button 1 is No, so the file that has the extended name already must keep its contents.
    alerts.queueAnswer (1);
    chooser.queueResult ({ folder().getChildFile ("mine") });
    setListMenu (Dlg::exportSetListId);
    ASSERT_TRUE (tickUntil ([&] { return ! chooser.requests().empty() && ! dialog()->hasWorker(); }));
    tick (3);
    EXPECT_EQ (chooser.requests().back().title, "Export Setlists");
    EXPECT_EQ (chooser.requests().back().patterns, "*.vyx-setlist");
    EXPECT_EQ (chooser.requests().back().initial, folder().getChildFile ("setlist_20261219_083005.vyx-setlist"));
    EXPECT_EQ (questions().size(), 1u);
    EXPECT_EQ (existing.loadFileAsString(), "keep me");

    // Exporting all set lists needs no question here, as no such file exists. The proposed name
    // begins with "setlist-all", where the single export begins with "setlist".
    chooser.queueResult ({ folder().getChildFile ("all.VYX-SETLIST") });
    setListMenu (Dlg::exportAllSetListsId);
    ASSERT_TRUE (tickUntil ([&] { return folder().getChildFile ("all.VYX-SETLIST").existsAsFile(); }));
    EXPECT_EQ (chooser.requests().back().initial, folder().getChildFile ("setlist-all_20261219_083005.vyx-setlist"));
    std::vector<SetListRecord> lists;
    SongFileHeader header;
    EXPECT_EQ (SongFiles::readSetListFile (folder().getChildFile ("all.VYX-SETLIST"), lists, header), "");
    ASSERT_EQ (lists.size(), 4u);
    EXPECT_EQ (lists[0].slots[1], 4);
}

TEST_F (SongsEditing, ImportingSongsCountsOnlyWhatTheFileCanGiveAndWritesItsOwnSong)
{
    connect();
    ASSERT_TRUE (folder().createDirectory());
    openAndSettle();
    platform::ScriptedFileChooserService chooser;
    const auto file = folder().getChildFile ("two.vyx-songs");
    // Song ids in the file count from 0, so 3 is the fourth song. 300 is beyond the last index of
    // 127 and is left out, which is why the question speaks of 1 song and not of 2.
    file.replaceWithText ("<All-Songs version=\"1\"><Song id=\"3\" name=\"Kept\"><Section name=\"A\" preset=\"7\" scene=\"2\"/></Song>"
                          "<Song id=\"300\" name=\"Beyond\"/></All-Songs>");
    alerts.queueAnswer (0);
    chooser.queueResult ({ file });
    unit.clearRequestLog();
    songsMenu (Dlg::importAllSongsId);
    ASSERT_TRUE (tickUntil ([&] { return ! dialog()->hasWorker(); }));
    ASSERT_TRUE (settle());
    EXPECT_EQ (chooser.requests().back().title, "Import Songs");
    EXPECT_EQ (chooser.requests().back().mode, platform::FileChooserService::Mode::openFile);
    EXPECT_EQ (chooser.requests().back().patterns, "*.vyx-songs");
    ASSERT_EQ (questions().size(), 1u);
    EXPECT_EQ (questions().front().message, "You are about to overwrite 1 songs.\nDo you want to continue?");
    EXPECT_EQ (questions().front().icon, platform::AlertService::Icon::info);
    // Imports remember their folder in a setting of their own, apart from the one used for
    // exports.
    EXPECT_EQ (juce::File (settings->mruDirImport), folder());
    EXPECT_EQ ((int) unit.getParameter (ID_GLOBAL, Map::presetId (3, 0)), 7);
    EXPECT_EQ ((int) unit.getParameter (ID_GLOBAL, Map::sceneId (3, 0)), 2);
    for (const auto& e : unit.getRequestLog())
    {
        if (e.isCommand && e.command == 9 && e.block == 1)
        {
            // songOfParameter gives -1 for the ids of set lists and other settings, so this also
            // rules out writes outside the songs.
            EXPECT_EQ (songOfParameter ((int) e.parameter), 3) << e.describe();
        }
    }

    // A file without songs warns and starts nothing.
    const auto empty = folder().getChildFile ("none.vyx-songs");
    // The single song has an id out of range, so nothing is left to import. A warning takes the
    // place of the question, and no job begins.
    empty.replaceWithText ("<All-Songs version=\"1\"><Song id=\"200\"/></All-Songs>");
    alerts.clear();
    chooser.queueResult ({ empty });
    unit.clearRequestLog();
    songsMenu (Dlg::importAllSongsId);
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_EQ (alerts.shown().front().message, "The file holds no songs.");
    EXPECT_EQ (alerts.shown().front().icon, platform::AlertService::Icon::warning);
    EXPECT_EQ (writesOfBlockOne(), 0);

    // A cancelled chooser changes nothing.
    settings->mruDirImport = "";
    alerts.clear();
    // No result is queued for the chooser this time, which counts as cancelling. The folder
    // setting was emptied before, so a change to it would show.
    songsMenu (Dlg::importAllSongsId);
    EXPECT_TRUE (alerts.shown().empty());
    EXPECT_EQ (settings->mruDirImport, "");
}

TEST_F (SongsEditing, OneSetListFromAFileGoesIntoTheActiveSetListWhateverItsNumber)
{
    unit.frontPanelSetParameter (ID_GLOBAL, Map::activeSetListId(), 1.0f);
    connect();
    ASSERT_TRUE (folder().createDirectory());
    openAndSettle();
    platform::ScriptedFileChooserService chooser;
    const auto file = folder().getChildFile ("one.vyx-setlist");
    // The file calls its set list number 3, while index 1 is active. A single set list goes to the
    // active one, so 9 and 8 land there and the list at index 3 stays empty.
    file.replaceWithText ("<Setlists version=\"1\"><Setlist id=\"3\" name=\"Four\"><SongId id=\"9\"/><SongId id=\"8\"/></Setlist></Setlists>");
    alerts.queueAnswer (0);
    chooser.queueResult ({ file });
    setListMenu (Dlg::importSetListsId);
    ASSERT_TRUE (tickUntil ([&] { return ! dialog()->hasWorker(); }));
    ASSERT_TRUE (settle());
    EXPECT_EQ (chooser.requests().back().title, "Import Setlists");
    EXPECT_EQ (chooser.requests().back().patterns, "*.vyx-setlist");
    ASSERT_EQ (questions().size(), 1u);
    EXPECT_EQ (questions().front().message, "You are about to overwrite the current setlist.\nDo you want to continue?");
    EXPECT_EQ (unitSlots (1, 3), values ({ 9, 8, 0 }, 3));
    EXPECT_EQ (unitSlots (3, 2), values ({ 0, 0 }, 2));

    const auto none = folder().getChildFile ("none.vyx-setlist");
    // A file with a root element but no set list in it is read without an error, yet gives nothing
    // to import.
    none.replaceWithText ("<Setlists version=\"1\"/>");
    alerts.clear();
    chooser.queueResult ({ none });
    setListMenu (Dlg::importSetListsId);
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_EQ (alerts.shown().front().message, "The file holds no setlists.");
    EXPECT_FALSE (dialog()->hasWorker());
}

TEST_F (SongsEditing, AnImportCutShortByAClosedPortSaysTheWritesDidNotComplete)
{
    connect();
    ASSERT_TRUE (folder().createDirectory());
    openAndSettle();
    platform::ScriptedFileChooserService chooser;
    const auto file = folder().getChildFile ("all.vyx-songs");
    std::vector<SongRecord> songs (3);
    for (int s = 0; s < 3; ++s)
    {
        songs[(size_t) s].number = s;
        songs[(size_t) s].name = "Song " + juce::String (s);
    }
    // The writer returns an empty text on success, so a failure here would show its message.
    ASSERT_EQ (SongFiles::writeSongsFile (file, songs, {}), "");
    alerts.queueAnswer (0);
    chooser.queueResult ({ file });
    unit.aimFaultsAt (0x01, 9);
    // The fault waits for the name of the second song, so the import has already begun writing
    // when the link is cut.
    unit.aimFaultsAtParameter (1, Map::songNameId (1));
    unit.closeAfterBytes (4);
    press (dialog()->getSongsArrow(), Dlg::importAllSongsId);
    // The wait makes sure that the cut really happened; without it the job could be judged before
    // the fault had struck.
    ASSERT_TRUE (tickUntil ([&] { return server.wasClosedByFault(); }));
    // Whether the job's worker or the window sees the lost link first, the
    // job ends and says so; the window need not get the unit back for it.
    ASSERT_TRUE (tickUntil ([&] { return ! dialog()->hasWorker() || ! window->isConnected(); }));
    ASSERT_TRUE (tickUntil ([&] { return ! dialog()->hasWorker(); }));
    // The controls were off for the length of the import. They have to come back after a failed
    // job too, or the dialog could not be used any more.
    EXPECT_TRUE (dialog()->isControlsEnabled());
    // The lost link may bring alerts of its own, so the message is searched for among them and
    // their number is not checked.
    bool warned = false;
    for (const auto& a : alerts.shown())
        warned = warned
                 || a.message == "The operation was not completed because one or more items could not be written to the device.";
    EXPECT_TRUE (warned);
}
