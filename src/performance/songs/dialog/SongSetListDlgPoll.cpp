/*
 * Keeps the dialog's cache and widgets in step with the unit and follows the worker that runs
 * longer jobs. Each poll may send a round of requests; the replies come back through the parameter
 * and command handlers, which store them in the cache and refresh the rows concerned. A changed
 * active set list or selected song leads to requests for the slots or sections that depend on it.
 * Rounds pause while a worker exists. When the worker's thread has stopped, its results are taken
 * over, the worker is deleted, and a pending export or a warning follows.
 */
#include "performance/songs/dialog/SongSetListDlg.h"

#include "device/link/framing/TrevCommand.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"
#include "settings/LanguageFile.h"
#include "settings/LanguageTextId.h"
#include "settings/TrevGlobalConfiguration.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXProgressBar.h"

namespace
{
using Map = SongParameterMap;

const juce::String writeIncomplete = "The operation was not completed because one or more items could not be written to the device.";
const juce::String readIncomplete = "The operation was not completed because one or more items could not be read from the device.";
} // namespace

//==============================================================================
void SongSetListDlg::poll()
{
    if (isVisible() && worker == nullptr)
    {
        const auto now = platform::getMillisecondCounter();
        // 500 x r ms; 0 while the main window suspends panel polling.
        const int interval = services.settings != nullptr ? services.settings->switchPollMs.load() : 0;
        // The difference is taken in whichever direction is positive. When the millisecond counter
        // wraps, say from 4294967290 to 10, the result is very large and the next round is due at
        // once rather than being held back.
        const auto elapsed = now >= lastPoll ? now - lastPoll : lastPoll - now;
        auto* midi = getServices().midi;
        // When the MIDI queue is too long the round is only put off: lastPoll stays as it was, so
        // the next call tries again.
        if (interval != 0 && elapsed > (juce::uint32) interval && (midi == nullptr || midi->getQueueLength() < queueGate))
        {
            lastPoll = now;
            requestRound (now);
        }
    }
    if (isVisible())
        showActiveSetList();
    // Done for a hidden dialog as well, so that a job begun earlier still gets finished and its
    // worker deleted.
    followJob();
    QvComponentComm::serviceRequests();
}

void SongSetListDlg::tickDisconnected()
{
    // A job's worker ends on its own when the link goes (its requests fail);
    // without this the dialog would keep its progress bar and disabled
    // controls, and never say the job did not complete, until the unit came back.
    followJob();
    QvComponentComm::serviceRequests();
}

void SongSetListDlg::requestText (SongValueRecord& record, int parameter, juce::uint32 now)
{
    record.markRequested (now);
    requestParameterText ((juce::uint16) Map::block, (juce::uint16) parameter);
}

void SongSetListDlg::requestInteger (SongValueRecord& record, int parameter, juce::uint32 now)
{
    record.markRequested (now);
    requestParameterValue ((juce::uint16) Map::block, (juce::uint16) parameter);
}

void SongSetListDlg::requestRound (juce::uint32 now)
{
    // Asks for everything after a change on the unit, and otherwise only for what depends on a new
    // active set list or a newly selected song. With neither, the round comes down to polling the
    // watched blocks.
    auto& blocks = getWatchedBlocks();
    const bool changed = blocks.hasUnacknowledgedSets ((juce::int16) Map::block);

    // The unit's change count is asked before the first full read, so that
    // this read covers the count it reports and only a later change reads again.
    if (changed && firstCountPending && blocks.isSetCountingOn())
        pollWatchedBlocks();

    if (changed)
    {
        requestInteger (cache.global105, Map::globalValueId(), now);
        for (int s = 0; s < Map::songCount; ++s)
            requestText (cache.songNames[(size_t) s], Map::songNameId (s), now);
        requestInteger (cache.activeSetList, Map::activeSetListId(), now);
        for (int l = 0; l < Map::setListCount; ++l)
            requestText (cache.setListNames[(size_t) l], Map::setListNameId (l), now);
    }
    // Cleared on every round, so that a mark from an earlier round cannot be matched with a reply
    // belonging to this one.
    slotsReadWithActive = -1;
    if ((changed || cache.activeSetList.hasChanged()) && cache.active() >= 0)
    {
        for (int p = 0; p < Map::slotCount; ++p)
            requestInteger (cache.slotValues[(size_t) p], Map::slotId (cache.active(), p), now);
        // The active set list asked in this round comes back after its
        // slots were asked: the same value then is no change.
        if (changed)
            slotsReadWithActive = cache.active();
    }

    // A negative index means that no song is selected, and no section ids can be formed from it.
    const int song = cache.song();
    if ((changed || cache.selectedSong.hasChanged()) && song >= 0)
        for (int k = 0; k < SongValueCache::sections; ++k)
        {
            requestText (cache.sectionNames[(size_t) k], Map::sectionNameId (song, k), now);
            requestInteger (cache.sectionPresets[(size_t) k], Map::presetId (song, k), now);
            requestInteger (cache.sectionScenes[(size_t) k], Map::sceneId (song, k), now);
        }

    // These resets make the present values the ones later changes are measured against. They must
    // follow the hasChanged tests above, which would otherwise miss the change and leave the slots
    // or sections unread.
    cache.activeSetList.reset (cache.activeSetList.value);
    const auto selected = cache.selectedSong.value;
    cache.selectedSong.reset (selected);
    // Acknowledged only after the requests are queued, then the counts are polled again to notice
    // the next change.
    blocks.acknowledgeAll();
    pollWatchedBlocks();
}

void SongSetListDlg::onWatchedBlock (juce::uint16 block, juce::int32)
{
    // The first count the unit reports is what the first full read covered.
    if (block == Map::block && firstCountPending)
    {
        firstCountPending = false;
        getWatchedBlocks().acknowledgeAll();
    }
}

void SongSetListDlg::showActiveSetList()
{
    const int active = cache.active();
    // Button states are set without notification, so showing the state is not taken for a click
    // that selects a set list. With no active set list all buttons go off and the number is blank.
    for (int i = 0; i < Map::setListCount; ++i)
        if (auto* button = btnActiveSetList[(size_t) i].get())
            button->setToggleState (i == active, juce::dontSendNotification);
    if (editNumber != nullptr)
        editNumber->setDisplayText (active >= 0 ? juce::String (active + 1) : juce::String());
    updateSectionRows();
}

//==============================================================================
void SongSetListDlg::refreshSlotText (int p)
{
    // A slot holds a song number counted from 1, with 0 for an empty slot. Value 7 shows the name
    // at index 6. A value outside the range leaves the text as it was.
    const int v = cache.slotValues[(size_t) p].value;
    if (v == 0)
        setListModel.setSlotText (p, {});
    else if (v >= 1 && v <= Map::maxSlot)
        setListModel.setSlotText (p, cache.songNames[(size_t) v - 1].text);
    if (setListTable != nullptr)
        setListTable->repaintRow (p);
}

void SongSetListDlg::onParameterValue (const ParamValue& pv)
{
    if (pv.blockId != Map::block)
        return;
    // The cache works out from the parameter id what the text belongs to. A set list name changes
    // the edit field only if that set list is the active one; the others are just stored.
    const auto stored = cache.storeText (pv.parameterId, pv.displayText);
    using Kind = SongValueCache::Stored::Kind;
    if (stored.kind == Kind::setListName && stored.index == cache.active() && editName != nullptr)
        editName->setDisplayText (pv.displayText);
    else if (stored.kind == Kind::songName)
    {
        songsModel.setNameText (stored.index, pv.displayText);
        if (songTable != nullptr)
            songTable->repaintRow (stored.index);
    }
}

void SongSetListDlg::onParameterInteger (const ParamValue& pv)
{
    if (pv.blockId != Map::block)
        return;
    // Must be read before storeInteger, which may replace the active set list.
    const int activeBefore = cache.active();
    const auto stored = cache.storeInteger (pv.parameterId, pv.intValue);
    using Kind = SongValueCache::Stored::Kind;
    if (stored.kind == Kind::activeSetList)
    {
        // If the reply names the set list whose slots were asked in the same round, the record is
        // reset so that the next round does not ask for them again. A different value keeps its
        // change mark and gets its slots read. The mark serves for one reply only.
        if (slotsReadWithActive >= 0 && pv.intValue == slotsReadWithActive)
            cache.activeSetList.reset (pv.intValue);
        slotsReadWithActive = -1;
    }
    if (stored.kind == Kind::activeSetList && cache.active() != activeBefore)
    {
        // The slots shown belonged to the set list before.
        for (int p = 0; p < Map::slotCount; ++p)
            setListModel.setSlotText (p, {});
        if (setListTable != nullptr)
            setListTable->repaint();
        if (editName != nullptr)
            editName->setDisplayText (cache.active() >= 0 ? cache.setListNames[(size_t) cache.active()].text : juce::String());
    }
    else if (stored.kind == Kind::slot)
        refreshSlotText (stored.index);
    else if (stored.kind == Kind::sectionPreset)
        askPresetSummary (pv.intValue);
}

void SongSetListDlg::askPresetSummary (int c)
{
    auto* info = cache.presetInfo (c);
    // The request mark keeps several sections that use the same preset from each asking for its
    // summary.
    if (info == nullptr || info->request.isSet())
        return;
    juce::MidiMessage message;
    TrevCommand command;
    command.command = trevCommandForModel (trevGetPresetInfo, getModelByte());
    // Presets count from 1 in the cache and from 0 in the command, so preset 1 is asked for as 0.
    command.value = (juce::uint32) (c - 1);
    if (! getCodec().buildCommandMessage (message, command))
        return;
    // The mark is set only once a message is queued. If building it fails, a later reply with this
    // preset can try again. Until the summary arrives, valid stays false and testSection does not
    // use its default scene.
    queueRequest (message);
    info->valid = false;
    info->request.set();
}

void SongSetListDlg::handleCommandReply (SysExTransaction* transaction)
{
    juce::MidiMessage reply;
    if (transaction != nullptr && transaction->getNumReplies() > 0 && transaction->getReply (0, reply))
    {
        const auto* d = reply.getRawData();
        const int size = reply.getRawDataSize();
        const auto summary = trevCommandForModel (trevGetPresetInfo, getModelByte());
        // The command number is split into two 7-bit bytes, low part first: bytes 5 and 1 give 5 +
        // 128 = 133. The size is tested before the bytes are read, and a summary command of 0
        // matches nothing.
        if (d != nullptr && size > 8 && d[0] == 0xF0 && d[5] == OP_COMMAND && summary != 0
            && (juce::uint32) (d[6] & 0x7F) + 128u * (juce::uint32) (d[7] & 0x7F) == summary)
        {
            TrevCommand r;
            if (parseCommandMessage (reply, r))
                cache.storePresetSummary ((int) r.status, r.payload, (int) r.length);
            // A summary reply ends here even if it cannot be parsed; replies of other kinds go on
            // to the base class.
            return;
        }
    }
    QvComponentComm::handleCommandReply (transaction);
}

//==============================================================================
bool SongSetListDlg::startJob (SongSetListJob job, const std::function<bool (SongSetListThread&)>& start)
{
    if (worker != nullptr || ! start)
        return false;
    SongSetListThread::Services threadServices;
    threadServices.midi = getServices().midi;
    auto made = std::make_unique<SongSetListThread> (unit, threadServices);
    // The worker becomes a member only after its start succeeded. On failure the local object is
    // destroyed and the dialog's state is unchanged.
    if (! start (*made))
        return false;
    worker = std::move (made);
    workerJob = job;
    // Called at once so that the progress bar and the controls reflect the job without waiting for
    // the next poll.
    followJob();
    return true;
}

void SongSetListDlg::followJob()
{
    if (worker == nullptr)
        return;
    // Kept in a local because finishJob deletes the worker. The code below must test the pointer
    // again before using it.
    const bool running = worker->isThreadRunning();
    const auto job = workerJob;
    // While running, only removing a song from a set list and clearing all songs disable the
    // controls; other jobs leave them enabled.
    if (running)
        setControlsEnabled (job != SSJ_REMOVE_SONG_FROM_SET_LIST && job != SSJ_CLEAR_ALL_SONGS);
    else
        finishJob();
    if (progressBar != nullptr)
    {
        progressBar->setVisible (worker != nullptr && running);
        if (progressBar->isVisible())
            progressBar->toFront (false);   // over the column dividers it crosses
        juce::String text;
        if (worker != nullptr)
            worker->getProgressText (text);
        progressBar->setStatusText (text);
    }

    // A finished read is exported here, after the worker is gone. The flag is cleared first, so a
    // nested call cannot start the same export twice. If both flags are set, the songs go first
    // and the set lists wait for the next call.
    if (exportSongsPending)
    {
        exportSongsPending = false;
        exportSongs();
    }
    else if (exportSetListsPending)
    {
        exportSetListsPending = false;
        exportSetLists();
    }
}

void SongSetListDlg::finishJob()
{
    // Everything needed from the worker is copied out before the reset below destroys it.
    const bool aborted = worker->wasAborted();
    const auto job = workerJob;
    // Indexes in this record count from 0 and a negative section means no damage. Section 0, song
    // 4 and valueOf 2 are reported as section 1 of song 5 holding the value of section 3.
    const auto swapDamage = worker->getSwapDamage();
    if (job == SSJ_READ_SET_LISTS)
    {
        // Cleared before the abort test, so an aborted read leaves no older result behind.
        deliveredSetLists.clear();
        if (! aborted)
        {
            worker->getSetLists (deliveredSetLists);
            exportSetListsPending = true;
        }
    }
    else if (job == SSJ_READ_SONG)
    {
        // getSong comes first in the expression, so it runs even after an abort. The clipboard
        // then counts as empty, whatever was copied into it.
        songClipboardFull = worker->getSong (songClipboard) && ! aborted;
    }
    else if (job == SSJ_READ_ALL_SONGS)
    {
        deliveredSongs.clear();
        if (! aborted)
        {
            worker->getSongs (deliveredSongs);
            exportSongsPending = true;
        }
    }
    // The worker is released and the controls enabled before the alert appears, so the dialog is
    // already back in its idle state by then.
    worker.reset();
    workerJob = SSJ_NONE;
    setControlsEnabled (true);

    const bool readJob = job == SSJ_READ_SET_LISTS || job == SSJ_READ_SONG || job == SSJ_READ_ALL_SONGS;
    if (! aborted)
        return;
    // A write that stopped short is said as plainly as a read that did.
    juce::String text = readJob ? readIncomplete : writeIncomplete;
    if (readJob && services.language != nullptr)
        services.language->getText (LanguageTextId::PROMPT_MANAGER_WARN_QUERY_INCOMPLETE, text);
    // A swap puts back what it wrote, and says whether that worked.
    if (job == SSJ_SWAP_SECTIONS)
        text = swapDamage.section < 0 ? juce::String ("Swapping the sections failed; nothing was changed.")
                                      : juce::String::formatted ("Swapping the sections failed: section %d of song %d now holds the value of section %d.",
                                                                 swapDamage.section + 1, swapDamage.song + 1, swapDamage.valueOf + 1);
    platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, platform::programName(), text);
}

void SongSetListDlg::setControlsEnabled (bool enabled)
{
    // The state is remembered as well as applied to the present controls.
    controlsEnabled = enabled;
    for (auto* c : getJobControls())
        c->setEnabled (enabled);
}
