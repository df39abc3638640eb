/*
 * Carries presets and cabs from the exchange browser to the simulated unit and checks what
 * arrived, which alerts were shown and when the browser unlocked. A click in the details pane
 * starts a delivery or opens the picker, and the device manager queues the transfer. The tests
 * then tick the driver through tickUntil or settle until an event or an idle queue tells that it
 * ended. The fixture records each manager event with the lock state at that moment, and unitTrail
 * reduces the unit's request log to the headers, preset changes and name reads checked here.
 */
#include "DeliveryFixture.h"

namespace
{
using namespace deliverytest;

TEST_F (DeliveryOnPty, AnAuditionedPresetGoesToTheEditBufferAndTheBrowserStaysLockedUntilEvent44)
{
    click ("btnAudition");
    // The lock has to be there as soon as the click returns, before the test has ticked the
    // driver.
    ASSERT_TRUE (isLocked());
    ASSERT_TRUE (tickUntil ([&] { return sawEvent (DME_PASTE_PRESET_FINISHED); }, 30000));
    EXPECT_TRUE (lockedUntil (DME_PASTE_PRESET_FINISHED));
    ASSERT_TRUE (settle());
    // lockedUntil does not look at the lock state of the finish event itself, so the unlock is
    // checked here, after the loop has delivered what it held.
    EXPECT_FALSE (isLocked());
    EXPECT_TRUE (paneButton ("btnAudition")->isEnabled());
    // Exactly one header, for 127 127: an audition causes no preset change and no reread of the
    // names.
    EXPECT_EQ (unitTrail (unit), juce::StringArray ({ "preset 127 127" }));
    EXPECT_TRUE (alertTexts().isEmpty());
}

TEST_F (DeliveryOnPty, SavingToLocation200PastesThereThenChangesToItAndRereadsTheNamesUnlessTheEditedQuestionIsDeclined)
{
    struct Case
    {
        bool accept;
        juce::StringArray trail;
    };
    // Location 200 goes out as bank 1, number 72, since 200 = 1 * 128 + 72. Declining drops only
    // the change; the paste and the reread of the names happen either way.
    const Case cases[] = {
        { true, { "preset 1 72", "change 200", "names" } },
        { false, { "preset 1 72", "names" } },
    };
    manager.setPromptEdited (true);
    unit.frontPanelRenamePreset ("Edited On The Unit");
    // The question depends on the manager knowing of the edit, so wait until its polled status
    // shows it and not just until the unit was renamed.
    ASSERT_TRUE (tickUntil ([&] { DeviceStatus s; return manager.getStatus (s) && s.isEdited(); }, 30000));
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.accept ? "accepted" : "declined");
        unit.clearRequestLog();
        alerts.clear();
        // Answer 0 accepts and 1 declines. It is queued before the click, so it is ready whenever
        // the question comes.
        alerts.queueAnswer (c.accept ? 0 : 1);
        click ("btnSaveToDevice");
        auto* picker = dialog->getPicker();
        ASSERT_TRUE (picker->isPickerShowing());
        ASSERT_TRUE (pickToSave (*picker, 200));
        EXPECT_FALSE (picker->isPickerShowing());
        // "names" is the last entry of both trails, so its arrival marks the end for the accepted
        // and the declined case alike.
        ASSERT_TRUE (tickUntil ([&] { return unitTrail (unit).contains ("names") && idle(); }, 60000));
        ASSERT_TRUE (settle());
        EXPECT_EQ (unitTrail (unit), c.trail);
        const auto shown = alertTexts();
        ASSERT_EQ (shown.size(), 1);
        EXPECT_EQ (shown[0], "The current preset is edited.\nDo you want to change preset?");
        EXPECT_FALSE (isLocked());
    }
}

TEST_F (DeliveryOnPty, ACabSavedToUserSlotFiveLandsThereUnderItsName)
{
    dialog->switchTab (1);
    click ("btnSaveToDevice");
    auto* picker = dialog->getPicker();
    ASSERT_TRUE (picker->isPickerShowing());
    // The picker's ids are cab numbers: user cabs start at 2048 here, so 2053 is slot 5, counted
    // from 0, of bank 2.
    ASSERT_TRUE (pickToSave (*picker, 2053));
    ASSERT_TRUE (tickUntil ([&] { return sawEvent (DME_IMPORT_USER_CAB_FINISHED); }, 30000));
    ASSERT_TRUE (settle());
    EXPECT_EQ (unit.getCabinetName (2, 5), "Exchange Cab");

    EXPECT_FALSE (isLocked());
}

TEST_F (DeliveryOnPty, AnAuditionOnTheSecondScratchpadGoesToBankFourSlotOneAndStaysLockedUntilEvent82)
{
    dialog->switchTab (1);
    // Stands in for the user's choice in the popup menu, where 2 is the second scratchpad. It must
    // be set before btnAuditionTo is clicked.
    dialog->getDetails()->showMenu = [] (juce::PopupMenu, juce::Component&) { return 2; };
    click ("btnAuditionTo");
    click ("btnAudition");
    ASSERT_TRUE (isLocked());
    ASSERT_TRUE (tickUntil ([&] { return sawEvent (DME_IMPORT_USER_CAB_FINISHED); }, 30000));
    EXPECT_TRUE (lockedUntil (DME_IMPORT_USER_CAB_FINISHED));
    ASSERT_TRUE (settle());
    EXPECT_FALSE (isLocked());
    // The unit numbers its scratchpads from cab 3072.
    EXPECT_EQ (unitTrail (unit), juce::StringArray ({ "cab 3073" }));
    // 3073 - 3072 = 1, the second scratchpad counted from 0, which the unit keeps in bank 4.
    EXPECT_EQ (unit.getCabinetName (4, 1), "Exchange Cab");
}

TEST_F (DeliveryOnPty, WhatCannotBeQueuedLeavesTheBrowserEnabledAndSaysSoWithNothingSent)
{
    // A cab transfer whose block is too small for the unit.
    DeviceInfo info;
    info.model = 17;
    info.firmwareMajor = 9;
    juce::MemoryBlock small;
    ASSERT_TRUE (encodeCabDump (juce::MemoryBlock (256, true), CAB_LOCATION_NONE, 0, info, nullptr, small));
    // Row 1 of the results names f1.syx, so this replaces the good cab the fixture serves there.
    // Rows 0 and 2 keep theirs.
    server.putFile ("cabs/f1.syx", small);

    // One refused delivery: the tab and row to select, the button to press, what to do just before
    // the press, and the single alert expected.
    struct Case
    {
        const char* what;
        int tab;
        int row;
        const char* button;
        std::function<void()> before;
        juce::String text;
    };
    juce::MemoryBlock ownPaste = preset;
    const Case cases[] = {
        { "a paste of the editor's own queued", 0, 0, "btnAudition",
          [&] { ASSERT_TRUE (manager.queuePastePreset (127, 127, &ownPaste)); }, QvTolmChangeDlg::presetNotSentText() },
        { "a cab under 2,048 bytes", 1, 1, "btnAudition", [] {}, QvTolmChangeDlg::cabNotSentText() },
        // Refused before a place is asked for, not after it was chosen.
        { "a cab under 2,048 bytes saved to the unit", 1, 1, "btnSaveToDevice", [] {}, QvTolmChangeDlg::cabNotSentText() },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        dialog->switchTab (c.tab);
        dialog->getCurrentTable()->selectRow (c.row);
        testsupport::pumpFor (5);
        alerts.clear();
        unit.clearRequestLog();
        // Runs after the log was cleared, so that the editor's own paste is counted in the trail
        // below.
        c.before();
        click (c.button);
        EXPECT_FALSE (dialog->getPicker()->isPickerShowing());
        // Checked without ticking in between: the refusal must leave the browser usable at once,
        // not after some later event.
        EXPECT_FALSE (isLocked());
        EXPECT_TRUE (paneButton ("btnAudition")->isEnabled());
        EXPECT_FALSE (dialog->isPresetDeliveryPending() || dialog->isCabDeliveryPending());
        EXPECT_EQ (alertTexts(), juce::StringArray ({ c.text }));
        EXPECT_FALSE (manager.opImportUserCab.isActive());
        // Lets the editor's own paste end, so that the trail is complete and the next case starts
        // with an idle queue. A second paste from the browser would show as a second "preset 127
        // 127".
        ASSERT_TRUE (settle());
        // Only the editor's own paste reached the unit.
        EXPECT_EQ (unitTrail (unit), c.row == 0 ? juce::StringArray ({ "preset 127 127" }) : juce::StringArray());
    }
}

TEST_F (DeliveryOnPty, APresetOfASiblingModelGoesOnByTheOpenedFileRuleAndAPasteEndingWithoutItsEventUnlocks)
{
    // The same preset as the exchange gives it for model 18: the rule of an
    // opened file takes it for this unit, so it goes to "Paste Preset",
    // which ends as that operation ends for such a file, without event 44.
    juce::MemoryBlock sibling;
    PresetTranslatorTrev translator18 { juce::File() };
    translator18.setImage (buildTrevPresetImage (18, "Sibling Lead", { { ID_DISTORT1, 0, 0, {} } }), 18);
    ASSERT_TRUE (translator18.translate (18) && translator18.buildSysExMessages (sibling));
    // Served as f2.syx, the file of row 2, which is selected next.
    server.putFile ("presets/f2.syx", sibling);
    dialog->getCurrentTable()->selectRow (2);
    testsupport::pumpFor (5);
    click ("btnAudition");
    EXPECT_TRUE (isLocked());
    EXPECT_FALSE (alertTexts().contains (QvTolmChangeDlg::presetNotSentText()));
    ASSERT_TRUE (tickUntil ([&] { return sawEvent (DME_PASTE_PRESET_STARTED); }, 30000));
    // Waits for the operation and the lock, not for the finish event, because this paste may end
    // without one.
    ASSERT_TRUE (tickUntil ([&] { return ! manager.opPastePreset.isActive() && ! isLocked(); }, 30000));
    EXPECT_FALSE (dialog->isPresetDeliveryPending());
    // The finish event is allowed but not required. If it did not come, no preset header may have
    // reached the unit either.
    if (! sawEvent (DME_PASTE_PRESET_FINISHED))
    {
        EXPECT_TRUE (unitTrail (unit).isEmpty()) << unitTrail (unit).joinIntoString (", ");
    }
}

TEST_F (DeliveryOnPty, ThePtyClosedDuringAnAuditionUnlocksTheBrowserAndTheNextOpenFindsItEnabled)
{
    sim::SimFaultKnobs slow;
    // Two seconds for each reply keep the paste in flight long enough to close the pty in the
    // middle of it.
    slow.replyDelayMs = 2000;
    unit.setFaultKnobs (slow);
    click ("btnAudition");
    ASSERT_TRUE (isLocked());
    // Stopping the pty before the operation runs would test a paste that never started.
    ASSERT_TRUE (tickUntil ([&] { return manager.opPastePreset.isActive() && manager.isOperationRunning(); }));
    pty.stop();
    ASSERT_TRUE (tickUntil ([&] { return ! manager.opPastePreset.isActive() && ! isLocked(); }, 30000));
    EXPECT_FALSE (dialog->isPresetDeliveryPending());

    // Closes the browser with its controls disabled on purpose, so the checks below show that open
    // enables them again.
    dialog->setControlsEnabled (false);
    dialog->close();
    DeviceInfo info;
    info.model = 17;
    dialog->open (info, {}, 0);
    EXPECT_FALSE (isLocked());
    EXPECT_TRUE (paneButton ("btnAudition")->isEnabled());
}

TEST_F (DeliveryOnPty, ThePickersNumberPresetsFromTheBaseAndUserSlotsWithTheirBankAndGreyTheEmptyOnes)
{
    // The offset changes the shown number and not the id: preset 0 reads "001" and is still picked
    // as 0.
    settings.commSettings.presetNumberOffset = 1;
    click ("btnSaveToDevice");
    auto* picker = dialog->getPicker();
    ASSERT_TRUE (picker->isPickerShowing());
    const auto& presets = picker->getStoredItems();
    ASSERT_EQ ((int) presets.size(), sim::SimulatedUnit::presetCount);
    EXPECT_EQ (presets.front().text, "001  ");
    EXPECT_EQ (presets.front().id, 0);
    EXPECT_EQ (presets.back().text, juce::String (sim::SimulatedUnit::presetCount) + "  ");
    EXPECT_EQ (presets.front().subText, unit.getPresetName (0).trim());
    picker->hidePicker();

    // Makes sure that at least one user slot is empty, so the loop below meets both kinds of
    // entry.
    unit.setCabinetName (2, 7, "");
    dialog->switchTab (1);
    click ("btnSaveToDevice");
    ASSERT_TRUE (picker->isPickerShowing());
    const auto& cabs = picker->getStoredItems();
    ASSERT_EQ (cabs.size(), 1024u);
    EXPECT_EQ (cabs.front().text, "U1.0001  ");
    EXPECT_EQ (cabs.back().text, "U1.1024  ");
    EXPECT_EQ (cabs.front().id, 2048);
    // 2048 + 1023 = 3071 is the last user cab, just before the first scratchpad at 3072. The
    // labels count from 1, so it reads "U1.1024".
    EXPECT_EQ (cabs.back().id, 2048 + 1023);
    for (const auto& item : cabs)
        if (item.subText == "<EMPTY>")
        {
            EXPECT_TRUE (item.textColourOverride && item.subTextColourOverride) << item.text;
            EXPECT_EQ (item.overrideSubTextColour, juce::Colour (QvTolmChangeDlg::emptySlotColour)) << item.text;
        }
        else
            EXPECT_FALSE (item.subTextColourOverride) << item.text;
    // Without an empty entry the colour checks in the loop would pass having tested nothing.
    EXPECT_TRUE (std::any_of (cabs.begin(), cabs.end(), [] (const SLC_ITEM& i) { return i.subText == "<EMPTY>"; }));
    picker->hidePicker();
}
} // namespace
