/*
 * Keeps name and path pairs in memory and turns them into a submenu whose item ids carry the list
 * index. Those indexes are positions, not lasting keys: an add or a remove shifts entries, so a
 * menu built earlier may then point at a different snapshot.
 */
#include "app/commands/SnapshotList.h"

void SnapshotList::add (const juce::String& name, const juce::String& path)
{
    entries.insert (0, { name, path });
}

bool SnapshotList::getName (int index, juce::String& name) const
{
    if (! juce::isPositiveAndBelow (index, entries.size()))
        return false;
    name = entries.getReference (index).name;
    return true;
}

bool SnapshotList::getPath (int index, juce::String& path) const
{
    if (! juce::isPositiveAndBelow (index, entries.size()))
        return false;
    path = entries.getReference (index).path;
    return true;
}

bool SnapshotList::remove (int index)
{
    if (! juce::isPositiveAndBelow (index, entries.size()))
        return false;
    entries.remove (index);
    return true;
}

void SnapshotList::clear()
{
    entries.clear();
    entries.minimiseStorageOverheads();
}

void SnapshotList::buildLoadSnapshotMenu (juce::PopupMenu* menu, juce::ApplicationCommandManager* commandManager) const
{
    if (menu == nullptr)
        return;

    const bool enabled = isRegisteredCommandEnabled (commandManager, loadCommandId);
    const int n = entries.size();

    juce::PopupMenu items;
    // Labels count down while ids count up: with three entries, index 0 reads "3: name" with id
    // 2003, and index 1 reads "2: name" with id 65536 + 2003 = 67539.
    for (int i = 0; i < n; ++i)
        items.addItem (itemIdForIndex (i), juce::String (n - i) + ": " + entries.getReference (i).name, enabled, false);

    addEnabledSubMenu (*menu, "Load Snapshot", items);
}

bool isRegisteredCommandEnabled (juce::ApplicationCommandManager* commandManager, int commandId)
{
    if (commandManager == nullptr)
        return false;

    // The manager holds each id once, so the first match is the last registered.
    if (commandManager->getCommandForID (commandId) == nullptr)
        return false;

    juce::ApplicationCommandInfo info (commandId);
    // The lookup also has the target fill in info, so the flags tested below are its current
    // state, not those stored at registration.
    if (commandManager->getTargetForCommand (commandId, info) == nullptr)
        return false;
    return (info.flags & juce::ApplicationCommandInfo::isDisabled) == 0;
}

void addEnabledSubMenu (juce::PopupMenu& menu, const juce::String& title, const juce::PopupMenu& subMenu)
{
    juce::PopupMenu::Item item (title);
    item.subMenu = std::make_unique<juce::PopupMenu> (subMenu);
    item.isEnabled = true;
    menu.addItem (std::move (item));
}
