/*
 * Checks that each tick of the driver calls the registered panels in order until they are removed,
 * even when a panel removes itself during its own call.
 */
#include "device/state/manager/BusyCounter.h"
#include "device/state/manager/DeviceStatus.h"
#include "device/state/manager/StateTickDriver.h"
#include "device/state/manager/TQ5DeviceManager.h"

#include <gtest/gtest.h>

TEST (StateTickDriver, PanelsAreServicedUntilRemovedEvenFromTheirOwnService)
{
    BusyCounter busy;
    PollingIntervals intervals;
    TQ5DeviceManager manager ({ nullptr, nullptr, nullptr, &busy, &intervals });
    StateTickDriver driver (manager, busy, intervals);

    std::vector<int> calls;
    // Captured by reference, since the id is known only when addPanel returns, which is before the
    // first tick.
    int second = 0;
    driver.addPanel ([&] (bool) { calls.push_back (1); });
    second = driver.addPanel ([&] (bool) {
        calls.push_back (2);
        driver.removePanel (second); // a panel closing itself during its tick
    });

    driver.tick();
    driver.tick();
    EXPECT_EQ (calls, (std::vector<int> { 1, 2, 1 }));

    driver.removePanel (12345); // unknown id: nothing happens
    driver.tick();
    EXPECT_EQ (calls.size(), 4u);
}
