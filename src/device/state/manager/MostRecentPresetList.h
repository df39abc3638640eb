#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The numbers of the presets that were recently current on the unit, most
    recent first, with no number twice.

    The device manager owns one and adds the current preset every time it
    copies a valid status; the list survives restarts as the setting
    PRESET_MRU (its text form), and the menu bar builds its recent-presets
    submenu from it. Message thread only.
*/
class MostRecentPresetList
{
public:
    /** Menu id of "Clear" and of the disabled "<Empty>" item. */
    static constexpr int clearItemId = 2546;
    static constexpr int entryItemIdBase = 2545;

    /** The menu id of the entry for a preset: the preset in the upper 16 bits. */
    static constexpr int itemIdForPreset (int preset) noexcept { return entryItemIdBase + preset * 65536; }
    static constexpr int presetOfItemId (int itemId) noexcept { return (int) ((unsigned int) itemId >> 16); }

    MostRecentPresetList() = default;
    virtual ~MostRecentPresetList() = default;

    void add (int preset);
    void setMaxSize (int maximumEntries);
    void remove (int preset);
    void clear();

    int size() const noexcept { return entries.size(); }
    int operator[] (int index) const noexcept { return entries[index]; }
    const juce::Array<int>& getEntries() const noexcept { return entries; }
    int getMaxSize() const noexcept { return maximum; }

    /** "12,5,0," for [12, 5, 0]; the empty text for an empty list. */
    juce::String toText() const;
    /** Rebuilds the list from its text in the stored order (the first
        number the most recent), then trims it. Each piece is read as an
        integer; empty pieces are skipped, and so is every number that is no
        preset: negative, or not below presetLimit (the unit's preset count). */
    void fromText (const juce::String& text, int presetLimit = noPresetCountLimit);

    /** The limit while no unit has told its preset count: the largest count
        a preset number of the device messages can reach. */
    static constexpr int noPresetCountLimit = 32768;

    /** What the menu needs from the settings and the device manager. */
    struct MenuSource
    {
        int presetNumberOffset = 0;          // the first number the unit shows for preset 0
        int presetCount = 0;                 // the unit's preset count (system information)
        const juce::StringArray* presetNames = nullptr; // cached names; null without a device manager
    };

    /** One item of the recent-presets menu; a separator carries nothing else. */
    struct MenuItem
    {
        int itemId = 0;
        juce::String text;
        bool enabled = true;
        bool isSeparator = false;
    };

    /** The menu's items: the entries, a separator and "Clear", or one
        disabled "<Empty>". The menu bar turns them into its submenu
        (widgets/RecentPresetMenu). */
    std::vector<MenuItem> menuItems (const MenuSource& source) const;

private:
    void trimToMaximum();

    juce::Array<int> entries;
    int maximum = 10;
};
