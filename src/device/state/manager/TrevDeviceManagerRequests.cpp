/*
 * Turns user actions on presets, scenes, blocks, layouts and switches into queued operations of
 * the device manager. A typical function tests its own operation object with isActive, hands it to
 * queueOperation and then writes the arguments into that same object, so each operation member
 * doubles as the storage for its single outstanding request. False means that this call queued
 * nothing. True means the request was accepted, not that the unit has carried it out. Two small
 * numbers often travel together in one packed arg, and grouped operations are picked from local
 * tables by a kind index.
 */
#include "device/state/manager/TrevDeviceManager.h"

#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"

// The request functions: one per user action. Each checks its preconditions,
// queues its operation and fills the operation's request fields. An
// operation that is already queued or running is refused, so the queue never
// holds the same operation twice.

namespace
{
// Puts a in the low 16 bits and b in the high 16 bits, so argument order matters to whoever
// unpacks it. For example, pack (2, 5) gives 0x00050002. Anything above 16 bits in either number
// is dropped, and a = -1 is stored as 0xFFFF.
juce::int32 pack (int a, int b) noexcept
{
    // The unsigned casts keep a negative b from being shifted as a signed value, and the mask
    // keeps the sign bits of a negative a out of b's half.
    return (juce::int32) (((juce::uint32) b << 16) | ((juce::uint32) a & 0xFFFF));
}
} // namespace

// Shared precondition of the functions that address one real block: neither the null id nor a
// shunt has anything to act on. Functions with a special meaning for some ids, such as
// queueSetBypass and queueLibraryQuery, handle those ids themselves.
bool TrevDeviceManager::isBlockArgumentRefused (int block) const noexcept
{
    return block == ID_NULL || isShuntId (block);
}

// The active test comes first, so a request that would be refused anyway never raises the
// question. The question appears only if the caller asks for it and promptEdited is on.
bool TrevDeviceManager::queueChangePreset (int number, bool prompt)
{
    if (opChangePreset.isActive())
        return false;
    if (prompt && promptEdited)
    {
        // Stays false while no valid status is held, so an unknown edit state changes the preset
        // without asking.
        bool edited = false;
        {
            // The lock covers only the reading of the status. It is released before the dialog
            // opens, otherwise other users of statusLock would wait until the user answers.
            const juce::ScopedLock sl (statusLock);
            edited = statusValid && status.isEdited();
        }
        if (edited && ! platform::AlertService::get().askYesNo ("The current preset is edited.\nDo you want to change preset?"))
            return false;
    }
    queueOperation (&opChangePreset);
    opChangePreset.value = number;
    return true;
}

// Carries the number of the current preset as its target. If that number can't be obtained, the
// request is refused before anything is queued.
bool TrevDeviceManager::queueRevertPreset()
{
    if (opRevertPreset.isActive())
        return false;
    int number = 0;
    if (! getCurrentPresetNumber (number))
        return false;
    queueOperation (&opRevertPreset);
    opRevertPreset.value = number;
    return true;
}

bool TrevDeviceManager::queueSavePreset (int location)
{
    if (opSavePreset.isActive())
        return false;
    queueOperation (&opSavePreset);
    opSavePreset.value = location;
    // The name saved is the current preset's; the cached list takes it only
    // when the unit confirms the save (see the request check of patch_save).
    opSavePreset.text = status.getPresetName().trim();
    return true;
}

bool TrevDeviceManager::queueClearPreset()
{
    if (opClearPreset.isActive())
        return false;
    queueOperation (&opClearPreset);
    return true;
}

bool TrevDeviceManager::queueSetPresetName (const juce::String& name)
{
    if (opSetPresetName.isActive())
        return false;
    queueOperation (&opSetPresetName);
    opSetPresetName.text = name;
    return true;
}

// A missing or empty image is refused up front, before the pointer is dereferenced below. Bank and
// number keep only their low 8 bits, so 300 would become 44.
bool TrevDeviceManager::queuePastePreset (int bank, int number, const juce::MemoryBlock* image)
{
    if (opPastePreset.isActive() || image == nullptr || image->getSize() == 0)
        return false;
    queueOperation (&opPastePreset);
    opPastePreset.presetBank = (juce::uint16) (bank & 0xFF);
    opPastePreset.presetNumber = (juce::uint16) (number & 0xFF);
    opPastePreset.image = *image;
    opPastePreset.fullProgress = false;
    return true;
}

// Maps kind to one of five export operations. Kind 1 has no operation here and is refused like any
// other unlisted value. Each kind has its own active state, so different exports can be
// outstanding together.
bool TrevDeviceManager::queueFileExport (int kind)
{
    PresetStateMachine* op = nullptr;
    switch (kind)
    {
        case 0: op = &opFileExportSysex; break;
        case 2: op = &opGetPresetData; break;
        case 3: op = &opFileSnapshot; break;
        case 4: op = &opFileExportTemplates; break;
        case 5: op = &opExportPresetBundle; break;
        default: return false;
    }
    if (op->isActive())
        return false;
    queueOperation (op);
    // The preset being edited: bank 127, number 127 addresses the edit buffer.
    op->presetBank = 127;
    op->presetNumber = 127;
    return true;
}

bool TrevDeviceManager::queueChangeScene (int scene)
{
    if (opChangeScene.isActive())
        return false;
    queueOperation (&opChangeScene);
    opChangeScene.value = scene;
    return true;
}

bool TrevDeviceManager::queueSetSceneName (int scene, const juce::String& name)
{
    if (opSetSceneName.isActive())
        return false;
    queueOperation (&opSetSceneName);
    opSetSceneName.value = scene;
    opSetSceneName.text = name;
    return true;
}

// Source and target share arg: from is in the low half and to in the high half. Swapping them in
// the pack call would reverse the copy.
bool TrevDeviceManager::queueCopyScene (int from, int to)
{
    if (opCopyScene.isActive())
        return false;
    queueOperation (&opCopyScene);
    opCopyScene.arg = pack (from, to);
    return true;
}

bool TrevDeviceManager::queueSwapScenes (int a, int b)
{
    if (opSwapScenes.isActive())
        return false;
    queueOperation (&opSwapScenes);
    opSwapScenes.arg = pack (a, b);
    return true;
}

bool TrevDeviceManager::queueSetTempo (float tempo)
{
    if (opSetTempo.isActive())
        return false;
    queueOperation (&opSetTempo);
    opSetTempo.tempo = tempo;
    return true;
}

// Chooses between three operations: all blocks, one block in all scenes, or one block. Each is
// tested for activity separately, so a pending request of one sort doesn't refuse another.
bool TrevDeviceManager::queueSetBypass (int block, int state, bool allScenes)
{
    // Both -1 and its 16-bit form 0xFFFF mean every block. allScenes plays no part on this path,
    // and state goes into arg unpacked because there is no block id to carry.
    if (block == -1 || block == 0xFFFF)
    {
        if (opBypassAll.isActive())
            return false;
        queueOperation (&opBypassAll);
        opBypassAll.arg = state;
        return true;
    }
    if (isBlockArgumentRefused (block))
        return false;
    if (allScenes)
    {
        if (opBypassAllScenes.isActive())
            return false;
        queueOperation (&opBypassAllScenes);
        opBypassAllScenes.arg = pack (block, state);
        return true;
    }
    if (opBypassBlock.isActive())
        return false;
    queueOperation (&opBypassBlock);
    opBypassBlock.effectId = (juce::uint16) block;
    opBypassBlock.value = state;
    return true;
}

// With allScenes, block and channel are packed into arg: block 58 and channel 1 give 0x0001003A.
// Without it, they are added as a pair to the pending list of opSetChannel.
bool TrevDeviceManager::queueSetChannel (int block, int channel, bool allScenes)
{
    if (isBlockArgumentRefused (block))
        return false;
    if (allScenes)
    {
        if (opSetChannelAllScenes.isActive())
            return false;
        queueOperation (&opSetChannelAllScenes);
        opSetChannelAllScenes.arg = pack (block, channel);
        return true;
    }
    if (opSetChannel.isActive())
        return false;
    queueOperation (&opSetChannel);
    opSetChannel.pending.push_back ({ (juce::uint16) block, channel });
    return true;
}

// The same block id goes into both effectId and copyBlock, since the copy runs between two
// channels of one block.
bool TrevDeviceManager::queueCopyChannel (int block, int from, int to)
{
    if (opCopyChannel.isActive() || isBlockArgumentRefused (block))
        return false;
    queueOperation (&opCopyChannel);
    opCopyChannel.effectId = (juce::uint16) block;
    opCopyChannel.copyBlock = (juce::uint16) block;
    opCopyChannel.copyFirst = from;
    opCopyChannel.copySecond = to;
    return true;
}

bool TrevDeviceManager::queueChannelCopyToAll (int block, int channel)
{
    if (opChannelCopyToAll.isActive() || isBlockArgumentRefused (block))
        return false;
    queueOperation (&opChannelCopyToAll);
    opChannelCopyToAll.arg = pack (block, channel);
    return true;
}

bool TrevDeviceManager::queueChannelCopy (int block, int channel)
{
    if (opChannelCopy.isActive() || isBlockArgumentRefused (block))
        return false;
    queueOperation (&opChannelCopy);
    opChannelCopy.effectId = (juce::uint16) block;
    opChannelCopy.channel = channel;
    return true;
}

bool TrevDeviceManager::queueChannelPaste (int block, int channel, bool flag)
{
    if (opChannelPaste.isActive() || isBlockArgumentRefused (block))
        return false;
    queueOperation (&opChannelPaste);
    opChannelPaste.flag = flag;
    opChannelPaste.arg = pack (block, channel);
    return true;
}

bool TrevDeviceManager::queueBlockCopy (int block)
{
    if (opBlockCopy.isActive() || isBlockArgumentRefused (block))
        return false;
    queueOperation (&opBlockCopy);
    opBlockCopy.effectId = (juce::uint16) block;
    return true;
}

bool TrevDeviceManager::queueBlockPaste (int block, bool flag)
{
    if (opBlockPaste.isActive() || isBlockArgumentRefused (block))
        return false;
    queueOperation (&opBlockPaste);
    opBlockPaste.effectId = (juce::uint16) block;
    opBlockPaste.flag = flag;
    return true;
}

// The number of steps becomes loopLimit, the same field that holds the number of list entries in
// the delete and insert requests.
bool TrevDeviceManager::queueMoveBlock (int position, int direction, int steps)
{
    if (opMoveBlock.isActive())
        return false;
    queueOperation (&opMoveBlock);
    opMoveBlock.gridValue = position;
    opMoveBlock.value = direction;
    opMoveBlock.loopLimit = steps;
    return true;
}

bool TrevDeviceManager::queueSwapBlocks (int block, int first, int second, int swapArg)
{
    if (opSwapBlocks.isActive() || isBlockArgumentRefused (block))
        return false;
    queueOperation (&opSwapBlocks);
    opSwapBlocks.effectId = (juce::uint16) block;
    opSwapBlocks.words = { first, second };
    opSwapBlocks.swapArg = (juce::uint16) swapArg;
    return true;
}

bool TrevDeviceManager::queueResetBlock (int block)
{
    if (opResetBlock.isActive() || isBlockArgumentRefused (block))
        return false;
    queueOperation (&opResetBlock);
    opResetBlock.effectId = (juce::uint16) block;
    return true;
}

bool TrevDeviceManager::queueDeleteBlock (int position)
{
    return queueDeleteBlocks ({ position });
}

// The whole list is kept in words, while gridValue starts at its first entry. Positions { 4, 9, 12
// } give loopLimit 3 and gridValue 4. An empty list is refused, which also makes the call to front
// valid.
bool TrevDeviceManager::queueDeleteBlocks (const std::vector<juce::int32>& positions)
{
    if (opDeleteBlock.isActive() || positions.empty())
        return false;
    queueOperation (&opDeleteBlock);
    opDeleteBlock.words = positions;
    opDeleteBlock.loopLimit = (juce::int32) positions.size();
    opDeleteBlock.gridValue = positions.front();
    return true;
}

// Builds a one-entry placement list in the format queueInsertBlocks expects: grid position in the
// low byte, block id in the high 16 bits. Position 5 with block 58 becomes 0x003A0005.
bool TrevDeviceManager::queueInsertBlock (int position, int block)
{
    return queueInsertBlocks ({ pack (position & 0xFF, block) });
}

bool TrevDeviceManager::queueInsertBlocks (const std::vector<juce::int32>& placements)
{
    // Inserting nothing counts as success, even while another insert is active. An empty delete
    // list, by contrast, is refused.
    if (placements.empty())
        return true;
    if (opInsertBlock.isActive())
        return false;
    // The results of the previous insert are cleared only once this request is sure to be
    // accepted. A refused call therefore leaves the results of the active insert alone.
    insertError = 0;
    notInserted.clear();
    queueOperation (&opInsertBlock);
    opInsertBlock.placements = placements;
    opInsertBlock.loopLimit = (juce::int32) placements.size();
    // Unsigned, so that the shift below brings in zeros for block ids with the top bit set. The
    // first placement 0x003A0005 is split into gridValue 5 and effectId 58.
    const auto first = (juce::uint32) placements.front();
    opInsertBlock.gridValue = (juce::int32) (first & 0xFF);
    opInsertBlock.effectId = (juce::uint16) (first >> 16);
    return true;
}

bool TrevDeviceManager::queueConnectBlocks (const std::vector<BlockConnection>& connections)
{
    if (opBlockConnect.isActive())
        return false;
    queueOperation (&opBlockConnect);
    opBlockConnect.connections = connections;
    return true;
}

// Block 0 is accepted here and selects the query for all blocks, which has its own operation. A
// query for one block and one for all can thus be outstanding together.
bool TrevDeviceManager::queueLibraryQuery (int block)
{
    if (isShuntId (block))
        return false;
    auto& op = block != 0 ? opLibraryQuery : opLibraryQueryAll;
    if (op.isActive())
        return false;
    queueOperation (&op);
    op.effectId = (juce::uint16) block;
    return true;
}

bool TrevDeviceManager::queueLibraryLoad()
{
    if (opLibraryLoad.isActive())
        return false;
    queueOperation (&opLibraryLoad);
    return true;
}

bool TrevDeviceManager::queueQueryAllParamDefinitions()
{
    if (opQueryAllParamDefinitions.isActive())
        return false;
    queueOperation (&opQueryAllParamDefinitions);
    // -1 takes the place of the packed block and parameter that queueQueryParamDefinition stores
    // in arg.
    opQueryAllParamDefinitions.arg = -1;
    return true;
}

bool TrevDeviceManager::queueQueryParamDefinition (int block, int parameter)
{
    if (opQueryParamDefinition.isActive())
        return false;
    queueOperation (&opQueryParamDefinition);
    opQueryParamDefinition.arg = pack (block, parameter);
    return true;
}

// Needs valid device information as well as an idle operation, as do queueReloadPreset and
// queueRefreshCabinetNames.
bool TrevDeviceManager::queueRefreshPresetNames()
{
    if (opRefreshPresetNames.isActive() || ! deviceInfoValid)
        return false;
    queueOperation (&opRefreshPresetNames);
    return true;
}

bool TrevDeviceManager::queueReloadPreset()
{
    if (opReloadPreset.isActive() || ! deviceInfoValid)
        return false;
    queueOperation (&opReloadPreset);
    return true;
}

bool TrevDeviceManager::queueRefreshCabinetNames (bool scratchpadOnly)
{
    if (opRefreshCabinetNames.isActive() || ! deviceInfoValid)
        return false;
    queueOperation (&opRefreshCabinetNames);
    // The two scopes are told apart by negative codes: -2 for the scratchpad only, -1 for the full
    // refresh.
    opRefreshCabinetNames.arg = scratchpadOnly ? -2 : -1;
    return true;
}

bool TrevDeviceManager::queueListPresetAndSceneNames()
{
    if (opListPresetAndSceneNames.isActive())
        return false;
    queueOperation (&opListPresetAndSceneNames);
    return true;
}

bool TrevDeviceManager::queueUnlinkAllGlobalBlocks()
{
    if (opUnlinkAllGlobalBlocks.isActive())
        return false;
    queueOperation (&opUnlinkAllGlobalBlocks);
    return true;
}

bool TrevDeviceManager::queueUpdateAllPresets()
{
    if (opUpdateAllPresets.isActive())
        return false;
    // Clears what an earlier run left behind. A cancel flag still set from that run would
    // otherwise be there when this one starts, and its old busy text would be shown by
    // getUpdateAllPresetsText.
    resaveCancelled = false;
    opUpdateAllPresets.setBusyText ({});
    queueOperation (&opUpdateAllPresets);
    return true;
}

// Does nothing when no update is active, so a late cancel can't leave the flag set. The operation
// isn't removed here; the request is recorded in resaveCancelled.
void TrevDeviceManager::cancelUpdateAllPresets()
{
    if (! opUpdateAllPresets.isActive())
        return;
    resaveCancelled = true;
    // The job runner is signalled only if the operation is at its resave step and a job has
    // started, so a job belonging to another step isn't aborted. In other steps only the flag is
    // set.
    if (opUpdateAllPresets.getCurrentStep() == VyxStepCode::patch_resave_all && jobStarted && jobRunner != nullptr)
        jobRunner->signalAbort();
}

void TrevDeviceManager::getUpdateAllPresetsText (juce::String& text) const
{
    text = opUpdateAllPresets.isActive() ? opUpdateAllPresets.getBusyText() : juce::String();
}

bool TrevDeviceManager::queueBatchSet (const std::vector<juce::int32>& presets, int channel, const ParamChange& change)
{
    if (opBatchSet.isActive())
        return false;
    queueOperation (&opBatchSet);
    opBatchSet.batchPresets = presets;
    opBatchSet.value = channel;
    opBatchSet.batchChange = change;
    return true;
}

bool TrevDeviceManager::queueImportPresetBundle()
{
    if (opImportPresetBundle.isActive())
        return false;
    queueOperation (&opImportPresetBundle);
    return true;
}

// kind is an index into the table: 0 clears, 1 copies, 2 pastes. The range test must stand before
// ops[kind], because the short circuit is what prevents a read outside the array.
bool TrevDeviceManager::queueLayoutOperation (int kind, int arg)
{
    PresetStateMachine* ops[] = { &opClearLayout, &opCopyLayout, &opPasteLayout };
    if (kind < 0 || kind > 2 || ops[kind]->isActive())
        return false;
    queueOperation (ops[kind]);
    ops[kind]->arg = arg;
    return true;
}

// Same scheme as the layout operations, with a fourth entry, 3, for swap.
bool TrevDeviceManager::queueSwitchOperation (int kind, int arg)
{
    PresetStateMachine* ops[] = { &opClearSwitch, &opCopySwitch, &opPasteSwitch, &opSwapSwitch };
    if (kind < 0 || kind > 3 || ops[kind]->isActive())
        return false;
    queueOperation (ops[kind]);
    ops[kind]->arg = arg;
    return true;
}

// Uses 0 for clear, 1 for copy and 2 for paste. The three per-preset wrappers below pass these
// numbers as literals, so reordering the table means changing them too.
bool TrevDeviceManager::queuePresetSwitchOperation (int kind, int arg)
{
    PresetStateMachine* ops[] = { &opPpClearSwitch, &opPpCopySwitch, &opPpPasteSwitch };
    if (kind < 0 || kind > 2 || ops[kind]->isActive())
        return false;
    queueOperation (ops[kind]);
    ops[kind]->arg = arg;
    return true;
}

bool TrevDeviceManager::queueCopyPerPresetSwitch (int n)
{
    return queuePresetSwitchOperation (1, n);
}

bool TrevDeviceManager::queuePastePerPresetSwitch (int n, const KpSwitchAssignmentArray& switches)
{
    // Tested here as well because the result of the call below is ignored. Without this test, a
    // refused paste would still overwrite the switches of the one already active.
    if (opPpPasteSwitch.isActive())
        return false;
    queuePresetSwitchOperation (2, n);
    opPpPasteSwitch.presetSwitches = switches;
    return true;
}

bool TrevDeviceManager::queueClearPerPresetSwitch (int n)
{
    return queuePresetSwitchOperation (0, n);
}

// Takes the same kind numbers as queueLayoutOperation, so both tables must keep the same order. A
// kind out of range reads as not active. The two functions below pair with their queue functions
// in the same way.
bool TrevDeviceManager::isLayoutOperationActive (int kind) const
{
    const PresetStateMachine* ops[] = { &opClearLayout, &opCopyLayout, &opPasteLayout };
    return kind >= 0 && kind <= 2 && ops[kind]->isActive();
}

bool TrevDeviceManager::isSwitchOperationActive (int kind) const
{
    const PresetStateMachine* ops[] = { &opClearSwitch, &opCopySwitch, &opPasteSwitch, &opSwapSwitch };
    return kind >= 0 && kind <= 3 && ops[kind]->isActive();
}

bool TrevDeviceManager::isPresetSwitchOperationActive (int kind) const
{
    const PresetStateMachine* ops[] = { &opPpClearSwitch, &opPpCopySwitch, &opPpPasteSwitch };
    return kind >= 0 && kind <= 2 && ops[kind]->isActive();
}

// The import image is built before anything is queued, so data that buildCabinetImport rejects
// returns false and leaves the operation untouched.
bool TrevDeviceManager::importUserCab (int bank, int slot, const juce::MemoryBlock& data)
{
    if (opImportUserCab.isActive())
        return false;
    juce::MemoryBlock image;
    if (! buildCabinetImport (bank, slot, data, true, image))
        return false;
    queueOperation (&opImportUserCab);
    opImportUserCab.image = image;
    return true;
}
