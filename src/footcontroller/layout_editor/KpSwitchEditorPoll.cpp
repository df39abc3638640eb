/*
 * Opens and closes the editor, asks the unit for the values it shows, and sorts the replies into
 * polled items and widgets. poll() starts a round when isPollDue() allows it; the round marks
 * items as requested and queues the requests. Replies come back through handleCommandReply to
 * onParameterValue and onParameterInteger, which store them and refresh what depends on them.
 * Block counters limit repeated reads to blocks that changed, while refreshAll forces a wider
 * round. Layout and view choices are also written to the follower entries, whose replies can in
 * turn move the editor.
 */
#include "footcontroller/layout_editor/KpSwitchEditor.h"

#include "device/link/messages/DeviceModels.h"
#include "device/link/transport/MidiProcessing.h"
#include "controls/PickerWindow.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"
#include "settings/LanguageFile.h"
#include "settings/LanguageTextId.h"
#include "settings/TrevGlobalConfiguration.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXPaintedButton.h"

#include <cstdlib>

namespace
{
// Compared with the number handleCommandReply decodes from the reply; it marks an answer to a text
// request.
constexpr int commandText = 26;
// showEditor turns this id into -1, which requestValue skips, so a parameter reported as absent is
// not polled.
constexpr int absentId = 65535;

// The end is exclusive: with first 0 and count 108, id 107 is inside and 108 is not.
bool inRange (int id, int first, int count) noexcept { return id >= first && id < first + count; }
} // namespace

//==============================================================================
void KpSwitchEditor::showEditor()
{
    auto* dm = getServices().deviceManager;
    // Cleared first so that a failed getDeviceInfo does not leave the data of an earlier device
    // behind.
    snapshot = DeviceInfo();
    if (dm != nullptr && dm->getDeviceInfo (snapshot, true))
        setModelByte (snapshot.model);
    if (dm != nullptr)
    {
        juce::StringArray names;
        dm->getPresetNames (names, false);
        SystemInfo system;
        // The expected number of presets can depend on the system info, so null is passed when
        // none could be read. A different number of names means the list is out of date.
        const bool haveSystem = dm->getSysInfo (system);
        // The request refuses itself while the refresh is queued or running.
        if (names.size() != presetCountForModel (snapshot, haveSystem ? &system : nullptr) && dm->isConnected())
            dm->queueRefreshPresetNames();
        // hideEditor turns this back on with the same owner, so the two calls must stay paired.
        dm->setBlockPollingEnabled (false, this);
        int b1 = 0, p1 = 0, b2 = 0, p2 = 0;
        pairsNamed = dm->getKpModeParameters (b1, p1, b2, p2);
        pair1Block = b1;
        // The id is kept only if the pairs were named and the parameter exists; otherwise -1
        // stands for "do not ask".
        pair1Id = pairsNamed && p1 != absentId ? p1 : -1;
        pair2Block = b2;
        pair2Id = pairsNamed && p2 != absentId ? p2 : -1;
        dm->addChangeListener (this);
    }
    pair1Value.resetTo (0);
    // 0 and 972 are the first ids of the tap and hold categories, the same bases that
    // bindFunctionsArea uses.
    for (const bool tap : { true, false })
        if (auto* chain = getFunctionChain (tap))
            chain->fillCategories (tap ? 0 : 972);
    // Selected before the editor becomes visible, so that it appears already set to the current
    // layout.
    selectLayout (layout, true);
    setVisible (true);
    toFront (false);
    // The shared picker opens over the editor, not behind it.
    if (auto* picker = dynamic_cast<juce::Component*> (services.picker); picker != nullptr && picker->getParentComponent() == getParentComponent())
        picker->toFront (false);
    // JUCE expects a component to be on screen when it grabs the focus, and a hidden parent can
    // still prevent that after setVisible.
    if (isShowing())
        grabKeyboardFocus();
}

void KpSwitchEditor::hideEditor()
{
    auto* dm = getServices().deviceManager;
    if (dm != nullptr)
        dm->removeChangeListener (this);
    // Read before the editor is hidden, because only a hide that really closes it may turn block
    // polling back on.
    const bool wasShown = isVisible();
    setVisible (false);
    closeTextEditors();
    // A copy still running when the editor went is no export any more.
    exportPending = false;
    if (dm != nullptr && wasShown)
        dm->setBlockPollingEnabled (true, this);
    // The queue is emptied before the write that ends EZ mode is made. The other way round, that
    // write would be cancelled with the rest.
    cancelAll();
    if (ez.mode.getValue() == 1)
    {
        setValue (blockLayouts, idEzMode, 0.0f);
        // With the queue just emptied, the last pending request is the EZ exit. It is kept for
        // waitForEzExit, or null if nothing was queued.
        ezExit = getPendingRequests().isEmpty() ? nullptr : getPendingRequests().getLast();
        // Sent once: the editor no longer counts the unit as in EZ mode.
        ez.mode.resetTo (0);
        updateEzMode();
    }
}

// Waits for the EZ exit queued by hideEditor. True means it completed or there was none; false
// means it failed or was still pending at the time limit. The request is taken out first, so a
// second call returns true at once.
bool KpSwitchEditor::waitForEzExit (int timeoutMs)
{
    const auto request = ezExit;
    ezExit = nullptr;
    if (request == nullptr)
        return true;
    // Woken by the transaction's own change event, within the bound (its
    // own time-out ends it too), rather than looked at in sleeps.
    const auto start = juce::Time::getMillisecondCounter();
    // Each wait gets only the time that is left: with a limit of 500 ms and a wake-up after 120
    // ms, the next wait is at most 380 ms. The unsigned subtraction stays right when the
    // millisecond counter wraps.
    for (int elapsed = 0; request->getState() == SYSEX_PENDING && elapsed < timeoutMs;
         elapsed = (int) (juce::Time::getMillisecondCounter() - start))
        request->waitForChange (timeoutMs - elapsed);
    return request->getState() == SYSEX_COMPLETE;
}

//==============================================================================
void KpSwitchEditor::poll()
{
    // Only the round depends on the timer. Requests are serviced on every call, so writes and
    // replies move on between rounds and while the editor is hidden.
    if (isPollDue())
        runPollRound();
    QvComponentComm::serviceRequests();
    updateClipboardButtons();
}

bool KpSwitchEditor::isPollDue()
{
    if (! isVisible() || (services.visibleDialog && services.visibleDialog() != nullptr))
        return false;
    // Without settings the interval is 0, and 0 or less switches the polling off.
    const int interval = services.settings != nullptr ? services.settings->getPollingIntervals().switchPollMs.load() : 0;
    if (interval <= 0)
        return false;
    const auto now = platform::getMillisecondCounter();
    // The difference is taken in 64 bits and without its sign, so a counter that has wrapped to a
    // small number still makes a round due. At an interval of 100 ms, a gap of exactly 100 is too
    // early and 101 is enough.
    if (std::abs ((juce::int64) now - (juce::int64) lastPollMs) <= interval)
        return false;
    auto* midi = getServices().midi;
    // A round adds many requests, so none starts while the MIDI queue holds queueGate entries or
    // more. Without a MIDI object there is nothing to hold it back.
    return midi == nullptr || midi->getQueueLength() < queueGate;
}

// The order matters: the parts of the round test refreshAll and the block counters, and both are
// cleared only after the last of them has queued its requests.
void KpSwitchEditor::runPollRound()
{
    lastPollMs = platform::getMillisecondCounter();
    DeviceStatus status;
    if (auto* dm = getServices().deviceManager; dm != nullptr && dm->getStatus (status))
    {
        const auto preset = status.readInt32 (0);
        // The first status only records the preset. From then on a different preset number makes
        // this round a full one.
        if (statusSeen && preset != savedPreset)
            refreshAll = true;
        savedPreset = preset;
        statusSeen = true;
    }
    pollGlobals();
    pollSelectedSwitch();
    // Layout names lie 32 ids apart, so layout 2 has its name at idLayoutNames + 64.
    for (int n = 0; n < layoutCount; ++n)
        requestText (blockLayouts, idLayoutNames + 32 * n, layoutNames[(size_t) n]);

    // The display texts are asked again after a set in either block or in a full round, not
    // through due() like the other items.
    auto& counters = getWatchedBlocks();
    if (counters.hasUnacknowledgedSets ((juce::int16) blockLayouts) || counters.hasUnacknowledgedSets ((juce::int16) blockPresetSwitches)
        || refreshAll)
    {
        // The display texts answer for the layout last written here.
        setValue (blockLayouts, idLcdLayout, (float) layout);
        // The write raises the unit's set count for this block, so it is counted here for
        // onWatchedBlock to recognise.
        ++lcdLayoutWrites;
        for (int k = 0; k < footswitchCount; ++k)
        {
            auto& m = switches[(size_t) k];
            // The request is kept because the reply is matched by transaction; an answer to an
            // older request may belong to another layout.
            m.lcdRequest = requestParameterText ((juce::uint16) blockLayouts, (juce::uint16) (idLcdTexts + k));
            m.lcd.markRequested();
        }
    }
    pollSwitchRows();
    pollEzAndFollowers();
    // Cleared only now, as the calls above still needed it. A flag set later, for example by a
    // chain, waits for the next round.
    refreshAll = false;
    // Acknowledging any earlier would make the rows and followers above see their block as
    // unchanged. The counters are then read again for the next round.
    counters.acknowledgeAll();
    pollWatchedBlocks();
}

// Decides whether an item is to be asked now, and marks it as requested when it says yes. The
// caller must therefore send the request after a true result, or the item would wait for an answer
// that never comes.
bool KpSwitchEditor::due (int block, KpPolledValue& item)
{
    // An item never read (EZ mode's values once it turns on, a new follow
    // entry, an override's texts) has no set to wait for: it is asked once
    // it is not already out.
    const bool unread = ! item.isRead() && ! item.isPending();
    if (! unread && ! getWatchedBlocks().shouldRequest ((juce::int16) block, &item.requestFlag()) && ! refreshAll)
        return false;
    item.markRequested();
    return true;
}

void KpSwitchEditor::requestValue (int block, int id, KpPolledValue& item)
{
    // The id is tested first, since due() would mark an item as requested although nothing is sent
    // for a negative id.
    if (id >= 0 && due (block, item))
        requestParameterValue ((juce::uint16) block, (juce::uint16) id);
}

// Has the same gate as requestValue but asks for the text, which comes back together with a
// number; onParameterValue stores both.
void KpSwitchEditor::requestText (int block, int id, KpPolledValue& item)
{
    if (id >= 0 && due (block, item))
        requestParameterText ((juce::uint16) block, (juce::uint16) id);
}

void KpSwitchEditor::setValue (int block, int id, float value)
{
    setParameter (ParamChange { (juce::uint16) block, (juce::uint16) id, 9, value }, false, nullptr);
}

void KpSwitchEditor::pollGlobals()
{
    requestValue (blockGlobal, idBankSize, bankSize);
    // This value affects how many switches are shown: a fresh reply makes onParameterInteger apply
    // setShowCount again.
    if (pair1Id >= 0)
        requestValue (pair1Block, pair1Id, pair1Value);
    for (size_t i = 0; i < defaultColours.size(); ++i)
        requestValue (blockGlobal, kpDefaultColourIds[i], defaultColours[i]);
}

void KpSwitchEditor::pollSelectedSwitch()
{
    // Of the six values of a function only those with a shown control are asked.
    const int f = 12 * layout + selected;
    requestValue (blockLayouts, f, tapFunction.category);
    requestValue (blockLayouts, 108 + f, tapFunction.function);
    requestValue (blockLayouts, 216 + f, tapFunction.display);
    requestText (blockLayouts, idTapCustom + 11 * f, tapFunction.custom);
    // The chain knows which values have a control for the current function, so without a chain no
    // tap value is asked.
    for (int j = 0; j < KpFunctionChain::valueCount; ++j)
        if (tapChain != nullptr && tapChain->isValueShown (j))
            requestValue (blockLayouts, 324 + 6 * f + j, tapFunction.params[(size_t) j]);
    requestValue (blockLayouts, 972 + f, holdFunction.category);
    requestValue (blockLayouts, 1080 + f, holdFunction.function);
    requestValue (blockLayouts, 1188 + f, holdFunction.display);
    requestText (blockLayouts, idHoldCustom + 11 * f, holdFunction.custom);
    for (int j = 0; j < KpFunctionChain::valueCount; ++j)
    {
        auto& item = holdFunction.params[(size_t) j];
        // A full round also wants the hold values that have no shown control, which the tap loop
        // above does not do.
        const bool wanted = (holdChain != nullptr && holdChain->isValueShown (j)) || refreshAll;
        // The hold values wait for their gate even in a full round.
        const bool unread = ! item.isRead() && ! item.isPending();
        if (wanted && (unread || getWatchedBlocks().shouldRequest ((juce::int16) blockLayouts, &item.requestFlag())))
        {
            item.markRequested();
            requestParameterValue ((juce::uint16) blockLayouts, (juce::uint16) (1296 + 6 * f + j));
        }
    }
}

// Keeps the row of footswitches up to date, not just the selected one. What is asked depends on
// values already known, so a new override or category needs a further round before its details are
// requested.
void KpSwitchEditor::pollSwitchRows()
{
    for (int k = 0; k < footswitchCount; ++k)
    {
        const int f = 12 * layout + k;
        auto& m = switches[(size_t) k];
        requestValue (blockLayouts, idRing + f, m.ring);
        requestValue (blockPresetSwitches, idOverride + f, m.presetOverride);
        // The range check protects presetRings and keeps the ids inside the block. Override 5 asks
        // texts 5 and 29 and ring idPresetRing + 5.
        if (const int v = m.presetOverride.getValue(); v >= 0 && v < 24)
        {
            requestText (blockPresetSwitches, v, m.presetTapCategory);
            requestText (blockPresetSwitches, v + 24, m.presetTapFunction);
            requestValue (blockPresetSwitches, idPresetRing + v, presetRings[(size_t) v]);
        }
        requestText (blockLayouts, f, m.tapCategory);
        if (m.tapCategory.getValue() == 9)
        {
            requestValue (blockLayouts, 324 + 6 * f, m.tapParam0);
            // This value counts from 1: a 5 asks idPresetRing + 4 and belongs to presetRings[4].
            // Reading it as an override would give the neighbouring switch.
            if (const int w = m.tapParam0.getValue(); w >= 1 && w <= 24)
                requestValue (blockPresetSwitches, idPresetRing - 1 + w, presetRings[(size_t) w - 1]);
        }
        requestText (blockLayouts, 108 + f, m.tapFunction);
        // Set by takeSwitchTextReply when category 8 arrives. It is cleared first so that the
        // names are asked once, and onParameterDefinition then asks for the function text again.
        if (m.stringsWanted)
        {
            m.stringsWanted = false;
            requestParameterDefinition ((juce::uint16) blockLayouts, (juce::uint16) (108 + f));
        }
        // The hold side has no ring colour to find, so its first value is enough here.
        requestText (blockLayouts, 972 + f, m.holdCategory);
        if (m.holdCategory.getValue() == 9)
            requestValue (blockLayouts, 1296 + 6 * f, m.holdParam0);
        requestText (blockLayouts, 1080 + f, m.holdFunction);
    }
}

// EZ mode and following exclude each other: while EZ mode is on, only its own values are polled
// and the followers rest.
void KpSwitchEditor::pollEzAndFollowers()
{
    requestValue (blockLayouts, idEzMode, ez.mode);
    if (ez.mode.getValue() == 1)
    {
        requestValue (blockLayouts, idControllerCount, ez.controllerCount);
        requestValue (blockLayouts, idEzController, ez.controllerIndex);
        // The show count has one parameter per controller, so it can be asked only once the
        // controller index is known and between 0 and 2.
        if (const int n = ez.controllerIndex.getValue(); n >= 0 && n < 3)
            requestValue (blockLayouts, idShowCount + n, ez.showCount);
        requestValue (blockLayouts, idEzView, ez.view);
        requestValue (blockLayouts, idEzLayout, ez.layout);
        // When the device named its mode parameters, the EZ footswitch is read from the second
        // pair instead of idEzSwitch.
        if (pairsNamed && pair2Id >= 0)
            requestValue (pair2Block, pair2Id, ez.footswitch);
        else
            requestValue (blockLayouts, idEzSwitch, ez.footswitch);
        return;
    }
    if (! following)
        return;
    // Polling the first active entry is enough, because syncFollowers writes the same layout and
    // view to all active ones. If there is no view parameter, its id is negative and the request
    // is skipped.
    for (size_t n = 0; n < followLayout.size(); ++n)
        if (auto& entry = followLayout[n]; entry.id >= 0)
        {
            requestValue (entry.block, entry.id, entry.value);
            requestValue (followView[n].block, followView[n].id, followView[n].value);
            break;
        }
}

//==============================================================================
void KpSwitchEditor::setFollowSlots()
{
    // The entries are rebuilt from the toggle buttons, so whatever an entry held for an earlier
    // choice must go first.
    for (size_t n = 0; n < followLayout.size(); ++n)
    {
        followLayout[n].reset();
        followView[n].reset();
    }
    int viewBase = -1;
    auto* dm = getServices().deviceManager;
    const bool haveViews = dm != nullptr && dm->getKpWindowParameter (viewBase);
    following = false;
    for (int n = 0; n < 3; ++n)
        if (auto* b = showEdits[(size_t) n]; b != nullptr && b->getToggleState())
        {
            // One button that is on is enough to start following. Button 1 uses idCurrentLayout +
            // 1, and viewBase + 1 if the unit has view parameters.
            following = true;
            followLayout[(size_t) n].id = idCurrentLayout + n;
            if (haveViews)
                followView[(size_t) n].id = viewBase + n;
        }
    // Sends the editor's layout and view at once, so that a newly followed display starts from
    // what is shown here.
    syncFollowers();
}

// Writes the shown layout and view to the active entries. The unit counts from 1, so layout 0 goes
// out as 1, and followReply takes the 1 off again.
void KpSwitchEditor::syncFollowers()
{
    if (! following || ez.mode.getValue() != 0)
        return;
    for (size_t n = 0; n < followLayout.size(); ++n)
    {
        // The next two replies of an entry still carry the value from before.
        if (auto& entry = followLayout[n]; entry.id >= 0)
        {
            setValue (entry.block, entry.id, (float) (layout + 1));
            entry.skipCount = 2;
        }
        if (auto& entry = followView[n]; entry.id >= 0)
        {
            setValue (entry.block, entry.id, (float) (view + 1));
            entry.skipCount = 2;
        }
    }
}

// Both reply handlers end here. A reply that matches an active entry changes the editor's layout
// or view, unless it is one of those to skip after a write.
void KpSwitchEditor::followReply (int block, int id, int value)
{
    if (! following || ez.mode.getValue() != 0)
        return;
    for (size_t n = 0; n < followLayout.size(); ++n)
        for (auto* entry : { &followLayout[n], &followView[n] })
        {
            if (entry->id < 0 || entry->id != id || entry->block != block)
                continue;
            entry->value.store (value);
            // After a write skipCount is 2: two replies are stored and otherwise ignored, and the
            // third may move the editor. Without this an old value would undo the user's choice.
            if (entry->skipCount > 0)
                --entry->skipCount;
            else if (entry == &followLayout[n])
                selectLayout (value - 1, false);
            else
                setView (value - 1);
        }
}

// In EZ mode the choice is only sent to the unit, and ez.layout follows from the reply. Otherwise
// the editor changes its own layout directly.
void KpSwitchEditor::chooseLayout (int n)
{
    if (ez.mode.getValue() == 1)
        setValue (blockLayouts, idEzLayout, (float) juce::jlimit (0, layoutCount - 1, n));
    else
    {
        bool confirmed = true;
        // Only the last layout asks first, and only when it is not already shown and the setting
        // wants the prompt.
        if (n == layoutCount - 1 && n != layout && services.settings != nullptr && services.settings->promptKpMlm)
        {
            juce::String text;
            if (services.language != nullptr)
                services.language->getText (LanguageTextId::PROMPT_KP_MLM_WARNING, text);
            // The answer is the index of the button pressed, so 0 is "OK" and anything else counts
            // as a refusal.
            confirmed = platform::AlertService::get().askTitled (platform::AlertService::Icon::warning, "TQ5-Edit", text,
                                                                 { "OK", "Cancel" })
                        == 0;
        }
        // After a refusal the layout has not changed, but the clicked button may look chosen, so
        // the buttons are set again.
        if (confirmed)
            selectLayout (n, false);
        else
            setLayoutButtons();
    }
    // Does nothing in EZ mode. After a refusal it sends the old layout once more, which keeps the
    // followers in step.
    syncFollowers();
}

// Works like chooseLayout but has no prompt: EZ mode sends the view to the unit, otherwise it is
// set here and passed to the followers.
void KpSwitchEditor::chooseView (int v)
{
    if (ez.mode.getValue() == 1)
        setValue (blockLayouts, idEzView, (float) v);
    else
        setView (v);
    syncFollowers();
}

void KpSwitchEditor::onWatchedBlock (juce::uint16 block, juce::int32 value)
{
    if (block != blockLayouts)
        return;
    // The unit counts the display-layout write as a set of block 199; taken
    // as a change, it would bring back the display texts, and with them the
    // write, on every round. A count that moved by those writes alone is
    // nothing new.
    auto* counter = getWatchedBlocks().find ((juce::int16) blockLayouts);
    // With a last count of 40, acknowledged as 40, and one display write since, a count of 41 is
    // acknowledged here and causes no new reads. A count of 42 means something else was set too,
    // so it stays open and the next round reads the block again.
    if (counter != nullptr && counter->ackCount >= 0 && lastLayoutsCount >= 0 && lcdLayoutWrites > 0
        && value == lastLayoutsCount + lcdLayoutWrites && counter->ackCount == lastLayoutsCount)
        counter->ackCount = value;
    // Count and write tally restart together, so the next comparison covers only writes made after
    // this count.
    lastLayoutsCount = value;
    lcdLayoutWrites = 0;
}

//==============================================================================
void KpSwitchEditor::handleCommandReply (SysExTransaction* transaction)
{
    // The base class calls the value handlers from within its own handleCommandReply, and they
    // read replying and replyCommand to tell which request was answered. Both must be set before
    // that call.
    replying = transaction;
    replyCommand = 0;
    juce::MidiMessage reply;
    // The command is split into 7-bit halves with the low one at byte 6: bytes 26 and 0 give 26.
    // Replies of 7 bytes or fewer have no second half and leave the command at 0.
    if (transaction != nullptr && transaction->getNumReplies() > 0 && transaction->getReply (0, reply) && reply.getRawDataSize() > 7)
        replyCommand = (juce::uint32) (reply.getRawData()[7] & 0x7F) * 128 + (juce::uint32) (reply.getRawData()[6] & 0x7F);
    QvComponentComm::handleCommandReply (transaction);
    replying = nullptr;
}

void KpSwitchEditor::onParameterValue (const ParamValue& pv)
{
    takePasteWatchReply (pv);
    const int id = pv.parameterId;
    const int f = 12 * layout + selected;
    if (pv.blockId == blockLayouts)
    {
        // Each name covers 32 ids, one per character. Offset 64 is the start of layout 2's name,
        // while 65 is a character inside it and is not stored as a name.
        if (inRange (id, idLayoutNames, 32 * layoutCount))
        {
            // Only a text request answers with the whole name; a character's set does not.
            const int c = (id - idLayoutNames) / 32;
            if (replyCommand == commandText && (id - idLayoutNames) % 32 == 0)
            {
                layoutNames[(size_t) c].store (0, pv.displayText);
                // A name being typed is left alone; the stored copy above is updated all the same.
                if (c == layout && editLayoutName != nullptr && ! editLayoutName->isEditing())
                    editLayoutName->setDisplayText (pv.displayText);
            }
        }
        else if (inRange (id, idLcdTexts, footswitchCount))
        {
            auto& m = switches[(size_t) (id - idLcdTexts)];
            // The ids of the display texts do not include a layout, so only the answer to the
            // latest request can be trusted to match the shown one.
            if (replying != nullptr && replying == m.lcdRequest.get())
            {
                // The raw text holds both display lines one after the other: characters 0 to 10
                // are the first and 11 to 21 the second, each trimmed.
                const juce::String full (pv.rawText.data());
                m.lcd.store (0, full.substring (0, 11).trim(), full.substring (11, 22).trim());
                m.lcdRequest = nullptr;
                updateSwitchTexts (id - idLcdTexts);
            }
        }
        else if (id == idTapCustom + 11 * f || id == idHoldCustom + 11 * f)
        {
            const bool tap = id == idTapCustom + 11 * f;
            // Only the text request answers with the whole text; a character's set does not.
            if (replyCommand == commandText)
            {
                (tap ? tapFunction : holdFunction).custom.store (0, pv.displayText);
                if (auto* chain = getFunctionChain (tap))
                    chain->showCustomText();
            }
        }
        else if (inRange (id, idTapCustom, 11 * 108) || inRange (id, idHoldCustom, 11 * 108))
        {
        }
        else
            takeSwitchTextReply (pv);
    }
    else if (pv.blockId == blockPresetSwitches && id < 48)
    {
        // Ids 0 to 23 are tap categories and 24 to 47 tap functions, so id 29 is the function of
        // per-preset switch 5. Several footswitches may be overridden by the same one, so the loop
        // does not stop at the first match.
        for (int k = 0; k < footswitchCount; ++k)
            if (auto& m = switches[(size_t) k]; m.presetOverride.getValue() == id % 24)
            {
                (id < 24 ? m.presetTapCategory : m.presetTapFunction).store (pv.intValue, pv.displayText);
                updateRingColour (k);
            }
    }
    followReply (pv.blockId, id, pv.intValue);
}

void KpSwitchEditor::onParameterDefinition (juce::uint16 block, juce::uint16 parameter)
{
    // A tap function's names read again (a looper category arrived): its
    // value, decoded from the reply through the names known before, is asked
    // once more; the text shown stays until the answer.
    if (block != blockLayouts || ! inRange (parameter, 108 + 12 * layout, footswitchCount))
        return;
    // Marked by hand because the request below does not pass through due().
    switches[(size_t) (parameter - 108 - 12 * layout)].tapFunction.markRequested();
    requestParameterText (block, parameter);
}

// Stores a category or function text for one switch of the shown layout. With layout 2, id 1109
// lies in the run from 1080, gives f = 29 and so lands in holdFunction of switch 5.
bool KpSwitchEditor::takeSwitchTextReply (const ParamValue& pv)
{
    const int id = pv.parameterId;
    const int bases[] = { 0, 108, 972, 1080 };
    for (int i = 0; i < 4; ++i)
        if (inRange (id, bases[i], 108))
        {
            const int f = id - bases[i];
            // A reply for a layout no longer shown is of no use.
            if (f / 12 != layout)
                return false;
            auto& m = switches[(size_t) (f % 12)];
            KpPolledValue* items[] = { &m.tapCategory, &m.tapFunction, &m.holdCategory, &m.holdFunction };
            items[i]->store (pv.intValue, pv.displayText);
            updateSwitchTexts (f % 12);
            // A fresh tap category 8 needs its function names read again. Only the flag is set
            // here, and pollSwitchRows sends the request in its next round.
            if (i == 0 && items[i]->isFresh() && pv.intValue == 8)
                m.stringsWanted = true;
            return true;
        }
    return false;
}

KpPolledValue* KpSwitchEditor::globalItem (int id)
{
    // The caller has to expect null for a global id that is not polled here.
    return findGlobalPoll (id, idBankSize, bankSize, defaultColours);
}

// Takes number replies for categories, functions, displays and values. True means that the id lies
// in one of these runs, even if the reply was for another switch and was dropped, so the caller
// looks no further.
bool KpSwitchEditor::takeFunctionIntegerReply (const ParamValue& pv)
{
    const int id = pv.parameterId;
    const int f = 12 * layout + selected;
    struct Run { int base; bool tap; int field; };
    const Run runs[] = { { 0, true, 0 }, { 108, true, 1 }, { 216, true, 2 }, { 972, false, 0 }, { 1080, false, 1 }, { 1188, false, 2 } };
    for (const auto& run : runs)
        if (inRange (id, run.base, 108))
        {
            // Only the selected switch's function records are shown.
            if (id - run.base == f)
            {
                auto& record = run.tap ? tapFunction : holdFunction;
                KpPolledValue* fields[] = { &record.category, &record.function, &record.display };
                // The value is stored before the chain is told, since the chain works on the same
                // record.
                fields[run.field]->store (pv.intValue);
                if (auto* chain = getFunctionChain (run.tap))
                {
                    if (run.field == 0)
                        chain->updateCategoryChoice();
                    else if (run.field == 1)
                        chain->updateFunctionChoice();
                    else
                        chain->updateDisplayChoice();
                }
            }
            return true;
        }
    for (const bool tap : { true, false })
        if (const int base = tap ? 324 : 1296; inRange (id, base, 648))
        {
            // The six values of a switch lie together. Tap id 500 is 176 above 324, which gives q
            // = 29 and j = 2: layout 2, switch 5, third value.
            const int q = (id - base) / 6, j = (id - base) % 6;
            // Values are signed 16-bit numbers, so 65535 becomes -1.
            const int value = (int) (juce::int16) (pv.intValue & 0xFFFF);
            // Only the selected switch of the shown layout: the same switch of
            // the layout before may still be answering.
            if (q == f)
            {
                (tap ? tapFunction : holdFunction).params[(size_t) j].store (value);
                if (auto* chain = getFunctionChain (tap))
                    chain->updateValueChoice (j);
            }
            // The first value is also kept per footswitch, for the whole row and not only the
            // selected switch. It is stored only if the row has asked for it and is still waiting.
            if (j == 0 && q / 12 == layout)
            {
                auto& item = tap ? switches[(size_t) (q % 12)].tapParam0 : switches[(size_t) (q % 12)].holdParam0;
                if (item.isPending())
                {
                    item.store (value);
                    updateSwitchTexts (q % 12);
                }
            }
            return true;
        }
    return false;
}

void KpSwitchEditor::onParameterInteger (const ParamValue& pv)
{
    const int id = pv.parameterId, v = pv.intValue;
    // An absent first pair has id -1 and must not match a reply.
    if (pv.blockId == pair1Block && id == pair1Id && pair1Id >= 0)
    {
        pair1Value.store (v);
        if (pair1Value.isFresh())
        {
            // The number of shown switches is worked out again first, then the selection, which
            // may no longer fit.
            setShowCount (showType);
            reselectSwitch();
        }
    }
    else if (pv.blockId == blockGlobal)
    {
        if (auto* item = globalItem (id))
        {
            item->store (v);
            // Bank size affects only the function choices, and the other global items polled here
            // are default ring colours. That is why one branch refreshes the chains and the other
            // the rings.
            if (item == &bankSize && item->isFresh())
            {
                for (auto* chain : { tapChain.get(), holdChain.get() })
                    if (chain != nullptr)
                        chain->updateFunctionChoice (true);
            }
            else if (item != &bankSize)
                updateAllRingColours();
        }
    }
    else if (pv.blockId == blockLayouts)
    {
        if (takeFunctionIntegerReply (pv))
        {
        }
        else if (inRange (id, idRing, 108))
        {
            // Replies for a layout that is no longer shown are dropped, because ring items exist
            // only for the shown one.
            if ((id - idRing) / 12 == layout)
            {
                switches[(size_t) ((id - idRing) % 12)].ring.store (v);
                updateRingColour ((id - idRing) % 12);
            }
        }
        else if (id == idEzMode || id == idEzLayout)
        {
            (id == idEzMode ? ez.mode : ez.layout).store (v);
            updateEzMode();
        }
        else if (id == idEzController)
            ez.controllerIndex.store (v);
        else if (id == idControllerCount)
            ez.controllerCount.store (v);
        else if (id == idEzView)
            ez.view.store (v);
        else if (inRange (id, idShowCount, 3))
            ez.showCount.store (v);
        else if ((id == idEzSwitch && ! pairsNamed) || (id == pair2Id && pv.blockId == pair2Block && pairsNamed))
            ez.footswitch.store (v);
    }
    else if (pv.blockId == blockPresetSwitches)
    {
        if (inRange (id, idOverride, 108) && (id - idOverride) / 12 == layout)
        {
            // Read back as 16 bits: 65535 is -1, and only 0..23 name a per-preset switch.
            const int presetSwitch = (int) (juce::int16) (v & 0xFFFF);
            const int k = (id - idOverride) % 12;
            // Anything outside 0 to 23 is stored as -1, so effectiveOverride gives either a usable
            // index or "none".
            switches[(size_t) k].presetOverride.store (presetSwitch >= 0 && presetSwitch < 24 ? presetSwitch : -1);
            updateSwitchTexts (k);
            // Passing true marks this as a reply, so that a fresh override can bring back a
            // dismissed overlay.
            if (k == selected)
                updateOverrideArea (true);
        }
        else if (inRange (id, idPresetRing, 24))
        {
            // Any number of footswitches may use this per-preset ring, so the whole row is
            // coloured again.
            presetRings[(size_t) (id - idPresetRing)].store (v);
            updateAllRingColours();
        }
    }
    followReply (pv.blockId, id, v);
}
