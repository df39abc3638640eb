/*
 * Carries out what the user does in the exchange browser: searching, filtering, choosing, paging,
 * auditioning and saving. Searches pass through searchExchange, which bundles the current inputs
 * for the client; the results come back through exchangeResultsChanged, which fills the table, the
 * tab count and the pagination. Each kind's page number and page size live in the client's
 * request, while search terms, choices and sort order are shared by both tabs. After a search the
 * callers move the pagination and refresh the texts that depend on it. The flag skipNextAudition
 * holds back one audition and is cleared by the code that honours it.
 */
#include "online/exchange/browser/TolmChange.h"

#include "device/link/framing/LinkUtilities.h"
#include "device/link/messages/DeviceModels.h"
#include "online/exchange/browser/TolmChangeDetailsComponent.h"
#include "online/exchange/table/TolmChangeTableListBox.h"
#include "platform/AlertService.h"
#include "platform/FileChooserService.h"
#include "settings/GlobalConfiguration.h"
#include "widgets/RectTextButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/builders/VYXPaginationComponent.h"

namespace
{
/** The down arrow of the symbol typeface, after the page size. */
const juce::String menuArrow = juce::String::charToString ((juce::juce_wchar) 0x00D6);

// The position matters: entry i becomes menu item i + 1, and that number is what the search inputs
// carry. Inserting or reordering entries changes the numbers handed to the client.
const char* const fieldEntries[] = { "All Fields", "Preset/Cab Name", "Description", "Author", "Band/Song/Player", "Genre" };
const char* const setupEntries[] = { "All Setups",     "Direct/FRFR",    "4-Cable Method",   "Power Amp + Cab",
                                     "FX Loop Parallel", "FX Loop Series", "Guitar Amp Input", "Other" };

/** The name the save chooser suggests for a file named by the service: its
    last path part only, legal as a file name, never a way out of the folder. */
juce::String suggestedFileName (const juce::String& serverName)
{
    // Cuts at both kinds of separator, whatever the platform: "a/b\c.syx" becomes "b\c.syx" and
    // then "c.syx". A name without separators passes whole, and one that ends in a separator gives
    // an empty string, for which saveToDisk suggests no file.
    auto name = serverName.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
    name = juce::File::createLegalFileName (name);
    // "." and ".." name the folder or its parent, not a file in it.
    return name == "." || name == ".." ? juce::String() : name;
}
} // namespace

//==============================================================================
// Searching.

ExchangeSearchInputs TolmChange::inputs()
{
    // Gathers a fresh snapshot for each search or download. The terms come from searchTerms, which
    // searchExchange refreshes from the editor, so a download carries the stored terms and not
    // text typed since.
    ExchangeSearchInputs in;
    in.terms = searchTerms;
    in.field = fieldChoice;
    in.setup = setupChoice;
    in.productModel = productModel;
    in.sortBy = lastSortBy;
    in.sortForwards = lastSortForwards;
    // Without a filter editor in the skin the filter already stored in the current kind's request
    // is passed on unchanged.
    in.filterText = filterEditor != nullptr ? filterEditor->getText() : client.getRequest (currentKind()).filterText;
    in.currentKind = currentKind();
    in.selectedRow = selectedRow();
    in.autoAudition = details != nullptr && details->isAutoAuditionOn();
    return in;
}

// The one way from the browser to a search in this code. It blocks until the client returns, and a
// negative page is refused before anything changes.
void TolmChange::searchExchange (int pageNumber, ExchangeKind kind, bool selectFirst)
{
    if (pageNumber < 0)
        return;
    juce::MouseCursor::showWaitCursor();
    // Must come before inputs(), which copies searchTerms. The editor is read even while hidden,
    // so text left there by Escape still counts in the next search.
    if (searchEditor != nullptr)
        searchTerms = searchEditor->getText();
    client.searchExchange (pageNumber, kind, selectFirst, inputs());
    juce::MouseCursor::hideWaitCursor();
}

// Called by the client when a kind has new results, which need not be the kind of the tab on show.
void TolmChange::exchangeResultsChanged (ExchangeKind kind, bool selectFirst)
{
    if (auto* table = getTable (kind))
    {
        // Held while the table takes the results, so that they cannot change under it by way of
        // code that honours the same lock.
        const juce::ScopedLock lock (client.getResultsLock());
        table->setResults (client.getResults (kind), selectFirst);
    }
    const auto total = client.getTotalResults (kind);
    if (auto* count = label (kind == exchangeCabs ? "labelTabNumCabs" : "labelTabNumPresets"))
        count->setText ("(" + juce::String (total) + ")", juce::dontSendNotification);
    if (pagination != nullptr)
    {
        const auto currentTotal = client.getTotalResults (currentKind());
        const auto perPage = client.getRequest (kind).itemsPerPage;
        // For "All" the total itself is passed as the page size, which makes a single page: 47
        // results at 47 per page.
        pagination->setItemCount (currentTotal, perPage == ExchangeRequest::allPerPage ? currentTotal : perPage);
        // A new page count renumbers the page buttons, or they keep the
        // numbers (and the places) of the count before.
        paginationTo (pagination->getCurrentPage());
    }
    // From now on a new page size searches again at once; before this, chooseItemsPerPage just
    // stores it.
    hasSearched = true;
}

void TolmChange::searchBothTabs()
{
    // The tab on show is searched last, so the pagination, which both searches update, ends with
    // that tab's total and page size.
    const auto current = currentKind();
    searchExchange (1, current == exchangeCabs ? exchangePresets : exchangeCabs, true);
    searchExchange (1, current, true);
    // The pagination still stands on its former page after the searches. It has to move before
    // updatePageLabel, which works out the position from the pagination's page.
    paginationTo (1);
    updatePageLabel();
}

//==============================================================================
// The search box and the filter.

void TolmChange::showEditorInsteadOfLabel (juce::TextEditor* editor, const char* labelName, const char* clearName,
                                           bool showEditor)
{
    // Without an editor the label stays visible, or the field would show nothing at all.
    if (editor == nullptr)
        return;
    for (auto* name : { labelName, clearName })
        if (auto* widget = findWidget (name))
            widget->setVisible (! showEditor);
    // Shown before the focus is asked for, since juce gives keyboard focus only to a component
    // that is showing.
    editor->setVisible (showEditor);
    if (showEditor)
        editor->grabKeyboardFocus();
}

void TolmChange::openSearchEditor()
{
    showEditorInsteadOfLabel (searchEditor, "labelSearchText", "labelClearSearchText", true);
}

// An empty text shows the placeholder in its own colour. The placeholder exists only in the label,
// so it never reaches the search terms, which come from the editor.
void TolmChange::setSearchLabelText (const juce::String& text)
{
    auto* searchLabel = label ("labelSearchText");
    if (searchLabel == nullptr)
        return;
    const bool empty = text.isEmpty();
    searchLabel->setText (empty ? searchPlaceholder : text, juce::dontSendNotification);
    searchLabel->setNormalTextColour (empty ? searchPlaceholderColour : searchTextColour);
}

void TolmChange::leaveSearchEditor (bool search)
{
    // Hiding the editor below takes its focus, and the focus-lost callback leads back here; the
    // visibility test ends that second pass, so Return does not handle the text twice.
    if (searchEditor == nullptr || ! searchEditor->isVisible())
        return;
    setSearchLabelText (searchEditor->getText());
    showEditorInsteadOfLabel (searchEditor, "labelSearchText", "labelClearSearchText", false);
    if (search)
        searchBothTabs();
}

// Empties editor and label without searching; the results on show stay until the next search.
void TolmChange::clearSearchText()
{
    if (searchEditor != nullptr)
        searchEditor->setText ({}, false);
    setSearchLabelText ({});
}

void TolmChange::openFilterEditor()
{
    showEditorInsteadOfLabel (filterEditor, "labelFilterText", "labelClearFilterText", true);
}

void TolmChange::setFilterLabelText (const juce::String& text)
{
    if (auto* filterLabel = label ("labelFilterText"))
    {
        filterLabel->setText (text, juce::dontSendNotification);
        filterLabel->setNormalTextColour (filterTextColour);
    }
}

void TolmChange::leaveFilterEditor()
{
    if (filterEditor == nullptr)
        return;
    const auto text = filterEditor->getText();
    setFilterLabelText (text);
    // Hiding the editor takes its focus, which applies the filter; a hidden
    // editor that never had the focus applies it here.
    showEditorInsteadOfLabel (filterEditor, "labelFilterText", "labelClearFilterText", false);
    // Safe to repeat after the focus callback, because lastFilterText already equals the text once
    // the filter has been applied.
    applyFilterIfChanged();
}

// The text is remembered before the search starts, so any later call with the same text does
// nothing. Typing "lead" over an empty filter searches once, however many of Return, hiding and
// focus loss report it.
void TolmChange::applyFilterIfChanged()
{
    if (filterEditor == nullptr || filterEditor->getText() == lastFilterText)
        return;
    lastFilterText = filterEditor->getText();
    applyFilterChange();
}

// Searches without comparing, even if the filter was already empty. lastFilterText is cleared as
// well, so that typing the old filter again counts as a change.
void TolmChange::clearFilterText()
{
    if (filterEditor != nullptr)
        filterEditor->setText ({}, false);
    setFilterLabelText ({});
    lastFilterText.clear();
    applyFilterChange();
}

// The filter is part of the search inputs, so a change means a new search of the current tab. It
// starts on page 1 because the former page may not exist in the filtered results.
void TolmChange::applyFilterChange()
{
    searchExchange (1, exchangeCurrentKind, true);
    paginationTo (1);
}

void TolmChange::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    if (&editor == searchEditor)
        leaveSearchEditor (true);
    else if (&editor == filterEditor)
        leaveFilterEditor();
}

// Escape does not bring back the former text. In the search box it closes the editor without
// searching; in the filter it acts like Return.
void TolmChange::textEditorEscapeKeyPressed (juce::TextEditor& editor)
{
    if (&editor == searchEditor)
        leaveSearchEditor (false);
    else if (&editor == filterEditor)
        leaveFilterEditor();
}

void TolmChange::textEditorFocusLost (juce::TextEditor& editor)
{
    if (&editor == searchEditor)
        leaveSearchEditor (false);
    else if (&editor == filterEditor)
    {
        // Still visible means the focus went elsewhere by a click or a key, and the editor has to
        // be closed. If it is already hidden, leaveFilterEditor is what hid it.
        if (editor.isVisible())
            leaveFilterEditor();
        applyFilterIfChanged();
    }
}

//==============================================================================
// The choosers and the page size.

juce::PopupMenu TolmChange::makeFieldMenu() const
{
    juce::PopupMenu menu;
    for (int i = 0; i < (int) std::size (fieldEntries); ++i)
        menu.addItem (i + 1, fieldEntries[i], true, false);
    return menu;
}

juce::PopupMenu TolmChange::makeSetupMenu() const
{
    juce::PopupMenu menu;
    for (int i = 0; i < (int) std::size (setupEntries); ++i)
        menu.addItem (i + 1, setupEntries[i], true, false);
    return menu;
}

juce::PopupMenu TolmChange::makeProductMenu() const
{
    // Here the item id is the model number itself, which chooseProduct takes back as it is. Models
    // without a name are left out.
    juce::PopupMenu menu;
    for (auto model : productList)
        if (const auto name = deviceModelName (model); name.isNotEmpty())
            menu.addItem (model, name, true, false);
    return menu;
}

void TolmChange::showChooserMenu (const juce::PopupMenu& menu, VYXLabelComponent* at, void (TolmChange::*take) (int))
{
    // With no label to open at, or no entries, no menu is shown and the choice stays as it was.
    // Otherwise the result goes straight to the take method, dismissed or not, so each take method
    // must ignore 0.
    if (at == nullptr || menu.getNumItems() == 0)
        return;
    (this->*take) (showMenu (menu, *at));
}

void TolmChange::fillFieldList()
{
    showChooserMenu (makeFieldMenu(), label ("labelSearchFields"), &TolmChange::chooseField);
}

void TolmChange::fillSetupList()
{
    showChooserMenu (makeSetupMenu(), label ("labelSearchSetups"), &TolmChange::chooseSetup);
}

void TolmChange::fillProductList()
{
    showChooserMenu (makeProductMenu(), label ("labelSearchProducts"), &TolmChange::chooseProduct);
}

void TolmChange::takeChoice (int item, juce::int32& choice, const juce::StringArray& entries, const char* labelName)
{
    // 0 is a dismissed menu; the items count from 1.
    if (item < 1 || item > entries.size())
        return;
    // Stored as counted in the menu, while the array counts from 0: field item 3 stores 3 and
    // shows entries[2], "Description". The choice is kept even when the skin has no label, and it
    // takes effect with the next search.
    choice = item;
    if (auto* l = label (labelName))
        l->setText (entries[item - 1], juce::dontSendNotification);
}

void TolmChange::chooseField (int item)
{
    takeChoice (item, fieldChoice, juce::StringArray (fieldEntries, (int) std::size (fieldEntries)), "labelSearchFields");
}

void TolmChange::chooseSetup (int item)
{
    takeChoice (item, setupChoice, juce::StringArray (setupEntries, (int) std::size (setupEntries)), "labelSearchSetups");
}

void TolmChange::chooseProduct (int item)
{
    const auto name = deviceModelName (item);
    // Takes only a model that is in the product list and has a name, the same condition by which
    // makeProductMenu offers it.
    if (item == 0 || ! productList.contains (item) || name.isEmpty())
        return;
    productModel = item;
    if (auto* l = label ("labelSearchProducts"))
        l->setText (name, juce::dontSendNotification);
}

// Built on first use and kept. The item ids are the page sizes themselves, so the chosen id goes
// to chooseItemsPerPage without a lookup.
juce::PopupMenu& TolmChange::itemsPerPageMenu()
{
    if (pageSizeMenu == nullptr)
    {
        pageSizeMenu = std::make_unique<juce::PopupMenu>();
        for (int n : { 15, 30, 50, 100, 200 })
            pageSizeMenu->addItem (n, juce::String (n), true, false);
        pageSizeMenu->addItem (ExchangeRequest::allPerPage, "All", true, false);
    }
    return *pageSizeMenu;
}

void TolmChange::fillItemsPerPageList()
{
    // The painted button is preferred over the drop-down when the skin names both.
    juce::Component* at = pageSizeButton != nullptr ? static_cast<juce::Component*> (pageSizeButton) : pageSizeDropDown;
    if (at == nullptr)
        return;
    const int chosen = showMenu (itemsPerPageMenu(), *at);
    if (chosen != 0)
        chooseItemsPerPage (chosen);
}

// Changes the current tab's page size and keeps the selected result selected, by turning its row
// into a position in the whole list and back into a page and row.
void TolmChange::chooseItemsPerPage (int n)
{
    auto& request = client.getRequest (currentKind());
    const int page = pagination != nullptr ? pagination->getCurrentPage() : 1;
    // Row 4 on page 3 at 15 per page is position 4 + 2 * 15 = 34. At 30 per page that is page 34 /
    // 30 + 1 = 2 and row 34 - 30 = 4; for "All" it is page 1, row 34. This must be read before
    // itemsPerPage is overwritten.
    const int position = currentTable != nullptr ? selectedRow() + (page - 1) * request.itemsPerPage : 0;
    request.itemsPerPage = n;
    request.pageNumber = n == ExchangeRequest::allPerPage ? 1 : position / n + 1;
    setItemsPerPageLabel (n);
    // Nothing has been searched yet, so the stored size and the label are enough; the first search
    // uses them.
    if (! hasSearched)
        return;
    // The same result stays selected, so with "Auto" on one audition is held back. The flag is
    // cleared at the next table event or by auditionSelected.
    if (details != nullptr && details->isAutoAuditionOn())
        skipNextAudition = true;
    juce::MouseCursor::showWaitCursor();
    const int newPage = request.pageNumber;
    // The first row is not selected here, because the row worked out above is selected next.
    searchExchange (newPage, exchangeCurrentKind, false);
    selectRow (position - n * (newPage - 1));
    if (n == 15)
        scrollTableToTop();
    updateDetails();
    updatePageLabel();
    paginationTo (newPage);
    juce::MouseCursor::hideWaitCursor();
}

void TolmChange::setItemsPerPageLabel (juce::int32 n)
{
    showPageSizeDisplay (n);
}

void TolmChange::showPageSizeDisplay (juce::int32 n)
{
    const auto text = n < 2 ? juce::String ("All") : juce::String (n);
    // Numbers shorter than three digits get a second space before the arrow: 15 takes two, 100
    // takes one.
    if (pageSizeButton != nullptr)
        static_cast<VYXEffectParam&> (*pageSizeButton)
            .setName (text + (juce::String (n).length() < 3 ? "  " : " ") + menuArrow);
    if (pageSizeDropDown != nullptr)
        pageSizeDropDown->setMasterLabelText (text);
}

//==============================================================================
// Selection, paging and the tables' events.

int TolmChange::selectedRow() const
{
    // A missing table reads as -1, the same as a table without a selection, so callers need one
    // test for both.
    return currentTable != nullptr ? currentTable->getSelectedRow() : -1;
}

void TolmChange::selectRow (int row)
{
    if (currentTable != nullptr)
        currentTable->selectRow (row);
}

void TolmChange::scrollTableToTop()
{
    if (currentTable != nullptr)
        currentTable->setVerticalPosition (0.0);
}

void TolmChange::paginationTo (int page)
{
    if (pagination != nullptr)
        pagination->setCurrentPage (page);
}

// Follows the current table's last event. A click refreshes the texts, a double click also
// auditions, and a new sort order searches again; other events do nothing.
void TolmChange::handleTableEvent()
{
    if (currentTable == nullptr)
        return;
    const bool autoOn = details != nullptr && details->isAutoAuditionOn();
    const int event = currentTable->getLastEvent();
    if (event == tableEventClicked)
    {
        updateDetails();
        updatePageLabel();
    }
    else if (event == tableEventDoubleClicked)
    {
        updateDetails();
        updatePageLabel();
        // Returns right after this, so that a double click with "Auto" on does not go on to a
        // second audition below.
        auditionSelected();
        return;
    }
    else if (event == tableEventSortChanged)
    {
        // Sorting is left to the exchange, since the table holds one page and not the whole
        // result. The key is stored for later searches of both tabs, and the new order starts on
        // page 1.
        currentTable->getSortKey (lastSortBy, lastSortForwards);
        searchExchange (1, exchangeCurrentKind, true);
        paginationTo (1);
    }
    else
        return;

    // A set flag uses up this event and is cleared, even with "Auto" off, so it cannot suppress a
    // later one.
    if (autoOn && ! skipNextAudition)
        auditionSelected();
    else if (skipNextAudition)
        skipNextAudition = false;
}

// Picks the client's download by tab and passes the selected row along in the inputs. On false,
// the callers here stop without sending or saving.
bool TolmChange::downloadSelected (juce::MemoryBlock& data, juce::String& fileName)
{
    return currentTab == 1 ? client.downloadCab (data, fileName, inputs()) : client.downloadPreset (data, fileName, inputs());
}

void TolmChange::auditionSelected()
{
    // Used once: the skipped call clears the flag and the next one goes through, whether it came
    // from a table event or the AUDITION button.
    if (skipNextAudition)
    {
        skipNextAudition = false;
        return;
    }
    juce::MemoryBlock data;
    juce::String fileName;
    if (! downloadSelected (data, fileName))
        return;
    // Locked before the delivery, which enables the browser again at once
    // when nothing could be queued.
    setControlsEnabled (false);
    // A cab goes to the scratchpad chosen in the pane, counted from 0, or to the first when there
    // is no pane. A preset has no such target.
    if (currentTab == 1)
        sendCabToDevice (data, true, details != nullptr ? details->getAuditionScratchpad() : (juce::uint16) 0);
    else
        sendPresetToDevice (data, true);
}

// Carries out the button code stored by the pane. Previous and Next move within the page first and
// fetch another page only at its edge.
void TolmChange::handleDetailsEvent()
{
    if (details == nullptr)
        return;
    const auto kind = currentKind();
    auto& request = client.getRequest (kind);
    const int row = selectedRow();
    switch (details->getLastEvent())
    {
        case detailsEventPrevious:
        {
            if (row > 0)
                return selectRow (row - 1);
            if (row < 0)
                return;
            // Reached on row 0. On page 1 the number would fall to 0, so it is set back and
            // nothing is searched.
            if (--request.pageNumber <= 0)
            {
                request.pageNumber = 1;
                return;
            }
            juce::MouseCursor::showWaitCursor();
            searchExchange (request.pageNumber, exchangeCurrentKind, true);
            paginationTo (request.pageNumber);
            // Going back from the first row continues at the last row of the page before. That
            // page is a full one, since just the last page can be shorter: at 15 per page the row
            // is 14.
            selectRow (request.itemsPerPage - 1);
            if (request.itemsPerPage == 15)
                scrollTableToTop();
            updatePageLabel();
            juce::MouseCursor::hideWaitCursor();
            return;
        }
        case detailsEventNext:
        {
            const int rows = client.getRecords (kind).size();
            // With nothing selected the row is -1, so Next selects the first row if there are any
            // records.
            if (row < rows - 1)
                return selectRow (row + 1);
            const auto total = client.getTotalResults (kind);
            // Rounds up for a partly filled last page: 47 results at 15 are 47 / 15 = 3 pages plus
            // one for the remaining 2, and 45 results are exactly 3. No results give 0 pages, so
            // the test below stops there.
            const int pages = request.itemsPerPage == ExchangeRequest::allPerPage
                                  ? 1
                                  : total / request.itemsPerPage + (total % request.itemsPerPage > 0 ? 1 : 0);
            if (request.pageNumber >= pages)
                return;
            ++request.pageNumber;
            juce::MouseCursor::showWaitCursor();
            // Selects the first row of the new page, which continues the walk through the results.
            // The pagination then moves before the label is written, as the label counts from its
            // page.
            searchExchange (request.pageNumber, exchangeCurrentKind, true);
            paginationTo (request.pageNumber);
            updatePageLabel();
            juce::MouseCursor::hideWaitCursor();
            return;
        }
        case detailsEventAudition:
            return auditionSelected();
        // Downloads the selected file again for saving; data from an earlier audition is not kept
        // here.
        case detailsEventSaveToDisk:
        {
            juce::MemoryBlock data;
            juce::String fileName;
            if (downloadSelected (data, fileName))
                currentTab == 1 ? saveCabToDisk (data, fileName) : savePresetToDisk (data, fileName);
            return;
        }
        // Sends with audition false, and passes 0 as the scratchpad for a cab, whatever target the
        // pane shows. skipNextAudition is not consulted.
        case detailsEventSaveToDevice:
        {
            juce::MemoryBlock data;
            juce::String fileName;
            if (! downloadSelected (data, fileName))
                return;
            if (currentTab == 1)
                sendCabToDevice (data, false, 0);
            else
                sendPresetToDevice (data, false);
            return;
        }
        default:
            return;
    }
}

//==============================================================================
// Saving to disk.

void TolmChange::savePresetToDisk (const juce::MemoryBlock& data, const juce::String& fileName)
{
    saveToDisk (data, fileName, "Save Preset to Disk");
}

void TolmChange::saveCabToDisk (const juce::MemoryBlock& data, const juce::String& fileName)
{
    saveToDisk (data, fileName, "Save Cab to Disk");
}

// Both kinds share this path and differ in the title. The chooser blocks until the user decides.
void TolmChange::saveToDisk (const juce::MemoryBlock& data, const juce::String& fileName, const juce::String& title)
{
    juce::String folder = settings != nullptr ? settings->mruDirectory : juce::String();
    // Takes the folder by reference and may replace it, so the chooser has a folder to start in
    // even without settings.
    useDocumentsFolderIfMissing (folder);

    platform::FileChooserService::Request request;
    request.mode = platform::FileChooserService::Mode::saveFile;
    request.title = title;
    const auto suggested = suggestedFileName (fileName);
    // An unusable name opens the folder alone and leaves the naming to the user.
    request.initial = suggested.isEmpty() ? juce::File (folder) : juce::File (folder).getChildFile (suggested);
    request.patterns = "*.syx";
    const auto chosen = platform::FileChooserService::get().choose (request);
    if (chosen.isEmpty())
        return;

    auto file = chosen.getFirst();
    // The extension is appended and not exchanged: "tone" becomes "tone.syx" and "tone.txt"
    // becomes "tone.txt.syx", while "TONE.SYX" stays as it is.
    if (! file.getFileName().endsWithIgnoreCase (".syx"))
        file = file.getSiblingFile (file.getFileName() + ".syx");
    const auto error = saveDataToFile (file, data);
    // An empty string means the data was written. On an error the user is told, and the remembered
    // folder stays the former one.
    if (error.isNotEmpty())
    {
        platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, "Tolm-Change", error);
        return;
    }
    // Remembers the folder of the file just saved, with a trailing separator, as the start for the
    // next save.
    if (settings != nullptr)
        settings->mruDirectory = file.getParentDirectory().getFullPathName() + juce::File::getSeparatorString();
}

//==============================================================================
// The texts that follow the selection.

void TolmChange::updateDetails()
{
    if (details == nullptr || currentTable == nullptr)
        return;
    const auto& records = client.getRecords (currentKind());
    const int row = selectedRow();
    // No selection (-1) or a row beyond the records clears the pane, so that it does not go on
    // showing a result that is no longer selected.
    if (row < 0 || row >= records.size())
        details->clearDetails();
    else
        details->showDetails (records[row], currentTab);
}

// Writes the selected result's position in the whole list and not in the page.
void TolmChange::updatePageLabel()
{
    if (currentTable == nullptr || details == nullptr)
        return;
    const auto kind = currentKind();
    const auto total = client.getTotalResults (kind);
    if (total <= 0)
        return details->setItemIndexText ("0 of 0");
    int count = 0;
    {
        // The lock covers just the count; the text is built after it is released. Results that are
        // not an array count as 0 rows.
        const juce::ScopedLock lock (client.getResultsLock());
        if (const auto* results = client.getResults (kind).getArray())
            count = results->size();
    }
    const int row = selectedRow();
    // There are results but no valid row, so the text is left blank and no position is claimed.
    if (row < 0 || row >= count)
        return details->setItemIndexText ({});
    const int page = pagination != nullptr ? pagination->getCurrentPage() : 1;
    // Row 4 on page 3 at 15 per page gives 4 + 2 * 15 + 1 = 35, as in "35 of 47". With "All" the
    // page is 1, so the position is the row plus 1.
    details->setItemIndexText (juce::String (row + (page - 1) * client.getRequest (kind).itemsPerPage + 1) + " of "
                               + juce::String (total));
}
