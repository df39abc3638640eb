#pragma once

#include "device/state/manager/BusyCounter.h"
#include "device/state/manager/DeviceStatus.h"
#include "device/state/manager/TrevDeviceManager.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <vector>

/** The device side of the main window's 33 ms tick, without the window.

    One tick does, in this order: deliver a pending device-manager event
    synchronously to the manager's change listeners; update the connected
    state from the transport (on becoming connected, queue "Query device
    version"; on losing the unit, forget the polled state); run the manager's queue once (in abort mode while the unit is
    not connected), guarded against re-entry; service the registered panels
    (each told whether the unit counts as connected); write the polling
    intervals (750 ms status, 500 ms block states, the copy interval of
    refresh rate x 100 ms; all 0 while communication is paused, while the
    busy counter is above 0 or while an overlay is open).

    It also does what the main window does on event 4 (the version query
    finished): run the firmware check, then start the initialisation.

    The shell's main window drives one of these from its timer; tests call
    tick() directly. Message thread only.
*/
class StateTickDriver : private juce::ChangeListener
{
public:
    StateTickDriver (TrevDeviceManager& manager, BusyCounter& busyCounter, PollingIntervals& intervals);
    ~StateTickDriver() override;

    /** One tick, in the order above. */
    void tick();

    /** A panel's per-tick service: called with whether the unit counts as
        connected. Returns the id to remove it with when the panel goes. */
    int addPanel (std::function<void (bool connected)> service);

    /** Stops servicing a panel; safe from inside a panel's own service. */
    void removePanel (int panelId);

    /** The firmware check run on event 4 before the initialisation is started. */
    void setFirmwareCheck (std::function<void (const DeviceInfo&)> check) { firmwareCheck = std::move (check); }

    /** GLOBAL_REFRESH_RATE: the copy interval is this x 100 ms. */
    void setRefreshRate (int rate) noexcept { refreshRate = rate; }
    void setOverlayOpen (bool open) noexcept { overlayOpen = open; }

    bool isConnected() const noexcept { return connected; }
    int getTickCount() const noexcept { return ticks; }

    static constexpr int tickIntervalMs = 33;

private:
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void writePollingIntervals();

    TrevDeviceManager& manager;
    BusyCounter& busy;
    PollingIntervals& intervals;
    struct Panel
    {
        int id;
        std::function<void (bool)> service; // empty once removed
    };
    std::vector<Panel> panels;
    int nextPanelId = 1;
    std::function<void (const DeviceInfo&)> firmwareCheck;
    bool connected = false;
    bool overlayOpen = false;
    int refreshRate = 3;
    int ticks = 0;
};
