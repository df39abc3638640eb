/*
 * Checks DeviceSlotList, a list of slot records that each hold a name, colour, resolution, data
 * and a set of marks telling what was changed. A test sizes the list with reset, edits slots by
 * index and then compares the records and their marks. The last argument of setName and setData
 * decides whether that edit leaves a mark, which lets a test prepare contents without touching the
 * marks it is about to check.
 */
#include "manager/slots/DeviceSlotList.h"

#include <gtest/gtest.h>

namespace
{
// The odd start value matches no expected set of marks, so a failed getFlags cannot pass for a
// slot without marks.
juce::uint32 flagsOf (const DeviceSlotList& list, int index)
{
    juce::uint32 f = 0xDEAD;
    EXPECT_TRUE (list.getFlags (index, f)) << index;
    return f;
}

// Takes the first byte of each int, which is its value on a little-endian machine as long as it
// lies between 0 and 255.
juce::MemoryBlock bytes (std::initializer_list<int> values)
{
    juce::MemoryBlock b;
    for (const int v : values)
        b.append (&v, 1);
    return b;
}

/** A list of the names, unmarked, each item's data its index. */
void fill (DeviceSlotList& list, const juce::StringArray& names)
{
    // Storing the start index as data lets a test tell equal names apart after a sort. Since
    // nothing is marked here, marks found later come from the call under test.
    list.reset (0, names.size());
    for (int i = 0; i < names.size(); ++i)
    {
        list.setName (i, names[i], false);
        list.setData (i, bytes ({ i }), false);
    }
}

juce::StringArray namesOf (const DeviceSlotList& list)
{
    juce::StringArray names;
    for (int i = 0; i < list.getNumItems(); ++i)
        names.add (list.getItem (i)->name);
    return names;
}
} // namespace

TEST (DeviceSlotList, ANewOrResetItemHasNoMarksNoNameNoColourNoBadgeNoData)
{
    DeviceSlotList list;
    EXPECT_EQ (list.getNumItems(), 0);
    list.reset (1, 3);
    EXPECT_EQ (list.getKind(), 1);
    EXPECT_EQ (list.getSize(), 3);
    ASSERT_EQ (list.getNumItems(), 3);
    // Slot 2 is given a value in every field, so the reset below has something to remove. The size
    // stays 3, which shows that a reset clears the items even when no resizing is needed.
    list.setName (2, "Room", true);
    list.setColour (2, true, 0xFF112233);
    list.setResolution (2, 1);
    list.setData (2, bytes ({ 1, 2 }), true);

    list.reset (3, 3);
    EXPECT_EQ (list.getKind(), 3);
    for (int i = 0; i < 3; ++i)
    {
        const auto& item = *list.getItem (i);
        EXPECT_EQ (item.flags, 0u);
        EXPECT_TRUE (item.name.isEmpty());
        EXPECT_FALSE (item.hasColour);
        EXPECT_EQ (item.colour, 0u);
        EXPECT_EQ (item.resolution, -1);
        EXPECT_EQ (item.data.getSize(), 0u);
    }
    // -1 means that no item carries a mark.
    EXPECT_EQ (list.firstChangedIndex(), -1);
}

TEST (DeviceSlotList, ClearKeepsKindAndSizeAndAResetOfTheSameSizeBringsTheItemsBack)
{
    DeviceSlotList list;
    list.reset (2, 4);
    list.clear();
    EXPECT_EQ (list.getNumItems(), 0);
    EXPECT_EQ (list.getKind(), 2);
    EXPECT_EQ (list.getSize(), 4);
    // Index 0 is below the remembered size of 4 but there is no item behind it: access goes by the
    // items that exist, not by getSize.
    EXPECT_EQ (list.getItem (0), nullptr);

    // The size did not change, but the items are gone: they are made again.
    list.reset (2, 4);
    EXPECT_EQ (list.getNumItems(), 4);
    list.reset (0, 0);
    EXPECT_EQ (list.getNumItems(), 0);
    EXPECT_EQ (list.getSize(), 0);
}

TEST (DeviceSlotList, MarksFollowTheRulesOfEachEdit)
{
    DeviceSlotList list;
    list.reset (0, 2);

    // A renamed slot that is cleared keeps only the cleared mark ...
    list.setName (0, "Lead", true);
    EXPECT_EQ (flagsOf (list, 0), (juce::uint32) SlotRenamed);
    // Clearing replaces the marks instead of adding to them, because the earlier rename no longer
    // matters once the slot is empty.
    ASSERT_TRUE (list.clearSlot (0));
    EXPECT_EQ (flagsOf (list, 0), (juce::uint32) SlotCleared);
    EXPECT_TRUE (list.getItem (0)->name.isEmpty());
    // ... and new data on it leaves exactly the data mark.
    ASSERT_TRUE (list.setData (0, bytes ({ 7 }), true));
    EXPECT_EQ (flagsOf (list, 0), (juce::uint32) SlotDataChanged);
    EXPECT_TRUE (list.hasData (0));

    // Unmarked stores change no mark; a marked one keeps the rename mark.
    list.setName (1, "Clean", false);
    list.setData (1, bytes ({ 1 }), false);
    EXPECT_EQ (flagsOf (list, 1), 0u);
    list.setName (1, "Clean 2", true);
    list.setData (1, bytes ({ 2 }), true);
    EXPECT_EQ (flagsOf (list, 1), (juce::uint32) (SlotRenamed | SlotDataChanged));

    // Freeing the data changes nothing else.
    ASSERT_TRUE (list.clearData (1));
    EXPECT_FALSE (list.hasData (1));
    EXPECT_EQ (flagsOf (list, 1), (juce::uint32) (SlotRenamed | SlotDataChanged));
    EXPECT_EQ (list.getItem (1)->name, "Clean 2");

    EXPECT_EQ (list.firstChangedIndex(), 0);
    // The 99 placed beforehand shows that the indices are appended and the array is not emptied
    // first.
    juce::Array<int> changed { 99 };
    list.collectChangedIndices (changed);
    EXPECT_EQ (changed, juce::Array<int> ({ 99, 0, 1 }));
    ASSERT_TRUE (list.clearFlags (0));
    EXPECT_EQ (list.firstChangedIndex(), 1);
}

// The marks travel with their record. The renamed record arrives in slot 0 with its rename mark
// and gains the data mark; the cleared one arrives in slot 1 with the cleared mark alone.
TEST (DeviceSlotList, SwapExchangesTheRecordsAndMarksOnlyTheUnclearedOne)
{
    DeviceSlotList list;
    list.reset (1, 2);
    list.clearSlot (0);
    list.setName (1, "Greenback", true);
    list.setColour (1, true, 0xFF00AA00);
    list.setResolution (1, 1);

    ASSERT_TRUE (list.swap (0, 1));
    EXPECT_EQ (list.getItem (0)->name, "Greenback");
    EXPECT_EQ (list.getItem (0)->colour, 0xFF00AA00u);
    EXPECT_EQ (list.getResolution (0), 1);
    EXPECT_EQ (flagsOf (list, 0), (juce::uint32) (SlotDataChanged | SlotRenamed));
    EXPECT_TRUE (list.getItem (1)->name.isEmpty());
    EXPECT_EQ (flagsOf (list, 1), (juce::uint32) SlotCleared);

    // Swapped with itself, a slot stays as it is: nothing changed, so no mark.
    list.reset (1, 3);
    list.setName (2, "Room", false);
    // Swapping a slot with itself still returns true, as both indices are valid.
    ASSERT_TRUE (list.swap (2, 2));
    EXPECT_EQ (flagsOf (list, 2), 0u);
    EXPECT_EQ (list.getItem (2)->name, "Room");
}

TEST (DeviceSlotList, CopyFromTakesEveryFieldAndMarksDataUnlessCleared)
{
    // The target takes over the source's marks and gains the data mark unless the cleared mark is
    // among them. Other marks, such as the queued one, pass through unchanged.
    const struct
    {
        juce::uint32 sourceFlags;
        juce::uint32 expected;
    } cases[] = {
        { 0, SlotDataChanged },
        { SlotCleared, SlotCleared },
        { SlotRenamed, SlotRenamed | SlotDataChanged },
        { SlotQueued, SlotQueued | SlotDataChanged },
        { SlotCleared | SlotRenamed, SlotCleared | SlotRenamed },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sourceFlags);
        DeviceSlotList list;
        list.reset (0, 1);
        // Leaves a rename mark on the target. The first case expects the data mark alone, so the
        // old marks must be replaced and not merged.
        list.setName (0, "Old", true);
        DeviceSlotItem source;
        source.flags = c.sourceFlags;
        source.name = "New";
        source.hasColour = true;
        source.colour = 0xFF0000FF;
        source.resolution = 2;
        source.data = bytes ({ 9, 8 });
        ASSERT_TRUE (list.copyFrom (0, source));
        const auto& item = *list.getItem (0);
        EXPECT_EQ (item.flags, c.expected);
        EXPECT_EQ (item.name, "New");
        EXPECT_TRUE (item.hasColour);
        EXPECT_EQ (item.colour, 0xFF0000FFu);
        EXPECT_EQ (item.resolution, 2);
        EXPECT_EQ (item.data, source.data);
    }
}

TEST (DeviceSlotList, AnIndexOutOfRangeDoesNothing)
{
    DeviceSlotList list;
    list.reset (0, 2);
    list.setName (0, "A", false);
    list.setName (1, "B", false);
    const DeviceSlotItem source;
    juce::MemoryBlock block;
    juce::String name;
    bool hasColour = false;
    juce::uint32 colour = 0, flags = 0;
    // With two items, -1 and 2 lie just outside the range on either side. Every call must report
    // failure, and the checks after the loop show that no slot was altered on the way.
    for (const int i : { -1, 2, 1000 })
    {
        SCOPED_TRACE (i);
        EXPECT_FALSE (list.getFlags (i, flags));
        EXPECT_FALSE (list.clearFlags (i));
        EXPECT_EQ (list.getItem (i), nullptr);
        EXPECT_FALSE (list.getName (i, name));
        EXPECT_FALSE (list.setName (i, "X", true));
        EXPECT_FALSE (list.getColour (i, hasColour, colour));
        EXPECT_FALSE (list.setColour (i, true, 1));
        // -1 is also what a valid slot without a badge gives, so this result alone does not tell
        // the two apart.
        EXPECT_EQ (list.getResolution (i), -1);
        EXPECT_FALSE (list.setResolution (i, 1));
        EXPECT_FALSE (list.getData (i, block));
        EXPECT_FALSE (list.hasData (i));
        EXPECT_FALSE (list.clearData (i));
        EXPECT_FALSE (list.setData (i, bytes ({ 1 }), true));
        EXPECT_FALSE (list.clearSlot (i));
        EXPECT_FALSE (list.copyFrom (i, source));
        EXPECT_FALSE (list.swap (i, 0));
        EXPECT_FALSE (list.swap (0, i));
        EXPECT_FALSE (list.alphabetize (i, 2));
    }
    EXPECT_EQ (namesOf (list), juce::StringArray ({ "A", "B" }));
    EXPECT_EQ (list.firstChangedIndex(), -1);
    EXPECT_EQ (list.getSize(), 2);
}

TEST (DeviceSlotList, NameOrderPutsEmptySlotsLastAndComparesNaturallyWithoutCase)
{
    // Only the exact spellings "EMPTY" and "<EMPTY>" count as empty slots: they equal each other
    // and come after all other names. Lower-case "empty" is an ordinary name, and so is the empty
    // string, which sorts before "A". Digits compare as numbers, so a9 comes before a10. The
    // result is checked as exactly -1, 0 or 1, not just by its sign.
    const struct
    {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        { "A", "b", -1 },           { "b", "A", 1 },            { "a9", "a10", -1 },
        { "Clean", "clean", 0 },    { "<EMPTY>", "EMPTY", 0 },  { "EMPTY", "Zed", 1 },
        { "Zed", "<EMPTY>", -1 },   { "empty", "EMPTY", -1 },   { "<empty>", "Zed", -1 },
        { "", "A", -1 },            { "EMPTY", "", 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.a) + " / " + c.b);
        DeviceSlotItem a, b;
        a.name = c.a;
        b.name = c.b;
        EXPECT_EQ (slotNameOrder (a, b), c.expected);
    }
}

TEST (DeviceSlotList, AlphabetizeSortsByNameAndMarksEveryItemThatMoved)
{
    // The value 6 is the data mark and the rename mark together, which a moved item gets; 0 is an
    // item that stayed put. For Same, Other, Same, the second name moves to the front and pushes
    // the first one to slot 1, while the last stays: 6, 6, 0. Sorting z, c, b, a from index 1
    // reverses c, b, a, so b keeps its middle place and gets no mark. A count of 0 succeeds and
    // changes nothing.
    const struct
    {
        juce::StringArray names;
        int start, count;
        juce::StringArray sorted;
        std::vector<juce::uint32> flags;
    } cases[] = {
        { { "b", "<EMPTY>", "A", "EMPTY", "a10", "a9" }, 0, 6,
          { "A", "a9", "a10", "b", "<EMPTY>", "EMPTY" }, { 6, 6, 6, 6, 6, 6 } },
        { { "A", "b", "c" }, 0, 3, { "A", "b", "c" }, { 0, 0, 0 } },
        // Equal names keep their order, however many there are.
        { { "Same", "Other", "Same" }, 0, 3, { "Other", "Same", "Same" }, { 6, 6, 0 } },
        { { "A", "<EMPTY>", "<EMPTY>", "<EMPTY>", "EMPTY" }, 0, 5, { "A", "<EMPTY>", "<EMPTY>", "<EMPTY>", "EMPTY" }, { 0, 0, 0, 0, 0 } },
        // Only the range moves; a count past the end stops at the last item.
        { { "z", "c", "b", "a" }, 1, 100, { "z", "a", "b", "c" }, { 0, 6, 0, 6 } },
        { { "z", "c", "b", "a" }, 1, 2, { "z", "b", "c", "a" }, { 0, 6, 6, 0 } },
        { { "z", "c" }, 0, 0, { "z", "c" }, { 0, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.names.joinIntoString (","));
        DeviceSlotList list;
        fill (list, c.names);
        ASSERT_TRUE (list.alphabetize (c.start, c.count));
        EXPECT_EQ (namesOf (list), c.sorted);
        for (int i = 0; i < list.getNumItems(); ++i)
            EXPECT_EQ (flagsOf (list, i), c.flags[(size_t) i]) << i;
    }
}

// Sorting adds its marks even to a cleared record, unlike swap and copyFrom, which leave such a
// record without the data mark.
TEST (DeviceSlotList, AlphabetizeMovesWholeRecordsAndAddsToTheirMarks)
{
    DeviceSlotList list;
    fill (list, { "Same", "Other", "Same" });
    list.clearSlot (1);                 // cleared: name empty, sorts first
    list.setName (2, "Same", true);     // renamed
    ASSERT_TRUE (list.alphabetize (0, 3));
    // The cleared slot's empty name sorts first; the two "Same" keep their order.
    EXPECT_EQ (namesOf (list), juce::StringArray ({ "", "Same", "Same" }));
    // This record moved from slot 1 to slot 0 and kept its cleared mark beside the two new ones.
    EXPECT_EQ (flagsOf (list, 0), (juce::uint32) (SlotCleared | SlotDataChanged | SlotRenamed));
    EXPECT_EQ (flagsOf (list, 1), (juce::uint32) (SlotDataChanged | SlotRenamed));
    EXPECT_EQ (flagsOf (list, 2), (juce::uint32) SlotRenamed);   // did not move
    juce::MemoryBlock data;
    list.getData (1, data);
    // Byte 0 is the index that fill stored, so this is the record that began in slot 0; the other
    // "Same" would have given 2.
    EXPECT_EQ (data, bytes ({ 0 }));     // the first "Same" came with its data
}
