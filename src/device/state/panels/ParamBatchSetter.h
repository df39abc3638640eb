#pragma once

#include "device/state/panels/CommSettings.h"
#include "device/state/panels/ParamChange.h"
#include "device/state/panels/PresetPickerService.h"

#include <juce_events/juce_events.h>

class TrevDeviceManager;
struct DeviceInfo;
struct SystemInfo;

/** Writes one parameter value into several stored presets.

    The effect editor creates one (with the preset picker) on the first "Set
    In Multiple Presets" and keeps it. start stores the change and makes sure
    the preset names are known (asking the unit for them when the cached list
    is short); the picker then lets the user choose presets, and a confirmed
    choice queues the device manager's batch operation, whose job writes the
    value into each chosen preset. A choice confirmed while a batch is still
    running is refused with a message.

    States: idle; waiting for names (a refresh was queued, the chooser opens
    on its finished event); picker open; idle again when the picker reports.
    Message thread only.
*/
class ParamBatchSetter : public juce::ChangeListener
{
public:
    ParamBatchSetter (TrevDeviceManager* deviceManager, CommSettings* settings, PresetPickerService* picker);
    ~ParamBatchSetter() override;

    /** channelSelector: the channel chosen in the menu, or -1 for all channels. */
    void start (const ParamChange& change, juce::int32 channelSelector);
    void showPresetChooser (bool refreshNames);
    /** Hides the picker when this setter opened it (true); else false. */
    bool closePicker();

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** The number of preset locations of a model (by model code, firmware and
        the preset count of its system information). */
    static int presetLocationCount (const DeviceInfo& info, const SystemInfo& system);

    /** The 95 printable ASCII characters a preset name may hold. */
    static juce::String allowedNameCharacters();

    bool isPickerOpen() const noexcept { return pickerOpen; }
    bool isWaitingForNames() const noexcept { return waitingForNames; }
    const juce::StringArray& getPresetNames() const noexcept { return presetNames; }
    const ParamChange& getChange() const noexcept { return change; }
    juce::int32 getChannelSelector() const noexcept { return channelSelector; }

    /** The message a confirmed choice gets while a batch is still running. */
    static const char* const batchRunningText;

private:
    void readPresetNames();
    int expectedPresetCount() const;

    TrevDeviceManager* manager;
    CommSettings* settings;
    PresetPickerService* picker;
    bool pickerOpen = false;
    bool waitingForNames = false;
    juce::StringArray presetNames;
    ParamChange change;
    juce::int32 channelSelector = -1;

    JUCE_DECLARE_NON_COPYABLE (ParamBatchSetter)
};
