#pragma once

#include <juce_core/juce_core.h>

namespace sim
{

/** One frame the simulated unit received, decoded, with what it did about it.
    Tests assert on these; the CLI prints describe() per request.
*/
struct SimRequestLogEntry
{
    juce::uint32 receivedAtMs = 0;   // platform::getMillisecondCounter() when the frame completed
    juce::MemoryBlock bytes;         // the frame as received, F0 .. F7
    bool makerHeader = false;        // begins F0 00 01 74
    bool checksumOk = false;
    juce::uint8 model = 0;
    juce::uint8 opcode = 0;

    // Command messages (opcode 0x01), as the unit's codec read them (SimCodec).
    bool isCommand = false;
    juce::uint32 command = 0, block = 0, parameter = 0, value = 0, status = 0;
    int payloadLength = 0;
    juce::MemoryBlock payload;

    // What the unit did.
    bool handled = false;            // the unit models this request (others are echoed with status 0)
    bool refused = false;            // answered with a non-zero status or result code
    int replyFrames = 0;             // frames of the reply (0 when dropped or unanswered)
    int replyBytes = 0;              // bytes of those frames (noise and lead frames not counted)
    bool lost = false;               // a fault knob lost the request: the unit never saw it, nothing changed
    bool dropped = false;            // a fault knob swallowed the reply to a request the unit carried out
    bool outOfRange = false;         // a set outside the parameter's range, which the unit clamped
    bool byFaultKnob = false;        // the refusal was a fault knob's, not the unit's own
    juce::String note;               // what changed, or why it was refused

    /** One line: "0x01 cmd 46 blk 0 par 0 val 0x00000000 len 0 -> 1 frame". */
    juce::String describe() const;

    /** The value as a float (commands 9 and 82 carry float bit patterns). */
    float valueAsFloat() const noexcept;
};

} // namespace sim
