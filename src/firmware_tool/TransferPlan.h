#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <vector>

/** The reply time-out of the messages of one function code. */
struct OpcodeTimeout
{
    juce::uint8 functionCode = 0;
    juce::int32 timeoutMs = 0;
};

/**
    What the tool's sender is handed when a send begins: the byte image of
    device messages, how each waits for the unit, and an optional message
    sent ahead of it. Messages of a code without an entry in opcodeTimeouts
    wait the sender's default (3,000 ms).
*/
struct TransferPlan
{
    TransferPlan() { reset(); }

    /** Back to a fresh plan: nothing to send, every message acknowledged,
        no lead message (the bare F0 F7), no pre-message, no time-outs. */
    void reset();

    /** True when leadMessage is a SysEx of more than two bytes. */
    bool hasLeadMessage() const;

    juce::MemoryBlock messages;
    bool expectAcknowledge = true;
    juce::MidiMessage leadMessage;
    bool leadAcknowledge = true;
    juce::int32 leadDelayMs = 0;
    juce::MidiMessage preMessage;
    std::vector<OpcodeTimeout> opcodeTimeouts;
};
