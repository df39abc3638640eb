// The performance controls panel as start-up installs it, against the
// simulated unit on a pty: the slots with a knob, a drop-down, a toggle and
// empty ones, a selected slot, a slot under a drag, the value bubble, the
// library menu, the clear question and the firmware refusal.

#include "MenuShots.h"
#include "ShotSheet.h"
#include "WindowShotRig.h"
#include "app/PerformControlsPanel.h"
#include "controls/ParamValueBubble.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "widgets/VYXLabelComponent.h"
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
#include "widgets/VYXRotaryKnob.h"

namespace
{
// Runs the real main window against a simulated unit behind a pty and photographs the performance
// panel in one state after another. The unit's grid and slot assignments are written before the
// server starts, so the window reads them over the link as it would from hardware. Nothing on the
// message thread advances by itself here: pump and pumpUntil run the message loop until the link
// and the slots have settled. Teardown goes from the window to the threads, then the ports, then
// the server.
constexpr int amp = 58, output1 = 42;

void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

// Tests before it waits, so a condition that already holds costs no time. It then pumps in steps
// of 20 ms, at most 750 of them for 15000 ms, and the final test decides the result even after a
// timeout.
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
    // Gives pending layout and repaint messages a chance to run before the snapshot.
    pump (50);
    shots.save (name, window.createComponentSnapshot (window.getLocalBounds()), caption);
}

// Writes one slot into the unit as its front panel would: three numbers, then two texts. The
// number fields lie ten apart, so a slot index runs from 0 to 9.
void assign (sim::SimulatedUnit& unit, bool global, int s, int kind, int block, int parameter, const juce::String& first,
             const juce::String& second)
{
    // Global slots live in block 1 from parameter 8295, per-preset slots in block 201 from 0.
    // Global slot 6, for example, has its kind at 8301, its block at 8311, its parameter at 8321,
    // and its texts from 8421 and 8581.
    const int g = global ? 1 : 201, base = global ? 8295 : 0;
    unit.frontPanelSetParameter (g, base + s, (float) kind);
    unit.frontPanelSetParameter (g, base + 10 + s, (float) block);
    unit.frontPanelSetParameter (g, base + 20 + s, (float) parameter);
    // Each character takes one parameter. Shorter texts are filled up with zeros, which overwrites
    // whatever stood there, and anything past 16 characters is cut. The second text area starts at
    // 190 because ten slots of 16 follow 30.
    for (int i = 0; i < 16; ++i)
    {
        unit.frontPanelSetParameter (g, base + 30 + 16 * s + i, i < first.length() ? (float) first[i] : 0.0f);
        unit.frontPanelSetParameter (g, base + 190 + 16 * s + i, i < second.length() ? (float) second[i] : 0.0f);
    }
}

void performSheet (ShotContext& shots)
{
    // Declared first so that it outlives the window: alerts raised while the sheet runs go to the
    // scripted service.
    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    unit.frontPanelClearGrid();
    unit.frontPanelSetGridCell (grid::positionOf (1, 2), amp, 0);
    unit.frontPanelSetGridCell (grid::positionOf (1, 10), output1, 0x2);
    // Per-preset: a knob, a drop-down, a toggle and seven empty slots; global: a knob and a toggle.
    assign (unit, false, 0, 1, amp, 1, "Amp", "Gain");
    assign (unit, false, 1, 2, amp, typeParamOfBlock (amp), "Amp", "Type");
    assign (unit, false, 2, 7, amp, bypassParamOfBlock (amp), "Amp", "Bypass");
    assign (unit, true, 0, 1, output1, 0, "Output 1", "Level");
    assign (unit, true, 6, 7, amp, bypassParamOfBlock (amp), "Lead", "Boost On");
    // Saved only after the grid and all slots are written, so the stored preset holds them too.
    unit.frontPanelSavePreset (unit.getCurrentPreset());
    sim::PtyServer server (unit);
    if (! server.start())
        return;
    const auto path = server.getSlavePath();
    // The simulator's port has to be listed before the rig connects to it; the entry is taken out
    // again at the end of the sheet.
    platform::SerialPortList::addExtraPort (path, "TQ5 simulator");
    {
        // The rig lives in its own scope, so it is gone before the server stops and its port
        // leaves the list.
        WindowShotRig rig (shots, path, { amp, output1 });
        auto& midi = rig.midi;
        auto& settings = rig.settings;
        auto& effects = rig.effects;
        auto& manager = rig.manager;
        auto& threads = rig.threads;
        auto& layouts = rig.layouts;
        auto& depot = rig.depot;
        auto& controls = rig.controls;
        auto& ws = rig.ws;
        // A folder name not yet in use, so the shots work on an empty library of their own and the
        // deletion at the end removes nothing else.
        const auto libraryFolder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                       .getNonexistentChildFile ("tq5-shots-perform-library", {}, false);
        TQ5BlockLibraryManager library;
        library.configureForStartup ({ libraryFolder });
        {
            // An inner scope again: the window and its panels are destroyed before the threads
            // stop and the ports close.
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
            // Null both when the slot is empty and when another kind of panel sits in it.
            auto* panel = dynamic_cast<PerformControlsPanel*> (content.getPanel (MainContentComponent::Slot::performControls));
            if (panel == nullptr)
            {
                shots.fail ("the performance controls are not installed");
                return;
            }
            // Being connected is not enough: the manager must have finished its start and its
            // queue must be empty, or the panel could be photographed half filled.
            if (! pumpUntil ([&] { return window.isConnected() && manager.isInitialized() && manager.getQueueLength() == 0; }, 15000))
            {
                shots.fail ("the simulated unit did not connect");
                return;
            }
            panel->showPanel();
            // Checks the last assigned slot of each group, per-preset 2 and global 6. A timeout is
            // reported, but the pictures are still taken.
            if (! pumpUntil ([&] { return panel->getSlot (false, 2)->getControl() != nullptr && panel->getSlot (true, 6)->getControl() != nullptr; }, 5000))
                shots.fail ("the slots did not read their assignments");
            pump (600);
            saveWindow (shots, "perform-panel", window,
                        "Perform View over the grid: per-preset knob, drop-down and toggle slots, seven empty ones; two global slots");
            shots.save ("perform-panel-alone", *panel, "The performance controls panel by itself (1280 x 375)");

            // The notification makes the panel react to the selection as it does to a click.
            panel->getSlot (false, 0)->setToggleState (true, juce::sendNotification);
            pump (300);
            shots.save ("perform-selected-slot", *panel, "Per-preset slot Top A selected: the yellow frame; Reset Label and Copy enabled");

            // Slots count from 0, so index 4 is the fifth, Top E; it has no assignment.
            auto* target = panel->getSlot (false, 4);
            target->itemDragEnter ({ juce::var (PerformCtrl::performDragName), panel->getSlot (false, 1), { 10, 10 } });
            pump (100);
            shots.save ("perform-slot-under-drag", *panel, "A slot dragged over empty slot Top E: its white mouse-over frame");
            // The drag leaves with the same details it entered with and is never dropped, so no
            // assignment changes.
            target->itemDragExit ({ juce::var (PerformCtrl::performDragName), panel->getSlot (false, 1), { 10, 10 } });

            if (auto* knob = panel->getSlot (false, 0)->getControlComponent())
            {
                // A hand-made event that names the knob as its component, since the panel is told
                // of the mouse directly and the real pointer does not move.
                const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0, 0, 0, 0, knob, knob,
                                          juce::Time(), {}, juce::Time(), 1, false);
                pump (50);
                panel->mouseEnter (e);
                // Longer than the bubble's delay of 250 ms, so it is up when the picture is taken.
                pump (600);
                shots.save ("perform-value-bubble", *panel, "The value bubble over Top A's knob, 250 ms after the mouse entered it");
                panel->mouseExit (e);
                pump (400);
            }

            menushots::saveMenu (shots, panel->buildLibraryMenu(), "perform-library-menu",
                                 "The per-preset library menu: save, load (no items of type 58 yet), refresh, show folder", &shots.look());

            // Draws a box from the texts given here; the program does not raise it. A change to
            // the program's own wording therefore has to be repeated in these calls.
            const auto box = [&] (const juce::String& name, const juce::String& title, const juce::String& text,
                                  const juce::StringArray& buttons, const juce::String& caption)
            {
                juce::AlertWindow w (title, text, juce::MessageBoxIconType::InfoIcon);
                for (int i = 0; i < buttons.size(); ++i)
                    w.addButton (buttons[i], i + 1);
                w.setLookAndFeel (&shots.look());
                shots.save (name, w, caption);
            };
            box ("perform-clear-question", "TQ5-Edit", "Clear Per-Preset Performance Controls?", { "Yes", "Cancel" },
                 "The question before a group is cleared");
            box ("perform-refusal", "Perform View", "Please install TQ5 firmware 3.02 or greater for Perform View support.", { "OK" },
                 "Firmware before 3.02: the refusal, and the panel stays hidden");
            panel->hidePanel();
            // Stops the window's tick before the window is destroyed at the end of this scope.
            window.setTickRunning (false);
        }
        // Threads first, then the ports, so no worker is left running when its port closes.
        threads.stopThreads();
        midi.closePorts();
        libraryFolder.deleteRecursively();
    }
    server.stop();
    platform::SerialPortList::removeExtraPort (path);
}

ShotSheet sheet ("perform", performSheet);
} // namespace
