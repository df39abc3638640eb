/*
 * Checks the layout documents in the source tree against the reader and the parameter name tables.
 * Each test loads all three into a manager of its own, then compares what was kept with the raw
 * XML, or walks the list of parameter uses collected from the manager. That list ties a control to
 * its set, variant, effect type and parameter, so a gap or a contradiction in a document is
 * reported by name. The tests cover documents and reader together: an edit to either can fail
 * them.
 */
#include "model/layouts/LayoutControlKinds.h"
#include "model/layouts/LayoutDocuments.h"
#include "model/vocabulary/ParameterNameTables.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "platform/AlertService.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
juce::File layoutFolder()
{
    // The macro must be a string literal, as it is joined to the path at compile time; the tests
    // read the source tree and not an installed copy.
    return juce::File (TQ5_SOURCE_DIR "/resources/layouts");
}

/** The three documents loaded the way start-up loads them. */
struct OurLayouts
{
    // Declared first so that it exists while the constructor loads and catches the warnings raised
    // there.
    platform::ScriptedAlertService alerts;
    TQ5EffectLayoutManager manager;
    int accepted = 0;

    OurLayouts()
    {
        // Without the tables, the names in the documents couldn't be matched to effect types and
        // parameters.
        manager.registerNameTables();
        accepted = loadLayoutDocuments (manager, layoutFolder());
    }
};

// Counts the element itself and everything below it, at any depth. Tag names compare without case
// but as a whole, so "EditorControl" doesn't count the "EditorControls" around it.
int countElements (const juce::XmlElement& e, const char* tag)
{
    int n = e.getTagName().equalsIgnoreCase (tag) ? 1 : 0;
    for (auto* child : e.getChildIterator())
        n += countElements (*child, tag);
    return n;
}

// Adds up each list a control can end up in: on the variant, directly on a page, in its parameter
// rows, its mixer or its tables. A new kind of list would have to be added here, or the comparison
// with the XML would come out short.
int countControls (const EffectLayoutManager& manager)
{
    int n = 0;
    for (auto* set : manager.getLayoutSets())
        for (auto* v : set->variants)
        {
            n += v->controls.size();
            for (auto* p : v->pages)
            {
                n += p->controls.size() + p->parameterControls.size() + p->mixerControls.size();
                for (auto* t : p->tables)
                    n += t->controls.size();
            }
        }
    return n;
}
} // namespace

TEST (LayoutDocuments, AllThreeLoadWithoutDroppingAnEntry)
{
    OurLayouts ours;
    EXPECT_EQ (ours.accepted, 3);
    EXPECT_TRUE (ours.alerts.shown().empty());

    int controls = 0, pages = 0, variants = 0, sets = 0;
    // Counts the raw elements without the layout reader, so an entry the reader drops shows as a
    // difference in the totals.
    for (auto* name : layoutDocumentNames)
    {
        auto root = juce::parseXML (layoutFolder().getChildFile (name));
        ASSERT_NE (root, nullptr) << name;
        EXPECT_TRUE (configXmlRefusal (*root).isEmpty()) << name;
        controls += countElements (*root, "EditorControl");
        pages += countElements (*root, "Page");
        variants += countElements (*root, "EffectVariant");
        sets += countElements (*root, "EditorControls");
    }

    int keptPages = 0, keptVariants = 0;
    for (auto* set : ours.manager.getLayoutSets())
    {
        keptVariants += set->variants.size();
        for (auto* v : set->variants)
        {
            keptPages += v->pageCount();
            for (auto* p : v->pages)
                EXPECT_NE (p->layout, 0) << set->name << " / " << p->name; // every page names a known geometry
        }
    }
    // Equal totals mean that no entry was dropped for an unknown type or parameter name.
    EXPECT_EQ (countControls (ours.manager), controls);
    EXPECT_EQ (keptPages, pages);
    EXPECT_EQ (keptVariants, variants);
    EXPECT_EQ (ours.manager.getLayoutSets().size(), sets - 1); // the Amp set is written in two documents
}

TEST (LayoutDocuments, EveryNamedParameterHasAPageInEveryVariantOfItsType)
{
    OurLayouts ours;
    const auto uses = collectLayoutParameterUses (ours.manager);

    // Grouped by variant and not by set, because each variant has to show the parameters by
    // itself. The pointers stay valid as long as the manager above lives.
    std::map<const EffectVariant*, std::set<int>> bound;
    for (const auto& use : uses)
        bound[use.variant].insert (use.parameterId);

    for (juce::uint32 type = 0; type <= 60; ++type)
    {
        // Types with no table, or with an empty one, have no parameters to look for.
        auto* table = ParameterNameTables::tableOfType (type);
        if (table == nullptr || ParameterNameTables::rowCount (type) == 0)
            continue;
        auto* set = ours.manager.findEffectLayout ((int) type);
        ASSERT_NE (set, nullptr) << "type " << type;
        ASSERT_FALSE (set->variants.isEmpty()) << "type " << type;
        for (auto* variant : set->variants)
        {
            EXPECT_GT (variant->pageCount(), 0) << set->name << " / " << variant->name;
            // A window's own page (the levelling window's, the foot-controller
            // dialogs') shows only what that window shows.
            if (variant->name == "LevelingPanel" || set->name == "FootController")
                continue;
            // The table has no stored length here; the row with id -1 ends it.
            for (auto* row = table; row->id != -1; ++row)
            {
                const juce::String name (row->text);
                // Names that end in _BEGIN mark the start of a run, and editor actions needn't be
                // offered in every variant, so neither is required here.
                if (name.endsWith ("_BEGIN") || ParameterNameTables::isEditorAction (row->id))
                    continue;
                // The ids are in a set, so the count is 1 however many pages show the parameter.
                EXPECT_EQ (bound[variant].count (row->id), 1u)
                    << set->name << " / " << variant->name << ": no page shows " << name;
            }
        }
    }
}

TEST (LayoutDocuments, EachParameterKeepsOneKindOfControl)
{
    OurLayouts ours;
    // The effect type belongs in the key because different types use the same parameter numbers.
    std::map<std::pair<int, int>, LayoutControlKind> kinds;
    int bindings = 0;
    for (const auto& use : collectLayoutParameterUses (ours.manager))
    {
        ++bindings;
        EXPECT_NE (use.kind, LayoutControlKind::none) << use.set->name << " " << use.parameterId;
        const auto key = std::make_pair (use.effectType, use.parameterId);
        // A label bound to a parameter only shows its text (the Controllers
        // block's list of modifiers); it does not compete with the control.
        if (use.kind == LayoutControlKind::label)
            continue;
        // The first use found fixes the kind, as emplace leaves an existing entry alone; later
        // uses, from any variant or page, are compared with it.
        auto [it, fresh] = kinds.emplace (key, use.kind);
        if (! fresh)
        {
            EXPECT_STREQ (layoutControlKindName (it->second), layoutControlKindName (use.kind))
                << use.set->name << " parameter " << use.parameterId;
        }
    }
    // Guards against an empty or cut-off list, with which the loop would pass without checking
    // much.
    EXPECT_GT (bindings, 2000);
}

TEST (LayoutDocuments, RunsAreAddressedByOffsetAndActionsOnlyWhereOffered)
{
    OurLayouts ours;
    int runEntries = 0;
    for (const auto& use : collectLayoutParameterUses (ours.manager))
    {
        // The name comes from the id the control itself carries. For an entry in a run that is the
        // run's start, which is why its name ends in _BEGIN.
        const auto name = ParameterNameTables::nameOfParameter ((juce::uint32) use.effectType,
                                                                use.control->parameterIdAsUnsigned());
        if (name.endsWith ("_BEGIN"))
            ++runEntries;
        if (ParameterNameTables::isEditorAction (use.parameterId))
        {
            // The sequencer's grid highlight is the one list among them.
            EXPECT_TRUE (use.kind == LayoutControlKind::button || use.kind == LayoutControlKind::label
                         || use.kind == LayoutControlKind::readout || use.kind == LayoutControlKind::knob
                         || (use.kind == LayoutControlKind::dropdown && name == "CONTROLLERS_SEQ_GRID_HILITE"))
                << name;
        }
    }
    // 32 block commands, 30 switches and 12 scale entries make 74; one entry lost or added in a
    // run changes the sum.
    EXPECT_EQ (runEntries, 4 * 8 + 5 * 6 + 12); // MIDI block commands, control switches, custom scale
}

TEST (LayoutDocuments, AmpVariantFollowsTheFirmware)
{
    OurLayouts ours;
    const juce::uint16 ampBlock = 58;
    struct Case
    {
        juce::uint32 major, minor;
        const char* variant;
    };
    // 7.99 and 8.0 lie on either side of the limit: the newer variant starts at exactly 8.0 and
    // also serves later versions.
    const Case cases[] = { { 7, 99, "Amp" }, { 8, 0, "Amp 8.00" }, { 9, 3, "Amp 8.00" }, { 1, 0, "Amp" } };
    for (const auto& c : cases)
    {
        // This takes a block number, 58, whereas the lookup below takes the effect type, 10.
        auto* v = ours.manager.findVariantForBlock (ampBlock, 0, c.major, c.minor);
        ASSERT_NE (v, nullptr);
        EXPECT_EQ (v->name, juce::String (c.variant)) << c.major << "." << c.minor;
    }
    auto* set = ours.manager.findEffectLayout (10);
    ASSERT_NE (set, nullptr);
    // Both amp documents fill the same set and each appends its parameter list, so the same number
    // appears twice.
    EXPECT_EQ (set->parameters, (std::vector<juce::int16> { 6, 6 })); // DISTORT_TYPE from each amp document
}
