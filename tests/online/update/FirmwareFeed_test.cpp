/*
 * Hands XML text straight to FirmwareFeed::read(), without a network, and checks the release it
 * fills in. FeedReading plays the fetching side: read() calls back with each notes address, and
 * the callback logs it and answers from a table. The tests can therefore check the notes text and
 * also which addresses were asked for. The number and flag rules are checked on single strings as
 * well as through a feed.
 */
#include "online/update/FirmwareFeed.h"

#include <gtest/gtest.h>

namespace
{
/** Reads a feed with notes served from a table; every address asked for is logged. */
struct FeedReading
{
    juce::StringPairArray notes; // address -> text (a missing one cannot be read)
    juce::StringArray asked;
    FirmwareRelease release;

    // Passes the raw UTF-8 bytes and their count, which leaves out the closing null. The release
    // is a member and keeps what it was given, so each feed gets a new FeedReading.
    bool read (const juce::String& feed, int model = 17)
    {
        return FirmwareFeed::read (feed.toRawUTF8(), feed.getNumBytesAsUTF8(), model, release,
                                   [this] (const juce::String& url)
                                   {
                                       asked.add (url);
                                       // For an address not in the table juce::StringPairArray
                                       // gives an empty string, and that is how a text that cannot
                                       // be read looks to the reader.
                                       return notes[url];
                                   });
    }
};

// Products one and three both count as model 17, since 65553 - 65536 = 17. The third leaves out
// encrypted and eol, and the last has no VERSION at all, so the test can tell a value that is kept
// from one that is replaced.
const char* const twoProducts = R"(<?xml version="1.0"?>
<feed>
  <PRODUCT modelID="17" name="TQ5">
    <VERSION major="8" revision="1" compatibility="Yes" eol="0" encrypted="t">
      <FIRMWARE url="https://example.org/old.zip" isZip="1">
        <zipAsset name="A" filename="a.syx" description="first" releaseNotes="notes-a"/>
      </FIRMWARE>
    </VERSION>
  </PRODUCT>
  <PRODUCT modelID="16" name="Other">
    <VERSION major="20" revision="0"/>
  </PRODUCT>
  <PRODUCT modelID="65553" name="TQ5 later">
    <VERSION major="9" revision="3" compatibility="t">
      <FIRMWARE url="https://example.org/new.zip" isZip="y">
        <zipAsset name="B" filename="b.syx"/>
        <zipAsset name="C" filename="c.syx"/>
      </FIRMWARE>
      <RELEASENOTES url="https://example.org/notes.txt"/>
      <EOLNOTES url="https://example.org/eol.txt"/>
      <FACTORYPRESETS url="https://example.org/presets.syx"/>
    </VERSION>
  </PRODUCT>
  <PRODUCT modelID="17" name="No version"/>
</feed>)";

// Matching products are read into one release in document order: 9.3 replaces 8.1, while the
// assets are added to those already there.
TEST (FirmwareFeed, TwoProductsOfTheModelGiveTheLatersNumbersAndBothsAssets)
{
    FeedReading r;
    r.notes.set ("https://example.org/notes.txt", "What is new");
    ASSERT_TRUE (r.read (twoProducts));
    const auto& rel = r.release;
    EXPECT_EQ (rel.modelId, 17); // 65553 cut to 16 bits
    // The last product also has model 17, but without a VERSION it does not even change the name.
    EXPECT_EQ (rel.productName, "TQ5 later");
    EXPECT_EQ (rel.version.major, 9u);
    EXPECT_EQ (rel.version.minor, 3u);
    EXPECT_FALSE (rel.version.beta);
    EXPECT_TRUE (rel.compatible);
    EXPECT_FALSE (rel.endOfLife);
    // Present only on the first product: an attribute left out keeps it.
    EXPECT_TRUE (rel.encrypted);
    EXPECT_EQ (rel.firmware.url, "https://example.org/new.zip");
    EXPECT_TRUE (rel.firmware.isZip);
    // One asset from the first product and two from the later one, in document order: A, B, C.
    ASSERT_EQ (rel.firmware.assets.size(), 3);
    EXPECT_EQ (rel.firmware.assets[0].filename, "a.syx");
    EXPECT_EQ (rel.firmware.assets[0].description, "first");
    EXPECT_EQ (rel.firmware.assets[0].releaseNotes, "notes-a");
    EXPECT_EQ (rel.firmware.assets[2].name, "C");
    EXPECT_EQ (rel.firmware.assets[2].description, "");
    EXPECT_EQ (rel.releaseNotes, "What is new");
    EXPECT_TRUE (rel.factoryPresets.available);
    EXPECT_EQ (rel.factoryPresets.url, "https://example.org/presets.syx");
    // The presets element carries only an address; its version is that of the VERSION around it.
    EXPECT_EQ (rel.factoryPresets.version.major, 9u);
    EXPECT_EQ (rel.factoryPresets.version.minor, 3u);
    // eol is not set: its notes are never asked for.
    EXPECT_EQ (r.asked, juce::StringArray ("https://example.org/notes.txt"));
    EXPECT_EQ (rel.eolNotes, "");
}

TEST (FirmwareFeed, NotesThatAreEmptyHtmlOrUnreadable)
{
    struct Case
    {
        const char* url;
        const char* served; // nullptr: cannot be read
        const char* notes;
        const char* eolNotes;
    };
    // Both notes elements get the same address in each row. An empty address or an HTML page gives
    // the standard text, an address that cannot be read gives an empty string, and other text is
    // kept unchanged with its line breaks.
    const Case cases[] = {
        { "", nullptr, FirmwareFeed::noReleaseNotes, FirmwareFeed::noEolNotes },
        { "https://n/page", "<!DOCTYPE html><html><body>Not found</body></html>", FirmwareFeed::noReleaseNotes,
          FirmwareFeed::noEolNotes },
        { "https://n/upper", "<HTML>kept: the search is case-sensitive</HTML>",
          "<HTML>kept: the search is case-sensitive</HTML>", "<HTML>kept: the search is case-sensitive</HTML>" },
        { "https://n/missing", nullptr, "", "" },
        { "https://n/text", "Line one\nLine two", "Line one\nLine two", "Line one\nLine two" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.url);
        FeedReading r;
        if (c.served != nullptr)
            r.notes.set (c.url, c.served);
        const auto feed = juce::String ("<f><PRODUCT modelID='17'><VERSION major='9' revision='2' eol='yes'>"
                                        "<RELEASENOTES url='")
                          + c.url + "'/><EOLNOTES url='" + c.url + "'/></VERSION></PRODUCT></f>";
        ASSERT_TRUE (r.read (feed));
        EXPECT_TRUE (r.release.endOfLife);
        EXPECT_EQ (r.release.releaseNotes, c.notes);
        EXPECT_EQ (r.release.eolNotes, c.eolNotes);
    }
    // Without notes elements the text stays empty and nothing is fetched, unlike an element with
    // an empty address, which gives the standard text.
    FeedReading none;
    ASSERT_TRUE (none.read ("<f><PRODUCT modelID='17'><VERSION/></PRODUCT></f>"));
    EXPECT_EQ (none.release.releaseNotes, "");
    EXPECT_TRUE (none.asked.isEmpty());
}

TEST (FirmwareFeed, DecimalsAndFlagsReadTheFrameworksWay)
{
    struct Case
    {
        const char* text;
        int decimal;
        bool flag;
    };
    // A number skips leading blanks, takes a sign and stops at the first character that is no
    // digit: " -3x" gives -3 and "x1" gives 0. Values beyond the int range stop at its ends, so
    // 99999999999 gives 2147483647. A flag goes by its first character that is not blank, so "
    // true" and "t" are both true, while "9" is false. The lowest int is written as a difference
    // because 2147483648 does not fit an int literal.
    const Case cases[] = {
        { " -3x", -3, false }, { "9", 9, false }, { "+12", 12, false },  { "", 0, false },
        { "x1", 0, false },    { "Yes", 0, true }, { "t", 0, true },     { "  true", 0, true },
        { "0", 0, false },     { "no", 0, false }, { "1", 1, true },     { "\tY", 0, true },
        { "99999999999", 2147483647, false },     { "-99999999999", -2147483647 - 1, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (FirmwareFeed::decimal (c.text), c.decimal);
        EXPECT_EQ (FirmwareFeed::flag (c.text), c.flag);
    }
    // A flag left out reads false; a number left out reads 0.
    FeedReading r;
    ASSERT_TRUE (r.read ("<f><PRODUCT modelID='17'><VERSION major=' -3x'/></PRODUCT></f>"));
    // A negative number is not refused: stored in an unsigned 32-bit field, -3 becomes 4294967293.
    EXPECT_EQ (r.release.version.major, (juce::uint32) -3);
    EXPECT_EQ (r.release.version.minor, 0u);
    EXPECT_FALSE (r.release.compatible);
    EXPECT_FALSE (r.release.endOfLife);
}

TEST (FirmwareFeed, NoProductOfTheModelOrNoDocumentReadsFalse)
{
    // The first three are well-formed but lack a matching product with a VERSION directly under
    // the root. The fourth has one and is still refused, because of its document type declaration.
    // The last two are no XML document.
    const char* const feeds[] = {
        "<f><PRODUCT modelID='16'><VERSION major='9'/></PRODUCT></f>",
        "<f><PRODUCT modelID='17'/></f>",
        "<f><OTHER><PRODUCT modelID='17'><VERSION major='9'/></PRODUCT></OTHER></f>",
        "<!DOCTYPE f [<!ENTITY e 'x'>]><f><PRODUCT modelID='17'><VERSION major='9'/></PRODUCT></f>",
        "not xml at all",
        "",
    };
    for (const char* feed : feeds)
    {
        SCOPED_TRACE (feed);
        FeedReading r;
        EXPECT_FALSE (r.read (feed));
        // A refused feed must leave the release as it was, so the version is still 0.
        EXPECT_EQ (r.release.version.major, 0u);
    }
}
} // namespace
