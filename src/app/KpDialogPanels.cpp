/*
 * Registers makers for the content's foot-controller dialogs and opens those dialogs on request.
 * Installing only stores a maker per slot, each with its own copy of the services; the panel is
 * built when its slot is first asked for. Opening fetches the panel from the slot, recovers its
 * dialog type by a cast and passes on what that dialog needs.
 */
#include "app/KpDialogPanels.h"

#include "app/MainContentComponent.h"
#include "device/state/manager/TrevDeviceManager.h"

namespace
{
using Slot = MainContentComponent::Slot;

// The slot yields a general panel. The cast gives null both for an empty slot and for a panel of
// another type, so callers test the result.
template <typename Dialog>
Dialog* dialogIn (MainContentComponent& content, Slot slot)
{
    return dynamic_cast<Dialog*> (content.getPanel (slot));
}
} // namespace

void installKpDialogs (MainContentComponent& content, KpDialogServices services)
{
    // Set before the makers below copy the services; a picker set later would not reach them.
    services.picker = [owner = &content] { return getSharedPicker (*owner); };
    // Made the first time a button of the layout editor opens one, as the
    // other panels not shown at start.
    content.fillSlotWhenFirstAsked (Slot::footControllerDevices,
                                    [services] { return std::make_unique<KpDialogPanel<KpDevicesDlg>> (services); });
    content.fillSlotWhenFirstAsked (Slot::footControllerConfig,
                                    [services] { return std::make_unique<KpDialogPanel<KpConfigDlg>> (services); });
    content.fillSlotWhenFirstAsked (Slot::controlSwitchMidi,
                                    [services] { return std::make_unique<KpDialogPanel<KpCsMidiDlg>> (services); });
    content.fillSlotWhenFirstAsked (Slot::layoutLinks,
                                    [services] { return std::make_unique<KpDialogPanel<KpLayoutLinksDlg>> (services); });
}

void openKpDialog (MainContentComponent& content, TrevDeviceManager* manager, KpSwitchEditorServices::Dialog which,
                   int layout, int sw)
{
    using Dialog = KpSwitchEditorServices::Dialog;
    // The model stays 0 when there is no manager or the device info cannot be read; the dialog is
    // opened all the same.
    juce::uint8 model = 0;
    DeviceInfo info;
    if (manager != nullptr && manager->getDeviceInfo (info))
        model = info.model;
    switch (which)
    {
        case Dialog::config:
            if (auto* d = dialogIn<KpConfigDlg> (content, Slot::footControllerConfig))
                d->open();
            break;
        case Dialog::controlSwitchMidi:
            if (auto* d = dialogIn<KpCsMidiDlg> (content, Slot::controlSwitchMidi))
                d->open (model);
            break;
        case Dialog::devices:
            if (auto* d = dialogIn<KpDevicesDlg> (content, Slot::footControllerDevices))
                d->open (model);
            break;
        case Dialog::layoutLinks:
            if (auto* d = dialogIn<KpLayoutLinksDlg> (content, Slot::layoutLinks))
                d->showFor (model, layout, sw);
            break;
    }
}
