// The songs and set-lists dialog as start-up installs it in the main window,
// against the simulated unit on a pty: a filled unit (set list 2 active,
// song 5 selected with its presets and scene names), a search, each drop
// indicator over a slot, a job under way (strip shown, controls off) and the
// read and write warnings.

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
#include "platform/AlertService.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"
#include "skin/TQ5ImageDepot.h"

namespace
{
using Map = SongParameterMap;
using menushots::pump;

bool pumpUntil (const std::function<bool()>& done, int maxMs)
{
    for (int waited = 0; ! done() && waited < maxMs; waited += 20)
        pump (20);
    return done();
}

void setUpUnit (sim::SimulatedUnit& unit)
{
    const char* songs[] = { "Opening", "Highway", "Slow Blues", "Verse Riff", "Big Chorus", "Night Ride", "Encore", "Ballad",
                            "Shuffle", "Soundcheck", "Outro Jam", "Acoustic" };
    for (int s = 0; s < 12; ++s)
        unit.frontPanelSetSongName (Map::songNameId (s), songs[s]);
    const char* lists[] = { "Club Set", "Festival", "Rehearsal", "Acoustic" };
    for (int l = 0; l < 4; ++l)
        unit.frontPanelSetSongName (Map::setListNameId (l), lists[l]);
    const int festival[] = { 5, 2, 4, 9, 1, 7, 12, 3 };
    for (int p = 0; p < 8; ++p)
        unit.frontPanelSetParameter (ID_GLOBAL, Map::slotId (1, p), (float) festival[p]);
    unit.frontPanelSetParameter (ID_GLOBAL, Map::activeSetListId(), 1.0f);

    const char* sections[] = { "Intro", "Verse", "Chorus", "Solo", "Bridge", "Outro" };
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
        unit.frontPanelChangePreset (10 + i);
        for (int s = 0; s < 4; ++s)
            unit.frontPanelRenameScene (s, sceneNames[s]);
        unit.frontPanelSavePreset (10 + i);
    }
    unit.frontPanelChangePreset (0);
    for (int i = 0; i < 4; ++i)
        unit.setStoredPresetName (10 + i, presetNames[i]);
}

void saveAlert (ShotContext& shots, const juce::String& name, const juce::String& caption, const platform::ScriptedAlertService::Shown& shown)
{
    juce::AlertWindow box (shown.title, shown.message, juce::MessageBoxIconType::WarningIcon);
    box.addButton ("OK", 1);
    shots.save (name, box, caption);
}

void saveDialog (ShotContext& shots, SongSetListDlg& dialog, const juce::String& name, const juce::String& caption)
{
    pump (120);
    shots.save (name, dialog.createComponentSnapshot (dialog.getLocalBounds()), caption);
}

bool waitForAlert (platform::ScriptedAlertService& alerts, SongSetListDlg& dialog)
{
    return pumpUntil ([&] { return ! dialog.hasWorker() && ! alerts.shown().empty(); }, 20000);
}

void shoot (ShotContext& shots, SongSetListDlg& dialog, sim::SimulatedUnit& unit, platform::ScriptedAlertService& alerts)
{
    dialog.openDialog (17);
    dialog.getSongTable()->selectRow (4);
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
    dialog.getSongTable()->selectRow (4);
    pumpUntil ([&] { return dialog.getCache().sectionScenes[5].replyCount > 0; }, 5000);

    auto* table = dialog.getSetListTableComponent();
    const std::pair<int, const char*> indicators[] = { { 2, "before" }, { 1, "onto" }, { 3, "after" } };
    for (const auto& [code, word] : indicators)
    {
        table->setDropIndicator (code, -1, 5);
        table->repaint();
        saveDialog (shots, dialog, juce::String ("songs-drop-") + word,
                    juce::String ("A song dragged over slot 06: the indicator for a drop ") + word + " the slot");
    }
    table->setDropIndicator (0, -1, -1);

    unit.setReplyDelay (30);
    dialog.startJob (SSJ_CLEAR_ALL_SONGS, [] (SongSetListThread& t) { return t.startClearAllSongs(); });
    pump (400);
    saveDialog (shots, dialog, "songs-job", "\"Clear All Songs\" under way: the progress strip shows its step and the controls are off");
    dialog.closeDialog();
    pumpUntil ([&] { return ! dialog.hasWorker(); }, 5000);
    unit.setReplyDelay (0);
    pumpUntil ([&] { return ! dialog.hasWorker(); }, 120000);

    alerts.clear();
    unit.aimFaultsAt (0x01, 26);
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
    platform::SerialPortList::addExtraPort (path, "TQ5 simulator");
    {
        WindowShotRig rig (shots, path, {}, true);
        const auto libraryFolder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                       .getNonexistentChildFile ("tq5-shots-library", {}, false);
        TQ5BlockLibraryManager library;
        library.configureForStartup ({ libraryFolder });
        {
            MainAppWindow window (&shots.look(), rig.ws);
            MainPanelServices::Managers m;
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
            installMainPanels (window, MainPanelServices::from (m));
            auto* dialog = dynamic_cast<SongsDialogPanel*> (window.getMainContent()->getPanel (MainContentComponent::Slot::songs));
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
                shoot (shots, *dialog, unit, alerts);
            }
            window.setTickRunning (false);
        }
        rig.threads.stopThreads();
        rig.midi.closePorts();
        libraryFolder.deleteRecursively();
    }
    server.stop();
    platform::SerialPortList::removeExtraPort (path);
}
} // namespace

static ShotSheet sheet ("songs", [] (ShotContext& shots) { runSongs (shots); });
