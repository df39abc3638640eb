/*
 * Checks how the layout variants of one effect type are narrowed down to a single variant.
 * Firmware bounds are tested alone first, then together with listed values and fallbacks on small
 * sets, and last through the manager, which goes from a block id to a set and from there to a
 * variant. A lookup by value alone can disagree with one that also takes the firmware, so the
 * table states both results side by side.
 */
#include "model/layouts/TQ5EffectLayoutManager.h"

#include <gtest/gtest.h>

namespace
{
// Filled by position from brace lists, so the field order matters. A spec like { "Any", {} } stops
// after the values and gets neither bound.
struct VariantSpec
{
    const char* name;
    std::vector<int> values;
    int lowerMajor = -1, lowerMinor = 0; // -1: no bound
    int upperMajor = -1, upperMinor = 0;
};

// Variants are added in spec order, which the rows expecting the first one depend on. The type
// index is fixed at 12, so two sets from here collide in a manager.
std::unique_ptr<EffectEditorControls> makeSet (const std::vector<VariantSpec>& specs)
{
    auto set = std::make_unique<EffectEditorControls>();
    set->effectTypeIndex = 12;
    set->name = "Reverb";
    for (const auto& s : specs)
    {
        auto* v = new EffectVariant();
        v->name = s.name;
        for (auto value : s.values)
            v->addValue (value);
        // The major alone decides whether a bound is set, so 0 is a real bound. The check also
        // keeps -1 out of the cast, where it would become 4294967295.
        if (s.lowerMajor >= 0)
            v->setLowerBound ((juce::uint32) s.lowerMajor, (juce::uint32) s.lowerMinor);
        if (s.upperMajor >= 0)
            v->setUpperBound ((juce::uint32) s.upperMajor, (juce::uint32) s.upperMinor);
        set->addVariant (v);
    }
    return set;
}

// Gives a missed lookup a name, so a row can expect it and an unexpected null fails a comparison
// instead of being dereferenced.
juce::String nameOf (const EffectVariant* v)
{
    return v == nullptr ? juce::String ("(none)") : v->name;
}
} // namespace

TEST (LayoutVariantChoice, FirmwareBoundsCompareAsMajorMinorPairs)
{
    struct Case
    {
        int lowerMajor, lowerMinor, upperMajor, upperMinor;
        juce::uint32 major, minor;
        bool valid;
    };
    // The lower bound is inclusive, the upper exclusive: with 8.0 as upper bound 7.99 passes and
    // 8.0 fails. Minors compare as whole numbers, so 5.30 is above 5.3.
    const Case cases[] = {
        { 8, 0, -1, 0, 8, 0, true },   { 8, 0, -1, 0, 9, 1, true },   { 8, 0, -1, 0, 7, 99, false },
        { -1, 0, 8, 0, 7, 99, true },  { -1, 0, 8, 0, 8, 0, false },  { -1, 0, -1, 0, 0, 0, true },
        { 5, 3, 6, 0, 5, 3, true },    { 5, 3, 6, 0, 5, 2, false },   { 5, 3, 6, 0, 5, 30, true },
        { 0, 0, -1, 0, 0, 0, true },   { -1, 0, 0, 0, 99, 99, false }, // (0,0) upper bound admits none
    };
    for (const auto& c : cases)
    {
        VersionControl v;
        if (c.lowerMajor >= 0)
            v.setLowerBound ((juce::uint32) c.lowerMajor, (juce::uint32) c.lowerMinor);
        if (c.upperMajor >= 0)
            v.setUpperBound ((juce::uint32) c.upperMajor, (juce::uint32) c.upperMinor);
        EXPECT_EQ (v.isValidFor (c.major, c.minor), c.valid)
            << c.lowerMajor << "," << c.lowerMinor << " .. " << c.upperMajor << "," << c.upperMinor << " at "
            << c.major << "." << c.minor;
    }
}

TEST (LayoutVariantChoice, PicksByFirmwareThenValueThenEmptySetThenFirst)
{
    struct Case
    {
        const char* what;
        std::vector<VariantSpec> variants;
        int value;
        juce::uint32 major, minor;
        const char* valid;   // findValidVariant
        const char* byValue; // findVariantByValue
    };
    // findVariantByValue ignores firmware: at 8.0 both Old and New have empty sets, so it returns
    // Old although Old ends below 8.0. Likewise Gated lists 3 but starts at 9.0, so
    // findValidVariant moves on to Open.
    const Case cases[] = {
        { "old firmware takes the pre-8 variant",
          { { "Old", {}, -1, 0, 8, 0 }, { "New", {}, 8, 0, -1, 0 } }, 0, 7, 99, "Old", "Old" },
        { "8.00 takes the 8.00 variant",
          { { "Old", {}, -1, 0, 8, 0 }, { "New", {}, 8, 0, -1, 0 } }, 0, 8, 0, "New", "Old" },
        { "a listed value wins", { { "Listed", { 0, 9 } }, { "Any", {} } }, 9, 8, 0, "Listed", "Listed" },
        { "an unlisted value takes the empty set", { { "Listed", { 0, 9 } }, { "Any", {} } }, 3, 8, 0, "Any", "Any" },
        { "no empty set: the first valid", { { "A", { 1 } }, { "B", { 2 } } }, 3, 8, 0, "A", "A" },
        { "value wins only among valid variants",
          { { "Gated", { 3 }, 9, 0, -1, 0 }, { "Open", {} } }, 3, 8, 0, "Open", "Gated" },
        { "all outside the range", { { "A", { 1 }, 9, 0, -1, 0 }, { "B", {}, 9, 0, -1, 0 } }, 1, 8, 0, "(none)", "A" },
        { "no variants", {}, 0, 8, 0, "(none)", "(none)" },
    };
    for (const auto& c : cases)
    {
        auto set = makeSet (c.variants);
        EXPECT_EQ (nameOf (set->findValidVariant (c.value, c.major, c.minor)), c.valid) << c.what;
        EXPECT_EQ (nameOf (set->findVariantByValue (c.value)), c.byValue) << c.what;
    }
}

TEST (LayoutVariantChoice, FindsVariantsByNameAndBlock)
{
    TQ5EffectLayoutManager manager;
    manager.registerNameTables();
    manager.addEffectLayout (makeSet ({ { "Hall", { 1 } }, { "Spring", { 2 } } }).release());

    auto set = manager.findEffectLayout (12);
    ASSERT_NE (set, nullptr);
    // On the set itself an empty name means the first variant, case is ignored, and an unknown
    // name gives null.
    EXPECT_EQ (nameOf (set->findVariant ("")), "Hall");
    EXPECT_EQ (nameOf (set->findVariant ("SPRING")), "Spring");
    EXPECT_EQ (nameOf (set->findVariant ("Plate")), "(none)");

    // This block id leads to the set with type index 12.
    const juce::uint16 reverbBlock = 66;
    EXPECT_EQ (nameOf (manager.findVariantByName (reverbBlock, "Plate")), "Hall"); // falls back to the first
    EXPECT_EQ (nameOf (manager.findVariantByName (reverbBlock, "spring")), "Spring");
    EXPECT_EQ (nameOf (manager.findVariantForBlock (reverbBlock, 2, 8, 0)), "Spring");
    EXPECT_EQ (nameOf (manager.findVariantByValue (reverbBlock, 1)), "Hall");
    EXPECT_EQ (nameOf (manager.findVariantForBlock (70, 2, 8, 0)), "(none)"); // delay: no set

    auto again = makeSet ({ { "Other", {} } });
    EXPECT_FALSE (manager.addEffectLayout (again.release())); // one set per type
    EXPECT_EQ (manager.getLayoutSets().size(), 1);
}
