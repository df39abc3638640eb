// The memory manager's pane geometry, painting, look-and-feel lending, scale
// change and its two popup menus.
#include "manager/dialog/TolmManageDialog.h"

#include "model/vocabulary/CommandId.h"

#include "skin/CommandTableMenu.h"
#include "widgets/RectTextButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXWindowSplitter.h"
#include "widgets/list/SLCStatusLine.h"
#include "widgets/list/VyxScrollableListCtrl.h"

#include <vector>

namespace
{
// Places the window's panes, paints the surfaces behind them and runs the browser and scratchpad
// menus. layoutPanels settles currentListHeight from the tab and the NAM panel and resizes the
// splitter; layoutBrowserAndList then fits the device list and the browser around that splitter,
// and paint uses the same height for the backdrop. The menus only yield a chosen number through
// services.showMenu, which is then handed to services.invokeCommand as a command id.
// popupLookAndFeel is lent to menus, alerts and the tooltip window, which do not own it, so it
// must outlive their use of it.
constexpr int frameBottom = 898;   // contentRect's bottom edge
constexpr int statusGapToPanel = 10;
// Bounds both the scratchpad menu and the check of its answer. Raising it also needs command ids
// that scratchpadCommand can reach and more rows in cabBrowserMenuRows.
constexpr int numScratchpads = 16;

// Markers used as command ids in the tables below. A sub row opens a sub-menu titled by its text
// and holds every row up to the matching end row, so the two must stay paired.
constexpr int sep = commandTableSeparator, sub = commandTableSubMenuStart, end = commandTableSubMenuEnd;

/** The entries of every tab's browser menu; the bank sub-menu's title is the tab's. */
const CommandTableEntry browserMenuRows[] = {
    { CMD_BROWSER_SHOW_HIDE, "Show / Hide" }, { sep, "" }, { CMD_BROWSER_OPEN_FOLDER, "Open Folder..." }, { sub, "Bank" }, { CMD_BROWSER_OPEN_BANK, "Open..." },
    { CMD_BROWSER_SAVE_BANK_AS, "Save As..." }, { end, "" }, { CMD_BROWSER_SHOW_IN_FOLDER, "Show in Folder" }, { sep, "" }, { CMD_BROWSER_FAVORITES_ONLY, "Show Only Favorites" },
    { sub, "Favorites" }, { CMD_BROWSER_MARK_FAVORITES, "Mark Selected as Favorite(s)" }, { CMD_BROWSER_UNMARK_FAVORITES, "Unmark Selected as Favorite(s)" },
    { CMD_BROWSER_TOGGLE_FAVORITES, "Toggle Mark/Unmark Favorites" }, { CMD_BROWSER_CLEAR_FAVORITES, "Clear Favorites" }, { end, "" }, { sep, "" },
    { sub, "Select" }, { CMD_BROWSER_SELECT_ALL, "All" }, { CMD_BROWSER_SELECT_NONE, "None" }, { CMD_BROWSER_SELECT_INVERSE, "Inverse" }, { end, "" },
    { CMD_BROWSER_CLEAR_ALL_ENTRIES, "Clear All Entries" }, { CMD_BROWSER_CLEAR_SELECTED_ENTRIES, "Clear Selected Entries" }, { sep, "" },
    { CMD_BROWSER_SORT_ALPHABETICALLY, "Sort Alphabetically" }, { CMD_BROWSER_SORT_ORDER_ADDED, "Sort in Order Added" }, { CMD_BROWSER_SORT_BY_DATE, "Sort by Date" },
    { CMD_BROWSER_SORT_BY_FILE_NAME, "Sort by File Name" }, { sep, "" }, { CMD_BROWSER_AUTO_AUDITION, "Auto-Audition" }
};

/** What the cabinet tabs' browser menu adds. */
const CommandTableEntry cabBrowserMenuRows[] = {
    { sub, "Audition to" }, { CMD_AUDITION_TO_SCRATCHPAD_1, "Scratchpad 1" }, { CMD_AUDITION_TO_SCRATCHPAD_2, "Scratchpad 2" }, { CMD_AUDITION_TO_SCRATCHPAD_3, "Scratchpad 3" },
    { CMD_AUDITION_TO_SCRATCHPAD_4, "Scratchpad 4" }, { CMD_AUDITION_TO_SCRATCHPAD_5, "Scratchpad 5" }, { CMD_AUDITION_TO_SCRATCHPAD_6, "Scratchpad 6" }, { CMD_AUDITION_TO_SCRATCHPAD_7, "Scratchpad 7" },
    { CMD_AUDITION_TO_SCRATCHPAD_8, "Scratchpad 8" }, { CMD_AUDITION_TO_SCRATCHPAD_9, "Scratchpad 9" }, { CMD_AUDITION_TO_SCRATCHPAD_10, "Scratchpad 10" }, { CMD_AUDITION_TO_SCRATCHPAD_11, "Scratchpad 11" },
    { CMD_AUDITION_TO_SCRATCHPAD_12, "Scratchpad 12" }, { CMD_AUDITION_TO_SCRATCHPAD_13, "Scratchpad 13" }, { CMD_AUDITION_TO_SCRATCHPAD_14, "Scratchpad 14" }, { CMD_AUDITION_TO_SCRATCHPAD_15, "Scratchpad 15" },
    { CMD_AUDITION_TO_SCRATCHPAD_16, "Scratchpad 16" }, { end, "" }, { sep, "" },
    { sub, "IR Processing Mode" }, { CMD_IR_PROCESSING_NONE, "None" }, { CMD_IR_PROCESSING_AUTO_TRIM, "Auto Trim" }, { CMD_IR_PROCESSING_MIN_PHASE, "Min Phase" }, { end, "" },
    { sub, "IR Output Format" }, { CMD_IR_OUTPUT_NORMAL, "Normal" }, { CMD_IR_OUTPUT_DENSIQ, "Densiq" }, { end, "" },
    { sub, "WAV Import Format" }, { CMD_WAV_IMPORT_LEFT, "Left Only" }, { CMD_WAV_IMPORT_RIGHT, "Right Only" }, { CMD_WAV_IMPORT_BOTH, "Both Left and Right" }, { end, "" }
};

// Works on a copy of the shared rows, so retitling the bank sub-menu for a cabinet tab leaves the
// static table as it was for the other tabs.
std::vector<CommandTableEntry> browserMenuTable (bool cabTab)
{
    std::vector<CommandTableEntry> rows (std::begin (browserMenuRows), std::end (browserMenuRows));
    if (cabTab)
    {
        for (auto& row : rows)
            if (row.commandId == sub && juce::String (row.text) == "Bank")
                row.text = "Cab Bank";
        rows.insert (rows.end(), std::begin (cabBrowserMenuRows), std::end (cabBrowserMenuRows));
    }
    // The menu builder is given only a pointer to the first row and no count, so this row is what
    // ends its walk. It has to stay last, after the cabinet rows.
    rows.push_back ({ commandTableEnd, "" });
    return rows;
}
} // namespace

// The command ids form two runs, 1 to 4 and 5 to 16, each of which must be consecutive. Scratchpad
// 4 gives the first run's start plus 3, scratchpad 5 the second run's start plus 0, and scratchpad
// 16 that start plus 11. The argument counts from 1 and is not range-checked here.
int TolmManageDialog::scratchpadCommand (int scratchpad)
{
    return scratchpad <= 4 ? CMD_AUDITION_TO_SCRATCHPAD_1 - 1 + scratchpad : CMD_AUDITION_TO_SCRATCHPAD_5 - 5 + scratchpad;
}

// Order matters here: the list height comes first, then the splitter and the NAM panel, then the
// status line that is measured from the panel, and last the contents that read all of these.
void TolmManageDialog::layoutPanels()
{
    // The panel shows afresh what has the focus once the layout has changed.
    namPanelRefresh = true;
    // Side 0 is the device list. The panel starts from its selection until the browser is found to
    // hold the focus.
    namFocusSide = 0;
    shownNamSelection = {};
    const bool namPanelShown = namMetadataPanel != nullptr && currentTab == namModelsTab;
    // With the panel shown the list ends where the panel's strip begins. For a content top of 100,
    // a height of 798, a panel height of 200 and a list top of 150 that is (100 + 798 - 200) - 150
    // = 548.
    currentListHeight = namPanelShown ? (contentRect.getY() + contentRect.getHeight() - namPanelHeight) - listTop : listHeight;

    if (windowSplitter != nullptr)
    {
        // Only the vertical extent changes; the splitter keeps its x and width, so the user's
        // division between browser and list survives a tab change.
        windowSplitter->setBounds (windowSplitter->getX(), listTop, windowSplitter->getWidth(), currentListHeight);
        windowSplitter->setTravelArea (listRect.withHeight (currentListHeight));
    }

    if (namMetadataPanel != nullptr)
    {
        if (namPanelShown)
            namMetadataPanel->setBounds (contentRect.getX() + namPanelSkinBounds.getX(),
                                         (frameBottom - namPanelHeight) + namPanelSkinBounds.getY(),
                                         namPanelSkinBounds.getWidth(), namPanelSkinBounds.getHeight());
        // Visibility must be settled before updateNamMetadataPanel below, which returns at once
        // for a hidden panel.
        namMetadataPanel->setVisible (namPanelShown);
    }

    // The status line is preferred and the plain label is used only when there is none. Both are
    // placed by the same rules.
    juce::Component* status = statusLine != nullptr ? static_cast<juce::Component*> (statusLine.get()) : labelStatusBar.get();
    if (status != nullptr)
    {
        // The status shares the strip with the panel and stops short of it. With the panel at x
        // 700, the status at x 20 and a gap of 10 it is 670 wide; jmax keeps the width from going
        // negative when the panel starts further left.
        if (namPanelShown)
            status->setBounds (statusSkinBounds.getX(), namMetadataPanel->getY() + statusBarOffsetY,
                               juce::jmax (0, namMetadataPanel->getX() - statusSkinBounds.getX() - statusGapToPanel),
                               statusSkinBounds.getHeight());
        else
            status->setBounds (statusSkinBounds);
    }

    updateNamMetadataPanel();
    layoutBrowserAndList();
    repaint();
}

// Needs currentListHeight and the splitter's bounds to be up to date, since both panes are cut
// from them.
void TolmManageDialog::layoutBrowserAndList()
{
    const int splitterRight = windowSplitter != nullptr ? windowSplitter->getRight() : listRect.getX();
    if (deviceList != nullptr)
    {
        // Resizing can make the horizontal scroll bar appear or vanish, which changes the room
        // left for the cells. They are laid out again only when that state differs before and
        // after setBounds.
        const int before = deviceList->getViewport().isHorizontalScrollBarShown() ? 1 : 0;
        deviceList->setBounds (splitterRight, listTop, listRect.getRight() - splitterRight, currentListHeight);
        if ((deviceList->getViewport().isHorizontalScrollBarShown() ? 1 : 0) != before)
            deviceList->layoutCells();
    }
    if (browserPane != nullptr)
    {
        const int left = listRect.getX() + browserOffset.x;
        // The browser is inset by the offset on both sides. With listRect at x 20, an offset of 4
        // and the splitter at x 300 it runs from 24 to 296. Without a splitter the right edge
        // falls left of the left one, and jmax turns that into a width of zero.
        const int right = (windowSplitter != nullptr ? windowSplitter->getX() : listRect.getX()) - browserOffset.x;
        browserPane->setBounds (left, listTop + browserOffset.y, juce::jmax (0, right - left),
                                juce::jmax (0, currentListHeight - 2 * browserOffset.y));
    }
}

void TolmManageDialog::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (colours.overlay));
    g.setColour (juce::Colour (colours.titleBar));
    g.fillRoundedRectangle (contentRect.toFloat(), 6.0f);
    g.setColour (juce::Colour (colours.viewport));
    // Follows the current height rather than the full one, so the backdrop ends with the list when
    // the NAM panel takes the lower part.
    g.fillRect (listRect.withHeight (currentListHeight));
    paintSkinPanel (g, fieldSearch);
    if (btnSave != nullptr && btnSave->isVisible())
        paintSkinRoundedRect (g, slotSaveButton);
    if (btnCancel != nullptr && btnCancel->isVisible())
        paintSkinRoundedRect (g, slotCancelButton);
}

// Lends the popup look to the tooltip window while this window is visible and takes it back when
// it is hidden.
void TolmManageDialog::visibilityChanged()
{
    auto* tooltips = services.tooltipWindow ? services.tooltipWindow() : nullptr;
    if (tooltips == nullptr || popupLookAndFeel == nullptr)
        return;
    if (isVisible())
    {
        if (&tooltips->getLookAndFeel() != popupLookAndFeel.get())
            tooltips->setLookAndFeel (popupLookAndFeel.get());
        // Sent even when the look was already set, so the tooltip window picks up changes made
        // inside the same look-and-feel object.
        tooltips->sendLookAndFeelChange();
    }
    else if (&tooltips->getLookAndFeel() == popupLookAndFeel.get())
        tooltips->setLookAndFeel (nullptr);
}

void TolmManageDialog::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
    if (windowSplitter == nullptr)
        return;
    // Read after the scaling and set straight back, so browserFraction agrees with what the
    // splitter reports at the new scale.
    browserFraction = windowSplitter->getPosition();
    windowSplitter->setPosition (browserFraction, true);
}

void TolmManageDialog::styleAlertWindow (juce::Component& alert)
{
    alert.setLookAndFeel (popupLookAndFeel.get());
    // Only the first text button among the children is styled as the primary one, so the order in
    // which the alert adds its buttons decides which it is.
    for (auto* child : alert.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
        {
            dialogColours.applyToPrimaryButton (*button);
            break;
        }
}

//==============================================================================
juce::PopupMenu TolmManageDialog::buildBrowserMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (popupLookAndFeel.get());
    const bool cabTab = currentTab == userCabsTab || currentTab == plenixCabsTab;
    const auto rows = browserMenuTable (cabTab);
    // Plain items, so that the choice is run once, by invokeCommand; their
    // states come from the target as a command item's would.
    buildPopupMenuFromCommandTable (menu, rows.data(), nullptr);
    // The iterator also descends into sub-menus. Separators (id 0) and sub-menu titles are passed
    // over, as they have no command to ask about.
    if (auto* commands = services.commandManager)
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (auto& item = it.getItem(); item.itemID != 0 && item.subMenu == nullptr)
            {
                juce::ApplicationCommandInfo info (item.itemID);
                // A command without a target comes out disabled and unticked. Without a command
                // manager the loop is skipped and the items keep the states the builder gave them.
                const bool known = commands->getTargetForCommand (item.itemID, info) != nullptr;
                item.isEnabled = known && (info.flags & juce::ApplicationCommandInfo::isDisabled) == 0;
                item.isTicked = known && (info.flags & juce::ApplicationCommandInfo::isTicked) != 0;
            }
    return menu;
}

void TolmManageDialog::showBrowserMenu()
{
    if (btnBrowserMenu == nullptr || ! services.showMenu)
        return;
    const auto menu = buildBrowserMenu();
    const int chosen = services.showMenu (menu, *btnBrowserMenu, 0);
    // Zero means the menu was dismissed, so nothing is run.
    if (chosen != 0 && services.invokeCommand)
        services.invokeCommand (chosen);
}

void TolmManageDialog::showScratchpadMenu()
{
    if (cabScratchpad == nullptr || ! cabScratchpad->isShowing() || ! services.showMenu)
        return;
    juce::PopupMenu menu;
    menu.setLookAndFeel (popupLookAndFeel.get());
    // Items carry the scratchpad number, not a command id; it starts at 1 because 0 stands for no
    // choice. scratchpadCommand translates the answer afterwards.
    for (int n = 1; n <= numScratchpads; ++n)
        menu.addItem (n, juce::String::formatted (" Scratchpad %d", n));
    const int chosen = services.showMenu (menu, *cabScratchpad, cabScratchpad->getWidth());
    if (chosen >= 1 && chosen <= numScratchpads && services.invokeCommand)
        services.invokeCommand (scratchpadCommand (chosen));
}
