/*
 * Forwards the preset chooser's calls to the picker window held in a slot of the main content.
 * Calls that prepare or open the list go through makeWhenNeeded, the rest through made, and both
 * look the picker up afresh, so no pointer to it is kept between calls.
 */
#include "app/SharedPresetPicker.h"

#include "app/MainContentComponent.h"
#include "manager/picker/PickerWindowComponent.h"

namespace
{
// The cast gives null for an empty slot and for a panel of another type, so callers need a single
// test for both. The service belongs to the picker window.
PresetPickerService* serviceOf (juce::Component* panel)
{
    auto* picker = dynamic_cast<PickerWindowComponent*> (panel);
    return picker != nullptr ? &picker->getPresetPickerService() : nullptr;
}
} // namespace

PresetPickerService* SharedPresetPicker::made() const
{
    return serviceOf (content.findMadePanel (MainContentComponent::Slot::picker));
}

PresetPickerService* SharedPresetPicker::makeWhenNeeded() const
{
    return serviceOf (content.getPanel (MainContentComponent::Slot::picker));
}

void SharedPresetPicker::showPicker (juce::ChangeListener* listener, const std::vector<PresetPickerItem>& items,
                                     int currentValue, bool presetsMode, const juce::String& searchText)
{
    if (auto* picker = makeWhenNeeded())
        picker->showPicker (listener, items, currentValue, presetsMode, searchText);
}

void SharedPresetPicker::setSaveCancelVisible (bool visible)
{
    if (auto* picker = makeWhenNeeded())
        picker->setSaveCancelVisible (visible);
}

void SharedPresetPicker::setManageButtonVisible (bool visible)
{
    if (auto* picker = makeWhenNeeded())
        picker->setManageButtonVisible (visible);
}

void SharedPresetPicker::setRefreshButtonVisible (bool visible)
{
    if (auto* picker = makeWhenNeeded())
        picker->setRefreshButtonVisible (visible);
}

void SharedPresetPicker::enableMultipleSelection()
{
    if (auto* picker = makeWhenNeeded())
        picker->enableMultipleSelection();
}

int SharedPresetPicker::getPickedValues (juce::Array<juce::int32>& values)
{
    // Cleared before the lookup, so without a picker the caller gets an empty array along with the
    // 0 and no values from an earlier call.
    values.clearQuick();
    auto* picker = made();
    return picker != nullptr ? picker->getPickedValues (values) : 0;
}

void SharedPresetPicker::hidePicker()
{
    if (auto* picker = made())
        picker->hidePicker();
}

juce::ChangeBroadcaster* SharedPresetPicker::getBroadcaster()
{
    // The result is null until a list has been prepared or opened, so callers must test it before
    // they add or remove a listener.
    auto* picker = made();
    return picker != nullptr ? picker->getBroadcaster() : nullptr;
}
