// This unit's editor hooks and the special parameter actions, without a
// transport: the editor records what it would send.
#include "editor/TQ5EffectEditorContent.h"

#include "editor/EditorResources.h"

#include "settings/TrevGlobalConfiguration.h"
#include "controls/CabNameLabel.h"
#include "controls/CabNumReadout.h"
#include "support/PickerDriving.h"
#include "controls/QvGraphCtrl.h"
#include "controls/QvReadoutCtrl.h"
#include "controls/TQ5ControlManager.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "editor/EffectEditorHost.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/LayoutDocuments.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"
#include "platform/FileChooserService.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXGraphDisplay.h"
#include "widgets/VYXPaintedButton.h"

#include <gtest/gtest.h>

namespace
{
// Used to find the Cab block and its effect definition. The cabinet names are stored under another
// number, 62, in the picker tests below.
constexpr int cabType = 11;

// The member order matters: `skin` must exist before `shared` is made from it, and `picker` refers
// into `shared`. Setting `withPicker` to false makes getPickerWindow return null, which plays an
// application without a picker.
struct PickerHost : EffectEditorHost
{
    PickerWindow* getPickerWindow() override { return withPicker ? &picker : nullptr; }
    testsupport::PickerSkin skin;
    std::unique_ptr<PickerWindowComponent> shared = testsupport::makeSharedPicker (skin.skin);
    PickerWindowComponent& picker = *shared;
    bool withPicker = true;
};

/** The editor with its sets recorded instead of sent. */
struct RecordingEditor : TQ5EffectEditorContent
{
    using TQ5EffectEditorContent::TQ5EffectEditorContent;
    // The base class is not called, so a recorded change goes no further: it is neither sent nor
    // cached by this method. A test that needs a value in the cache has to store or deliver it
    // itself.
    void setParameter (const ParamChange& change, bool, juce::UndoManager* undo) override
    {
        sent.push_back (change);
        undone.push_back (undo != nullptr);
    }
    std::vector<ParamChange> sent;
    std::vector<bool> undone;
};

// A Cab page with both cabinets' level knobs, their mute and solo buttons
// and a graph of both cabinets' traces.
const char* cabLayout = R"(<CONFIG name="TQ5-Edit" version="1"><EffectLayouts>
  <EditorControls name="Cab" parameters="CABINET_MODE"><EffectVariants><EffectVariant name="Standard">
    <Page name="Cabinets" layout="LAYOUT_MIXER2"><Parameters><Row>
      <EditorControl type="knobMini" name="Level 1" parameterName="CABINET_LEVEL1" col="0"/>
      <EditorControl type="labelCabName" name="Cab 1" parameterName="CABINET_NAME1" col="1"/>
      <EditorControl type="btnSquare" name="M" parameterName="CABINET_BTN_MUTE1" message="MESSAGE_TOGGLE" secondaryParameterName="CABINET_MUTE1" col="2"/>
      <EditorControl type="btnSquare" name="S" parameterName="CABINET_BTN_SOLO1" message="MESSAGE_TOGGLE" secondaryParameterName="CABINET_MUTE1" col="3"/>
      <EditorControl type="knobMini" name="Level 2" parameterName="CABINET_LEVEL2" col="4"/>
      <EditorControl type="btnSquare" name="M" parameterName="CABINET_BTN_MUTE2" message="MESSAGE_TOGGLE" secondaryParameterName="CABINET_MUTE2" col="5"/>
      <EditorControl type="btnSquare" name="S" parameterName="CABINET_BTN_SOLO2" message="MESSAGE_TOGGLE" secondaryParameterName="CABINET_MUTE2" col="6"/>
      <EditorControl type="graph_cab" name="Response" parameterName="CABINET_LEVEL3" graphIndex="0,1" col="7"/>
    </Row></Parameters></Page>
  </EffectVariant></EffectVariants></EditorControls>
</EffectLayouts></CONFIG>)";

// Holds an editor that takes itself for connected to a unit of model 17 with firmware 8, though no
// transport stands behind it. `host` is declared before `editor` and so outlives it. A layout text
// passed to the constructor goes to `load`; the default is null.
struct Rig : editortest::EditorResources
{
    explicit Rig (const char* ownLayout = nullptr) : EditorResources (true)
    {
        load (ownLayout);
        editor = std::make_unique<RecordingEditor> (services(), &host);
        DeviceInfo info;
        info.firmwareMajor = 8;
        info.model = 17;
        editor->setUnitIdentity (info);
        editor->setConnected (true);
    }

    /** A value as a reply brings it: cached, then put into the bound controls. */
    void deliver (int block, int parameter, int value, const juce::String& text = {})
    {
        // The normalised value is just the integer as a float, not scaled to 0..1: a delivered 3
        // arrives as 3.0. Tests whose result depends on the reply's text pass it separately, often
        // with the integer left at 0.
        ParamValue v;
        v.blockId = (juce::uint16) block;
        v.parameterId = (juce::uint16) parameter;
        v.intValue = value;
        v.normalisedValue = (float) value;
        v.displayText = text;
        editor->handleParameterText (v);
    }

    // Looks through the controls of the page now shown and compares the ids they have at this
    // moment. Some controls are renumbered when values arrive, so a test that follows one through
    // such a change must keep the pointer instead of searching again. Gives null when no control
    // has the id.
    VYXEffectParam* control (int parameter) const
    {
        for (auto* c : editor->getPageControls())
            if (c->getParameterId() == parameter)
                return c;
        return nullptr;
    }
    // A missing control, or one that is not a component, gives -1. That is outside the 0 to 1 of a
    // real alpha, so the comparison fails instead of passing by chance.
    float alphaOf (int parameter) const
    {
        auto* c = dynamic_cast<juce::Component*> (control (parameter));
        return c != nullptr ? c->getAlpha() : -1.0f;
    }

    /** The unit's status as the polling thread would publish it, taken in by a poll. */
    void publishScene (int scene)
    {
        // The area is filled before it is handed over, copyPollingResults then brings it into the
        // device manager, and poll lets the editor see it. Scenes count from 0 here, so
        // publishScene (2) means the scene shown as 3.
        published.publishedStatusValid = true;
        published.publishedStatus.bytes[8] = (juce::uint8) scene;
        device.setPollingPublishArea (&published);
        device.setPollingResultsEnabled (true);
        device.copyPollingResults();
        editor->poll();
    }

    platform::ScriptedAlertService alerts;
    PickerHost host;
    std::unique_ptr<RecordingEditor> editor;
    PollingPublishArea published;
};

/** A bare binding, as a page button that only carries an id. */
struct PlainControl : VYXEffectParam_Impl
{
    void updateLabelText() override {}
};

juce::uint16 blockOf (int type) { return (juce::uint16) firstBlockOfType (type); }

// Keeps the order of sending but drops the block id, so a test that cares about the block must
// look at `sent` itself. In these tests 9 is a set, 15 a reset and 0 a write.
std::vector<std::pair<int, float>> setsOf (const RecordingEditor& e, int command)
{
    std::vector<std::pair<int, float>> out;
    for (const auto& c : e.sent)
        if (c.commandId == command)
            out.push_back ({ c.parameterId, c.value });
    return out;
}
} // namespace

// Parameters 24 and 25 hold the state of cabinets 1 and 2: 0 for neither, 1 for mute, 2 for solo.
// A cabinet is dimmed to half when it is muted itself, or when the other one is solo and it is
// not.
TEST (TQ5EffectEditorSpecial, CabMuteAndSoloDimTheirCabinetAndHideItsTrace)
{
    Rig rig (cabLayout);
    const auto cab = blockOf (cabType);
    rig.editor->selectBlock (cab, false);
    // In this layout ids 8 and 9 are the level knobs of the two cabinets, and the graph is bound
    // to the third level, id 10.
    auto* graph = dynamic_cast<QvGraphCtrl*> (rig.control (10));
    ASSERT_NE (rig.control (8), nullptr);
    ASSERT_NE (rig.control (9), nullptr);
    ASSERT_NE (graph, nullptr);
    ASSERT_TRUE (graph->isTraceEnabled (0) && graph->isTraceEnabled (1));

    // A curve that does not exist counts as shown; only one that exists and is switched off counts
    // as hidden.
    auto traceShown = [&] (int trace) {
        auto* curve = graph->getDisplay() != nullptr ? graph->getDisplay()->getCurve (trace) : nullptr;
        return curve == nullptr || curve->visible;
    };

    // Dimming and hiding follow different rules. With 0/2 cabinet 1 is dimmed because cabinet 2 is
    // solo, yet its trace stays, since only a cabinet's own mute hides its trace. With 2/2 neither
    // is dimmed, because both are solo.
    struct Case { int mute1, mute2; float alpha1, alpha2; bool trace0, trace1; bool muteOn1, soloOn2; };
    const Case cases[] = {
        { 0, 0, 1.0f, 1.0f, true, true, false, false },
        { 1, 0, 0.5f, 1.0f, false, true, true, false },
        { 0, 2, 0.5f, 1.0f, true, true, false, true },   // cabinet 2 solo: cabinet 1 steps back
        { 2, 2, 1.0f, 1.0f, true, true, false, true },
        { 0, 1, 1.0f, 0.5f, true, false, false, false },
        { 2, 1, 1.0f, 0.5f, true, false, false, false },
    };
    for (const auto& c : cases)
    {
        // Both values are in the cache before either arrives at the page, as
        // after a block read.
        ParamValue v;
        for (auto [p, value] : { std::pair { 24, c.mute1 }, std::pair { 25, c.mute2 } })
        {
            v.blockId = cab;
            v.parameterId = (juce::uint16) p;
            v.intValue = value;
            rig.effects.storeParameterValue (0, v);
        }
        rig.deliver (cab, 24, c.mute1);
        rig.deliver (cab, 25, c.mute2);
        const auto where = juce::String (c.mute1) + "/" + juce::String (c.mute2);
        // The component keeps its alpha in eight bits.
        EXPECT_NEAR (rig.alphaOf (8), c.alpha1, 0.01) << where;
        // 0xFF02 is the name label of cabinet 1, which must dim together with its level knob. One
        // step of an eight-bit alpha is about 0.004, so a tolerance of 0.01 accepts a rounded 0.5
        // and still tells it from 1.
        EXPECT_NEAR (rig.alphaOf (0xFF02), c.alpha1, 0.01) << where;
        EXPECT_NEAR (rig.alphaOf (9), c.alpha2, 0.01) << where;
        EXPECT_EQ (traceShown (0), c.trace0) << where;
        EXPECT_EQ (traceShown (1), c.trace1) << where;
        auto* mute1 = dynamic_cast<VYXPaintedButton*> (rig.control (0xFF06));
        auto* solo2 = dynamic_cast<VYXPaintedButton*> (rig.control (0xFF09));
        ASSERT_NE (mute1, nullptr);
        ASSERT_NE (solo2, nullptr);
        // The two buttons of a cabinet share one value but light up for different numbers: mute
        // for 1, solo for 2. A soloed cabinet therefore shows its mute button off.
        EXPECT_EQ (mute1->getToggleState(), c.muteOn1) << where;
        EXPECT_EQ (solo2->getToggleState(), c.soloOn2) << where;
    }
}

// Each button has an id of its own, such as 0xFF06, but what it sends goes to its secondary
// parameter, the cabinet's mute value. Pressing mute sends 1, pressing solo sends 2, and releasing
// either sends 0.
TEST (TQ5EffectEditorSpecial, MuteAndSoloButtonsSendTheirCabinetsMuteValue)
{
    Rig rig (cabLayout);
    const auto cab = blockOf (cabType);
    rig.editor->selectBlock (cab, false);
    struct Case { int button; bool down; float sent; int parameter; };
    for (auto c : { Case { 0xFF06, true, 1.0f, 24 }, Case { 0xFF06, false, 0.0f, 24 }, Case { 0xFF09, true, 2.0f, 25 },
                    Case { 0xFF09, false, 0.0f, 25 } })
    {
        auto* button = dynamic_cast<VYXPaintedButton*> (rig.control (c.button));
        ASSERT_NE (button, nullptr);
        // A click turns a toggle that is off on, and one that is on off.
        ASSERT_TRUE (button->isToggleable()) << "a toggle message makes the button keep its state";
        // The button is put into the opposite state first, so that the click lands on `down`.
        // Without a notification this preparation sends nothing.
        button->setToggleState (! c.down, juce::dontSendNotification);
        rig.editor->sent.clear();
        // In JUCE triggerClick only posts a message, so the click happens when the message loop
        // runs. Checking `sent` right away would find it empty.
        button->triggerClick();
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return ! rig.editor->sent.empty(); }));
        ASSERT_EQ (rig.editor->sent.size(), 1u) << c.button;
        EXPECT_EQ (rig.editor->sent[0].parameterId, c.parameter);
        EXPECT_EQ (rig.editor->sent[0].commandId, 9);
        EXPECT_FLOAT_EQ (rig.editor->sent[0].value, c.sent);
    }
}

TEST (TQ5EffectEditorSpecial, CabinetPickerLabelsDimTheOtherEmptySlotsAndAppliesThePickedId)
{
    Rig rig;
    // A full first factory bank with two empty slots, and a user bank.
    for (int i = 0; i < 1024; ++i)
    {
        // Names and value codes are added in pairs, so the two lists of a bank keep the same
        // length. 0xFFF0 holds the first factory bank, 0xFFF3 the user bank.
        rig.effects.addParameterValueString (62, 0xFFF0, i == 3 || i == 5 ? juce::String ("<EMPTY>") : "Cab " + juce::String (i));
        rig.effects.addCabinetValueCode (0xFFF0, 0);
    }
    for (auto* n : { "My IR", "<EMPTY>", "Room" })
    {
        rig.effects.addParameterValueString (62, 0xFFF3, n);
        rig.effects.addCabinetValueCode (0xFFF3, 1);
    }
    const auto cab = blockOf (cabType);
    rig.editor->selectBlock (cab, false);
    // The block uses factory 1, number 5: that empty slot is the current one.
    ParamValue v;
    // The current cabinet is put in the cache before the picker opens, since it decides which
    // empty slot keeps its colour and which item is current. Parameter 0 is the bank and 4 the
    // number, counted from 0.
    v.blockId = cab;
    for (auto [p, value] : { std::pair { 0, 0 }, std::pair { 4, 5 } })
    {
        v.parameterId = (juce::uint16) p;
        v.intValue = value;
        rig.effects.storeParameterValue (0, v);
    }

    rig.editor->openCabinetPicker (0xFF00);
    const auto& record = rig.editor->getCabinetPicker();
    EXPECT_EQ (record.controlId, 0xFF00);
    EXPECT_EQ (record.bankParameter, 0);
    EXPECT_EQ (record.numberParameter, 4);
    // All five banks get a group, though only two of them have names here. Banks without names add
    // no items to the list.
    ASSERT_EQ (record.groups.size(), 5);
    EXPECT_EQ (record.groups[0].name, "Factory 1");
    EXPECT_EQ (record.groups[4].count, 16);

    const auto& items = rig.host.picker.getStoredItems();
    // 1024 factory names and 3 user names. The user bank therefore starts at list position 1024,
    // whatever its ids are.
    ASSERT_EQ (items.size(), 1027u);
    EXPECT_EQ (items[0].text, "F1.0001  ");
    EXPECT_EQ (items[1023].text, "F1.1024  ");
    EXPECT_EQ (items[1024].text, "U.1  ");
    // An item's id is not its position: it is bank times 1024 plus number. The first user cabinet
    // is in bank 2, so 2 * 1024 + 0 = 2048, and id 2050 splits back into bank 2, number 2.
    EXPECT_EQ (items[1024].id, 2048);
    EXPECT_EQ (items[1025].id, 2049);
    EXPECT_TRUE (items[3].subTextColourOverride) << "an empty slot not in use is dimmed";
    EXPECT_EQ (items[3].overrideSubTextColour, TQ5EffectEditorContent::dimmedEmptySlotColour());
    EXPECT_FALSE (items[5].subTextColourOverride) << "the current cabinet's empty slot keeps its colour";
    EXPECT_TRUE (items[1025].subTextColourOverride);
    EXPECT_EQ (rig.host.picker.getList()->getTitle(), "Cabs");
    EXPECT_EQ (rig.host.picker.getSearchPlaceholder(), "Search cabs");
    EXPECT_TRUE (rig.host.picker.findWidget ("btnManage")->isVisible());
    EXPECT_EQ (rig.host.picker.getCurrentValue(), 5);

    // A number from the unit moves the picker's current item (the unit
    // shows the numbers from 1).
    rig.deliver (cab, 4, 0, "8");
    // The number is taken from the reply's text, \"8\", less one. The integer 0 delivered with it
    // does not count.
    EXPECT_EQ (rig.host.picker.getCurrentValue(), 7);

    // Choosing U.3 (id 2050) in the picker sets bank 2, number 2.
    rig.editor->sent.clear();
    ASSERT_EQ (items[1026].id, 2050);
    ASSERT_TRUE (testsupport::clickPickerItem (rig.host.picker, 2050));
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return rig.editor->sent.size() >= 2; }));
    // Exactly two sets, the bank ahead of the number. The wait above ends at two or more, so the
    // exact count is checked separately.
    ASSERT_EQ (rig.editor->sent.size(), 2u);
    EXPECT_EQ (rig.editor->sent[0].parameterId, 0);
    EXPECT_FLOAT_EQ (rig.editor->sent[0].value, 2.0f);
    EXPECT_EQ (rig.editor->sent[1].parameterId, 4);
    EXPECT_FLOAT_EQ (rig.editor->sent[1].value, 2.0f);
    EXPECT_FALSE (rig.editor->undone[0] || rig.editor->undone[1]);

    EXPECT_FALSE (rig.host.picker.isPickerShowing()) << "an unpinned picker closes after the choice";
    EXPECT_FALSE (rig.editor->isPickerPending());

    // Without the main window's picker nothing opens.
    rig.host.withPicker = false;
    // The host now returns null for its picker. The editor must not be left pending, as no choice
    // could ever arrive to end that state.
    rig.editor->openCabinetPicker (0xFF01);
    EXPECT_FALSE (rig.editor->isPickerPending());
}

// The width comes from the bank's size, not from the number shown: 1024 gives four digits, 189
// three, 16 two and 9 one. The numbers count from 1 and two blanks follow each.
TEST (TQ5EffectEditorSpecial, CabinetLabelTextsArePaddedToTheBanksDigits)
{
    struct Case { int bank, count; const char* first; const char* last; };
    for (auto c : { Case { 0, 1024, "F1.0001  ", "F1.1024  " }, Case { 1, 1024, "F2.0001  ", "F2.1024  " },
                    Case { 3, 189, "L.001  ", "L.189  " }, Case { 4, 16, "S.01  ", "S.16  " }, Case { 2, 9, "U.1  ", "U.9  " } })
    {
        const auto texts = TQ5EffectEditorContent::cabinetLabelTexts (c.bank, c.count);
        ASSERT_EQ (texts.size(), c.count);
        EXPECT_EQ (texts[0], c.first);
        EXPECT_EQ (texts[c.count - 1], c.last);
    }
    // An empty bank and a bank number past the last one, 4, both give an empty list, so callers
    // must not index the result unchecked.
    EXPECT_TRUE (TQ5EffectEditorContent::cabinetLabelTexts (2, 0).isEmpty());
    EXPECT_TRUE (TQ5EffectEditorContent::cabinetLabelTexts (5, 3).isEmpty());
}

// The level is one over the square root, so 4 gives 0.5. Zero would divide by zero and a negative
// number has no real root; both give 0. NaN needs care, because comparing it with 0 is false in
// either direction.
TEST (TQ5EffectEditorSpecial, InverseRootLevelHasNoLevelAtZero)
{
    EXPECT_FLOAT_EQ (TQ5EffectEditorContent::inverseRootLevel (4.0f), 0.5f);
    EXPECT_FLOAT_EQ (TQ5EffectEditorContent::inverseRootLevel (0.0f), 0.0f);
    EXPECT_FLOAT_EQ (TQ5EffectEditorContent::inverseRootLevel (-1.0f), 0.0f);
    EXPECT_FLOAT_EQ (TQ5EffectEditorContent::inverseRootLevel (std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

// Time moves only through the manual clock, so the intervals are exact. Each tap sends all ten
// times again, and the times are in seconds.
TEST (TQ5EffectEditorSpecial, TenTapLearningTimesTheTapsAndStartsOver)
{
    Rig rig;
    platform::ManualClock clock;
    rig.editor->selectBlock (blockOf (38), false);
    // Advances the clock by `after` milliseconds, taps once and returns just what that tap sent.
    // Without the clearing, the sets of earlier taps would be mixed in.
    auto tap = [&] (juce::uint32 after) {
        clock.advance (after);
        rig.editor->sent.clear();
        rig.editor->learnTenTapTimes (false);
        std::vector<float> times;
        for (const auto& c : rig.editor->sent)
        {
            EXPECT_EQ (c.commandId, 9);
            times.push_back (c.value);
        }
        return times;
    };
    const std::vector<float> zeros (10, 0.0f);
    EXPECT_EQ (tap (0), zeros) << "the first tap clears all ten";
    tap (500);
    // Two intervals lie between three taps, so 500 ms twice fills the first two times with 0.5 and
    // leaves the other eight at 0.
    auto third = tap (500);
    ASSERT_EQ (third.size(), 10u);
    EXPECT_FLOAT_EQ (third[0], 0.5f);
    EXPECT_FLOAT_EQ (third[1], 0.5f);
    EXPECT_EQ (std::vector<float> (third.begin() + 2, third.end()), std::vector<float> (8, 0.0f));
    // Ten consecutive parameters, 17 to 26, are sent in order, the unused ones included. That way
    // no time from an earlier sequence stays behind.
    EXPECT_EQ (rig.editor->sent.front().parameterId, 17);
    EXPECT_EQ (rig.editor->sent.back().parameterId, 26);

    // More than ten seconds after the first tap: a new sequence.
    EXPECT_EQ (tap (10000), zeros);
    // Two taps 12 s apart: the second starts over as well.
    EXPECT_EQ (tap (12000), zeros);

    // Eleven taps set all ten times; a twelfth starts over.
    tap (20000);
    // The tap before this started a new sequence, so ten more make eleven taps and ten intervals.
    // At 300 ms each they take 3 s, well inside the ten seconds a sequence may last.
    std::vector<float> eleventh;
    for (int i = 0; i < 10; ++i)
        eleventh = tap (300);
    // Vectors are compared for equality, not within a tolerance, so each time must be the very
    // float 0.3f.
    EXPECT_EQ (eleventh, std::vector<float> (10, 0.3f));
    EXPECT_EQ (tap (300), zeros);

    // Reset sends the zeros.
    rig.editor->sent.clear();
    rig.editor->learnTenTapTimes (true);
    EXPECT_EQ (setsOf (*rig.editor, 9).size(), 10u);
}

TEST (TQ5EffectEditorSpecial, SceneSetAllSwitchPresetsAndTestRows)
{
    Rig rig;
    const auto controllers = blockOf (2);
    rig.editor->selectBlock (controllers, false);

    // One action sends a single value to eight consecutive parameters, 80 to 87.
    rig.editor->setSceneValuesToAll (0xFFF1);
    auto sets = setsOf (*rig.editor, 9);
    ASSERT_EQ (sets.size(), 8u);
    EXPECT_EQ (sets.front(), std::make_pair (80, 0.0f)) << "nothing cached sends 0";
    EXPECT_EQ (sets.back().first, 87);

    ParamValue v;
    v.blockId = controllers;
    // The value comes from the cache entry of 0xFFF5, not from that of 0xFFF1, the id given to the
    // action. The normalised value is what counts; the integer is left unset here.
    v.parameterId = 0xFFF5;
    v.normalisedValue = 0.25f;
    rig.effects.storeParameterValue (0, v);
    rig.editor->sent.clear();
    rig.editor->setSceneValuesToAll (0xFFF1);
    for (const auto& [p, value] : setsOf (*rig.editor, 9))
        EXPECT_FLOAT_EQ (value, 0.25f) << p;
    rig.editor->sent.clear();
    // An id that the action does not know must send nothing, rather than fall back to some row.
    rig.editor->setSceneValuesToAll (0xFFF4);
    EXPECT_TRUE (rig.editor->sent.empty());

    struct Case { juce::uint16 id; int command; float value; };
    // The three ids share one range and differ in what they send: 0xFFF0 resets with command 15,
    // 0xFFF1 sets 0 and 0xFFF2 sets 1. The range is 1285 to 1332 in block 200, which makes 48
    // commands.
    for (auto c : { Case { 0xFFF0, 15, 0.0f }, Case { 0xFFF1, 9, 0.0f }, Case { 0xFFF2, 9, 1.0f } })
    {
        rig.editor->sent.clear();
        rig.editor->setPresetSceneSwitches (c.id);
        ASSERT_EQ (rig.editor->sent.size(), 48u);
        EXPECT_EQ (rig.editor->sent.front().blockId, 200);
        EXPECT_EQ (rig.editor->sent.front().parameterId, 1285);
        EXPECT_EQ (rig.editor->sent.back().parameterId, 1332);
        EXPECT_EQ (rig.editor->sent.back().commandId, c.command);
        EXPECT_FLOAT_EQ (rig.editor->sent.back().value, c.value);
    }

    rig.editor->selectBlock (blockOf (53), false);
    rig.editor->sent.clear();
    rig.editor->sendMidiBlockTestRow (260);
    rig.editor->sendMidiBlockTestRow (266);
    // Two calls, but a single command: an id outside the test rows is ignored. The row travels as
    // the value of one shared parameter, 256, and not as a parameter of its own.
    ASSERT_EQ (rig.editor->sent.size(), 1u);
    EXPECT_EQ (rig.editor->sent[0].parameterId, 256);
    EXPECT_EQ (rig.editor->sent[0].commandId, 16);
    EXPECT_FLOAT_EQ (rig.editor->sent[0].value, 2.0f);
}

// The result has 32 codes whatever the length of the text. The 40 digits are cut after the 32nd,
// and an empty text gives 32 zeros. Replacement works on characters, not bytes: the star takes
// three bytes in UTF-8 but becomes one question mark, and a tab inside the text becomes one too.
TEST (TQ5EffectEditorSpecial, TextParametersAreTrimmedCutAndPrintableAscii)
{
    struct Case { const char* text; const char* expected; };
    for (auto c : { Case { "  MyRig7  ", "MyRig7" }, Case { "", "" },
                    Case { "0123456789012345678901234567890123456789", "01234567890123456789012345678901" },
                    Case { "Caf\xc3\xa9 \xe2\x98\x85", "Caf? ?" }, Case { "a\tb", "a?b" } })
    {
        const auto codes = EffectEditorContent::textParameterCodes (juce::String::fromUTF8 (c.text));
        const juce::String expected (c.expected);
        for (int i = 0; i < 32; ++i)
            EXPECT_FLOAT_EQ (codes[(size_t) i], i < expected.length() ? (float) expected[i] : 0.0f) << c.text << " @" << i;
    }
}

// The strings are compared as numbers, so \"+2\" matches a typed 2. A number above the list gives
// the last index and one below it the first. A 1, which lies inside the range but is not in the
// list, gives 0 rather than its nearest neighbour.
TEST (TQ5EffectEditorSpecial, ANumberPicksTheListIndexOfItsValueString)
{
    const juce::StringArray strings { "-2", "0", "+2" };
    struct Case { int typed, index; };
    for (auto c : { Case { 2, 2 }, Case { 5, 2 }, Case { -5, 0 }, Case { 1, 0 }, Case { 0, 1 }, Case { -2, 0 } })
        EXPECT_EQ (EffectEditorContent::listIndexOfNumber (strings, c.typed), c.index) << c.typed;
    // An empty list also gives 0, so the result is not proof that an entry exists at that index.
    EXPECT_EQ (EffectEditorContent::listIndexOfNumber ({}, 3), 0);
    EXPECT_EQ (EffectEditorContent::listIndexOfNumber ({ " 7 semitones", "x" }, 7), 0);
}

// The same button id, 0xFFF0, means a different range depending on the type of its block: 57 to 64
// for type 10, 0 to 9 for type 8. The block id must therefore be set on the button before it is
// sent.
TEST (TQ5EffectEditorSpecial, ZeroEqButtonsResetTheirBands)
{
    Rig rig;
    struct Case { int type; int first, last; };
    for (auto c : { Case { 10, 57, 64 }, Case { 8, 0, 9 } })
    {
        rig.editor->selectBlock (blockOf (c.type), false);
        rig.editor->sent.clear();
        PlainControl button;
        button.setParameterId (0xFFF0);
        button.setBlockId (blockOf (c.type));
        rig.editor->sendControlValue (&button);
        const auto sets = setsOf (*rig.editor, 15);
        ASSERT_EQ ((int) sets.size(), c.last - c.first + 1) << c.type;
        for (int i = 0; i < (int) sets.size(); ++i)
            EXPECT_EQ (sets[(size_t) i], std::make_pair (c.first + i, 1.0f));
        // The sizes are equal only if the resets are all that was recorded, so the button's own id
        // never goes out as a parameter.
        EXPECT_EQ (rig.editor->sent.size(), sets.size()) << "nothing else goes out";
    }
}

// The chosen scale arrives as a value of parameter 96, and that arrival gives the twelve controls
// the ids of the scale's own shifts, 938 to 949 in this case.
TEST (TQ5EffectEditorSpecial, CustomScaleRenumbersTheShiftControls)
{
    Rig rig;
    rig.editor->selectBlock (1, false);
    // The shift controls are listed only once the page that carries them is shown, so the pages
    // are tried in turn. If none has them the loop still ends, and the size check below fails.
    for (int page = 0; page < EffectEditorContent::pageTabCount && rig.editor->getScaleShiftControls().isEmpty(); ++page)
        rig.editor->showPageIndex (page);
    ASSERT_EQ (rig.editor->getScaleShiftControls().size(), 12);
    rig.deliver (1, 96, 3);
    const auto shifts = rig.editor->getScaleShiftControls();
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ (shifts[k]->getParameterId(), 938 + k);
}

TEST (TQ5EffectEditorSpecial, GlobalScaleExportAndImport)
{
    Rig rig;
    testsupport::TempFolder temp;
    platform::ScriptedFileChooserService chooser;
    rig.editor->selectBlock (1, false);
    for (int page = 0; page < EffectEditorContent::pageTabCount && rig.editor->getScaleShiftControls().isEmpty(); ++page)
        rig.editor->showPageIndex (page);
    const auto shifts = rig.editor->getScaleShiftControls();
    ASSERT_EQ (shifts.size(), 12);

    // Nothing received yet: twelve empty values.
    rig.settings.mruDirectory = temp.folder.getFullPathName();
    // The chosen name has no extension and lies in a subfolder. This lets the checks see both that
    // the extension is added and that the remembered folder is the new one.
    const auto chosen = temp.folder.getChildFile ("sub").getChildFile ("myscale");
    chosen.getParentDirectory().createDirectory();
    // The scripted chooser answers from its queue, so a result must be queued before the call that
    // opens the dialog. True exports and false imports.
    chooser.queueResult ({ chosen });
    rig.editor->exchangeGlobalScaleFile (true);
    ASSERT_EQ (chooser.requests().size(), 1u);
    EXPECT_EQ (chooser.requests()[0].title, "Export Global Scale");
    // With no scale cached, the suggestion is number 01: the scale counts from 0 and the file name
    // from 1.
    EXPECT_EQ (chooser.requests()[0].initial.getFileName(), "global-scale-01.glblscale");
    const auto written = chosen.withFileExtension (".glblscale");
    ASSERT_TRUE (written.existsAsFile());
    EXPECT_EQ (rig.settings.mruDirectory, chosen.getParentDirectory().getFullPathName()) << "the folder, not the whole path";
    EXPECT_EQ (written.loadFileAsString().indexOf ("<param value=\"\"/>"), written.loadFileAsString().indexOf ("<param"));

    rig.editor->sent.clear();
    chooser.queueResult ({ written });
    rig.editor->exchangeGlobalScaleFile (false);
    // Import remembers its folder in a setting of its own, so it does not move the folder used for
    // exports.
    EXPECT_EQ (rig.settings.mruDirImport, written.getParentDirectory().getFullPathName());
    auto sets = setsOf (*rig.editor, 9);
    // An empty value in the file is still sent, as 0. Skipping it would leave that shift at its
    // old value.
    ASSERT_EQ (sets.size(), 12u);
    for (const auto& s : sets)
        EXPECT_FLOAT_EQ (s.second, 0.0f);

    // The values as received are exported; a file of the edge values sets their leading integers.
    const char* received[] = { "-3", "+7", "12abc", "", "abc", "1", "2", "3", "4", "5", "6", "7" };
    for (int k = 0; k < 12; ++k)
        rig.deliver (1, shifts[k]->getParameterId(), 0, received[k]);
    const auto second = temp.folder.getChildFile ("edge.GLBLSCALE");
    // This path takes the file directly, without the chooser. The texts go into the file as they
    // were received and are turned into numbers only on import.
    rig.editor->exportGlobalScaleTo (second);
    ASSERT_TRUE (second.existsAsFile());
    rig.editor->sent.clear();
    rig.editor->importGlobalScaleFrom (second);
    sets = setsOf (*rig.editor, 9);
    ASSERT_EQ (sets.size(), 12u);
    // Import reads a leading integer with its sign and ignores what follows it: \"+7\" gives 7 and
    // \"12abc\" gives 12. Texts without a leading number, \"abc\" and the empty one, give 0.
    const float expected[] = { -3, 7, 12, 0, 0, 1, 2, 3, 4, 5, 6, 7 };
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ (sets[(size_t) k], std::make_pair ((int) shifts[k]->getParameterId(), expected[k])) << k;

    // Fewer params set only the first shifts; more set only twelve.
    for (int count : { 3, 15 })
    {
        juce::StringArray texts;
        for (int i = 0; i < count; ++i)
            texts.add (juce::String (i));
        const auto f = temp.folder.getChildFile ("n" + juce::String (count) + ".glblscale");
        ASSERT_TRUE (rig.editor->writeGlobalScaleFile (f, texts).wasOk());
        rig.editor->sent.clear();
        rig.editor->importGlobalScaleFrom (f);
        // Three params give 3 sets and fifteen give 12, as there are only twelve shift controls to
        // address.
        EXPECT_EQ (rig.editor->sent.size(), (size_t) juce::jmin (count, 12)) << count;
    }

    // A refused file sends nothing and says why.
    const auto v2 = temp.folder.getChildFile ("v2.glblscale");
    v2.replaceWithText (R"(<Global-Scale version="2"><param value="1"/></Global-Scale>)");
    rig.editor->sent.clear();
    // Clearing the alerts first ties the single one counted below to this import.
    rig.alerts.clear();
    rig.editor->importGlobalScaleFrom (v2);
    EXPECT_TRUE (rig.editor->sent.empty());
    ASSERT_EQ (rig.alerts.shown().size(), 1u);
    EXPECT_EQ (rig.alerts.shown()[0].title, "TQ5-Edit");
    EXPECT_EQ (rig.alerts.shown()[0].message, "Bad file version.");

    // The suggestion follows the cached scale and steps past an existing file.
    ParamValue scale;
    scale.blockId = 1;
    scale.parameterId = 96;
    scale.intValue = 4;
    // The cached scale 4 is counted from 0, so the file suggested for it is number 05.
    rig.effects.storeParameterValue (0, scale);
    EXPECT_EQ (rig.editor->suggestedScaleExportFile (temp.folder).getFileName(), "global-scale-05.glblscale");
    // The content is irrelevant; it is the file's existence that makes the suggestion move on.
    temp.folder.getChildFile ("global-scale-05.glblscale").replaceWithText ("x");
    EXPECT_NE (rig.editor->suggestedScaleExportFile (temp.folder).getFileName(), "global-scale-05.glblscale");

    // Set All with nothing cached sets all twelve shifts to 0.
    rig.editor->sent.clear();
    // Null is allowed for the control here, since the action is chosen by the id 0xFFF0 alone.
    rig.editor->handleGlobalScaleControl (nullptr, 0xFFF0);
    EXPECT_EQ (setsOf (*rig.editor, 9).size(), 12u);
}

TEST (TQ5EffectEditorSpecial, AMidiBlockSceneChangeRenumbersItsRowsAndQueuesOneReRead)
{
    Rig rig;
    const auto midi = blockOf (53);
    rig.editor->selectBlock (midi, false);
    // The pointers are taken before anything arrives, because the ids they were found by are about
    // to change.
    auto* type1 = rig.control (0);
    auto* channel1 = rig.control (64);
    ASSERT_NE (type1, nullptr);
    ASSERT_NE (channel1, nullptr);
    // The scene must be known before the values arrive, as it decides the new ids. Each scene has
    // 8 rows, so scene index 2 shifts an id by 16: 0 becomes 16, and 64 becomes 80.
    rig.publishScene (2);
    ASSERT_TRUE (rig.editor->isStatusValid());
    rig.editor->sent.clear();

    rig.deliver (midi, 0, 1);
    rig.deliver (midi, 64, 3);
    EXPECT_EQ (type1->getParameterId(), 16) << "scene 3's first row";
    EXPECT_EQ (channel1->getParameterId(), 80);
    EXPECT_EQ (rig.editor->getPendingBlockRefresh(), juce::Array<juce::uint16> { midi }) << "one re-read however many moved";

    rig.editor->serviceRequests();
    EXPECT_TRUE (rig.editor->getPendingBlockRefresh().isEmpty());
    // A value of the new id changes nothing more.
    rig.deliver (midi, 16, 1);
    // This is what ends the cycle. If a value that already has the right id queued a re-read as
    // well, each reply would cause the next one.
    EXPECT_TRUE (rig.editor->getPendingBlockRefresh().isEmpty());
}

TEST (TQ5EffectEditorSpecial, WritingTheDeviceNameForgetsWhatTheGlobalBlockLastReported)
{
    Rig rig;
    rig.editor->selectBlock (ID_GLOBAL, false);
    auto& watched = rig.editor->getWatchedBlocks();
    watched.add ((juce::int16) ID_GLOBAL);
    // The entry is given values unlike those expected after the write, so that the reset to 0, -1
    // and not set can be seen.
    watched.setSetCount ((juce::int16) ID_GLOBAL, 7);
    watched.find ((juce::int16) ID_GLOBAL)->ackCount = 7;
    watched.find ((juce::int16) ID_GLOBAL)->request.set();

    ReadoutCtrlProperties properties;
    properties.hasReadout = true;
    std::unique_ptr<QvReadoutCtrl> readout (QvReadoutCtrl::createFromSettings (properties));
    readout->setParameterId ((juce::uint16) globalDeviceNameParameter);
    readout->getField()->setEnteredText ("Stage");
    rig.editor->writeDeviceName (readout.get());

    // The entry is looked up again after the write instead of being kept from before, so the check
    // does not depend on it staying at the same address.
    auto* counter = watched.find ((juce::int16) ID_GLOBAL);
    ASSERT_NE (counter, nullptr);
    EXPECT_EQ (counter->setCount, 0);
    EXPECT_EQ (counter->ackCount, -1);
    EXPECT_FALSE (counter->request.isSet());
    // The name goes out twice, as 32 sets and as 32 writes, one for each character position. The
    // five letters of \"Stage\" are followed by 27 zeros.
    EXPECT_EQ (setsOf (*rig.editor, 9).size(), 32u);
    EXPECT_EQ (setsOf (*rig.editor, 0).size(), 32u);
    EXPECT_TRUE (rig.device.opQueryDeviceName.isActive()) << "\"Query device name\" is queued";

    // Anything but a readout sends nothing.
    rig.editor->sent.clear();
    PlainControl other;
    rig.editor->writeDeviceName (&other);
    EXPECT_TRUE (rig.editor->sent.empty());
}

// Reopening has to restore two things the user set up: which cabinet the picker is for, and the
// pin.
TEST (TQ5EffectEditorSpecial, FreshCabinetNamesReopenAnOpenPickerKeepingItsPin)
{
    Rig rig;
    rig.effects.addParameterValueString (62, 0xFFF0, "Old Name");
    rig.effects.addCabinetValueCode (0xFFF0, 0);
    rig.editor->selectBlock (blockOf (cabType), false);
    rig.editor->openCabinetPicker (0xFF01);
    rig.host.picker.setPinned (true);
    ASSERT_EQ (rig.host.picker.getStoredItems().size(), 1u);

    auto fresh = rig.effects.findParameterDefinition (62, 0xFFF0);
    ASSERT_NE (fresh, nullptr);
    // The name is changed in the definition itself, at index 0. The editor is told about it only
    // by the reopen call that follows.
    fresh->setValueString (0, "New Name");
    rig.editor->reopenCabinetPicker();
    EXPECT_TRUE (rig.host.picker.isPickerShowing());
    EXPECT_TRUE (rig.host.picker.isPinned());
    EXPECT_EQ (rig.editor->getCabinetPicker().controlId, 0xFF01);
    // Id 0xFF01 is the second cabinet's picker and uses bank parameter 1, where 0xFF00 uses 0.
    EXPECT_EQ (rig.editor->getCabinetPicker().bankParameter, 1);
    // Still one item: the list is rebuilt, not added to. The cabinet's name is in the item's sub
    // text, while its main text is the bank and number label.
    ASSERT_EQ (rig.host.picker.getStoredItems().size(), 1u);
    EXPECT_EQ (rig.host.picker.getStoredItems()[0].subText, "New Name");
}

TEST (TQ5EffectEditorSpecial, ACabinetsPickerFieldShowsItsNumberAndATypedNumberSetsTheSlot)
{
    // Our Cab page puts a number field on each of the first two cabinets; a
    // click on it opens the picker. Before, it stayed empty, and a number
    // typed into it went to the unit as a set of the editor's own id.
    Rig rig;
    const auto cab = blockOf (cabType);
    ParameterDefinition::Values range;
    // The maximum counts from 0, so 511 stands for 512 cabinets, the bank size checked below.
    range.maximum = 511.0f;
    range.displayScale = 1.0f;
    rig.effects.findOrAddEffectDefinition (cabType)->findOrAddParameter (4)->setValues (range);
    rig.editor->selectBlock (cab, false);
    auto* field = dynamic_cast<CabNumReadout*> (rig.control (0xFF00));
    ASSERT_NE (field, nullptr);

    // Only the leading number of the reply goes into the field; the digits later in the name are
    // ignored.
    rig.deliver (cab, 4, 0, "12 Greenback 4x12");
    EXPECT_EQ (field->getReadout()->getDisplayText(), "12");
    EXPECT_EQ (field->getBankSize(), 512);
    rig.deliver (cab, 4, 0, "");   // a reply without a number leaves the field alone
    EXPECT_EQ (field->getReadout()->getDisplayText(), "12");

    // The field counts from 1 and the unit from 0, so a typed 7 is sent as 6. A number past the
    // end is limited to the last slot: 9000 becomes 512 and is sent as 511.
    const struct { const char* typed; float sent; } cases[] = { { "7", 6.0f }, { "9000", 511.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        rig.editor->sent.clear();
        auto& readout = *field->getReadout();
        readout.setVisible (true);
        readout.showTextEditor();
        ASSERT_NE (readout.getCurrentTextEditor(), nullptr);
        // The text is set without a notification and then confirmed with Return, so the value is
        // committed once and one set is expected.
        readout.getCurrentTextEditor()->setText (c.typed, false);
        readout.getCurrentTextEditor()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return ! rig.editor->sent.empty(); }));
        ASSERT_EQ (rig.editor->sent.size(), 1u);
        EXPECT_EQ (rig.editor->sent[0].blockId, cab);
        // The set goes to the cabinet's real number parameter, 4, although the field itself is
        // bound to the editor's id 0xFF00.
        EXPECT_EQ (rig.editor->sent[0].parameterId, 4);
        EXPECT_EQ (rig.editor->sent[0].commandId, 9);
        EXPECT_FLOAT_EQ (rig.editor->sent[0].value, c.sent);
    }
}

TEST (TQ5EffectEditorSpecial, TheCabinetNumbersEditorKeepsTheFieldsDarkColours)
{
    // Typing a cabinet number opens a text editor over the field; without
    // colours of its own it came up white with black text.
    Rig rig;
    const auto cab = blockOf (cabType);
    rig.editor->selectBlock (cab, false);
    auto* field = dynamic_cast<CabNumReadout*> (rig.control (0xFF00));
    ASSERT_NE (field, nullptr);
    auto& readout = *field->getReadout();
    readout.setVisible (true);
    readout.showTextEditor();
    auto* editor = readout.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->setText ("12", false);

    const juce::Colour raised (0xff303136), text (0xffe8e8ea);
    EXPECT_EQ (editor->findColour (juce::TextEditor::backgroundColourId), raised);
    EXPECT_EQ (editor->findColour (juce::TextEditor::textColourId), text);
    // The snapshot covers the readout's own bounds, so its pixel coordinates match those of the
    // text editor's bounds in its parent.
    const auto image = readout.createComponentSnapshot (readout.getLocalBounds());
    const auto inEditor = editor->getBoundsInParent();
    // The text colour has a brightness of 234 / 255, about 0.92, so the typed digits stay below
    // the limit of 0.95 and only a near-white background is counted. The loops leave out the
    // outermost pixel on each side.
    int light = 0;
    for (int y = inEditor.getY() + 1; y < inEditor.getBottom() - 1; ++y)
        for (int x = inEditor.getX() + 1; x < inEditor.getRight() - 1; ++x)
            light += image.getPixelAt (x, y).getBrightness() > 0.95f ? 1 : 0;
    EXPECT_EQ (light, 0) << "pixels of a white field";
    EXPECT_EQ (image.getPixelAt (inEditor.getX() + 2, inEditor.getY() + 2), raised);
}
