#pragma once

#include "app/ContentPanel.h"
#include "app/MainPanel.h"
#include "performance/songs/dialog/SongSetListDlg.h"

class MainContentComponent;

/** The songs and set-lists dialog as an entry of the tick's table (its poll
    while connected, its replies while not) and as a dialog the content
    closes with the others. */
class SongsDialogPanel final : public SongSetListDlg,
                               public MainPanel,
                               public ContentPanel
{
public:
    explicit SongsDialogPanel (const Services& services) : SongSetListDlg (services) {}

    void tickConnected() override { poll(); }
    void serviceRequests() override { tickDisconnected(); }

    bool closeFromContent() override
    {
        if (isVisible())
            closeDialog();
        return true;
    }
};

/** Fills the content's songs slot with the maker of its dialog (made on first
    use) and the shell's menu tables; the preset drop-downs open long lists in
    the shared picker. */
void installSongsDialog (MainContentComponent& content, SongSetListDlg::Services services);
