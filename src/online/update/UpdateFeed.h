#pragma once

#include "online/update/FirmwareFeed.h"
#include "online/update/UpdateInfo.h"

/** The reader of the editor's update feed: its VERSION (with the URL of
    each system's installer), RELEASENOTES, EOLNOTES and FIRMWARE elements
    into an UpdateInfo, and the comparison of a release with the installed
    version and the unit's firmware.

    The feed comes from outside: it is parsed only through the guarded XML
    reader, within maxFeedBytes; the notes it names are fetched through the
    function it is given, so the reader itself never touches the network.
    Any thread.
*/
struct UpdateFeed
{
    static constexpr size_t maxFeedBytes = FirmwareFeed::maxFeedBytes;

    /** Fills out from the feed; false only when the bytes are no document
        the guarded reader accepts (a document without VERSION reads as
        0.0.0: true). platformKey names the URL attribute of the installer;
        empty takes this system's own: on Linux the feed's linuxDeb address,
        else its linuxAppImage one. */
    static bool read (const void* feed, size_t size, const juce::String& platformKey, UpdateInfo& out,
                      const FirmwareFeed::TextFetcher& fetch);

    /** 0 when the release is not newer than installed; 3 when it is newer
        but not flagged compatible or has no installer for this system; 4
        when the firmware is reported (major not VersionTriple::notReported)
        and lower than the release needs; otherwise 1. */
    static UpdateCheckResult compareVersions (const UpdateInfo& info, const VersionTriple& installed,
                                              const VersionTriple& firmware);
};
