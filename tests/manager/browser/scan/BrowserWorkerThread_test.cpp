/*
 * Runs the scan thread over folders of files written on the spot and compares the items it hands
 * back with expected names and type numbers. The first three tests go through scan(), which sets
 * up a new worker, runs it to its end and takes the items. The last three hold their own worker,
 * because they repeat, hinder or stop a run. Settings go in before the thread starts, and each
 * wait for its end has a time limit, so a scan that does not finish shows up as a failed
 * expectation.
 */
#include "manager/browser/scan/BrowserWorkerThread.h"

#include "manager/browser/BrowserTestFiles.h"
#include "platform/RegularFile.h"
#include "support/TempFolder.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <set>

using testsupport::TempFolder;

using namespace browsertest;

namespace
{
/** The folder every table case scans, made by our own writers. */
struct Fixture
{
    // Must stay above `root`: members are initialised in the order declared, and `root` takes its
    // value from this one.
    TempFolder temp;
    juce::File root = temp.folder;
    juce::File bank;

    Fixture()
    {
        put ("clean17.syx", presetFile (17, "Clean 17"));
        put ("lead18.syx", presetFile (18, "Lead 18"));
        // A preset for model 6, while the scans are set up with unit17(). No expected list holds
        // "Old 6", so a scan that lets it through fails.
        put ("old6.syx", presetFile (6, "Old 6"));
        juce::MemoryBlock bankBytes;
        // The bank is 128 whole presets one behind the other, named "Bank 000" to "Bank 127". The
        // padding keeps the names equally long, and the number in each shows its place.
        for (int i = 0; i < 128; ++i)
        {
            const auto p = presetFile (17, "Bank " + juce::String (i).paddedLeft ('0', 3), i);
            bankBytes.append (p.getData(), p.getSize());
        }
        // The upper-case extension is deliberate, as in Room.WAV below: both files are expected to
        // be found, so matching must ignore case. The file is kept in a member so that items can
        // be traced back to it by path.
        bank = put ("bank.SYX", bankBytes);
        put ("bundle.syx", bundleFile());
        put ("greenback.syx", cabFile ("Greenback"));
        put ("plenix.syx", plenixCabFile ("Plenix Hall"));
        auto cabBank = cabFile ("BankCab A");
        const auto second = cabFile ("BankCab B");
        cabBank.append (second.getData(), second.getSize());
        put ("cabbank.syx", cabBank);
        writeWav (root.getChildFile ("Mono.wav"), 1);
        writeWav (root.getChildFile ("Room.WAV"), 2);
        put ("short.ir", irFile (60, false));
        put ("bright.ir", irFile (70, true));
        // The pointer belongs to a temporary String, which lives until the whole statement ends.
        // By then put() has copied the bytes into its block and written them.
        put ("clean.nam", namtest::makeNamText ({}).toRawUTF8());
        namtest::NamFile wavenet;
        wavenet.architecture = "\"WaveNet\"";
        put ("wavenet.nam", namtest::makeNamText (wavenet).toRawUTF8());
        put ("notjson.nam", "this is not JSON");
        put ("namsyx.syx", namStream ("NamSyx"));
        auto namBank = namStream ("Bank NAM 1");
        const auto n2 = namStream ("Bank NAM 2");
        namBank.append (n2.getData(), n2.getSize());
        put ("nambank.syx", namBank);
        put ("notes.txt", presetFile (17, "Text File"));
        // Needed before the next put(), which writes into a folder but does not make one.
        root.getChildFile ("sub").createDirectory();
        put ("sub/sub.syx", presetFile (17, "Sub Preset"));

        // A sparse file above the bound, which begins with a good preset: it
        // is found only if it is read.
        const auto huge = put ("x.syx", presetFile (17, "Huge"));
        std::filesystem::resize_file (huge.getFullPathName().toStdString(), 65u * 1024u * 1024u);
    }

    juce::File put (const juce::String& name, const juce::MemoryBlock& bytes)
    {
        const auto f = root.getChildFile (name);
        f.replaceWithData (bytes.getData(), bytes.getSize());
        return f;
    }

    // Writes strlen bytes, so the file ends with the last character and holds no terminating zero.
    juce::File put (const juce::String& name, const char* text) { return put (name, juce::MemoryBlock (text, strlen (text))); }

    static juce::MemoryBlock bundleFile()
    {
        // The bundle header counts its preset and its two cabinets.
        juce::MemoryBlock out = sim::wire::frame (17, 0x46, std::vector<juce::uint8> { 0x03, 0x01 });
        const auto preset = presetFile (17, "Bundled");
        out.append (preset.getData(), preset.getSize());
        for (int i = 0; i < 2; ++i)
        {
            juce::MemoryBlock cab;
            // EXPECT and not ASSERT, since ASSERT returns without a value and would not compile in
            // a function that returns a block. The same holds for scan() below.
            EXPECT_TRUE (encodeCabDump (cabBlock (i == 0 ? "BundleCab" : "BundleCab 2"), CAB_LOCATION_SECOND_BANK, i,
                                        unit17(), nullptr, cab));
            out.append (cab.getData(), cab.getSize());
        }
        return out;
    }
};

using Found = std::multiset<std::pair<juce::String, int>>;

// Gives one complete scan with a worker of its own, so ids start at 0 on each call. The items are
// taken only after the wait for the thread, when the list no longer grows. On a timeout the
// expectation fails but the items found so far are still returned.
BrowserItemArray scan (const juce::StringArray& paths, int kind, bool banks, bool recursive, int wavFormat)
{
    BrowserWorkerThread worker;
    worker.setDeviceInfo (unit17());
    worker.setKind (kind);
    worker.setFolders (paths, recursive, banks);
    worker.setWavImportFormat (wavFormat);
    worker.startThread();
    EXPECT_TRUE (worker.waitForThreadToExit (20000));
    BrowserItemArray items;
    worker.takeItems (items);
    return items;
}

// Drops the order but keeps duplicates: an item delivered twice gives two entries and breaks the
// equality. Order therefore needs its own check.
Found namesAndTypes (const BrowserItemArray& items)
{
    Found found;
    for (auto* i : items)
        found.insert ({ i->name, i->type });
    return found;
}
} // namespace

TEST (BrowserWorkerThread, FindsExactlyTheFilesOfEachKindBanksRecursionAndWavFormat)
{
    Fixture f;
    Found bankPresets;
    for (int i = 0; i < 128; ++i)
        bankPresets.insert ({ "Bank " + juce::String (i).paddedLeft ('0', 3), 1 });

    struct Case
    {
        int kind;
        bool banks, recursive;
        // Works as two bits in the rows below: 1 gives "Room (L)", 2 gives "Room (R)" and 3 gives
        // both. The mono file comes once with each of these values.
        int wav;
        Found expected;
        bool withBankPresets;
    };
    const Found presets { { "Clean 17", 1 }, { "Lead 18", 1 }, { "Bundled", 1 } };
    // What a row leaves out is tested as much as what it lists. "Old 6", "Text File" and "Huge"
    // stand in no row, and "Sub Preset" only in the recursive preset row. "Bundled" and the
    // bundle's cabinets appear even with banks off, while members of bank files need banks on.
    const Case cases[] = {
        { 0, false, false, 3, presets, false },
        { 0, true, false, 3, presets, true },
        { 0, true, true, 3, { { "Clean 17", 1 }, { "Lead 18", 1 }, { "Bundled", 1 }, { "Sub Preset", 1 } }, true },
        { 1, false, true, 3, { { "Greenback", 2 }, { "BundleCab", 2 }, { "BundleCab 2", 2 }, { "Mono", 6 }, { "Room (L)", 7 }, { "Room (R)", 8 }, { "Bright IR", 5 } }, false },
        { 1, true, false, 1, { { "Greenback", 2 }, { "BundleCab", 2 }, { "BundleCab 2", 2 }, { "BankCab A", 2 }, { "BankCab B", 2 }, { "Mono", 6 }, { "Room (L)", 7 }, { "Bright IR", 5 } }, false },
        { 1, false, false, 2, { { "Greenback", 2 }, { "BundleCab", 2 }, { "BundleCab 2", 2 }, { "Mono", 6 }, { "Room (R)", 8 }, { "Bright IR", 5 } }, false },
        { 2, true, true, 3, { { "Plenix Hall", 3 }, { "Mono", 6 }, { "Room (L)", 7 }, { "Room (R)", 8 }, { "Bright IR", 5 } }, false },
        { 3, false, true, 3, { { "Clean", 9 }, { "NamSyx", 10 } }, false },
        { 3, true, true, 3, { { "Clean", 9 }, { "NamSyx", 10 }, { "Bank NAM 1", 10 }, { "Bank NAM 2", 10 } }, false },
    };
    for (const auto& c : cases)
    {
        const auto items = scan ({ f.root.getFullPathName() }, c.kind, c.banks, c.recursive, c.wav);
        auto expected = c.expected;
        if (c.withBankPresets)
            expected.insert (bankPresets.begin(), bankPresets.end());
        EXPECT_EQ (namesAndTypes (items), expected)
            << "kind " << c.kind << " banks " << c.banks << " recursive " << c.recursive << " wav " << c.wav;

        // Bank members keep the bank's order, ids count up in the order added.
        juce::StringArray bankNames;
        // The set comparison above cannot see order, so this loop does. Members of a bank carry
        // the path of the bank file itself, which is how they are picked out here.
        for (int i = 0; i < items.size(); ++i)
        {
            if (items[i]->path == f.bank.getFullPathName())
                bankNames.add (items[i]->name);
            EXPECT_EQ (items[i]->id, i);
        }
        if (c.withBankPresets)
        {
            ASSERT_EQ (bankNames.size(), 128);
            for (int i = 0; i < 128; ++i)
                EXPECT_EQ (bankNames[i], "Bank " + juce::String (i).paddedLeft ('0', 3));
        }
    }
}

TEST (BrowserWorkerThread, APathNamingAFileSkipsThePatternButItsExtensionMustFit)
{
    Fixture f;
    // Six paths, of which one may give an item: notes.txt holds a good preset under the wrong
    // extension, Mono.wav is no preset file, and the rest are empty, relative or missing. None of
    // them may stop the scan from reaching lead18.syx.
    const auto items = scan ({ f.root.getChildFile ("notes.txt").getFullPathName(), f.root.getChildFile ("lead18.syx").getFullPathName(),
                               f.root.getChildFile ("Mono.wav").getFullPathName(), "", "relative/clean17.syx",
                               f.root.getChildFile ("missing.syx").getFullPathName() },
                             0, true, true, 3);
    EXPECT_EQ (namesAndTypes (items), (Found { { "Lead 18", 1 } }));
}

TEST (BrowserWorkerThread, PartsOfItemsKeepTheirBytesAndNamRecordsAreWhole)
{
    Fixture f;
    const auto items = scan ({ f.root.getChildFile ("clean.nam").getFullPathName(), f.root.getChildFile ("nambank.syx").getFullPathName() },
                             3, true, false, 3);
    // One model from the .nam file plus two from the bank file, in the order of the paths. The
    // assertion also guards the indexing below.
    ASSERT_EQ (items.size(), 3);
    EXPECT_EQ (items[0]->data.getSize(), (size_t) NamModelData::size);
    EXPECT_FALSE (items[0]->fromBank);
    // One stream's size, not that of the joined file: the bank must be cut exactly between its two
    // models.
    EXPECT_EQ (items[1]->data.getSize(), (size_t) NamModel::streamSize);
    EXPECT_TRUE (items[1]->fromBank);
    EXPECT_TRUE (items[2]->fromBank);
    // A fresh item as the list expects it.
    EXPECT_FALSE (items[0]->favourite || items[0]->current || items[0]->gearTypeRead || items[0]->hasGearType);
    EXPECT_TRUE (items[0]->visible);
}

TEST (BrowserWorkerThread, IdsAreNeverResetAndTakingEmptiesTheStatus)
{
    Fixture f;
    BrowserWorkerThread worker;
    worker.setDeviceInfo (unit17());
    worker.setKind (0);
    worker.setFolders ({ f.root.getChildFile ("clean17.syx").getFullPathName() }, false, true);
    BrowserItemArray items;
    for (int run = 0; run < 3; ++run)
    {
        worker.startThread();
        ASSERT_TRUE (worker.waitForThreadToExit (5000));
        EXPECT_EQ (worker.getItemCount(), 1);
        // Adds to what the array already holds and empties the worker. After three runs of one
        // item each the array has 3 items, with ids 0, 1 and 2, although the worker's own count
        // went back to 0 each time.
        worker.takeItems (items);
        EXPECT_EQ (worker.getItemCount(), 0);
        EXPECT_TRUE (worker.getStatusText().isEmpty());
    }
    ASSERT_EQ (items.size(), 3);
    EXPECT_EQ (items[0]->id, 0);
    EXPECT_EQ (items[2]->id, 2);
}

TEST (BrowserWorkerThread, WavsThatCannotBeReadOrWouldHangJucesReaderArePassedOverAndTheScanEnds)
{
    TempFolder temp;
    const auto folder = temp.folder;
    writeWav (folder.getChildFile ("Mono.wav"), 1);
    const auto tagged = folder.getChildFile ("Tagged.wav");
    writeWav (tagged, 1);
    // The file stays a valid mono WAV and is expected in the result, so only this chunk may be
    // passed over and not the whole file.
    addWavChunk (tagged, "iXML", "<BWFXML><?b?>x</BWFXML>");
    const auto locked = folder.getChildFile ("Locked.wav");
    writeWav (locked, 1);
    // Opening a FIFO to read blocks until someone opens it to write, and nobody does here. A scan
    // that opened either pipe by its extension would never end.
    for (const char* fifo : { "pipe.wav", "pipe.syx" })
        ASSERT_EQ (::mkfifo (folder.getChildFile (fifo).getFullPathName().toRawUTF8(), 0600), 0);
    // The suites run as root, who may open anything: the seam makes this one
    // fail to open, as it does for a user without the right.
    platform::setOpenFailsForTests ([locked] (const juce::File& f) { return f == locked; });

    BrowserWorkerThread worker;
    worker.setDeviceInfo (unit17());
    worker.setKind (BROWSER_KIND_USER_CABS);
    worker.setFolders ({ folder.getFullPathName() }, false, true);
    worker.setWavImportFormat (3);
    worker.startThread();
    const bool ended = worker.waitForThreadToExit (20000);
    // Reset before the assertion, which leaves the test at once when it fails. The hook would
    // otherwise stay set for the tests that run after this one.
    platform::setOpenFailsForTests ({});
    ASSERT_TRUE (ended);
    BrowserItemArray items;
    worker.takeItems (items);
    EXPECT_EQ (namesAndTypes (items), (Found { { "Mono", BROWSER_ITEM_WAV_MONO }, { "Tagged", BROWSER_ITEM_WAV_MONO } }));
}

TEST (BrowserWorkerThread, AStopRequestEndsALargeScanByItselfWithTheItemsSoFar)
{
    TempFolder temp;
    const auto preset = presetFile (17, "Many");
    for (int i = 0; i < 20000; ++i)
        temp.folder.getChildFile ("p" + juce::String (i) + ".syx").replaceWithData (preset.getData(), preset.getSize());

    BrowserWorkerThread worker;
    worker.setDeviceInfo (unit17());
    worker.setKind (0);
    worker.setFolders ({ temp.folder.getFullPathName() }, true, true);
    worker.startThread();
    // Waits until the scan is truly under way. The second condition ends the loop if the thread
    // finishes early, since the count might then never reach 10.
    while (worker.getItemCount() < 10 && worker.isThreadRunning())
        juce::Thread::sleep (1);
    // Only sets a flag, so the scan has to look at it between files to end within the 3 seconds.
    // The two bounds then show that it kept what it had found and did not run through all 20000
    // files.
    worker.signalThreadShouldExit();
    EXPECT_TRUE (worker.waitForThreadToExit (3000));
    EXPECT_GT (worker.getItemCount(), 0);
    EXPECT_LT (worker.getItemCount(), 20000);
}
