/*
 * Hands the shared update windows the editor's own feed object, with that feed's product folder as
 * the product name shown in texts.
 */
#include "online/update/ui/TQ5AutoUpdate.h"

#include "online/update/TQ5AutoUpdateFeed.h"

TQ5AutoUpdate::TQ5AutoUpdate (const SkinManager* skin, const VersionTriple& installed, UpdateSettings* settings,
                              const juce::String& keyText)
    : VYXAutoUpdate (skin, std::make_unique<TQ5AutoUpdateFeed>(), installed, settings, keyText,
                     TQ5AutoUpdateFeed::productFolder)
{
}
