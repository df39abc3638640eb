#pragma once

#include "controls/PickerWindow.h"
#include "device/state/panels/PresetPickerService.h"

/** The batch setter's preset chooser over a picker window: its preset items
    become list items whose ids are the items' indexes, so the picked values
    are the presets whatever order the list showed them in.

    Owned beside the picker it serves (by the picker component); message
    thread only. */
class PickerPresetService final : public PresetPickerService
{
public:
    explicit PickerPresetService (PickerWindow& picker) : picker (picker) {}

    void showPicker (juce::ChangeListener* listener, const std::vector<PresetPickerItem>& items, int currentValue,
                     bool presetsMode, const juce::String& searchText) override;
    void setSaveCancelVisible (bool visible) override { picker.setSaveCancelVisible (visible); }
    void setManageButtonVisible (bool visible) override { picker.setManageButtonVisible (visible); }
    void setRefreshButtonVisible (bool visible) override { picker.setRefreshButtonVisible (visible); }
    void enableMultipleSelection() override { picker.enableMultipleSelection(); }
    int getPickedValues (juce::Array<juce::int32>& values) override { return picker.getPickedValues (values); }
    void hidePicker() override { picker.hidePicker(); }
    juce::ChangeBroadcaster* getBroadcaster() override { return &picker; }

    /** The list item of one preset item. */
    static SLC_ITEM toListItem (const PresetPickerItem& item);

private:
    PickerWindow& picker;
};
