#pragma once

#include "sim/SimulatedUnit.h"

#include <juce_core/juce_core.h>

namespace testsupport
{
/** How many requests the unit has seen and the last few of them, for a
    failure message: when each came, what it asked, and what became of it.
    Header-only: the test binary links the simulated unit. */
inline juce::String describeLastRequests (const sim::SimulatedUnit& unit, size_t last = 8)
{
    const auto log = unit.getRequestLog();
    juce::String text;
    text << ", " << (int) log.size() << " requests seen by the unit";
    for (auto i = log.size() > last ? log.size() - last : (size_t) 0; i < log.size(); ++i)
    {
        const auto& e = log[i];
        text << "\n  at " << (int) e.receivedAtMs << " ms: opcode " << juce::String::toHexString ((int) e.opcode);
        if (! e.makerHeader)
            text << " (" << juce::String::toHexString (e.bytes.getData(), (int) juce::jmin ((size_t) 6, e.bytes.getSize())) << ")";
        if (e.isCommand)
            text << " command " << (int) e.command << " block " << (int) e.block << " parameter " << (int) e.parameter;
        text << ", " << e.replyFrames << " reply frames" << (e.refused ? ", refused" : "") << (e.dropped ? ", dropped" : "")
             << (e.lost ? ", lost" : "") << (e.note.isEmpty() ? juce::String() : ", " + e.note);
    }
    return text;
}
} // namespace testsupport
