// Audition from the browser pane: the item the browser activated is played
// on the unit without storing it, retried while the device manager turns
// the request down.
#include "manager/dialog/TolmManageAudition.h"

#include "device/state/manager/TrevDeviceManager.h"
#include "files/nam/NamModel.h"
#include "manager/slots/ManageTabState.h"

namespace
{
// The unit's edit buffer as a paste destination.
constexpr int editBufferBank = 127, editBufferNumber = 127;
} // namespace

void TolmManageAudition::select (int itemId)
{
    // Dropping the old request first also drops its converted cabinet, which would otherwise be
    // sent under the new item's id.
    clear();
    pending.itemId = itemId;
    pending.pending = true;
}

void TolmManageAudition::clear()
{
    pending.pending = false;
    pending.itemId = 0;
    pending.converted = false;
    pending.data.reset();
}

bool TolmManageAudition::readNamMetadata (const BROWSER_DATA& item, NamModelRecord& out)
{
    // The size test asks for a whole model although only the head is copied, so a truncated block
    // yields no metadata.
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
    // The bank and slot in the stream are read but not used: an audition has no slot as its
    // target.
    if (! NamModel::readFromSysEx (item.data, *model, bank, slot) || model->valid == 0)
        return false;
    out = model->head;
    return true;
}

void TolmManageAudition::step (const Step& step)
{
    if (! pending.pending)
        return;
    auto* dm = step.deviceManager;
    const bool tabCanAudition = step.tab != namModelsTab || (dm != nullptr && dm->canSendNamModels());
    const auto* item = step.findItem ? step.findItem (pending.itemId) : nullptr;
    // The item is looked up by its id on every step, so one that has left the browser while it
    // waited ends the audition here.
    if (dm == nullptr || ! tabCanAudition || item == nullptr)
    {
        clear();
        return;
    }

    if (step.tab == presetsTab)
    {
        // An item without bytes can never be pasted: waiting would retry it on every tick.
        if (item->data.isEmpty())
        {
            clear();
            return;
        }
        // A refusal leaves the request pending, and the next step tries again. Clearing after
        // success keeps the preset from being pasted again on every tick.
        if (dm->queuePastePreset (editBufferBank, editBufferNumber, &item->data))
        {
            clear();
            if (step.presetPasted)
                step.presetPasted();
        }
        return;
    }
    if (step.tab == userCabsTab || step.tab == plenixCabsTab)
        stepCab (step, *item);
    else
        stepNam (step, *item);
}

void TolmManageAudition::stepCab (const Step& step, const BROWSER_DATA& item)
{
    auto* dm = step.deviceManager;
    juce::Array<int> banks;
    // The banks are listed anew on each try, as only the converted data is kept between steps.
    dm->listWritableCabinetBanks (false, false, true, banks);
    if (banks.isEmpty())
    {
        clear();
        return;
    }
    if (! pending.converted)
    {
        // What does not convert is not auditioned at all, never as an empty cabinet.
        if (! step.convertCab || ! step.convertCab (item, pending.data) || pending.data.isEmpty())
        {
            clear();
            return;
        }
        pending.converted = true;
    }
    // False leaves both the request and pending.data in place, so the next step goes straight to
    // this import without converting again.
    if (dm->importUserCab (banks[0], step.scratchpad, pending.data))
        clear();
}

void TolmManageAudition::stepNam (const Step& step, const BROWSER_DATA& item)
{
    auto* dm = step.deviceManager;
    // A running download is the one thing a NAM model waits for. Once none is active it gets a
    // single try.
    if (dm->isDownloadActive())
        return;
    const auto sendItem = [&]
    {
        if (item.type == BROWSER_ITEM_NAM_FILE && item.data.getSize() >= (size_t) NamModelData::size)
        {
            auto model = std::make_unique<NamModelData>();
            std::memcpy (static_cast<void*> (model.get()), item.data.getData(), (size_t) NamModelData::size);
            return dm->sendNamModelData (*model);
        }
        if (item.type == BROWSER_ITEM_NAM_SYSEX)
            return dm->sendNamModel (item.data);
        return false;
    };
    const bool sent = sendItem();
    NamModelRecord head;
    // The metadata follows only a model that was really sent, so a refused one does not replace
    // what the device manager holds.
    if (sent && readNamMetadata (item, head))
        dm->setNamMetadata (head);
    // Cleared whether or not the send worked, unlike presets and cabinets, which stay pending
    // after a refusal.
    clear();
}
