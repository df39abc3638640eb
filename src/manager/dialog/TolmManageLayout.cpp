// The memory manager's pane geometry, painting, look-and-feel lending, scale
// change and its two popup menus.
#include "manager/dialog/TolmManageDialog.h"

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
constexpr int frameBottom = 898;   // contentRect's bottom edge
constexpr int statusGapToPanel = 10;
constexpr int numScratchpads = 16;

constexpr int sep = commandTableSeparator, sub = commandTableSubMenuStart, end = commandTableSubMenuEnd;

/** The entries of every tab's browser menu; the bank sub-menu's title is the tab's. */
const CommandTableEntry browserMenuRows[] = {
    { 2200, "Show / Hide" }, { sep, "" }, { 2201, "Open Folder..." }, { sub, "Bank" }, { 2202, "Open..." },
    { 2203, "Save As..." }, { end, "" }, { 2224, "Show in Folder" }, { sep, "" }, { 2211, "Show Only Favorites" },
    { sub, "Favorites" }, { 2207, "Mark Selected as Favorite(s)" }, { 2208, "Unmark Selected as Favorite(s)" },
    { 2209, "Toggle Mark/Unmark Favorites" }, { 2210, "Clear Favorites" }, { end, "" }, { sep, "" },
    { sub, "Select" }, { 2204, "All" }, { 2205, "None" }, { 2206, "Inverse" }, { end, "" },
    { 2216, "Clear All Entries" }, { 2215, "Clear Selected Entries" }, { sep, "" },
    { 2221, "Sort Alphabetically" }, { 2222, "Sort in Order Added" }, { 2230, "Sort by Date" },
    { 2231, "Sort by File Name" }, { sep, "" }, { 2212, "Auto-Audition" }
};

/** What the cabinet tabs' browser menu adds. */
const CommandTableEntry cabBrowserMenuRows[] = {
    { sub, "Audition to" }, { 2217, "Scratchpad 1" }, { 2218, "Scratchpad 2" }, { 2219, "Scratchpad 3" },
    { 2220, "Scratchpad 4" }, { 2497, "Scratchpad 5" }, { 2498, "Scratchpad 6" }, { 2499, "Scratchpad 7" },
    { 2500, "Scratchpad 8" }, { 2501, "Scratchpad 9" }, { 2502, "Scratchpad 10" }, { 2503, "Scratchpad 11" },
    { 2504, "Scratchpad 12" }, { 2505, "Scratchpad 13" }, { 2506, "Scratchpad 14" }, { 2507, "Scratchpad 15" },
    { 2508, "Scratchpad 16" }, { end, "" }, { sep, "" },
    { sub, "IR Processing Mode" }, { 2225, "None" }, { 2226, "Auto Trim" }, { 2227, "Min Phase" }, { end, "" },
    { sub, "IR Output Format" }, { 2228, "Normal" }, { 2229, "Densiq" }, { end, "" },
    { sub, "WAV Import Format" }, { 2232, "Left Only" }, { 2233, "Right Only" }, { 2234, "Both Left and Right" }, { end, "" }
};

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
    rows.push_back ({ commandTableEnd, "" });
    return rows;
}
} // namespace

int TolmManageDialog::scratchpadCommand (int scratchpad)
{
    return scratchpad <= 4 ? 2216 + scratchpad : 2492 + scratchpad;
}

void TolmManageDialog::layoutPanels()
{
    const bool namPanelShown = namMetadataPanel != nullptr && currentTab == namModelsTab;
    currentListHeight = namPanelShown ? (contentRect.getY() + contentRect.getHeight() - namPanelHeight) - listTop : listHeight;

    if (windowSplitter != nullptr)
    {
        windowSplitter->setBounds (windowSplitter->getX(), listTop, windowSplitter->getWidth(), currentListHeight);
        windowSplitter->setTravelArea (listRect.withHeight (currentListHeight));
    }

    if (namMetadataPanel != nullptr)
    {
        if (namPanelShown)
            namMetadataPanel->setBounds (contentRect.getX() + namPanelSkinBounds.getX(),
                                         (frameBottom - namPanelHeight) + namPanelSkinBounds.getY(),
                                         namPanelSkinBounds.getWidth(), namPanelSkinBounds.getHeight());
        namMetadataPanel->setVisible (namPanelShown);
    }

    juce::Component* status = statusLine != nullptr ? static_cast<juce::Component*> (statusLine.get()) : labelStatusBar.get();
    if (status != nullptr)
    {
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

void TolmManageDialog::layoutBrowserAndList()
{
    const int splitterRight = windowSplitter != nullptr ? windowSplitter->getRight() : listRect.getX();
    if (deviceList != nullptr)
    {
        const int before = deviceList->getViewport().isHorizontalScrollBarShown() ? 1 : 0;
        deviceList->setBounds (splitterRight, listTop, listRect.getRight() - splitterRight, currentListHeight);
        if ((deviceList->getViewport().isHorizontalScrollBarShown() ? 1 : 0) != before)
            deviceList->layoutCells();
    }
    if (browserPane != nullptr)
    {
        const int left = listRect.getX() + browserOffset.x;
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
    g.fillRect (listRect.withHeight (currentListHeight));
    paintSkinPanel (g, fieldSearch);
    if (btnSave != nullptr && btnSave->isVisible())
        paintSkinRoundedRect (g, slotSaveButton);
    if (btnCancel != nullptr && btnCancel->isVisible())
        paintSkinRoundedRect (g, slotCancelButton);
}

void TolmManageDialog::visibilityChanged()
{
    auto* tooltips = services.tooltipWindow ? services.tooltipWindow() : nullptr;
    if (tooltips == nullptr || popupLookAndFeel == nullptr)
        return;
    if (isVisible())
    {
        if (&tooltips->getLookAndFeel() != popupLookAndFeel.get())
            tooltips->setLookAndFeel (popupLookAndFeel.get());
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
    browserFraction = windowSplitter->getPosition();
    windowSplitter->setPosition (browserFraction, true);
}

void TolmManageDialog::styleAlertWindow (juce::Component& alert)
{
    alert.setLookAndFeel (popupLookAndFeel.get());
    for (auto* child : alert.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
        {
            dialogColours.applyToPrimaryButton (*button);
            break;
        }
}

//==============================================================================
void TolmManageDialog::showBrowserMenu()
{
    if (btnBrowserMenu == nullptr || ! services.showMenu)
        return;
    juce::PopupMenu menu;
    menu.setLookAndFeel (popupLookAndFeel.get());
    const bool cabTab = currentTab == userCabsTab || currentTab == plenixCabsTab;
    const auto rows = browserMenuTable (cabTab);
    buildPopupMenuFromCommandTable (menu, rows.data(), nullptr);
    const int chosen = services.showMenu (menu, *btnBrowserMenu, 0);
    if (chosen != 0 && services.invokeCommand)
        services.invokeCommand (chosen);
}

void TolmManageDialog::showScratchpadMenu()
{
    if (cabScratchpad == nullptr || ! cabScratchpad->isShowing() || ! services.showMenu)
        return;
    juce::PopupMenu menu;
    menu.setLookAndFeel (popupLookAndFeel.get());
    for (int n = 1; n <= numScratchpads; ++n)
        menu.addItem (n, juce::String::formatted (" Scratchpad %d", n));
    const int chosen = services.showMenu (menu, *cabScratchpad, cabScratchpad->getWidth());
    if (chosen >= 1 && chosen <= numScratchpads && services.invokeCommand)
        services.invokeCommand (scratchpadCommand (chosen));
}
