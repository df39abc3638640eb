// The effect editor's side of the shared picker window: what a result of the
// cabinet picker does, and closing the pickers the page has open.
#include "editor/EffectEditorContent.h"

#include "controls/PickerWindow.h"
#include "controls/QvDropDownCtrl.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "editor/EffectEditorHost.h"
#include "model/vocabulary/CommandId.h"

namespace
{
constexpr int cmdSetValue = 9;
constexpr int commandManageCabs = CMD_MANAGE_CABS;
} // namespace

void EffectEditorContent::closeDropdownPopups (bool clearPicker, bool includeHeader, bool rememberPicker)
{
    for (auto* control : pageControls)
        if (auto* dropDown = dynamic_cast<QvDropDownCtrl*> (control))
            dropDown->closePicker();
    if (includeHeader)
        for (auto* header : { dropdownType.get(), dropdownBlockLib.get() })
            if (auto* dropDown = dynamic_cast<QvDropDownCtrl*> (header))
                dropDown->closePicker();

    if (! clearPicker || ! isPickerPending())
        return;
    cabinetPicker.controlId = noParameter;
    if (auto* picker = host != nullptr ? host->getPickerWindow() : nullptr)
    {
        if (rememberPicker)
        {
            cabinetPicker.reopenPinned = picker->isPinned();
            cabinetPicker.searchText = picker->getSearchText();
        }
        picker->hidePicker();
    }
}

void EffectEditorContent::handlePickerResult (int event, int value)
{
    auto* picker = host != nullptr ? host->getPickerWindow() : nullptr;
    switch (event)
    {
        case PickerWindow::dismissed:
            closeDropdownPopups (true, true, false);
            break;
        case PickerWindow::chosen:
        {
            // A choice without a cabinet value (or with no block to set it
            // on) has nothing to send.
            // The pick is for the block the picker was opened for, and only
            // while that block is shown.
            const auto block = cabinetPicker.blockId != 0 ? cabinetPicker.blockId : shownBlock;
            if (value >= 0 && block != 0 && block == shownBlock)
            {
                setParameter ({ block, cabinetPicker.bankParameter, cmdSetValue, (float) (value / 1024) }, false, nullptr);
                setParameter ({ block, cabinetPicker.numberParameter, cmdSetValue, (float) (value % 1024) }, false, nullptr);
            }
            if (picker == nullptr || ! picker->isPinned())
                closeDropdownPopups (true, true, false);
            break;
        }
        case PickerWindow::refresh:
            if (services.deviceManager != nullptr)
                services.deviceManager->queueRefreshCabinetNames (false);
            break;
        case PickerWindow::manage:
            closeDropdownPopups (true, true, false);
            if (host != nullptr)
                host->performCommand (commandManageCabs);
            break;
        default:
            break;
    }
}
