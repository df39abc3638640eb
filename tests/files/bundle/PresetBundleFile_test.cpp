// The bundle file: the map document and archive written and read back, and
// what a read makes of archives that are broken or hostile.
#include "files/bundle/PresetBundleMap.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
/** Bytes that stand for a SysEx stream: F0 ... F7 with a marker inside. */
juce::MemoryBlock stream (int marker, int size = 64)
{
    // Both the start and the end byte are written, so size must be at least 2. Two blocks of one
    // size with markers less than 128 apart differ in their data bytes, which lets a test see that
    // the right entry came back.
    juce::MemoryBlock b ((size_t) size, true);
    auto* p = static_cast<juce::uint8*> (b.getData());
    p[0] = 0xF0;
    // The mask keeps data bytes within 0 to 0x7F, so none can be taken for the F0 or F7 at the
    // ends. With marker 1 the bytes run 0x02, 0x03 and so on, and start again from 0x00 after
    // 0x7F.
    for (int i = 1; i < size - 1; ++i)
        p[i] = (juce::uint8) ((marker + i) & 0x7F);
    p[size - 1] = 0xF7;
    return b;
}

// A negative marker leaves data empty, which is how the tests build a cabinet that has a record
// but no bytes. The cabId 62 and channel 1 are fixed, so items made here differ in slot, bank,
// number, name and file.
CabData cab (int slot, int bank, int number, const juce::String& name, const juce::String& file, int marker)
{
    CabData c;
    c.cabId = 62;
    c.channel = 1;
    c.slotIndex = slot;
    c.bank = bank;
    c.number = number;
    c.name = name;
    c.file = file;
    if (marker >= 0)
        c.data = stream (marker);
    return c;
}

// The names carry &, quotes and angle brackets so that a round trip fails if the XML escaping is
// wrong in either direction. The order of the cabs matters to the callers: indices 0 and 1 name
// one file, 2 has no data and 3 stands alone.
void fillMap (PresetBundleMap& map, bool withNam)
{
    map.deviceId = 17;
    map.deviceMajor = 0x47;
    map.deviceMinor = 3;
    map.preset.location = 42;
    map.preset.name = "Lead & \"Crunch\"";
    map.preset.file = "Lead & Crunch.syx";
    map.preset.data = stream (1, 300);
    map.cabs.push_back (cab (0, 2, 4, "Room <A>", "cabs/Room A.syx", 2));
    // The same file and the same marker as the item before it, so both hold equal bytes. The flag
    // is set by hand because markSharedData is not called here.
    auto shared = cab (1, 2, 4, "Room <A>", "cabs/Room A.syx", 2);
    shared.sharedData = true;
    map.cabs.push_back (shared);
    map.cabs.push_back (cab (0, 0, 2, "Factory", "", -1));   // no data: neither in the document nor the archive
    map.cabs.push_back (cab (0, 4, 7, "Pad", "cabs/Pad.syx", 3));
    if (withNam)
    {
        NamData n;
        n.namId = 300;
        n.channel = 2;
        n.slot = 3;
        n.name = "Plexi";
        n.file = "nam/Plexi.syx";
        n.data = stream (4, 500);
        map.nams.push_back (n);
    }
}

/** A ZIP built with the given entries (each deflated). */
juce::MemoryBlock zipOf (const std::vector<std::pair<juce::String, juce::MemoryBlock>>& entries)
{
    // The builder takes ownership of each stream passed to addEntry, and each stream keeps its own
    // copy of the bytes. Entries are written in the order given, and an empty block gives an entry
    // of zero bytes, which differs from an entry that is absent.
    juce::ZipFile::Builder builder;
    for (const auto& [name, data] : entries)
        builder.addEntry (new juce::MemoryInputStream (data, true), 9, name, juce::Time::getCurrentTime());
    juce::MemoryBlock out;
    juce::MemoryOutputStream s (out, false);
    builder.writeToStream (s, nullptr);
    // The stream may enlarge its block beyond what has been written. flush trims it to the real
    // length while s is still alive, so the returned archive has no stray bytes after its end.
    s.flush();
    return out;
}

// The length excludes the terminating zero, so the entry holds the characters and nothing after
// them.
juce::MemoryBlock text (const juce::String& t) { return juce::MemoryBlock (t.toRawUTF8(), t.getNumBytesAsUTF8()); }

// version is the whole attribute with its leading space, such as " version=\"1\"", so an empty
// string gives a root element without the attribute. children goes in as it stands; the caller has
// to escape names in it, as in &lt;EMPTY&gt;.
juce::String mapText (const juce::String& version, const juce::String& children)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Bundle-Map" + version + ">" + children + "</Bundle-Map>";
}

/** How far this process's resident peak rises while `work` runs, in kB,
    measured in a child process of its own (the peak is process-wide, so an
    earlier test's would hide it); -1 when the child did not report. */
long peakRiseKb (const std::function<void()>& work)
{
    int pipeEnds[2];
    if (pipe (pipeEnds) != 0)
        return -1;
    // The child starts with a copy of the parent's memory, so work can use whatever the caller
    // captured by reference. What it changes there stays in the child; the one result that comes
    // back is the number sent through the pipe.
    const pid_t child = fork();
    if (child == 0)
    {
        close (pipeEnds[0]);
        rusage before {}, after {};
        // ru_maxrss is a high-water mark that does not fall, so the rise counts what goes beyond
        // the peak at this point. Memory that work takes and frees below that peak adds nothing.
        getrusage (RUSAGE_SELF, &before);
        work();
        getrusage (RUSAGE_SELF, &after);
        const long rise = after.ru_maxrss - before.ru_maxrss;
        const bool sent = write (pipeEnds[1], &rise, sizeof (rise)) == (ssize_t) sizeof (rise);
        // _exit ends the child here without running exit handlers or flushing output buffers
        // copied from the parent, and keeps it from carrying on with the rest of the test as a
        // second process.
        _exit (sent ? 0 : 1);
    }
    // The parent has to drop its own write end before reading. While it stays open the pipe has no
    // end-of-file, and a child that died without writing would leave the read below waiting
    // forever.
    close (pipeEnds[1]);
    long rise = -1;
    // read blocks until the child has finished work and written, or has gone. A failed fork or a
    // short read falls back to -1, so a partly filled number is not returned.
    if (child < 0 || read (pipeEnds[0], &rise, sizeof (rise)) != (ssize_t) sizeof (rise))
        rise = -1;
    close (pipeEnds[0]);
    int status = 0;
    // Collects the finished child so that it does not stay behind as a zombie. The guard matters
    // because waitpid with -1 would wait for any child of this process. The exit status is not
    // looked at, as the pipe already told whether a number arrived.
    if (child > 0)
        waitpid (child, &status, 0);
    return rise;
}

// GoogleTest builds a new fixture for each test, so each starts with a folder object of its own
// and files do not carry over between tests.
struct BundleFile : ::testing::Test
{
    testsupport::TempFolder temp { "tq5-bundle" };

    // The default name is reused, so a second call replaces the first file. A test that goes back
    // to an earlier archive must give it a name of its own, as the ZIP bomb test does.
    juce::File write (const juce::MemoryBlock& bytes, const juce::String& name = "x.vyxBundle")
    {
        const auto f = temp.folder.getChildFile (name);
        f.replaceWithData (bytes.getData(), bytes.getSize());
        return f;
    }

    // Reads into a new map each time, so nothing from an earlier case can affect the result. An
    // archive that reads well fails the expectation here but still returns its error text for the
    // caller to compare.
    juce::String readError (const juce::File& f)
    {
        PresetBundleMap map;
        juce::String error;
        EXPECT_FALSE (map.readBundleFile (f, error));
        return error;
    }
};
} // namespace

TEST_F (BundleFile, WritesAndReadsBackEveryStoredFieldInBothVersions)
{
    for (const bool withNam : { false, true })
    {
        PresetBundleMap map;
        fillMap (map, withNam);
        juce::String error;
        const auto file = temp.folder.getChildFile (withNam ? "v2.vyxBundle" : "v1.vyxBundle");
        ASSERT_TRUE (map.writeBundleZip (file, error)) << error;
        // fillMap does not set the version, yet it is 1 after one pass and 2 after the other, so
        // the write picks it by whether the map holds NAM items.
        EXPECT_EQ (map.version, withNam ? 2 : 1);

        PresetBundleMap back;
        ASSERT_TRUE (back.readBundleFile (file, error)) << error;
        EXPECT_EQ (back.version, withNam ? 2 : 1);
        EXPECT_EQ (back.deviceId, 17);
        EXPECT_EQ (back.deviceMajor, 0x47);
        EXPECT_EQ (back.deviceMinor, 3);
        EXPECT_EQ (back.preset.location, 42);
        EXPECT_EQ (back.preset.name, map.preset.name);
        EXPECT_EQ (back.preset.file, map.preset.file);
        EXPECT_EQ (back.preset.data, map.preset.data);
        // A read leaves the preset and the cabinets unchosen; importPreset and the selected flags
        // below are for the caller to set.
        EXPECT_FALSE (back.importPreset);

        // The cabinet without data is left out; the shared one reads its entry again.
        ASSERT_EQ (back.cabs.size(), 3u);
        // Maps positions after the read to positions before it. Index 2 had no data and was not
        // stored, so back.cabs[2] is compared with map.cabs[3].
        const std::vector<size_t> kept { 0, 1, 3 };
        for (size_t i = 0; i < kept.size(); ++i)
        {
            const auto& a = map.cabs[kept[i]];
            const auto& b = back.cabs[i];
            EXPECT_EQ (b.cabId, a.cabId);
            EXPECT_EQ (b.channel, a.channel);
            EXPECT_EQ (b.slotIndex, a.slotIndex);
            EXPECT_EQ (b.bank, a.bank);
            EXPECT_EQ (b.number, a.number);
            EXPECT_EQ (b.name, a.name);
            EXPECT_EQ (b.file, a.file);
            EXPECT_EQ (b.data, a.data);
            EXPECT_FALSE (b.selected);
        }
        ASSERT_EQ (back.nams.size(), withNam ? 1u : 0u);
        if (withNam)
        {
            EXPECT_EQ (back.nams[0].namId, 300);
            EXPECT_EQ (back.nams[0].channel, 2);
            EXPECT_EQ (back.nams[0].slot, 3);
            EXPECT_EQ (back.nams[0].name, "Plexi");
            EXPECT_EQ (back.nams[0].data, map.nams[0].data);
        }

        // The archive stores the shared cabinet once, in the documented order.
        juce::ZipFile zip (file);
        juce::StringArray names;
        for (int i = 0; i < zip.getNumEntries(); ++i)
            names.add (zip.getEntry (i)->filename);
        // Four cabinet items give two cabinet entries: two of them name cabs/Room A.syx and one
        // has no data. The map comes first, then the preset, the cabinets and the NAM models.
        juce::StringArray expected { ".bundle", "Lead & Crunch.syx", "cabs/Room A.syx", "cabs/Pad.syx" };
        if (withNam)
            expected.add ("nam/Plexi.syx");
        EXPECT_EQ (names, expected);
    }
}

TEST_F (BundleFile, TheMapDocumentKeepsItsElementAndAttributeOrder)
{
    PresetBundleMap map;
    fillMap (map, true);
    juce::MemoryBlock doc;
    ASSERT_TRUE (map.writeMapXml (doc));
    const auto t = doc.toString();
    // Checked byte for byte, with CRLF line ends and an empty line between the declaration and the
    // root element.
    EXPECT_TRUE (t.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Bundle-Map version=\"2\">")) << t;
    // Numbers are written in decimal: the major version set as 0x47 is 4 * 16 + 7 = 71.
    EXPECT_TRUE (t.contains ("<Device deviceId=\"17\" deviceMajor=\"71\" deviceMinor=\"3\"/>")) << t;
    EXPECT_TRUE (t.contains ("CabID=\"62\" Channel=\"1\" SlotIndex=\"0\" Bank=\"2\" Number=\"4\"")) << t;
    // The first Preset comes before the first CabData, and the last CabData before the first
    // NamData, so the groups do not mix.
    EXPECT_LT (t.indexOf ("<Preset "), t.indexOf ("<CabData "));
    EXPECT_LT (t.lastIndexOf ("<CabData "), t.indexOf ("<NamData "));
    EXPECT_FALSE (t.contains ("Factory"));
}

TEST_F (BundleFile, RefusesWhatIsNoBundleWithItsMessage)
{
    const auto preset = stream (5);
    // A plain literal, so the cases that append to it wrap the other half in juce::String; two
    // literals cannot be joined with +.
    const auto goodPreset = "<Preset Location=\"1\" Name=\"P\" File=\"p.syx\"/>";
    struct Case
    {
        const char* what;
        juce::MemoryBlock archive;
        juce::String error;
    };
    // Each archive breaks one thing, and the message shows how far the read got. The three maps
    // that cannot be parsed report a missing preset, not a bad version, because no preset name
    // comes out of them; the entry called .syx in the first must not be picked up for an empty
    // name. Names match exactly: Cabs/x.syx does not find cabs/x.syx, and ../p.syx is not reduced
    // to p.syx.
    const std::vector<Case> cases {
        { "version 3", zipOf ({ { ".bundle", text (mapText (" version=\"3\"", goodPreset)) }, { "p.syx", preset } }),
          "Bundle map contains invalid version number" },
        { "no version", zipOf ({ { ".bundle", text (mapText ("", goodPreset)) }, { "p.syx", preset } }),
          "Bundle map contains invalid version number" },
        { "map not XML", zipOf ({ { ".bundle", text ("this is not xml at all") }, { ".syx", preset } }), "Preset file not found" },
        { "entity declaration", zipOf ({ { ".bundle", text ("<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"e\">]><Bundle-Map version=\"1\">"
                                                           "<Preset File=\"p.syx\"/></Bundle-Map>") },
                                         { "p.syx", preset } }),
          "Preset file not found" },
        { "map nested 50,000 levels deep", zipOf ({ { ".bundle", text ("<Bundle-Map version=\"1\">" + juce::String::repeatedString ("<a>", 50000)) },
                                                   { "p.syx", preset } }),
          "Preset file not found" },
        { "no map", zipOf ({ { "p.syx", preset } }), "Bundle map file not found" },
        { "empty map", zipOf ({ { ".bundle", {} } }), "Unable to read bundle map file - file contained zero bytes" },
        { "no ZIP", text ("PK but not really a zip archive, just some bytes"), "Bundle map file not found" },
        { "empty preset", zipOf ({ { ".bundle", text (mapText (" version=\"1\"", goodPreset)) }, { "p.syx", {} } }),
          "Unable to read preset file - file contained zero bytes" },
        { "cab case", zipOf ({ { ".bundle", text (mapText (" version=\"1\"", goodPreset + juce::String ("<CabData Name=\"x\" File=\"Cabs/x.syx\"/>"))) },
                               { "p.syx", preset }, { "cabs/x.syx", stream (6) } }),
          "Cab file not found: Cabs/x.syx" },
        { "empty cab", zipOf ({ { ".bundle", text (mapText (" version=\"1\"", goodPreset + juce::String ("<CabData Name=\"x\" File=\"cabs/x.syx\"/>"))) },
                                { "p.syx", preset }, { "cabs/x.syx", {} } }),
          "Unable to read cab file - file contained zero bytes: cabs/x.syx" },
        { "missing NAM", zipOf ({ { ".bundle", text (mapText (" version=\"2\"", goodPreset + juce::String ("<NamData Name=\"n\" File=\"nam/n.syx\"/>"))) },
                                  { "p.syx", preset } }),
          "NAM file not found: nam/n.syx" },
        { "path-like names stay names", zipOf ({ { ".bundle", text (mapText (" version=\"1\"", "<Preset File=\"../p.syx\"/>")) }, { "p.syx", preset } }),
          "Preset file not found" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (readError (write (c.archive)), c.error) << c.what;
    // A path with no file behind it has a message of its own, distinct from a file that is there
    // but is no ZIP.
    EXPECT_EQ (readError (temp.folder.getChildFile ("missing.vyxBundle")), "File does not exist");
}

TEST_F (BundleFile, AnAbsentEmptyCabReadsAsTheEmptyBlockAndAVersionOneMapKeepsItsNamItems)
{
    // Both cabinets name entries that the archive below does not hold, one as <EMPTY> and one as
    // EMPTY. The two NAM records name one file and sit in a version 1 map, where the writer would
    // have put version 2.
    const auto doc = mapText (" version=\"1\"", "<Device deviceId=\"16\"/><Preset Location=\"3\" Name=\"P\" File=\"p.syx\"/>"
                                                "<CabData CabID=\"62\" Bank=\"2\" Number=\"1\" Name=\"&lt;EMPTY&gt;\" File=\"cabs/e.syx\"/>"
                                                "<CabData CabID=\"62\" Name=\"EMPTY\" File=\"cabs/f.syx\"/>"
                                                "<NamData NamID=\"300\" Slot=\"5\" Name=\"a\" File=\"nam/a.syx\"/>"
                                                "<NamData NamID=\"300\" Channel=\"1\" Slot=\"5\" Name=\"a\" File=\"nam/a.syx\"/>");
    const auto file = write (zipOf ({ { ".bundle", text (doc) }, { "p.syx", stream (1) }, { "nam/a.syx", stream (2) } }));
    PresetBundleMap map;
    juce::String error;
    ASSERT_TRUE (map.readBundleFile (file, error)) << error;
    EXPECT_EQ (map.deviceId, 16);
    ASSERT_EQ (map.cabs.size(), 2u);
    for (const auto& c : map.cabs)
    {
        ASSERT_EQ (c.data.getSize(), 8192u);
        const auto* b = static_cast<const juce::uint8*> (c.data.getData());
        // The name field is 31 bytes: the 7 characters of <EMPTY> and 24 spaces. From byte 31 on
        // the block is filled with 0xFF.
        EXPECT_EQ (juce::String (reinterpret_cast<const char*> (b), 31), "<EMPTY>" + juce::String::repeatedString (" ", 24));
        // ASSERT stops at the first wrong byte; with EXPECT a bad block could print up to 8161
        // failures.
        for (int i = 31; i < 8192; ++i)
            ASSERT_EQ (b[i], 0xFF) << i;
    }
    ASSERT_EQ (map.nams.size(), 2u);
    EXPECT_FALSE (map.nams[0].sharedData);
    // The document has no attribute for sharing, so the read works it out: the second record that
    // names a file is the shared one, and it still gets its own copy of the data.
    EXPECT_TRUE (map.nams[1].sharedData);
    EXPECT_EQ (map.nams[1].data, stream (2));

    // The same absent entry under any other name is a missing cabinet.
    auto other = doc.replace ("Name=\"EMPTY\"", "Name=\"Empty room\"");
    // The replacement hits the second cabinet alone, as the first is spelled &lt;EMPTY&gt;. The
    // first therefore still reads as an empty block, and the refusal names cabs/f.syx.
    EXPECT_EQ (readError (write (zipOf ({ { ".bundle", text (other) }, { "p.syx", stream (1) }, { "nam/a.syx", stream (2) } }), "o.vyxBundle")),
               "Cab file not found: cabs/f.syx");
}

TEST_F (BundleFile, ZipBombsAreRefusedAtTheirBound)
{
    const auto doc = text (mapText (" version=\"1\"", "<Preset File=\"p.syx\"/><CabData Name=\"b\" File=\"cabs/b.syx\"/>"));
    // Four times the limit for one entry, all zeros, so it deflates to a small file that unpacks
    // to something far too large.
    juce::MemoryBlock zeros ((size_t) PresetBundleMap::maxEntryBytes * 4, true);

    // A plain large entry: its header says how large it is.
    const auto honest = zipOf ({ { ".bundle", doc }, { "p.syx", stream (1) }, { "cabs/b.syx", zeros } });
    EXPECT_LT (honest.getSize(), 200000u);
    EXPECT_EQ (readError (write (honest, "honest.vyxBundle")), "Bundle entry too large: cabs/b.syx");

    // The same archive whose headers claim 100 bytes: the bound holds on what
    // the decompressor gives, not on what the header says.
    auto lying = honest;
    auto* p = static_cast<juce::uint8*> (lying.getData());
    int patched = 0;
    // A central header has 46 fixed bytes and a local one 30, so this bound keeps the signature
    // and field reads below inside the block.
    for (size_t i = 0; i + 46 < lying.getSize(); ++i)
    {
        const bool local = p[i] == 'P' && p[i + 1] == 'K' && p[i + 2] == 3 && p[i + 3] == 4;
        const bool central = p[i] == 'P' && p[i + 1] == 'K' && p[i + 2] == 1 && p[i + 3] == 2;
        if (! local && ! central)
            continue;
        // Field positions of the ZIP format. The uncompressed size is at 22 in a local header and
        // 24 in a central one, the name length at 26 or 28, and the name itself at 30 or 46.
        const size_t sizeAt = i + (local ? 22 : 24);
        const size_t nameLengthAt = i + (local ? 26 : 28);
        const size_t nameAt = i + (local ? 30 : 46);
        const int nameLength = p[nameLengthAt] | (p[nameLengthAt + 1] << 8);
        // The length is checked before the name is read, since a chance match of the signature
        // inside compressed data could give any length.
        if (nameAt + (size_t) nameLength <= lying.getSize()
            && juce::String (reinterpret_cast<const char*> (p + nameAt), (size_t) nameLength) == "cabs/b.syx")
        {
            // The size is a 32-bit little-endian number, so 100 goes into the lowest byte and the
            // other three are cleared.
            p[sizeAt] = 100;
            p[sizeAt + 1] = p[sizeAt + 2] = p[sizeAt + 3] = 0;
            ++patched;
        }
    }
    // One local and one central header. Without this check a scan that matched nothing would leave
    // the archive as it was, and the next expectation would pass on the honest one again.
    ASSERT_EQ (patched, 2);
    EXPECT_EQ (readError (write (lying, "lying.vyxBundle")), "Bundle entry too large: cabs/b.syx");

    // Whichever bound refused it, a refused entry leaves no bytes in its record.
    for (const auto* name : { "honest.vyxBundle", "lying.vyxBundle" })
    {
        PresetBundleMap refused;
        juce::String error;
        EXPECT_FALSE (refused.readBundleFile (temp.folder.getChildFile (name), error));
        // A failed read does not empty the map: the record parsed from the document stays, and
        // just its data is missing. A caller must not take a filled list for a successful read.
        ASSERT_EQ (refused.cabs.size(), 1u) << name;
        EXPECT_EQ (refused.cabs[0].data.getSize(), 0u) << name;
        EXPECT_EQ (refused.preset.data, stream (1)) << name << ": what was read before stays";
    }

    // The map has its own, smaller bound.
    juce::MemoryBlock bigMap ((size_t) PresetBundleMap::maxMapBytes + 1, true);
    // One byte over the limit is enough. The archive holds no preset either, so the message also
    // shows that the size is refused before the content is looked at.
    std::memset (bigMap.getData(), ' ', bigMap.getSize());
    EXPECT_EQ (readError (write (zipOf ({ { ".bundle", bigMap } }), "map.vyxBundle")), "Bundle entry too large: .bundle");
}

TEST_F (BundleFile, RecordsNamingOneEntryReadItOnceAndTogetherStayWithinTheirBound)
{
    // The preset's 64 bytes and 16 records of this entry come to exactly the bound.
    constexpr int entryBytes = (PresetBundleMap::maxTotalBytes - 64) / 16;
    // Sixteen records meet the bound exactly only if the division above leaves no remainder, so a
    // change to maxTotalBytes has to keep it a multiple of 16.
    static_assert (entryBytes <= PresetBundleMap::maxEntryBytes, "each entry within its own bound");
    // The bytes repeat every 128, so the entry deflates to very little and the archives stay small
    // whatever the records add up to.
    const auto entry = stream (7, entryBytes);
    // The file holds one large entry however many records name it; cabinet and NAM records alike
    // point to cabs/big.syx. The empties name an entry that is not there. Each call overwrites the
    // same file, so a bundle has to be read before the next one is made.
    const auto bundle = [&] (int cabRecords, int namRecords, int absentEmpties)
    {
        juce::String children ("<Preset File=\"p.syx\"/>");
        for (int i = 0; i < cabRecords; ++i)
            children << "<CabData SlotIndex=\"" << i << "\" Name=\"Big\" File=\"cabs/big.syx\"/>";
        for (int i = 0; i < absentEmpties; ++i)
            children << "<CabData Name=\"&lt;EMPTY&gt;\" File=\"cabs/none.syx\"/>";
        for (int i = 0; i < namRecords; ++i)
            children << "<NamData Slot=\"" << i << "\" Name=\"Big\" File=\"cabs/big.syx\"/>";
        return write (zipOf ({ { ".bundle", text (mapText (" version=\"2\"", children)) }, { "p.syx", stream (1) },
                               { "cabs/big.syx", entry } }));
    };
    const juce::String refusal ("Bundle too large: its items hold more than 64 MB");

    struct Case
    {
        const char* what;
        int cabs, nams, empties;
        bool taken;
    };
    // The bound counts what the records would hold, not what the archive stores. Fifteen records
    // and the preset leave room for exactly entryBytes; the division rounds down, so that many
    // empty blocks fit and one more goes over, although empty blocks take no space in the archive.
    // In the mixed case 9 + 8 = 17 records are one too many.
    const Case cases[] = {
        { "16 records: exactly the bound", 16, 0, 0, true },
        { "17 records", 17, 0, 0, false },
        { "cabinets and NAM models count together", 9, 8, 0, false },
        { "15 records and the empty blocks that fill the bound", 15, 0, entryBytes / PresetBundleMap::emptyCabBlockBytes, true },
        { "one empty block more", 15, 0, entryBytes / PresetBundleMap::emptyCabBlockBytes + 1, false },
    };
    for (const auto& c : cases)
    {
        PresetBundleMap map;
        juce::String error;
        EXPECT_EQ (map.readBundleFile (bundle (c.cabs, c.nams, c.empties), error), c.taken) << c.what;
        EXPECT_EQ (error, c.taken ? juce::String() : refusal) << c.what;
        if (! c.taken)
            continue;
        // The document lists the large cabinets first and the empty ones after them, so c.cabs is
        // the index where the expected content changes.
        ASSERT_EQ (map.cabs.size(), (size_t) (c.cabs + c.empties)) << c.what;
        for (int i = 0; i < c.cabs; ++i)
            ASSERT_EQ (map.cabs[(size_t) i].data, entry) << c.what << ": record " << i;
        for (size_t i = (size_t) c.cabs; i < map.cabs.size(); ++i)
            ASSERT_EQ (map.cabs[i].data, PresetBundleMap::emptyCabBlock()) << c.what << ": record " << i;
    }

    // 100 records of a 4 MB entry in a small file: refused, without ever
    // holding the 400 MB the records would.
    const auto hundred = bundle (100, 0, 0);
    EXPECT_LT (hundred.getSize(), 100000);
    EXPECT_EQ (readError (hundred), refusal);
    // The refusal itself is checked above; this second read, in a child process, measures memory.
    const long riseKb = peakRiseKb ([&] {
        PresetBundleMap map;
        juce::String error;
        map.readBundleFile (hundred, error);
    });
    ASSERT_GE (riseKb, 0) << "the child reported its peak";
    // 80 MB, given in kB: some room above the 64 MB bound, and far below the 400 MB that a copy
    // for each record would need.
    EXPECT_LT (riseKb, 80L * 1024) << "peak rise " << riseKb << " kB";
}

TEST_F (BundleFile, EntryNamesAreLegalAndUnique)
{
    PresetBundleMap map;
    // The map is still empty when the name is made, so it comes back without a suffix. It counts
    // as taken once the item is in the list.
    auto first = cab (0, 2, 1, "Room", map.makeCabEntryName ("Room"), 1);
    EXPECT_EQ (first.file, "cabs/Room.syx");
    map.cabs.push_back (first);
    const auto second = map.makeCabEntryName ("Room");
    EXPECT_TRUE (second.startsWith ("cabs/Room-") && second.endsWith (".syx")) << second;
    const auto hex = second.fromFirstOccurrenceOf ("cabs/Room-", false, false).upToLastOccurrenceOf (".syx", false, false);
    // The suffix is lower-case hex without leading zeros; a single 0 is allowed. Its value is not
    // checked, so a test should not rely on a certain one.
    EXPECT_TRUE (hex.isNotEmpty() && hex.containsOnly ("0123456789abcdef") && ! (hex.length() > 1 && hex.startsWith ("0"))) << hex;

    struct Case
    {
        const char* name;
        const char* file;
    };
    // Characters that are not legal in a file name are dropped, not replaced: A/B:C becomes ABC.
    // An empty name is accepted and leaves just the folder and the extension.
    for (const auto& c : { Case { "A/B:C", "cabs/ABC.syx" }, Case { "<x>|y?", "cabs/xy.syx" }, Case { "", "cabs/.syx" } })
        EXPECT_EQ (map.makeCabEntryName (c.name), c.file) << c.name;
    // Room is taken among the cabinets, but the folder is part of the name, so the NAM entry needs
    // no suffix.
    EXPECT_EQ (map.makeNamEntryName ("Room"), "nam/Room.syx");

    // A long name is cut to 128 characters under the folder.
    const auto longName = map.makeCabEntryName (juce::String::repeatedString ("n", 300));
    // 5 for "cabs/", 128 for the cut name and 4 for ".syx", 137 in all.
    EXPECT_EQ (longName.length(), 5 + 128 + 4);
}

TEST_F (BundleFile, SharedDataFollowsTheFirstItemOfEachFile)
{
    PresetBundleMap map;
    map.cabs.push_back (cab (0, 2, 1, "A", "cabs/A.syx", 1));
    map.cabs.push_back (cab (1, 2, 2, "B", "cabs/B.syx", 2));
    map.cabs.push_back (cab (2, 2, 1, "A", "cabs/A.syx", 1));
    map.cabs.push_back (cab (3, 0, 1, "F", "", -1));
    // A wrong flag on the first item, to show that markSharedData also clears flags and does not
    // just set them.
    map.cabs[0].sharedData = true;
    map.markSharedData();
    EXPECT_FALSE (map.cabs[0].sharedData);
    EXPECT_FALSE (map.cabs[1].sharedData);
    EXPECT_TRUE (map.cabs[2].sharedData);

    ASSERT_NE (map.findCab (62, 1, 2), nullptr);
    // 62 + 65536 has the same low 16 bits as 62, so both calls find the same item.
    EXPECT_EQ (map.findCab (62 + 65536, 1, 2), map.findCab (62, 1, 2));   // compared as 16-bit values
    EXPECT_TRUE (map.removeCab (62, 1, 0));
    EXPECT_EQ (map.cabs.size(), 3u);
    map.markSharedData();
    // With slot 0 removed the list is B, A, F. The remaining A had been the shared one and is now
    // the first to name its file, so marking again clears its flag.
    EXPECT_FALSE (map.cabs[1].sharedData);

    PresetBundleMap copy;
    copy.assign (map);
    EXPECT_EQ (copy.cabs.size(), 3u);
    map.clear();
    EXPECT_EQ (map.version, 2);
    EXPECT_TRUE (map.cabs.empty());
    // The copy has data of its own that outlives clear() on the source. Its first item is B, made
    // with marker 2, because the first A was removed before the copy.
    EXPECT_EQ (copy.cabs[0].data, stream (2));
}
