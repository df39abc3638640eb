/*
 * Drives the effect editor without a unit or a window and checks what it shows. Rig loads the
 * skin, layouts and managers, builds the editor over a stub window and gives it firmware 8.00. A
 * test then puts data in by one of three ways: the value cache, a published status that poll()
 * reads, or a reply handed straight to the editor. selectBlock and the page calls build tabs and
 * controls, whose state is read back through the editor's getters. PageWalk goes through the
 * visible tabs of the block types on two firmwares, for the tests that check the layout documents
 * as a whole.
 */
#include "editor/TQ5EffectEditorContent.h"

#include "editor/EditorResources.h"

#include "settings/TrevGlobalConfiguration.h"
#include "controls/TQ5ControlManager.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "editor/EffectEditorHost.h"
#include "grid/globalblock/GlobalBlockCtrl.h"
#include "device/state/manager/DeviceStatus.h"
#include "model/definitions/TQ5EffectManager.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXRotaryKnob.h"
#include "model/layouts/EffectEditorControls.h"
#include "model/layouts/EffectPage.h"
#include "model/layouts/EffectVariant.h"
#include "model/layouts/LayoutDocuments.h"
#include "model/layouts/QvPageLayout.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/vocabulary/ParameterNameTables.h"
#include "platform/AlertService.h"
#include "sim/SimParameterDefinitions.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedDropDown.h"
#include "WidgetTestSupport.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
// These are block types, not block ids. selectBlock and the value cache take ids, so the tests
// turn a type into an id with blockOf first, while getRememberedPage and selectorParametersOf take
// the type itself.
constexpr int ampType = 10, cabType = 11;

/** The window around the editor as far as the tests drive it. */
struct WindowHost : EffectEditorHost
{
    // The answers are plain fields that a test sets directly; the editor asks again on a poll, so
    // a change to perform shows after the next poll() and not at once.
    bool isEditorCovered() const override { return covered; }
    bool isPerformViewShown() const override { return perform; }
    void performCommand (int id) override { commands.push_back (id); }
    bool covered = false, perform = false;
    // Command ids in the order the editor issued them, so a test can compare the whole sequence
    // and also notice an extra command.
    std::vector<int> commands;
};

/** The editor over our skin, our layout documents (or a document of the
    test's own) and the simulated unit's definitions. */
struct Rig : editortest::EditorResources
{
    // The resources and the amp setting are in place before the editor is built over them, and the
    // unit's identity is given before the editor is told it is connected. Tests that need another
    // firmware call firmware() again before they select a block.
    explicit Rig (const char* ownLayout = nullptr, bool ampIdeal = false)
    {
        // The result is not checked here. skinLoaded keeps it, and the first test asserts on it.
        load (ownLayout);
        settings.defaultAmpIdeal = ampIdeal;
        editor = std::make_unique<TQ5EffectEditorContent> (services(), &host);
        firmware (8, 0);
        editor->setConnected (true);
    }

    // The model stays 17 whatever the firmware, so a rig varies by version alone; rules that
    // depend on the model are tested through selectorParametersOf, which takes it as an argument.
    void firmware (juce::uint32 major, juce::uint32 minor)
    {
        DeviceInfo info;
        info.firmwareMajor = major;
        info.firmwareMinor = minor;
        info.model = 17;
        editor->setUnitIdentity (info);
    }

    /** Caches an integer value of a block's parameter on channel 0. */
    void cache (int block, int parameter, int value, const juce::String& text = {})
    {
        // The normalised value keeps its default. Page and visibility rules fed through here go by
        // the integer or by the text, so a test for a rule on text has to pass the text too.
        ParamValue v;
        v.blockId = (juce::uint16) block;
        v.parameterId = (juce::uint16) parameter;
        v.intValue = value;
        v.displayText = text;
        effects.storeParameterValue (0, v);
    }

    // Hidden tabs are left out, so an index into the result is a position among the visible tabs
    // and not a slot. With pages in slots 0 and 2, the text of tab 2 is at index 1.
    juce::StringArray tabTexts() const
    {
        juce::StringArray texts;
        for (int i = 0; i < EffectEditorContent::pageTabCount; ++i)
            if (auto* tab = editor->getPageTab (i); tab != nullptr && tab->isVisible())
                texts.add (tab->getText());
        return texts;
    }

    platform::ScriptedAlertService alerts;
    WindowHost host;
    // Declared after the host, in a struct derived from the resources, so it is destroyed before
    // the host and the managers it holds pointers to. Moving it above the host would turn that
    // order round.
    std::unique_ptr<TQ5EffectEditorContent> editor;
    // A member and not a local of publish(), because the device manager is given its address.
    PollingPublishArea published;

    /** What the polling thread would have published, copied in as a tick does. */
    void publish (const DeviceStatus* status, std::vector<BlockState> blocks = {})
    {
        // A null status clears the valid flag and leaves the bytes of an earlier publish where
        // they are, so the flag is what tells whether they count.
        published.publishedStatusValid = status != nullptr;
        if (status != nullptr)
            published.publishedStatus = *status;
        // Replaced on each call: publishing without blocks leaves no block states behind from the
        // call before. The status is copied as well, so callers can pass locals.
        published.publishedBlockStates = std::move (blocks);
        // The copy takes no arguments and works from what the manager has been told, so the area
        // is set and the results are enabled before it is asked for.
        device.setPollingPublishArea (&published);
        device.setPollingResultsEnabled (true);
        device.copyPollingResults();
    }
};

// Meant for types that have a block. The cast would turn a result of -1 into 65535, which is why
// PageWalk calls firstBlockOfType itself and tests the sign before it narrows.
juce::uint16 blockOf (int type) { return (juce::uint16) firstBlockOfType (type); }

// A Chorus set (type 16) with pages in slots 0 and 2 only, unnamed, and two
// alternatives for slot 1 chosen by CHORUS_TYPE's value.
const char* twoSlotLayout = R"(<CONFIG name="TQ5-Edit" version="1"><EffectLayouts>
  <EditorControls name="Chorus"><EffectVariants><EffectVariant name="Standard">
    <Page pageNum="0" layout="LAYOUT_MIXER1"/>
    <Page pageNum="2" layout="LAYOUT_MIXER1"/>
  </EffectVariant></EffectVariants></EditorControls>
  <EditorControls name="Flanger"><EffectVariants><EffectVariant name="Standard">
    <Page name="Main" pageNum="0" layout="LAYOUT_MIXER1"/>
    <Page name="Odd" pageNum="1" layout="LAYOUT_MIXER1" parameterName="FLANGER_TYPE" value="1,3"/>
    <Page name="Even" pageNum="1" layout="LAYOUT_MIXER1" parameterName="FLANGER_TYPE" value="0,2"/>
    <Page name="Third" pageNum="2" layout="LAYOUT_MIXER1"/>
    <Page name="Fourth" pageNum="3" layout="LAYOUT_MIXER1"/>
  </EffectVariant></EffectVariants></EditorControls>
</EffectLayouts></CONFIG>)";
} // namespace

TEST (EffectEditorContent, ReadsTheFourteenPageLayoutsAndKeepsTheFirstOfAnId)
{
    Rig rig;
    ASSERT_TRUE (rig.skinLoaded);
    EXPECT_EQ (rig.layouts.getPageLayouts().size(), 14);
    for (int id = 1; id <= 14; ++id)
        EXPECT_NE (rig.layouts.findPageLayout (id), nullptr) << id;

    // The cast gives null both when id 6 is missing and when it is a layout of another class, so
    // the assertion after it covers both before the fields are read.
    auto* mixer3 = dynamic_cast<QvPageLayout*> (rig.layouts.findPageLayout (6));
    ASSERT_NE (mixer3, nullptr);
    EXPECT_EQ (mixer3->mixerSpacingY, 127);
    EXPECT_EQ (mixer3->killDryX, 1020);
    EXPECT_EQ (mixer3->killDryY, 360);

    // A second reading of the same skin adds nothing and leaves the first layouts.
    auto* first = rig.layouts.findPageLayout (1);
    // The address of layout 1 was taken before this second reading. Comparing addresses shows that
    // the object itself was kept; the count of 14 alone would also hold if an entry had been
    // replaced.
    rig.editor->readSkin();
    EXPECT_EQ (rig.layouts.getPageLayouts().size(), 14);
    EXPECT_EQ (rig.layouts.findPageLayout (1), first);

    // An unknown name reads as id 0.
    auto e = juce::parseXML ("<PageLayout name=\"LAYOUT_NOPE\" parametersX=\"7\" btnBypassPosition=\"3;4\"/>");
    // The position attribute is split at the semicolon, x first: "3;4" gives bypassX 3 and bypassY
    // 4. A null element gives a null layout, unlike an unknown name, which still gives a layout
    // with its fields read.
    auto layout = rig.editor->readPageLayout (e.get());
    ASSERT_NE (layout, nullptr);
    EXPECT_EQ (layout->id, 0);
    EXPECT_EQ (layout->parametersX, 7);
    EXPECT_EQ (layout->bypassX, 3);
    EXPECT_EQ (layout->bypassY, 4);
    EXPECT_EQ (rig.editor->readPageLayout (nullptr), nullptr);
}

TEST (EffectEditorContent, WithoutABlockShowsTheNamesAndNoHeader)
{
    Rig rig;
    // Block id 0 stands for no block. The preset and scene names stay up because they belong to
    // the preset and not to a block; index 7 is the last of the eight scenes.
    rig.editor->selectBlock (0, true);
    EXPECT_TRUE (rig.editor->getInstructionsLabel()->isVisible());
    EXPECT_TRUE (rig.editor->getPresetNameLabel()->isVisible());
    EXPECT_TRUE (rig.editor->getSceneNameLabel (7)->isVisible());
    EXPECT_FALSE (rig.editor->getBlockNameLabel()->isVisible());
    EXPECT_FALSE (rig.editor->getTypeDropDown()->isVisible());
    EXPECT_EQ (rig.editor->countVisibleTabs(), 0);

    // A shunt counts as a block, so its name takes the place of the instructions, but it has no
    // selector. 0xFFFF is the id that means no parameter.
    rig.editor->selectBlock (1030, true);
    EXPECT_EQ (rig.editor->getBlockNameLabel()->getText(), "Shunt");
    EXPECT_EQ (rig.editor->getTypeParameterId(), 0xFFFF);
    EXPECT_EQ (rig.editor->getVariantParameterId(), 0xFFFF);
    EXPECT_FALSE (rig.editor->getInstructionsLabel()->isVisible());
}

TEST (EffectEditorContent, AmpShowsItsHeaderTypeListAndToneTabFromFirmware503)
{
    // 5.03 and 5.02 lie on either side of the change, so a comparison that is off by one minor
    // version fails here. 8.00 checks that a smaller minor number does not count against a larger
    // major one.
    struct Case { juce::uint32 major, minor; const char* firstTab; };
    for (auto c : { Case { 5, 3, "Tone" }, Case { 8, 0, "Tone" }, Case { 5, 2, "Amp" } })
    {
        Rig rig;
        // Replaces the 8.00 that the rig's constructor set. It has to come before the selection,
        // since the tabs are read straight after that.
        rig.firmware (c.major, c.minor);
        rig.editor->selectBlock (blockOf (ampType), false);
        EXPECT_TRUE (rig.editor->getBlockNameLabel()->isVisible());
        EXPECT_EQ (rig.editor->getBlockNameLabel()->getText(), "Amp");
        EXPECT_TRUE (rig.editor->getTypeDropDown()->isVisible());
        EXPECT_EQ (rig.editor->getTypeParameterId(), 6); // DISTORT_TYPE
        ASSERT_GT (rig.tabTexts().size(), 1);
        EXPECT_EQ (rig.tabTexts()[0], c.firstTab) << c.major << "." << c.minor;
        EXPECT_TRUE (rig.editor->isPageFrameShown());
    }
}

TEST (EffectEditorContent, UnnamedPagesInSlotsZeroAndTwoReadPageOneAndPageTwo)
{
    Rig rig (twoSlotLayout);
    // An unnamed page is captioned by its place among the shown tabs: the page in slot 2 is the
    // second one and reads "Page 2", not "Page 3". The tabs keep their slots all the same, so tab
    // 1 stays hidden between them.
    rig.editor->selectBlock (blockOf (16), false);
    EXPECT_EQ (rig.tabTexts(), juce::StringArray ({ "Page 1", "Page 2" }));
    EXPECT_TRUE (rig.editor->getPageTab (0)->isVisible());
    EXPECT_FALSE (rig.editor->getPageTab (1)->isVisible());
    EXPECT_TRUE (rig.editor->getPageTab (2)->isVisible());
}

TEST (EffectEditorContent, ASlotShowsTheFirstAlternativeWhoseValuesHoldTheCachedValue)
{
    // Value 3 is in the list "1,3" and gives Odd, 2 is in "0,2" and gives Even. 9 is in neither
    // list, so the slot has no page; a null name stands for that hidden tab.
    struct Case { int value; const char* slot1; };
    for (auto c : { Case { 3, "Odd" }, Case { 2, "Even" }, Case { 9, nullptr } })
    {
        Rig rig (twoSlotLayout);
        const auto flanger = blockOf (17);
        // Cached before the selection, because the tabs are checked right after it, without a poll
        // in between.
        rig.cache (flanger, ParameterNameTables::resolveParameterName (17, "FLANGER_TYPE"), c.value);
        rig.editor->selectBlock (flanger, false);
        if (c.slot1 != nullptr)
            EXPECT_EQ (rig.editor->getPageTab (1)->getText(), c.slot1);
        else
            EXPECT_FALSE (rig.editor->getPageTab (1)->isVisible());
    }
}

TEST (EffectEditorContent, ARememberedTabIsRestoredAndStepsWrapBothWays)
{
    Rig rig (twoSlotLayout);
    const auto flanger = blockOf (17);
    // Value 1 is in "1,3", so slot 1 shows Odd and all four slots are filled. The wrapping below
    // depends on that count: with slot 1 empty there would be three tabs.
    rig.cache (flanger, ParameterNameTables::resolveParameterName (17, "FLANGER_TYPE"), 1);
    rig.editor->selectBlock (flanger, false);
    ASSERT_EQ (rig.editor->countVisibleTabs(), 4);

    ASSERT_TRUE (rig.editor->showPageIndex (3));
    EXPECT_EQ (rig.editor->getShownPage()->name, "Fourth");

    // Another type in between makes the editor build the Flanger afresh; selecting the shown block
    // again would just repaint it. The page is remembered by type, so 17 still has 3 after type 16
    // was shown.
    rig.editor->selectBlock (blockOf (16), false); // another type
    rig.editor->selectBlock (flanger, false);
    EXPECT_EQ (rig.editor->getRememberedPage (17), 3);
    EXPECT_EQ (rig.editor->getShownPage()->name, "Fourth");
    EXPECT_TRUE (rig.editor->getPageTab (3)->isSelected());

    // One before the first tab wraps to the last. With four tabs, -1 means index 3 and 4 means
    // index 0, and both calls report success.
    ASSERT_TRUE (rig.editor->showPageIndex (-1));
    EXPECT_EQ (rig.editor->getShownPage()->name, "Fourth");
    ASSERT_TRUE (rig.editor->showPageIndex (4));
    EXPECT_EQ (rig.editor->getShownPage()->name, "Main");
    // The steps start from Main at index 0, so going back wraps to Fourth at 3 and going forward
    // from there wraps to Main again.
    rig.editor->stepPage (false);
    EXPECT_EQ (rig.editor->getShownPage()->name, "Fourth");
    rig.editor->stepPage (true);
    EXPECT_EQ (rig.editor->getShownPage()->name, "Main");

    // A remembered tab beyond what the variant shows falls back to the first.
    rig.editor->setRememberedPage (16, 3);
    // Type 16 has pages in slots 0 and 2, so there is nothing at 3. The fallback is also written
    // back: the remembered page itself reads 0 afterwards, not the stale 3.
    rig.editor->selectBlock (blockOf (16), false);
    EXPECT_EQ (rig.editor->getRememberedPage (16), 0);
}

TEST (EffectEditorContent, DefaultAmpIdealRemembersTheAmpsSecondPage)
{
    // Remembered pages are counted from 0, so the amp's second page is 1. The setting belongs to a
    // rig, so each value gets a rig of its own.
    Rig plain;
    EXPECT_EQ (plain.editor->getRememberedPage (ampType), 0);
    Rig ideal (nullptr, true);
    EXPECT_EQ (ideal.editor->getRememberedPage (ampType), 1);
    ideal.editor->selectBlock (blockOf (ampType), false);
    EXPECT_TRUE (ideal.editor->getPageTab (1)->isSelected());
}

TEST (TQ5EffectEditorContent, SelectorParametersFollowTypeModelAndFirmware)
{
    // t is the block's type parameter as passed in. The last two columns are the parameters that
    // should fill the type drop-down and choose the variant; they can differ, as for type 14 on
    // 4.02, where the first is 114 and the second 0.
    struct Case { int type, t, model; juce::uint32 major, minor; int typeParameter, variantParameter; };
    // Versions compare by major number first: type 15 on 3.99 is still below 4.02 despite its
    // larger minor number. For the cabinet the model counts too, as model 16 has no type drop-down
    // even on 9.00. A t of -1 comes out as 0xFFFF.
    const Case cases[] = {
        { cabType, 31, 17, 6, 5, 0xFFFF, 31 },   // no type drop-down on 6.x
        { cabType, 31, 17, 7, 0, 31, 31 },
        { cabType, 31, 16, 9, 0, 0xFFFF, 31 },
        { 14, 3, 17, 4, 2, 114, 0 },              // Multi Delay from 4.02
        { 14, 3, 17, 4, 1, 3, 3 },
        { 15, 3, 17, 5, 0, 90, 0 },               // Plex Delay from 4.02
        { 15, 3, 17, 3, 99, 3, 3 },
        { 33, 0, 17, 9, 9, 0xFFFF, 0 },           // MegaTap from 10
        { 33, 0, 17, 10, 0, 0, 0 },
        { 35, 0, 17, 1, 1, 0xFFFF, 0 },           // GateExpander: none on 1.00 and 1.01
        { 35, 0, 17, 1, 0, 0xFFFF, 0 },
        { 35, 0, 17, 1, 2, 0, 0 },
        { ampType, 6, 17, 1, 0, 6, 6 },
        { 16, -1, 17, 8, 0, 0xFFFF, 0xFFFF },     // no selector
    };
    for (const auto& c : cases)
    {
        // Both start at 1, a value that no case expects, so an output the function leaves
        // unwritten shows up as a failure.
        juce::uint16 typeParameter = 1, variantParameter = 1;
        TQ5EffectEditorContent::selectorParametersOf (c.type, c.t, c.model, c.major, c.minor, typeParameter, variantParameter);
        EXPECT_EQ (typeParameter, c.typeParameter) << c.type << " on " << c.major << "." << c.minor;
        EXPECT_EQ (variantParameter, c.variantParameter) << c.type << " on " << c.major << "." << c.minor;
    }
}

TEST (TQ5EffectEditorContent, CabOnFirmwareSixHasNoTypeDropDownButPicksItsVariantByMode)
{
    Rig rig;
    // The two selectors part here: the type parameter is withheld, yet the mode parameter still
    // picks a variant. The visible tabs counted below show that a variant was found.
    rig.firmware (6, 3);
    rig.editor->selectBlock (blockOf (cabType), false);
    EXPECT_FALSE (rig.editor->getTypeDropDown()->isVisible());
    EXPECT_EQ (rig.editor->getVariantParameterId(), 31); // CABINET_MODE
    EXPECT_GT (rig.editor->countVisibleTabs(), 0);

    Rig seven;
    seven.firmware (7, 0);
    seven.editor->selectBlock (blockOf (cabType), false);
    EXPECT_TRUE (seven.editor->getTypeDropDown()->isVisible());
}

TEST (TQ5EffectEditorContent, SelectingTheShownBlockAgainOnlyRepaints)
{
    Rig rig;
    const auto amp = blockOf (ampType);
    rig.editor->selectBlock (amp, false);
    // A page other than the first is shown before the block is selected again, so a fall back to
    // the first tab would be seen. The page's address and the number of controls are then compared
    // with what was there before.
    ASSERT_TRUE (rig.editor->showPageIndex (2));
    const auto* page = rig.editor->getShownPage();
    const int controls = rig.editor->getPageControls().size();
    rig.editor->selectBlock (amp, true);
    EXPECT_EQ (rig.editor->getShownPage(), page);
    EXPECT_EQ (rig.editor->getPageControls().size(), controls);
}

TEST (EffectEditorContent, AControlWithAControllingParameterWaitsForItsValue)
{
    const char* layout = R"(<CONFIG name="TQ5-Edit" version="1"><EffectLayouts>
      <EditorControls name="Chorus"><EffectVariants><EffectVariant name="Standard">
        <Page name="Main" layout="LAYOUT_MIXER1"><Parameters><Row>
          <EditorControl type="knob" name="Rate" parameterName="CHORUS_RATE" controllingParamName="CHORUS_TYPE" controllingParamValue="2, 4"/>
          <EditorControl type="knob" name="Depth" parameterName="CHORUS_DEPTH" controllingParamName="CHORUS_TYPE" controllingParamStrValue="Dim, Tri"/>
          <EditorControl type="knob" name="Mix" parameterName="CHORUS_MIX"/>
        </Row></Parameters></Page>
      </EffectVariant></EffectVariants></EditorControls>
    </EffectLayouts></CONFIG>)";
    // A value of -1 means that nothing is cached, so both conditional knobs stay hidden. rate and
    // depth are the visibility expected of the knob bound to the list of integers and of the one
    // bound to the list of texts.
    struct Case { int value; const char* text; bool rate, depth; };
    // Rate needs 2 or 4, Depth a text that contains "Dim" or "Tri", so "Dimension 3" shows Depth
    // while its value 3 keeps Rate hidden. 0x10004 counts as 4 because the low 16 bits are
    // compared.
    const Case cases[] = { { -1, "", false, false }, { 2, "Analog", true, false }, { 3, "Dimension 3", false, true },
                           { 4, "Tri Chorus", true, true }, { 0x10004, "x", true, false } };
    for (const auto& c : cases)
    {
        Rig rig (layout);
        const auto chorus = blockOf (16);
        const int typeId = ParameterNameTables::resolveParameterName (16, "CHORUS_TYPE");
        if (c.value >= 0)
            rig.cache (chorus, typeId, c.value, c.text);
        rig.editor->selectBlock (chorus, false);
        // The control is cast across to juce::Component to ask for its visibility. The cast gives
        // null when the control was not found, which the assertions below catch before anything is
        // read.
        auto* rate = dynamic_cast<juce::Component*> (rig.editor->findControl (chorus, (juce::uint16) ParameterNameTables::resolveParameterName (16, "CHORUS_RATE")));
        auto* depth = dynamic_cast<juce::Component*> (rig.editor->findControl (chorus, (juce::uint16) ParameterNameTables::resolveParameterName (16, "CHORUS_DEPTH")));
        auto* mix = dynamic_cast<juce::Component*> (rig.editor->findControl (chorus, (juce::uint16) ParameterNameTables::resolveParameterName (16, "CHORUS_MIX")));
        ASSERT_NE (rate, nullptr);
        ASSERT_NE (depth, nullptr);
        ASSERT_NE (mix, nullptr);
        // The rule is applied to the controls directly, so the result does not depend on a poll
        // having run.
        for (auto* control : rig.editor->getPageControls())
            rig.editor->applyControlVisibility (control);
        EXPECT_EQ (rate->isVisible(), c.rate) << c.value;
        EXPECT_EQ (depth->isVisible(), c.depth) << c.text;
        EXPECT_TRUE (mix->isVisible());
    }
}

TEST (EffectEditorContent, PresetAndSceneNamesTakeThirtyOnePrintableCharacters)
{
    Rig rig;
    for (auto* label : { rig.editor->getPresetNameLabel(), rig.editor->getSceneNameLabel (0), rig.editor->getSceneNameLabel (7) })
    {
        // The same limits hold for the preset's name and for the scene names; the first and the
        // last scene stand for the eight.
        ASSERT_NE (label, nullptr);
        EXPECT_TRUE (label->isEditableOnDoubleClick());
        // The label makes its text editor on this call; before it getCurrentTextEditor would
        // return null.
        label->showEditor();
        auto* editor = label->getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        // The accented letter and the tab are dropped and the spaces kept, which leaves "Crunch
        // Lead " with 12 characters. Of the 40 letters x, 19 then fit, as 12 + 19 = 31.
        editor->insertTextAtCaret (juce::String::fromUTF8 ("Crunch \xc3\xa9\tLead ") + juce::String::repeatedString ("x", 40));
        EXPECT_EQ (editor->getText(), "Crunch Lead " + juce::String::repeatedString ("x", 19));
        // Passing true throws the typed text away, so the label's own text is not changed by the
        // check.
        label->hideEditor (true);
    }
}

namespace
{
/** Every block type our layouts describe, with the firmware of each
    variant generation (the Amp's pages differ before and from 8.00). */
struct PageWalk
{
    struct Missing { juce::String where; };

    // The visitor gets the live rig with the page already built and can read its controls. It must
    // leave the selected block alone, because the loop goes on with that block's remaining tabs.
    template <typename Visit>
    static void run (Visit&& visit)
    {
        const juce::uint32 firmwares[][2] = { { 7, 0 }, { 8, 0 } };
        for (auto& fw : firmwares)
        {
            // A rig for each firmware, so no remembered page or cached value carries over from one
            // generation to the next.
            Rig rig;
            rig.firmware (fw[0], fw[1]);
            for (int type = 1; type <= 58; ++type)
            {
                const auto block = firstBlockOfType (type);
                // Type numbers have gaps. A type without a block cannot be selected and one
                // without a layout has no pages, so both are passed over; the sign is tested here,
                // before the id is narrowed.
                if (block <= 0 || rig.layouts.findEffectLayout (type) == nullptr)
                    continue;
                // Clears the previous type's page, so every type is built from the same empty
                // state.
                rig.editor->selectBlock (0, false);
                rig.editor->selectBlock ((juce::uint16) block, false);
                for (int slot = 0; slot < EffectEditorContent::pageTabCount; ++slot)
                {
                    // Asked for again in each round, since showing a page comes between the
                    // rounds. Slots the variant leaves empty are skipped and do not end the loop:
                    // a block can use slots 0 and 2 without 1.
                    auto* tab = rig.editor->getPageTab (slot);
                    if (tab == nullptr || ! tab->isVisible())
                        continue;
                    rig.editor->showPage (tab);
                    visit (rig, type, *rig.editor->getShownPage());
                }
            }
        }
    }
};

// Ids from 0xFF00 up and ids past the end of the block's own parameters have no definition in the
// unit. A block with 100 parameters has ids 0 to 99, so 100 is already the editor's.
bool editorSideId (int type, int parameterId)
{
    return parameterId >= 0xFF00 || parameterId >= parameterCountOfBlock (firstBlockOfType (type));
}
} // namespace

TEST (EffectEditorPages, EveryControlOfEveryPageIsBoundToADefinitionOfTheUnit)
{
    const auto& unit = sim::SimParameterDefinitions::get();
    int pages = 0, controls = 0;
    PageWalk::run ([&] (Rig& rig, int type, const EffectPage& page) {
        ++pages;
        for (auto* control : rig.editor->getPageControls())
        {
            const int id = control->getParameterId();
            const auto block = control->getBlockId();
            // An assertion in the visitor returns from the visitor alone, so after a failure the
            // walk goes on with the next page.
            ASSERT_NE (dynamic_cast<juce::Component*> (control)->getParentComponent(), nullptr);
            // 0xFFFF is tested apart because the rule for editor ids applies to the type's own
            // block alone. A control bound to another block, such as a modifier's label on the
            // Controllers page, has to be found among the unit's definitions.
            if (id == 0xFFFF || (block == firstBlockOfType (type) && editorSideId (type, id)))
                continue; // labels without a parameter, and the editor's own actions
            ++controls;
            EXPECT_NE (unit.find (block, id), nullptr)
                << "type " << type << " page \"" << page.name << "\": block " << block << " parameter " << id;
        }
    });
    // Without these lower bounds the test would also pass if the walk had visited nothing, for
    // example after the layout documents failed to load.
    EXPECT_GT (pages, 100);
    EXPECT_GT (controls, 500);
}

TEST (EffectEditorPages, EveryEntryOfEveryPageBecomesAControl)
{
    PageWalk::run ([&] (Rig& rig, int type, const EffectPage& page) {
        if (page.name == "Sequencer")
            return; // the sequencer dialog builds that page, not the editor
        // Counts what the page should yield: the entries of its three lists that are valid for the
        // rig's firmware, leaving out those of type 1, which get no control. An entry dropped or
        // built twice makes the two numbers differ.
        int entries = 0;
        for (auto* list : { &page.controls, &page.parameterControls, &page.mixerControls })
            for (auto* entry : *list)
                if (entry->isValidFor (rig.editor->getUnitIdentity().firmwareMajor, rig.editor->getUnitIdentity().firmwareMinor)
                    && entry->type != 1)
                    ++entries;
        EXPECT_EQ (rig.editor->getPageControls().size(), entries) << "type " << type << " page \"" << page.name << "\"";
    });
}

namespace
{
// Stands in for a window that offers the special panels. What it does not override keeps the
// defaults of EffectEditorHost, so it records no commands.
struct RecordingHost : public EffectEditorHost
{
    struct Sequencer : public SequencerPageBuilder
    {
        void showSequencerPage (const EffectPage& page, const PageLayout& layout, juce::uint8 model, bool valid) override
        {
            // The name and the numbers are copied out and no reference is kept, so the test can
            // read them after the editor has gone on to another page.
            shownPage = page.name;
            layoutId = layout.id;
            modelByte = model;
            modelValid = valid;
        }
        juce::String shownPage;
        // modelByte starts at -1, which no juce::uint8 can give, so a builder that was never
        // called cannot be taken for one that received a model.
        int layoutId = 0, modelByte = -1;
        bool modelValid = false;
    };

    // The host keeps ownership; the editor gets a pointer that is good as long as this host lives.
    SequencerPageBuilder* getSequencerPage() override { return &sequencer; }
    // The caller owns the panel that is returned. The count lets a test tell a panel made anew
    // from one that is used again.
    std::unique_ptr<MidiRemotePanel> createMidiRemotePanel (juce::ChangeListener& listener) override
    {
        ++panelsMade;
        MidiRemotePanel::Services s;
        s.changeListener = &listener;
        return std::make_unique<MidiRemotePanel> (s);
    }
    bool isDialogShown() const override { return dialogShown; }

    Sequencer sequencer;
    int panelsMade = 0;
    bool dialogShown = false;
};

// Gives the slot, not the place among the visible tabs. A name that is not found gives -1, which
// showPageIndex would not report, since it wraps -1 to the last page.
int slotNamed (const EffectEditorContent& editor, const juce::String& name)
{
    for (int i = 0; i < EffectEditorContent::pageTabCount; ++i)
        if (auto* tab = editor.getPageTab (i); tab != nullptr && tab->isVisible() && tab->getText() == name)
            return i;
    return -1;
}
} // namespace

TEST (EffectEditorContent, SpecialPagesGoToTheirPanelsAndADialogStopsPageSteps)
{
    Rig rig;
    RecordingHost host;
    EffectEditorContent::Services s;
    s.deviceManager = &rig.device;
    s.controlManager = &rig.controls;
    s.layoutManager = &rig.layouts;
    s.skinManager = &rig.skin;
    s.settings = &rig.settings;
    s.comm.effectManager = &rig.effects;
    // A second editor over the rig's managers, because the rig's own one is tied to WindowHost,
    // which offers neither a sequencer page nor a MIDI panel. The host is declared first and so
    // outlives it.
    TQ5EffectEditorContent editor (s, &host);
    DeviceInfo info;
    info.firmwareMajor = 8;
    info.model = 17;
    editor.setUnitIdentity (info);

    editor.selectBlock (ID_CONTROL, false);
    const int sequencer = slotNamed (editor, "Sequencer");
    ASSERT_GE (sequencer, 0);
    ASSERT_TRUE (editor.showPageIndex (sequencer));
    EXPECT_EQ (host.sequencer.shownPage, "Sequencer");
    // The same layout id that the overlap test at the end leaves out, since the sequencer dialog
    // places those controls itself.
    EXPECT_EQ (host.sequencer.layoutId, 14);
    EXPECT_EQ (host.sequencer.modelByte, 17);
    EXPECT_TRUE (host.sequencer.modelValid);
    EXPECT_EQ (editor.getPageControls().size(), 0); // the dialog builds them

    // The Controllers block lists its 32 modifiers, each label bound to its modifier block.
    ASSERT_TRUE (editor.showPageIndex (slotNamed (editor, "Modifiers")));
    // The set merges labels that share a block. 32 different ids with 3 as the lowest and 34 as
    // the highest leave no gap, as 34 - 3 + 1 = 32.
    std::set<int> modifierBlocks;
    for (auto* control : editor.getPageControls())
        if (control->getParameterId() == 0)
            modifierBlocks.insert (control->getBlockId());
    EXPECT_EQ (modifierBlocks.size(), 32u);
    EXPECT_EQ (*modifierBlocks.begin(), 3);
    EXPECT_EQ (*modifierBlocks.rbegin(), 34);

    editor.selectBlock (ID_GLOBAL, false);
    const int remote = slotNamed (editor, "MIDI/Remote");
    ASSERT_GE (remote, 0);
    ASSERT_TRUE (editor.showPageIndex (remote));
    EXPECT_EQ (host.panelsMade, 1);
    ASSERT_TRUE (editor.showPageIndex (remote));
    EXPECT_EQ (host.panelsMade, 2); // a rebuilt page makes its panel afresh
    EXPECT_GE (slotNamed (editor, "Scales"), 0);

    // While a dialog is up the request is refused with false, and the page shown before stays.
    // Index 0 is a valid page, so the refusal comes from the dialog and not from the index.
    host.dialogShown = true;
    EXPECT_FALSE (editor.showPageIndex (0));
    EXPECT_EQ (editor.getShownPage()->name, "MIDI/Remote");
}

TEST (EffectEditorContent, ParametersThePageRulesReadAreHeldWhenNoControlShowsThem)
{
    Rig rig;
    rig.editor->selectBlock (ID_GLOBAL, false);
    // GLOBAL_EQ1_TYPE and GLOBAL_EQ2_TYPE choose pages; the first page shows neither.
    ASSERT_EQ (rig.editor->getShownPage()->name, "Config");
    // The holders belong to the page that is shown, not to the block: the same block goes from two
    // to none when its tab changes.
    EXPECT_EQ (rig.editor->getHiddenHolderCount(), 2);
    ASSERT_TRUE (rig.editor->showPageIndex (slotNamed (*rig.editor, "Global EQ")));
    EXPECT_EQ (rig.editor->getHiddenHolderCount(), 0); // the page's two type drop-downs show them
}

TEST (EffectEditorContent, PressingATabShowsItsPageAndRebuildsItWhenPressedAgain)
{
    Rig rig;
    rig.editor->selectBlock (blockOf (ampType), false);
    auto* tab = rig.editor->getPageTab (2);
    ASSERT_NE (tab, nullptr);
    ASSERT_TRUE (tab->isVisible());
    // Kept to tell when the press has taken effect. The page changes through the message loop and
    // not within the mouse call, so the test pumps messages until the pointer differs.
    const auto* before = rig.editor->getShownPage();

    tab->mouseDown (widgettest::mouseEventAt (*tab, { 5.0f, 5.0f }));
    tab->mouseUp (widgettest::mouseEventAt (*tab, { 5.0f, 5.0f }));
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return rig.editor->getShownPage() != before; }));
    EXPECT_EQ (rig.editor->getShownPage(), rig.editor->getPageOfTab (2));
    EXPECT_EQ (rig.editor->getRememberedPage (ampType), 2);
    EXPECT_TRUE (tab->isSelected());
    EXPECT_FALSE (rig.editor->getPageTab (0)->isSelected());

    // Pressed again, the page is built afresh: a mark on a control goes with it.
    auto firstComponent = [&] { return dynamic_cast<juce::Component*> (rig.editor->getPageControls().getFirst()); };
    ASSERT_NE (firstComponent(), nullptr);
    // The second press ends on the same page, so its address cannot show the rebuild. A new
    // control does not carry this id, which makes its loss the sign that the controls were
    // replaced.
    firstComponent()->setComponentID ("marked");
    // No release follows: the press alone sets off the rebuild. The first control is fetched anew
    // in each round, as the old one goes with the page, and it can be missing while the page is
    // being built.
    tab->mouseDown (widgettest::mouseEventAt (*tab, { 5.0f, 5.0f }));
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return firstComponent() != nullptr && firstComponent()->getComponentID() != "marked"; }));
    EXPECT_EQ (rig.editor->getShownPage(), rig.editor->getPageOfTab (2));
}

//==============================================================================
// Replies, captions, channel buttons and the performance view.

TEST (EffectEditorReplies, FixUpsByTheShownTypeGiveNoteAndCabinetIndices)
{
    // Notes count from C as 0, so F# is 6, and the flat spelling Gb is not recognised and gives
    // -1. Cabinet numbers go down by one: "12" gives 11, and "  -3 Foo" gives -4 after its spaces
    // are skipped. Text without a number reads as 0 and so gives -1.
    struct Case { int type; int parameter; const char* text; int expected; };
    for (auto c : { Case { 23, 107, "F#", 6 }, Case { 23, 107, "Gb", -1 }, Case { 23, 107, "C", 0 },
                    Case { 11, 5, "12", 11 }, Case { 11, 4, "  -3 Foo", -4 }, Case { 11, 7, "Foo", -1 },
                    Case { 11, 6, "1", 0 } })
    {
        Rig rig;
        const auto block = blockOf (c.type);
        // The fix-up goes by the type of the block that is shown, so the block is selected before
        // the reply arrives.
        rig.editor->selectBlock (block, false);
        ParamValue v;
        v.blockId = block;
        v.parameterId = (juce::uint16) c.parameter;
        v.displayText = c.text;
        // None of the cases expects 99, so a reply that is stored without the fix-up fails.
        v.intValue = 99;
        rig.editor->handleParameterText (v);
        ParamValue cached;
        ASSERT_TRUE (rig.effects.getParameterInfo (block, (juce::uint16) c.parameter, 0, cached));
        EXPECT_EQ (cached.intValue, c.expected) << c.type << " \"" << c.text << "\"";
    }
}

TEST (EffectEditorReplies, RtaCurvesFollowTheBandSettingWithinTheReplyAndStayOnTheScale)
{
    // Band settings come from the unit; out-of-range ones must not shift past the reply.
    struct Bands { int bands, points; };
    // The count starts at 32 and doubles with each step: setting 1 gives 64 and 2 gives 128. A
    // setting of 3 or 40 stays at 128, and -1 counts as 0.
    for (auto c : { Bands { 0, 32 }, Bands { 1, 64 }, Bands { 2, 128 }, Bands { 3, 128 }, Bands { 40, 128 },
                    Bands { -1, 32 } })
        EXPECT_EQ (EffectEditorContent::rtaPointCount (c.bands, 128), c.points) << c.bands;
    // The length of the reply is a limit of its own: setting 2 asks for 128 points, but a reply of
    // 50 values gives 50.
    EXPECT_EQ (EffectEditorContent::rtaPointCount (2, 50), 50);

    // -110..+10 dB onto 0..1; zero and negative readings sit at the bottom, never NaN.
    struct Level { float v, y; };
    // A reading of 1 is 0 dB, which lies 110 of the 120 dB above the bottom, hence 110/120 or
    // about 0.917. 100 and a million are above +10 dB and are held at 1.
    for (auto c : { Level { 1.0f, 110.0f / 120.0f }, Level { 0.0f, 0.0f }, Level { 100.0f, 1.0f },
                    Level { -5.0f, 0.0f }, Level { 1.0e6f, 1.0f } })
    {
        const float y = EffectEditorContent::rtaPosition (c.v);
        EXPECT_FALSE (std::isnan (y)) << c.v;
        EXPECT_NEAR (y, c.y, 1e-5) << c.v;
    }

    // A reply of 128 values for an RTA block with one band draws 64 points.
    Rig rig;
    const auto rta = blockOf (52);
    rig.editor->selectBlock (rta, false);
    // Parameter 1 holds the band setting. It is cached after the selection and still counts,
    // because the editor looks it up when the graph data arrives.
    rig.cache (rta, 1, 1);
    std::array<juce::int32, 128> values {};
    const float one = 1.0f, minus = -2.0f;
    // The reply carries floats as the bits of 32-bit integers. Copying the bytes keeps those bits,
    // where an assignment would convert 1.0 to the integer 1, a quite different reading.
    std::memcpy (&values[0], &one, 4);
    std::memcpy (&values[1], &minus, 4);
    rig.editor->onGraphData (rta, 0, values.data(), (int) values.size());
    ASSERT_EQ (rig.editor->getLastGraphPoints().size(), 64);
    EXPECT_NEAR (rig.editor->getLastGraphPoints()[0], 110.0f / 120.0f, 1e-5);
    EXPECT_FLOAT_EQ (rig.editor->getLastGraphPoints()[1], 0.0f);

    // The setting is now far out of range and the same reply draws 128 points, no more than it
    // holds.
    rig.cache (rta, 1, 1000);
    rig.editor->onGraphData (rta, 0, values.data(), (int) values.size());
    EXPECT_EQ (rig.editor->getLastGraphPoints().size(), 128);
}

TEST (EffectEditorReplies, ModifierRepliesSwitchTheFlagOnceAndValuesReachTheBoundControl)
{
    Rig rig;
    const auto amp = blockOf (ampType);
    rig.editor->selectBlock (amp, false);
    VYXEffectParam* control = nullptr;
    // Takes the first control that is bound to a parameter and is not a label, so the test does
    // not depend on where the layout puts its entries.
    for (auto* c : rig.editor->getPageControls())
        if (c->getParameterId() != 0xFFFF && dynamic_cast<VYXLabelComponent*> (c) == nullptr)
        {
            control = c;
            break;
        }
    ASSERT_NE (control, nullptr);
    EXPECT_FALSE (control->isModifierEnabled());
    rig.editor->onModifierValue (amp, control->getParameterId(), 2);
    EXPECT_TRUE (control->isModifierEnabled());
    // The same reply a second time must leave the flag on; a handler that toggled would switch it
    // off here. A value of 0 is what clears it.
    rig.editor->onModifierValue (amp, control->getParameterId(), 2);
    EXPECT_TRUE (control->isModifierEnabled());
    rig.editor->onModifierValue (amp, control->getParameterId(), 0);
    EXPECT_FALSE (control->isModifierEnabled());

    // Set by hand to stand for a request that is still open, as nothing here has asked a unit. The
    // text reply below has to close it.
    control->getRequestTracker (0).set();
    ParamValue v;
    v.blockId = amp;
    v.parameterId = control->getParameterId();
    v.displayText = "7.5 dB";
    v.normalisedValue = 0.5f;
    rig.editor->handleParameterText (v);
    EXPECT_FALSE (control->getRequestTracker (0).isSet()) << "the answer ends the request";
    // The code comes from the unit at the end of the text, "dB" in "7.5 dB"; no other field of the
    // reply names it.
    EXPECT_EQ (control->getUnitsCode(), 1);
}

TEST (EffectEditorReplies, CaptionsFollowTheStatusCopy)
{
    Rig rig;
    rig.editor->selectBlock (0, true);
    // Nothing has been published yet, so this poll shows the captions for an invalid status: a
    // single space for a scene's name and empty text for the numbers and the preset's name.
    rig.editor->poll();
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (rig.editor->getSceneNameLabel (i)->getText(), " ") << i;
        EXPECT_EQ (rig.editor->getSceneNumberLabel (i)->getText(), "") << i;
    }
    EXPECT_EQ (rig.editor->getPresetNameLabel()->getText(), "");

    DeviceStatus status;
    // The preset number is padded to three digits, so 41 reads "041".
    status.bytes[0] = 41;
    // A hex escape takes in every hex digit that follows it. It ends here because H is not one; a
    // name starting with A to F would become part of the escape.
    const char name[] = "\x01Hidden";
    std::memcpy (status.bytes.data() + 16, name, sizeof (name));
    const char scene[] = "  Verse  ";
    // Scene names start at byte 48, 32 bytes apart, so index 2 is at 48 + 64 = 112. The spaces
    // around the name are trimmed for the caption.
    std::memcpy (status.bytes.data() + 48 + 32 * 2, scene, sizeof (scene));
    rig.publish (&status);
    rig.editor->poll();
    EXPECT_TRUE (rig.editor->isStatusValid());
    EXPECT_EQ (rig.editor->getPresetNumberLabel()->getText(), "Preset 041:");
    EXPECT_EQ (rig.editor->getPresetNameLabel()->getText(), "") << "a leading control character hides the name";
    EXPECT_EQ (rig.editor->getSceneNumberLabel (7)->getText(), "Scene 8:");
    EXPECT_EQ (rig.editor->getSceneNameLabel (2)->getText(), "Verse");
}

// Each poll shows what the newest status says, however little of it changed
// since the last one, and a caption put over from elsewhere goes back to the
// status's own on the next poll.
TEST (EffectEditorReplies, CaptionsFollowEachChangeOfTheStatusAndTheNumberOffset)
{
    // One rig serves all the steps, because each step tests the change from the state the one
    // before it left. The order of the table is therefore part of the test.
    Rig rig;
    rig.editor->selectBlock (0, true);
    // One step of the sequence: preset, offset and the names go into the status and the settings,
    // and presetNumber is the caption expected after the poll.
    struct Step
    {
        int preset, offset, scene;
        const char* sceneName;
        const char* presetName;
        const char* overwritten;   // set on the scene label before the poll
        const char* presetNumber;
    };
    const Step steps[] = {
        { 41, 0, 2, "Verse", "Lead", nullptr, "Preset 041:" },
        { 41, 0, 2, "Versf", "Lead", nullptr, "Preset 041:" },    // one byte of a scene name
        { 41, 0, 2, "Versf", "Leaf", nullptr, "Preset 041:" },    // one byte of the preset name
        { 42, 0, 2, "Versf", "Leaf", nullptr, "Preset 042:" },    // the preset number alone
        { 42, 1, 2, "Versf", "Leaf", nullptr, "Preset 043:" },    // the offset alone
        { 42, 1, 7, "Outro", "Leaf", nullptr, "Preset 043:" },    // another scene's name
        { 42, 1, 7, "Outro", "Leaf", "Typed", "Preset 043:" },    // nothing changed, the label was
    };
    for (const auto& step : steps)
    {
        // A fresh status for each step, so a scene name from an earlier step does not linger in
        // its old place.
        DeviceStatus status;
        status.bytes[0] = (juce::uint8) step.preset;
        // strlen leaves out the terminator, so the name ends at the untouched bytes behind it in
        // the fresh status.
        std::memcpy (status.bytes.data() + 16, step.presetName, std::strlen (step.presetName));
        std::memcpy (status.bytes.data() + 48 + 32 * step.scene, step.sceneName, std::strlen (step.sceneName));
        // Added to the number the unit reports: preset 42 with an offset of 1 reads "043". The
        // offset comes from the settings and not from the status, so the caption has to follow
        // both.
        rig.settings.commSettings.presetNumberOffset = step.offset;
        rig.publish (&status);
        // The label is changed behind the editor's back, without a notification, while the status
        // stays the same. A poll that just compared the new status with the last one would leave
        // "Typed" standing.
        if (step.overwritten != nullptr)
            rig.editor->getSceneNameLabel (step.scene)->setText (step.overwritten, juce::dontSendNotification);
        rig.editor->poll();
        EXPECT_EQ (rig.editor->getPresetNumberLabel()->getText(), step.presetNumber) << step.sceneName;
        EXPECT_EQ (rig.editor->getPresetNameLabel()->getText(), step.presetName) << step.sceneName;
        EXPECT_EQ (rig.editor->getSceneNameLabel (step.scene)->getText(), step.sceneName) << step.sceneName;
    }
}

TEST (EffectEditorReplies, ChannelButtonsShowTheBlocksChannelsCentredAndNoneForOne)
{
    Rig rig;
    const auto amp = blockOf (ampType);
    ASSERT_NE (rig.editor->getChannelButton (0), nullptr);
    // Left edge of the first button by number of channels, compared after the loop. Four buttons
    // take up 4w and two take 2w, so centring both in the same space moves the start by (4w - 2w)
    // / 2 = w.
    std::map<int, int> firstLeft;
    struct Case { int channels, current; };
    for (auto c : { Case { 4, 1 }, Case { 1, 0 }, Case { 2, 1 } })
    {
        // The block's polled state, with its id at offset 0, the current channel at 16 and the
        // number of channels at 24.
        BlockState state;
        state.writeInt32 (0, amp);
        state.writeInt32 (16, c.current);
        state.writeInt32 (24, c.channels);
        DeviceStatus status;
        // The grid holds the id as two bytes, low byte first. The block has to be on the grid as
        // well as in the block states, so both are published together.
        status.bytes[304] = (juce::uint8) (amp & 0xFF); // grid position 0 holds the block
        status.bytes[305] = (juce::uint8) (amp >> 8);
        rig.publish (&status, { state });
        rig.editor->selectBlock (amp, false);
        rig.editor->poll();
        const int w = rig.editor->getChannelButton (0)->getWidth();
        int left = -1, right = -1;
        for (int i = 0; i < 6; ++i)
        {
            auto* b = rig.editor->getChannelButton (i);
            // A single channel leaves nothing to choose, so its button is hidden, yet it stays
            // enabled and switched on as the two checks below expect. Visible and enabled are
            // therefore tested apart.
            EXPECT_EQ (b->isVisible(), i < c.channels && c.channels != 1) << c.channels << " " << i;
            EXPECT_EQ (b->isEnabled(), i < c.channels) << c.channels << " " << i;
            EXPECT_EQ (b->getToggleState(), i == c.current) << c.channels << " " << i;
            EXPECT_EQ (b->getButtonText(), juce::String::charToString ((juce::juce_wchar) ('A' + i)));
            if (i == 0)
                left = b->getX();
            if (i == c.channels - 1)
                right = b->getRight();
        }
        if (c.channels > 1)
        {
            // The buttons stand edge to edge: the second one starts exactly one width after the
            // first.
            EXPECT_EQ (rig.editor->getChannelButton (1)->getX() - left, w);
            firstLeft[c.channels] = left;
        }
        juce::ignoreUnused (right);
    }
    // Centred: two buttons start one button width right of where four do.
    EXPECT_EQ (firstLeft[2] - firstLeft[4], rig.editor->getChannelButton (0)->getWidth());
}

TEST (EffectEditorReplies, TheGlobalLinkControlShowsTheShownBlocksLinkOnTheTickWhereOneCanBeMade)
{
    Rig rig;
    // The same control is reused for every block, so its pointer stays good through all the cases.
    auto* control = rig.editor->getGlobalBlockCtrl();
    ASSERT_NE (control, nullptr) << "our skin defines dropdownGlobalBlock";
    const auto amp = blockOf (ampType);
    const juce::uint16 reverb = ID_REVERB1;

    // (block shown, global block number in the amp's polled state, whether
    // the control is shown, its text, highlighted)
    struct Case { const char* what; juce::uint16 block; int number; bool shown; const char* text; bool selected; };
    const Case cases[] = {
        { "linked", amp, 3, true, "Linked to: G3", true },
        { "unlinked", amp, 0, true, "(Unlinked)", false },
        { "a block that has no link", amp, -1, false, "", false },
        { "a block with no polled state", reverb, 5, true, "(Unlinked)", false },
        { "the controllers block", ID_CONTROL, 5, true, "(Unlinked)", false },
        { "the global block", ID_GLOBAL, 5, false, "", false },
        { "a shunt", 1030, 5, false, "", false },
    };
    for (const auto& c : cases)
    {
        BlockState state;
        state.writeInt32 (0, amp);
        // The number of the linked global block is at offset 72: 3 reads "G3", 0 means unlinked,
        // and -1 marks a block that cannot be linked and so hides the control.
        state.writeInt32 (72, c.number);
        DeviceStatus status;
        status.bytes[304] = (juce::uint8) (amp & 0xFF); // grid position 0 holds the amp
        status.bytes[305] = (juce::uint8) (amp >> 8);
        rig.publish (&status, { state });
        // Several cases use the amp in a row, and selecting the shown block again would just
        // repaint it. Going through no block makes each case start with the control hidden.
        rig.editor->selectBlock (0, false);
        rig.editor->selectBlock (c.block, false);
        EXPECT_EQ (control->getBlockId(), c.block) << c.what;
        EXPECT_FALSE (control->isVisible()) << c.what << ": hidden until a tick has read the link";

        // The published state belongs to the amp. For the reverb the 5 must not be taken over, and
        // the control reads "(Unlinked)" instead.
        rig.editor->poll();
        EXPECT_EQ (control->isVisible(), c.shown) << c.what;
        if (! c.shown)
            continue;
        EXPECT_EQ (control->getValueLabel()->getText(), c.text) << c.what;
        EXPECT_EQ (control->getValueLabel()->isSelected(), c.selected) << c.what;
    }

    // The link the unit reports next is shown on the next tick; no block empties the text.
    rig.editor->selectBlock (amp, false);
    BlockState state;
    state.writeInt32 (0, amp);
    // The link changes while the amp stays selected, so the new text has to come from the poll and
    // not from a selection.
    state.writeInt32 (72, 8);
    DeviceStatus status;
    status.bytes[304] = (juce::uint8) (amp & 0xFF);
    status.bytes[305] = (juce::uint8) (amp >> 8);
    rig.publish (&status, { state });
    rig.editor->poll();
    EXPECT_EQ (control->getValueLabel()->getText(), "Linked to: G8");
    rig.editor->selectBlock (0, false);
    rig.editor->poll();
    EXPECT_FALSE (control->isVisible());
    EXPECT_EQ (control->getValueLabel()->getText(), "");
}

TEST (EffectEditorReplies, ThePerformanceViewDisablesThePageUntilShiftAndWarnsOnlyWithABlock)
{
    Rig rig;
    // Set before the first poll. The view is on and there is no block yet, so the warning has to
    // stay hidden.
    rig.host.perform = true;
    rig.editor->selectBlock (0, true);
    rig.editor->poll();
    ASSERT_NE (rig.editor->getPerformWarningLabel(), nullptr);
    EXPECT_FALSE (rig.editor->getPerformWarningLabel()->isVisible());

    rig.editor->selectBlock (blockOf (ampType), false);
    rig.editor->poll();
    EXPECT_TRUE (rig.editor->getPerformWarningLabel()->isVisible());
    // With no controls the loops over them would pass without checking anything.
    ASSERT_GT (rig.editor->getPageControls().size(), 0);
    for (auto* c : rig.editor->getPageControls())
        EXPECT_FALSE (c->getEnabledState());

    // Leaving the view needs no new selection: the next poll enables the controls that are already
    // there.
    rig.host.perform = false;
    rig.editor->poll();
    EXPECT_FALSE (rig.editor->getPerformWarningLabel()->isVisible());
    for (auto* c : rig.editor->getPageControls())
        EXPECT_TRUE (c->getEnabledState());
}

TEST (EffectEditorReplies, SceneNumbersSelectTheirSceneAlsoWithoutABlock)
{
    Rig rig;
    rig.editor->selectBlock (0, true);
    for (int k : { 0, 5, 7 })
    {
        auto* label = rig.editor->getSceneNumberLabel (k);
        ASSERT_NE (label, nullptr);
        // Sends the message a press on the label would send, without a mouse event.
        label->broadcastChange (VYXLabelComponent::pressCode, true, 0);
    }
    // Scene index k becomes command 1109 + k, so 0, 5 and 7 give 1109, 1114 and 1116, one command
    // for each press.
    EXPECT_EQ (rig.host.commands, (std::vector<int> { 1109, 1114, 1116 }));
}

TEST (EffectEditorReplies, MouseScrollingAndKnobTrackingReachThePageControls)
{
    Rig rig;
    rig.editor->selectBlock (blockOf (ampType), false);
    ASSERT_GT (rig.editor->getPageControls().size(), 0);
    auto* control = rig.editor->getPageControls().getFirst();
    struct Case { int setting; bool enabled, reversed; };
    // 3 after 2 keeps the reversed flag and only switches the wheel off; 7 changes nothing.
    for (auto c : { Case { 2, true, true }, Case { 3, false, true }, Case { 7, false, true }, Case { 1, true, false } })
    {
        rig.editor->applyMouseScrolling (c.setting);
        EXPECT_EQ (control->isWheelEnabled(), c.enabled) << c.setting;
        EXPECT_EQ (control->isWheelReversed(), c.reversed) << c.setting;
    }
    VYXRotaryKnob* knob = nullptr;
    // The cast is stored within the condition, so knob ends as the first rotary knob of the page,
    // or as null when the loop finds none.
    for (auto* c : rig.editor->getPageControls())
        if ((knob = dynamic_cast<VYXRotaryKnob*> (c)) != nullptr)
            break;
    ASSERT_NE (knob, nullptr);
    // Setting 2 gives drag mode 1 and setting 1 gives 0; 9 is no known setting and ends at 0 as
    // well.
    for (auto [setting, mode] : { std::pair { 2, 1 }, std::pair { 1, 0 }, std::pair { 9, 0 } })
    {
        rig.editor->applyKnobTracking (setting);
        EXPECT_EQ (knob->getDragMode(), mode) << setting;
    }
}

namespace
{
/** The visible labels inside a control whose name does not fit on one line,
    even squeezed as far as the label allows. */
void collectSqueezedLabels (juce::Component& component, juce::StringArray& out)
{
    if (auto* label = dynamic_cast<juce::Label*> (&component); label != nullptr && label->isVisible() && label->getText().isNotEmpty())
    {
        // The narrowest the text can be drawn: a name 100 pixels wide with a smallest scale of 0.7
        // still needs 70.
        const auto needed = label->getFont().getStringWidthFloat (label->getText()) * label->getMinimumHorizontalScale();
        // Compared with the room inside the label's border, as the text cannot use the full width
        // of the label.
        if (needed > (float) label->getBorderSize().subtractedFrom (label->getLocalBounds()).getWidth())
            out.add (label->getText());
    }
    // Goes down through every child, because the name label can sit at any depth inside a control.
    for (auto* child : component.getChildren())
        collectSqueezedLabels (*child, out);
}
} // namespace

TEST (EffectEditorPages, EveryPageFitsItsFieldWithoutOverlapsOrSqueezedNames)
{
    PageWalk::run ([&] (Rig& rig, int type, const EffectPage& page) {
        // The modifier dialog, the sequencer dialog, the tuner's settings
        // view, the foot-controller dialogs and the IR capture dialog lay out
        // their pages themselves.
        if (page.layout == 13 || page.layout == 14 || type == 4 || type == 5 || type == 56)
            return;
        // An empty field would contain no control and bury the cause under one failure for each,
        // so it is ruled out first.
        const auto field = rig.editor->getPageFieldBounds();
        ASSERT_FALSE (field.isEmpty());
        const juce::String where = "type " + juce::String (type) + " page \"" + page.name + "\": ";
        // Collects the visible controls alone. Hidden ones may share a place with others, since a
        // controlling parameter can decide which of them is shown.
        std::vector<std::pair<juce::Component*, juce::String>> shown;
        for (auto* control : rig.editor->getPageControls())
        {
            auto* component = dynamic_cast<juce::Component*> (control);
            if (component == nullptr || ! component->isVisible())
                continue;
            shown.push_back ({ component, control->getName() });
            // The bounds of the control and the field are compared as they are, so both have to be
            // in the coordinates of the same parent.
            EXPECT_TRUE (field.contains (component->getBounds()))
                << where << control->getName() << " at " << component->getBounds().toString() << " leaves the field";
            juce::StringArray squeezed;
            collectSqueezedLabels (*component, squeezed);
            EXPECT_TRUE (squeezed.isEmpty()) << where << "the name \"" << squeezed.joinIntoString ("\", \"") << "\" does not fit";
        }
        // Starting j after i takes each pair once and keeps a control from being compared with
        // itself: 10 controls make 45 pairs. Controls that merely touch pass, for one that ends at
        // x 100 does not intersect one that starts there.
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE (shown[i].first->getBounds().intersects (shown[j].first->getBounds()))
                    << where << shown[i].second << " " << shown[i].first->getBounds().toString() << " overlaps "
                    << shown[j].second << " " << shown[j].first->getBounds().toString();
    });
}
