#pragma once

#include "sim/SimulatedUnit.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <vector>

namespace sim
{

/** Serves a SimulatedUnit on a pseudo-terminal, so that the editor's serial
    transport can open the slave side as if it were the unit's port.

    start() opens a pty pair, puts the slave in raw mode (no echo, no line
    editing, no character translation) and starts a thread that polls the
    master side in short steps, feeds every byte to the unit and writes each
    reply back with the reply's timing faults applied: the delay before the
    first byte, garbage between frames, frames split into pieces with pauses,
    a byte rate throttled to a baud rate, and the connection closed part way
    through a reply.

    The byte rate is that of a serial line in each direction (ten bit times a
    byte): the bytes the editor writes reach the unit no faster than the rate
    allows, a request counting as received when its last byte would have
    arrived, and the unit's bytes leave no faster either, across frames and
    replies; each direction keeps its own line clock, as the unit's in and
    out cables do. The server keeps its own slave descriptor open, so the
    editor may open and close the port as often as it likes.

    With a link path, a symbolic link of that name points at the slave (for
    port listings that only know /dev/tty.* style names); it is removed again
    by stop(). The path is the caller's; the server only creates a link there
    when nothing or another symbolic link is in the way.

    Owned by a test or by the tq5-sim program; start() and stop() from one
    thread. The unit may be used from other threads meanwhile (it is locked).
*/
class PtyServer : private juce::Thread
{
public:
    explicit PtyServer (SimulatedUnit& unit);
    ~PtyServer() override;

    /** Opens the pty and starts serving. False (with getLastError()) when the
        pty or the link cannot be made. */
    bool start (const juce::String& linkPath = {});

    /** Stops the thread (honoured within one poll step), closes the pty and
        removes the link. Safe to call twice. */
    void stop();

    bool isServing() const noexcept { return serving.load(); }

    /** The slave side, e.g. /dev/pts/7; empty before start(). */
    juce::String getSlavePath() const { return slavePath; }

    /** The link made by start(), or empty. */
    juce::String getLinkPath() const { return linkPath; }

    /** True once a closeAfterBytes fault has closed the connection. */
    bool wasClosedByFault() const noexcept { return closedByFault.load(); }

    juce::uint64 getBytesReceived() const noexcept { return bytesReceived.load(); }
    juce::uint64 getBytesSent() const noexcept { return bytesSent.load(); }
    juce::String getLastError() const { return lastError; }

private:
    using Clock = std::chrono::steady_clock;

    void run() override;
    /** Writes the reply, then drops the line when the reply says so. */
    void sendReply (const SimReply& reply);
    /** False when the thread must stop or the connection is gone. */
    bool writeReply (const SimReply& reply);
    /** Lets the editor take what was sent, then closes the pty (a fault knob's close). */
    void dropLine();
    /** Writes bytes at the reply's rate; false when the thread must stop or
        the connection is gone. */
    bool writePaced (const juce::uint8* data, size_t size, int baudRate, int& closeBudget);
    bool writeAll (const juce::uint8* data, size_t size);
    bool waitMs (juce::uint32 ms);
    /** Waits until the time while taking in what the editor writes; false
        when the thread must stop. */
    bool waitUntil (Clock::time_point until);
    /** Reads what the editor has written (waiting at most the time), each
        byte stamped with when the line delivers it. */
    void takeInput (Clock::duration wait);
    /** Hands the unit the bytes the line has delivered and sends its replies. */
    void feedDeliveredInput();
    void closeDescriptors();

    struct InboundByte
    {
        juce::uint8 value;
        Clock::time_point due;
    };

    SimulatedUnit& unit;
    int masterFd = -1;
    int slaveFd = -1;
    // Slave ends of lines already dropped. Holding one keeps its pty number
    // taken while its node is gone, so a program still reopening the old path
    // (as the editor does after a hang-up) never reaches a pty another
    // process was given since. Handed to the process's reserve (below) when
    // the server goes.
    std::vector<int> droppedSlaveFds;
    juce::String slavePath, linkPath, lastError;
    std::atomic<bool> serving { false };
    std::atomic<bool> closedByFault { false };
    std::atomic<bool> runFinished { true };
    std::atomic<juce::uint64> bytesReceived { 0 }, bytesSent { 0 };
    std::deque<InboundByte> inbound;
    Clock::time_point inboundFreeAt {}, outboundFreeAt {};

    JUCE_DECLARE_NON_COPYABLE (PtyServer)
};

} // namespace sim
