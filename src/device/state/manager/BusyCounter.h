#pragma once

#include <atomic>

/** The settings' busy counter: how many things that must keep the device
    polling quiet are under way (queued device operations that count as busy,
    coalesced parameter sets that wait).

    The settings object owns the program's one (getBusyCounter) and the
    device manager and the tick driver share it; tests make their own. The
    count never goes below 0. Any thread (the count is atomic); in practice the message thread.
*/
class BusyCounter
{
public:
    /** Raises the count when decrement is false, lowers it (not below 0) otherwise. */
    void changeBusyCount (bool decrement) noexcept
    {
        if (! decrement)
        {
            ++count;
            return;
        }
        auto current = count.load();
        while (current > 0 && ! count.compare_exchange_weak (current, current - 1))
        {
        }
    }

    void raise() noexcept { changeBusyCount (false); }
    void lower() noexcept { changeBusyCount (true); }

    /** True while the count is above 0. */
    bool isBusy() const noexcept { return count.load() > 0; }
    int getCount() const noexcept { return count.load(); }

private:
    std::atomic<int> count { 0 };
};
