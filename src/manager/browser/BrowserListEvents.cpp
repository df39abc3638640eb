// The browser list's events and commands: the list control's, search
// field's and scan dialog's change messages, keys, the context menu, drops
// of rows and files, "Open...", "Save As..." (a bank) and "Show in Folder".
#include "manager/browser/BrowserListComponent.h"

#include "device/link/framing/LinkUtilities.h"
#include "files/nam/NamModel.h"
#include "platform/RegularFile.h"
#include "manager/browser/BrowserChooserDlg.h"
#include "manager/browser/scan/BrowserListModel.h"
#include "model/vocabulary/CommandId.h"
#include "platform/AlertService.h"
#include "platform/FileChooserService.h"
#include "platform/Launcher.h"
#include "settings/GlobalConfiguration.h"
#include "settings/LanguageFile.h"
#include "skin/CommandTableMenu.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/list/ScrollableListCell.h"
#include "widgets/list/VyxScrollableListCtrl.h"

namespace
{
// saveAsBank refuses a list longer than this unless Shift is held: 128 entries pass, 129 stop with
// a warning.
constexpr int maxBankEntries = 128;
const char* const notSupportedDragText = "Dragging from the memory locations to the Browser is not currently supported.";

// The fallback is put into the string before the lookup, so a null language file still yields a
// usable text.
juce::String languageText (const LanguageFile* language, LanguageTextId id, const char* fallback)
{
    juce::String text (fallback);
    if (language != nullptr)
        language->getText (id, text);
    return text;
}
} // namespace

void BrowserListComponent::showWarning (const juce::String& text) const
{
    platform::AlertService::get().showAlert (platform::AlertService::Icon::warning, text);
}

//==============================================================================
void BrowserListComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The scan dialog is recognised by identity and handled first. Its results are taken over only
    // on OK, and before onScanClosed runs, while the callback itself is called for every status so
    // that its owner also learns of a cancelled scan.
    if (chooser != nullptr && source == chooser.getComponent())
    {
        const auto status = chooser->getStatus();
        if (status == BrowserChooserDlg::statusOk)
            appendScanResults();
        if (onScanClosed)
            onScanClosed (status);
        return;
    }
    // A change message carries no details, so the event code is fetched from the sender when the
    // message arrives.
    if (listCtrl != nullptr && source == listCtrl.get())
        listEvent (listCtrl->getLastEvent());
    else if (searchField != nullptr && source == searchField.get())
        searchEvent (searchField->getChangeCode());
}

void BrowserListComponent::listEvent (int code)
{
    // Decides whether the list gets the keyboard focus once the event is handled. An unknown code
    // returns from the switch and leaves the focus alone.
    bool takeFocus = true;
    switch (code)
    {
        // A click or a changed selection activates the item only while auto audition is on;
        // activateEvent does so regardless of that setting.
        case VyxScrollableListCtrl::clickEvent:
        case VyxScrollableListCtrl::selectionChangedEvent:
            if (autoAudition)
                activateSelectedItem();
            break;
        case VyxScrollableListCtrl::activateEvent: activateSelectedItem(); break;
        // All three row drops go to reorderByDrop, which acts on rowsDroppedEvent alone and
        // ignores the other two codes.
        case VyxScrollableListCtrl::rowsDroppedKind2Event:
        case VyxScrollableListCtrl::rowsDroppedEvent:
        case VyxScrollableListCtrl::rowsDroppedKind3Event: reorderByDrop (code); break;
        case VyxScrollableListCtrl::filesDroppedOnCellEvent:
        case VyxScrollableListCtrl::filesDroppedOnListEvent:
        {
            juce::StringArray paths;
            if (code == VyxScrollableListCtrl::filesDroppedOnCellEvent)
            {
                // For a drop on a cell the paths are kept by the cell and not by the list. If
                // there is no cell at the target index, paths stays empty and is still passed on.
                if (auto* cell = listCtrl->getCell (listCtrl->getDropTargetIndex()))
                    paths = cell->getDroppedFiles();
            }
            else
            {
                paths = listCtrl->getDroppedFiles();
            }
            // Shift is read now, while the event is handled, and selects adding to the list. The
            // focus is left wherever the drop handling put it, since that may have opened a
            // warning or started a scan.
            handleDroppedFiles (paths, juce::ModifierKeys::currentModifiers.isShiftDown());
            takeFocus = false;
            break;
        }
        case VyxScrollableListCtrl::contextMenuEvent: takeFocus = showContextMenu(); break;
        case VyxScrollableListCtrl::actionEvent: markSelectedFavorites (2); break;
        default: return;
    }
    // JUCE expects a component to be showing when it grabs the focus, hence the test.
    if (takeFocus && listCtrl->isShowing())
        listCtrl->grabKeyboardFocus();
}

// Code 10 applies the search by rebuilding the list with the field's text. Code 1 only updates the
// clear button and returns, so the focus stays out of the list and typing can go on. Any other
// code leaves the rows as they are but still moves the focus to the list.
void BrowserListComponent::searchEvent (int code)
{
    if (code == 10)
    {
        rebuildList (getSearchText());
        updateClearButton (false);
    }
    else if (code == 1)
    {
        updateClearButton (true);
        return;
    }
    else
    {
        updateClearButton (false);
    }
    if (listCtrl != nullptr && listCtrl->isShowing())
        listCtrl->grabKeyboardFocus();
}

void BrowserListComponent::buttonClicked (juce::Button* button)
{
    if (button != clearButton.get())
        return;
    clearSearch (true);
    if (listCtrl != nullptr && listCtrl->isShowing())
        listCtrl->grabKeyboardFocus();
}

bool BrowserListComponent::keyPressed (const juce::KeyPress& key)
{
    // isKeyCode ignores modifiers, so Shift+Delete works like Delete. With nothing selected the
    // key is not consumed and JUCE offers it to the parent components.
    if ((key.isKeyCode (juce::KeyPress::deleteKey) || key.isKeyCode (juce::KeyPress::backspaceKey))
        && getItemCount (true) > 0)
    {
        clearSelectedEntries();
        return true;
    }
    // This comparison includes the modifiers, so plain F3 is not taken. A text character of 0
    // matches whatever character the key press carries.
    if (key == juce::KeyPress (juce::KeyPress::F3Key, juce::ModifierKeys::shiftModifier, 0))
    {
        setSearchFocus (true);
        return true;
    }
    return false;
}

//==============================================================================
juce::PopupMenu BrowserListComponent::buildContextMenu() const
{
    juce::PopupMenu menu;
    if (commandTable == nullptr)
        return menu;
    const int selected = getItemCount (true);
    // A separator row is only remembered and is added right before the next entry that is kept, so
    // none appears at the top, at the end or twice in a row. The rows separator, A, separator, a
    // skipped entry, separator, B give A, one separator, B.
    bool entryBefore = false, separatorPending = false;
    // The table carries no length: the walk stops at the row whose id is commandTableEnd, so every
    // table passed in needs that last row.
    for (auto* row = commandTable; row->commandId != commandTableEnd; ++row)
    {
        const int id = row->commandId;
        if (id == commandTableSeparator)
        {
            separatorPending = entryBefore;
            continue;
        }
        // Skipped rows leave entryBefore and separatorPending untouched, so a group that loses all
        // its entries leaves no separator of its own.
        if (isCommandTableMarker (id) || (id == CMD_BROWSER_AUDITION && kind == BROWSER_KIND_NAM && ! namAuditionAllowed))
            continue;
        // Audition and "Show in Folder" need exactly one selected entry, the others at least one.
        // With three selected, marking favourites is enabled and audition is greyed out.
        const bool enabled = (id == CMD_BROWSER_AUDITION || id == CMD_BROWSER_SHOW_IN_FOLDER) ? selected == 1 : selected > 0;
        if (separatorPending)
            menu.addSeparator();
        separatorPending = false;
        juce::PopupMenu::Item item (row->text);
        item.itemID = id;
        item.isEnabled = enabled;
        if (shortcutText)
            item.shortcutKeyDescription = shortcutText (id);
        menu.addItem (item);
        entryBefore = true;
    }
    return menu;
}

bool BrowserListComponent::showContextMenu()
{
    const auto menu = buildContextMenu();
    int chosen = 0;
    // A showMenu callback, when set, takes the place of the popup and returns the chosen id. The
    // popup returns 0 when it is closed without a choice, the same value chosen starts with.
    if (showMenu)
    {
        chosen = showMenu (menu);
    }
    else
    {
        // The menu is const, so the look and feel is set on a copy.
        auto shown = menu;
        shown.setLookAndFeel (popupLookAndFeel);
        chosen = shown.show();
    }
    runMenuCommand (chosen);
    // The result is listEvent's takeFocus: the list gets the focus back after the menu, whether or
    // not a command was chosen.
    return true;
}

void BrowserListComponent::runMenuCommand (int commandId)
{
    switch (commandId)
    {
        // The argument is the mode: 1 marks, 0 unmarks and 2 toggles, which is also what
        // actionEvent in listEvent uses.
        case CMD_BROWSER_MARK_FAVORITES: markSelectedFavorites (1); break;
        case CMD_BROWSER_UNMARK_FAVORITES: markSelectedFavorites (0); break;
        case CMD_BROWSER_TOGGLE_FAVORITES: markSelectedFavorites (2); break;
        case CMD_BROWSER_AUDITION: activateSelectedItem(); break;
        case CMD_BROWSER_CLEAR_SELECTED_ENTRIES: clearSelectedEntries(); break;
        case CMD_BROWSER_SHOW_IN_FOLDER: showSelectedInFolder(); break;
        default: break;
    }
}

//==============================================================================
void BrowserListComponent::reorderByDrop (int eventCode)
{
    // Moves the dragged rows next to the row they were dropped on. The list control reports cell
    // indexes, while the model moves items by id, so the indexes are translated first.
    auto* list = currentList();
    if (list == nullptr || listCtrl == nullptr || eventCode != VyxScrollableListCtrl::rowsDroppedEvent)
        return;
    juce::Array<int> rows;
    int target = -1;
    // No rows of this list were dragged. The user is told only if the drag came from a known
    // component; otherwise the drop is ignored silently.
    if (! listCtrl->getDraggedRows (rows, target))
    {
        if (listCtrl->getDropSourceComponent() != nullptr)
            showWarning (notSupportedDragText);
        return;
    }
    // Position 1 inserts before the target row and 2 after it; any other position is no place to
    // insert.
    const int position = listCtrl->getDropPosition();
    if (position != 1 && position != 2)
        return;
    auto* targetCell = listCtrl->getCell (target);
    if (targetCell != nullptr && targetCell->isFilled())
    {
        juce::Array<int> ids;
        for (auto row : rows)
            if (auto* cell = listCtrl->getCell (row); cell != nullptr && cell->isFilled())
                ids.add (cell->getItemId());
        // A selection dropped on one of its own rows has no target to move to, so the order stays
        // and no rebuild is needed.
        if (ids.contains (targetCell->getItemId()))
            return;
        BrowserListModel::moveItems (*list, ids, targetCell->getItemId(), position == 2);
    }
    // Renumbers the rows under the current search. A drop on an empty cell moves nothing but also
    // ends here.
    rebuildList (getSearchText());
}

void BrowserListComponent::handleDroppedFiles (const juce::StringArray& dropped, bool append)
{
    // Sorted on a copy and with case respected, so "B.syx" is passed to the scan before "a.syx".
    auto paths = dropped;
    paths.sort (false);
    // A single .nam file dropped on the NAM list is parsed here first, so that a model of the
    // wrong architecture gets its own message and no scan starts.
    if (kind == BROWSER_KIND_NAM && paths.size() == 1 && juce::File::isAbsolutePath (paths[0]))
    {
        const juce::File file (paths[0]);
        if (file.getFileExtension().equalsIgnoreCase (".nam"))
        {
            juce::MemoryBlock text;
            auto model = std::make_unique<NamModelData>();
            int code = 0;
            // Only the notA2Model error stops the drop. A file that parses, cannot be read within
            // the size limit or fails in another way goes on to scanPaths, which handles it like
            // any other path.
            if (platform::readRegularFile (file, (size_t) NamModel::maxNamFileSize, text)
                && ! NamModel::parseNamJson (static_cast<const char*> (text.getData()), text.getSize(), *model, &code)
                && code == NamModel::notA2Model)
            {
                showWarning (makeNotNamA2Message (file));
                return;
            }
        }
    }
    scanPaths (paths, append);
}

bool BrowserListComponent::isInterestedInDragSource (const SourceDetails& details)
{
    // JUCE calls itemDropped only for drags accepted here. Accepting these descriptions is what
    // lets the pane answer such a drop with a warning.
    return acceptedDragDescriptions.contains (details.description.toString());
}

void BrowserListComponent::itemDropped (const SourceDetails&)
{
    showWarning (notSupportedDragText);
}

//==============================================================================
void BrowserListComponent::showSelectedInFolder()
{
    if (listCtrl == nullptr)
        return;
    juce::Array<ScrollableListCell*> selected;
    listCtrl->getSelectedCells (selected);
    // One folder is opened per selected row, although the context menu enables the command for a
    // single row only. Items without an absolute path are skipped.
    for (auto* cell : selected)
        if (auto* item = getItem (cell->getItemId()); item != nullptr && juce::File::isAbsolutePath (item->path))
            // The folder, handed to the desktop's opener as one argument: a
            // name is never read by a shell.
            platform::Launcher::openFile (juce::File (item->path).getParentDirectory());
}

void BrowserListComponent::openFiles()
{
    // A kind outside 0..3 has no list that could take the scanned file.
    if (! isValidBrowserKind (kind))
        return;
    juce::String folder = settings != nullptr ? settings->mruDirImport : juce::String();
    useDocumentsFolderIfMissing (folder);
    platform::FileChooserService::Request request;
    request.mode = platform::FileChooserService::Mode::openFile;
    request.title = languageText (languageFile, LanguageTextId::PROMPT_FILE_IMPORT_TITLE, "Import Preset");
    // juce::File must not be built from a relative path, so anything else becomes an empty File,
    // meaning no starting folder.
    request.initial = juce::File::isAbsolutePath (folder) ? juce::File (folder) : juce::File();
    request.patterns = "*.syx";
    const auto chosen = platform::FileChooserService::get().choose (request);
    if (! chosen.isEmpty())
        scanPaths ({ chosen.getFirst().getFullPathName() }, false);
}

void BrowserListComponent::saveAsBank()
{
    auto* list = currentList();
    if (list == nullptr)
        return;
    const auto title = languageText (languageFile, LanguageTextId::BROWSER_TITLE_SAVE_BANK, "Save As Bank");
    // The limit counts every item of the list, including those hidden by the search and those
    // buildBank will leave out.
    if (list->size() > maxBankEntries && ! juce::ModifierKeys::currentModifiers.isShiftDown())
    {
        showWarning (languageText (languageFile, LanguageTextId::BROWSER_WARN_BANK_SIZE,
                                   "Banks can contain up to 128 entries. Please delete from the browser all entries "
                                   "except those to be included in your bank."));
        return;
    }
    juce::String folder = settings != nullptr ? settings->mruDirectory : juce::String();
    useDocumentsFolderIfMissing (folder);
    platform::FileChooserService::Request request;
    request.mode = platform::FileChooserService::Mode::saveFile;
    request.title = title;
    request.initial = juce::File::isAbsolutePath (folder) ? juce::File (folder) : juce::File();
    request.patterns = "*.syx";
    const auto chosen = platform::FileChooserService::get().choose (request);
    if (chosen.isEmpty())
        return;
    // An empty File from this call means there is nothing to write to, and the command ends like a
    // cancelled dialog.
    const auto target = platform::saveTargetWithExtension (chosen.getFirst(), ".syx");
    if (target == juce::File())
        return;

    // The bank is built from the whole list in its present order, not just from the rows the
    // search shows.
    const auto bank = BrowserListModel::buildBank (*list, kind, deviceInfo.model);
    // Items left out are only reported; the remaining ones are still saved.
    if (bank.invalidNam > 0)
        showWarning (BrowserListModel::invalidNamMessage (bank.invalidNam));
    if (bank.notSysEx > 0)
        showWarning (BrowserListModel::notSysExMessage (bank.notSysEx));
    // An empty text means success. Only then is the folder remembered for the next save, with a
    // trailing separator.
    const auto error = saveDataToFile (target, bank.bytes);
    if (error.isNotEmpty())
        showWarning (error);
    else if (settings != nullptr)
        settings->mruDirectory = target.getParentDirectory().getFullPathName() + juce::File::getSeparatorString();
}
