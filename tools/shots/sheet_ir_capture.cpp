// The IR capture dialog as start-up installs it, against the simulated unit
// on a pty: idle after opening (its name typed), busy while the unit
// measures, with the plots of the capture, and with a Plenix capture and the
// MIC + DI diagram. Nothing in the program opens the dialog; the sheet calls
// its show.

#include "ShotSheet.h"
#include "WindowShotRig.h"
#include "app/IrCapturePanel.h"
#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "controls/QvBubbleMessage.h"
#include "manager/picker/PickerWindowComponent.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimParameterDefinitions.h"
#include "sim/SimulatedUnit.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXProgressBar.h"

namespace
{
// Runs the message loop for the given time. Timers, repaints and posted messages are handled in
// here, so waiting by sleeping would leave the dialog frozen.
void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

// Tests the condition before each step of 10 ms, so one that already holds costs no time, and
// tests it again at the end, so a time-out returns the final state. A limit of 5000 means at most
// 500 steps.
bool pumpUntil (const std::function<bool()>& done, int maxMs)
{
    for (int waited = 0; ! done() && waited < maxMs; waited += 10)
        pump (10);
    return done();
}

void saveContent (ShotContext& shots, const juce::String& name, juce::Component& content, const juce::String& caption)
{
    shots.save (name, content.createComponentSnapshot (content.getLocalBounds()), caption);
}

/** Whether the unit was asked for the curve of the trace since the log was cleared. */
bool curveAsked (sim::SimulatedUnit& unit, int trace)
{
    for (const auto& e : unit.getRequestLog())
        if (e.isCommand && e.command == 35 && e.block == 36 && (int) e.parameter == trace)
            return true;
    return false;
}

// Runs one capture from the click to the finished plots. The trace number of the time plot is
// passed in because it differs by IR type: shootCapture waits for trace 1 in its first capture and
// passes 2 for Plenix.
void capture (sim::SimulatedUnit& unit, IrCapturePanel& dialog, int timeTrace)
{
    // Without this, curve requests left from an earlier capture would satisfy curveAsked before
    // the new curves were asked for.
    unit.clearRequestLog();
    dialog.buttonClicked (dialog.getButton ("btnCapture"));
    // The status is 0 both before and after a measurement, so the wait first needs it to leave 0.
    // Waiting for 0 alone would succeed at once, before the unit had started.
    pumpUntil ([&] { return dialog.getStatus() != 0; }, 5000);
    pumpUntil ([&] { return dialog.getStatus() == 0 && curveAsked (unit, 0) && curveAsked (unit, timeTrace)
                            && ! dialog.getExportStream().isEmpty(); }, 10000);
    pump (300);
}

/** The unit's definitions of the dialog's settings, as the editor holds them once read (the
    rig's start-up may have dropped those it stored). */
void holdDefinitions (EffectManager& effects)
{
    for (const auto& [block, parameter] : { std::pair<int, int> { 1, 37 }, { 1, 38 }, { 1, 127 }, { 36, 0 }, { 36, 1 } })
        sim::SimParameterDefinitions::get().storeInto (effects, block, parameter);
}

// The pictures build on one another: the idle one needs the dialog before any capture, the busy
// one needs a measurement under way, and the plots come from that same measurement. Reordering
// them changes what they show.
void shootCapture (ShotContext& shots, sim::SimulatedUnit& unit, MainContentComponent& content, IrCapturePanel& dialog,
                   EffectManager& effects)
{
    holdDefinitions (effects);
    dialog.show (17, dynamic_cast<PickerWindowComponent*> (content.getPanel (MainContentComponent::Slot::picker)));
    pumpUntil ([&] { return dialog.getSamples().size() == 8192 && ! dialog.getExportStream().isEmpty(); }, 10000);
    dialog.getNameEditor()->setText ("Studio 412 SM57");
    holdDefinitions (effects);
    pump (400);
    saveContent (shots, "ir-capture-idle", content,
                 "The IR capture dialog on an idle unit: the setup (IR type, method, processing, MIC ONLY diagram), the "
                 "name, Test and Capture, the destination and Save; the plots empty before a capture");

    holdDefinitions (effects);
    // The steps of capture are written out here because that helper returns when the measurement
    // is over, and this picture has to be taken in the middle of it.
    unit.clearRequestLog();
    dialog.buttonClicked (dialog.getButton ("btnCapture"));
    if (pumpUntil ([&] { return dialog.getStatus() != 0 && dialog.getProgressBar()->isVisible(); }, 5000))
        saveContent (shots, "ir-capture-busy", content,
                     "The IR capture dialog while the unit measures: the bar \"IR Capture in progress...\", Test, "
                     "Capture, Save, Export and the setup disabled");
    else
        shots.fail ("the capture dialog never showed the unit busy");
    pumpUntil ([&] { return dialog.getStatus() == 0 && curveAsked (unit, 0) && curveAsked (unit, 1)
                            && ! dialog.getExportStream().isEmpty(); }, 10000);
    pump (400);
    saveContent (shots, "ir-capture-plots", content,
                 "The IR capture dialog after a capture: the frequency plot and the time plot of what the unit measured, "
                 "Save and Save Files enabled");

    // A Plenix capture with the MIC + DI wiring.
    unit.frontPanelSetParameter (ID_GLOBAL, 37, 2.0f);
    unit.frontPanelSetParameter (ID_GLOBAL, 38, 1.0f);
    holdDefinitions (effects);
    // The two settings are changed at the unit, so the dialog learns of them by message. A capture
    // started before the type arrives as 2 would still run with the earlier one.
    pumpUntil ([&] { return dialog.getIrType() == 2; }, 5000);
    pump (300);
    capture (unit, dialog, 2);
    saveContent (shots, "ir-capture-plenix", content,
                 "The IR capture dialog with the Plenix IR type and the MIC + DI wiring: its diagram and the Plenix time plot");
    dialog.close();
}

// Lifetimes are nested: the unit outlives the server, the server the rig, and the rig the window.
// Teardown follows the same nesting from the inside out.
void irCaptureSheet (ShotContext& shots)
{
    sim::SimulatedUnit unit;
    sim::PtyServer server (unit);
    if (! server.start())
        return;
    const auto path = server.getSlavePath();
    // The pty is registered under its path before the rig is built with that path, and is taken
    // off the list at the end so that it does not stay there for a later sheet.
    platform::SerialPortList::addExtraPort (path, "TQ5 simulator");
    {
        WindowShotRig rig (shots, path, { 1, 36 });
        {
            MainAppWindow window (&shots.look(), rig.ws);
            PanelContext m;
            // The context carries plain pointers to members of the rig, which is why the window
            // lives in an inner scope and is destroyed before them.
            m.deviceManager = &rig.manager;
            m.midi = &rig.midi;
            m.effects = &rig.effects;
            m.layouts = &rig.layouts;
            m.controls = &rig.controls;
            m.skin = &shots.skin();
            m.imageDepot = &rig.depot;
            m.settings = &rig.settings;
            installMainPanels (window, MainPanelServices::from (m));
            auto& content = *window.getMainContent();
            auto* dialog = dynamic_cast<IrCapturePanel*> (content.getPanel (MainContentComponent::Slot::irCapture));
            // A failure is reported in this chain and does not return, so the window, the threads
            // and the ports below are shut down in either case.
            if (dialog == nullptr)
                shots.fail ("the IR capture dialog is not installed");
            else if (! pumpUntil ([&] { return window.isConnected() && rig.manager.isInitialized() && rig.manager.getQueueLength() == 0; }, 15000))
                shots.fail ("the simulated unit did not connect");
            else
            {
                // Being connected is not enough for a picture: the start-up's progress bar must be
                // gone and its queue empty, for which up to a minute is allowed.
                pumpUntil ([&] { return ! content.getProgressBar().isVisible() && rig.manager.getQueueLength() == 0; }, 60000);
                pump (500);
                // Hidden so that a start-up message does not lie over the dialog in the pictures.
                content.getBubbleMessage().setVisible (false);
                shootCapture (shots, unit, content, *dialog, rig.effects);
            }
            // The tick is stopped while the window still exists; the threads and ports follow once
            // it is gone.
            window.setTickRunning (false);
        }
        rig.threads.stopThreads();
        rig.midi.closePorts();
    }
    server.stop();
    platform::SerialPortList::removeExtraPort (path);
}

ShotSheet sheet ("ir-capture", irCaptureSheet);
} // namespace
