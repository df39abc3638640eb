/*
 * Answers the simulator's commands on parameter values, graphs, modifiers and block state. Each
 * command method takes a CommandExchange, writes its reply or refusal there, and returns true once
 * it has dealt with the command, even by refusing it; false means the command is not its own. A
 * parameter edit looks up the definition, checks and clamps the value, then ends in
 * storeEditedValue, which stores it under the block's current channel, marks the preset edited
 * where that applies and fills the reply. Modifier attachments live in the edited preset, while
 * bypass and channel are kept per block and scene.
 */
#include "sim/SimulatedUnit.h"

#include "sim/SimFootController.h"
#include "sim/SimParameterDefinitions.h"
#include "sim/SimUnitSupport.h"

#include "model/vocabulary/BlockVocabulary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace sim
{
using namespace unit;

namespace
{
// findDefinition compares this with a block's effect type to pick out the blocks whose note names
// depend on a tonic.
constexpr int pitchType = 23;
}

// The reply carries the value twice: normalised in the value field and as display text in the
// payload. The song name and foot controller calls get the exchange only after both are in place.
void SimulatedUnit::replyWithValue (CommandExchange& x, const SimParameterDefinition& d, float v) const
{
    x.r.value = floatBits (d.toNormalised (v));
    // The unit's name is the text of its name setting.
    setPayloadText (x.r, x.block == ID_GLOBAL && x.parameter == globalDeviceNameParameter ? deviceName : d.displayText (v));
    if (x.block == ID_GLOBAL)
        replyWithSongName (x);
    replyWithFootControllerText (x);
}

// Returns a size without direction; answerParameterStep adds the sign. A continuous range of -80
// to 20 gives a step of 1.0, or 0.1 finely, while a list or whole number moves by 1 even when a
// fine step is asked for.
float SimulatedUnit::stepOf (const SimParameterDefinition& d, bool fine) noexcept
{
    // Lists and whole numbers step by one entry either way; a continuous
    // control by a hundredth of its range, or a thousandth finely.
    if (d.kind != SimParameterDefinition::kindContinuous || d.hasValueStrings())
        return 1.0f;
    const float range = std::abs (d.maximum - d.minimum);
    return range / (fine ? 1000.0f : 100.0f);
}

// Returns the reason for refusing the value, or nullptr when it may be used. A plain value outside
// the range is no reason here, because answerParameterSet clamps it. A list is stricter: with five
// entries 4 passes, while 4.5, 5 and -1 are refused.
const char* SimulatedUnit::refusalOfSet (const SimParameterDefinition& d, int command, float given) noexcept
{
    // This test has to come before the 0..1 test: every ordered comparison with NaN is false, so a
    // NaN would pass that one.
    if (! std::isfinite (given))
        return "value is not a number";
    if (command == TREV_SET_PARAM_NORMALISED && (given < 0.0f || given > 1.0f))
        return "normalised value outside 0..1";
    if (command == TREV_SET_PARAM_VALUE && d.hasValueStrings()
        && (given != std::floor (given) || given < 0.0f || given >= (float) d.valueStrings.size()))
        return "no entry of the list at that index";
    return nullptr;
}

// The common end of set, step and reset. The value must already be clamped, as it is stored
// unchecked. The note is overwritten, so a caller with something to add must append it afterwards.
void SimulatedUnit::storeEditedValue (CommandExchange& x, const SimParameterDefinition& d, float v, const char* what)
{
    setValue (x.block, channelOf (x.block), x.parameter, v);
    // Global and foot-controller settings live outside the preset.
    if (x.block != ID_GLOBAL && x.block != ID_FOOTCONTROLLER)
        markEdited();
    replyWithValue (x, d, v);
    x.entry.note = what + d.displayText (v);
}

/** Parameter values, definitions and value strings. */
bool SimulatedUnit::answerParameterCommand (CommandExchange& x)
{
    auto& r = x.r;

    switch (x.q.command)
    {
        case TREV_SET_PARAM_VALUE:
        case TREV_SET_PARAM_14:
        case TREV_SET_PARAM_NORMALISED: answerParameterSet (x); return true;

        case TREV_SET_PARAM_10: case TREV_SET_PARAM_11:
        case TREV_SET_PARAM_12: case TREV_SET_PARAM_13: answerParameterStep (x); return true;

        case TREV_SET_PARAM_16: answerParameterExecute (x); return true;
        case TREV_CLEAR_PARAM: answerParameterReset (x); return true;

        case TREV_GET_PARAM_FLOAT:
        case TREV_GET_PARAM_TEXT:
        case TREV_GET_PARAM_VALUE: answerParameterGet (x); return true;

        case TREV_GET_PARAM_STRINGS: answerParameterDefinition (x); return true;
        case TREV_GET_BLOCK_STRING: answerValueString (x); return true;

        case TREV_GET_GRAPH_VALUE:
        case TREV_GET_GRAPH_DATA: answerGraph (x); return true;

        case TREV_QUERY_STRIP_VALUE:
            // The CPU warning threshold, a fraction of full load.
            r.value = floatBits (cpuThreshold);
            return true;

        case cpuLimitStateCommand:
            // Non-zero while the preset exceeds the CPU limit and the audio is muted.
            r.value = (juce::uint32) cpuLimitState;
            return true;

        default:
            return false;
    }
}

// The caller does not own the result, and its lifetime depends on the branch. The plain Cab
// entries are static, but a pitch note's definition lives in pitchNoteDefinition and is replaced
// by the next pitch note lookup, so such a pointer must not be kept across calls. The result can
// be null.
const SimParameterDefinition* SimulatedUnit::findDefinition (int block, int parameter) const
{
    // The Cab block's Velkor types name their cabinets from firmware 7; before
    // it they are plain numbers without value texts.
    if (effectTypeOfBlock (block) == EFFECT_TYPE_CAB && parameter >= 85 && parameter <= 88 && ! firmwareFrom (7, 0))
    {
        // Built once, on the first call that needs it, so the addresses handed out below stay
        // valid.
        static const auto plain = []
        {
            std::array<SimParameterDefinition, 4> list;
            for (int i = 0; i < 4; ++i)
            {
                // The index is the id less 85, which the return below relies on: parameter 87
                // picks entry 2.
                list[(size_t) i].id = 85 + i;
                list[(size_t) i].kind = SimParameterDefinition::kindInteger;
                list[(size_t) i].maximum = 127.0f;
            }
            return list;
        }();
        return &plain[(size_t) (parameter - 85)];
    }
    // A custom note of the Pitch block is named from the tonic the block
    // holds on its channel: value n is the note n semitones above it.
    if (effectTypeOfBlock (block) == pitchType && parameter >= SimParameterDefinitions::firstPitchNote
        && parameter <= SimParameterDefinitions::lastPitchNote)
        if (const auto* d = SimParameterDefinitions::get().find (block, parameter))
        {
            // The tonic is read afresh at each lookup, so the names follow a change of tonic or
            // channel.
            const auto tonic = valueOf (block, channelOf (block), SimParameterDefinitions::pitchTonic);
            // The names go into a copy because the table entry is shared and does not depend on a
            // block's tonic. Assigning the new copy frees the previous one.
            pitchNoteDefinition = std::make_unique<SimParameterDefinition> (*d);
            pitchNoteDefinition->valueStrings = SimParameterDefinitions::pitchNotesFrom ((int) std::lround (tonic));
            return pitchNoteDefinition.get();
        }
    return SimParameterDefinitions::get().find (block, parameter);
}

// A null result means the refusal is already written, so callers just return. With namesTheBlock
// an unknown block is reported as an invalid effect id; without it, as answerParameterReset asks,
// the same case counts as an invalid parameter.
const SimParameterDefinition* SimulatedUnit::definitionOrRefusal (CommandExchange& x, bool namesTheBlock)
{
    const auto* d = definitionOf (x.block, x.parameter);
    if (d == nullptr)
        x.refuse (namesTheBlock && ! isKnownBlock (x.block) ? RESULT_INVALID_EFFECT_ID : RESULT_INVALID_PARAMETER_ID,
                  "unknown parameter");
    return d;
}

void SimulatedUnit::answerParameterSet (CommandExchange& x)
{
    const auto& q = x.q;
    const auto* d = definitionOrRefusal (x, true);
    if (d == nullptr)
        return;
    // The value field is an integer that carries the bit pattern of a float, so it must be
    // reinterpreted, not converted.
    const auto given = bitsFloat (q.value);
    if (const auto* why = refusalOfSet (*d, q.command, given))
    {
        x.refuse (RESULT_BAD_ARGUMENT, why);
        return;
    }
    // A normalised value is mapped to the parameter's range here and skips the gain conversion
    // below. That one turns a factor of 2.0 into about 6.02 dB and 0.5 into about -6.02; zero or
    // less becomes the minimum, since log10 gives no finite result there.
    auto meant = q.command == TREV_SET_PARAM_NORMALISED ? d->fromNormalised (given) : given;
    // Before 12.00 the unit takes a level in dB as its gain factor.
    if (q.command == TREV_SET_PARAM_VALUE && d->units == 1 && ! firmwareFrom (12, 0))
        meant = given > 0.0f ? 20.0f * std::log10 (given) : d->minimum;
    // The unit clamps a value outside the range and takes it; the log says so,
    // since the editor had no business sending it.
    const auto v = d->clamp (meant);
    // The comparison follows the conversion, so a gain factor is judged by its level: where the
    // maximum is 20 dB, a factor of 100 means 40 dB, is stored as 20 and is marked out of range.
    x.entry.outOfRange = v != meant;
    storeEditedValue (x, *d, v, "set to ");
    if (x.entry.outOfRange)
        x.entry.note << " (clamped from " << juce::String (meant) << ")";
}

void SimulatedUnit::answerParameterStep (CommandExchange& x)
{
    // A step moves the value from where it is; the value sent with it is
    // not read.
    const auto* d = definitionOrRefusal (x, true);
    if (d == nullptr)
        return;
    const auto command = x.q.command;
    // Commands 10 and 11 are the coarse steps up and down, 12 and 13 the fine ones.
    const bool up = command == TREV_SET_PARAM_10 || command == TREV_SET_PARAM_12;
    const bool fine = command == TREV_SET_PARAM_12 || command == TREV_SET_PARAM_13;
    const float step = stepOf (*d, fine);
    // A step past the end stops there instead of wrapping: with a range of 0 to 10, a coarse step
    // up from 9.95 gives 10.05 and is clamped to 10. The store below runs even if the value did
    // not change, so a preset is then marked edited too.
    const auto v = d->clamp (valueOf (x.block, channelOf (x.block), x.parameter) + (up ? step : -step));
    storeEditedValue (x, *d, v, up ? "stepped up to " : "stepped down to ");
}

void SimulatedUnit::answerParameterExecute (CommandExchange& x)
{
    // An execute control runs its action; its stored value does not move.
    const auto* d = definitionOrRefusal (x, true);
    if (d == nullptr)
        return;
    // Only the reply is filled. Going through storeEditedValue would write the value and mark the
    // preset edited.
    replyWithValue (x, *d, valueOf (x.block, channelOf (x.block), x.parameter));
    x.entry.note = "executed";
}

void SimulatedUnit::answerParameterReset (CommandExchange& x)
{
    // Senders differ on the value that goes with a reset (0.0 or 1.0); the
    // unit takes either, and refuses anything else.
    const auto* d = definitionOrRefusal (x, false);
    if (d == nullptr)
        return;
    // NaN differs from both accepted numbers, so the comparison below refuses it without a
    // separate test.
    const auto given = bitsFloat (x.q.value);
    if (given != 0.0f && given != 1.0f)
    {
        x.refuse (RESULT_BAD_ARGUMENT, "reset takes 0.0 or 1.0");
        return;
    }
    // Only the value on the block's current channel is reset; the reply is the same as for a set.
    storeEditedValue (x, *d, d->clamp (d->defaultValue), "reset to ");
}

// The three queries encode the value differently. FLOAT sends the normalised value as float bits,
// VALUE the real value rounded to a whole number, and TEXT the normalised value along with its
// display text. The cast through int32 keeps negative numbers in two's complement: -12.6 rounds to
// -13 and is sent as 0xFFFFFFF3.
void SimulatedUnit::answerParameterGet (CommandExchange& x)
{
    const auto* d = definitionOrRefusal (x, true);
    if (d == nullptr)
        return;
    const auto v = valueOf (x.block, channelOf (x.block), x.parameter);
    if (x.q.command == TREV_GET_PARAM_FLOAT)
        x.r.value = floatBits (d->toNormalised (v));
    else if (x.q.command == TREV_GET_PARAM_VALUE)
        x.r.value = (juce::uint32) (juce::int32) std::lround (v);
    else
        replyWithValue (x, *d, v);
}

void SimulatedUnit::answerParameterDefinition (CommandExchange& x)
{
    const auto* d = definitionOrRefusal (x, true);
    if (d == nullptr)
        return;
    // The payload has to carry the id that was asked for. It is set on a copy, as the definition
    // itself is shared and const.
    auto copy = *d;
    copy.id = x.parameter;
    const auto payload = copy.definitionPayload();
    std::memcpy (x.r.payload, payload.data(), payload.size());
    x.r.length = (juce::int32) payload.size();
}

void SimulatedUnit::answerValueString (CommandExchange& x)
{
    const auto* d = definitionOf (x.block, x.parameter);
    // A value above 0x7FFFFFFF becomes negative here and is caught by the lower bound below.
    const auto index = (int) x.q.value;
    if (d == nullptr || ! d->hasValueStrings())
    {
        x.refuse (RESULT_INVALID_PARAMETER_ID, "no value strings");
        return;
    }
    if (index < 0 || index >= (int) d->valueStrings.size())
    {
        x.refuse (RESULT_BAD_ARGUMENT, "no such value string");
        return;
    }
    const auto& text = d->valueStrings[(size_t) index];
    // The reply is as long as the text, up to 32 bytes, and counts no closing zero: 5 characters
    // give a length of 5, 40 give 32.
    juce::uint8 bytes[32] {};
    putName (bytes, juce::jmin (32, text.length()), text);
    std::memcpy (x.r.payload, bytes, (size_t) juce::jmin (32, text.length()));
    x.r.length = juce::jmin (32, text.length());
}

void SimulatedUnit::answerGraph (CommandExchange& x)
{
    const auto block = x.block;
    const auto parameter = x.parameter;
    if (! isKnownBlock (block) || parameter > 3)
    {
        x.refuse (isKnownBlock (block) ? RESULT_INVALID_PARAMETER_ID : RESULT_INVALID_EFFECT_ID, "no such trace");
        return;
    }
    // Looked up with find, so that a query adds no entry to graphs. A block that has no curve yet
    // answers with a default one instead of a refusal.
    const auto it = graphs.find (std::make_pair (block, parameter));
    const GraphCurve curve = it != graphs.end() ? it->second : GraphCurve {};
    // The serial can be asked for alone, without transferring the points.
    if (x.q.command == TREV_GET_GRAPH_VALUE)
        x.r.value = (juce::uint32) curve.serial;
    else
    {
        std::memcpy (x.r.payload, curve.points.data(), sizeof (curve.points));
        x.r.length = (juce::int32) sizeof (curve.points);
    }
}

// The minor number counts only when the majors are equal, and it is compared as a whole number:
// 1.04 is passed as (1, 4), and 1.10 is later than that.
bool SimulatedUnit::firmwareFrom (int major, int minor) const noexcept
{
    return identity.firmwareMajor > major || (identity.firmwareMajor == major && identity.firmwareMinor >= minor);
}

/** The block refresh: from 1.04 command 86 (parameter 16301 from 5.04, 10001
    before), below 1.04 command 0 with 10001. The unit does not answer the
    request itself; it sends the block's values as value-with-text replies. */
bool SimulatedUnit::answerGraphRefreshCommand (CommandExchange& x)
{
    // These names refer to the exchange's own members, so writing to r changes the reply. They are
    // bound by position: reordering the members of CommandExchange would silently shift them.
    auto& [q, r, entry, block, parameter] = x;
    if (q.command == 131)
    {
        // The per-block change counter, reported from 1.07.
        if (! firmwareFrom (1, 7))
            return false;
        if (! isKnownBlock (block))
        {
            x.refuse (RESULT_INVALID_EFFECT_ID, "unknown block");
            return true;
        }
        // The count starts at 1 (loading the preset is the first change): 0
        // would tell the editor the counter was reset.
        const auto it = blockSetCounts.find (block);
        // A block without an entry reports 1, and one with three counted changes reports 4.
        r.value = (juce::uint32) (1 + (it != blockSetCounts.end() ? it->second : 0));
        return true;
    }
    // The two forms exclude each other by firmware, so a command 0 from 1.04 on is left unanswered
    // here and the method returns false.
    const bool hook = q.command == TREV_BLOCK_HOOK && firmwareFrom (1, 4);
    const bool legacy = q.command == 0 && ! firmwareFrom (1, 4);
    if (! hook && ! legacy)
        return false;
    // With the hook, 5.03 still expects 10001 and 5.04 expects 16301; the legacy form always
    // expects 10001.
    const int expected = hook && firmwareFrom (5, 4) ? 16301 : 10001;
    if (parameter != expected)
    {
        x.refuse (RESULT_INVALID_PARAMETER_ID, "refresh expects parameter " + juce::String (expected));
        return true;
    }
    if (! isKnownBlock (block) || isShuntId (block) || block == ID_GLOBAL)
    {
        x.refuse (RESULT_INVALID_EFFECT_ID, "no values to send");
        return true;
    }
    // Set only after all the checks have passed, so a refusal above leaves the flag alone.
    commandNoReply = true;
    const auto& defs = SimParameterDefinitions::get();
    const int channel = channelOf (block);
    for (const auto& d : defs.ofType (effectTypeOfBlock (block)))
    {
        // Every parameter gets a fresh command, so nothing of the previous text is carried into
        // the next frame.
        TrevCommand push;
        push.command = TREV_GET_PARAM_TEXT;
        push.block = (juce::uint32) block;
        push.parameter = (juce::uint32) d.id;
        const auto v = valueOf (block, channel, d.id);
        push.value = floatBits (d.toNormalised (v));
        const auto* named = definitionOf (block, d.id); // what the unit names it now
        // Only the text uses the definition looked up for this block; the id and the normalised
        // value come from the table entry, which also supplies the text if the lookup finds
        // nothing.
        setPayloadText (push, (named != nullptr ? *named : d).displayText (v));
        commandPushed.push_back (commandFrame (push));
    }
    entry.note = "pushed " + juce::String ((int) commandPushed.size()) + " values";
    return true;
}

/** Modifiers: the modifier block attached to a parameter of the edited preset. */
bool SimulatedUnit::answerModifierCommand (CommandExchange& x)
{
    auto& [q, r, entry, block, parameter] = x;

    switch (q.command)
    {
        case TREV_GET_MODIFIER:
        case TREV_SET_MODIFIER:
        {
            // The modifier block attached to a parameter (0 none); setting one
            // attaches the first free modifier block, kept with the preset.
            if (! isKnownBlock (block) || effectTypeOfBlock (block) == EFFECT_TYPE_MODIFIER)
            {
                x.refuse (RESULT_INVALID_EFFECT_ID, "no modifiable block");
                return true;
            }
            if (definitionOf (block, parameter) == nullptr)
            {
                x.refuse (RESULT_INVALID_PARAMETER_ID, "unknown parameter");
                return true;
            }
            // The key holds no channel, so an attachment applies to the parameter whichever
            // channel is selected. Setting a modifier where one is attached returns the existing
            // one and does not mark the preset edited.
            const auto key = std::make_pair (block, parameter);
            const auto it = edited.modifiers.find (key);
            if (it != edited.modifiers.end())
                r.value = (juce::uint32) it->second;
            else if (q.command == TREV_GET_MODIFIER)
                r.value = 0;
            else
            {
                // Zero stands for none found, and the loop ends as soon as it changes. The lowest
                // unused id wins: if the first and third modifiers are taken, the second is
                // chosen.
                int free = 0;
                for (int m = ID_MODIFIER1; m < ID_MODIFIER1 + modifierBlockCount && free == 0; ++m)
                    if (std::none_of (edited.modifiers.begin(), edited.modifiers.end(),
                                      [m] (const auto& e) { return e.second == m; }))
                        free = m;
                if (free == 0)
                {
                    x.refuse (RESULT_NO_MODIFIERS_LEFT, "no modifier left");
                    return true;
                }
                edited.modifiers[key] = free;
                r.value = (juce::uint32) free;
                markEdited();
                entry.note = "modifier " + juce::String (free) + " attached";
            }
            return true;
        }

        case TREV_REMOVE_MODIFIER:
        {
            // The block names the modifier itself; it lets go of whatever it drove.
            const int modifier = block;
            if (modifier < ID_MODIFIER1 || modifier >= ID_MODIFIER1 + modifierBlockCount)
            {
                x.refuse (RESULT_INVALID_EFFECT_ID, "no modifier block");
                return true;
            }
            // The size before and after tells whether anything was attached. In the loop erase
            // already returns the following iterator, so advancing again would skip an entry.
            const auto before = edited.modifiers.size();
            for (auto it = edited.modifiers.begin(); it != edited.modifiers.end();)
                it = it->second == modifier ? edited.modifiers.erase (it) : std::next (it);
            if (edited.modifiers.size() == before)
            {
                x.refuse (RESULT_BAD_ARGUMENT, "modifier not attached");
                return true;
            }
            r.value = (juce::uint32) modifier;
            markEdited();
            entry.note = "modifier " + juce::String (modifier) + " removed";
            return true;
        }

        default:
            return false;
    }
}

/** Block state, bypass, channels, reset and global links. */
bool SimulatedUnit::answerBlockCommand (CommandExchange& x)
{
    auto& [q, r, entry, block, parameter] = x;

    if (q.command == TREV_SET_GLOBAL_LINK || q.command == TREV_GET_GLOBAL_LINK)
    {
        if (! isKnownBlock (block) || block == ID_GLOBAL)
        {
            x.refuse (RESULT_INVALID_EFFECT_ID, "unknown block");
            return true;
        }
        // Indexing creates the entry if the block has none, which is why unknown blocks have to be
        // refused first.
        auto& b = blocks[block];
        if (q.command == TREV_SET_GLOBAL_LINK)
        {
            // The parameter names the global block (1..8, 0 unlinks); the
            // value says what to do with it: 0 link, 1 load its settings,
            // 2 both. The settings of the global blocks are not modelled, so
            // a load changes no value here.
            const int global = parameter, mode = (int) (juce::int32) q.value;
            // Zero goes only with mode 0, as there is no block 0 to load from. Parameter 3 with
            // value 2 links to block 3, while value 1 leaves the present link as it is.
            if (global < 0 || global > globalBlockCount || mode < 0 || mode > 2 || (global == 0 && mode != 0))
            {
                x.refuse (RESULT_BAD_ARGUMENT, "no such global block action");
                return true;
            }
            if (global == 0)
            {
                b.globalLink = 0;
                entry.note = "unlinked";
            }
            else
            {
                if (mode != 1)
                    b.globalLink = global;
                entry.note = juce::String (mode == 0 ? "linked to G" : mode == 1 ? "loaded from G" : "linked to and loaded from G")
                             + juce::String (global);
            }
            markEdited();
        }
        // Set and get share this reply, so a set reports the link as it stands afterwards.
        r.value = (juce::uint32) b.globalLink;
        return true;
    }

    switch (q.command)
    {
        case TREV_GET_BLOCK_DATA:
        {
            if (! isKnownBlock (block))
            {
                x.refuse (RESULT_INVALID_EFFECT_ID, "unknown block");
                return true;
            }
            const auto state = blockStateLocked (block);
            std::memcpy (r.payload, state.data(), state.size());
            r.length = (juce::int32) state.size();
            return true;
        }

        case TREV_SET_BYPASS:
        case TREV_CHANGE_BYPASS:
        {
            if (! isKnownBlock (block))
            {
                x.refuse (RESULT_INVALID_EFFECT_ID, "unknown block");
                return true;
            }
            // Bypass is kept per scene, and only the current scene's state changes. A toggle
            // ignores the value sent; a set takes any non-zero value as bypassed.
            auto& bypassed = blocks[block].bypassed[(size_t) currentScene];
            bypassed = q.command == TREV_CHANGE_BYPASS ? ! bypassed : q.value != 0;
            r.value = bypassed ? 1u : 0u;
            markEdited();
            entry.note = bypassed ? "bypassed" : "engaged";
            return true;
        }

        case TREV_SET_CHANNEL:
        {
            if (! isKnownBlock (block))
            {
                x.refuse (RESULT_INVALID_EFFECT_ID, "unknown block");
                return true;
            }
            // The comparison is unsigned, so a negative number sent as a channel is very large and
            // is refused. A block with four channels takes 0 to 3; jmax lets one with a count of 0
            // still take channel 0.
            if (q.value >= (juce::uint32) juce::jmax (1, channelCountOf (block)))
            {
                x.refuse (RESULT_BAD_ARGUMENT, "no such channel");
                return true;
            }
            blocks[block].channel[(size_t) currentScene] = (int) q.value;
            markEdited();
            entry.note = "channel " + juce::String ((int) q.value);
            return true;
        }

        case TREV_GET_CHANNEL:
            if (! isKnownBlock (block))
                x.refuse (RESULT_INVALID_EFFECT_ID, "unknown block");
            else
                r.value = (juce::uint32) channelOf (block);
            return true;

        case TREV_RESET_BLOCK:
        {
            // A status of 0 means the block may be reset; any other is passed on as the reason for
            // refusal.
            if (const auto status = routing.checkReset (block); status != 0)
            {
                x.refuse (status, "nothing to reset");
                return true;
            }
            const auto channel = channelOf (block);
            // A key holds the block from bit 32 up and the channel in bits 16 to 31. The low 16
            // bits are not compared, so all entries of the block's current channel go, while its
            // other channels keep theirs.
            for (auto it = values.begin(); it != values.end();)
                it = (it->first >> 32) == (juce::uint64) block && (int) ((it->first >> 16) & 0xFFFF) == channel
                         ? values.erase (it) : std::next (it);
            markEdited();
            return true;
        }

        default:
            return false;
    }
}

} // namespace sim
