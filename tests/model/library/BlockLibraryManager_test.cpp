/*
 * Runs a block library manager against a real folder on disk and checks what it keeps in memory,
 * what it writes or removes, and what it tells the user. The fixture points the manager at a
 * Library folder inside a temporary one and sets a connected unit; the tests then put block files
 * there or add blocks directly. A reload runs in three steps: beginLoad hands out a load object,
 * loadNextFile is repeated until it returns false, and finishLoad takes the object back and swaps
 * in the new items. While that object lives, drops and saves are refused, so a test must finish or
 * destroy it before it expects them to work again. Items are followed by number, uuid or path,
 * with 0 as the number of a refused one.
 */
#include "model/library/LibraryFixtures.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "platform/AlertService.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using librarytest::storedBlock;

namespace
{
// Member order matters: folder is built from temp, so temp has to come first. The library is
// declared last and so destroyed first, while the alert service and the temporary folder still
// exist.
struct Library : ::testing::Test
{
    platform::ScriptedAlertService alerts;
    testsupport::TempFolder temp;
    juce::File folder = temp.folder.getChildFile ("Library");
    TQ5BlockLibraryManager library;

    void SetUp() override
    {
        // This also creates the folder on disk, which the test with the blocked path relies on in
        // its last line. The unit set next, model 17 with firmware 13.0, is what blocks are
        // checked against unless a test calls setDevice again.
        library.configureForStartup ({ folder });
        library.setDevice (17, 13, 0);
    }

    /** Writes a block into the library folder (or anywhere) and returns its path. */
    juce::String put (const BlockData& block, const juce::String& relative, juce::File base = {})
    {
        // A default-constructed File stands for "no base given" and selects the library folder.
        if (base == juce::File())
            base = folder;
        const auto file = base.getChildFile (relative);
        // The caller's block is const, so the write goes through a copy. The copy keeps the uuid,
        // which lets a test put one block several times to get files with the same id.
        auto copy = block;
        // EXPECT rather than ASSERT, because the gtest ASSERT macros return without a value and
        // don't compile in a function that returns a string.
        EXPECT_TRUE (copy.writeFile (file.getFullPathName()));
        return file.getFullPathName();
    }

    /** The whole reload as the job runs it, on this thread. */
    bool reload()
    {
        // Null means that another load is still out; there can be one at a time.
        auto load = library.beginLoad();
        if (load == nullptr)
            return false;
        juce::String name;
        BlockLibraryResult result;
        // The result for each file is ignored here: a refused file does not end the loop, it
        // leaves its trace in the log and in hasLoggedErrors().
        while (load->loadNextFile (name, result)) {}
        return library.finishLoad (std::move (load));
    }

    juce::StringArray namesOf (int type) const
    {
        juce::Array<juce::Uuid> ids;
        library.getItemIdsForEffectType (type, ids);
        juce::StringArray names;
        // The ids are taken in the order the library delivers them, so comparing the returned
        // array checks the sorting as well as the names.
        for (const auto& id : ids)
            names.add (library.findItemByUuid (id)->getName());
        return names;
    }

    juce::String logText() const { return library.getLogFile().loadFileAsString(); }

    /** A file dropped on a tile: its item number, 0 when refused. */
    int drop (const juce::String& path)
    {
        // Result and message are thrown away; tests that need the reason for a refusal call
        // loadBlockFile themselves.
        BlockLibraryResult result;
        juce::String message;
        return library.loadBlockFile (path, result, message);
    }
};

// Months count from 0 in juce::Time, so the 0 here is January and becomes "01" in the stamp. A
// fixed time makes the saved file names predictable.
const juce::Time stampTime (2026, 0, 2, 3, 4, 5);   // "_20260102_030405"
} // namespace

TEST_F (Library, SameNamesOfOneTypeBecomeUniqueAndDuplicateUuidsAreRenewed)
{
    auto lead = storedBlock (10, "Lead", 17, 13, 0);
    // Three files from one block share both name and uuid, so the scan has to settle both clashes.
    put (*lead, "a.blk");
    put (*lead, "b.blk");
    put (*lead, "c.blk");
    put (*storedBlock (13, "Lead", 17, 13, 0), "d.blk");   // another type keeps its name
    ASSERT_TRUE (reload());

    ASSERT_EQ (library.getNumItems(), 4);
    EXPECT_EQ (namesOf (10), juce::StringArray ({ "Lead", "Lead(1)", "Lead(2)" }));
    EXPECT_EQ (namesOf (13), juce::StringArray ({ "Lead" }));
    // Exactly one of the three may keep the stored uuid. With 0 the original id would be lost;
    // with 2 or 3 a lookup by uuid would be ambiguous.
    int sameUuid = 0;
    for (int i = 0; i < library.getNumItems(); ++i)
    {
        const auto* item = library.getItem (i);
        EXPECT_EQ (item->getItemNumber(), i + 1);
        EXPECT_FALSE (item->modified) << item->getName();   // files keep their stored names
        sameUuid += item->getUuid() == lead->getUuid() ? 1 : 0;
    }
    EXPECT_EQ (sameUuid, 1);
    EXPECT_FALSE (library.hasLoggedErrors());
}

TEST_F (Library, NamesSortNaturallyWithoutRegardToCase)
{
    // Digits compare as numbers, so "Lead 2" comes before "lead 10", where plain text order would
    // put "10" first. Leading spaces don't count for the order but stay in the name. "alpha" and
    // "ALPHA" are equal without case and come out here in the order they were added.
    for (const auto* name : { "lead 10", "Lead 2", "alpha", "Lead 1", "  Beta", "ALPHA" })
        library.addItemUnchecked (storedBlock (10, name), false, false);
    EXPECT_EQ (namesOf (10), juce::StringArray ({ "alpha", "ALPHA", "  Beta", "Lead 1", "Lead 2", "lead 10" }));
    juce::Array<juce::int32> types;
    EXPECT_TRUE (library.collectEffectTypes (types));
    // Six items of one type give a single entry.
    EXPECT_EQ (types, juce::Array<juce::int32> ({ 10 }));
}

TEST_F (Library, CompatibilityWithTheConnectedUnit)
{
    // The first three numbers are the connected unit, the next four the origin and type of the
    // block. In the first row a 5.0 block meets a 4.2 unit and is refused as newer than the unit.
    struct Case
    {
        int unitModel, unitMajor, unitMinor;
        int model, major, minor, type;
        BlockLibraryResult expected;
        // Checked for refused rows too: a model 16 block at 11.0 is refused by a model 17 unit at
        // 11.0, yet the flag still comes back true.
        bool converts;
    };
    const Case cases[] = {
        { 17, 4, 2, 17, 5, 0, 10, blockLibraryFirmwareMismatch, false },
        { 17, 4, 2, 17, 4, 2, 10, blockLibraryOkay, false },
        { 17, 4, 2, 17, 4, 3, 10, blockLibraryFirmwareMismatch, false },
        { 17, 0x40 | 4, 2, 17, 4, 2, 10, blockLibraryOkay, false },          // the beta bit is not a newer firmware
        { 17, 13, 0, 17, 12, 5, 10, blockLibraryOkay, true },                // Amp before 13
        { 17, 13, 0, 17, 12, 5, 13, blockLibraryOkay, false },               // Delay
        { 17, 6, 0, 17, 5, 0, 10, blockLibraryOkay, true },
        { 17, 9, 0, 17, 8, 0, 11, blockLibraryOkay, true },                  // Cab before 9
        { 17, 13, 0, 17, 12, 0, 41, blockLibraryOkay, true },                // an input before 13
        { 17, 13, 0, 18, 1, 0, 10, blockLibraryOkay, true },
        { 17, 13, 0, 7, 10, 0, 10, blockLibraryDeviceMismatch, false },
        { 17, 11, 0, 16, 11, 0, 10, blockLibraryFirmwareMismatch, true },
        { 17, 13, 0, 16, 12, 0, 10, blockLibraryOkay, true },
        { 0, 0, 0, 17, 9, 0, 10, blockLibraryOkay, false },                  // no unit yet: the rows decide
    };
    for (const auto& c : cases)
    {
        library.setDevice (c.unitModel, c.unitMajor, c.unitMinor);
        const BlockOrigin origin { c.model, c.major, c.minor };
        // Starts as the opposite of the expected value, so a call that leaves the flag unwritten
        // fails the row instead of passing by luck.
        bool converts = ! c.converts;
        EXPECT_EQ (library.checkCompatibility (library.getContent(), &origin, c.type, converts), c.expected)
            << c.model << " " << c.major << "." << c.minor << " type " << c.type;
        EXPECT_EQ (converts, c.converts) << c.model << " " << c.major << "." << c.minor << " type " << c.type;
    }
    bool converts = true;
    // A block without a known origin is refused as a device mismatch, even though type and unit
    // would fit.
    EXPECT_EQ (library.checkCompatibility (library.getContent(), nullptr, 10, converts), blockLibraryDeviceMismatch);
}

TEST_F (Library, BlocksOfTheSiblingModelAreConvertedForThisUnit)
{
    int blockId = 0;
    // Called only for the block id it stores through the pointer; the dump it returns is not used.
    librarytest::blockDump (18, 10, &blockId);
    auto block = storedBlock (10, "From 18", 18, 3, 0);
    BlockLibraryResult result;
    // addItem takes the pointer by reference. On success the library owns the block and the
    // caller's pointer is null; on failure the caller still holds it, as the second half of this
    // test shows.
    const int number = library.addItem (block, result);
    ASSERT_EQ (result, blockLibraryOkay);
    ASSERT_GT (number, 0);
    EXPECT_TRUE (block == nullptr);

    const auto* item = library.findItemByNumber (number);
    ASSERT_NE (item, nullptr);
    juce::MemoryBlock chunk;
    ASSERT_TRUE (item->getDataChunk (chunk));
    BlockDump dump;
    ASSERT_TRUE (decodeBlockData (chunk, dump));
    EXPECT_EQ (dump.blockId, blockId);
    // The conversion keeps the number of channels of the source model, 18, but lays out each with
    // the parameter count of this unit, 17. The total is therefore a product of figures from two
    // models.
    EXPECT_EQ (dump.values.size(), PresetTranslatorTrev::channelCountOf (18, blockId)
                                       * PresetTranslatorTrev::parameterCountOf (17, blockId));
    // Index 4 is the model byte: in the short message built below, the same position holds 18.
    EXPECT_EQ (static_cast<const juce::uint8*> (chunk.getData())[4], 17);   // rebuilt for this unit

    // Data that is no block dump fails to convert, and the caller keeps the block as it came.
    auto broken = std::make_unique<BlockData> (10);
    broken->setDeviceModel (18, 3, 0);
    // The message ends right after the model byte, so there is no block content to convert.
    broken->setDataChunk (librarytest::Image().u8 (0xF0).u8 (0).u8 (1).u8 (0x74).u8 (18).u8 (0xF7).bytes, false);
    // Taken before the attempt, so that the comparison afterwards catches any change a failed
    // conversion leaves behind.
    const auto before = broken->makeImageV5();
    EXPECT_EQ (library.addItem (broken, result), 0);
    EXPECT_EQ (result, blockLibraryEffectTypeIncompatible);
    ASSERT_TRUE (broken != nullptr);
    EXPECT_EQ (broken->makeImageV5(), before);
    EXPECT_EQ (library.getNumItems(), 1);
}

TEST_F (Library, RefusedFilesAreLoggedWithTheirPathAndReason)
{
    const auto badSum = folder.getChildFile ("bad.blk");
    ASSERT_TRUE (folder.createDirectory().wasOk());
    ASSERT_TRUE (badSum.replaceWithText ("xy"));
    const auto noType = put (*storedBlock (10, "T"), "notype.blk");
    {
        // Reading the file, changing the type and writing it again gives a file that still reads
        // correctly, so the refusal comes from the type and not from a bad checksum.
        BlockData b;
        ASSERT_EQ (b.readFile (noType), blockLibraryOkay);
        b.setEffectType (0);   // no block of type 0 on the unit
        ASSERT_TRUE (b.writeFile (noType));
    }
    const auto old = put (*storedBlock (10, "Old", 7, 10, 0), "old.blk");

    // The reload succeeds although all three files are refused: it counts as complete once the
    // folder has been read to the end.
    ASSERT_TRUE (reload());
    EXPECT_EQ (library.getNumItems(), 0);
    EXPECT_TRUE (library.hasLoggedErrors());
    const auto log = logText();
    EXPECT_TRUE (log.contains (badSum.getFullPathName() + ": Not a valid block file (bad checksum)")) << log;
    EXPECT_TRUE (log.contains (noType + ": Effect type is incompatible with the connected device.")) << log;
    EXPECT_TRUE (log.contains (old + ": The block's device Id did not match the connected device's Id.")) << log;

    // The next scan starts with a clean flag.
    ASSERT_TRUE (badSum.deleteFile() && juce::File (noType).deleteFile() && juce::File (old).deleteFile());
    // An empty folder is also a complete scan.
    ASSERT_TRUE (reload());
    EXPECT_FALSE (library.hasLoggedErrors());
}

TEST_F (Library, ReloadingAnItemReplacesItAndAFailedReloadKeepsIt)
{
    const auto path = put (*storedBlock (10, "Lead"), "lead.blk");
    BlockLibraryResult result;
    juce::String message;
    const int first = library.loadBlockFile (path, result, message);
    ASSERT_GT (first, 0);

    // A new block with the same name goes to the same path, so the library has to recognise the
    // item by its path.
    auto renamed = storedBlock (10, "Lead");
    put (*renamed, "lead.blk");
    const int second = library.loadBlockFile (path, result, message);
    ASSERT_GT (second, 0);
    // The replacement gets a number of its own, so a number remembered from before the reload no
    // longer finds the item.
    EXPECT_NE (second, first);
    EXPECT_EQ (library.getNumItems(), 1);
    EXPECT_EQ (library.findItemByPath (path)->getName(), "Lead");   // not "Lead(1)": the old item gave way

    // The old item must survive a file that can't be read, so it may only be given up after the
    // new content has been accepted.
    ASSERT_TRUE (juce::File (path).replaceWithText ("broken"));
    EXPECT_EQ (library.loadBlockFile (path, result, message), 0);
    EXPECT_EQ (result, blockLibraryBadChecksum);
    EXPECT_EQ (message, path + ": Not a valid block file (bad checksum)");
    ASSERT_NE (library.findItemByNumber (second), nullptr);
    EXPECT_TRUE (logText().contains (message));
}

TEST_F (Library, SavePathsFollowTheTypeFolderAndSubfolders)
{
    // The spaces around the name are dropped in the file name: " Crunch " is saved as
    // "Crunch_20260102_030405.blk".
    auto crunch = storedBlock (10, " Crunch ");
    crunch->modified = true;
    auto deep = storedBlock (13, "Echo");
    // A subfolder takes the place of the type folder rather than going below it, and may have
    // several levels.
    deep->setSubfolder ("Presets/Song A");
    deep->modified = true;
    auto plain = storedBlock (27, "");   // type without a folder name, no name
    plain->clearAppendTimestamp();
    plain->modified = true;
    const int a = library.addItemUnchecked (std::move (crunch), false, false);
    const int b = library.addItemUnchecked (std::move (deep), false, false);
    const int c = library.addItemUnchecked (std::move (plain), false, false);

    const auto saved = library.saveModifiedItems (stampTime);
    EXPECT_TRUE (saved.succeeded()) << saved.failures.joinIntoString ("\n");
    EXPECT_EQ (saved.written, 3);
    EXPECT_EQ (library.findItemByNumber (a)->getPath(),
               folder.getChildFile ("Amplifier/Crunch_20260102_030405.blk").getFullPathName());
    EXPECT_EQ (library.findItemByNumber (b)->getPath(),
               folder.getChildFile ("Presets/Song A/Echo_20260102_030405.blk").getFullPathName());
    EXPECT_EQ (library.findItemByNumber (c)->getPath(), folder.getChildFile ("unnamed/unnamed.blk").getFullPathName());
    for (const int n : { a, b, c })
    {
        EXPECT_FALSE (library.findItemByNumber (n)->modified);
        EXPECT_TRUE (juce::File (library.findItemByNumber (n)->getPath()).existsAsFile());
    }

    // A second new item of the same name in the same second gets a file of its own.
    auto again = storedBlock (27, "");
    // With no timestamp this item would get the same path as c, unnamed/unnamed.blk. It must move
    // to another one, or it would overwrite the file of an item that is still in the library.
    again->clearAppendTimestamp();
    again->modified = true;
    const int d = library.addItemUnchecked (std::move (again), false, false);
    library.saveModifiedItems (stampTime);
    EXPECT_NE (library.findItemByNumber (d)->getPath(), library.findItemByNumber (c)->getPath());
    EXPECT_TRUE (juce::File (library.findItemByNumber (d)->getPath()).isAChildOf (folder));
}

TEST_F (Library, HostileNamesAndSubfoldersStayInsideTheLibraryFolder)
{
    const char* hostile[] = { "../../x", "/tmp/x", "a/b", "..", "\\..\\..\\y" };
    for (const auto* text : hostile)
    {
        // Each text is tried twice, once as a name and once as a subfolder, because the two are
        // handled differently: a name loses its separators, a subfolder keeps its levels.
        auto byName = storedBlock (10, text);
        byName->modified = true;
        auto bySubfolder = storedBlock (10, "Sub");
        bySubfolder->setSubfolder (text);
        bySubfolder->modified = true;
        const int n1 = library.addItemUnchecked (std::move (byName), false, false);
        const int n2 = library.addItemUnchecked (std::move (bySubfolder), false, false);
        const auto saved = library.saveModifiedItems (stampTime);
        EXPECT_TRUE (saved.succeeded()) << text << ": " << saved.failures.joinIntoString ("\n");
        for (const int n : { n1, n2 })
        {
            const juce::File written (library.findItemByNumber (n)->getPath());
            EXPECT_TRUE (written.existsAsFile()) << text;
            EXPECT_TRUE (written.isAChildOf (folder)) << text << " -> " << written.getFullPathName();
        }
        // createLegalFileName removes the slashes, so "a/b" is saved as "ab_20260102_030405.blk"
        // in the type folder and makes no new level.
        EXPECT_EQ (library.findItemByNumber (n1)->getPath(),
                   folder.getChildFile ("Amplifier").getChildFile (juce::File::createLegalFileName (text).trim()
                                                                    + "_20260102_030405.blk").getFullPathName())
            << text;
    }
    // Each round adds the named item first and the subfolder item second, so round k, counted from
    // 0, has the numbers 2k+1 and 2k+2. "a/b" is round 2 and gives 6; "/tmp/x" is round 1 and
    // gives 4, with its leading slash dropped so that the path stays relative.
    EXPECT_EQ (library.findItemByNumber (6)->getPath(),
               folder.getChildFile ("a/b/Sub_20260102_030405.blk").getFullPathName());
    EXPECT_EQ (library.findItemByNumber (4)->getPath(),
               folder.getChildFile ("tmp/x/Sub_20260102_030405.blk").getFullPathName());
    // These are the places "../../x" would reach if taken literally: from Library/Amplifier it
    // leads to the temporary folder, from Library itself to that folder's parent.
    EXPECT_FALSE (temp.folder.getChildFile ("x").exists());
    EXPECT_FALSE (temp.folder.getParentDirectory().getChildFile ("x").exists());
}

TEST_F (Library, AFailedSaveKeepsTheEditsAndSaysWhatFailed)
{
    // The type folder has to exist beforehand so that it can be made read-only.
    ASSERT_TRUE (folder.getChildFile ("Amplifier").createDirectory().wasOk());
    auto item = storedBlock (10, "Crunch");
    item->modified = true;
    const int n = library.addItemUnchecked (std::move (item), false, false);
    auto other = storedBlock (13, "Echo");
    other->modified = true;
    const int m = library.addItemUnchecked (std::move (other), false, false);

    // Declared outside the block so that the result outlives the read-only guard; the folder can
    // be written again before the retry.
    BlockLibrarySaveResult saved;
    {
        librarytest::ReadOnlyFolder readOnly (folder.getChildFile ("Amplifier"));
        // If the folder could still be written, the save would succeed and the checks below would
        // fail for a misleading reason.
        ASSERT_TRUE (readOnly.holds());
        saved = library.saveModifiedItems (stampTime);
    }
    EXPECT_FALSE (saved.succeeded());
    EXPECT_EQ (saved.written, 1);   // the pass goes on with the next item
    ASSERT_EQ (saved.failures.size(), 1);
    // Only the path and the separator are compared; the reason after them is left open.
    EXPECT_TRUE (saved.failures[0].startsWith (folder.getChildFile ("Amplifier/Crunch_20260102_030405.blk")
                                                   .getFullPathName() + ": ")) << saved.failures[0];
    EXPECT_TRUE (library.findItemByNumber (n)->modified);
    // The path is set only once a file exists. With the path empty and the item still modified,
    // the retry treats it as a new item.
    EXPECT_TRUE (library.findItemByNumber (n)->getPath().isEmpty());
    EXPECT_FALSE (library.findItemByNumber (m)->modified);

    // A retry once the folder can be written saves it.
    const auto retry = library.saveModifiedItems (stampTime);
    EXPECT_TRUE (retry.succeeded()) << retry.failures.joinIntoString ("\n");
    EXPECT_FALSE (library.findItemByNumber (n)->modified);
    EXPECT_TRUE (juce::File (library.findItemByNumber (n)->getPath()).existsAsFile());
}

TEST_F (Library, ExistingFilesAreRewrittenInPlaceAndLostOnesRemade)
{
    const auto lostPath = put (*storedBlock (10, "Lost"), "Amplifier/lost.blk");
    const auto keptPath = put (*storedBlock (10, "Kept"), "Amplifier/kept.blk");
    const int lost = drop (lostPath);
    const int kept = drop (keptPath);
    ASSERT_GT (lost, 0);
    ASSERT_GT (kept, 0);
    // Removed behind the library's back: the item still holds a path to a file that is gone.
    ASSERT_TRUE (juce::File (lostPath).deleteFile());

    // setName alone is enough for the save to pick up both items; the test sets no modified flag.
    library.findItemByNumber (lost)->setName ("Lost again");
    library.findItemByNumber (kept)->setName ("Renamed");
    const auto saved = library.saveModifiedItems (stampTime);
    EXPECT_TRUE (saved.succeeded());
    // The file keeps its old name, kept.blk, although the item is now called "Renamed". The lost
    // one has no file to rewrite, so its path is built anew from the current name.
    EXPECT_EQ (library.findItemByNumber (kept)->getPath(), keptPath);
    EXPECT_EQ (library.findItemByNumber (lost)->getPath(),
               folder.getChildFile ("Amplifier/Lost again_20260102_030405.blk").getFullPathName());
    BlockData back;
    ASSERT_EQ (back.readFile (keptPath), blockLibraryOkay);
    EXPECT_EQ (back.getName(), "Renamed");
}

TEST_F (Library, DroppedFilesFromElsewhereAreNeverWrittenOrDeleted)
{
    // A sibling of the library folder, so the file counts as the user's own.
    const auto outside = temp.folder.getChildFile ("Desktop");
    const auto path = put (*storedBlock (10, "Mine"), "mine.blk", outside);
    juce::MemoryBlock original;
    // The bytes are kept to prove that the later save leaves the user's file as it was.
    ASSERT_TRUE (juce::File (path).loadFileAsData (original));

    const int n = drop (path);
    ASSERT_GT (n, 0);
    auto* item = library.findItemByNumber (n);
    EXPECT_TRUE (item->external);

    item->setName ("Mine edited");
    const auto saved = library.saveModifiedItems (stampTime);
    EXPECT_TRUE (saved.succeeded());
    juce::MemoryBlock now;
    ASSERT_TRUE (juce::File (path).loadFileAsData (now));
    EXPECT_EQ (now, original);
    EXPECT_TRUE (juce::File (item->getPath()).isAChildOf (folder));   // the library's own copy
    EXPECT_FALSE (item->external);

    // Another drop, deleted from the library: the user's file stays.
    const int again = drop (path);
    ASSERT_GT (again, 0);
    EXPECT_TRUE (library.deleteItemByNumber (again));
    EXPECT_TRUE (juce::File (path).existsAsFile());
    EXPECT_EQ (library.findItemByNumber (again), nullptr);
}

TEST_F (Library, DeletingRemovesTheFileOrSaysWhyNot)
{
    const auto path = put (*storedBlock (10, "Gone"), "Amplifier/gone.blk");
    const auto stuck = put (*storedBlock (10, "Stuck"), "Locked/stuck.blk");
    const int gone = drop (path);
    const int held = drop (stuck);
    EXPECT_TRUE (library.deleteItemByNumber (gone));
    EXPECT_FALSE (juce::File (path).exists());
    // juce::Uuid() creates a fresh random id, not a null one, so no item matches it and the call
    // returns false.
    EXPECT_FALSE (library.deleteItem (juce::Uuid(), true));

    {
        // Removing a file needs write access to the folder that holds it, so locking the folder is
        // enough to make the deletion fail.
        librarytest::ReadOnlyFolder readOnly (folder.getChildFile ("Locked"));
        ASSERT_TRUE (readOnly.holds());
        // True means that the item left the library. The file stays on disk, and the user hears of
        // that through the alert checked below.
        EXPECT_TRUE (library.deleteItemByNumber (held));
    }
    EXPECT_EQ (library.getNumItems(), 0);
    EXPECT_TRUE (juce::File (stuck).existsAsFile());
    const auto shown = alerts.shown();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].title, "Library");
    EXPECT_TRUE (shown[0].message.startsWith ("Failed deleting file:" + stuck + "\n\nwriteAccess(")) << shown[0].message;
}

TEST_F (Library, LinksReplaceEachOther)
{
    // The third argument is the item number. A second argument of -1 covers all entries of the
    // first, so (5, -1) pushes out (5, 0) and (5, 1). Of four calls two links remain: 5 to item 3
    // and 7 to item 9.
    library.setLink (5, 0, 2);
    library.setLink (5, 1, 4);
    library.setLink (7, -1, 9);
    library.setLink (5, -1, 3);
    ASSERT_EQ (library.getLinks().size(), 2u);
    EXPECT_EQ (library.findLink (5, -1), 3);
    EXPECT_EQ (library.findLink (5, 0), -1);
    EXPECT_EQ (library.findLink (7, -1), 9);

    // It works the other way round as well: a specific entry removes the general one. findLink
    // returns -1 when there is no link.
    library.setLink (5, 1, 6);
    EXPECT_EQ (library.findLink (5, -1), -1);
    EXPECT_EQ (library.findLink (5, 1), 6);

    EXPECT_TRUE (library.isItemLinkValid (6));
    // Only the validity is cleared. The link itself remains, which is why markLinkValid can find
    // it again.
    EXPECT_TRUE (library.clearLinkValidForItem (6));
    EXPECT_FALSE (library.isItemLinkValid (6));
    EXPECT_TRUE (library.markLinkValid (5, 1));
    EXPECT_TRUE (library.isItemLinkValid (6));
    library.removeLinksToItem (9);
    EXPECT_EQ (library.findLink (7, -1), -1);
    EXPECT_TRUE (library.removeLink (5, 1));
    EXPECT_FALSE (library.removeLink (5, 1));
}

TEST_F (Library, AReloadReplacesItemsAndLinksOnlyWhenItReadTheWholeFolder)
{
    put (*storedBlock (10, "One"), "one.blk");
    put (*storedBlock (10, "Two"), "Sub/two.blk");
    library.addItemUnchecked (storedBlock (13, "Before"), true, false);
    // The first item of a new library has number 1, so this link points to "Before".
    library.setLink (70, -1, 1);

    // Stopped after one file: nothing changes.
    {
        auto load = library.beginLoad();
        ASSERT_TRUE (load != nullptr);
        EXPECT_TRUE (library.beginLoad() == nullptr);   // one at a time
        juce::String name;
        BlockLibraryResult result;
        EXPECT_TRUE (load->loadNextFile (name, result));
        // One of two files has been read, so the load is incomplete and its items are discarded.
        EXPECT_FALSE (library.finishLoad (std::move (load)));
    }
    EXPECT_FALSE (library.isReloading());
    ASSERT_EQ (library.getNumItems(), 1);
    EXPECT_EQ (library.getItem (0)->getName(), "Before");
    EXPECT_EQ (library.findLink (70, -1), 1);

    ASSERT_TRUE (reload());
    EXPECT_EQ (library.getNumItems(), 2);
    // Numbering starts at 1 again after a reload. A link that was kept would now point to "One"
    // instead of "Before".
    EXPECT_TRUE (library.getLinks().empty());
    EXPECT_EQ (namesOf (10), juce::StringArray ({ "One", "Two" }));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ (library.getItem (i)->getItemNumber(), i + 1);
}

TEST_F (Library, DropsAndSavesAreRefusedWhileAReloadRuns)
{
    const auto path = put (*storedBlock (10, "Drop"), "drop.blk", temp.folder);
    auto item = storedBlock (10, "Edit");
    item->modified = true;
    const int n = library.addItemUnchecked (std::move (item), false, false);

    // Holding the load object is what keeps the library in its reloading state; no file needs to
    // be read for that.
    auto load = library.beginLoad();
    ASSERT_TRUE (library.isReloading());
    BlockLibraryResult result;
    juce::String message;
    EXPECT_EQ (library.loadBlockFile (path, result, message), 0);
    EXPECT_EQ (result, blockLibraryBusy);
    EXPECT_TRUE (message.startsWith (path + ": "));
    const auto saved = library.saveModifiedItems (stampTime);
    EXPECT_TRUE (saved.refusedWhileReloading);
    // The refusal itself is listed as a failure, so succeeded() can't be mistaken for a finished
    // save.
    EXPECT_EQ (saved.failures.size(), 1);
    EXPECT_TRUE (library.findItemByNumber (n)->modified);

    // Destroying the object without finishLoad ends the reload and leaves the items as they were.
    load.reset();   // the job was stopped
    EXPECT_FALSE (library.isReloading());
    EXPECT_TRUE (library.saveModifiedItems (stampTime).succeeded());
    EXPECT_FALSE (library.findItemByNumber (n)->modified);
}

TEST_F (Library, UncheckedItemsTakeNoCheck)
{
    library.setDevice (17, 13, 2);
    // Type 0 and model 99 fit nothing on the connected unit.
    auto odd = std::make_unique<BlockData> (0);
    odd->setDeviceModel (99, 1, 0);
    odd->modified = false;
    // With the last argument true the block takes on the connected unit's model and firmware and
    // is marked modified. With false, as for the second item, it stays as it came.
    const int n = library.addItemUnchecked (std::move (odd), false, true);
    const auto* item = library.findItemByNumber (n);
    ASSERT_NE (item, nullptr);
    EXPECT_EQ (item->getDeviceModel(), 17);
    EXPECT_EQ (item->getFirmwareMajor(), 13);
    EXPECT_EQ (item->getFirmwareMinor(), 2);
    EXPECT_TRUE (item->modified);

    auto plain = std::make_unique<BlockData> (0);
    plain->modified = false;
    const int m = library.addItemUnchecked (std::move (plain), false, false);
    EXPECT_EQ (m, n + 1);
    EXPECT_FALSE (library.findItemByNumber (m)->modified);
    EXPECT_EQ (library.findItemByNumber (m)->getDeviceModel(), 0);

    // The reset also restarts the numbering, so the next item is 1 again.
    library.resetItems();
    EXPECT_EQ (library.addItemUnchecked (std::make_unique<BlockData> (10), false, false), 1);
}

TEST_F (Library, AFolderThatCannotBeMadeIsReported)
{
    // A plain file stands where the parent folder should be, so the directory can't be created
    // whatever the access rights are.
    const auto blocker = temp.folder.getChildFile ("file");
    ASSERT_TRUE (blocker.replaceWithText ("x"));
    // A second manager leaves the fixture's one alone. It isn't handed the alert service, yet its
    // message arrives there.
    TQ5BlockLibraryManager other;
    other.setConfiguration ({ blocker.getChildFile ("Library") });
    EXPECT_FALSE (other.createLibraryDirectory());
    const auto shown = alerts.shown();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].title, "Library");
    EXPECT_TRUE (shown[0].message.startsWith ("Unable to create Library directory: ")) << shown[0].message;
    EXPECT_TRUE (shown[0].message.endsWith ("\nPlease correct the Library path in the Preferences::Workspace."));
    EXPECT_TRUE (folder.isDirectory());   // the fixture's own was made
}

TEST_F (Library, AReloadOnAnotherThreadSharesOnlyTheLogWithTheMessageThread)
{
    for (int i = 0; i < 60; ++i)
        put (*storedBlock (i % 2 == 0 ? 10 : 13, "T" + juce::String (i)), "f" + juce::String (i) + ".blk");
    // The unreadable files make the job write to the log while the loop below logs from this
    // thread.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE (folder.getChildFile ("bad" + juce::String (i) + ".blk").replaceWithText ("xy"));
    library.addItemUnchecked (storedBlock (10, "Kept"), true, false);
    library.setLink (70, 0, 1);

    auto load = library.beginLoad();
    ASSERT_TRUE (load != nullptr);
    std::atomic<bool> done { false };
    std::thread job ([&]
    {
        juce::String name;
        BlockLibraryResult result;
        while (load->loadNextFile (name, result)) {}
        done = true;
    });
    // Put outside the library folder, so the scan doesn't count it.
    const auto drop = put (*storedBlock (10, "Drop"), "drop.blk", temp.folder);
    // The refusals hold even if the job ends in the middle of a pass, because load lives until
    // finishLoad. Only EXPECT is used in here: an ASSERT would return while the thread is still
    // joinable, and destroying a joinable std::thread terminates the program.
    while (! done)
    {
        // The tick, a tile drop, the editor's save and a log line of its own.
        EXPECT_EQ (library.findLink (70, 0), 1);
        EXPECT_NE (library.findItemByName (10, "Kept"), nullptr);
        BlockLibraryResult result;
        juce::String message;
        EXPECT_EQ (library.loadBlockFile (drop, result, message), 0);
        EXPECT_TRUE (library.saveModifiedItems (stampTime).refusedWhileReloading);
        library.log ("message thread");
        library.hasLoggedErrors();
    }
    // The job uses load by reference, so it must have ended before the pointer is moved away.
    job.join();
    ASSERT_TRUE (library.finishLoad (std::move (load)));
    // Of the 70 files in the folder the 10 unreadable ones drop out, and "Kept" is replaced along
    // with its link.
    EXPECT_EQ (library.getNumItems(), 60);
    EXPECT_TRUE (library.getLinks().empty());
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE (logText().contains (folder.getChildFile ("bad" + juce::String (i) + ".blk").getFullPathName()
                                         + ": Not a valid block file (bad checksum)"));
}
