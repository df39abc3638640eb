#pragma once

#include "app/ContentPanel.h"
#include "app/MainPanel.h"
#include "files/dialogs/PresetCabBundleImport.h"

/** The bundle import dialog as the main window hosts it: an entry of the
    tick's table (its selection label while connected) and a dialog the
    content closes with its others. Message thread only. */
class BundleImportPanel final : public PresetCabBundleImport,
                                public MainPanel,
                                public ContentPanel
{
public:
    explicit BundleImportPanel (const Services& services) : PresetCabBundleImport (services) {}

    void tickConnected() override { updateSelectionLabel(); }

    bool closeFromContent() override
    {
        hideDialog();
        return true;
    }
};
