#pragma once

#include "online/update/VYXAutoUpdateFeed.h"

/** The editor's own update feed: "TQ5-Edit/tq5-edit.xml" in the feeds'
    folder, whatever the selector. Any thread, one at a time. */
class TQ5AutoUpdateFeed : public VYXAutoUpdateFeed
{
public:
    static constexpr const char* productFolder = "TQ5-Edit";
    static constexpr const char* feedFile = "tq5-edit.xml";

    TQ5AutoUpdateFeed() : VYXAutoUpdateFeed (0) {}

    bool getFeedUrl (juce::String& out) const override;
};
