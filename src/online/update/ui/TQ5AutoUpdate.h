#pragma once

#include "online/update/ui/VYXAutoUpdate.h"

/** The editor's own update windows: the editor's feed (TQ5AutoUpdateFeed)
    and its name in the texts. Message thread only. */
class TQ5AutoUpdate : public VYXAutoUpdate
{
public:
    TQ5AutoUpdate (const SkinManager* skin, const VersionTriple& installed, UpdateSettings* settings,
                   const juce::String& keyText);
};
