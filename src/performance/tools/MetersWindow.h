#pragma once

#include "performance/tools/MetersPanel.h"
#include "performance/tools/ToolWindow.h"

/**
    The I/O meters window ("I/O Meters - TQ5-Edit"): a tool window holding
    one MetersPanel, its place kept in METERS_WINDOW_STATE.

    Made once, hidden, by the shell, which adds the meter pairs, calls the
    panel's poll on every tick and toggles the window with its command:
    making it visible shows it (the panel takes the connected unit's model,
    0 when none, and the enabled groups from the settings, and the window
    takes the panel's size and its stored place); closing it stores the
    place and hides the panel, whose poll then stops asking (CLIP marks
    still expire). Message thread only.
*/
class MetersWindow : public ToolWindow
{
public:
    explicit MetersWindow (const MetersPanel::Services& services);
    ~MetersWindow() override;

    MetersPanel& getPanel() noexcept { return panel; }

protected:
    void prepareToShow() override;
    void closing() override;

private:
    MetersPanel panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MetersWindow)
};
