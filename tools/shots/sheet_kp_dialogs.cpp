// The four foot-controller dialogs over the main window, opened by the
// layout editor's buttons against the simulated unit on a pty: the
// configuration on firmware 4.0 and 5.0, the connected controllers on 4.x
// and 5.0 with one controller not connected, the control-switch MIDI table
// with a row switched off and a program-change row and its Reset question,
// and the layout links of a layout switch and of a per-preset switch.

#include "MenuShots.h"
#include "ShotSheet.h"
#include "WindowShotRig.h"
#include "app/KpDialogPanels.h"
#include "app/KpSwitchEditorPanels.h"
#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "controls/QvBubbleMessage.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "platform/AlertService.h"
#include "platform/SerialPortList.h"
#include "settings/LanguageFile.h"
#include "settings/LanguageTexts.h"
#include "model/definitions/ParameterDefinition.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "sim/PtyServer.h"
#include "sim/SimFootController.h"
#include "sim/SimParameterDefinitions.h"
#include "sim/SimulatedUnit.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXPaintedDropDown.h"

namespace
{
using menushots::pump;
using Slot = MainContentComponent::Slot;
// Block numbers, used as the first argument of the front-panel writes below. The first two are
// also the blocks whose definitions storeUnitDefinitions fills in.
constexpr int global = 1, fc = 199, pp = 200;

// Runs the message loop in steps of 20 ms until the condition holds or the time is used up. The
// condition is evaluated many times, so it must have no side effects. The result is its final
// state, and several callers ignore it and go on after a time-out.
bool pumpUntil (const std::function<bool()>& done, int maxMs)
{
    for (int waited = 0; ! done() && waited < maxMs; waited += 20)
        pump (20);
    return done();
}

/** The definitions of blocks 1 and 199 as the unit reports them, so that the
    dialogs' lists are there when they are built (the shot rig's threads keep
    no definitions of their own). */
void storeUnitDefinitions (EffectManager& effects)
{
    for (const int block : { global, fc })
    {
        // The general definitions go in first; the loop below then adds or replaces those of the
        // foot-controller items.
        sim::SimParameterDefinitions::get().storeBlockInto (effects, block, false);
        // Tries each id from 0 to 8999 and lets classify decide which of them are foot-controller
        // items of this block. The others are skipped, so no empty parameters are created for
        // them.
        for (int id = 0; id < 9000; ++id)
        {
            const auto item = sim::SimFootController::classify (block, id);
            if (item.kind == sim::SimKpItem::Kind::notMine || item.kind == sim::SimKpItem::Kind::none)
                continue;
            const auto d = sim::SimFootController::definitionOf (item, id, 0, true);
            // Finds an existing parameter before adding one, so running this after the start-up's
            // reading updates the entries and does not double them.
            auto p = effects.findOrAddEffectDefinition (effectTypeOfBlock (block))->findOrAddParameter ((juce::uint16) id);
            ParameterDefinition::Values v;
            v.typeWord = d.typeWord();
            v.minimum = d.minimum;
            v.maximum = d.maximum;
            v.displayScale = d.displayScale;
            v.fifthValue = d.fifthValue;
            v.flags = d.flags;
            p->setValues (v);
            // The strings are appended one by one, so without clearing them a parameter that
            // already had its list would show each choice twice.
            p->clearValueStrings();
            for (auto& text : d.valueStrings)
                p->appendValueString (text);
        }
    }
}

/** What a run shoots, with the window's content and the layout editor. */
using Shoot = std::function<void (ShotContext&, MainContentComponent&, KpSwitchEditorToolPanel&, TrevDeviceManager&,
                                  platform::ScriptedAlertService&)>;

// Runs one complete session: a new simulated unit, its server, the rig and the main window, then
// the caller's pictures, then the teardown in reverse. The callback gets the content and the
// layout editor once the unit is connected and idle, and may return early, because the teardown
// happens here.
void runDialogs (ShotContext& shots, int major, int minor, const std::function<void (sim::SimulatedUnit&)>& setUp,
                 const Shoot& shoot)
{
    // Declared first, so it outlives the window and all its panels. The callback uses it to queue
    // answers and to read back the boxes that were asked for.
    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    // The firmware and the caller's settings are in place before the server starts, so the
    // start-up's first reading already finds them.
    unit.setFirmware (major, minor);
    setUp (unit);
    sim::PtyServer server (unit);
    if (! server.start())
    {
        shots.fail ("the simulated unit did not start");
        return;
    }
    const auto path = server.getSlavePath();
    platform::SerialPortList::addExtraPort (path, "TQ5 simulator");
    {
        WindowShotRig rig (shots, path, {}, false);
        rig.settings.kpDevice = 12;
        // A name not yet in use in the temporary directory. The library and the language file work
        // there and not in a user's folders, and the recursive delete at the end cannot hit
        // anything that existed before.
        const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getNonexistentChildFile ("tq5-shots-kp-dialogs", {}, false);
        TQ5BlockLibraryManager library;
        library.configureForStartup ({ folder });
        LanguageFile language (folder);
        language.setTables (LanguageTexts::keys, LanguageTexts::defaults);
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
            installMainPanels (window, MainPanelServices::from (m));
            auto* content = window.getMainContent();
            // The cast gives null both for an empty slot and for a panel of another type, so the
            // check below covers both.
            auto* editor = dynamic_cast<KpSwitchEditorToolPanel*> (content->getPanel (Slot::switchEditor));
            if (editor == nullptr)
                shots.fail ("the layout editor is not installed");
            // The choice lists come from the definitions the unit reports:
            // their reading ends before anything is shown.
            else if (! pumpUntil ([&] { return window.isConnected() && rig.manager.isInitialized() && rig.manager.getQueueLength() == 0
                                               && ! rig.manager.isOperationRunning() && ! rig.threads.isJobRunning(); }, 30000))
                shots.fail ("the simulated unit did not connect");
            else
            {
                // A job may start shortly after the first moment of idleness, so some time passes
                // before the second wait. Storing the definitions earlier could see them replaced
                // by the start-up's own reading.
                pump (1000);
                pumpUntil ([&] { return ! rig.threads.isJobRunning() && ! rig.manager.isOperationRunning(); }, 30000);
                content->getBubbleMessage().setVisible (false);
                // After the start-up's own reading of the definitions, which starts afresh.
                storeUnitDefinitions (rig.effects);
                editor->showPanel();
                // Showing the editor sends its own requests. They are given time to be answered,
                // so that a dialog opened next starts from a filled editor.
                pumpUntil ([&] { return editor->getPendingRequests().isEmpty(); }, 4000);
                pump (600);
                shoot (shots, *content, *editor, rig.manager, alerts);
            }
            // The order matters: the tick stops while the window exists, the window is destroyed
            // at the end of this scope, and then the threads stop, the ports close and the folder
            // they could still use is deleted.
            window.setTickRunning (false);
        }
        rig.threads.stopThreads();
        rig.midi.closePorts();
        folder.deleteRecursively();
    }
    server.stop();
    platform::SerialPortList::removeExtraPort (path);
}

// A name without a button is passed over quietly; the callers find out by looking for the dialog.
// The short run of the message loop lets the click and what it opens take effect.
void clickButton (KpSwitchEditor& editor, const juce::String& name)
{
    if (auto* b = editor.getButton (name))
        b->triggerClick();
    pump (60);
}

/** Waits until the dialog's requests are answered, then shoots the whole content. */
void saveOver (ShotContext& shots, MainContentComponent& content, QvComponentComm& dialog, const juce::String& name,
               const juce::String& caption)
{
    // Waits before looking at the pending requests: right after opening, the list may still be
    // empty because nothing has been sent, and the wait below would end at once. The second pause
    // leaves time to paint the answers.
    pump (400);
    pumpUntil ([&] { return dialog.getPendingRequests().isEmpty(); }, 6000);
    pump (400);
    // The dialog arrives as its communication base, so a cast across to the component is needed to
    // ask whether it is visible. A hidden dialog is reported, as the picture would otherwise show
    // just the window behind it.
    if (auto* c = dynamic_cast<juce::Component*> (&dialog); c == nullptr || ! c->isVisible())
        return shots.fail (name + ": the dialog is not shown");
    shots.save (name, content.createComponentSnapshot (content.getLocalBounds()), caption);
}

void saveAlert (ShotContext& shots, const juce::String& name, const juce::String& caption,
                const platform::ScriptedAlertService::Shown& shown)
{
    // The scripted service records a box without showing one, so the box is rebuilt here from its
    // title, text and buttons. It is not run, so the value 1 given to each button has no effect.
    juce::AlertWindow box (shown.title, shown.message, juce::MessageBoxIconType::WarningIcon);
    for (const auto& b : shown.buttons)
        box.addButton (b, 1);
    shots.save (name, box, caption);
}

void noSetUp (sim::SimulatedUnit&) {}

// Goes through the editor's own button and then fetches the dialog from its slot, so the picture
// shows what a user would get by clicking. devicesShot works the same way with another button and
// slot.
void configShot (const juce::String& name, const juce::String& caption, ShotContext& shots, MainContentComponent& content,
                 KpSwitchEditorToolPanel& editor)
{
    clickButton (editor, "btnFSConfig");
    if (auto* dlg = dynamic_cast<KpConfigDlg*> (content.getPanel (Slot::footControllerConfig)))
        saveOver (shots, content, *dlg, name, caption);
}

void devicesSetUp (sim::SimulatedUnit& unit)
{
    // The captions tell how to read the words: 0x4312 is KP #1 at 3.18 beta, as 0x12 is 18, the
    // digit above it is 3, and 0x4000 remains for the beta mark. The 0 in third place is KP #2,
    // not connected.
    unit.setKpControllers ({ 0x0305, 0x4312, 0 });
    unit.frontPanelSetParameter (fc, 2237, 2.0f);
    unit.frontPanelSetParameter (fc, 2238, 4.0f);
    unit.frontPanelSetParameter (global, 3606, 0.0f);
}

void devicesShot (const juce::String& name, const juce::String& caption, ShotContext& shots, MainContentComponent& content,
                  KpSwitchEditorToolPanel& editor)
{
    clickButton (editor, "btnDevices");
    if (auto* dlg = dynamic_cast<KpDevicesDlg*> (content.getPanel (Slot::footControllerDevices)))
        saveOver (shots, content, *dlg, name, caption);
}

void csMidiSetUp (sim::SimulatedUnit& unit)
{
    // CS1: command 1 off, command 2 a program change, 3 a CC, 4 a note with its off value off.
    const float types[] = { 0.0f, 2.0f, 1.0f, 3.0f };
    // Four consecutive parameters hold the types of the four commands, so command 2, at 6987,
    // receives 2 for a program change.
    for (int r = 0; r < 4; ++r)
        unit.frontPanelSetParameter (global, 6986 + r, types[r]);
    unit.frontPanelSetParameter (global, 6979, 1.0f);
    // Starts at 1 because command 1 is off and needs no values. For command 4 (r = 3) this writes
    // 3 to 7013, 31 to 7037, 127 to 7061 and 128 to 7085.
    for (int r = 1; r < 4; ++r)
    {
        unit.frontPanelSetParameter (global, 7010 + r, (float) r);
        unit.frontPanelSetParameter (global, 7034 + r, (float) (10 * r + 1));
        unit.frontPanelSetParameter (global, 7058 + r, 127.0f);
        // MIDI data values end at 127, so 128 lies just outside them; it is what gives command 4
        // an off value that is off, while the others get 0.
        unit.frontPanelSetParameter (global, 7082 + r, r == 3 ? 128.0f : 0.0f);
    }
}

void layoutLinksSetUp (sim::SimulatedUnit& unit)
{
    // Layout 1 switch 1: tap to layout 3 on the unit, view 2 on KP #1; hold to layout 9.
    unit.frontPanelSetParameter (fc, 4730, 3.0f);
    // Adding 108 moves from the unit's value to that of KP #1: 5645 holds the view for the unit
    // and 5753 the view 2 for KP #1.
    unit.frontPanelSetParameter (fc, 4730 + 108, 5.0f);
    unit.frontPanelSetParameter (fc, 5645, 1.0f);
    unit.frontPanelSetParameter (fc, 5645 + 108, 2.0f);
    // The hold values lie 432, or four times 108, after the tap values: 4730 + 432 = 5162 for the
    // layout and 5645 + 432 = 6077 for the view.
    unit.frontPanelSetParameter (fc, 5162, 9.0f);
    unit.frontPanelSetParameter (fc, 6077, 4.0f);
    // Per-preset switch 1: tap to layout 2.
    unit.frontPanelSetParameter (pp, 1093, 2.0f);
    unit.frontPanelSetParameter (pp, 1333, 1.0f);
}
} // namespace

// Each call of runDialogs starts a new unit and window, because the firmware is set before
// connecting, and so that no setting or open dialog of one picture reaches the next. Firmware 4.0,
// 4.2 and 5.0 bring out the differences in the pages.
static ShotSheet sheet ("kp_dialogs", [] (ShotContext& shots)
{
    runDialogs (shots, 4, 0, noSetUp, [] (ShotContext& s, MainContentComponent& c, KpSwitchEditorToolPanel& e, TrevDeviceManager&,
                                          platform::ScriptedAlertService&) {
        configShot ("kp-config-4.0", "KP Edit: Config on firmware 4.0: the older page", s, c, e);
    });
    runDialogs (shots, 5, 0, noSetUp, [] (ShotContext& s, MainContentComponent& c, KpSwitchEditorToolPanel& e, TrevDeviceManager&,
                                          platform::ScriptedAlertService&) {
        configShot ("kp-config-5.0", "KP Edit: Config on firmware 5.0: small knobs for the mini displays and \"Invert Mode\"", s, c, e);
    });
    runDialogs (shots, 4, 2, devicesSetUp, [] (ShotContext& s, MainContentComponent& c, KpSwitchEditorToolPanel& e,
                                               TrevDeviceManager&, platform::ScriptedAlertService&) {
        devicesShot ("kp-devices-4.x", "KP Edit: Devices on firmware 4.2: five columns; KP #1 at 3.18 beta, KP #2 not connected", s, c, e);
    });
    runDialogs (shots, 5, 0, devicesSetUp, [] (ShotContext& s, MainContentComponent& c, KpSwitchEditorToolPanel& e,
                                               TrevDeviceManager&, platform::ScriptedAlertService&) {
        devicesShot ("kp-devices-5.0", "KP Edit: Devices on firmware 5.0: the start-up view column added; KP #2 not connected", s, c, e);
    });
    runDialogs (shots, 12, 0, csMidiSetUp, [] (ShotContext& s, MainContentComponent& c, KpSwitchEditorToolPanel& e,
                                               TrevDeviceManager&, platform::ScriptedAlertService& alerts) {
        clickButton (e, "btnCsMidi");
        auto* dlg = dynamic_cast<KpCsMidiDlg*> (c.getPanel (Slot::controlSwitchMidi));
        // Leaves just this callback; runDialogs still shuts the session down.
        if (dlg == nullptr)
            return s.fail ("no CS MIDI dialog");
        saveOver (s, c, *dlg, "kp-csmidi", "KP Edit: CS MIDI, CS1: command 1 off (its cells disabled), command 2 a program change (no number), command 4 with its off value off");
        alerts.clear();
        // The answer is queued before the click, so that it is waiting when the question comes.
        // The clear before it makes sure that a box found afterwards belongs to Reset.
        alerts.queueAnswer (1);
        if (auto* reset = dlg->getResetButton())
            reset->triggerClick();
        pump (100);
        const auto shown = alerts.shown();
        // Checked before back() is used, which is undefined on an empty list.
        if (shown.empty())
            return s.fail ("Reset asked nothing");
        saveAlert (s, "kp-csmidi-reset-question", "The Reset question (Cancel sends nothing)", shown.back());
    });
    runDialogs (shots, 12, 0, layoutLinksSetUp, [] (ShotContext& s, MainContentComponent& c, KpSwitchEditorToolPanel& e,
                                                    TrevDeviceManager& manager, platform::ScriptedAlertService&) {
        clickButton (e, "btnLayoutLinks");
        auto* dlg = dynamic_cast<KpLayoutLinksDlg*> (c.getPanel (Slot::layoutLinks));
        if (dlg == nullptr)
            return s.fail ("no layout links dialog");
        saveOver (s, c, *dlg, "kp-links-layout-switch", "Layout Links of layout 1 switch 1: tap and hold, layout and view per target");
        // The same dialog object is used for both pictures, so the pointer has to stay valid after
        // closing: the panel is kept in its slot and opened again for another switch.
        dlg->requestClose();
        // Opened directly and not by the editor's button, because the target changes: -1 in place
        // of a layout asks for the per-preset switches, and 0 is the first of them.
        openKpDialog (c, &manager, KpSwitchEditorServices::Dialog::layoutLinks, -1, 0);
        saveOver (s, c, *dlg, "kp-links-per-preset", "Layout Links of per-preset switch 1");
    });
});
