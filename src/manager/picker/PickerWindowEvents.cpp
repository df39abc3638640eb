// The picker window's opening and closing, its fills, the events of its list
// and widgets, keys and mouse, quick jump, colour assignment, the status line
// and the list export.
#include "manager/picker/PickerWindowComponent.h"

#include "widgets/ColoredMenuItem.h"
#include "settings/TrevGlobalConfiguration.h"
#include "controls/QvDropDownCtrl.h"
#include "platform/AlertService.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/FileChooserService.h"
#include "skin/ImageDepot.h"
#include "widgets/RectTextButton.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/list/SLCStatusLine.h"
#include "widgets/list/VyxScrollableListCtrl.h"

namespace
{
// Item ids of the assign-colour menu start here. A result maps back to a palette index by
// subtraction, so 1319 is index 2, and the 0 that a dismissed menu returns becomes -1317 and is
// rejected.
constexpr int assignMenuFirstId = 1317;
// Height of the strip at the top of the dialog in which mouseDown accepts the export command.
constexpr int titleBarHeight = 57;
// commitPick drops picks made up to and including this many milliseconds after opening, so the
// click or key that opened the picker cannot also pick the item that appears under it.
constexpr juce::uint32 pickGuardMs = 200;
const juce::String programName = "TQ5-Edit";

/** The drop-down shows the entries, the one at the index committed. */
void showDropDownEntries (DropDownCtrl& dropDown, const std::vector<PickerDropDownEntry>& entries, int index)
{
    // The three arrays are parallel: position i in each of them describes the same entry, and
    // index refers to that position, not to an entry's value.
    juce::StringArray shortTexts, names;
    std::vector<int> values;
    for (const auto& e : entries)
    {
        shortTexts.add (e.shortText);
        names.add (e.name);
        values.push_back (e.value);
    }
    dropDown.setItemsFromArrays (shortTexts, names, values, {}, index);
}

/** The palette entries of the colour menu as the image depot holds them. */
std::vector<ColoredMenuItem*> paletteOf (const ImageDepot* depot)
{
    // Entries of another type are skipped, so a palette index counts positions in this filtered
    // result. The menus and the code that reads their results both go through here to keep the
    // indices in step. The pointers still belong to the depot.
    std::vector<ColoredMenuItem*> out;
    if (depot != nullptr)
        for (auto* c : depot->getColourMenuItems())
            if (auto* item = dynamic_cast<ColoredMenuItem*> (c))
                out.push_back (item);
    return out;
}
} // namespace

//==============================================================================
void PickerWindowComponent::showPicker (juce::ChangeListener* newListener, const std::vector<SLC_ITEM>& newItems,
                                        const std::vector<PickerBank>& newBanks, int current, bool presets,
                                        const juce::String& searchText)
{
    // The order matters here. Raising fillPending first makes the setters called below, and those
    // the caller runs right afterwards, request the deferred fill instead of filling at once. The
    // banks, items and current value must be stored before the bank drop-down is filled, because
    // bankOfItem searches them.
    juce::MouseCursor::showWaitCursor();
    fillPending = true;
    const bool ctrl = services.ctrlHeld != nullptr && services.ctrlHeld();

    // The picker serves one client at a time, so the previous client stops hearing events before
    // the new one is added.
    removeAllChangeListeners();
    listener = newListener;
    if (listener != nullptr)
        addChangeListener (listener);
    currentValue = current;

    banks = newBanks;
    presetsMode = presets;
    setListTitle (presets ? "Presets" : "Items");

    setup = PickerSetup();
    updateSortFilterDropDowns();
    items = newItems;
    // fillList recognises stale ranks by their count alone. A new list of the same length would
    // otherwise be sorted with the old list's ranks.
    nameRanks.clear();

    setKpBankButton (false, false);
    // Without Ctrl the pin is left as it stands; hidePicker is what resets it.
    if (ctrl)
        setPinned (true);

    setVisible (true);
    setWantsKeyboardFocus (true);
    // Runs after the items are stored and the component is visible. It also drops a colour filter
    // left by the previous use; a fill it asks for is merged into the deferred one.
    setColourAssignment (false, 0);

    const bool allBanks = services.settings == nullptr || services.settings->defaultAllBanks;
    fillBankDropDown (allBanks ? pickerAllBanks : bankOfItem (items, banks, currentValue));
    setQuickJumpVisible (presetsMode);

    if (editSearch != nullptr)
        editSearch->setDisplayText (searchText);
    updateSearchClearButton (false);

    // Requested even if no setter above asked for a fill, since the new items have not reached the
    // list yet.
    if (fillPending)
    {
        refillRequested = true;
        triggerAsyncUpdate();
    }

    if (list != nullptr)
    {
        // A component that is not on screen cannot take the keyboard focus, for instance when the
        // host itself is still hidden.
        if (isShowing())
            list->grabKeyboardFocus();
        list->setMultipleSelection (false);
    }
    if (btnSave != nullptr)
        btnSave->setEnabled (false);
    // Taken last, so that the time spent setting up does not use up the guard period of
    // commitPick.
    shownAt = platform::getMillisecondCounter();
    juce::MouseCursor::hideWaitCursor();
}

// Runs once on the message loop, however many setters asked for a fill since showPicker. Both
// flags are cleared before filling, so from here on a setter that calls triggerRefresh gets false
// and fills directly.
void PickerWindowComponent::handleAsyncUpdate()
{
    const bool wanted = refillRequested;
    refillRequested = fillPending = false;
    if (wanted && isVisible())
    {
        juce::MouseCursor::showWaitCursor();
        applySearchText();
        juce::MouseCursor::hideWaitCursor();
    }
}

// Returns the picker to its defaults so that the next client inherits nothing from this one. A
// second call while hidden does nothing.
void PickerWindowComponent::hidePicker()
{
    if (! isVisible())
        return;
    // A deferred fill that has not run yet must not run after the items are gone.
    cancelPendingUpdate();
    fillPending = refillRequested = false;
    items.clear();
    nameRanks.clear();
    if (editSearch != nullptr)
        editSearch->setDisplayText ({});
    updateSearchClearButton (false);
    colourFilter = 0;
    // With the items already cleared, this fill empties the list's rows and brings the jump
    // buttons and the status line into line with that.
    fillList ({}, 0);
    removeAllChangeListeners();
    listener = nullptr;
    setPinned (false);
    setManageButtonVisible (true);
    setSaveCancelVisible (false);
    setColumnDividersVisible (false);
    setAutoColumnWidths (false);
    setRefreshButtonVisible (true);
    setPushpinVisible (true);
    setQuickJumpVisible (true);
    setSortAlphaButton (false, false);
    showNotice (false, {});
    setSearchPlaceholder ({});
    setup = PickerSetup();
    updateSortFilterDropDowns();
    setWantsKeyboardFocus (false);
    setVisible (false);
    // Done after hiding, because setKpBankButton refills a visible picker when the toggle changes.
    setKpBankButton (false, false);
    applyKpBanks ({});
}

// True means that the first fill is still to come and will pick up the caller's change. False
// means that no fill is pending, so callers such as setPickerSetup follow it with applySearchText
// themselves.
bool PickerWindowComponent::triggerRefresh()
{
    if (! fillPending)
        return false;
    refillRequested = true;
    triggerAsyncUpdate();
    return true;
}

void PickerWindowComponent::setCurrentValue (int id)
{
    // Right after showPicker the list may still hold the previous rows. The pending fill is
    // therefore run now, so that the id is looked up among the new ones.
    if (isUpdatePending())
    {
        cancelPendingUpdate();
        handleAsyncUpdate();
    }
    // An id that the list cannot select, for example one hidden by the search, leaves currentValue
    // unchanged.
    if (list != nullptr && list->selectItemById (id, false))
        currentValue = id;
    updateStatusLabel();
}

void PickerWindowComponent::setPinned (bool on)
{
    pinned = on;
    if (btnPushpin != nullptr)
        btnPushpin->setToggleState (on, juce::dontSendNotification);
    if (list != nullptr)
        list->setReportKeyboardMoves (on);
}

//==============================================================================
// The result.
int PickerWindowComponent::getPickedValues (juce::Array<int>& values) const
{
    const juce::ScopedLock sl (resultLock);
    values = pickedValues;
    return event;
}

// Stores the event code and the ids together under the lock, so a reader cannot see the code of
// one event with the ids of another. The lock is released before the message is sent. The message
// carries no data and arrives later, so listeners fetch the latest record with getPickedValues.
// Nothing is hidden here: the picker stays up until hidePicker is called.
void PickerWindowComponent::notify (int code, const juce::Array<int>& values)
{
    {
        const juce::ScopedLock sl (resultLock);
        event = code;
        pickedValues = values;
    }
    sendChangeMessage();
}

// Type 0 is the Save button, 1 a click in the list and 2 an activation. Save reports the ids of
// the selected filled cells and leaves currentValue alone; the other two report a single id and
// make it current.
void PickerWindowComponent::commitPick (int type)
{
    if (list == nullptr || platform::getMillisecondCounter() - shownAt <= pickGuardMs)
        return;
    if (type == 0)
    {
        juce::Array<ScrollableListCell*> selected;
        list->getSelectedCells (selected);
        juce::Array<int> ids;
        for (auto* cell : selected)
            if (cell->isFilled())
                ids.add (cell->getItemId());
        notify (chosen, ids);
        return;
    }
    // Just one of the two list gestures picks in each mode. With Save and Cancel shown, a click
    // merely selects and an activation picks; without them the click picks, and the activation is
    // ignored so that it does not report the item again.
    if ((type == 1 && saveCancelShown) || (type == 2 && ! saveCancelShown))
        return;
    auto* cell = list->getFirstSelectedCell();
    if (cell == nullptr || ! cell->isFilled())
        return;
    // A single pick reports the low 16 bits of the id, so 0x1002A is reported as 0x2A, which is
    // 42. The Save path above reports the ids unmasked.
    const int id = cell->getItemId() & 0xFFFF;
    currentValue = id;
    notify (chosen, { id });
    list->selectItemById (id, false);
}

//==============================================================================
// Fills.
void PickerWindowComponent::applySearchText()
{
    fillList (getSearchText(), activeColourFilter());
    focusList();
}

// Gathers the current inputs, lets fillPickerRows compute the rows and hands them to the list. The
// text and colour come from the caller, while the bank, the toggles and the setup are read from
// the widgets and members, so those must be up to date before the call.
void PickerWindowComponent::fillList (const juce::String& searchText, juce::uint32 filterColour)
{
    PickerFillInput in;
    in.bankValue = dropdownBank != nullptr ? dropdownBank->getShownItemValue() : 0;
    in.searchText = searchText;
    in.colourFilter = filterColour;
    in.sortAlpha = isSortAlphaOn();
    in.kpBanks = isKpBanksOn();
    in.setup = &setup;
    in.highlightMode = highlightMode;
    in.highlightColour = highlightColour;
    in.searchNumberAndName = services.settings != nullptr && services.settings->searchNumberAndName;
    // Only the low 16 bits of the setting hold the bank size; without settings it is 0.
    in.kpBankSize = services.settings != nullptr ? (services.settings->unitCommand67Value & 0xFFFF) : 0;
    in.stripeColour = stripeColor;
    in.bankOutlineColour = bankOutlineColor;
    // Whole rows that fit in the viewport: a height of 700 with cells of 24 gives 29. A skin
    // without a cell height gives 0 instead of a division by zero.
    in.fittingRows = cellHeight > 0 ? viewportBounds.getHeight() / cellHeight : 0;
    // The ranks are computed on the first sorted fill and reused until the items are replaced, so
    // typing in the search field does not rank the list again.
    if (in.sortAlpha && nameRanks.size() != items.size())
        nameRanks = pickerNameRanks (items);
    in.nameRanks = &nameRanks;

    auto result = fillPickerRows (items, banks, in);
    if (list != nullptr)
    {
        // The column layout is set before the rows go in, so that they are placed with the right
        // number of rows per column.
        applyKpBanks (result.layout);
        // These pointers refer into result.rows, which is complete by now and outlives the
        // setItems call.
        juce::Array<const SLC_ITEM*> rows;
        rows.ensureStorageAllocated ((int) result.rows.size());
        for (const auto& row : result.rows)
            rows.add (&row);
        list->setItems (rows);
        // The new rows replaced the old cells, so the current item is selected again if it is
        // still among them.
        list->selectItemById (currentValue, true);
        ++fillCount;
    }
    // Both calls read the list's cells and so have to follow setItems.
    updateQuickJumpButtons();
    updateStatusLabel();
}

// Applies the bank layout, or undoes it once it is no longer wanted. appliedKpBankSize remembers
// that the layout was changed, so ordinary fills leave the list's layout alone.
void PickerWindowComponent::applyKpBanks (const PickerKpLayout& layout)
{
    if (list == nullptr)
        return;
    if (layout.bankSize > 0)
    {
        list->setLayoutMode (2, layout.rowsPerColumn);
        if (layout.outlined)
            list->setGroupOutline (layout.bankSize, juce::Colour (bankOutlineColor), bankOutlineRadius);
        appliedKpBankSize = layout.bankSize;
    }
    else if (appliedKpBankSize > 0)
    {
        baseLayout();
        list->setGroupOutline (0, {}, 0.0f);
        list->repaint();
        appliedKpBankSize = 0;
    }
}

// While the first fill is pending the new setup simply joins it; on a picker that is already
// filled the rows are rebuilt at once.
void PickerWindowComponent::setPickerSetup (const PickerSetup& newSetup)
{
    setup = newSetup;
    updateSortFilterDropDowns();
    if (isVisible() && ! triggerRefresh())
        applySearchText();
}

// Normalises the stored setup in place, so later fills read the same selections that the
// drop-downs show. A drop-down without options is hidden.
void PickerWindowComponent::updateSortFilterDropDowns()
{
    normalisePickerSetup (setup);
    const auto fill = [] (DropDownCtrl* d, const juce::StringArray& names, int index)
    {
        if (d != nullptr)
        {
            // The selection is passed as a position here, while handleDropDown stores the chosen
            // entry's value in the same field. This holds together only as long as the numbered
            // entries' values equal their positions.
            showDropDownEntries (*d, numberedDropDownEntries (names), index);
            d->setVisible (! names.isEmpty());
        }
    };
    fill (dropdownSort.get(), setup.sortOptions, setup.selectedSort);
    fill (dropdownFilter.get(), setup.filterOptions, setup.selectedFilter);
}

void PickerWindowComponent::fillBankDropDown (int selectedBank)
{
    if (dropdownBank == nullptr)
        return;
    // bankDropDownEntries reports the value to commit through this variable. The loop turns it
    // into a position: if several entries share the value the last one wins, and if none has it
    // the first entry is used.
    int committed = 0;
    const auto entries = bankDropDownEntries (banks, selectedBank, committed);
    int index = 0;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].value == committed)
            index = (int) i;
    showDropDownEntries (*dropdownBank, entries, index);
    dropdownBank->setVisible (! banks.empty());
}

//==============================================================================
// Toggles.
void PickerWindowComponent::setSortAlphaButton (bool visible, bool on)
{
    if (btnSortAlpha != nullptr)
    {
        btnSortAlpha->setVisible (visible);
        btnSortAlpha->setEnabled (visible);
        btnSortAlpha->setToggleState (visible && on, juce::dontSendNotification);
    }
    updateKpBankButton();
}

void PickerWindowComponent::setKpBankButton (bool visible, bool on)
{
    // Compared after updateKpBankButton has had its say. If "Sort A-Z" is on, a request to switch
    // the banks on is turned back to off, the state has not changed, and no fill is needed.
    const bool before = isKpBanksOn();
    if (btnKpBank != nullptr)
    {
        btnKpBank->setVisible (visible);
        btnKpBank->setToggleState (visible && on, juce::dontSendNotification);
    }
    updateKpBankButton();
    if (isVisible() && before != isKpBanksOn() && ! triggerRefresh())
        applySearchText();
}

bool PickerWindowComponent::isSortAlphaOn() const
{
    return btnSortAlpha != nullptr && btnSortAlpha->getToggleState();
}

bool PickerWindowComponent::isKpBanksOn() const
{
    return btnKpBank != nullptr && btnKpBank->getToggleState();
}

// Keeps the two toggles exclusive: sorting by name switches the banks off and disables their
// button. Call it after changing either button's state or visibility; it also moves the status
// line, whose left edge depends on which buttons are visible.
void PickerWindowComponent::updateKpBankButton()
{
    if (btnKpBank != nullptr)
    {
        if (isSortAlphaOn())
            btnKpBank->setToggleState (false, juce::dontSendNotification);
        btnKpBank->setEnabled (btnKpBank->isVisible() && ! isSortAlphaOn());
    }
    layoutStatusLine();
}

void PickerWindowComponent::layoutStatusLine()
{
    if (statusLine == nullptr)
        return;
    // The status line starts 16 pixels right of the last visible toggle and keeps its right edge.
    // With bounds from 20 to 620 and a button ending at 140, it starts at 156 and is 464 wide. The
    // width is clamped so that it cannot turn negative.
    int left = statusBounds.getX();
    for (auto* b : { btnSortAlpha.get(), btnKpBank.get() })
        if (b != nullptr && b->isVisible())
            left = juce::jmax (left, b->getRight() + 16);
    statusLine->setBounds (left, statusBounds.getY(), juce::jmax (0, statusBounds.getRight() - left),
                           statusBounds.getHeight());
}

//==============================================================================
// Events.
void PickerWindowComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Change messages arrive later than the action that sent them, so one may come in after the
    // picker was hidden.
    if (! isVisible())
        return;
    if (list != nullptr && source == list.get())
    {
        handleListEvent (list->getLastEvent());
        return;
    }
    if (editSearch != nullptr && source == static_cast<juce::ChangeBroadcaster*> (editSearch.get()))
    {
        const int code = editSearch->getChangeCode();
        if (code == TolmFxReadout::committedCode)
        {
            fillList (getSearchText(), activeColourFilter());
            updateSearchClearButton (false);
        }
        else if (code == TolmFxReadout::editorOpenedCode)
        {
            // Returns without calling focusList, which would take the keyboard focus away from the
            // editor that has just opened.
            updateSearchClearButton (true);
            return;
        }
        else
            updateSearchClearButton (false);
        focusList();
        return;
    }
    for (auto* d : { dropdownBank.get(), dropdownSort.get(), dropdownFilter.get() })
        if (d != nullptr && source == static_cast<juce::ChangeBroadcaster*> (d))
        {
            if (d->getChangeCode() == VYXPaintedDropDown::requestCode)
                handleDropDown (d);
            return;
        }
    for (auto* b : { btnManage.get(), btnSave.get(), btnCancel.get(), btnSortAlpha.get(), btnKpBank.get(), btnJump[0].get(),
                     btnJump[1].get(), btnJump[2].get(), btnJump[3].get(), btnJump[4].get(), btnJump[5].get() })
        if (b != nullptr && source == static_cast<juce::ChangeBroadcaster*> (b))
        {
            handlePaintedButton (b, b->getChangeCode());
            return;
        }
}

void PickerWindowComponent::handleListEvent (int code)
{
    // Save was disabled by showPicker and becomes available with the first selection.
    if (list->getNumSelectedCells() > 0 && btnSave != nullptr)
        btnSave->setEnabled (true);
    switch (code)
    {
        case VyxScrollableListCtrl::clickEvent: commitPick (1); break;
        case VyxScrollableListCtrl::activateEvent: commitPick (2); break;
        case VyxScrollableListCtrl::filesDroppedOnCellEvent:
            platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::info, programName,
                                                           "Drag and drop is not supported in the Picker.\n"
                                                           "To use drag and drop, first click Manage below.");
            break;
        case VyxScrollableListCtrl::contextMenuEvent: showAssignColourMenu(); break;
        default: break;
    }
    if (isVisible())
    {
        updateStatusLabel();
        focusList();
    }
}

// The drop-down only requests a value; it is committed here. For the bank that is enough, since
// fillList reads the shown value. Sort and filter choices are also stored in the setup before its
// callback runs, so the callback receives both current selections and the fill that follows uses
// them.
void PickerWindowComponent::handleDropDown (DropDownCtrl* d)
{
    const int value = d->getRequestedValue();
    d->selectValue (value, false);
    if (d == dropdownSort.get() || d == dropdownFilter.get())
    {
        (d == dropdownSort.get() ? setup.selectedSort : setup.selectedFilter) = value;
        if (setup.changed != nullptr)
            setup.changed (setup.selectedSort, setup.selectedFilter);
    }
    applySearchText();
}

void PickerWindowComponent::handlePaintedButton (VYXPaintedButton* b, int code)
{
    if (code != VYXPaintedButton::clickCode)
        return;
    // A missing jump button is null and cannot match b. A jump button matches none of the branches
    // below and goes straight on to the focus call.
    for (int i = 0; i < 6; ++i)
        if (b == btnJump[(size_t) i].get())
            jumpTo (i);
    if (b == btnCancel.get())
        notify (dismissed, {});
    else if (b == btnManage.get())
        notify (manage, {});
    else if (b == btnSave.get())
    {
        if (list != nullptr && list->getNumSelectedCells() > 0)
            commitPick (0);
        else
            platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::none, programName,
                                                           "You must select an item from the list.");
    }
    else if (b == btnSortAlpha.get())
    {
        b->setToggleState (! b->getToggleState(), juce::dontSendNotification);
        // Must come before the fill, which reads the bank toggle that this call may switch off.
        updateKpBankButton();
        applySearchText();
    }
    else if (b == btnKpBank.get())
    {
        b->setToggleState (! b->getToggleState(), juce::dontSendNotification);
        applySearchText();
    }
    if (isVisible())
        focusList();
}

void PickerWindowComponent::buttonClicked (juce::Button* b)
{
    if (b == btnSearchClear.get())
    {
        if (editSearch != nullptr)
            editSearch->setDisplayText ({});
        updateSearchClearButton (false);
        fillList ({}, activeColourFilter());
    }
    else if (b == btnClose.get())
        notify (dismissed, {});
    else if (b == btnPushpin.get())
    {
        setPinned (! pinned);
        focusList();
    }
    else if (b == btnRefresh.get())
        notify (refresh, {});
    else if (b == labelFilterColor.get())
        showColourFilterMenu();
    else if (b == btnMultiSelection.get() && colourAssignment)
    {
        setMultiSelectOn (! b->getToggleState());
        updateStatusLabel();
    }
}

// Multiple selection and the pin are switched together, so turning it off also releases a pin that
// was set by hand.
void PickerWindowComponent::setMultiSelectOn (bool on)
{
    if (btnMultiSelection != nullptr)
        btnMultiSelection->setToggleState (on, juce::dontSendNotification);
    if (list != nullptr)
        list->setMultipleSelection (on);
    setPinned (on);
}

bool PickerWindowComponent::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        notify (dismissed, {});
        return true;
    }
    if (key == juce::KeyPress::F3Key)
    {
        // Opens the search editor and hides the clear button, as a click into the field does
        // through the editorOpenedCode message.
        if (editSearch != nullptr)
            editSearch->showTextEditor();
        updateSearchClearButton (true);
        return true;
    }
    return false;
}

void PickerWindowComponent::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    const auto m = e.mods;
    // Tested before the dismissal below. The strip is the dialog's full width and its top 57
    // pixels.
    if (m.isShiftDown() && m.isCtrlDown() && m.isAltDown() && dlgBounds.withHeight (titleBarHeight).contains (p))
    {
        exportList();
        return;
    }
    // The component covers its whole host, so a click on the dimmed area around the dialog lands
    // here and counts as closing.
    if (! dlgBounds.contains (p))
        notify (dismissed, {});
}

void PickerWindowComponent::focusList()
{
    if (list != nullptr && list->isShowing() && list->isEnabled())
        list->grabKeyboardFocus();
}

// forceHide is used while the search editor is open. Otherwise the button is shown, except when
// the skin asks for it to be hidden on an empty search and the search is empty.
void PickerWindowComponent::updateSearchClearButton (bool forceHide)
{
    if (btnSearchClear == nullptr)
        return;
    btnSearchClear->setVisible (! forceHide && (! clearHideWhenEmpty || getSearchText().isNotEmpty()));
}

//==============================================================================
// Quick jump and the status line.
int PickerWindowComponent::presetOffset() const
{
    return services.settings != nullptr ? services.settings->commSettings.presetNumberOffset : 1;
}

// Recomputes the five targets, which are zero-based cell indices, and their captions. With 512
// filled cells the second button targets 128 and reads "129", or "128" for presets numbered from
// zero. From 1024 filled cells on it targets 255 instead. Captions are padded to three digits, so
// the first reads "001", while "1024" keeps its four.
void PickerWindowComponent::updateQuickJumpButtons()
{
    const int filled = list != nullptr ? list->getNumFilledCells() : 0;
    const bool fromZero = presetsMode && presetOffset() == 0;
    static constexpr int small[] = { 0, 128, 256, 384, 511 };
    static constexpr int large[] = { 0, 255, 511, 767, 1023 };
    for (int i = 0; i < 5; ++i)
    {
        const int target = filled < 1024 ? small[i] : large[i];
        jumpTargets[(size_t) i] = target;
        const int shown = fromZero ? target : target + 1;
        const auto text = juce::String (shown).paddedLeft ('0', 3);
        if (auto* b = btnJump[(size_t) i].get())
        {
            b->VYXEffectParam::setName (text);
            b->setLongName ("Quick jump to " + text);
            b->setTitle (b->getLongName());
            b->repaint();
        }
    }
    jumpTargets[5] = -1;
}

// A target beyond the end goes to the last filled cell: with 300 filled, 384 becomes 299. The
// sixth button's -1 stands for the list's current cell. In an empty list the index is -1 and no
// cell is found; only the sixth button then explains itself with a message.
void PickerWindowComponent::jumpTo (int button)
{
    if (list == nullptr || ! juce::isPositiveAndBelow (button, 6))
        return;
    const int target = jumpTargets[(size_t) button];
    const int filled = list->getNumFilledCells();
    const int index = target >= 0 ? juce::jmin (target, filled - 1) : list->getCurrentCellIndex();
    auto* cell = index >= 0 ? list->getCell (index) : nullptr;
    if (cell != nullptr && cell->isFilled())
    {
        list->setCellSelected (index, true, true, false);
        // Cells run down the columns, so the column is index / rows. Index 299 with 28 rows is in
        // column 10, and a cell width of 200 scrolls to x = 2000. The minimum of 1 prevents a
        // division by zero.
        const int rows = juce::jmax (1, list->getRows());
        list->setViewPosition ({ (index / rows) * list->getCellWidth(), 0 });
        updateStatusLabel();
    }
    else if (target == -1)
        platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::none, programName,
                                                       "The selected value is not in the current view.\n"
                                                       "Please change the bank and/or search criteria.");
}

// Picks the text in order: the count when several cells are selected, the first selected filled
// cell, the stored current item, then the empty text.
void PickerWindowComponent::updateStatusLabel()
{
    if (statusLine == nullptr)
        return;
    const bool multiple = list != nullptr && list->isMultipleSelection();
    if (multiple && list->getNumSelectedCells() > 1)
    {
        statusLine->setMessage (juce::String::formatted ("%d items selected", list->getNumSelectedCells()));
        return;
    }
    auto* cell = list != nullptr ? list->getFirstSelectedFilledCell() : nullptr;
    const SLC_ITEM* item = cell != nullptr ? &cell->getItemRef() : nullptr;
    // In single selection the current item is still described when the bank, search or filter
    // keeps it out of the list. With multiple selection an empty selection is shown as such.
    if (item == nullptr && ! multiple)
        item = findPickerItemById (items, currentValue);
    if (item == nullptr)
    {
        statusLine->setMessage (emptyText);
        return;
    }
    statusLine->setTexts (item->text, item->subText, item->badge.value > 0 ? item->badge.accessibleText : juce::String());
}

//==============================================================================
// Colour assignment.
void PickerWindowComponent::setColourAssignment (bool enabled, int type)
{
    // Compared before the members are overwritten. The marks below are rewritten in either case,
    // but the list is refilled only for a real change.
    const bool changed = enabled != colourAssignment || type != colourType;
    colourAssignment = enabled;
    colourType = type;
    colourFilter = 0;
    setColourControlsVisible (enabled);
    setColourFilterLabel (0, {});
    if (btnMultiSelection != nullptr)
        btnMultiSelection->setToggleState (false, juce::dontSendNotification);

    const auto* table = services.settings != nullptr ? &services.settings->colourAssignments : nullptr;
    for (auto& item : items)
    {
        // The items' second text is the key into the colour table, and 0 means that no colour is
        // assigned. With assignment off, the items keep the marks they came with.
        const auto colour = enabled && table != nullptr ? table->getColor (type, item.subText) : 0u;
        if (enabled)
        {
            item.textBackground = colour != 0;
            item.textBackgroundColour = juce::Colour (colour);
            if (colour != 0)
            {
                item.textColourOverride = true;
                item.overrideTextColour = assignedNumberColor;
            }
        }
    }
    if (! changed)
        return;
    // During opening the change joins the deferred first fill. The direct fill passes 0 because
    // the filter has just been reset.
    if (fillPending)
        triggerRefresh();
    else if (isVisible())
        fillList (getSearchText(), 0);
}

// Writes the mark in three places: the cell for display now, the stored items so that the next
// fill keeps it, and the settings table, from which setColourAssignment reads it back at a later
// opening.
void PickerWindowComponent::assignColourToSelection (juce::uint32 colour)
{
    if (list == nullptr)
        return;
    // The selection is copied first, since the loop deselects the cells as it goes.
    juce::Array<ScrollableListCell*> selected;
    list->getSelectedCells (selected);
    const bool on = colour != 0;
    for (auto* cell : selected)
    {
        if (! cell->isFilled())
            continue;
        cell->setTextBackground (on, juce::Colour (colour));
        cell->setTextColourOverride (on, assignedNumberColor);
        cell->setSelected (false);
        cell->repaint();
        // Matched on the low 16 bits, so every stored item that shares them gets the mark.
        const int id = cell->getItemId() & 0xFFFF;
        for (auto& item : items)
            if ((item.id & 0xFFFF) == id)
            {
                item.textBackground = on;
                item.textBackgroundColour = juce::Colour (colour);
                item.textColourOverride = on;
                item.overrideTextColour = assignedNumberColor;
            }
        if (services.settings != nullptr)
            services.settings->colourAssignments.setColor (colourType, cell->getItemRef().subText, colour);
    }
    // Cells that were given another colour no longer belong in the filtered view. With filter red,
    // assigning blue or clearing with 0 refills, while assigning red again does not.
    if (colourFilter != 0 && colourFilter != colour)
        fillList (getSearchText(), colourFilter);
    updateStatusLabel();
}

void PickerWindowComponent::chooseColourFilter (int paletteIndex)
{
    const auto palette = paletteOf (services.imageDepot);
    if (! juce::isPositiveAndBelow (paletteIndex, (int) palette.size()))
        return;
    colourFilter = palette[(size_t) paletteIndex]->getColour();
    setColourFilterLabel (colourFilter, palette[(size_t) paletteIndex]->getText());
    fillList (getSearchText(), colourFilter);
}

void PickerWindowComponent::setColourFilterLabel (juce::uint32 colour, const juce::String& name)
{
    if (labelFilterColor == nullptr)
        return;
    // The skin decides how the filter is shown: with a text for "any" the label names the colour,
    // otherwise the shape is tinted in its three states and the name is not used.
    if (hasColorFilterTextAny)
        labelFilterColor->setButtonText (colour == 0 || name.isEmpty() ? colorFilterTextAny : name);
    else
        for (int state = 0; state < 3; ++state)
            labelFilterColor->setFirstShapeColour (state, juce::Colour (colour));
    labelFilterColor->repaint();
}

// Ids run upwards from firstId, which must be above 0 because 0 is the result of a dismissed menu.
// The menu refers to the depot's own item components without owning them, so the depot has to
// outlive it.
juce::PopupMenu PickerWindowComponent::buildPaletteMenu (int firstId) const
{
    const auto palette = paletteOf (services.imageDepot);
    const auto size = services.imageDepot != nullptr ? services.imageDepot->getColourMenuItemSize() : juce::Point<int>();
    juce::PopupMenu menu;
    for (size_t i = 0; i < palette.size(); ++i)
        menu.addCustomItem (firstId + (int) i, *palette[i], size.x, size.y, true, nullptr, palette[i]->getText());
    return menu;
}

juce::PopupMenu PickerWindowComponent::buildAssignColourMenu() const
{
    juce::PopupMenu menu;
    menu.addSubMenu ("Assign Color", buildPaletteMenu (assignMenuFirstId));
    return menu;
}

void PickerWindowComponent::showAssignColourMenu()
{
    if (! colourAssignment)
        return;
    const auto palette = paletteOf (services.imageDepot);
    auto menu = buildAssignColourMenu();
    // The menu returns at once and its callback runs later, possibly after this component was
    // deleted. The safe pointer is null in that case.
    juce::Component::SafePointer<PickerWindowComponent> self (this);
    menu.showMenuAsync (juce::PopupMenu::Options(), [self, palette] (int result)
    {
        const int index = result - assignMenuFirstId;
        // Rejects a dismissed menu and accepts the first ten palette entries at most.
        if (self != nullptr && juce::isPositiveAndBelow (index, (int) palette.size()) && index < 10)
            self->assignColourToSelection (palette[(size_t) index]->getColour());
    });
}

void PickerWindowComponent::showColourFilterMenu()
{
    auto menu = buildPaletteMenu (1);
    juce::Component::SafePointer<PickerWindowComponent> self (this);
    auto options = juce::PopupMenu::Options();
    if (labelFilterColor != nullptr)
        options = options.withTargetComponent (labelFilterColor.get());
    menu.showMenuAsync (options, [self] (int result)
    {
        // Ids start at 1 here, so result 1 is palette index 0, and 0 means that the menu was
        // dismissed.
        if (self != nullptr && result > 0)
            self->chooseColourFilter (result - 1);
    });
}

//==============================================================================
// The list export.
void PickerWindowComponent::exportList()
{
    juce::String folder = services.settings != nullptr ? services.settings->mruDirectory : juce::String();
    // Adjusts the local copy of the folder; the stored setting is not changed.
    useDocumentsFolderIfMissing (folder);
    platform::FileChooserService::Request request;
    request.mode = platform::FileChooserService::Mode::saveFile;
    request.title = "Export List Items";
    request.initial = juce::File (folder);
    request.patterns = "*.txt";
    const auto chosen = platform::FileChooserService::get().choose (request);
    // An empty result means that the user cancelled, and nothing is written.
    if (! chosen.isEmpty())
        exportListTo (chosen.getFirst());
}

bool PickerWindowComponent::exportListTo (const juce::File& file)
{
    // Built from the stored items, not from the rows on show, so the bank, search, sort and colour
    // filter have no effect on the file.
    juce::String text;
    for (const auto& item : items)
        text << item.text.trim() << "," << item.subText.trim() << "\n";
    if (platform::AtomicFile::writeText (file, text))
        return true;
    platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, programName,
                                                   "The list could not be written to\n" + file.getFullPathName());
    return false;
}
