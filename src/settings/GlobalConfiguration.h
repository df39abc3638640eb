#pragma once

#include "settings/ColorAssignmentTable.h"
#include "device/state/panels/CommSettings.h"

#include <juce_events/juce_events.h>

#include <memory>

/** Replaces a folder text that is empty, not a full path or names nothing
    on disk by the user's Documents folder (ending in a separator). File
    choosers use it before they open on a remembered folder. */
void useDocumentsFolderIfMissing (juce::String& folder);

/** The program's settings: every user preference, remembered folder and
    window state as a plain member, read from the settings file in one pass
    and written back in one pass. Other parts read and write the members
    directly; nothing is notified.

    The file is "TQ5-Edit.settings" in Vantrel/TQ5-Edit under the user's
    configuration folder, in the XML form of juce::PropertiesFile (a
    PROPERTIES element with one VALUE per key), read once into a property set
    (PropertiesText). save() puts every key into the set and, when one
    changed, the file is written through the atomic writer 3,000 ms after the
    last change, and at the latest by flush() or the destructor. So a crash
    or a full disk never leaves a half-written file.

    The object also owns the colour assignments, loaded right after the
    settings from their file in the same folder and saved right after them,
    and what the panels read of the settings (commSettings: the MIDI channel,
    the preset number base, the busy counter and the preset colours).

    Made once by the singleton container as TQ5GlobalConfiguration. Message
    thread only (the poll periods of the family class excepted).
*/
class GlobalConfiguration : private juce::Timer
{
public:
    /** The editor's own version, packed as major x 65536 + minor x 256 + revision. */
    static int editorVersionValue();
    /** How long after the last change the file is written. */
    static constexpr int saveDelayMs = 3000;

    GlobalConfiguration (const juce::String& defaultMidiIn, const juce::String& defaultMidiOut,
                         const juce::String& colourFileName);
    ~GlobalConfiguration() override;

    /** Reads every key (a missing or unreadable file gives the defaults),
        makes the templates folder when missing, then loads the colour
        assignments. Without a usable settings file nothing is read. */
    virtual void load();

    /** Puts every key into the settings, in save order, and saves the colour
        assignments; the settings file follows 3,000 ms after a change. */
    virtual void save();

    /** Takes the members' changes into the settings (a change restarts the
        delay) and writes the file once saveDelayMs have passed on the
        program's clock since the last change. Cheap when nothing changed;
        the main window calls it on every tick, so a chosen port or a toggled
        option is on disk seconds later, not only at quit. */
    void writeWhenDue();

    /** Writes a pending change of the settings file now. True when nothing
        is pending afterwards. */
    bool flush();
    bool hasPendingWrite() const noexcept { return writePending; }

    /** The keys with their defaults and checks, from any properties set. */
    virtual void readSettings (const juce::PropertySet& file);

    /** Puts a value into the settings and notes the key's place in the save order. */
    struct KeyWriter
    {
        juce::PropertySet& properties;
        juce::StringArray& order;
        /** When given, the values are only recorded here, in save order, as
            their bytes (no text made): enough to tell whether any changed. */
        juce::MemoryOutputStream* values = nullptr;

        void text (const char* key, const juce::String& value);
        void integer (const char* key, int value);
        void flag (const char* key, bool value);
        void fraction (const char* key, double value);
    };

    /** Every key, in save order. */
    virtual void writeSettings (KeyWriter& out) const;

    void loadColourAssignments();
    void saveColourAssignments();

    /** Makes the TEMPLATES_DIR folder when it is missing; when it cannot be
        made, says so in a warning box and keeps the path for the user to
        correct. */
    void ensureTemplatesFolder();

    /** The remembered folders, each first replaced by Documents when it is
        missing (the member keeps the replacement). */
    const juce::String& getMruFolder();
    const juce::String& getImportFolder();
    const juce::String& getSysexInfoFolder();
    const juce::String& getTemplatesFolder();

    void restoreDefaultPorts();
    void getDefaultPorts (juce::String& in, juce::String& out) const;

    /** The settings file and the colour-assignment file beside it. */
    juce::File getSettingsFile() const { return settingsFile; }
    juce::File getColourFile() const;
    /** Where a rejected colour file is kept before it is written over. */
    juce::File getRejectedColourFile() const;
    /** "TQ5-Edit.settings.bad": a settings file that could not be read whole
        is kept there before its sound values are written back. */
    juce::File getRejectedSettingsFile() const;
    /** Why the last write of the settings file failed; empty after a write
        that succeeded or before any write. */
    const juce::String& getWriteError() const noexcept { return writeError; }
    /** The notice of a failed write: the file's path and the reason. */
    juce::String getWriteFailureText() const;

    /** The user's Documents folder as a folder text (ending in a separator). */
    static juce::String documentsFolderText();

    //==========================================================================
    // Settings keys, in the order they are read.
    juce::String mruDirectory;                 // MRU_DIRECTORY
    juce::String mruDirImport;                 // MRU_DIR_IMPORT
    juce::String mruSysexInfo;                 // MRU_SYSEX_INFO
    juce::String mainWindowState;              // MAIN_WINDOW_STATE
    juce::String tolmchangeWindowState;        // TOLMCHANGE_WINDOW_STATE
    juce::String toneServiceWindowState;       // TONE_SERVICE_WINDOW_STATE (kept only)
    juce::String namCaptureWindowState;        // NAM_CAPTURE_WINDOW_STATE (kept only)
    juce::String toneServiceAuditionGuidance;  // TONE_SERVICE_AUDITION_GUIDANCE (kept only)
    juce::String snapshotsDir;                 // SNAPSHOTS_DIR
    juce::String effectDefsDir;                // EFFECT_DEFS_DIR
    juce::String blocksDefsDir;                // BLOCKS_DEFS_DIR
    juce::String templatesDir;                 // TEMPLATES_DIR
    juce::String midiIn;                       // MIDI_IN
    juce::String midiOut;                      // MIDI_OUT
    int mouseScrolling = 1;                    // MOUSE_SCROLLING: 1 normal, 2 reversed, 3 wheel off
    int knobTracking = 1;                      // KNOB_TRACKING: 1 linear, 2 circular
    int language = 1;                          // LANGUAGE: always 1
    bool promptManagerLoad = true;             // PROMPT_MANAGER_LOAD
    bool promptManagerWaitTime = true;         // PROMPT_MANAGER_WAIT_TIME
    bool promptManagerResync = true;           // PROMPT_MANAGER_RESYNC (kept only)
    bool showTooltips = true;                  // SHOW_TOOLTIPS
    bool checkForUpdate = true;                // CHECK_FOR_UPDATE
    bool allowMoreThanOne = false;             // ALLOW_MORE_THAN_ONE
    bool searchNumberAndName = true;           // SEARCH_NUMBER_AND_NAME
    bool browserRecurseDirectories = true;     // BROWSER_RECURSE_DIRECTORIES
    bool browserPresetClearList = true;        // BROWSER_PRESET_CLEAR_LIST (kept only)
    bool browserCabClearList = true;           // BROWSER_CAB_CLEAR_LIST (kept only)
    int browserScratchpad = 0;                 // BROWSER_SCRATCHPAD
    double browserSplitterPreset = 0.0;        // BROWSER_SPLITTER_PRESET
    double browserSplitterCab = 0.0;           // BROWSER_SPLITTER_CAB
    double browserSplitterNam = 0.0;           // BROWSER_SPLITTER_NAM
    bool checkAutoPauseOnResync = true;        // CHECK_AUTO_PAUSE_ON_RESYNC (kept only)
    int irProcessingMode = 3;                  // IR_PROCESSING_MODE: 1 none, 2 auto trim, 3 minimum phase
    int irOutputFormat = 2;                    // IR_OUTPUT_FORMAT: 1 normal, 2 Densiq
    int wavImportFormat = 3;                   // WAV_IMPORT_FORMAT: 1 left, 2 right, 3 both
    int editorVersion = 0;                     // EDITOR_VERSION (saved as editorVersionValue)
    bool presetsPrompt = true;                 // PRESETS_PROMPT (kept only)
    int presetsVersionMajor = 0;               // PRESETS_VERSION_MAJOR (kept only)
    int presetsVersionMinor = 0;               // PRESETS_VERSION_MINOR (kept only)
    /** The songs manual page the songs dialog links to; the link shows only
        for a well-formed https address (empty: no link). */
    juce::String songsHelpUrl;                 // SONGS_HELP_URL
    /** The folders the firmware and installer downloads are offered to be
        saved in, and whether the firmware and editor checks are skipped;
        read through the update checks' settings interface. */
    juce::String firmwareUpdateDir;            // FIRMWARE_UPDATE_DIR
    bool firmwareUpdateSkipCheck = false;      // FIRMWARE_UPDATE_SKIP_CHECK
    juce::String autoUpdateDir;                // AUTO_UPDATE_DIR
    bool autoUpdateSkipCheck = false;          // AUTO_UPDATE_SKIP_CHECK

    //==========================================================================
    // Not keys: never read from or written to the file.

    /** The base folder of the files commands create: Documents/Vantrel/TQ5-Edit/. */
    juce::String dataFolder;
    juce::String defaultMidiIn, defaultMidiOut;
    juce::String colourFileName;

    /** Set with MIDI_IN, MIDI_OUT and the two indexes when a unit is chosen in
        the available-devices dialog: the next port opening uses the indexes
        (the main window clears it after opening). */
    bool openPortsByIndex = false;
    int midiInIndex = -1, midiOutIndex = -1;
    /** Set with openPortsByIndex; the effect editor clears it when it reacts. */
    bool portsChosen = false;

    /** What the panels read: midiChannel (1..16, for plain control changes),
        presetNumberOffset (the preset number base, the unit's reply to device
        command 72), the busy counter (set by the family class) and the colour
        of a preset name from colourAssignments. */
    CommSettings commSettings;

    ColorAssignmentTable colourAssignments;

protected:
    /** The settings, read from the file on first use (empty when the file is
        missing or unreadable); null when the settings file has no usable
        place (no path, or the path is a folder). */
    juce::PropertySet* getProperties();

private:
    void timerCallback() override;
    /** Puts every key into the settings; false without a usable settings file. */
    bool takeMemberChanges();
    bool writeSettingsFile();
    juce::String renderSettings() const;

    juce::File settingsFile;
    std::unique_ptr<juce::PropertySet> properties;
    juce::StringArray saveOrder;
    juce::String lastWritten;
    juce::String writeError;
    juce::String lastTaken;       // the settings as the last takeMemberChanges left them
    juce::MemoryBlock lastValues; // the members' values as writeWhenDue last recorded them
    juce::MemoryOutputStream tickValues; // writeWhenDue's record of this tick, its memory kept between ticks
    juce::uint32 lastChangeMs = 0;
    bool writePending = false;

    JUCE_DECLARE_NON_COPYABLE (GlobalConfiguration)
};
