#pragma once

#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/StateTickDriver.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"
#include "sim/SimulatedUnit.h"

#include <functional>
#include <set>
#include <vector>

namespace statetest
{
/** The device manager against the simulated unit, in process: the transport
    runs in its port-less mode and every request it sends is handed to the
    unit, whose replies go back in. The tick driver runs the ticks; the clock
    is a manual one that each tick advances by 33 ms, so time-outs take ticks,
    not seconds. Alerts go to a scripted service. */
struct StateSim : private juce::ChangeListener
{
    StateSim();
    ~StateSim() override;

    /** One tick of the driver, then the unit answers what was sent; the
        clock moves once the transport has acted on the answer, and the tick
        ends once it has acted on the clock step (a time-out). */
    void tick();
    /** Ticks until done holds (true) or maxTicks have passed (false). */
    bool tickUntil (const std::function<bool()>& done, int maxTicks = 600);
    /** Ticks until the queue is empty and no event waits. */
    bool tickUntilIdle (int maxTicks = 600);
    /** Identifies the unit and runs the initialisation. */
    bool connect();
    /** Publishes the unit's current status and block states as the polling loop would. */
    void publishPoll();

    int countEvents (int code) const;

    /** A copy of a frame with one payload byte changed and the checksum made good again. */
    static juce::MidiMessage withChangedByte (const juce::MidiMessage& frame, int offset);

    platform::ManualClock clock;
    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    MidiProcessing midi;
    TQ5EffectManager effects;
    BusyCounter busy;
    PollingIntervals intervals;
    PollingPublishArea pollArea;
    TQ5DeviceManager manager;
    StateTickDriver driver;

    std::vector<int> events;          // events in the order the tick delivered them
    std::set<int> ignoredOpcodes;     // requests the unit hears but never answers
    /** Changes the unit's replies before they go back (one call per request). */
    std::function<void (std::vector<juce::MidiMessage>&)> tamperReplies;
    int firmwareChecks = 0;
    bool pumpMessages = false;        // run the message loop each tick (the transport's sender needs it)

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    /** Waits (within the wait budget) until the transport has nothing more
        on its way to the unit; a failure of the test when it never settles. */
    bool settleLink();
    bool serve();
};
} // namespace statetest
