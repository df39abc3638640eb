// The TQ5's backups: the panel the user chooses in, the items of a run and,
// step by step, each request with the file it goes to and what the
// progress line reads.
#include "firmware_tool/TQ5Device.h"

#include "device/link/messages/DeviceMessages.h"
#include "device/link/messages/RequestSetters.h"

namespace
{
constexpr int presetsPerBank = 128;
// Number the unit's first user cab is requested by; slot index 0 asks for 2048, index 1 for 2049.
constexpr int userCabBankBase = 2048;
// Stands in the bank field where stored presets have 0 to 3, and so asks for the preset being
// edited.
constexpr juce::int32 editBufferBank = 127;
constexpr int backupTimeoutMs = 3000;

// The stamp stays the same for the whole run, so each step of a bank yields the same name and its
// replies gather in one file.
juce::String stampedFile (const juce::String& stamp, const juce::String& suffix)
{
    return "TQ5-" + stamp + suffix + ".syx";
}
} // namespace

//==============================================================================
void TQ5Device::loadSkin (SkinManager* skin)
{
    // The new panel exists before the old one goes.
    backupPanel = views != nullptr ? views->makeBackupPanel (skin) : nullptr;
    vqDevice::loadSkin (skin);
}

vqPanel* TQ5Device::getBackupPanel()
{
    // Null until loadSkin has run with views set, and again after setViews, which drops the panel.
    return backupPanel != nullptr ? backupPanel->getPanel() : nullptr;
}

//==============================================================================
void TQ5Device::collectBackupItems()
{
    // The choice is copied once; later steps read this copy, so changes in the panel during a run
    // have no effect on it.
    backupSelection = backupPanel != nullptr ? backupPanel->readSelection() : BackupSelection();
    backupStamp = backupClock().formatted ("%y%m%d-%H%M%S");
    backupItems.clear();
    // A run that was stopped inside a bank leaves its index behind; without this the next run
    // would start partway through its first item.
    backupStepIndex = 0;

    const auto& s = backupSelection;
    if (s.system)
        backupItems.push_back (BACKUP_SYSTEM);
    if (s.editBuffer)
        backupItems.push_back (BACKUP_EDIT_BUFFER);
    // Index and item value run in parallel: bank C is index 2, and BACKUP_BANK_A + 2 is
    // BACKUP_BANK_C. The four enum values must stay consecutive and in this order.
    const bool banks[] = { s.bankA, s.bankB, s.bankC, s.bankD };
    for (int bank = 0; bank < 4; ++bank)
        if (banks[bank])
            backupItems.push_back (BACKUP_BANK_A + bank);
    // A unit that has not told its user cab count has no bank to read.
    if (s.userCabBank && userCabSlots() > 0)
        backupItems.push_back (BACKUP_USER_CAB_BANK);
    if (s.singlePreset != 0)
        backupItems.push_back (BACKUP_ONE_PRESET);
    if (s.singleCab != 0)
        backupItems.push_back (BACKUP_ONE_CAB);
}

SysExTransactionPtr TQ5Device::buildBackupPlan (BackupStep& step)
{
    step = BackupStep();
    // A null request with a blank step marks the end of the run.
    if (backupItems.empty())
        return nullptr;

    const auto item = backupItems.front();
    // The request is built before the list or the index moves, because backupRequest reads the
    // current backupStepIndex. A preset bank stays at the front for 128 calls; a single item
    // leaves after one.
    auto transaction = backupRequest (item, step);
    if (step.itemDone)
    {
        backupItems.erase (backupItems.begin());
        backupStepIndex = 0;
    }
    else
    {
        ++backupStepIndex;
    }
    return transaction;
}

SysExTransactionPtr TQ5Device::backupRequest (juce::int32 item, BackupStep& step)
{
    auto transaction = std::make_shared<SysExTransaction> (backupTimeoutMs);
    const auto model = getConnectedModel();
    const int index = backupStepIndex;
    // Items of one request keep this value; only the bank cases replace it with a test of their
    // index.
    step.itemDone = true;

    switch (item)
    {
        case BACKUP_BANK_A:
        case BACKUP_BANK_B:
        case BACKUP_BANK_C:
        case BACKUP_BANK_D:
        {
            const int bank = item - BACKUP_BANK_A;
            const auto letter = (char) ('A' + bank);
            const PresetLocation location { bank, index, 0 };
            setPresetRequest (transaction.get(), &location, model);
            step.fileName = stampedFile (backupStamp, juce::String::formatted ("-bank-%c", letter));
            // The patch number counts across all banks from 0, the position from 1: index 5 of
            // bank B reads "patch 133 (6 of 128)".
            step.progressText = juce::String::formatted ("Bank %c, patch %d (%d of %d)", letter,
                                                         bank * presetsPerBank + index, index + 1, presetsPerBank);
            step.progress = (index + 1) / (double) presetsPerBank;
            // Index 127 is the last: 128 >= 128 ends the item as progress reaches 1.0.
            step.itemDone = index + 1 >= presetsPerBank;
            break;
        }
        case BACKUP_ONE_PRESET:
        case BACKUP_EDIT_BUFFER:
        {
            // The flat number is split into bank and place: 300 gives bank 300 / 128 = 2 and
            // preset 300 % 128 = 44. The edit buffer does not use it.
            const int n = backupSelection.presetNumber;
            const auto location = item == BACKUP_EDIT_BUFFER ? PresetLocation { editBufferBank, 0, 0 }
                                                             : PresetLocation { n / presetsPerBank, n % presetsPerBank, 1 };
            setPresetRequest (transaction.get(), &location, model);
            step.baseName = "TQ5-";
            step.progressText = "Preset";
            break;
        }
        case BACKUP_SYSTEM:
            buildBackupRequest (&transaction->request, model);
            step.fileName = stampedFile (backupStamp, "-system+gb+kp");
            step.progressText = "System + Global Blocks + KP";
            break;
        case BACKUP_USER_CAB_BANK:
        {
            // The count is read afresh at each step and may have become 0 since the items were
            // collected; the floor of 1 keeps the division below finite and lets the item end.
            const int slots = juce::jmax (1, userCabSlots());
            setCabRequest (transaction.get(), userCabBankBase + index, model);
            step.fileName = stampedFile (backupStamp, juce::String::formatted ("-user-cab-bank-%d", 1));
            step.progressText = juce::String::formatted ("User Cab Bank %d: slot %d of %d", 1, index + 1, slots);
            step.progress = (index + 1) / (double) slots;
            // With 512 slots, index 511 asks for cab 2048 + 511 = 2559 and ends the item.
            step.itemDone = index + 1 >= slots;
            break;
        }
        case BACKUP_ONE_CAB:
            // The panel's number is one above the number requested: 2049 asks for 2048, the same
            // cab as the first step of the user cab bank.
            setCabRequest (transaction.get(), backupSelection.cabNumber - 1, model);
            step.baseName = "TQ5-";
            step.progressText = "User Cab";
            break;
        // An item with no case still counts as done, so buildBackupPlan removes it instead of
        // meeting it again on each call.
        default:
            break;
    }
    return transaction;
}
