#pragma once

#include "device/state/panels/PresetPickerService.h"

class MainContentComponent;

/** The effect editor's preset chooser over the content's shared picker,
    which is made the first time a list opens in it rather than at start:
    opening and setting up the list make the picker; reading the result,
    closing it and the broadcaster ask only a picker already made (one not
    made has no result, nothing to close and sends nothing). The content
    outlives it. Message thread only, but the picked values, which the
    picker reads under its lock. */
class SharedPresetPicker final : public PresetPickerService
{
public:
    explicit SharedPresetPicker (MainContentComponent& content) : content (content) {}

    void showPicker (juce::ChangeListener* listener, const std::vector<PresetPickerItem>& items, int currentValue,
                     bool presetsMode, const juce::String& searchText) override;
    void setSaveCancelVisible (bool visible) override;
    void setManageButtonVisible (bool visible) override;
    void setRefreshButtonVisible (bool visible) override;
    void enableMultipleSelection() override;
    int getPickedValues (juce::Array<juce::int32>& values) override;
    void hidePicker() override;
    juce::ChangeBroadcaster* getBroadcaster() override;

private:
    PresetPickerService* made() const;
    PresetPickerService* makeWhenNeeded() const;

    MainContentComponent& content;
};
