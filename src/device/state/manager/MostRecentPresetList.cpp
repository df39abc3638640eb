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

void MostRecentPresetList::fromText (const juce::String& text)
{
    entries.clear();
    auto pieces = juce::StringArray::fromTokens (text, ",", {});
    // The piece after the final comma is not an entry.
    if (pieces.size() > 0 && text.endsWithChar (','))
        pieces.remove (pieces.size() - 1);

    // Adding from the last to the first leaves the text's order, and a number
    // given twice keeps its first (most recent) place.
    for (int i = pieces.size(); --i >= 0;)
        add (pieces[i].initialSectionContainingOnly ("0123456789").getIntValue());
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
