#pragma once

#include <juce_core/juce_core.h>

/** The larger command handlers of the command target, by the names the
    command tables dispatch to. The target decides whether a command may run
    (its rules) and which handler it calls with which arguments; the work
    itself lives in an implementation of this interface, installed with
    TrevCommandTarget::setHandlers. Each returns false when it did not
    carry the command out (the base: none of them is there). Message thread
    only. */
class TrevCommandHandlers
{
public:
    virtual ~TrevCommandHandlers() = default;

    // Presets and the preset picker.
    virtual bool savePreset() { return false; }
    virtual bool queuePresetDumpOperation (int kind) { juce::ignoreUnused (kind); return false; }
    virtual bool saveAllBlocksToLibrary() { return false; }
    /** The picker purpose is already set: 1 change preset, 3 save a copy. */
    virtual bool showPresetPicker (int purpose) { juce::ignoreUnused (purpose); return false; }
    /** The preset names have been read: a list waiting for them (purpose 2
        or 4) opens, an open one (1 or 3) is refilled. False when nothing was
        pending any more. */
    virtual bool reopenPresetPicker (int purpose) { juce::ignoreUnused (purpose); return false; }
    virtual bool stepPreset (bool forward) { juce::ignoreUnused (forward); return false; }

    // Blocks, the block clipboard and the library.
    virtual bool cutBlock() { return false; }
    virtual bool pasteBlock() { return false; }
    virtual bool insertBlock (int effectId) { juce::ignoreUnused (effectId); return false; }
    virtual bool insertLibraryItem (int itemNumber) { juce::ignoreUnused (itemNumber); return false; }
    virtual bool saveBlockToLibrary (bool asNew) { juce::ignoreUnused (asNew); return false; }
    virtual bool selectEffect (int effectId) { juce::ignoreUnused (effectId); return false; }
    virtual bool assignToPerformSlot (int slot, int set) { juce::ignoreUnused (slot, set); return false; }
    virtual bool softResetAmpChannel() { return false; }

    // Channels, bypass, scenes, rows and columns.
    /** value 2 toggles in the current scene, 1 and 0 set it in all scenes. */
    virtual bool setBypass (int value) { juce::ignoreUnused (value); return false; }
    virtual bool moveRowOrColumn (int moveKind) { juce::ignoreUnused (moveKind); return false; }
    virtual bool swapCurrentScene (int scene) { juce::ignoreUnused (scene); return false; }
    virtual bool setChannel (int channel, bool allScenes) { juce::ignoreUnused (channel, allScenes); return false; }
    virtual bool copyChannel (int source, int target) { juce::ignoreUnused (source, target); return false; }
    virtual bool copyCurrentScene (int sceneMask) { juce::ignoreUnused (sceneMask); return false; }
    virtual bool pasteChannelClipboard() { return false; }
    virtual bool updateAllPresets() { return false; }

    // Files, name lists, snapshots, logs and help.
    /** A file from the computer (chosen, a snapshot, or dropped); true when
        it was taken over. rememberFolder keeps its folder in MRU_DIR_IMPORT. */
    virtual bool openFile (const juce::File& file, bool rememberFolder) { juce::ignoreUnused (file, rememberFolder); return false; }
    virtual bool importPresetFile() { return false; }
    virtual bool newPresetFromTemplate() { return false; }
    virtual bool loadSnapshot (int index) { juce::ignoreUnused (index); return false; }
    virtual bool exportPresetList() { return false; }
    virtual bool exportCabList (bool factory) { juce::ignoreUnused (factory); return false; }
    virtual bool exportPresetSceneNames() { return false; }
    virtual bool showSnapshotsFolder() { return false; }
    virtual bool showSysexFileInfo() { return false; }
    virtual bool showReleaseNotes() { return false; }
    /** 0 the block library log, 1 the preset translation log. */
    virtual bool openLogFile (int which) { juce::ignoreUnused (which); return false; }

    // The memory manager.
    virtual bool openManagerOnPresets() { return false; }
    virtual bool openManagerOnCabs (bool fullResolution) { juce::ignoreUnused (fullResolution); return false; }

    // Windows, tool panels and the connection.
    virtual bool openTolmChange() { return false; }
    virtual bool showPreferences() { return false; }
    virtual bool setFullScreen (bool full) { juce::ignoreUnused (full); return false; }
    virtual bool togglePause() { return false; }
    /** true the input port, false the output port. */
    virtual bool reopenPort (bool input) { juce::ignoreUnused (input); return false; }
    virtual bool applyTooltipSetting() { return false; }
    virtual bool showTuner() { return false; }
    virtual bool showDeviceList() { return false; }
    /** 2405 Quick Build, 2406, 2513, 2514, 2515, 2547, 2407 Scene Manager. */
    virtual bool toggleToolPanel (int commandId) { juce::ignoreUnused (commandId); return false; }
    /** The main window's About box over its content. */
    virtual bool showAboutBox() { return false; }
    /** The main window's update check, queued behind its other deferred
        actions: the editor's (false) or the unit's firmware (true). */
    virtual bool checkForUpdates (bool firmware) { juce::ignoreUnused (firmware); return false; }

    // The follow-ups of device-manager events that the target decides on.
    /** The Update All Presets progress popup goes (an operation ended). */
    virtual void closeProgressPopup() {}
    /** The picker's controls while preset or cabinet names are read. */
    virtual void setPickerControlsEnabled (bool enabled) { juce::ignoreUnused (enabled); }
    /** The memory manager opened again on a tab (0 presets .. 3 NAM models). */
    virtual bool openManagerOnTab (int tab) { juce::ignoreUnused (tab); return false; }
    /** The preset and scene names the listing read, written to the chosen file. */
    virtual bool writePresetSceneList() { return false; }
    virtual bool openExchange() { return false; }

    /** Every device-manager event, after the target has taken its part. */
    virtual void deviceEvent (int eventCode) { juce::ignoreUnused (eventCode); }
};
