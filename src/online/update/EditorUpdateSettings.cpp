/*
 * Passes each setting straight through to a member of the GlobalConfiguration it refers to. No
 * copy is kept, so a change made on either side is seen by the other at once; nothing here asks
 * for a save.
 */
#include "online/update/EditorUpdateSettings.h"

#include "settings/GlobalConfiguration.h"

juce::String EditorUpdateSettings::getFirmwareUpdateDir() const { return config.firmwareUpdateDir; }
void EditorUpdateSettings::setFirmwareUpdateDir (const juce::String& folder) { config.firmwareUpdateDir = folder; }
bool EditorUpdateSettings::getFirmwareUpdateSkipCheck() const { return config.firmwareUpdateSkipCheck; }
juce::String EditorUpdateSettings::getAutoUpdateDir() const { return config.autoUpdateDir; }
void EditorUpdateSettings::setAutoUpdateDir (const juce::String& folder) { config.autoUpdateDir = folder; }
bool EditorUpdateSettings::getAutoUpdateSkipCheck() const { return config.autoUpdateSkipCheck; }
void EditorUpdateSettings::setAutoUpdateSkipCheck (bool skip) { config.autoUpdateSkipCheck = skip; }
