// Audition from the browser pane: the item the browser activated is played on
// the unit without storing it, on the window's ticks, retried while the device
// manager turns the request down.

#include "manager/dialog/TolmManageDialog.h"

#include "device/state/manager/TrevDeviceManager.h"
#include "files/nam/NamModel.h"
#include "manager/browser/BrowserListComponent.h"
#include "widgets/list/ScrollableListCell.h"
#include "widgets/list/VyxScrollableListCtrl.h"

namespace
{
// The unit's edit buffer as a paste destination.
constexpr int editBufferBank = 127, editBufferNumber = 127;
} // namespace

void TolmManageDialog::browserSelectionChanged()
{
    clearPendingAudition();
    auto* browser = dynamic_cast<BrowserListComponent*> (browserPane.get());
    auto* list = browser != nullptr ? browser->getListCtrl() : nullptr;
    if (list == nullptr)
        return;
    if (auto* cell = list->getFirstSelectedCell())
    {
        pendingAudition.itemId = cell->getItemId();
        pendingAudition.pending = true;
    }
}

void TolmManageDialog::clearPendingAudition()
{
    pendingAudition.pending = false;
    pendingAudition.itemId = 0;
    pendingAudition.converted = false;
    pendingAudition.data.reset();
}

bool TolmManageDialog::readBrowserItemNamMetadata (const BROWSER_DATA& item, NamModelRecord& out)
{
    if (item.type == BROWSER_ITEM_NAM_FILE && item.data.getSize() >= (size_t) NamModelData::size)
    {
        std::memcpy (out.bytes.data(), item.data.getData(), (size_t) NamModelRecord::size);
        return true;
    }
    if (item.type != BROWSER_ITEM_NAM_SYSEX)
        return false;
    auto model = std::make_unique<NamModelData>();
    juce::uint8 bank = 0;
    juce::uint16 slot = 0;
    if (! NamModel::readFromSysEx (item.data, *model, bank, slot) || model->valid == 0)
        return false;
    out = model->head;
    return true;
}

void TolmManageDialog::auditionSelectedBrowserItem()
{
    if (! pendingAudition.pending)
        return;
    auto* dm = services.deviceManager;
    auto* browser = dynamic_cast<BrowserListComponent*> (browserPane.get());
    const bool tabCanAudition = currentTab != namModelsTab || (dm != nullptr && dm->canSendNamModels());
    auto* item = browser != nullptr ? browser->getItem (pendingAudition.itemId) : nullptr;
    if (dm == nullptr || ! tabCanAudition || item == nullptr)
    {
        clearPendingAudition();
        return;
    }

    if (currentTab == presetsTab)
    {
        // An item without bytes can never be pasted: waiting would retry it on every tick.
        if (item->data.isEmpty())
        {
            clearPendingAudition();
            return;
        }
        if (dm->queuePastePreset (editBufferBank, editBufferNumber, &item->data))
        {
            clearPendingAudition();
            if (deviceList != nullptr)
                deviceList->clearCurrentCell();
        }
        return;
    }

    if (isCabTab())
    {
        juce::Array<int> banks;
        dm->listWritableCabinetBanks (false, false, true, banks);
        if (banks.isEmpty())
        {
            clearPendingAudition();
            return;
        }
        if (! pendingAudition.converted)
        {
            // What does not convert is not auditioned at all, never as an empty cabinet.
            if (! makeSlotData (*item, pendingAudition.data) || pendingAudition.data.isEmpty())
            {
                clearPendingAudition();
                return;
            }
            pendingAudition.converted = true;
        }
        if (dm->importUserCab (banks[0], getScratchpadIndex(), pendingAudition.data))
            clearPendingAudition();
        return;
    }

    if (dm->isDownloadActive())
        return;
    const auto sendItem = [&]
    {
        if (item->type == BROWSER_ITEM_NAM_FILE && item->data.getSize() >= (size_t) NamModelData::size)
        {
            auto model = std::make_unique<NamModelData>();
            std::memcpy (static_cast<void*> (model.get()), item->data.getData(), (size_t) NamModelData::size);
            return dm->sendNamModelData (*model);
        }
        if (item->type == BROWSER_ITEM_NAM_SYSEX)
            return dm->sendNamModel (item->data);
        return false;
    };
    const bool sent = sendItem();
    NamModelRecord head;
    if (sent && readBrowserItemNamMetadata (*item, head))
        dm->setNamMetadata (head);
    clearPendingAudition();
}
