/*
 * Points the inherited feed reader at the editor's fixed feed address.
 */
#include "online/update/TQ5AutoUpdateFeed.h"

bool TQ5AutoUpdateFeed::getFeedUrl (juce::String& out) const
{
    out = feedAddress (productFolder, feedFile);
    return true;
}
