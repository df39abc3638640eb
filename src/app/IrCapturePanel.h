#pragma once

#include "app/ContentPanel.h"
#include "app/MainPanel.h"
#include "files/dialogs/IrCaptureDialog.h"

/** The IR capture dialog as the main window hosts it: an entry of the
    tick's table (its poll while connected, its requests while not) and a
    dialog the content closes with its others. Message thread only. */
class IrCapturePanel final : public IrCaptureDialog,
                             public MainPanel,
                             public ContentPanel
{
public:
    explicit IrCapturePanel (const Services& services) : IrCaptureDialog (services) {}

    void tickConnected() override { update(); }
    void serviceRequests() override { IrCaptureDialog::serviceRequests(); }

    bool closeFromContent() override
    {
        if (isVisible())
            close();
        return true;
    }
};
