/*
 * Runs a device manager and its real job threads against a simulated unit in real time. A carrier
 * thread takes messages from the transport, passes them to the unit and returns the replies, while
 * the test thread ticks the driver and pumps the message loop. Latency, the closed link and the
 * stop request are shared with the carrier through atomics, and the reply filter through a mutex.
 * The destructor has to end the threads in a fixed order.
 */
#include "ThreadSim.h"
#include "ManagerServices.h"

#include "support/MessageLoop.h"
#include "support/TempFolder.h"
#include "support/UnitRequestTail.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace statetest
{
ThreadSim::ThreadSim()
    : manager (managerServices (midi, effects, busy, intervals)),
      driver (manager, busy, intervals),
      threads (manager, threadServices (midi, effects, intervals))
{
    cacheFolder = testsupport::uniqueChildFolder (testsupport::outputFolder(), "thread-sim-cache");
    cacheFolder.createDirectory();
    manager.setJobRunner (&threads);
    manager.setPollingResultsEnabled (true);
    manager.addChangeListener (this);
    midi.startProcessing (false, false);
    // Started last, because the carrier uses the transport at once and needs it processing.
    carrier = std::thread ([this] { carry(); });
}

ThreadSim::~ThreadSim()
{
    manager.removeChangeListener (this);
    // The job threads stop while the carrier still runs, so a job waiting for a reply can still
    // get it. The runner is detached only after that, and the carrier is joined before the
    // transport it uses is stopped.
    threads.stopThreads();
    manager.setJobRunner (nullptr);
    stopCarrier = true;
    carrier.join();
    midi.stop();
    cacheFolder.deleteRecursively();
}

void ThreadSim::setReplyFilter (ReplyFilter filter)
{
    // The carrier calls the filter under this same lock, so once this returns the old filter is no
    // longer running. A filter must not call setReplyFilter() itself: the mutex is not recursive.
    const std::lock_guard<std::mutex> lock (filterLock);
    replyFilter = std::move (filter);
}

void ThreadSim::carry()
{
    while (! stopCarrier.load())
    {
        juce::MidiBuffer out;
        midi.takeOutbound (out);
        bool any = false;
        for (const auto meta : out)
        {
            // Set even for messages a closed link drops; the sleep below is only for passes that
            // found nothing to take.
            any = true;
            // A link a fault has closed carries nothing either way.
            if (closedByFault.load())
                continue;
            const auto message = meta.getMessage();
            auto replies = carryToUnit (message);
            // Counted once the unit has had the message, even if the filter then removes all its
            // replies.
            ++carried;
            {
                const std::lock_guard<std::mutex> lock (filterLock);
                if (replyFilter)
                    replyFilter (message, replies);
            }
            // The delay applies once per message, and its replies then arrive together.
            if (const int us = latencyUs.load(); us > 0)
                std::this_thread::sleep_for (std::chrono::microseconds (us));
            for (const auto& r : replies)
                midi.addInbound (r);
        }
        if (! any)
            std::this_thread::sleep_for (std::chrono::microseconds (50));
    }
}

std::vector<juce::MidiMessage> ThreadSim::carryToUnit (const juce::MidiMessage& message)
{
    std::vector<juce::MidiMessage> replies;
    for (const auto& reply : unit.receiveBytes (message.getRawData(), (size_t) message.getRawDataSize()))
    {
        // The closeAfterBytes fault: the frames that fit in the budget come
        // back whole, a frame cut short never arrives, and the link is gone.
        int budget = reply.closeAfterBytes;
        for (auto& m : reply.messages())
        {
            // A negative budget means no limit. With a budget of 30 and frames of 20 and 15 bytes,
            // the first passes and leaves 10, so the second is dropped with all after it.
            if (budget >= 0 && m.getRawDataSize() > budget)
                break;
            if (budget >= 0)
                budget -= m.getRawDataSize();
            replies.push_back (m);
        }
        if (reply.closeAfterBytes >= 0)
        {
            // carry() tests this flag before each message, so the frames already collected here
            // are still delivered and the next message is not.
            closedByFault = true;
            break;
        }
    }
    return replies;
}

void ThreadSim::changeListenerCallback (juce::ChangeBroadcaster*)
{
    events.push_back (manager.getEvent());
}

bool ThreadSim::tickUntil (const std::function<bool()>& done, int maxMs)
{
    const auto start = juce::Time::getMillisecondCounter();
    // The unsigned difference stays right when the counter wraps: from 0xFFFFFFF0 to 0x10 gives 32
    // ms.
    while (juce::Time::getMillisecondCounter() - start < (juce::uint32) maxMs)
    {
        if (done())
            return true;
        driver.tick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    return done();
}

bool ThreadSim::connect (int maxMs)
{
    const auto start = juce::Time::getMillisecondCounter();
    if (! tickUntil ([this]
                     {
                         // The flags alone are not enough: the finished event must also have
                         // reached the listener, which happens while tickUntil() pumps the message
                         // loop.
                         return manager.isIdentified() && manager.isInitialized() && idle()
                                && countEvents (DME_INITIALIZATION_FINISHED) > 0 && ! manager.opInitialization.isActive();
                     },
                     maxMs))
    {
        ADD_FAILURE() << describeConnection();
        return false;
    }
    if (! readDefinitions || effects.hasDefinitions())
        return true;

    // Below the window nothing decides that a read is due: the test asks for
    // one as the preferences' refresh does.
    if (! manager.queueQueryAllParamDefinitions())
        return false;
    // Both waits share one budget: with 10000 ms allowed and 9000 used, 1000 remain. The lower
    // bound of 1 matters because tickUntil() casts to unsigned, where a negative rest would become
    // a wait of weeks.
    const int left = maxMs - (int) (juce::Time::getMillisecondCounter() - start);
    return tickUntil ([this] { return effects.hasDefinitions() && ! manager.opQueryAllParamDefinitions.isActive() && idle(); },
                      juce::jmax (left, 1));
}

int ThreadSim::countEvents (int code) const
{
    return (int) std::count (events.begin(), events.end(), code);
}
juce::String ThreadSim::describeConnection() const
{
    // What a connection that never finished stood on, and the last requests the unit saw.
    juce::String text;
    text << "identified " << (int) manager.isIdentified() << ", initialised " << (int) manager.isInitialized()
         << ", initialisation active " << (int) manager.opInitialization.isActive() << ", queue " << manager.getQueueLength()
         << ", event pending " << (int) manager.isEventPending() << ", " << countEvents (DME_INITIALIZATION_FINISHED)
         << " initialisations finished, " << carried.load() << " messages carried";
    if (const auto* running = manager.getRunningOperation())
        text << ", running \"" << running->getName() << "\" at step " << running->getStepIndex();
    text << testsupport::describeLastRequests (unit);
    return text;
}
} // namespace statetest
