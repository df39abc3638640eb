// The memory manager as start-up installs it in the main window, against the
// simulated unit on a pty: the presets tab on the current preset, the user
// cabinets with their badges and the scratchpad controls, a search, the
// foot-controller banks, change glyphs on a few slots, the first-open
// message, the switch-tab question and the close question during a run;
// a move and a paste, the rename editor and each tab's slot menu; SAVE with
// its question, its run and the Saved marks; an import of WAV files on the
// user cabinets (its progress, the imported slots, the conversion warning).
// The Plenix and NAM tabs are shown over a device manager that has them.

#include "MenuShots.h"
#include "ShotSheet.h"
#include "WindowShotRig.h"
#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "app/MemoryManagerPanels.h"
#include "app/commands/CommandTables.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "platform/AlertService.h"
#include "platform/SerialPortList.h"
#include "platform/gui/JuceAlertService.h"
#include "settings/LanguageFile.h"
#include "settings/LanguageTexts.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"
#include "skin/SkinAttributes.h"
#include "manager/dialog/IrImportThread.h"
#include "files/nam/NamModel.h"
#include "manager/browser/BrowserChooserDlg.h"
#include "manager/browser/BrowserListComponent.h"
#include "skin/ImageDepotSkin.h"
#include "skin/TQ5ImageDepot.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXProgressBar.h"
#include "widgets/list/VyxScrollableListCtrl.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstring>

namespace
{
using menushots::pump;
using menushots::saveMenu;

// Returns as soon as the condition holds, or false once maxMs of 20 ms slices have been pumped.
// The condition runs on the message thread between slices, so it may read components directly.
bool pumpUntil (const std::function<bool()>& done, int maxMs)
{
    for (int waited = 0; ! done() && waited < maxMs; waited += 20)
        pump (20);
    return done();
}

// Draws a recorded alert as a real window. The scripted service keeps the title, text and buttons
// of what was asked, and this rebuilds the box from them for the picture.
void saveAlert (ShotContext& shots, const juce::String& name, const juce::String& caption,
                const platform::ScriptedAlertService::Shown& shown, TolmManageDialog& manager)
{
    // Any icon other than none and warning is drawn as the info icon.
    const auto icon = shown.icon == platform::AlertService::Icon::none      ? juce::MessageBoxIconType::NoIcon
                      : shown.icon == platform::AlertService::Icon::warning ? juce::MessageBoxIconType::WarningIcon
                                                                            : juce::MessageBoxIconType::InfoIcon;
    juce::AlertWindow box (shown.title, shown.message, icon);
    // An alert recorded without buttons gets a single OK, so the box is never drawn without one.
    const auto buttons = shown.buttons.isEmpty() ? juce::StringArray { "OK" } : shown.buttons;
    // Return values count from 1. The box is not run modally here, so they have no effect on the
    // picture.
    for (int i = 0; i < buttons.size(); ++i)
        box.addButton (buttons[i], i + 1);
    manager.styleAlertWindow (box);
    shots.save (name, box, caption);
    // Takes off whatever look and feel the styling set before the box is destroyed.
    box.setLookAndFeel (nullptr);
}

// Sixteen names, indexed modulo 16 by the code below; a change in their number has to be made
// there too.
const char* const presetNames[] = { "Clean Sparkle", "Crunch Rhythm", "Abbey Lead", "Plexi Drive", "Blues Breaker",
                                    "Ambient Pad", "Funk Wah", "Metal Chug", "Slapback Country", "Jazz Warm",
                                    "Shoegaze Wall", "Crab Walk Fuzz", "Surf Reverb", "Octave Synth", "Texas Tone",
                                    "Acoustic Sim" };

/** The badges the main content reads from the skin's CabPickerIcons. */
void readCabBadges (ImageDepot& depot, const juce::XmlElement* root)
{
    // A missing skin root and a missing element are treated alike: the depot keeps the badges it
    // has.
    const auto* e = root != nullptr ? root->getChildByName ("CabPickerIcons") : nullptr;
    if (e == nullptr)
        return;
    // The position in this array is the kind number passed to the depot, so the order matters. The
    // word completes the attribute names: kind 1 reads badgeDensiq, badgeDensiqColor and
    // badgeDensiqText.
    const char* kinds[] = { "Standard", "Densiq", "Plenix" };
    for (int kind = 0; kind < 3; ++kind)
    {
        const juce::String suffix (kinds[kind]);
        depot.setCabBadge (kind, { e->getStringAttribute ("badge" + suffix), parseSkinColour (e->getStringAttribute ("badge" + suffix + "Color")),
                                   e->getStringAttribute ("badge" + suffix + "Text") });
    }
}

// Fills the simulated unit with names before anything connects to it. Later steps rely on these
// values, among them the preset number 37.
void setUpUnit (sim::SimulatedUnit& unit)
{
    // Slots 40 and 41 stay empty. The first 16 names are bare and later ones get the round as a
    // suffix: i = 18 gives name 2 and 18 / 16 = 1, so "Abbey Lead 1".
    for (int i = 0; i < 512; ++i)
        unit.setStoredPresetName (i, i == 40 || i == 41 ? juce::String() : juce::String (presetNames[i % 16]) + (i < 16 ? "" : " " + juce::String (i / 16)));
    // Every fifth cabinet of bank 2 is empty: index 4 has no name, index 5 is "Studio Cab 6".
    for (int i = 0; i < 1024; ++i)
        unit.setCabinetName (2, i, i % 5 == 4 ? juce::String() : "Studio Cab " + juce::String (i + 1));
    // The sheet waits for this same number before it takes the first picture of the manager.
    unit.frontPanelChangePreset (37);
}

void savePanel (ShotContext& shots, juce::Component& panel, const juce::String& name, const juce::String& caption)
{
    // Lets pending updates and layout happen first; the snapshot shows the panel as it stands at
    // that moment.
    pump (80);
    shots.save (name, panel.createComponentSnapshot (panel.getLocalBounds()), caption);
}

// Sets glyphs on the cells only. The slots' own change state is not touched, so a cell marked here
// does not count as a change to be saved. Indices without a cell are skipped.
void markCells (TolmManageDialog& manager, std::initializer_list<int> pending, std::initializer_list<int> saved)
{
    auto& list = *manager.getDeviceList();
    for (int i : pending)
        if (auto* cell = list.getCell (i))
        {
            cell->setImage (manager.getPendingGlyph(), -1, -1);
            cell->setShowIcon (true);
        }
    for (int i : saved)
        if (auto* cell = list.getCell (i))
        {
            cell->setImage (manager.getSavedGlyph(), -1, -1);
            cell->setShowIcon (true);
        }
    list.repaint();
}

// Takes cell indices from 0. On the presets tab the index is the number shown, so cell 3 is preset
// 3; on the cabinet tabs it is one less, so cell 10 is user cab 11.
void selectCells (TolmManageDialog& manager, std::initializer_list<int> cells)
{
    auto& list = *manager.getDeviceList();
    list.setCellSelected (-1, false, true, false);
    for (int i : cells)
        list.setCellSelected (i, true, false, false);
}

// A null thread means no run, so this returns at once when none has started yet. Call it after the
// step that starts the run; it gives up after 20 seconds.
bool waitForRun (TolmManageDialog& manager)
{
    return pumpUntil ([&] { return manager.getManageThread() == nullptr; }, 20000);
}

/** A move by a Ctrl drag and a paste, each read from the unit first; the
    rename editor; the presets tab's menu. The changes are reverted at the end. */
void shootEdits (ShotContext& shots, TolmManageDialog& manager)
{
    auto& list = *manager.getDeviceList();
    selectCells (manager, { 3 });
    // The drag works on the selection made just before; if it does not start, the move is left out
    // and the sequence goes on.
    if (list.startDragging())
    {
        // No key is really down, so Ctrl is put into JUCE's global modifier state for the drop. It
        // is cleared straight after, or later steps would run as if Ctrl were still held.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier);
        // The drop is called directly on the target cell with a hand-built drag description, so no
        // mouse movement is needed.
        list.getCell (7)->itemDropped ({ "Tolm-Manage Cell", list.getCell (3), { 5, 10 } });
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
        // Gives a run that the drop starts asynchronously the chance to appear; otherwise
        // waitForRun() could see no thread and return too early.
        pump (40);
        waitForRun (manager);
    }
    selectCells (manager, { 10 });
    manager.copyOrCutSelected (true);
    // The preset has to be read from the unit before it can be pasted, so the paste waits for this
    // run.
    waitForRun (manager);
    selectCells (manager, { 21 });
    manager.paste();
    waitForRun (manager);
    savePanel (shots, manager, "manager-move-and-paste",
               "Preset 3 moved onto 7 with Ctrl (3 now \"<EMPTY>\") and preset 10 pasted onto 21: numbers in the pending colour, red dots");
    // Built after the copy on purpose: the menu depends on the clipboard being filled and on the
    // single selected slot.
    saveMenu (shots, manager.buildSlotContextMenu(), "manager-menu-presets",
              "The presets tab's slot menu with one preset selected and the clipboard full: Alphabetize off", manager.getPopupLookAndFeel());

    selectCells (manager, { 25 });
    if (manager.renameSelected())
        savePanel (shots, manager, "manager-rename", "F2 on preset 25: the name editor open in its cell");
    // Closed whether or not the editor opened, so no open editor is carried into the next
    // pictures.
    if (auto* cell = list.getCell (25))
        cell->getRenameEditor().hideEditor (true);
    // Drops the pending changes, so shootCommit() starts from an unchanged tab and writes just its
    // own three slots.
    manager.revertSlots (true, false);
}

/** SAVE on the presets tab: its question with the check box, the write run
    with its progress, and the slots marked Saved when it has ended. */
void shootCommit (ShotContext& shots, TolmManageDialog& manager, sim::SimulatedUnit& unit, platform::ScriptedAlertService& alerts)
{
    auto& slots = manager.getTabState (presetsTab).slots;
    // Renames through the cell's texts and slotRenamed(), with no editor open. Preset 5, "Ambient
    // Pad", becomes "Ambient Pad 2". slotRenamed() is given no index, so the cell is selected
    // first.
    for (int i : { 5, 6, 7 })
    {
        selectCells (manager, { i });
        juce::String number, name;
        manager.getDeviceList()->getCell (i)->getTexts (number, name);
        manager.getDeviceList()->getCell (i)->setTexts (number, name.trim() + " 2");
        manager.slotRenamed();
        // A run started by one rename must end before the next slot is selected and renamed.
        waitForRun (manager);
    }
    // With no changed slot there is nothing to save. The reply delay has not been set yet, so
    // nothing needs restoring.
    if (slots.firstChangedIndex() == -1)
        return;
    // Slower replies stretch the write run so that it can be pictured halfway. The delay goes back
    // to 0 once the run has ended.
    unit.setReplyDelay (120);
    alerts.clear();
    // The answer must be queued before save(), because the question is asked and answered inside
    // that call. Index 0 is the first button, OK.
    alerts.queueAnswer (0);
    manager.save();
    for (const auto& shown : alerts.shown())
    {
        platform::AlertService::ToggleQuestion question;
        question.icon = shown.icon;
        question.title = shown.title;
        question.message = shown.message;
        question.buttons = shown.buttons;
        question.toggleText = shown.toggleText;
        question.style = [&manager] (juce::Component& box) { manager.styleAlertWindow (box); };
        // Declared before the box, so the toggle outlives the window that shows it.
        juce::ToggleButton toggle;
        auto box = platform::makeToggleQuestionWindow (question, toggle);
        shots.save ("manager-save-question", *box, "SAVE: the confirmation with \"Don't show this message again\", OK the primary button");
        box->setLookAndFeel (nullptr);
    }
    // getProgress() fills text, so it has to stand before the contains() test in the chain. The
    // wait ends when the run is past a tenth and its text has a 5, which gives the picture of
    // preset 5.
    pumpUntil ([&] { auto* t = manager.getManageThread(); juce::String text; return t != nullptr && t->getProgress (text) > 0.1 && text.contains ("5"); }, 10000);
    savePanel (shots, manager, "manager-save-progress",
               "SAVE running: the bar \"Writing preset 5\", the list and the buttons disabled until the run ends");
    waitForRun (manager);
    unit.setReplyDelay (0);
    pump (80);
    savePanel (shots, manager, "manager-saved-marks", "After SAVE: presets 5 to 7 written, their numbers in the saved colour with the tick");
}

/** A 48 kHz mono WAV: a decaying impulse, or silence. */
juce::File writeWav (const juce::File& folder, const juce::String& name, bool silent)
{
    const auto file = folder.getChildFile (name + ".wav");
    juce::WavAudioFormat wav;
    // The writer takes over the stream. It is destroyed on return, which completes the file before
    // the caller uses its path.
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(), 48000.0, 1, 24, {}, 0));
    if (writer == nullptr)
        return file;
    juce::AudioBuffer<float> buffer (1, 2048);
    // JUCE does not clear a new buffer, so the silent file depends on this call.
    buffer.clear();
    // The envelope falls to 1/e after 200 samples and to about 0.00004 at the last one, so the
    // impulse has died away within the file. The sine runs at 0.4 radians a sample, about 3 kHz at
    // 48 kHz.
    if (! silent)
        for (int i = 0; i < 2048; ++i)
            buffer.setSample (0, i, (float) (std::exp (-i / 200.0) * std::sin (0.4 * i)));
    writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
    return file;
}

/** Five WAV files dropped on user cab 11: the import held at its second
    item, the slots it filled; then a silent one and the warning naming it.
    The changes are reverted at the end. */
void shootImport (ShotContext& shots, TolmManageDialog& manager, platform::ScriptedAlertService& alerts)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tq5-shots-import");
    // The folder has a fixed name, so files left by an earlier run are removed first.
    folder.deleteRecursively();
    folder.createDirectory();
    juce::StringArray paths;
    for (const auto* name : { "Greenback 4x12", "Vintage 2x12", "Open Back 1x12", "Bass 8x10", "Studio Room" })
        paths.add (writeWav (folder, name, false).getFullPathName());
    auto& list = *manager.getDeviceList();
    // With the gate on, the import waits for releaseStep() at each item. It has to be set before
    // the drop that starts the import.
    manager.setIrImportStepGate (true);
    // Cell 10 is user cab 11, and the five files go on from there to cab 15, cell 14.
    list.getCell (10)->filesDropped (paths, 0, 0);
    // The import thread may start some time after the drop. If it never appears, both pictures are
    // left out and the cleanup below still runs.
    if (pumpUntil ([&] { return manager.getIrImportThread() != nullptr; }, 10000))
    {
        // One release lets the first item through; the import then stands at the second until the
        // picture is taken.
        manager.getIrImportThread()->releaseStep();
        auto* bar = dynamic_cast<VYXProgressBar*> (manager.findWidget ("progressBar"));
        pumpUntil ([&] { return bar != nullptr && bar->getStatusText() == "Converting IR 2 of 5"; }, 10000);
        savePanel (shots, manager, "manager-import-progress",
                   "Five WAV files dropped on user cab 11: \"Converting IR 2 of 5\", the list and the buttons disabled");
        // The pointer is fetched anew in each round, because the thread is gone once the import
        // ends. The pump between rounds lets the manager notice the end and take the results in.
        while (auto* thread = manager.getIrImportThread())
        {
            thread->releaseStep();
            pump (20);
        }
        savePanel (shots, manager, "manager-import-done",
                   "The import ended: cabs 11 to 15 named after their files, Pending, Densiq badges, the five selected");
    }
    // Switched off before the next drop, which would otherwise wait for a release that nobody
    // gives.
    manager.setIrImportStepGate (false);

    // Forgets earlier alerts, so the wait and the loop below see just the warning of this import.
    alerts.clear();
    // Cell 20 lies beyond the slots filled above, so the two imports do not meet.
    list.getCell (20)->filesDropped ({ writeWav (folder, "Silent Room", true).getFullPathName() }, 0, 0);
    pumpUntil ([&] { return ! alerts.shown().empty(); }, 20000);
    for (const auto& shown : alerts.shown())
        saveAlert (shots, "manager-import-warning",
                   "A silent WAV does not convert: its slot keeps its cab, and one warning names the file", shown, manager);
    // Reverted before the caller switches tabs: a waiting change would bring up the switch
    // question, for which no answer is queued at that point.
    manager.revertSlots (true, false);
    folder.deleteRecursively();
}

// Takes the pictures in a fixed order on one manager. Each step cleans up what the next must not
// show, such as search hits, bank stripes, the reply delay or waiting changes, so steps cannot be
// freely reordered.
void shootManager (ShotContext& shots, MemoryManagerPanel& manager, sim::SimulatedUnit& unit, TrevGlobalConfiguration& settings,
                   platform::ScriptedAlertService& alerts)
{
    manager.openTab (nullptr, presetsTab);
    // Alerts from connecting may be in the list too, so the first-open message is picked out by
    // its title.
    for (const auto& shown : alerts.shown())
        if (shown.title == "Manage Presets")
            saveAlert (shots, "manager-first-open", "The first opening of the manager in a run: what it does, once", shown, manager);
    savePanel (shots, manager, "manager-presets",
               "Manage Presets: 512 names, the current preset 37 selected, its number and name in the status line");

    auto* search = dynamic_cast<TolmFxReadout*> (manager.findWidget ("editSearch"));
    if (search != nullptr)
    {
        // This puts the text in the field and runSearch() does the searching; both are needed for
        // the picture.
        search->setDisplayText ("lead");
        manager.runSearch ("lead");
        pump (80);
        // As after the search is committed: the clear button shows while there is text.
        manager.updateClearButton (false);
        shots.save ("manager-search", manager.createComponentSnapshot (manager.getLocalBounds()),
                    "A search for \"lead\": the matching names in blue, their count and the arrows");
        manager.clearSearch();
    }

    // The bank size has to be in the settings before applyBankShading() is called below.
    settings.unitCommand67Value = 5;
    // Set without notification, so the button's handler does not run; the shading is applied by
    // the explicit call that follows.
    if (auto* kp = dynamic_cast<VYXPaintedButton*> (manager.findWidget ("btnKpBank")))
        kp->setToggleState (true, juce::dontSendNotification);
    manager.applyBankShading (true);
    savePanel (shots, manager, "manager-kp-banks", "KP Banks on with a bank size of 5: 20 rows a column, every other bank striped");
    manager.applyBankShading (false);
    if (auto* kp = dynamic_cast<VYXPaintedButton*> (manager.findWidget ("btnKpBank")))
        kp->setToggleState (false, juce::dontSendNotification);

    // A real change in the slot data, unlike the glyphs set next. This is what makes the tab
    // switch below ask its question.
    manager.getTabState (presetsTab).slots.setName (3, "Renamed Lead", true);
    markCells (manager, { 3, 8, 9 }, { 12, 13 });
    savePanel (shots, manager, "manager-glyphs", "Slots with a change waiting (red dot) and slots written (green tick)");

    // Switching tabs with that change waiting asks first; Cancel stays.
    alerts.clear();
    // Answer 1 is the second button, Cancel: the manager stays on the presets tab and keeps the
    // change.
    alerts.queueAnswer (1);
    manager.switchTab (userCabsTab);
    for (const auto& shown : alerts.shown())
        saveAlert (shots, "manager-switch-tab-question", "Switching tabs with a change waiting: the question (Cancel keeps both)", shown, manager);
    // The same switch again, now answered with the first button, so it goes through to the
    // cabinets.
    alerts.queueAnswer (0);
    manager.switchTab (userCabsTab);
    savePanel (shots, manager, "manager-user-cabs",
               "Manage Cabs: the user bank with its resolution badges, empty slots dimmed, the scratchpad to audition to");

    // Cell 1 is "Studio Cab 2", a slot with a name; cell 4 would be an empty one.
    selectCells (manager, { 1 });
    saveMenu (shots, manager.buildSlotContextMenu(), "manager-menu-cabs",
              "The cabinet tabs' slot menu on a user cab: Audition to Scratchpad, no Load or preset batch items",
              manager.getPopupLookAndFeel());
    shootImport (shots, manager, alerts);

    // A query run, and the question of closing during it.
    manager.switchTab (presetsTab);
    // Runs before shootCommit() because its changes are reverted, while the commit really writes
    // presets 5 to 7 to the simulated unit.
    shootEdits (shots, manager);
    shootCommit (shots, manager, unit, alerts);
    // Long enough replies keep the query run going while the close question and the progress are
    // pictured.
    unit.setReplyDelay (200);
    std::vector<TolmManageJob> jobs;
    for (int i = 0; i < 60; ++i)
    {
        TolmManageJob job;
        // Each job names one preset, 0 to 59, with the same number as index and value.
        job.index = job.value = i;
        jobs.push_back (job);
    }
    if (manager.startManageRun (TolmManageJobKind::ExportPresets, jobs))
    {
        // Waits until the run has made some progress, so the close question comes while it is
        // clearly under way and the bar is not empty.
        pumpUntil ([&] { auto* t = manager.getManageThread(); juce::String text; return t != nullptr && t->getProgress (text) > 0.02; }, 10000);
        alerts.clear();
        // The second button keeps the run going, so the next picture can still show its progress.
        alerts.queueAnswer (1);
        manager.closeManager();
        for (const auto& shown : alerts.shown())
            saveAlert (shots, "manager-close-during-run", "Closing while the manager reads presets: the question by the run's kind", shown, manager);
        savePanel (shots, manager, "manager-run-progress", "A run of the worker: the progress bar and its text, the controls disabled, Close still enabled");
        // The first button lets the manager close and stops the run.
        alerts.queueAnswer (0);
        manager.closeManager();
        // The stopped worker may still be waiting for a slow reply, so it gets time to end before
        // the delay is reset and the unit goes away.
        manager.waitForStoppedRuns (15000);
    }
    // Outside the if, so the delay is also reset when the run could not be started.
    unit.setReplyDelay (0);
    // Usually closed already by the answer above; this covers the case where the run never
    // started.
    if (manager.isVisible())
        manager.closeManager();
}

/** This unit's device manager with a Plenix bank and 64 NAM slots, names set directly. */
struct FullDeviceManager : TQ5DeviceManager
{
    // The base class needs its services before this object exists, which is why withEffects() is
    // static.
    explicit FullDeviceManager (TQ5EffectManager& effects) : TQ5DeviceManager (withEffects (effects))
    {
        DeviceInfo info;
        info.model = 17;
        info.firmwareMajor = 12;
        SystemInfo system;
        system.value2 = 1024;
        // Gives the manager an identity directly, in place of an answer from a unit; no port is
        // involved.
        adoptIdentity (info, system);
        const char* gear[] = { "Amp", "Pedal", "Amp + Cab", "Preamp" };
        for (int i = 0; i < 64; ++i)
        {
            auto r = NamModelRecord::cleared();
            // Every ninth slot is empty: i = 8 and 17 are "<EMPTY>", i = 18 is "Abbey Lead NAM".
            const auto name = i % 9 == 8 ? juce::String ("<EMPTY>") : juce::String (presetNames[i % 16]) + " NAM";
            // Copies the characters without a terminator; the rest of the field stays as cleared()
            // left it. The names are plain ASCII, so the character count equals the byte count.
            std::memcpy (r.text (NamModelRecord::name), name.toRawUTF8(), (size_t) name.length());
            std::memcpy (r.text (NamModelRecord::gearType), gear[i % 4], std::strlen (gear[i % 4]));
            namModels.push_back (r);
        }
    }
    static Services withEffects (TQ5EffectManager& effects)
    {
        Services s;
        s.effectManager = &effects;
        return s;
    }
    bool supportsPlenixCabs() override { return true; }
    bool supportsNamModels() override { return true; }
    // Must match the number of records the constructor puts in namModels.
    int getNumNamSlots() override { return 64; }
    void getNamModels (std::vector<NamModelRecord>& list) override { list = namModels; }
    // The bank numbers 2 and 5 are the ones getCabinetBank() is asked for; there 5 gives the
    // Plenix names and any other bank the user names.
    void listWritableCabinetBanks (bool withUser, bool withPlenix, bool, juce::Array<int>& list) const override
    {
        if (withUser)
            list.add (2);
        if (withPlenix)
            list.add (5);
    }
    // Appends to three parallel lists and returns the number of entries added. For bank 5, i = 5
    // is empty and i = 6 is "Plenix Room 7" with number 5 * 1024 + 6 = 5126.
    int getCabinetBank (int bank, juce::StringArray& names, juce::Array<int>& codes, juce::Array<int>& numbers) const override
    {
        for (int i = 0; i < 256; ++i)
        {
            names.add (i % 6 == 5 ? juce::String ("<EMPTY>") : (bank == 5 ? "Plenix Room " : "Studio Cab ") + juce::String (i + 1));
            codes.add (0);
            numbers.add (bank * 1024 + i);
        }
        return 256;
    }
    // Public, because shootNamPanel() edits one record and puts the list back.
    std::vector<NamModelRecord> namModels;
};

/** A NAM model's SysEx stream that carries only its name and gear type. */
juce::MemoryBlock namStream (const juce::String& name, const juce::String& gearType)
{
    auto model = std::make_unique<NamModelData>();
    model->head = NamModelRecord::cleared();
    NamModel::copyAsciiName (name, model->head.text (NamModelRecord::name));
    NamModel::copyAsciiName (gearType, model->head.text (NamModelRecord::gearType));
    // The maker of the model is filled in as well; no further field is set apart from the valid
    // mark.
    NamModel::copyAsciiName ("J. Doe", model->head.text (NamModelRecord::modeledBy));
    model->valid = 1;
    juce::MemoryBlock out;
    // The 17 here is the same number as the model in the identity of FullDeviceManager.
    NamModel::appendSysExStream (*model, 0, 0, 17, out);
    return out;
}

/** The NAM tab with our skin's metadata panel and gear icons, the browser
    shown with NAM files beside the unit's slots. */
void shootNamPanel (ShotContext& shots, TolmManageDialog& dialog, BrowserChooserDlg& chooser, FullDeviceManager& manager)
{
    // The metadata of the unit's slots as the device manager caches them;
    // slot 3 with every field a trained model gives.
    auto models = manager.namModels;
    // Index 2 is slot 3. It is a reference into the local copy, so the manager sees nothing until
    // the list is stored below.
    auto& full = models[2];
    NamModel::copyAsciiName ("amp_cab", full.text (NamModelRecord::gearType));
    NamModel::copyAsciiName ("Vantrel Amplification", full.text (NamModelRecord::gearMake));
    NamModel::copyAsciiName ("Abbey 30 Top Boost", full.text (NamModelRecord::gearModel));
    NamModel::copyAsciiName ("J. Doe", full.text (NamModelRecord::modeledBy));
    NamModel::copyAsciiName ("crunch", full.text (NamModelRecord::toneType));
    NamModel::copyAsciiName ("Standard A2", full.text (NamModelRecord::trainer));
    full.setLevel (NamModelRecord::inputLevelDbu, 12.0f);
    // The edited list goes to two places: this member, which the getNamModels() override returns,
    // and the base class through setNamModels(). Both happen before the tab is opened.
    manager.namModels = models;
    manager.setNamModels (models);
    dialog.openTab (nullptr, namModelsTab);
    // The pane is opened before it is looked up, since the files are shown in it.
    dialog.toggleBrowserPane();
    auto* pane = dynamic_cast<BrowserListComponent*> (dialog.getBrowserPane());
    if (pane == nullptr)
    {
        shots.fail ("the manager has no browser pane");
        return;
    }
    DeviceInfo info;
    manager.getDeviceInfo (info);
    chooser.openFor (pane->getKind(), info, {}, true, true);
    const std::pair<const char*, const char*> files[] = { { "Deluxe Clean", "Amp" }, { "JCM Crunch Rig", "Full Rig" },
                                                          { "Bassman Edge", "Amp + Cab" }, { "Klon Boost", "Pedal" },
                                                          { "Console Warmth", "Desk" } };
    // The items go straight into the chooser's worker with their stream in memory, so the paths
    // are labels and need not exist on disk.
    for (const auto& [name, gear] : files)
        chooser.getWorker().addItem (juce::String ("/home/guitar/NAM/") + name + ".syx", {}, name, BROWSER_ITEM_NAM_SYSEX,
                                     namStream (name, gear), false);
    // Called by hand before okPressed(), so the chooser takes up the worker's items without
    // waiting for its timer.
    chooser.timerCallback();
    chooser.okPressed();
    // The count comes from the array itself, so adding a file needs no change here.
    pumpUntil ([&] { return pane->getItems().size() == (int) std::size (files); }, 20000);
    selectCells (dialog, { 2 });
    // No main window drives this dialog, so it is ticked by hand after the selection, before the
    // picture.
    dialog.tick();
    savePanel (shots, dialog, "manager-nam-panel",
               "The NAM tab of a NAM-capable unit: the metadata panel of slot 3 below the lists, gear texts and icons in the slots and the browser's files");
}

// Shows the tabs the simulated unit does not offer, on a free-standing dialog with names set in
// code. The dialog holds pointers to the locals above it, so it is declared last and destroyed
// first.
void shootFullUnit (ShotContext& shots, LanguageFile& language)
{
    TQ5EffectManager effects;
    FullDeviceManager manager (effects);
    TQ5GlobalConfiguration settings;
    settings.promptManagerLoad = false;
    TolmManageDialog::Services s;
    s.deviceManager = &manager;
    s.skin = &shots.skin();
    s.settings = &settings;
    s.language = &language;
    s.slotMenus = { managerItemCommandTable, managerItemAuditionCommandTable, managerItemNamCommandTable, managerItemShortcutTable() };
    TQ5ImageDepot depot;
    // The gear icons are in the depot before the dialog is built with it.
    fillNamGearIconsFromSkin (depot, shots.skin());
    s.imageDepot = &depot;
    BrowserChooserDlg chooser (&language, &settings, &shots.skin());
    s.browserChooser = &chooser;
    TQ5TolmManageDialog dialog (s);
    // The dialog has no parent to inherit a look from, so it is set here and taken off again
    // before the dialog is destroyed.
    dialog.setLookAndFeel (&shots.look());
    dialog.openTab (nullptr, plenixCabsTab);
    savePanel (shots, dialog, "manager-plenix-tab", "A unit with a Plenix bank and NAM slots: the Plenix cabinets; our skin has no NAM tab button");
    dialog.openTab (nullptr, namModelsTab);
    savePanel (shots, dialog, "manager-nam-tab", "The NAM tab: 64 models, each with its gear type under the name");
    selectCells (dialog, { 2 });
    saveMenu (shots, dialog.buildSlotContextMenu(), "manager-menu-nam", "The NAM tab's slot menu: no Audition to Scratchpad",
              dialog.getPopupLookAndFeel());
    shootNamPanel (shots, dialog, chooser, manager);
    dialog.closeManager();
    dialog.setLookAndFeel (nullptr);
}
} // namespace

// Runs in two parts: the manager in a connected main window, then the tabs of the fuller unit. The
// first part undoes its setup from the inside out: tick, window, threads, ports, server, port
// entry.
static ShotSheet sheet ("manager", [] (ShotContext& shots)
{
    platform::ScriptedAlertService alerts;
    // A file name that is not meant to exist, so the texts come from the default tables set on the
    // next line.
    LanguageFile language (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tq5-shots-no-language"));
    language.setTables (LanguageTexts::keys, LanguageTexts::defaults);
    sim::SimulatedUnit unit;
    // The names are in place before the server starts, so the first reads already return them.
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
        // The badges go into the depot before the window's panels are created from it.
        readCabBadges (rig.depot, shots.skin().getSkinXml());
        {
            MainAppWindow window (&shots.look(), rig.ws);
            PanelContext m;
            m.deviceManager = &rig.manager;
            m.midi = &rig.midi;
            m.effects = &rig.effects;
            m.layouts = &rig.layouts;
            m.controls = &rig.controls;
            m.skin = &shots.skin();
            m.imageDepot = &rig.depot;
            m.settings = &rig.settings;
            m.language = &language;
            installMainPanels (window, MainPanelServices::from (m));
            // The panel belongs to the window's content, so the pointer is good only inside this
            // block. Both failure branches skip the pictures but still pass through the teardown
            // below.
            auto* manager = findMemoryManager (*window.getMainContent());
            if (manager == nullptr)
                shots.fail ("the memory manager is not installed");
            else if (! pumpUntil ([&] { return window.isConnected() && rig.manager.isInitialized() && rig.manager.getQueueLength() == 0; }, 15000))
                shots.fail ("the simulated unit did not connect");
            else
            {
                // The definitions read that follows the initialisation ends first (it
                // brings the unit's name lists); then the unit's names as the device
                // manager caches them after a refresh.
                int definitions = -1;
                // Looks once a second whether the count of these requests still grows, for at most
                // 30 rounds. Starting from -1 forces at least one round. With counts of 40, 90 and
                // 90 the third check finds no change and ends the wait.
                for (int waited = 0; waited < 30000 && unit.countRequests (0x01, 28) != definitions; waited += 1000)
                {
                    definitions = unit.countRequests (0x01, 28);
                    pump (1000);
                }
                juce::StringArray names;
                for (int i = 0; i < 512; ++i)
                    names.add (unit.getPresetName (i));
                // Copies the unit's 512 names into the device manager's cache, so the pictures do
                // not depend on how far its own reading has got. The loop after it does the same
                // for the 1024 cabinets of bank 2.
                rig.manager.setCachedPresetNames (names);
                for (int i = 0; i < 1024; ++i)
                    rig.manager.setCabinetName (2, i, unit.getCabinetName (2, i), 0);
                // The manager opens on the current preset, so the number 37 from setUpUnit() has
                // to have arrived first.
                pumpUntil ([&] { int n = -1; return rig.manager.getCurrentPresetNumber (n) && n == 37; }, 20000);
                shootManager (shots, *manager, unit, rig.settings, alerts);
            }
            // Stopped in the failure cases too, while the window still exists.
            window.setTickRunning (false);
        }
        // The worker threads end before the ports they use are closed.
        rig.threads.stopThreads();
        rig.midi.closePorts();
    }
    server.stop();
    platform::SerialPortList::removeExtraPort (path);
    // Needs neither the pty nor the main window, so it runs after both are gone. The language
    // tables are still shared with it.
    shootFullUnit (shots, language);
});
