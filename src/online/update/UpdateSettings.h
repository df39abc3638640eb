#pragma once

#include <juce_core/juce_core.h>

/** What the update checks keep in a settings file: the folders a firmware
    and an installer download are offered to be saved in, and whether each
    check is skipped. The editor meets it with its settings object
    (EditorUpdateSettings); the firmware tool with its own file. Message
    thread only.
*/
class UpdateSettings
{
public:
    virtual ~UpdateSettings() = default;

    virtual juce::String getFirmwareUpdateDir() const = 0;    // FIRMWARE_UPDATE_DIR
    virtual void setFirmwareUpdateDir (const juce::String& folder) = 0;
    virtual bool getFirmwareUpdateSkipCheck() const = 0;      // FIRMWARE_UPDATE_SKIP_CHECK

    virtual juce::String getAutoUpdateDir() const = 0;        // AUTO_UPDATE_DIR
    virtual void setAutoUpdateDir (const juce::String& folder) = 0;
    virtual bool getAutoUpdateSkipCheck() const = 0;          // AUTO_UPDATE_SKIP_CHECK
    virtual void setAutoUpdateSkipCheck (bool skip) = 0;
};
