#pragma once

#include "app/ContentPanel.h"
#include "app/MainPanel.h"
#include "performance/tools/MetersWindow.h"
#include "performance/tools/PresetLevelingWindow.h"

class MainContentComponent;
class TrevCommandTarget;

/** A tool window of performance/tools as an entry of the tick's table (its
    panel's poll while connected, its requests while not) and as a window
    the content closes with its others (before quitting, storing its place). */
template <typename Window>
class ToolWindowPanel final : public Window,
                              public MainPanel,
                              public ContentPanel
{
public:
    template <typename Services>
    explicit ToolWindowPanel (const Services& services) : Window (services) {}

    void tickConnected() override { Window::getPanel().poll(); }
    void serviceRequests() override { Window::getPanel().serviceRequests(); }

    bool closeFromContent() override
    {
        if (Window::isVisible())
            Window::closeWindow();
        return true;
    }
};

using MetersToolWindow = ToolWindowPanel<MetersWindow>;
using LevelingToolWindow = ToolWindowPanel<PresetLevelingWindow>;

/** What the two tool windows are made with. */
struct ToolWindowServices
{
    MetersPanel::Services meters;
    LevelingPanel::Services leveling;
};

/** Fills the content's meters and levelling slots with the makers of their windows, made on first use (the meters with the four
    groups' pairs); the levelling panel runs its commands through the target
    and opens long lists in the picker. */
void installToolWindows (MainContentComponent& content, ToolWindowServices services, TrevCommandTarget* target);
