// The effect editor's handling of the replies that shape its controls, end to
// end: the value strings and ranges a control asks for, the choice lists the
// editor rebuilds when the values they follow move at the unit, a user cabinet
// imported while the cabinet picker is open, and the Vosmer export report.
// The editor runs over our skin and layouts, the device manager with its
// threads and the simulated unit in process.
#include "support/CabBlock.h"
#include "editor/TQ5EffectEditorContent.h"

#include "editor/EditorSimRig.h"

#include "controls/QvDropDownCtrl.h"
#include "device/link/framing/SysExMessage.h"
#include "editor/EffectEditorHost.h"
#include "model/definitions/ParameterDefinition.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "support/PickerDriving.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

namespace
{
struct Host : EffectEditorHost
{
    PickerWindow* getPickerWindow() override { return &picker; }
    void showBubbleMessage (const juce::String& text, int milliseconds) override { bubbles.push_back ({ text, milliseconds }); }
    testsupport::PickerSkin skin;
    std::unique_ptr<PickerWindowComponent> shared = testsupport::makeSharedPicker (skin.skin);
    PickerWindowComponent& picker = *shared;
    std::vector<std::pair<juce::String, int>> bubbles;
};

constexpr int typePitch = 23, typeMultiDelay = 14, typeCab = 11;
constexpr int pitchTonic = 107, firstNote = 64, lastNote = 70;
constexpr int stringsRequest = 28;

struct EditorReplies : ::testing::Test, editortest::EditorSimRig
{
    void SetUp() override
    {
        ASSERT_TRUE (loadResources());
        ASSERT_TRUE (sim.connect());
        makeEditor (layouts);
        sim.unit.clearRequestLog();
    }

    void makeEditor (EffectLayoutManager& layoutManager)
    {
        ASSERT_TRUE (remakeEditor (editor, layoutManager, &host));
    }

    void TearDown() override { finish (editor); }

    void tickFor (int ms) { sim.tickUntil ([] { return false; }, ms); }

    /** Shows the first page of the shown block that has a control the test accepts. */
    bool showPageWith (const std::function<bool (VYXEffectParam&)>& accept)
    {
        for (int page = 0; page < EffectEditorContent::pageTabCount; ++page)
        {
            editor->showPageIndex (page);
            for (auto* control : editor->getPageControls())
                if (accept (*control))
                    return true;
        }
        return false;
    }

    QvDropDownCtrl* dropDownOf (juce::uint16 block, int parameter) const
    {
        return dynamic_cast<QvDropDownCtrl*> (editor->findControl (block, (juce::uint16) parameter));
    }

    /** Requests of a command for a block since the log was cleared, by parameter. */
    std::map<int, int> requestsOf (int command, int block) const
    {
        std::map<int, int> out;
        for (const auto& e : sim.unit.getRequestLog())
            if (e.isCommand && (int) e.command == command && (int) e.block == block)
                ++out[(int) e.parameter];
        return out;
    }

    /** The names of a drop-down's items, in order. */
    static juce::StringArray itemNames (const VYXPaintedDropDown& dropDown)
    {
        juce::StringArray names;
        for (int i = 0; i < dropDown.getItemCount(); ++i)
            if (const auto* item = dropDown.getItem (i))
                names.add (item->name);
        return names;
    }

    Host host;
    TQ5EffectLayoutManager ownLayouts; // a test's own layouts, kept past the editor
    std::unique_ptr<TQ5EffectEditorContent> editor;
};
} // namespace

TEST_F (EditorReplies, AMidiBlockReadoutAsksForItsStringsOncePerChangeAndTakesTheUnitsRange)
{
    const auto block = (juce::uint16) ID_MIDIBLOCK;
    // The definitions held say less than the unit does (a cache of other
    // firmware): the row's number readout ends at 63 until the unit's
    // answer is in.
    const juce::uint16 number = 128;
    auto definition = sim.effects.findParameterDefinition (block, number);
    ASSERT_NE (definition, nullptr);
    auto held = definition->getValues();
    const float unitTop = held.maximum;
    held.maximum = 63.0f;
    definition->setValues (held);

    editor->selectBlock (block, false);
    ASSERT_TRUE (showPageWith ([] (VYXEffectParam& c) { return c.getDynamicParamInfo(); }));
    juce::Array<VYXEffectParam*> dynamic;
    for (auto* control : editor->getPageControls())
        if (control->getDynamicParamInfo())
            dynamic.add (control);
    ASSERT_EQ (dynamic.size(), 16);
    auto* readout = editor->findControl (block, number);
    ASSERT_NE (readout, nullptr);
    ASSERT_FLOAT_EQ (readout->getRangeMax(), 63.0f * held.displayScale);

    // The range follows the unit's answer in place, on the page as built.
    sim.unit.clearRequestLog();
    EXPECT_TRUE (sim.tickUntil ([&] { return std::abs (readout->getRangeMax() - unitTop * held.displayScale) < 1e-4f; }, 10000))
        << readout->getRangeMax();
    EXPECT_EQ (editor->findControl (block, number), readout) << "no rebuild";

    // Ten seconds without a change: each readout asked once, not every 3 s.
    tickFor (10000);
    const auto asked = requestsOf (stringsRequest, block);
    for (auto* control : dynamic)
    {
        const auto it = asked.find ((int) control->getParameterId());
        EXPECT_EQ (it != asked.end() ? it->second : 0, 1) << control->getParameterId();
    }

    // A row's type changes at the unit: its block's strings are asked for again, once.
    sim.unit.clearRequestLog();
    sim.unit.frontPanelSetParameter (block, 0, 1.0f);
    EXPECT_TRUE (sim.tickUntil ([&] { return (int) requestsOf (stringsRequest, block).size() == dynamic.size(); }, 10000));
    tickFor (3500);
    for (const auto& [parameter, count] : requestsOf (stringsRequest, block))
        EXPECT_EQ (count, 1) << parameter;
}

TEST_F (EditorReplies, ATonicChangeAtTheUnitRebuildsTheSevenNoteListsKeepingTheirValues)
{
    const auto block = (juce::uint16) firstBlockOfType (typePitch);
    // Each note n semitones above the tonic: 2 .. 8.
    for (int p = firstNote; p <= lastNote; ++p)
        sim.unit.frontPanelSetParameter (block, p, (float) (p - firstNote + 2));
    sim.unit.frontPanelSetParameter (block, pitchTonic, 0.0f); // C
    editor->selectBlock (block, false);
    ASSERT_TRUE (showPageWith ([] (VYXEffectParam& c) { return c.getParameterId() == firstNote; }));
    for (int p = firstNote; p <= lastNote; ++p)
        ASSERT_NE (dropDownOf (block, p), nullptr) << p;

    auto shows = [&] (int p, const juce::String& text) {
        auto* d = dropDownOf (block, p);
        return d != nullptr && d->getSelectedItemText() == text;
    };
    ASSERT_TRUE (sim.tickUntil ([&] { return shows (firstNote, "D") && shows (lastNote, "G#"); }, 10000));

    // A tonic of F#: every list starts there, and each note keeps its interval.
    sim.unit.frontPanelSetParameter (block, pitchTonic, 6.0f);
    const char* const fromFSharp[] = { "F#", "G", "G#", "A", "A#", "B", "C", "C#", "D", "D#", "E", "F" };
    EXPECT_TRUE (sim.tickUntil ([&] {
        for (int p = firstNote; p <= lastNote; ++p)
            if (itemNames (*dropDownOf (block, p))[0] != "F#")
                return false;
        return true;
    }, 10000));
    for (int p = firstNote; p <= lastNote; ++p)
    {
        auto* d = dropDownOf (block, p);
        EXPECT_EQ (itemNames (*d), juce::StringArray (fromFSharp, 12)) << p;
        EXPECT_EQ (d->getShownItemValue(), p - firstNote + 2) << p;
        EXPECT_EQ (d->getSelectedItemText(), fromFSharp[p - firstNote + 2]) << p;
        EXPECT_EQ (d->getPicker(), &host.picker) << p;
    }
}

TEST_F (EditorReplies, AMultiDelaysFeedbackSendAndReturnListsAreRebuiltTogether)
{
    // Our layouts show these as knobs: a page of the test's own makes them lists.
    ownLayouts.registerNameTables();
    auto doc = juce::parseXML (juce::String (R"(<CONFIG name="TQ5-Edit" version="1"><EffectLayouts>
      <EditorControls name="MultiDelay"><EffectVariants><EffectVariant name="Standard">
        <Page name="Main" pageNum="0" layout="LAYOUT_MIXER1"><Parameters><Row>
          <EditorControl type="dropdown1" name="Send" parameterName="MULTITAP_FBKSEND" col="0"/>
          <EditorControl type="dropdown1" name="Return" parameterName="MULTITAP_FBKRET" col="1"/>
        </Row></Parameters></Page>
      </EffectVariant></EffectVariants></EditorControls></EffectLayouts></CONFIG>)"));
    ownLayouts.loadLayouts (doc.get());
    makeEditor (ownLayouts);

    const auto block = (juce::uint16) firstBlockOfType (typeMultiDelay);
    sim.unit.frontPanelSetParameter (block, 60, 2.0f);
    editor->selectBlock (block, false);
    auto* send = dropDownOf (block, 59);
    auto* ret = dropDownOf (block, 60);
    ASSERT_NE (send, nullptr);
    ASSERT_NE (ret, nullptr);
    ASSERT_TRUE (sim.tickUntil ([&] { return ret->getShownIndex() >= 0 && send->getShownIndex() >= 0; }, 10000));
    // Until the build's reads are in, however late a loaded machine lets them go.
    ASSERT_TRUE (sim.tickUntil ([&] { return editor->getPendingRequests().isEmpty() && editor->getDueReadCount() == 0; }, 10000));
    tickFor (500);
    const int before = ret->getItemCount();
    ASSERT_GT (before, 3);
    const int shownBefore = ret->getShownIndex() >= 0 ? ret->getShownItemValue() : -1;

    // The return's definition narrows (its strings were read again); only
    // a change of the send rebuilds the return's list with it.
    auto definition = sim.effects.findParameterDefinition (block, 60);
    ASSERT_NE (definition, nullptr);
    auto values = definition->getValues();
    values.maximum = values.minimum + 3.0f;
    definition->setValues (values);
    tickFor (500);
    ASSERT_EQ (ret->getItemCount(), before) << "nothing moved yet";

    sim.unit.frontPanelSetParameter (block, 59, 3.0f);
    EXPECT_TRUE (sim.tickUntil ([&] { return ret->getItemCount() == 4; }, 10000)) << ret->getItemCount();
    EXPECT_EQ (ret->getShownIndex() >= 0 ? ret->getShownItemValue() : -1, shownBefore) << "the shown value is kept";
    EXPECT_EQ (ret->getPicker(), &host.picker);
}

TEST_F (EditorReplies, AUserCabinetImportedWhileThePickerIsOpenEndsWithThePickerBackAndTheCabReadAgain)
{
    const auto cab = (juce::uint16) firstBlockOfType (typeCab);
    editor->selectBlock (cab, false);
    editor->openCabinetPicker (0xFF00);
    ASSERT_TRUE (host.picker.isPickerShowing());
    host.picker.setPinned (true);
    ASSERT_TRUE (sim.tickUntil ([&] { return sim.idle(); }, 10000));

    sim.unit.clearRequestLog();
    const int finished = sim.countEvents (82);
    ASSERT_TRUE (sim.manager.importUserCab (2, 4, testsupport::cabBlock ("Studio 412")));
    ASSERT_TRUE (sim.tickUntil ([&] { return sim.countEvents (82) > finished; }, 30000));

    EXPECT_TRUE (host.picker.isPickerShowing()) << "the picker is back";
    EXPECT_FALSE (host.picker.isPinned()) << "opened afresh: its pin is not kept";
    EXPECT_EQ (editor->getCabinetPicker().controlId, 0xFF00);
    EXPECT_TRUE (editor->isEditorEnabled());
    // The Cab block is read again: the unit sends its values.
    EXPECT_TRUE (sim.tickUntil ([&] { return sim.unit.countRequests (OP_COMMAND, 86) > 0; }, 10000));
    bool refreshed = false;
    for (const auto& e : sim.unit.getRequestLog())
        refreshed = refreshed || (e.isCommand && e.command == 86 && e.block == cab && ! e.refused);
    EXPECT_TRUE (refreshed);
}

TEST_F (EditorReplies, EachVosmerExportStatusGivesItsText)
{
    struct Case { int status; const char* text; };
    const Case cases[] = {
        { 0, "Vosmer successfully exported." },
        { 1, "Error: Vosmer Export encountered an invalid message." },
        { 2, "Error: Vosmer Export encountered an invalid id." },
        { 3, "Error: Vosmer Export encountered an invalid parameter." },
        { 4, "Error: Vosmer Export encountered an invalid value." },
        { 5, "Error: Vosmer Export encountered an invalid argument." },
        { 6, "Error: Vosmer Export encountered a function failure." },
        { 7, "Error: Vosmer Export failed due to excessive CPU." },
        { 8, "Error: Vosmer Export encountered unknown error (8)." },
        { -3, "Error: Vosmer Export encountered unknown error (-3)." },
    };
    for (const auto& c : cases)
    {
        sim.alerts.clear();
        host.bubbles.clear();
        editor->onCommand81Reply (c.status);
        const auto shown = sim.alerts.shown();
        if (c.status == 0)
        {
            EXPECT_TRUE (shown.empty());
            ASSERT_EQ (host.bubbles.size(), 1u);
            EXPECT_EQ (host.bubbles[0].first, c.text);
            EXPECT_EQ (host.bubbles[0].second, 3000);
            continue;
        }
        EXPECT_TRUE (host.bubbles.empty()) << c.status;
        ASSERT_EQ (shown.size(), 1u) << c.status;
        EXPECT_EQ (shown[0].title, "Vosmer Export");
        EXPECT_EQ (shown[0].message, c.text);
        EXPECT_EQ (shown[0].icon, platform::AlertService::Icon::warning);
        EXPECT_EQ (shown[0].buttons, juce::StringArray ("OK"));
    }
}
