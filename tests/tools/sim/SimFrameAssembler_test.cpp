/*
 * Feeds raw MIDI bytes to the frame assembler and to the simulated unit, and checks which complete
 * SysEx frames come out. Two tests drive the assembler alone: bytes go in through feed, finished
 * frames are added to the caller's vector, and a frame still open is kept in the assembler between
 * calls. Another goes through the unit's own byte input with random messages, checks the shape of
 * each reply frame and ends with a normal query.
 */
#include "SimTestSupport.h"

#include "sim/SimFrameAssembler.h"

#include <gtest/gtest.h>

using namespace simtest;

TEST (SimFrameAssembler, CutsTheStreamIntoSysExFramesAsTheCarrierDoes)
{
    struct Case
    {
        const char* what;
        std::vector<juce::uint8> stream;
        std::vector<std::vector<juce::uint8>> frames;
    };
    // The byte before F7 is the XOR of all bytes ahead of it, cut to 7 bits: F0 ^ 00 ^ 01 ^ 74 ^
    // 7F ^ 00 = FA, so 7A.
    const std::vector<juce::uint8> query { 0xF0, 0x00, 0x01, 0x74, 0x7F, 0x00, 0x7A, 0xF7 };
    const Case cases[] = {
        { "one frame", query, { query } },
        { "control change before it is skipped", { 0xB0, 0x07, 0x64, 0xF0, 0x00, 0x01, 0x74, 0x7F, 0x00, 0x7A, 0xF7 }, { query } },
        { "note without F7 is never delivered", { 0x90, 0x3C, 0x40 }, {} },
        { "stray data bytes outside a frame", { 0x12, 0x34, 0xF7, 0xF0, 0x00, 0x01, 0x74, 0x7F, 0x00, 0x7A, 0xF7 }, { query } },
        { "a status byte restarts a frame", { 0xF0, 0x00, 0x01, 0xF0, 0x00, 0x01, 0x74, 0x7F, 0x00, 0x7A, 0xF7 }, { query } },
        { "real-time bytes inside stay", { 0xF0, 0x00, 0xF8, 0xF7 }, { { 0xF0, 0x00, 0xF8, 0xF7 } } },
        { "two frames back to back", { 0xF0, 0x01, 0xF7, 0xF0, 0x02, 0xF7 }, { { 0xF0, 0x01, 0xF7 }, { 0xF0, 0x02, 0xF7 } } },
    };

    for (const auto& c : cases)
    {
        // Whole, and one byte at a time: a frame split across reads is the same frame.
        for (const bool byteByByte : { false, true })
        {
            sim::SimFrameAssembler assembler;
            // One vector collects the output of all feed calls of a run, so feed must append to it
            // and not clear it.
            std::vector<juce::MemoryBlock> frames;
            if (byteByByte)
                for (auto b : c.stream)
                    assembler.feed (&b, 1, frames);
            else
                assembler.feed (c.stream.data(), c.stream.size(), frames);

            ASSERT_EQ (frames.size(), c.frames.size()) << c.what;
            for (size_t i = 0; i < frames.size(); ++i)
                EXPECT_EQ (raw (frames[i]), c.frames[i]) << c.what;
        }
    }
}

TEST (SimFrameAssembler, DropsAFrameThatOutgrowsItsBound)
{
    // With a bound of 64, the first frame of 102 bytes (F0, 100 data bytes, F7) is too long and
    // the 3-byte frame behind it must still arrive.
    sim::SimFrameAssembler assembler (64);
    std::vector<juce::uint8> stream { 0xF0 };
    stream.insert (stream.end(), 100, 0x11);
    stream.push_back (0xF7);
    stream.insert (stream.end(), { 0xF0, 0x05, 0xF7 });

    std::vector<juce::MemoryBlock> frames;
    assembler.feed (stream.data(), stream.size(), frames);
    ASSERT_EQ (frames.size(), 1u);
    EXPECT_EQ (raw (frames[0]), (std::vector<juce::uint8> { 0xF0, 0x05, 0xF7 }));
    EXPECT_EQ (assembler.getOversizedFrameCount(), 1u);
}

TEST (SimFrameAssembler, UnitAnswersArbitraryBytesOnlyWithWellFormedFrames)
{
    // Bytes from the editor are untrusted: random device messages with every
    // opcode, command number and payload must give only complete, checked frames.
    sim::SimulatedUnit unit;
    unit.expectRefusals(); // it sends what a unit refuses
    // The fixed seed gives the same messages on each run, so a failure can be repeated.
    juce::Random random (1234);
    for (int round = 0; round < 3000; ++round)
    {
        // Every tenth round draws 0 to 1199 bytes, the others 0 to 39; an empty payload is
        // possible.
        std::vector<juce::uint8> payload ((size_t) random.nextInt (round % 10 == 0 ? 1200 : 40));
        for (auto& b : payload)
            b = (juce::uint8) random.nextInt (128);
        if (payload.size() >= 2 && random.nextBool())
        {
            payload[0] = (juce::uint8) random.nextInt (100);   // a plausible command number
            payload[1] = 0;
        }
        const auto opcode = (juce::uint8) (random.nextBool() ? 0x01 : random.nextInt (128));
        auto message = deviceMessage (opcode, payload, random.nextInt (8) == 0 ? 0x7F : 17);
        auto bytes = raw (message);
        if (random.nextInt (20) == 0)
            bytes[bytes.size() / 2] = 0xF7;   // an early end

        for (const auto& reply : unit.receiveBytes (bytes.data(), bytes.size()))
            for (const auto& f : reply.frames)
            {
                const auto r = raw (f);
                // Fatal, because the checks below index r[4] and r[size - 2].
                ASSERT_GE (r.size(), 8u);
                ASSERT_LE (r.size(), 4096u);
                EXPECT_EQ (r.front(), 0xF0);
                EXPECT_EQ (r.back(), 0xF7);
                // Replies name model 17 even when the request was addressed to 0x7F.
                EXPECT_EQ (r[4], 17);
                EXPECT_EQ (sysExChecksum (r.data(), (int) r.size() - 2), r[r.size() - 2]);
                for (size_t i = 1; i + 1 < r.size(); ++i)
                    ASSERT_LT (r[i], 0x80);
            }
    }
    // The unit still answers normally afterwards.
    EXPECT_EQ (unit.request (deviceMessage (0x00, {}, 0x7F)).size(), 1u);
}
