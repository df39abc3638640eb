// The foot-controller layout editor as start-up installs it in the main
// window, against the simulated unit on a pty: the LCD and the function
// view; shown as the unit (view 2), as a KP-4 with both KP-4/KP-10 modes,
// as nine switches and as a KP-10; EZ mode in its flash phase; the layout-9
// warning; a drag with each of its cursors; both help boxes; the
// footswitches alone, without the window's skin section; and the functions
// area: each category of the catalogue with its values and captions,
// "Select by #" in the picker, the custom text enabled and disabled, the
// override overlay, the ring colours and the looper's default colours; and
// the clipboards and layout files: the switch menu (a switch and the override
// copied), the layout menu and chooser, each confirmation, each "has no
// data." warning, the newer-firmware and other-model questions, the wrong
// layout count messages and the notice of functions an import left out.

#include "MenuShots.h"
#include "ShotSheet.h"
#include "WindowShotRig.h"
#include "app/KpSwitchEditorPanels.h"
#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "device/state/jobs/DeviceJobHandover.h"
#include "model/footcontroller/KpLayoutFile.h"
#include "platform/FileChooserService.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "platform/AlertService.h"
#include "platform/SerialPortList.h"
#include "settings/LanguageFile.h"
#include "settings/LanguageTexts.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"
#include "skin/SkinManager.h"
#include "controls/QvDropDownCtrl.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

namespace
{
using menushots::pump;
constexpr int fc = 199;

// Runs the message loop in steps of 20 ms until the condition holds. It returns the condition's
// last value, so a caller can report a time-out, as the connection check does, or ignore it and
// photograph whatever is there.
bool pumpUntil (const std::function<bool()>& done, int maxMs)
{
    for (int waited = 0; ! done() && waited < maxMs; waited += 20)
        pump (20);
    return done();
}

void saveAlert (ShotContext& shots, const juce::String& name, const juce::String& caption,
                const platform::ScriptedAlertService::Shown& shown)
{
    // The recorded box knows more kinds of icon than are told apart here: anything that is not a
    // warning is drawn with the information icon.
    const auto icon = shown.icon == platform::AlertService::Icon::warning ? juce::MessageBoxIconType::WarningIcon
                                                                         : juce::MessageBoxIconType::InfoIcon;
    juce::AlertWindow box (shown.title, shown.message, icon);
    // A plain notice is recorded without buttons, so it gets the single OK. The list is a
    // temporary that the loop keeps alive until it ends.
    for (const auto& b : shown.buttons.isEmpty() ? juce::StringArray { "OK" } : shown.buttons)
        box.addButton (b, 1);
    shots.save (name, box, caption);
}

/** Two layouts with names, texts and functions worth showing. */
void setUpUnit (sim::SimulatedUnit& unit)
{
    unit.frontPanelSetKpText (fc, 1944, "Gig Rig");
    // Layout names lie 32 parameters apart, so the second layout's name starts at 1976.
    unit.frontPanelSetKpText (fc, 1944 + 32, "Studio");
    const char* custom[] = { "CLEAN", "CRUNCH", "LEAD", "SOLO+", "VERB", "DELAY", "TAP", "TUNER", "LOOP", "MUTE", "FX 1", "FX 2" };
    for (int k = 0; k < 12; ++k)
    {
        // Categories run from 1 to 5 and functions from 0 to 2, each repeating at its own pace, so
        // neighbouring switches differ. Switch 8 (k = 7), for example, gets category 3 and
        // function 1.
        unit.frontPanelSetParameter (fc, k, (float) (1 + k % 5));          // tap category
        unit.frontPanelSetParameter (fc, 108 + k, (float) (k % 3));        // tap function
        unit.frontPanelSetParameter (fc, 972 + k, (float) (k % 2 == 0 ? 2 : 0));
        // Switches 4, 8 and 12 (k = 3, 7 and 11) get no custom text, so the LCD picture shows
        // custom and ordinary texts side by side.
        if (k % 4 != 3)
        {
            unit.frontPanelSetParameter (fc, 216 + k, 1.0f);               // custom display
            // Each text takes 11 parameters: the one for switch 3 (k = 2) starts at 2263.
            unit.frontPanelSetKpText (fc, 2241 + 11 * k, custom[k]);
        }
    }
    // The value counts per-preset switches from zero, so 2 means PP 3. The value -1 means no
    // override, as functionShots uses it to take one away.
    unit.frontPanelSetParameter (ID_PRESET_KP, 960 + 4, 2.0f);              // switch 5 overridden by PP 3
    unit.setKpControllers ({ 0x0105, 0x0105, 0x0105 });
}

using Shoot = std::function<void (ShotContext&, KpSwitchEditorToolPanel&, sim::SimulatedUnit&, platform::ScriptedAlertService&, ImageDepot&)>;

// Runs one session around the given pictures: a prepared unit, its server, the rig and the main
// window with its panels. Each call starts afresh, so the pictures may leave the editor and the
// unit in any state. Failures are reported, and once the server runs the teardown below is reached
// in each case.
void runEditor (ShotContext& shots, const Shoot& shoot)
{
    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    // Before the server starts, so that the names, texts and functions are there for the editor's
    // first reading.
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
        WindowShotRig rig (shots, path, {}, true, true);
        rig.settings.kpDevice = 12;
        // A name not yet in use in the temporary directory, so the sheet does not touch a real
        // library and the recursive delete at the end removes nothing older than this run.
        const auto libraryFolder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                       .getNonexistentChildFile ("tq5-shots-library", {}, false);
        TQ5BlockLibraryManager library;
        library.configureForStartup ({ libraryFolder });
        LanguageFile language (libraryFolder);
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
            // The layout copies reach the editor through the job handover, as in the application.
            DeviceJobHandover handover (rig.manager);
            // Both functions hold a reference to the local handover, and the rig that stores them
            // lives longer than it does. That is why they are taken back at the end of this scope.
            rig.threads.setJobHandover ([&handover] (VyxStepCode s, const PresetStateMachine& op, DeviceJobs& j) { handover.give (s, op, j); },
                                        [&handover] (VyxStepCode s, PresetStateMachine& op, DeviceJobs& j, const DeviceJobResult& r)
                                        { handover.take (s, op, j, r); });
            auto services = MainPanelServices::from (m);
            // Set before the panels are installed, since the services are handed over there. The
            // editor receives a function that returns the address of the local.
            services.switchEditor.jobHandover = [&handover] { return &handover; };
            installMainPanels (window, services);
            auto* editor = dynamic_cast<KpSwitchEditorToolPanel*> (
                window.getMainContent()->getPanel (MainContentComponent::Slot::switchEditor));
            if (editor == nullptr)
                shots.fail ("the layout editor is not installed");
            else if (! pumpUntil ([&] { return window.isConnected() && rig.manager.isInitialized() && rig.manager.getQueueLength() == 0; }, 15000))
                shots.fail ("the simulated unit did not connect");
            else
            {
                editor->showPanel();
                shoot (shots, *editor, unit, alerts, rig.depot);
            }
            window.setTickRunning (false);
            // The threads are stopped inside this scope as well, so that no job can call the
            // handover while it is being destroyed. The functions are cleared after that, when
            // nothing can be running them.
            rig.threads.stopThreads();
            rig.threads.setJobHandover ({}, {});
        }
        rig.threads.stopThreads();
        rig.midi.closePorts();
        libraryFolder.deleteRecursively();
    }
    server.stop();
    platform::SerialPortList::removeExtraPort (path);
}

/** Waits until the shown switches carry the unit's texts and nothing is out. */
void settle (KpSwitchEditor& editor)
{
    // The first switch stands for all of them in the test for texts. An empty list of pending
    // requests may just be a gap between two rounds, so some time passes and the list is checked
    // once more. A time-out is not reported; the picture is then taken as things are.
    pumpUntil ([&] { return editor.getSwitchMirror (0).lcd.isRead() && editor.getPendingRequests().isEmpty(); }, 8000);
    pump (700);
    pumpUntil ([&] { return editor.getPendingRequests().isEmpty(); }, 4000);
}

// Settling is part of each picture taken this way, so callers may change the editor or the unit
// and call this directly. A state that lasts a short moment needs another way, as the flash phase
// in mainShots shows.
void saveEditor (ShotContext& shots, KpSwitchEditor& editor, const juce::String& name, const juce::String& caption)
{
    settle (editor);
    shots.save (name, editor.createComponentSnapshot (editor.getLocalBounds()), caption);
}

/** A drag of switch 1 onto switch 3 as the mouse shows it: the dragged
    footswitch's picture under the cursor of the mode, over the target. */
void saveDrag (ShotContext& shots, KpSwitchEditor& editor, ImageDepot& depot, ImageDepot::DragCursor which,
               const juce::String& name, const juce::String& caption)
{
    // Indexes count from zero: 0 and 2 are switches 1 and 3.
    auto* source = editor.findFootswitch (0);
    auto* target = editor.findFootswitch (2);
    if (source == nullptr || target == nullptr)
        return shots.fail ("no footswitch to drag");
    // No mouse drag takes place. The drag is painted onto a picture of the editor at rest, layer
    // by layer: the outline of the target, the faded footswitch, then the cursor on top.
    auto image = editor.createComponentSnapshot (editor.getLocalBounds());
    juce::Graphics g (image);
    const auto at = target->getBounds().getCentre();
    g.setColour (juce::Colours::white);
    g.drawRoundedRectangle (target->getBounds().toFloat().reduced (1.0f), 6.0f, 2.0f);
    g.setOpacity (0.6f);
    g.drawImageAt (source->createComponentSnapshot (source->getLocalBounds()), at.x - 40, at.y - 30);
    const auto cursor = depot.getDragCursorImage (which);
    const auto hot = depot.getDragCursorHotspot (which);
    // The opacity set for the footswitch would otherwise also fade the cursor.
    g.setOpacity (1.0f);
    // The hotspot is the point of the cursor that does the pointing, so it is what has to land on
    // the centre. With a centre at 200, 100 and a hotspot at 5, 3 the image is drawn at 195, 97.
    g.drawImageAt (cursor, at.x - hot.x, at.y - hot.y);
    shots.save (name, image, caption);
}

// One session with the editor passing through its states in order. Each group returns to a known
// display before the next begins, and EZ mode comes last because it takes over the layout and
// disables the footswitches.
void mainShots (ShotContext& shots, KpSwitchEditorToolPanel& editor, sim::SimulatedUnit& unit, platform::ScriptedAlertService& alerts,
                ImageDepot& depot)
{
    // The argument is a choice and not a number of switches: 0 shows 3 as the unit, 1 shows 6 as a
    // KP-4, 2 shows nine and 3 shows 12 as a KP-10.
    editor.setShowCount (3);
    saveEditor (shots, editor, "kp-editor-lcd", "Layout editor, KP-10 (12 switches), LCD texts: layout 1 \"Gig Rig\", switch 5 overridden by PP# 3");
    // Mode 1 shows the function names and mode 0 the LCD texts. It is set back right after the
    // picture because the following ones are of the LCD.
    editor.setDisplayMode (1);
    saveEditor (shots, editor, "kp-editor-functions", "The function view: tap and hold category and function names");
    editor.setDisplayMode (0);

    editor.setShowCount (0);
    // Counts from zero, so this is view 2, which with three switches shown makes switches 4 to 6
    // the active ones.
    editor.chooseView (1);
    saveEditor (shots, editor, "kp-editor-show-tq5-view2", "Shown as the unit (3 switches), view 2: switches 4-6 active, the others dimmed");
    for (const int mode : { 0, 1 })
    {
        unit.frontPanelSetParameter (ID_GLOBAL, 7425, (float) mode);
        editor.setShowCount (1);
        pumpUntil ([&] { return editor.getPendingRequests().isEmpty(); }, 3000);
        // No condition here tests that the new mode has arrived from the unit, so a fixed time
        // longer than the usual pause is given for it.
        pump (1200);
        saveEditor (shots, editor, "kp-editor-show-kp4-mode" + juce::String (mode),
                    "Shown as a KP-4 (6 switches), KP-4/KP-10 mode " + juce::String (mode)
                        + (mode == 0 ? ": the upper row shows switches 4-6" : ": the upper row shows switches 7-9"));
    }
    editor.setShowCount (2);
    saveEditor (shots, editor, "kp-editor-show-9", "Shown as nine switches, view 1");
    editor.setShowCount (3);

    // The help boxes and the layout-9 warning.
    alerts.clear();
    // The order of this list decides the names of the pictures: the loop below takes the first
    // recorded box for Show As and the others for Show Edits.
    for (const char* help : { "btnShowAsHelp", "btnShowEditsHelp" })
        if (auto* b = editor.getImageButton (help))
            b->triggerClick();
    pump (100);
    const auto helpBoxes = alerts.shown();
    for (size_t i = 0; i < helpBoxes.size(); ++i)
        saveAlert (shots, i == 0 ? "kp-editor-help-show-as" : "kp-editor-help-show-edits",
                   i == 0 ? "The Show As help box" : "The Show Edits help box", helpBoxes[i]);
    alerts.clear();
    // Queued before the call that asks. The answer is Cancel, so the editor stays on layout 1 and
    // the drag pictures that follow still show it; 8 is layout 9 counted from zero.
    alerts.queueAnswer (1);
    editor.chooseLayout (8);
    for (const auto& shown : alerts.shown())
        saveAlert (shots, "kp-editor-layout9-warning", "Choosing layout 9 with the warning on: Cancel keeps layout 1", shown);

    for (const auto& [which, label] : { std::pair { ImageDepot::DragCursor::move, "move" }, std::pair { ImageDepot::DragCursor::copy, "copy" },
                                        std::pair { ImageDepot::DragCursor::swap, "swap" } })
        saveDrag (shots, editor, depot, which, juce::String ("kp-editor-drag-") + label,
                  juce::String ("Switch 1 dragged onto switch 3: the ") + label + " cursor (Ctrl: move, Shift: copy, else swap)");

    // EZ mode from the front panel, in its flash phase.
    unit.frontPanelSetEzMode (true, 1, 1, 0, 2);
    // Layout 2 is index 1 in the editor. Both the mode and the layout have to arrive from the unit
    // before the footswitches are worth photographing.
    pumpUntil ([&] { return editor.isEzMode() && editor.getLayout() == 1; }, 6000);
    settle (editor);
    // Looked up after settling, since the selection may change when the unit takes over. Without a
    // selected footswitch the wait below runs to its end and the picture is taken in whichever
    // phase comes.
    auto* selected = editor.findSelectedFootswitch();
    // The picture has to follow at once. saveEditor would settle first and run the message loop
    // for at least 700 ms, by which time the flash phase could have changed.
    pumpUntil ([&] { return selected != nullptr && selected->getBlinkPhase(); }, 3000);
    shots.save ("kp-editor-ez-mode", editor.createComponentSnapshot (editor.getLocalBounds()),
                "EZ mode: \"(KP# 2 of 3)\", layout 2 chosen at the unit, every footswitch disabled and flashing (phase on)");
    editor.hidePanel();
}

/** The footswitches alone: a skin document without the window's section. */
void withoutSection (ShotContext& shots, KpSwitchEditorToolPanel& editor, sim::SimulatedUnit&, platform::ScriptedAlertService&, ImageDepot&)
{
    // The document belongs to the skin that the later runs also use, so the section is taken out
    // for one picture and put back afterwards.
    auto* document = shots.skin().getSkinXml();
    auto* section = document != nullptr ? document->getChildByName ("KpSwitchEditor") : nullptr;
    if (section == nullptr)
        return shots.fail ("the skin has no KpSwitchEditor section");
    // The false keeps the element alive after it is detached. This function owns it until it is
    // added again, so no return may be placed between the two calls.
    document->removeChildElement (section, false);
    KpSwitchEditorServices services;
    services.comm = editor.getServices();
    services.skin = &shots.skin();
    {
        // In its own scope, so that this second editor is gone before the document changes again.
        // It borrows the communication services of the installed one.
        TQ5KpSwitchEditor bare (services);
        shots.save ("kp-editor-without-section", bare.createComponentSnapshot (bare.getLocalBounds()),
                    "Without the KpSwitchEditor section: the footswitches only");
    }
    // Hands ownership back to the document. The section now stands last among the children, which
    // a search by name does not notice.
    document->addChildElement (section);
}
// In the editor's own coordinates. The pictures of the functions are cut to this part, and
// saveWithTooltip takes its corner away from positions measured in the editor.
const juce::Rectangle<int> functionsArea { 8, 360, 1264, 375 };

/** Waits until the unit's tap function of switch 1 is the one shown. */
void awaitTap (KpSwitchEditor& editor, int category, int function)
{
    // A reference and not a copy, so the condition below sees each value as it arrives.
    const auto& record = editor.getFunctionRecord (true);
    // Both values are compared because they are separate parameters: with the category alone, the
    // picture could still show the function chosen for the previous one.
    pumpUntil ([&] { return record.category.getValue() == category && record.function.getValue() == function; }, 6000);
    settle (editor);
}

void saveFunctions (ShotContext& shots, KpSwitchEditor& editor, const juce::String& name, const juce::String& caption)
{
    settle (editor);
    shots.save (name, editor.createComponentSnapshot (functionsArea), caption);
}

/** The tooltip the pointer would show over a control, drawn beside it. */
void saveWithTooltip (ShotContext& shots, KpSwitchEditor& editor, juce::Component& over, const juce::String& tip,
                      const juce::String& name, const juce::String& caption)
{
    // A tooltip has a window of its own and is not part of a component's snapshot, so it is drawn
    // here by the look and feel, which also decides its size and place.
    auto image = editor.createComponentSnapshot (functionsArea);
    juce::Graphics g (image);
    // From the editor's coordinates to those of the cut picture: a control at 108, 460 is at 100,
    // 100 here. The bounds are relative to the parent, so the control must be a direct child of
    // the editor.
    const auto at = over.getBounds().translated (-functionsArea.getX(), -functionsArea.getY());
    // Half the height plus 6 below the centre puts the point 6 pixels under the control's lower
    // edge. The picture's bounds are passed so that the box can be kept inside them.
    const auto box = shots.look().getTooltipBounds (tip, at.getCentre().translated (0, at.getHeight() / 2 + 6), image.getBounds());
    // The clip comes before the new origin because the box is given in the picture's coordinates.
    // Once the origin has moved, the same rectangle would lie elsewhere.
    g.reduceClipRegion (box);
    g.setOrigin (box.getPosition());
    shots.look().drawTooltip (g, tip, box.getWidth(), box.getHeight());
    shots.save (name, image, caption);
}

// All changes are made at the unit and have to travel to the editor, so each picture follows the
// same pattern: write parameters, wait until the editor's records or controls show them, then
// save.
void functionShots (ShotContext& shots, KpSwitchEditorToolPanel& editor, sim::SimulatedUnit& unit, platform::ScriptedAlertService&,
                    ImageDepot&)
{
    editor.setShowCount (3);
    // Switch 1 (selected): each category with its richest function.
    struct Sheet { int category, function; std::vector<int> values; const char* name; };
    // The values of a row go to consecutive parameters from 324 on. The five of Bank fill 324 to
    // 328; rows without values, such as None and Looper, write none.
    const Sheet sheets[] = {
        { 0, 0, {}, "None" }, { 1, 2, { 0, 1, 0, 9, 1 }, "Bank" }, { 2, 4, { 0, 1, 0, 127 }, "Preset" },
        { 3, 2, { 1, 1, 0, 7 }, "Scene" }, { 4, 3, { 4, 0, 1, 0, 2 }, "Effect" }, { 5, 2, { 0, 1 }, "Utility" },
        { 6, 2, { 0, 1, 0, 8, 0 }, "Layout" }, { 7, 0, { 2 }, "Control Switch" }, { 8, 0, {}, "Looper" },
        { 9, 0, { 5 }, "Per-Preset" }, { 10, 1, { 0, 1, 0, 3 }, "View" }, { 11, 2, { 0, 1, 0, 3, 1 }, "Setlist" },
        { 12, 1, { 3, 9 }, "Song" }, { 13, 2, { 1, 0, 0, 5 }, "Section" },
    };
    for (const auto& sh : sheets)
    {
        unit.frontPanelSetParameter (fc, 0, (float) sh.category);
        unit.frontPanelSetParameter (fc, 108, (float) sh.function);
        for (size_t j = 0; j < sh.values.size(); ++j)
            unit.frontPanelSetParameter (fc, 324 + (int) j, (float) sh.values[j]);
        awaitTap (editor, sh.category, sh.function);
        // awaitTap tests the category and the function but not the values written after them, so
        // these get some more time to arrive.
        pump (600);
        saveFunctions (shots, editor, "kp-functions-category-" + juce::String (sh.category),
                       juce::String ("Tap function of category ") + juce::String (sh.category) + " (" + sh.name
                           + "): its functions, the values its captions name, the display choice");
    }

    // "Select by #": the preset list in the shared picker.
    unit.frontPanelSetParameter (fc, 0, 2.0f);
    unit.frontPanelSetParameter (fc, 108, 0.0f);
    unit.frontPanelSetParameter (fc, 324, 36.0f);
    awaitTap (editor, 2, 0);
    pump (600);
    // The parent is needed as well as the control, because the picker opens over the main content
    // and a picture of the editor alone would not include it.
    if (auto* value1 = editor.getFunctionDropDown ("ddTapValue1"); value1 != nullptr && editor.getParentComponent() != nullptr)
    {
        value1->open (false);
        pump (400);
        auto& content = *editor.getParentComponent();
        shots.save ("kp-functions-select-by-number-picker", content.createComponentSnapshot (content.getLocalBounds()),
                    "\"Select by #\": the 512 presets, numbered from the display offset, in the picker");
        // Closed again, and given time to go, so that it does not lie over anything in the steps
        // that follow.
        value1->closePicker();
        pump (100);
    }

    // The custom text: disabled (and why), then enabled by "Custom".
    unit.frontPanelSetParameter (fc, 0, 5.0f);
    unit.frontPanelSetParameter (fc, 108, 1.0f);
    unit.frontPanelSetParameter (fc, 216, 0.0f);
    awaitTap (editor, 5, 1);
    pump (600);
    if (auto* custom = editor.getFunctionDropDown ("ddTapCustom"))
    {
        // Settled before the tooltip is read, since the text depends on the state the control has
        // reached.
        settle (editor);
        saveWithTooltip (shots, editor, *custom, custom->getTooltip(), "kp-functions-custom-disabled",
                         "The custom text disabled: two blanks, and the tooltip that says why");
        unit.frontPanelSetParameter (fc, 216, 1.0f);
        unit.frontPanelSetKpText (fc, 2241, "TAP 120");
        // Two separate changes are awaited: the choice of Custom enables the control, and the text
        // comes in by a message of its own.
        pumpUntil ([&] { return custom->isEnabled() && editor.getFunctionRecord (true).custom.getText() == "TAP 120"; }, 6000);
        saveFunctions (shots, editor, "kp-functions-custom-enabled", "\"Custom\" chosen: the custom text enabled, showing the unit's text");
    }

    // The override overlay over the function editors.
    unit.frontPanelSetParameter (ID_PRESET_KP, 960, 3.0f);
    // The value 3 counts from zero and means PP# 4. Waiting for the overlay itself also covers the
    // time the editor needs to react to the value.
    pumpUntil ([&] { auto* o = editor.getLabel ("labelPPOverlay"); return o != nullptr && o->isVisible(); }, 6000);
    saveFunctions (shots, editor, "kp-functions-override-overlay",
                   "Switch 1 overridden by PP# 4: the override area lit, the overlay over the function editors");
    // Takes the override away and waits until the overlay has gone, as it would otherwise cover
    // the function editors in the next pictures.
    unit.frontPanelSetParameter (ID_PRESET_KP, 960, -1.0f);
    pumpUntil ([&] { auto* o = editor.getLabel ("labelPPOverlay"); return o != nullptr && ! o->isVisible(); }, 6000);

    // The ring colours: switch k shows colour k + 1 (Red .. Off), switch 1 selected with Red.
    for (int k = 0; k < 12; ++k)
    {
        unit.frontPanelSetParameter (fc, k, 5.0f);
        // Colours are numbered from 1: switch 1 gets 1 for Red, and switch 12 (parameter 4629)
        // gets 12 for Off. The value 0 is kept for Default.
        unit.frontPanelSetParameter (fc, 4618 + k, (float) (k + 1));
    }
    // The first and the last switch stand for the whole row; saveEditor then waits for any
    // requests still open.
    pumpUntil ([&] { return editor.getSwitchMirror (11).ring.getValue() == 12 && editor.getSwitchMirror (0).ring.getValue() == 1; }, 6000);
    saveEditor (shots, editor, "kp-editor-ring-colours",
                "Ring colours 1-12 on switches 1-12 (Red, Orange, Yellow, Green, Blue, Cyan, Purple, White, Pink, Teal, Yellow-Green, Off)");
    // Default: the category's default colour (Utility's, green here).
    unit.frontPanelSetParameter (ID_GLOBAL, 6109, 4.0f);
    // With 0 the switch takes the colour of its category. The line above sets that of Utility to
    // 4, which is Green in the numbering of the previous picture.
    unit.frontPanelSetParameter (fc, 4618, 0.0f);
    pumpUntil ([&] { return editor.getSwitchMirror (0).ring.getValue() == 0; }, 6000);
    saveEditor (shots, editor, "kp-editor-ring-default", "Switch 1 at Default: its category's default colour; the Default button on");
    // The looper's own colours at Default.
    for (int k = 0; k < 12; ++k)
    {
        // The first six switches become looper switches with functions 0 to 5, one for each
        // default colour. The other six go to category 0, None, so they do not repeat the colours.
        unit.frontPanelSetParameter (fc, k, k < 6 ? 8.0f : 0.0f);
        unit.frontPanelSetParameter (fc, 108 + k, (float) (k % 6));
        unit.frontPanelSetParameter (fc, 4618 + k, 0.0f);
    }
    pumpUntil ([&] { return editor.getSwitchMirror (5).tapCategory.getValue() == 8 && editor.getSwitchMirror (11).ring.getValue() == 0; }, 6000);
    // The function view puts the name of the looper function next to its colour, which is what the
    // caption lists.
    editor.setDisplayMode (1);
    saveEditor (shots, editor, "kp-editor-ring-looper",
                "Looper switches at Default: Record red, Play/Stop green, Reverse orange, Once blue, Undo/Erase purple, Half Speed pink");
    editor.setDisplayMode (0);
    editor.hidePanel();
}

/** The menus, the boxes the clipboards and the layout files show. */
void clipboardShots (ShotContext& shots, KpSwitchEditorToolPanel& editor, sim::SimulatedUnit&, platform::ScriptedAlertService& alerts,
                     ImageDepot&)
{
    settle (editor);
    // Runs one action that is expected to ask or tell something, and saves the last box it
    // produced. The answer is queued first, and the list is read straight after the action without
    // running the message loop, so the box has to come up within the call itself.
    const auto answered = [&] (const juce::String& name, const juce::String& caption, const std::function<void()>& act) {
        alerts.clear();
        alerts.queueAnswer (1);
        act();
        const auto shown = alerts.shown();
        if (shown.empty())
            return shots.fail ("no box for " + name);
        saveAlert (shots, name, caption, shown.back());
    };

    // The "has no data." warnings, while the clipboards are empty.
    answered ("kp-clip-no-switch", "\"Paste Switch\" with an empty switch clipboard",
              [&] { editor.performSwitchMenuItem (KpSwitchEditor::pasteSwitchItem); });
    answered ("kp-clip-no-layout", "\"Paste Layout\" with an empty layout clipboard",
              [&] { editor.performLayoutMenuItem (KpSwitchEditor::pasteLayoutItem); });
    answered ("kp-clip-no-function", "A function Paste with an empty function clipboard", [&] { editor.pasteFunction (true); });

    // The switch menu with its clipboards filled and the override read.
    editor.performSwitchMenuItem (KpSwitchEditor::copySwitchItem);
    // A copy is read from the unit and is not there when the call returns. The menu depends on
    // what the clipboards hold, so it is built after the tap function has become valid.
    pumpUntil ([&] { return editor.getSwitchClipboard().tap.valid; }, 8000);
    // The override has to be read before it can be copied. Here it is none, which still counts as
    // a value and can be copied.
    pumpUntil ([&] { return editor.isOverrideRead(); }, 8000);
    editor.performSwitchMenuItem (KpSwitchEditor::copyOverrideItem);
    menushots::saveMenu (shots, editor.makeSwitchMenu(), "kp-clip-switch-menu",
                         "The switch menu: a switch copied, the override (none) copied and read");
    menushots::saveMenu (shots, editor.makeLayoutMenu(), "kp-clip-layout-menu", "The layout menu");
    menushots::saveMenu (shots, editor.makeLayoutChooser(), "kp-clip-layout-chooser",
                         "The layout chooser: the nine names as polled, layout 1 ticked");

    // Each confirmation, answered Cancel.
    answered ("kp-clip-confirm-reset-switch", "\"Reset Switch\"", [&] { editor.performSwitchMenuItem (KpSwitchEditor::resetSwitchItem); });
    answered ("kp-clip-confirm-clear-layout", "\"Clear Layout\"", [&] { editor.performLayoutMenuItem (KpSwitchEditor::clearLayoutItem); });
    answered ("kp-clip-confirm-clear-all", "\"Clear All Layouts\"", [&] { editor.performLayoutMenuItem (KpSwitchEditor::clearAllLayoutsItem); });
    answered ("kp-clip-confirm-import", "\"Import Layout...\"", [&] { editor.performLayoutMenuItem (KpSwitchEditor::importLayoutItem); });
    answered ("kp-clip-confirm-import-all", "\"Import All Layouts...\"",
              [&] { editor.performLayoutMenuItem (KpSwitchEditor::importAllLayoutsItem); });
    answered ("kp-clip-confirm-reset-tap", "The tap function's Reset", [&] { editor.resetFunction (true); });

    // The import's questions and notices, from files made here.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("tq5-shots-kplayout", {}, false);
    // The call above finds a free name without creating anything, and the files below need the
    // directory to exist.
    folder.createDirectory();
    // Writes a small valid file: as many layouts as asked for, each with a category 2 tap function
    // on its first switch. The device given as the origin is stored with it, which is how the
    // questions about firmware and model are brought about.
    const auto layoutFile = [&] (const juce::String& name, int count, KpFileDevice from) {
        KpLayoutArray a;
        for (int i = 0; i < count; ++i)
        {
            KpLayout l;
            l.valid = true;
            l.switches[0].tap.valid = true;
            l.switches[0].tap.category = 2;
            a.add (l);
        }
        const auto file = folder.getChildFile (name);
        writeLayoutFile (file, a, from);
        return file;
    };
    // The model and firmware the editor works with. Files marked with it raise no question about
    // their origin, so the box that appears is about their contents.
    const auto here = editor.editorDevice();
    platform::ScriptedFileChooserService chooser;
    // Queues the file as the chooser's result before importing, so that the import finds it when
    // it asks for one. The flag chooses between importing one layout and importing all.
    const auto import = [&] (const juce::File& file, bool all) {
        chooser.queueResult ({ file });
        editor.importLayouts (all);
    };
    // Same model and same major number, with the minor number raised by 2: an editor at minor 3
    // would get a file marked 5.
    answered ("kp-clip-newer-firmware", "A file from newer firmware of this unit",
              [&] { import (layoutFile ("newer.kplayout", 1, { here.deviceId, here.major, here.minor + 2 }), false); });
    answered ("kp-clip-other-model", "A file from another model (16)", [&] { import (layoutFile ("other.kplayout", 1, { 16, 20, 0 }), false); });
    // The count in the file and the kind of import are crossed on purpose here and in the next
    // line: one layout where all are expected, then nine where one is.
    answered ("kp-clip-only-one", "A one-layout file for \"Import All Layouts...\"", [&] { import (layoutFile ("one.kplayout", 1, here), true); });
    answered ("kp-clip-all-file", "A nine-layout file for \"Import Layout...\"", [&] { import (layoutFile ("nine.kplayout", 9, here), false); });
    const auto odd = layoutFile ("odd.kplayout", 1, here);
    // The file is written normally and then edited as text, because its category has to be one
    // that the reader does not accept. Just the first match is replaced.
    odd.replaceWithText (odd.loadFileAsString().replaceFirstOccurrenceOf ("category=\"2\"", "category=\"99\""));
    answered ("kp-clip-not-imported", "An import that leaves a function out: the reader's lines in one box", [&] { import (odd, false); });
    // The last import may have started an operation on the unit, so it is given up to 15 seconds
    // to finish before the files and the panel go away.
    pumpUntil ([&] { return ! editor.getServices().deviceManager->isLayoutOperationActive (2); }, 15000);
    folder.deleteRecursively();
    editor.hidePanel();
}
} // namespace

// Four separate sessions, because the groups need different starting points: clipboardShots relies
// on empty clipboards, and mainShots ends with the unit in EZ mode. The skin is shared by all of
// them, so withoutSection has to leave it complete.
static ShotSheet sheet ("kp_editor", [] (ShotContext& shots)
{
    runEditor (shots, mainShots);
    runEditor (shots, withoutSection);
    runEditor (shots, functionShots);
    runEditor (shots, clipboardShots);
});
