#pragma once

#include "editor/strip/ControlUnitContent.h"

/**
    The control strip of this unit, the one the main content makes: the
    per-tick poll that copies the unit's status and keeps the preset, scene,
    CPU, tempo and amp displays current; the periodic queries of the CPU-limit
    state (command 155) and of five single values (the two amp types, the
    tempo, the display offset, the foot-controller bank size); the unit's CPU
    warning threshold (0.80 before firmware 6, 0.87 from 6.00, the unit's own
    answer to command 160 from 6.01); and the CPU notice box.

    The application's menu bar is shown by the main window on its title bar;
    the strip only has it rebuild its menus (ControlStripHost::dropCachedMenus).

    Message thread only; the poll runs on the main window's 33 ms tick.
*/
class TQ5ControlUnitContent : public ControlUnitContent
{
public:
    static constexpr juce::uint32 cpuLimitCommand = 155, cpuThresholdCommand = 160;
    static constexpr float thresholdBefore6 = 0.80f, thresholdFrom6 = 0.87f;

    explicit TQ5ControlUnitContent (const Services& services);
    ~TQ5ControlUnitContent() override;

    void poll() override;
    bool isCpuWarning (float level) override { return level >= cpuThreshold; }
    bool isCpuOverLimit() override { return cpuLimitTracker.current != 0; }
    void refreshDeviceInfo() override;
    void showCpuInfo() override;
    void applyCpuThreshold() override;
    void handleCommandReply (SysExTransaction* transaction) override;
    /** A lost unit takes its CPU-limit state with it. */
    void unitDisconnected() override { cpuLimitTracker.reset(); }

    float getCpuThreshold() const noexcept { return cpuThreshold; }
    const StripRequestTracker& getCpuLimitTracker() const noexcept { return cpuLimitTracker; }

    /** The CPU load of a status record, in percent. */
    static float cpuLoadOf (const DeviceStatus& status) noexcept;

private:
    void queueGenericCommand (juce::uint32 command);
    void requestValues (juce::uint32 now);
    void resetWatchedEntry (juce::int16 block);

    juce::uint32 lastValueRefresh = 0;
    juce::uint32 lastCpuLimitQuery = 0;
    StripRequestTracker cpuLimitTracker;
    float cpuThreshold = thresholdBefore6;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TQ5ControlUnitContent)
};
