/*
 * Copies, pastes, moves and clears foot-controller switches and layouts, unlinks global blocks and
 * sets one parameter over many presets, all as chains of single blocking requests. The jobs that
 * return a DeviceJobResult are built on read, write and clear helpers that return false at the
 * first request that matters and fails. Switch records pass from a copy job to a later paste job
 * through switchClipboard and layoutClipboard, which layout and per-preset switches partly share.
 * Loops look at the exit flag between items, so a stopped job can leave its work half done.
 */
#include "device/state/jobs/DeviceJobs.h"

#include "model/vocabulary/BlockVocabulary.h"

#include <cstring>

namespace
{
using Map = KpParameterMap;
constexpr int fc = Map::footControllerBlock;
constexpr int pkp = Map::presetKpBlock;

// Gives the bit pattern of the float, not its rounded value: 1.0f becomes 0x3F800000. memcpy does
// this without breaking the aliasing rules.
juce::uint32 floatBits (float f)
{
    juce::uint32 u;
    std::memcpy (&u, &f, sizeof u);
    return u;
}

// Keeps the low 16 bits and extends their sign, so 0x0000FFFF becomes -1 and 0x00000005 stays 5. A
// plain cast to 32 bits would turn that first value into 65535.
juce::int32 low16 (juce::uint32 v) { return (juce::int32) (juce::int16) (juce::uint16) (v & 0xFFFF); }

juce::String switchText (int layout, int sw)
{
    // Indices count from 0 in the code and from 1 in messages: layout 0, switch 3 reads "switch 4
    // of layout 1".
    return "switch " + juce::String (sw + 1) + " of layout " + juce::String (layout + 1);
}
} // namespace

//==============================================================================
// Parameter writes

// A write the unit refused did not happen: it counts as failed, so a chain of
// writes stops there and a move never clears a switch it did not copy.
bool DeviceJobs::setValue (int block, int parameter, juce::int32 value)
{
    // The number travels as the bits of a float, so -1 is sent as 0xBF800000. A float holds whole
    // numbers exactly up to 16,777,216; larger ones may be rounded.
    return succeeds (TREV_SET_PARAM_VALUE, block, parameter, floatBits ((float) value));
}

bool DeviceJobs::writeText (int block, int first, int length, const juce::String& text)
{
    // One parameter is written for each character, and always the full length. With a length of
    // 10, "Lead" is sent as four characters and six zeros, which wipes the tail of a longer text
    // that stood there. Text beyond the length is dropped.
    for (int i = 0; i < length; ++i)
        if (! setValue (block, first + i, i < text.length() ? (juce::int32) text[i] : 0))
            return false;
    return true;
}

bool DeviceJobs::clearParameter (int block, int parameter)
{
    return succeeds (TREV_CLEAR_PARAM, block, parameter, 0);
}

//==============================================================================
// One layout switch

bool DeviceJobs::readSwitchFunction (int layout, int sw, bool tap, KpSwitchFunction& out)
{
    // The record starts from its defaults, so nothing from an earlier read survives a failure. The
    // valid flag is assigned only at the end, after every checked request has succeeded.
    out = KpSwitchFunction();
    if (! Map::isLayoutSwitch (layout, sw))
        return false;
    // The slot number addresses most of a switch's parameters; the six function parameters are
    // addressed by layout and switch instead.
    const int F = Map::slot (layout, sw);
    juce::uint32 v = 0;
    juce::String text;
    if (! getParameterValue (fc, Map::category (tap, F), v)) return false;
    out.category = (juce::int32) v;
    if (! getParameterValue (fc, Map::function (tap, F), v)) return false;
    out.function = (juce::int32) v;
    if (! getParameterValue (fc, Map::displayFunc (tap, F), v)) return false;
    out.displayFunc = (juce::int32) v;
    if (! getParameterText (fc, Map::custom (tap, F, 0), v, text)) return false;
    // One text request at character 0 brings the whole label, while the write side sends it
    // character by character. The cut keeps the record within what writeText will send.
    out.displayCustom = text.substring (0, Map::customTextLength);
    for (int j = 0; j < 6; ++j)
    {
        if (! getParameterValue (fc, Map::param (tap, layout, sw, j), v)) return false;
        out.param[(size_t) j] = low16 (v);
    }
    if (tap)
    {
        if (! getParameterValue (fc, Map::ringColor (F), v)) return false;
        out.ringColor = (juce::int32) v;
    }
    // The links are read without checks: a link not read stays -1, a view 0.
    for (int k = 1; k <= 3; ++k)
    {
        out.link[(size_t) k - 1] = getParameterValue (fc, Map::link (tap, k, F), v) ? (juce::int32) v : -1;
        if (io.supportsLayoutViewLinks())
            out.view[(size_t) k - 1] = getParameterValue (fc, Map::view (tap, k, F), v) ? (juce::int32) v : 0;
    }
    // The link reads above can fail unnoticed when the thread is told to exit, so a record
    // finished during an exit is not marked valid and the read counts as failed.
    out.valid = ! exiting();
    return out.valid;
}

bool DeviceJobs::writeSwitchFunction (int layout, int sw, bool tap, const KpSwitchFunction& in)
{
    if (! Map::isLayoutSwitch (layout, sw))
        return false;
    // Reporting success lets writeAssignment go on to the other half and the override. The switch
    // on the unit keeps what it had for this half.
    if (! in.valid)
        return true;   // nothing to write
    const int F = Map::slot (layout, sw);
    if (! setValue (fc, Map::category (tap, F), in.category)) return false;
    if (! setValue (fc, Map::function (tap, F), in.function)) return false;
    if (! setValue (fc, Map::displayFunc (tap, F), in.displayFunc)) return false;
    if (! writeText (fc, Map::custom (tap, F, 0), Map::customTextLength, in.displayCustom)) return false;
    for (int j = 0; j < 6; ++j)
        if (! setValue (fc, Map::param (tap, layout, sw, j), in.param[(size_t) j])) return false;
    if (tap && ! setValue (fc, Map::ringColor (F), in.ringColor)) return false;
    for (int k = 1; k <= 3; ++k)
    {
        if (! setValue (fc, Map::link (tap, k, F), in.link[(size_t) k - 1])) return false;
        if (io.supportsLayoutViewLinks() && ! setValue (fc, Map::view (tap, k, F), in.view[(size_t) k - 1])) return false;
    }
    return true;
}

bool DeviceJobs::readSwitchValue (int layout, int sw, juce::int32& value)
{
    // The override is kept in the per-preset block, not with the rest of the switch in the
    // foot-controller block. The value is -1 whenever the read fails, the same number
    // clearSwitchParams writes to remove an override.
    value = -1;
    juce::uint32 v = 0;
    if (! Map::isLayoutSwitch (layout, sw) || ! getParameterValue (pkp, Map::layoutOverride (Map::slot (layout, sw)), v))
        return false;
    value = low16 (v);
    return true;
}

bool DeviceJobs::writeSwitchValue (int layout, int sw, juce::int32 value)
{
    return Map::isLayoutSwitch (layout, sw) && setValue (pkp, Map::layoutOverride (Map::slot (layout, sw)), value);
}

bool DeviceJobs::writeAssignment (int layout, int sw, const KpSwitchAssignment& a)
{
    // Tap, hold and override go in this order and the chain stops at the first refusal, so a false
    // result can mean a switch that is partly written.
    return writeSwitchFunction (layout, sw, true, a.tap) && writeSwitchFunction (layout, sw, false, a.hold)
           && writeSwitchValue (layout, sw, a.perPresetOverride);
}

bool DeviceJobs::clearSwitchParams (int layout, int sw)
{
    if (! Map::isLayoutSwitch (layout, sw))
        return false;
    const int F = Map::slot (layout, sw);
    // The identifiers are gathered first so that one loop can reset them and stop at the first
    // failure. The ring colour is listed once, with the tap half, because the two halves share it.
    std::vector<int> ids;
    for (const bool tap : { true, false })
    {
        ids.push_back (Map::category (tap, F));
        ids.push_back (Map::function (tap, F));
        ids.push_back (Map::displayFunc (tap, F));
        for (int i = 0; i < Map::customTextLength; ++i)
            ids.push_back (Map::custom (tap, F, i));
        for (int j = 0; j < 6; ++j)
            ids.push_back (Map::param (tap, layout, sw, j));
        if (tap)
            ids.push_back (Map::ringColor (F));
    }
    bool ok = true;
    for (const int id : ids)
        if (! (ok = clearParameter (fc, id)))
            break;
    // The override is always removed, even when a reset above failed.
    const bool valueOk = writeSwitchValue (layout, sw, -1);
    // Links and views are set to 0 by an ordinary write, not reset like the parameters above. They
    // are left alone once a reset has failed; a failure in the tap half also skips the hold half,
    // because ok is tested before each link.
    if (ok)
        for (const bool tap : { true, false })
            for (int k = 1; k <= 3 && ok; ++k)
            {
                ok = setValue (fc, Map::link (tap, k, F), 0);
                if (ok && io.supportsLayoutViewLinks())
                    ok = setValue (fc, Map::view (tap, k, F), 0);
            }
    return ok && valueOk;
}

//==============================================================================
// Layout switch jobs

DeviceJobResult DeviceJobs::copySwitch (int layout, int sw)
{
    DeviceJobResult result;
    switchInTransit = KpSwitchAssignment();
    // Emptied before the address check, so a copy that cannot start leaves no older switch behind
    // to be pasted.
    switchClipboard.clear();
    if (! Map::isLayoutSwitch (layout, sw))
        return result;
    const bool ok = readSwitchFunction (layout, sw, true, switchInTransit.tap)
                    && readSwitchFunction (layout, sw, false, switchInTransit.hold)
                    && readSwitchValue (layout, sw, switchInTransit.perPresetOverride);
    if (! ok)
        result.fail ("The settings of " + switchText (layout, sw) + " could not be read.");
    switchClipboard.add (switchInTransit);
    return result;
}

DeviceJobResult DeviceJobs::pasteSwitch (int layout, int sw)
{
    DeviceJobResult result;
    // An empty clipboard or an address that is no switch ends the job without a failure. When a
    // copy took several per-preset switches, just the first of them is written here.
    if (switchClipboard.isEmpty() || ! Map::isLayoutSwitch (layout, sw))
        return result;
    switchInTransit = switchClipboard.get (0);
    if (! writeAssignment (layout, sw, switchInTransit))
        result.fail ("The settings were not all written to " + switchText (layout, sw) + ".");
    return result;
}

DeviceJobResult DeviceJobs::clearSwitch (int layout, int sw)
{
    DeviceJobResult result;
    if (Map::isLayoutSwitch (layout, sw) && ! clearSwitchParams (layout, sw))
        result.fail ("The settings of " + switchText (layout, sw) + " were not all cleared.");
    return result;
}

DeviceJobResult DeviceJobs::moveSwitch (int layout, int a, int b, int mode)
{
    DeviceJobResult result;
    // Mode 1 writes a to b and then clears a, mode 2 writes a to b and keeps a, and mode 3 swaps
    // the two. Any other mode, or a layout out of range, does nothing and reports no failure.
    if (layout < 0 || layout >= Map::layoutCount || mode < 1 || mode > 3)
        return result;
    KpSwitchAssignment first;
    // The source must be read whole before the first write. The function reads return false unless
    // the record is valid, so past this point writeAssignment cannot skip a half of it and still
    // report success, which would let mode 1 clear a switch that was never copied.
    if (! readSwitchFunction (layout, a, true, first.tap) || ! readSwitchFunction (layout, a, false, first.hold)
        || ! readSwitchValue (layout, a, first.perPresetOverride))
    {
        result.fail ("The settings of " + switchText (layout, a) + " could not be read, so nothing was changed.");
        return result;
    }
    if (! Map::isLayoutSwitch (layout, b))
    {
        result.fail ("There is no " + switchText (layout, b) + ", so nothing was changed.");
        return result;
    }
    KpSwitchAssignment second;
    // A swap needs b in memory before the write below replaces it on the unit; nothing has been
    // changed if this read fails.
    if (mode == 3 && (! readSwitchFunction (layout, b, true, second.tap) || ! readSwitchFunction (layout, b, false, second.hold)
                      || ! readSwitchValue (layout, b, second.perPresetOverride)))
    {
        result.fail ("The settings of " + switchText (layout, b) + " could not be read, so nothing was swapped.");
        return result;
    }
    if (! writeAssignment (layout, b, first))
    {
        // The source is kept: clearing it now would lose the switch.
        result.fail ("The settings were not all written to " + switchText (layout, b) + "; "
                     + switchText (layout, a) + " was left as it was.");
        return result;
    }
    if (mode == 1 && ! clearSwitchParams (layout, a))
        result.fail ("The switch was copied, but " + switchText (layout, a) + " was not all cleared.");
    // By now b already holds the first switch, so a failure here leaves the swap half done and the
    // message names a as the incomplete one.
    if (mode == 3 && ! writeAssignment (layout, a, second))
        result.fail ("The settings were not all written to " + switchText (layout, a) + ".");
    return result;
}

//==============================================================================
// Layouts

DeviceJobResult DeviceJobs::copyLayouts (int layout)
{
    DeviceJobResult result;
    layoutClipboard.clear();
    // A negative layout means all of them. A given one makes first and last equal, so the loop
    // runs once, and a number past the end fails the loop test and copies nothing.
    const int first = layout < 0 ? 0 : layout;
    const int last = layout < 0 ? Map::layoutCount - 1 : layout;
    for (int L = first; L <= last && L < Map::layoutCount && ! exiting(); ++L)
    {
        io.setProgressText ("Copying layout...");
        KpLayout read;
        juce::uint32 v = 0;
        const bool named = getParameterText (fc, Map::layoutName (L, 0), v, read.name);
        bool whole = named;
        for (int s = 0; s < Map::switchesPerLayout && ! exiting(); ++s)
        {
            auto& sw = read.switches[(size_t) s];
            // The read stands before "&& whole" so that it still runs after an earlier switch has
            // failed; the other way round, one bad switch would leave all later ones unread.
            whole = readSwitchFunction (L, s, true, sw.tap) && whole;
            whole = readSwitchFunction (L, s, false, sw.hold) && whole;
            readSwitchValue (L, s, sw.perPresetOverride);
        }
        if (! named)
        {
            result.fail ("The name of layout " + juce::String (L + 1) + " could not be read, so it was not copied.");
            continue;
        }
        // A layout with unread switches is still added to the clipboard, unlike one without a
        // name, but the job reports the failure.
        if (! whole)
            result.fail ("Some switches of layout " + juce::String (L + 1) + " could not be read.");
        read.valid = true;
        layoutClipboard.add (read);
    }
    return result;
}

DeviceJobResult DeviceJobs::pasteLayouts (int layout)
{
    DeviceJobResult result;
    io.setProgressText ("Pasting layout...");
    // The first record goes to the given layout and the rest to those after it: three records
    // pasted at layout 2 go to 2, 3 and 4, as far as layoutCount allows. A negative or too large
    // layout starts at 0.
    int t = layout >= 0 && layout < Map::layoutCount ? layout : 0;
    for (int i = 0; i < layoutClipboard.size() && t < Map::layoutCount && ! exiting(); ++i, ++t)
    {
        const auto source = layoutClipboard.get (i);
        // Skipping still moves both counters on, so the layout at this position is left as it is.
        if (! source.valid)
            continue;
        bool ok = writeText (fc, Map::layoutName (t, 0), Map::layoutNameLength, source.name);
        // As in copyLayouts, the call comes before "&& ok", so the remaining switches are written
        // even when the name or one switch was refused.
        for (int s = 0; s < Map::switchesPerLayout && ! exiting(); ++s)
            ok = writeAssignment (t, s, source.switches[(size_t) s]) && ok;
        if (! ok)
            result.fail ("Layout " + juce::String (t + 1) + " was not all written.");
    }
    return result;
}

DeviceJobResult DeviceJobs::clearLayouts (int layout)
{
    DeviceJobResult result;
    const int first = layout < 0 ? 0 : layout;
    const int last = layout < 0 ? Map::layoutCount - 1 : layout;
    for (int L = first; L <= last && L < Map::layoutCount && ! exiting(); ++L)
    {
        io.setProgressText ("Clearing layout...");
        bool ok = true;
        // The name stops at its first failed character, but the switches below are each tried
        // whatever happened before. One failure is reported for the layout, however many requests
        // failed.
        for (int i = 0; i < Map::layoutNameLength && ok; ++i)
            ok = clearParameter (fc, Map::layoutName (L, i));
        for (int s = 0; s < Map::switchesPerLayout && ! exiting(); ++s)
            ok = clearSwitchParams (L, s) && ok;
        if (! ok)
            result.fail ("Layout " + juce::String (L + 1) + " was not all cleared.");
    }
    return result;
}

//==============================================================================
// Per-preset switches

bool DeviceJobs::readPresetSwitchFunction (int n, bool tap, KpSwitchFunction& out)
{
    // Works as readSwitchFunction does, on the per-preset block and addressed by the switch number
    // alone. Links and views are not read, and writePresetSwitchFunction does not send them
    // either.
    out = KpSwitchFunction();
    if (! Map::isPresetSwitch (n))
        return false;
    juce::uint32 v = 0;
    juce::String text;
    if (! getParameterValue (pkp, Map::presetCategory (tap, n), v)) return false;
    out.category = (juce::int32) v;
    if (! getParameterValue (pkp, Map::presetFunction (tap, n), v)) return false;
    out.function = (juce::int32) v;
    if (! getParameterValue (pkp, Map::presetDisplayFunc (tap, n), v)) return false;
    out.displayFunc = (juce::int32) v;
    if (! getParameterText (pkp, Map::presetCustom (tap, n, 0), v, text)) return false;
    out.displayCustom = text.substring (0, Map::customTextLength);
    for (int j = 0; j < 6; ++j)
    {
        if (! getParameterValue (pkp, Map::presetParam (tap, n, j), v)) return false;
        out.param[(size_t) j] = low16 (v);
    }
    if (tap)
    {
        if (! getParameterValue (pkp, Map::presetRingColor (n), v)) return false;
        out.ringColor = (juce::int32) v;
    }
    out.valid = ! exiting();
    return out.valid;
}

bool DeviceJobs::writePresetSwitchFunction (int n, bool tap, const KpSwitchFunction& in)
{
    if (! Map::isPresetSwitch (n))
        return false;
    if (! in.valid)
        return true;
    if (! setValue (pkp, Map::presetCategory (tap, n), in.category)) return false;
    if (! setValue (pkp, Map::presetFunction (tap, n), in.function)) return false;
    if (! setValue (pkp, Map::presetDisplayFunc (tap, n), in.displayFunc)) return false;
    if (! writeText (pkp, Map::presetCustom (tap, n, 0), Map::customTextLength, in.displayCustom)) return false;
    for (int j = 0; j < 6; ++j)
        if (! setValue (pkp, Map::presetParam (tap, n, j), in.param[(size_t) j])) return false;
    if (tap && ! setValue (pkp, Map::presetRingColor (n), in.ringColor)) return false;
    return true;
}

bool DeviceJobs::clearPresetSwitch (int n)
{
    if (! Map::isPresetSwitch (n))
        return false;
    io.setProgressText ("Clearing switch " + juce::String (n + 1) + "...");
    std::vector<int> ids;
    for (const bool tap : { true, false })
    {
        ids.push_back (Map::presetCategory (tap, n));
        ids.push_back (Map::presetFunction (tap, n));
        ids.push_back (Map::presetDisplayFunc (tap, n));
        for (int i = 0; i < Map::customTextLength; ++i)
            ids.push_back (Map::presetCustom (tap, n, i));
        for (int j = 0; j < 6; ++j)
            ids.push_back (Map::presetParam (tap, n, j));
        if (tap)
            ids.push_back (Map::presetRingColor (n));
    }
    // The first refused reset ends the whole clear, so the links further down are reached only
    // when every parameter here was reset.
    for (const int id : ids)
        if (! clearParameter (pkp, id))
            return false;
    for (int k = 1; k <= 3; ++k)
        for (const bool tap : { true, false })
        {
            // Unlike clearSwitchParams, which writes 0 to a layout switch's links, this resets
            // them with the clear command.
            if (! clearParameter (pkp, Map::presetLink (tap, k, n)))
                return false;
            if (io.supportsLayoutViewLinks() && ! clearParameter (pkp, Map::presetView (tap, k, n)))
                return false;
        }
    return true;
}

DeviceJobResult DeviceJobs::copyPresetSwitches (int n)
{
    DeviceJobResult result;
    switchClipboard.clear();
    const int first = n < 0 ? 0 : n;
    const int last = n < 0 ? Map::presetSwitchCount - 1 : n;
    for (int p = first; p <= last && p < Map::presetSwitchCount && ! exiting(); ++p)
    {
        // A fresh record for each switch keeps the values of the one before from showing up in a
        // switch that could not be read. The record is added either way, so when all are copied,
        // record 0 belongs to switch 0, record 1 to switch 1 and so on.
        switchInTransit = KpSwitchAssignment();
        if (! readPresetSwitchFunction (p, true, switchInTransit.tap) || ! readPresetSwitchFunction (p, false, switchInTransit.hold))
            result.fail ("Per-preset switch " + juce::String (p + 1) + " could not be read.");
        switchClipboard.add (switchInTransit);
    }
    return result;
}

DeviceJobResult DeviceJobs::pastePresetSwitches (int n)
{
    DeviceJobResult result;
    io.setProgressText ("Pasting switch...");
    // A negative or unknown number starts at switch 0, which puts a copy of all switches back in
    // the places they came from. Records that would land past the last switch are dropped.
    int t = Map::isPresetSwitch (n) ? n : 0;
    for (int i = 0; i < switchClipboard.size() && t < Map::presetSwitchCount && ! exiting(); ++i, ++t)
    {
        const auto a = switchClipboard.get (i);
        // Both halves are written before either result is tested, so a refused tap half does not
        // keep the hold half from being sent.
        const bool tapOk = writePresetSwitchFunction (t, true, a.tap);
        const bool holdOk = writePresetSwitchFunction (t, false, a.hold);
        if (! tapOk || ! holdOk)
            result.fail ("Per-preset switch " + juce::String (t + 1) + " was not all written.");
    }
    return result;
}

DeviceJobResult DeviceJobs::clearPresetSwitches (int n)
{
    DeviceJobResult result;
    const int first = n < 0 ? 0 : n;
    const int last = n < 0 ? Map::presetSwitchCount - 1 : n;
    for (int p = first; p <= last && p < Map::presetSwitchCount && ! exiting(); ++p)
        if (! clearPresetSwitch (p))
            result.fail ("Per-preset switch " + juce::String (p + 1) + " was not all cleared.");
    return result;
}

//==============================================================================
// Global blocks and the batch set

DeviceJobResult DeviceJobs::unlinkGlobalBlocks()
{
    DeviceJobResult result;
    DeviceStatus status;
    if (! io.pollStatus (false, status))
    {
        result.fail ("The unit's status could not be read, so no block was unlinked.");
        return result;
    }
    for (int i = 0; i < DeviceStatus::gridPositions && ! exiting(); ++i)
    {
        const int id = status.getGridBlock (i);
        // An id of 0 marks a grid position with no block to ask about.
        if (id == 0)
            continue;
        TrevCommand r;
        if (! succeeds (model (trevGetGlobalLink), id, 0, 0, &r))
        {
            result.fail ("The global link of " + blockName (id) + " could not be read; it and the blocks after it were not unlinked.");
            break;
        }
        // The reply value is read as signed: 0xFFFFFFFF is -1 and means no link, so no request is
        // sent, while 0 or above is a link to be removed.
        if ((juce::int32) r.value >= 0 && ! succeeds (model (trevSetGlobalLink), id, 0, 0))
        {
            result.fail (blockName (id) + " and the blocks after it were not unlinked.");
            break;
        }
    }
    return result;
}

DeviceJobResult DeviceJobs::batchSetParameter()
{
    DeviceJobResult result;
    if (batchPresets.empty())
        return result;
    const int block = batchChange.blockId;
    DeviceStatus status;
    if (! io.pollStatus (false, status))
    {
        result.fail ("The unit's status could not be read, so no preset was changed.");
        return result;
    }
    // Noted before the first preset change, because the unit's later status would describe the
    // preset being updated rather than the user's.
    const int startPreset = status.getPresetNumber();
    const int startScene = status.readInt32 (8);
    BlockState state;
    if (! readBlockState (block, state))
    {
        result.fail ("The state of " + blockName ((int) block) + " could not be read, so no preset was changed.");
        return result;
    }
    // Read once, from the preset loaded at the start, and used for every preset in the list. The
    // limits keep an odd reply from making the channel loop run backwards or very long.
    const int channelCount = juce::jlimit (0, 64, state.getChannelCount());
    const int total = (int) batchPresets.size();
    const int offset = io.getPresetNumberOffset();
    bool moved = false;
    bool ok = true;
    for (int i = 0; i < total; ++i)
    {
        const int p = batchPresets[(size_t) i];
        io.setProgressText ("Updating preset " + juce::String (p + offset).paddedLeft ('0', 3) + " (" + juce::String (i + 1)
                            + " of " + juce::String (total) + ")...");
        // After a failure or an exit the loop goes on just to count the presets left out. With
        // five presets and a failure at the third, failures ends at 1 + 2 = 3, while firstError
        // keeps the sentence about the third.
        if (! ok || exiting())
        {
            ++result.failures;   // not reached
            continue;
        }
        // Set before the load is tried, because a load that reports failure may still have changed
        // the preset on the unit.
        moved = true;
        int remembered = 0;
        juce::String failed;
        if (! changePreset (p))
            failed = "could not be loaded";
        else if (! getBlockChannel (block, remembered))
            failed = "could not be read";
        else
        {
            // A set the unit refused did not happen: it is not saved as done.
            const auto set = [&]
            {
                return succeeds ((juce::uint32) batchChange.commandId, block, batchChange.parameterId,
                                 floatBits (batchChange.value));
            };
            bool channelChanged = false;
            // With batchChannel -1 and four channels the loop below visits 0 to 3; with
            // batchChannel 2 it runs once, for 2. Each turn selects the channel before the set,
            // which acts on the channel in use.
            if (batchChannel < 0 && channelCount <= 0)
            {
                // A block without channels takes the value once.
                if (! set())
                    failed = "was not changed";
            }
            else
                for (int c = (batchChannel < 0 ? 0 : batchChannel); c < (batchChannel < 0 ? channelCount : batchChannel + 1); ++c)
                {
                    channelChanged = true;
                    if (! setBlockChannel (block, c) || ! set())
                    {
                        failed = "was not changed in every channel";
                        break;
                    }
                }
            // The channel is put back before the save, so the stored preset keeps the channel it
            // had. The request comes ahead of the failed test and is marked as restoring, so it is
            // also sent after a refused set or during an exit; an earlier reason is not
            // overwritten.
            if (channelChanged && ! setBlockChannel (block, remembered, true) && failed.isEmpty())
                failed = "did not get its channel back";
            // A preset with any failure is never saved, so its stored version stays as it was.
            if (failed.isEmpty() && ! savePreset (p))
                failed = "was not saved";
        }
        if (failed.isNotEmpty())
        {
            ok = false;
            result.fail ("Preset " + juce::String (p + offset) + " " + failed + "; the presets after it were not changed.");
        }
    }
    // The user's preset and scene come back on every way out.
    if (moved)
    {
        // The preset comes first, since loading it can change the scene, and the scene is asked
        // for only when the preset is back. Both are sent as restoring, which gets them through
        // while the thread is exiting.
        if (! changePreset (startPreset, true))
            result.fail ("The unit could not be returned to preset " + juce::String (startPreset + offset) + ".");
        else if (! changeScene (startScene, true))
            result.fail ("The unit could not be returned to scene " + juce::String (startScene + 1) + ".");
    }
    return result;
}
