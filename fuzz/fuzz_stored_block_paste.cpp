// Stored blocks (they may come from a file) pasted into a block and a channel:
// the data chunk, the channel index and the modifier chunks are the fuzzer's.
#include "device/link/messages/BulkTransfer.h"
#include "device/state/jobs/DeviceJobs.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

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
    bool sendMultiMessage (const juce::MemoryBlock&) override { return true; }
    bool threadShouldExit() const override { return false; }
    bool isAbortRequested() const override { return false; }
    void setProgressText (const juce::String&) override {}
    juce::uint8 getModel() const override { return 17; }
    int getPresetCount() const override { return 4; }
    int getPresetNumberOffset() const override { return 0; }
    bool supportsLayoutViewLinks() const override { return true; }
    bool canTakeModifier (int, int) const override { return true; }
};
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
    jobs.run (14, 70);
    jobs.run (15, 70 | ((int) (data[0] & 7) << 16));
    return 0;
}
