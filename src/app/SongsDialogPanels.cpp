#include "app/SongsDialogPanels.h"

#include "app/MainContentComponent.h"

void installSongsDialog (MainContentComponent& content, SongSetListDlg::Services services, PickerWindow* sharedPicker)
{
    services.sharedPicker = sharedPicker;
    content.fillSlot (MainContentComponent::Slot::songs, std::make_unique<SongsDialogPanel> (services));
}
