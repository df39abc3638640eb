// The memory manager's events (the device manager, the device list and the
// widgets), its search, quick jump, selection status and bank shading.
#include "manager/dialog/TolmManageDialog.h"

#include "controls/QvDropDownCtrl.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "manager/picker/PickerListFill.h"
#include "settings/TrevGlobalConfiguration.h"
#include "widgets/RectTextButton.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXWindowSplitter.h"
#include "widgets/list/SLCStatusLine.h"
#include "widgets/list/VyxScrollableListCtrl.h"

namespace
{
/** Device events that start and end work the manager must not run beside. */
constexpr int cabNamesRefreshStarted = 21, cabNamesRefreshFinished = 22;
constexpr int presetChangeStarted = 25, presetChangeFinished = 26;
/** The command that opens the audition help. */
constexpr int auditionHelpCommand = 2214;

// Both texts are format strings taking one number; zero counts as plural, so 0 gives "0 matching
// items" and 1 gives "1 matching item".
juce::String countText (int count, const char* one, const char* many)
{
    return juce::String::formatted (count == 1 ? one : many, count);
}
} // namespace

// Returns -1 when the source is no tab button. Both sides are compared as `ChangeBroadcaster`
// pointers, because that base may lie at a different address from the button object itself.
int TolmManageDialog::tabOfButton (juce::ChangeBroadcaster* source) const
{
    for (int t = 0; t < numManageTabs; ++t)
        if (tabButtons[(size_t) t] != nullptr && source == static_cast<juce::ChangeBroadcaster*> (tabButtons[(size_t) t].get()))
            return t;
    return -1;
}

// Tries the device manager first, then the device list, then the widgets. The handlers report
// through `focusList` whether the list should take the keyboard afterwards; a source nobody
// recognises ends the call without touching focus.
void TolmManageDialog::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Read before any handler runs, since a handler may close the manager. Focus is grabbed
    // further down only if the dialog was showing before the event and still is after it.
    const bool wasShowing = isShowing();
    bool focusList = false;

    if (services.deviceManager != nullptr && source == static_cast<juce::ChangeBroadcaster*> (services.deviceManager))
    {
        if (! isVisible())
            return;
        const int code = services.deviceManager->getEvent();
        if (code == cabNamesRefreshStarted || code == presetChangeStarted)
            setControlsEnabled (false);
        else if (code == cabNamesRefreshFinished || code == presetChangeFinished)
            setControlsEnabled (true);
        return;
    }

    if (deviceList != nullptr && source == static_cast<juce::ChangeBroadcaster*> (deviceList.get()))
    {
        // The status is refreshed after the event is handled, so it describes the selection the
        // handler left behind.
        handleDeviceListEvent (deviceList->getLastEvent(), focusList);
        updateSelectionStatus();
    }
    else if (! handleWidgetEvent (source, focusList))
        return;

    if (wasShowing && focusList && deviceList != nullptr && isShowing())
        deviceList->grabKeyboardFocus();
}

// Focus returns to the list by default, even for codes with no case here. Opening a name editor
// and the context menu's result are the exceptions.
void TolmManageDialog::handleDeviceListEvent (int code, bool& focusList)
{
    focusList = true;
    switch (code)
    {
        case VyxScrollableListCtrl::activateEvent: loadSelectedPreset(); break;
        case VyxScrollableListCtrl::rowsDroppedKind2Event:
        case VyxScrollableListCtrl::rowsDroppedEvent:
        case VyxScrollableListCtrl::rowsDroppedKind3Event: slotsDropped (code); break;
        case VyxScrollableListCtrl::filesDroppedOnCellEvent: importDroppedFiles(); break;
        case VyxScrollableListCtrl::reClickEvent:
            // An opened name editor keeps the focus.
            if (renameSelected())
                focusList = false;
            break;
        case VyxScrollableListCtrl::renamedEvent: slotRenamed(); break;
        case VyxScrollableListCtrl::contextMenuEvent: focusList = showSlotContextMenu(); break;
        default: break;
    }
}

// Returns true once the source is one of the widgets, even if its change code led to no action;
// false means the source is unknown. `focusList` is set only where an action should hand the
// keyboard back to the list.
bool TolmManageDialog::handleWidgetEvent (juce::ChangeBroadcaster* source, bool& focusList)
{
    // A widget that was not created never matches, so the branches below can use their widget
    // without another null check.
    const auto is = [source] (auto& widget) { return widget != nullptr && source == static_cast<juce::ChangeBroadcaster*> (widget.get()); };
    const auto clicked = [] (auto& widget) { return widget->getChangeCode() == VYXPaintedButton::clickCode; };

    if (is (btnSave))
    {
        if (clicked (btnSave))
        {
            save();
            focusList = true;
        }
    }
    else if (is (btnCancel))
    {
        if (clicked (btnCancel))
            closeManager();
    }
    else if (is (dropdownJumpTo))
    {
        if (dropdownJumpTo->getChangeCode() != 0)
        {
            // The requested index is a row of the drop-down, while the slot to jump to is that
            // row's item value. A row that yields no value causes no jump.
            const int index = dropdownJumpTo->getRequestedIndex();
            int slot = 0;
            dropdownJumpTo->setSelectedIndex (index, false);
            if (dropdownJumpTo->getItemValue (index, slot))
                jumpToPosition (slot);
            focusList = true;
        }
    }
    else if (const int tab = tabOfButton (source); tab >= 0)
    {
        if (tabButtons[(size_t) tab]->getChangeCode() == VYXPaintedButton::clickCode)
        {
            switchTab (tab);
            focusList = true;
        }
    }
    else if (is (editSearch))
    {
        // The search runs when the text is committed, not while it is being typed. Opening the
        // editor hides the clear button; other codes decide its visibility again from the text.
        const int code = editSearch->getChangeCode();
        if (code == TolmFxReadout::committedCode)
        {
            runSearch (editSearch->getDisplayText());
            updateClearButton (false);
            focusList = true;
        }
        else
            updateClearButton (code == TolmFxReadout::editorOpenedCode);
    }
    else if (is (windowSplitter))
    {
        layoutBrowserAndList();
        focusList = true;
    }
    else if (is (btnAutoAudition))
    {
        if (clicked (btnAutoAudition))
        {
            // The new state is worked out here and set without notification, so the button does
            // not report its own change back; the browser is then told explicitly.
            const bool on = ! btnAutoAudition->getToggleState();
            btnAutoAudition->setToggleState (on, juce::dontSendNotification);
            if (browserPane != nullptr)
                browserPane->setAutoAudition (on);
            focusList = true;
        }
    }
    else if (is (cabScratchpad) || is (cabArrowScratchpad))
    {
        // The two widgets open the same menu but report different codes: the button a click, the
        // arrow label a press. The code is therefore read from, and compared for, the widget that
        // sent it.
        const bool fromButton = is (cabScratchpad);
        const int code = fromButton ? cabScratchpad->getChangeCode() : cabArrowScratchpad->getChangeCode();
        if (code == (fromButton ? VYXPaintedButton::clickCode : VYXLabelComponent::pressCode))
        {
            showScratchpadMenu();
            focusList = true;
        }
    }
    else if (is (btnKpBank))
    {
        if (clicked (btnKpBank))
        {
            btnKpBank->setToggleState (! btnKpBank->getToggleState(), juce::dontSendNotification);
            applyBankShading (btnKpBank->getToggleState());
        }
    }
    else
        return false;
    return true;
}

void TolmManageDialog::buttonClicked (juce::Button* button)
{
    // A null button would compare equal to the first button that was never created and run its
    // action.
    if (button == nullptr)
        return;
    if (button == btnCloseSmallX.get())
        closeManager();
    else if (button == btnSearchClear.get())
        clearSearch();
    else if (button == btnSearchNext.get() || button == btnSearchPrevious.get())
        findNextMatch (button == btnSearchNext.get());
    else if (button == btnBrowserMenu.get())
        showBrowserMenu();
    else if (button == btnBrowserPanel.get())
        toggleBrowserPane();
    else if (button == btnHelp.get())
    {
        if (services.invokeCommand)
            services.invokeCommand (auditionHelpCommand);
    }
    else if (button == btnRefresh.get())
    {
        // The owner reads the names again and reopens this tab; without an
        // owner nothing would enable the controls again.
        if (listener != nullptr)
        {
            // Disabled before the owner is called: if the owner enables the controls during that
            // call, disabling them afterwards would undo it. The NAM models tab is reported as 4,
            // other tabs by their own number.
            setControlsEnabled (false);
            listener->tolmManageDialogSaved (currentTab == namModelsTab ? 4 : currentTab);
        }
    }
}

//==============================================================================
void TolmManageDialog::runSearch (const juce::String& text)
{
    // Rebuilds the matches and recolours the cells in one pass. Slots are added in ascending
    // order, which `findNextMatch` relies on. An empty text matches nothing, so the same pass also
    // removes the marks of an earlier search.
    searchMatches.clear();
    auto& tab = tabs[(size_t) currentTab];
    const bool withLabels = services.settings != nullptr && services.settings->searchNumberAndName;
    // Limited to the shorter of the slots and the cells. Without a list the count is 0, so the
    // loop is skipped and `first` stays null, which keeps `deviceList` from being used below.
    const int count = juce::jmin (tab.slots.getNumItems(), deviceList != nullptr ? deviceList->getNumCells() : 0);
    const auto contains = [&text] (const juce::String& s) { return s.containsIgnoreCase (text); };
    // A selected-name colour of 0 means none is set, and the normal name colour is used.
    const juce::Colour namesSelected (colours.namesSelected != 0 ? colours.namesSelected : colours.names);
    ScrollableListCell* first = nullptr;

    for (int i = 0; i < count; ++i)
    {
        auto* cell = deviceList->getCell (i);
        juce::String label, name;
        cell->getTexts (label, name);
        // The empty text is excluded explicitly because `containsIgnoreCase` finds an empty string
        // in every text. Labels count only when the setting asks for it; on the NAM models tab the
        // first sub-item's text is tried as well.
        bool match = text.isNotEmpty() && ((withLabels && contains (label)) || contains (name));
        if (! match && text.isNotEmpty() && currentTab == namModelsTab && i < tab.cells.size()
            && ! tab.cells[i]->subItems.empty())
            match = contains (tab.cells[i]->subItems[0].text);
        if (match)
        {
            // A match outranks the empty-slot colour: searching for "empty" also finds "<EMPTY>",
            // and those slots get the match colour. The selected colour is set too, so a match
            // stays visible when its cell is selected.
            cell->setSubTextColour (juce::Colour (colours.searchMatch));
            cell->setSelectedSubTextColour (juce::Colour (colours.searchMatch));
            searchMatches.add (i);
            if (first == nullptr)
                first = cell;
        }
        else if (name.trim() == "<EMPTY>")
        {
            cell->setSubTextColour (juce::Colour (colours.emptyName));
            cell->setSelectedSubTextColour (juce::Colour (colours.emptyName));
        }
        else
        {
            cell->setSubTextColour (juce::Colour (colours.names));
            cell->setSelectedSubTextColour (namesSelected);
        }
        cell->setEmphasised (match);
        cell->repaint();
    }

    // The status and arrows depend on the text in the search field, not on the argument. A search
    // without hits therefore shows "0 matching items", and an empty field shows no status.
    const bool hasText = editSearch != nullptr && editSearch->getDisplayText().isNotEmpty();
    if (labelSearchStatus != nullptr)
        labelSearchStatus->setText (hasText ? countText (searchMatches.size(), "%d matching item", "%d matching items") : juce::String(),
                                    juce::dontSendNotification);
    for (auto* arrow : { btnSearchNext.get(), btnSearchPrevious.get() })
        if (arrow != nullptr)
            arrow->setVisible (hasText);
    if (first != nullptr)
        deviceList->scrollCellIntoView (first);
}

void TolmManageDialog::clearSearch()
{
    // The field must be emptied before the search runs, because the search reads it to decide
    // whether to show the status and the arrows.
    if (editSearch != nullptr)
        editSearch->setDisplayText ({});
    updateClearButton (false);
    runSearch ({});
}

// With `hide` set the button disappears regardless of the text. Otherwise it shows, unless
// `hideClearWhenEmpty` is set and the field is empty or absent.
void TolmManageDialog::updateClearButton (bool hide)
{
    if (btnSearchClear == nullptr)
        return;
    if (hide)
        btnSearchClear->setVisible (false);
    else
        btnSearchClear->setVisible (! hideClearWhenEmpty || (editSearch != nullptr && editSearch->getDisplayText().isNotEmpty()));
}

// Steps from the first selected cell without wrapping round. With matches 3, 8 and 20 and cell 8
// selected, forward picks 20 and backward picks 3; from 20, forward does nothing. With no
// selection, forward starts at 3 and backward at 20.
void TolmManageDialog::findNextMatch (bool forward)
{
    if (deviceList == nullptr || searchMatches.isEmpty())
        return;
    int current = -1;
    for (int i = 0; i < deviceList->getNumCells(); ++i)
        if (deviceList->getCell (i)->isSelected())
        {
            current = i;
            break;
        }

    int chosen = -1;
    if (current < 0)
        chosen = forward ? searchMatches.getFirst() : searchMatches.getLast();
    else if (forward)
    {
        for (auto m : searchMatches)
            if (m > current)
            {
                chosen = m;
                break;
            }
    }
    else
        for (int k = searchMatches.size(); --k >= 0;)
            if (searchMatches[k] < current)
            {
                chosen = searchMatches[k];
                break;
            }

    if (chosen < 0)
        return;
    deviceList->setCellSelected (chosen, true, true, false);
    deviceList->scrollCellIntoView (deviceList->getCell (chosen));
}

void TolmManageDialog::jumpToPosition (int index)
{
    if (deviceList == nullptr)
        return;
    // The early return keeps the upper limit from falling below zero. With 100 filled cells, a
    // request for 120 goes to index 99.
    const int filled = deviceList->getNumFilledCells();
    if (filled <= 0)
        return;
    index = juce::jlimit (0, filled - 1, index);
    auto* cell = deviceList->getCell (index);
    // The limit comes from a count of filled cells, so the cell at that index is still checked
    // itself.
    if (cell == nullptr || ! cell->isFilled())
        return;
    deviceList->setCellSelected (index, true, true, false);
    deviceList->setViewPosition (cell->getPosition());
}

void TolmManageDialog::updateSelectionStatus()
{
    if (deviceList == nullptr)
        return;
    // The status describes whichever list last had the focus: while the focus is in neither,
    // `statusFollowsBrowser` keeps its value. A hidden browser, or one with no width, hands the
    // status back to the device list.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    const bool browserShown = browserPane != nullptr && browserPane->isVisible() && browserPane->getWidth() > 0;
    if (focused != nullptr && (focused == deviceList.get() || deviceList->isParentOf (focused)))
        statusFollowsBrowser = false;
    else if (browserShown && browserPane->isListFocused())
        statusFollowsBrowser = true;
    // This also guarantees that `browserPane` exists when its selection is counted below.
    if (! browserShown)
        statusFollowsBrowser = false;

    const int count = statusFollowsBrowser ? browserPane->getNumSelectedEntries() : deviceList->getNumSelectedCells();
    const auto text = count == 0 ? juce::String ("Nothing selected")
                                 : countText (count, "%d item selected", "%d items selected");
    // Without a status line the count goes to the plain label, and no slot details are shown.
    if (statusLine == nullptr)
    {
        if (labelStatusBar != nullptr)
            labelStatusBar->setText (text, juce::dontSendNotification);
        return;
    }

    // Details appear only for a single filled cell of the device list. One selected empty cell
    // falls through to "1 item selected".
    if (! statusFollowsBrowser && count == 1)
        if (auto* cell = deviceList->getFirstSelectedCell(); cell != nullptr && cell->isFilled())
        {
            SLC_ITEM item;
            cell->getItem (&item);
            statusLine->setTexts (item.text.trim(), item.subText, item.badge.shown ? item.badge.accessibleText : juce::String());
            return;
        }
    statusLine->setMessage (text);
}

void TolmManageDialog::applyBankShading (bool on)
{
    // The bank size is the low 16 bits of the setting. Zero, or missing settings, turns shading
    // off, which also keeps the division by `size` below from being reached with zero.
    const int size = services.settings != nullptr ? (services.settings->unitCommand67Value & 0xFFFF) : 0;
    const bool active = on && size != 0;
    appliedBankSize = active ? size : 0;
    auto& tab = tabs[(size_t) currentTab];

    for (int i = 0; i < tab.cells.size(); ++i)
    {
        auto* cell = tab.cells[i];
        // Every second bank is striped, starting with the first: with a size of 4, cells 0 to 3
        // are shaded, 4 to 7 are not, and 8 to 11 are again. When banks are outlined instead, no
        // stripe is set.
        cell->hasBackground = active && ! colours.hasBankOutline && (i / size) % 2 == 0;
        cell->backgroundColour = juce::Colour (colours.stripe);
    }
    if (deviceList == nullptr)
        return;

    if (active)
    {
        // Whole rows that fit the visible height, for example 410 / 20 = 20; an unset cell height
        // counts as one row.
        const int fitting = cellHeight > 0 ? deviceList->getViewport().getHeight() / cellHeight : 1;
        deviceList->setLayoutMode (2, kpRowsPerColumn (fitting, size));
        deviceList->setGroupOutline (colours.hasBankOutline ? size : 0, juce::Colour (colours.bankOutline), colours.bankOutlineRadius);
    }
    else
    {
        deviceList->setLayoutMode (0, 1);
        deviceList->setGroupOutline (0, {}, 0.0f);
    }
    deviceList->repaint();
    deviceList->setItems (tab.cells);
    // Runs after the items are handed to the list, so that the match colours are applied to the
    // cells it then holds.
    runSearch (editSearch != nullptr ? editSearch->getDisplayText() : juce::String());
}
