/*
 * Carries one parameter change from the editor through a preset chooser to the device manager's
 * batch operation. start stores the change and either opens the chooser or waits for the manager's
 * event that the preset names are refreshed. Both that event and the user's finish in the picker
 * arrive in changeListenerCallback, which tells them apart by their source. The names read last
 * decide which locations can be chosen and which picked indexes are accepted.
 */
#include "device/state/panels/ParamBatchSetter.h"

#include "device/link/framing/LinkUtilities.h"
#include "device/state/manager/DeviceManagerEvent.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "platform/AlertService.h"

#include <vector>

const char* const ParamBatchSetter::batchRunningText =
    "Set in Multiple Presets is still busy with an earlier change.\n\n"
    "Please wait until it has finished, then try again.";

ParamBatchSetter::ParamBatchSetter (TrevDeviceManager* deviceManager, CommSettings* s, PresetPickerService* p)
    : manager (deviceManager),
      settings (s),
      picker (p)
{
    if (manager != nullptr)
        manager->addChangeListener (this);
}

ParamBatchSetter::~ParamBatchSetter()
{
    if (manager != nullptr)
        manager->removeChangeListener (this);
    // The picker was given this object as its listener, so it is closed before the object goes.
    closePicker();
}

juce::String ParamBatchSetter::allowedNameCharacters()
{
    juce::String text (" 0123456789");
    for (char c = 'A'; c <= 'Z'; ++c)
        text << juce::String::charToString ((juce::juce_wchar) c);
    for (char c = 'a'; c <= 'z'; ++c)
        text << juce::String::charToString ((juce::juce_wchar) c);
    for (char c = '!'; c <= '~'; ++c)
        if (! juce::CharacterFunctions::isLetterOrDigit (c))
            text << juce::String::charToString ((juce::juce_wchar) c);
    return text;
}

int ParamBatchSetter::presetLocationCount (const DeviceInfo& info, const SystemInfo& system)
{
    switch (info.model)
    {
        case 3: return 384;
        case 5: case 10: return 128;
        case 6: case 7:
        {
            // The major number as stored: a beta bit counts as a later firmware.
            const bool from1504 = info.firmwareMajor > 15 || (info.firmwareMajor == 15 && info.firmwareMinor >= 4);
            return from1504 ? 768 : 512;
        }
        case 8: case 17: case 18: return 512;
        // A count of 0 falls back to 512 for this model; the default case below passes a 0 on as
        // it is.
        case 16: return system.value4 == 0 ? 512 : (int) system.value4;
        default: return (int) system.value4;
    }
}

int ParamBatchSetter::expectedPresetCount() const
{
    DeviceInfo info;
    SystemInfo system;
    manager->getDeviceInfo (info, false);
    manager->getSysInfo (system);
    return presetLocationCount (info, system);
}

void ParamBatchSetter::readPresetNames()
{
    presetNames.clear();
    if (manager != nullptr)
        manager->getPresetNames (presetNames, true);
}

void ParamBatchSetter::start (const ParamChange& newChange, juce::int32 selector)
{
    change = newChange;
    channelSelector = selector;
    if (manager == nullptr)
        return;

    readPresetNames();
    // The count must match exactly. A list that is longer than the model's preset count is
    // refreshed too, not just a short one.
    if (presetNames.size() == expectedPresetCount())
    {
        showPresetChooser (false);
        return;
    }

    waitingForNames = true;
    // A refresh that is already running is not queued twice, since its finished event opens the
    // chooser just as well.
    if (! manager->opRefreshPresetNames.isActive() && manager->isDeviceInfoValid())
        manager->queueRefreshPresetNames();
}

void ParamBatchSetter::showPresetChooser (bool refreshNames)
{
    if (refreshNames)
        readPresetNames();
    if (picker == nullptr)
        return;

    // Preset 0 is preselected when the manager can't tell the current one.
    int current = 0;
    if (manager == nullptr || ! manager->getCurrentPresetNumber (current))
        current = 0;

    juce::StringArray labels;
    buildNumberedList (settings != nullptr ? settings->presetNumberOffset : 0, presetNames.size(), {}, " ", labels);

    const auto allowed = allowedNameCharacters();
    std::vector<PresetPickerItem> items;
    items.reserve ((size_t) presetNames.size());
    for (int i = 0; i < presetNames.size(); ++i)
    {
        PresetPickerItem item;
        item.label = labels[i];
        item.name = presetNames[i].trim();
        item.index = i;
        item.flag1 = item.flag2 = 1;
        item.limit = 31;
        item.allowedCharacters = allowed;
        if (settings != nullptr && settings->colourOfName)
        {
            item.hasColour = true;
            item.colour = settings->colourOfName (item.name);
        }
        items.push_back (std::move (item));
    }

    picker->showPicker (this, items, current, true, {});
    picker->setSaveCancelVisible (true);
    picker->setManageButtonVisible (false);
    picker->setRefreshButtonVisible (false);
    picker->enableMultipleSelection();
    pickerOpen = true;
}

bool ParamBatchSetter::closePicker()
{
    if (! pickerOpen)
        return false;
    // Cleared before the picker is hidden, so a nested call finds nothing left to close.
    pickerOpen = false;
    if (picker != nullptr)
        picker->hidePicker();
    return true;
}

void ParamBatchSetter::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == nullptr)
        return;

    if (manager != nullptr && source == static_cast<juce::ChangeBroadcaster*> (manager))
    {
        // The flag keeps refreshes started for other reasons from opening the chooser.
        if (manager->getEvent() == DME_REFRESH_PRESET_NAMES_FINISHED && waitingForNames)
        {
            waitingForNames = false;
            showPresetChooser (true);
        }
        return;
    }

    if (picker == nullptr || source != picker->getBroadcaster())
        return;

    juce::Array<juce::int32> chosen;
    // Read before closePicker, because hiding the picker resets it.
    const int result = picker->getPickedValues (chosen);
    bool refused = false;
    if (result == PresetPickerService::resultPicked && manager != nullptr)
    {
        // Only locations the chooser offered.
        std::vector<juce::int32> presets;
        for (auto p : chosen)
            if (juce::isPositiveAndBelow (p, presetNames.size()))
                presets.push_back (p);

        // The running check comes first, so nothing is queued behind an active batch.
        refused = manager->opBatchSet.isActive() || ! manager->queueBatchSet (presets, channelSelector, change);
    }

    closePicker();
    if (refused)
        platform::AlertService::get().showAlert (platform::AlertService::Icon::warning, batchRunningText);
}
