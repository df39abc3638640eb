/*
 * Checks the per-model lookups: display texts, preset counts, dump message counts, compatibility
 * and the model table itself. The lookups work on a device record and, for some models, on the
 * unit's system information, which may be null.
 */
#include "BulkTestSupport.h"

#include "device/link/messages/DeviceModels.h"

#include <gtest/gtest.h>

using namespace bulktest;

namespace
{
// Sets the float version along with its two parts, so that 15 and 4 read as 15.04 for code that
// uses either form.
DeviceInfo unit (juce::uint8 model, juce::uint32 major, juce::uint32 minor)
{
    DeviceInfo info;
    info.model = model;
    info.firmwareMajor = major;
    info.firmwareMinor = minor;
    info.version = (float) minor / 100.0f + (float) major;
    return info;
}
} // namespace

TEST (DeviceModels, NameAndVersionTexts)
{
    SystemInfo mk2;
    mk2.value4 = 1024;
    SystemInfo plain;
    plain.value4 = 512;
    struct Case { DeviceInfo info; const SystemInfo* sys; bool known; const char* name; const char* version; };
    // Major 0x45 is 5 with the beta bit 0x40, which becomes a suffix. On models 6 and 7 some major
    // numbers stand for a named variant: 32.05 reads as 2.05 and 21.03 as 1.03 after a prefix. A
    // value4 of 1024 selects the mk II name on model 16. An unknown model returns false but still
    // gets usable texts.
    const Case cases[] = {
        { unit (17, 5, 4), nullptr, true, "TQ5", "5.04" },
        { unit (17, 0x45, 0), nullptr, true, "TQ5", "5.00 - beta" },
        { unit (17, 12, 10), nullptr, true, "TQ5", "12.10" },
        { unit (16, 22, 1), &mk2, true, "Vantrel Model 16 mk II", "22.01" },
        { unit (16, 22, 1), &plain, true, "Vantrel Model 16", "22.01" },
        { unit (6, 32, 5), nullptr, true, "Vantrel Model 6", "Pelyx 2.05" },
        { unit (7, 21, 3), nullptr, true, "Vantrel Model 7", "Verrin 1.03" },
        { unit (3, 15, 4), nullptr, true, "Vantrel Model 3", "15.04" },
        { unit (8, 31, 0), nullptr, true, "Vantrel Model 8", "31.00" },
        { unit (99, 2, 5), nullptr, false, "Device Id 99", "2.05" },
    };
    for (const auto& c : cases)
    {
        juce::String name, version;
        EXPECT_EQ (formatDeviceNameAndVersion (c.info, name, version, c.sys), c.known);
        EXPECT_EQ (name, juce::String (c.name));
        EXPECT_EQ (version, juce::String (c.version));
    }
}

TEST (DeviceModels, PresetCounts)
{
    SystemInfo big;
    big.value4 = 1024;
    SystemInfo zero;
    struct Case { DeviceInfo info; const SystemInfo* sys; int expected; };
    // Model 7 changes between 15.03 and 15.04, from 512 to 768. Model 16 uses value4 unless it is
    // zero or missing, then 512; model 17 ignores it. Model 21 has no fallback and gives -1.
    const Case cases[] = {
        { unit (3, 1, 0), nullptr, 384 },
        { unit (5, 1, 0), nullptr, 128 },
        { unit (10, 1, 0), nullptr, 128 },
        { unit (7, 15, 3), nullptr, 512 },
        { unit (7, 15, 4), nullptr, 768 },
        { unit (6, 16, 0), nullptr, 768 },
        { unit (16, 1, 0), &big, 1024 },
        { unit (16, 1, 0), &zero, 512 },
        { unit (16, 1, 0), nullptr, 512 },
        { unit (17, 5, 0), &big, 512 },
        { unit (8, 5, 0), nullptr, 512 },
        { unit (21, 1, 0), &big, 1024 },
        { unit (21, 1, 0), nullptr, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (presetCountForModel (c.info, c.sys), c.expected) << int (c.info.model);
}

TEST (DeviceModels, PresetDumpMessageCounts)
{
    struct Case { juce::uint8 model; int expected; };
    // For 7-family and newer units these are the counts a preset request expects, such as 10 on
    // model 17; -1 means the model has none.
    const Case cases[] = { { 3, 34 }, { 5, 34 }, { 10, 34 }, { 6, 66 }, { 8, 66 }, { 16, 18 },
                           { 17, 10 }, { 18, 10 }, { 20, 6 }, { 21, 6 }, { 19, -1 }, { 0, -1 } };
    for (const auto& c : cases)
    {
        EXPECT_EQ (presetDumpMessageCountForModel (c.model), c.expected) << int (c.model);
    }
}

TEST (DeviceModels, Compatibility)
{
    struct Case { int a, b; bool compatible, conversion; };
    const Case cases[] = { { 17, 17, true, false }, { 17, 3, true, true }, { 17, 5, false, false },
                           { 5, 5, true, false }, { 20, 21, true, true }, { 10, 3, false, false } };
    for (const auto& c : cases)
    {
        // Starts at true so that false must be written, also for pairs that are not compatible.
        bool conversion = true;
        EXPECT_EQ (isModelCompatible (c.a, c.b, conversion), c.compatible) << c.a << "/" << c.b;
        EXPECT_EQ (conversion, c.conversion) << c.a << "/" << c.b;
    }
}

TEST (DeviceModels, TableHoldsEveryModelOnce)
{
    // The table is not sorted by number: 10 comes right after 5. A row with id -1 ends it.
    const int order[] = { 0, 1, 2, 3, 4, 5, 10, 6, 7, 8, 16, 17, 18, 20, 21 };
    int i = 0;
    for (const auto* row = deviceModelTable; row->id != -1; ++row, ++i)
    {
        // Checked before order[i] is read, so an extra row fails here and not beyond the array; a
        // missing row is caught by the count after the loop.
        ASSERT_LT (i, (int) std::size (order));
        EXPECT_EQ (row->id, order[i]);
        EXPECT_FALSE (juce::String (row->text).isEmpty());
    }
    EXPECT_EQ (i, (int) std::size (order));
    EXPECT_EQ (deviceModelName (17), "TQ5");
    EXPECT_TRUE (deviceModelName (9).isEmpty());
}
