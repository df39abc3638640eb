/*
 * Opens one XML properties file on first use and keeps the tool's folder choices in it. Reads,
 * writes and saves all go through getUserSettings, which has mayOpen check an existing file before
 * JUCE parses it. A failed check is remembered in refused for the object's life.
 */
#include "firmware_tool/ToolSettings.h"

#include "platform/Folders.h"
#include "platform/GuardedXml.h"
#include "platform/RegularFile.h"

ToolSettings::ToolSettings (const juce::File& settingsFolder) : root (settingsFolder) {}
ToolSettings::ToolSettings() : ToolSettings (platform::Folders::settingsFolder()) {}
ToolSettings::~ToolSettings() = default;

juce::PropertiesFile::Options ToolSettings::makeOptions() const
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Vantrel-Bot";
    options.filenameSuffix = ".settings";
    // An absolute folder name: JUCE would otherwise put the file in ~/Vantrel
    // on this system, outside the XDG settings folder.
    options.folderName = root.getChildFile ("Vantrel-Bot").getFullPathName();
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.millisecondsBeforeSaving = saveDelayMs;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    // The options take a non-const pointer, hence the cast in a const method. settingsLock is
    // declared before settings, so it outlives the properties file using it.
    options.processLock = const_cast<juce::InterProcessLock*> (&settingsLock);
    return options;
}

juce::File ToolSettings::getSettingsFile() const { return makeOptions().getDefaultFile(); }

bool ToolSettings::mayOpen() const
{
    const auto file = getSettingsFile();
    if (! file.exists())
        return true;
    juce::MemoryBlock bytes;
    // The parser runs only when the read succeeded, on at most 1,048,576 bytes.
    return platform::readRegularFile (file, maxSettingsBytes, bytes)
           && GuardedXml::parse (bytes.getData(), bytes.getSize(), maxSettingsBytes) != nullptr;
}

juce::PropertiesFile* ToolSettings::getUserSettings()
{
    if (refused)
        return nullptr;
    if (settings == nullptr)
    {
        if (! mayOpen())
        {
            refused = true;
            return nullptr;
        }
        settings = std::make_unique<juce::ApplicationProperties>();
        settings->setStorageParameters (makeOptions());
    }
    return settings->getUserSettings();
}

void ToolSettings::loadSettings()
{
    for (const bool send : { true, false })
    {
        const auto folder = getFolder (send);
        // The absolute path test must come before juce::File is built, which asserts on relative
        // paths. exists() also accepts a file, so a dropped file's path stays.
        if (folder.isEmpty() || ! juce::File::isAbsolutePath (folder) || ! juce::File (folder).exists())
            setFolder (send, platform::Folders::homeFolder().getFullPathName());
    }
}

bool ToolSettings::saveSettings()
{
    auto* file = getUserSettings();
    if (file == nullptr)
        return false;
    {
        // Held over both calls, so the check and the removal are one step.
        const juce::ScopedLock sl (file->getLock());
        if (file->containsKey (hideLegacyKey))
            file->removeValue (hideLegacyKey);   // marks the file changed
    }
    // settings cannot be null here, since file came from it.
    return settings->saveIfNeeded();
}

juce::String ToolSettings::getFolder (bool send)
{
    auto* file = getUserSettings();
    return file != nullptr ? file->getValue (send ? sendFolderKey : receiveFolderKey) : juce::String();
}

void ToolSettings::setFolder (bool send, const juce::String& folder)
{
    if (auto* file = getUserSettings())
        file->setValue (send ? sendFolderKey : receiveFolderKey, folder);
}
