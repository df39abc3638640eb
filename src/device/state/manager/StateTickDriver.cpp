#include "device/state/manager/StateTickDriver.h"

#include <algorithm>

StateTickDriver::StateTickDriver (TrevDeviceManager& m, BusyCounter& b, PollingIntervals& i)
    : manager (m), busy (b), intervals (i)
{
    manager.addChangeListener (this);
}

StateTickDriver::~StateTickDriver()
{
    manager.removeChangeListener (this);
}

void StateTickDriver::tick()
{
    ++ticks;

    // 1. One event at a time: delivered before the queue may post the next.
    if (manager.isEventPending())
    {
        manager.takeEvent();
        manager.sendSynchronousChangeMessage();
    }

    // 2. Connected state.
    const bool nowConnected = manager.isConnected();
    if (nowConnected && ! connected)
        manager.queueQueryDeviceVersion();
    if (! nowConnected && connected)
        manager.clearPolledState();   // what was polled belongs to a unit that is gone
    connected = nowConnected;

    // 3. One pass of the queue.
    if (! manager.isInRunQueue())
    {
        manager.setInRunQueue (true);
        manager.runQueue (! connected);
        manager.setInRunQueue (false);
    }

    // 4. Panels. By index, since a service may add or remove panels.
    for (size_t i = 0; i < panels.size(); ++i)
        if (panels[i].service)
        {
            auto service = panels[i].service;
            service (connected);
        }
    panels.erase (std::remove_if (panels.begin(), panels.end(), [] (const Panel& p) { return ! p.service; }), panels.end());

    // 5. Polling intervals.
    writePollingIntervals();
}

int StateTickDriver::addPanel (std::function<void (bool connected)> service)
{
    panels.push_back ({ nextPanelId, std::move (service) });
    return nextPanelId++;
}

void StateTickDriver::removePanel (int panelId)
{
    for (auto& panel : panels)
        if (panel.id == panelId)
            panel.service = nullptr;
}

void StateTickDriver::writePollingIntervals()
{
    const bool quiet = manager.isCommunicationPaused() || busy.isBusy() || overlayOpen;
    if (quiet)
        intervals.clear();
    else
        intervals.compute (refreshRate);
}

void StateTickDriver::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &manager)
        return;
    if (manager.getEvent() == DME_QUERY_DEVICE_VERSION_FINISHED)
    {
        DeviceInfo info;
        if (firmwareCheck && manager.getDeviceInfo (info))
            firmwareCheck (info);
        manager.startInitialization();
    }
}
