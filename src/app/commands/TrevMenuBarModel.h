#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TrevCommandTarget;
class TrevDeviceManager;

/** The family layer of the main menu bar: the command target and the
    device manager it builds menus with (from the application's container
    when one exists; either may be null), and the two operations a bar's
    menus are made and dropped by. Message thread only. */
class TrevMenuBarModel : public juce::MenuBarModel
{
public:
    TrevMenuBarModel();
    TrevMenuBarModel (TrevCommandTarget* target, TrevDeviceManager* deviceManager);
    ~TrevMenuBarModel() override = default;

    virtual void clearMenus() = 0;
    virtual void buildMenu (int menuIndex) = 0;

    TrevCommandTarget* getCommandTarget() const noexcept { return commandTarget; }
    TrevDeviceManager* getDeviceManager() const noexcept { return deviceManager; }

protected:
    TrevCommandTarget* commandTarget = nullptr;
    TrevDeviceManager* deviceManager = nullptr;
};
