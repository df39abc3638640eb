#include "device/state/manager/MostRecentPresetList.h"

void MostRecentPresetList::add (int preset)
{
    remove (preset);
    entries.insert (0, preset);
    trimToMaximum();
}

void MostRecentPresetList::setMaxSize (int maximumEntries)
{
    maximum = juce::jmax (1, maximumEntries);
    trimToMaximum();
}

void MostRecentPresetList::remove (int preset)
{
    for (int i = entries.size(); --i >= 0;)
        if (entries.getUnchecked (i) == preset)
            entries.remove (i);
}

void MostRecentPresetList::clear()
{
    entries.clear();
    entries.minimiseStorageOverheads();
}

void MostRecentPresetList::trimToMaximum()
{
    if (entries.size() > maximum)
        entries.removeRange (maximum, entries.size() - maximum);
}

juce::String MostRecentPresetList::toText() const
{
    juce::String text;
    for (auto preset : entries)
        text << preset << ",";
    return text;
}

void MostRecentPresetList::fromText (const juce::String& text, int presetLimit)
{
    entries.clear();
    const auto pieces = juce::StringArray::fromTokens (text, ",", {});

    // Adding from the last to the first leaves the text's order, and a number
    // given twice keeps its first (most recent) place.
    for (int i = pieces.size(); --i >= 0;)
    {
        const auto piece = pieces[i].trim();
        if (piece.isEmpty())
            continue;
        // Read as the integer reader reads it (leading sign and digits), wide
        // enough that no piece wraps round into a preset number.
        const auto preset = piece.getLargeIntValue();
        if (preset >= 0 && preset < (juce::int64) presetLimit)
            add ((int) preset);
    }
    trimToMaximum();
}

std::vector<MostRecentPresetList::MenuItem> MostRecentPresetList::menuItems (const MenuSource& source) const
{
    if (source.presetNames == nullptr || entries.isEmpty())
        return { { clearItemId, "<Empty>", false } };

    std::vector<MenuItem> items;
    const char* format = source.presetCount >= 1000 ? "%04d: " : "%03d: ";
    for (auto preset : entries)
    {
        const auto name = juce::isPositiveAndBelow (preset, source.presetNames->size()) ? (*source.presetNames)[preset].trim()
                                                                                        : juce::String();
        items.push_back ({ itemIdForPreset (preset), juce::String::formatted (format, source.presetNumberOffset + preset) + name });
    }
    items.push_back ({ 0, {}, false, true });
    items.push_back ({ clearItemId, "Clear" });
    return items;
}
