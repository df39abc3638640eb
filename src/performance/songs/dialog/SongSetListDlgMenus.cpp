/*
 * Carries out what the user asks of the song and set list dialog through its edit fields,
 * drop-downs, arrows and test buttons. The two dispatch methods match a change event to the widget
 * that sent it and hand it to a write, a jump, a test or a menu. Single values go straight to the
 * unit and are read back, so the display follows the reply. Larger operations chosen in a menu go
 * through startJob to a worker thread, and the dialog holds one worker at a time. The menus
 * therefore disable their job items while a worker exists.
 */
#include "performance/songs/dialog/SongSetListDlg.h"

#include "device/link/framing/TrevCommand.h"
#include "device/link/messages/DeviceModels.h"
#include "platform/AlertService.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

namespace
{
using Map = SongParameterMap;

/** Switches every item of the menu (and its sub-menus) with one of the ids on or off. */
void enableItems (juce::PopupMenu& menu, std::initializer_list<int> ids, bool enabled)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        auto& item = it.getItem();
        if (std::find (ids.begin(), ids.end(), item.itemID) != ids.end())
            item.isEnabled = enabled;
    }
}

// The answer is compared with the position in the button list, where "OK" comes first. Changing
// the order of the buttons would turn a cancel into a consent.
bool askOkCancel (const juce::String& question)
{
    return platform::AlertService::get().askTitled (platform::AlertService::Icon::question, platform::programName(), question,
                                                    { "OK", "Cancel" })
           == 0;
}
} // namespace

//==============================================================================
// Writes of single values: a set without coalescing or undo, then a read
// whose reply shows what the unit stored.
void SongSetListDlg::writeValue (int id, int value)
{
    setParameter (ParamChange { (juce::uint16) Map::block, (juce::uint16) id, (juce::int32) TREV_SET_PARAM_VALUE, (float) value },
                  false, nullptr);
    // The read is queued after the set, so its reply reports the value as the set left it. It
    // comes back through onParameterInteger and updates the cache there; nothing is stored locally
    // at this point.
    requestParameterValue ((juce::uint16) Map::block, (juce::uint16) id);
}

void SongSetListDlg::writeText (int firstId, const juce::String& text)
{
    setTextParameters ((juce::uint16) Map::block, (juce::uint16) firstId, text);
    // As with numbers, the text shown later comes from the reply, which reaches the cache and the
    // tables through onParameterValue.
    requestParameterText ((juce::uint16) Map::block, (juce::uint16) firstId);
}

void SongSetListDlg::writeSongName (const juce::String& name)
{
    // Names are written to the song selected in the table. With nothing selected the result is
    // negative and the edit is dropped.
    const int s = getSelectedSong();
    if (s >= 0)
        writeText (Map::songNameId (s), name);
}

void SongSetListDlg::writeSectionName (int k, const juce::String& name)
{
    const int s = getSelectedSong();
    // The range check keeps an index outside the section rows from being turned into the id of
    // some other parameter.
    if (s >= 0 && juce::isPositiveAndBelow (k, SongValueCache::sections))
        writeText (Map::sectionNameId (s, k), name);
}

void SongSetListDlg::writeSectionPreset (int k, int value)
{
    // The preset and scene writes take their song from the cache, the same source that
    // requestRound uses when it asks for the section values.
    const int s = cache.song();
    if (s >= 0 && juce::isPositiveAndBelow (k, SongValueCache::sections))
        writeValue (Map::presetId (s, k), value);
}

void SongSetListDlg::writeSectionScene (int k, int value)
{
    const int s = cache.song();
    if (s >= 0 && juce::isPositiveAndBelow (k, SongValueCache::sections))
        writeValue (Map::sceneId (s, k), value);
}

//==============================================================================
void SongSetListDlg::goToSongNumber (const juce::String& typed)
{
    if (songTable == nullptr)
        return;
    // Text that is not a number gives 0 here and so leads to the first row. A number above
    // songCount is cut to the last song; otherwise typing 12 gives row 11.
    const int n = typed.trim().getIntValue();
    int row = n <= 0 ? 0 : (n > Map::songCount ? Map::songCount - 1 : n - 1);
    // The number counts the rows shown, so a search's last match ends it.
    row = juce::jmin (row, songsModel.getNumRows() - 1);
    // A search without matches leaves no rows, which makes the limit above -1, so there is nothing
    // to select.
    if (row < 0)
        return;
    // JUCE reports a row selection only when it changes. The explicit calls below also bring the
    // dialog up to date when the typed row was already selected.
    songTable->selectRow (row);
    trackSelectedSong();
    updateSectionRows();
}

void SongSetListDlg::selectTypedSetList (const juce::String& typed)
{
    const auto text = typed.trim();
    // Exactly one digit from 1 to 4 is accepted, so "3" selects index 2. Anything else, such as
    // "12" or an empty field, puts the number of the active set list back in the field, or blanks
    // it if none is active.
    if (text.length() == 1 && text[0] >= '1' && text[0] <= '4')
        selectActiveSetList (text.getIntValue() - 1);
    else if (editNumber != nullptr)
        editNumber->setDisplayText (cache.active() >= 0 ? juce::String (cache.active() + 1) : juce::String());
}

void SongSetListDlg::testSection (int k)
{
    if (! juce::isPositiveAndBelow (k, SongValueCache::sections))
        return;
    const int p = cache.sectionPresets[(size_t) k].value;
    // Preset values count from 1. A value outside 1 to maxPreset ends the test before any command
    // is queued.
    if (p < 1 || p > Map::maxPreset)
        return;
    const int c = cache.sectionScenes[(size_t) k].value, global = cache.global105.value;
    const auto* info = cache.presetInfo (p);
    // The scene is taken from the first source that has one: the section's own value, then the
    // global value, then the default of the preset if its summary has arrived, and otherwise 0.
    // The first two count from 1 with 0 meaning not set. A section value of 3 thus gives scene 2,
    // while a section value of 0 with a global value of 5 gives scene 4.
    int scene = 0;
    if (c != 0)
        scene = c - 1;
    else if (global != 0)
        scene = global - 1;
    else if (info != nullptr && info->valid)
        scene = info->defaultScene();

    // Builds one command for the connected model and queues it. If the codec cannot build the
    // message, that command is left out and the next one is still tried.
    const auto queue = [this] (juce::uint32 command, juce::uint32 parameter, int value) {
        juce::MidiMessage message;
        TrevCommand t;
        t.command = trevCommandForModel (command, getModelByte());
        t.block = 0;
        t.parameter = parameter;
        t.value = (juce::uint32) value;
        if (getCodec().buildCommandMessage (message, t))
            queueRequest (message);
    };
    // The scene was worked out for this preset, so the preset change has to be queued first.
    // Preset value 12 with section scene 3 sends 11 and then 2.
    queue (TREV_CHANGE_PRESET, 0, p - 1);
    queue (TREV_CHANGE_SCENE, 1, scene);
}

//==============================================================================
juce::PopupMenu SongSetListDlg::menuFromTable (const CommandTableEntry* table, std::initializer_list<int> jobIds) const
{
    // Builds the menu from its table and greys out the items that need a worker. The test is made
    // once, when the menu is built, so callers that start jobs still depend on startJob refusing a
    // second worker.
    juce::PopupMenu menu;
    buildPopupMenuFromCommandTable (menu, table, nullptr);
    // A job given while another runs would be dropped after it was confirmed.
    if (worker != nullptr)
        enableItems (menu, jobIds, false);
    return menu;
}

void SongSetListDlg::showSongMenu (int song, juce::Component& target)
{
    if (! juce::isPositiveAndBelow (song, Map::songCount) || getSelectedSong() < 0 || services.songMenu == nullptr)
        return;
    // Copying only starts a read. The clipboard is filled by finishJob when that read ends, so
    // pasting becomes available some time after the choice was made.
    auto menu = menuFromTable (services.songMenu, { clearSongId, copySongId, pasteSongId });
    if (! songClipboardFull)
        enableItems (menu, { pasteSongId }, false);
    menu.addSeparator();
    menu.addSectionHeader (songClipboardFull ? "[Clipboard: " + songClipboard.name.trim() + "]" : juce::String ("[Clipboard empty]"));
    const int chosen = runMenu (menu, target);
    // A worker may exist by the time the choice comes back. Leaving here avoids asking for a
    // confirmation whose job would then be refused.
    if (worker != nullptr)
        return;
    if (chosen == clearSongId)
    {
        if (askOkCancel ("Are you sure you want to clear the current song?"))
            startJob (SSJ_CLEAR_SONG, [song] (SongSetListThread& t) { return t.startClearSong (song); });
    }
    else if (chosen == copySongId)
        startJob (SSJ_READ_SONG, [song] (SongSetListThread& t) { return t.startReadSong (song); });
    else if (chosen == pasteSongId && songClipboardFull)
    {
        // The lambda holds its own copy of the record, so the start call does not depend on the
        // clipboard member.
        const auto record = songClipboard;
        startJob (SSJ_WRITE_SONG, [song, record] (SongSetListThread& t) { return t.startWriteSong (song, record); });
    }
}

void SongSetListDlg::showSongsMenu()
{
    if (labelSongsTitleArrow == nullptr || services.songsMenu == nullptr)
        return;
    const auto menu = menuFromTable (services.songsMenu, { exportAllSongsId, importAllSongsId, clearAllSongsId });
    const int chosen = runMenu (menu, *labelSongsTitleArrow);
    // The export needs the songs first. This job reads them, finishJob sets the pending flag, and
    // followJob then calls exportSongs.
    if (chosen == exportAllSongsId)
        startJob (SSJ_READ_ALL_SONGS, [] (SongSetListThread& t) { return t.startReadAllSongs(); });
    else if (chosen == importAllSongsId)
        importSongs();
    else if (chosen == clearAllSongsId && worker == nullptr && askOkCancel ("Are you sure you want to clear all songs?"))
        startJob (SSJ_CLEAR_ALL_SONGS, [] (SongSetListThread& t) { return t.startClearAllSongs(); });
}

void SongSetListDlg::showSectionMenu (int k)
{
    const int s = cache.song();
    // An index outside the section rows gives a null arrow, so the test below also covers a bad k.
    auto* arrow = getSectionArrow (k);
    if (arrow == nullptr || s < 0 || services.sectionMenu == nullptr)
        return;
    // The copy and swap items use six consecutive ids each, one for each target section, and the
    // target is recovered by subtracting the first id.
    auto menu = menuFromTable (services.sectionMenu,
                               { clearSectionId, copyToSectionId, copyToSectionId + 1, copyToSectionId + 2, copyToSectionId + 3,
                                 copyToSectionId + 4, copyToSectionId + 5, swapWithSectionId, swapWithSectionId + 1,
                                 swapWithSectionId + 2, swapWithSectionId + 3, swapWithSectionId + 4, swapWithSectionId + 5,
                                 copyPresetToAllId });
    // A section is neither copied onto nor swapped with itself.
    enableItems (menu, { copyToSectionId + k, swapWithSectionId + k }, false);
    const int chosen = runMenu (menu, *arrow);
    if (chosen == clearSectionId)
        startJob (SSJ_CLEAR_SECTION, [s, k] (SongSetListThread& t) { return t.startClearSection (s, k); });
    else if (chosen >= copyToSectionId && chosen < copyToSectionId + 6 && chosen != copyToSectionId + k)
    {
        // With k at 1, the item copyToSectionId + 4 copies the second section onto the fifth.
        const int to = chosen - copyToSectionId;
        startJob (SSJ_COPY_SECTION, [s, k, to] (SongSetListThread& t) { return t.startCopySection (s, k, to); });
    }
    else if (chosen >= swapWithSectionId && chosen < swapWithSectionId + 6 && chosen != swapWithSectionId + k)
    {
        const int with = chosen - swapWithSectionId;
        startJob (SSJ_SWAP_SECTIONS, [s, k, with] (SongSetListThread& t) { return t.startSwapSections (s, k, with); });
    }
    else if (chosen == copyPresetToAllId)
    {
        const int preset = cache.sectionPresets[(size_t) k].value;
        startJob (SSJ_SET_SECTIONS_PRESET, [s, preset] (SongSetListThread& t) { return t.startSetSectionsPreset (s, preset); });
    }
}

void SongSetListDlg::showSetListChoiceMenu()
{
    if (labelNumberArrow == nullptr)
        return;
    juce::PopupMenu menu;
    // Ids start at 1 because JUCE uses 0 for a menu closed without a choice. The chosen id is
    // turned back into an index below, and the active set list is ticked.
    for (int l = 0; l < Map::setListCount; ++l)
        menu.addItem (l + 1, juce::String::formatted ("Setlist %d: ", l + 1) + cache.setListNames[(size_t) l].text, true,
                      l == cache.active());
    const int chosen = runMenu (menu, *labelNumberArrow);
    if (chosen >= 1 && chosen <= Map::setListCount)
        selectActiveSetList (chosen - 1);
}

//==============================================================================
bool SongSetListDlg::dispatchSectionEvent (juce::ChangeBroadcaster* source)
{
    // Finds the row whose widget sent the event and acts only on the change code meant for that
    // widget. Other codes from the same widget still return true, since the event has found its
    // owner; false means that no section widget sent it.
    for (int k = 0; k < SongValueCache::sections; ++k)
    {
        auto& r = rows[(size_t) k];
        if (r.button != nullptr && source == r.button.get())
        {
            if (r.button->getChangeCode() == VYXPaintedButton::clickCode)
                testSection (k);
            return true;
        }
        if (r.name != nullptr && source == r.name.get())
        {
            if (r.name->getChangeCode() == VYXLabelComponent::editedCode)
                writeSectionName (k, r.name->getText());
            return true;
        }
        if (r.preset != nullptr && source == r.preset.get())
        {
            if (r.preset->getChangeCode() == VYXPaintedDropDown::requestCode)
                writeSectionPreset (k, r.preset->getRequestedValue());
            return true;
        }
        if (r.scene != nullptr && source == r.scene.get())
        {
            if (r.scene->getChangeCode() == VYXPaintedDropDown::requestCode)
                writeSectionScene (k, r.scene->getRequestedValue());
            return true;
        }
        if (r.arrow != nullptr && source == r.arrow.get())
        {
            if (r.arrow->getChangeCode() == VYXLabelComponent::pressCode)
                showSectionMenu (k);
            return true;
        }
    }
    return false;
}

bool SongSetListDlg::dispatchArrowOrEdit (juce::ChangeBroadcaster* source)
{
    // This test needs both the right widget and the right change code, so it picks the action. The
    // one after it ignores the code and only tells whether the event belongs to one of these
    // labels.
    const auto is = [source] (const std::unique_ptr<VYXLabelComponent>& label, int code) {
        return label != nullptr && source == label.get() && label->getChangeCode() == code;
    };
    const auto from = [source] (const std::unique_ptr<VYXLabelComponent>& label) { return label != nullptr && source == label.get(); };
    // With no song selected the index is negative, and showSongMenu turns it down.
    if (is (labelHeaderArrow, VYXLabelComponent::pressCode))
        showSongMenu (getSelectedSong(), *labelHeaderArrow);
    else if (is (labelSetListsTitleArrow, VYXLabelComponent::pressCode))
        showSetListMenu();
    else if (is (labelNumberArrow, VYXLabelComponent::pressCode))
        showSetListChoiceMenu();
    else if (is (labelSongsTitleArrow, VYXLabelComponent::pressCode))
        showSongsMenu();
    else if (is (editSongName, VYXLabelComponent::editedCode))
        writeSongName (editSongName->getText());
    else if (is (editSongNum, VYXLabelComponent::editedCode))
        goToSongNumber (editSongNum->getText());
    else
        return from (labelHeaderArrow) || from (labelSetListsTitleArrow) || from (labelNumberArrow) || from (labelSongsTitleArrow)
               || from (editSongName) || from (editSongNum);
    return true;
}

VYXPaintedButton* SongSetListDlg::getTestButton (int k) const
{
    // The row keeps ownership of the button. The result is null for an index out of range or a
    // button that was not created.
    return juce::isPositiveAndBelow (k, SongValueCache::sections) ? rows[(size_t) k].button.get() : nullptr;
}

VYXLabelComponent* SongSetListDlg::getSectionArrow (int k) const
{
    return juce::isPositiveAndBelow (k, SongValueCache::sections) ? rows[(size_t) k].arrow.get() : nullptr;
}

juce::Button* SongSetListDlg::getSearchClearButton() const noexcept { return btnSearchClear.get(); }
