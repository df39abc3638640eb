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

juce::File Folders::homeFolder() { return juce::File::getSpecialLocation (juce::File::userHomeDirectory); }

juce::File Folders::settingsFolder()
{
    const auto xdg = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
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
    if (xdg.isNotEmpty() && juce::File::isAbsolutePath (xdg))
        downloads = juce::File (xdg);
    return existingOrHome (downloads);
}
} // namespace platform
