/*
 * Checks the list's logic on arrays made by hand, without a window or a scan: numbering and
 * filtering rows, names, moving, sorting and building a bank. Small helpers fill the arrays with
 * known ids, so the outcome of a move or sort can be read as a plain list of ids. A rebuild
 * returns rows that point to the items and also writes to the items themselves, so the array has
 * to outlive the rows.
 */
#include "manager/browser/scan/BrowserListModel.h"

#include "files/nam/NamTestFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using testsupport::TempFolder;

namespace
{
// The list owns the new item; the returned pointer lets a caller fill in further fields. A
// negative id stands for the item's position, so the first item added to an empty list gets 0.
BROWSER_DATA* item (BrowserItemArray& list, const juce::String& name, int id = -1, int type = BROWSER_ITEM_PRESET)
{
    auto* i = list.add (new BROWSER_DATA());
    i->name = name;
    i->id = id < 0 ? list.size() - 1 : id;
    i->type = type;
    return i;
}

// Names run one ahead of the ids: "Item 1" has the id 0.
BrowserItemArray listOf (int count)
{
    BrowserItemArray list;
    for (int i = 0; i < count; ++i)
        item (list, "Item " + juce::String (i + 1));
    return list;
}

juce::StringArray numbers (const std::vector<BrowserListModel::Row>& rows)
{
    juce::StringArray out;
    for (const auto& r : rows)
        out.add (r.numberText);
    return out;
}

juce::Array<int> ids (const BrowserItemArray& list)
{
    juce::Array<int> out;
    for (auto* i : list)
        out.add (i->id);
    return out;
}

juce::MemoryBlock namRecord (const juce::String& name, const juce::String& gearType)
{
    namtest::NamFile file;
    file.metadata = "\"name\": \"" + name + "\", \"gear_type\": \"" + gearType + "\", \"loudness\": -18.5, \"gain\": 0.75";
    auto model = namtest::parsedModel (file);
    // Copies the raw bytes of the record, which is the form in which an item read from a .nam file
    // carries its data.
    return juce::MemoryBlock (model.get(), sizeof (NamModelData));
}
} // namespace

TEST (BrowserListModel, NumbersArePaddedToTheDigitsOfTheLargestVisibleNumber)
{
    struct Case { int count; int kind; int first; juce::String search; juce::StringArray expected; };
    // A row keeps its number from the full list. With 12 items numbered from 0, "Item 1" matches
    // Items 1, 10, 11 and 12, hence 0, 9, 10 and 11 padded to two digits. The search with a space
    // at its end matches nothing, so the text is not trimmed.
    const Case cases[] = {
        { 9, 1, 1, "", { "1  ", "2  ", "3  ", "4  ", "5  ", "6  ", "7  ", "8  ", "9  " } },
        { 10, 1, 1, "", { "01  ", "02  ", "03  ", "04  ", "05  ", "06  ", "07  ", "08  ", "09  ", "10  " } },
        // Numbers from 0 with only item 0 left: one digit, not the logarithm of 0.
        { 9, 0, 0, "item 1", { "0  " } },
        { 12, 0, 0, "Item 1", { "00  ", "09  ", "10  ", "11  " } },
        { 12, 0, 0, "Item 1 ", {} },
        { 3, 0, 5, "", { "5  ", "6  ", "7  " } },
        // Numbers from 1 on every kind but presets, whatever the first preset number.
        { 2, 3, 0, "", { "1  ", "2  " } },
    };
    for (const auto& c : cases)
    {
        auto list = listOf (c.count);
        const auto rows = BrowserListModel::rebuild (list, c.kind, c.search, c.first, false);
        EXPECT_EQ (numbers (rows), c.expected) << c.count << " items, search '" << c.search << "'";
    }
    EXPECT_EQ (BrowserListModel::countDigits (0), 1);
    EXPECT_EQ (BrowserListModel::countDigits (9), 1);
    EXPECT_EQ (BrowserListModel::countDigits (10), 2);
    // The sign is not counted. The smallest int on the next line is the edge case, as its positive
    // value does not fit an int; its 2147483648 has ten digits.
    EXPECT_EQ (BrowserListModel::countDigits (-100), 3);
    EXPECT_EQ (BrowserListModel::countDigits (std::numeric_limits<int>::min()), 10);
}

TEST (BrowserListModel, SearchIgnoresCaseAndFindsNamModelsByGearType)
{
    BrowserItemArray list;
    item (list, "Plexi Crunch", 0, BROWSER_ITEM_NAM_FILE)->data = namRecord ("Plexi Crunch", "Pedal");
    item (list, "Clean", 1, BROWSER_ITEM_NAM_FILE)->data = namRecord ("Clean", "amp");
    // "AMP" is in neither name, so the one hit comes from the gear type "amp" of the second model,
    // found despite the difference in case.
    auto rows = BrowserListModel::rebuild (list, BROWSER_KIND_NAM, "AMP", 1, false);
    ASSERT_EQ (rows.size(), 1u);
    EXPECT_EQ (rows[0].item->id, 1);
    // The gear type is read during the search and noted on the item, and an item that does not
    // match is marked as not visible.
    EXPECT_TRUE (list[1]->gearTypeRead && list[1]->hasGearType);
    EXPECT_FALSE (list[0]->visible);

    // Not on the other kinds: there the gear type is no part of the search.
    EXPECT_TRUE (BrowserListModel::rebuild (list, BROWSER_KIND_PRESETS, "AMP", 1, false).empty());
    EXPECT_EQ (BrowserListModel::rebuild (list, BROWSER_KIND_PRESETS, "plexi", 1, false).size(), 1u);
}

TEST (BrowserListModel, OnlyFavouritesPassTheFavouritesFilter)
{
    auto list = listOf (4);
    // Flags the second and fourth items. Their rows keep the numbers 2 and 4 and are not
    // renumbered to 1 and 2.
    list[1]->favourite = list[3]->favourite = true;
    const auto rows = BrowserListModel::rebuild (list, 1, "", 1, true);
    ASSERT_EQ (rows.size(), 2u);
    EXPECT_EQ (rows[0].numberText, "2  ");
    EXPECT_EQ (rows[1].numberText, "4  ");
}

TEST (BrowserListModel, NamDisplayNameIsTheFileNameUnlessFromABank)
{
    struct Case { juce::String path; bool fromBank; juce::String expected; };
    // Only the last extension is cut, so "My Amp.v2.nam" keeps its ".v2". Items from a bank share
    // one file, so they use the stored name, as do items with an empty or relative path.
    const Case cases[] = {
        { "/models/My Amp.v2.nam", false, "My Amp.v2" },
        { "/models/.nam", false, ".nam" },   // nothing before the dot: no extension
        { "/models/My Amp.nam", true, "stored" },
        { "", false, "stored" },
        { "relative/x.nam", false, "stored" },
    };
    for (const auto& c : cases)
    {
        BROWSER_DATA d;
        d.name = "stored";
        d.path = c.path;
        d.fromBank = c.fromBank;
        EXPECT_EQ (BrowserListModel::namDisplayName (d), c.expected) << c.path;
    }
}

TEST (BrowserListModel, DroppedRowsMoveInTheirOrderBesideTheTarget)
{
    struct Case { juce::Array<int> dragged; int target; bool after; juce::Array<int> expected; bool changed; };
    // In the first case ids 2 and 4 are taken out, which leaves 0, 1, 3, 5, and go back in behind
    // 0. A refused move returns false and leaves the order untouched.
    const Case cases[] = {
        { { 2, 4 }, 0, true, { 0, 2, 4, 1, 3, 5 }, true },    // rows 3 and 5 behind row 1
        { { 2, 4 }, 2, true, { 0, 1, 2, 3, 4, 5 }, false },   // onto one of the dragged rows
        { { 4, 2 }, 0, false, { 2, 4, 0, 1, 3, 5 }, true },   // in list order, whatever the drag order
        { { 0 }, 5, true, { 1, 2, 3, 4, 5, 0 }, true },
        { { 1 }, 99, true, { 0, 1, 2, 3, 4, 5 }, false },     // no such target
    };
    for (const auto& c : cases)
    {
        auto list = listOf (6);
        EXPECT_EQ (BrowserListModel::moveItems (list, c.dragged, c.target, c.after), c.changed);
        EXPECT_EQ (ids (list), c.expected);
    }
}

TEST (BrowserListModel, SortsAreStrictAndRepeatableWithMissingFiles)
{
    TempFolder temp;
    BrowserItemArray list;
    const juce::StringArray names { "b10.syx", "b2.syx", "a.syx", "gone.syx", "c.syx", "gone2.syx" };
    for (int i = 0; i < names.size(); ++i)
    {
        const auto f = temp.folder.getChildFile (names[i]);
        f.replaceWithText ("x");
        // The hours repeat every three files: b10 and gone get 10, b2 and c get 9, a and gone2 get
        // 8. That makes b2 and c a tie which mode 3 must settle by id.
        f.setLastModificationTime (juce::Time (2020, 0, 1, 0, 0) + juce::RelativeTime::hours (10 - i % 3));
        auto* d = item (list, names[i].upToFirstOccurrenceOf (".", false, false));
        d->path = f.getFullPathName();
    }
    // Deleted after the items have their paths. By its former time gone2 would sort among the
    // oldest, so its place at the end shows that missing files are treated apart.
    temp.folder.getChildFile ("gone.syx").deleteFile();
    temp.folder.getChildFile ("gone2.syx").deleteFile();

    struct Case { int mode; juce::Array<int> expected; };
    const Case cases[] = {
        { 1, { 2, 1, 0, 4, 3, 5 } },   // natural order of names: a, b2, b10, c, gone, gone2
        { 2, { 0, 1, 2, 3, 4, 5 } },
        { 3, { 2, 1, 4, 0, 3, 5 } },   // oldest first, ties by id, the missing files last
        { 4, { 2, 1, 0, 4, 3, 5 } },   // existing files by name, then the missing ones by id
    };
    for (const auto& c : cases)
        for (int repeat = 0; repeat < 3; ++repeat)
        {
            // Reversing before each sort changes the starting order, so a tie left to the order of
            // the input would give different results between repeats.
            std::reverse (list.begin(), list.end());
            BrowserListModel::sortItems (list, BROWSER_KIND_PRESETS, c.mode);
            EXPECT_EQ (ids (list), c.expected) << "mode " << c.mode;
        }
    EXPECT_EQ (list.size(), 6);
}

TEST (BrowserListModel, ABankTakesEverySysExItemInListOrderAndCountsTheRest)
{
    BrowserItemArray list;
    item (list, "Mono", 0, BROWSER_ITEM_WAV_MONO);
    item (list, "P1", 1)->data = juce::MemoryBlock ("\xF0\x01\xF7", 3);
    item (list, "IR", 2, BROWSER_ITEM_IR)->data = juce::MemoryBlock (70, true);
    item (list, "P2", 3)->data = juce::MemoryBlock ("\xF0\x02\xF7", 3);
    const auto bank = BrowserListModel::buildBank (list, BROWSER_KIND_PRESETS, 17);
    // The two frames follow each other without anything between them. The WAV and the IR add no
    // bytes and are counted instead.
    EXPECT_EQ (bank.bytes, juce::MemoryBlock ("\xF0\x01\xF7\xF0\x02\xF7", 6));
    EXPECT_EQ (bank.notSysEx, 2);
    EXPECT_EQ (BrowserListModel::notSysExMessage (bank.notSysEx),
               "2 items are not a sysex file (.ir or .wav) and will not be saved in the bank.");
    EXPECT_EQ (BrowserListModel::notSysExMessage (1), "1 item is not a sysex file (.ir or .wav) and will not be saved in the bank.");
    EXPECT_EQ (BrowserListModel::invalidNamMessage (1), "1 item does not contain a valid NAM model and will not be saved.");
}

TEST (BrowserListModel, NamBankItemsLandInSlotsFromZeroOnTheModelByte)
{
    BrowserItemArray list;
    for (int i = 0; i < 3; ++i)
        item (list, "N" + juce::String (i), i, BROWSER_ITEM_NAM_FILE)->data = namRecord ("N" + juce::String (i), "amp");
    // Begins and ends like a SysEx message but holds no model. It must be counted as invalid and
    // take up no slot, so the bank has three streams and not four.
    item (list, "broken", 3, BROWSER_ITEM_NAM_SYSEX)->data = juce::MemoryBlock ("\xF0\x00\xF7", 3);
    for (const juce::uint8 deviceModel : { (juce::uint8) 0, (juce::uint8) 17 })
    {
        const auto bank = BrowserListModel::buildBank (list, BROWSER_KIND_NAM, deviceModel);
        EXPECT_EQ (bank.invalidNam, 1);
        ASSERT_EQ (bank.bytes.getSize(), (size_t) NamModel::streamSize * 3);
        for (int slot = 0; slot < 3; ++slot)
        {
            // All streams have the same size, so slot n begins at n times that size.
            juce::MemoryBlock stream (static_cast<const char*> (bank.bytes.getData()) + slot * NamModel::streamSize,
                                      (size_t) NamModel::streamSize);
            NamModelData model;
            // Starting both at 9 makes sure that the 0 expected below was written by the read and
            // is not left from here.
            juce::uint8 b = 9;
            juce::uint16 s = 9;
            ASSERT_TRUE (NamModel::readFromSysEx (stream, model, b, s));
            EXPECT_EQ (b, 0);
            EXPECT_EQ (s, slot);
            // The fifth byte of a stream carries the device model. Model 0 is replaced by 16,
            // while 17 goes in unchanged.
            EXPECT_EQ (stream[4], (char) (deviceModel == 0 ? 16 : deviceModel));
            EXPECT_EQ (model.head.getName(), "N" + juce::String (slot));
        }
    }
}
