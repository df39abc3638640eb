#pragma once

#include "settings/GlobalConfiguration.h"
#include "device/state/manager/BusyCounter.h"
#include "device/state/manager/DeviceStatus.h"

#include <atomic>

/** The device family's settings on top of the application's: prompts and
    defaults of the device operations, foot-controller model, picker options,
    refresh rate, knob ring brightness, tool-window states, recent presets;
    the poll periods derived from the refresh rate; and the busy counter that
    stops all polling while marked device work is outstanding.

    It owns the seams the device state codes against: the busy counter (the
    device manager and the panels' request/reply mix-in raise and lower it)
    and the polling intervals that the polling thread and the device manager
    read; all eight periods live there (PollingIntervals::compute and clear
    are the only writers), so any thread may read a period while the message
    thread rewrites it; a period of 0 means "do not poll".

    PRESET_MRU is kept as text: the device manager's recent-preset list reads
    it (MostRecentPresetList::fromText) and the main window, which fills the
    menu, drops entries that are no preset number.

    Message thread only, except reading the periods and the busy count.
*/
class TrevGlobalConfiguration : public GlobalConfiguration
{
public:
    TrevGlobalConfiguration (const juce::String& defaultMidiIn, const juce::String& defaultMidiOut,
                             const juce::String& colourFileName);

    /** The base load, then the poll periods from the refresh rate. */
    void load() override;

    void readSettings (const juce::PropertySet& file) override;
    void writeSettings (KeyWriter& out) const override;

    /** Sets the eight periods from GLOBAL_REFRESH_RATE (750 and 500 are fixed). */
    void computePollIntervals() noexcept;
    /** Sets the eight periods to 0: nothing polls. */
    void clearPollIntervals() noexcept;

    bool isBusy() const noexcept { return busyCounter.isBusy(); }
    /** Raises the busy count, or lowers it (never below 0) when done is set. */
    void adjustBusy (bool done) noexcept { busyCounter.changeBusyCount (done); }
    int getBusyCount() const noexcept { return busyCounter.getCount(); }

    BusyCounter& getBusyCounter() noexcept { return busyCounter; }
    PollingIntervals& getPollingIntervals() noexcept { return pollingIntervals; }

    int statusPollMs() const noexcept { return (int) pollingIntervals.statusPollIntervalMs.load(); }
    int blockStatePollMs() const noexcept { return (int) pollingIntervals.blockPollIntervalMs.load(); }
    int pollCopyMs() const noexcept { return (int) pollingIntervals.pollingCopyIntervalMs.load(); }

    //==========================================================================
    // Device-family keys, in the order they are read.
    bool exportStripGlobals = false;      // EXPORT_STRIP_GLOBALS
    bool snapshotStripGlobals = false;    // SNAPSHOT_STRIP_GLOBALS
    bool promptEdited = false;            // PROMPT_EDITED
    bool defaultAllBanks = true;          // DEFAULT_ALL_BANKS
    int kpDevice = 12;                    // KP_DEVICE (absent from the file: 0)
    bool promptKpMlm = true;              // PROMPT_KP_MLM
    bool promptManagerSave = true;        // PROMPT_MANAGER_SAVE
    bool defaultAmpIdeal = false;         // DEFAULT_AMP_IDEAL
    bool refreshScratchpads = true;       // REFRESH_SCRATCHPADS
    bool readPresetsAtStartup = false;    // READ_PRESETS_AT_STARTUP
    bool readCabsAtStartup = false;       // READ_CABS_AT_STARTUP
    bool presetPickerSort = false;        // PRESET_PICKER_SORT
    bool presetPickerKpBanks = false;     // PRESET_PICKER_KP_BANKS
    int globalRefreshRate = 1;            // GLOBAL_REFRESH_RATE: 1 fast, 2 medium, 3 slow
    juce::String levelingWindowState;     // LEVELING_WINDOW_STATE
    juce::String metersWindowState;       // METERS_WINDOW_STATE
    int metersEnabledSections = 1;        // METERS_ENABLED_SECTIONS
    juce::String presetMru;               // PRESET_MRU, as the text the recent-preset list writes
    int knobContrast = 3;                 // KNOB_CONTRAST: 1 low, 2 medium, 3 high

    //==========================================================================
    // Not keys.
    /** Defaults of READ_PRESETS_AT_STARTUP and READ_CABS_AT_STARTUP when absent. */
    bool readPresetsAtStartupDefault = false;
    bool readCabsAtStartupDefault = false;

    /** The unit's reply to device command 67 as the control strip last got it. */
    int unitCommand67Value = 0;

    /** Meter-like displays, the second fast period, slow refreshes, tool
        panels, foot-controller switch editors: r x 33, 33, 600, 100, 500 ms
        (the periods' own members, named here for the panels). */
    std::atomic<int>& meterPollMs = pollingIntervals.meterPollMs;
    std::atomic<int>& fastPollMs = pollingIntervals.fastPollMs;
    std::atomic<int>& slowPollMs = pollingIntervals.slowPollMs;
    std::atomic<int>& panelPollMs = pollingIntervals.panelPollMs;
    std::atomic<int>& switchPollMs = pollingIntervals.switchPollMs;

private:
    BusyCounter busyCounter;
    PollingIntervals pollingIntervals;
};
