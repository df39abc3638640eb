#pragma once

#include "online/net/HttpClient.h"
#include "online/update/UpdateInfo.h"

/** The update feed of one of the maker's programs: its address on the
    update server, the read of the feed and its notes over HTTPS, and the
    comparison with the installed version.

    The base class names no program of this system, so it gives no address;
    TQ5AutoUpdateFeed names the editor's. The dialog component
    (VYXAutoUpdate) and the background check (VYXAutoUpdateThread) each make
    one. A read blocks its caller within its limits; on a juce::Thread that
    is asked to exit it ends within about a second. Any thread, one at a time.
*/
class VYXAutoUpdateFeed
{
public:
    /** The feeds' folder on the update server. */
    static constexpr const char* feedSegment = "qopwlaxnrtbvke";

    explicit VYXAutoUpdateFeed (int productSelector);
    virtual ~VYXAutoUpdateFeed() = default;

    /** Sets out to the feed's full address; false when the product has none. */
    virtual bool getFeedUrl (juce::String& out) const;

    /** Reads the feed into out (UpdateFeed::read); false when there is no
        address, the feed cannot be read, or it is no document. */
    bool parseUpdateFeed (const juce::String& platformKey, UpdateInfo& out) const;

    static UpdateCheckResult compareVersions (const UpdateInfo& info, const VersionTriple& installed,
                                              const VersionTriple& firmware);

    /** "https://host/rss/<segment>/<folder>/<file>" on the update host. */
    static juce::String feedAddress (const juce::String& productFolder, const juce::String& feedFile);

    /** The limits of the feed read and of each notes text: the interactive
        check reads them on the message thread, so they are short. */
    static HttpLimits defaultLimits();
    void setLimits (const HttpLimits& l) { limits = l; }

    int getProductSelector() const noexcept { return productSelector; }

private:
    const int productSelector;
    HttpLimits limits = defaultLimits();
};
