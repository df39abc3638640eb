// The memory manager's slot menus as the application lends their tables:
// which items each tab offers, which are enabled for a selection and a
// clipboard, the key labels, and the chosen item run.
#include "app/commands/CommandTables.h"
#include "manager/dialog/ManageDialogRig.h"

#include <gtest/gtest.h>

using namespace managetest;

namespace
{
const TolmManageDialog::SlotMenuTables appMenus()
{
    return { managerItemCommandTable, managerItemAuditionCommandTable, managerItemNamCommandTable, managerItemShortcutTable() };
}

/** "+Cut -Paste ..." in menu order: + enabled, - disabled. */
juce::String describe (const juce::PopupMenu& menu)
{
    // The iterator is left at its default of not entering submenus, so the string covers the
    // menu's top level. Separators are skipped because they carry no command.
    juce::StringArray out;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (! item.isSeparator)
            out.add ((item.isEnabled ? "+" : "-") + juce::String (item.itemID));
    }
    return out.joinIntoString (" ");
}

const juce::PopupMenu::Item* findItem (const juce::PopupMenu& menu, int id)
{
    // The pointer returned refers to an item inside menu, so menu has to outlive it; the tests
    // keep the built menu in a local for that reason. Null means that no top-level item has the
    // id.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().itemID == id)
            return &it.getItem();
    return nullptr;
}

struct SlotMenus : ::testing::Test
{
    ManagerRig rig { fixtureSkin (0, true, true), true, false, appMenus() };

    // Selecting cell -1 with false clears the selection, and the calls after it add cells one by
    // one. The clipboard is added to without being emptied first, so this suits one call per test
    // on a fresh rig.
    void open (int tab, std::initializer_list<int> selected, int clipboardItems)
    {
        rig.dialog->openTab (&rig.listener, tab);
        rig.list().setCellSelected (-1, false, true, false);
        for (auto c : selected)
            rig.list().setCellSelected (c, true, false, false);
        auto& state = rig.dialog->getTabState (tab);
        for (int i = 0; i < clipboardItems; ++i)
            state.clipboard.add (new DeviceSlotItem());
    }
};
} // namespace

TEST_F (SlotMenus, EachTabOffersItsItemsEnabledByTheSelectionAndTheClipboard)
{
    // Ids: 2105 Cut, 2103 Copy, 2104 Paste, 2102 Clear, 2101 Rename, 2541 Alphabetize, 2107 Import,
    // 2108 Export, 2538 Audition, 2106 Load, 2540 Save All Blocks, 2100 Select All, 2109 Revert, 2539 Reset Amp.
    struct Case
    {
        int tab;
        std::vector<int> selected;
        int clipboard;
        const char* expected;
    };
    // Strings are compared whole, so a moved, missing or added item fails like a wrong state. With
    // { 4, 5 } on the presets tab, Rename, Import and Load are off for more than one slot while
    // Alphabetize is on; { 4, 6 } has a gap, and Alphabetize is off again.
    const Case cases[] = {
        { presetsTab, {}, 0, "-2105 -2103 -2104 -2102 -2101 -2541 -2107 -2108 -2106 -2540 +2100 -2109 -2539" },
        { presetsTab, {}, 2, "-2105 -2103 +2104 -2102 -2101 -2541 -2107 -2108 -2106 -2540 +2100 -2109 -2539" },
        { presetsTab, { 4 }, 0, "+2105 +2103 -2104 +2102 +2101 -2541 +2107 +2108 +2106 +2540 +2100 +2109 +2539" },
        { presetsTab, { 4, 5 }, 1, "+2105 +2103 +2104 +2102 -2101 +2541 -2107 +2108 -2106 +2540 +2100 +2109 +2539" },
        { presetsTab, { 4, 6 }, 0, "+2105 +2103 -2104 +2102 -2101 -2541 -2107 +2108 -2106 +2540 +2100 +2109 +2539" },
        // User cab 3 shows "<EMPTY>": no rename, clear or audition.
        { userCabsTab, { 3 }, 0, "+2105 +2103 -2104 -2102 -2101 -2541 +2107 +2108 -2538 +2100 +2109" },
        { userCabsTab, { 4 }, 0, "+2105 +2103 -2104 +2102 +2101 -2541 +2107 +2108 +2538 +2100 +2109" },
        { userCabsTab, { 3, 4 }, 0, "+2105 +2103 -2104 +2102 -2101 +2541 -2107 +2108 -2538 +2100 +2109" },
        { plenixCabsTab, { 4 }, 1, "+2105 +2103 +2104 +2102 +2101 -2541 +2107 +2108 +2538 +2100 +2109" },
        { namModelsTab, { 2 }, 0, "+2105 +2103 -2104 +2102 +2101 -2541 +2107 +2108 +2100 +2109" },
    };
    for (const auto& c : cases)
    {
        rig.dialog->openTab (&rig.listener, c.tab);
        rig.list().setCellSelected (-1, false, true, false);
        for (auto cell : c.selected)
            rig.list().setCellSelected (cell, true, false, false);
        auto& state = rig.dialog->getTabState (c.tab);
        // The rig serves the whole table, so leftovers must go: the second case leaves two items
        // on the presets tab, and the third expects Paste off there.
        state.clipboard.clear();
        for (int i = 0; i < c.clipboard; ++i)
            state.clipboard.add (new DeviceSlotItem());
        EXPECT_EQ (describe (rig.dialog->buildSlotContextMenu()), c.expected) << "tab " << c.tab << ", " << c.selected.size();
    }
}

TEST_F (SlotMenus, LoadIsOffOnAPresetWhoseContentWasReplaced)
{
    open (presetsTab, { 4 }, 0);
    // The same selection gives +2106 in the table test; here one byte replaces the slot's data
    // first. The menu is built afterwards because its items take their enabled state when it is
    // built.
    ASSERT_TRUE (rig.dialog->getTabState (presetsTab).slots.setData (4, juce::MemoryBlock ("x", 1), true));
    const auto menu = rig.dialog->buildSlotContextMenu();
    ASSERT_NE (findItem (menu, 2106), nullptr);
    EXPECT_FALSE (findItem (menu, 2106)->isEnabled);
}

TEST_F (SlotMenus, ItemsShowTheirKeysAndTheChoiceRuns)
{
    open (presetsTab, { 4 }, 0);
    const auto menu = rig.dialog->buildSlotContextMenu();
    // Expected labels come from JUCE's own key descriptions, so they match the wording of the
    // platform. An empty text means that the item must show no key.
    const std::pair<int, juce::String> labels[] = {
        { 2105, juce::KeyPress ('X', juce::ModifierKeys::ctrlModifier, 0).getTextDescription() },
        { 2101, juce::KeyPress (juce::KeyPress::F2Key).getTextDescription() },
        { 2102, juce::KeyPress (juce::KeyPress::deleteKey).getTextDescription() },
        { 2106, juce::KeyPress (juce::KeyPress::returnKey).getTextDescription() },
        { 2541, {} },
        { 2540, {} },
    };
    for (const auto& [id, text] : labels)
    {
        ASSERT_NE (findItem (menu, id), nullptr) << id;
        EXPECT_EQ (findItem (menu, id)->shortcutKeyDescription, text) << id;
    }

    // Clear chosen from the menu clears the slot; closing without a choice changes nothing.
    rig.menuAnswer = 0;
    // An answer of 0 stands for a dismissed menu. The call still returns true, so its result does
    // not tell whether a command ran; the -1 below shows that no slot changed.
    EXPECT_TRUE (rig.dialog->showSlotContextMenu());
    EXPECT_EQ (rig.dialog->getTabState (presetsTab).slots.firstChangedIndex(), -1);
    rig.menuAnswer = 2102;
    EXPECT_TRUE (rig.dialog->showSlotContextMenu());
    // Slot 4 is the selected one. Comparing the whole flag word also rules out a further flag
    // beside SlotCleared.
    juce::uint32 flags = 0;
    ASSERT_TRUE (rig.dialog->getTabState (presetsTab).slots.getFlags (4, flags));
    EXPECT_EQ (flags, (juce::uint32) SlotCleared);
    ASSERT_NE (rig.lastMenu, nullptr);
}
