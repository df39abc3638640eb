#pragma once

#include "device/link/framing/SysExMessage.h"
#include "device/link/messages/TransactionReplies.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <string>
#include <vector>

// Small helpers shared by the message, bulk, cabinet-image and .syx tests.
namespace bulktest
{
using Bytes = std::vector<juce::uint8>;

inline Bytes bytesOf (const juce::MidiMessage& m)
{
    return Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize());
}

inline Bytes bytesOf (const juce::MemoryBlock& b)
{
    const auto* p = static_cast<const juce::uint8*> (b.getData());
    return Bytes (p, p + b.getSize());
}

/** The payload of a device message (between the opcode and the checksum). */
inline Bytes payloadOf (const juce::MidiMessage& m)
{
    const auto all = bytesOf (m);
    return all.size() < 8 ? Bytes() : Bytes (all.begin() + 6, all.end() - 2);
}

/** A framed message for a model with the given payload. */
inline juce::MidiMessage frame (juce::uint8 model, juce::uint8 opcode, const Bytes& payload = {})
{
    juce::MidiMessage m;
    buildSysExMessage (m, opcode, payload.empty() ? nullptr : payload.data(), (int) payload.size(), model);
    return m;
}

inline juce::MidiMessage fromBytes (const Bytes& b)
{
    return juce::MidiMessage (b.data(), (int) b.size());
}

inline juce::MemoryBlock blockOf (const Bytes& b)
{
    return juce::MemoryBlock (b.data(), b.size());
}

/** Concatenation of messages, as a .syx file holds them. */
inline juce::MemoryBlock imageOf (const std::vector<juce::MidiMessage>& messages)
{
    juce::MemoryBlock image;
    for (const auto& m : messages)
        image.append (m.getRawData(), (size_t) m.getRawDataSize());
    return image;
}

/** The messages of an image of well-formed frames, cut at every F7. */
inline std::vector<juce::MidiMessage> messagesOf (const juce::MemoryBlock& image)
{
    std::vector<juce::MidiMessage> out;
    const auto b = bytesOf (image);
    size_t start = 0;
    for (size_t i = 0; i < b.size(); ++i)
        if (b[i] == 0xF7)
        {
            out.emplace_back (b.data() + start, (int) (i + 1 - start));
            start = i + 1;
        }
    return out;
}

/** A finished request with its replies. */
inline TransactionReplies replies (const juce::MidiMessage& request, const std::vector<juce::MidiMessage>& answers)
{
    TransactionReplies t;
    t.request = request;
    t.replies = answers;
    t.expectedReplies = (int) answers.size();
    return t;
}

/** 32-bit little-endian words 0..count-1 scrambled so that checksums mean something. */
inline juce::MemoryBlock wordBlock (size_t count, juce::uint32 seed = 1)
{
    juce::MemoryBlock b (count * 4, true);
    auto* p = static_cast<juce::uint8*> (b.getData());
    juce::uint32 x = seed;
    for (size_t i = 0; i < count; ++i)
    {
        x = x * 1664525u + 1013904223u;
        for (int k = 0; k < 4; ++k)
            p[i * 4 + (size_t) k] = (juce::uint8) (x >> (8 * k));
    }
    return b;
}

/** The two members of a transaction the setters use. */
struct FakeTransaction
{
    juce::MidiMessage request;
    int expected = 1;
    void setExpectedReplies (int n) { expected = n; }
};
} // namespace bulktest
