/*
 * Reads the editor's feed into an UpdateInfo and ranks that release against what is installed.
 * read takes one VERSION with its installer addresses, then the notes and the firmware need; an
 * absent element leaves its fields as the caller passed them. compareVersions works on the filled
 * record, so read has to come first.
 */
#include "online/update/UpdateFeed.h"

#include "platform/GuardedXml.h"

namespace
{
VersionTriple tripleOf (const juce::XmlElement& element)
{
    return { (juce::uint32) FirmwareFeed::decimal (element.getStringAttribute ("major")),
             (juce::uint32) FirmwareFeed::decimal (element.getStringAttribute ("minor")),
             (juce::uint32) FirmwareFeed::decimal (element.getStringAttribute ("revision")) };
}

void readInstallers (const juce::XmlElement& url, const juce::String& platformKey, UpdateInfo& out)
{
    out.linuxAppImageUrl = url.getStringAttribute ("linuxAppImage");
    out.linuxDebUrl = url.getStringAttribute ("linuxDeb");
    // A named key takes that attribute even when it is missing or empty, without a fallback, and
    // leaves installerExtension as it was.
    if (platformKey.isNotEmpty())
    {
        out.installerUrl = url.getStringAttribute (platformKey);
        return;
    }
#if JUCE_WINDOWS
    out.installerUrl = url.getStringAttribute ("win");
    out.installerExtension = url.getStringAttribute ("winExtension");
#elif JUCE_MAC
    out.installerUrl = url.getStringAttribute ("mac");
    out.installerExtension = url.getStringAttribute ("macExtension");
#else
    // The package the system's package manager installs first; the
    // self-contained image where the feed has no package.
    out.installerUrl = out.linuxDebUrl.isNotEmpty() ? out.linuxDebUrl : out.linuxAppImageUrl;
#endif
}

void readVersion (const juce::XmlElement& version, const juce::String& platformKey, UpdateInfo& out)
{
    out.version = tripleOf (version);
    FirmwareFeed::readReleaseFlags (version, out.compatible, out.endOfLife, out.encrypted);
    if (auto* url = version.getChildByName ("URL"))
        readInstallers (*url, platformKey, out);
}
} // namespace

bool UpdateFeed::read (const void* feed, size_t size, const juce::String& platformKey, UpdateInfo& out,
                       const FirmwareFeed::TextFetcher& fetch)
{
    const auto root = GuardedXml::parse (feed, size, maxFeedBytes);
    if (root == nullptr)
        return false;
    if (auto* version = root->getChildByName ("VERSION"))
        readVersion (*version, platformKey, out);
    if (auto* notes = root->getChildByName ("RELEASENOTES"))
        out.releaseNotes = FirmwareFeed::notes (*notes, FirmwareFeed::noReleaseNotes, fetch);
    // endOfLife is set by readVersion above, so this has to follow it.
    if (out.endOfLife)
        if (auto* notes = root->getChildByName ("EOLNOTES"))
            out.eolNotes = FirmwareFeed::notes (*notes, FirmwareFeed::noEolNotes, fetch);
    // Without this element a new record keeps 0.0.0, and as no version is lower, compareVersions
    // then asks for no newer firmware.
    if (auto* firmware = root->getChildByName ("FIRMWARE"))
        out.minimumFirmware = tripleOf (*firmware);
    return true;
}

UpdateCheckResult UpdateFeed::compareVersions (const UpdateInfo& info, const VersionTriple& installed,
                                               const VersionTriple& firmware)
{
    // The first case that applies wins. Numbers are compared, not text: with 1.4.0 installed,
    // 1.10.0 is newer because 10 is above 4.
    if (! (info.version > installed))
        return updateNone;
    // Without an installer for this system there is nothing to download:
    // the user installs it by hand.
    if (! info.compatible || info.installerUrl.isEmpty())
        return updateManualInstall;
    // A need of 2.1.0 and a unit at 2.0.9 give updateNeedsFirmware; a unit at 2.1.0 passes.
    if (firmware.major != VersionTriple::notReported && firmware < info.minimumFirmware)
        return updateNeedsFirmware;
    return updateAvailable;
}
