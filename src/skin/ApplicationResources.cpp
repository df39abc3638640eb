#include "skin/ApplicationResources.h"

#include "platform/AlertService.h"
#include "skin/SkinManager.h"

bool loadApplicationResources (SkinManager* skinManager, juce::ZipFile& archive, const juce::String& entryName,
                               double engineVersion)
{
    if (skinManager == nullptr)
        return true;

    juce::MemoryBlock document;

    if (auto* entry = archive.getEntry (entryName))
        if (std::unique_ptr<juce::InputStream> stream { archive.createStreamForEntry (*entry) })
            stream->readIntoMemoryBlock (document);

    auto result = skinManager->loadFromXmlData (document, engineVersion);

    if (result.wasOk())
        result = skinManager->loadResources (archive);

    if (result.wasOk())
        return true;

    platform::AlertService::get().showAlert (platform::AlertService::Icon::warning,
                                             "Unable to load application resources.");
    return false;
}
