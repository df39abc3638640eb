/*
 * Copies the list's items into the popup menu in their order, counting only real entries, so a
 * result of 0 can still leave separators.
 */
#include "widgets/RecentPresetMenu.h"

int buildRecentPresetMenu (juce::PopupMenu& menu, const MostRecentPresetList& list,
                           const MostRecentPresetList::MenuSource& source)
{
    int added = 0;
    for (const auto& item : list.menuItems (source))
    {
        if (item.isSeparator)
        {
            menu.addSeparator();
            continue;
        }
        menu.addItem (item.itemId, item.text, item.enabled, false);
        ++added;
    }
    return added;
}
