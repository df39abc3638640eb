// The preset commands' windows: the Update All Presets progress popup over
// the main content (starting, and with the operation's progress text), and
// the preset picker's list in its plain stand-in, with the edited current
// preset in red and empty locations in grey.

#include "ShotSheet.h"
#include "app/commands/PresetCommandHandlers.h"
#include "app/commands/UpdateAllPresetsPopup.h"
#include "manager/picker/PickerWindowComponent.h"
#include "device/state/manager/TQ5DeviceManager.h"

namespace
{
void presetCommandsSheet (ShotContext& shots)
{
    TQ5DeviceManager manager (TrevDeviceManager::Services {});

    juce::Component content;
    content.setSize (720, 420);
    UpdateAllPresetsPopup popup (&manager, [] {});
    content.addAndMakeVisible (popup);
    popup.setBounds (content.getLocalBounds());
    shots.save ("update_all_popup_starting", content, "Update All Presets: the popup before the first preset");

    // The progress text as the job reports it while stepping through the presets.
    manager.opUpdateAllPresets.start();
    manager.opUpdateAllPresets.setBusyText ("Saving preset 030 (31 of 512)...");
    popup.refreshProgress();
    shots.save ("update_all_popup_progress", content, "Update All Presets: progress text and Cancel");
    manager.opUpdateAllPresets.setBusyText ({});

    juce::StringArray names;
    for (int i = 0; i < 12; ++i)
        names.add (i < 8 ? "Sim Preset " + juce::String (i + 1) : juce::String ("<EMPTY>"));
    PickerWindowComponent::Services services;
    services.skin = &shots.skin();
    services.ctrlHeld = [] { return false; };
    PickerWindowComponent picker (services, 1280, 932, "PickerWindow");
    picker.showPicker (nullptr, PresetCommandHandlers::buildPresetItems (names, 512, 2, true), {}, 2, true, {});
    picker.setManageButtonVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    shots.save ("preset_picker_list", picker, "Preset list in the picker: edited current preset red, <EMPTY> grey");
}

ShotSheet sheet ("preset commands: Update All popup, preset picker list", presetCommandsSheet);
} // namespace
