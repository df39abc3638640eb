#include "app/SongsDialogPanels.h"

#include "app/MainContentComponent.h"
#include "app/commands/CommandTables.h"

void installSongsDialog (MainContentComponent& content, SongSetListDlg::Services services, PickerWindow* sharedPicker)
{
    services.sharedPicker = sharedPicker;
    services.sectionMenu = songSectionCommandTable;
    services.songMenu = songCommandTable;
    services.songsMenu = allSongsCommandTable;
    services.setListMenu = setlistCommandTable;
    content.fillSlotWhenFirstAsked (MainContentComponent::Slot::songs, [services] { return std::make_unique<SongsDialogPanel> (services); });
}
