#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstring>
#include <vector>

/** A text field of a record from the unit: the bytes up to the first 0 but
    never more than `width`, each byte one character (the unit's bytes are not
    trusted to be valid UTF-8). */
inline juce::String readDeviceText (const juce::uint8* field, int width)
{
    juce::String text;
    for (int n = 0; n < width && field[n] != 0; ++n)
        text += juce::String::charToString ((juce::juce_wchar) field[n]);
    return text;
}

/** The 496-byte status record of the unit (the payload of command 46), kept
    byte for byte, little-endian:
      0-3     current preset number (signed)
      4-7     not 0 while the current preset has unsaved edits
      8-11    a field of the unit
      12-15   a float that changes continuously
      16-47   the current preset's name (32 characters)
      48-303  eight scene names of 32 characters
      304-495 the grid: 48 entries {16-bit block id, 16-bit connection mask},
              entry i for position i = row + 4 x column; block id 0 = empty.
    Plain value type; any thread. */
/** Four bytes, least significant first, as the unit's records carry them. */
inline juce::int32 readLittleInt32 (const juce::uint8* bytes) noexcept
{
    return (juce::int32) juce::ByteOrder::littleEndianInt (bytes);
}

struct DeviceStatus
{
    static constexpr int size = 496;
    static constexpr int gridPositions = 48;

    std::array<juce::uint8, size> bytes {};

    juce::int32 readInt32 (int offset) const noexcept { return readLittleInt32 (bytes.data() + offset); }

    juce::uint16 readUInt16 (int offset) const noexcept
    {
        return (juce::uint16) (bytes[(size_t) offset] | (bytes[(size_t) offset + 1] << 8));
    }

    juce::int32 getPresetNumber() const noexcept { return readInt32 (0); }
    bool isEdited() const noexcept { return readInt32 (4) != 0; }
    juce::int32 getUnitWord() const noexcept { return readInt32 (8); }
    /** The scene being played, 0 to 7 (the third field, the same word as getUnitWord). */
    juce::int32 getCurrentScene() const noexcept { return readInt32 (8); }

    /** A 32-byte text field, cut at its first 0 byte and never read past its
        end when the unit sent none. */
    juce::String readText (int offset) const { return readDeviceText (bytes.data() + offset, 32); }

    juce::String getPresetName() const { return readText (16); }
    juce::String getSceneName (int scene) const { return scene >= 0 && scene < 8 ? readText (48 + 32 * scene) : juce::String(); }
    juce::uint16 getGridBlock (int position) const noexcept { return readUInt16 (304 + 4 * position); }
    juce::uint16 getGridMask (int position) const noexcept { return readUInt16 (306 + 4 * position); }

    void clear() noexcept { bytes.fill (0); }
};

/** The unit's 80-byte state of one block: bytes 0-3 the block id, 8-11 the
    instance index, 16-19 the current channel, 20-23 bypassed, 24-27 the
    block's number of channels, 32-47 a text, 64-71 the block's short text,
    72-75 its global block number; the rest is the unit's. Plain value type;
    any thread. */
struct BlockState
{
    static constexpr int size = 80;
    std::array<juce::uint8, size> bytes {};

    juce::int32 readInt32 (int offset) const noexcept { return readLittleInt32 (bytes.data() + offset); }

    void writeInt32 (int offset, juce::int32 value) noexcept
    {
        for (int i = 0; i < 4; ++i)
            bytes[(size_t) (offset + i)] = (juce::uint8) (((juce::uint32) value >> (8 * i)) & 0xFF);
    }

    juce::int32 getBlockId() const noexcept { return readInt32 (0); }
    juce::int32 getChannel() const noexcept { return readInt32 (16); }
    juce::int32 getChannelCount() const noexcept { return readInt32 (24); }
    /** The global block it is linked to: 0 none, negative when it cannot have one. */
    juce::int32 getGlobalBlockNumber() const noexcept { return readInt32 (72); }
    /** The 16-byte text at byte 32 and the short text at byte 64 (up to 8
        bytes), each cut at its first 0 byte and never read past its field. */
    juce::String getText() const { return readDeviceText (bytes.data() + 32, 16); }
    juce::String getShortText() const { return readDeviceText (bytes.data() + 64, 8); }
    void clear() noexcept { bytes.fill (0); }
};

/** Where the polling loop publishes what it read, for the device manager to
    copy out on the message thread with try-locks (a tick never waits for a
    polling pass). The polling job owns one; the manager only reads it.
    publishLock guards every field. */
struct PollingPublishArea
{
    juce::CriticalSection publishLock;
    DeviceStatus publishedStatus;
    bool publishedStatusValid = false;
    std::vector<BlockState> publishedBlockStates;
    bool statusPollingPaused = false;
    bool blockPollingPaused = false;
};

/** The eight poll periods, in milliseconds, with r the refresh rate
    (GLOBAL_REFRESH_RATE, 1 fast to 3 slow): the polling loop's status and
    block-state reads (750 and 500, fixed), the device manager's copy of the
    polled results (r x 100), meter-like displays and the second fast period
    (r x 33 each), slow refreshes (r x 600), tool panels (r x 100) and the
    foot-controller switch editors, songs and set lists (r x 500). A period
    of 0 means "do not poll".

    They belong to the shell's settings object, which the main window's tick
    has rewrite them every tick (all 0 while communication is paused, a
    dialog shows or marked work is under way); compute and clear are the only
    code that writes them. Any thread may read (atomics); written on the
    message thread. */
struct PollingIntervals
{
    std::atomic<juce::uint32> statusPollIntervalMs { 0 };
    std::atomic<juce::uint32> blockPollIntervalMs { 0 };
    std::atomic<juce::uint32> pollingCopyIntervalMs { 0 };
    std::atomic<int> meterPollMs { 0 };
    std::atomic<int> fastPollMs { 0 };
    std::atomic<int> slowPollMs { 0 };
    std::atomic<int> panelPollMs { 0 };
    std::atomic<int> switchPollMs { 0 };

    /** Every period from the refresh rate (clamped to 1..3). */
    void compute (int refreshRate) noexcept
    {
        const int r = refreshRate < 1 ? 1 : (refreshRate > 3 ? 3 : refreshRate);
        statusPollIntervalMs = 750u;
        blockPollIntervalMs = 500u;
        pollingCopyIntervalMs = (juce::uint32) (r * 100);
        meterPollMs = r * 33;
        fastPollMs = r * 33;
        slowPollMs = r * 600;
        panelPollMs = r * 100;
        switchPollMs = r * 500;
    }

    /** Every period 0: nothing polls. */
    void clear() noexcept
    {
        statusPollIntervalMs = 0u;
        blockPollIntervalMs = 0u;
        pollingCopyIntervalMs = 0u;
        meterPollMs = 0;
        fastPollMs = 0;
        slowPollMs = 0;
        panelPollMs = 0;
        switchPollMs = 0;
    }
};
