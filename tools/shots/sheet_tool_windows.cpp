// The I/O meters and preset levelling windows as start-up installs them,
// against the simulated unit on a pty: the meters with the default groups,
// with all four on and a CLIP lit, and with two groups off; the levelling
// window with both outputs placed, with the preset edited (the Save LED lit)
// and without output 2 (its controls disabled, its meters at 0).

#include "ShotSheet.h"
#include "WindowShotRig.h"
#include "app/EmbeddedLayouts.h"
#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "app/TrevApplication.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "controls/TQ5ControlManager.h"
#include "device/link/transport/DeviceLock.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "device/state/threads/DeviceManagerThreads.h"
#include "model/grid/GridRouting.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "platform/AlertService.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimParameterDefinitions.h"
#include "sim/SimulatedUnit.h"
#include "skin/TQ5ImageDepot.h"
#include "widgets/VYXMeter.h"
#include "widgets/VYXRotaryKnob.h"

namespace
{
// Block ids used for the grid cells, the rig, the output meters and the search for output 1's
// knob; they have to agree in all of these.
constexpr int amp = 58, output1 = 42, output2 = 43;

// Runs the message loop for the given time instead of sleeping, so timers, repaints and connection
// messages are still handled during a wait.
void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

// The return value tells whether the condition held at the end. The levelling shots below ignore
// it and take their picture even after a timeout.
bool pumpUntil (const std::function<bool()>& done, int maxMs)
{
    for (int waited = 0; ! done() && waited < maxMs; waited += 20)
        pump (20);
    return done();
}

/** The window as it stands on the desktop (the gallery's own save would give
    it a new peer, which drops the keyboard focus and the window's place). */
void saveWindow (ShotContext& shots, const juce::String& name, juce::Component& window, const juce::String& caption)
{
    pump (50);
    shots.save (name, window.createComponentSnapshot (window.getLocalBounds()), caption);
}

// Input and output meters are addressed by id alone, the meters of an output block by block id and
// meter number. The two channels of each output get different levels, 0.5 and 0.42 or 0.2 and
// 0.25, so swapped meters would show in the picture.
void setLevels (sim::SimulatedUnit& unit)
{
    const struct { int id; float level; } levels[] = {
        { 0, 0.35f }, { 2, 0.12f }, { 3, 0.1f }, { 4, 0.5f }, { 5, 0.45f }, { 6, 0.05f }, { 7, 0.06f },
        { 16, 0.2f }, { 17, 0.18f }, { 18, 0.01f }, { 19, 0.012f }, { 20, 0.6f }, { 21, 0.55f }, { 22, 0.02f }, { 23, 0.03f },
    };
    for (const auto& l : levels)
        unit.setMeterLevel (l.id, l.level);
    unit.setOutputMeterLevel (output1, 16, 0.5f);
    unit.setOutputMeterLevel (output1, 17, 0.42f);
    unit.setOutputMeterLevel (output2, 16, 0.2f);
    unit.setOutputMeterLevel (output2, 17, 0.25f);
}

void toolWindowsSheet (ShotContext& shots)
{
    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    // The grid is emptied first, so the preset holds just the amp and the two outputs. Saving it
    // leaves no unsaved edits, which the first levelling picture needs for its unlit Save LED.
    unit.frontPanelClearGrid();
    unit.frontPanelSetGridCell (grid::positionOf (1, 2), amp, 0);
    unit.frontPanelSetGridCell (grid::positionOf (1, 10), output1, 0x2);
    unit.frontPanelSetGridCell (grid::positionOf (2, 10), output2, 0x1);
    unit.frontPanelSavePreset (unit.getCurrentPreset());
    setLevels (unit);
    sim::PtyServer server (unit);
    if (! server.start())
        return;
    const auto path = server.getSlavePath();
    platform::SerialPortList::addExtraPort (path, "TQ5 simulator");
    {
        WindowShotRig rig (shots, path, { amp, output1, output2 });
        auto& midi = rig.midi;
        auto& settings = rig.settings;
        auto& effects = rig.effects;
        auto& manager = rig.manager;
        auto& threads = rig.threads;
        auto& layouts = rig.layouts;
        auto& depot = rig.depot;
        auto& controls = rig.controls;
        auto& ws = rig.ws;
        const auto libraryFolder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                       .getNonexistentChildFile ("tq5-shots-library", {}, false);
        TQ5BlockLibraryManager library;
        // An unused temporary folder keeps the sheet away from any block library already on the
        // machine.
        library.configureForStartup ({ libraryFolder });
        {
            MainAppWindow window (&shots.look(), ws);
            PanelContext m;
            m.deviceManager = &manager;
            m.midi = &midi;
            m.effects = &effects;
            m.layouts = &layouts;
            m.controls = &controls;
            m.skin = &shots.skin();
            m.imageDepot = &depot;
            m.settings = &settings;
            m.blockLibrary = &library;
            installMainPanels (window, MainPanelServices::from (m));
            auto& content = *window.getMainContent();
            auto* meters = dynamic_cast<MetersToolWindow*> (content.getPanel (MainContentComponent::Slot::metersWindow));
            auto* leveling = dynamic_cast<LevelingToolWindow*> (content.getPanel (MainContentComponent::Slot::levelingWindow));
            // Null means an empty slot or a panel of another type; the code below uses both
            // pointers without a further check.
            if (meters == nullptr || leveling == nullptr)
            {
                shots.fail ("the tool windows are not installed");
                return;
            }

            // Being connected is not enough: the manager must have finished its start-up and have
            // nothing left in its queue, or the first pictures would show a window still filling.
            if (! pumpUntil ([&] { return window.isConnected() && manager.isInitialized() && manager.getQueueLength() == 0; }, 15000))
            {
                shots.fail ("the simulated unit did not connect");
                return;
            }
            // Sets the groups, opens the window by the same command the main window handles, waits
            // for levels to arrive, and closes the window again so that the next call opens it
            // with its own groups. The groups are bits: 1 is ANALOG IN alone, 15 is all four, and
            // 5 is 1 + 4, which leaves out the two groups with bits 2 and 8.
            const auto showMeters = [&] (int groups, const juce::String& name, const juce::String& caption) {
                settings.metersEnabledSections = groups;
                content.handleCommandMessage (MainContentComponent::ioMetersCommand);
                pump (600);
                saveWindow (shots, name, *meters, caption);
                meters->closeWindow();
            };
            showMeters (1, "meters-default-groups",
                        "I/O meters with the default groups: only ANALOG IN is polled, the others black with grey outlines");
            // Meter 0 is the instrument input; full scale is what lights its CLIP.
            unit.setMeterLevel (0, 1.0f);
            showMeters (15, "meters-all-groups-clip",
                        "I/O meters with all four groups on; the instrument input at full scale lights CLIP");
            // Back to the level from setLevels. The long pause gives the CLIP of the previous
            // picture time to go out before the window is opened again.
            unit.setMeterLevel (0, 0.35f);
            pump (1700);
            showMeters (5, "meters-groups-off", "I/O meters with ANALOG OUT and USB OUT switched off");

            leveling->setVisible (true);
            // A position of -1 stands for an output that is not in the preset, so any other value
            // shows that the window has read the grid.
            pumpUntil ([&] { return leveling->getPanel().getOutputPosition (2) != -1; }, 3000);
            pump (800);
            saveWindow (shots, "leveling-both-outputs", *leveling,
                        "Preset levelling with the amp and both outputs placed: levels, VU meters, Save with its LED off");

            // Tab moves the focus through the controls in their order; the focused one is outlined.
            leveling->toFront (true);
            pump (200);
            // Looks for the first rotary knob that belongs to output 1 and stops there, so later
            // knobs of the same block do not take the focus away again.
            for (auto* control : leveling->getPanel().getControls())
                if (auto* c = dynamic_cast<VYXRotaryKnob*> (control); c != nullptr && control->getBlockId() == output1)
                {
                    c->grabKeyboardFocus();
                    break;
                }
            pump (200);
            saveWindow (shots, "leveling-focus", *leveling, "Preset levelling with the keyboard focus on output 1's level knob");
            // Moves the focus off the knob, so its outline does not appear in the pictures that
            // follow.
            leveling->getPanel().grabKeyboardFocus();

            // A rename counts as an unsaved edit but leaves levels and grid alone, so only the LED
            // should differ from the earlier picture. The wait also copes with an LED that does
            // not exist yet.
            unit.frontPanelRenamePreset ("Levelled");
            pumpUntil ([&] { auto* led = leveling->getPanel().getSaveLed(); return led != nullptr && led->isEnabled(); }, 3000);
            pump (200);
            saveWindow (shots, "leveling-edited", *leveling, "Preset levelling while the preset has unsaved edits: the Save LED lit");
            leveling->closeWindow();

            // Writing block 0 to the cell that held output 2 removes it. The save afterwards
            // clears the unsaved edits, including the rename, before the last picture.
            unit.frontPanelSetGridCell (grid::positionOf (2, 10), 0, 0);
            unit.frontPanelSavePreset (unit.getCurrentPreset());
            leveling->setVisible (true);
            // Both conditions are needed: a position of -1 proves that the output is gone only
            // when the status it comes from is valid.
            pumpUntil ([&] { return leveling->getPanel().isStatusValid() && leveling->getPanel().getOutputPosition (2) == -1; }, 3000);
            pump (800);
            saveWindow (shots, "leveling-without-output-2", *leveling,
                        "Preset levelling for a preset without output 2: its knob and meters disabled, the meters at 0");
            leveling->closeWindow();
            // Stops the window's regular tick before the window is destroyed at the end of this
            // block.
            window.setTickRunning (false);
        }
        // By now the window is gone; the threads end before the ports they work with are closed.
        threads.stopThreads();
        midi.closePorts();
        libraryFolder.deleteRecursively();
    }
    // The server outlives the rig, so the simulated unit can still answer until the application
    // side has shut down.
    server.stop();
    platform::SerialPortList::removeExtraPort (path);
}

// Inside the unnamed namespace the object is private to this file, so its name can be the same as
// in other sheets.
ShotSheet sheet ("tool-windows", toolWindowsSheet);
} // namespace
