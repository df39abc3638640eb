// The songs and set-lists dialog as start-up installs it in the main window,
// against the simulated unit on a pty on a manual clock: command 2547
// through the command target, the tick's poll, the unit's replies and its
// request log. Menus and the launcher are answered by the test; everything
// else is the program's own path.

#include "SongsSim.h"

#include "support/RecordingOpener.h"

#include <cmath>
#include <cstring>

using songstest::SongsSim;
using Map = SongParameterMap;

//==============================================================================
// Polling.

TEST_F (SongsSim, TheFirstPollReadsEverythingOnceInOrderAndAgainOnlyWhenTheUnitChangesBlockOne)
{
    connect();
    // The log is emptied after connecting, so that reads made while the link comes up do not count
    // among the 184.
    unit.clearRequestLog();
    open();
    // The wait ends as soon as 184 reads have arrived. settle() then gives a surplus read time to
    // show up, and the comparison with fullRound checks the ids as well as their order.
    ASSERT_TRUE (tickUntil ([&] { return reads().size() >= 184; }));
    ASSERT_TRUE (settle());
    EXPECT_EQ (reads(), fullRound (0, 0));

    // Block 1's counter is asked on every round; it has not moved.
    ASSERT_TRUE (tickUntilCountsAsked());
    EXPECT_EQ (reads().size(), 184u);

    // A rename at the front panel moves the counter of block 1. The dialog then repeats the whole
    // round and not just the read of the changed name, so the total goes from 184 to 368.
    unit.frontPanelSetSongName (Map::songNameId (7), "Renamed");
    ASSERT_TRUE (tickUntil ([&] { return reads().size() >= 2 * 184; }));
    ASSERT_TRUE (settle());
    // One more request for the counters after the second round shows that the change was taken
    // once; a counter that was not remembered would start a third round here.
    ASSERT_TRUE (tickUntilCountsAsked());
    EXPECT_EQ (reads().size(), 2 * 184u);
    EXPECT_EQ (dialog()->getSongsModel().getNameTextOfSong (7), "Renamed");
}

// Two things hold the poll back in turn: a queue filled by another requester, then a worker of the
// dialog itself. Each half makes reads due, checks that none appear, and removes the obstacle to
// see the round run.
TEST_F (SongsSim, NothingIsReadWhileTwentyTransactionsAreQueuedOrAWorkerExists)
{
    connect();
    // Another requester holds twenty transactions in the queue of a slow unit.
    unit.setReplyDelay (200);
    QvComponentComm::Services s;
    s.midi = &midi;
    filler = std::make_unique<QvComponentComm> (s);
    filler->setModelByte (17);
    // One request more than twenty, so that the queue still reaches the gate after one of them has
    // gone out to the unit.
    for (int i = 0; i < 21; ++i)
        filler->requestParameterValue (2, 0);
    unit.clearRequestLog();
    open();
    // The clock past the dialog's poll period on purpose, the queue still
    // full at the tick after: a dialog that did not wait would hold its reads.
    tick (1, (juce::uint32) settings->getPollingIntervals().switchPollMs.load() + 1);
    tick();
    // The precondition of the two checks below: if the queue had already fallen under the gate, an
    // empty list of reads would prove nothing about waiting.
    ASSERT_GE (midi.getQueueLength(), SongSetListDlg::queueGate);
    EXPECT_TRUE (reads().empty());
    // The log shows what has reached the unit. Requests still held on the dialog's side are looked
    // at too, since a read waiting there would mean that the poll had gone ahead.
    EXPECT_TRUE (reads (heldRequests (*dialog())).empty());
    // With the filler gone and the replies no longer delayed the queue falls below the gate, and
    // the round that was put off runs in full.
    filler.reset();
    unit.setReplyDelay (0);
    ASSERT_TRUE (tickUntil ([&] { return reads().size() >= 184; }));
    ASSERT_TRUE (settle());

    // A worker's job talks to the unit alone; the poll waits for its end.
    unit.setReplyDelay (30);
    // The rename makes a new poll round due while the job runs. The read of globalValueId is the
    // mark of such a round, because reading song 3 does not ask for it.
    unit.frontPanelSetSongName (Map::songNameId (9), "Moved");
    unit.clearRequestLog();
    ASSERT_TRUE (dialog()->startJob (SSJ_READ_SONG, [] (SongSetListThread& t) { return t.startReadSong (3); }));
    // A second job is refused and not queued: startJob returns false as long as the first worker
    // exists.
    EXPECT_FALSE (dialog()->startJob (SSJ_CLEAR_SONG, [] (SongSetListThread& t) { return t.startClearSong (3); }));
    while (dialog()->hasWorker())
    {
        tick();
        const auto ids = reads();
        ASSERT_EQ (std::count (ids.begin(), ids.end(), Map::globalValueId()), 0);
    }
    // The round that waited for the worker starts after its end, and its mark appears once, so the
    // waiting time did not pile up several rounds.
    ASSERT_TRUE (tickUntil ([&] {
        const auto ids = reads();
        return std::count (ids.begin(), ids.end(), Map::globalValueId()) == 1;
    }));
}

TEST_F (SongsSim, AnActiveSetListReplyThatRepeatsItsValueReadsTheSlotsOnceMore)
{
    connect();
    open();
    ASSERT_TRUE (tickUntil ([&] { return reads().size() >= 184; }));
    ASSERT_TRUE (settle());
    unit.clearRequestLog();
    // The reply brings back the value the cache already holds, so nothing has changed. The slots
    // are read again all the same: a reply for the active set list is what starts their reading,
    // not a difference in its value.
    dialog()->requestParameterValue ((juce::uint16) Map::block, (juce::uint16) Map::activeSetListId());
    ASSERT_TRUE (settle());
    std::vector<int> expected { Map::activeSetListId() };
    // The active set list is index 0, so the expected log is its own id followed by slots 0 to 31
    // in rising order, 33 reads altogether.
    for (int p = 0; p < 32; ++p)
        expected.push_back (Map::slotId (0, p));
    EXPECT_EQ (reads(), expected);
}

TEST_F (SongsSim, ASlotOfZeroShowsNoSongAndAValueOutsideTheSongsKeepsItsText)
{
    // Slots count songs from 1 and the name ids count from 0: the slot value 5 stands for the song
    // at index 4, the one named here.
    unit.frontPanelSetSongName (Map::songNameId (4), "Five");
    unit.frontPanelSetParameter (ID_GLOBAL, Map::slotId (0, 2), 5.0f);
    connect();
    open();
    ASSERT_TRUE (tickUntil ([&] { return dialog()->getSetListModel().getSlotText (2) == "Five"; }));

    struct Case
    {
        int value;
        const char* shown;
    };
    // The cases build on each other, since they all go to the same slot. 200 leaves "Five"
    // standing, 0 empties the slot, the next 200 leaves it empty, and 5 brings the name back.
    // Reordering them changes the expected texts.
    for (const auto& c : { Case { 200, "Five" }, Case { 0, "" }, Case { 200, "" }, Case { 5, "Five" } })
    {
        // The value is handed straight to the dialog's reply handler, so a number such as 200 can
        // be tried without the unit having to hold it.
        ParamValue pv;
        pv.blockId = (juce::uint16) Map::block;
        pv.parameterId = (juce::uint16) Map::slotId (0, 2);
        pv.intValue = c.value;
        dialog()->onParameterInteger (pv);
        EXPECT_EQ (dialog()->getSetListModel().getSlotText (2), c.shown) << c.value;
    }
}

//==============================================================================
// The presets' scene information.

TEST_F (SongsSim, ASectionPresetAsksItsSummaryOnceInThreeSecondsAndItsScenesNameTheChoices)
{
    // Preset index 4 is prepared in order: made current, its first scene renamed, then saved.
    // Section values count presets from 1, with 0 for none, so the section holds 5 while the
    // summary request carries 4.
    unit.frontPanelChangePreset (4);
    unit.frontPanelRenameScene (0, "Verse");
    unit.frontPanelSavePreset (4);
    unit.setPresetDefaultScene (4, 2);
    unit.frontPanelSetParameter (ID_GLOBAL, Map::presetId (0, 0), 5.0f);
    connect();
    unit.clearRequestLog();
    open();
    ASSERT_TRUE (tickUntil ([&] { return dialog()->getCache().presetInfo (5)->valid; }));
    EXPECT_EQ (values159(), std::vector<juce::uint32> { 4 });
    EXPECT_EQ (dialog()->getCache().presetInfo (5)->defaultScene(), 2);

    // Another reply of the same preset within 3,000 ms asks nothing.
    dialog()->requestParameterValue ((juce::uint16) Map::block, (juce::uint16) Map::presetId (0, 0));
    ASSERT_TRUE (settle());
    EXPECT_EQ (commands159(), 1);
    // The same reply as before, now with the full 3,000 ms behind the first request, asks again;
    // the limit counts from the time of asking and does not block the preset for good.
    clock.advance (3000);
    dialog()->requestParameterValue ((juce::uint16) Map::block, (juce::uint16) Map::presetId (0, 0));
    ASSERT_TRUE (tickUntil ([&] { return commands159() == 2; }));

    ASSERT_TRUE (tickUntil ([&] { return dialog()->getCache().presetInfo (5)->valid; }));
    auto* scenes = dialog()->getSceneDropDown (0);
    ASSERT_NE (scenes, nullptr);
    // The choices are filled in when the list is about to open, so this call has to come before
    // the items are looked at. The eight scenes take items 0 to 7 and Default follows at item 8.
    dialog()->dropDownAboutToShow (scenes);
    ASSERT_EQ (scenes->getItemCount(), 9);
    EXPECT_EQ (scenes->getItem (0)->name, "S1: Verse");
    EXPECT_EQ (scenes->getItem (8)->name, "Default");
}

TEST_F (SongsSim, APresetOfZeroOrAbove1024AsksNoSummary)
{
    connect();
    open();
    ASSERT_TRUE (settle());
    unit.clearRequestLog();
    // The values lie just outside the presets at both ends: 0 means no preset, 1025 is one above
    // the last, and -1 is negative. They go to the reply handler directly.
    for (int value : { 0, 1025, -1 })
    {
        ParamValue pv;
        pv.blockId = (juce::uint16) Map::block;
        pv.parameterId = (juce::uint16) Map::presetId (0, 1);
        pv.intValue = value;
        dialog()->onParameterInteger (pv);
    }
    // Waiting until the counters are asked again gives a summary request that was wrongly queued
    // the time to reach the log before its absence is checked.
    ASSERT_TRUE (tickUntilCountsAsked());
    EXPECT_EQ (commands159(), 0);
}

//==============================================================================
// Replies of what is no longer shown.

TEST_F (SongsSim, ALateSectionReplyOfTheSongBeforeNeverShowsUnderTheSongNowSelected)
{
    // Each value tells which song it belongs to: song 2 has presets 20 to 25 and names beginning
    // with "Two", song 3 has presets 30 to 35 and names beginning with "Three".
    for (int k = 0; k < 6; ++k)
    {
        unit.frontPanelSetSongName (Map::sectionNameId (2, k), "Two " + juce::String (k));
        unit.frontPanelSetSongName (Map::sectionNameId (3, k), "Three " + juce::String (k));
        unit.frontPanelSetParameter (ID_GLOBAL, Map::presetId (2, k), 20.0f + (float) k);
        unit.frontPanelSetParameter (ID_GLOBAL, Map::presetId (3, k), 30.0f + (float) k);
    }
    connect();
    open();
    ASSERT_TRUE (settle());

    // Real time runs with the clock here, so the unit's 100 ms are 100 ms of the program's.
    realMsPerTick = 33;
    unit.setReplyDelay (100);
    unit.clearRequestLog();
    selectSong (2);
    // Song 2's reads on their way: the first has reached the slow unit.
    ASSERT_TRUE (tickUntil ([&] {
        // The second selection must come while replies for song 2 are still due. A read of one of
        // its sections in the unit's log, with 100 ms to go before the answer, is the sign for
        // that.
        for (const auto& e : unit.getRequestLog())
            for (int k = 0; k < 6; ++k)
                if (e.isCommand && e.block == ID_GLOBAL
                    && ((int) e.parameter == Map::sectionNameId (2, k) || (int) e.parameter == Map::presetId (2, k)))
                    return true;
        return false;
    }));
    selectSong (3);
    // Every tick until song 3's last section shows: never a value of song 2.
    const auto noneOfSongTwo = [this] {
        // The field and the cache are both checked, because a late reply could be stored without
        // being shown. A name is recognised by its first word and a preset by the range 20 to 25.
        for (int k = 0; k < 6; ++k)
        {
            const int preset = dialog()->getCache().sectionPresets[(size_t) k].value;
            if (dialog()->getSectionNameField (k)->getText().startsWith ("Two") || (preset >= 20 && preset < 26))
                return false;
        }
        return true;
    };
    // The expectation stands inside the condition so that it runs each time the condition is
    // tried. A value of song 2 that appeared for a moment and was then overwritten would pass a
    // check made at the end.
    ASSERT_TRUE (tickUntil ([&] {
        EXPECT_TRUE (noneOfSongTwo());
        return dialog()->getCache().sectionScenes[5].replyCount > 0 && dialog()->getSectionNameField (5)->getText() == "Three 5";
    }));
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ (dialog()->getSectionNameField (k)->getText(), "Three " + juce::String (k));
}

TEST_F (SongsSim, ALateSlotReplyOfTheSetListBeforeNeverShowsInTheSetListNowActive)
{
    unit.frontPanelSetSongName (Map::songNameId (10), "Eleven");
    unit.frontPanelSetSongName (Map::songNameId (20), "TwentyOne");
    for (int p = 0; p < 32; ++p)
    {
        // All 32 slots of a set list hold the same song, 11 in the first and 21 in the second. A
        // single "Eleven" after the change is therefore a leftover, whichever slot it stands in.
        unit.frontPanelSetParameter (ID_GLOBAL, Map::slotId (0, p), 11.0f);
        unit.frontPanelSetParameter (ID_GLOBAL, Map::slotId (1, p), 21.0f);
    }
    connect();
    open();
    ASSERT_TRUE (settle());
    ASSERT_EQ (dialog()->getSetListModel().getSlotText (31), "Eleven");

    realMsPerTick = 33;
    unit.setReplyDelay (100);
    dialog()->getSetListButton (1)->triggerClick();
    bool switched = false;
    ASSERT_TRUE (tickUntil ([&] {
        // Until the new set list is active the old names are still right, so the check begins with
        // the change. The flag stays set once it has been raised, even if active() were to go
        // back.
        switched = switched || dialog()->getCache().active() == 1;
        if (! switched)
            return false;
        for (int p = 0; p < 32; ++p)
            EXPECT_NE (dialog()->getSetListModel().getSlotText (p), "Eleven") << p;
        return dialog()->getSetListModel().getSlotText (31) == "TwentyOne";
    }));
    EXPECT_EQ (dialog()->getSetListModel().getSlotText (0), "TwentyOne");
    EXPECT_EQ (dialog()->getSetListModel().getSlotText (31), "TwentyOne");
}

//==============================================================================
// Opening and closing.

TEST_F (SongsSim, OpeningWithIncompletePresetNamesQueuesOneRefreshWhoseEndFillsTheSixPresetChoices)
{
    connect();
    juce::StringArray names;
    // 500 names are fewer than the 512 the lists need, so opening the dialog has to start a
    // refresh of the names.
    for (int i = 0; i < 500; ++i)
        names.add ("P" + juce::String (i));
    manager->setCachedPresetNames (names);
    open();
    ASSERT_TRUE (manager->opRefreshPresetNames.isActive());
    // No tick lies between this line and the comparison, so the queue cannot shrink meanwhile. An
    // equal length after closing and reopening means that the refresh already active was not
    // queued a second time.
    const int queued = manager->getQueueLength();
    dialog()->closeDialog();
    open();
    EXPECT_EQ (manager->getQueueLength(), queued);
    // The finished list has 513 items: "None" at item 0 and then 512 presets, whose values start
    // at 1.
    ASSERT_TRUE (tickUntil ([&] { return dialog()->getPresetDropDown (0)->getItemCount() == 513; }));
    for (int k = 0; k < 6; ++k)
    {
        auto* dd = dialog()->getPresetDropDown (k);
        ASSERT_EQ (dd->getItemCount(), 513) << k;
        EXPECT_EQ (dd->getItem (0)->name, "None");
        EXPECT_EQ (dd->getItem (1)->value, 1);
    }
}

TEST_F (SongsSim, Firmware503OpensNothingAndSaysWhichFirmwareItNeeds)
{
    unit.setFirmware (5, 3);
    connect();
    // The command is taken, so invoke returns true, although it ends in an alert and not in an
    // open dialog.
    ASSERT_TRUE (target->invoke (CMD_KP_SETS_SONGS));
    tick (3);
    EXPECT_FALSE (dialog()->isVisible());
    const auto shown = alertsTitled ("TQ5-Edit");
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].message, "Please install TQ5 firmware 5.04 or greater for Setlists/Songs support.");
    // An opening that is refused must not leave its hold on the block polling behind, since no
    // closing follows that would release it.
    EXPECT_FALSE (manager->isBlockPollingHeld());
}

TEST_F (SongsSim, EscapeInTheSearchFieldMovesTheFocusToTheSongsAndElsewhereClosesTheDialog)
{
    connect();
    window->setVisible (true);
    open();
    auto* search = dialog()->getSearchField();
    search->grabKeyboardFocus();
    // The focus change is delivered through the message loop, so the loop runs briefly before the
    // key is tried.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    search->setText ("x");
    dialog()->textEditorEscapeKeyPressed (*search);
    EXPECT_TRUE (dialog()->getSongTable()->hasKeyboardFocus (true));
    EXPECT_TRUE (dialog()->isVisible());
    EXPECT_TRUE (dialog()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (dialog()->isVisible());
    EXPECT_FALSE (manager->isBlockPollingHeld());
}

TEST_F (SongsSim, EscapeOnTheWindowClosesThePickerFirstThenTheDialogWhereverTheFocusIs)
{
    // After a menu or an alert closes the focus goes back to the window
    // itself, and a key from there never passed the dialog.
    connect();
    window->setVisible (true);
    auto* peer = window->getPeer();
    ASSERT_NE (peer, nullptr);
    const auto escape = [&] {
        // The key enters at the window's peer and travels from the focused component upwards, as a
        // real key press does. Calling the dialog's keyPressed directly would skip the case in
        // which the focus is outside the dialog.
        EXPECT_TRUE (peer->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey)));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    };
    struct Case { const char* focus; std::function<juce::Component*()> focused; };
    const Case cases[] = {
        { "the dialog", [&] { return (juce::Component*) dialog(); } },
        { "the song table", [&] { return (juce::Component*) dialog()->getSongTable(); } },
        { "the window", [&] { return (juce::Component*) window.get(); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.focus);
        open();
        c.focused()->grabKeyboardFocus();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        escape();
        EXPECT_FALSE (dialog()->isVisible());
        EXPECT_FALSE (manager->isBlockPollingHeld());
    }

    open();
    // A slot is selected first because a picked song goes into the selected slot. With the focus
    // on the window, the first Escape closes the picker alone and the second closes the dialog.
    dialog()->getSetListTable()->selectRow (2);
    dialog()->showSongPicker();
    ASSERT_TRUE (dialog()->getSongPicker()->isVisible());
    window->grabKeyboardFocus();
    escape();
    EXPECT_FALSE (dialog()->getSongPicker()->isVisible());
    EXPECT_TRUE (dialog()->isVisible());
    escape();
    EXPECT_FALSE (dialog()->isVisible());
}

TEST_F (SongsSim, TheDialogIsDarkLikeTheProgramAndItsCloseCrossStandsOut)
{
    // It was light grey and white inside the dark program, its light cross
    // nearly invisible on it.
    connect();
    window->setVisible (true);
    open();
    ASSERT_TRUE (settle());
    const auto panel = SongSetListDlg::panelBounds;
    const auto image = dialog()->createComponentSnapshot (dialog()->getLocalBounds());

    int light = 0;
    // Counts the pixels of the panel that are brighter than 0.6. Texts and icons may be light, but
    // they must stay under a twelfth of the area: a panel of 1,200 by 600 pixels could have fewer
    // than 60,000 of them.
    for (int y = panel.getY(); y < panel.getBottom(); ++y)
        for (int x = panel.getX(); x < panel.getRight(); ++x)
            light += image.getPixelAt (x, y).getPerceivedBrightness() > 0.6f ? 1 : 0;
    EXPECT_LT (light, panel.getWidth() * panel.getHeight() / 12) << "light pixels of " << panel.getWidth() * panel.getHeight();
    // A point 8 pixels in from the lower left corner shows the bare background, which is compared
    // exactly.
    EXPECT_EQ (image.getPixelAt (panel.getX() + 8, panel.getBottom() - 8), juce::Colour (0xff25262a));

    // The cross against the panel around it: at least the 4.5 : 1 of text.
    auto* close = dialog()->getCloseButton();
    ASSERT_NE (close, nullptr);
    // The relative luminance of a colour as used for contrast ratios: each channel is made linear,
    // then weighted. Black gives 0 and white gives 1.
    const auto luminance = [] (juce::Colour c) {
        const auto channel = [] (juce::uint8 v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow ((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel (c.getRed()) + 0.7152 * channel (c.getGreen()) + 0.0722 * channel (c.getBlue());
    };
    const auto area = close->getBounds();
    const auto around = luminance (image.getPixelAt (area.getX() - 2, area.getY() - 2));
    // Both start at the opposite end of the range, so the first pixel of the button already
    // replaces them.
    double brightest = 0.0, darkest = 1.0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            brightest = juce::jmax (brightest, luminance (image.getPixelAt (x, y)));
            darkest = juce::jmin (darkest, luminance (image.getPixelAt (x, y)));
        }
    // The larger of two ratios counts, as the cross may be lighter or darker than its
    // surroundings. Around a black panel, luminance 0, the brightest pixel needs 0.175: (0.175 +
    // 0.05) / (0 + 0.05) = 4.5.
    const double contrast = juce::jmax ((brightest + 0.05) / (around + 0.05), (around + 0.05) / (darkest + 0.05));
    EXPECT_GE (contrast, 4.5);
}

TEST_F (SongsSim, ClearAllSongsTurnsEveryListedControlOffUntilItEndsAndCopySongLeavesThemOn)
{
    connect();
    open();
    ASSERT_TRUE (settle());
    const auto controls = dialog()->getJobControls();
    ASSERT_EQ (controls.size(), 46u);   // 4 + 12 + 6 x 5
    // No tick follows before the controls are checked, so startJob itself must have turned them
    // off. They come back when the worker has ended.
    ASSERT_TRUE (dialog()->startJob (SSJ_CLEAR_ALL_SONGS, [] (SongSetListThread& t) { return t.startClearAllSongs(); }));
    for (auto* c : controls)
        EXPECT_FALSE (c->isEnabled()) << c->getName();
    EXPECT_TRUE (dialog()->getProgressBar()->isVisible());
    ASSERT_TRUE (tickUntil ([&] { return ! dialog()->hasWorker(); }));
    for (auto* c : controls)
        EXPECT_TRUE (c->isEnabled()) << c->getName();
    EXPECT_FALSE (dialog()->getProgressBar()->isVisible());

    // Reading one song is a job as well, but it leaves the controls on, both while it runs and
    // after it. The tick gives it the chance to turn them off wrongly.
    ASSERT_TRUE (dialog()->startJob (SSJ_READ_SONG, [] (SongSetListThread& t) { return t.startReadSong (1); }));
    tick();
    for (auto* c : controls)
        EXPECT_TRUE (c->isEnabled()) << c->getName();
    ASSERT_TRUE (tickUntil ([&] { return ! dialog()->hasWorker(); }));
    EXPECT_TRUE (alertsTitled ("TQ5-Edit").empty());
}

TEST_F (SongsSim, AJobTheUnitRefusesSaysTheWritesDidNotComplete)
{
    connect();
    open();
    ASSERT_TRUE (settle());
    // The fault is limited to command 9, the parameter write, and then refuses a single request
    // with status 5. One refused write is enough for the alert, and the job still has to come to
    // its end.
    unit.aimFaultsAt (0x01, 9);
    unit.failNextRequests (1, 5);
    ASSERT_TRUE (dialog()->startJob (SSJ_CLEAR_SONG, [] (SongSetListThread& t) { return t.startClearSong (4); }));
    ASSERT_TRUE (tickUntil ([&] { return ! dialog()->hasWorker(); }));
    const auto shown = alertsTitled ("TQ5-Edit");
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].message, "The operation was not completed because one or more items could not be written to the device.");
}

TEST_F (SongsSim, ClosingDuringCopySongStillFillsTheClipboardOnTheHiddenTicks)
{
    unit.frontPanelSetSongName (Map::songNameId (2), "Copied");
    connect();
    open();
    ASSERT_TRUE (settle());
    // The delay keeps the job running when the dialog closes. The ticks of the hidden dialog then
    // have to collect the result, or the clipboard would stay empty.
    unit.setReplyDelay (20);
    ASSERT_TRUE (dialog()->startJob (SSJ_READ_SONG, [] (SongSetListThread& t) { return t.startReadSong (2); }));
    dialog()->closeDialog();
    ASSERT_TRUE (tickUntil ([&] { return ! dialog()->hasWorker(); }));
    EXPECT_TRUE (dialog()->hasSongClipboard());
    EXPECT_EQ (dialog()->getSongClipboard().name, "Copied");
}

TEST_F (SongsSim, AnotherWindowsHoldKeepsBlockPollingPausedAfterTheDialogCloses)
{
    connect();
    // The address of this variable identifies the holder; its value plays no part. Holds are kept
    // by holder, so the dialog's closing releases its own and leaves this one in place.
    int layoutEditor = 0;   // the layout editor's hold, by its own holder
    manager->setBlockPollingEnabled (false, &layoutEditor);
    open();
    dialog()->closeDialog();
    EXPECT_TRUE (manager->isBlockPollingHeld());
    manager->setBlockPollingEnabled (true, &layoutEditor);
    EXPECT_FALSE (manager->isBlockPollingHeld());

    open();
    EXPECT_TRUE (manager->isBlockPollingHeld());
    // Closing by way of the main content must release the dialog's hold just as closeDialog()
    // does.
    window->getMainContent()->closeDialogs (true, true);
    EXPECT_FALSE (dialog()->isVisible());
    EXPECT_FALSE (manager->isBlockPollingHeld());
}

TEST_F (SongsSim, TheHelpLinkShowsOnlyForAnHttpsAddressAndOpensItAsOneArgument)
{
    const testsupport::RecordingOpener opener { temp.folder };
    connect();

    // None of these may show the link: no address, plain http, https without a host, another
    // scheme, a space, and characters outside a plain address. The click that follows goes to the
    // hidden link.
    for (const char* url : { "", "http://x", "https://", "javascript:x", "https://example.org/a b", "https://$(touch x)/" })
    {
        settings->songsHelpUrl = url;
        open();
        EXPECT_FALSE (dialog()->getHelpLink()->isVisible()) << url;
        dialog()->getHelpLink()->triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        dialog()->closeDialog();
    }
    settings->songsHelpUrl = "https://example.org/songs";
    open();
    ASSERT_TRUE (dialog()->getHelpLink()->isVisible());
    dialog()->getHelpLink()->triggerClick();
    ASSERT_TRUE (opener.waitForOpens (1));
    EXPECT_EQ (opener.arguments(), juce::StringArray { "https://example.org/songs" });
}

//==============================================================================
// The tables.

TEST_F (SongsSim, TheSearchShowsTheMatchingSongsWithTheirOwnNumbersAndBlanksAsEmpty)
{
    connect();
    auto& model = dialog()->getSongsModel();
    // The names are emptied first so that the rows counted below depend on the four names set here
    // and on nothing the unit supplied.
    for (int s = 0; s < 128; ++s)
        model.setNameText (s, {});
    model.setNameText (0, "Abc");
    model.setNameText (1, "xaBy");
    model.setNameText (2, "q");
    model.setNameText (3, "   ");

    struct Row
    {
        const char* filter;
        int rows;
        std::vector<std::pair<const char*, const char*>> shown;
    };
    // "ab" is found anywhere in a name and in either case, so "Abc" and "xaBy" both match. The
    // number shown is the song's index plus one, not its place among the rows, and a name of
    // spaces counts as empty.
    const Row cases[] = {
        { "ab", 2, { { "001", "Abc" }, { "002", "xaBy" } } },
        { "", 128, { { "001", "Abc" }, { "002", "xaBy" }, { "003", "q" }, { "004", "<Empty>" }, { "005", "<Empty>" } } },
        { "zz", 0, {} },
    };
    for (const auto& c : cases)
    {
        model.setSearchFilter (c.filter);
        ASSERT_EQ (model.getNumRows(), c.rows) << c.filter;
        for (int r = 0; r < (int) c.shown.size(); ++r)
        {
            juce::String number, name;
            model.getNumberText (r, number);
            model.getNameText (r, name);
            EXPECT_EQ (number, c.shown[(size_t) r].first) << c.filter << r;
            EXPECT_EQ (name, c.shown[(size_t) r].second) << c.filter << r;
        }
    }
    model.setSearchFilter ("ab");
    // With two rows shown, -1 and 5 are both outside the list, and each gives song 0 and not an
    // invalid index.
    EXPECT_EQ (model.songForRow (-1), 0);
    EXPECT_EQ (model.songForRow (5), 0);
}

namespace
{
// Takes the dialog's place as the table's listener and writes down the code and target row of each
// drop. Drops of songs and moves of slots go into the same list, and a move's source row is left
// out.
struct DropRecorder : SetListTable::Listener
{
    void songDroppedOnSlot (int code, int row) override { drops.push_back ({ code, row }); }
    void slotMoved (int code, int, int row) override { drops.push_back ({ code, row }); }
    std::vector<std::pair<int, int>> drops;
};
} // namespace

TEST_F (SongsSim, ADropLandsBeforeOntoOrAfterASlotByThirdsAndSelectsWhereTheSongWent)
{
    connect();
    open();
    auto* table = dialog()->getSetListTableComponent();
    DropRecorder recorder;
    table->setListener (&recorder);
    struct Case
    {
        int row;
        float fraction;
        int code, selected;
    };
    // A row is 26 pixels high, so its thirds end near 8.7 and 17.3. 0.2 gives pixel 5, before; 0.5
    // gives 13, onto; 0.8 gives 21, after, which selects row 5. Row 31 has no slot after it, so
    // its lower third counts as onto.
    const Case cases[] = { { 4, 0.2f, 2, 4 }, { 4, 0.5f, 1, 4 }, { 4, 0.8f, 3, 5 }, { 31, 0.9f, 1, 31 }, { 31, 0.1f, 2, 31 } };
    for (const auto& c : cases)
    {
        table->scrollToEnsureRowIsOnscreen (c.row);
        const auto top = table->getRowPosition (c.row, false).getY();
        const juce::Point<int> at (40, top + juce::roundToInt (26.0f * c.fraction));
        juce::DragAndDropTarget::SourceDetails details ("SongTable", dialog()->getSongTable(), at);
        ASSERT_TRUE (table->isInterestedInDragSource (details));
        table->itemDragMove (details);
        EXPECT_EQ (dialog()->getSetListModel().dropCode, c.code);
        EXPECT_EQ (dialog()->getSetListModel().targetRow, c.row);
        table->itemDropped (details);
        ASSERT_FALSE (recorder.drops.empty());
        EXPECT_EQ (recorder.drops.back(), std::make_pair (c.code, c.row)) << c.row << " " << c.fraction;
        EXPECT_EQ (table->getSelectedRow(), c.selected);
        // The mark drawn during the drag has to go with the drop; code 0 means that no row is
        // marked.
        EXPECT_EQ (dialog()->getSetListModel().dropCode, 0);
    }
    juce::DragAndDropTarget::SourceDetails other ("Elsewhere", nullptr, { 10, 10 });
    EXPECT_FALSE (table->isInterestedInDragSource (other));
    // The recorder is a local object, so the dialog is put back as the listener before the
    // recorder ends.
    table->setListener (dialog());
}

TEST_F (SongsSim, ASongDroppedBeforeASlotMovesTheRestDownAndWritesEverySlot)
{
    unit.frontPanelSetParameter (ID_GLOBAL, Map::slotId (0, 0), 7.0f);
    unit.frontPanelSetParameter (ID_GLOBAL, Map::slotId (0, 1), 8.0f);
    connect();
    open();
    ASSERT_TRUE (settle());
    selectSong (2);
    auto* table = dialog()->getSetListTableComponent();
    const auto top = table->getRowPosition (1, false).getY();
    // Three pixels below the top of row 1 is its upper third, so song index 2, slot value 3, goes
    // in before it. Slots 7, 8 become 7, 3, 8.
    table->itemDropped (juce::DragAndDropTarget::SourceDetails ("SongTable", dialog()->getSongTable(), { 40, top + 3 }));
    ASSERT_TRUE (settle());
    EXPECT_EQ ((int) unit.getParameter (ID_GLOBAL, Map::slotId (0, 0)), 7);
    EXPECT_EQ ((int) unit.getParameter (ID_GLOBAL, Map::slotId (0, 1)), 3);
    EXPECT_EQ ((int) unit.getParameter (ID_GLOBAL, Map::slotId (0, 2)), 8);
    EXPECT_EQ (dialog()->getSetListModel().getSlotText (1), dialog()->getSongsModel().getNameTextOfSong (2));
}

TEST_F (SongsSim, OnlyARightClickOnASongRowOpensTheSongMenu)
{
    connect();
    open();
    selectSong (3);
    auto* table = dialog()->getSongTable();
    auto* row = table->getComponentForRowNumber (3);
    ASSERT_NE (row, nullptr);
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    // Builds a click on the row in which just the modifier keys differ, so the button alone
    // decides whether a menu opens.
    const auto click = [&] (juce::ModifierKeys mods) {
        return juce::MouseEvent (source, { 5.0f, 5.0f }, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, row, row, juce::Time::getCurrentTime(),
                                 { 5.0f, 5.0f }, juce::Time::getCurrentTime(), 1, false);
    };
    dialog()->getSongsModel().cellClicked (3, 2, click (juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier)));
    EXPECT_EQ (menusShown, 0);
    dialog()->getSongsModel().cellClicked (3, 2, click (juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)));
    ASSERT_EQ (menusShown, 1);
    // The starting values are the failing ones: if the paste item were absent, found would stay
    // false and pasteEnabled true. The item has to be there and be off, as no song has been
    // copied.
    bool pasteEnabled = true, found = false;
    for (juce::PopupMenu::MenuItemIterator it (*lastMenu); it.next();)
        if (it.getItem().itemID == 5016)
        {
            found = true;
            pasteEnabled = it.getItem().isEnabled;
        }
    EXPECT_TRUE (found);
    EXPECT_FALSE (pasteEnabled);
}

//==============================================================================
// The value cache.

TEST (SongValueCache, APresetSummaryIsKeptOnlyWithStatusZeroExactly304BytesAndAnIndexBelow1024)
{
    struct Case
    {
        const char* what;
        int status, length;
        juce::int32 index;
        bool kept;
    };
    const Case cases[] = {
        { "good", 0, 304, 4, true },       { "303 bytes", 0, 303, 4, false }, { "305 bytes", 0, 305, 4, false },
        { "status 2", 2, 304, 4, false },  { "index 1024", 0, 304, 1024, false }, { "index -1", 0, 304, -1, false },
        { "index 1023", 0, 304, 1023, true },
    };
    for (const auto& c : cases)
    {
        SongValueCache cache;
        // The buffer is longer than any length in the cases, so even the 305 byte case stays
        // within memory that exists.
        std::vector<juce::uint8> payload (400, 0);
        // The preset index stands in the first four bytes, lowest byte first: 1023 becomes FF 03
        // 00 00 and -1 becomes four bytes of FF.
        for (int b = 0; b < 4; ++b)
            payload[(size_t) b] = (juce::uint8) ((juce::uint32) c.index >> (8 * b));
        payload[8] = 3;
        const char name[] = "Verse";
        std::memcpy (payload.data() + 48, name, sizeof (name));
        EXPECT_EQ (cache.storePresetSummary (c.status, payload.data(), c.length), c.kept) << c.what;
        // The cache is asked by preset number, counted from 1, so index 1023 is looked up as 1024.
        // For an index that is out of range there may be no entry, hence the test for null below.
        const auto* info = cache.presetInfo (c.index + 1);
        if (c.kept)
        {
            ASSERT_NE (info, nullptr);
            EXPECT_TRUE (info->valid) << c.what;
            EXPECT_EQ (info->defaultScene(), 3);
            EXPECT_EQ (info->sceneName (0), "Verse");
        }
        else if (info != nullptr)
        {
            EXPECT_FALSE (info->valid) << c.what;
        }
    }
}

TEST (SongValueCache, ASceneNameEndsAtItsFirstZeroAndTakesAtMost32Bytes)
{
    PresetSceneInfo info;
    // Names lie 32 bytes apart from byte 48 on. The first fills its space without a zero, so
    // reading has to stop at 32 bytes or it would run on into "Lead".
    std::memset (info.payload.data() + 48, 'a', 32);          // scene 1: 32 bytes, no zero
    std::memcpy (info.payload.data() + 80, "Lead\0xyz", 8);   // scene 2: ends at the zero
    EXPECT_EQ (info.sceneName (0), juce::String::repeatedString ("a", 32));
    EXPECT_EQ (info.sceneName (1), "Lead");
    // There are eight scenes, 0 to 7; index 8 gives an empty name and reads nothing behind the
    // last one.
    EXPECT_EQ (info.sceneName (8), "");
}

TEST (SongValueCache, RepliesAreTakenOnlyForWhatIsShown)
{
    SongValueCache cache;
    cache.selectSong (2);
    using Kind = SongValueCache::Stored::Kind;
    struct Case
    {
        const char* what;
        bool text;
        int id, value;
        Kind kind;
    };
    // Song 2 is selected and set list 0 is active. A name covers several ids but is stored under
    // its first, so ids inside the run are turned away, as are replies for another song or set
    // list.
    const Case cases[] = {
        { "a name run's first id", true, Map::songNameId (7), 0, Kind::songName },
        { "inside a name's run", true, Map::songNameId (7, 2), 0, Kind::none },
        { "a set list's name", true, Map::setListNameId (3), 0, Kind::setListName },
        { "inside a set list's name", true, Map::setListNameId (3, 1), 0, Kind::none },
        { "the selected song's section", true, Map::sectionNameId (2, 5), 0, Kind::sectionName },
        { "another song's section", true, Map::sectionNameId (3, 5), 0, Kind::none },
        { "the selected song's preset", false, Map::presetId (2, 1), 9, Kind::sectionPreset },
        { "another song's preset", false, Map::presetId (1, 1), 9, Kind::none },
        { "another song's scene", false, Map::sceneId (127, 5), 2, Kind::none },
        { "the active set list's slot", false, Map::slotId (0, 31), 4, Kind::slot },
        { "another set list's slot", false, Map::slotId (1, 0), 4, Kind::none },
        { "the unused id after the presets", false, 13938, 1, Kind::none },
        { "the unused id after the slots", false, 14836, 1, Kind::none },
    };
    for (const auto& c : cases)
    {
        const auto stored = c.text ? cache.storeText (c.id, "x") : cache.storeInteger (c.id, c.value);
        EXPECT_EQ (stored.kind, c.kind) << c.what;
    }
    EXPECT_EQ (cache.sectionPresets[1].value, 9);
    // Selecting another song empties the section values at once, so the 9 of song 2 cannot be
    // taken for a value of song 3 while its replies are due.
    cache.selectSong (3);
    EXPECT_EQ (cache.sectionPresets[1].value, 0);
    EXPECT_TRUE (cache.sectionNames[5].text.isEmpty());
}

TEST_F (SongsSim, ASectionShowsItsPresetsNumberNameAndDefaultScene)
{
    unit.setStoredPresetName (10, "Clean Room");
    unit.frontPanelSetParameter (ID_GLOBAL, Map::presetId (0, 0), 11.0f);
    connect();
    open();
    // The preset names have to be loaded before the label can show one. The section's 11 is the
    // preset at index 10, shown as "10" here, and its scene value of 0 means the preset's default
    // scene.
    ASSERT_TRUE (tickUntil ([&] { return dialog()->getPresetDropDown (0)->getItemCount() > 500; }));
    ASSERT_TRUE (tickUntil ([&] { return dialog()->getPresetNameLabel (0)->getText() == "Clean Room"; }));
    EXPECT_EQ (dialog()->getPresetDropDown (0)->getValueLabel()->getText(), "10");
    EXPECT_EQ (dialog()->getSceneNameLabel (0)->getText(), "(Default Scene)");
    EXPECT_EQ (dialog()->getPresetNameLabel (1)->getText(), "");
    EXPECT_EQ (dialog()->getPresetDropDown (1)->getValueLabel()->getText(), "None");
}
