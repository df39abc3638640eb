// The memory manager without a unit: its skin build, tabs, search, jump,
// status and bank shading against a device manager double that has every
// kind of memory. What needs a connection is in the e2e tests.
#include "ManageDialogRig.h"

#include "controls/QvDropDownCtrl.h"
#include "platform/AlertService.h"
#include "support/MessageLoop.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXWindowSplitter.h"
#include "widgets/list/SLCStatusLine.h"
#include "widgets/list/VyxScrollableListCtrl.h"

#include <gtest/gtest.h>

using namespace managetest;

namespace
{
// The skin most tests here use: a panel height of 0, so no NAM panel is made, with the two
// optional parts of the section switched on.
juce::String ownSkin()
{
    return fixtureSkin (0, true, true);
}
} // namespace

TEST (TolmManageDialog, WithoutItsSectionNothingIsBuiltAndEveryOperationIsSafe)
{
    // A skin without the manager's section leaves the dialog with no child widgets, so every call
    // below has to cope with a missing list, label or button.
    ManagerRig rig ("<SKIN skinEngineVersion=\"2.0\" skin=\"r.zip\"/>");
    auto& d = *rig.dialog;
    EXPECT_FALSE (d.hasSkinSection());
    EXPECT_EQ (d.getDeviceList(), nullptr);
    EXPECT_EQ (d.getNumChildComponents(), 0);
    // The size the dialog falls back to when no section gives one.
    EXPECT_EQ (d.getBounds(), juce::Rectangle<int> (0, 0, 1280, 932));
    EXPECT_EQ (d.getName(), "TolmManageDialog");
    EXPECT_FALSE (d.isVisible());

    d.openTab (&rig.listener, presetsTab);
    EXPECT_TRUE (d.isVisible());
    // The slots are filled from the device manager and do not depend on the list that would show
    // them.
    EXPECT_EQ (d.getTabState (presetsTab).slots.getNumItems(), 512);
    d.runSearch ("Preset");
    d.findNextMatch (true);
    d.findNextMatch (false);
    // Far beyond the 512 slots, and with no list to clamp against.
    d.jumpToPosition (5000);
    d.updateSelectionStatus();
    d.applyBankShading (true);
    d.switchTab (userCabsTab);
    EXPECT_EQ (d.getCurrentTab(), userCabsTab);
    d.showBrowserMenu();
    d.showScratchpadMenu();
    d.layoutPanels();
    d.tick();
    // Painting goes to an image in memory, so no window is needed to run the drawing code without
    // a section.
    juce::Image image (juce::Image::ARGB, 1280, 932, true);
    juce::Graphics g (image);
    d.paint (g);
    EXPECT_TRUE (d.closeManager());
    EXPECT_FALSE (d.isVisible());
    // The listener is told of the closing even though nothing was ever drawn.
    EXPECT_EQ (rig.listener.closed, 1);
}

TEST (TolmManageDialog, TheNamPanelIsMadeFromFiftyNinePixelsAndTakesTheBottomOfTheListOnItsTab)
{
    // On the NAM tab the list ends where the panel's area begins: 898 - panelHeight - 146, the
    // list's top. A height of 59 gives 693 and 120 gives 632. With 58 the result would be 694,
    // which is the full list, so the panel would take nothing from it and is not made.
    const struct
    {
        int panelHeight;
        bool made;
        int listHeightOnNamTab;
    } cases[] = { { 58, false, 694 }, { 59, true, 693 }, { 120, true, 632 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.panelHeight);
        ManagerRig rig (fixtureSkin (c.panelHeight, true, true));
        auto& d = *rig.dialog;
        EXPECT_EQ (rig.dialog->findWidget ("namMetadataPanel") != nullptr, c.made);
        d.openTab (&rig.listener, presetsTab);
        EXPECT_EQ (d.getCurrentListHeight(), 694);
        d.switchTab (namModelsTab);
        ASSERT_EQ (d.getCurrentTab(), namModelsTab);
        EXPECT_EQ (d.getCurrentListHeight(), c.listHeightOnNamTab);
        EXPECT_EQ (d.getDeviceList()->getHeight(), c.listHeightOnNamTab);
        if (c.made)
        {
            auto* panel = d.findWidget ("namMetadataPanel");
            EXPECT_TRUE (panel->isVisible());
            // The panel's height in the skin sets its top edge, not its size: the box stays 500 by
            // 40. With 120 it starts at 898 - 120 = 778.
            EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (24 + 700, 898 - c.panelHeight, 500, 40));
            // The status line moves below the panel's top and stops 10 pixels before it.
            auto* status = rig.widget<SLCStatusLine> ("statusLine");
            // With a panel height of 120 the status line moves from 852 to 778 + 6 = 784 and ends
            // at 724 - 10 = 714.
            EXPECT_EQ (status->getY(), panel->getY() + 6);
            EXPECT_EQ (status->getRight(), panel->getX() - 10);
            d.switchTab (presetsTab);
            // Leaving the NAM tab must undo both moves: the panel goes and the status line returns
            // to the bounds the skin gives it.
            EXPECT_FALSE (panel->isVisible());
            EXPECT_EQ (status->getBounds(), juce::Rectangle<int> (24 + 560, 90 + 762, 360, 32));
        }
    }
}

TEST (TolmManageDialog, GlyphsAreBuiltOnlyWithAPendingColourAndPopupColoursFallBackToTheirNeighbours)
{
    // With both options off the section names no pending colour and few popup colours, which shows
    // the defaults.
    ManagerRig plain (fixtureSkin (0, false, false));
    EXPECT_EQ (plain.dialog->getPendingGlyph(), nullptr);
    EXPECT_EQ (plain.dialog->getSavedGlyph(), nullptr);
    // No red-dot picture in the section either: no marker at all.
    EXPECT_EQ (plain.dialog->getChangeMarker(), nullptr);
    auto* look = plain.dialog->getPopupLookAndFeel();
    ASSERT_NE (look, nullptr);
    EXPECT_EQ (look->findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xff2c2c2c));
    EXPECT_EQ (look->findColour (juce::ToggleButton::textColourId), juce::Colour (0xfff0f0f0));
    // The alert background has no colour of its own here and takes that of the popup menu, 2c2c2c.
    EXPECT_EQ (look->findColour (juce::AlertWindow::backgroundColourId), juce::Colour (0xff2c2c2c));

    ManagerRig coloured (fixtureSkin (0, true, true));
    ASSERT_NE (coloured.dialog->getPendingGlyph(), nullptr);
    ASSERT_NE (coloured.dialog->getSavedGlyph(), nullptr);
    // With a pending colour the drawn glyph serves as the marker of a changed cell, and it is the
    // same object, not a second one.
    EXPECT_EQ (coloured.dialog->getChangeMarker(), coloured.dialog->getPendingGlyph());
    // The glyph is 8 pixels wide and high and starts one pixel in from the left and the top.
    EXPECT_EQ (coloured.dialog->getPendingGlyph()->getDrawableBounds(), juce::Rectangle<float> (1.0f, 1.0f, 8.0f, 8.0f));
    look = coloured.dialog->getPopupLookAndFeel();
    // checkText follows text, alertBackground follows surface.
    EXPECT_EQ (look->findColour (juce::ToggleButton::textColourId), juce::Colour (0xff202020));
    EXPECT_EQ (look->findColour (juce::AlertWindow::backgroundColourId), juce::Colour (0xff101010));
    EXPECT_EQ (coloured.dialog->getDialogColours().editText, juce::Colour (0xff202020));

    // Colour defaults of the section.
    const auto& c = plain.dialog->getColours();
    EXPECT_EQ (c.searchMatch, 0xff00ccffu);
    EXPECT_EQ (c.numbers, 0xff808080u);
    EXPECT_EQ (c.titleBar, 0xffccccccu);
    EXPECT_EQ (c.viewport, 0xfff5f5f5u);
    // Colours are ARGB, so the leading 7f makes this black about half transparent, while the ff of
    // the colours above is opaque.
    EXPECT_EQ (c.overlay, 0x7f000000u);
    EXPECT_EQ (c.namesSelected, 0u);
    EXPECT_FALSE (c.hasBankOutline);
    EXPECT_FLOAT_EQ (c.bankOutlineRadius, 4.0f);
}

TEST (TolmManageDialog, PresetsTabOpensFilledWithItsTitleAndTheFirstMessageOnlyOnce)
{
    // This rig has no language texts. The prompt is switched on all the same, so the missing text
    // is the reason for the silence.
    ManagerRig silent (ownSkin());
    silent.settings.promptManagerLoad = true;
    // A manager without a language file says nothing on its first opening.
    silent.dialog->openTab (&silent.listener, presetsTab);
    EXPECT_TRUE (silent.alerts.shown().empty());

    // The last argument gives the rig its language texts, the one difference to the rig above that
    // matters here.
    ManagerRig rig (ownSkin(), true, true);
    rig.settings.promptManagerLoad = true;
    rig.dialog->openTab (&rig.listener, presetsTab);
    ASSERT_EQ (rig.alerts.shown().size(), 1u);
    EXPECT_EQ (rig.alerts.shown()[0].title, "Manage Presets");
    EXPECT_EQ (rig.alerts.shown()[0].icon, platform::AlertService::Icon::none);
    EXPECT_TRUE (rig.alerts.shown()[0].message.startsWith ("This tool allows you to to cut/copy/paste"));
    EXPECT_EQ (rig.dialog->getTitle(), "Manage Presets");
    EXPECT_EQ (rig.list().getNumFilledCells(), 512);
    EXPECT_EQ (rig.list().getTitle(), "Presets on device");
    // Set on opening and taken back by closeManager, which the check after the second closing
    // confirms.
    EXPECT_TRUE (rig.dialog->isPollingStopped());
    EXPECT_TRUE (rig.dialog->closeManager());
    rig.dialog->openTab (&rig.listener, userCabsTab);
    // Still the one alert from the first opening, although the manager was closed and opened again
    // on another tab.
    EXPECT_EQ (rig.alerts.shown().size(), 1u);
    EXPECT_EQ (rig.dialog->getTitle(), "Manage Cabs");
    EXPECT_EQ (rig.list().getTitle(), "User cabs on device");
    EXPECT_TRUE (rig.dialog->closeManager());
    EXPECT_FALSE (rig.dialog->isPollingStopped());
    EXPECT_EQ (rig.list().getNumCells(), 0);
    EXPECT_EQ (rig.dialog->getTabState (userCabsTab).slots.getNumItems(), 0);
    // Closing clears the tabs that are not current as well: the presets were shown in the first
    // round, the cabinets in the second.
    EXPECT_EQ (rig.dialog->getTabState (presetsTab).slots.getNumItems(), 0);
    // The double's name lists are complete, so neither opening asks the listener for a refresh.
    EXPECT_TRUE (rig.listener.saved.empty());
}

TEST (TolmManageDialog, TabButtonsFollowWhatTheUnitHas)
{
    const struct
    {
        bool plenix;
        bool fixture;
        // In the order of the names array below. Without the Plenix memory the NAM button is
        // hidden too.
        std::vector<bool> shown;
    } cases[] = {
        { false, true, { true, true, false, false } },
        { true, true, { true, true, true, true } },
    };
    for (const auto& c : cases)
    {
        ManagerRig rig (fixtureSkin (0, true, true), c.plenix);
        rig.dialog->openTab (&rig.listener, presetsTab);
        const char* names[] = { "tabPresets", "tabCabs", "tabCabsPN", "tabNAMProfiles" };
        // Right edge of the last visible button, -1 before the first one.
        int right = -1;
        for (int t = 0; t < 4; ++t)
        {
            auto* b = rig.widget<VYXPaintedButton> (names[t]);
            ASSERT_NE (b, nullptr);
            EXPECT_EQ (b->isVisible(), c.shown[(size_t) t]) << t;
            EXPECT_EQ (b->getToggleState(), t == 0);
            // A hidden button leaves right as it is, so the gap of 20 pixels is measured between
            // visible neighbours and a hidden tab must leave no hole.
            if (! c.shown[(size_t) t])
                continue;
            if (right >= 0)
            {
                EXPECT_EQ (b->getX(), right + 20) << t;
            }
            right = b->getRight();
        }
    }
}

TEST (TolmManageDialog, OurOwnSectionHasNoNamTabButton)
{
    testsupport::PickerSkin own;
    ASSERT_TRUE (own.loaded);
    ManagerRig rig ({});
    // The rig lends its manager, alerts and listener; the dialog under test is a second one, built
    // from the loaded skin instead of the rig's empty one.
    auto s = rig.servicesWith (own.skin);
    TQ5TolmManageDialog d (s);
    ASSERT_TRUE (d.hasSkinSection());
    d.openTab (&rig.listener, presetsTab);
    int shown = 0;
    for (const char* name : { "tabPresets", "tabCabs", "tabCabsPN", "tabNAMProfiles" })
        if (auto* b = d.findWidget (name); b != nullptr && b->isVisible())
            ++shown;
    EXPECT_EQ (shown, 3);
    // The section leaves these two widgets out, and findWidget answers null for them, so code that
    // uses them has to check.
    EXPECT_EQ (d.findWidget ("dropdownJumpTo"), nullptr);
    EXPECT_EQ (d.findWidget ("labelStatusBar"), nullptr);
    ASSERT_NE (d.findWidget ("namMetadataPanel"), nullptr);
    EXPECT_FALSE (d.findWidget ("namMetadataPanel")->isVisible()) << "the NAM panel shows on the NAM tab only";
    EXPECT_NE (d.findWidget ("statusLine"), nullptr);
    // Every widget of the table carries its accessible name.
    const struct
    {
        const char* widget;
        const char* title;
    } labels[] = { { "editSearch", "Search" }, { "btnSearchClear", "Clear search" }, { "btnRefresh", "Refresh" },
                   { "btnCloseSmallX", "Close" }, { "btnSave", "Save" }, { "btnCancel", "Cancel" },
                   { "btnBrowserPanel", "Show computer browser" }, { "btnBrowserMenu", "Browser menu" },
                   { "btnAutoAudition", "Auto audition" }, { "btnHelp", "Help" }, { "btnKpBank", "KP Banks" } };
    for (const auto& l : labels)
    {
        auto* w = d.findWidget (l.widget);
        ASSERT_NE (w, nullptr) << l.widget;
        // Compared by its beginning, as a title may go on after these words.
        EXPECT_TRUE (w->getTitle().startsWith (l.title)) << l.widget << ": " << w->getTitle();
    }
    // The clear button shows only while the search box holds text.
    auto* clear = d.findWidget ("btnSearchClear");
    auto* box = dynamic_cast<TolmFxReadout*> (d.findWidget ("editSearch"));
    d.updateClearButton (false);
    EXPECT_FALSE (clear->isVisible());
    box->setDisplayText ("ab");
    d.updateClearButton (false);
    EXPECT_TRUE (clear->isVisible()) << clear->getBounds().toString();
    // With true the button goes although the box still holds "ab"; with false, as above, the text
    // decides.
    d.updateClearButton (true);
    EXPECT_FALSE (clear->isVisible());
    d.clearSearch();
    EXPECT_FALSE (clear->isVisible());
    EXPECT_EQ (box->getDisplayText(), "");

    // With this unit's answers, two.
    rig.manager.plenix = false;
    // Opened again without closing first: the tabs are shown and placed anew from the manager's
    // current answers, so the count drops from three to two.
    d.openTab (&rig.listener, presetsTab);
    EXPECT_FALSE (d.findWidget ("tabCabsPN")->isVisible());
    EXPECT_EQ (d.findWidget ("tabCabs")->getX(), d.findWidget ("tabPresets")->getRight() + 20);
}

TEST (TolmManageDialog, ClickingTheCurrentTabRestoresItsToggleAndPendingChangesAskBeforeSwitching)
{
    ManagerRig rig (ownSkin());
    auto& d = *rig.dialog;
    d.openTab (&rig.listener, presetsTab);
    auto* presets = rig.widget<VYXPaintedButton> ("tabPresets");
    presets->setToggleState (false, juce::dontSendNotification);   // the button's own click flips nothing, but say it did
    // Switching to the tab that is already current changes no data and asks nothing, but it does
    // set the button's toggle again.
    d.switchTab (presetsTab);
    EXPECT_TRUE (presets->getToggleState());
    EXPECT_TRUE (rig.alerts.shown().empty());

    auto& tab = d.getTabState (presetsTab);
    // The last argument marks the slot as changed, which is what makes the switch below ask.
    ASSERT_TRUE (tab.slots.setName (7, "Renamed", true));
    rig.alerts.queueAnswer (1);   // Cancel
    d.switchTab (userCabsTab);
    ASSERT_EQ (rig.alerts.shown().size(), 1u);
    EXPECT_EQ (rig.alerts.shown()[0].title, "Manage Presets");
    EXPECT_EQ (rig.alerts.shown()[0].message,
               "Warning: your unsaved changes will be discarded when switching tabs.\n\nDo you want to switch tabs?");
    EXPECT_EQ (d.getCurrentTab(), presetsTab);
    // After Cancel everything stays as it was: the tab, the change in slot 7 with its new name,
    // and the toggles of both buttons.
    EXPECT_EQ (tab.slots.firstChangedIndex(), 7);
    EXPECT_EQ (tab.slots.getItem (7)->name, "Renamed");
    EXPECT_TRUE (presets->getToggleState());
    EXPECT_FALSE (rig.widget<VYXPaintedButton> ("tabCabs")->getToggleState());

    rig.alerts.queueAnswer (0);   // OK
    d.switchTab (userCabsTab);
    EXPECT_EQ (d.getCurrentTab(), userCabsTab);
    // After OK the tab left behind is put back: slot 7 has the name the unit gave it and no slot
    // counts as changed.
    EXPECT_EQ (tab.slots.firstChangedIndex(), -1);
    EXPECT_EQ (tab.slots.getItem (7)->name, "Preset 7");
    EXPECT_EQ (d.getTitle(), "Manage Cabs");
    EXPECT_EQ (rig.list().getNumFilledCells(), 1024);
    EXPECT_TRUE (rig.widget<VYXPaintedButton> ("tabCabs")->getToggleState());
    EXPECT_FALSE (presets->getToggleState());
}

TEST (TolmManageDialog, SearchMatchesNamesAndCountsAndTheArrowsShowWithText)
{
    ManagerRig rig (ownSkin());
    auto& d = *rig.dialog;
    d.openTab (&rig.listener, presetsTab);
    auto* status = rig.widget<VYXLabelComponent> ("labelSearchStatus");
    auto* next = dynamic_cast<juce::Button*> (d.findWidget ("btnSearchNext"));
    auto* previous = dynamic_cast<juce::Button*> (d.findWidget ("btnSearchPrevious"));
    ASSERT_NE (status, nullptr);
    EXPECT_EQ (status->getText(), "");
    EXPECT_FALSE (next->isVisible());
    EXPECT_FALSE (previous->isVisible());

    // A cell whose label alone holds the text does not match while labels are not searched.
    rig.list().getCell (40)->setTexts ("Xab ", "Plain");
    // Case does not matter, and a match may lie anywhere in the name. Cell 40 is called "Plain"
    // and has "ab" in its label alone, so it joins 3 and 20 when labels are searched. "crab"
    // leaves just 20, and one match takes the singular text.
    const struct
    {
        const char* text;
        bool labels;
        std::vector<int> matches;
        const char* statusText;
    } cases[] = {
        { "ab", false, { 3, 20 }, "2 matching items" },
        { "AB", false, { 3, 20 }, "2 matching items" },
        { "ab", true, { 3, 20, 40 }, "3 matching items" },
        { "crab", false, { 20 }, "1 matching item" },
        { "zzz", false, {}, "0 matching items" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        rig.settings.searchNumberAndName = c.labels;
        rig.search (c.text);
        EXPECT_EQ (std::vector<int> (d.getSearchMatches().begin(), d.getSearchMatches().end()), c.matches);
        EXPECT_EQ (status->getText(), c.statusText);
        // The arrows follow the text, not the result: they show for "zzz" too, which matches
        // nothing.
        EXPECT_TRUE (next->isVisible());
        EXPECT_TRUE (previous->isVisible());
    }
    // An empty search is different from one without matches: the status is blank instead of "0
    // matching items", and the arrows go.
    rig.search ({});
    EXPECT_TRUE (d.getSearchMatches().isEmpty());
    EXPECT_EQ (status->getText(), "");
    EXPECT_FALSE (next->isVisible());
}

TEST (TolmManageDialog, NextAndPreviousStepThroughTheMatchesWithoutWrapping)
{
    ManagerRig rig (ownSkin());
    auto& d = *rig.dialog;
    d.openTab (&rig.listener, presetsTab);
    rig.search ("ab");   // 3 and 20
    rig.list().setCellSelected (-1, false, false, false);

    // The matches are 3 and 20. The step goes from the selected cell, which need not be a match:
    // from 10 forward leads to 20, back to 3. With nothing selected, forward takes the first match
    // and back the last. Past either end the selection stays, as from 400 forward.
    const struct
    {
        int selectedBefore;   // -1: none
        bool forward;
        int selectedAfter;
    } cases[] = {
        { -1, true, 3 }, { -1, false, 20 }, { 3, true, 20 }, { 20, true, 20 }, { 20, false, 3 },
        { 3, false, 3 }, { 10, true, 20 }, { 10, false, 3 }, { 400, true, 400 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.selectedBefore) + (c.forward ? " next" : " previous"));
        // Index -1 clears the whole selection; without this the cases that start with none would
        // inherit the cell of the case before.
        rig.list().setCellSelected (-1, false, false, false);
        if (c.selectedBefore >= 0)
            rig.list().setCellSelected (c.selectedBefore, true, true, false);
        d.findNextMatch (c.forward);
        EXPECT_EQ (rig.selected(), juce::Array<int> { c.selectedAfter });
    }
}

TEST (TolmManageDialog, OnTheNamTabTheMetadataLineIsSearchedToo)
{
    ManagerRig rig (ownSkin());
    auto& d = *rig.dialog;
    d.openTab (&rig.listener, namModelsTab);
    // The double has 64 NAM models, and each of the two words below is found in one of them.
    ASSERT_EQ (rig.list().getNumFilledCells(), 64);
    EXPECT_EQ (d.getTitle(), "Manage NAM");
    rig.search ("abbey");
    EXPECT_EQ (d.getSearchMatches(), juce::Array<int> { 9 });
    rig.search ("plexi");
    EXPECT_EQ (d.getSearchMatches(), juce::Array<int> { 2 });
}

TEST (TolmManageDialog, JumpSelectsTheCellAndClampsToTheLastFilledOne)
{
    ManagerRig rig (fixtureSkin (0, true, true));
    auto& d = *rig.dialog;
    d.openTab (&rig.listener, presetsTab);
    // An index outside the list is moved to its nearest end: 5000 selects 511 and -3 selects 0.
    const struct
    {
        int index, selected;
    } cases[] = { { 5, 5 }, { 0, 0 }, { 511, 511 }, { 5000, 511 }, { -3, 0 } };
    for (const auto& c : cases)
    {
        d.jumpToPosition (c.index);
        EXPECT_EQ (rig.selected(), juce::Array<int> { c.selected }) << c.index;
    }

    // The user-cab tab's quick jump: one point per bank fifth, first shown.
    d.switchTab (userCabsTab);
    auto* jump = rig.widget<DropDownCtrl> ("dropdownJumpTo");
    ASSERT_NE (jump, nullptr);
    EXPECT_TRUE (jump->isVisible());
    EXPECT_EQ (jump->getItemCount(), d.getTabState (userCabsTab).jumpPoints.size());
    EXPECT_EQ (jump->getShownIndex(), 0);
    d.switchTab (presetsTab);
    // The quick jump belongs to the cabinets here, so going back to the presets has to hide it
    // again.
    EXPECT_FALSE (jump->isVisible());
}

TEST (TolmManageDialog, SelectionStatusCountsOrNamesTheOneSelectedCell)
{
    ManagerRig rig (ownSkin());
    auto& d = *rig.dialog;
    d.openTab (&rig.listener, userCabsTab);
    auto* line = rig.widget<SLCStatusLine> ("statusLine");
    // Opening the tab may leave a cell selected, so the selection is cleared before the text for
    // none is checked.
    rig.list().setCellSelected (-1, false, false, false);
    d.updateSelectionStatus();
    EXPECT_EQ (line->getMessage(), "Nothing selected");

    // A Densiq cabinet's badge says what it is.
    auto* cell = rig.list().getCell (4);
    ListCellSubText badge;
    badge.shown = true;
    badge.text = "D";
    badge.accessibleText = "Densiq";
    badge.value = 1;
    cell->setBadge (badge);
    rig.list().setCellSelected (4, true, true, false);
    d.updateSelectionStatus();
    // A single cell is described in three parts, its label, name and badge, and the message for
    // counts must then be empty.
    EXPECT_EQ (line->getMessage(), "");
    // The label counts from 1 and the index from 0, so cell 4 reads 0005, while the double's name
    // "Cab 4" uses the index.
    EXPECT_EQ (line->getPart (0), "U1.0005");
    EXPECT_EQ (line->getPart (1), "Cab 4");
    EXPECT_EQ (line->getPart (2), "Densiq");

    // With false as the third argument each cell is added to the selection, so cells 4, 5 and 6
    // end up selected together.
    for (int i : { 4, 5, 6 })
        rig.list().setCellSelected (i, true, false, false);
    d.updateSelectionStatus();
    EXPECT_EQ (line->getMessage(), "3 items selected");

    // Without a status line the label shows the count.
    ManagerRig labelled (juce::String (fixtureSkin (0, true, true)).replace ("<Widget name=\"statusLine\" bounds=\"560,762,360,32\"/>", ""));
    // The text replaced above has to match the fixture's widget line exactly; otherwise the skin
    // keeps its status line and this part tests the wrong case.
    labelled.dialog->openTab (&labelled.listener, presetsTab);
    labelled.list().setCellSelected (-1, false, false, false);
    labelled.list().setCellSelected (8, true, true, false);
    labelled.dialog->updateSelectionStatus();
    // The label gives a count for one cell as well, where the status line would give its parts.
    EXPECT_EQ (labelled.widget<VYXLabelComponent> ("labelStatusBar")->getText(), "1 item selected");
}

TEST (TolmManageDialog, BankShadingLaysOutRunsOfTheBankSize)
{
    // The rows in a column are those that fit, rounded down to whole banks. A height of 694 holds
    // 23 cells of 30 pixels, and with banks of 5 that gives 20. A height of 130 holds 4, less than
    // one bank, so all 4 are used.
    const struct
    {
        int viewHeight;   // cells of 30 pixels
        bool outline;
        int rowsPerColumn;
    } cases[] = { { 23 * 30 + 4, false, 20 }, { 23 * 30 + 4, true, 20 }, { 4 * 30 + 10, false, 4 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.viewHeight) + (c.outline ? " outline" : " stripes"));
        auto text = fixtureSkin (0, true, true);
        // The outline colour is added next to the stripe colour, which stays, so the test also
        // shows that the outline takes precedence over the stripes.
        if (c.outline)
            text = text.replace ("stripeColor=\"ff2A2C31\"", "stripeColor=\"ff2A2C31\" bankOutlineColor=\"ffFFBC00\"");
        ManagerRig rig (text);
        auto& d = *rig.dialog;
        rig.settings.unitCommand67Value = 5;
        d.openTab (&rig.listener, presetsTab);
        // The rows are worked out from the list's height, so it must be set before the shading is
        // applied.
        rig.list().setSize (rig.list().getWidth(), c.viewHeight);
        d.applyBankShading (true);
        EXPECT_EQ (d.getAppliedBankSize(), 5);
        EXPECT_EQ (rig.list().getLayoutMode(), 2);
        EXPECT_EQ (rig.list().getLayoutCount(), c.rowsPerColumn);
        const auto& cells = d.getTabState (presetsTab).cells;
        // Every other bank is shaded, starting with the first: 0 to 4 yes, 5 to 9 no, 10 to 14
        // yes. With an outline no cell gets a background.
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ (cells[i]->hasBackground, ! c.outline && (i / 5) % 2 == 0) << i;
        // Turning the shading off has to restore the plain layout mode too, not just clear the
        // backgrounds.
        d.applyBankShading (false);
        EXPECT_EQ (d.getAppliedBankSize(), 0);
        EXPECT_EQ (rig.list().getLayoutMode(), 0);
        EXPECT_FALSE (cells[0]->hasBackground);
    }
}

TEST (TolmManageDialog, AChangedBankSizeIsAppliedOnTheNextTick)
{
    ManagerRig rig (ownSkin());
    auto& d = *rig.dialog;
    rig.settings.unitCommand67Value = 5;
    d.openTab (&rig.listener, presetsTab);
    auto* kp = rig.widget<VYXPaintedButton> ("btnKpBank");
    ASSERT_NE (kp, nullptr);
    EXPECT_TRUE (kp->isVisible());
    // Set without notification, so no click handler runs; the call below applies the shading.
    kp->setToggleState (true, juce::dontSendNotification);
    d.applyBankShading (true);
    EXPECT_EQ (d.getAppliedBankSize(), 5);
    rig.settings.unitCommand67Value = 4;
    d.tick();
    EXPECT_EQ (d.getAppliedBankSize(), 4);
    // Cell 4 tells the sizes apart: it belongs to the first, shaded bank with 5 and to the second,
    // unshaded one with 4. The backgrounds must therefore have been redone, not just the stored
    // size.
    EXPECT_TRUE (d.getTabState (presetsTab).cells[3]->hasBackground);
    EXPECT_FALSE (d.getTabState (presetsTab).cells[4]->hasBackground);

    // A size of 0 turns the shading off.
    rig.settings.unitCommand67Value = 0;
    d.tick();
    EXPECT_EQ (d.getAppliedBankSize(), 0);
    d.switchTab (userCabsTab);
    // The bank button is for the presets, so it does not show on the cabinet tab.
    EXPECT_FALSE (kp->isVisible());
}

TEST (TolmManageDialog, TheSplitterPlacesTheBrowserPaneAndTheList)
{
    ManagerRig rig (ownSkin());
    auto& d = *rig.dialog;
    // The two positions differ so that a mix-up between the preset and the cabinet setting would
    // show.
    rig.settings.browserSplitterPreset = 0.25;
    rig.settings.browserSplitterCab = 0.0;
    d.openTab (&rig.listener, presetsTab);
    auto* splitter = d.getSplitter();
    ASSERT_NE (splitter, nullptr);
    // The splitter is 8 pixels wide, so its left edge can travel over 1224 of the 1232. At 0.25
    // that is 306: it stands at 331, the list runs from 339 to 1257, and the pane fills 25 to 331.
    const int travel = 1232 - 8;
    EXPECT_EQ (splitter->getX(), 25 + juce::roundToInt (0.25 * travel));
    EXPECT_EQ (rig.list().getX(), splitter->getRight());
    EXPECT_EQ (rig.list().getRight(), 25 + 1232);
    EXPECT_EQ (rig.list().getY(), 146);
    auto* pane = d.getBrowserPane();
    ASSERT_NE (pane, nullptr);
    EXPECT_EQ (pane->getX(), 25);
    EXPECT_EQ (pane->getRight(), splitter->getX());
    EXPECT_EQ (pane->getHeight(), 694);

    // At 0.5 the splitter stands at 25 + 612 = 637. The layout is called here by hand; the pane
    // and the list must then meet the splitter again on both sides.
    splitter->setPosition (0.5, false);
    d.layoutBrowserAndList();
    EXPECT_EQ (rig.list().getX(), splitter->getRight());
    EXPECT_EQ (pane->getRight(), splitter->getX());

    // Closing keeps the position for the tab; the cabinet tabs have their own.
    EXPECT_TRUE (d.closeManager());
    EXPECT_DOUBLE_EQ (rig.settings.browserSplitterPreset, splitter->getPosition());
    d.openTab (&rig.listener, userCabsTab);
    // The cabinet position is 0, so the pane shrinks to nothing and the list begins right after
    // the splitter, at 33.
    EXPECT_EQ (pane->getWidth(), 0);
    EXPECT_EQ (rig.list().getX(), 25 + 8);
}

TEST (TolmManageDialog, TheTooltipWindowWearsThePopupLookOnlyWhileTheManagerShows)
{
    ManagerRig rig (ownSkin());
    // Declared before the dialog, like the other look, so that both outlive it: the dialog touches
    // the tooltip window when it is hidden and when it is destroyed.
    juce::TooltipWindow tooltips (nullptr, 1250);
    juce::LookAndFeel_V4 other;
    auto s = rig.servicesWith (rig.skin);
    // The dialog gets the window through a function, so it can ask for it when needed instead of
    // keeping a pointer from its construction.
    s.tooltipWindow = [&tooltips] { return &tooltips; };
    {
        TQ5TolmManageDialog d (s);
        auto* popup = d.getPopupLookAndFeel();
        ASSERT_NE (popup, nullptr);
        EXPECT_NE (&tooltips.getLookAndFeel(), popup);
        d.openTab (&rig.listener, presetsTab);
        EXPECT_EQ (&tooltips.getLookAndFeel(), popup);
        d.closeManager();
        EXPECT_NE (&tooltips.getLookAndFeel(), popup);

        // A look the tooltips were given meanwhile is not taken away on hiding.
        d.openTab (&rig.listener, presetsTab);
        tooltips.setLookAndFeel (&other);
        d.closeManager();
        EXPECT_EQ (&tooltips.getLookAndFeel(), &other);
        // Takes the foreign look away again, so that the next opening starts from the default one.
        tooltips.setLookAndFeel (nullptr);

        // Nor does the manager leave its look behind when it goes while shown.
        d.openTab (&rig.listener, presetsTab);
        EXPECT_EQ (&tooltips.getLookAndFeel(), popup);
    }
    // The dialog was destroyed while open. With no look of its own, a window without a parent
    // answers with the default one, which shows that the popup look was handed back.
    EXPECT_EQ (&tooltips.getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel());
}

TEST (TolmManageDialog, OurNamPanelLiesBetweenTheListAndTheButtonRowOnTheNamTab)
{
    testsupport::PickerSkin own;
    ASSERT_TRUE (own.loaded);
    ManagerRig rig ({});
    auto s = rig.servicesWith (own.skin);
    TQ5TolmManageDialog d (s);
    d.openTab (&rig.listener, namModelsTab);
    ASSERT_EQ (d.getCurrentTab(), namModelsTab);
    auto* panel = d.findWidget ("namMetadataPanel");
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE (panel->isVisible());
    // The panel's area is 188 high in this skin, so the list ends at 710 and is left with 564
    // pixels.
    EXPECT_EQ (d.getCurrentListHeight(), 898 - 188 - 146);
    // The panel starts 8 pixels below the list's end, at 718, and its bottom is at 838.
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (24 + 12, 898 - 188 + 8, 1210, 120));
    EXPECT_GE (panel->getY(), d.getDeviceList()->getBottom()) << "below the list";
    for (const char* button : { "btnSave", "btnCancel", "btnBrowserPanel", "btnAutoAudition" })
    {
        ASSERT_NE (d.findWidget (button), nullptr) << button;
        // Each of these buttons has to start below the panel, or the panel would cover a part of
        // the row.
        EXPECT_LT (panel->getBottom(), d.findWidget (button)->getY()) << button;
    }
    // Five rows of the painted metadata fit the panel.
    EXPECT_GE (panel->getHeight(), 5 * 24);
}
