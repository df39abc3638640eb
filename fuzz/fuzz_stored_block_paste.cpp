// Stored blocks (they may come from a file) pasted into a block and a channel:
// the data chunk, the channel index and the modifier chunks are the fuzzer's.
// Whatever is pasted must be a dump of the target block that fits it. A sound
// stored block built from the same bytes pastes exactly its values: the whole
// block as stored, or one channel's values over the unit's, the rest kept.
#include "device/link/messages/BulkTransfer.h"
#include "device/state/jobs/DeviceJobs.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
/** A unit whose target block has 4 channels of 10 values and answers every
    command with status 0 (modifier 5 for get and set). */
struct FakeUnit : DeviceJobRequests
{
    bool sendRequest (const TrevCommand& q, TrevCommand& r, bool) override
    {
        r = q;
        r.status = 0;
        r.length = 0;
        if (q.command == TREV_GET_BLOCK_DATA)
        {
            BlockState s;
            s.writeInt32 (0, (juce::int32) q.block);
            s.writeInt32 (24, 4);
            s.writeInt32 (28, 10);
            std::memcpy (r.payload, s.bytes.data(), (size_t) BlockState::size);
            r.length = BlockState::size;
        }
        if (q.command == TREV_GET_MODIFIER || q.command == TREV_SET_MODIFIER)
            r.value = 5;
        return true;
    }
    bool pollStatus (bool, DeviceStatus& out) override { out.clear(); return true; }
    bool requestBlockDump (int block, juce::MemoryBlock& replies) override
    {
        juce::Array<juce::int32> values;
        for (int i = 0; i < 40; ++i)
            values.add (i);
        DeviceJobs::buildBlockDumpImage (block, values, 17, replies);
        return true;
    }
    bool sendMultiMessage (const juce::MemoryBlock& image) override
    {
        sent.push_back (image);
        return true;
    }
    bool threadShouldExit() const override { return false; }
    bool isAbortRequested() const override { return false; }
    void setProgressText (const juce::String&) override {}
    juce::uint8 getModel() const override { return 17; }
    int getPresetCount() const override { return 4; }
    int getPresetNumberOffset() const override { return 0; }
    bool supportsLayoutViewLinks() const override { return true; }
    bool canTakeModifier (int, int) const override { return true; }

    std::vector<juce::MemoryBlock> sent;
};

constexpr int target = 70, channels = 4, perChannel = 10;

/** What a paste sends first is a dump of the target block with the values it
    holds (the modifier dumps assigned after it address their own blocks). */
void checkSent (FakeUnit& unit)
{
    if (! unit.sent.empty())
    {
        BlockDump dump;
        if (! decodeBlockData (unit.sent.front(), dump) || dump.blockId != target
            || dump.values.size() != channels * perChannel)
            __builtin_trap();
    }
    unit.sent.clear();
}

juce::Array<juce::int32> sentValues (const FakeUnit& unit)
{
    BlockDump dump;
    if (unit.sent.size() != 1 || ! decodeBlockData (unit.sent.front(), dump))
        __builtin_trap();
    return dump.values;
}

void soundBlockPastes (const uint8_t* data, size_t size)
{
    juce::Array<juce::int32> stored;
    for (int i = 0; i < channels * perChannel; ++i)
        stored.add ((juce::int32) (data[(size_t) i % size] | ((i & 0x7F) << 8)));
    juce::MemoryBlock image;
    DeviceJobs::buildBlockDumpImage (1 + data[0] % 120, stored, 17, image);

    {
        FakeUnit unit;
        DeviceJobs jobs (unit);
        BlockData whole;
        whole.setDataChunk (image, false);
        jobs.blocks = { whole };
        if (! jobs.run (14, target).succeeded() || sentValues (unit) != stored)
            __builtin_trap();
    }

    const int from = (data[0] >> 3) % channels, into = (data[0] >> 5) % channels;
    FakeUnit unit;
    DeviceJobs jobs (unit);
    BlockData channel;
    channel.setChannelOnly (true, from);
    channel.setDataChunk (image, false);
    jobs.blocks = { channel };
    if (! jobs.run (15, target | (into << 16)).succeeded())
        __builtin_trap();
    const auto values = sentValues (unit);
    for (int i = 0; i < channels * perChannel; ++i)
    {
        const bool pasted = i / perChannel == into;
        if (values[i] != (pasted ? stored[from * perChannel + i % perChannel] : i))
            __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    FakeUnit unit;
    DeviceJobs jobs (unit);
    BlockData stored;
    stored.setChannelOnly (true, (juce::int32) (juce::int8) data[0]);
    const size_t split = 4 + (size - 4) * data[1] / 256;
    stored.setDataChunk (juce::MemoryBlock (data + 4, split - 4), false);
    stored.addChannelChunk (data[2] | (data[3] << 8), juce::MemoryBlock (data + split, size - split));
    jobs.blocks = { stored };
    jobs.run (14, target);
    checkSent (unit);
    jobs.run (15, target | ((int) (data[0] & 7) << 16));
    checkSent (unit);

    soundBlockPastes (data, size);
    return 0;
}
