// The browser list's items: construction, the operations on the kind's
// list, the rebuild into cells, favourites, activation, the scan hand-over
// and the pane's layout and paint.
#include "manager/browser/BrowserListComponent.h"

#include "manager/browser/BrowserChooserDlg.h"
#include "manager/browser/scan/BrowserListModel.h"
#include "settings/GlobalConfiguration.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/list/ScrollableListCell.h"
#include "widgets/list/VyxScrollableListCtrl.h"

// The three pointers are kept, not owned, so what they point to has to outlive the pane. The skin
// is read last, once those members are set.
BrowserListComponent::BrowserListComponent (LanguageFile* language, GlobalConfiguration* configuration,
                                            const SkinManager* skin)
    : languageFile (language), settings (configuration), skinManager (skin)
{
    setWantsKeyboardFocus (true);
    readSkin (skin);
}

// The dialog is not owned here and may outlive the pane, so the pane unregisters itself; otherwise
// the dialog's next change message would go to a destroyed listener.
BrowserListComponent::~BrowserListComponent()
{
    if (chooser != nullptr)
        chooser->removeChangeListener (this);
}

// Gives the stored list itself, so changes through the pointer are permanent. Null for a kind
// outside the valid range, which callers have to check before use.
BrowserItemArray* BrowserListComponent::currentList()
{
    return isValidBrowserKind (kind) ? &items[(size_t) kind] : nullptr;
}

void BrowserListComponent::setChooser (BrowserChooserDlg* dialog)
{
    if (chooser == dialog)
        return;
    // Leave the old dialog first, or closing it would still reach this pane. Passing null only
    // detaches.
    if (chooser != nullptr)
        chooser->removeChangeListener (this);
    chooser = dialog;
    if (chooser != nullptr)
        chooser->addChangeListener (this);
}

void BrowserListComponent::addAcceptedDragDescription (const juce::String& description)
{
    acceptedDragDescriptions.addIfNotAlreadyThere (description);
}

// The table is kept by pointer and has to stay alive as long as the pane may build its menu from
// it.
void BrowserListComponent::setContextMenuTable (const CommandTableEntry* table, std::function<juce::String (int)> keyText)
{
    commandTable = table;
    shortcutText = std::move (keyText);
}

juce::String BrowserListComponent::getSearchText() const
{
    return searchField != nullptr ? searchField->getDisplayText() : juce::String();
}

//==============================================================================
BROWSER_DATA* BrowserListComponent::getItem (int itemId) const
{
    // Cells carry only an id, so this search is the way back from a cell to its item. It looks in
    // the current kind's list alone; an id from another tab is not found there.
    if (! isValidBrowserKind (kind))
        return nullptr;
    for (auto* item : items[(size_t) kind])
        if (item->id == itemId)
            return item;
    return nullptr;
}

// Changes the stored list but not the cells, so the caller has to rebuild afterwards. Returning
// straight after the removal means the loop never goes on over a shortened list.
bool BrowserListComponent::removeItemById (int itemId)
{
    auto* list = currentList();
    if (list == nullptr)
        return false;
    for (int i = 0; i < list->size(); ++i)
        if (list->getUnchecked (i)->id == itemId)
        {
            list->remove (i);
            return true;
        }
    return false;
}

// Leaves the cells as they are; appendScanResults() relies on this to empty and refill the list
// with a single rebuild at the end.
void BrowserListComponent::clearItems()
{
    if (auto* list = currentList())
        list->clear();
}

void BrowserListComponent::clearAllItems()
{
    clearItems();
    rebuildList (getSearchText());
}

void BrowserListComponent::clearEntries (bool all)
{
    if (all)
        clearAllItems();
    else
        clearSelectedEntries();
}

void BrowserListComponent::clearSelectedEntries()
{
    if (listCtrl == nullptr || currentList() == nullptr)
        return;
    // The scroll position is read before the rebuild replaces the rows and put back after it, so
    // the user stays at the same place.
    const auto view = listCtrl->getViewPosition();
    juce::Array<ScrollableListCell*> selected;
    listCtrl->getSelectedCells (selected);
    // The rebuild waits until this loop is done, because the collected cell pointers are still
    // being read here.
    for (int i = selected.size(); --i >= 0;)
        removeItemById (selected.getUnchecked (i)->getItemId());
    rebuildList (getSearchText());
    listCtrl->setViewPosition (view);
}

juce::String BrowserListComponent::getDisplayName (const BROWSER_DATA& item) const
{
    return BrowserListModel::getDisplayName (kind, item);
}

// Turns the stored items into cells: the model picks and numbers the rows, each row becomes a
// record, and the list control receives them all at once. Whatever changes the items or the filter
// has to end here for the change to show.
void BrowserListComponent::rebuildList (const juce::String& searchText)
{
    auto* list = currentList();
    if (list == nullptr || listCtrl == nullptr)
        return;
    const auto rows = BrowserListModel::rebuild (*list, kind, searchText, firstPresetNumber, showOnlyFavorites);
    juce::OwnedArray<SLC_ITEM> records;
    records.ensureStorageAllocated ((int) rows.size());
    // -1 means that no shown row is current. If item 7 is current but the search hides it, no row
    // sets this and nothing is selected below.
    int currentId = -1;
    for (const auto& row : rows)
    {
        auto* record = records.add (new SLC_ITEM());
        record->tooltip = row.item->path;
        record->id = row.item->id;
        record->text = row.numberText;
        record->subText = row.displayName;
        record->showIcon = row.item->favourite;
        // Browser rows only move, with the insert marker, whatever keys are held.
        record->dropKind1Allowed = true;
        record->dropKind2Allowed = false;
        record->dropKind3Allowed = false;
        record->dropPositionAllowed = true;
        // Runs after the standard fields are filled, so a decorator can override any of them.
        if (cellDecorator)
            cellDecorator (*row.item, *record);
        if (row.item->current)
            currentId = row.item->id;
    }
    listCtrl->setItems (records);
    // Only possible after setItems(), since the row to select has to exist first.
    if (currentId >= 0)
        listCtrl->selectItemById (currentId, true);
}

// Reorders the stored list itself, so the new order remains for later rebuilds.
void BrowserListComponent::sortItems (int mode)
{
    if (auto* list = currentList())
    {
        BrowserListModel::sortItems (*list, kind, mode);
        rebuildList (getSearchText());
    }
}

void BrowserListComponent::setShowOnlyFavorites (bool on)
{
    showOnlyFavorites = on;
    rebuildList (getSearchText());
}

void BrowserListComponent::markSelectedFavorites (int mode)
{
    if (listCtrl == nullptr)
        return;
    juce::Array<ScrollableListCell*> selected;
    listCtrl->getSelectedCells (selected);
    for (auto* cell : selected)
        if (auto* item = getItem (cell->getItemId()))
        {
            // Toggling works per item: with one marked and one unmarked item selected, mode 2
            // swaps them, while mode 1 marks both. Any other mode unmarks.
            item->favourite = mode == 2 ? ! item->favourite : mode == 1;
            cell->setShowIcon (item->favourite);
        }
    // Normally updating the icons is enough. With the favourites filter on, unmarked items have to
    // leave the list, so it is rebuilt by setting the same flag again.
    if (showOnlyFavorites)
    {
        const auto view = listCtrl->getViewPosition();
        setShowOnlyFavorites (true);
        listCtrl->setViewPosition (view);
    }
}

void BrowserListComponent::clearFavorites()
{
    if (listCtrl == nullptr)
        return;
    // Only the items shown now: those a search hides keep their mark.
    for (int i = 0; i < listCtrl->getNumCells(); ++i)
        if (auto* cell = listCtrl->getCell (i); cell != nullptr && cell->isFilled())
            if (auto* item = getItem (cell->getItemId()))
            {
                item->favourite = false;
                cell->setShowIcon (false);
            }
    // The rows just unmarked would all drop out under the filter, so it is switched off. This
    // rebuilds the list and therefore comes after the walk over the cells.
    if (showOnlyFavorites)
        setShowOnlyFavorites (false);
}

void BrowserListComponent::activateSelectedItem()
{
    if (listCtrl == nullptr || listCtrl->getNumSelectedCells() == 0 || (kind == BROWSER_KIND_NAM && ! namAuditionAllowed))
        return;
    auto* cell = listCtrl->getFirstSelectedCell();
    auto* item = cell != nullptr ? getItem (cell->getItemId()) : nullptr;
    // The path is tested first because juce::File expects an absolute one and asserts on others in
    // debug builds. A folder or a file deleted since the scan also ends here, leaving the previous
    // current item in place.
    if (item == nullptr || ! juce::File::isAbsolutePath (item->path) || ! juce::File (item->path).existsAsFile())
        return;
    // Sets the flag on one item and clears it on the rest, including those hidden by a search. The
    // list cannot be null here, as getItem() found an item in it.
    for (auto* other : *currentList())
        other->current = other == item;
    listCtrl->selectItemById (item->id, true);
    // Told last, so that the listener already finds the new current item and selection.
    if (listener != nullptr)
        listener->browserSelectionChanged();
}

// When nothing is selected, id is left untouched; read it only after a true result.
bool BrowserListComponent::getFirstSelectedId (int& id) const
{
    auto* cell = listCtrl != nullptr ? listCtrl->getFirstSelectedCell() : nullptr;
    if (cell == nullptr)
        return false;
    id = cell->getItemId();
    return true;
}

int BrowserListComponent::getItemCount (bool selectedOnly) const
{
    if (listCtrl == nullptr)
        return 0;
    // Counts cells, not stored items: with 40 items and a search that shows 5, the result is 5.
    return selectedOnly ? listCtrl->getNumSelectedCells() : listCtrl->getNumFilledCells();
}

juce::Array<const BROWSER_DATA*> BrowserListComponent::getSelectedItems() const
{
    juce::Array<const BROWSER_DATA*> out;
    if (listCtrl == nullptr)
        return out;
    // Walking the cells by index gives the items in displayed order. The pointers refer to the
    // stored items, so use them before the list is changed.
    for (int i = 0; i < listCtrl->getNumCells(); ++i)
        if (auto* cell = listCtrl->getCell (i); cell != nullptr && cell->isFilled() && cell->isSelected())
            if (auto* item = getItem (cell->getItemId()))
                out.add (item);
    return out;
}

void BrowserListComponent::clearCurrentItem()
{
    if (listCtrl != nullptr)
        listCtrl->clearCurrentCell();
    // The flags have to go as well as the highlight, or the next rebuildList() would select the
    // item again.
    if (auto* list = currentList())
        for (auto* item : *list)
            item->current = false;
}

//==============================================================================
void BrowserListComponent::scanPaths (const juce::StringArray& paths, bool append)
{
    if (chooser == nullptr || ! isValidBrowserKind (kind))
        return;
    const bool recurse = settings != nullptr ? settings->browserRecurseDirectories : true;
    chooser->openFor (kind, deviceInfo, paths, recurse, append);
}

void BrowserListComponent::appendScanResults()
{
    auto* list = currentList();
    if (chooser == nullptr || list == nullptr)
        return;
    // Remembers the dialog's sub-folder choice, which scanPaths() passes on at the next scan.
    if (settings != nullptr)
        settings->browserRecurseDirectories = chooser->isRecursive();
    // Has to precede taking the results, or the new items would be cleared too.
    if (! chooser->isAppend())
        clearItems();
    chooser->takeFoundItems (*list);
    // Empties the search and rebuilds, so an old search text cannot hide the new items.
    clearSearch (true);
}

//==============================================================================
void BrowserListComponent::setKind (int memoryKind, int firstNumber)
{
    // Both values are set before the rebuild, which reads them. The one-argument overload stores
    // the kind without rebuilding.
    kind = memoryKind;
    firstPresetNumber = firstNumber;
    rebuildList (getSearchText());
}

void BrowserListComponent::setEmptyInstructions (const juce::String& text)
{
    // Replaces the text only; font, colour and placement remain those last given to
    // setEmptyListText().
    emptyListText.text = text;
    if (listCtrl != nullptr)
        listCtrl->setEmptyMessage (text, emptyListText.font, emptyListText.colour, emptyListText.justification,
                                   emptyListText.bounds);
}

void BrowserListComponent::setEmptyListText (const juce::String& text, const juce::Font& font, juce::Colour colour,
                                             juce::Justification justification, juce::Rectangle<int> bounds)
{
    emptyListText = { text, font, colour, justification, bounds };
    if (listCtrl != nullptr)
        listCtrl->setEmptyMessage (text, font, colour, justification, bounds);
}

void BrowserListComponent::updateClearButton (bool forceHidden)
{
    if (clearButton == nullptr)
        return;
    // forceHidden wins over everything. Otherwise, with hideClearWhenEmpty the button needs some
    // search text; without it the button shows even for an empty search.
    clearButton->setVisible (! forceHidden && (! hideClearWhenEmpty || getSearchText().isNotEmpty()));
}

void BrowserListComponent::clearSearch (bool rebuild)
{
    // The text is emptied first because updateClearButton() reads it.
    if (searchField != nullptr)
        searchField->setDisplayText ({});
    updateClearButton (false);
    if (rebuild)
        rebuildList ({});
}

void BrowserListComponent::setSearchFocus (bool open)
{
    if (searchField == nullptr)
        return;
    if (open)
    {
        searchField->showTextEditor();
        updateClearButton (true);
    }
    else if (searchField->isEditing())
    {
        searchField->hideTextEditor();
    }
}

bool BrowserListComponent::isListFocused() const
{
    // Passing true also counts focus held by a child of the list control.
    return listCtrl != nullptr && (listCtrl->hasKeyboardFocus (true));
}

//==============================================================================
void BrowserListComponent::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (searchBackgroundColour);
    g.fillRect (0, 0, getWidth(), searchBarHeight);
}

void BrowserListComponent::resized()
{
    // Only the width follows the pane; the list control keeps its own height.
    if (listCtrl != nullptr)
        listCtrl->setSize (getWidth(), listCtrl->getHeight());
}

void BrowserListComponent::applyScaleFactor (bool apply)
{
    // The casts give the three parts one common pointer type for the loop. A part that was not
    // built stays null through the cast and is skipped.
    for (VYXResizableComponent* part : { static_cast<VYXResizableComponent*> (searchField.get()),
                                         static_cast<VYXResizableComponent*> (clearButton.get()),
                                         static_cast<VYXResizableComponent*> (listCtrl.get()) })
        if (part != nullptr)
            part->setScaleFactor (getScaleFactor(), apply);
}
