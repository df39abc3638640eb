// What a new user meets in the first minutes: the editor started through its
// own initialise against the simulated unit on a pty, the unit chosen in the
// settings file, a block selected, a knob turned, Undo and Redo.

#include "FirstRunApp.h"

#include "app/MainPanels.h"
#include "app/devices/DeviceEnumerator.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/link/framing/SysExMessage.h"
#include "editor/popups/AmpInfoPopup.h"
#include "settings/LanguageFile.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "skin/TQ5SkinManager.h"
#include "editor/EffectEditorContent.h"
#include "model/grid/GridRouting.h"
#include "grid/unit/GridUnitContent.h"
#include "platform/SerialPortList.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "sim/SimCodec.h"
#include "support/MessageLoop.h"
#include "widgets/VYXProgressBar.h"
#include "widgets/VYXRotaryKnob.h"

#include <algorithm>

using firstrun::FirstRun;

namespace
{
constexpr juce::uint16 amp = 58;
constexpr int undoCommand = 2542, redoCommand = 2543;

/** The first knob with a range on any page of the block the editor shows. */
VYXRotaryKnob* firstKnobWithARange (EffectEditorContent& editor)
{
    for (int page = 0; page < EffectEditorContent::pageTabCount; ++page)
    {
        editor.showPageIndex (page);
        for (auto* control : editor.getPageControls())
            if (auto* knob = dynamic_cast<VYXRotaryKnob*> (control))
                if (knob->getParameterId() != 0xFFFF && knob->getRangeMax() > knob->getRangeMin())
                    return knob;
    }
    return nullptr;
}
/** Settings that choose no port, as a first start finds them. */
juce::StringPairArray noPortChosen()
{
    juce::StringPairArray noPort;
    noPort.set ("MIDI_IN", "");
    noPort.set ("MIDI_OUT", "");
    return noPort;
}
} // namespace

TEST_F (FirstRun, UndoAndRedoFromTheMenuAndTheKeysGiveTheUnitTheOldValueThenTheNewOne)
{
    unit.frontPanelClearGrid();
    unit.frontPanelSetGridCell (grid::positionOf (1, 2), amp, 0);
    start();
    ASSERT_TRUE (waitForInitialisedUnit());

    // A first start has no definitions cache: the editor reads them itself.
    auto* manager = app->getDeviceManager();
    ASSERT_TRUE (waitForDefinitions());

    ASSERT_TRUE (waitUntil ([&] { return grid()->getBlockIdAt (1, 2) == amp; }));
    grid()->selectCellAt (1, 2);
    ASSERT_TRUE (waitUntil ([&] { return editor()->getShownBlockId() == amp; }));
    auto* knob = firstKnobWithARange (*editor());
    ASSERT_NE (knob, nullptr);
    const int p = knob->getParameterId();
    // The knob's value read from the unit, so that the turn can be undone.
    ASSERT_TRUE (waitUntil ([&] {
        ParamValue v;
        return app->getEffectManager()->getParameterInfo (amp, p, 0, v);
    }));
    const float before = unit.getParameter (amp, p);
    const float position = knob->getPosition() < 0.5f ? 0.9f : 0.1f;

    EXPECT_FALSE (menuItemEnabled (undoCommand)) << "nothing to undo yet";
    // A drag with the mouse: the focus stays where the click left it, on the window.
    window().grabKeyboardFocus();
    knob->setPosition (position);
    knob->broadcastChange (VYXEffectParam::CHANGE_KNOB_VALUE, true, 0);
    const auto unitHas = [&] (float value) {
        return waitUntil ([&] { return std::abs (unit.getParameter (amp, p) - value) < 1e-2f; }, 5000);
    };
    ASSERT_TRUE (waitUntil ([&] { return std::abs (unit.getParameter (amp, p) - before) > 0.1f; }, 5000));
    ASSERT_TRUE (waitUntil ([&] { return manager->getQueueLength() == 0; }, 5000));
    testsupport::pumpFor (300);
    const float after = unit.getParameter (amp, p);

    ASSERT_TRUE (menuItemEnabled (undoCommand));
    EXPECT_FALSE (menuItemEnabled (redoCommand));
    ASSERT_TRUE (invokeFromMenu (undoCommand));
    EXPECT_TRUE (unitHas (before)) << "Block, Undo gives the unit the value from before the turn";
    ASSERT_TRUE (menuItemEnabled (redoCommand));
    ASSERT_TRUE (invokeFromMenu (redoCommand));
    EXPECT_TRUE (unitHas (after)) << "Block, Redo gives it the new value again";

    pressKey (juce::KeyPress ('z', juce::ModifierKeys::ctrlModifier, 0));
    EXPECT_TRUE (unitHas (before)) << "Ctrl+Z";
    pressKey (juce::KeyPress ('y', juce::ModifierKeys::ctrlModifier, 0));
    EXPECT_TRUE (unitHas (after)) << "Ctrl+Y";
}

TEST_F (FirstRun, TheStripSaysConnectedOnlyOnceTheUnitToldItsVersionAndDisconnectedAsSoonAsThePortGoes)
{
    // A unit that does not answer yet: the ports open, the version query waits.
    unit.dropNextReplies (1000000);
    start();
    ASSERT_TRUE (waitUntil ([&] { return window().isConnected(); }, 15000));
    EXPECT_EQ (connectionText(), "Disconnected!");
    testsupport::pumpFor (1500);
    EXPECT_TRUE (window().isConnected());
    EXPECT_EQ (connectionText(), "Disconnected!") << "open ports alone are not a unit";

    // It answers the query's next send.
    unit.dropNextReplies (0);
    ASSERT_TRUE (waitUntil ([&] { return connectionText() == "Connected!"; }, 25000));
    EXPECT_TRUE (app->getDeviceManager()->isDeviceInfoValid());

    // The pty goes away, as a unit unplugged.
    server.stop();
    EXPECT_TRUE (waitUntil ([&] { return connectionText() == "Disconnected!"; }, 3000));
}

TEST_F (FirstRun, ShowAvailableDevicesWorksWhileDisconnectedAndOpensByItselfForTwoUnits)
{
    // No port chosen yet: the devices dialog is how a new user finds the unit.
    start (noPortChosen());
    testsupport::pumpFor (500);
    ASSERT_FALSE (window().isConnected());
    auto* devices = content().getPanel (MainContentComponent::Slot::devices);
    ASSERT_NE (devices, nullptr);
    EXPECT_FALSE (devices->isShowing());
    EXPECT_TRUE (menuItemEnabled (1312));
    ASSERT_TRUE (invokeFromMenu (1312));
    EXPECT_TRUE (waitUntil ([&] { return devices->isShowing(); }, 3000));
}

TEST_F (FirstRun, TheDevicesDialogsScanListsTheUnitOnASerialPortAndConnectConnectsToIt)
{
    // No port chosen: the configured names are the defaults, which name the
    // unit's MIDI ports; the unit is on a serial port named by its path.
    start (noPortChosen());
    auto* dialog = dynamic_cast<DeviceEnumerator*> (content().getPanel (MainContentComponent::Slot::devices));
    ASSERT_NE (dialog, nullptr);
    ASSERT_FALSE (path.contains (app->getConfiguration()->midiIn));

    ASSERT_TRUE (invokeFromMenu (1312));
    // The scan shows its progress bar from its start until its list is filled.
    auto* progress = dialog->getProgressBar();
    ASSERT_NE (progress, nullptr);
    ASSERT_TRUE (waitUntil ([&] { return dialog->isShowing() && progress->isVisible(); }, 3000));
    ASSERT_TRUE (waitUntil ([&] { return ! progress->isVisible() && ! dialog->isProbing(); }));

    const auto& devices = dialog->getDevices();
    const auto it = std::find_if (devices.begin(), devices.end(), [&] (const FoundDevice& d) { return d.inputName == path; });
    ASSERT_TRUE (it != devices.end()) << devices.size() << " listed";
    EXPECT_EQ (it->outputName, path);
    EXPECT_EQ (it->info.model, 17);
    EXPECT_EQ (it->info.firmwareMajor, 12u);
    EXPECT_EQ (it->name, unit.getDeviceName());
    EXPECT_EQ (it->getRowText(), unit.getDeviceName() + " - TQ5 (12.00) Ports[ " + path + ", " + path + " ]");

    // Chosen and connected: the window opens that port and the unit is the editor's.
    dialog->getListBox()->selectRow ((int) std::distance (devices.begin(), it));
    dialog->getConnectButton()->triggerClick();
    ASSERT_TRUE (waitUntil ([&] { return dialog->getResult() == DeviceEnumerator::resultChosen; }, 5000));
    EXPECT_EQ (app->getConfiguration()->midiIn, path);
    ASSERT_TRUE (waitForInitialisedUnit());
    EXPECT_EQ (app->getMidiProcessing()->getPorts().getOpenInputEntry().name, path);
}

TEST_F (FirstRun, TwoUnitsInThePortListOpenTheDevicesDialogAtStartUp)
{
    sim::SimulatedUnit second;
    sim::PtyServer secondServer { second };
    ASSERT_TRUE (secondServer.start());
    platform::SerialPortList::addExtraPort (secondServer.getSlavePath(), "TQ5 simulator 2");
    start();
    auto* devices = content().getPanel (MainContentComponent::Slot::devices);
    ASSERT_NE (devices, nullptr);
    EXPECT_TRUE (waitUntil ([&] { return devices->isShowing(); }, 3000));
    platform::SerialPortList::removeExtraPort (secondServer.getSlavePath());
}

TEST_F (FirstRun, ASilentUnitsTimeOutIsToldInTheWordsOfTheLanguageFile)
{
    // A translation beside the program that words the time-out its own way.
    const auto languageFile = LanguageFile::programFolder().getChildFile (LanguageFile::fileNameOf (1));
    ASSERT_FALSE (languageFile.exists()) << "a language file is already beside the test program";
    {
        juce::XmlElement doc ("PROPERTIES");
        auto* value = doc.createNewChildElement ("VALUE");
        value->setAttribute ("name", "PROMPT_COMMUNICATION_TIMEOUT");
        value->setAttribute ("val", "The unit did not answer: %s.");
        ASSERT_TRUE (languageFile.replaceWithText (doc.toString()));
    }
    struct Remove
    {
        juce::File file;
        ~Remove() { file.deleteFile(); }
    } remove { languageFile };

    unit.dropNextReplies (1000000);
    start();
    const auto timeOutShown = [&] {
        for (const auto& box : app->alerts.shown())
            if (box.message.startsWith ("The unit did not answer"))
                return true;
        return false;
    };
    ASSERT_TRUE (waitUntil (timeOutShown, 40000));
    juce::StringArray messages;
    for (const auto& box : app->alerts.shown())
        messages.add (box.message);
    EXPECT_TRUE (messages.contains ("The unit did not answer: Query device version.")) << messages.joinIntoString ("\n--\n");
    for (const auto& message : messages)
        EXPECT_FALSE (message.contains ("query_device_version")) << message;
}

TEST_F (FirstRun, AFirstStartReadsEveryDefinitionFromTheUnitAndWritesTheirCache)
{
    start();
    ASSERT_TRUE (waitForInitialisedUnit());
    ASSERT_TRUE (waitForDefinitions()) << "the editor never read the definitions it has no cache of";

    EXPECT_GT (unit.countRequests (sim::OP_COMMAND, sim::TREV_GET_PARAM_STRINGS), 100);
    DeviceInfo info;
    ASSERT_TRUE (app->getDeviceManager()->getDeviceInfo (info));
    const auto folder = juce::File (app->getConfiguration()->effectDefsDir);
    const auto cache = folder.getChildFile (EffectManager::cacheFileName (
        info.model, (int) (info.firmwareMajor & ~DeviceInfo::betaBit), (int) info.firmwareMinor));
    EXPECT_TRUE (waitUntil ([&] { return cache.existsAsFile(); }, 10000)) << cache.getFullPathName().toStdString();

    // What was written reads back as what the unit described.
    TQ5EffectManager loaded;
    ASSERT_TRUE (loaded.loadDefinitionsCache (folder.getFullPathName(), info.model,
                                              (int) (info.firmwareMajor & ~DeviceInfo::betaBit), (int) info.firmwareMinor));
    int types = 0;
    for (int type = 1; type <= 60; ++type)
    {
        const bool held = app->getEffectManager()->findEffectDefinition (type) != nullptr;
        types += held ? 1 : 0;
        EXPECT_EQ (loaded.findEffectDefinition (type) != nullptr, held) << "type " << type;
    }
    EXPECT_GT (types, 10);
}

TEST_F (FirstRun, StartUpMakesOnlyTheShownPanelsAndAPanelMadeOnItsFirstUseJoinsTheTickAndItsConnection)
{
    using Slot = MainContentComponent::Slot;
    unit.frontPanelClearGrid();
    unit.frontPanelSetGridCell (grid::positionOf (1, 2), amp, 0);
    start();
    ASSERT_TRUE (waitForInitialisedUnit (30000));
    ASSERT_TRUE (waitUntil ([&] { return window().isShowing() && grid()->getBlockIdAt (1, 2) == amp; }, 10000));
    // The menus ask whether each window's command can be carried out (the answers are other tests').
    for (const int command : { 2405, 2407, 2514, 1301, 2515, 2547 })
        menuItemEnabled (command);

    // What the window shows at start is made; what it does not waits for its
    // first use, the shared picker among it: no list has opened in it yet.
    for (auto shown : { Slot::controlStrip, Slot::grid, Slot::effectEditor })
        EXPECT_NE (content().findMadePanel (shown), nullptr) << (int) shown;
    for (auto waiting : { Slot::picker, Slot::quickBuild, Slot::sceneManager, Slot::switchEditor, Slot::performControls, Slot::ampInfo,
                          Slot::tuner, Slot::memoryManager, Slot::chooseFolder, Slot::sequencer, Slot::blockLibrarySave,
                          Slot::bundleExport, Slot::bundleImport, Slot::songs, Slot::modifierEditor, Slot::levelingWindow,
                          Slot::metersWindow, Slot::footControllerDevices, Slot::footControllerConfig,
                          Slot::controlSwitchMidi, Slot::layoutLinks, Slot::irCapture })
    {
        EXPECT_TRUE (content().hasPanel (waiting)) << (int) waiting;
        EXPECT_EQ (content().findMadePanel (waiting), nullptr) << (int) waiting;
    }

    // Nor were their pictures and typefaces decoded: the songs dialog's bold face is its own.
    const auto songsFace = app->getSkinManager()->findResource ("_klr_bold.stf");
    ASSERT_TRUE (songsFace.has_value());
    EXPECT_FALSE (songsFace->decoded);

    // The amp popup made now, with the unit connected: it takes its skin, and
    // the window's tick polls it once it shows.
    unit.clearRequestLog();
    auto* popup = findAmpInfoPopup (content());
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup->getParentComponent(), &content());
    EXPECT_FALSE (popup->getBounds().isEmpty());
    EXPECT_GT (content().getIndexOfChildComponent (popup), content().getIndexOfChildComponent (grid()));
    popup->toggleShown();
    EXPECT_TRUE (popup->isVisible());
    EXPECT_TRUE (waitUntil ([&] { return unit.countRequests (OP_REQUEST_BLOCK) > 0; }, 10000));
    popup->toggleShown();

    // A lost connection reaches it as it reaches the panels made at start.
    popup->toggleShown();
    ASSERT_TRUE (popup->isVisible());
    server.stop();
    EXPECT_TRUE (waitUntil ([&] { return ! window().isConnected(); }, 5000));
    EXPECT_FALSE (popup->isVisible());
}
