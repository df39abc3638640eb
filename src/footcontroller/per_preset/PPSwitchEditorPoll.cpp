/*
 * Keeps the editor's shown values in step with the unit by timed requests, and files the replies.
 * poll() watches for a change of preset and, when the interval has passed and the send queue is
 * short enough, runs a round for the open page; due() decides item by item whether a request goes
 * out. Replies come back through handleCommandReply(), which notes the command, and then through
 * the onParameter methods, which turn an id back into a row, a switch or a field of the selected
 * switch and update its widget. The ids built when asking and those taken apart when storing must
 * therefore stay in step. Copy, paste and clear of the overrides work on the same rows.
 */
#include "footcontroller/per_preset/PPSwitchEditor.h"

#include "controls/QvDropDownCtrl.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/DeviceStatus.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"
#include "settings/TrevGlobalConfiguration.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

#include <cstdlib>

namespace
{
// Compared with replyCommand to tell the answer to a text request from other replies that carry
// the same parameter id.
constexpr int commandText = 26;

// The end is excluded: with first 24 and count 24, ids 24 to 47 match and 48 does not, so
// neighbouring runs of ids do not overlap.
bool inRange (int id, int first, int count) noexcept { return id >= first && id < first + count; }
} // namespace

//==============================================================================
void PPSwitchEditor::poll()
{
    // A hidden editor or an open dialog stops the preset check and the requests, while the button
    // states and the base class's requests below are still served.
    if (isVisible() && ! (services.visibleDialog && services.visibleDialog() != nullptr))
    {
        DeviceStatus status;
        // When no status can be had, lastPreset stays as it is, so a change missed now is noticed
        // at a later poll.
        if (auto* dm = getServices().deviceManager; dm != nullptr && dm->getStatus (status))
            if (const auto preset = status.readInt32 (0); preset != lastPreset)
            {
                // What was read belongs to the preset before: block 200 is read again.
                lastPreset = preset;
                dm->sendBlockCommand (blockPresetSwitches);
                forgetOverrides();
                refreshAll = true;
            }
        // Both times are widened to 64 bits before they are subtracted below. If the counter
        // starts again from a small number, the gap becomes large in absolute value and the next
        // round runs, instead of waiting for the counter to catch up.
        const auto now = platform::getMillisecondCounter();
        auto* midi = getServices().midi;
        const int queued = midi != nullptr ? midi->getQueueLength() : 0;
        // An interval of 0, which missing settings also give, turns the timed rounds off.
        const int interval = services.settings != nullptr ? services.settings->getPollingIntervals().switchPollMs.load() : 0;
        // A round the queue holds back keeps its reasons to ask and the sets
        // it has not seen: it runs as soon as the queue drains.
        if (interval > 0 && std::abs ((juce::int64) now - (juce::int64) lastPollMs) > interval && queued < queueGate)
        {
            // Taken before the flags are cleared below: a page just opened or a refresh asks again
            // for items that have been read already.
            const bool full = pageChanged || refreshAll;
            lastPollMs = now;
            if (page == 0)
                pollOverrides (full);
            else if (page == 1)
                pollDefinitions (full);
            pageChanged = false;
            refreshAll = false;
            // Acknowledged after the page has gone through its items, because due() consults the
            // same watched blocks for each of them.
            getWatchedBlocks().acknowledgeAll();
            pollWatchedBlocks();
        }
    }
    if (btnPasteAll != nullptr)
        btnPasteAll->setEnabled (overridesClipboardValid);
    // Set at each poll, so a copy button becomes usable once its function has been read and is
    // disabled again when it no longer counts as read.
    for (const bool tap : { true, false })
        if (auto* copy = tap ? btnTapCopy : btnHoldCopy)
            copy->setEnabled (isFunctionRead (tap));
    QvComponentComm::serviceRequests();
}

// An item is asked for one of three reasons: it was never read and no request is out, the round is
// full, or its block is reported as due. With gateOnly a full round is no reason, so an item
// already read waits for its block.
bool PPSwitchEditor::due (int block, KpPolledValue& item, bool full, bool gateOnly)
{
    // An item never read has no set to wait for: it is asked once it is not already out.
    const bool unread = ! item.isRead() && ! item.isPending();
    if (! unread && ! (full && ! gateOnly) && ! getWatchedBlocks().shouldRequest ((juce::int16) block, &item.requestFlag()))
        return false;
    // Marked here, before the caller sends, so a caller must send whenever the answer is true;
    // otherwise the item would count as asked with no reply to come.
    item.markRequested();
    return true;
}

// Asks for the number alone. The items asked this way are stored by onParameterInteger().
void PPSwitchEditor::requestValue (int block, int id, KpPolledValue& item, bool full, bool gateOnly)
{
    if (due (block, item, full, gateOnly))
        requestParameterValue ((juce::uint16) block, (juce::uint16) id);
}

// Asks for the display text. The items asked this way are stored from onParameterValue(), by
// takeOverridesText() or takeDefinitionsText().
void PPSwitchEditor::requestText (int block, int id, KpPolledValue& item, bool full)
{
    if (due (block, item, full))
        requestParameterText ((juce::uint16) block, (juce::uint16) id);
}

void PPSwitchEditor::setValue (int block, int id, float value, bool coalesce)
{
    setParameter (ParamChange { (juce::uint16) block, (juce::uint16) id, 9, value }, coalesce, nullptr);
}

// Used when the preset changes. Until the rows have been read again, allOverridesRead() is false
// and copyAllOverrides() refuses, so values of the former preset cannot end up in the clipboard as
// those of the new one.
void PPSwitchEditor::forgetOverrides()
{
    // Shown values stay until the new ones arrive; none of them counts as read.
    for (auto& row : rows)
        row.presetOverride.resetTo (row.presetOverride.getValue());
}

void PPSwitchEditor::pollOverrides (bool full)
{
    if (! parentOverrides->isVisible())
        return;
    // Each layout's name takes a run of 32 ids and is asked by the first of them: layout 2 is
    // asked at idLayoutNames + 64. takeOverridesText() divides by 32 to get back to the layout.
    for (int n = 0; n < layoutCount; ++n)
        requestText (blockLayouts, idLayoutNames + 32 * n, layoutNames[(size_t) n], full);
    for (int f = 0; f < rowCount; ++f)
    {
        auto& row = rows[(size_t) f];
        // A row's tap category and function come from the layouts block, at f and 108 + f, but its
        // override comes from the preset switches block. Row 5 uses ids 5 and 113 in the first and
        // idOverride + 5 in the second.
        requestText (blockLayouts, f, row.tapCategory, full);
        requestText (blockLayouts, 108 + f, row.tapFunction, full);
        requestValue (blockPresetSwitches, idOverride + f, row.presetOverride, full);
    }
}

void PPSwitchEditor::pollDefinitions (bool full)
{
    if (! parentDefinitions->isVisible())
        return;
    // These global values are asked with gateOnly, so opening the page or changing the preset does
    // not ask for them again once they are read.
    requestValue (blockGlobal, idBankSize, bankSize, full, true);
    for (size_t i = 0; i < defaultColours.size(); ++i)
        requestValue (blockGlobal, kpDefaultColourIds[i], defaultColours[i], full, true);
    for (int p = 0; p < presetSwitchCount; ++p)
    {
        auto& s = presetSwitches[(size_t) p];
        requestValue (blockPresetSwitches, idRing + p, s.ring, full);
        requestText (blockPresetSwitches, p, s.tapCategory, full);
        requestText (blockPresetSwitches, 24 + p, s.tapFunction, full);
        // Set by takeDefinitionsText(). It is cleared as the request is sent, so one fresh
        // category leads to one request for the names, answered in onParameterDefinition().
        if (s.stringsWanted)
        {
            s.stringsWanted = false;
            requestParameterDefinition ((juce::uint16) blockPresetSwitches, (juce::uint16) (24 + p));
        }
        requestText (blockPresetSwitches, 216 + p, s.holdCategory, full);
        requestText (blockPresetSwitches, 240 + p, s.holdFunction, full);
    }
    // The full set of fields is asked for the selected switch alone; the loop above fetched just
    // the texts and ring value shown for each switch.
    const int p = selected;
    for (const bool tap : { true, false })
    {
        auto& record = tap ? tapFunction : holdFunction;
        // The hold fields repeat the layout of the tap fields 216 ids higher. For the hold
        // function of switch 3 that gives category 219, function 243, display 267 and parameters
        // from 216 + 72 + 18 = 306.
        const int b = tap ? 0 : 216;
        requestValue (blockPresetSwitches, b + p, record.category, full);
        requestValue (blockPresetSwitches, b + 24 + p, record.function, full);
        requestValue (blockPresetSwitches, b + 48 + p, record.display, full);
        requestText (blockPresetSwitches, (tap ? idTapCustom : idHoldCustom) + 11 * p, record.custom, full);
        // The chain knows which parameters the present function shows; the others are not asked,
        // and without a chain none are.
        auto* chain = getFunctionChain (tap);
        for (int j = 0; j < KpFunctionChain::valueCount; ++j)
            if (chain != nullptr && chain->isValueShown (j))
                requestValue (blockPresetSwitches, b + 72 + 6 * p + j, record.params[(size_t) j], full);
    }
}

//==============================================================================
void PPSwitchEditor::handleCommandReply (SysExTransaction* transaction)
{
    // Cleared first, so a failed, empty or short reply cannot pass for the command of the reply
    // before it.
    replyCommand = 0;
    juce::MidiMessage reply;
    // The command is sent as two 7-bit bytes, low part first, hence the check for more than 7
    // bytes. Byte 6 = 26 with byte 7 = 0 gives 26; with byte 7 = 1 it would give 154.
    if (transaction != nullptr && transaction->getNumReplies() > 0 && transaction->getReply (0, reply) && reply.getRawDataSize() > 7)
        replyCommand = (juce::uint32) (reply.getRawData()[7] & 0x7F) * 128 + (juce::uint32) (reply.getRawData()[6] & 0x7F);
    // Called last, because replyCommand must already describe this reply when the methods that
    // store texts test it.
    QvComponentComm::handleCommandReply (transaction);
}

void PPSwitchEditor::onParameterValue (const ParamValue& pv)
{
    if (! takeOverridesText (pv))
        takeDefinitionsText (pv);
    // Matched by block and id, whatever the value. The watch is cleared at the first match, so
    // later replies for the same parameter do not start another full round.
    if (pasteWatch.set && pv.blockId == pasteWatch.block && pv.parameterId == pasteWatch.id)
    {
        // The paste's last set is answered: everything is read again.
        pasteWatch.set = false;
        refreshAll = true;
    }
}

// Claims each reply from the layouts block, even for an id it has no use for, so
// takeDefinitionsText() is not tried on it.
bool PPSwitchEditor::takeOverridesText (const ParamValue& pv)
{
    const int id = pv.parameterId;
    if (pv.blockId != blockLayouts)
        return false;
    if (inRange (id, idLayoutNames, 32 * layoutCount))
    {
        // Only a text request answers with the whole name; a character's set does not.
        if (replyCommand == commandText && (id - idLayoutNames) % 32 == 0)
        {
            // With an id of idLayoutNames + 64 this gives layout 2; idLayoutNames + 65 was already
            // turned away by the remainder test.
            const int n = (id - idLayoutNames) / 32;
            layoutNames[(size_t) n].store (0, pv.displayText);
            updateHeader (n);
        }
    }
    else if (inRange (id, 0, rowCount))
    {
        rows[(size_t) id].tapCategory.store (pv.intValue, pv.displayText);
        updateOverrideRow (id);
    }
    else if (inRange (id, 108, rowCount))
    {
        rows[(size_t) (id - 108)].tapFunction.store (pv.intValue, pv.displayText);
        updateOverrideRow (id - 108);
    }
    return true;
}

bool PPSwitchEditor::takeDefinitionsText (const ParamValue& pv)
{
    const int id = pv.parameterId;
    if (pv.blockId != blockPresetSwitches)
        return false;
    // Pairs the first id of a run with the member it fills, so one loop serves four runs. Id 243
    // falls in the run from 240 and is stored as holdFunction of switch 3.
    struct Run { int base; KpPolledValue PresetSwitch::*item; };
    const Run runs[] = { { 0, &PresetSwitch::tapCategory }, { 24, &PresetSwitch::tapFunction },
                         { 216, &PresetSwitch::holdCategory }, { 240, &PresetSwitch::holdFunction } };
    for (const auto& run : runs)
        if (inRange (id, run.base, presetSwitchCount))
        {
            auto& s = presetSwitches[(size_t) (id - run.base)];
            auto& item = s.*(run.item);
            item.store (pv.intValue, pv.displayText);
            updateSwitchTexts (id - run.base);
            if (run.base == 0)
            {
                // Only a fresh category of 8 asks for the function names; the same value arriving
                // again does not, or each round would request the definition once more.
                if (item.isFresh() && pv.intValue == 8)
                    s.stringsWanted = true;
                // The ring colour is worked out again for a tap category or tap function, not for
                // the two hold runs.
                updateRingColour (id);
            }
            else if (run.base == 24)
                updateRingColour (id - 24);
            return true;
        }
    for (const bool tap : { true, false })
        if (id == (tap ? idTapCustom : idHoldCustom) + 11 * selected)
        {
            // Only the selected switch's text request answers with the whole text.
            if (replyCommand == commandText)
            {
                (tap ? tapFunction : holdFunction).custom.store (0, pv.displayText);
                if (auto* chain = getFunctionChain (tap))
                    chain->showCustomText();
            }
            return true;
        }
    return false;
}

// Ends the chain begun by a fresh category: stringsWanted, the definition request, and now the
// function text. The answer arrives in the run from 24, which does not set stringsWanted, so the
// chain does not start over.
void PPSwitchEditor::onParameterDefinition (juce::uint16 block, juce::uint16 parameter)
{
    // A tap function's names read again (a looper category arrived): its
    // value, decoded through the names known before, is asked once more;
    // the text shown stays until the answer.
    if (block != blockPresetSwitches || ! inRange (parameter, 24, presetSwitchCount))
        return;
    presetSwitches[(size_t) (parameter - 24)].tapFunction.markRequested();
    requestParameterText (block, parameter);
}

// Null means the id is not one of the global values kept here, and onParameterInteger() drops the
// reply.
KpPolledValue* PPSwitchEditor::globalItem (int id)
{
    return findGlobalPoll (id, idBankSize, bankSize, defaultColours);
}

void PPSwitchEditor::onParameterInteger (const ParamValue& pv)
{
    const int id = pv.parameterId, v = pv.intValue;
    if (pv.blockId == blockGlobal)
    {
        if (auto* item = globalItem (id))
        {
            item->store (v);
            // Both chains were given the same bankSize, so both update their function choice when
            // a fresh value arrives.
            if (item == &bankSize && item->isFresh())
                for (auto* chain : { tapChain.get(), holdChain.get() })
                    if (chain != nullptr)
                        chain->updateFunctionChoice (true);
        }
        return;
    }
    if (pv.blockId != blockPresetSwitches)
        return;
    if (inRange (id, idOverride, rowCount))
    {
        // Read back as 16 bits: 65535 is -1.
        rows[(size_t) (id - idOverride)].presetOverride.store ((int) (juce::int16) (v & 0xFFFF));
        updateOverrideRow (id - idOverride);
    }
    else if (inRange (id, idRing, presetSwitchCount))
    {
        presetSwitches[(size_t) (id - idRing)].ring.store (v);
        updateRingColour (id - idRing);
    }
    else
        takeFunctionInteger (pv);
}

// Tries tap and then hold against ids worked out from the present selection. With switch 2
// selected, id 26 is its tap function and id 242 its hold function, while id 27 belongs to switch
// 3 and is left unstored.
bool PPSwitchEditor::takeFunctionInteger (const ParamValue& pv)
{
    const int id = pv.parameterId, p = selected;
    for (const bool tap : { true, false })
    {
        const int b = tap ? 0 : 216;
        auto& record = tap ? tapFunction : holdFunction;
        auto* chain = getFunctionChain (tap);
        // Only the selected switch's ids: a late reply of the switch just left is not its.
        if (id == b + p)
        {
            record.category.store (pv.intValue);
            if (chain != nullptr)
                chain->updateCategoryChoice();
            if (tap)
                updateRingColour (p);
            return true;
        }
        if (id == b + 24 + p)
        {
            record.function.store (pv.intValue);
            if (chain != nullptr)
                chain->updateFunctionChoice();
            return true;
        }
        if (id == b + 48 + p)
        {
            record.display.store (pv.intValue);
            if (chain != nullptr)
                chain->updateDisplayChoice();
            return true;
        }
        if (inRange (id, b + 72 + 6 * p, KpFunctionChain::valueCount))
        {
            // With switch 2 selected the tap parameters start at 0 + 72 + 12 = 84, so id 86 gives
            // j = 2. As for the overrides, the low 16 bits are read as signed.
            const int j = id - (b + 72 + 6 * p);
            record.params[(size_t) j].store ((int) (juce::int16) (pv.intValue & 0xFFFF));
            if (chain != nullptr)
                chain->updateValueChoice (j);
            return true;
        }
    }
    return false;
}

//==============================================================================
void PPSwitchEditor::updateHeader (int n)
{
    if (n < 0 || n >= layoutCount)
        return;
    if (auto* header = layoutHeaders[(size_t) n])
        header->setText ("LAYOUT " + juce::String (n + 1) + ": " + layoutNames[(size_t) n].getText().trim(),
                         juce::dontSendNotification);
}

// A row out of range gives -1, the same answer as a row with no override.
int PPSwitchEditor::getOverride (int f) const
{
    if (f < 0 || f >= rowCount)
        return -1;
    return rows[(size_t) f].presetOverride.getValue();
}

// Safe to call before the skin has made the row's widgets, as each one is tested. It redraws from
// the stored row, so tap texts and override may arrive in any order.
void PPSwitchEditor::updateOverrideRow (int f)
{
    if (f < 0 || f >= rowCount)
        return;
    auto& row = rows[(size_t) f];
    if (row.type != nullptr)
        row.type->setText (row.tapCategory.getText().trim() + ", " + row.tapFunction.getText().trim(), juce::dontSendNotification);
    const int v = row.presetOverride.getValue();
    if (row.choice != nullptr)
    {
        row.choice->selectValue (v, false);
        if (auto* value = row.choice->getValueLabel())
            value->setSelected (v >= 0);
    }
    // The edit label needs a switch to lead to, so it is hidden for -1 and for a value beyond the
    // last per-preset switch.
    if (row.edit != nullptr)
        row.edit->setVisible (v >= 0 && v < presetSwitchCount);
}

bool PPSwitchEditor::allOverridesRead() const
{
    for (const auto& row : rows)
        if (! row.presetOverride.isRead())
            return false;
    return true;
}

void PPSwitchEditor::copyAllOverrides()
{
    // An unread row would copy as 0, which names per-preset switch 1.
    if (! allOverridesRead())
    {
        platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, "TQ5-Edit",
                                                       "The overrides have not all been read from the unit yet.");
        return;
    }
    for (int f = 0; f < rowCount; ++f)
        overridesClipboard[(size_t) f] = rows[(size_t) f].presetOverride.getValue();
    // Raised once the whole array is filled; poll() and pasteAllOverrides() rely on it to know
    // that the clipboard holds a complete set.
    overridesClipboardValid = true;
    if (btnPasteAll != nullptr)
        btnPasteAll->setEnabled (true);
}

void PPSwitchEditor::pasteAllOverrides()
{
    if (! overridesClipboardValid)
        return;
    // The answer is the index of the button: 0 is OK, and anything else leaves the unit untouched.
    if (platform::AlertService::get().askTitled (platform::AlertService::Icon::warning, "TQ5-Edit",
                                                 "Are you sure you want to overwrite all the overrides?", { "OK", "Cancel" })
        != 0)
        return;
    for (int f = 0; f < rowCount; ++f)
        setValue (blockPresetSwitches, idOverride + f, (float) overridesClipboard[(size_t) f]);
}

void PPSwitchEditor::clearAllOverrides()
{
    if (platform::AlertService::get().askTitled (platform::AlertService::Icon::warning, "TQ5-Edit",
                                                 "Are you sure you want to clear all the overrides?", { "OK", "Cancel" })
        != 0)
        return;
    // Writes -1, the value of the "None" choice, to each row. The clipboard is left alone, so
    // overrides copied earlier can still be pasted.
    for (int f = 0; f < rowCount; ++f)
        setValue (blockPresetSwitches, idOverride + f, -1.0f);
}
