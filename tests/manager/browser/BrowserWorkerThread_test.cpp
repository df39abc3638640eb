/*
 * Runs the scan thread over a folder of generated files and compares the items it collects, mostly
 * by name and type. The helpers at the top make the bytes of one file each, and the fixture writes
 * them into a temporary folder, mixing files that must be found with files that must be passed
 * over. The scan helper configures a worker, starts it, waits for its thread to end and then takes
 * the items, in that order. The last two tests drive a worker directly, to look at repeated runs
 * and at stopping early.
 */
#include "manager/browser/scan/BrowserWorkerThread.h"

#include "sim/SimCodec.h"
#include "device/link/messages/CabDumpImage.h"
#include "files/nam/NamTestFiles.h"
#include "model/presets/PresetImage.h"
#include "support/TempFolder.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using testsupport::TempFolder;

namespace
{
// The cab encoder and the worker are given this same device.
DeviceInfo unit17()
{
    DeviceInfo d;
    d.model = 17;
    d.firmwareMajor = 12;
    return d;
}

juce::MemoryBlock joined (const std::vector<juce::MemoryBlock>& messages)
{
    juce::MemoryBlock out;
    for (const auto& m : messages)
        out.append (m.getData(), m.getSize());
    return out;
}

/** A preset dump of the model as the simulated unit sends it. */
juce::MemoryBlock presetFile (int model, const juce::String& name, int number = 0)
{
    std::vector<juce::uint16> words;
    // Models below 16 get a block of zero words and the name is not used, so a dump for model 6
    // does not carry the name passed in.
    if (model >= 16)
    {
        const auto image = buildTrevPresetImage (model, name, {});
        const auto* b = static_cast<const juce::uint8*> (image.getData());
        // Joins two bytes to a word with the low byte first: 0x34, 0x12 gives 0x1234. An odd byte
        // at the end would be left out by the loop condition.
        for (size_t i = 0; i + 1 < image.getSize(); i += 2)
            words.push_back ((juce::uint16) (b[i] | (b[i + 1] << 8)));
    }
    else
    {
        words.assign (4096, 0);
    }
    return joined (sim::wire::presetDump ((juce::uint8) model, 0, number, words));
}

juce::MemoryBlock cabBlock (const juce::String& name, int words = 300)
{
    // Zeroed first, then the name is written into it. The default of 300 words makes 1200 bytes.
    juce::MemoryBlock block ((size_t) words * 4, true);
    writeBlockName (block, name);
    return block;
}

juce::MemoryBlock cabFile (const juce::String& name)
{
    juce::MemoryBlock image;
    // EXPECT and not ASSERT, because the ASSERT macros of GoogleTest return without a value and so
    // do not compile in a function that returns one.
    EXPECT_TRUE (encodeCabDump (cabBlock (name), CAB_LOCATION_USER, 0, unit17(), nullptr, image));
    return image;
}

// Uses the other cab encoder. The scan table below expects the result under kind 2 as type 3,
// while cabs from cabFile appear under kind 1 as type 2.
juce::MemoryBlock plenixCabFile (const juce::String& name)
{
    juce::MemoryBlock image;
    EXPECT_TRUE (encodeBankedCabDump (cabBlock (name), 17, 3, 0, image));
    return image;
}

juce::MemoryBlock namStream (const juce::String& name, const juce::String& gearType = "amp")
{
    namtest::NamFile file;
    // The name and gear type are pasted into JSON text as they are, so a quote or backslash in
    // either would break the metadata.
    file.metadata = "\"name\": \"" + name + "\", \"gear_type\": \"" + gearType + "\", \"loudness\": -18.5, \"gain\": 0.75";
    auto model = namtest::parsedModel (file);
    // Checks that the name made it from the metadata into the record, since the scans below
    // identify the stream by it.
    EXPECT_EQ (model->head.getName(), name);
    juce::MemoryBlock out;
    NamModel::appendSysExStream (*model, 0, 0, 17, out);
    return out;
}

juce::MemoryBlock irFile (int size, bool plenix)
{
    juce::MemoryBlock b ((size_t) size, true);
    b.copyFrom ("Bright IR", 0, 9);
    // The size check keeps the write inside the block: a file of 60 bytes has no byte 66.
    if (plenix && size >= 68)
        b[66] = 1;   // 65,536 as a little-endian word at byte 64
    return b;
}

void writeWav (const juce::File& file, int channels)
{
    juce::WavAudioFormat wav;
    // The writer takes over the released stream. The file is complete once the writer is destroyed
    // at the end of the function, so callers may scan it straight after.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (file.createOutputStream().release(), 48000.0, (unsigned) channels, 24, {}, 0));
    ASSERT_NE (writer, nullptr);
    juce::AudioBuffer<float> buffer (channels, 256);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);
    writer->writeFromAudioSampleBuffer (buffer, 0, 256);
}

/** The folder every table case scans, made by our own writers. */
struct Fixture
{
    // Must stay the first member: members are initialised in order of declaration, and `root`
    // copies its folder.
    TempFolder temp;
    juce::File root = temp.folder;
    juce::File bank;

    Fixture()
    {
        // Three models side by side: the presets of models 17 and 18 are expected in the scans,
        // the one of model 6 in none of them.
        put ("clean17.syx", presetFile (17, "Clean 17"));
        put ("lead18.syx", presetFile (18, "Lead 18"));
        put ("old6.syx", presetFile (6, "Old 6"));
        juce::MemoryBlock bankBytes;
        for (int i = 0; i < 128; ++i)
        {
            // The padded number makes each member's name unique and gives its place, from "Bank
            // 000" to "Bank 127", which the order check relies on.
            const auto p = presetFile (17, "Bank " + juce::String (i).paddedLeft ('0', 3), i);
            bankBytes.append (p.getData(), p.getSize());
        }
        // The extension is in capitals on purpose, like that of Room.WAV below: matching must
        // ignore case.
        bank = put ("bank.SYX", bankBytes);
        // One file that serves two kinds: its preset is expected in preset scans and its two cabs
        // in cab scans, even with banks turned off.
        put ("bundle.syx", bundleFile());
        put ("greenback.syx", cabFile ("Greenback"));
        put ("plenix.syx", plenixCabFile ("Plenix Hall"));
        auto cabBank = cabFile ("BankCab A");
        const auto second = cabFile ("BankCab B");
        cabBank.append (second.getData(), second.getSize());
        // Two cabs in one file count as a bank, so they are expected when banks are on and absent
        // when they are off.
        put ("cabbank.syx", cabBank);
        writeWav (root.getChildFile ("Mono.wav"), 1);
        writeWav (root.getChildFile ("Room.WAV"), 2);
        // Too short to be accepted: no case expects an item from it, while bright.ir with 70 bytes
        // is found.
        put ("short.ir", irFile (60, false));
        put ("bright.ir", irFile (70, true));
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
        // A good preset under the wrong extension, so its absence from the results is due to the
        // name and not to the content.
        put ("notes.txt", presetFile (17, "Text File"));
        // Has to come before the next line, since `put` does not create folders.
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

    // strlen leaves out the terminating zero, so the file holds the text and nothing after it.
    juce::File put (const juce::String& name, const char* text) { return put (name, juce::MemoryBlock (text, strlen (text))); }

    static juce::MemoryBlock bundleFile()
    {
        // The bundle header counts its preset and its two cabinets.
        juce::MemoryBlock out = sim::wire::frame (17, 0x46, std::vector<juce::uint8> { 0x03, 0x01 });
        const auto preset = presetFile (17, "Bundled");
        out.append (preset.getData(), preset.getSize());
        // The index picks the name and is also passed on as the slot, which gives the two cabs
        // different places in the bank.
        for (int i = 0; i < 2; ++i)
        {
            juce::MemoryBlock cab;
            EXPECT_TRUE (encodeCabDump (cabBlock (i == 0 ? "BundleCab" : "BundleCab 2"), CAB_LOCATION_SECOND_BANK, i,
                                        unit17(), nullptr, cab));
            out.append (cab.getData(), cab.getSize());
        }
        return out;
    }
};

using Found = std::multiset<std::pair<juce::String, int>>;

// All settings are made before the thread starts. The items are taken after it has ended, so the
// result is that of a finished scan unless the wait times out, which fails the test.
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

Found namesAndTypes (const BrowserItemArray& items)
{
    // A multiset ignores the order but keeps duplicates, so an item found twice fails the
    // comparison just like a missing one.
    Found found;
    for (auto* i : items)
        found.insert ({ i->name, i->type });
    return found;
}
} // namespace

TEST (BrowserWorkerThread, FindsExactlyTheFilesOfEachKindBanksRecursionAndWavFormat)
{
    Fixture f;
    // Kept out of the table and merged in where `withBankPresets` is set, so that the rows stay
    // readable without 128 more names.
    Found bankPresets;
    for (int i = 0; i < 128; ++i)
        bankPresets.insert ({ "Bank " + juce::String (i).paddedLeft ('0', 3), 1 });

    struct Case
    {
        int kind;
        bool banks, recursive;
        // Picks the sides of a stereo file: 1 gives "Room (L)", 2 gives "Room (R)" and 3 gives
        // both. The mono file appears whatever the value.
        int wav;
        Found expected;
        bool withBankPresets;
    };
    const Found presets { { "Clean 17", 1 }, { "Lead 18", 1 }, { "Bundled", 1 } };
    // Kind 0 finds presets, 1 and 2 the two sorts of cab, 3 NAM models. WAV and IR files count for
    // both cab kinds, so they recur in those rows. The NAM rows tell a .nam file (type 9) from a
    // SysEx stream (type 10).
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
        for (int i = 0; i < items.size(); ++i)
        {
            if (items[i]->path == f.bank.getFullPathName())
                bankNames.add (items[i]->name);
            // The id equals the index because each case scans with a new worker, whose ids begin
            // at 0.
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
    // Six paths of which one passes. The text file holds a valid preset but has the wrong
    // extension, the WAV does not belong to the preset kind, and the empty, relative and missing
    // paths are skipped without ending the scan.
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
    ASSERT_EQ (items.size(), 3);
    // A .nam file is held as the bare model record, whereas each member of the SysEx bank keeps
    // its whole stream. Code that reads `data` has to tell the two sizes apart by the item's type.
    EXPECT_EQ (items[0]->data.getSize(), (size_t) NamModelData::size);
    EXPECT_FALSE (items[0]->fromBank);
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
    // The same worker is started three times. Taking the items appends to the array, so it holds
    // one item per run at the end, with the ids 0, 1 and 2 although the worker's own count went
    // back to 0 each time.
    for (int run = 0; run < 3; ++run)
    {
        worker.startThread();
        ASSERT_TRUE (worker.waitForThreadToExit (5000));
        EXPECT_EQ (worker.getItemCount(), 1);
        worker.takeItems (items);
        EXPECT_EQ (worker.getItemCount(), 0);
        EXPECT_TRUE (worker.getStatusText().isEmpty());
    }
    ASSERT_EQ (items.size(), 3);
    EXPECT_EQ (items[0]->id, 0);
    EXPECT_EQ (items[2]->id, 2);
}

TEST (BrowserWorkerThread, AStopRequestEndsALargeScanByItselfWithTheItemsSoFar)
{
    TempFolder temp;
    const auto preset = presetFile (17, "Many");
    // Enough files that the scan should still be busy when the stop request arrives.
    for (int i = 0; i < 20000; ++i)
        temp.folder.getChildFile ("p" + juce::String (i) + ".syx").replaceWithData (preset.getData(), preset.getSize());

    BrowserWorkerThread worker;
    worker.setDeviceInfo (unit17());
    worker.setKind (0);
    worker.setFolders ({ temp.folder.getFullPathName() }, true, true);
    worker.startThread();
    // Waits until some items are in. The second condition ends the loop if the thread finishes
    // early, which would otherwise hang the test if fewer than ten were found.
    while (worker.getItemCount() < 10 && worker.isThreadRunning())
        juce::Thread::sleep (1);
    // Merely raises a flag; the scan has to look at it between files and return. The wait below
    // does not kill the thread, so a scan that ignored the flag would run into the time limit.
    worker.signalThreadShouldExit();
    EXPECT_TRUE (worker.waitForThreadToExit (3000));
    EXPECT_GT (worker.getItemCount(), 0);
    // A count of 20000 would mean that the scan ran to its end and the request had no effect.
    EXPECT_LT (worker.getItemCount(), 20000);
}
