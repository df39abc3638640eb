#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace sim
{

/** Cuts the byte stream the editor's serial carrier sends into frames.

    A status byte 0x80..0xF6 starts a frame (also in the middle of one, which
    is then dropped); F7 ends it. Only frames that begin with F0 are handed on:
    anything else (control changes, note messages, stray data bytes) is
    skipped, exactly as the editor's own carrier skips it on the way back.
    A frame that grows beyond maxFrameBytes is dropped whole and counted, so a
    run of bytes without F7 can never grow the buffer without bound.

    Owned by one SimulatedUnit and used under its lock; not thread-safe itself.
*/
class SimFrameAssembler
{
public:
    static constexpr size_t defaultMaxFrameBytes = 8192;

    explicit SimFrameAssembler (size_t maxFrameBytes = defaultMaxFrameBytes);

    /** Feeds bytes and appends every complete SysEx frame (F0 .. F7) to frames. */
    void feed (const juce::uint8* data, size_t size, std::vector<juce::MemoryBlock>& frames);

    /** Forgets a partly assembled frame. */
    void reset() noexcept;

    /** Bytes that were skipped because they belonged to no SysEx frame. */
    size_t getSkippedByteCount() const noexcept { return skippedBytes; }

    /** Frames dropped because they grew beyond the bound. */
    size_t getOversizedFrameCount() const noexcept { return oversizedFrames; }

    bool isAssembling() const noexcept { return assembling; }

private:
    size_t maxFrameBytes;
    std::vector<juce::uint8> buffer;
    bool assembling = false;
    bool overflowed = false;
    size_t skippedBytes = 0;
    size_t oversizedFrames = 0;
};

} // namespace sim
