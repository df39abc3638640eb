/*
 * Checks the scale file code from both sides: lists are written to disk and read back, and
 * hand-made documents go in as paths, raw bytes or text to see which are accepted. The values
 * travel as plain texts, with the unit's identity as three numbers beside them, so odd entries
 * such as an empty one have to survive a round trip unchanged. Reading reports through a
 * juce::Result, whose message is compared word for word. Tests that touch the disk work in a
 * temporary folder of their own.
 */
#include "editor/scale/GlobalScaleFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
juce::Result readDocument (const juce::String& text, juce::StringArray& texts, GlobalScaleIdentity& identity)
{
    return globalscale::readText (text, texts, identity);
}
} // namespace

TEST (GlobalScaleFile, WritesTheRootAttributesInOrderAndReadsTheSameBack)
{
    testsupport::TempFolder temp;
    const auto file = temp.folder.getChildFile ("scale.glblscale");
    // The plus sign, the empty entry and the trailing letters would be lost if the writer or the
    // reader turned the entries into numbers.
    const juce::StringArray texts { "0", "-3", "+7", "", "12abc", "1", "2", "3", "4", "5", "6", "7" };
    const GlobalScaleIdentity identity { 17, 8, 2 };
    ASSERT_TRUE (globalscale::writeFile (file, texts, identity).wasOk());

    const auto written = file.loadFileAsString();
    EXPECT_TRUE (written.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_TRUE (written.contains ("<Global-Scale version=\"1\" deviceId=\"17\" deviceMajor=\"8\" deviceMinor=\"2\">"));
    // The second entry has to start exactly one element, one CRLF and two spaces after the first,
    // which fixes both the order of the entries and the layout of the lines.
    EXPECT_EQ (written.indexOf ("<param value=\"-3\"/>"), written.indexOf ("<param") + juce::String ("<param value=\"0\"/>\r\n  ").length());

    juce::StringArray back;
    GlobalScaleIdentity read;
    ASSERT_TRUE (globalscale::readFile (file, back, read).wasOk());
    EXPECT_EQ (back, texts);
    EXPECT_EQ (read.deviceId, 17);
    EXPECT_EQ (read.deviceMajor, 8u);
    EXPECT_EQ (read.deviceMinor, 2u);

    // Writing again replaces the file.
    ASSERT_TRUE (globalscale::writeFile (file, { "9" }, identity).wasOk());
    // The list still holds the twelve texts of the first read, so getting a single entry back also
    // shows that a read replaces the list and does not append to it.
    ASSERT_TRUE (globalscale::readFile (file, back, read).wasOk());
    EXPECT_EQ (back, juce::StringArray { "9" });
}

TEST (GlobalScaleFile, ReaderFailuresAndTheDocumentsItAccepts)
{
    testsupport::TempFolder temp;
    // A marker that would vanish if a failing read cleared the list before it knew the outcome.
    juce::StringArray texts { "kept" };
    GlobalScaleIdentity identity;

    struct FileCase { juce::File file; const char* why; };
    const auto notXml = temp.folder.getChildFile ("plain.glblscale");
    notXml.replaceWithText ("not a document");
    for (const auto& c : { FileCase { {}, "empty path" }, FileCase { temp.folder.getChildFile ("missing.glblscale"), "missing" },
                           FileCase { temp.folder, "a folder" }, FileCase { notXml, "not XML" } })
    {
        const auto r = globalscale::readFile (c.file, texts, identity);
        EXPECT_EQ (r.getErrorMessage(), "Unable to open file.") << c.why;
    }
    EXPECT_EQ (texts, juce::StringArray { "kept" }) << "a failed read leaves the list alone";

    // A file far larger than any scale is not read.
    const auto huge = temp.folder.getChildFile ("huge.glblscale");
    {
        // The stream lives in a block of its own so that it is flushed and closed before the file
        // is read. 70000 entries of 18 bytes make about 1.26 million bytes of well-formed markup,
        // so size is the only reason to refuse it.
        juce::FileOutputStream out (huge);
        out.writeText ("<Global-Scale version=\"1\">", false, false, nullptr);
        for (int i = 0; i < 70000; ++i)
            out.writeText ("<param value=\"1\"/>", false, false, nullptr);
        out.writeText ("</Global-Scale>", false, false, nullptr);
    }
    EXPECT_EQ (globalscale::readFile (huge, texts, identity).getErrorMessage(), "Unable to open file.");

    // Bytes that are no UTF-8 (a sequence cut at the end, a NUL) are refused;
    // a byte-order mark is not.
    struct ByteCase { std::string bytes; bool ok; };
    const std::string doc = "<Global-Scale version=\"1\"><param value=\"3\"/></Global-Scale>";
    // The NUL is added as a std::string of length one, because a plain literal would end before
    // it. 0xcb opens a two-byte sequence whose second byte never comes. Empty input is refused as
    // well.
    for (const auto& c : { ByteCase { doc, true }, ByteCase { "\xef\xbb\xbf" + doc, true },
                           ByteCase { doc + "\xcb", false }, ByteCase { doc + std::string (1, '\0'), false },
                           ByteCase { "", false } })
    {
        juce::StringArray got;
        EXPECT_EQ (globalscale::readData (c.bytes.data(), c.bytes.size(), got, identity).wasOk(), c.ok) << c.bytes.size();
    }

    // An empty error means success, as a juce::Result that is ok has an empty message; the texts
    // are compared only in that case.
    struct DocCase { const char* document; const char* error; std::vector<const char*> texts; };
    // The version decides, not the root's name: Other with version 1 is read. 65537 is 65536 + 1,
    // so its low 16 bits are 1 and it passes, while a missing version fails like a wrong one.
    // Children other than param are skipped, and a param without a value gives an empty text,
    // hence "4" and "" from three children.
    const DocCase cases[] = {
        { R"(<Global-Scale version="2" deviceId="17"><param value="1"/></Global-Scale>)", "Bad file version.", {} },
        { R"(<Global-Scale deviceId="17"><param value="1"/></Global-Scale>)", "Bad file version.", {} },
        { R"(<Global-Scale version="65537"><param value="1"/></Global-Scale>)", "", { "1" } }, // 16-bit compare
        { R"(<Other version="1"><param value="4"/><note value="x"/><param/></Other>)", "", { "4", "" } },
        { R"(<Global-Scale version="1"/>)", "", {} },
        { "<?xml version=\"1.0\"?>\r\n<Global-Scale version=\"1\"><!-- the unit's --><param value=\"2\"/></Global-Scale>", "", { "2" } },
        // Markup the parser would never finish or would expand without bound.
        { R"(<Global-Scale version="1"><param value=""/><?pi?>text</Global-Scale>)", "Unable to open file.", {} },
        { R"(<Global-Scale version="1"><param value=""/><?x <param/></Global-Scale>)", "Unable to open file.", {} },
        { R"(<Global-Scale version="1"><!-- <param/></Global-Scale>)", "Unable to open file.", {} },
        { R"(<!DOCTYPE g [<!ENTITY a "aaaa">]><Global-Scale version="1"><param value="&a;"/></Global-Scale>)",
          "Unable to open file.", {} },
    };
    for (const auto& c : cases)
    {
        juce::StringArray got;
        const auto r = readDocument (c.document, got, identity);
        EXPECT_EQ (r.getErrorMessage(), juce::String (c.error)) << c.document;
        if (r.wasOk())
        {
            juce::StringArray want;
            for (auto* t : c.texts)
                want.add (t);
            EXPECT_EQ (got, want) << c.document;
        }
    }

    // The identity is read even from a refused file, saturating on nonsense.
    ASSERT_TRUE (readDocument (R"(<G version="3" deviceId="18" deviceMajor="99999999999999" deviceMinor="x"/>)", texts, identity).failed());
    EXPECT_EQ (identity.deviceId, 18);
    EXPECT_EQ (identity.deviceMajor, 2147483647u);
    EXPECT_EQ (identity.deviceMinor, 0u);
}

TEST (GlobalScaleFile, LeadingIntegerNameAndExtension)
{
    struct Case { const char* text; int value; };
    // Leading spaces are skipped, one sign is allowed and reading stops at the first other
    // character, so "+-1" has no digits after its sign and gives 0. Values out of range stop at
    // the ends of a 32-bit int; the lowest is written as -2147483647 - 1 because 2147483648 does
    // not fit an int before the minus applies.
    for (auto c : { Case { "-3", -3 }, Case { "+7", 7 }, Case { "12abc", 12 }, Case { "", 0 }, Case { "abc", 0 },
                    Case { "  42 cents", 42 }, Case { "-", 0 }, Case { "+-1", 0 }, Case { "99999999999999999999", 2147483647 },
                    Case { "-99999999999999999999", -2147483647 - 1 } })
        EXPECT_EQ (globalscale::leadingInteger (c.text), c.value) << c.text;

    // The index counts from zero and the name from one, padded to two digits: 4 becomes 05.
    EXPECT_EQ (globalscale::defaultBaseName (4), "global-scale-05");
    EXPECT_EQ (globalscale::defaultBaseName (0), "global-scale-01");

    const juce::File folder ("/tmp/scales");
    // The extension is recognised in either case and then left as typed. Another extension counts
    // as part of the name, so a.txt keeps it and gets the right one behind it.
    EXPECT_EQ (globalscale::withExtension (folder.getChildFile ("myscale")).getFileName(), "myscale.glblscale");
    EXPECT_EQ (globalscale::withExtension (folder.getChildFile ("Mine.GLBLSCALE")).getFileName(), "Mine.GLBLSCALE");
    EXPECT_EQ (globalscale::withExtension (folder.getChildFile ("a.txt")).getFileName(), "a.txt.glblscale");
}
