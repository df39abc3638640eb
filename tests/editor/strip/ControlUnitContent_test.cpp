// The control strip over our embedded skin, without a unit: its skin walk,
// its displays from a status record, the CPU rules and the replies that set
// them, the beat LED on the manual clock, tap pairs, file drops and the
// snapshot names.
#include "editor/strip/TQ5ControlUnitContent.h"

#include "settings/TrevGlobalConfiguration.h"
#include "device/link/framing/TrevCommandCodec.h"
#include "device/link/transport/SysExTransaction.h"
#include "editor/strip/ControlStripHost.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXMeter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace
{
// Stands in for the window around the strip: it notes what the strip asks for and does none of it.
// Tests that need other answers derive from it.
struct RecordingHost : ControlStripHost
{
    bool openFile (const juce::File& file, bool rememberFolder) override
    {
        opened.add (file.getFullPathName());
        remembered = rememberFolder;
        // Reports success, so the strip goes on as after a file that was opened.
        return true;
    }
    void invokeCommand (int commandId) override { invoked.add (commandId); }

    juce::StringArray opened;
    juce::Array<int> invoked;
    bool remembered = false;
};

/** The strip with a status record of its own, as poll copies it from the unit. */
struct Strip : TQ5ControlUnitContent
{
    using TQ5ControlUnitContent::TQ5ControlUnitContent;

    // Builds a status record from plain values and runs the refreshes on it. A position of -1
    // stands for an amp block that is not there, which is what the labels then say.
    void showStatus (int preset, int scene, float cpuPercent, int amp1Position = -1, int amp2Position = -1)
    {
        DeviceStatus s;
        // Copies the four bytes in the machine's own order; memcpy also avoids writing an integer
        // through a byte pointer.
        const auto put = [&s] (int offset, juce::uint32 v) { std::memcpy (s.bytes.data() + offset, &v, 4); };
        put (0, (juce::uint32) preset);
        put (8, (juce::uint32) scene);
        juce::uint32 bits = 0;
        // The record holds the load as a float, so its bit pattern is stored; a conversion to an
        // integer would turn 42.31 into 42.
        std::memcpy (&bits, &cpuPercent, 4);
        put (12, bits);
        // The copy has to come first, as the preset, scene and amp refreshes take no values and
        // read what it stored.
        copyStatus (s, amp1Position, amp2Position);
        refreshPresetAndScene();
        updateCpu (cpuPercent);
        updateAmpInfoLabels();
    }

    /** A status with the preset's name and the names of scenes 0 and 1, showing the given scene. */
    void showNames (int scene, const char* presetName, const char* scene0, const char* scene1)
    {
        DeviceStatus s;
        // The scene number goes into the first byte of the field that showStatus fills at offset
        // 8, which is enough for a number below 256.
        s.bytes[8] = (juce::uint8) scene;
        // The names sit 32 bytes apart, at 16, 48 and 80. Only the characters are copied, without
        // an end mark, so a name has to stay shorter than 32 bytes to keep out of its neighbour.
        std::memcpy (s.bytes.data() + 16, presetName, std::strlen (presetName));
        std::memcpy (s.bytes.data() + 48, scene0, std::strlen (scene0));
        std::memcpy (s.bytes.data() + 80, scene1, std::strlen (scene1));
        copyStatus (s, -1, -1);
        refreshPresetAndScene();
    }
};

// A parameter value as the unit would report it: the number and the text to show for it are set
// apart, so a test can choose both.
ParamValue textReply (juce::uint16 block, juce::uint16 parameter, int value, const juce::String& text)
{
    ParamValue v;
    v.blockId = block;
    v.parameterId = parameter;
    v.intValue = value;
    v.displayText = text;
    return v;
}

// Encodes a real message through the codec, so the strip has to decode it as it would one from the
// unit. A status other than 0 marks a refused command.
juce::MidiMessage commandReply (juce::uint32 command, juce::uint32 value, juce::uint32 status = 0)
{
    TrevCommand r;
    r.command = command;
    r.value = value;
    r.status = status;
    TrevCommandCodec codec;
    // The model has to be set before the message is built; it is the same 17 that the other tests
    // here use for a unit.
    codec.setModel (17);
    juce::MidiMessage m;
    codec.buildCommandMessage (m, r);
    return m;
}

// Gives each test a fresh strip on the loaded skin. The strip is declared last and so destroyed
// first, while the skin, settings and host it was given by pointer are still there.
struct StripTest : ::testing::Test
{
    void SetUp() override
    {
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        // A fatal failure here makes the framework skip the test body, so no test runs into a
        // strip that was never made.
        ASSERT_TRUE (loadApplicationResources (&skin, *archive, "__components.xml", 2.0));
        ControlUnitContent::Services s;
        s.skinManager = &skin;
        s.settings = &settings;
        s.host = &host;
        strip = std::make_unique<Strip> (s);
    }

    // The handler takes a whole transaction, so the message is wrapped in one as its reply. The
    // transaction lives only for the length of this call.
    void reply (const juce::MidiMessage& message)
    {
        SysExTransaction t;
        t.addReply (message);
        strip->handleCommandReply (&t);
    }

    // These two use the widget without a check, so the name has to be one the skin gives; the
    // first test below goes through such names.
    juce::String text (const char* label) const { return strip->getLabel (label)->getText(); }
    bool shown (const char* widget) const { return strip->findWidget (widget)->isVisible(); }

    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
    TrevGlobalConfiguration settings { "", "", "" };
    RecordingHost host;
    std::unique_ptr<Strip> strip;
};
} // namespace

TEST_F (StripTest, TheSkinGivesEveryWidgetAndSpacesTheSceneButtonsByTheirSlot)
{
    for (const char* name : { "btnLogo", "btnTuner", "btnTap", "btnSnapshot", "btnSave", "btnControllers", "btnQuickBuild",
                              "btnBlockInfo", "btnSetup", "btnPerform", "btnPerPresetKp", "btnSetlists", "btnKpMasking",
                              "btnFootControl", "btnSceneManager", "btnCpuInfo", "btnPresetUp", "btnPresetDown", "btnSceneUp",
                              "btnSceneDown", "btnPresetPicker", "btnScenePicker", "labelLogo", "labelCpu", "labelCpuWarning",
                              "labelCpuOverload", "labelConnectedStatus", "labelConnectedDevice", "labelSceneSelect",
                              "labelSnapshotArrow", "labelEdited", "labelInfoAmp1", "labelInfoAmp2", "editPresetNumber",
                              "editPresetName", "editSceneNumber", "editSceneName", "editTempo", "ledSave", "ledTempo", "meterCpu" })
        EXPECT_NE (strip->findWidget (name), nullptr) << name;

    // The slot must come first in the document: its spacing places the buttons.
    auto* section = skin.getSkinXml()->getChildByName ("ControlUnitSkin");
    ASSERT_NE (section, nullptr);
    // Starting at -1 makes a missing widget fail the checks below: without a slot the first one
    // fails, and without a button no slot can be less than -1.
    int slot = -1, button = -1, index = 0;
    for (auto* w : section->getChildWithTagNameIterator ("Widget"))
    {
        if (w->getStringAttribute ("name") == "slotSceneButton") slot = index;
        if (w->getStringAttribute ("name") == "btnScene") button = index;
        ++index;
    }
    ASSERT_GE (slot, 0);
    EXPECT_LT (slot, button);

    auto* first = strip->getSceneButton (0);
    ASSERT_NE (first, nullptr);
    // The step from the first to the second button must equal that in the next row, from the fifth
    // to the sixth. The fifth stands straight below the first, so a row holds four.
    EXPECT_EQ (strip->getSceneButton (1)->getX() - first->getX(), strip->getSceneButton (5)->getX() - strip->getSceneButton (4)->getX());
    EXPECT_GT (strip->getSceneButton (4)->getY(), first->getY());
    EXPECT_EQ (strip->getSceneButton (4)->getX(), first->getX());
    // The cast picks the name the effect parameter side holds, as a component has a getName of its
    // own. Buttons are numbered from zero and named from one, so index 7 is named 8.
    EXPECT_EQ (static_cast<VYXEffectParam&> (*strip->getSceneButton (7)).getName(), "8");
    EXPECT_EQ (strip->getBounds(), juce::Rectangle<int> (0, 0, 1280, 147));

    // The save LED sits inside its button; the arrow right behind the snapshot button.
    EXPECT_EQ (strip->getSaveLed()->getParentComponent(), strip->findWidget ("btnSave"));
    EXPECT_TRUE (strip->getLabel ("labelSnapshotArrow")->isAlwaysOnTop());
}

TEST_F (StripTest, PresetAndSceneNumbersShowTheOffsetAndTheSceneFromOne)
{
    // The offset is added to the preset only: preset 0 shows as 001 here and 511 stays 511 with an
    // offset of 0, while the scene is shown from one in both cases.
    settings.commSettings.presetNumberOffset = 1;
    strip->showStatus (0, 0, 0.0f);
    EXPECT_EQ (strip->getReadout ("editPresetNumber")->getDisplayText(), "001");
    EXPECT_EQ (strip->getReadout ("editSceneNumber")->getDisplayText(), "S01");

    settings.commSettings.presetNumberOffset = 0;
    strip->showStatus (511, 7, 0.0f);
    EXPECT_EQ (strip->getReadout ("editPresetNumber")->getDisplayText(), "511");
    EXPECT_EQ (strip->getReadout ("editSceneNumber")->getDisplayText(), "S08");
    // The scene buttons have an update of their own, which reads the scene from the status copied
    // just before.
    strip->updateSceneButtons();
    EXPECT_TRUE (strip->getSceneButton (7)->getToggleState());
    EXPECT_FALSE (strip->getSceneButton (0)->getToggleState());
}

// Every refresh shows the names the newest status holds, however little of
// them changed, and the name of the scene now played.
TEST_F (StripTest, PresetAndSceneNamesFollowEveryChangeOfTheStatus)
{
    // The expected scene name also labels a failure, to tell the steps apart.
    struct Step { int scene; const char* preset; const char* scene0; const char* scene1; const char* shownScene; };
    // Each step differs little from the one before, so a refresh that skipped its work on too
    // coarse a comparison would leave an old name on show. The fifth step changes a name that is
    // not on show, and only the sixth reveals whether it was picked up.
    const Step steps[] = {
        { 0, "Lead", "Verse", "Chorus", "Verse" },
        { 0, "Leaf", "Verse", "Chorus", "Verse" },    // one byte of the preset's name
        { 0, "Leaf", "Versf", "Chorus", "Versf" },    // one byte of the scene's name
        { 1, "Leaf", "Versf", "Chorus", "Chorus" },   // another scene played
        { 1, "Leaf", "Intro", "Chorus", "Chorus" },   // a scene not played renamed
        { 0, "Leaf", "Intro", "Chorus", "Intro" },    // and played again
    };
    for (const auto& step : steps)
    {
        strip->showNames (step.scene, step.preset, step.scene0, step.scene1);
        EXPECT_EQ (strip->getReadout ("editPresetName")->getDisplayText(), step.preset) << step.shownScene;
        EXPECT_EQ (strip->getReadout ("editSceneName")->getDisplayText(), step.shownScene) << step.shownScene;
    }
}

TEST_F (StripTest, AmpLabelsNameTheChannelOrSayNotUsed)
{
    strip->showStatus (0, 0, 0.0f);
    EXPECT_EQ (text ("labelInfoAmp1"), "Amp 1: Not Used");
    EXPECT_EQ (text ("labelInfoAmp2"), "");   // no second amp block on this unit

    strip->setSecondAmp (true);
    // Only the first amp has a position, so with two amps on the unit one label names its channel
    // and the other says it is not used.
    strip->showStatus (0, 0, 0.0f, 3, -1);
    // The reply comes after the status, so the label has to be updated once more before the name
    // can appear in it.
    strip->handleParameterText (textReply (58, 6, 2, "Plexi"));
    strip->updateAmpInfoLabels();
    EXPECT_EQ (text ("labelInfoAmp1"), "Amp 1: (A) Plexi");
    EXPECT_EQ (text ("labelInfoAmp2"), "Amp 2: Not Used");
}

TEST_F (StripTest, CpuReadoutFollowsTheThresholdAndTheUnitsLimitState)
{
    struct Case
    {
        const char* what;
        float percent;
        int limitState;
        const char* label;
        bool meter, warning, overload, info;
    };
    // The widgets shown depend on both the load and the limit state. The threshold counts as
    // reached at exactly 80, where the meter gives way to the warning. In the limit state the same
    // 42.31 that passed in the first row reads 100% and brings up the overload label.
    const Case cases[] = {
        { "below the threshold", 42.31f, 0, "CPU 42.3%", true, false, false, false },
        { "at the threshold", 80.0f, 0, "CPU 80.0%", false, true, false, true },
        { "over the limit, whatever the load", 42.31f, 1, "CPU 100%", false, false, true, true },
    };
    for (const auto& c : cases)
    {
        // The state is sent before the status, because showStatus draws the readout with whatever
        // state is held by then. Sending it in each round, 0 included, keeps one case from leaking
        // into the next.
        reply (commandReply (155, (juce::uint32) c.limitState));
        strip->showStatus (0, 0, c.percent);
        EXPECT_EQ (text ("labelCpu"), c.label) << c.what;
        EXPECT_EQ (shown ("meterCpu"), c.meter) << c.what;
        EXPECT_EQ (shown ("labelCpuWarning"), c.warning) << c.what;
        EXPECT_EQ (shown ("labelCpuOverload"), c.overload) << c.what;
        EXPECT_EQ (shown ("btnCpuInfo"), c.info) << c.what;
    }
}

// The refresh builds a text only when what it shows changed, yet a widget
// that shows something else by then (another writer) gets the status's text
// back at the next refresh, as before the texts were kept.
TEST_F (StripTest, AnUnchangedStatusShowsItsTextsAgainWhereAWidgetLostThem)
{
    struct Case
    {
        const char* what;
        std::function<void()> overwrite;
        std::function<juce::String()> shownText;
        const char* expected;
    };
    // Both helpers look the widget up anew on each call. The cases hold them by reference, so they
    // have to be declared ahead of the table.
    const auto readout = [this] (const char* name) { return strip->getReadout (name); };
    const auto label = [this] (const char* name) { return strip->getLabel (name); };
    const Case cases[] = {
        { "preset number", [&] { readout ("editPresetNumber")->setDisplayText ("x"); },
          [&] { return readout ("editPresetNumber")->getDisplayText(); }, "007" },
        { "scene number", [&] { readout ("editSceneNumber")->setDisplayText ("x"); },
          [&] { return readout ("editSceneNumber")->getDisplayText(); }, "S03" },
        { "CPU", [&] { label ("labelCpu")->setText ("x", juce::dontSendNotification); },
          [&] { return label ("labelCpu")->getText(); }, "CPU 42.3%" },
        { "amp", [&] { label ("labelInfoAmp1")->setText ("x", juce::dontSendNotification); },
          [&] { return label ("labelInfoAmp1")->getText(); }, "Amp 1: Not Used" },
    };
    for (const auto& c : cases)
    {
        strip->showStatus (7, 2, 42.31f);
        // Without this check a text that was wrong from the start could not be told from one that
        // was not put back.
        ASSERT_EQ (c.shownText(), c.expected) << c.what;
        c.overwrite();
        // The same status again: comparing it with the last one alone would find no change and
        // leave the x on show, so what the widget shows has to count too.
        strip->showStatus (7, 2, 42.31f);
        EXPECT_EQ (c.shownText(), c.expected) << c.what;
    }
}

TEST_F (StripTest, ThresholdReplyMovesTheMeterClipPointAndRefusedOrShortRepliesChangeNothing)
{
    // The threshold travels as a fraction and the load as a percentage, so 0.9 is reached at 90.0
    // and not at 89.0. The meter's clip point has to move along with it.
    reply (commandReply (160, trevValueFromFloat (0.9f)));
    EXPECT_FLOAT_EQ (strip->getCpuThreshold(), 0.9f);
    EXPECT_FLOAT_EQ (strip->getCpuMeter()->getClipAt(), 0.9f);
    strip->showStatus (0, 0, 89.0f);
    EXPECT_TRUE (shown ("meterCpu"));
    strip->showStatus (0, 0, 90.0f);
    EXPECT_FALSE (shown ("meterCpu"));

    // A refused reply, and replies cut off before or inside their value field.
    const auto full155 = commandReply (155, 1);
    const auto full160 = commandReply (160, trevValueFromFloat (0.5f));
    // Keeps the first bytes of a message and drops the rest, its end byte included.
    const auto cut = [] (const juce::MidiMessage& m, int bytes) { return juce::MidiMessage (m.getRawData(), bytes); };
    // The refused ones carry values that would show if they were used: 1 would set the limit state
    // and 0.5 would replace the threshold of 0.9.
    for (const auto& m : { commandReply (155, 1, 3), commandReply (160, trevValueFromFloat (0.5f), 3), cut (full155, 9),
                           cut (full155, 14), cut (full160, 9), cut (full160, 16) })
        reply (m);
    EXPECT_FALSE (strip->isCpuOverLimit());
    // The tracker has counted nothing: neither the accepted threshold message nor the refused and
    // shortened ones raise it.
    EXPECT_EQ (strip->getCpuLimitTracker().replies, 0);
    EXPECT_FLOAT_EQ (strip->getCpuThreshold(), 0.9f);
}

TEST_F (StripTest, ALostUnitTakesItsCpuLimitStateWithIt)
{
    // The unit has to be there first, so that the call further down is a real loss of the
    // connection.
    strip->setConnectionState (true);
    reply (commandReply (155, 1));
    strip->showStatus (0, 0, 50.0f);
    ASSERT_EQ (text ("labelCpu"), "CPU 100%");

    strip->setConnectionState (false);
    // No new status is shown after the loss, so setConnectionState itself has to clear the limit
    // state and redraw the readout. Otherwise CPU 100% would stay on show with no unit behind it.
    EXPECT_FALSE (strip->isCpuOverLimit());
    EXPECT_EQ (text ("labelCpu"), "CPU 0.0%");
    EXPECT_FALSE (shown ("labelCpuOverload"));
    EXPECT_TRUE (shown ("meterCpu"));
    EXPECT_EQ (text ("labelConnectedStatus"), "Disconnected!");
    EXPECT_FALSE (strip->areControlsEnabled());
}

TEST_F (StripTest, TheBeatLedIsLitForTheFirstHundredMillisecondsOfEveryBeat)
{
    // The test moves the time by hand, so the lit and dark spans come out the same on a slow
    // machine.
    platform::ManualClock clock (200000);
    auto* led = strip->getTempoLed();
    ASSERT_NE (led, nullptr);

    // No tempo yet: the LED stays lit.
    for (int i = 0; i < 5; ++i, clock.advance (50))
        strip->blinkTempoLed();
    EXPECT_TRUE (led->isEnabled());

    strip->handleParameterText (textReply (2, 32, 120, "120 bpm"));
    // 60000 ms divided by 120 beats is 500 ms a beat. The readout shows the reply's bpm in
    // capitals.
    EXPECT_EQ (strip->getBeatPeriodMs(), 500);
    EXPECT_EQ (strip->getReadout ("editTempo")->getDisplayText(), "120 BPM");
    // A reply of 0 keeps the beat.
    strip->handleParameterText (textReply (2, 32, 0, "0"));
    EXPECT_EQ (strip->getBeatPeriodMs(), 500);
    strip->handleParameterText (textReply (2, 32, 120, "120"));

    strip->blinkTempoLed();   // a beat starts now
    int litMs = 0, onsets = 0;
    // The beat that starts at the call above is already lit, so it must not count as an onset.
    bool was = true;
    // 150 steps of 10 ms cover three beats. The LED goes from dark to lit at 500, 1000 and 1500
    // ms, the last of these falling on the final step, which makes three onsets.
    for (int ms = 0; ms < 1500; ms += 10)
    {
        clock.advance (10);
        strip->blinkTempoLed();
        const bool lit = led->isEnabled();
        litMs += lit ? 10 : 0;
        onsets += lit && ! was ? 1 : 0;
        was = lit;
    }
    EXPECT_EQ (onsets, 3);
    // The lit steps are 10 to 90, 500 to 590, 1000 to 1090 and 1500 ms, 30 in all or 300 ms. The
    // tolerance leaves room for a step more or less at the edges of a beat.
    EXPECT_NEAR (litMs, 3 * 100, 30);
}

// The times are passed in as milliseconds, so no clock is needed. 1000 to 3500 is 2500 ms and too
// long for a pair, but the late tap is not lost: it arms a new pair, which the tap at 4000 ends.
// The tap at 4100 then starts afresh, although it follows within 100 ms.
TEST_F (StripTest, TapsComeInPairsWithinTwoSeconds)
{
    strip->tapTempo (1000.0);
    EXPECT_TRUE (strip->isTapArmed());
    strip->tapTempo (3500.0);   // too late: a new pair starts here
    EXPECT_TRUE (strip->isTapArmed());
    strip->tapTempo (4000.0);   // the pair ends
    EXPECT_FALSE (strip->isTapArmed());
    strip->tapTempo (4100.0);
    EXPECT_TRUE (strip->isTapArmed());
}

TEST_F (StripTest, OneFileDropsWhileConnectedAndNothingElseDoes)
{
    const juce::StringArray one { "/tmp/drop/My Script.xml" }, two { "/tmp/a.syx", "/tmp/b.syx" };
    // Still without a unit: one file would do, so only the missing connection can be the reason to
    // refuse it.
    EXPECT_FALSE (strip->isInterestedInFileDrag (one));
    strip->fileDragEnter (one, 10, 10);
    EXPECT_FALSE (strip->isDropHighlightOn());
    // The drop is called directly, without the question that normally comes before it, so
    // filesDropped has to check the rules itself.
    strip->filesDropped (one, 10, 10);
    EXPECT_TRUE (host.opened.isEmpty());

    strip->setConnectionState (true);
    EXPECT_FALSE (strip->isInterestedInFileDrag (two));
    strip->filesDropped (two, 10, 10);
    EXPECT_TRUE (host.opened.isEmpty());

    ASSERT_TRUE (strip->isInterestedInFileDrag (one));
    strip->fileDragEnter (one, 10, 10);
    EXPECT_TRUE (strip->isDropHighlightOn());
    // The readouts are switched off for as long as the highlight is on, and the drop has to switch
    // them on again.
    EXPECT_FALSE (strip->getReadout ("editPresetName")->isEnabled());
    const auto preset = strip->findWidget ("editPresetNumber")->getBounds();
    // The highlight is one area that reaches from the preset's number to the scene's name, so both
    // ends are checked.
    EXPECT_TRUE (strip->getDropHighlight().contains (preset));
    EXPECT_TRUE (strip->getDropHighlight().contains (strip->findWidget ("editSceneName")->getBounds()));

    strip->filesDropped (one, 10, 10);
    EXPECT_FALSE (strip->isDropHighlightOn());
    EXPECT_TRUE (strip->getReadout ("editPresetName")->isEnabled());
    ASSERT_EQ (host.opened.size(), 1);
    EXPECT_EQ (host.opened[0], "/tmp/drop/My Script.xml");
    // The host is also asked to remember the folder the file came from.
    EXPECT_TRUE (host.remembered);
}

TEST (StripNames, SnapshotFilesAreNamedAfterTheLegalPresetNameAndListedWithoutTheirFolder)
{
    struct Case
    {
        const char* presetName;
        const char* base;
    };
    // Spaces at the ends are trimmed, and a name with nothing left becomes unnamed, so the file
    // name is not empty. Characters a file name may not hold are dropped, not replaced: A/B: C?
    // loses three and gives AB C.
    const Case cases[] = { { "Plexi Crunch", "Plexi Crunch" }, { "  padded  ", "padded" }, { "", "unnamed" },
                           { "   ", "unnamed" }, { "A/B: C?", "AB C" } };
    for (const auto& c : cases)
        EXPECT_EQ (ControlUnitContent::legalPresetFileName (c.presetName), c.base) << c.presetName;

    // Only the path is looked at, so the file need not exist. Both the folder and the extension
    // go.
    const auto file = juce::File ("/home/player/Snapshots/Plexi Crunch_20261226_231500.syx");
    EXPECT_EQ (ControlUnitContent::snapshotListName (file), "Plexi Crunch_20261226_231500");
}

TEST_F (StripTest, AnOpenNameEditorOrTheAmpPopupSwitchesTheButtonsOffUntilItCloses)
{
    // The amp popup belongs to the host, so the strip has to ask it whether one is open. The
    // answer can be changed while the test runs.
    struct PopupHost : RecordingHost
    {
        bool isAmpInfoShown() const override { return ampShown; }
        bool ampShown = false;
    };
    PopupHost popupHost;
    ControlUnitContent::Services s;
    s.skinManager = &skin;
    s.host = &popupHost;
    // A strip of its own, as the fixture's one was given another host. It is declared after the
    // host and so destroyed before it.
    Strip own (s);
    // The enablement update leaves a strip alone that is switched off as a whole, so the controls
    // have to be on before it can show anything.
    own.setControlsEnabled (true);
    // True only if all eight buttons are on. A false result may come from a single one, so it
    // shows that the update took effect but not how far it went.
    const auto buttonsOn = [&own]
    {
        for (const char* name : { "btnTuner", "btnTap", "btnPresetPicker", "btnSceneUp", "btnSave", "btnKpMasking", "btnCpuInfo" })
            if (! own.findWidget (name)->isEnabled())
                return false;
        return own.getSceneButton (3)->isEnabled();
    };
    own.updateButtonEnablement();
    ASSERT_TRUE (buttonsOn());

    own.showPresetNameEditor();
    ASSERT_TRUE (own.isPresetNameEditing());
    own.updateButtonEnablement();
    EXPECT_FALSE (buttonsOn());
    EXPECT_FALSE (own.findWidget ("btnSetlists")->isEnabled());
    // The readout being edited has to stay on while the buttons around it go off, or the name
    // could not be typed.
    EXPECT_TRUE (own.getReadout ("editPresetName")->isEnabled());

    own.closeEditors();
    own.updateButtonEnablement();
    EXPECT_TRUE (buttonsOn());

    // The editor is closed by now, so the popup alone has to switch the buttons off.
    popupHost.ampShown = true;
    own.updateButtonEnablement();
    EXPECT_FALSE (buttonsOn());

    // Switched off as a whole, the poll leaves the buttons alone.
    popupHost.ampShown = false;
    own.setControlsEnabled (false);
    own.updateButtonEnablement();
    EXPECT_FALSE (own.findWidget ("btnTuner")->isEnabled());
}

TEST_F (StripTest, TheCpuNoticeSaysWhetherTheLoadIsHighOrTheAudioMuted)
{
    platform::ScriptedAlertService alerts;
    strip->showCpuInfo();
    // The first notice was shown with no limit state; state 2 makes the same call say that the
    // audio is muted.
    reply (commandReply (155, 2));
    strip->showCpuInfo();
    const auto shown = alerts.shown();
    // Fatal on a wrong count, as the lines below index both entries.
    ASSERT_EQ (shown.size(), 2u);
    EXPECT_EQ (shown[0].title, "High CPU Level");
    EXPECT_TRUE (shown[0].message.startsWith ("CPU usage for this preset is approaching the limit of 85%."));
    EXPECT_EQ (shown[1].title, "CPU Limit - Muted");
    EXPECT_TRUE (shown[1].message.contains ("The audio will remain muted"));
}

TEST_F (StripTest, TheWindowsStateChangeEnablesTheControlsOnlyWhileConnectedAndNotPaused)
{
    // The host sends the same event throughout, so the different outcomes below come from the
    // connection and the pause alone.
    struct WindowHost : RecordingHost
    {
        int getBroadcastEvent() const override { return 1; }
        bool isCommunicationPaused() const override { return paused; }
        bool paused = false;
    };
    WindowHost windowHost;
    ControlUnitContent::Services s;
    s.skinManager = &skin;
    s.host = &windowHost;
    Strip own (s);
    juce::ChangeBroadcaster window;

    // No unit has been connected yet, so the event finds nothing to enable.
    own.changeListenerCallback (&window);   // lost the unit: stays off
    EXPECT_FALSE (own.areControlsEnabled());

    own.setConnectionState (true);
    own.changeListenerCallback (&window);
    EXPECT_TRUE (own.areControlsEnabled());

    // The unit is still connected, so a pause has to be enough to switch the controls off again,
    // down to the single button.
    windowHost.paused = true;
    own.changeListenerCallback (&window);
    EXPECT_FALSE (own.areControlsEnabled());
    EXPECT_FALSE (own.findWidget ("btnTap")->isEnabled());
}
