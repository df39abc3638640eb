#include "app/SongsDialogPanels.h"

#include "app/MainContentComponent.h"

void installSongsDialog (MainContentComponent& content, SongSetListDlg::Services services, PickerWindow* sharedPicker)
{
    services.sharedPicker = sharedPicker;
    content.fillSlotWhenFirstAsked (MainContentComponent::Slot::songs, [services] { return std::make_unique<SongsDialogPanel> (services); });
}
