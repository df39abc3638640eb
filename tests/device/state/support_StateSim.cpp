/*
 * Runs a device manager against a simulated unit, with a clock that moves only when tick()
 * advances it. In each tick the driver queues requests, serve() takes them from the transport, has
 * the unit answer and puts the replies back, and then the clock steps on. The waiting methods
 * repeat that tick until a condition on the manager holds. Change callbacks collect the manager's
 * events for the tests to count.
 */
#include "StateSim.h"
#include "ManagerServices.h"

#include "device/link/framing/SysExMessage.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace statetest
{
StateSim::StateSim()
    : manager (managerServices (midi, effects, busy, intervals)),
      driver (manager, busy, intervals)
{
    manager.addChangeListener (this);
    driver.setFirmwareCheck ([this] (const DeviceInfo&) { ++firmwareChecks; });
    midi.startProcessing (false, false);
}

StateSim::~StateSim()
{
    manager.removeChangeListener (this);
    midi.stop();
}

void StateSim::changeListenerCallback (juce::ChangeBroadcaster*)
{
    events.push_back (manager.getEvent());
}

bool StateSim::settleLink()
{
    if (midi.waitForSettledLink (testsupport::waitBudgetMs()))
        return true;
    ADD_FAILURE() << "the transport still had requests on their way after the wait budget";
    return false;
}

bool StateSim::serve()
{
    // What the tick queued is out (or nothing is due); the unit answers it,
    // and the engine has acted on the answer before the tick goes on, so
    // each tick sees a settled state.
    if (! settleLink())
        return false;
    juce::MidiBuffer out;
    midi.takeOutbound (out);
    bool any = false;
    for (const auto meta : out)
    {
        any = true;
        const auto message = meta.getMessage();
        auto replies = unit.request (message);
        const auto* d = message.getRawData();
        // The opcode is at index 5, after F0, three manufacturer bytes and the model byte, so
        // shorter messages are not looked up. The unit has already handled the request by now:
        // only its answer is lost.
        if (message.getRawDataSize() > 5 && ignoredOpcodes.count (d[5]) != 0)
            replies.clear();
        if (tamperReplies)
            tamperReplies (replies);
        for (const auto& r : replies)
            midi.addInbound (r);
    }
    if (any)
        settleLink();
    // Tells whether requests were taken out, not whether the link settled afterwards; settleLink()
    // records that failure itself.
    return any;
}

void StateSim::tick()
{
    driver.tick();
    serve();
    if (pumpMessages)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    clock.advance (StateTickDriver::tickIntervalMs);
    // A time-out the clock step brought has ended before the next tick looks.
    settleLink();
}

// The condition is tested before each tick and once more after the last, so a state already
// reached costs no tick.
bool StateSim::tickUntil (const std::function<bool()>& isDone, int maxTicks)
{
    for (int i = 0; i < maxTicks; ++i)
    {
        if (isDone())
            return true;
        tick();
    }
    return isDone();
}

bool StateSim::tickUntilIdle (int maxTicks)
{
    return tickUntil ([this] { return manager.getQueueLength() == 0 && ! manager.isEventPending(); }, maxTicks);
}

bool StateSim::connect()
{
    return tickUntil ([this] { return manager.isIdentified() && manager.isInitialized() && manager.getQueueLength() == 0
                                      && ! manager.isEventPending(); });
}

void StateSim::publishPoll()
{
    // Held for the whole update, so that a reader taking the same lock never sees a new status
    // beside old block states.
    const juce::ScopedLock sl (pollArea.publishLock);
    const auto s = unit.makeDeviceStatus();
    std::copy (s.begin(), s.end(), pollArea.publishedStatus.bytes.begin());
    pollArea.publishedStatusValid = true;
    pollArea.publishedBlockStates.clear();
    for (int p = 0; p < DeviceStatus::gridPositions; ++p)
    {
        const auto block = unit.getGridCell (p).blockId;
        if (block == 0)
            continue;
        BlockState state;
        const auto b = unit.makeBlockState (block);
        std::copy (b.begin(), b.end(), state.bytes.begin());
        pollArea.publishedBlockStates.push_back (state);
    }
}

juce::MidiMessage StateSim::withChangedByte (const juce::MidiMessage& frame, int offset)
{
    juce::MemoryBlock bytes (frame.getRawData(), (size_t) frame.getRawDataSize());
    auto* b = static_cast<juce::uint8*> (bytes.getData());
    const int size = (int) bytes.getSize();
    // The mask keeps the byte in the 7-bit data range: 0x7F becomes 0x00, not a status byte.
    b[offset] = (juce::uint8) ((b[offset] + 1) & 0x7F);
    // In a 10-byte frame the checksum is at index 8, before the end byte, and covers indices 0 to
    // 7. Renewing it leaves a frame that differs in content but still has a matching checksum.
    b[size - 2] = sysExChecksum (b, size - 2);
    return juce::MidiMessage (b, size);
}

int StateSim::countEvents (int code) const
{
    return (int) std::count (events.begin(), events.end(), code);
}
} // namespace statetest
