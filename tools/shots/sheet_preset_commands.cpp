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
    content.setLookAndFeel (&shots.look());
    content.setSize (720, 420);
    UpdateAllPresetsPopup popup (&manager, [] {});
    content.addAndMakeVisible (popup);
    popup.setBounds (content.getLocalBounds());
    shots.save ("update_all_popup_starting", content, "Updating All Presets: the popup before the first preset");

    // The progress text as the job reports it while stepping through the presets.
    manager.opUpdateAllPresets.start();
    manager.opUpdateAllPresets.setBusyText ("Saving preset 030 (31 of 512)...");
    popup.refreshProgress();
    shots.save ("update_all_popup_progress", content, "Updating All Presets: progress text and Cancel");

    // A text longer than a line wraps onto the next.
    manager.opUpdateAllPresets.setBusyText ("Loading preset 211 \"Shoegaze Wall Of Fuzz\" (212 of 512), then saving it back to its location");
    popup.refreshProgress();
    shots.save ("update_all_popup_two_lines", content, "Updating All Presets: a long progress text on two lines");

    // The content narrowed: the box follows, 20 pixels inside it.
    content.setSize (300, 260);
    shots.save ("update_all_popup_narrow", content, "Updating All Presets over a narrow content: the box keeps 10 pixels each side");
    manager.opUpdateAllPresets.setBusyText ({});
    manager.opUpdateAllPresets.reset();
    content.removeChildComponent (&popup);
    content.setLookAndFeel (nullptr);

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
