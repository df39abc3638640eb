/*
 * Drives the chooser that applies one parameter change to many presets, with a fake picker in
 * place of the window. A start with a complete name list shows the picker at once, while a short
 * list first runs the name refresh on the simulated unit. The picker reports its result by a
 * change message, after which the setter reads the picked values and queues the batch on the
 * device manager. Two tests at the end need no unit: the number of preset locations per model, and
 * a setter without a manager.
 */
#include "StateSim.h"

#include "device/state/manager/DeviceManagerEvent.h"
#include "device/state/panels/ParamBatchSetter.h"

#include <gtest/gtest.h>

namespace
{
using statetest::StateSim;

/** Stands in for the picker window: remembers what it was asked to show and
    reports a result when the test says the user finished. */
struct FakePicker : PresetPickerService
{
    void showPicker (juce::ChangeListener* l, const std::vector<PresetPickerItem>& shownItems, int current, bool presets,
                     const juce::String& search) override
    {
        // One listener at a time: a result must not also reach whoever showed the picker before.
        broadcaster.removeAllChangeListeners();
        if (l != nullptr)
            broadcaster.addChangeListener (l);
        items = shownItems;
        currentValue = current;
        presetsMode = presets;
        searchText = search;
        visible = true;
        ++shows;
    }
    void setSaveCancelVisible (bool v) override { saveCancel = v; }
    void setManageButtonVisible (bool v) override { manage = v; }
    void setRefreshButtonVisible (bool v) override { refresh = v; }
    void enableMultipleSelection() override { multiple = true; }
    int getPickedValues (juce::Array<juce::int32>& out) override
    {
        out = picked;
        return result;
    }
    void hidePicker() override
    {
        visible = false;
        broadcaster.removeAllChangeListeners();
    }
    juce::ChangeBroadcaster* getBroadcaster() override { return &broadcaster; }

    // The result is stored before the message goes out, because the listener reads it back through
    // getPickedValues. The message is synchronous, so the setter has already acted when this
    // returns and tests can check at once.
    void finish (int code, juce::Array<juce::int32> values)
    {
        result = code;
        picked = values;
        broadcaster.sendSynchronousChangeMessage();
    }

    juce::ChangeBroadcaster broadcaster;
    std::vector<PresetPickerItem> items;
    // The starting values are the opposite of what the tests expect after a start, so manage and
    // refresh begin as true and a passing check proves that the setter made the call.
    int currentValue = -1, shows = 0, result = 0;
    bool presetsMode = false, visible = false, saveCancel = false, manage = true, refresh = true, multiple = false;
    juce::String searchText;
    juce::Array<juce::int32> picked;
};

// Index 1 gets an empty name, which the chooser has to show as a placeholder.
juce::StringArray namesOf (int count)
{
    juce::StringArray names;
    for (int i = 0; i < count; ++i)
        names.add (i == 1 ? juce::String() : "Preset " + juce::String (i));
    return names;
}

struct BatchSetterOnSim : ::testing::Test
{
    StateSim s;
    CommSettings settings;
    FakePicker picker;
    // Declared last but for the constant, so it is destroyed before the manager, settings and
    // picker whose addresses it was given.
    std::unique_ptr<ParamBatchSetter> setter;
    const ParamChange change { 58, 12, 82, 0.75f };

    void SetUp() override
    {
        ASSERT_TRUE (s.connect());
        // Labels count from 1 with this offset: index 0 reads "001 " and index 511 reads "512 ".
        settings.presetNumberOffset = 1;
        settings.colourOfName = [] (const juce::String& name) { return name == "Preset 2" ? juce::Colours::red.getARGB() : juce::Colour().getARGB(); };
        setter = std::make_unique<ParamBatchSetter> (&s.manager, &settings, &picker);
    }
};

TEST_F (BatchSetterOnSim, FullNameListOpensTheChooserAtOnce)
{
    s.manager.setCachedPresetNames (namesOf (512));
    setter->start (change, -1);

    EXPECT_TRUE (setter->isPickerOpen());
    EXPECT_FALSE (setter->isWaitingForNames());
    ASSERT_EQ (picker.items.size(), 512u);
    EXPECT_EQ (picker.items[0].label, "001 ");
    EXPECT_EQ (picker.items[511].label, "512 ");
    EXPECT_EQ (picker.items[1].name, "<EMPTY>");
    EXPECT_EQ (picker.items[2].index, 2);
    EXPECT_EQ (picker.items[2].limit, 31);
    EXPECT_EQ (picker.items[2].flag1, 1);
    EXPECT_EQ (picker.items[2].flag2, 1);
    EXPECT_EQ (juce::Colour (picker.items[2].colour), juce::Colours::red);
    // 95 is the number of printable ASCII characters, but the order is not ASCII order: the digits
    // follow the space directly.
    EXPECT_EQ (picker.items[2].allowedCharacters.length(), 95);
    EXPECT_TRUE (picker.items[2].allowedCharacters.startsWith (" 0123456789ABC"));
    EXPECT_TRUE (picker.presetsMode);
    EXPECT_TRUE (picker.saveCancel);
    EXPECT_TRUE (picker.multiple);
    EXPECT_FALSE (picker.manage);
    EXPECT_FALSE (picker.refresh);
    EXPECT_EQ (s.manager.opRefreshPresetNames.isActive(), false);
}

TEST_F (BatchSetterOnSim, ShortNameListWaitsForTheRefreshedNames)
{
    // One name short of the 512 that count as complete.
    s.manager.setCachedPresetNames (namesOf (511));
    setter->start (change, 1);
    EXPECT_TRUE (setter->isWaitingForNames());
    EXPECT_FALSE (setter->isPickerOpen());
    EXPECT_TRUE (s.manager.opRefreshPresetNames.isActive());

    ASSERT_TRUE (s.tickUntil ([&] { return setter->isPickerOpen(); }, 100));
    EXPECT_GE (s.countEvents (DME_REFRESH_PRESET_NAMES_FINISHED), 1);
    EXPECT_FALSE (setter->isWaitingForNames());
    EXPECT_EQ (picker.shows, 1);
}

TEST_F (BatchSetterOnSim, ConfirmedChoiceQueuesTheBatchAndARunningBatchRefusesTheNext)
{
    s.manager.setCachedPresetNames (namesOf (512));
    setter->start (change, 2);
    picker.finish (PresetPickerService::resultPicked, { 3, 7, 900 });   // 900 was never offered

    EXPECT_FALSE (picker.visible);
    EXPECT_FALSE (setter->isPickerOpen());
    ASSERT_TRUE (s.manager.opBatchSet.isActive());
    // The offered items were 0 to 511, so 900 is filtered out while 3 and 7 keep their order.
    EXPECT_EQ (s.manager.opBatchSet.batchPresets, (std::vector<juce::int32> { 3, 7 }));
    EXPECT_EQ (s.manager.opBatchSet.batchChange.parameterId, 12);
    EXPECT_FLOAT_EQ (s.manager.opBatchSet.batchChange.value, 0.75f);
    EXPECT_TRUE (s.alerts.shown().empty());

    // A second choice while the first batch still runs is refused, not dropped unseen.
    setter->start ({ 58, 13, 9, 2.0f }, -1);
    // The picker opens even while a batch runs; the refusal comes at the confirmation, and the
    // running batch keeps both its presets and its change.
    picker.finish (PresetPickerService::resultPicked, { 4 });
    EXPECT_EQ (s.manager.opBatchSet.batchPresets, (std::vector<juce::int32> { 3, 7 }));
    EXPECT_EQ (s.manager.opBatchSet.batchChange.parameterId, 12);
    const auto shown = s.alerts.shown();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].message, ParamBatchSetter::batchRunningText);
    EXPECT_FALSE (picker.visible);
}

TEST_F (BatchSetterOnSim, CancelledChoiceQueuesNothing)
{
    s.manager.setCachedPresetNames (namesOf (512));
    setter->start (change, -1);
    picker.finish (1, {});
    EXPECT_FALSE (s.manager.opBatchSet.isActive());
    EXPECT_FALSE (picker.visible);
    // False because the cancel already closed the picker, so there was nothing left to close.
    EXPECT_FALSE (setter->closePicker());
    EXPECT_TRUE (s.alerts.shown().empty());
}

TEST (ParamBatchSetter, PresetLocationsFollowModelAndFirmware)
{
    struct Case
    {
        juce::uint8 model;
        juce::uint32 major, minor;
        juce::uint16 presetCount;
        int expected;
    };
    // Model 6 changes from 512 to 768 between firmware 15.3 and 15.4. For model 7 the major number
    // 0x40 | 2 is compared whole, as 66, and so gives 768. Model 16 takes the count the unit
    // reports and falls back to 512 when that is zero, whereas a reported 99 leaves model 17 at
    // 512.
    const Case cases[] = {
        { 3, 1, 0, 0, 384 },   { 5, 1, 0, 0, 128 },    { 10, 1, 0, 0, 128 },  { 6, 15, 3, 0, 512 },
        { 6, 15, 4, 0, 768 },  { 7, 16, 0, 0, 768 },   { 7, 0x40 | 2, 0, 0, 768 },   // beta bit counts
        { 8, 1, 0, 0, 512 },   { 17, 12, 0, 99, 512 }, { 18, 1, 0, 0, 512 },  { 16, 1, 0, 0, 512 },
        { 16, 1, 0, 1024, 1024 }, { 20, 1, 0, 256, 256 },
    };
    for (const auto& c : cases)
    {
        DeviceInfo info;
        info.model = c.model;
        info.firmwareMajor = c.major;
        info.firmwareMinor = c.minor;
        SystemInfo system;
        system.value4 = c.presetCount;
        EXPECT_EQ (ParamBatchSetter::presetLocationCount (info, system), c.expected) << (int) c.model;
    }
}

TEST (ParamBatchSetter, WithoutDeviceManagerStartOnlyStoresTheChange)
{
    // Without a manager there are no names to show or to refresh, so neither the picker nor the
    // wait may begin.
    FakePicker picker;
    ParamBatchSetter setter (nullptr, nullptr, &picker);
    setter.start ({ 46, 1, 82, 0.5f }, 3);
    EXPECT_EQ (setter.getChange().blockId, 46);
    EXPECT_EQ (setter.getChannelSelector(), 3);
    EXPECT_EQ (picker.shows, 0);
    EXPECT_FALSE (setter.isWaitingForNames());
}
} // namespace
