#pragma once

#include "device/link/transport/MidiProcessing.h"
#include "device/state/threads/DeviceManagerThreads.h"
#include "device/state/manager/StateTickDriver.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "platform/AlertService.h"
#include "sim/SimulatedUnit.h"
#include "support/MessageLoop.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace statetest
{
/** The device manager with its real worker threads against the simulated
    unit, in process and in real time: the transport runs port-less and a
    carrier thread hands every request it sends to the unit and the replies
    back, after an optional latency. The test thread is the message thread
    and runs the tick driver. The rig answers no device event: deciding
    after "Initialization" whether the definitions are read, loading their
    cache and writing it are the editor's and are tested through the
    application. A test of these layers that needs the definitions has
    connect() ask for them (readDefinitions) once the unit is initialised. */
struct ThreadSim : private juce::ChangeListener
{
    ThreadSim();
    ~ThreadSim() override;

    /** Ticks every 2 ms until done holds or maxMs have passed (the wait budget). */
    bool tickUntil (const std::function<bool()>& done, int maxMs = testsupport::waitBudgetMs());
    bool idle() const { return manager.getQueueLength() == 0 && ! manager.isEventPending(); }
    /** Identifies the unit and runs "Initialization"; then, with
        readDefinitions and no definitions held, asks for every definition
        ("Query All Param Definitions") and waits for the read's end. */
    bool connect (int maxMs = testsupport::waitBudgetMs());
    /** The manager's state and the unit's last requests, for a failure message. */
    juce::String describeConnection() const;
    int countEvents (int code) const;

    /** Sees every request with the unit's replies before they go back and may
        change or drop them (called on the carrier thread). */
    using ReplyFilter = std::function<void (const juce::MidiMessage& request, std::vector<juce::MidiMessage>& replies)>;
    void setReplyFilter (ReplyFilter filter);
    /** True once the unit's closeAfterBytes fault has closed the link: the
        reply it hit is cut there and nothing is carried either way after it. */
    bool wasClosedByFault() const { return closedByFault.load(); }

    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    MidiProcessing midi;
    TQ5EffectManager effects;
    BusyCounter busy;
    PollingIntervals intervals;
    TQ5DeviceManager manager;
    StateTickDriver driver;
    DeviceManagerThreads threads;
    /** A folder of the test's own for a definitions cache. */
    juce::File cacheFolder;
    bool readDefinitions = true;
    std::atomic<int> latencyUs { 0 };
    std::atomic<int> carried { 0 };
    std::vector<int> events;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void carry();
    std::vector<juce::MidiMessage> carryToUnit (const juce::MidiMessage& message);

    std::mutex filterLock;
    ReplyFilter replyFilter;
    std::atomic<bool> stopCarrier { false };
    std::atomic<bool> closedByFault { false };
    std::thread carrier;
};
} // namespace statetest
