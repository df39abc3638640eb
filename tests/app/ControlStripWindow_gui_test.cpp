// The control strip in the application's main window, filled in as start-up
// fills it, against the simulated unit on a pty on the manual clock: the
// preset and scene numbers and their typed entry, scene stepping, tap tempo
// and the beat LED, the CPU rules of each firmware and the unit's CPU-limit
// state, a snapshot, dropped files, and the bundle export dialog its
// finished export opens.

#include "MainWindowSim.h"

#include "app/EmbeddedLayouts.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "app/commands/SnapshotList.h"
#include "app/commands/TrevCommandHandlers.h"
#include "app/commands/TrevCommandTarget.h"
#include "files/dialogs/PresetCabBundleExport.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "widgets/VYXCheckBox.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommand.h"
#include "model/grid/GridRouting.h"
#include "grid/view/GridViewFixture.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "platform/FileChooserService.h"
#include "sim/SimParameterDefinitions.h"
#include "support/TempFolder.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXMeter.h"
#include "widgets/VYXPaintedButton.h"

#include <cmath>

using windowtest::WindowSim;

namespace
{
/** The command target's handlers as far as the strip reaches them: the files it opens. */
struct RecordingHandlers : TrevCommandHandlers
{
    bool openFile (const juce::File& file, bool rememberFolder) override
    {
        opened.add (file.getFullPathName());
        juce::ignoreUnused (rememberFolder);
        return true;
    }
    juce::StringArray opened;
};

struct ControlStripWindow : WindowSim
{
    void SetUp() override
    {
        WindowSim::SetUp();
        layouts.registerNameTables();
        loadEmbeddedLayoutDocuments (layouts);
        settings->snapshotsDir = snapshotFolder.folder.getFullPathName();
    }

    void TearDown() override
    {
        window.reset();
        target.reset();
        WindowSim::TearDown();
    }

    /** The window with its real content and panels, then connected. */
    bool start()
    {
        realContent = true;
        makeWindow();

        TrevCommandTarget::Services ts;
        ts.deviceManager = manager.get();
        ts.settings = settings.get();
        ts.snapshotList = &snapshots;
        ts.commandManager = &commands;
        ts.effectManager = &effects;
        target = std::make_unique<TrevCommandTarget> (ts);
        target->setHandlers (&handlers);

        auto& skin = gridview::embeddedSkin();
        MainPanelServices s;
        s.grid.deviceManager = manager.get();
        s.grid.skin = &skin.skin;
        s.grid.imageDepot = &skin.depot;
        s.editor.deviceManager = manager.get();
        s.editor.layoutManager = &layouts;
        s.editor.imageDepot = &skin.depot;
        s.editor.skinManager = &skin.skin;
        s.editor.settings = settings.get();
        s.editor.comm = { &midi, &effects, &settings->commSettings, manager.get() };
        s.quickBuild.skinManager = &skin.skin;
        s.quickBuild.settings = settings.get();
        s.quickBuild.imageDepot = &skin.depot;
        s.quickBuild.deviceManager = manager.get();
        s.strip.comm = s.editor.comm;
        s.strip.skinManager = &skin.skin;
        s.strip.settings = settings.get();
        s.ampInfo.comm = s.editor.comm;
        s.ampInfo.skinManager = &skin.skin;
        s.ampInfo.settings = settings.get();
        s.bundleExport = { &skin.skin, manager.get(), settings.get() };
        s.commandTarget = target.get();
        s.snapshotList = &snapshots;
        installMainPanels (*window, s);
        if (strip() == nullptr || ! connectAndInitialise())
            return false;
        // The definitions the editor reads from the unit: the strip scales the tempo by them.
        for (const auto& [block, parameter] : { std::pair<int, int> { 2, 32 }, { 58, 6 } })
            sim::SimParameterDefinitions::get().storeInto (effects, block, parameter);
        return true;
    }

    TQ5ControlUnitContent* strip() const
    {
        return dynamic_cast<TQ5ControlUnitContent*> (window->getMainContent()->getPanel (MainContentComponent::Slot::controlStrip));
    }
    TolmFxReadout& readout (const char* name) const { return *strip()->getReadout (name); }
    juce::String labelText (const char* name) const { return strip()->getLabel (name)->getText(); }

    /** Types the text into the readout's in-place editor and presses Return. */
    void type (const char* name, const juce::String& text)
    {
        auto& r = readout (name);
        r.showTextEditor();
        auto* editor = r.getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        editor->setText (text, true);
        editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        tick (2);
    }

    /** No operation queued or running and the strip's controls on. */
    bool settle()
    {
        return tickUntil ([&] { return manager->getQueueLength() == 0 && ! manager->isOperationRunning()
                                       && strip()->areControlsEnabled(); });
    }

    /** Ticks until two more of the polling loop's status requests have
        reached the unit: the second was queued a status period after the
        ticks before this call, so what they sent has reached the unit. How a
        test sees that nothing was sent. */
    bool tickUntilStatusPolled()
    {
        const auto polled = [this] { return unit.countRequests (OP_COMMAND, (int) trevCommandForModel (TREV_GET_STATUS, 17)); };
        const int from = polled();
        return tickUntil ([&] { return polled() >= from + 2; });
    }

    void click (const char* name)
    {
        if (auto* b = dynamic_cast<juce::Button*> (strip()->findWidget (name)))
            b->triggerClick();
        tick();
    }

    /** The tempo sets the unit got (command 9 on the Controllers' tempo). */
    std::vector<float> tempoSets() const
    {
        std::vector<float> out;
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && e.command == TREV_SET_PARAM_VALUE && e.block == 2 && e.parameter == 32)
                out.push_back (e.valueAsFloat());
        return out;
    }

    TQ5EffectLayoutManager layouts;
    TQ5EffectManager effects;
    SnapshotList snapshots;
    RecordingHandlers handlers;
    std::unique_ptr<TrevCommandTarget> target;
    testsupport::TempFolder snapshotFolder { "tq5-snapshots" };
};
} // namespace

TEST_F (ControlStripWindow, ShowsThePresetFromTheOffsetAndTypedNumbersSelectAndClamp)
{
    unit.frontPanelSetParameter (1, 72, 1.0f);   // GLOBAL_DISPLAY_OFFSET: preset 0 shows as 1
    unit.frontPanelSavePreset (0);                // not edited: no question before a change
    ASSERT_TRUE (start());
    ASSERT_TRUE (tickUntil ([&] { return readout ("editPresetNumber").getDisplayText() == "001"; }));
    EXPECT_EQ (readout ("editSceneNumber").getDisplayText(), "S01");
    EXPECT_TRUE (strip()->getSceneButton (0)->getToggleState());

    type ("editSceneNumber", "s3");
    ASSERT_TRUE (tickUntil ([&] { return unit.getCurrentScene() == 2; }));
    ASSERT_TRUE (tickUntil ([&] { return readout ("editSceneNumber").getDisplayText() == "S03"; }));
    type ("editSceneNumber", "9");
    ASSERT_TRUE (tickUntilStatusPolledTwice());
    EXPECT_EQ (unit.getCurrentScene(), 2);
    EXPECT_EQ (readout ("editSceneNumber").getDisplayText(), "S03");

    // A number past the unit's 512 presets selects the last one.
    strip()->commitPresetNumber ("999");
    ASSERT_TRUE (tickUntil ([&] { return unit.getCurrentPreset() == 511; }));
    // The readout holds the range too, from the offset the unit reported: "512" is the last preset.
    type ("editPresetNumber", "9999");
    EXPECT_EQ (readout ("editPresetNumber").getReadoutText(), "512");
    ASSERT_TRUE (tickUntil ([&] { return ! manager->opChangePreset.isActive(); }));
    type ("editPresetNumber", "0");   // below the offset: preset 0
    ASSERT_TRUE (tickUntil ([&] { return unit.getCurrentPreset() == 0; }));
}

TEST_F (ControlStripWindow, SceneButtonsStepAroundTheEightScenes)
{
    ASSERT_TRUE (start());
    ASSERT_TRUE (settle());
    unit.frontPanelChangeScene (7);
    ASSERT_TRUE (tickUntil ([&] { return strip()->isStatusValid() && strip()->getCachedStatus().getCurrentScene() == 7; }));
    click ("btnSceneUp");
    ASSERT_TRUE (tickUntil ([&] { return unit.getCurrentScene() == 0; }));
    ASSERT_TRUE (tickUntil ([&] { return strip()->getCachedStatus().getCurrentScene() == 0; }));
    click ("btnSceneDown");
    ASSERT_TRUE (tickUntil ([&] { return unit.getCurrentScene() == 7; }));
}

TEST_F (ControlStripWindow, TapsHalfASecondApartSet120BpmAndTheLedLightsForATenthOfEachBeat)
{
    ASSERT_TRUE (start());
    ASSERT_TRUE (settle());
    unit.clearRequestLog();

    // Two taps 2,500 ms apart set nothing; the second stays armed.
    click ("btnTap");
    clock.advance (2500);
    click ("btnTap");
    // Twenty ticks on purpose: the next tap is timed from the clock they move.
    tick (20);
    EXPECT_TRUE (tempoSets().empty());
    EXPECT_TRUE (strip()->isTapArmed());

    // The armed tap and one 500 ms later: 120 BPM.
    clock.advance (500 - 33 - 20 * 33);
    click ("btnTap");
    ASSERT_TRUE (tickUntil ([&] { return ! tempoSets().empty(); }));
    EXPECT_FLOAT_EQ (tempoSets().back(), 120.0f);
    ASSERT_TRUE (tickUntil ([&] { return strip()->getTempoBpm() == 120; }));
    EXPECT_EQ (readout ("editTempo").getDisplayText(), "120");
    EXPECT_EQ (strip()->getBeatPeriodMs(), 500);

    // The LED over four beats, in 10 ms steps: lit for the first 100 ms of each.
    auto* led = strip()->getTempoLed();
    int litMs = 0, onsets = 0;
    bool was = led->isEnabled();
    for (int i = 0; i < 200; ++i)
    {
        tick (1, 10);
        const bool lit = led->isEnabled();
        litMs += lit ? 10 : 0;
        onsets += lit && ! was ? 1 : 0;
        was = lit;
    }
    EXPECT_EQ (onsets, 4);
    EXPECT_NEAR (litMs, 400, 40);

    // A quick double click asks for no more than the unit's fastest tempo.
    click ("btnTap");
    clock.advance (10);
    click ("btnTap");
    ASSERT_TRUE (tickUntil ([&] { return tempoSets().size() == 2; }));
    EXPECT_FLOAT_EQ (tempoSets().back(), 250.0f);
}

TEST_F (ControlStripWindow, ATempoEntryWithoutADigitSendsNothing)
{
    ASSERT_TRUE (start());
    ASSERT_TRUE (settle());
    unit.clearRequestLog();
    for (auto* text : { "", "  ", "bpm" })
        strip()->commitTempo (text);
    ASSERT_TRUE (tickUntilStatusPolled());
    EXPECT_TRUE (tempoSets().empty());
    strip()->commitTempo ("96");
    ASSERT_TRUE (tickUntil ([&] { return ! tempoSets().empty(); }));
    EXPECT_FLOAT_EQ (tempoSets().back(), 96.0f);
}

TEST_F (ControlStripWindow, TheCpuWarningStartsAtTheThresholdOfTheFirmware)
{
    struct Case
    {
        int major, minor;
        float threshold;
        bool asksUnit;
    };
    const Case cases[] = { { 5, 10, 0.80f, false }, { 6, 0, 0.87f, false }, { 6, 1, 0.9f, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.major) + "." + juce::String (c.minor));
        unit.setFirmware (c.major, c.minor);
        unit.setCpuThreshold (0.9f);
        unit.setCpuLoad (0.885f);
        unit.clearRequestLog();
        ASSERT_TRUE (start());
        ASSERT_TRUE (tickUntil ([&] { return strip()->isStatusValid(); }));
        // The unit's threshold, where it is asked, is waited for however late a
        // loaded machine lets the request go out and its reply come back.
        if (c.asksUnit)
        {
            EXPECT_TRUE (tickUntil ([&] {
                return unit.countRequests (0x01, 160) > 0 && std::abs (strip()->getCpuThreshold() - c.threshold) < 1e-6f;
            }));
        }
        ASSERT_TRUE (tickUntilStatusPolledTwice());
        EXPECT_EQ (unit.countRequests (0x01, 160) > 0, c.asksUnit);
        EXPECT_FLOAT_EQ (strip()->getCpuThreshold(), c.threshold);
        EXPECT_FLOAT_EQ (strip()->getCpuMeter()->getClipAt(), c.threshold);
        // 88.5 % warns below a threshold of 0.87 and not below 0.9.
        EXPECT_EQ (strip()->findWidget ("labelCpuWarning")->isVisible(), c.threshold < 0.885f);
        EXPECT_EQ (labelText ("labelCpu"), "CPU 88.5%");
        window.reset();
        target.reset();
        midi.closePorts();
    }
}

TEST_F (ControlStripWindow, TheUnitsCpuLimitShowsCpu100UntilTheUnitGoesAway)
{
    ASSERT_TRUE (start());
    unit.setCpuLimitState (1);
    ASSERT_TRUE (tickUntil ([&] { return labelText ("labelCpu") == "CPU 100%"; }));
    EXPECT_TRUE (strip()->findWidget ("labelCpuOverload")->isVisible());
    EXPECT_GT (unit.countRequests (0x01, 155), 0);

    // The link drops: nothing of the unit's state stays; back again, the
    // strip waits for the unit's answer.
    unit.setCpuLimitState (0);
    window->setConnected (false);
    EXPECT_FALSE (strip()->isCpuOverLimit());
    EXPECT_EQ (labelText ("labelCpu"), "CPU 0.0%");
    EXPECT_FALSE (strip()->findWidget ("labelCpuOverload")->isVisible());
    EXPECT_EQ (labelText ("labelConnectedStatus"), "Disconnected!");
    ASSERT_TRUE (tickUntil ([&] {
        EXPECT_NE (labelText ("labelCpu"), "CPU 100%");
        return strip()->isStatusValid();
    }));
    EXPECT_EQ (labelText ("labelConnectedStatus"), "Connected!");
}

TEST_F (ControlStripWindow, ASnapshotIsWrittenUnderThePresetsNameAndListed)
{
    unit.frontPanelRenamePreset ("Plexi: Lead");
    ASSERT_TRUE (start());
    ASSERT_TRUE (tickUntil ([&] { return readout ("editPresetName").getDisplayText() == "Plexi: Lead"; }));

    ASSERT_TRUE (settle());
    click ("btnSnapshot");
    ASSERT_TRUE (tickUntil ([&] { return snapshots.size() == 1; }));
    const auto files = snapshotFolder.folder.findChildFiles (juce::File::findFiles, false, "*.syx");
    ASSERT_EQ (files.size(), 1);
    const auto name = files[0].getFileNameWithoutExtension();
    const auto legal = juce::File::createLegalFileName ("Plexi: Lead");
    EXPECT_TRUE (name.startsWith (legal + "_")) << name;
    EXPECT_EQ (name.length(), legal.length() + 16) << name;   // _YYYYMMDD_HHMMSS
    EXPECT_GT (files[0].getSize(), 0);

    juce::String listed, path;
    ASSERT_TRUE (snapshots.getName (0, listed));
    ASSERT_TRUE (snapshots.getPath (0, path));
    EXPECT_EQ (listed, name);
    EXPECT_EQ (path, files[0].getFullPathName());
}

TEST_F (ControlStripWindow, OneDroppedFileGoesToTheCommandTargetAndSeveralAreRefused)
{
    ASSERT_TRUE (start());
    const auto script = snapshotFolder.folder.getChildFile ("Tone Tweaks.xml");
    ASSERT_TRUE (script.replaceWithText ("<ParameterImport/>"));
    const juce::StringArray one { script.getFullPathName() };
    const juce::StringArray two { script.getFullPathName(), script.getFullPathName() + ".2" };

    auto& target = *static_cast<juce::FileDragAndDropTarget*> (strip());
    EXPECT_FALSE (target.isInterestedInFileDrag (two));
    target.filesDropped (two, 300, 40);
    EXPECT_TRUE (handlers.opened.isEmpty());

    ASSERT_TRUE (target.isInterestedInFileDrag (one));
    target.fileDragEnter (one, 300, 40);
    EXPECT_TRUE (strip()->isDropHighlightOn());
    target.filesDropped (one, 300, 40);
    EXPECT_FALSE (strip()->isDropHighlightOn());
    ASSERT_EQ (handlers.opened.size(), 1);
    EXPECT_EQ (handlers.opened[0], script.getFullPathName());
}

TEST_F (ControlStripWindow, ATemplateInANewFolderMakesThatFolderTheStartOfTheNextExport)
{
    platform::ScriptedFileChooserService chooser;
    unit.frontPanelRenamePreset ("Clean Verb");
    ASSERT_TRUE (start());
    ASSERT_TRUE (tickUntil ([&] { return readout ("editPresetName").getDisplayText() == "Clean Verb"; }));

    const auto folder = snapshotFolder.folder.getChildFile ("templates").getChildFile ("new");
    chooser.queueResult ({ folder.getChildFile ("My Template") });
    ASSERT_TRUE (manager->queueFileExport (4));
    ASSERT_TRUE (tickUntil ([&] { return folder.getChildFile ("My Template.syx").existsAsFile(); }));
    EXPECT_GT (folder.getChildFile ("My Template.syx").getSize(), 0);
    EXPECT_EQ (juce::File (settings->mruDirectory), folder);
    ASSERT_EQ (chooser.requests().size(), 1u);
    EXPECT_EQ (chooser.requests()[0].title, "Save as Template");
    EXPECT_EQ (chooser.requests()[0].patterns, "*.syx");

    // The export starts there, at the preset's name; a chosen ".SYX" keeps its own extension.
    chooser.queueResult ({ folder.getChildFile ("Exported.SYX") });
    ASSERT_TRUE (tickUntil ([&] { return ! manager->opFileExportTemplates.isActive(); }));
    ASSERT_TRUE (manager->queueFileExport (0));
    ASSERT_TRUE (tickUntil ([&] { return chooser.requests().size() == 2; }));
    EXPECT_EQ (chooser.requests()[1].title, "Export Preset");
    EXPECT_EQ (chooser.requests()[1].initial, folder.getChildFile ("Clean Verb"));
    ASSERT_TRUE (tickUntil ([&] { return folder.getChildFile ("Exported.SYX").existsAsFile(); }));
    EXPECT_FALSE (folder.getChildFile ("Exported.SYX.syx").exists());

    // Cancelling writes nothing.
    chooser.queueResult ({});
    ASSERT_TRUE (tickUntil ([&] { return ! manager->opFileExportSysex.isActive(); }));
    const auto before = folder.findChildFiles (juce::File::findFiles, false).size();
    ASSERT_TRUE (manager->queueFileExport (0));
    ASSERT_TRUE (tickUntil ([&] { return chooser.requests().size() == 3; }));
    ASSERT_TRUE (tickUntil ([&] { return ! manager->opFileExportSysex.isActive(); }));
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false).size(), before);
}

TEST_F (ControlStripWindow, PausingSwitchesTheControlsOffAndResumingOnAgain)
{
    ASSERT_TRUE (start());
    ASSERT_TRUE (tickUntil ([&] { return strip()->areControlsEnabled(); }));
    window->requestPauseToggle();
    ASSERT_TRUE (tickUntil ([&] { return midi.isPaused(); }));
    tick (3);
    EXPECT_FALSE (strip()->areControlsEnabled());
    EXPECT_FALSE (strip()->findWidget ("btnSave")->isEnabled());

    window->requestPauseToggle();
    ASSERT_TRUE (tickUntil ([&] { return ! midi.isPaused(); }));
    ASSERT_TRUE (tickUntil ([&] { return strip()->areControlsEnabled(); }));
    EXPECT_TRUE (strip()->findWidget ("btnSave")->isEnabled());
}

TEST_F (ControlStripWindow, APresetChangeRefreshesTheAmpBlockInTheGridAndAsksForTheAmpAndTempoAgain)
{
    const auto refreshesOf = [this] (int block)
    {
        int n = 0;
        for (const auto& e : unit.getRequestLog())
            n += e.isCommand && e.command == TREV_BLOCK_HOOK && (int) e.block == block ? 1 : 0;
        return n;
    };
    const auto readsOf = [this] (int block, int parameter)
    {
        int n = 0;
        for (const auto& e : unit.getRequestLog())
            n += e.isCommand && e.command == TREV_GET_PARAM_TEXT && (int) e.block == block && (int) e.parameter == parameter ? 1 : 0;
        return n;
    };

    // No amp block in the preset: no refresh for it.
    unit.frontPanelClearGrid();
    ASSERT_TRUE (start());
    ASSERT_TRUE (tickUntil ([&] { return strip()->isStatusValid(); }));
    // Until the type's read is in and shown, however late a loaded machine
    // lets it go out; no refresh on the way or a while after.
    EXPECT_TRUE (tickUntil ([&] { return readsOf (58, 6) > 0 && labelText ("labelInfoAmp1") == "Amp 1: Not Used"; }));
    ASSERT_TRUE (tickUntilStatusPolledTwice());
    EXPECT_EQ (refreshesOf (58), 0);
    EXPECT_GT (readsOf (58, 6), 0);   // the type is asked for all the same
    EXPECT_EQ (labelText ("labelInfoAmp1"), "Amp 1: Not Used");

    unit.clearRequestLog();
    unit.frontPanelSetGridCell (grid::positionOf (1, 2), 58, 0);
    ASSERT_TRUE (tickUntil ([&] { return refreshesOf (58) > 0; }));
    ASSERT_TRUE (tickUntil ([&] { return readsOf (58, 6) > 0 && readsOf (2, 32) > 0; }));
    ASSERT_TRUE (tickUntil ([&] { return labelText ("labelInfoAmp1").startsWith ("Amp 1: (A) "); }));
    EXPECT_GT (labelText ("labelInfoAmp1").length(), juce::String ("Amp 1: (A) ").length());

    // A preset change asks again.
    unit.clearRequestLog();
    unit.frontPanelChangePreset (3);
    ASSERT_TRUE (tickUntil ([&] { return strip()->getCachedStatus().getPresetNumber() == 3; }));
    ASSERT_TRUE (tickUntil ([&] { return readsOf (2, 32) > 0; }));
}

TEST_F (ControlStripWindow, AnAmpLabelTogglesTheAmpPopupAndTheButtonsRestWhileItShows)
{
    ASSERT_TRUE (start());
    ASSERT_TRUE (tickUntil ([&] { return strip()->areControlsEnabled() && strip()->isStatusValid(); }));
    auto* popup = window->getMainContent()->getPanel (MainContentComponent::Slot::ampInfo);
    ASSERT_NE (popup, nullptr);
    auto* label = strip()->getLabel ("labelInfoAmp1");
    EXPECT_EQ (label->juce::Component::getName(), "AmpInfoPopopLauncher");

    label->broadcastChange (VYXLabelComponent::pressCode, false, 0);
    ASSERT_TRUE (tickUntil ([&] { return popup->isVisible(); }));
    tick (2);
    EXPECT_FALSE (strip()->findWidget ("btnTuner")->isEnabled());
    EXPECT_FALSE (strip()->getSceneButton (0)->isEnabled());

    label->broadcastChange (VYXLabelComponent::pressCode, false, 0);
    ASSERT_TRUE (tickUntil ([&] { return ! popup->isVisible(); }));
    tick (2);
    EXPECT_TRUE (strip()->findWidget ("btnTuner")->isEnabled());
}

TEST_F (ControlStripWindow, ASnapshotThatCannotBeWrittenSaysWhy)
{
    // The snapshot folder's place is taken by a file: the write fails and says so.
    const auto blocked = snapshotFolder.folder.getChildFile ("not a folder");
    ASSERT_TRUE (blocked.replaceWithText ("x"));
    settings->snapshotsDir = blocked.getChildFile ("Snapshots").getFullPathName();
    ASSERT_TRUE (start());
    ASSERT_TRUE (settle());
    click ("btnSnapshot");
    ASSERT_TRUE (tickUntil ([&] { return ! alertsTitled ("TQ5-Edit").empty(); }));
    EXPECT_EQ (snapshots.size(), 0);

    // Without a folder no file name can be made.
    settings->snapshotsDir = {};
    ASSERT_TRUE (settle());
    click ("btnSnapshot");
    ASSERT_TRUE (tickUntil ([&] { return alertsTitled ("TQ5-Edit").size() == 2; }));
    EXPECT_EQ (alertsTitled ("TQ5-Edit").back().message, "Unable to generate unique name for snapshot.  Please try again.");
    EXPECT_EQ (snapshots.size(), 0);
}

namespace
{
/** The strip's window with the device manager reading into the effect definitions, as the bundle worker needs. */
struct BundleExportWindow : ControlStripWindow
{
    void SetUp() override
    {
        effectManager = &effects;
        ControlStripWindow::SetUp();
    }
};
} // namespace

TEST_F (BundleExportWindow, AFinishedBundleExportShowsTheDialogAndItsExportWritesTheBundle)
{
    unit.setCabinetName (2, 4, "Studio 412");
    unit.frontPanelClearGrid();
    unit.frontPanelSetGridCell (0, (juce::uint16) ID_CAB1, 0);
    unit.frontPanelSetParameter (ID_CAB1, 0, 2.0f);   // A1 and A2 on U:0005
    unit.frontPanelSetParameter (ID_CAB1, 4, 4.0f);
    unit.frontPanelSetParameter (ID_CAB1, 1, 2.0f);
    unit.frontPanelSetParameter (ID_CAB1, 5, 4.0f);
    ASSERT_TRUE (start());
    manager->queueRefreshCabinetNames (false);
    ASSERT_TRUE (settle());

    auto* dialog = dynamic_cast<PresetCabBundleExport*> (window->getMainContent()->getPanel (MainContentComponent::Slot::bundleExport));
    ASSERT_NE (dialog, nullptr);
    EXPECT_FALSE (dialog->isVisible());
    ASSERT_TRUE (manager->queueExportPresetBundle());
    ASSERT_TRUE (tickUntil ([&] { return dialog->isVisible(); }));

    EXPECT_EQ (dialog->findRow (ID_CAB1, 0, 0)->box->getButtonText(), "A1: U:0005: Studio 412");
    EXPECT_EQ (dialog->findRow (ID_CAB1, 0, 1)->box->getButtonText(), "A2: U:0005: Studio 412");
    EXPECT_EQ (dialog->getLabel ("labelExportInfo")->getText(), "To Export: Preset with 2 IRs, 0 NAM models");

    platform::ScriptedFileChooserService chooser;
    testsupport::TempFolder out { "tq5-bundle-export" };
    chooser.queueResult ({ out.folder.getChildFile ("x") });
    dialog->buttonClicked (dialog->getExportButton());
    EXPECT_FALSE (dialog->isVisible());
    PresetBundleMap back;
    juce::String error;
    ASSERT_TRUE (back.readBundleFile (out.folder.getChildFile ("x.vyxBundle"), error)) << error;
    EXPECT_FALSE (back.preset.data.isEmpty());
    ASSERT_EQ (back.cabs.size(), 2u);
    EXPECT_EQ (back.cabs[0].name, "Studio 412");
    EXPECT_EQ (juce::ZipFile (out.folder.getChildFile ("x.vyxBundle")).getNumEntries(), 3);
    EXPECT_EQ (settings->mruDirectory, out.folder.getFullPathName());
}
