/*
 * Checks a downloaded preset or cab, chooses its destination and queues it at the device manager,
 * then waits for that operation to end. An audition is queued straight away, while a save first
 * opens the picker, whose answer comes back through changeListenerCallback and is turned into a
 * bank and slot. The file bytes are kept in members between these two moments. A queued delivery
 * raises a pending flag and starts a timer; a matching device event or the timer lowers the flag
 * and enables the browser again. Both ways finish in timerCallback, which stops the timer once
 * nothing is pending.
 */
#include "online/exchange/delivery/QvTolmChangeDlg.h"

#include "app/files/OpenedFile.h"
#include "controls/DeviceCabSource.h"
#include "controls/TrevControlManager.h"
#include "device/link/framing/LinkUtilities.h"
#include "device/link/messages/CabDumpImage.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "manager/picker/PickerWindowComponent.h"
#include "platform/AlertService.h"
#include "settings/TrevGlobalConfiguration.h"

namespace
{
constexpr int editBufferByte = 127;
constexpr int scratchpadBank = 4;
// Factor that packs a cab's bank and slot into one picker id. Ids stay unique only while no bank
// holds more than this many slots.
constexpr int cabsPerBank = 1024;
/** How often a pending delivery looks whether its operation is still queued. */
constexpr int pendingWatchMs = 100;

PickerWindowComponent::Services pickerServices (SkinManager* skin, GlobalConfiguration* settings)
{
    PickerWindowComponent::Services services;
    services.skin = skin;
    // The cast gives null when the settings are of another type, so the picker is then built
    // without them.
    services.settings = dynamic_cast<TrevGlobalConfiguration*> (settings);
    return services;
}
} // namespace

QvTolmChangeDlg::QvTolmChangeDlg (SkinManager* skinToUse, GlobalConfiguration* settingsToUse, juce::int32 argument,
                                  const Managers& managers)
    : TolmChange (skinToUse, settingsToUse, argument),
      deviceManager (managers.deviceManager),
      controlManager (managers.controlManager)
{
    // Without a TQ5 manager cabSource stays empty. isUserCabBank then answers false for every
    // bank, and showCabSlotPicker refuses the delivery.
    if (auto* unitManager = dynamic_cast<TQ5DeviceManager*> (deviceManager))
        cabSource = std::make_unique<DeviceCabSource> (*unitManager);
    picker = std::make_unique<PickerWindowComponent> (pickerServices (skinToUse, settingsToUse), getWidth(), getHeight(),
                                                      "PickerWindowTolmChange");
    addChildComponent (*picker);
    picker->setBounds (getLocalBounds());
}

QvTolmChangeDlg::~QvTolmChangeDlg()
{
    stopTimer();
    // Removed only if setShown registered this object, so that the manager keeps no pointer to a
    // destroyed dialog.
    if (deviceManager != nullptr && listening)
        deviceManager->removeChangeListener (this);
    picker.reset();
}

//==============================================================================
// Opening and closing.

void QvTolmChangeDlg::close()
{
    if (picker != nullptr && picker->isPickerShowing())
        picker->hidePicker();
    TolmChange::close();
    // The next open finds the browser usable, whatever was under way.
    setControlsEnabled (true);
}

void QvTolmChangeDlg::reset (bool full)
{
    // Only the wait is forgotten; nothing is cancelled at the device manager. If a queued
    // operation finishes later, its event finds the flag down and is not taken for a delivery.
    presetDeliveryPending = cabDeliveryPending = false;
    stopTimer();
    TolmChange::reset (full);
}

void QvTolmChangeDlg::setShown (bool shown)
{
    // Comparing with listening keeps repeated calls from adding or removing the listener twice.
    // While the dialog is hidden no device event arrives here, so a pending delivery then ends
    // through the timer.
    if (deviceManager != nullptr && shown != listening)
    {
        if (shown)
            deviceManager->addChangeListener (this);
        else
            deviceManager->removeChangeListener (this);
        listening = shown;
    }
    TolmChange::setShown (shown);
}

//==============================================================================
// Presets.

juce::String QvTolmChangeDlg::checkPreset (const juce::MemoryBlock& file) const
{
    DeviceInfo unit;
    if (deviceManager == nullptr || ! deviceManager->getDeviceInfo (unit))
        return presetNotSentText();
    // The rule of a preset file opened in the editor: the connected model or
    // one it translates, and nothing but whole preset messages.
    openedfile::Verdict verdict;
    // The verdict depends on the connected model, which is why a unit that gives no device info is
    // refused before this point.
    openedfile::recogniseBytes (".syx", file, unit.model, nullptr, verdict);
    if (verdict.destination != openedfile::Destination::presetDumps)
        return verdict.message.isNotEmpty() ? verdict.message : openedfile::invalidFileText (nullptr);
    // One preset goes to one location; a bank is no download of the exchange.
    if (verdict.dumps.size() != 1)
        return openedfile::invalidFileText (nullptr);
    return {};
}

void QvTolmChangeDlg::sendPresetToDevice (const juce::MemoryBlock& file, bool audition)
{
    // Kept in a member because the save path needs the bytes after this call has returned, once
    // the user has picked a location. The paste is also given the address of this block.
    presetData = file;
    if (deviceManager == nullptr)
        return refuseDelivery (presetNotSentText());
    if (const auto refusal = checkPreset (presetData); refusal.isNotEmpty())
        return refuseDelivery (refusal);

    if (! audition)
        return showPresetLocationPicker();

    // Raised before queueing and taken back when the queue refuses, so that the watch starts only
    // with an operation to wait for.
    presetDeliveryPending = true;
    if (! deviceManager->queuePastePreset (editBufferByte, editBufferByte, &presetData))
    {
        presetDeliveryPending = false;
        return refuseDelivery (presetNotSentText());
    }
    watchPendingDeliveries();
}

void QvTolmChangeDlg::showPresetLocationPicker()
{
    if (picker == nullptr)
        return;
    juce::StringArray names;
    deviceManager->getPresetNames (names, true);
    // The offset changes only the numbers shown. The item ids stay zero-based, and savePresetTo
    // relies on that.
    const int base = getSettings() != nullptr ? getSettings()->commSettings.presetNumberOffset : 0;
    juce::StringArray numbers;
    buildNumberedList (base, names.size(), {}, "  ", numbers);

    std::vector<SLC_ITEM> items ((size_t) names.size());
    for (int i = 0; i < names.size(); ++i)
    {
        auto& item = items[(size_t) i];
        item.text = numbers[i];
        item.subText = names[i].trim();
        item.id = i;
    }
    // When the current preset is unknown the first location is preselected.
    int current = 0;
    if (! deviceManager->getCurrentPresetNumber (current))
        current = 0;
    picker->showPicker (this, items, {}, current, true, {});
    picker->setSaveCancelVisible (true);
    hidePickerExtras();
}

void QvTolmChangeDlg::savePresetTo (int value)
{
    if (deviceManager == nullptr)
        return;
    // Splits the zero-based location into banks of 128: 300 becomes bank 2, slot 44. A negative
    // value falls back to bank 0, slot 0.
    const int bank = value < 0 ? 0 : value / 128;
    const int slot = value < 0 ? 0 : value % 128;
    if (! deviceManager->queuePastePreset (bank, slot, &presetData))
        return refuseDelivery (presetNotSentText());
    // Pending before the question of the preset change, which may wait for
    // the user while the paste runs.
    presetDeliveryPending = true;
    watchPendingDeliveries();
    // Queued after the paste, so that the change selects the location just written and the
    // refreshed names can include the new preset.
    deviceManager->queueChangePreset (value, true);
    deviceManager->queueRefreshPresetNames();
}

//==============================================================================
// Cabs.

bool QvTolmChangeDlg::reassembleCab (const juce::MemoryBlock& file, juce::MemoryBlock& block)
{
    block.reset();
    // A block of exactly minimumCabBytes is accepted; a shorter one is refused even if it decodes.
    return decodeBulkDump (file, block) && block.getSize() >= minimumCabBytes;
}

void QvTolmChangeDlg::sendCabToDevice (const juce::MemoryBlock& file, bool audition, juce::uint16 scratchpad)
{
    cabData = file;
    juce::MemoryBlock block;
    // The decoded block serves only as a check here, so a bad file is refused before the picker
    // opens. deliverCab decodes the kept file again when the destination is known.
    if (deviceManager == nullptr || ! reassembleCab (cabData, block))
        return refuseDelivery (cabNotSentText());
    if (audition)
        deliverCab (scratchpadBank, scratchpad, cabData);
    else
        showCabSlotPicker();
}

bool QvTolmChangeDlg::deliverCab (int bank, int slot, const juce::MemoryBlock& file)
{
    juce::MemoryBlock block;
    if (deviceManager == nullptr || ! reassembleCab (file, block))
    {
        refuseDelivery (cabNotSentText());
        return false;
    }
    // The flag takes the result of queueing, so it is never left up for an import that was not
    // accepted.
    cabDeliveryPending = deviceManager->importUserCab (bank, slot, block);
    if (! cabDeliveryPending)
    {
        refuseDelivery (cabNotSentText());
        return false;
    }
    watchPendingDeliveries();
    return true;
}

void QvTolmChangeDlg::hidePickerExtras()
{
    // A refresh or a manage request means nothing while a place to save to
    // is chosen: their buttons are not offered.
    picker->setManageButtonVisible (false);
    picker->setRefreshButtonVisible (false);
}

bool QvTolmChangeDlg::isUserCabBank (int bank) const
{
    return cabSource != nullptr && cabSource->isCabBankWritable (bank) && ! cabSource->isScratchpadCabBank (bank);
}

void QvTolmChangeDlg::showCabSlotPicker()
{
    auto* unitManager = dynamic_cast<TQ5DeviceManager*> (deviceManager);
    if (picker == nullptr || cabSource == nullptr || unitManager == nullptr)
        return refuseDelivery (cabNotSentText());

    juce::Array<int> banks;
    cabSource->getCabImportBanks (false, banks);
    std::vector<SLC_ITEM> items;
    std::vector<PickerBank> bankList;
    // Counts only the banks that are offered, so the labels run on without gaps. If the user banks
    // were 2 and 5, they would read User 1 and User 2, while their ids would still start at 2048
    // and 5120.
    int userIndex = 0;
    for (const int bank : banks)
    {
        if (! isUserCabBank (bank))
            continue;
        ++userIndex;
        const int count = unitManager->getCabinetBankSize (bank);
        juce::StringArray numbers;
        buildNumberedList (1, count, "U" + juce::String (userIndex) + ".", "  ", numbers);
        bankList.push_back ({ "User " + juce::String (userIndex), count });
        for (int slot = 0; slot < count; ++slot)
        {
            juce::String name;
            int kind = 255;
            cabSource->getCabName (bank, slot, name, kind);
            SLC_ITEM item;
            item.text = numbers[slot];
            item.subText = name.trim();
            // saveCabTo reverses this: bank 2, slot 5 gives 2053, which divides back into 2 with
            // remainder 5.
            item.id = bank * cabsPerBank + slot;
            // An empty slot is greyed in both texts and gets no badge, but it can still be picked.
            if (item.subText == "<EMPTY>")
            {
                item.textColourOverride = item.subTextColourOverride = true;
                item.overrideTextColour = item.overrideSubTextColour = juce::Colour (emptySlotColour);
            }
            else if (controlManager != nullptr)
                controlManager->applyItemKindBadge (&item, kind);
            items.push_back (std::move (item));
        }
    }
    // The first slot is preselected; with no user bank the list is empty and 0 stands in, because
    // front() on an empty vector is undefined.
    picker->showPicker (this, items, bankList, items.empty() ? 0 : items.front().id, false, {});
    picker->setSaveCancelVisible (true);
    picker->setButtonsEnabled (true);
    hidePickerExtras();
}

void QvTolmChangeDlg::saveCabTo (int value)
{
    // Unsigned, so a negative value cannot give a negative bank or slot: -1 becomes bank 4194303,
    // slot 1023, which then has to pass the bank test below.
    const auto number = (juce::uint32) value;
    const int bank = (int) (number / cabsPerBank);
    const int slot = (int) (number % cabsPerBank);
    // Only a user bank takes a saved cab; the scratchpads are for auditions.
    if (isUserCabBank (bank))
        deliverCab (bank, slot, cabData);
}

//==============================================================================
// Results and completion.

void QvTolmChangeDlg::refuseDelivery (const juce::String& message)
{
    setControlsEnabled (true);
    platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, "Tolm-Change", message);
}

void QvTolmChangeDlg::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    TolmChange::changeListenerCallback (source);
    if (deviceManager != nullptr && source == deviceManager)
        takeDeviceEvent();
    else if (picker != nullptr && source == picker.get())
        takePickerResult();
}

void QvTolmChangeDlg::takeDeviceEvent()
{
    const int event = deviceManager->getEvent();
    // The flag is tested with the event, so a paste that finishes while this dialog waits for none
    // changes nothing here.
    if (event == DME_PASTE_PRESET_FINISHED && presetDeliveryPending)
    {
        presetDeliveryPending = false;
        setControlsEnabled (true);
    }
    else if (event == DME_IMPORT_USER_CAB_FINISHED && cabDeliveryPending)
    {
        cabDeliveryPending = false;
        setControlsEnabled (true);
    }
    // Any other event may be the end of a failed or cancelled operation.
    timerCallback();
}

void QvTolmChangeDlg::takePickerResult()
{
    int value = 0;
    const int code = picker->getPickedValue (value);
    // A dismissed picker closes without delivering, and any code other than chosen leaves it open.
    if (code == PickerWindow::dismissed)
        return picker->hidePicker();
    if (code != PickerWindow::chosen)
        return;
    picker->hidePicker();
    // Presets and cabs share one picker, and the value alone does not tell which was listed: 300
    // is a preset location on one tab and slot 300 of bank 0 on the cab tab.
    if (getCurrentTab() == 1)
        saveCabTo (value);
    else
        savePresetTo (value);
}

void QvTolmChangeDlg::watchPendingDeliveries()
{
    // Starting a running JUCE timer resets its countdown, so a second delivery joins the watch
    // already under way.
    if (! isTimerRunning())
        startTimer (pendingWatchMs);
}

void QvTolmChangeDlg::timerCallback()
{
    if (deviceManager == nullptr)
    {
        stopTimer();
        return;
    }
    // An event still to be delivered may be the one that ends the wait.
    if (deviceManager->isEventPending())
        return;
    // Reports an end once: it lowers the flag when the operation is no longer active, and a flag
    // already down gives false.
    const auto ended = [] (bool& pending, const PresetStateMachine& operation)
    {
        if (! pending || operation.isActive())
            return false;
        pending = false;
        return true;
    };
    // Both results are taken before they are combined. Calling the lambda inside the || would skip
    // the cab check whenever the preset had ended.
    const bool presetEnded = ended (presetDeliveryPending, deviceManager->opPastePreset);
    const bool cabEnded = ended (cabDeliveryPending, deviceManager->opImportUserCab);
    if (presetEnded || cabEnded)
        setControlsEnabled (true);
    if (! presetDeliveryPending && ! cabDeliveryPending)
        stopTimer();
}
