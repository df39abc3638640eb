/*
 * Loads a skin in two ordered steps, the XML document and then the archive's resources, with the
 * second skipped when the first fails. The overload for an open archive performs both steps
 * itself; the one for bytes delegates them to readApplicationResources() and adds only the alert.
 */
#include "skin/ApplicationResources.h"

#include "platform/AlertService.h"
#include "skin/SkinArchiveEntries.h"
#include "skin/SkinManager.h"

bool warnUnlessResourcesLoaded (const juce::Result& result)
{
    if (result.wasOk())
        return true;

    platform::AlertService::get().showAlert (platform::AlertService::Icon::warning,
                                             "Unable to load application resources.");
    return false;
}

bool loadApplicationResources (SkinManager* skinManager, juce::ZipFile& archive, const juce::String& entryName,
                               double engineVersion)
{
    if (skinManager == nullptr)
        return true;

    juce::MemoryBlock document;

    // If the entry is absent or its stream cannot be created, the block stays empty and the XML
    // step decides the result.
    if (auto* entry = archive.getEntry (entryName))
        if (std::unique_ptr<juce::InputStream> stream { archive.createStreamForEntry (*entry) })
            stream->readIntoMemoryBlock (document);

    auto result = skinManager->loadFromXmlData (document, engineVersion);

    if (result.wasOk())
        result = skinManager->loadResources (archive);

    return warnUnlessResourcesLoaded (result);
}

bool loadApplicationResources (SkinManager* skinManager, const juce::MemoryBlock& archiveBytes, const juce::String& entryName,
                               double engineVersion)
{
    if (skinManager == nullptr)
        return true;

    return warnUnlessResourcesLoaded (readApplicationResources (*skinManager, archiveBytes, entryName, engineVersion));
}

juce::Result readApplicationResources (SkinManager& skinManager, const juce::MemoryBlock& archiveBytes,
                                       const juce::String& entryName, double engineVersion)
{
    juce::MemoryBlock document;
    // The entries get their own shared copy of the archive, so this briefly costs a second block
    // of the same size.
    const SkinArchiveEntries entries (std::make_shared<const juce::MemoryBlock> (archiveBytes.getData(), archiveBytes.getSize()));

    if (auto* entry = entries.find (entryName))
        entries.open (*entry)->readIntoMemoryBlock (document);

    auto result = skinManager.loadFromXmlData (document, engineVersion);

    // The resources are registered from the caller's block, not from the copy made above.
    if (result.wasOk())
        result = skinManager.loadResources (archiveBytes);

    return result;
}
