#pragma once

#include "app/ContentPanel.h"
#include "app/MainPanel.h"
#include "app/preferences/ToolPanel.h"
#include "performance/scenes/SceneManagerPanel.h"

class MainContentComponent;
class TrevCommandTarget;

/** The scene manager as a tool panel of the window (command 2407 shows and
    hides it through ToolPanel), as an entry of the tick's table (its poll
    while connected, its and its rows' replies while not) and as a panel the
    content hides with its other tool panels. */
class SceneManagerToolPanel final : public SceneManagerPanel,
                                    public MainPanel,
                                    public ToolPanel,
                                    public ContentPanel
{
public:
    explicit SceneManagerToolPanel (const SceneServices& services) : SceneManagerPanel (services) {}

    void tickConnected() override { poll(); }
    void serviceRequests() override { serviceAllRequests(); }

    bool isPanelShowing() const override { return isVisible(); }
    void showPanel() override { SceneManagerPanel::showPanel(); }
    void hidePanel() override { SceneManagerPanel::hidePanel(); }

    bool closeFromContent() override
    {
        if (isVisible())
            SceneManagerPanel::hidePanel();
        return true;
    }
};

/** Fills the content's scene-manager slot with the maker of its panel (made on first use): the panel runs its commands
    through the target, opens the content's modifier dialog and follows the
    content's grid. */
void installSceneManager (MainContentComponent& content, SceneServices services, TrevCommandTarget* target);
