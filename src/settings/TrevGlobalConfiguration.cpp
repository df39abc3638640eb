/*
 * Moves the device family's settings between plain fields and a keyed store, handling its own keys
 * before passing the same store to the base class, and derives the poll periods from the refresh
 * rate. Storing a new rate in its field does not change the periods; computePollIntervals() has to
 * run afterwards.
 */
#include "settings/TrevGlobalConfiguration.h"

TrevGlobalConfiguration::TrevGlobalConfiguration (const juce::String& in, const juce::String& out,
                                                  const juce::String& colourFile)
    : GlobalConfiguration (in, out, colourFile)
{
    // The base's settings point at a counter owned here; members are already constructed when this
    // body runs.
    commSettings.busyCounter = &busyCounter;
}

void TrevGlobalConfiguration::load()
{
    // The base load comes first because the periods are computed from globalRefreshRate as it
    // stands afterwards.
    GlobalConfiguration::load();
    computePollIntervals();
}

void TrevGlobalConfiguration::readSettings (const juce::PropertySet& file)
{
    exportStripGlobals = file.getBoolValue ("EXPORT_STRIP_GLOBALS", false);
    snapshotStripGlobals = file.getBoolValue ("SNAPSHOT_STRIP_GLOBALS", false);
    promptEdited = file.getBoolValue ("PROMPT_EDITED", false);
    defaultAllBanks = file.getBoolValue ("DEFAULT_ALL_BANKS", true);
    kpDevice = file.getIntValue ("KP_DEVICE", 0);
    promptKpMlm = file.getBoolValue ("PROMPT_KP_MLM", true);
    promptManagerSave = file.getBoolValue ("PROMPT_MANAGER_SAVE", true);
    defaultAmpIdeal = file.getBoolValue ("DEFAULT_AMP_IDEAL", false);
    refreshScratchpads = file.getBoolValue ("REFRESH_SCRATCHPADS", true);
    // The fallback is a field, so a derived constructor can choose it before the settings are
    // read.
    readPresetsAtStartup = file.getBoolValue ("READ_PRESETS_AT_STARTUP", readPresetsAtStartupDefault);
    readCabsAtStartup = file.getBoolValue ("READ_CABS_AT_STARTUP", readCabsAtStartupDefault);
    // An absent key keeps the field's present value here, whereas the constant fallbacks above
    // reset their fields.
    presetPickerSort = file.getBoolValue ("PRESET_PICKER_SORT", presetPickerSort);
    presetPickerKpBanks = file.getBoolValue ("PRESET_PICKER_KP_BANKS", presetPickerKpBanks);
    // A stored 0 becomes 1 and a stored 7 becomes 3.
    globalRefreshRate = juce::jlimit (1, 3, file.getIntValue ("GLOBAL_REFRESH_RATE", 1));
    levelingWindowState = file.getValue ("LEVELING_WINDOW_STATE", levelingWindowState);
    metersWindowState = file.getValue ("METERS_WINDOW_STATE", metersWindowState);
    metersEnabledSections = file.getIntValue ("METERS_ENABLED_SECTIONS", metersEnabledSections);
    presetMru = file.getValue ("PRESET_MRU", {});
    const int contrast = file.getIntValue ("KNOB_CONTRAST", 3);
    // Unlike the refresh rate, an out-of-range contrast is not moved to the nearest limit: 0 gives
    // 3, not 1.
    knobContrast = contrast >= 1 && contrast <= 3 ? contrast : 3;

    GlobalConfiguration::readSettings (file);
}

void TrevGlobalConfiguration::writeSettings (KeyWriter& out) const
{
    out.flag ("EXPORT_STRIP_GLOBALS", exportStripGlobals);
    out.flag ("SNAPSHOT_STRIP_GLOBALS", snapshotStripGlobals);
    out.flag ("PROMPT_EDITED", promptEdited);
    out.flag ("DEFAULT_ALL_BANKS", defaultAllBanks);
    out.integer ("KP_DEVICE", kpDevice);
    out.flag ("PROMPT_KP_MLM", promptKpMlm);
    out.flag ("PROMPT_MANAGER_SAVE", promptManagerSave);
    out.flag ("DEFAULT_AMP_IDEAL", defaultAmpIdeal);
    out.flag ("REFRESH_SCRATCHPADS", refreshScratchpads);
    out.flag ("READ_PRESETS_AT_STARTUP", readPresetsAtStartup);
    out.flag ("READ_CABS_AT_STARTUP", readCabsAtStartup);
    // Written as held: a 7 put in the field goes out as 7 and is read back as 3.
    out.integer ("GLOBAL_REFRESH_RATE", globalRefreshRate);
    out.text ("LEVELING_WINDOW_STATE", levelingWindowState);
    out.text ("METERS_WINDOW_STATE", metersWindowState);
    out.integer ("METERS_ENABLED_SECTIONS", metersEnabledSections);
    out.text ("PRESET_MRU", presetMru);
    out.flag ("PRESET_PICKER_SORT", presetPickerSort);
    out.flag ("PRESET_PICKER_KP_BANKS", presetPickerKpBanks);
    out.integer ("KNOB_CONTRAST", knobContrast);

    GlobalConfiguration::writeSettings (out);
}

void TrevGlobalConfiguration::computePollIntervals() noexcept
{
    // The rate is clamped on load, but a page may store any value; the
    // periods clamp it again.
    pollingIntervals.compute (globalRefreshRate);
}

void TrevGlobalConfiguration::clearPollIntervals() noexcept
{
    // The refresh rate is left alone, so computePollIntervals() can restore the periods from it.
    pollingIntervals.clear();
}
