/*
 * Holds what the editor knows about the connected unit: its identity, its status with the grid,
 * the block states, the preset and cabinet names and the NAM models. Status and block states come
 * in through copyPollingResults, which takes them from the area the polling thread publishes to,
 * or through adoptStatus. Getters copy values out under the lock of their group, so callers do not
 * keep references into shared state. clearDeviceInfo stops the intake of polled data until
 * adoptIdentity has named the unit again. Preset dumps are converted and readdressed here too, and
 * NAM models are prepared for download.
 */
#include "device/state/manager/TrevDeviceManager.h"

#include "device/state/threads/PresetCabBundleThread.h"

#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/SyxFileType.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/LinkMultiMessageSender.h"
#include "files/nam/NamModel.h"
#include "device/link/framing/SysExMessage.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/definitions/EffectManager.h"
#include "model/presets/PresetTranslator.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"

#include <cstring>

TrevDeviceManager::TrevDeviceManager (const Services& s)
    : services (s),
      bundleWorkers ("The preset bundle thread", PresetCabBundleThread::stopLimitMs)
{
    if (services.midi != nullptr)
    {
        transportSender = std::make_unique<LinkMultiMessageSender> (services.midi->getMultiMessageSender());
        // A plain pointer to the sender that transportSender owns. Without a MIDI service this
        // step is skipped, which is why getDownloadProgress tests the pointer.
        multiMessageSender = transportSender.get();
    }
    clearBlockStates();
    recentPresets.setMaxSize (10);
    setUpOperations();
}

TrevDeviceManager::~TrevDeviceManager()
{
    if (jobRunner != nullptr && jobStarted)
        jobRunner->stopJob (4000);
    // The owner stops the bundle worker within its limit first; this ends one left over.
    endBundleWorker();

    // What the transport gives back ends cancelled; what it still holds it
    // keeps alive with its own handle until it has finished with it.
    if (services.midi != nullptr)
    {
        for (const auto& t : replyQueue)
            if (t->isInQueue())
                services.midi->removeTransaction (t.get());
        if (currentTransaction != nullptr && currentTransaction->isInQueue())
            services.midi->removeTransaction (currentTransaction.get());
    }
    replyQueue.clear();
    currentTransaction = nullptr;
}

//==============================================================================
// Events

void TrevDeviceManager::postEvent (int code, bool fromStep, bool starting)
{
    // There is one slot and no queue: a second post before takeEvent overwrites the first. The
    // four fields change under one lock so that a reader does not see the code of one event with
    // the flags of another.
    const juce::ScopedLock sl (eventLock);
    eventCode = code;
    eventFromStep = fromStep;
    eventStarting = starting;
    eventPending = true;
}

bool TrevDeviceManager::isEventPending() const
{
    const juce::ScopedLock sl (eventLock);
    return eventPending;
}

bool TrevDeviceManager::takeEvent()
{
    // Reading and clearing the flag under the same lock means that one post is taken by one caller
    // only. The code and its flags are left in place, so getEvent can still read them after the
    // event has been taken.
    const juce::ScopedLock sl (eventLock);
    const bool was = eventPending;
    eventPending = false;
    return was;
}

int TrevDeviceManager::getEvent (bool& fromStep, bool& starting) const
{
    const juce::ScopedLock sl (eventLock);
    fromStep = eventFromStep;
    starting = eventStarting;
    return eventCode;
}

//==============================================================================
// Identity

void TrevDeviceManager::clearDeviceInfo()
{
    // Forgets the unit but not unitKey, so that noteUnitIdentity can still compare the next unit
    // with the previous one.
    modelKnown = false;
    queriedModel = 0;
    deviceInfoValid = false;
    // From here on copyPollingResults takes nothing, until adoptIdentity lowers this flag.
    awaitingIdentity = true;
    sysInfoValid = false;
    sysInfo = {};
    clearNamModels();
    {
        const juce::ScopedLock sl (statusLock);
        // Only the flag falls; the last status stays in memory until new data or a clear replaces
        // it.
        statusValid = false;
    }
    initialized = false;
    deviceName.clear();
}

// Ends the wait started by clearDeviceInfo. The codec is switched to the new model here as well,
// since messages such as the one in setRemoteMute are built through it.
void TrevDeviceManager::adoptIdentity (const DeviceInfo& info, const SystemInfo& system)
{
    deviceInfo = info;
    deviceInfoValid = true;
    awaitingIdentity = false;
    unitAnswering = true;
    modelKnown = true;
    queriedModel = info.model;
    codec.setModel (info.model);
    sysInfo = system;
    sysInfoValid = true;
    // Last, because it builds its key from the deviceInfo stored above.
    noteUnitIdentity();
}

void TrevDeviceManager::noteUnitIdentity()
{
    juce::String port;
    if (services.midi != nullptr)
        services.midi->getInputPortName (false, port);
    // The key joins the port name with all the identity fields, so the same unit on another input
    // port, or with other firmware, counts as changed.
    const auto key = port + "\n" + juce::String (deviceInfo.model) + " " + juce::String (deviceInfo.firmwareMajor) + "."
                     + juce::String (deviceInfo.firmwareMinor) + " " + juce::String (deviceInfo.info2) + " "
                     + juce::String (deviceInfo.info3) + " " + juce::String (deviceInfo.info4) + " "
                     + juce::String (deviceInfo.info5) + " " + juce::String (deviceInfo.info6) + " " + deviceInfo.getText();
    // The first unit seen has nothing to be compared with and does not count as a change. The flag
    // is only raised here; seeing the same unit again does not lower it.
    if (unitKey.isNotEmpty() && key != unitKey)
        unitChanged = true;
    unitKey = key;
}

bool TrevDeviceManager::getDeviceInfo (DeviceInfo& out, bool stripBeta) const
{
    if (! deviceInfoValid)
        return false;
    out = deviceInfo;
    // Clears the beta bit in the caller's copy only. The stored identity keeps it, so code that
    // compares firmware versions has to mask it first, as setRemoteMute does.
    if (stripBeta)
        out.firmwareMajor &= ~DeviceInfo::betaBit;
    return true;
}

bool TrevDeviceManager::getSysInfo (SystemInfo& out) const
{
    if (! sysInfoValid)
        return false;
    out = sysInfo;
    return true;
}

//==============================================================================
// Status and grid

bool TrevDeviceManager::getStatus (DeviceStatus& out) const
{
    const juce::ScopedLock sl (statusLock);
    // The output is written even when the status is not valid, so callers must go by the return
    // value. getStatusUnitWord differs: it leaves its output alone in that case.
    out = status;
    return statusValid;
}

bool TrevDeviceManager::getStatusUnitWord (juce::int32& out) const
{
    const juce::ScopedLock sl (statusLock);
    if (statusValid)
        out = status.getUnitWord();
    return statusValid;
}

bool TrevDeviceManager::getCurrentPresetNumber (int& out) const
{
    const juce::ScopedLock sl (statusLock);
    out = status.getPresetNumber();
    return statusValid;
}

bool TrevDeviceManager::getCurrentPresetName (juce::String& out) const
{
    const juce::ScopedLock sl (statusLock);
    out = status.getPresetName();
    return statusValid;
}

int TrevDeviceManager::findGridPosition (int blockId) const
{
    const juce::ScopedLock sl (statusLock);
    // Without a valid status the answer is -1, the same as for a block that is not on the grid.
    // Callers that must tell the two apart have to check the status themselves.
    if (! statusValid)
        return -1;
    for (int p = 0; p < DeviceStatus::gridPositions; ++p)
        if (status.getGridBlock (p) == (juce::uint16) blockId)
            return p;
    return -1;
}

bool TrevDeviceManager::getGridConnections (int position, juce::Array<int>& previous, juce::Array<int>& next) const
{
    const juce::ScopedLock sl (statusLock);
    if (! statusValid || position < 0 || position >= DeviceStatus::gridPositions)
        return false;

    // Both arrays are appended to and not emptied, so the caller passes empty ones. The result
    // tells whether this call added anything.
    bool added = false;
    // Positions run down the columns, four rows each: position 13 is column 3, row 1. The mask of
    // a cell has one bit per row of the column to its left, set where that row feeds the cell.
    const int column = position / 4;
    if (column > 0)
    {
        const auto mask = status.getGridMask (position);
        for (int r = 0; r < 4; ++r)
            if ((mask & (1 << r)) != 0)
            {
                // For position 13 with mask 5 (bits 0 and 2) this adds positions 8 and 10, rows 0
                // and 2 of column 2.
                previous.add ((column - 1) * 4 + r);
                added = true;
            }
    }
    // Successors are found in reverse, by asking the cells of the next column whether their mask
    // names this row. For position 13 these are positions 16 to 19, tested for bit 1. The column
    // limit keeps the highest position asked for at 47.
    if (column <= 10)
    {
        for (int r = 0; r < 4; ++r)
        {
            const int p = (column + 1) * 4 + r;
            if ((status.getGridMask (p) & (1 << (position % 4))) != 0)
            {
                next.add (p);
                added = true;
            }
        }
    }
    return added;
}

void TrevDeviceManager::getGridBlocks (std::vector<std::pair<juce::uint16, juce::uint16>>& list) const
{
    const juce::ScopedLock sl (statusLock);
    // The list is left as it was when there is no valid status; it is emptied only once there is
    // something to put in.
    if (! statusValid)
        return;
    list.clear();
    for (int p = 0; p < DeviceStatus::gridPositions; ++p)
        list.emplace_back (status.getGridBlock (p), status.getGridMask (p));
}

void TrevDeviceManager::clearBlockStates()
{
    const juce::ScopedLock sl (blockStateLock);
    for (auto& s : blockStates)
        s.clear();
    controlState.clear();
    footControllerState.clear();
    performanceState.clear();
}

bool TrevDeviceManager::getBlockState (int blockId, BlockState& out) const
{
    // These three blocks have states of their own outside the grid array, so they are answered
    // without a grid position and without a valid status.
    if (blockId == ID_CONTROL || blockId == ID_FOOTCONTROLLER || blockId == ID_PERFORMANCE)
    {
        const juce::ScopedLock sl (blockStateLock);
        out = blockId == ID_CONTROL ? controlState : blockId == ID_FOOTCONTROLLER ? footControllerState : performanceState;
        return true;
    }
    // The null block counts as found and yields a cleared state.
    if (blockId == ID_NULL)
    {
        out.clear();
        return true;
    }
    // findGridPosition has released statusLock by the time blockStateLock is taken, so the two
    // locks are not nested here. Keep it that way when adding code, to avoid a lock order other
    // methods would have to follow.
    const int position = findGridPosition (blockId);
    if (position < 0)
        return false;
    const juce::ScopedLock sl (blockStateLock);
    out = blockStates[(size_t) position];
    return true;
}

bool TrevDeviceManager::getBlockStateAt (int position, BlockState& out) const
{
    if (position < 0 || position >= DeviceStatus::gridPositions)
        return false;
    const juce::ScopedLock sl (blockStateLock);
    out = blockStates[(size_t) position];
    return true;
}

bool TrevDeviceManager::getBlockChannel (int blockId, int& channel) const
{
    {
        const juce::ScopedLock sl (statusLock);
        if (! statusValid)
            return false;
    }
    // Global and shunt blocks have no entry to search for, so they report channel 0, though still
    // only while the status is valid.
    if (blockId == ID_GLOBAL || isShuntId (blockId))
    {
        channel = 0;
        return true;
    }
    const juce::ScopedLock sl (blockStateLock);
    if (blockId == ID_CONTROL || blockId == ID_FOOTCONTROLLER || blockId == ID_PERFORMANCE)
    {
        const auto& s = blockId == ID_CONTROL ? controlState : blockId == ID_FOOTCONTROLLER ? footControllerState : performanceState;
        channel = s.getChannel();
        return true;
    }
    // Searches by the id each state carries and not by grid position, unlike getBlockState. A
    // block whose state has not been copied yet is therefore not found, even if the grid already
    // shows it.
    for (const auto& s : blockStates)
        if (s.getBlockId() == blockId)
        {
            channel = s.getChannel();
            return true;
        }
    return false;
}

bool TrevDeviceManager::isEffectAvailable (int blockId) const noexcept
{
    return blockId >= 0 && blockId < (int) effectsPool.size() && effectsPool[(size_t) blockId] == 1;
}

void TrevDeviceManager::fillEffectsPool()
{
    // Both ends of a range belong to it: { 0, 38 } marks 39 ids and { 58, 58 } just one. Entries
    // are only set to 1 and not reset, so a mark made earlier survives another call.
    static const int ranges[][2] = {
        { 0, 38 }, { 42, 43 }, { 46, 47 }, { 50, 51 }, { 54, 55 }, { 58, 58 }, { 62, 62 }, { 66, 66 },
        { 70, 71 }, { 74, 74 }, { 78, 79 }, { 82, 83 }, { 86, 87 }, { 90, 91 }, { 94, 95 }, { 98, 99 },
        { 102, 103 }, { 106, 107 }, { 110, 110 }, { 114, 119 }, { 122, 123 }, { 126, 130 }, { 138, 138 },
        { 146, 147 }, { 150, 150 }, { 154, 154 }, { 158, 158 }, { 162, 163 }, { 166, 166 }, { 178, 178 },
        { 182, 183 }, { 186, 187 }, { 190, 192 },
    };
    for (const auto& r : ranges)
        for (int id = r[0]; id <= r[1]; ++id)
            effectsPool[(size_t) id] = 1;
    if (offersExtraBlocks())
        effectsPool[202] = effectsPool[203] = 1;
    supportsNamModels();
}

bool TrevDeviceManager::findUnplacedEffectId (int effectType, int& block) const
{
    std::vector<juce::uint16> ids;
    blockIdsOfType (effectType, ids);
    // The first id that fits wins, in the order blockIdsOfType lists them. Without a valid status
    // no id has a grid position, so availability alone decides. The output is untouched when
    // nothing fits.
    for (auto id : ids)
        if (id <= 209 && isEffectAvailable (id) && findGridPosition (id) < 0)
        {
            block = id;
            return true;
        }
    return false;
}

bool TrevDeviceManager::findInsertableEffectId (int effectType, int& block, int option)
{
    std::vector<std::pair<juce::uint16, juce::uint16>> grid;
    // One copy of the grid serves all candidates, so they are judged against the same state even
    // if a new status arrives meanwhile. An invalid status leaves the copy empty, and then no
    // block counts as placed.
    getGridBlocks (grid);
    std::vector<juce::uint16> ids;
    blockIdsOfType (effectType, ids);
    for (auto id : ids)
    {
        if (id > 209 || ! isEffectAvailable (id))
            continue;
        const bool placed = std::any_of (grid.begin(), grid.end(), [id] (const auto& e) { return e.first == id; });
        if (! placed && acceptsBlockType (id, option))
        {
            block = id;
            return true;
        }
    }
    return false;
}

bool TrevDeviceManager::saveDefinitionsCacheIfDirty (const juce::File& folder)
{
    // False covers three cases as well as a failed save: no effect manager, no known unit, or
    // nothing changed since the last save.
    if (services.effectManager == nullptr || ! deviceInfoValid || ! services.effectManager->isDirty())
        return false;
    // The beta bit is masked out, so beta firmware uses the same version number for its cache as
    // the release of that version.
    return services.effectManager->saveDefinitionsCache (folder.getFullPathName(), deviceInfo.model,
                                                         (int) (deviceInfo.firmwareMajor & ~DeviceInfo::betaBit),
                                                         (int) deviceInfo.firmwareMinor);
}

bool TrevDeviceManager::acceptsBlockType (int block, int option)
{
    juce::ignoreUnused (option);
    // Only performance blocks depend on the unit, which must support NAM models; every other type
    // is accepted.
    if (effectTypeOfBlock (block) == EFFECT_TYPE_PERFORMANCE)
        return supportsNamModels();
    return true;
}

//==============================================================================
// Polling results

bool TrevDeviceManager::isPollingResultsEnabled() const
{
    const juce::ScopedLock sl (pollingEnableLock);
    return pollingResultsEnabled;
}

void TrevDeviceManager::setPollingResultsEnabled (bool enabled)
{
    bool changed;
    {
        const juce::ScopedLock sl (pollingEnableLock);
        // The old value is compared and replaced under one lock, and the clean-up runs after it is
        // released. Switching off twice therefore clears the state once.
        changed = pollingResultsEnabled != enabled;
        pollingResultsEnabled = enabled;
    }
    // The loop is told to leave before the state is cleared. Status and block states are emptied
    // so that panels do not go on showing values that are no longer refreshed.
    if (changed && ! enabled)
    {
        if (jobRunner != nullptr)
            jobRunner->signalPollingExit();
        {
            const juce::ScopedLock sl (statusLock);
            statusValid = false;
            status.clear();
        }
        clearBlockStates();
    }
}

void TrevDeviceManager::setPollingPublishArea (PollingPublishArea* area)
{
    pollingArea = area;
    // Publishes at once, so that holds placed before the area was set take effect on it.
    publishPollingHolds();
}

void TrevDeviceManager::publishPollingHolds()
{
    if (pollingArea != nullptr)
    {
        const juce::ScopedLock sl (pollingArea->publishLock);
        // Polling is paused for as long as at least one holder remains. Both flags are written
        // under the publish lock that guards the area.
        pollingArea->statusPollingPaused = ! statusPollingHolders.empty();
        pollingArea->blockPollingPaused = ! blockPollingHolders.empty();
    }
}

void TrevDeviceManager::setStatusPollingEnabled (bool enabled, const void* holder)
{
    // Holders form a set keyed by address. If A and B both pause and A resumes, polling stays
    // paused until B resumes too. Pausing twice with the same holder counts once, so a single
    // resume releases it. The holder must pass the same pointer both times.
    if (enabled)
        statusPollingHolders.erase (holder);
    else
        statusPollingHolders.insert (holder);
    publishPollingHolds();
}

void TrevDeviceManager::setBlockPollingEnabled (bool enabled, const void* holder)
{
    if (enabled)
        blockPollingHolders.erase (holder);
    else
        blockPollingHolders.insert (holder);
    publishPollingHolds();
}

void TrevDeviceManager::copyPollingResults()
{
    // Once the identity is dropped (a reconnect, another unit), what the
    // polling loop still holds is of a unit the editor no longer knows:
    // panels polling on it would address their requests to a model nobody
    // has confirmed. Nothing is taken until the unit has said what it is.
    if (! isPollingResultsEnabled() || pollingArea == nullptr || awaitingIdentity)
        return;

    // The polling thread may be mid-publish: take its lock only when free, so
    // the tick never waits; a busy part is copied on a later tick.
    DeviceStatus scratch;
    bool gotStatus = false, scratchValid = false, gotBlocks = false;
    std::vector<BlockState> blocks;
    {
        // Everything is first copied into locals, so the publish lock is given back before any
        // processing starts.
        const juce::ScopedLock sl (statusLock);
        {
            const juce::ScopedTryLock tl (pollingArea->publishLock);
            if (tl.isLocked())
            {
                scratch = pollingArea->publishedStatus;
                scratchValid = pollingArea->publishedStatusValid;
                gotStatus = true;
            }
        }
        {
            // A separate try from the one above: either part may succeed without the other, and
            // the two may stem from different publishes.
            const juce::ScopedTryLock tl (pollingArea->publishLock);
            if (tl.isLocked())
            {
                blocks = pollingArea->publishedBlockStates;
                gotBlocks = true;
            }
        }
    }

    // A published status marked invalid is ignored; the last good one stays in use and is not
    // cleared.
    if (gotStatus && scratchValid)
    {
        {
            const juce::ScopedLock sl (statusLock);
            statusValid = true;
            status = scratch;
            recentPresets.add (status.getPresetNumber());
        }
        // Called after statusLock has been released, because tracking a name may go on to take
        // presetNameLock.
        trackPresetName (scratch);
    }

    // Must follow the status step: the blocks are placed by findGridPosition, which has to see the
    // new grid. Clearing first removes blocks that have left the list, and a published block
    // without a grid position is dropped.
    if (gotBlocks)
    {
        clearBlockStates();
        for (const auto& s : blocks)
        {
            const auto id = s.getBlockId();
            if (id == ID_CONTROL || id == ID_FOOTCONTROLLER || id == ID_PERFORMANCE)
            {
                const juce::ScopedLock sl (blockStateLock);
                (id == ID_CONTROL ? controlState : id == ID_FOOTCONTROLLER ? footControllerState : performanceState) = s;
                continue;
            }
            const int position = findGridPosition (id);
            if (position >= 0)
            {
                const juce::ScopedLock sl (blockStateLock);
                blockStates[(size_t) position] = s;
            }
        }
    }
}

void TrevDeviceManager::adoptStatus (const DeviceStatus& fresh)
{
    {
        const juce::ScopedLock sl (statusLock);
        statusValid = true;
        status = fresh;
        recentPresets.add (status.getPresetNumber());
    }
    trackPresetName (fresh);
    // The loop holds its lock only for moments; when it holds it now, the
    // status it publishes next is one it has polled itself.
    if (pollingArea != nullptr)
    {
        const juce::ScopedTryLock tl (pollingArea->publishLock);
        if (tl.isLocked())
        {
            // Replaces the published copy as well, since otherwise the next copyPollingResults
            // could bring back the older status from before this one.
            pollingArea->publishedStatus = fresh;
            pollingArea->publishedStatusValid = true;
        }
    }
}

void TrevDeviceManager::clearPolledState()
{
    {
        // Clears only this side. The published area keeps its content, so the next
        // copyPollingResults can fill the state again.
        const juce::ScopedLock sl (statusLock);
        statusValid = false;
        status.clear();
    }
    clearBlockStates();
}

void TrevDeviceManager::trackPresetName (const DeviceStatus& copied)
{
    const auto name = copied.getPresetName().trim();
    const int number = copied.getPresetNumber();
    // The name of an edited preset may not be the stored one, so it is not learned. Setting the
    // number to -1 restarts the count: two agreeing copies are needed again afterwards.
    if (copied.isEdited() || number < 0)
    {
        trackedPresetNumber = -1;
        trackedPresetName.clear();
        return;
    }
    // A name is taken over only after two successive copies agree, so a
    // half-finished rename on the unit never lands in the list.
    const bool stable = number == trackedPresetNumber && name == trackedPresetName;
    trackedPresetNumber = number;
    trackedPresetName = name;
    if (stable && name.isNotEmpty())
    {
        juce::String cached;
        // Writes only when the name differs, so that a steady stream of equal copies does not mark
        // the list dirty. For preset 12, a first copy with a new name is remembered and the second
        // equal one updates the cache. A number the list does not hold is passed over.
        if (getPresetName (number, cached) && cached.trim() != name)
            setCachedPresetName (number, name);
    }
}

//==============================================================================
// Cached preset names
//
// They live in the effect manager's name list (block 1, parameter 0xFFFF),
// where the name job and the definitions cache keep them; without an effect
// manager the manager keeps its own list.

namespace
{
constexpr juce::uint16 presetNameBlock = 1;
constexpr juce::uint16 presetNameParameter = 0xFFFF;
} // namespace

std::shared_ptr<ParameterDefinition> TrevDeviceManager::presetNameList() const
{
    // Null means either no effect manager or no list yet. The getters treat both as having no
    // names; only setCachedPresetNames creates the list.
    if (services.effectManager == nullptr)
        return nullptr;
    return services.effectManager->findParameterDefinition (presetNameBlock, presetNameParameter);
}

void TrevDeviceManager::setCachedPresetNames (const juce::StringArray& names)
{
    if (services.effectManager != nullptr)
    {
        auto list = presetNameList();
        if (list == nullptr)
        {
            const int type = effectTypeOfBlock (presetNameBlock);
            if (auto definition = services.effectManager->findOrAddEffectDefinition (type))
                list = definition->findOrAddParameter (presetNameParameter);
        }
        if (list != nullptr)
        {
            list->clearValueStrings();
            for (const auto& n : names)
                list->appendValueString (n);
            // Comes after the appends, so that a complete list counts as unchanged. Renaming a
            // single preset and clearing the list do mark it dirty.
            list->clearDirty();
        }
        return;
    }
    const juce::ScopedLock sl (presetNameLock);
    cachedPresetNames = names;
    presetNamesDirty = false;
}

juce::StringArray TrevDeviceManager::getCachedPresetNames() const
{
    if (services.effectManager != nullptr)
    {
        const auto list = presetNameList();
        return list != nullptr ? list->getValueStrings() : juce::StringArray();
    }
    const juce::ScopedLock sl (presetNameLock);
    return cachedPresetNames;
}

bool TrevDeviceManager::setCachedPresetName (int index, const juce::String& name)
{
    const juce::ScopedLock sl (presetNameLock);
    if (services.effectManager != nullptr)
    {
        const auto list = presetNameList();
        // Only existing entries can be renamed; the list does not grow here. The dirty mark is set
        // only after the name has been stored.
        if (list == nullptr || index < 0 || index >= list->valueStringCount() || ! list->setValueString (index, name))
            return false;
        list->setDirty();
        return true;
    }
    if (index < 0 || index >= cachedPresetNames.size())
        return false;
    cachedPresetNames.set (index, name);
    presetNamesDirty = true;
    return true;
}

bool TrevDeviceManager::getPresetName (int index, juce::String& out) const
{
    if (services.effectManager != nullptr)
    {
        const auto list = presetNameList();
        return list != nullptr && index >= 0 && list->getValueString (index, out);
    }
    const juce::ScopedLock sl (presetNameLock);
    if (index < 0 || index >= cachedPresetNames.size())
        return false;
    out = cachedPresetNames[index];
    return true;
}

bool TrevDeviceManager::isPresetNameListDirty() const
{
    if (services.effectManager != nullptr)
    {
        const auto list = presetNameList();
        return list != nullptr && list->isDirty();
    }
    return presetNamesDirty;
}

void TrevDeviceManager::clearCachedPresetNames()
{
    if (services.effectManager != nullptr)
    {
        if (const auto list = presetNameList())
        {
            list->clearValueStrings();
            // Emptying counts as a change, unlike setting a whole list, so isPresetNameListDirty
            // reports it.
            list->setDirty();
        }
        return;
    }
    const juce::ScopedLock sl (presetNameLock);
    cachedPresetNames.clear();
    presetNamesDirty = true;
}

void TrevDeviceManager::clearCabinetNameLists()
{
    if (services.effectManager == nullptr)
        return;
    // Lists that exist are emptied and marked dirty; missing ones are not created.
    for (const juce::uint16 parameter : { (juce::uint16) 0xFFF3, (juce::uint16) 0xFFF4 })
        if (const auto list = services.effectManager->findParameterDefinition (62, parameter))
        {
            list->clearValueStrings();
            list->setDirty();
        }
}

juce::String TrevDeviceManager::getCabinetNameText (int bankKind, int index)
{
    juce::String text;
    if (! hasCabinetBankNames() || services.effectManager == nullptr || bankKind < 0 || bankKind > 3)
        return text;
    // The four bank kinds map to consecutive parameters: 0 to parameter 85 and 3 to parameter 88,
    // all on block 62. A kind out of range, a missing list or a missing entry gives an empty text.
    if (const auto list = services.effectManager->findParameterDefinition (62, (juce::uint16) (85 + bankKind)))
        list->getValueString (index, text);
    return text;
}

void TrevDeviceManager::getPresetNames (juce::StringArray& list, bool withEditedName) const
{
    list.clear();
    // Blank names become "<EMPTY>" and are not skipped, because the position in the list is the
    // preset number.
    for (const auto& n : getCachedPresetNames())
    {
        const auto t = n.trim();
        list.add (t.isEmpty() ? juce::String ("<EMPTY>") : t);
    }
    if (withEditedName && status.isEdited())
    {
        const int index = status.getPresetNumber();
        if (index >= 0 && index < list.size())
            list.set (index, status.getPresetName());
    }
}

//==============================================================================
// Preset images

bool TrevDeviceManager::convertPresetDump (juce::MemoryBlock& image)
{
    const juce::ScopedLock sl (conversionLock);
    const auto* d = static_cast<const juce::uint8*> (image.getData());
    // Six bytes is the least that holds the SysEx start, the three id bytes, the model at offset 4
    // and the function byte at offset 5.
    if (image.getSize() < 6 || d[0] != 0xF0 || d[1] != 0x00 || d[2] != 0x01 || d[3] != 0x74)
        return false;

    // Only the preset's own run goes on, and only when every message of it
    // is sound: the image may come from a file.
    const int imageModel = d[4];
    juce::OwnedArray<juce::MemoryBlock> runs;
    // Exactly one preset is accepted; an image that holds two is refused and not cut to its first.
    if (cutPresetRuns (image, (juce::uint8) imageModel, runs) != PresetRunFault::none || runs.size() != 1)
        return false;
    // The image is cut before the model is compared, so a false return further down does not bring
    // the dropped bytes back. Callers that need the original must keep a copy.
    image = *runs.getFirst();

    const int connected = deviceInfo.model;
    if (imageModel == connected)
        return true;

    // Each row starts with the connected model, followed by the foreign models it takes: a
    // connected 6 accepts images of 3 and 7. The relation is not always mutual, as a connected 3
    // has no row and accepts only its own. The filler -1 matches nothing, since the image model is
    // a byte.
    static const int related[][3] = {
        { 5, 10, -1 }, { 6, 3, 7 }, { 7, 3, 6 }, { 10, 5, -1 }, { 16, 17, 18 }, { 17, 16, 18 }, { 18, 16, 17 },
    };
    bool isRelated = false;
    for (const auto& r : related)
        if (r[0] == connected && (r[1] == imageModel || r[2] == imageModel))
            isRelated = true;
    if (! isRelated)
        return false;

    return translatePresetImage (image, (juce::uint8) connected);
}

bool TrevDeviceManager::translatePresetImage (juce::MemoryBlock& image, juce::uint8 targetModel)
{
    // When this function is set it replaces the built-in translation entirely, and its result is
    // passed on as it is.
    if (presetTranslation)
        return presetTranslation (image, targetModel);
    if (services.translator == nullptr || image.getSize() < 6)
        return false;

    // Read as the image's own model, translate, and take the translator's
    // SysEx form only when every stage succeeded.
    auto& translator = *services.translator;
    const int imageModel = static_cast<const juce::uint8*> (image.getData())[4];
    juce::MemoryBlock out;
    // The stages run in order and stop at the first failure. The output goes to a separate block,
    // so a failed translation leaves the caller's image unchanged.
    if (! translator.loadFromSysEx (image, imageModel) || ! translator.translate (targetModel)
        || ! translator.buildSysExMessages (out) || out.getSize() == 0)
        return false;
    image = out;
    return true;
}

bool TrevDeviceManager::retargetPresetDump (int bank, int number, juce::MemoryBlock& image)
{
    const juce::ScopedLock sl (conversionLock);
    const auto* d = static_cast<const juce::uint8*> (image.getData());
    const int size = (int) image.getSize();
    // The image must begin with the preset header message, as only that message carries the bank
    // and number to be changed.
    if (size < 6 || d[0] != 0xF0 || d[5] != OP_PRESET_HEADER)
        return false;

    int end = 0;
    // Looks for the end byte of the first message. An image that never reaches F7 is refused, and
    // the length test keeps the search inside the data.
    while (end < size && d[end] != 0xF7)
        ++end;
    if (end >= size)
        return false;

    const juce::MidiMessage header (d, end + 1);
    PresetHeaderFields fields;
    if (! parsePresetHeader (header, fields))
        return false;
    // Only the low 16 bits are kept, so a bank of -1 is written as 65535.
    fields.bank = (juce::uint16) (bank & 0xFFFF);
    fields.number = (juce::uint16) (number & 0xFFFF);

    juce::MidiMessage rebuilt;
    // The model byte of the image is passed on, so readdressing does not change which model the
    // dump belongs to.
    if (! buildPresetHeader (&rebuilt, fields, d[4]))
        return false;
    // The rebuilt header takes the old one's place whatever the two lengths.
    juce::MemoryBlock out (rebuilt.getRawData(), (size_t) rebuilt.getRawDataSize());
    // Copies everything behind the old header. With end at 9 in an image of 100 bytes, that is the
    // 90 bytes from offset 10.
    out.append (d + end + 1, (size_t) (size - end - 1));
    // The swap has to be the last step, because d points into the old image data until the rest
    // has been copied.
    image.swapWith (out);
    return true;
}

//==============================================================================
// NAM device interface

bool TrevDeviceManager::isEditorRefreshRequested()
{
    const juce::ScopedLock sl (editorRefreshLock);
    return editorRefreshRequested;
}

void TrevDeviceManager::getNamModels (std::vector<NamModelRecord>& list)
{
    const juce::ScopedLock sl (namModelsLock);
    list = namModels;
}

void TrevDeviceManager::setNamModels (const std::vector<NamModelRecord>& list)
{
    const juce::ScopedLock sl (namModelsLock);
    namModels = list;
}

bool TrevDeviceManager::getNamModelMetadata (int index, NamModelRecord& record)
{
    const juce::ScopedLock sl (namModelsLock);
    if (index >= 0 && index < (int) namModels.size())
    {
        record = namModels[(size_t) index];
        return true;
    }
    // The index one past the list stands for the current model. With three models in the list, 0
    // to 2 read the list and 3 reads currentNamModel, provided it is valid.
    if (currentNamModelValid && index == (int) namModels.size())
    {
        record = currentNamModel;
        return true;
    }
    return false;
}

bool TrevDeviceManager::queueDownload (const juce::MemoryBlock* image)
{
    // One download at a time: while one is active another is refused and not lined up behind it,
    // so callers must check the result.
    if (opDownload.isActive() || image == nullptr || image->getSize() == 0)
        return false;
    queueOperation (&opDownload);
    opDownload.image = *image;
    opDownload.fullProgress = false;
    return true;
}

void TrevDeviceManager::queueRefreshNamModels()
{
    // Does nothing while a refresh is active or no unit is connected, and the caller is not told.
    if (opRefreshNamModels.isActive() || ! isConnected())
        return;
    queueOperation (&opRefreshNamModels);
}

double TrevDeviceManager::getDownloadProgress()
{
    if (multiMessageSender == nullptr)
        return 0.0;
    const auto p = multiMessageSender->getProgress();
    // Keeps the result between 0 and 1 for a progress bar: a negative value from the sender reads
    // as 0, and 1.02 as 1.
    return p < 0.0 ? 0.0 : juce::jmin (1.0, p);
}

bool TrevDeviceManager::sendNamModelData (const NamModelData& model)
{
    if (! canSendNamModels())
        return false;
    juce::MemoryBlock stream;
    // The model is addressed to the scratchpad bank, number 0, and built for the connected model,
    // so a stream made for one unit should not be kept for another.
    NamModel::appendSysExStream (model, NamModel::scratchpadBank, 0, connectedModel(), stream);
    return queueDownload (&stream);
}

bool TrevDeviceManager::sendNamFile (const juce::File& file, juce::String& result)
{
    if (! canSendNamModels())
        return false;
    juce::MemoryBlock stream;
    int code = NamModel::notAccepted;
    if (! NamModel::convertNamFile (file, NamModel::scratchpadBank, connectedModel(), stream, &code))
    {
        // The result text is written only when the conversion fails, and it is empty unless the
        // reason is notA2Model. A refusal before or after the conversion leaves it untouched, so
        // an empty or old text does not mean success.
        result = code == NamModel::notA2Model ? makeNotNamA2Message (file) : juce::String();
        return false;
    }
    return queueDownload (&stream);
}

bool TrevDeviceManager::sendNamModel (const juce::MemoryBlock& sysexStream)
{
    if (! canSendNamModels())
        return false;
    juce::MemoryBlock stream;
    // Queued only if the retargeting succeeded; the stream of the caller is not changed.
    return NamModel::retargetSysEx (sysexStream, NamModel::scratchpadBank, 0, connectedModel(), stream)
           && queueDownload (&stream);
}

bool TrevDeviceManager::setNamMetadata (const NamModelRecord& record)
{
    const juce::ScopedLock sl (namModelsLock);
    // Can replace a current model but not introduce one: without a valid current model the record
    // is refused.
    if (! currentNamModelValid)
        return false;
    currentNamModel = record;
    return true;
}

bool TrevDeviceManager::setNamModel (int index, const NamModelRecord& record)
{
    // The change is made on a copy, so the caller's record keeps its blank name.
    auto copy = record;
    auto name = copy.getName().trim();
    if (name.isEmpty())
    {
        // The first 32 bytes are zeroed before the 7 characters go in, so that nothing of the old
        // name is left behind the text and zeros follow it.
        std::fill (copy.bytes.begin(), copy.bytes.begin() + 32, (juce::uint8) 0);
        std::memcpy (copy.bytes.data(), "<EMPTY>", 7);
    }
    const juce::ScopedLock sl (namModelsLock);
    if (index < 0 || index >= (int) namModels.size())
        return false;
    namModels[(size_t) index] = copy;
    return true;
}

void TrevDeviceManager::clearNamModels()
{
    const juce::ScopedLock sl (namModelsLock);
    // Swapping with an empty vector also gives back the memory, which clear() would keep.
    std::vector<NamModelRecord>().swap (namModels);
    currentNamModel = NamModelRecord::cleared();
    currentNamModelValid = false;
}

void TrevDeviceManager::setRemoteMute (bool on)
{
    if (! deviceInfoValid)
        return;
    const auto major = deviceInfo.firmwareMajor & ~DeviceInfo::betaBit;
    // Model 16 takes the command from firmware 1.14 on: 1.13 does not, 1.14 and 2.0 do. Model 18
    // takes it with any firmware, and for other models the call does nothing. The beta bit is
    // masked out above because it would make the major number look far too large.
    const bool acts = (deviceInfo.model == 16 && (major > 1 || (major == 1 && deviceInfo.firmwareMinor >= 14)))
                      || deviceInfo.model == 18;
    if (! acts)
        return;
    juce::MidiMessage m;
    // Sent only if the codec could build the message; a failure is not reported to the caller.
    if (codec.buildCommand (m, ID_GLOBAL, 114, TREV_SET_PARAM_VALUE, trevValueFromFloat (on ? 1.0f : 0.0f)))
        sendMessage (m, 0, sysExDefaultTimeoutMs);
}

std::vector<TrevDeviceManager::CabinetName> TrevDeviceManager::getCabinetNames() const
{
    // Returns a copy made under the lock, so the caller can go through it while setCabinetNames
    // replaces the list.
    const juce::ScopedLock sl (cabinetNamesLock);
    return cabinetNames;
}

void TrevDeviceManager::setCabinetNames (const std::vector<CabinetName>& names)
{
    const juce::ScopedLock sl (cabinetNamesLock);
    cabinetNames = names;
}
