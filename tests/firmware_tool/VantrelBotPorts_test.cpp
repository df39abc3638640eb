// The device menu's lines and the choice it makes, headless: which entries
// it lists, under which heading, in which mode, and what a choice keeps.
#include "firmware_tool/TQ5Device.h"
#include "firmware_tool/VantrelBotCore.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
/** A descriptor of several families, one of them legacy, one the
    any-model entry 255 and one without a model byte. */
struct FamilyDevice : vqDevice
{
    // usesInput decides whether the descriptor survives a switch to receive mode.
    explicit FamilyDevice (bool usesInput)
    {
        capabilities.usesMidiInput = usesInput;
        capabilities.usesMidiOutput = true;
        // In these entries the first value is the model number that becomes the menu id, the sixth
        // comes back as bufferDelayMs, and the last puts the entry under the legacy heading. Model
        // 9 is added before 8 to show that the menu keeps the order of adding.
        addEntry ({ 9, "Old One", "Old", "Old", false, 0, true });
        addEntry ({ 20, "New One", "New", "New", true, 250, false });
        addEntry ({ 0, "Nothing", "", "", false, 0, false });
        addEntry ({ 255, "Any Unit", "Any", "Any", false, 0, false });
        addEntry ({ 8, "Older One", "Older", "Older", false, 0, true });
    }
    ToolFileKind validateFile (const juce::MemoryBlock&, juce::String&) override { return FILE_UNRECOGNISED; }
    vqPanel* getBackupPanel() override { return nullptr; }
    bool prepareSend (const juce::String&, const juce::MemoryBlock&, TransferPlan&) override { return false; }
    void collectBackupItems() override {}
    SysExTransactionPtr buildBackupPlan (BackupStep&) override { return nullptr; }
};

// Turns a menu into one string, so order, separators and ticks are compared together. A ticked
// entry 9 reads "9 Old One *", a heading "[LEGACY]" and a separator "---".
juce::String describe (const ToolMenu& menu)
{
    juce::StringArray lines;
    for (const auto& item : menu)
    {
        if (item.kind == ToolMenuItem::Kind::separator)
            lines.add ("---");
        else if (item.kind == ToolMenuItem::Kind::heading)
            lines.add ("[" + item.text + "]");
        else
            lines.add (juce::String (item.id) + " " + item.text + (item.ticked ? " *" : ""));
    }
    return lines.joinIntoString ("|");
}

// The tool has no transport here. It uses the settings and descriptors by reference or pointer, so
// it is declared after them and destroyed before them.
struct ToolDeviceMenu : ::testing::Test
{
    testsupport::TempFolder temp;
    ToolSettings settings { temp.folder };
    FamilyDevice family { true };
    TQ5Device tq5;
    VantrelBotCore tool { nullptr, settings };

    void SetUp() override
    {
        // A null descriptor must be ignored; the expected menus show no trace of it.
        tool.addDevice (nullptr);
        tool.addDevice (&family);
        tool.addDevice (&tq5);
    }
};

TEST_F (ToolDeviceMenu, ListsLegacyEntriesUnderTheirHeadingAndTheAnyModelEntryOnlyInSendMode)
{
    // Entry 9 is selected to get a tick on a legacy line. The entry with model 0 is missing from
    // the expected text, and 20 comes before 17 because family was added first.
    ASSERT_TRUE (tool.selectDevice (9));
    EXPECT_EQ (describe (tool.makeDeviceMenu()),
               "20 New One|17 TQ5|---|[LEGACY]|9 Old One *|8 Older One|---|255 Any Unit");
    // The any-model entry goes together with its separator. The selection and its tick stay,
    // because this family does use the input.
    tool.setMode (false);
    EXPECT_EQ (describe (tool.makeDeviceMenu()), "20 New One|17 TQ5|---|[LEGACY]|9 Old One *|8 Older One");
}

TEST_F (ToolDeviceMenu, AChoiceSelectsTheEntryAndItsDescriptor)
{
    tool.deviceMenuChosen (20);
    EXPECT_EQ (tool.model, 20);
    EXPECT_EQ (tool.device, &family);
    EXPECT_EQ (tool.entry.displayName, "New One");
    // The delay follows the entry: 250 for model 20, back to 0 for model 17 below.
    EXPECT_EQ (tool.bufferDelayMs, 250);

    tool.deviceMenuChosen (17);
    EXPECT_EQ (tool.device, &tq5);
    EXPECT_EQ (tool.bufferDelayMs, 0);

    // An unknown number does not leave the old choice standing; model, device and entry are all
    // cleared.
    EXPECT_FALSE (tool.selectDevice (42));
    EXPECT_EQ (tool.model, VantrelBotCore::noModel);
    EXPECT_EQ (tool.device, nullptr);
    EXPECT_EQ (tool.entry.displayName, "");
}

TEST (ToolModeSwitch, ReceiveModeDropsADescriptorThatDoesNotUseTheInput)
{
    testsupport::TempFolder temp;
    ToolSettings settings { temp.folder };
    FamilyDevice outputOnly { false };
    VantrelBotCore tool { nullptr, settings };
    tool.addDevice (&outputOnly);
    ASSERT_TRUE (tool.selectDevice (20));
    // The tool already starts in send mode, so this call must change nothing.
    tool.setMode (true);
    EXPECT_EQ (tool.device, &outputOnly) << "send mode keeps it";
    tool.setMode (false);
    EXPECT_EQ (tool.device, nullptr);
    EXPECT_EQ (tool.model, VantrelBotCore::noModel);
    EXPECT_FALSE (tool.sendMode);
}
} // namespace

namespace
{
TEST (ToolCtrlKey, HeldAtSelectionForcesTheFirmwareOfferUntilTheNextReset)
{
    testsupport::TempFolder temp;
    ToolSettings settings { temp.folder };
    TQ5Device tq5;
    bool ctrl = false;
    VantrelBotCore::Services services;
    // Reads the variable at the moment the tool asks, so the test can press the key between two
    // selections.
    services.ctrlHeld = [&] { return ctrl; };
    VantrelBotCore tool { nullptr, settings, services };
    tool.addDevice (&tq5);

    ASSERT_TRUE (tool.selectDevice (17));
    EXPECT_FALSE (tool.forceFirmwareOffer);
    ctrl = true;
    ASSERT_TRUE (tool.selectEditorDevice ("in", "out"));
    EXPECT_TRUE (tool.forceFirmwareOffer);
    // The key still counts as held here, so the reset clears the flag without looking at the key
    // again.
    tool.resetDeviceState();
    EXPECT_FALSE (tool.forceFirmwareOffer);
}
} // namespace
