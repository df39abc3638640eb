#pragma once

#include "app/ContentPanel.h"
#include "app/MainPanel.h"
#include "performance/tools/MetersWindow.h"
#include "performance/tools/PresetLevelingWindow.h"

class MainContentComponent;
class PickerWindow;
class TrevCommandTarget;

/** The I/O meters window as an entry of the tick's table (its panel's poll
    while connected, its requests while not) and as a window the content
    closes with its others (before quitting, storing its place). */
class MetersToolWindow final : public MetersWindow,
                               public MainPanel,
                               public ContentPanel
{
public:
    explicit MetersToolWindow (const MetersPanel::Services& services) : MetersWindow (services) {}

    void tickConnected() override { getPanel().poll(); }
    void serviceRequests() override { getPanel().serviceRequests(); }

    bool closeFromContent() override
    {
        if (isVisible())
            closeWindow();
        return true;
    }
};

/** The preset levelling window in the same two roles. */
class LevelingToolWindow final : public PresetLevelingWindow,
                                 public MainPanel,
                                 public ContentPanel
{
public:
    explicit LevelingToolWindow (const LevelingPanel::Services& services) : PresetLevelingWindow (services) {}

    void tickConnected() override { getPanel().poll(); }
    void serviceRequests() override { getPanel().serviceRequests(); }

    bool closeFromContent() override
    {
        if (isVisible())
            closeWindow();
        return true;
    }
};

/** What the two tool windows are made with. */
struct ToolWindowServices
{
    MetersPanel::Services meters;
    LevelingPanel::Services leveling;
};

/** Fills the content's meters and levelling slots (the meters with the four
    groups' pairs); the levelling panel runs its commands through the target
    and opens long lists in the picker. */
void installToolWindows (MainContentComponent& content, ToolWindowServices services, TrevCommandTarget* target,
                         PickerWindow* picker);
