// The songs and set-lists dialog as start-up installs it in the main window,
// against the simulated unit on a pty: a filled unit (set list 2 active,
// song 5 selected with its presets and scene names), a search, each drop
// indicator over a slot, a job under way (strip shown, controls off), the
// read and write warnings, the song, songs, section (with its two sub-menus),
// set-list and set-list choice menus as the dialog builds them, the song
// picker with its notice, a name being edited, and the questions the dialog
// asks (an insert that pushes out slot 32's song, an import's confirmation).

#include "MenuShots.h"
#include "ShotSheet.h"
#include "WindowShotRig.h"
#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "app/SongsDialogPanels.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "device/state/threads/DeviceManagerThreads.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "performance/songs/SongFiles.h"
#include "platform/AlertService.h"
#include "platform/FileChooserService.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"
#include "skin/TQ5ImageDepot.h"
#include "widgets/VYXLabelComponent.h"

namespace
{
using Map = SongParameterMap;
using menushots::pump;

// Runs the message loop in slices of 20 ms until the condition holds. The condition is tested
// before the first slice, so one that already holds costs no time, and once more at the end, so
// one that comes true in the last slice still counts. It is therefore called repeatedly and must
// not change anything. The limit is rounded up to whole slices: 50 gives three slices, 60 ms.
bool pumpUntil (const std::function<bool()>& done, int maxMs)
{
    for (int waited = 0; ! done() && waited < maxMs; waited += 20)
        pump (20);
    return done();
}

// Fills the unit directly through its front-panel calls, before the server starts, so all of it is
// in place when the dialog first reads. Song, set-list, slot and section indices count from 0
// here, while the captions count from 1: song index 4 is "Big Chorus", song 5.
void setUpUnit (sim::SimulatedUnit& unit)
{
    const char* songs[] = { "Opening", "Highway", "Slow Blues", "Verse Riff", "Big Chorus", "Night Ride", "Encore", "Ballad",
                            "Shuffle", "Soundcheck", "Outro Jam", "Acoustic" };
    for (int s = 0; s < 12; ++s)
        unit.frontPanelSetSongName (Map::songNameId (s), songs[s]);
    const char* lists[] = { "Club Set", "Festival", "Rehearsal", "Acoustic" };
    for (int l = 0; l < 4; ++l)
        unit.frontPanelSetSongName (Map::setListNameId (l), lists[l]);
    // Unlike the indices, the values in the slots are song numbers counted from 1. The last entry,
    // 3, is songs[2], "Slow Blues", and shoot() waits for exactly that text in slot index 7.
    // Changing the order here means changing that condition too.
    const int festival[] = { 5, 2, 4, 9, 1, 7, 12, 3 };
    for (int p = 0; p < 8; ++p)
        unit.frontPanelSetParameter (ID_GLOBAL, Map::slotId (1, p), (float) festival[p]);
    // The active set list is stored as an index from 0, so 1 makes "Festival", set list 2, the
    // active one.
    unit.frontPanelSetParameter (ID_GLOBAL, Map::activeSetListId(), 1.0f);

    const char* sections[] = { "Intro", "Verse", "Chorus", "Solo", "Bridge", "Outro" };
    // Both arrays run parallel to the section names and belong to song index 4, the one the shots
    // select. Solo has a preset with scene 0 and Bridge has 0 for both, so the zero values appear
    // in the picture as well.
    const int presets[] = { 11, 12, 12, 14, 0, 11 };
    const int scenes[] = { 1, 2, 3, 0, 0, 4 };
    for (int k = 0; k < 6; ++k)
    {
        unit.frontPanelSetSongName (Map::sectionNameId (4, k), sections[k]);
        unit.frontPanelSetParameter (ID_GLOBAL, Map::presetId (4, k), (float) presets[k]);
        unit.frontPanelSetParameter (ID_GLOBAL, Map::sceneId (4, k), (float) scenes[k]);
    }
    const char* presetNames[] = { "Clean Room", "Crunch Stack", "Lead Stack", "Ambient Pad" };
    const char* sceneNames[] = { "Clean", "Rhythm", "Big Lead", "Swells" };
    for (int i = 0; i < 4; ++i)
    {
        // Scene names go to the preset that is current, so each round selects a preset from 10 to
        // 13, renames its first four scenes and saves it to the same place before the next round
        // selects another.
        unit.frontPanelChangePreset (10 + i);
        for (int s = 0; s < 4; ++s)
            unit.frontPanelRenameScene (s, sceneNames[s]);
        unit.frontPanelSavePreset (10 + i);
    }
    // The stored names are written by position, without selecting the preset, and only after the
    // last save, so no save comes after them.
    unit.frontPanelChangePreset (0);
    for (int i = 0; i < 4; ++i)
        unit.setStoredPresetName (10 + i, presetNames[i]);
}

// Rebuilds a recorded alert as a JUCE alert window for the picture. The scripted service keeps
// only the title, message, icon and buttons, so there is no window to photograph. The box is never
// run modally.
void saveAlert (ShotContext& shots, const juce::String& name, const juce::String& caption, const platform::ScriptedAlertService::Shown& shown)
{
    using Icon = platform::AlertService::Icon;
    const auto icon = shown.icon == Icon::warning    ? juce::MessageBoxIconType::WarningIcon
                      : shown.icon == Icon::question ? juce::MessageBoxIconType::QuestionIcon
                      : shown.icon == Icon::info     ? juce::MessageBoxIconType::InfoIcon
                                                     : juce::MessageBoxIconType::NoIcon;
    juce::AlertWindow box (shown.title, shown.message, icon);
    // An alert recorded without buttons gets a single OK. The return values 1, 2 and so on are
    // needed by addButton but play no part in the picture.
    const auto buttons = shown.buttons.isEmpty() ? juce::StringArray ("OK") : shown.buttons;
    for (int i = 0; i < buttons.size(); ++i)
        box.addButton (buttons[i], i + 1);
    shots.save (name, box, caption);
}

/** The menus the dialog shows, taken by its menu hook instead of shown. */
struct MenuCatcher
{
    // Null means that no menu was caught since the last take(); the waits below test for exactly
    // that.
    std::unique_ptr<juce::PopupMenu> last;
    // What the hook returns as the chosen item. 0 is the result JUCE gives for a menu closed
    // without a choice, so by default no command is chosen.
    int answer = 0;

    // Hands out a copy and empties the catcher, so that the next wait cannot be satisfied by an
    // old menu. If nothing was caught, the result is an empty menu.
    juce::PopupMenu take()
    {
        auto menu = last != nullptr ? *last : juce::PopupMenu();
        last.reset();
        return menu;
    }
};

/** A press on a menu arrow as the arrow reports it; the caught menu is photographed. */
void saveArrowMenu (ShotContext& shots, MenuCatcher& menus, VYXLabelComponent* arrow, const juce::String& name,
                    const juce::String& caption)
{
    // With no arrow, or no menu within two seconds, the failure is reported and this picture is
    // left out; callers get no result to check.
    if (arrow == nullptr)
        return shots.fail ("no arrow for " + name);
    arrow->broadcastChange (VYXLabelComponent::pressCode, true, 0);
    // The menu need not appear during the broadcast itself, so the message loop runs until the
    // hook has caught it.
    pumpUntil ([&] { return menus.last != nullptr; }, 2000);
    if (menus.last == nullptr)
        return shots.fail ("no menu for " + name);
    menushots::saveMenu (shots, menus.take(), name, caption);
}

/** The sub-menu of a caught menu with that title. */
juce::PopupMenu subMenuOf (const juce::PopupMenu& menu, const juce::String& title)
{
    // The iterator stays on the top level, so an entry of the same title inside a sub-menu is not
    // found. The first match wins and is returned as a copy; no match gives an empty menu.
    for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
        if (it.getItem().text == title && it.getItem().subMenu != nullptr)
            return *it.getItem().subMenu;
    return {};
}

// Lets the message loop run for 120 ms so that pending updates reach the dialog, then saves an
// image of it. Passing an image instead of the component leaves the dialog in its place in the
// main window.
void saveDialog (ShotContext& shots, SongSetListDlg& dialog, const juce::String& name, const juce::String& caption)
{
    pump (120);
    shots.save (name, dialog.createComponentSnapshot (dialog.getLocalBounds()), caption);
}

// Waits until the job has ended and an alert is recorded as well. Callers clear the alerts first,
// since an older one would satisfy the second half, and read front() only when this returns true.
bool waitForAlert (platform::ScriptedAlertService& alerts, SongSetListDlg& dialog)
{
    return pumpUntil ([&] { return ! dialog.hasWorker() && ! alerts.shown().empty(); }, 20000);
}

// The order matters: the pictures with an empty clipboard have to come before the copy that fills
// it, for songs and for set lists alike.
void shootMenus (ShotContext& shots, SongSetListDlg& dialog, MenuCatcher& menus, platform::ScriptedAlertService& alerts)
{
    saveArrowMenu (shots, menus, dialog.getHeaderArrow(), "songs-menu-song-empty",
                   "The song menu before any copy: Paste Song off, \"[Clipboard empty]\"");
    dialog.startJob (SSJ_READ_SONG, [] (SongSetListThread& t) { return t.startReadSong (4); });
    // The clipboard is filled by the job, so the wait covers both the end of the worker and the
    // arrival of the song; otherwise the next picture could still show the empty clipboard.
    pumpUntil ([&] { return ! dialog.hasWorker() && dialog.hasSongClipboard(); }, 10000);
    saveArrowMenu (shots, menus, dialog.getHeaderArrow(), "songs-menu-song", "The song menu after Copy Song of song 5: its name in the header");
    saveArrowMenu (shots, menus, dialog.getSongsArrow(), "songs-menu-songs", "The songs menu: export, import and clear all songs");

    // Index 2 is section 3. The press is done by hand instead of through saveArrowMenu because one
    // caught menu serves three pictures: the menu itself and its two sub-menus.
    auto* arrow = dialog.getSectionArrow (2);
    if (arrow != nullptr)
    {
        arrow->broadcastChange (VYXLabelComponent::pressCode, true, 0);
        pumpUntil ([&] { return menus.last != nullptr; }, 2000);
        const auto section = menus.take();
        menushots::saveMenu (shots, section, "songs-menu-section", "The menu of section 3: Copy and Swap sub-menus, Clear Section");
        menushots::saveMenu (shots, subMenuOf (section, "Copy"), "songs-menu-section-copy",
                             "Section 3's Copy sub-menu: \"Copy to Section 3\" is off");
        menushots::saveMenu (shots, subMenuOf (section, "Swap"), "songs-menu-section-swap",
                             "Section 3's Swap sub-menu: \"Swap with Section 3\" is off");
    }

    saveArrowMenu (shots, menus, dialog.getSetListsArrow(), "songs-menu-setlist-empty",
                   "The set-list menu before any copy: Paste off, \"[Clipboard empty]\"");
    // Copy, then the menu again with the clipboard's set list in its header.
    menus.answer = SongSetListDlg::copySetListId;
    // The hook returns the Copy item's id, so the dialog goes on as if the user had picked Copy
    // from the menu it just built.
    dialog.showSetListMenu();
    // Both resets are needed: with the answer left in place the next menu would copy again, and
    // with the caught menu left in place the next wait would end at once on the old one.
    menus.answer = 0;
    menus.last.reset();
    saveArrowMenu (shots, menus, dialog.getSetListsArrow(), "songs-menu-setlist",
                   "The set-list menu after Copy on set list 2: \"[Clipboard: Setlist 2]\", Paste on");
    saveArrowMenu (shots, menus, dialog.getSetListNumberArrow(), "songs-menu-setlist-choice",
                   "The set-list choice menu: the four names, the active set list ticked");

    // A job under way: the job entries of the menus are off.
    dialog.startJob (SSJ_READ_ALL_SONGS, [] (SongSetListThread& t) { return t.startReadAllSongs(); });
    // Taken straight after the start, while the worker is still reading. The wait that follows
    // lets the job end, so that the editing shots begin with no worker running.
    saveArrowMenu (shots, menus, dialog.getSongsArrow(), "songs-menu-songs-busy", "The songs menu while a job runs: its job entries are off");
    pumpUntil ([&] { return ! dialog.hasWorker(); }, 60000);
    juce::ignoreUnused (alerts);
}

void shootEditing (ShotContext& shots, SongSetListDlg& dialog, platform::ScriptedAlertService& alerts)
{
    // The name is one not yet in use, so deleting the folder at the end removes nothing but what
    // this run wrote.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("tq5-shots-songs", {}, false);
    folder.createDirectory();
    // The song picker over the dialog, opened for slot 3.
    dialog.getSetListTable()->selectRow (2);
    dialog.showSongPicker();
    pump (300);
    saveDialog (shots, dialog, "songs-picker", "The song picker for slot 03 with its notice; the slot's song is current");
    // The picker lies over the dialog and has to be hidden again before the name field is
    // photographed.
    if (auto* picker = dialog.getSongPicker())
        picker->hidePicker();
    pump (100);

    // A song name being edited in place.
    if (auto* name = dialog.getSongNameField())
    {
        name->showEditor();
        // The text is set without a change message, so it exists only in the editor. Closing the
        // editor with true discards it, and the song keeps the name "Big Chorus".
        if (auto* editor = name->getCurrentTextEditor())
            editor->setText ("Big Chorus2", false);
        saveDialog (shots, dialog, "songs-editing", "The selected song's name being edited in place");
        name->hideEditor (true);
    }

    // A song dropped before slot 2 when slot 32 holds a song: the question, answered Cancel.
    alerts.clear();
    // The answer is queued before the drop because the question comes up inside that call, and the
    // recorded alerts are read right after it.
    alerts.queueAnswer (1);
    // Index 31 is slot 32. It gets song 10, and the wait makes sure the dialog's cache knows it
    // before the drop; with slot 32 empty there would be no song to push out.
    dialog.writeSetListSlot (dialog.getCache().active(), 31, 10);
    pumpUntil ([&] { return dialog.getCache().slotValues[31].value == 10; }, 5000);
    dialog.getSongTable()->selectRow (6);
    pump (200);
    dialog.songDroppedOnSlot (dropBefore, 1);
    // Only alerts with at least two buttons are questions; a plain notice recorded along the way
    // is passed over.
    for (const auto& shown : alerts.shown())
        if (shown.buttons.size() > 1)
            saveAlert (shots, "songs-insert-question", "A song inserted while slot 32 holds one: asked first", shown);
    // Empties slot 32 again, 0 standing for no song.
    dialog.writeSetListSlot (dialog.getCache().active(), 31, 0);

    // An import's confirmation, answered Cancel.
    std::vector<SongRecord> songs (3);
    // The records carry only the numbers 20, 21 and 22. Their count is what matters, as the
    // caption speaks of a file with three songs.
    for (int i = 0; i < 3; ++i)
        songs[(size_t) i].number = 20 + i;
    const auto file = folder.getChildFile ("three.vyx-songs");
    SongFiles::writeSongsFile (file, songs, {});
    platform::ScriptedFileChooserService chooser;
    // The chosen file and the answer to the question are both queued in advance, so importSongs
    // runs through without anyone at the screen.
    chooser.queueResult ({ file });
    alerts.clear();
    alerts.queueAnswer (1);
    dialog.importSongs();
    for (const auto& shown : alerts.shown())
        if (shown.buttons.size() > 1)
            saveAlert (shots, "songs-import-confirm", "Import All Songs... of a file with three songs: the confirmation", shown);
    folder.deleteRecursively();
    // Row 4 is song 5, the selection the shots in this sheet start from.
    dialog.getSongTable()->selectRow (4);
    pump (200);
}

// Takes the shots in an order that keeps the unit's data usable: everything that needs the filled
// songs comes before "Clear All Songs", and the jobs with refused requests come last.
void shoot (ShotContext& shots, SongSetListDlg& dialog, sim::SimulatedUnit& unit, platform::ScriptedAlertService& alerts, MenuCatcher& menus)
{
    dialog.openDialog (17);
    dialog.getSongTable()->selectRow (4);
    // The four conditions cover data that arrives separately: a slot's text, the scenes of the
    // last section, a preset's information and the name of the last song set up. After 20 seconds
    // the failure is reported, but the shots below are still taken.
    if (! pumpUntil ([&] {
            const auto* info = dialog.getCache().presetInfo (12);
            return dialog.getSetListModel().getSlotText (7) == "Slow Blues" && dialog.getCache().sectionScenes[5].replyCount > 0
                   && info != nullptr && info->valid && dialog.getSongsModel().getNameTextOfSong (11) == "Acoustic";
        }, 20000))
        shots.fail ("the songs dialog did not fill");
    dialog.getSetListTable()->selectRow (2);
    saveDialog (shots, dialog, "songs-filled",
                "Songs and set lists: set list 2 \"Festival\" active, song 5 selected with its sections' presets and scene names");

    dialog.getSearchField()->setText ("ou", true);
    pump (60);
    saveDialog (shots, dialog, "songs-search", "A search for \"ou\": the matching songs with their own numbers");
    dialog.getSearchField()->setText ({}, true);
    pump (60);
    // While the search is on, rows no longer match song numbers. With the full list back, row 4 is
    // song 5 again, and its scenes are waited for before the next picture.
    dialog.getSongTable()->selectRow (4);
    pumpUntil ([&] { return dialog.getCache().sectionScenes[5].replyCount > 0; }, 5000);

    auto* table = dialog.getSetListTableComponent();
    const std::pair<int, const char*> indicators[] = { { 2, "before" }, { 1, "onto" }, { 3, "after" } };
    for (const auto& [code, word] : indicators)
    {
        // The indicator is set on the table directly, with no drag taking place. Row 5 is slot 06,
        // and the codes 2, 1 and 3 mean before, onto and after; the call with 0 below clears it.
        table->setDropIndicator (code, -1, 5);
        table->repaint();
        saveDialog (shots, dialog, juce::String ("songs-drop-") + word,
                    juce::String ("A song dragged over slot 06: the indicator for a drop ") + word + " the slot");
    }
    table->setDropIndicator (0, -1, -1);

    shootMenus (shots, dialog, menus, alerts);
    shootEditing (shots, dialog, alerts);

    // Slowed replies keep the job running long enough for the picture 400 ms after its start.
    unit.setReplyDelay (30);
    dialog.startJob (SSJ_CLEAR_ALL_SONGS, [] (SongSetListThread& t) { return t.startClearAllSongs(); });
    pump (400);
    saveDialog (shots, dialog, "songs-job", "\"Clear All Songs\" under way: the progress strip shows its step and the controls are off");
    dialog.closeDialog();
    // The job gets five seconds to end at the slow pace after the dialog closes; then the delay is
    // lifted and it gets up to two minutes more. The jobs below need the worker gone.
    pumpUntil ([&] { return ! dialog.hasWorker(); }, 5000);
    unit.setReplyDelay (0);
    pumpUntil ([&] { return ! dialog.hasWorker(); }, 120000);

    // Emptied so that front() below is the warning of this job and not an earlier alert.
    alerts.clear();
    unit.aimFaultsAt (0x01, 26);
    // The failures are armed before the job starts, so that its own requests run into them.
    unit.failNextRequests (1, 5);
    dialog.startJob (SSJ_READ_SONG, [] (SongSetListThread& t) { return t.startReadSong (3); });
    if (waitForAlert (alerts, dialog))
        saveAlert (shots, "songs-read-warning", "A song read the unit refused: the read warning", alerts.shown().front());

    alerts.clear();
    unit.aimFaultsAt (0x01, 9);
    unit.failNextRequests (1, 5);
    dialog.startJob (SSJ_CLEAR_SONG, [] (SongSetListThread& t) { return t.startClearSong (3); });
    if (waitForAlert (alerts, dialog))
        saveAlert (shots, "songs-write-warning", "A song clear the unit refused: the write warning", alerts.shown().front());
    unit.aimFaultsAt (-1);
}

// The nesting of the blocks sets the order of the teardown: the window goes first, then the
// threads stop and the ports close, then the rig goes, and only then does the server stop and the
// port leave the list.
void runSongs (ShotContext& shots)
{
    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    setUpUnit (unit);
    sim::PtyServer server (unit);
    if (! server.start())
    {
        shots.fail ("the simulated unit did not start");
        return;
    }
    const auto path = server.getSlavePath();
    // Added before the rig is built with the same path, and taken out again at the end, so the
    // simulator's port stays in the list only for this sheet.
    platform::SerialPortList::addExtraPort (path, "TQ5 simulator");
    {
        WindowShotRig rig (shots, path, {}, true);
        // A folder of its own keeps the pictures independent of any block library already on the
        // machine.
        const auto libraryFolder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                       .getNonexistentChildFile ("tq5-shots-library", {}, false);
        TQ5BlockLibraryManager library;
        library.configureForStartup ({ libraryFolder });
        {
            MainAppWindow window (&shots.look(), rig.ws);
            // The context holds plain pointers. What they point to is declared outside this block,
            // so it outlives the window and its panels.
            PanelContext m;
            m.deviceManager = &rig.manager;
            m.midi = &rig.midi;
            m.effects = &rig.effects;
            m.layouts = &rig.layouts;
            m.controls = &rig.controls;
            m.skin = &shots.skin();
            m.imageDepot = &rig.depot;
            m.settings = &rig.settings;
            m.blockLibrary = &library;
            rig.settings.songsHelpUrl = "https://tq5-edit.example.org/songs";
            auto services = MainPanelServices::from (m);
            MenuCatcher menus;
            // Stands in for showing the menu: it keeps a copy, as the reference need not last
            // beyond the call, and returns at once with the prepared answer. It has to be set
            // before installMainPanels receives the services.
            services.songs.showMenu = [&menus] (const juce::PopupMenu& menu, juce::Component&) {
                menus.last = std::make_unique<juce::PopupMenu> (menu);
                return menus.answer;
            };
            installMainPanels (window, services);
            // The slot yields a general panel; the cast gives null both for an empty slot and for
            // a panel of another type.
            auto* dialog = dynamic_cast<SongsDialogPanel*> (window.getMainContent()->getPanel (MainContentComponent::Slot::songs));
            // Each failed step is reported and skips the shots, while the teardown below runs in
            // every case.
            if (dialog == nullptr)
                shots.fail ("the songs dialog is not installed");
            else if (! pumpUntil ([&] { return window.isConnected() && rig.manager.isInitialized() && rig.manager.getQueueLength() == 0; }, 15000))
                shots.fail ("the simulated unit did not connect");
            else
            {
                // The names the unit stores now, as "Refresh Preset Names" reads them.
                rig.manager.queueRefreshPresetNames();
                pumpUntil ([&] { return ! rig.manager.opRefreshPresetNames.isActive(); }, 20000);
                pump (1000);
                shoot (shots, *dialog, unit, alerts, menus);
            }
            window.setTickRunning (false);
        }
        // The threads stop before the ports close, so that no thread is left using a closed port.
        rig.threads.stopThreads();
        rig.midi.closePorts();
        libraryFolder.deleteRecursively();
    }
    server.stop();
    platform::SerialPortList::removeExtraPort (path);
}
} // namespace

// Being static, the object does not clash with the sheet objects of the same name in the other
// files.
static ShotSheet sheet ("songs", [] (ShotContext& shots) { runSongs (shots); });
