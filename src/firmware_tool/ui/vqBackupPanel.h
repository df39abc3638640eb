#pragma once

#include "device/link/messages/DeviceMessages.h"
#include "firmware_tool/ui/vqPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SkinManager;
class RectTextButton;
class VYXLabelComponent;

/** Where a backup panel places its options, from the skin's "layout"
    widget (these defaults where an attribute is absent). */
struct BackupPanelLayout
{
    int xLeft = 47, xRight = 309, yGrid = 96, pitch = 28, gap = 16;
    int xDivider = 25, wDivider = 560, yBottomDivider = 440;
    int descX = 22, descY = 24, descWidthLeft = 220, descWidthRight = 254;
    int xRadio = 25, optionHeight = 22;
    juce::Colour dividerColour { 0xff2d2d2d }, optionColour { 0xffd2d2d2 }, descriptionColour { 0xff8c8c8c };
};

/**
    The page on which the user chooses what to back up: a heading, OK and
    Cancel, Select All, Deselect All and Invert, and the dividers above and
    below the options a unit's own panel adds. OK and Cancel ask
    allowPrimary / allowSecondary before they tell the listener; the other
    three call setAllOptions with 1, 0 and -1.

    Built from the skin's "FontsSkin" and "vqBackupPanel" sections by
    loadSkin (again on every call). Owned by the device descriptor; message
    thread only.
*/
class vqBackupPanel : public vqPanel,
                      public juce::Button::Listener
{
public:
    vqBackupPanel();
    ~vqBackupPanel() override;

    virtual void loadSkin (SkinManager* skin);
    /** The unit's new identity: the panel adapts its options. */
    virtual void deviceInfoChanged (const DeviceInfo& info, const SystemInfo& systemInfo) = 0;
    /** 1 all options on, 0 all off, -1 each turned over. */
    virtual void setAllOptions (int state);

    /** Keeps both records and passes them to deviceInfoChanged. */
    void setDeviceInfo (const DeviceInfo& info, const SystemInfo& systemInfo);

    void paint (juce::Graphics&) override;
    void buttonClicked (juce::Button*) override;

    const BackupPanelLayout& getLayout() const noexcept { return layout; }
    int getUpperDividerY() const noexcept { return upperDividerY; }
    RectTextButton* getOkButton() const noexcept { return okButton.get(); }
    RectTextButton* getCancelButton() const noexcept { return cancelButton.get(); }
    RectTextButton* getSelectAllButton() const noexcept { return selectAllButton.get(); }
    RectTextButton* getDeselectAllButton() const noexcept { return deselectAllButton.get(); }
    RectTextButton* getInvertButton() const noexcept { return invertButton.get(); }
    VYXLabelComponent* getHeading() const noexcept { return heading.get(); }

protected:
    /** OK, Cancel and the three option buttons; true when it was one of them. */
    bool handlePanelButton (juce::Button*);

    BackupPanelLayout layout;
    int upperDividerY = -1;
    juce::Typeface::Ptr regularTypeface, boldTypeface;
    SkinManager* skinManager = nullptr;
    DeviceInfo deviceInfo;
    SystemInfo systemInfo;

private:
    std::unique_ptr<RectTextButton> okButton, cancelButton, selectAllButton, deselectAllButton, invertButton;
    std::unique_ptr<VYXLabelComponent> heading;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (vqBackupPanel)
};
