#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The snapshots saved during this run, newest first (index 0), so the
    control strip's "Load Snapshot" submenu can offer them again. It lives
    only in memory: empty at every start, added to by the snapshot save,
    emptied by "Clear Snapshot List"; an entry whose file is gone is removed
    by the load. The singleton container makes the one instance. Message
    thread only. */
class SnapshotList
{
public:
    SnapshotList() = default;

    /** Inserts the entry at index 0; the older ones move up by one. */
    void add (const juce::String& name, const juce::String& path);

    /** False (text unchanged) for an index not below the size. */
    bool getName (int index, juce::String& name) const;
    bool getPath (int index, juce::String& path) const;
    bool remove (int index);

    bool hasEntries() const noexcept { return ! entries.isEmpty(); }
    int size() const noexcept { return entries.size(); }
    void clear();

    /** The item id of a snapshot: its index in bits 16 to 31, 2003 below. */
    static constexpr int loadCommandId = 2003;
    static constexpr int itemIdForIndex (int index) noexcept { return (int) (((juce::uint32) index << 16) + loadCommandId); }

    /** Appends the "Load Snapshot" submenu (even when empty): item i reads
        "n - i: name", enabled while the command manager's target reports
        command 2003 enabled (never without a manager or a registered 2003).
        Nothing happens without a menu. */
    void buildLoadSnapshotMenu (juce::PopupMenu* menu, juce::ApplicationCommandManager* commandManager) const;

private:
    struct Entry
    {
        juce::String name, path;
    };
    juce::Array<Entry> entries;

    JUCE_DECLARE_NON_COPYABLE (SnapshotList)
};

/** Whether the command manager's target reports the command enabled now;
    false when the command is not registered or has no target. The
    registered commands are searched from the last to the first. */
bool isRegisteredCommandEnabled (juce::ApplicationCommandManager* commandManager, int commandId);

/** Adds the submenu enabled even when it is empty (JUCE's own addSubMenu
    greys out an empty one). */
void addEnabledSubMenu (juce::PopupMenu& menu, const juce::String& title, const juce::PopupMenu& subMenu);
