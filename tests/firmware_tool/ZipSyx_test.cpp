// Taking the .syx out of a dropped .zip: which entries count, which digest
// file is used and how it is read, and every refusal's text.
#include "firmware_tool/ZipSyx.h"
#include "firmware_tool/ToolTestFiles.h"

#include <juce_cryptography/juce_cryptography.h>

#include <gtest/gtest.h>

namespace
{
using tooltest::makeZip;
using tooltest::textBlock;
using Outcome = zipsyx::Result::Outcome;

// The length is given because the second byte is zero and would end a C string after one byte. The
// two blocks differ only in their sixth byte.
const juce::MemoryBlock syx ("\xF0\x00\x01\x74\x11\x77\x01\x02\xF7", 9);
const juce::MemoryBlock otherSyx ("\xF0\x00\x01\x74\x11\x51\x01\x02\xF7", 9);
// Built from syx at start-up, so it has to stay below it: globals in one source file are
// initialised in the order of their definition.
const juce::String digest = juce::SHA256 (syx).toHexString();
const juce::String wrongDigest = juce::SHA256 (otherSyx).toHexString();

zipsyx::Result extract (const juce::MemoryBlock& zip) { return zipsyx::extractSyx (zip.getData(), zip.getSize()); }

// Digest files are chosen by name first: one named after the .syx wins, then a single digest under
// any name is accepted. With several and no match, none is tried.
TEST (ZipSyx, ChoosesTheSyxAndItsDigestAsTheArchiveNamesThem)
{
    struct Case
    {
        const char* name;
        tooltest::ZipEntries entries;
        Outcome outcome;
        juce::String syxBase;
        juce::String digestBase;
    };
    // Where a digest must be passed over it holds wrongDigest, so choosing it would fail the
    // extraction. In the case of two unnamed digests both are correct, yet the outcome is still
    // digestUnmatched, because content is not used to choose. The backslash in "dir\\x.syx" counts
    // as a folder separator.
    const Case cases[] = {
        { "resource forks are ignored", { { "__MACOSX/x.syx", otherSyx }, { "._x.syx", otherSyx }, { "x.syx", syx } },
          Outcome::extracted, "x.syx", {} },
        { "the digest named as the file", { { "x.syx", syx }, { "x.sha256", textBlock (digest) }, { "y.sha256", textBlock (wrongDigest) } },
          Outcome::extracted, "x.syx", "x.sha256" },
        { "named with its extension", { { "x.syx", syx }, { "y.sha256", textBlock (wrongDigest) }, { "X.SYX.sha256", textBlock (digest) } },
          Outcome::extracted, "x.syx", "X.SYX.sha256" },
        { "the only digest file", { { "x.syx", syx }, { "other.sha256", textBlock (digest) } },
          Outcome::extracted, "x.syx", "other.sha256" },
        { "two digests, neither named", { { "x.syx", syx }, { "a.sha256", textBlock (digest) }, { "b.sha256", textBlock (digest) } },
          Outcome::digestUnmatched, "x.syx", {} },
        { "the checksum tool's form", { { "x.syx", syx }, { "x.sha256", textBlock ("SHA256 (x.syx) = " + digest.toUpperCase() + "\n") } },
          Outcome::extracted, "x.syx", "x.sha256" },
        { "a folder in the name", { { "dir\\x.syx", syx } }, Outcome::extracted, "x.syx", {} },
        { "a digest for a resource fork is no digest", { { "x.syx", syx }, { "__MACOSX/x.sha256", textBlock (wrongDigest) } },
          Outcome::extracted, "x.syx", {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto result = extract (makeZip (c.entries));
        EXPECT_EQ (result.outcome, c.outcome) << result.error;
        EXPECT_EQ (result.syxBaseName, c.syxBase);
        EXPECT_EQ (result.digestBaseName, c.digestBase);
        // The bytes are also delivered with digestUnmatched, which lets a caller load them after
        // asking the user.
        EXPECT_EQ (result.syx, syx);
    }
}

TEST (ZipSyx, RefusesWithTheTextOfEachFault)
{
    const auto twoText = "The zip file contains more than one .syx file.\n\nPlease expand the zip file, then drag in or "
                         "browse to the .syx file you want to send.";
    // The correct digest stands in front as a complete token, so only the bytes that follow can
    // cause the refusal.
    auto notUtf8 = textBlock (digest + " ");
    notUtf8.append ("\xC0\xAF", 2);   // an overlong "/"
    struct Case
    {
        const char* name;
        tooltest::ZipEntries entries;
        juce::String error;
    };
    // Dropping the first digit leaves 63, one too few for a checksum. The oversized digest file is
    // 5064 bytes and starts with the right digest, so it is refused for its length; that text
    // names the .syx and not the digest file.
    const Case cases[] = {
        { "no .syx", { { "readme.txt", textBlock ("hi") } }, "The zip file does not contain a .syx file." },
        { "two .syx", { { "a.syx", syx }, { "b/b.SYX", syx } }, twoText },
        { "a digest that does not match", { { "x.syx", syx }, { "x.sha256", textBlock (wrongDigest) } },
          "SHA-256 checksum error.\n\nx.syx does not match x.sha256.\nThe file may be corrupt. Please download it again." },
        { "no 64-digit token", { { "x.syx", syx }, { "x.sha256", textBlock ("SHA256 (x.syx) = " + digest.substring (1)) } },
          "The SHA-256 file in the zip does not contain a valid checksum:\nx.sha256" },
        { "a digest text that is not UTF-8", { { "x.syx", syx }, { "x.sha256", notUtf8 } },
          "The SHA-256 file in the zip does not contain a valid checksum:\nx.sha256" },
        { "a digest file past its bound", { { "x.syx", syx }, { "x.sha256", textBlock (digest + juce::String::repeatedString (" ", 5000)) } },
          "The .syx file could not be extracted from the zip file:\nx.syx" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto result = extract (makeZip (c.entries));
        EXPECT_EQ (result.outcome, Outcome::failed);
        EXPECT_EQ (result.error, c.error);
    }
}

TEST (ZipSyx, AnEntryThatUnderstatesItsSizeIsRefusedBeforeItInflates)
{
    // 32 MB of zeros deflate to a few tens of kilobytes; the headers say 9 bytes.
    juce::MemoryBlock big (32 * 1024 * 1024, true);
    auto zip = makeZip ({ { "x.syx", big } });
    // Changes only the stated size. The compressed data still expands to 32 MB, so trusting the
    // header for a buffer or a limit alone is not enough.
    tooltest::stateUncompressedSize (zip, 9);
    const auto result = extract (zip);
    EXPECT_EQ (result.outcome, Outcome::failed);
    EXPECT_EQ (result.error, "The .syx file could not be extracted from the zip file:\nx.syx");

    // The stream reads zip's memory without copying, so zip has to outlive the archive. The
    // archive owns and deletes the stream.
    juce::ZipFile archive (new juce::MemoryInputStream (zip, false), true);
    juce::MemoryBlock read;
    // Called directly because extractSyx() reports only the failure, while here the amount already
    // read can be seen.
    EXPECT_FALSE (zipsyx::readEntry (archive, 0, zipsyx::maxSyxBytes, read));
    // Leaves room for one read buffer beyond the stated 9 bytes, far below the real 32 MB.
    EXPECT_LE (read.getSize(), (size_t) 64 * 1024) << "inflated past what the header stated";
}

TEST (ZipSyx, AnArchiveOfMoreEntriesThanTheWalkTakesIsRefused)
{
    tooltest::ZipEntries entries;
    // The fillers use up the limit exactly, so x.syx is one entry too many. As it comes last, a
    // walk that merely stopped at the limit would claim there is no .syx.
    for (int i = 0; i < zipsyx::maxZipEntries; ++i)
        entries.push_back ({ "e" + juce::String (i), {} });
    entries.push_back ({ "x.syx", syx });
    const auto result = extract (makeZip (entries));
    EXPECT_EQ (result.outcome, Outcome::failed);
    // The text ends after the line break, as no entry had been chosen that could be named.
    EXPECT_EQ (result.error, "The .syx file could not be extracted from the zip file:\n");
}

TEST (ZipSyx, BytesThatAreNoArchiveHoldNoSyx)
{
    // Begins like a zip but has no directory, so it is treated as an archive without entries and
    // gets the same text as a zip without a .syx.
    const auto bytes = textBlock ("PK not really");
    EXPECT_EQ (extract (bytes).error, "The zip file does not contain a .syx file.");
}
} // namespace

namespace
{
TEST (ZipSyx, AnEntryNameThatIsNotUtf8NamesNothing)
{
    // Two letters are swapped for two bytes, so the name lengths and offsets in the headers stay
    // right. The entry's checksum covers its data and not its name.
    auto zip = makeZip ({ { "QQbad.syx", syx }, { "x.syx", syx } });
    // Both headers of the first entry get an overlong "/" for "QQ".
    auto* bytes = static_cast<char*> (zip.getData());
    // A zip stores an entry's name twice, in front of the data and in the central directory, so
    // the scan goes on after the first match.
    for (size_t i = 0; i + 1 < zip.getSize(); ++i)
        if (bytes[i] == 'Q' && bytes[i + 1] == 'Q')
        {
            bytes[i] = (char) 0xC0;
            bytes[i + 1] = (char) 0xAF;
        }
    const auto result = extract (zip);
    // Had the damaged name counted as a .syx, there would be two of them and the archive would be
    // refused.
    EXPECT_EQ (result.outcome, Outcome::extracted) << result.error;
    EXPECT_EQ (result.syxBaseName, "x.syx");
}
} // namespace
