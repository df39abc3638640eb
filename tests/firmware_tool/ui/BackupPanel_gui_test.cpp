// The backup panel on screen: a refused number leaves the keyboard focus in
// its field.
#include "ToolSkinFixture.h"

#include "firmware_tool/TQ5Device.h"
#include "firmware_tool/ui/TQ5BackupDialog.h"
#include "firmware_tool/ui/TQ5DeviceViews.h"
#include "platform/AlertService.h"
#include "widgets/RectTextButton.h"
#include "support/MessageLoop.h"
#include "widgets/VYXSpinControl.h"

TEST (BackupPanelOnScreen, AnEmptyPresetFieldIsRefusedWithTheFocusInIt)
{
    ToolSkin tool;
    platform::ScriptedAlertService alerts;
    TQ5Device device;
    device.setViews (std::make_unique<TQ5DeviceViews>());
    device.loadSkin (&tool.skin);
    auto* panel = dynamic_cast<TQ5BackupDialog*> (device.getBackupPanel());
    ASSERT_NE (panel, nullptr);

    juce::Component window;
    window.setLookAndFeel (tool.look.get());
    window.setSize (850, 538);
    window.addAndMakeVisible (panel);
    window.addToDesktop (0);
    window.setVisible (true);
    SystemInfo sys;
    sys.value2 = 1024;
    panel->setDeviceInfo ({}, sys);

    auto* preset = panel->getToggle ("PresetToggle");
    preset->setToggleState (true, juce::dontSendNotification);
    panel->buttonClicked (preset);
    panel->getPresetSpin()->getEditor().setText ({});
    panel->getToggle ("BackUpAllToggle")->grabKeyboardFocus();
    panel->buttonClicked (panel->getOkButton());

    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_EQ (alerts.shown()[0].message, "Please enter a valid preset number between 0 and 511");
    EXPECT_TRUE (panel->getPresetSpin()->getEditor().hasKeyboardFocus (true));

    window.removeChildComponent (panel);
    window.setLookAndFeel (nullptr);
}

namespace
{
/** A press of the main mouse on the component, as the window delivers it. */
juce::MouseEvent pressOn (juce::Component& c)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 2.0f, 2.0f },
                             juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now,
                             { 2.0f, 2.0f }, now, 1, false);
}
} // namespace

TEST (BackupPanelOnScreen, APressOnADimmedControlSwitchesToItsMode)
{
    ToolSkin tool;
    TQ5Device device;
    device.setViews (std::make_unique<TQ5DeviceViews>());
    device.loadSkin (&tool.skin);
    auto* panel = dynamic_cast<TQ5BackupDialog*> (device.getBackupPanel());
    ASSERT_NE (panel, nullptr);
    SystemInfo sys;
    sys.value2 = 1024;
    panel->setDeviceInfo ({}, sys);

    // The slot field, dimmed in everything mode: its press enables it and
    // the panel follows into one-cab mode once the spin reports it.
    auto& slot = *panel->getSlotSpin();
    slot.setVisible (true);
    slot.mouseDown (pressOn (slot.getEditorOverlay()));
    EXPECT_TRUE (testsupport::pumpUntil ([&] { return panel->getToggle ("UserCabToggle")->getToggleState(); }));
    EXPECT_FALSE (panel->getToggle ("BackUpAllToggle")->getToggleState());

    auto& presetSpin = *panel->getPresetSpin();
    presetSpin.setVisible (true);
    presetSpin.mouseDown (pressOn (presetSpin.getEditorOverlay()));
    EXPECT_TRUE (testsupport::pumpUntil ([&] { return panel->getToggle ("PresetToggle")->getToggleState(); }));
    EXPECT_FALSE (panel->getToggle ("UserCabToggle")->getToggleState());

    // A press on the bank chooser's place, dimmed, gives one-cab mode too.
    panel->mouseDown (pressOn (*panel->getCabBankCombo()));
    EXPECT_TRUE (panel->getToggle ("UserCabToggle")->getToggleState());
}
