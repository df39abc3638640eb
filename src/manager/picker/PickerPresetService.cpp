/*
 * Turns preset items into list rows and opens the picker on them: showPicker converts the items in
 * their given order, one row each, and passes the finished list on.
 */
#include "manager/picker/PickerPresetService.h"

SLC_ITEM PickerPresetService::toListItem (const PresetPickerItem& p)
{
    SLC_ITEM item;
    item.id = p.index;
    item.text = p.label;
    item.textJustification = juce::Justification::centred;
    item.subText = p.name;
    item.renamable = false;
    item.hasRenameRestrictions = true;
    item.renameMaxLength = p.limit;
    item.renameAllowedChars = p.allowedCharacters;
    // The colour the settings assign to the name is the item's colour mark.
    item.textBackground = p.hasColour && p.colour != 0;
    // Assigned even when textBackground is false, so the flag has to be tested before this colour
    // is used. An item with hasColour set but a colour of 0 gets no mark.
    item.textBackgroundColour = juce::Colour (p.colour);
    return item;
}

void PickerPresetService::showPicker (juce::ChangeListener* listener, const std::vector<PresetPickerItem>& items,
                                      int currentValue, bool presetsMode, const juce::String& searchText)
{
    std::vector<SLC_ITEM> listItems;
    listItems.reserve (items.size());
    for (const auto& p : items)
        listItems.push_back (toListItem (p));
    picker.showPicker (listener, listItems, {}, currentValue, presetsMode, searchText);
}
