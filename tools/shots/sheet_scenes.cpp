// The scene manager as start-up installs it in the main window, against the
// simulated unit on a pty: four columns with scene 3 current, a bypass
// driven by a modifier (its mark filled) and a two-channel column; a name
// being edited; the names masked; the column menu; the scene menu with its
// sub-menus, and without "Swap" on firmware 1.99; the modifier warning and
// the refusal of firmware older than 1.02.

#include "MenuShots.h"
#include "ShotSheet.h"
#include "WindowShotRig.h"
#include "app/EmbeddedLayouts.h"
#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "app/SceneManagerPanels.h"
#include "app/TrevApplication.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "controls/QvDropDownCtrl.h"
#include "controls/QvPaintedButton.h"
#include "controls/TQ5ControlManager.h"
#include "device/link/transport/DeviceLock.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "device/state/threads/DeviceManagerThreads.h"
#include "model/grid/GridRouting.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimParameterDefinitions.h"
#include "sim/SimulatedUnit.h"
#include "skin/TQ5ImageDepot.h"
#include "widgets/VYXLabelComponent.h"

namespace
{
// Kept as int for the panel's column and drop-down values; calls that take a 16-bit id cast them.
constexpr int amp = ID_DISTORT1, cab = ID_CAB1, drive = ID_FUZZ1, delay = ID_DELAY1, ringMod = ID_RINGMOD1;

using menushots::pump;

// A condition that already holds returns without pumping, and the last pump is still followed by a
// test. A limit of 8000 means at most 400 pumps of 20 ms.
bool pumpUntil (const std::function<bool()>& done, int maxMs)
{
    for (int waited = 0; ! done() && waited < maxMs; waited += 20)
        pump (20);
    return done();
}

// Draws the recorded title and text with an information icon and one OK, whatever icon or buttons
// were recorded.
void saveAlert (ShotContext& shots, const juce::String& name, const juce::String& caption,
                const platform::ScriptedAlertService::Shown& shown)
{
    juce::AlertWindow box (shown.title, shown.message, juce::MessageBoxIconType::InfoIcon);
    box.addButton ("OK", 1);
    shots.save (name, box, caption);
}

/** The sub-menu of a menu by its text (empty when absent). */
juce::PopupMenu subMenu (const juce::PopupMenu& menu, const juce::String& text)
{
    // Takes the first item whose text matches exactly and that has a sub-menu; a plain item with
    // the same text is passed over.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == text && it.getItem().subMenu != nullptr)
            return *it.getItem().subMenu;
    return {};
}

// Everything is set before the server starts. The firmware version is the only thing that differs
// between runs, so differences between their menus come from it alone.
void setUpUnit (sim::SimulatedUnit& unit, int major, int minor)
{
    unit.setFirmware (major, minor);
    unit.frontPanelClearGrid();
    const int blocks[] = { amp, cab, drive, delay, ringMod, ID_OUTPUT1 };
    // Puts the six blocks in consecutive cells, (1, 1) to (1, 6). The first four are the ones
    // showAndFill expects in the panel's columns.
    for (int i = 0; i < 6; ++i)
        unit.frontPanelSetGridCell (grid::positionOf (1, i + 1), (juce::uint16) blocks[i], i == 0 ? 0 : 0x2);
    // Index 5 is left empty on purpose of the picture: it is scene 6, whose name mainShots types
    // into.
    const char* names[] = { "Clean Intro", "Verse Rhythm", "Chorus Big", "Lead Solo", "Bridge", "", "Ambient Swells", "Outro" };
    for (int s = 0; s < 8; ++s)
    {
        unit.frontPanelRenameScene (s, names[s]);
        // Patterns over the zero-based scene s: Amp 1 steps every second scene (0, 0, 1, 1, up to
        // 3), Delay 1 cycles through 0 to 3, and Ring Modulator 1 uses only 0 and 1 because it has
        // two channels. Drive 1 has its bypass flag set at 0, 3 and 6. At s = 2, the current
        // scene, that gives Amp 1 channel 1, Delay 1 channel 2 and Drive 1 not bypassed.
        unit.frontPanelSetSceneChannel (amp, s, s / 2);
        unit.frontPanelSetSceneBypass (drive, s, s % 3 == 0);
        unit.frontPanelSetSceneChannel (delay, s, s % 4);
        unit.frontPanelSetSceneBypass (ringMod, s, s < 4);
        unit.frontPanelSetSceneChannel (ringMod, s, s % 2);
    }
    // The modifier that the bypass click at the end of mainShots runs into.
    unit.frontPanelAttachModifier (cab, bypassParamOfBlock (cab), ID_MODIFIER1);
    unit.frontPanelSavePreset (unit.getCurrentPreset());
    // Zero-based, so this is the scene 3 of the captions. It follows the save, which already holds
    // the names, channels and bypasses.
    unit.frontPanelChangeScene (2);
}

/** What one run with the unit at the firmware photographs. */
using Shoot = std::function<void (ShotContext&, SceneManagerPanel&, sim::SimulatedUnit&, platform::ScriptedAlertService&)>;

// Runs one complete session at the given firmware, with its own unit, port, rig and window, so
// nothing changed in one run reaches the next. shoot is called only when the panel exists, the
// unit is connected and the request queue is empty.
void runScenes (ShotContext& shots, int major, int minor, const Shoot& shoot)
{
    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    setUpUnit (unit, major, minor);
    sim::PtyServer server (unit);
    if (! server.start())
    {
        shots.fail ("the simulated unit did not start");
        return;
    }
    const auto path = server.getSlavePath();
    // Paired with removeExtraPort on the last line; an early return in between would leave the
    // port listed for the next run.
    platform::SerialPortList::addExtraPort (path, "TQ5 simulator");
    {
        WindowShotRig rig (shots, path, { amp, cab, drive, delay, ringMod, (int) ID_OUTPUT1 }, true);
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
        // The library gets a temp folder that is new to this run and is deleted at the end of it.
        library.configureForStartup ({ libraryFolder });
        {
            // The inner scope destroys the window and its panels first, while the managers that
            // PanelContext points to are still alive.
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
            auto* panel = dynamic_cast<SceneManagerToolPanel*> (
                window.getMainContent()->getPanel (MainContentComponent::Slot::sceneManager));
            if (panel == nullptr)
                shots.fail ("the scene manager is not installed");
            else if (! pumpUntil ([&] { return window.isConnected() && manager.isInitialized() && manager.getQueueLength() == 0; }, 15000))
                shots.fail ("the simulated unit did not connect");
            else
            {
                // The definitions read that follows the initialisation ends first; then a
                // unit whose definitions let a modifier drive Cab 1's bypass: its button shows the mark.
                int definitions = -1;
                // Ends after a full second without a new definitions request, or after 30 seconds.
                // Starting at -1 forces the first pass. With counts of 5, 9 and 9 it pumps twice
                // and stops at the third test. Patching the definition sooner could let a late
                // reply overwrite it.
                for (int waited = 0; waited < 30000 && unit.countRequests (OP_COMMAND, 28) != definitions; waited += 1000)
                {
                    definitions = unit.countRequests (OP_COMMAND, 28);
                    pump (1000);
                }
                if (auto definition = effects.findParameterDefinition ((juce::uint16) cab, (juce::uint16) bypassParamOfBlock (cab)))
                {
                    // Works on a copy of the values, so the change counts only once setValues
                    // writes it back. The OR sets the lowest flag bit and leaves the others as
                    // they were.
                    auto values = definition->getValues();
                    values.flags |= 1;
                    definition->setValues (values);
                }
                shoot (shots, *panel, unit, alerts);
            }
            // Reached on the failure paths as well, so the window is never destroyed with its tick
            // running.
            window.setTickRunning (false);
        }
        threads.stopThreads();
        midi.closePorts();
        libraryFolder.deleteRecursively();
    }
    server.stop();
    platform::SerialPortList::removeExtraPort (path);
}

// Pumps briefly so that the latest change is handled, then draws the panel alone, without the
// window around it.
void savePanel (ShotContext& shots, SceneManagerPanel& panel, const juce::String& name, const juce::String& caption)
{
    pump (80);
    shots.save (name, panel.createComponentSnapshot (panel.getLocalBounds()), caption);
}

// Shows the panel and waits until all 32 cells (8 scenes by 4 columns) have had a channel reply.
// On a timeout it reports the failure itself, so callers only have to return.
bool showAndFill (ShotContext& shots, SceneManagerPanel& panel)
{
    panel.showPanel();
    const bool filled = pumpUntil ([&] {
        // Rows are looked at only once the status is valid and the fourth column holds Delay 1;
        // until then replies could belong to another set of columns.
        if (! panel.isStatusValid() || panel.getColumnBlock (3) != delay)
            return false;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 4; ++c)
                if (panel.getRow (r)->getQueries (c).channel.replies == 0)
                    return false;
        return true;
    }, 8000);
    if (! filled)
        shots.fail ("the scene manager did not fill its rows");
    return filled;
}

// The order matters: the fourth column keeps Ring Modulator 1 once it is chosen, and the column
// menus and later pictures depend on that.
void mainShots (ShotContext& shots, SceneManagerPanel& panel, sim::SimulatedUnit& unit, platform::ScriptedAlertService& alerts)
{
    if (! showAndFill (shots, panel))
        return;
    savePanel (shots, panel, "scenes-default-columns",
               "Scene Manager: Amp 1, Cab 1, Drive 1 and Delay 1 in the columns, scene 3 current; Cab 1's bypass driven by a modifier (mark filled)");

    // Column 3 shows the two-channel Ring Modulator instead of Delay 1.
    auto* dropDown = panel.getBlockDropDown (3);
    // Searches by block id, since the entry's place in the list isn't known here. Without a match
    // the column keeps Delay 1.
    for (int i = 0; i < dropDown->getItemCount(); ++i)
        if (dropDown->getItem (i)->value == ringMod)
            dropDown->requestIndex (i);
    // A reply count alone could still be Delay 1's, so the column must also report two channels.
    pumpUntil ([&] { return panel.getRow (7)->getQueries (3).channel.replies > 0 && panel.getRow (0)->getColumn (3).channelCount == 2; }, 4000);
    savePanel (shots, panel, "scenes-two-channel-column",
               "Scene Manager with Ring Modulator 1 in the fourth column: its channel lists hold A and B only");

    menushots::saveMenu (shots, panel.buildColumnMenu (3), "scenes-column-menu-two-channels",
                         "The fourth column's menu for a two-channel block: C, D and the patterns disabled");
    menushots::saveMenu (shots, panel.buildColumnMenu (0), "scenes-column-menu",
                         "The first column's menu for Amp 1 (four channels): every item enabled");

    // Rows start at 0, so row 3 is scene 4. The menu is built once and its three sub-menus are
    // taken from it.
    auto sceneMenu = panel.getRow (3)->buildSceneMenu();
    menushots::saveMenu (shots, sceneMenu, "scenes-scene-menu", "Scene 4's menu: Copy, Swap and All Blocks");
    menushots::saveMenu (shots, subMenu (sceneMenu, "Copy"), "scenes-scene-menu-copy",
                         "Scene 4's Copy sub-menu: its own scene disabled");
    menushots::saveMenu (shots, subMenu (sceneMenu, "Swap"), "scenes-scene-menu-swap",
                         "Scene 4's Swap sub-menu: its own scene disabled");
    menushots::saveMenu (shots, subMenu (sceneMenu, "All Blocks"), "scenes-scene-menu-all-blocks",
                         "The All Blocks sub-menu: bypass, engage and a channel for every placed block");

    // A name being edited, in the white editor.
    auto* label = panel.getRow (5)->getNameLabel();
    label->showEditor();
    if (auto* editor = label->getCurrentTextEditor())
    {
        // The text is set without a change notification, as the picture only needs it to be
        // visible.
        editor->setText ("Breakdown", false);
        editor->moveCaretToEnd();
    }
    savePanel (shots, panel, "scenes-name-editing", "Scene 6's name being edited (31 printable characters at most)");
    // true discards the typed text, so "Breakdown" isn't committed and scene 6 stays unnamed.
    label->hideEditor (true);

    // By the caption's rule "Chorus Big", exactly ten characters, stays whole, while "Ambient
    // Swells" has its last four dimmed. Masking is switched off again straight after the picture.
    panel.setNameMasking (true);
    savePanel (shots, panel, "scenes-names-masked", "Scene names masked: the characters past the tenth dimmed");
    panel.setNameMasking (false);

    // The warning of a bypass driven by a modifier.
    alerts.clear();
    // Row 2, column 1 is Cab 1 in scene 3. The alerts are cleared just before and read straight
    // after without a pump, so this counts on the warning being raised inside the call.
    panel.getRow (2)->toggleBypass (1);
    for (const auto& shown : alerts.shown())
        if (shown.title == "Scene Manager")
            saveAlert (shots, "scenes-bypass-modifier-warning", "A bypass click on Cab 1, whose Bypass a modifier drives: nothing is sent", shown);
    juce::ignoreUnused (unit);
    panel.hidePanel();
}
} // namespace

static ShotSheet sheet ("scenes", [] (ShotContext& shots)
{
    runScenes (shots, 12, 0, mainShots);
    // The same unit at 1.99, for the one menu that differs there.
    runScenes (shots, 1, 99, [] (ShotContext& s, SceneManagerPanel& panel, sim::SimulatedUnit&, platform::ScriptedAlertService&) {
        if (! showAndFill (s, panel))
            return;
        menushots::saveMenu (s, panel.getRow (3)->buildSceneMenu(), "scenes-scene-menu-firmware-1-99",
                             "Scene 4's menu on firmware 1.99: no Swap sub-menu");
        panel.hidePanel();
    });
    // Doesn't use showAndFill: the panel is refused here, so waiting for its rows would only time
    // out and report a failure.
    runScenes (shots, 1, 1, [] (ShotContext& s, SceneManagerPanel& panel, sim::SimulatedUnit&, platform::ScriptedAlertService& alerts) {
        panel.showPanel();
        for (const auto& shown : alerts.shown())
            if (shown.title == "Scene Manager")
                saveAlert (s, "scenes-refused-firmware-1-01", "Scene Manager on firmware 1.01: the gate's refusal; the panel stays hidden", shown);
        // Makes the refusal a check as well as a picture: a visible panel fails the sheet even if
        // an alert was saved.
        if (panel.isVisible())
            s.fail ("the scene manager showed on firmware 1.01");
    });
});
