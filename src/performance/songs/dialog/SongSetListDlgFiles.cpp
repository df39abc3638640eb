/*
 * Moves songs and set lists between files, the device and a one-entry clipboard, and runs the set
 * list menu. Exports write the records held in deliveredSongs or deliveredSetLists to a chosen
 * file. Imports read a file, ask before overwriting and hand the records to a background job. An
 * import does not begin while a worker exists. Menu commands check the active set list and its
 * slots again when they run, apart from the enabling done when the menu is built.
 */
#include "performance/songs/dialog/SongSetListDlg.h"

#include "performance/songs/SongFiles.h"
#include "platform/AlertService.h"
#include "platform/ExportFileNames.h"
#include "platform/FileChooserService.h"
#include "settings/TrevGlobalConfiguration.h"
#include "widgets/VYXLabelComponent.h"

namespace
{
using Map = SongParameterMap;
using platform::AlertService;

void warn (const juce::String& text) { AlertService::get().showTitledAlert (AlertService::Icon::warning, platform::programName(), text); }

bool confirm (AlertService::Icon icon, const juce::String& question)
{
    // askTitled answers with the index of the pressed button, so 0 is "OK" and any other result
    // counts as a refusal.
    return AlertService::get().askTitled (icon, platform::programName(), question, { "OK", "Cancel" }) == 0;
}

// The path is taken by value because the fallback rewrites it in place; the remembered setting
// itself stays as it was.
juce::File folderOf (juce::String remembered)
{
    useDocumentsFolderIfMissing (remembered);
    return juce::File (remembered);
}
} // namespace

//==============================================================================
SongFileHeader SongSetListDlg::fileHeader() const
{
    // The header describes the unit as openDialog last read it, so files carry that model and
    // firmware.
    SongFileHeader header;
    header.deviceMajor = (int) unit.firmwareMajor;
    header.deviceMinor = (int) unit.firmwareMinor;
    header.deviceId = unit.model;
    return header;
}

// Proposes a time-stamped name in the last export folder and returns the chosen file, or an empty
// File after a cancel, which callers must test for.
juce::File SongSetListDlg::chooseExportFile (const juce::String& title, const juce::String& baseName, const juce::String& extension)
{
    const auto folder = folderOf (services.settings != nullptr ? services.settings->mruDirectory : juce::String());
    // A clock supplied in the services takes precedence over the system time when the name is
    // stamped.
    const auto now = services.now ? services.now() : juce::Time::getCurrentTime();
    juce::File proposed;
    // If no unique name can be made, the chooser still opens, on the folder alone.
    if (! platform::makeUniqueExportFile (folder, baseName + now.formatted ("_%Y%m%d_%H%M%S"), extension, false, platform::currentTime, proposed))
        proposed = folder;

    platform::FileChooserService::Request request;
    request.mode = platform::FileChooserService::Mode::saveFile;
    request.title = title;
    request.initial = proposed;
    request.patterns = "*" + extension;
    const auto chosen = platform::FileChooserService::get().choose (request);
    if (chosen.isEmpty() || chosen.getFirst() == juce::File())
        return {};
    // The next chooser opens in the folder the file went to.
    if (services.settings != nullptr)
    {
        services.settings->mruDirectory = chosen.getFirst().getParentDirectory().getFullPathName();
        services.settings->save();
    }
    // The chooser asked before replacing the name it was given, not the one
    // the added extension makes: that one is asked here.
    return platform::saveTargetWithExtension (chosen.getFirst(), extension);
}

juce::File SongSetListDlg::chooseImportFile (const juce::String& title, const juce::String& extension)
{
    platform::FileChooserService::Request request;
    request.mode = platform::FileChooserService::Mode::openFile;
    request.title = title;
    request.initial = folderOf (services.settings != nullptr ? services.settings->mruDirImport : juce::String());
    request.patterns = "*" + extension;
    const auto chosen = platform::FileChooserService::get().choose (request);
    if (chosen.isEmpty() || chosen.getFirst() == juce::File())
        return {};
    if (services.settings != nullptr)
    {
        // Imports remember their folder in a setting separate from the export one, so neither
        // chooser moves the other's starting place.
        services.settings->mruDirImport = chosen.getFirst().getParentDirectory().getFullPathName();
        services.settings->save();
    }
    return chosen.getFirst();
}

//==============================================================================
void SongSetListDlg::exportSongs()
{
    const auto file = chooseExportFile ("Export Songs", "all-songs", SongFiles::songsExtension);
    if (file == juce::File())
        return;
    const auto error = SongFiles::writeSongsFile (file, deliveredSongs, fileHeader());
    if (error.isNotEmpty())
        warn (error);
}

void SongSetListDlg::exportSetLists()
{
    // The proposed name follows the number of records held: one gives "setlist", several give
    // "setlist-all".
    const auto base = deliveredSetLists.size() > 1 ? "setlist-all" : "setlist";
    const auto file = chooseExportFile ("Export Setlists", base, SongFiles::setListExtension);
    if (file == juce::File())
        return;
    const auto error = SongFiles::writeSetListFile (file, deliveredSetLists, fileHeader());
    if (error.isNotEmpty())
        warn (error);
}

void SongSetListDlg::importSongs()
{
    if (worker != nullptr)
        return;
    const auto file = chooseImportFile ("Import Songs", SongFiles::songsExtension);
    if (file == juce::File())
        return;
    std::vector<SongRecord> songs;
    SongFileHeader header;
    const auto error = SongFiles::readSongsFile (file, songs, header);
    deliveredSongs = songs;
    if (error.isNotEmpty())
        return warn (error);
    // Only what the reader kept is written, so only that is counted.
    if (songs.empty())
        return warn ("The file holds no songs.");
    // The worker is tested again because a job may have started while the file chooser was open.
    // It comes first in the condition, so the question is not asked when the import could not run
    // anyway.
    if (worker != nullptr
        || ! confirm (AlertService::Icon::info,
                      juce::String::formatted ("You are about to overwrite %d songs.\nDo you want to continue?", (int) songs.size())))
        return;
    // The lambda holds its own copy of the songs, so the job does not depend on deliveredSongs
    // staying unchanged.
    startJob (SSJ_WRITE_SONGS, [songs] (SongSetListThread& t) { return t.startWriteAllSongs (songs); });
}

void SongSetListDlg::importSetLists()
{
    if (worker != nullptr)
        return;
    const auto file = chooseImportFile ("Import Setlists", SongFiles::setListExtension);
    if (file == juce::File())
        return;
    std::vector<SetListRecord> setLists;
    SongFileHeader header;
    const auto error = SongFiles::readSetListFile (file, setLists, header);
    deliveredSetLists = setLists;
    if (error.isNotEmpty())
        return warn (error);
    if (setLists.empty())
        return warn ("The file holds no setlists.");
    const bool one = setLists.size() == 1;
    // A single set list needs an active one as its target, so without one the import ends before
    // any question is asked. A file with several does not need it and passes -1.
    if (one && cache.active() < 0)
        return;
    const auto question = one ? juce::String ("You are about to overwrite the current setlist.\nDo you want to continue?")
                              : juce::String::formatted ("You are about to overwrite %d setlists.\nDo you want to continue?",
                                                         (int) setLists.size());
    if (worker != nullptr || ! confirm (AlertService::Icon::info, question))
        return;
    // One set list goes into the active one whatever its number; several into all four by position.
    const int target = one ? cache.active() : -1;
    startJob (SSJ_WRITE_SET_LISTS, [target, setLists] (SongSetListThread& t) { return t.startWriteSetLists (target, setLists); });
}

//==============================================================================
bool SongSetListDlg::slotsKnown() const noexcept
{
    // True only when a set list is active and each slot has had at least one reply. Checking the
    // value instead would not do, since 0 is also what an empty slot holds.
    if (cache.active() < 0)
        return false;
    for (const auto& slot : cache.slotValues)
        if (slot.replyCount == 0)
            return false;
    return true;
}

bool SongSetListDlg::confirmLastSlotLoss()
{
    // The caller must have checked slotsKnown() first, because an unread slot could look empty
    // here and its song would be lost without a question.
    const int last = cache.slotValues[(size_t) Map::slotCount - 1].value;
    if (last == 0)
        return true;
    auto name = setListModel.getSlotText (Map::slotCount - 1).trim();
    // Without a name the stored number stands in, padded to three digits: value 7 is shown as
    // "007".
    if (name.isEmpty())
        name = juce::String::formatted ("%03d", last);
    return confirm (AlertService::Icon::info, "Slot 32 holds \"" + name
                                                  + "\". Inserting removes it from the set list.\nDo you want to continue?");
}

void SongSetListDlg::showSetListMenu()
{
    if (labelSetListsTitleArrow == nullptr || services.setListMenu == nullptr)
        return;
    auto menu = menuFromTable (services.setListMenu, { clearSetListId, exportSetListId, exportAllSetListsId, importSetListsId });
    // The second argument makes the iterator enter submenus, so items are found wherever the table
    // places them.
    juce::PopupMenu::MenuItemIterator it (menu, true);
    while (it.next())
    {
        auto& item = it.getItem();
        if (item.itemID == pasteSetListId)
            item.isEnabled = setListClipboardFull;
        else if (item.itemID == copySetListId)
            item.isEnabled = slotsKnown();   // the slots shown are the active set list's
        // Without a set list the editor knows as active, nothing acts on one.
        if (cache.active() < 0
            && (item.itemID == clearSetListId || item.itemID == pasteSetListId || item.itemID == exportSetListId
                || item.itemID == importSetListsId))
            item.isEnabled = false;
    }
    menu.addSeparator();
    // The clipboard number counts from 0, so a copy of set list index 2 is announced as "Setlist
    // 3".
    menu.addSectionHeader (setListClipboardFull ? juce::String::formatted ("[Clipboard: Setlist %d]", setListClipboard.number + 1)
                                                : juce::String ("[Clipboard empty]"));
    runSetListMenuCommand (runMenu (menu, *labelSetListsTitleArrow));
}

void SongSetListDlg::runSetListMenuCommand (int id)
{
    const int active = cache.active();
    // Exporting all set lists is the one command that needs no active set list. A dismissed menu
    // gives id 0, which matches no command and does nothing.
    if (active < 0 && id != exportAllSetListsId)
        return;
    if (id == clearSetListId)
    {
        if (worker == nullptr && confirm (AlertService::Icon::question, "Are you sure you want to clear the current setlist?"))
            startJob (SSJ_CLEAR_SET_LIST, [active] (SongSetListThread& t) { return t.startClearSetList (active); });
    }
    else if (id == copySetListId && slotsKnown())
    {
        // The clipboard stores values, not a reference to the cache, so a copy survives switching
        // to another set list. Pasting writes the slots only and leaves the target's name alone.
        setListClipboardFull = true;
        setListClipboard.number = active;
        setListClipboard.name = cache.setListNames[(size_t) active].text;
        for (int p = 0; p < Map::slotCount; ++p)
            setListClipboard.slots[(size_t) p] = cache.slotValues[(size_t) p].value;
    }
    else if (id == pasteSetListId && setListClipboardFull)
    {
        for (int p = 0; p < Map::slotCount; ++p)
            writeSetListSlot (active, p, setListClipboard.slots[(size_t) p]);
    }
    else if (id == exportSetListId)
        startJob (SSJ_READ_SET_LISTS, [active] (SongSetListThread& t) { return t.startReadSetLists (active); });
    else if (id == exportAllSetListsId)
        startJob (SSJ_READ_SET_LISTS, [] (SongSetListThread& t) { return t.startReadSetLists (-1); });
    else if (id == importSetListsId)
        importSetLists();
}
