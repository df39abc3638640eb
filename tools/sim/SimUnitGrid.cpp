/*
 * Passes grid commands to the routing model, which works on the edited preset's grid, and turns
 * its status into the outcome: negative leaves the command unclaimed, zero is success, anything
 * else a refusal.
 */
#include "sim/SimulatedUnit.h"

#include "sim/SimParameterDefinitions.h"
#include "sim/SimUnitSupport.h"

#include "model/vocabulary/BlockVocabulary.h"

namespace sim
{
using namespace unit;

/** The routing grid: the selected position, placing, removing, connecting,
    moving and swapping blocks (SimRouting), and the free instances of a type. */
bool SimulatedUnit::answerGridCommand (CommandExchange& x)
{
    const auto& q = x.q;
    auto& r = x.r;
    auto& entry = x.entry;
    const auto refuse = [&x] (int status, const juce::String& why) { x.refuse (status, why); };

    switch (q.command)
    {
        case TREV_QUERY_BLOCK_AVAILABLE:
            r.value = (juce::uint32) SimRouting::firstFreeInstance (edited.grid, (int) q.value);
            return true;

        default:
        {
            // A known shunt may be offered repeatedly; other known blocks need a free instance.
            const auto offers = [this] (int b) { return isKnownBlock (b) && (isShuntId (b) || isBlockInstanceAvailable (b)); };
            const auto status = routing.answer (edited.grid, q, entry.note, offers);
            if (status < 0)
                return false;
            // The note routing wrote becomes the refusal's reason, and a refused command never
            // reaches markEdited here. Selecting a position succeeds without marking an edit.
            if (status != 0)
            {
                refuse (status, entry.note);
                entry.byFaultKnob = routing.refusedByFaultKnob();
            }
            else if (q.command != TREV_SET_GRID_POSITION)
                markEdited();
            return true;
        }
    }
}

} // namespace sim
