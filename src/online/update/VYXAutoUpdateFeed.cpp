/*
 * Builds feed addresses, reads a feed and weighs its release against the installed versions. A
 * read asks the virtual getFeedUrl for the address, so a subclass decides which feed is used, then
 * passes the fetched bytes to UpdateFeed::read with a callback that loads notes texts. Feed and
 * notes go through one client, built from the limits held when the read starts.
 */
#include "online/update/VYXAutoUpdateFeed.h"

#include "online/net/OnlineEndpoints.h"
#include "online/update/UpdateFeed.h"
#include "settings/Utf8Text.h"

VYXAutoUpdateFeed::VYXAutoUpdateFeed (int selector) : productSelector (selector) {}

bool VYXAutoUpdateFeed::getFeedUrl (juce::String&) const
{
    // The other selectors name programs of the maker that are not part of
    // this system.
    return false;
}

juce::String VYXAutoUpdateFeed::feedAddress (const juce::String& productFolder, const juce::String& feedFile)
{
    return OnlineEndpoints::updateHost() + "/rss/" + feedSegment + "/" + productFolder + "/" + feedFile;
}

HttpLimits VYXAutoUpdateFeed::defaultLimits()
{
    HttpLimits l;
    l.connectTimeoutMs = 5000;
    l.stallLimitMs = 5000;
    l.totalTimeoutMs = 10000;
    l.maxBytes = (juce::int64) UpdateFeed::maxFeedBytes;
    return l;
}

bool VYXAutoUpdateFeed::parseUpdateFeed (const juce::String& platformKey, UpdateInfo& out) const
{
    juce::String address;
    // The base class ends here, before any request is made.
    if (! getFeedUrl (address))
        return false;
    const HttpClient client ({}, limits);
    const auto answer = client.get (address);
    if (! answer.isComplete())
    {
        juce::Logger::writeToLog ("The update feed could not be read: " + answer.error);
        return false;
    }
    // Captures client by reference, so the callback must not be kept beyond this call.
    const auto fetch = [&client] (const juce::String& url)
    {
        const auto notes = client.get (url);
        // A notes text that cannot be read completely becomes an empty string, not an error.
        return notes.isComplete() ? Utf8Text::fromBytes (static_cast<const char*> (notes.body.getData()), notes.body.getSize())
                                  : juce::String();
    };
    return UpdateFeed::read (answer.body.getData(), answer.body.getSize(), platformKey, out, fetch);
}

UpdateCheckResult VYXAutoUpdateFeed::compareVersions (const UpdateInfo& info, const VersionTriple& installed,
                                                      const VersionTriple& firmware)
{
    return UpdateFeed::compareVersions (info, installed, firmware);
}
