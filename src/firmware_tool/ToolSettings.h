#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

/**
    The firmware tool's own settings file: "Vantrel-Bot.settings" in the
    "Vantrel-Bot" folder of the program's settings folder (XDG), XML, written
    3,000 ms after a change, when saveSettings runs and when this goes.

    It holds the send folder ("SEND_DIR": a folder, or the file last
    dropped), the receive folder ("RCV_DIR") and the keys the tool's update
    check keeps; "HIDE_LEGACY", which no part of the tool reads, is removed
    when the tool closes.

    The file is outside bytes like any other: it is opened only when it is
    missing or a regular file within its bound that passes the XML guard. A
    file that cannot be opened leaves the tool working without settings:
    getFolder gives an empty text, setFolder does nothing, saveSettings
    false; nothing is shown to the user.

    Owned by the tool's dialog; message thread only (the delayed save runs
    on a timer).
*/
class ToolSettings
{
public:
    static constexpr const char* sendFolderKey = "SEND_DIR";
    static constexpr const char* receiveFolderKey = "RCV_DIR";
    static constexpr const char* hideLegacyKey = "HIDE_LEGACY";
    static constexpr int saveDelayMs = 3000;
    static constexpr size_t maxSettingsBytes = 1024 * 1024;

    /** The settings below settingsFolder (platform::Folders::settingsFolder()
        by default; tests name their own). */
    explicit ToolSettings (const juce::File& settingsFolder);
    ToolSettings();
    ~ToolSettings();

    /** Sets the file up, then makes "SEND_DIR" and "RCV_DIR" name something
        that exists: the user's home folder when either is empty or gone. */
    void loadSettings();
    /** Removes "HIDE_LEGACY" and writes the file when it changed; true when
        every needed write succeeded (and false without a file). */
    bool saveSettings();

    /** The user settings file, opened on first use; null when it cannot be. */
    juce::PropertiesFile* getUserSettings();
    /** "SEND_DIR" (send) or "RCV_DIR"; empty without a file. */
    juce::String getFolder (bool send);
    void setFolder (bool send, const juce::String& folder);

    /** Where the file lies (whether it exists or not). */
    juce::File getSettingsFile() const;

private:
    juce::PropertiesFile::Options makeOptions() const;
    /** False for a file that must not reach the XML parser. */
    bool mayOpen() const;

    juce::File root;
    juce::InterProcessLock settingsLock { "Prefs Lock" };
    std::unique_ptr<juce::ApplicationProperties> settings;
    bool refused = false;

    JUCE_DECLARE_NON_COPYABLE (ToolSettings)
};
