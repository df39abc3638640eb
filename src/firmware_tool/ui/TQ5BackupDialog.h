#pragma once

#include "firmware_tool/vqDeviceViews.h"
#include "firmware_tool/ui/vqBackupPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class VYXSpinControl;
class vqPanelText;

/**
    The TQ5's backup panel. Three modes, one radio group: everything chosen
    below (the four preset banks, the user cab bank, the system), one preset
    (a number 0-511, or the preset being edited) or one user cab (a slot of
    the unit's user cab bank). Only the current mode's controls are enabled;
    a press on a dimmed spin control or the bank chooser switches to its
    mode. OK refuses an empty choice or a number out of range with a sheet.

    The user cab bank is offered only once the unit has told its user cab
    count: before that there is no bank to read.

    Built from the skin's "TQ5BackupSkin" section after the base's; owned by
    the device descriptor through its vqBackupPanelHandle. Message thread
    only.
*/
class TQ5BackupDialog : public vqBackupPanel,
                        public vqBackupPanelHandle,
                        public juce::ChangeListener,
                        public juce::ChangeBroadcaster
{
public:
    TQ5BackupDialog();
    ~TQ5BackupDialog() override;

    void loadSkin (SkinManager* skin) override;
    void deviceInfoChanged (const DeviceInfo& info, const SystemInfo& systemInfo) override;
    void setAllOptions (int state) override;
    bool allowPrimary() override;
    bool allowSecondary() override { return true; }

    void setMode (bool everything, bool onePreset, bool oneCab);
    void layoutOptions();

    BackupSelection readSelection() override;
    vqPanel* getPanel() override { return this; }
    void setDeviceInfo (const DeviceInfo& info, const SystemInfo& sysInfo) override
    {
        vqBackupPanel::setDeviceInfo (info, sysInfo);
    }

    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void mouseDown (const juce::MouseEvent&) override;

    /** The widgets by their skin names; null where the skin has none. */
    juce::ToggleButton* getToggle (const juce::String& name) const;
    VYXSpinControl* getPresetSpin() const noexcept { return presetSpin.get(); }
    VYXSpinControl* getSlotSpin() const noexcept { return slotSpin.get(); }
    juce::ComboBox* getCabBankCombo() const noexcept { return cabBankCombo.get(); }
    vqPanelText* getSystemDescription() const noexcept { return systemDescription.get(); }
    int getUserCabSlots() const noexcept { return userCabSlots; }

private:
    void makeToggle (std::unique_ptr<juce::ToggleButton>& toggle, const juce::XmlElement& widget, int radioGroup,
                     bool on);
    void sizeToggle (juce::ToggleButton& toggle) const;
    std::unique_ptr<VYXSpinControl> makeSpin (const juce::XmlElement& widget, int minimum, int maximum, int interval,
                                              int initialValue, int digitWidth);
    void removeOptions();
    juce::Array<juce::ToggleButton*> optionToggles() const;
    bool isOn (const std::unique_ptr<juce::ToggleButton>& toggle) const { return toggle != nullptr && toggle->getToggleState(); }

    std::unique_ptr<juce::ToggleButton> backUpAll, bankA, bankB, bankC, bankD, cabBank, system, preset, presetCurrent,
        userCab;
    std::unique_ptr<vqPanelText> systemDescription;
    std::unique_ptr<VYXSpinControl> presetSpin, slotSpin;
    std::unique_ptr<juce::ComboBox> cabBankCombo;
    int userCabSlots = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TQ5BackupDialog)
};
