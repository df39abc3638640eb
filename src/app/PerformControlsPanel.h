#pragma once

#include "app/ContentPanel.h"
#include "app/MainPanel.h"
#include "app/preferences/ToolPanel.h"
#include "performance/perform/PerformCtrlsPanel.h"

class MainContentComponent;
class TrevCommandTarget;

/** The performance controls as the main window hosts them: a tool panel
    that command 2514 shows and hides, an entry of the tick's table (its
    poll while connected, its requests while not) and a panel the content
    hides with its others. Message thread only. */
class PerformControlsPanel final : public PerformCtrlsPanel,
                                   public MainPanel,
                                   public ToolPanel,
                                   public ContentPanel
{
public:
    explicit PerformControlsPanel (const Services& services) : PerformCtrlsPanel (services) {}

    void tickConnected() override { poll(); }
    /** The slots' requests, then the panel's own. */
    void serviceRequests() override;

    bool isPanelShowing() const override { return isVisible(); }
    void showPanel() override { PerformCtrlsPanel::showPanel(); }
    void hidePanel() override { PerformCtrlsPanel::hidePanel(); }

    bool closeFromContent() override
    {
        PerformCtrlsPanel::hidePanel();
        return true;
    }
};

/** Fills the content's performance-controls slot with the maker of its panel (made on first use): library commands run
    through the target, the naming dialog and the effect editor are the
    content's. */
void installPerformControls (MainContentComponent& content, PerformCtrlsPanel::Services services, TrevCommandTarget* target);
