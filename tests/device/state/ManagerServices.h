#pragma once

#include "device/state/manager/TrevDeviceManager.h"
#include "device/state/threads/DeviceManagerThread.h"

namespace statetest
{
/** What a test's device manager is made with: the transport, the effect
    definitions, the busy counter and the poll periods, the rest absent. */
inline TrevDeviceManager::Services managerServices (MidiProcessing& midi, EffectManager& effects, BusyCounter& busy,
                                                    PollingIntervals& intervals)
{
    TrevDeviceManager::Services s;
    s.midi = &midi;
    s.effectManager = &effects;
    s.busyCounter = &busy;
    s.pollingIntervals = &intervals;
    return s;
}

/** What a test's device-manager threads are made with. */
inline DeviceManagerThread::Services threadServices (MidiProcessing& midi, EffectManager& effects, PollingIntervals& intervals)
{
    DeviceManagerThread::Services s;
    s.midi = &midi;
    s.effects = &effects;
    s.intervals = &intervals;
    return s;
}
} // namespace statetest
