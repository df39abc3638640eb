/*
 * Holds the I/O meters panel in a tool window and hands it the connected unit's model at each
 * showing; hiding the panel on closing makes its poll stop asking.
 */
#include "performance/tools/MetersWindow.h"

#include "settings/TrevGlobalConfiguration.h"
#include "device/state/manager/TrevDeviceManager.h"

namespace
{
juce::String* stateOf (TrevGlobalConfiguration* settings)
{
    return settings != nullptr ? &settings->metersWindowState : nullptr;
}
} // namespace

MetersWindow::MetersWindow (const MetersPanel::Services& services)
    : ToolWindow ("I/O Meters", stateOf (services.settings)), panel (services)
{
    // Handed over here because the base class is constructed before the panel member.
    setPanel (panel);
}

MetersWindow::~MetersWindow() = default;

void MetersWindow::prepareToShow()
{
    DeviceInfo info;
    auto* manager = panel.getServices().deviceManager;
    const bool known = manager != nullptr && manager->isConnected() && manager->getDeviceInfo (info);
    panel.setEnabledSections (known ? (juce::uint8) info.model : (juce::uint8) 0);
}

void MetersWindow::closing() { panel.setVisible (false); }
