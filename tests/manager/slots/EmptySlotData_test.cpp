/*
 * Checks the bytes that stand for an erased slot. The cabinet builder fills two tabs of a whole
 * ManageTabStates in one call, while the NAM and preset builders take one tab and a model byte.
 * Results are read back through the program's own readers as well as compared with expected bytes.
 * The data stays in the tab's emptySlotData, so a later call on the same tab meets what the
 * earlier one left there.
 */
#include "manager/slots/EmptySlotData.h"

#include "device/link/messages/CabDumpImage.h"
#include "files/nam/NamModel.h"
#include "model/presets/PresetTranslatorTrev.h"

#include <gtest/gtest.h>

TEST (EmptySlotData, CabinetBlocksAreErasedFlashNamedEmptyWithTheirTagKept)
{
    ManageTabStates tabs;
    buildEmptyCabData (tabs);
    const struct
    {
        int tab;
        size_t size;
    } cases[] = { { userCabsTab, 8192 }, { plenixCabsTab, 262144 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.tab);
        const auto& data = tabs[(size_t) c.tab].emptySlotData;
        // Fatal, because the loop below indexes the raw data up to c.size.
        ASSERT_EQ (data.getSize(), c.size);
        juce::String name;
        ASSERT_TRUE (readBlockName (data, name));
        EXPECT_EQ (name, "<EMPTY>");
        const auto* b = static_cast<const juce::uint8*> (data.getData());
        // The name fills bytes 0 to 30: seven characters, then 24 spaces. The loop below starts at
        // 32, so byte 31 is outside both raw comparisons.
        EXPECT_EQ (juce::String::fromUTF8 ((const char*) b, 31), "<EMPTY>                        ");
        EXPECT_EQ (readBlockTag (data), 0xFF);
        for (size_t i = 32; i < c.size; ++i)
            ASSERT_EQ (b[i], 0xFF) << i;
    }
    EXPECT_TRUE (tabs[presetsTab].emptySlotData.isEmpty());
    EXPECT_TRUE (tabs[namModelsTab].emptySlotData.isEmpty());
}

TEST (EmptySlotData, TheNamStreamIsAnEmptyModelNamedEmptyForTheModelByte)
{
    ManageTabState tab;
    for (const juce::uint8 model : { (juce::uint8) 17, (juce::uint8) 18 })
    {
        SCOPED_TRACE ((int) model);
        // The second pass meets the 17 stream of the first, so the build has to replace the data;
        // appending would double the size checked next.
        buildEmptyNamData (tab, model);
        ASSERT_EQ (tab.emptySlotData.getSize(), (size_t) NamModel::streamSize);
        EXPECT_EQ (static_cast<const juce::uint8*> (tab.emptySlotData.getData())[4], model);
        auto read = std::make_unique<NamModelData>();
        juce::uint8 bank = 99;
        juce::uint16 slot = 99;
        ASSERT_TRUE (NamModel::readFromSysEx (tab.emptySlotData, *read, bank, slot));
        EXPECT_EQ (read->head.getName(), "<EMPTY>");
        // The image always carries the stored-model marker, which reads as valid.
        EXPECT_EQ (read->valid, 1u);
    }
}

TEST (EmptySlotData, PresetDataIsRebuiltOnlyWhenItIsNotOfTheConnectedModel)
{
    ManageTabState tab;
    // Three bytes end before index 4, where the model byte sits, so the refresh has to treat short
    // data as not matching.
    tab.emptySlotData.append ("\xF0\x00\x01", 3);   // shorter than a header
    EXPECT_TRUE (refreshEmptyPresetData (tab, 16));
    EXPECT_TRUE (isPresetDataOfModel (tab.emptySlotData, 16));

    EXPECT_TRUE (refreshEmptyPresetData (tab, 17));   // the unit changed from 16 to 17
    ASSERT_TRUE (isPresetDataOfModel (tab.emptySlotData, 17));
    // A copy, so the comparison after the next refresh is against bytes that call cannot touch.
    const auto built = tab.emptySlotData;

    EXPECT_FALSE (refreshEmptyPresetData (tab, 17));  // still 17: kept
    EXPECT_EQ (tab.emptySlotData, built);

    // What was built is the empty preset of the model, as messages.
    PresetTranslatorTrev reader { juce::File() };
    ASSERT_TRUE (reader.loadFromSysEx (built, 17));
    PresetTranslatorTrev empty { juce::File() };
    ASSERT_TRUE (empty.makeEmptyImage (17));
    EXPECT_EQ (reader.getImage(), empty.getImage());
}

TEST (EmptySlotData, ABlockOfAnotherModelOrWithoutTheHeaderIsNotTheModels)
{
    const struct
    {
        std::vector<int> bytes;
        bool expected;
    } cases[] = {
        { { 0xF0, 0x00, 0x01, 0x74, 17, 0x77 }, true },
        { { 0xF0, 0x00, 0x01, 0x74, 16, 0x77 }, false },
        { { 0xF0, 0x00, 0x01, 0x75, 17, 0x77 }, false },
        { { 0xF0, 0x00, 0x01, 0x74, 17 }, false },
        { {}, false },
    };
    for (const auto& c : cases)
    {
        juce::MemoryBlock block;
        // Each value is an int of which one byte is copied; on a little-endian machine that is the
        // low one, so 0xF0 enters the block as a single byte.
        for (const int b : c.bytes)
            block.append (&b, 1);
        EXPECT_EQ (isPresetDataOfModel (block, 17), c.expected) << c.bytes.size();
    }
}
