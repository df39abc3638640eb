#pragma once

#include "app/ContentPanel.h"
#include "app/MainPanel.h"
#include "app/preferences/ToolPanel.h"
#include "footcontroller/per_preset/PPSwitchEditor.h"

class MainContentComponent;
class PickerWindow;
class TrevCommandTarget;

/** The per-preset switch editor as a tool panel of the window (command 2513,
    the open-block action of block 200 and the strip's per-preset button
    show and hide it through ToolPanel), as an entry of the tick's table (its
    poll while connected, its replies while not) and as a panel the content
    hides with its other tool panels. */
class PPSwitchEditorToolPanel final : public PPSwitchEditor,
                                      public MainPanel,
                                      public ToolPanel,
                                      public ContentPanel
{
public:
    explicit PPSwitchEditorToolPanel (const PPSwitchEditorServices& services) : PPSwitchEditor (services) {}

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

/** Fills the content's per-preset slot with the maker of its editor (made on
    first use): it stays quiet while a dialog or overlay of the content
    covers it, opens long preset lists in the shared picker, takes the
    device manager's switch clipboard from the job handover, opens the
    content's layout links dialog on a per-preset switch and shows its
    switch menu at the footswitch. */
void installPerPresetSwitchEditor (MainContentComponent& content, PPSwitchEditorServices services, TrevCommandTarget* commandTarget);
