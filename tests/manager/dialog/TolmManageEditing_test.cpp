// The memory manager's empty tests, the cabinet badge of pasted data and the
// clear rules of each tab, on a device manager double with every memory.
#include "ManageDialogRig.h"

#include "files/nam/NamModel.h"
#include "files/nam/NamModelData.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace managetest;

namespace
{
// Builds slot data in the form a read would deliver: a model with its name and valid mark set,
// written out as a SysEx stream.
juce::MemoryBlock namStream (const juce::String& name)
{
    auto model = std::make_unique<NamModelData>();
    // `length()` counts characters while the copy counts bytes, so the names passed in have to be
    // plain ASCII.
    std::memcpy (model->head.text (NamModelRecord::name), name.toRawUTF8(), (size_t) name.length());
    model->valid = 1;
    juce::MemoryBlock out;
    NamModel::appendSysExStream (*model, 0, 0, 17, out);
    return out;
}

/** A cabinet block of 8,192 bytes: its name, its tag byte, the rest zero. */
juce::MemoryBlock cabBlock (const juce::String& name, juce::uint8 tag, bool emptyWord = false)
{
    juce::MemoryBlock block (8192, true);
    auto* bytes = static_cast<char*> (block.getData());
    std::memcpy (bytes, name.toRawUTF8(), (size_t) name.length());
    // Byte 31 is written after the name, so a name has to stay shorter than that to survive whole.
    bytes[31] = (char) tag;
    // Overwrites the first two bytes of the name, so it is meant for blocks with an empty name.
    if (emptyWord)
        bytes[0] = bytes[1] = (char) 0xFF;
    return block;
}

struct Editing : ::testing::Test
{
    ManagerRig rig { fixtureSkin (0, true, true) };
    DeviceSlotList& slots (int tab) { return rig.dialog->getTabState (tab).slots; }
    void select (std::initializer_list<int> cells)
    {
        // Index -1 empties the selection, so that the cells added below are the only ones
        // selected.
        rig.list().setCellSelected (-1, false, true, false);
        for (auto c : cells)
            rig.list().setCellSelected (c, true, false, false);
    }
};
} // namespace

TEST_F (Editing, NamSlotsAreEmptyByTheirNameOrTheirModel)
{
    rig.dialog->openTab (&rig.listener, namModelsTab);
    struct Case
    {
        const char* label;
        juce::MemoryBlock data;
        juce::uint32 flags;
        bool empty;
    };
    // A name of three spaces counts as blank. Data that cannot be read as a model is not taken for
    // empty by itself; it takes the cleared flag to make it so.
    const Case cases[] = {
        { "a valid model with a blank name", namStream ("   "), 0, true },
        { "a valid named model", namStream ("Plexi"), 0, false },
        { "data that is no model", juce::MemoryBlock ("nothing", 7), 0, false },
        { "data that is no model, cleared", juce::MemoryBlock ("nothing", 7), SlotCleared, true },
    };
    for (const auto& c : cases)
    {
        // Writes the item's fields directly, so the cell keeps its text and the answer has to come
        // from the data and the flags.
        auto* item = slots (namModelsTab).getItem (2);
        item->data = c.data;
        item->flags = c.flags;
        EXPECT_EQ (rig.dialog->isNamSlotEmpty (2), c.empty) << c.label;
    }
    // A cell showing "<EMPTY>" is empty whatever its data.
    rig.list().getCell (2)->setTexts ("03 ", "<EMPTY>");
    EXPECT_TRUE (rig.dialog->isNamSlotEmpty (2));
    // Only on its own tab, and only for slots of the list.
    EXPECT_FALSE (rig.dialog->isNamSlotEmpty (64));
    // Slot 2 counts as empty for the NAM check, yet the cabinet check answers false while the NAM
    // tab is open.
    EXPECT_FALSE (rig.dialog->isCabSlotEmpty (2));
}

// The data goes in through the clipboard, because pasting is the step that works out the
// resolution shown as the badge.
TEST_F (Editing, CabSlotDataIsReadAsADumpOrAsTheBlockItself)
{
    rig.dialog->openTab (&rig.listener, userCabsTab);
    struct Case
    {
        const char* label;
        juce::MemoryBlock data;
        bool empty;
        int resolution;
    };
    // Tag byte 0xA0 gives resolution 1 and 0x00 gives 0. The two empty blocks still get a
    // resolution, so being empty and having a badge value are separate matters.
    const Case cases[] = {
        { "a Densiq block", cabBlock ("Dens", 0xA0), false, 1 },
        { "a standard block", cabBlock ("Plain", 0x00), false, 0 },
        { "a block named <EMPTY>", cabBlock ("<EMPTY>", 0x00), true, 0 },
        { "a block whose first word is 0xFFFF", cabBlock ("", 0x00, true), true, 0 },
    };
    for (const auto& c : cases)
    {
        auto& tab = rig.dialog->getTabState (userCabsTab);
        tab.clipboard.clear();
        auto* item = tab.clipboard.add (new DeviceSlotItem());
        // The item's name is not "<EMPTY>", so where a slot is found empty, that comes from the
        // block's bytes.
        item->name = "Pasted";
        item->data = c.data;
        select ({ 4 });
        rig.dialog->paste();
        EXPECT_EQ (rig.dialog->isCabSlotEmpty (4), c.empty) << c.label;
        EXPECT_EQ (slots (userCabsTab).getResolution (4), c.resolution) << c.label;
        // Back to unknown, so that the next case cannot pass on a value left by this one.
        slots (userCabsTab).setResolution (4, -1);
    }
}

TEST_F (Editing, ClearSkipsEmptyCabinetsButClearsEveryPreset)
{
    rig.dialog->openTab (&rig.listener, userCabsTab);
    select ({ 3, 4 });   // cab 3 shows "<EMPTY>"
    rig.dialog->clearSelected();
    juce::uint32 flags = 0;
    // `flags` already starts at 0, so the returned true is what shows that the value was really
    // looked up.
    ASSERT_TRUE (slots (userCabsTab).getFlags (3, flags));
    EXPECT_EQ (flags, 0u);
    ASSERT_TRUE (slots (userCabsTab).getFlags (4, flags));
    EXPECT_EQ (flags, (juce::uint32) SlotCleared);

    rig.dialog->openTab (&rig.listener, presetsTab);
    select ({ 29, 30 });   // preset 30 shows "<EMPTY>"
    rig.dialog->clearSelected();
    for (auto slot : { 29, 30 })
    {
        ASSERT_TRUE (slots (presetsTab).getFlags (slot, flags));
        EXPECT_EQ (flags, (juce::uint32) SlotCleared) << slot;
    }
}

TEST_F (Editing, RenameIsRefusedOnAnEmptyCabinetAndTakesTheNameOtherwise)
{
    rig.dialog->openTab (&rig.listener, userCabsTab);
    select ({ 3 });
    EXPECT_FALSE (rig.dialog->renameSelected());
    ASSERT_EQ (rig.alerts.shown().size(), 1u);
    EXPECT_EQ (rig.alerts.shown()[0].message,
               "Unable to rename User Cab.\nThe cabinet data is either EMPTY or has been marked for deletion.");
    // The refusal comes before the editor opens, so there is no text field to close again.
    EXPECT_FALSE (rig.list().getCell (3)->isRenameEditorOpen());

    select ({ 4 });
    EXPECT_TRUE (rig.dialog->renameSelected());
    EXPECT_TRUE (rig.list().getCell (4)->isRenameEditorOpen());
    // Stands in for typing: the new text is put into the cell, and `slotRenamed()` is then called
    // by hand to carry it into the slot list.
    rig.list().getCell (4)->setTexts ("U1.0005  ", "New Name");
    auto& tab = rig.dialog->getTabState (userCabsTab);
    tab.slots.getItem (4)->data = cabBlock ("Old", 0);   // already read: nothing to ask the unit
    rig.dialog->slotRenamed();
    juce::uint32 flags = 0;
    ASSERT_TRUE (tab.slots.getFlags (4, flags));
    // A rename sets its own flag only. The data is not marked as changed, although the block still
    // carries the name "Old".
    EXPECT_EQ (flags, (juce::uint32) SlotRenamed);
    EXPECT_EQ (tab.slots.getItem (4)->name, "New Name");
    EXPECT_EQ (rig.dialog->getChangeMark (4), TolmManageDialog::SlotChangeMark::Pending);
}
