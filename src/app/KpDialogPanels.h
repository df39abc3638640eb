#pragma once

#include "app/ContentPanel.h"
#include "app/MainPanel.h"
#include "footcontroller/dialogs/KpConfigDlg.h"
#include "footcontroller/dialogs/KpCsMidiDlg.h"
#include "footcontroller/dialogs/KpDevicesDlg.h"
#include "footcontroller/dialogs/KpLayoutLinksDlg.h"
#include "footcontroller/layout_editor/KpSwitchEditor.h"

class MainContentComponent;
class TrevDeviceManager;

/** A foot-controller dialog as the main content hosts it: an entry of the
    tick's table (its per-tick update while connected, its requests while
    not) and a dialog the content closes with its others. Closing from the
    content always closes (an edited readout or not): the configuration and
    devices dialogs delete their controls, the other two are hidden. */
template <typename Dialog>
class KpDialogPanel final : public Dialog,
                            public MainPanel,
                            public ContentPanel
{
public:
    explicit KpDialogPanel (const KpDialogServices& services) : Dialog (services) {}

    void tickConnected() override { Dialog::tick(); }
    void serviceRequests() override { Dialog::serviceRequests(); }

    bool closeFromContent() override
    {
        Dialog::closeDialog();
        return true;
    }
};

/** Fills the content's four foot-controller dialog slots with their makers
    (each made on first use); long lists open in the shared picker. */
void installKpDialogs (MainContentComponent& content, KpDialogServices services);

/** Opens one of them as the layout editor's buttons do, for the unit's model
    and the editor's layout and switch. Nothing when its slot is empty. */
void openKpDialog (MainContentComponent& content, TrevDeviceManager* deviceManager, KpSwitchEditorServices::Dialog which,
                   int layout, int sw);
