/*
 * Keeps the update settings in public members, so a test can preset a folder or skip flag and
 * afterwards read what the code under test stored. Firmware skip has no setter here, so a test
 * assigns firmwareSkip directly.
 */
#pragma once

#include "online/update/UpdateSettings.h"

/** The update checks' settings held in memory, as a settings file would. */
struct UpdateTestSettings : UpdateSettings
{
    juce::String firmwareDir, autoDir;
    bool firmwareSkip = false, autoSkip = false;

    juce::String getFirmwareUpdateDir() const override { return firmwareDir; }
    void setFirmwareUpdateDir (const juce::String& f) override { firmwareDir = f; }
    bool getFirmwareUpdateSkipCheck() const override { return firmwareSkip; }
    juce::String getAutoUpdateDir() const override { return autoDir; }
    void setAutoUpdateDir (const juce::String& f) override { autoDir = f; }
    bool getAutoUpdateSkipCheck() const override { return autoSkip; }
    void setAutoUpdateSkipCheck (bool s) override { autoSkip = s; }
};
