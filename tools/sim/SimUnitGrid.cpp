#include "sim/SimulatedUnit.h"

#include "sim/SimParameterDefinitions.h"
#include "sim/SimUnitSupport.h"

#include "device/link/messages/DeviceMessages.h"
#include "model/vocabulary/BlockVocabulary.h"


namespace sim
{
using namespace unit;

/** The routing grid: the selected position, placing, removing and connecting blocks. */
bool SimulatedUnit::answerGridCommand (CommandExchange& x)
{
    const auto& q = x.q;
    auto& r = x.r;
    auto& entry = x.entry;
    const auto block = x.block;
    const auto refuse = [&x] (int status, const juce::String& why) { x.refuse (status, why); };

    switch (q.command)
    {
        case TREV_SET_GRID_POSITION:
            if (q.value >= (juce::uint32) gridCells)
                refuse (RESULT_BAD_GRID_POSITION, "no such grid position");
            else
                selectedGridPosition = (int) q.value;
            return true;

        case TREV_INSERT_BLOCK:
            if (! isKnownBlock (block) || effectTypeOfBlock (block) == EFFECT_TYPE_SHUNT || ! isBlockInstanceAvailable (block))
                refuse (RESULT_INVALID_EFFECT_ID, "unknown block");
            else if (findGridPosition (edited.grid, block) >= 0)
                refuse (RESULT_EFFECT_NOT_ROUTABLE, "already placed");
            else
            {
                edited.grid[(size_t) selectedGridPosition] = { (juce::uint16) block, 0 };
                markEdited();
                entry.note = "inserted at " + juce::String (selectedGridPosition);
            }
            return true;

        case TREV_DELETE_BLOCK:
            edited.grid[(size_t) selectedGridPosition] = {};
            markEdited();
            return true;

        case TREV_CONNECT_BLOCKS:
        {
            if (q.length < 2 || q.payload[0] >= gridCells || q.payload[1] >= gridCells)
            {
                refuse (RESULT_BAD_GRID_POSITION, "bad grid positions");
                return true;
            }
            const int from = juce::jmin (q.payload[0], q.payload[1]), to = juce::jmax (q.payload[0], q.payload[1]);
            if (to / 4 != from / 4 + 1)
            {
                refuse (RESULT_BAD_GRID_POSITION, "not neighbouring columns");
                return true;
            }
            auto& mask = edited.grid[(size_t) to].connectionMask;
            const auto bit = (juce::uint16) (1u << (from % 4));
            mask = q.value == 2 ? (juce::uint16) (mask & ~bit) : (juce::uint16) (mask | bit);
            markEdited();
            return true;
        }

        case TREV_QUERY_BLOCK_AVAILABLE:
        {
            std::vector<juce::uint16> ids;
            blockIdsOfType ((int) q.value, ids);
            juce::int32 free = -1;
            for (size_t i = 0; i < ids.size() && free < 0; ++i)
                if (isBlockInstanceAvailable (ids[i]) && findGridPosition (edited.grid, ids[i]) < 0)
                    free = (juce::int32) i;
            r.value = (juce::uint32) free;
            return true;
        }

        default:
            return false;
    }
}

} // namespace sim
