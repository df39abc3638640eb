// The tuner and the sequencer dialog as start-up installs them, against the
// simulated unit on a pty: the tuner in tune, flat and sharp, with offsets
// active and with its settings view; the sequencer with 8 stages and grid
// highlight 4, and a step's context menu.

#include "MenuShots.h"
#include "ShotSheet.h"
#include "WindowShotRig.h"
#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "app/commands/CommandTables.h"
#include "controls/QvBubbleMessage.h"
#include "widgets/VYXProgressBar.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"
#include "model/definitions/EffectManager.h"
#include "model/definitions/ParameterDefinition.h"

#include <cmath>

namespace
{
// Runs the message loop for the given time. The sheet itself occupies the message thread, so
// timers, posted calls and repaints get their turn just while this runs.
void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

// Polls the condition in slices of 20 ms and tests it before the first slice, so a condition that
// already holds costs no time. A limit of 3000 allows at most 150 slices.
bool pumpUntil (const std::function<bool()>& done, int maxMs)
{
    for (int waited = 0; ! done() && waited < maxMs; waited += 20)
        pump (20);
    // Tested once more, so that a condition fulfilled during the last slice still counts. On a
    // timeout the caller gets false and has to decide for itself whether to go on.
    return done();
}

void saveContent (ShotContext& shots, const juce::String& name, juce::Component& content, const juce::String& caption)
{
    pump (50);
    shots.save (name, content.createComponentSnapshot (content.getLocalBounds()), caption);
}

// A missing layout, variant or page gives null, which shootSequencer reports as a failed sheet.
// The page stays in the hands of the layout manager.
const EffectPage* sequencerPage (EffectLayoutManager& layouts)
{
    auto* set = layouts.findEffectLayout (2);
    auto* variant = set != nullptr ? set->findVariant ({}) : nullptr;
    if (variant != nullptr)
        for (auto* p : variant->pages)
            if (p->name == "Sequencer")
                return p;
    return nullptr;
}

void shootTuner (ShotContext& shots, sim::SimulatedUnit& unit, juce::Component& content, TunerPanel& tuner)
{
    // The notes count semitones up from A, as the captions show: 2 is B, 7 is E and 10 is G. The
    // signs of the cents select the flat and the sharp picture.
    const struct { float note, hz, cents, string; const char* name; const char* caption; } readings[] = {
        { 7.0f, 82.4f, 0.6f, 5.0f, "tuner-in-tune", "The tuner in tune: E on the sixth string, both arrows lit, the needle at the centre" },
        { 10.0f, 96.8f, -23.4f, 4.0f, "tuner-flat", "The tuner flat: G 23 cents low, only the flat arrow lit" },
        { 2.0f, 124.9f, 31.7f, 3.0f, "tuner-sharp", "The tuner sharp: B 31 cents high, only the sharp arrow lit" },
    };
    tuner.openTuner (17);
    for (const auto& r : readings)
    {
        unit.setTunerReading (r.note, r.hz, r.cents, r.string);
        // Exact comparison works as the sign of arrival because the three readings have different
        // cents, so the previous one cannot match. A timeout is not reported: the picture is then
        // taken as the panel stands.
        pumpUntil ([&] { return tuner.getCents() == r.cents; }, 3000);
        pump (200);
        saveContent (shots, r.name, content, r.caption);
    }
    // Setting this parameter on the unit's side makes the panel show its offsets label. It goes
    // back to 0 after the picture, so that the settings view is not shot with the offsets in use.
    unit.frontPanelSetParameter (1, 8, 1.0f);
    pumpUntil ([&] { return tuner.getOffsetsLabel() != nullptr && tuner.getOffsetsLabel()->isVisible(); }, 3000);
    saveContent (shots, "tuner-offsets-active", content, "The tuner while the string offsets are in use: \"*** OFFSETS ACTIVE ***\"");
    unit.frontPanelSetParameter (1, 8, 0.0f);
    tuner.showSettings (true);
    pump (1200);
    saveContent (shots, "tuner-settings", content, "The tuner's settings view: the Global block's tuner settings and string offsets");
    tuner.closeTuner();
}

void shootSequencer (ShotContext& shots, sim::SimulatedUnit& unit, juce::Component& content, SequencerPanel& sequencer,
                     EffectLayoutManager& layouts)
{
    const auto* page = sequencerPage (layouts);
    const auto* layout = page != nullptr ? layouts.findPageLayout (page->layout) : nullptr;
    if (layout == nullptr)
    {
        shots.fail ("the sequencer page is missing");
        return;
    }
    auto* effects = sequencer.getServices().effectManager;
    // The page needs the definition of the stage count, parameter 36 of effect 2, which may arrive
    // late; hence the limit of a minute.
    pumpUntil ([&] { return effects != nullptr && effects->findParameterDefinition (2, 36) != nullptr; }, 60000);
    unit.frontPanelSetParameter (2, 36, 8.0f);
    // Fills the 32 steps, parameters 38 to 69, with a wave that stays between 0.5 and 9.5. Step 1
    // gets 5.0; step 4 gets 5 + 4.5 * sin (1.35), about 9.4.
    for (int i = 0; i < 32; ++i)
        unit.frontPanelSetParameter (2, 38 + i, 5.0f + 4.5f * std::sin ((float) i * 0.45f));
    sequencer.showSequencerPage (*page, *layout, 17, true);
    sequencer.setGridHighlight (4);
    // Control 60 is step 23 (60 - 38 + 1), beyond the 8 stages, and must be faded; step 1 must be
    // at full alpha. Testing both rules out a page that is dim as a whole. The controls are looked
    // up afresh on every poll, and the casts let a missing one through as null.
    pumpUntil ([&] {
        auto* faded = dynamic_cast<juce::Component*> (sequencer.findControl (60));
        auto* first = dynamic_cast<juce::Component*> (sequencer.findControl (38));
        return faded != nullptr && first != nullptr && faded->getAlpha() < 0.5f && first->getAlpha() == 1.0f;
    }, 4000);
    pump (600);
    saveContent (shots, "sequencer-stages-8-highlight-4", content,
                 "The sequencer with 8 stages (steps 9 to 32 faded) and grid highlight 4 (steps 1, 5, 9 ... marked)");
    // Control 42 is step 5 (42 - 38 + 1), one of the 8 active stages.
    if (auto* step = sequencer.findControl (42))
        menushots::saveMenu (shots, sequencer.buildControlMenu (*step), "sequencer-step-menu",
                             "A step's context menu: the performance-control slots, then Edit Modifier...");
    sequencer.closeFromContent();
}

void tunerSequencerSheet (ShotContext& shots)
{
    sim::SimulatedUnit unit;
    unit.setFirmware (5, 0);
    sim::PtyServer server (unit);
    // Without a pty there is no port to connect to, so the sheet ends before anything is
    // registered that would need undoing.
    if (! server.start())
        return;
    const auto path = server.getSlavePath();
    // Listed before the rig is built with the same path, and taken off the list at the end by that
    // path.
    platform::SerialPortList::addExtraPort (path, "TQ5 simulator");
    {
        WindowShotRig rig (shots, path, { 1, 2 });
        // A name not yet in use, so that the recursive delete at the end removes just this run's
        // folder.
        const auto libraryFolder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                       .getNonexistentChildFile ("tq5-shots-library", {}, false);
        TQ5BlockLibraryManager library;
        library.configureForStartup ({ libraryFolder });
        {
            // The window refers to the rig's workspace, so it lives in an inner scope and is gone
            // before the threads stop and the ports close.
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
            auto services = MainPanelServices::from (m);
            // Has to be filled in before installMainPanels receives the services.
            services.tunerSequencer.sequencer.performMenuTable = performCommandTable;
            installMainPanels (window, services);
            auto& content = *window.getMainContent();
            auto* tuner = dynamic_cast<TunerPanel*> (content.getPanel (MainContentComponent::Slot::tuner));
            auto* sequencer = dynamic_cast<SequencerPanel*> (content.getPanel (MainContentComponent::Slot::sequencer));
            // The casts give null for an empty slot as well as for a panel of another type.
            // Failures are recorded in this chain instead of returning, so that the teardown below
            // runs in all cases.
            if (tuner == nullptr || sequencer == nullptr)
                shots.fail ("the tuner and the sequencer are not installed");
            else if (! pumpUntil ([&] { return window.isConnected() && rig.manager.isInitialized() && rig.manager.getQueueLength() == 0; }, 15000))
                shots.fail ("the simulated unit did not connect");
            else
            {
                // The start-up reads (definitions, names) end before the pictures.
                pumpUntil ([&] { return ! content.getProgressBar().isVisible() && rig.manager.getQueueLength() == 0; }, 60000);
                // The lists and ranges come with the unit's definitions, read afresh here.
                pumpUntil ([&] {
                    return rig.effects.findParameterDefinition (2, 36) != nullptr && rig.effects.findParameterDefinition (1, 100) != nullptr
                           && rig.manager.getQueueLength() == 0;
                }, 120000);
                pump (500);
                content.getBubbleMessage().setVisible (false);
                shootTuner (shots, unit, content, *tuner);
                shootSequencer (shots, unit, content, *sequencer, rig.layouts);
            }
            // Stops the window's tick on the failed paths too, before the window is destroyed.
            window.setTickRunning (false);
        }
        rig.threads.stopThreads();
        rig.midi.closePorts();
        libraryFolder.deleteRecursively();
    }
    // Comes after the rig's scope has closed, so the unit's end of the line outlasts its client.
    server.stop();
    platform::SerialPortList::removeExtraPort (path);
}

// Built with the program's static objects; its constructor receives the function, which nothing
// else here calls. The unnamed namespace lets the other sheets use the name "sheet" as well.
ShotSheet sheet ("tuner-sequencer", tunerSequencerSheet);
} // namespace
