// The device link's byte work against memcpy of the same bytes: the 7-to-8
// payload packing and unpacking of command messages, building and parsing a
// full command message, and walking a 10 MB .syx image message by message.
#include "device/link/framing/SysExFileScanner.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommandCodec.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
// Xorshift generator with a fixed seed, so each run and each baseline works on the same bytes. The
// mask keeps the low bits of each step: 0xFF gives full bytes, 0x7F bytes with the top bit clear.
std::vector<juce::uint8> pattern (size_t size, juce::uint8 mask = 0xFF)
{
    std::vector<juce::uint8> bytes (size);
    // The seed must not be zero, since xorshift would then yield nothing but zeros.
    juce::uint32 x = 2463534242u;
    for (auto& b : bytes)
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = (juce::uint8) (x & mask);
    }
    return bytes;
}

void copyBytes (benchmark::State& state, size_t size)
{
    const auto in = pattern (size);
    std::vector<juce::uint8> out (size);
    for (auto _ : state)
    {
        std::memcpy (out.data(), in.data(), size);
        // Letting the pointer escape and then clobbering memory makes the compiler carry out the
        // copy, though nothing here reads it.
        benchmark::DoNotOptimize (out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) size);
}

// Both sizes follow from the payload limit: a full message is 21 bytes up to the payload, 1,171
// packed bytes and 2 closing ones, 1,194 in all.
constexpr size_t packedPayload = (size_t) trevPackedLength (trevMaxPayload); // 1,171
constexpr size_t fullCommand = trevPayloadOffset + packedPayload + 2;         // 1,194
constexpr size_t imageSize = 10 * 1024 * 1024;

// Baselines: memcpy of exactly the bytes each figure reads.
void BM_MemcpyPayload (benchmark::State& state) { copyBytes (state, trevMaxPayload); }
void BM_MemcpyPackedPayload (benchmark::State& state) { copyBytes (state, packedPayload); }
void BM_MemcpyCommandMessage (benchmark::State& state) { copyBytes (state, fullCommand); }
void BM_MemcpySyxImage (benchmark::State& state) { copyBytes (state, imageSize); }

void BM_SeptetPack (benchmark::State& state)
{
    const auto in = pattern (trevMaxPayload);
    std::vector<juce::uint8> out (packedPayload);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (packSeptets (in.data(), trevMaxPayload, out.data()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed ((int64_t) state.iterations() * trevMaxPayload);
    state.SetLabel ("baseline=BM_MemcpyPayload");
}

void BM_SeptetUnpack (benchmark::State& state)
{
    // SysEx data bytes must stay below 0x80, so the packed input is masked to seven bits.
    const auto in = pattern (packedPayload, 0x7F);
    std::vector<juce::uint8> out (trevMaxPayload);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (unpackSeptets (in.data(), (int) packedPayload, out.data()));
        benchmark::ClobberMemory();
    }
    // Counts the packed bytes read, not the smaller payload written, to match what the baseline
    // copies.
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) packedPayload);
    state.SetLabel ("baseline=BM_MemcpyPackedPayload");
}

void BM_CommandBuild (benchmark::State& state)
{
    TrevCommandCodec codec;
    codec.setModel (17);
    const auto chunk = pattern (trevMaxPayload);
    juce::MidiMessage message;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (codec.buildUploadChunk (message, chunk.data(), trevMaxPayload));
        benchmark::ClobberMemory();
    }
    // The rate is over the finished message, not the chunk handed in, because the baseline copies
    // a message of that length.
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) fullCommand);
    state.SetLabel ("baseline=BM_MemcpyCommandMessage");
}

void BM_CommandParse (benchmark::State& state)
{
    TrevCommandCodec codec;
    codec.setModel (17);
    const auto chunk = pattern (trevMaxPayload);
    juce::MidiMessage message;
    // Built once ahead of the loop, so that the timing covers parsing alone.
    codec.buildUploadChunk (message, chunk.data(), trevMaxPayload);
    TrevCommand record;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (parseCommandMessage (message, record));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) fullCommand);
    state.SetLabel ("baseline=BM_MemcpyCommandMessage");
}

// A 10 MB image of full command messages for model 17, as a dump file holds
// them back to back.
const std::vector<juce::uint8>& syxImage()
{
    // Built on the first call and kept for the life of the program, so a scanner may point into
    // it.
    static const auto image = [] {
        std::vector<juce::uint8> bytes;
        bytes.reserve (imageSize);
        TrevCommand record;
        record.command = 72;
        record.length = trevMaxPayload;
        const auto chunk = pattern (trevMaxPayload);
        std::memcpy (record.payload, chunk.data(), chunk.size());
        std::vector<juce::uint8> message (fullCommand);
        while (bytes.size() < imageSize)
        {
            const int n = writeCommandMessage (message.data(), record, 17);
            bytes.insert (bytes.end(), message.begin(), message.begin() + n);
        }
        // The loop stops at or past the target, and this cuts the image to exactly 10,485,760
        // bytes. With messages of 1,194 bytes that is 8,782 whole ones and the first 52 bytes of
        // another.
        bytes.resize (imageSize);
        return bytes;
    }();
    return image;
}

void BM_SyxImageScan (benchmark::State& state)
{
    // Fetched before the loop, which keeps building the image out of the timing.
    const auto& image = syxImage();
    juce::MemoryBlock message;
    for (auto _ : state)
    {
        // A new scanner per iteration starts again at the front of the image.
        SysExFileScanner scanner;
        scanner.init (image.data(), image.size(), 17);
        int messages = 0;
        while (scanner.next (message))
        {
            // Empties the block so that the next call starts without the previous message's bytes.
            message.setSize (0);
            ++messages;
        }
        benchmark::DoNotOptimize (messages);
    }
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) imageSize);
    state.SetLabel ("baseline=BM_MemcpySyxImage");
}

// A 1 MB file of the smallest whole frames, retargeted from model 16 to 17:
// the output must grow once, not by one reallocation per frame.
constexpr size_t smallFrameImageSize = 1024 * 1024;

void BM_MemcpySmallFrameImage (benchmark::State& state) { copyBytes (state, smallFrameImageSize); }

void BM_RetargetSmallFrames (benchmark::State& state)
{
    std::vector<juce::uint8> bytes;
    bytes.reserve (smallFrameImageSize);
    // Adds whole frames only: 1,048,576 / 8 gives 131,072 of them with no remainder, so the image
    // is as long as the one its baseline copies.
    while (bytes.size() + 8 <= smallFrameImageSize)
    {
        juce::uint8 frame[8] = { 0xF0, 0x00, 0x01, 0x74, 16, 0x64, 0, 0xF7 };
        // Byte 6 is a placeholder until the bytes before it, including model 16 in byte 4, are in
        // place.
        frame[6] = sysExChecksum (frame, 6);
        bytes.insert (bytes.end(), frame, frame + 8);
    }
    const juce::MemoryBlock image (bytes.data(), bytes.size());
    for (auto _ : state)
    {
        // Declared inside the loop so that every pass grows the output from empty; a block kept
        // between passes could hide the cost of reallocation.
        juce::MemoryBlock out;
        benchmark::DoNotOptimize (retargetSysExImage (image, 17, out));
        benchmark::DoNotOptimize (out.getData());
    }
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) image.getSize());
    state.SetLabel ("baseline=BM_MemcpySmallFrameImage");
}
} // namespace

// Each baseline is registered ahead of the figures measured against it. The labels name baselines
// by function name as plain text, so renaming one means changing its labels too.
BENCHMARK (BM_MemcpyPayload);
BENCHMARK (BM_SeptetPack);
BENCHMARK (BM_MemcpyPackedPayload);
BENCHMARK (BM_SeptetUnpack);
BENCHMARK (BM_MemcpyCommandMessage);
BENCHMARK (BM_CommandBuild);
BENCHMARK (BM_CommandParse);
BENCHMARK (BM_MemcpySyxImage);
BENCHMARK (BM_SyxImageScan);
BENCHMARK (BM_MemcpySmallFrameImage);
BENCHMARK (BM_RetargetSmallFrames);
BENCHMARK_MAIN();
