// The bundle import dialog on the embedded skin with the program's picker:
// which rows a bundle gives on this unit, the note, the renumbering, the
// chosen locations (picked, auto-picked, taken over), the selection label on
// the tick, and what Import hands the device manager. Headless: the device
// manager is this unit's, identified and never connected, with the names of
// its slots set by the tests; alerts are scripted.
#include "files/dialogs/PresetCabBundleImport.h"

#include "device/state/manager/TQ5DeviceManager.h"
#include "manager/picker/PickerWindowComponent.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"
#include "settings/TrevGlobalConfiguration.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"
#include "support/MessageLoop.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

#include "DialogTestSkin.h"

#include <gtest/gtest.h>

namespace
{
using dialogtest::embeddedSkin;

/** This unit's device manager, identified as the model given, with a user
    bank whose names the test sets (every slot not named is empty). */
struct UnitManager : TQ5DeviceManager
{
    explicit UnitManager (int model) : TQ5DeviceManager (Services {})
    {
        DeviceInfo info;
        info.model = (juce::uint8) model;
        info.firmwareMajor = 12;
        SystemInfo system;
        system.value2 = 16;
        adoptIdentity (info, system);
        for (int i = 0; i < 16; ++i)
            userNames.add ("<EMPTY>");
    }
    int getCabinetBank (int bank, juce::StringArray& names, juce::Array<int>& codes, juce::Array<int>& numbers) const override
    {
        if (bank != 2)
            return 0;
        for (int i = 0; i < userNames.size(); ++i)
        {
            names.add (userNames[i]);
            codes.add (0);
            numbers.add (2 * 1024 + i);
        }
        return userNames.size();
    }
    bool getCabName (int bank, int number, juce::String& name, int& kind) const override
    {
        kind = 0;
        if (bank != 2 || ! juce::isPositiveAndBelow (number, userNames.size()))
            return false;
        name = userNames[number];
        return true;
    }
    juce::StringArray userNames;
};

juce::MemoryBlock presetData() { return juce::MemoryBlock ("\xF0\x00\x01\x74\x11\x77\xF7", 7); }

CabData cab (int channel, int slot, int bank, int number, const juce::String& name, const juce::String& file = {})
{
    CabData c;
    c.cabId = ID_CAB1;
    c.channel = channel;
    c.slotIndex = slot;
    c.bank = bank;
    c.number = number;
    c.name = name;
    c.file = file.isNotEmpty() ? file : "cabs/" + name + ".syx";
    c.data = PresetBundleMap::emptyCabBlock();
    return c;
}

struct ImportDialog : ::testing::Test
{
    platform::ManualClock clock;
    platform::ScriptedAlertService alerts;
    TrevGlobalConfiguration settings { "", "", "" };
    std::unique_ptr<UnitManager> manager = std::make_unique<UnitManager> (17);
    PickerWindowComponent picker { { &embeddedSkin(), &settings, nullptr, [] { return false; } }, 1280, 932, "PickerWindow" };
    std::unique_ptr<PresetCabBundleImport> dialog;
    PresetBundleMap bundle;

    void SetUp() override
    {
        settings.commSettings.presetNumberOffset = 1;
        settings.globalRefreshRate = 2;
        makeDialog();
        bundle.deviceId = 17;
        bundle.preset.location = 4;
        bundle.preset.name = "Clean Verse ";
        bundle.preset.data = presetData();
    }

    void makeDialog()
    {
        PresetCabBundleImport::Services s { &embeddedSkin(), manager.get(), &settings, nullptr, &picker };
        dialog = std::make_unique<PresetCabBundleImport> (s);
    }

    PresetCabBundleImport::BundleModel& model() { return dialog->getModel(); }
    juce::String cell (int row, int column) { return model().cellText (row, column); }
    juce::String label (const char* name) { return dialog->getLabel (name)->getText(); }
    std::vector<juce::String> saveToColumn()
    {
        std::vector<juce::String> out;
        for (int r = 0; r < model().getNumRows(); ++r)
            out.push_back (cell (r, 4));
        return out;
    }
    /** The picker's Save on the item with the id, as the user picks it once
        the picker's guard against the click that opened it has passed (its
        list, filled on a posted update, is filled by the pick itself); it
        ends when the picker's message has reached the dialog, which hides it. */
    void pickInPicker (int id)
    {
        ASSERT_TRUE (picker.isShowingFor (&model()));
        clock.advance (201 - juce::jmin (201u, clock.now() - picker.getShownAt()));
        picker.setCurrentValue (id);
        auto* save = dynamic_cast<VYXPaintedButton*> (picker.findWidget ("btnSave"));
        ASSERT_NE (save, nullptr);
        save->broadcastChange (VYXPaintedButton::clickCode, true, 0);
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return ! picker.isShowingFor (&model()); })) << "the pick never reached the dialog";
    }
};
} // namespace

TEST_F (ImportDialog, ItsSectionMakesTheNamedWidgetsInTheCentredPanel)
{
    dialog->showBundle (bundle);
    EXPECT_EQ (dialog->getPanelBounds(), juce::Rectangle<int> (70, 116, 1140, 700));
    for (const char* name : { "labelTitle", "labelDescription", "labelPresetNote", "labelItemCount", "labelItemsSelected",
                              "labelImportHelp" })
    {
        ASSERT_NE (dialog->getLabel (name), nullptr) << name;
        EXPECT_TRUE (dialog->getPanelBounds().contains (dialog->getLabel (name)->getBounds())) << name;
    }
    for (const char* name : { "btnAutoPick", "btnUnlock", "btnCancel", "btnImport" })
        ASSERT_NE (dialog->getButton (name), nullptr) << name;
    EXPECT_EQ (dialog->getButton ("btnImport")->getBounds(), juce::Rectangle<int> (70 + 1037, 116 + 618, 83, 35));
    EXPECT_EQ (dialog->getLabel ("labelTitle")->getBounds(), juce::Rectangle<int> (70, 116, 1140, 28));
    auto& header = dialog->getTable()->getHeader();
    ASSERT_EQ (header.getNumColumns (true), 5);
    EXPECT_EQ (header.getColumnName (5), "CURRENT CONTENTS (Will be Overwritten)");
    EXPECT_EQ (header.getColumnWidth (2), 400);
    EXPECT_TRUE (dialog->isVisible());
}

TEST_F (ImportDialog, ThePresetRowAndTheNoteFollowWhichModelsPresetsThisUnitReads)
{
    struct Case
    {
        int deviceId;
        bool withData;
        bool presetRow;
        const char* model;   // in the note; null: no note
    };
    const Case cases[] = {
        { 17, true, true, nullptr },
        { 16, true, true, nullptr },
        { 18, true, true, nullptr },
        { 5, true, false, "Vantrel Model 5" },
        { 99, true, false, "another device" },
        { 17, false, false, "TQ5" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.deviceId);
        bundle.deviceId = (juce::uint16) c.deviceId;
        bundle.preset.data = c.withData ? presetData() : juce::MemoryBlock();
        bundle.cabs = { cab (0, 0, 2, 3, "Room") };
        dialog->showBundle (bundle);
        ASSERT_EQ (model().getNumRows(), c.presetRow ? 2 : 1);
        EXPECT_EQ (model().rows[0].isPreset, c.presetRow);
        EXPECT_EQ (cell (0, 1), c.presetRow ? "  1 Preset" : "  1 IR");
        auto* note = dialog->getLabel ("labelPresetNote");
        EXPECT_EQ (note->isVisible(), c.model != nullptr);
        if (c.model != nullptr)
        {
            EXPECT_EQ (note->getText(), juce::String ("This bundle was exported from ") + c.model
                                            + ": its preset can't be imported to the TQ5, but its IRs and NAM models can.");
        }
        EXPECT_FALSE (model().map.importPreset);
        EXPECT_EQ (label ("labelItemCount"), "ITEMS: " + juce::String (model().getNumRows()));
    }
    EXPECT_TRUE (alerts.shown().empty());
}

TEST_F (ImportDialog, TheRelationOfModelsIsNotSymmetric)
{
    EXPECT_TRUE (PresetCabBundleImport::acceptsPresetsOf (6, 3));
    EXPECT_FALSE (PresetCabBundleImport::acceptsPresetsOf (3, 6));
    EXPECT_TRUE (PresetCabBundleImport::acceptsPresetsOf (5, 10));
    EXPECT_FALSE (PresetCabBundleImport::acceptsPresetsOf (17, 5));
    EXPECT_TRUE (PresetCabBundleImport::acceptsPresetsOf (20, 20));
}

TEST_F (ImportDialog, CellsShowTheItemsNamesLocationsAndWhatStandsThereNow)
{
    manager->userNames.set (3, "Old Room");
    manager->setCachedPresetNames ({ "A", "B", "C", "D", "Lead Stack" });
    bundle.cabs = { cab (0, 0, 2, 3, "Room") };
    dialog->showBundle (bundle);
    EXPECT_EQ (cell (0, 2), "Clean Verse");
    EXPECT_EQ (cell (0, 4), "0005");
    EXPECT_EQ (cell (0, 5), "Lead Stack");
    EXPECT_EQ (cell (1, 1), "  2 IR");
    EXPECT_EQ (cell (1, 2), "Room");
    EXPECT_EQ (cell (1, 4), "U:0004");
    EXPECT_EQ (cell (1, 5), "Old Room");
    EXPECT_EQ (cell (1, 3), "");
}

TEST_F (ImportDialog, TwoCabinetsOfOneEntryMakeOneRowAndAPickSetsBoth)
{
    bundle.cabs = { cab (0, 0, 2, 5, "Studio", "cabs/studio.syx"), cab (1, 0, 2, 8, "Other"), cab (0, 1, 2, 5, "Studio", "cabs/studio.syx") };
    dialog->showBundle (bundle);
    ASSERT_EQ (model().getNumRows(), 3);
    EXPECT_EQ (model().rows[1].cabIndex, 0);
    EXPECT_EQ (model().rows[1].members, std::vector<int> { 2 });
    EXPECT_EQ (model().rows[2].cabIndex, 1);

    model().returnKeyPressed (1);
    ASSERT_TRUE (picker.isShowingFor (&model()));
    // The user bank in Save mode: "U." labels, the row's location current.
    ASSERT_EQ (picker.getStoredItems().size(), 16u);
    EXPECT_EQ (picker.getStoredItems()[4].text, "U.05  ");
    EXPECT_EQ (picker.getStoredItems()[4].id, 2 * 1024 + 4);
    EXPECT_EQ (picker.getCurrentValue(), 2 * 1024 + 5);
    EXPECT_TRUE (picker.findWidget ("btnSave")->isVisible());

    pickInPicker (2 * 1024 + 11);
    EXPECT_FALSE (picker.isPickerShowing());
    EXPECT_TRUE (model().rows[1].hasTarget);
    for (int i : { 0, 2 })
    {
        EXPECT_TRUE (model().map.cabs[(size_t) i].selected);
        EXPECT_EQ (model().map.cabs[(size_t) i].number, 11);
        EXPECT_EQ (model().map.cabs[(size_t) i].bank, 2);
    }
    EXPECT_FALSE (model().map.cabs[1].selected);
    EXPECT_EQ (model().countSelectedLocations(), 1);
}

TEST_F (ImportDialog, CabinetsOfABundleWhosePresetStaysBehindAreRenumberedIntoTheUserBank)
{
    bundle.deviceId = 5;
    bundle.cabs = { cab (0, 0, 2, 40, "One"), cab (1, 0, 2, 41, "Two"), cab (2, 0, 0, 7, "Three") };
    dialog->showBundle (bundle);
    EXPECT_EQ (saveToColumn(), (std::vector<juce::String> { "U:0001", "U:0002", "U:0003" }));
    // Two slots that share one cabinet are one row with one number.
    bundle.cabs = { cab (0, 0, 2, 40, "One"), cab (0, 1, 2, 40, "One"), cab (1, 0, 2, 41, "Two") };
    dialog->showBundle (bundle);
    EXPECT_EQ (saveToColumn(), (std::vector<juce::String> { "U:0001", "U:0002" }));
    EXPECT_EQ (model().map.cabs[1].number, 0);
    EXPECT_EQ (model().map.cabs[2].number, 1);
    EXPECT_EQ (model().countSelectedLocations(), 0);
    for (auto& c : model().map.cabs)
        EXPECT_FALSE (c.selected);

    // With the preset imported and every cabinet in the user bank they keep their places.
    bundle.deviceId = 17;
    bundle.cabs = { cab (0, 0, 2, 40, "One"), cab (1, 0, 2, 41, "Two") };
    dialog->showBundle (bundle);
    EXPECT_EQ (saveToColumn(), (std::vector<juce::String> { "0005", "U:0041", "U:0042" }));
    // One cabinet of a factory bank renumbers them all.
    bundle.cabs = { cab (0, 0, 2, 40, "One"), cab (1, 0, 1, 41, "Two") };
    dialog->showBundle (bundle);
    EXPECT_EQ (saveToColumn(), (std::vector<juce::String> { "0005", "U:0001", "U:0002" }));
}

TEST_F (ImportDialog, AnEmptyCabinetStaysOnlyInASlotTheImportedPresetsBlockHas)
{
    struct Case
    {
        int deviceId;
        int slotIndex;
        bool kept;
    };
    for (const auto& c : { Case { 17, 1, true }, Case { 17, 2, false }, Case { 5, 1, false }, Case { 17, 0, true } })
    {
        SCOPED_TRACE (juce::String (c.deviceId) + " slot " + juce::String (c.slotIndex));
        bundle.deviceId = (juce::uint16) c.deviceId;
        bundle.cabs = { cab (0, 0, 2, 3, "Room"), cab (0, c.slotIndex, 2, 4, "<EMPTY>") };
        if (c.slotIndex == 0)
            bundle.cabs[0].slotIndex = 1;
        dialog->showBundle (bundle);
        EXPECT_EQ (model().map.cabs.size(), c.kept ? 2u : 1u);
        EXPECT_EQ (model().map.cabs[0].name, "Room");
    }
}

TEST_F (ImportDialog, AutoPickTakesTheFirstEmptySlotsInRowOrder)
{
    for (int i = 0; i < 16; ++i)
        manager->userNames.set (i, i == 4 || i == 9 || i == 10 ? "<EMPTY>" : "Cab " + juce::String (i));
    manager->setCachedPresetNames ({ "A", "<EMPTY>", "C" });
    bundle.cabs = { cab (0, 0, 2, 0, "One"), cab (1, 0, 2, 1, "Two") };
    dialog->showBundle (bundle);
    dialog->autoPick();
    EXPECT_EQ (saveToColumn(), (std::vector<juce::String> { "0002", "U:0005", "U:0010" }));
    EXPECT_EQ (model().countSelectedLocations(), 3);
    EXPECT_TRUE (model().map.importPreset);

    // No empty slot and no empty preset: no row gets a location.
    for (int i = 0; i < 16; ++i)
        manager->userNames.set (i, "Cab " + juce::String (i));
    manager->setCachedPresetNames ({ "A", "B" });
    dialog->showBundle (bundle);
    dialog->autoPick();
    EXPECT_EQ (model().countSelectedLocations(), 0);
    for (auto& c : model().map.cabs)
        EXPECT_FALSE (c.selected);
}

TEST_F (ImportDialog, TheSelectionLabelAndImportFollowEveryChoice)
{
    bundle.cabs = { cab (0, 0, 2, 3, "Room") };
    dialog->showBundle (bundle);
    auto* import = dialog->getButton ("btnImport");
    EXPECT_EQ (label ("labelItemsSelected"), "LOCATIONS SELECTED: 0");
    EXPECT_FALSE (import->isEnabled());

    // A pick shows at the next tick, at any refresh rate, 0 too.
    for (const int rate : { 2, 0 })
    {
        settings.globalRefreshRate = rate;
        model().setAllTargets (false);
        dialog->updateSelectionLabel();
        EXPECT_EQ (label ("labelItemsSelected"), "LOCATIONS SELECTED: 0") << rate;
        model().setRowTarget (1, 2 * 1024 + 6);
        dialog->updateSelectionLabel();
        EXPECT_EQ (label ("labelItemsSelected"), "LOCATIONS SELECTED: 1") << rate;
        EXPECT_TRUE (import->isEnabled()) << rate;
    }

    // "Use Current" and Auto Pick show theirs at once, without a tick.
    model().setAllTargets (false);
    dialog->updateSelectionLabel();
    alerts.queueAnswer (0);
    dialog->useCurrentLocations();
    EXPECT_EQ (label ("labelItemsSelected"), "LOCATIONS SELECTED: " + juce::String (model().countSelectedLocations()));
    EXPECT_GT (model().countSelectedLocations(), 0);
    EXPECT_TRUE (import->isEnabled());
    model().setAllTargets (false);
    dialog->updateSelectionLabel();
    dialog->autoPick();
    EXPECT_EQ (label ("labelItemsSelected"), "LOCATIONS SELECTED: " + juce::String (model().countSelectedLocations()));
}

TEST_F (ImportDialog, UseCurrentThenImportHandsEveryItemAtItsShownLocationWithNoFurtherQuestion)
{
    bundle.cabs = { cab (0, 0, 2, 5, "Studio", "cabs/studio.syx"), cab (0, 1, 2, 5, "Studio", "cabs/studio.syx"), cab (1, 0, 2, 9, "Room") };
    dialog->showBundle (bundle);
    alerts.queueAnswer (0);
    dialog->useCurrentLocations();
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_EQ (alerts.shown()[0].title, "TQ5-Edit");
    EXPECT_EQ (alerts.shown()[0].message, "Are you sure you want to overwrite the selected locations?");
    EXPECT_EQ (model().countSelectedLocations(), 3);

    ASSERT_TRUE (dialog->startImport());
    EXPECT_EQ (alerts.shown().size(), 1u) << "every row has a location";
    const auto& handed = manager->getBundleMap();
    EXPECT_TRUE (handed.importPreset);
    EXPECT_EQ (handed.preset.location, 4);
    ASSERT_EQ (handed.cabs.size(), 3u);
    for (const auto& c : handed.cabs)
        EXPECT_TRUE (c.selected);
    EXPECT_EQ (handed.cabs[2].number, 9);
    EXPECT_TRUE (manager->opImportPresetBundle.isActive());
    EXPECT_FALSE (dialog->startImport()) << "while the import runs";
    EXPECT_TRUE (dialog->isVisible());
}

TEST_F (ImportDialog, AnIncompleteSelectionAsksFirstAndCancelQueuesNothing)
{
    bundle.cabs = { cab (0, 0, 2, 5, "Studio"), cab (1, 0, 2, 9, "Room") };
    dialog->showBundle (bundle);
    model().setRowTarget (1, 2 * 1024 + 1);
    alerts.queueAnswer (1);
    EXPECT_FALSE (dialog->startImport());
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_TRUE (alerts.shown()[0].message.startsWith ("WARNING: You have not selected all required items"));
    EXPECT_FALSE (manager->opImportPresetBundle.isActive());

    alerts.queueAnswer (0);
    ASSERT_TRUE (dialog->startImport());
    const auto& handed = manager->getBundleMap();
    EXPECT_FALSE (handed.importPreset);
    EXPECT_TRUE (handed.cabs[0].selected);
    EXPECT_EQ (handed.cabs[0].number, 1);
    EXPECT_FALSE (handed.cabs[1].selected);
}

TEST_F (ImportDialog, EscapeDropsTheBundleAndTheChoices)
{
    bundle.cabs = { cab (0, 0, 2, 5, "Studio") };
    dialog->showBundle (bundle);
    model().setRowTarget (1, 2 * 1024 + 2);
    EXPECT_TRUE (dialog->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (dialog->isVisible());
    EXPECT_EQ (model().getNumRows(), 0);
    EXPECT_TRUE (model().map.cabs.empty());
    EXPECT_FALSE (dialog->keyPressed (juce::KeyPress ('a')));

    // Shown again, the same bundle starts with nothing chosen.
    dialog->showBundle (bundle);
    EXPECT_EQ (model().countSelectedLocations(), 0);
    EXPECT_EQ (cell (1, 4), "U:0006");
}

TEST_F (ImportDialog, ThePresetRowsPickerListsThePresetsFromTheDisplayBase)
{
    manager->setCachedPresetNames ({ "A", "<EMPTY>", "C" });
    dialog->showBundle (bundle);
    dialog->getModel().returnKeyPressed (0);
    ASSERT_TRUE (picker.isShowingFor (&model()));
    ASSERT_EQ (picker.getStoredItems().size(), 3u);
    EXPECT_EQ (picker.getStoredItems()[1].text, "2  ");
    EXPECT_TRUE (picker.getStoredItems()[1].subTextColourOverride);
    pickInPicker (2);
    EXPECT_TRUE (model().map.importPreset);
    EXPECT_EQ (cell (0, 4), "0003");
    // Out of range: nothing opens.
    model().returnKeyPressed (7);
    EXPECT_FALSE (picker.isPickerShowing());
}

TEST_F (ImportDialog, PlenixCabinetsAreToldByTheirFirstMessageOrTheirData)
{
    CabData c;
    c.data = juce::MemoryBlock ("\xF0\x00\x01\x74\x11\x5A\x00\xF7", 8);
    EXPECT_TRUE (PresetCabBundleImport::BundleModel::isPlenixCab (c));
    c.data = juce::MemoryBlock ("\xF0\x00\x01\x74\x11\x5B\x00\xF7", 8);
    EXPECT_FALSE (PresetCabBundleImport::BundleModel::isPlenixCab (c));
    c.data = juce::MemoryBlock (68, true);
    static_cast<juce::uint8*> (c.data.getData())[66] = 1;
    EXPECT_TRUE (PresetCabBundleImport::BundleModel::isPlenixCab (c));
    c.data.setSize (67);
    EXPECT_FALSE (PresetCabBundleImport::BundleModel::isPlenixCab (c));
}
