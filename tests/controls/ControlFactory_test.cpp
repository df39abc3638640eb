/*
 * Checks how the control factory turns layout entries into widgets: which class a type name gives,
 * and which values from the entry, the skin template, the settings and the parameter definition
 * reach the widget. Most tests build a Factory, call createControl with an entry, cast the result
 * to the expected class and read it back. Templates, settings and definitions have to be in place
 * before createControl, since the widgets are examined as soon as they are made. Tests that need a
 * particular skin or image depot set up their own manager, mostly from a short XML document.
 */
#include "controls/TQ5ControlManager.h"

#include "settings/TrevGlobalConfiguration.h"
#include "controls/CabNumReadout.h"
#include "controls/NamMetadataText.h"
#include "controls/NamModelDropdown.h"
#include "files/nam/NamModel.h"
#include "manager/picker/PickerWindowComponent.h"
#include "controls/QvDropDownCtrl.h"
#include "controls/QvRotaryKnob.h"
#include "controls/QvSliderComponent.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/EditorControlType.h"
#include "model/layouts/LayoutDocuments.h"
#include "model/layouts/QvEditorControl.h"
#include "model/layouts/QvPageLayout.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/vocabulary/ParameterNameTables.h"
#include "platform/AlertService.h"
#include "sim/SimParameterDefinitions.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5ImageDepot.h"
#include "skin/TQ5SkinManager.h"
#include "widgets/list/SLC_ITEM.h"
#include "widgets/VYXDrawableButton.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
/** The editor's own skin, loaded from the embedded archive. */
struct OurSkin
{
    OurSkin()
    {
        // The stream reads the embedded bytes in place (false: no copy) and the ZipFile deletes
        // the stream (true). The archive is a member, so it stays open as long as the skin loaded
        // from it.
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        // The result is kept for the tests to assert, because a fatal gtest assertion cannot be
        // used inside a constructor.
        loaded = loadApplicationResources (&skin, *archive, "__components.xml", 2.0);
    }
    platform::ScriptedAlertService alerts;
    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
    bool loaded = false;
};

struct Factory
{
    Factory()
    {
        // The skin reaches the manager through this call; the skin place in its services below is
        // null. Without it the manager would have no templates from our skin.
        manager.loadGenericControls (&ourSkin.skin);
    }
    // Members are built in this order and destroyed in reverse. The manager is given the addresses
    // of effects, settings and device, so it has to stay last.
    OurSkin ourSkin;
    TQ5EffectManager effects;
    TQ5DeviceManager device { TrevDeviceManager::Services {} };
    TrevGlobalConfiguration settings { "", "", "" };
    TQ5ControlManager manager { { nullptr, &effects, nullptr, &settings, &device, nullptr } };
};

int idOf (int type, const char* name) { return ParameterNameTables::resolveParameterName ((juce::uint32) type, name); }

// A negative parameterId makes an entry that is bound to no parameter, as for spacers and plain
// labels. Row and column 0 put the control in the first grid cell unless a test changes them.
QvEditorControl entryOf (const char* type, int parameterId, const char* name = "Mix")
{
    QvEditorControl e;
    e.type = editorControlTypeOfName (type);
    e.hasParameter = parameterId >= 0;
    e.parameterId = (juce::int16) parameterId;
    e.name = name;
    e.row = 0;
    e.column = 0;
    return e;
}
} // namespace

TEST (ControlFactory, EveryTemplateOfTheFactoryIsInOurSkin)
{
    Factory f;
    ASSERT_TRUE (f.ourSkin.loaded);
    // The names come from the factory's own lists, so a type added there without a template in the
    // skin fails here. EXPECT rather than ASSERT lets one run report each missing name.
    for (auto* names : { &TrevControlManager::knobTemplateNames(), &TrevControlManager::sliderTemplateNames(),
                         &TrevControlManager::sliderBarTemplateNames(), &TrevControlManager::paintedButtonTemplateNames(),
                         &TrevControlManager::readoutTemplateNames(), &TrevControlManager::toggleTemplateNames(),
                         &TrevControlManager::paramButtonTemplateNames(), &TrevControlManager::meterTemplateNames(),
                         &TrevControlManager::graphTemplateNames(), &TrevControlManager::readoutCtrlTemplateNames(),
                         &TrevControlManager::labelTemplateNames() })
        for (auto& name : *names)
        {
            EXPECT_TRUE (f.manager.hasTemplate (name)) << name;
        }
    for (auto& name : TrevControlManager::dropDownTemplateNames())
        if (name != "dropdownNamType") // the NAM model drop-down comes with the NAM files
        {
            EXPECT_TRUE (f.manager.hasTemplate (name)) << name;
        }
    for (auto* name : { "dropdown1mhz", "readoutCabNumber", "velkorControl", "labelAttributed" })
        EXPECT_TRUE (f.manager.hasTemplate (name)) << name;
}

TEST (ControlFactory, GlobalMixOnlyOnFullKnobsOfTheMixParameter)
{
    Factory f;
    const auto reverb = (juce::uint16) firstBlockOfType (12);
    const int mix = idOf (12, "REVERB_MIX");

    // Two conditions must hold together: a full-size knob type and the mix parameter. The third
    // case breaks only the type and the fourth only the parameter, so each condition is tested by
    // itself.
    const struct
    {
        const char* type;
        int parameter;
        bool globalMix;
    } cases[] = { { "knob", mix, true }, { "knobCompact", mix, true }, { "knobSmall", mix, false }, { "knob", mix + 1, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.type) + " " + juce::String (c.parameter));
        auto e = entryOf (c.type, c.parameter);
        std::unique_ptr<juce::Component> widget (dynamic_cast<juce::Component*> (f.manager.createControl (reverb, &e, nullptr, false).release()));
        auto* knob = dynamic_cast<QvRotaryKnob*> (widget.get());
        ASSERT_NE (knob, nullptr);
        EXPECT_EQ (knob->getPushButton() != nullptr, c.globalMix);
        if (c.globalMix)
        {
            // The second control edits a different parameter, the global mix, but on the same
            // block as the knob. A wrong block id here would change some other block's mix.
            auto* secondary = knob->getSecondaryControl();
            ASSERT_NE (secondary, nullptr);
            EXPECT_EQ (secondary->getParameterId(), idOf (12, "REVERB_GLOBALMIX"));
            EXPECT_EQ (secondary->getBlockId(), reverb);
        }
    }
}

TEST (ControlFactory, KnobsTakeTheSettingsAndTheArcRules)
{
    Factory f;
    const auto delay = (juce::uint16) firstBlockOfType (13);
    const auto amp = (juce::uint16) firstBlockOfType (10);

    // Contrast 1, 2 and 3 give an opacity of 0.5, 0.75 and 1.0, and the out-of-range 9 falls to
    // full opacity. Scrolling 1 is the normal wheel, 2 reverses it and 3 turns it off.
    const struct
    {
        int contrast, scrolling;
        float opacity;
    } settings[] = { { 1, 1, 0.5f }, { 2, 2, 0.75f }, { 3, 3, 1.0f }, { 9, 1, 1.0f } };
    for (const auto& s : settings)
    {
        SCOPED_TRACE (s.contrast);
        // The same manager serves each round, so these values must be read anew by createControl
        // and not kept from when the manager was built.
        f.settings.knobContrast = s.contrast;
        f.settings.mouseScrolling = s.scrolling;
        auto e = entryOf ("knob", idOf (13, "DELAY_PAN"), "Pan");
        // Reverse is asked for on purpose: on a pan parameter it must have no effect on the arc's
        // origin, while the amp knob after the loop shows the same direction taking effect.
        e.knobDirection = QvEditorControl::knobReverse;
        std::unique_ptr<QvRotaryKnob> knob (dynamic_cast<QvRotaryKnob*> (f.manager.createControl (delay, &e, nullptr, false).release()));
        ASSERT_NE (knob, nullptr);
        EXPECT_FLOAT_EQ (knob->getArcOpacity(), s.opacity);
        EXPECT_FLOAT_EQ (knob->getArcOrigin(), 0.0f); // pan: from the centre whatever the direction
        EXPECT_NEAR (juce::radiansToDegrees (knob->getEndAngle()), 150.0f, 1e-3f);
        EXPECT_EQ (knob->isWheelEnabled(), s.scrolling != 3);
        EXPECT_EQ (knob->isWheelReversed(), s.scrolling == 2);
        EXPECT_EQ (knob->juce::Component::getName(), "Pan");
    }

    auto e = entryOf ("knob", 5000, "Drive");
    e.knobDirection = QvEditorControl::knobReverse;
    std::unique_ptr<QvRotaryKnob> reversed (dynamic_cast<QvRotaryKnob*> (f.manager.createControl (amp, &e, nullptr, false).release()));
    // Away from the pan rule, a reversed knob draws its arc from the far end, so origin and end
    // are the same value.
    EXPECT_FLOAT_EQ (reversed->getArcOrigin(), reversed->getArcEnd());
}

TEST (ControlFactory, PlacementBindingAndWheelStepMode)
{
    Factory f;
    const auto amp = (juce::uint16) firstBlockOfType (10);
    // The definition has to exist before the knob is made: the wheel step code and the modifier
    // are checked straight after creation. Parameter 13 further down gets no definition and shows
    // the fallback.
    auto definition = f.effects.findOrAddEffectDefinition (10)->findOrAddParameter (12);
    ParameterDefinition::Values v;
    v.typeWord = 1 << 4; // units 1 (dB)
    v.minimum = -1;
    v.maximum = 1;
    v.displayScale = 20;
    v.flags = 1;
    definition->setValues (v);

    QvPageLayout page;
    page.parametersX = 20;
    page.parametersY = 40;
    page.parametersSpacingX = 100;
    page.parametersSpacingY = 150;

    auto e = entryOf ("knob", 12, "Level");
    e.row = 1;
    e.column = 2;
    // The repeated 3 checks that a duplicate in the list does no harm: both 3 and 4 must still
    // count as lock parameters.
    e.lockParameters = { 3, 3, 4 };
    std::unique_ptr<QvRotaryKnob> knob (dynamic_cast<QvRotaryKnob*> (f.manager.createControl (amp, &e, &page, false).release()));
    ASSERT_NE (knob, nullptr);
    // Origin plus cell times spacing: x = 20 + 2 * 100 = 220 from the column and y = 40 + 1 * 150
    // = 190 from the row.
    EXPECT_EQ (knob->getBounds().getPosition(), juce::Point<int> (220, 190));
    EXPECT_EQ (knob->getParameterId(), 12);
    EXPECT_EQ (knob->getBlockId(), amp);
    EXPECT_TRUE (knob->isModifierAttached());
    // Units 1 select step code 5; the knob without a definition below gets 6. The code therefore
    // follows the definition's units and not the knob's type, which is the same in both.
    EXPECT_EQ (knob->stepChangeCode (true), 5);
    EXPECT_TRUE (knob->isLockParam (3) && knob->isLockParam (4));

    auto hz = entryOf ("knob", 13, "Freq");
    std::unique_ptr<QvRotaryKnob> plain (dynamic_cast<QvRotaryKnob*> (f.manager.createControl (amp, &hz, nullptr, false).release()));
    ASSERT_NE (plain, nullptr);
    EXPECT_EQ (plain->stepChangeCode (true), 6); // no definition: units 0
    EXPECT_FALSE (plain->isModifierAttached());

    auto slider = entryOf ("slider", 12, "Level");
    // An exact position wins over the grid. By row 0 and column 0 of this page the fader would
    // stand at (20, 40), not at (100, 50).
    slider.hasExactPosition = true;
    slider.exactX = 100;
    slider.exactY = 50;
    std::unique_ptr<QvSliderComponent> fader (dynamic_cast<QvSliderComponent*> (f.manager.createControl (amp, &slider, &page, false).release()));
    ASSERT_NE (fader, nullptr);
    EXPECT_EQ (fader->getBounds().getPosition(), juce::Point<int> (100, 50));
    int lo = 0, hi = 0;
    fader->getTravel (lo, hi);
    EXPECT_EQ (lo, 28);
    EXPECT_EQ (hi, 205);

    // Two inputs give no control and no failure: a null entry, and a spacer, which is a valid
    // entry that only takes up room. Callers therefore have to accept a null result.
    EXPECT_EQ (f.manager.createControl (amp, nullptr, &page, false), nullptr);
    auto spacer = entryOf ("spacer", -1);
    EXPECT_EQ (f.manager.createControl (amp, &spacer, &page, false), nullptr);
}

TEST (ControlFactory, EveryControlOfOurLayoutsIsMadeForTheSimulatedUnit)
{
    Factory f;
    ASSERT_TRUE (f.ourSkin.loaded);
    platform::ScriptedAlertService alerts;
    TQ5EffectLayoutManager layouts;
    layouts.registerNameTables();
    ASSERT_GT (loadLayoutDocuments (layouts, juce::File (TQ5_SOURCE_DIR "/resources/layouts")), 0);

    // Counted by type name, so that a type the factory cannot make is reported once with its count
    // instead of once for each control in the layouts.
    std::map<juce::String, int> made, missing;
    int total = 0;
    auto tryControl = [&] (int effectType, const EditorControl* c, const PageLayout* page, bool mixer) {
        // An entry may name its own block; otherwise the first block of the layout's effect type
        // stands in. Where there is no such block the entry is passed over and not counted in
        // total.
        const auto blockId = c->hasBlock ? (int) c->block : firstBlockOfType (effectType);
        if (blockId <= 0)
            return;
        // The simulated unit's definition is stored first, because controls take ranges and value
        // strings from it while they are made.
        if (c->hasParameter)
            sim::SimParameterDefinitions::get().storeInto (f.effects, blockId, c->parameterIdAsUnsigned());
        ++total;
        const auto typeName = editorControlTypeName (c->type);
        std::unique_ptr<juce::Component> widget (
            dynamic_cast<juce::Component*> (f.manager.createControl ((juce::uint16) blockId, c, page, mixer).release()));
        // A spacer gives null by design, so it is counted neither as made nor as missing. Any
        // other null result goes into missing and fails the test at the end.
        if (widget != nullptr)
            ++made[typeName];
        else if (typeName != "spacer")
            ++missing[typeName];
    };

    // One page with default measures serves for each layout page, since only the making of the
    // controls matters here and not their position. Controls that belong to a variant directly get
    // no page at all.
    QvPageLayout page;
    for (auto* set : layouts.getLayoutSets())
        for (auto* variant : set->variants)
        {
            for (auto* c : variant->controls)
                tryControl (set->effectTypeIndex, c, nullptr, false);
            for (auto* p : variant->pages)
            {
                for (auto* c : p->controls)
                    tryControl (set->effectTypeIndex, c, &page, false);
                for (auto* c : p->parameterControls)
                    tryControl (set->effectTypeIndex, c, &page, false);
                // The mixer controls are the one group made with the mixer flag set; the same
                // entries without it would not go through the path the mixer uses.
                for (auto* c : p->mixerControls)
                    tryControl (set->effectTypeIndex, c, &page, true);
                for (auto* t : p->tables)
                    for (auto* c : t->controls)
                        tryControl (set->effectTypeIndex, c, &page, false);
            }
        }

    // These lower limits keep the test from passing on nothing: if the walk above found no
    // controls, missing would be empty too and the last loop would report no failure.
    EXPECT_GT (total, 1000);
    EXPECT_GT (made["knob"] + made["knobMiniWide"], 1000); // dense pages use the small knob, a column wide
    EXPECT_GT (made["slider"] + made["sliderMiniA"] + made["sliderMiniB"], 20);
    // The sequencer's 32 steps, narrow and wide faders by turns.
    EXPECT_EQ (made["sliderMiniA"], 16);
    EXPECT_EQ (made["sliderMiniB"], 16);
    EXPECT_GT (made["sectionLabel"], 100);
    EXPECT_GT (made["dropdown1"], 500);
    EXPECT_GT (made["toggle"], 100);
    for (auto* cab : { "labelCabName", "readoutCabNumber", "labelAttributed", "dropdownCabBank" })
        EXPECT_GT (made[cab], 0) << cab;
    for (const auto& [name, count] : missing)
        ADD_FAILURE() << count << " controls of type " << name << " were not made";
}

TEST (ControlFactory, SkinDrawablesArePlacedCopies)
{
    SkinManager skin;
    const juce::String svg ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"8\"><rect width=\"16\" height=\"8\"/></svg>");
    // The stream refers to the string's bytes without copying them, so svg has to outlive it.
    juce::MemoryInputStream in (svg.toRawUTF8(), svg.getNumBytesAsUTF8(), false);
    skin.addDrawable ("svg/mark.svg", &in);

    auto placed = juce::parseXML (R"(<Picture image="svg/mark.svg" positionX="10" positionY="20"/>)");
    const auto copy = createSkinDrawable (&skin, placed.get());
    ASSERT_NE (copy, nullptr);
    // The copy must be a separate object. Moving the skin's own drawable to (10, 20) would shift
    // it for whatever asks the skin for it next.
    EXPECT_NE (copy.get(), skin.getDrawable ("svg/mark.svg", false));
    const auto box = copy->getBoundingBox();
    EXPECT_FLOAT_EQ (box.topLeft.x, 10.0f);
    EXPECT_FLOAT_EQ (box.topLeft.y, 20.0f);

    // An image the skin does not have, a missing skin and a missing element each give null, so the
    // caller needs no check of its own before the call.
    auto unknown = juce::parseXML (R"(<Picture image="svg/none.svg"/>)");
    EXPECT_EQ (createSkinDrawable (&skin, unknown.get()), nullptr);
    EXPECT_EQ (createSkinDrawable (nullptr, placed.get()), nullptr);
    EXPECT_EQ (createSkinDrawable (&skin, nullptr), nullptr);
}

TEST (ControlFactory, DropDown1MhzCopiesDropDown1AsItStandsThen)
{
    // The copy is taken when the dropdown1mhz element is read, so document order decides. After
    // dropdown1 it gets the 88 by 44 size and the caption, with its own minHorzScale of 0.4
    // applied to that caption. Before it there is nothing to copy yet, which leaves an empty size
    // and no caption.
    const struct
    {
        const char* what;
        const char* document;
        juce::Rectangle<int> bounds;
        bool caption;   // only the copy of dropdown1 has one
        double scale;
    } cases[] = {
        { "after dropdown1", R"(<SKIN skinEngineVersion="2.0" skin="test.zip"><GenericControls>
              <Widget name="dropdown1" bounds="0,0,88,44"><Widget name="label" bounds="0,0,88,16"/></Widget>
              <Widget name="dropdown1mhz" minHorzScale="0.4"/></GenericControls></SKIN>)",
          { 0, 0, 88, 44 }, true, 0.4 },
        { "before dropdown1", R"(<SKIN skinEngineVersion="2.0" skin="test.zip"><GenericControls>
              <Widget name="dropdown1mhz"/>
              <Widget name="dropdown1" bounds="0,0,88,44"><Widget name="label" bounds="0,0,88,16"/></Widget>
              </GenericControls></SKIN>)",
          { 0, 0, 0, 0 }, false, 0.7 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SkinManager skin;
        const juce::String document (c.document);
        const juce::MemoryBlock bytes (document.toRawUTF8(), document.getNumBytesAsUTF8());
        ASSERT_TRUE (skin.loadFromXmlData (bytes, 2.0).wasOk());
        TQ5EffectManager effects;
        TQ5ControlManager manager ({ &skin, &effects, nullptr, nullptr, nullptr, nullptr });
        manager.loadGenericControls (&skin);
        auto e = entryOf ("dropdown1mhz", 1, "Rate");
        std::unique_ptr<juce::Component> made (dynamic_cast<juce::Component*> (manager.createControl (1, &e, nullptr, false).release()));
        auto* dropDown = dynamic_cast<QvDropDownCtrl*> (made.get());
        ASSERT_NE (dropDown, nullptr);
        // Moved to the origin first, so that only the size from the template is compared and not
        // where the entry was placed.
        EXPECT_EQ (dropDown->getBounds().withPosition (0, 0), c.bounds);
        ASSERT_EQ (dropDown->getCaptionLabel() != nullptr, c.caption);
        if (c.caption)
        {
            EXPECT_NEAR (dropDown->getCaptionLabel()->getMinimumHorizontalScale(), c.scale, 1.0e-6);
        }
    }
}

TEST (ControlFactory, DropDownsMetersGraphsAndReadoutsTakeTheirEntrysSettings)
{
    Factory f;
    // Takes over what createControl releases, so each widget is deleted at the end of the scope
    // that asked for it. The picker is passed on as a plain pointer and stays the caller's.
    auto make = [&f] (int block, QvEditorControl& e, PickerWindow* picker = nullptr) {
        return std::unique_ptr<juce::Component> (dynamic_cast<juce::Component*> (f.manager.createControl ((juce::uint16) block, &e, nullptr, false, picker).release()));
    };

    // The cab block's speaker types show their number with the name; other parameters only the name.
    const auto cab = firstBlockOfType (11);
    // The numbers stand on both sides of each limit: 85 and 88 are the first and last numbered
    // parameters, 84 and 89 the nearest ones outside.
    for (int parameter : { 84, 85, 88, 89 })
    {
        SCOPED_TRACE (parameter);
        auto definition = f.effects.findOrAddEffectDefinition (11)->findOrAddParameter ((juce::uint16) parameter);
        ParameterDefinition::Values v;
        // A maximum of 1 matches the two strings added below, at indices 0 and 1. The number shown
        // is the index, so "Closed Back", the second string, reads "1: Closed Back".
        v.maximum = 1;
        definition->setValues (v);
        definition->clearValueStrings();
        definition->appendValueString ("Open Back");
        definition->appendValueString ("Closed Back");
        // Declared before the drop-down because that keeps a pointer to it; locals are destroyed
        // in reverse, so the picker goes last.
        PickerWindowComponent picker ({}, 300, 200, "PickerWindow");
        auto e = entryOf ("dropdownCabVelkor", parameter, "Type 1");
        auto made = make (cab, e, &picker);
        auto* dropDown = dynamic_cast<QvDropDownCtrl*> (made.get());
        ASSERT_NE (dropDown, nullptr);
        EXPECT_EQ (dropDown->getItemCount(), 2);
        EXPECT_EQ (dropDown->getPicker(), &picker);
        const bool numbered = parameter >= 85 && parameter <= 88;
        EXPECT_EQ (dropDown->getValueLabel()->getText(), numbered ? "1: Closed Back" : "Closed Back");
    }

    const auto amp = firstBlockOfType (10);
    auto meterEntry = entryOf ("meterGainVert", 3, "Out");
    meterEntry.minDb = -72.0f;
    meterEntry.maxDb = 6.0f;
    meterEntry.useMarker = true;
    meterEntry.markerColour = 0xff00ff00;
    auto meterMade = make (amp, meterEntry);
    auto* meter = dynamic_cast<QvMeterCtrl*> (meterMade.get());
    ASSERT_NE (meter, nullptr);
    EXPECT_FLOAT_EQ (meter->getMinDb(), -72.0f);
    EXPECT_FLOAT_EQ (meter->getMaxDb(), 6.0f);
    // The entry's minimum is -72 dB, yet a value of 0 must read as -60.0 dB: the text stops at the
    // gain meter's own floor, while getMinDb still returns -72.
    meter->setMeterValue (0.0f, {});
    EXPECT_EQ (meter->getField()->getDisplayText(), "-60.0 dB") << "the gain meter's floor inside a lower minimum";

    auto graphEntry = entryOf ("graph_eq", 3, "EQ");
    // Lists the traces that are switched on, so 0 and 2 are enabled and 1 is not. The marker
    // parameters 40 and 41 are found on trace 2, while trace 1 answers 0xffff, meaning that no
    // parameter is set.
    graphEntry.graphIndices = { 0, 2, 6 };
    graphEntry.graphMarkerX = 40;
    graphEntry.graphMarkerY = 41;
    graphEntry.graphOScope = true;
    auto graphMade = make (amp, graphEntry);
    auto* graph = dynamic_cast<QvGraphCtrl*> (graphMade.get());
    ASSERT_NE (graph, nullptr);
    EXPECT_TRUE (graph->isTraceEnabled (0) && graph->isTraceEnabled (2) && ! graph->isTraceEnabled (1));
    EXPECT_EQ (graph->getMarkerParamX (2), 40);
    EXPECT_EQ (graph->getMarkerParamY (2), 41);
    EXPECT_EQ (graph->getMarkerParamX (1), 0xffff);
    EXPECT_TRUE (graph->isOscilloscope());

    auto barEntry = entryOf ("sliderExpert", 3, "Mix");
    // The same entry is used three times with only its direction changed, so the fill mode of 0, 1
    // or 2 can come from nothing else.
    for (const auto& [direction, mode] : { std::pair<int, int> { QvEditorControl::knobForward, 0 },
                                           { QvEditorControl::knobReverse, 1 }, { QvEditorControl::knobBipolar, 2 } })
    {
        barEntry.knobDirection = direction;
        auto made = make (amp, barEntry);
        auto* bar = dynamic_cast<VYXSliderBar*> (made.get());
        ASSERT_NE (bar, nullptr);
        EXPECT_EQ (bar->getFillMode(), mode);
        ASSERT_NE (bar->getSlider(), nullptr);
        EXPECT_FALSE (bar->getSlider()->isScrollWheelEnabled()) << "the page steps it, not the inner slider";
        // Enabling has to work both ways: the later plain "3.5" must bring the bar back after
        // "(off)" has disabled it.
        bar->setValueText ("(off)");
        EXPECT_FALSE (bar->isEnabled()) << "a value text in parentheses disables the bar";
        bar->setValueText ("3.5");
        EXPECT_TRUE (bar->isEnabled());
    }

    auto labelled = entryOf ("knob", 3, "Drive");
    labelled.hasLabelColour = true;
    labelled.labelColour = 0xff00ccff;
    auto knobMade = make (amp, labelled);
    auto* knob = dynamic_cast<QvRotaryKnob*> (knobMade.get());
    ASSERT_NE (knob, nullptr);
    ASSERT_NE (knob->getCaptionLabel(), nullptr);
    EXPECT_EQ (knob->getCaptionLabel()->findColour (juce::Label::textColourId), juce::Colour (0xff00ccff));

    // A plain entry (not this unit's kind) gives no attributed label.
    EditorControl plain;
    plain.type = editorControlTypeOfName ("labelAttributed");
    plain.name = "Notes";
    EXPECT_EQ (f.manager.createControl ((juce::uint16) cab, &plain, nullptr, false), nullptr);
    auto notes = entryOf ("labelAttributed", -1, "Notes");
    notes.attributedText = "[font_size=20]Room";
    auto notesMade = make (cab, notes);
    ASSERT_NE (dynamic_cast<AttributedLabel*> (notesMade.get()), nullptr);
    EXPECT_GE (notesMade->getHeight(), 20) << "measured at the tag's size";
}

TEST (ControlFactory, ItemKindBadgesComeFromTheImageDepot)
{
    TQ5ImageDepot depot;
    // Kind 1 gets a letter but no icon, and kind 0 an icon but no letter. Kind 2 gets neither, so
    // the cases below cover each way an item can be marked.
    depot.setCabBadge (1, { "D", 0xff9361e6, "Densiq" });
    const juce::String svg ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"12\" height=\"12\"><rect width=\"12\" height=\"12\"/></svg>");
    depot.setCabIcon (0, juce::Drawable::createFromImageData (svg.toRawUTF8(), svg.getNumBytesAsUTF8()));
    depot.setCabIconWidth (14);
    TQ5ControlManager manager ({ nullptr, nullptr, nullptr, nullptr, nullptr, &depot });

    const struct
    {
        int kind;
        bool caption;
        bool badge;
        bool icon;
        bool ownerFlagBefore, ownerFlagAfter; // the standard-item marker
    } cases[] = {
        { 0, false, false, true, false, false }, // no letter for standard: its icon, the marker kept
        { 1, true, true, false, true, false },   // a badge clears the marker
        { 2, false, false, false, true, false }, // neither letter nor icon: the marker says "not standard"
        { 3, false, false, false, true, false }, // no such kind
        { -1, false, false, false, true, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        ItemKindCaption caption;
        EXPECT_EQ (manager.getItemKindCaption (c.kind, caption), c.caption);
        EXPECT_EQ (caption.present, c.caption);
        // Without a caption the kind must be -1 and not the number asked for, so a caller cannot
        // take an unknown kind for a real one.
        EXPECT_EQ (caption.kind, c.caption ? c.kind : -1);
        SLC_ITEM item;
        // Starts as true so that a badge visibly clears it: an item shows either the badge or its
        // icon, not both.
        item.showIcon = true;
        item.ownerFlag = c.ownerFlagBefore;
        manager.applyItemKindBadge (&item, c.kind);
        EXPECT_EQ (item.badge.shown, c.badge);
        EXPECT_EQ (item.ownerFlag, c.ownerFlagAfter);
        if (c.badge)
        {
            EXPECT_EQ (item.badge.text, "D");
            EXPECT_EQ (item.badge.colour, juce::Colour (0xff9361e6));
            EXPECT_FALSE (item.showIcon);
        }
        if (c.icon)
        {
            EXPECT_NE (item.icon, nullptr);
            EXPECT_EQ (item.iconWidth, 14);
        }
    }
    // A null item has to be ignored; getting past this call is the whole check.
    manager.applyItemKindBadge (nullptr, 1);

    TQ5ControlManager withoutDepot ({});
    ItemKindCaption none;
    EXPECT_FALSE (withoutDepot.getItemKindCaption (1, none));
    // With no depot there is nothing to draw, so the marker alone tells the kinds apart: set for
    // kind 0, cleared for kind 2. Each item starts with the opposite value, so a call that wrote
    // nothing would fail.
    for (const auto& [kind, marked] : { std::pair<int, bool> { 0, true }, { 2, false } })
    {
        SCOPED_TRACE (kind);
        SLC_ITEM item;
        item.ownerFlag = ! marked;
        withoutDepot.applyItemKindBadge (&item, kind);
        EXPECT_EQ (item.ownerFlag, marked) << "without a depot only the standard marker is set";
        EXPECT_FALSE (item.badge.shown);
    }
}

TEST (ControlFactory, TheMenuArrowIsAGlyphOfItsOwnFont)
{
    // A code point the label's font lacks draws as some other letter (it
    // once showed a capital E acute); the arrow must have an outline.
    Factory f;
    ASSERT_TRUE (f.ourSkin.loaded);
    std::unique_ptr<VYXLabelComponent> arrow (f.manager.createMenuArrowLabel());
    ASSERT_NE (arrow, nullptr);
    const auto text = arrow->getText();
    // Asserted first because both the single glyph and text[0] below rely on there being exactly
    // one character.
    ASSERT_EQ (text.length(), 1);

    const auto font = arrow->getFont();
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    // A glyph number has meaning only within the typeface it came from, so the outline below is
    // asked of the same font.
    font.getGlyphPositions (text, glyphs, offsets);
    ASSERT_EQ (glyphs.size(), 1);
    juce::Path outline;
    ASSERT_TRUE (font.getTypefacePtr()->getOutlineForGlyph (glyphs[0], outline));
    EXPECT_FALSE (outline.isEmpty());
    // Not a letter of the text font standing in for a symbol.
    EXPECT_FALSE (juce::CharacterFunctions::isLetter (text[0]));
}

TEST (ControlFactory, ACabNumberFieldIsLimitedToTheBankItsParameterSpans)
{
    // Without the definition's range a typed 5000 would reach the unit as
    // cabinet 4999 of a bank that holds far fewer.
    const struct
    {
        // Values count from 0, so the bank holds maximum + 1 cabinets: 1023 gives 1024. A maximum
        // of 0 still leaves a bank of one.
        float maximum;
        int bankSize;
    } cases[] = { { 1023.0f, 1024 }, { 0.0f, 1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.maximum);
        // A new Factory for each case, so that the range stored in the definition by one case
        // cannot reach the next.
        Factory f;
        const auto cab = (juce::uint16) ID_CAB1;
        const int type = effectTypeOfBlock (cab);
        const int slot = idOf (type, "CABINET_TYPE1");
        ASSERT_GE (slot, 0);
        ParameterDefinition::Values v;
        v.maximum = c.maximum;
        v.displayScale = 1.0f;
        // The range must be stored before the readout is made, since its bank size is expected to
        // be right from the start.
        f.effects.findOrAddEffectDefinition (type)->findOrAddParameter ((juce::uint16) slot)->setValues (v);

        auto e = entryOf ("readoutCabNumber", slot, "#");
        std::unique_ptr<juce::Component> widget (dynamic_cast<juce::Component*> (f.manager.createControl (cab, &e, nullptr, false).release()));
        auto* readout = dynamic_cast<CabNumReadout*> (widget.get());
        ASSERT_NE (readout, nullptr);
        EXPECT_EQ (readout->getBankSize(), c.bankSize);
        // A number past the end gives the last cabinet of the bank instead of being refused: 5000
        // becomes 1024 in the first case and 1 in the second.
        EXPECT_EQ (CabNumReadout::cabinetOfEntry ("5000", readout->getBankSize()), c.bankSize);
    }
}

TEST (ControlFactory, TheNamControlsAreMadeFromTheirTemplatesAndTheModelDropDownAlsoWithout)
{
    const char* const templates = R"(<Widget name="textNamMetadata" bounds="0,0,400,120" clrTextLabel="FFA2A5AB"/>
        <Widget name="textNamNote" bounds="0,0,300,40" noteOnly="true" textJustify="centred"/>
        <Widget name="dropdownNamType" bounds="0,0,180,44"/>)";
    enum Kind { none, labelsAndValues, noteOnly, modelDropDown };
    // The two text controls depend on their templates and are not made without them. The model
    // drop-down is made either way, but without a template it has no size of its own, hence the
    // empty rectangle.
    const struct
    {
        const char* type;
        bool withTemplates;
        Kind kind;
        juce::Rectangle<int> size;
    } cases[] = {
        { "textNamMetadata", true, labelsAndValues, { 0, 0, 400, 120 } },
        { "textNamNote", true, noteOnly, { 0, 0, 300, 40 } },
        { "textNamMetadata", false, none, {} },
        { "textNamNote", false, none, {} },
        { "dropdownNamType", true, modelDropDown, { 0, 0, 180, 44 } },
        { "dropdownNamType", false, modelDropDown, { 0, 0, 0, 0 } },
    };

    // The device and the depot are shared by the cases and declared outside the loop, so they
    // outlive each manager and drop-down that is given their addresses.
    TQ5DeviceManager device { TrevDeviceManager::Services {} };
    auto plexi = NamModelRecord::cleared();
    NamModel::copyAsciiName ("Plexi", plexi.text (NamModelRecord::name));
    NamModel::copyAsciiName ("Amp", plexi.text (NamModelRecord::gearType));
    device.setNamModels ({ plexi });
    TQ5ImageDepot depot;
    // Each gear key gets a drawable, so an empty icon place in the picker item below comes from
    // the model's record and not from a picture the depot lacks.
    for (const char* key : { ImageDepot::namGearAmpKey, ImageDepot::namGearCabKey, ImageDepot::namGearPedalKey, ImageDepot::namGearModelKey })
        depot.setDrawable (key, std::make_unique<juce::DrawableRectangle>());
    depot.setNamBadgeCell (14, 3);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.type) + (c.withTemplates ? " with its template" : " without a template"));
        const auto document = juce::String (R"(<SKIN skinEngineVersion="2.0" skin="test.zip"><GenericControls>)")
                              + (c.withTemplates ? templates : "") + "</GenericControls></SKIN>";
        SkinManager skin;
        ASSERT_TRUE (skin.loadFromXmlData ({ document.toRawUTF8(), document.getNumBytesAsUTF8() }, 2.0).wasOk());
        TQ5EffectManager effects;
        TQ5ControlManager manager ({ &skin, &effects, nullptr, nullptr, &device, &depot });
        manager.loadGenericControls (&skin);
        auto e = entryOf (c.type, -1, "Model");
        std::unique_ptr<juce::Component> made (dynamic_cast<juce::Component*> (
            manager.createControl ((juce::uint16) firstBlockOfType (10), &e, nullptr, false).release()));
        if (c.kind == none)
        {
            EXPECT_EQ (made, nullptr);
            continue;
        }
        ASSERT_NE (made, nullptr);
        EXPECT_EQ (made->getBounds().withPosition (0, 0), c.size);
        EXPECT_EQ (made->getName(), "Model");

        if (auto* text = dynamic_cast<NamMetadataText*> (made.get()))
        {
            EXPECT_EQ (text->isNoteOnly(), c.kind == noteOnly);
            EXPECT_EQ (text->getLabelsEditor().isVisible(), c.kind == labelsAndValues);
            // The note alone takes the full 300 pixels of its template. With labels shown, the
            // values get 340 of the 400 pixels and the other 60 are left beside them.
            EXPECT_EQ (text->getValuesEditor().getWidth(), c.kind == noteOnly ? 300 : 340);
            continue;
        }
        // A text case that produced some other class also arrives here and fails on the cast, so
        // no case can slip through unchecked.
        auto* dropDown = dynamic_cast<NamModelDropdown*> (made.get());
        ASSERT_NE (dropDown, nullptr);
        ASSERT_EQ (c.kind, modelDropDown);
        EXPECT_TRUE (dropDown->showManageButton && dropDown->showCurrentMarker && dropDown->autoColumnWidths);
        EXPECT_FALSE (dropDown->pickerButtonsEnabled);
        // The picker's items take the unit's metadata and the depot's badges.
        DropDownItem slot;
        // Value 0 is the position of the only model given to the device, so the item must pick up
        // that record's gear type, "Amp".
        slot.value = 0;
        slot.name = "Plexi";
        SLC_ITEM item;
        dropDown->decoratePickerItem (slot, item);
        ASSERT_EQ (item.subItems.size(), 2u);
        EXPECT_EQ (item.subItems[0].text, "Amp");
        // There are three icon places, and an empty one stays in the list as null instead of being
        // dropped, so the icons keep their columns from row to row. Here the first is filled and
        // the second is empty.
        ASSERT_EQ (item.subItems[1].icons.size(), 3u);
        EXPECT_NE (item.subItems[1].icons[0], nullptr);
        EXPECT_EQ (item.subItems[1].icons[1], nullptr);
        EXPECT_EQ (item.subItems[1].iconSize, 14);
        EXPECT_EQ (item.subItems[1].iconGap, 3);
    }
}
