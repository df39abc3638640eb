// The per-preset switch editor as start-up installs it in the main window,
// against the simulated unit on a pty: the Overrides page with some
// overrides set, the Definitions page with 24 switches in several colours
// and one selected, the switch menu, the Paste All question and the notice
// that the overrides have not all been read.

#include "MenuShots.h"
#include "ShotSheet.h"
#include "WindowShotRig.h"
#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "app/PPSwitchEditorPanels.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "platform/AlertService.h"
#include "platform/SerialPortList.h"
#include "settings/LanguageFile.h"
#include "settings/LanguageTexts.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

namespace
{
using menushots::pump;
// The two targets of every parameter write in setUpUnit: fc receives the layout names and the 108
// layout switches, pp the overrides and the 24 per-preset switches.
constexpr int fc = 199, pp = 200;

// Tests done before each pump, so a condition that already holds costs no wait, and once more
// after the last pump. The limit adds up the requested 20 ms steps, not clock time: 50 gives three
// pumps (0, 20, 40), about 60 ms. done is called many times, so it must be repeatable.
bool pumpUntil (const std::function<bool()>& done, int maxMs)
{
    for (int waited = 0; ! done() && waited < maxMs; waited += 20)
        pump (20);
    return done();
}

// Rebuilds a recorded alert as a real AlertWindow and takes its picture. The box is never run, so
// the result value 1 that each button shares has no effect.
void saveAlert (ShotContext& shots, const juce::String& name, const juce::String& caption,
                const platform::ScriptedAlertService::Shown& shown)
{
    const auto icon = shown.icon == platform::AlertService::Icon::warning ? juce::MessageBoxIconType::WarningIcon
                                                                         : juce::MessageBoxIconType::InfoIcon;
    juce::AlertWindow box (shown.title, shown.message, icon);
    // An alert recorded without buttons is drawn with a single OK. The conditional yields a
    // temporary array, which the range-for keeps alive for the whole loop.
    for (const auto& b : shown.buttons.isEmpty() ? juce::StringArray { "OK" } : shown.buttons)
        box.addButton (b, 1);
    shots.save (name, box, caption);
}

/** Named layouts, switch functions and overrides, and 24 per-preset switches worth showing. */
void setUpUnit (sim::SimulatedUnit& unit)
{
    const char* names[] = { "Gig Rig", "Studio", "Practice", "Ambient", "Blues", "Metal", "Acoustic", "Worship", "Master" };
    // The count must match the names array: nine names, 32 parameters apart, from 1944 to 2200.
    for (int n = 0; n < 9; ++n)
        unit.frontPanelSetKpText (fc, 1944 + 32 * n, names[n]);
    // Two adjacent ranges, 0 to 107 and 108 to 215, one entry per layout switch. For f = 7,
    // parameter 7 gets 2 and parameter 115 gets 1.
    for (int f = 0; f < 108; ++f)
    {
        unit.frontPanelSetParameter (fc, f, (float) (1 + f % 6));
        unit.frontPanelSetParameter (fc, 108 + f, (float) (f % 3));
    }
    // Each pair is a layout switch and the zero-based per-preset switch that runs it: { 14, 1 }
    // writes 1 to parameter 974. The Overrides caption says seven, so change the list and the
    // caption together. The first pair spells out its type because the bare braces after it cannot
    // supply one.
    for (const auto& [f, p] : { std::pair<int, int> { 0, 0 }, { 3, 5 }, { 14, 1 }, { 27, 11 }, { 40, 23 }, { 60, 2 }, { 100, 7 } })
        unit.frontPanelSetParameter (pp, 960 + f, (float) p);
    // Different moduli keep neighbouring switches from looking alike. For p = 8, the switch that
    // shootAll selects, parameter 8 gets 2, 32 gets 2, 224 gets 0 and 1077 gets 8.
    for (int p = 0; p < 24; ++p)
    {
        unit.frontPanelSetParameter (pp, p, (float) (1 + p % 7));
        unit.frontPanelSetParameter (pp, 24 + p, (float) (p % 3));
        unit.frontPanelSetParameter (pp, 216 + p, (float) (p % 3 == 0 ? 3 : 0));
        unit.frontPanelSetParameter (pp, 1069 + p, (float) (p % 13));
    }
}

using Shoot = std::function<void (ShotContext&, PPSwitchEditorToolPanel&, sim::SimulatedUnit&, platform::ScriptedAlertService&,
                                  std::vector<juce::PopupMenu>&)>;

// Builds the unit, port, rig and window in that order, hands the shown editor to shoot, then takes
// everything down in reverse. The nested scopes set the order of destruction, so a new object
// belongs in the scope of whatever it must outlive.
void runEditor (ShotContext& shots, const Shoot& shoot)
{
    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    // Filled before the server starts, so the first read over the port already finds these values.
    setUpUnit (unit);
    sim::PtyServer server (unit);
    // Returns before the port is registered, so there is nothing to undo here.
    if (! server.start())
    {
        shots.fail ("the simulated unit did not start");
        return;
    }
    const auto path = server.getSlavePath();
    // Registered through a static call, so it outlasts this function unless removeExtraPort runs
    // at the end. Don't return early between the two.
    platform::SerialPortList::addExtraPort (path, "TQ5 simulator");
    {
        WindowShotRig rig (shots, path, {}, true, true);
        // Only picks an unused name in the temp folder. The block library and the language file
        // share it, and it is deleted once the window and the threads are finished.
        const auto libraryFolder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                       .getNonexistentChildFile ("tq5-shots-library", {}, false);
        TQ5BlockLibraryManager library;
        library.configureForStartup ({ libraryFolder });
        LanguageFile language (libraryFolder);
        language.setTables (LanguageTexts::keys, LanguageTexts::defaults);
        // Declared outside the window's scope because the showMenu lambda keeps a reference to it.
        std::vector<juce::PopupMenu> menus;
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
            m.blockLibrary = &library;
            m.language = &language;
            auto services = MainPanelServices::from (m);
            // The menu is photographed, not run.
            services.ppSwitchEditor.showMenu = [&menus] (const juce::PopupMenu& menu, juce::Component&) {
                menus.push_back (menu);
                return 0;
            };
            installMainPanels (window, services);
            auto* editor = dynamic_cast<PPSwitchEditorToolPanel*> (
                window.getMainContent()->getPanel (MainContentComponent::Slot::perPresetSwitchEditor));
            // Failures are reported without returning, so the tick, threads, ports and folder
            // below are still cleaned up.
            if (editor == nullptr)
                shots.fail ("the per-preset switch editor is not installed");
            else if (! pumpUntil ([&] { return window.isConnected() && rig.manager.isInitialized() && rig.manager.getQueueLength() == 0; }, 15000))
                shots.fail ("the simulated unit did not connect");
            else
            {
                editor->showPanel();
                shoot (shots, *editor, unit, alerts, menus);
            }
            // The tick stops while the window still exists, on the failure paths too.
            window.setTickRunning (false);
        }
        rig.threads.stopThreads();
        rig.midi.closePorts();
        libraryFolder.deleteRecursively();
    }
    server.stop();
    platform::SerialPortList::removeExtraPort (path);
}

// Waits twice because an empty pending list can also mean that nothing has been asked yet: the
// first pause gives requests time to appear, the second catches those that replies set off.
// Timeouts are ignored, so after about 12.7 seconds at most the picture is taken anyway.
void settle (PPSwitchEditor& editor)
{
    pump (300);
    pumpUntil ([&] { return editor.getPendingRequests().isEmpty(); }, 8000);
    pump (400);
    pumpUntil ([&] { return editor.getPendingRequests().isEmpty(); }, 4000);
}

void saveEditor (ShotContext& shots, PPSwitchEditor& editor, const juce::String& name, const juce::String& caption)
{
    settle (editor);
    shots.save (name, editor.createComponentSnapshot (editor.getLocalBounds()), caption);
}

// The steps build on each other: the switch menu is captured before any copy, and the Paste All
// question comes after a Copy All made with every row read.
void shootAll (ShotContext& shots, PPSwitchEditorToolPanel& editor, sim::SimulatedUnit&, platform::ScriptedAlertService& alerts,
               std::vector<juce::PopupMenu>& menus)
{
    // The Definitions page: switch 1 selected at first.
    pump (50);
    // Footswitch indices start at 0, so 8 is the PP#9 of the caption.
    editor.clickFootswitch (8);
    pumpUntil ([&] { return editor.getSelectedSwitch() == 8 && editor.isFunctionRead (true) && editor.isFunctionRead (false); }, 15000);
    saveEditor (shots, editor, "pp-editor-definitions",
                "Definitions: 24 per-preset switches with their tap and hold functions and ring colours, PP#9 selected");

    // The switch menu of footswitch 9, before any copy.
    const auto e = juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, 10.0f },
                                     juce::ModifierKeys::rightButtonModifier, juce::MouseInputSource::defaultPressure,
                                     juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                                     juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY,
                                     editor.getFootswitch (8), editor.getFootswitch (8), juce::Time::getCurrentTime(),
                                     { 10.0f, 10.0f }, juce::Time::getCurrentTime(), 1, false);
    // Calls the handler directly. The showMenu replacement returns at once, so the menu is already
    // in the list on the next line.
    editor.mouseDown (e);
    if (! menus.empty())
        menushots::saveMenu (shots, menus.back(), "pp-editor-switch-menu",
                             "The switch menu: Paste Switch and Paste All Switches off until a copy");

    // The Overrides page with seven overrides set.
    editor.selectPage (0);
    pumpUntil ([&] { return editor.allOverridesRead(); }, 15000);
    saveEditor (shots, editor, "pp-editor-overrides",
                "Overrides: the 108 layout switches, seven of them run by a per-preset switch (lit, with the edit label)");

    // Copy All before the rows are read: the notice.
    editor.hidePanel();
    editor.showPanel();
    alerts.clear();
    // Must stay short: given longer, the rows could all be read again and Copy All would no longer
    // raise the notice.
    pump (40);
    if (auto* copy = editor.getButton ("btnCopyAll"))
        copy->triggerClick();
    // triggerClick only posts the click, so the message loop has to run before the alert can
    // exist.
    pump (60);
    if (const auto shown = alerts.shown(); ! shown.empty())
        saveAlert (shots, "pp-editor-not-all-read", "Copy All Overrides before the rows were read again", shown.back());

    // The Paste All question.
    pumpUntil ([&] { return editor.allOverridesRead(); }, 15000);
    if (auto* copy = editor.getButton ("btnCopyAll"))
        copy->triggerClick();
    pump (60);
    // Drops anything the copy raised, so that back() below is the paste question. The answer is
    // queued before the click because the question comes up during the next pump.
    alerts.clear();
    alerts.queueAnswer (1);
    if (auto* paste = editor.getButton ("btnPasteAll"))
        paste->triggerClick();
    pump (60);
    if (const auto shown = alerts.shown(); ! shown.empty())
        saveAlert (shots, "pp-editor-paste-all-question", "Paste All Overrides asks first", shown.back());
    editor.hidePanel();
}
} // namespace

static ShotSheet sheet ("pp_editor", [] (ShotContext& shots) { runEditor (shots, shootAll); });
