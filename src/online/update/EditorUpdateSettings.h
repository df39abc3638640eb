#pragma once

#include "online/update/UpdateSettings.h"

class GlobalConfiguration;

/** The update checks' settings in the editor's settings object: its four
    typed members, which it reads and saves with every other key. Owned by
    whoever makes a check; the settings object outlives it. Message thread only.
*/
class EditorUpdateSettings : public UpdateSettings
{
public:
    explicit EditorUpdateSettings (GlobalConfiguration& configuration) : config (configuration) {}

    juce::String getFirmwareUpdateDir() const override;
    void setFirmwareUpdateDir (const juce::String& folder) override;
    bool getFirmwareUpdateSkipCheck() const override;
    juce::String getAutoUpdateDir() const override;
    void setAutoUpdateDir (const juce::String& folder) override;
    bool getAutoUpdateSkipCheck() const override;
    void setAutoUpdateSkipCheck (bool skip) override;

private:
    GlobalConfiguration& config;
};
