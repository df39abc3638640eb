/*
 * Turns song names into runs of global parameters and back, with two characters packed into each
 * value.
 */
#include "sim/SimulatedUnit.h"

#include "sim/SimSongParameters.h"
#include "sim/SimUnitSupport.h"

#include "model/vocabulary/BlockVocabulary.h"

#include <cstring>

namespace sim
{
using namespace unit;

void SimulatedUnit::replyWithSongName (CommandExchange& x) const
{
    // A negative start means the parameter is in no name run; a text query is answered only at the
    // run's first parameter.
    const int start = SimSongParameters::nameRunStart (x.parameter);
    if (start < 0 || (x.q.command == TREV_GET_PARAM_TEXT && start != x.parameter))
        return;
    std::array<float, SimSongParameters::nameLength> run {};
    for (int c = 0; c < SimSongParameters::nameLength; ++c)
        run[(size_t) c] = valueOf (ID_GLOBAL, 0, start + c);
    setPayloadText (x.r, SimSongParameters::nameOf (run));
}

void SimulatedUnit::frontPanelSetSongName (int firstId, const juce::String& name)
{
    // No lock is taken here, because frontPanelSetParameter locks for each value.
    if (SimSongParameters::nameRunStart (firstId) != firstId)
        return;
    const auto bytes = name.toRawUTF8();
    const auto length = juce::jmin (2 * SimSongParameters::nameLength, (int) std::strlen (bytes));
    for (int c = 0; c < SimSongParameters::nameLength; ++c)
    {
        // The first character is the low byte: "AB" gives 0x41 | 0x42 << 8 = 16961. Zeros fill the
        // rest of the run and overwrite a longer old name.
        const auto low = 2 * c < length ? (juce::uint8) bytes[2 * c] : 0;
        const auto high = 2 * c + 1 < length ? (juce::uint8) bytes[2 * c + 1] : 0;
        frontPanelSetParameter (ID_GLOBAL, firstId + c, (float) (low | (high << 8)));
    }
}
} // namespace sim
