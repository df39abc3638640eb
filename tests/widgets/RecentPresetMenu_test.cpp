/*
 * Checks the labels, item ids and returned item count of a menu built from a list of recent
 * presets. The list comes from its comma-separated settings text, and the built menu is walked
 * with an iterator. An empty list and a missing name array both lead to one disabled placeholder.
 */
#include "widgets/RecentPresetMenu.h"

#include <gtest/gtest.h>

namespace
{
/** A list from its settings text, most recent first. */
MostRecentPresetList listFromText (const juce::String& text)
{
    MostRecentPresetList list;
    list.fromText (text);
    return list;
}
} // namespace

TEST (RecentPresetMenu, MenuLabelsAndIds)
{
    const juce::StringArray names { "  Clean ", "Crunch" };
    const auto list = listFromText ("0,1,700,");

    juce::PopupMenu menu;
    // The count covers three presets and the Clear item, but no separator.
    EXPECT_EQ (buildRecentPresetMenu (menu, list, { 1, 512, &names }), 4);

    juce::StringArray labels;
    juce::Array<int> ids;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            continue;
        labels.add (item.text);
        ids.add (item.itemID);
    }
    // Preset indices are zero-based, and the first setting, 1, is added for display, so 700 reads
    // 701. It lies past the two names and gets an empty one; names are trimmed.
    EXPECT_EQ (labels, juce::StringArray ({ "001: Clean", "002: Crunch", "701: ", "Clear" }));
    // A preset's id is 2545 + index * 65536, so the index can be recovered from the id: 45877745
    // gives 700.
    EXPECT_EQ (ids, juce::Array<int> ({ 2545, 2545 + 65536, 2545 + 700 * 65536, 2546 }));
    EXPECT_EQ (MostRecentPresetList::presetOfItemId (ids[2]), 700);

    juce::PopupMenu wide;
    buildRecentPresetMenu (wide, list, { 0, 1024, &names });
    juce::PopupMenu::MenuItemIterator first (wide);
    ASSERT_TRUE (first.next());
    // Here numbering starts at 0 and 1024 presets need four digits.
    EXPECT_EQ (first.getItem().text, "0000: Clean");
}

TEST (RecentPresetMenu, EmptyListOrNoDeviceShowsDisabledEmptyItem)
{
    const juce::StringArray names { "Clean" };
    // Pairs names with an empty list, then a filled list with no names. The cast gives both
    // entries one type, which the braced list needs.
    for (auto* source : { &names, (const juce::StringArray*) nullptr })
    {
        const auto list = listFromText (source != nullptr ? "" : "0,");
        juce::PopupMenu menu;
        EXPECT_EQ (buildRecentPresetMenu (menu, list, { 0, 512, source }), 1);
        juce::PopupMenu::MenuItemIterator it (menu);
        ASSERT_TRUE (it.next());
        EXPECT_EQ (it.getItem().text, "<Empty>");
        // The placeholder carries the same id as Clear, so being disabled is what keeps it from
        // being chosen.
        EXPECT_EQ (it.getItem().itemID, 2546);
        EXPECT_FALSE (it.getItem().isEnabled);
        EXPECT_FALSE (it.next());
    }
}
