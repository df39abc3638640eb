/*
 * Handles what the user does in the song and set list dialog, from opening it to editing its rows
 * and slots. Clicks, typing and change messages arrive in callbacks that sort them by source and
 * pass them to small edit methods. Those methods read the values held in the shared cache and send
 * edits through writeValue, writeText or a background job. Songs and set lists are counted from 0
 * in the code, while a stored slot or section value counts from 1 and keeps 0 for "none". Opening
 * registers with the device manager and closing must undo that registration.
 */
#include "performance/songs/dialog/SongSetListDlg.h"

#include "device/link/framing/LinkUtilities.h"
#include "device/link/framing/TrevCommand.h"
#include "device/link/messages/DeviceModels.h"
#include "device/state/manager/DeviceManagerEvent.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "platform/AlertService.h"
#include "platform/Launcher.h"
#include "settings/TrevGlobalConfiguration.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

#include <algorithm>

namespace
{
using Map = SongParameterMap;
} // namespace

//==============================================================================
void SongSetListDlg::openDialog (int modelByte)
{
    setModelByte ((juce::uint8) modelByte);
    // Export requests left from an earlier showing are dropped, so a reopened dialog starts with
    // none pending.
    exportSongsPending = exportSetListsPending = false;
    showHelpLinkForSetting();
    setVisible (true);
    toFront (false);
    if (songTable != nullptr)
    {
        songTable->updateContent();
        // Only an absent selection is replaced; a dialog that is opened again keeps the row it
        // had.
        if (songTable->getSelectedRow() < 0)
            songTable->selectRow (0);
    }
    auto* manager = getServices().deviceManager;
    if (manager != nullptr)
    {
        manager->addChangeListener (this);
        // Block polling is switched off for this dialog as its owner; closeDialog switches it on
        // again with the same owner argument.
        manager->setBlockPollingEnabled (false, this);
        // The record is blanked before the query, so nothing of a previously connected unit
        // remains in it.
        unit = DeviceInfo();
        manager->getDeviceInfo (unit);
        juce::StringArray names;
        manager->getPresetNames (names, false);
        SystemInfo system;
        const bool haveSystem = manager->getSysInfo (system);
        // The names are usable only when their count matches the model's preset count. With a
        // partial list and a connected device a refresh is queued, and changeListenerCallback
        // fills the choices once the finished event arrives.
        if (names.size() == presetCountForModel (unit, haveSystem ? &system : nullptr))
            fillPresetChoices();
        else if (manager->isConnected())
            manager->queueRefreshPresetNames();
    }
    setWantsKeyboardFocus (true);
    if (isShowing())
        grabKeyboardFocus();
    windowEscape.watch (true);
}

// Undoes what openDialog set up: polling, listener, focus and the escape watch. The picker is
// hidden too, so it does not outlive the dialog.
void SongSetListDlg::closeDialog()
{
    if (auto* manager = getServices().deviceManager)
    {
        manager->setBlockPollingEnabled (true, this);
        manager->removeChangeListener (this);
    }
    if (songPicker != nullptr)
        songPicker->hidePicker();
    setVisible (false);
    setWantsKeyboardFocus (false);
    windowEscape.watch (false);
}

void SongSetListDlg::escapePressed()
{
    // Escape works in two stages: the first press dismisses an open picker and the next one closes
    // the dialog.
    if (songPicker != nullptr && songPicker->isVisible())
        songPicker->hidePicker();
    else
        closeDialog();
}

bool SongSetListDlg::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        escapePressed();
        return true;
    }
    return false;
}

void SongSetListDlg::buttonClicked (juce::Button* button)
{
    if (button == btnClose.get())
        closeDialog();
    else if (button == btnSearchClear.get() && editSearch != nullptr)
    {
        editSearch->clear();
        // The filter is applied here directly, so the full list returns without relying on a text
        // change callback from clear().
        applySearch();
    }
    else if (button == svgHelpTextLink.get() && services.settings != nullptr && isSafeHelpUrl (services.settings->songsHelpUrl))
        platform::Launcher::openUrl (services.settings->songsHelpUrl);
}

void SongSetListDlg::textEditorTextChanged (juce::TextEditor& editor)
{
    if (&editor == editSearch.get())
        applySearch();
}

void SongSetListDlg::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    if (&editor != editSearch.get())
        return;
    applySearch();
    if (songTable != nullptr)
        songTable->grabKeyboardFocus();
}

// Escape in the search field acts like Return: the filter stays as typed and the keyboard focus
// moves to the song table.
void SongSetListDlg::textEditorEscapeKeyPressed (juce::TextEditor& editor) { textEditorReturnKeyPressed (editor); }

//==============================================================================
void SongSetListDlg::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Sources are tested one after another, and a matched source returns even when its event is of
    // no interest. Only what none of these tests claims reaches the section and arrow handlers at
    // the end.
    auto* manager = getServices().deviceManager;
    if (manager != nullptr && source == manager)
    {
        if (manager->getEvent() == DME_REFRESH_PRESET_NAMES_FINISHED)
            fillPresetChoices();
        return;
    }
    if (songPicker != nullptr && source == songPicker.get())
    {
        handlePickerResult();
        return;
    }
    for (int i = 0; i < Map::setListCount; ++i)
        if (source == btnActiveSetList[(size_t) i].get())
        {
            if (btnActiveSetList[(size_t) i]->getChangeCode() == VYXPaintedButton::clickCode)
                selectActiveSetList (i);
            return;
        }
    if (editNumber != nullptr && source == editNumber.get())
    {
        if (editNumber->getChangeCode() == TolmFxReadout::committedCode)
            selectTypedSetList (editNumber->getDisplayText());
        return;
    }
    if (editName != nullptr && source == editName.get())
    {
        // The id of the name is derived from the active set list's index, so a committed name is
        // dropped while no set list is known as active.
        if (editName->getChangeCode() == TolmFxReadout::committedCode && cache.active() >= 0)
            writeText (Map::setListNameId (cache.active()), editName->getDisplayText());
        return;
    }
    // The arrow and edit handler gets the event only if the section handler reports that it was
    // not its own.
    if (! dispatchSectionEvent (source))
        dispatchArrowOrEdit (source);
}

//==============================================================================
int SongSetListDlg::getSelectedSong() const
{
    const int row = songTable != nullptr ? songTable->getSelectedRow() : -1;
    // A table row is not a song number once a search hides rows, so the model translates it. The
    // result counts from 0, with -1 for no selection.
    return row < 0 ? -1 : songsModel.songForRow (row);
}

void SongSetListDlg::trackSelectedSong()
{
    const int before = cache.song();
    cache.selectSong (getSelectedSong());
    // The rows show the song now selected at once: what the song before
    // had read must not stay under it until the next tick.
    if (cache.song() != before)
        updateSectionRows();
}

void SongSetListDlg::applySearch()
{
    if (editSearch == nullptr || songTable == nullptr)
        return;
    songsModel.setSearchFilter (editSearch->getText().trim());
    songTable->updateContent();
    songTable->repaint();
    // If the filter leaves no row selected, the first one is chosen. Otherwise the row number may
    // be unchanged yet stand for a different song, so the cache is pointed at the song again.
    if (songTable->getSelectedRow() < 0)
        songTable->selectRow (0);
    else
        trackSelectedSong();
}

int SongSetListDlg::presetBase() const
{
    // This is the number shown for the first preset: 0 when the settings are absent, otherwise the
    // configured offset.
    return services.settings != nullptr ? services.settings->commSettings.presetNumberOffset : 0;
}

void SongSetListDlg::fillPresetChoices()
{
    auto* manager = getServices().deviceManager;
    if (manager == nullptr)
        return;
    juce::StringArray names, numbers;
    manager->getPresetNames (names, false);
    // The number list is built before "None" is inserted, while names.size() is still the true
    // preset count. Both arrays then get an entry at index 0, which keeps them parallel and makes
    // index and value equal to the stored preset value: 0 is none, 1 the first preset.
    buildNumberedList (presetBase(), names.size(), {}, "  ", numbers);
    names.insert (0, "None");
    numbers.insert (0, {});
    juce::Array<int> values;
    for (int j = 0; j < names.size(); ++j)
        values.add (j);
    for (auto& row : rows)
        if (row.preset != nullptr)
            row.preset->setPickerAndItemsFromArrays (services.sharedPicker, numbers, names, values, {}, -1);
}

// Copies the cached values of the selected song into the widgets. A text field that is being
// edited is skipped, so a refresh cannot overwrite half-typed input, and dontSendNotification
// keeps these updates from being taken for user edits.
void SongSetListDlg::updateSectionRows()
{
    const int row = songTable != nullptr ? songTable->getSelectedRow() : -1;
    if (row < 0)
        return;
    juce::String text;
    if (editSongNum != nullptr && ! editSongNum->isBeingEdited())
    {
        songsModel.getNumberText (row, text);
        editSongNum->setText (text, juce::dontSendNotification);
    }
    if (editSongName != nullptr && ! editSongName->isBeingEdited())
    {
        songsModel.getNameText (row, text);
        editSongName->setText (text, juce::dontSendNotification);
    }
    juce::StringArray presetNames;
    if (auto* manager = getServices().deviceManager)
        presetNames = manager->getCachedPresetNames();
    for (int k = 0; k < SongValueCache::sections; ++k)
    {
        auto& r = rows[(size_t) k];
        const int p = cache.sectionPresets[(size_t) k].value, c = cache.sectionScenes[(size_t) k].value;
        if (r.name != nullptr && ! r.name->isBeingEdited())
            r.name->setText (cache.sectionNames[(size_t) k].text, juce::dontSendNotification);
        if (r.preset != nullptr)
        {
            r.preset->setSelectedIndex (p, false);
            // The stored value counts from 1, the display from presetBase(). A value of 5 shows as
            // 4 with base 0 and as 5 with base 1.
            r.preset->setValueLabelText (p <= 0 ? juce::String ("None") : juce::String (presetBase() + p - 1));
        }
        if (r.scene != nullptr)
            r.scene->setValueLabelText (c <= 0 ? juce::String ("Default") : juce::String::formatted ("S%d", c));
        if (r.sceneName != nullptr)
        {
            // Scene names belong to the preset chosen in that section. If its info is absent or
            // not valid, or the scene is above 8, the label is left empty. Scene 3 reads sceneName
            // (2).
            const auto* info = cache.presetInfo (p);
            juce::String scene;
            if (c <= 0)
                scene = "(Default Scene)";
            else if (info != nullptr && info->valid && c <= 8)
                scene = info->sceneName (c - 1);
            r.sceneName->setText (scene, juce::dontSendNotification);
        }
        // Value 1 takes the first cached name; 0, or a value beyond the cached list, gives an
        // empty label.
        if (r.presetName != nullptr)
            r.presetName->setText (p >= 1 && p - 1 < presetNames.size() ? presetNames[p - 1].trim() : juce::String(),
                                   juce::dontSendNotification);
    }
}

// The scene list is built each time the drop-down opens, because its names depend on the section's
// current preset. Without valid preset info the entries are plain "S1" to "S8".
void SongSetListDlg::dropDownAboutToShow (QvDropDownCtrl* dropDown)
{
    for (int k = 0; k < SongValueCache::sections; ++k)
    {
        if (dropDown != rows[(size_t) k].scene.get())
            continue;
        const int p = cache.sectionPresets[(size_t) k].value, c = cache.sectionScenes[(size_t) k].value;
        const auto* info = cache.presetInfo (p);
        juce::StringArray texts;
        juce::Array<int> values;
        for (int n = 1; n <= 8; ++n)
        {
            texts.add (info != nullptr && info->valid ? (juce::String::formatted ("S%d: ", n) + info->sceneName (n - 1)).trim()
                                                      : juce::String::formatted ("S%d", n));
            values.add (n);
        }
        texts.add ("Default");
        values.add (0);
        // Scenes 1 to 8 sit at indexes 0 to 7 and "Default" at 8, so scene 3 selects index 2 and
        // value 0 selects index 8. The limit keeps an out-of-range scene, such as 12, on index 7.
        dropDown->setPickerAndItemsFromArrays (nullptr, {}, texts, values, {}, c != 0 ? juce::jlimit (0, 7, c - 1) : 8);
        return;
    }
}

//==============================================================================
void SongSetListDlg::writeSetListSlot (int setList, int slot, int value)
{
    // A negative set list is ignored, so callers may pass cache.active() as it is even when no set
    // list is active.
    if (juce::isPositiveAndBelow (setList, Map::setListCount) && slot >= 0)
        writeValue (Map::slotId (setList, slot), value);
}

void SongSetListDlg::selectActiveSetList (int v)
{
    if (juce::isPositiveAndBelow (v, Map::setListCount))
        writeValue (Map::activeSetListId(), v);
}

void SongSetListDlg::songDroppedOnSlot (int code, int p)
{
    const int song = getSelectedSong();
    // Until the active set list's slots are all known, the values the drop
    // rewrites could be another set list's.
    if (song < 0 || ! juce::isPositiveAndBelow (p, Map::slotCount) || ! slotsKnown())
        return;
    if (code == dropOnto)
    {
        // Dropping onto a slot replaces that one song and shifts nothing, so no question about the
        // last slot is needed.
        writeSetListSlot (cache.active(), p, song + 1);
        return;
    }
    if (! confirmLastSlotLoss())
        return;
    std::vector<int> values;
    for (auto& slot : cache.slotValues)
        values.push_back (slot.value);
    // A drop before slot index 4 inserts at 4, a drop after it at 5. The vector is then one longer
    // than the set list, and the loop writes just the first slotCount entries, so the former last
    // song falls off. That is why confirmation came first.
    values.insert (values.begin() + (code == dropBefore ? p : p + 1), song + 1);
    for (int q = 0; q < Map::slotCount; ++q)
        writeSetListSlot (cache.active(), q, values[(size_t) q]);
}

void SongSetListDlg::slotMoved (int code, int from, int to)
{
    if (from < 0 || to < 0 || from >= Map::slotCount || to >= Map::slotCount || ! slotsKnown())
        return;
    // Both values are read before the first write, so the swap does not depend on what a write
    // does to the cache.
    const int a = cache.slotValues[(size_t) from].value, b = cache.slotValues[(size_t) to].value;
    if (code == dropOnto)
    {
        writeSetListSlot (cache.active(), from, b);
        writeSetListSlot (cache.active(), to, a);
        return;
    }
    std::vector<int> values;
    for (auto& slot : cache.slotValues)
        values.push_back (slot.value);
    values.insert (values.begin() + (code == dropBefore ? to : to + 1), a);
    // The insertion shifts the old entry by one unless it lies in front of the target. With A B C
    // D, moving index 3 before index 1 gives A D B C D, and erasing index 4 leaves A D B C.
    values.erase (values.begin() + (from < to ? from : from + 1));
    // Slots outside the span between the two positions keep their songs, so they are not written.
    for (int q = std::min (from, to); q <= std::max (from, to); ++q)
        writeSetListSlot (cache.active(), q, q < (int) values.size() ? values[(size_t) q] : 0);
}

void SongSetListDlg::removeSelectedSlotSong()
{
    const int p = setListTable != nullptr ? setListTable->getSelectedRow() : -1;
    if (p < 0)
        return;
    const int setList = cache.active();
    if (setList < 0)
        return;
    // The job captures the set list and slot by value, so a later change of selection does not
    // alter what it removes.
    startJob (SSJ_REMOVE_SONG_FROM_SET_LIST, [setList, p] (SongSetListThread& t) { return t.startRemoveSongFromSetList (setList, p); });
}

void SongSetListDlg::showSongPicker()
{
    if (songPicker == nullptr)
        return;
    std::vector<SLC_ITEM> items;
    for (int s = 0; s < Map::songCount; ++s)
    {
        SLC_ITEM item;
        item.text = juce::String::formatted ("%0.3d  ", s + 1);
        item.subText = songsModel.getNameTextOfSong (s).trimEnd();
        item.id = s;
        items.push_back (item);
    }
    const int p = setListTable != nullptr ? setListTable->getSelectedRow() : -1;
    // The slot's value counts from 1 and picker ids from 0: value 5 preselects id 4, and an empty
    // slot or no selected row gives -1.
    const int n = p >= 0 ? cache.slotValues[(size_t) p].value : 0;
    songPicker->showPicker (this, items, {}, n > 0 ? n - 1 : -1, false, {});
    songPicker->showNotice (true, "Select a song to add to the set list:");
}

void SongSetListDlg::handlePickerResult()
{
    juce::Array<int> picked;
    const int result = songPicker->getPickedValues (picked);
    // Results other than 1 and 2 leave the picker open. Both of these close it, but only 2 stores
    // a choice, and the slot row is read at this moment, not when the picker was opened.
    if (result != 1 && result != 2)
        return;
    songPicker->hidePicker();
    const int p = setListTable != nullptr ? setListTable->getSelectedRow() : -1;
    if (result == 2 && p >= 0 && ! picked.isEmpty())
        writeSetListSlot (cache.active(), p, picked[0] + 1);
}

//==============================================================================
int SongSetListDlg::runMenu (const juce::PopupMenu& menu, juce::Component& target) const
{
    // A menu function supplied in the services takes the place of the real popup, and its return
    // value is used as the chosen id.
    if (services.showMenu)
        return services.showMenu (menu, target);
    // JUCE's showMenu is not const, hence the copy. It blocks until the menu closes and returns 0
    // when nothing was chosen.
    auto shown = menu;
    return shown.showMenu (juce::PopupMenu::Options().withTargetComponent (&target));
}

int SongSetListDlg::runSlotMenu (const juce::PopupMenu& menu, juce::Component& target) { return runMenu (menu, target); }
