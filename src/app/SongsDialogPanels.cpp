#include "app/SongsDialogPanels.h"

#include "app/MainContentComponent.h"
#include "app/commands/CommandTables.h"

void installSongsDialog (MainContentComponent& content, SongSetListDlg::Services services)
{
    services.sectionMenu = songSectionCommandTable;
    services.songMenu = songCommandTable;
    services.songsMenu = allSongsCommandTable;
    services.setListMenu = setlistCommandTable;
    content.fillSlotWhenFirstAsked (MainContentComponent::Slot::songs, [services, owner = &content]
    {
        auto s = services;
        s.sharedPicker = getSharedPicker (*owner);
        return std::make_unique<SongsDialogPanel> (s);
    });
}
