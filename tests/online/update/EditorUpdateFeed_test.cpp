#include "online/update/UpdateFeed.h"

#include <gtest/gtest.h>

namespace
{
const VersionTriple installed { 1, 7, 18 };
const VersionTriple noUnit { VersionTriple::notReported, 0, 0 };

UpdateInfo read (const juce::String& feed, const juce::String& key = {}, juce::StringArray* fetched = nullptr)
{
    UpdateInfo info;
    const auto bytes = feed.toStdString();
    EXPECT_TRUE (UpdateFeed::read (bytes.data(), bytes.size(), key, info, [fetched] (const juce::String& url)
    {
        if (fetched != nullptr)
            fetched->add (url);
        return url.endsWith ("html") ? juce::String ("<!DOCTYPE html><html><body>gone</body></html>")
                                     : "notes of " + url;
    }));
    return info;
}

juce::String feedOf (const juce::String& versionAttributes, const juce::String& rest = {})
{
    return "<?xml version=\"1.0\"?><rss><VERSION " + versionAttributes
           + "><URL win=\"https://h/w.exe\" linuxDeb=\"https://h/e.deb\" linuxAppImage=\"https://h/e.AppImage\""
             " winExtension=\".exe\" macExtension=\".dmg\"/></VERSION>"
           + rest + "</rss>";
}
} // namespace

TEST (EditorUpdateFeed, ComparesTheReleaseWithTheInstalledVersionAndTheUnitsFirmware)
{
    struct Case
    {
        const char* version;
        const char* firmware;   // the feed's FIRMWARE attributes, or null
        VersionTriple unit;
        int expected;
    };
    const Case cases[] = {
        { "major=\"1\" minor=\"8\" revision=\"0\" compatibility=\"1\"", nullptr, noUnit, updateAvailable },
        { "major=\"1\" minor=\"8\" revision=\"0\" compatibility=\"1\"", "major=\"10\"", { 9, 1, 0 }, updateNeedsFirmware },
        { "major=\"1\" minor=\"8\" revision=\"0\" compatibility=\"1\"", "major=\"10\"", noUnit, updateAvailable },
        { "major=\"1\" minor=\"8\" revision=\"0\" compatibility=\"1\"", "major=\"9\" minor=\"1\"", { 9, 1, 0 }, updateAvailable },
        // A unit at 0.0.0 counts as reported.
        { "major=\"1\" minor=\"8\" revision=\"0\" compatibility=\"1\"", "major=\"1\"", { 0, 0, 0 }, updateNeedsFirmware },
        { "major=\"1\" minor=\"8\" revision=\"0\" compatibility=\"false\"", nullptr, noUnit, updateManualInstall },
        { "major=\"1\" minor=\"8\" revision=\"0\"", nullptr, noUnit, updateManualInstall },
        { "major=\"1\" minor=\"7\" revision=\"18\" compatibility=\"1\"", nullptr, noUnit, updateNone },
        { "major=\"1\" minor=\"7\" revision=\"19\" compatibility=\"yes\"", nullptr, noUnit, updateAvailable },
        { "major=\"1\" minor=\"6\" revision=\"99\" compatibility=\"1\"", nullptr, noUnit, updateNone },
        { "major=\"2\" compatibility=\"1\"", nullptr, noUnit, updateAvailable },
        // Unsigned: a number that reads negative is the largest, not below zero.
        { "major=\"-1\" compatibility=\"1\"", nullptr, noUnit, updateAvailable },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.version) + " / " + (c.firmware != nullptr ? c.firmware : "no FIRMWARE"));
        const auto info = read (feedOf (c.version, c.firmware != nullptr ? "<FIRMWARE " + juce::String (c.firmware) + "/>"
                                                                          : juce::String()));
        EXPECT_EQ (UpdateFeed::compareVersions (info, installed, c.unit), c.expected);
    }
}

TEST (EditorUpdateFeed, ReadsFlagsAndNotesByTheirRules)
{
    juce::StringArray fetched;
    auto info = read (feedOf ("major=\"1\" minor=\"8\" revision=\"2\" compatibility=\"1\"",
                              "<RELEASENOTES url=\"https://h/notes.txt\"/><EOLNOTES url=\"https://h/eol.txt\"/>"),
                      {}, &fetched);
    EXPECT_FALSE (info.encrypted);
    EXPECT_FALSE (info.endOfLife);
    EXPECT_EQ (info.releaseNotes, "notes of https://h/notes.txt");
    EXPECT_EQ (info.eolNotes, "");
    EXPECT_EQ (fetched, juce::StringArray ("https://h/notes.txt")) << "no end-of-life notes asked for without eol";

    info = read (feedOf ("major=\"1\" eol=\"1\" encrypted=\"true\"",
                         "<RELEASENOTES url=\"https://h/page.html\"/><EOLNOTES url=\"\"/>"));
    EXPECT_TRUE (info.encrypted);
    EXPECT_TRUE (info.endOfLife);
    EXPECT_EQ (info.releaseNotes, "No release notes available.");
    EXPECT_EQ (info.eolNotes, "No notes available.");

    info = read (feedOf ("major=\"1\" encrypted=\"\""));
    EXPECT_FALSE (info.encrypted);
    EXPECT_EQ (info.releaseNotes, "") << "no RELEASENOTES element: no notes";
}

TEST (EditorUpdateFeed, PicksThisSystemsInstaller)
{
    struct Case
    {
        const char* url;
        const char* key;
        const char* installer;
    };
    const Case cases[] = {
        { "<URL linuxDeb=\"https://h/e.deb\" linuxAppImage=\"https://h/e.AppImage\" mac=\"https://h/m.dmg\"/>", "", "https://h/e.deb" },
        { "<URL linuxAppImage=\"https://h/e.AppImage\" mac=\"https://h/m.dmg\"/>", "", "https://h/e.AppImage" },
        { "<URL mac=\"https://h/m.dmg\" win=\"https://h/w.exe\"/>", "", "" },
        { "<URL linuxDeb=\"https://h/e.deb\" win=\"https://h/w.exe\"/>", "win", "https://h/w.exe" },
        { "<URL linuxDeb=\"https://h/e.deb\"/>", "win", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.url);
        const auto info = read ("<rss><VERSION major=\"2\" compatibility=\"1\" macExtension=\".x\">" + juce::String (c.url)
                                    + "</VERSION></rss>",
                                c.key);
        EXPECT_EQ (info.installerUrl, c.installer);
        EXPECT_EQ (info.installerExtension, "");
        // Nothing to download for this system: to be installed by hand.
        EXPECT_EQ (UpdateFeed::compareVersions (info, installed, noUnit),
                   juce::String (c.installer).isEmpty() ? updateManualInstall : updateAvailable);
    }
}

TEST (EditorUpdateFeed, ADocumentWithoutVersionReadsAsNothingNewerAndNoDocumentFails)
{
    const auto info = read ("<rss><FIRMWARE major=\"3\"/></rss>");
    EXPECT_EQ (info.version, VersionTriple {});
    EXPECT_EQ (info.minimumFirmware, (VersionTriple { 3, 0, 0 }));
    EXPECT_EQ (UpdateFeed::compareVersions (info, installed, noUnit), updateNone);

    for (const char* text : { "", "not xml", "<rss><VERSION", "<!DOCTYPE x [<!ENTITY a \"b\">]><rss/>" })
    {
        UpdateInfo out;
        EXPECT_FALSE (UpdateFeed::read (text, strlen (text), {}, out, nullptr)) << text;
    }
}
