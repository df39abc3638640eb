#pragma once

#include "device/link/transport/MidiProcessing.h"
#include "device/state/threads/DeviceManagerThreads.h"
#include "device/state/manager/StateTickDriver.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "platform/AlertService.h"
#include "sim/SimulatedUnit.h"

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
    and runs the tick driver. Tests of the layers below the window have no
    window to read the definitions: after "Initialization" the rig asks for
    them itself (readDefinitions) and writes them to cacheFolder when the
    read ends. Loading a cache, and deciding whether a read is due, is the
    effect editor's and is tested through the application's window. */
struct ThreadSim : private juce::ChangeListener
{
    ThreadSim();
    ~ThreadSim() override;

    /** Ticks every 2 ms until done holds or maxMs have passed. */
    bool tickUntil (const std::function<bool()>& done, int maxMs = 30000);
    bool idle() const { return manager.getQueueLength() == 0 && ! manager.isEventPending(); }
    /** Identifies the unit, runs "Initialization" and, when nothing was
        cached, "Query All Param Definitions". */
    bool connect (int maxMs = 60000);
    int countEvents (int code) const;

    /** Sees every request with the unit's replies before they go back and may
        change or drop them (called on the carrier thread). */
    using ReplyFilter = std::function<void (const juce::MidiMessage& request, std::vector<juce::MidiMessage>& replies)>;
    void setReplyFilter (ReplyFilter filter);

    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    MidiProcessing midi;
    TQ5EffectManager effects;
    BusyCounter busy;
    PollingIntervals intervals;
    TQ5DeviceManager manager;
    StateTickDriver driver;
    DeviceManagerThreads threads;
    juce::File cacheFolder;
    bool readDefinitions = true;
    std::atomic<int> latencyUs { 0 };
    std::atomic<int> carried { 0 };
    std::vector<int> events;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void carry();

    std::mutex filterLock;
    ReplyFilter replyFilter;
    std::atomic<bool> stopCarrier { false };
    std::thread carrier;
};
} // namespace statetest
