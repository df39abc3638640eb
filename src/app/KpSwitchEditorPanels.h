#pragma once

#include "app/ContentPanel.h"
#include "app/MainPanel.h"
#include "app/preferences/ToolPanel.h"
#include "footcontroller/layout_editor/TQ5KpSwitchEditor.h"

class MainContentComponent;
class TrevCommandTarget;

/** The foot-controller layout editor as a tool panel of the window (command
    2406 and the open-block action of block 199 show and hide it through
    ToolPanel), as an entry of the tick's table (its poll while connected,
    its replies while not) and as a panel the content hides with its other
    tool panels. */
class KpSwitchEditorToolPanel final : public TQ5KpSwitchEditor,
                                      public MainPanel,
                                      public ToolPanel,
                                      public ContentPanel
{
public:
    explicit KpSwitchEditorToolPanel (const KpSwitchEditorServices& services) : TQ5KpSwitchEditor (services) {}

    void tickConnected() override { poll(); }
    void serviceRequests() override { QvComponentComm::serviceRequests(); }

    bool isPanelShowing() const override { return isVisible(); }
    void showPanel() override { showEditor(); }
    void hidePanel() override { hideEditor(); }

    bool closeFromContent() override
    {
        if (isVisible())
            hideEditor();
        return true;
    }
};

/** Fills the content's switch-editor slot with the maker of its editor (made
    on first use): the editor stays quiet while a dialog or overlay of the
    content covers it, opens long preset lists in the shared picker, its four
    dialog buttons open the content's foot-controller dialogs (unless a hook
    is given), and it opens the per-preset switch editor (the panel of the
    content's per-preset slot, when it takes page and switch choices) through
    the command target. */
void installSwitchEditor (MainContentComponent& content, KpSwitchEditorServices services, TrevCommandTarget* commandTarget);
