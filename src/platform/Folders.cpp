/*
 * Finds the user's folders from the environment and JUCE's special locations, and creates missing
 * folders on request. The documents and downloads lookups fall back to the home folder when their
 * directory does not exist, while the settings path is returned unchecked.
 */
#include "platform/Folders.h"

namespace platform
{
namespace
{
juce::File existingOrHome (const juce::File& folder)
{
    return folder.isDirectory() ? folder : Folders::homeFolder();
}
} // namespace

bool Folders::ensureFolder (const juce::File& folder, juce::String* error)
{
    if (folder.isDirectory())
        return true;

    // One level at a time, so that a parent another process has just made
    // counts as made.
    const auto parent = folder.getParentDirectory();
    // The recursion stops at a folder that exists or at the root, which is its own parent. With
    // only /a present, /a/b/c makes b, then c.
    if (parent == folder || ! ensureFolder (parent, error))
        return false;

    const auto result = folder.createDirectory();
    if (folder.isDirectory())
        return true;
    if (error != nullptr)
        *error = result.getErrorMessage();
    return false;
}

juce::File Folders::homeFolder() { return juce::File::getSpecialLocation (juce::File::userHomeDirectory); }

juce::File Folders::settingsFolder()
{
    const auto xdg = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    // An unset, empty or relative value is passed over in favour of .config in the home folder.
    const auto base = (xdg.isNotEmpty() && juce::File::isAbsolutePath (xdg)) ? juce::File (xdg)
                                                                            : homeFolder().getChildFile (".config");
    return base.getChildFile ("Vantrel");
}

juce::File Folders::documentsFolder()
{
    return existingOrHome (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
}

juce::File Folders::downloadsFolder()
{
    const auto home = homeFolder();
    auto downloads = home.getChildFile ("Downloads");
    const auto xdg = juce::SystemStats::getEnvironmentVariable ("XDG_DOWNLOAD_DIR", {});
    // Replaces the default outright: if it names no existing directory, the result is the home
    // folder even when Downloads exists there.
    if (xdg.isNotEmpty() && juce::File::isAbsolutePath (xdg))
        downloads = juce::File (xdg);
    return existingOrHome (downloads);
}
} // namespace platform
