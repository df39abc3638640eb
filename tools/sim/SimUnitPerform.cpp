#include "sim/SimulatedUnit.h"

#include "sim/SimParameterDefinitions.h"
#include "sim/SimUnitSupport.h"

#include "model/vocabulary/BlockVocabulary.h"

/*  The performance slots: ten per preset (block 201) and ten global (block
    1, from 8295). For slot s the kind is id s, the block 10 + s, the
    parameter 20 + s, the first name 16 character codes from 30 + 16s and the
    second 16 from 190 + 16s (each counted from the group's first id).
*/
namespace sim
{
using namespace unit;

namespace
{
constexpr int slotCount = 10, nameLength = 16, globalBase = 8295, firstName = 30, slotIds = 350;
constexpr int deviceNameFirst = 1334, deviceNameLast = 1365;

int baseOf (int block) noexcept { return block == ID_GLOBAL ? globalBase : 0; }

bool isSlotBlock (int block) noexcept { return block == ID_PERFORMANCE || block == ID_GLOBAL; }

/** The slot an id of the group belongs to, -1 for none. */
int slotOfId (int block, int parameter) noexcept
{
    const int id = parameter - baseOf (block);
    if (! isSlotBlock (block) || id < 0 || id >= slotIds)
        return -1;
    if (id < firstName)
        return id % slotCount;
    return ((id - firstName) / nameLength) % slotCount;
}

/** True for the first id of a name run. */
bool isNameStart (int block, int parameter) noexcept
{
    const int id = parameter - baseOf (block);
    return isSlotBlock (block) && id >= firstName && id < slotIds && (id - firstName) % nameLength == 0;
}
} // namespace

bool SimulatedUnit::answerPerformCommand (CommandExchange& x)
{
    auto& [q, r, entry, block, parameter] = x;

    if (q.command == TREV_SET_PARAM_VALUE && performRefusal.count > 0 && block == performRefusal.block
        && slotOfId (block, parameter) == performRefusal.slot)
    {
        --performRefusal.count;
        x.refuse (performRefusal.status, "performance slot set refused by fault knob");
        entry.byFaultKnob = true;
        return true;
    }

    // The query of a name's first id answers the whole name.
    if (q.command == TREV_GET_PARAM_TEXT && isNameStart (block, parameter))
    {
        const auto* d = SimParameterDefinitions::get().find (block, parameter);
        if (d == nullptr)
            return false;
        const int channel = channelOf (block);
        juce::String name;
        for (int c = 0; c < nameLength; ++c)
        {
            const auto code = (int) valueOf (block, channel, parameter + c);
            if (code <= 0)
                break;
            name += juce::String::charToString ((juce::juce_wchar) juce::jlimit (1, 0x10FFFF, code));
        }
        r.value = floatBits (d->toNormalised (valueOf (block, channel, parameter)));
        setPayloadText (r, name);
        return true;
    }

    // Command 0 on a parameter that a slot holds: the unit takes note of the
    // control and answers with success (not the legacy refresh of old
    // firmware, nor the device name's command on the Global block).
    if (q.command == 0 && firmwareFrom (1, 4)
        && ! (block == ID_GLOBAL && parameter >= deviceNameFirst && parameter <= deviceNameLast))
        for (int group : { (int) ID_PERFORMANCE, (int) ID_GLOBAL })
            for (int s = 0; s < slotCount; ++s)
            {
                const int base = baseOf (group), channel = channelOf (group);
                if ((int) valueOf (group, channel, base + 10 + s) == block
                    && (int) valueOf (group, channel, base + 20 + s) == parameter)
                {
                    entry.note = juce::String ("performance control of ") + (group == ID_GLOBAL ? "global" : "per-preset")
                                 + " slot " + juce::String (s) + " noted";
                    return true;
                }
            }
    return false;
}

void SimulatedUnit::refusePerformSlotSets (bool global, int slot, int count, int status)
{
    const std::lock_guard<std::mutex> lock (stateLock);
    performRefusal = { global ? (int) ID_GLOBAL : (int) ID_PERFORMANCE, slot, juce::jmax (0, count), status };
}
} // namespace sim
