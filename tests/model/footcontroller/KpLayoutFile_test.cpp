/*
 * Checks that switch layouts survive a trip through their XML file, that malformed or out-of-range
 * input is refused or reduced to defaults, and that block indices are converted between units.
 * Expected data comes from two sources: generated layouts that are written and read back, and text
 * typed out by hand that pins the exact bytes. The tests that use files write inside their own
 * temporary folder, call the reader or writer, and compare the returned message, where an empty
 * string means success. Most fixtures carry the same unit numbers as the constant passed to the
 * reader, so conversion leaves their values alone; the conversion tests at the end differ on
 * purpose.
 */
#include "model/footcontroller/KpLayoutFile.h"

#include "model/vocabulary/FootControllerIndex.h"

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>

namespace
{
// These three numbers are repeated as deviceId, deviceMajor and deviceMinor in the file texts
// below. If they drift apart, reading starts to convert effect indices and unrelated tests change
// their results.
const KpFileDevice thisUnit { 17, 5, 4 };

// Derives each field from the seed, so that neighbouring switches differ and a mix-up between them
// shows. Seed 1 as a tap gives category 1, function 1, text "T1", ring colour 1, links 1, 2, 3 and
// a first param of 37 - 32768 = -32731.
KpSwitchFunction makeFunction (int seed, bool tap)
{
    KpSwitchFunction f;
    f.valid = true;
    // The remainder runs from 0 to 13, exactly the categories the reader accepts; 14 would make it
    // drop the function.
    f.category = seed % 14;
    if (f.category == 4)
        f.category = 5;   // block indices would be converted; kept apart here
    f.function = seed % 7;
    f.displayFunc = seed % 3;
    f.displayCustom = "T" + juce::String (seed);
    for (int j = 0; j < 6; ++j)
        f.param[(size_t) j] = (seed * 37 + j * 1001) % 65536 - 32768;
    // A hold element has no ringColor attribute in the file, so a hold function with another value
    // than 0 could not read back equal.
    f.ringColor = tap ? seed % 13 : 0;
    for (int k = 0; k < 3; ++k)
    {
        // Links stay within 0 to 9 and views within 0 to 4, the ranges the reader imports
        // unchanged.
        f.link[(size_t) k] = (seed + k) % 10;
        f.view[(size_t) k] = (seed + k) % 5;
    }
    return f;
}

// Fills all nine places a file can hold, mixing set and default functions so that both kinds are
// read back.
KpLayoutArray nineLayouts()
{
    KpLayoutArray layouts;
    for (int l = 0; l < 9; ++l)
    {
        KpLayout layout;
        // The fifth layout is marked invalid but still gets its switches, so the round trip also
        // shows that the contents of an invalid layout are kept.
        layout.valid = l != 4;
        // The first name holds the characters XML has to escape; written raw, they would break the
        // attribute or the document.
        layout.name = l == 0 ? juce::String ("Main & <Live> \"set\"") : "Layout " + juce::String (l + 1);
        for (int s = 0; s < 12; ++s)
        {
            auto& sw = layout.switches[(size_t) s];
            // Numbers the switches 0 to 107 across all layouts, so no two share a seed. Multiples
            // of 5 keep a default tap and multiples of 3 a default hold; 0, 15, 30 and so on keep
            // both.
            const int seed = 12 * l + s;
            if (seed % 5 != 0)
                sw.tap = makeFunction (seed, true);
            if (seed % 3 != 0)
                sw.hold = makeFunction (seed + 200, false);
            // Runs from -1, meaning no override, up to 23, which covers the whole range that the
            // reader takes over.
            sw.perPresetOverride = seed % 25 - 1;
        }
        layouts.add (layout);
    }
    return layouts;
}

// Loads the raw bytes, so that the CR LF line ends remain part of what the format test compares.
juce::String readText (const juce::File& f)
{
    juce::MemoryBlock data;
    f.loadFileAsData (data);
    return data.toString();
}

// ASSERT_TRUE needs a function returning void. A failure here is recorded and leaves only this
// helper; the calling test runs on. The byte count leaves out the terminating zero, so none ends
// up in the file.
void writeBytes (const juce::File& f, const juce::String& text)
{
    ASSERT_TRUE (f.replaceWithData (text.toRawUTF8(), text.getNumBytesAsUTF8()));
}

//==============================================================================
// The format written out by hand, line by line: CR LF, two-space indent per
// level, attributes wrapped once a line's attributes pass 60 characters.
const char* const nl = "\r\n";

// Builds one tap or hold element. Text in `wrapped` goes on a second line, lined up under the
// first attribute: for "tap" that is 6 + 3 + 1 = 10 spaces, and the blank that `wrapped` itself
// starts with makes 11. An empty `wrapped` gives no second line.
juce::String functionText (const char* tag, const juce::String& head, const juce::String& wrapped,
                           const int (&params)[6], const juce::String& links)
{
    juce::String t;
    t << "      <" << tag << head;
    if (wrapped.isNotEmpty())
        t << nl << juce::String::repeatedString (" ", 6 + (int) strlen (tag) + 1) << wrapped;
    t << ">" << nl;
    for (const int p : params)
        t << "        <param value=\"" << p << "\"/>" << nl;
    t << "        <layout-link " << links << "/>" << nl;
    t << "      </" << tag << ">" << nl;
    return t;
}

// Serves in both directions, as the writer's expected output and as the reader's input. Its values
// must therefore match fixtureLayout() field by field; a change to one needs the same change in
// the other.
juce::String oneLayoutFixture()
{
    const int zero[6] = { 0, 0, 0, 0, 0, 0 };
    const int tapParams[6] = { 12, 1, 0, 0, 0, 0 };
    const int holdParams[6] = { -1, 0, 0, 0, 0, 7 };
    const juce::String noLinks ("link1=\"0\" view1=\"0\" link2=\"0\" view2=\"0\" link3=\"0\" view3=\"0\"");

    juce::String t;
    // The second line end makes the blank line that follows the XML declaration.
    t << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" << nl << nl;
    t << "<KP-Layouts version=\"2\" deviceId=\"17\" deviceMajor=\"5\" deviceMinor=\"4\">" << nl;
    t << "  <KP-Layout valid=\"1\" name=\"Clean\">" << nl;
    t << "    <Switch>" << nl;
    t << functionText ("tap", " valid=\"1\" category=\"4\" function=\"1\" displayFunc=\"0\" displayCustom=\"AMP\"",
                       " ringColor=\"3\"", tapParams,
                       "link1=\"2\" view1=\"1\" link2=\"0\" view2=\"0\" link3=\"9\" view3=\"4\"");
    t << functionText ("hold", " valid=\"1\" category=\"2\" function=\"4\" displayFunc=\"1\" displayCustom=\"\"", {},
                       holdParams, noLinks);
    t << "      <per-preset-override value=\"5\"/>" << nl;
    t << "    </Switch>" << nl;
    // The eleven untouched switches are spelled out in full, with valid 0, six zero params and
    // override -1, because the writer leaves no default switch out.
    for (int s = 1; s < 12; ++s)
    {
        t << "    <Switch>" << nl;
        t << functionText ("tap", " valid=\"0\" category=\"0\" function=\"0\" displayFunc=\"0\" displayCustom=\"\"",
                           " ringColor=\"0\"", zero, noLinks);
        t << functionText ("hold", " valid=\"0\" category=\"0\" function=\"0\" displayFunc=\"0\" displayCustom=\"\"", {},
                           zero, noLinks);
        t << "      <per-preset-override value=\"-1\"/>" << nl;
        t << "    </Switch>" << nl;
    }
    t << "  </KP-Layout>" << nl;
    t << "</KP-Layouts>" << nl;
    return t;
}

// Fields that are not set here rely on the defaults of the type, which have to equal the zeros and
// empty texts in the fixture, such as the tap's displayFunc and the hold's ringColor.
KpLayout fixtureLayout()
{
    KpLayout layout;
    layout.valid = true;
    layout.name = "Clean";
    auto& sw = layout.switches[0];
    sw.tap.valid = true;
    sw.tap.category = 4;
    sw.tap.function = 1;
    sw.tap.displayCustom = "AMP";
    sw.tap.ringColor = 3;
    sw.tap.param = { 12, 1, 0, 0, 0, 0 };
    // The file interleaves links and views by number, while the struct keeps them apart: link1 2,
    // view1 1, link3 9 and view3 4 become { 2, 0, 9 } and { 1, 0, 4 }.
    sw.tap.link = { 2, 0, 9 };
    sw.tap.view = { 1, 0, 4 };
    sw.hold.valid = true;
    sw.hold.category = 2;
    sw.hold.function = 4;
    sw.hold.displayFunc = 1;
    sw.hold.param = { -1, 0, 0, 0, 0, 7 };
    sw.perPresetOverride = 5;
    return layout;
}

/** A version-2 file of one layout whose first switch's tap element carries `tapAttributes`. */
juce::String fileWithTap (const juce::String& tapAttributes, const juce::String& tapChildren = {},
                          const juce::String& overrideElement = "<per-preset-override value=\"2\"/>")
{
    // The hold element is fixed and within range, so a test can tell a refused tap from a refused
    // switch. Only one of the twelve switches is present; the reader accepts a shorter list.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KP-Layouts version=\"2\" deviceId=\"17\" deviceMajor=\"5\" "
           "deviceMinor=\"4\"><KP-Layout valid=\"1\" name=\"A\"><Switch><tap "
           + tapAttributes + ">" + tapChildren + "</tap><hold valid=\"1\" category=\"3\"/>" + overrideElement
           + "</Switch></KP-Layout></KP-Layouts>";
}
} // namespace

//==============================================================================
TEST (KpLayoutFile, NineLayoutsReadBackEqual)
{
    testsupport::TempFolder temp;
    const auto file = temp.folder.getChildFile ("all.kplayout");
    const auto layouts = nineLayouts();
    ASSERT_EQ (writeLayoutFile (file, layouts, thisUnit), "");

    KpLayoutArray read;
    const auto result = readLayoutFile (file, read, thisUnit);
    EXPECT_EQ (result.message, "");
    // An entry here would mean that the generator left the accepted ranges and that the function
    // was replaced by a default one.
    EXPECT_TRUE (result.notImported.isEmpty()) << result.notImported.joinIntoString ("\n");
    ASSERT_EQ (read.size(), 9);
    for (int l = 0; l < 9; ++l)
    {
        const auto expected = layouts.get (l);
        const auto got = read.get (l);
        EXPECT_EQ (got.valid, expected.valid) << l;
        EXPECT_EQ (got.name, expected.name) << l;
        for (int s = 0; s < 12; ++s)
            EXPECT_EQ (got.switches[(size_t) s], expected.switches[(size_t) s]) << "layout " << l << " switch " << s;
    }
}

TEST (KpLayoutFile, OneLayoutIsWrittenExactlyInTheFileFormat)
{
    testsupport::TempFolder temp;
    const auto file = temp.folder.getChildFile ("one.kplayout");
    KpLayoutArray layouts;
    layouts.add (fixtureLayout());
    // The major number becomes 5 + 64 = 69, yet the fixture says deviceMajor="5": the writer has
    // to strip the 0x40 bit before it stores the number.
    const KpFileDevice betaFirmware { 17, 5 | 0x40, 4 };
    ASSERT_EQ (writeLayoutFile (file, layouts, betaFirmware), "");
    EXPECT_EQ (readText (file), oneLayoutFixture());
}

// Reading is checked against text the writer had no part in, so an error made alike in writing and
// reading cannot cancel itself out.
TEST (KpLayoutFile, TheHandWrittenFileReadsAsItsLayout)
{
    testsupport::TempFolder temp;
    const auto file = temp.folder.getChildFile ("one.kplayout");
    writeBytes (file, oneLayoutFixture());
    KpLayoutArray read;
    const auto result = readLayoutFile (file, read, thisUnit);
    ASSERT_EQ (result.message, "");
    EXPECT_EQ (result.fileDevice.deviceId, 17);
    EXPECT_EQ (result.fileDevice.major, 5);
    EXPECT_EQ (result.fileDevice.minor, 4);
    ASSERT_EQ (read.size(), 1);
    const auto expected = fixtureLayout();
    for (int s = 0; s < 12; ++s)
        EXPECT_EQ (read.get (0).switches[(size_t) s], expected.switches[(size_t) s]) << s;
}

// In version 1 the root element is itself the single layout and holds the switches directly; its
// tag name does not matter. The links and the override are put in the file on purpose, to show
// that they are ignored for this version: link1 5 reads as 0 and override 3 as -1.
TEST (KpLayoutFile, VersionOneGivesNoLinksAndNoOverride)
{
    testsupport::TempFolder temp;
    const auto file = temp.folder.getChildFile ("v1.kplayout");
    writeBytes (file, "<?xml version=\"1.0\"?>\n<Anything version=\"1\" deviceId=\"17\" deviceMajor=\"5\" deviceMinor=\"4\" "
                      "valid=\"1\" name=\"Old\"><Switch><tap valid=\"1\" category=\"2\" function=\"1\" ringColor=\"4\">"
                      "<param value=\"3\"/><layout-link link1=\"5\" view1=\"2\"/></tap>"
                      "<per-preset-override value=\"3\"/></Switch></Anything>");
    KpLayoutArray read;
    ASSERT_EQ (readLayoutFile (file, read, thisUnit).message, "");
    ASSERT_EQ (read.size(), 1);
    const auto layout = read.get (0);
    EXPECT_TRUE (layout.valid);
    EXPECT_EQ (layout.name, "Old");
    const auto& sw = layout.switches[0];
    EXPECT_TRUE (sw.tap.valid);
    EXPECT_EQ (sw.tap.param[0], 3);
    EXPECT_EQ (sw.tap.ringColor, 4);
    EXPECT_EQ (sw.tap.link, (std::array<juce::int32, 3> { 0, 0, 0 }));
    EXPECT_EQ (sw.tap.view, (std::array<juce::int32, 3> { 0, 0, 0 }));
    EXPECT_EQ (sw.perPresetOverride, -1);
    // The switch has no hold element at all, which leaves the function at its invalid default.
    EXPECT_FALSE (sw.hold.valid);
}

// Thirteen switches carry their own position as function number, so the twelfth must read as 11
// and the one numbered 12 has nowhere to go. Of the eight params 1 to 8, the first six are kept.
TEST (KpLayoutFile, ExtraSwitchesAndParamsAreIgnored)
{
    juce::String params;
    for (int j = 0; j < 8; ++j)
        params << "<param value=\"" << (j + 1) << "\"/>";
    juce::String switches;
    for (int s = 0; s < 13; ++s)
        switches << "<Switch><tap valid=\"1\" category=\"2\" function=\"" << s << "\">" << params
                 << "</tap></Switch>";

    testsupport::TempFolder temp;
    const auto file = temp.folder.getChildFile ("many.kplayout");
    writeBytes (file, "<KP-Layouts version=\"2\" deviceId=\"17\" deviceMajor=\"5\" deviceMinor=\"4\">"
                      "<KP-Layout valid=\"1\" name=\"M\">" + switches + "</KP-Layout></KP-Layouts>");
    KpLayoutArray read;
    ASSERT_EQ (readLayoutFile (file, read, thisUnit).message, "");
    const auto layout = read.get (0);
    EXPECT_EQ (layout.switches[11].tap.function, 11);
    EXPECT_EQ (layout.switches[0].tap.param, (std::array<juce::int32, 6> { 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ (layout.switches[0].perPresetOverride, -1);   // no element: none
}

// Surplus layouts are dropped from the end without a message, so L9 is the last one kept out of
// twelve.
TEST (KpLayoutFile, LayoutsPastTheNinthAreIgnored)
{
    juce::String layouts;
    for (int l = 0; l < 12; ++l)
        layouts << "<KP-Layout valid=\"1\" name=\"L" << (l + 1) << "\"/>";
    testsupport::TempFolder temp;
    const auto file = temp.folder.getChildFile ("twelve.kplayout");
    writeBytes (file, "<KP-Layouts version=\"2\">" + layouts + "</KP-Layouts>");
    KpLayoutArray read;
    ASSERT_EQ (readLayoutFile (file, read, thisUnit).message, "");
    ASSERT_EQ (read.size(), 9);
    EXPECT_EQ (read.get (8).name, "L9");
}

TEST (KpLayoutFile, FilesThatCannotBeRead)
{
    testsupport::TempFolder temp;
    struct Case { const char* name; juce::File file; const char* content; const char* message; };
    // The message tells two stages apart: input that never yields an XML document is "Unable to
    // open file.", while a parsed root with a missing or unknown version is "Bad file version.".
    // The large numbers are 2^32 + 2 and 2^16 + 2, which would pass as version 2 if they were
    // narrowed before the comparison.
    const Case cases[] = {
        { "version 3", temp.folder.getChildFile ("v3.kplayout"), "<KP-Layouts version=\"3\"/>", "Bad file version." },
        { "no version", temp.folder.getChildFile ("v0.kplayout"), "<KP-Layouts/>", "Bad file version." },
        { "version that wraps to 2", temp.folder.getChildFile ("vw.kplayout"), "<KP-Layouts version=\"4294967298\"/>",
          "Bad file version." },
        { "version 65538 (2 in 16 bits)", temp.folder.getChildFile ("v16.kplayout"), "<KP-Layouts version=\"65538\"/>",
          "Bad file version." },
        { "not XML", temp.folder.getChildFile ("text.kplayout"), "just some text", "Unable to open file." },
        { "empty file", temp.folder.getChildFile ("empty.kplayout"), "", "Unable to open file." },
        { "entity declaration", temp.folder.getChildFile ("dtd.kplayout"),
          "<!DOCTYPE a [<!ENTITY e \"&e;\">]><KP-Layouts version=\"2\">&e;</KP-Layouts>", "Unable to open file." },
        { "a folder", temp.folder, nullptr, "Unable to open file." },
        { "an empty path", juce::File(), nullptr, "Unable to open file." },
        { "a missing file", temp.folder.getChildFile ("missing.kplayout"), nullptr, "Unable to open file." },
    };
    for (const auto& c : cases)
    {
        // Rows without content use the path as it stands: the folder, the empty path and the
        // missing file must not be created first.
        if (c.content != nullptr)
            writeBytes (c.file, c.content);
        KpLayoutArray read;
        const auto result = readLayoutFile (c.file, read, thisUnit);
        EXPECT_EQ (result.message, c.message) << c.name;
        EXPECT_EQ (read.size(), 0) << c.name;
    }
}

// No layouts is a success with an empty array. Callers therefore have to look at the message, not
// at the size, to tell it from a failure.
TEST (KpLayoutFile, AVersionTwoRootWithoutLayoutsReadsAsNone)
{
    testsupport::TempFolder temp;
    const auto file = temp.folder.getChildFile ("none.kplayout");
    writeBytes (file, "<KP-Layouts version=\"2\" deviceId=\"17\" deviceMajor=\"5\" deviceMinor=\"4\"/>");
    KpLayoutArray read;
    EXPECT_EQ (readLayoutFile (file, read, thisUnit).message, "");
    EXPECT_EQ (read.size(), 0);
}

// Opening a pipe for reading normally blocks until something opens it for writing, and nothing
// does so here. The reader has to recognise that this is no regular file before it opens it, or
// the test would hang.
TEST (KpLayoutFile, AFifoIsRefusedAtOnce)
{
    testsupport::TempFolder temp;
    const auto fifo = temp.folder.getChildFile ("pipe.kplayout");
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    KpLayoutArray read;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ (readLayoutFile (fifo, read, thisUnit).message, "Unable to open file.");
    // A generous bound, meant to catch waiting and not to measure speed; the steady clock is not
    // affected by changes to the system time.
    EXPECT_LT (std::chrono::steady_clock::now() - start, std::chrono::seconds (5));
}

TEST (KpLayoutFile, AFileAboveOneMegabyteIsRefused)
{
    testsupport::TempFolder temp;
    const auto file = temp.folder.getChildFile ("big.kplayout");
    // The padding alone reaches the limit, and the two tags put the file 37 bytes above it.
    // Without the size check this would be a well-formed version 2 file with no layouts, which
    // reads without an error.
    juce::String padding = juce::String::repeatedString (" ", (int) kplayoutfile::maxFileBytes);
    writeBytes (file, "<KP-Layouts version=\"2\">" + padding + "</KP-Layouts>");
    KpLayoutArray read;
    EXPECT_EQ (readLayoutFile (file, read, thisUnit).message, "Unable to open file.");
}

// Code that recurses once per nesting level could run out of stack at this depth, so the reader
// has to refuse the file before such code sees it.
TEST (KpLayoutFile, DeepNestingIsABadFileAndNoCrash)
{
    testsupport::TempFolder temp;
    const auto file = temp.folder.getChildFile ("deep.kplayout");
    constexpr int depth = 100000;
    juce::MemoryOutputStream out;
    out << "<KP-Layouts version=\"2\">";
    for (int i = 0; i < depth; ++i)
        out << "<a>";
    for (int i = 0; i < depth; ++i)
        out << "</a>";
    out << "</KP-Layouts>";
    // 100000 pairs of 3 and 4 bytes make 700000 bytes, plus the root tags. The check proves that
    // the stream took everything, and the "Bad file." message below shows that the refusal is due
    // to depth, as a file over the size limit gets another message.
    ASSERT_GT (out.getDataSize(), (size_t) 700000);
    ASSERT_TRUE (file.replaceWithData (out.getData(), out.getDataSize()));
    KpLayoutArray read;
    EXPECT_EQ (readLayoutFile (file, read, thisUnit).message, "Bad file.");
    EXPECT_EQ (read.size(), 0);

    // A start tag whose quote never closes is abandoned by the parser, and
    // every element after it still nests.
    juce::MemoryOutputStream quoted;
    quoted << "<KP-Layouts version=\"2\"><x a\"";
    for (int i = 0; i < depth; ++i)
        quoted << "<a>";
    ASSERT_TRUE (file.replaceWithData (quoted.getData(), quoted.getDataSize()));
    EXPECT_EQ (readLayoutFile (file, read, thisUnit).message, "Bad file.");
    EXPECT_EQ (read.size(), 0);
}

// The first letter decides, in either case, so "t", "Yes" and "True" count like "1". A missing or
// empty attribute means false and is no error.
TEST (KpLayoutFile, ValidReadsAsABoolean)
{
    struct Case { const char* attribute; bool valid; };
    const Case cases[] = {
        { "valid=\"1\"", true }, { "valid=\"t\"", true }, { "valid=\"Yes\"", true }, { "valid=\"True\"", true },
        { "valid=\"0\"", false }, { "valid=\"no\"", false }, { "", false }, { "valid=\"\"", false },
    };
    testsupport::TempFolder temp;
    const auto file = temp.folder.getChildFile ("valid.kplayout");
    for (const auto& c : cases)
    {
        writeBytes (file, "<KP-Layouts version=\"2\"><KP-Layout " + juce::String (c.attribute) + "/></KP-Layouts>");
        KpLayoutArray read;
        ASSERT_EQ (readLayoutFile (file, read, { 0, 0, 0 }).message, "") << c.attribute;
        EXPECT_EQ (read.get (0).valid, c.valid) << c.attribute;
    }
}

// One bad field discards the whole function, not just that field: the tap returns to its defaults
// and a line in notImported names it, while the read as a whole still succeeds.
TEST (KpLayoutFile, FieldsOutOfRangeAreNotImported)
{
    // Each row: the tap element's attributes and children, whether the tap
    // function survives, and a check of what it holds when it does.
    struct Case
    {
        const char* name;
        juce::String attributes;
        juce::String children;
        bool imported;
        // Left empty in the refused rows. Calling an empty std::function throws, so the loop calls
        // it only for rows marked as imported.
        std::function<bool (const KpSwitchFunction&)> check;
    };
    const auto valid = juce::String ("valid=\"1\" ");
    // Numbers must be plain decimal: a plus sign, a blank, trailing letters or an empty text
    // refuse the function, while a missing attribute reads as 0. 4294967300 is 2^32 + 4 and would
    // pass as 4 if it wrapped. A param without a value still takes its place, so the 5 after it
    // lands in param[1]. Link -1 is the one out-of-range value that is turned into 0. Text is
    // repaired instead of refused: it is cut to 11 characters, and each character outside 32 to
    // 126 becomes one question mark.
    const Case cases[] = {
        { "category 13", valid + "category=\"13\"", {}, true, [] (auto& f) { return f.category == 13; } },
        { "category 14", valid + "category=\"14\"", {}, false, {} },
        { "category -1", valid + "category=\"-1\"", {}, false, {} },
        { "ring 12", valid + "ringColor=\"12\"", {}, true, [] (auto& f) { return f.ringColor == 12; } },
        { "ring 13", valid + "ringColor=\"13\"", {}, false, {} },
        { "function -1", valid + "function=\"-1\"", {}, false, {} },
        { "display -2", valid + "displayFunc=\"-2\"", {}, false, {} },
        { "function 2147483647", valid + "function=\"2147483647\"", {}, true,
          [] (auto& f) { return f.function == 2147483647; } },
        { "function that wraps to 4", valid + "function=\"4294967300\"", {}, false, {} },
        { "function 2147483648", valid + "function=\"2147483648\"", {}, false, {} },
        { "function with a plus", valid + "function=\"+4\"", {}, false, {} },
        { "function with a blank", valid + "function=\" 4\"", {}, false, {} },
        { "function 4x", valid + "function=\"4x\"", {}, false, {} },
        { "function empty", valid + "function=\"\"", {}, false, {} },
        { "function missing", valid, {}, true, [] (auto& f) { return f.function == 0; } },
        { "param -32768", valid, "<param value=\"-32768\"/>", true, [] (auto& f) { return f.param[0] == -32768; } },
        { "param 32767", valid, "<param value=\"32767\"/>", true, [] (auto& f) { return f.param[0] == 32767; } },
        { "param 32768", valid, "<param value=\"32768\"/>", false, {} },
        { "param -32769", valid, "<param value=\"-32769\"/>", false, {} },
        { "param without a value", valid, "<param/><param value=\"5\"/>", true,
          [] (auto& f) { return f.param[0] == 0 && f.param[1] == 5; } },
        { "link -1 imports as none", valid, "<layout-link link1=\"-1\" view1=\"4\"/>", true,
          [] (auto& f) { return f.link[0] == 0 && f.view[0] == 4; } },
        { "link 9", valid, "<layout-link link3=\"9\"/>", true, [] (auto& f) { return f.link[2] == 9; } },
        { "link 10", valid, "<layout-link link2=\"10\"/>", false, {} },
        { "link -2", valid, "<layout-link link1=\"-2\"/>", false, {} },
        { "view 5", valid, "<layout-link view2=\"5\"/>", false, {} },
        { "view -1", valid, "<layout-link view1=\"-1\"/>", false, {} },
        { "custom text cut to 11", valid + "displayCustom=\"ABCDEFGHIJKLMN\"", {}, true,
          [] (auto& f) { return f.displayCustom == "ABCDEFGHIJK"; } },
        { "custom text outside 32-126", valid + "displayCustom=\"a&#9;b" + juce::String::fromUTF8 ("\xc3\xa9") + "c&#127;\"", {}, true,
          [] (auto& f) { return f.displayCustom == "a?b?c?"; } },
    };

    testsupport::TempFolder temp;
    const auto file = temp.folder.getChildFile ("range.kplayout");
    for (const auto& c : cases)
    {
        writeBytes (file, fileWithTap (c.attributes, c.children));
        KpLayoutArray read;
        const auto result = readLayoutFile (file, read, thisUnit);
        ASSERT_EQ (result.message, "") << c.name;
        const auto layout = read.get (0);
        const auto& tap = layout.switches[0].tap;
        EXPECT_EQ (tap.valid, c.imported) << c.name;
        EXPECT_TRUE (layout.switches[0].hold.valid) << c.name;   // the other function stays
        if (c.imported)
        {
            EXPECT_TRUE (c.check (tap)) << c.name;
            EXPECT_TRUE (result.notImported.isEmpty()) << c.name;
        }
        else
        {
            EXPECT_EQ (tap, KpSwitchFunction()) << c.name;
            // Layout and switch are counted from 1 in the message although the arrays start at 0.
            // Comparing the whole list also proves that there is just one entry.
            EXPECT_EQ (result.notImported, juce::StringArray ("Layout 1, switch 1: tap function out of range, not imported."))
                << c.name;
        }
    }
}

TEST (KpLayoutFile, OverridesAndNamesAreBounded)
{
    struct Case { const char* element; int expected; };
    // Accepted overrides are 0 to 23. Anything else, including 65535 and a text that is no number,
    // falls back to -1, and the switch itself stays.
    const Case cases[] = {
        { "<per-preset-override value=\"23\"/>", 23 },
        { "<per-preset-override value=\"0\"/>", 0 },
        { "<per-preset-override value=\"24\"/>", -1 },
        { "<per-preset-override value=\"-2\"/>", -1 },
        { "<per-preset-override value=\"65535\"/>", -1 },
        { "<per-preset-override value=\"x\"/>", -1 },
        { "<per-preset-override/>", -1 },
        { "", -1 },
    };
    testsupport::TempFolder temp;
    const auto file = temp.folder.getChildFile ("override.kplayout");
    for (const auto& c : cases)
    {
        writeBytes (file, fileWithTap ("valid=\"1\"", {}, c.element));
        KpLayoutArray read;
        ASSERT_EQ (readLayoutFile (file, read, thisUnit).message, "") << c.element;
        EXPECT_EQ (read.get (0).switches[0].perPresetOverride, c.expected) << c.element;
    }

    const auto euro = juce::String::fromUTF8 ("\xe2\x82\xac");
    // The name has 2 + 1 + 40 + 1 = 44 characters. Each euro sign takes three bytes but becomes a
    // single question mark, and the cut comes at 32 characters: "Ab?" and 29 times N. The second
    // euro sign lies beyond it.
    writeBytes (file, "<KP-Layouts version=\"2\"><KP-Layout valid=\"1\" name=\"Ab" + euro
                          + juce::String::repeatedString ("N", 40) + euro + "\"/></KP-Layouts>");
    KpLayoutArray read;
    ASSERT_EQ (readLayoutFile (file, read, thisUnit).message, "");
    EXPECT_EQ (read.get (0).name, "Ab?" + juce::String::repeatedString ("N", 29));
}

// A failed write must leave the earlier file byte for byte as it was, so the new text may not go
// straight into the target.
TEST (KpLayoutFile, AWriteCutShortKeepsTheOldFile)
{
    testsupport::TempFolder temp;
    const auto file = temp.folder.getChildFile ("kept.kplayout");
    KpLayoutArray one;
    one.add (fixtureLayout());
    ASSERT_EQ (writeLayoutFile (file, one, thisUnit), "");
    const auto before = readText (file);

    juce::String message;
    {
        // Nine layouts need far more than 4096 bytes: their 9 * 12 * 2 * 6 = 1296 param lines take
        // at least 28 bytes each. The write therefore starts normally and fails midway. The inner
        // block ends the limit's life before the results are checked.
        testsupport::FileSizeLimit limit (4096);
        ASSERT_TRUE (limit.active);
        message = writeLayoutFile (file, nineLayouts(), thisUnit);
    }
    EXPECT_EQ (message, "Unable to create file.");
    EXPECT_EQ (readText (file), before);
}

TEST (KpLayoutFile, AWriteThatCannotCreateTheFileFails)
{
    testsupport::TempFolder temp;
    // A plain file stands where the parent folder should be, so creating anything below it fails
    // whatever rights the user running the test has.
    const auto notAFolder = temp.folder.getChildFile ("plain");
    ASSERT_TRUE (notAFolder.replaceWithText ("x"));
    EXPECT_EQ (writeLayoutFile (notAFolder.getChildFile ("x.kplayout"), nineLayouts(), thisUnit),
               "Unable to create file.");
}

//==============================================================================
namespace
{
// Category 4 makes param[0] a block index, the only kind of value that conversion touches.
KpLayoutArray oneEffectSwitch (int function, int index)
{
    KpLayout layout;
    layout.valid = true;
    auto& tap = layout.switches[0].tap;
    tap.valid = true;
    tap.category = 4;
    tap.function = function;
    tap.param[0] = index;
    KpLayoutArray layouts;
    layouts.add (layout);
    return layouts;
}

// convertLayouts changes the array in place, so the result is read back from the same param[0]
// that held the index.
int converted (const KpFileDevice& from, const KpFileDevice& to, int function, int index)
{
    auto layouts = oneEffectSwitch (function, index);
    convertLayouts (layouts, from, to);
    return layouts.get (0).switches[0].tap.param[0];
}
} // namespace

TEST (KpLayoutFile, ConversionBetweenModels)
{
    struct Case { const char* name; KpFileDevice from; KpFileDevice to; int function; int index; int expected; };
    // With equal model and firmware, nothing is looked up: even 500 passes through, and the 0x40
    // bit does not count as a difference. Otherwise function 0, the bypass, follows its own list,
    // which is why index 40 becomes 39 there but stays 40 for function 1. An index without a
    // counterpart gives -1, except in the first bypass row, which gives 6. Model 5 gives -1 in
    // both directions.
    const Case cases[] = {
        { "same model and firmware", thisUnit, thisUnit, 1, 500, 500 },
        { "same firmware, beta bit set", { 17, 5 | 0x40, 4 }, thisUnit, 1, 500, 500 },
        { "model 16 below 20, index outside its 100, bypass", { 16, 19, 0 }, thisUnit, 0, 120, 6 },
        { "model 16 below 20, index outside its 100, other", { 16, 19, 0 }, thisUnit, 1, 120, -1 },
        { "model 17, other firmware, the bypass list's second 191", { 17, 4, 0 }, thisUnit, 0, 40, 39 },
        { "model 17, other firmware, 192", { 17, 4, 0 }, thisUnit, 1, 40, 40 },
        { "model 17, other firmware, same block", { 17, 4, 0 }, thisUnit, 1, 7, 7 },
        { "model 18, a known block", { 18, 13, 0 }, thisUnit, 1, 0, 0 },
        { "model 5 file", { 5, 1, 0 }, thisUnit, 1, 3, -1 },
        { "model 5 file, bypass", { 5, 1, 0 }, thisUnit, 0, 3, -1 },
        { "to model 5", thisUnit, { 5, 1, 0 }, 1, 3, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (converted (c.from, c.to, c.function, c.index), c.expected) << c.name;
}

TEST (KpLayoutFile, ConversionMapsModel18BlocksToTheirIndexHere)
{
    // Every model-18 index converts to the model-17 index of the same block.
    const KpFileDevice model18 { 18, 13, 0 };
    // Each index is first turned into its block by model 18's own table. If a converted index
    // comes back, it must lead to that same block here; if -1 comes back, this unit must really
    // have no index for the block. Function 1 is used because the bypass has a separate list.
    for (int index = 0; index < 86; ++index)
    {
        const int block = kpBlockIndexConvertModel18 (DeviceInfo { 13, 0 }, false, KP_INDEX_TO_BLOCK, index);
        const int here = converted (model18, thisUnit, 1, index);
        if (here >= 0)
            EXPECT_EQ (kpBlockIndexConvert (false, KP_INDEX_TO_BLOCK, here), block) << index;
        else
            EXPECT_EQ (kpBlockIndexConvert (false, KP_BLOCK_TO_INDEX, block), -1) << index;
    }
}

// Index 40 is chosen because bypass conversion from this firmware turns it into 39, so a 40 that
// remains proves that the function was skipped.
TEST (KpLayoutFile, ConversionLeavesOtherFunctionsAlone)
{
    KpLayoutArray layouts = oneEffectSwitch (0, 40);
    // This is a local value, so the edits below reach the array only through the set() call.
    auto layout = layouts.get (0);
    layout.switches[1].tap = layout.switches[0].tap;
    layout.switches[1].tap.category = 5;       // not an effect function
    layout.switches[2].tap = layout.switches[0].tap;
    layout.switches[2].tap.valid = false;      // not a function
    layout.switches[3].hold = layout.switches[0].tap;   // hold functions convert too
    layouts.set (0, layout);
    // Its first switch would be converted in a valid layout; the 40 expected at the end shows that
    // invalid layouts are skipped as a whole.
    KpLayout invalidLayout = layout;
    invalidLayout.valid = false;
    layouts.add (invalidLayout);

    convertLayouts (layouts, { 17, 4, 0 }, thisUnit);
    const auto got = layouts.get (0);
    EXPECT_EQ (got.switches[0].tap.param[0], 39);
    EXPECT_EQ (got.switches[1].tap.param[0], 40);
    EXPECT_EQ (got.switches[2].tap.param[0], 40);
    EXPECT_EQ (got.switches[3].hold.param[0], 39);
    EXPECT_EQ (layouts.get (1).switches[0].tap.param[0], 40);
}

// The reader converts by itself, from the unit named in the root to the one passed in. Index 3
// from model 5 has no counterpart and becomes -1, and fileDevice still reports the file's own
// unit.
TEST (KpLayoutFile, ReadingConvertsFromTheFilesUnit)
{
    testsupport::TempFolder temp;
    const auto file = temp.folder.getChildFile ("old.kplayout");
    writeBytes (file, "<KP-Layouts version=\"2\" deviceId=\"5\" deviceMajor=\"1\" deviceMinor=\"0\"><KP-Layout valid=\"1\">"
                      "<Switch><tap valid=\"1\" category=\"4\" function=\"1\"><param value=\"3\"/></tap></Switch>"
                      "</KP-Layout></KP-Layouts>");
    KpLayoutArray read;
    const auto result = readLayoutFile (file, read, thisUnit);
    ASSERT_EQ (result.message, "");
    EXPECT_EQ (result.fileDevice.deviceId, 5);
    EXPECT_EQ (read.get (0).switches[0].tap.param[0], -1);
}
