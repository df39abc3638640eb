// The TQ5's backup panel as the descriptor makes it from the tool's skin:
// its options and modes, the choice it gives the descriptor, and what OK
// refuses.
#include "ToolSkinFixture.h"

#include "firmware_tool/TQ5Device.h"
#include "firmware_tool/ui/TQ5BackupDialog.h"
#include "firmware_tool/ui/TQ5DeviceViews.h"
#include "platform/AlertService.h"
#include "widgets/RectTextButton.h"
#include "widgets/VYXSpinControl.h"

namespace
{
// The order fixes how optionStates lists its results: the four preset banks, the cab bank, then
// the system.
const char* const optionNames[] = { "PresetBankAToggle", "PresetBankBToggle", "PresetBankCToggle",
                                    "PresetBankDToggle", "CabBank1Toggle",    "SystemToggle" };

/** The descriptor with the look's views, its skin loaded, connected to a TQ5
    with slots user cabs. */
struct Panel
{
    // The views must be set before loadSkin, because the panel is made from them while the skin
    // loads. A count of 0 stands for a unit whose user cab slots are not known.
    explicit Panel (int slots = 1024)
    {
        device.setViews (std::make_unique<TQ5DeviceViews>());
        device.loadSkin (&tool.skin);
        dialog = dynamic_cast<TQ5BackupDialog*> (device.getBackupPanel());
        connect (slots);
    }

    // Gives the device and its dialog the same information, so the ranges in the panel agree with
    // what the device believes. The dialog is skipped when the cast in the constructor found none.
    void connect (int slots)
    {
        DeviceInfo info;
        info.firmwareMajor = 12;
        info.model = 17;
        SystemInfo sys;
        sys.value2 = (juce::uint16) slots;
        device.init (17, info, sys);
        if (dialog != nullptr)
            dialog->setDeviceInfo (info, sys);
    }

    // The name must be one the skin defines, since the pointer is used unchecked.
    juce::ToggleButton& toggle (const char* name) { return *dialog->getToggle (name); }

    /** A click on one of the panel's buttons as the panel hears it. */
    void click (juce::Button& button)
    {
        // A real click flips a toggle before its listeners hear of it, so the flip is done here
        // first, silently, and the panel is told once. A mode toggle has to be off when clicked
        // this way, as a second click would turn it off.
        if (button.getClickingTogglesState())
            button.setToggleState (! button.getToggleState(), juce::dontSendNotification);
        dialog->buttonClicked (&button);
    }

    juce::StringArray optionStates()
    {
        juce::StringArray states;
        for (auto* name : optionNames)
            states.add (toggle (name).getToggleState() ? "on" : "off");
        return states;
    }

    /** The message of every alert shown since the last call. */
    juce::StringArray alertsShown()
    {
        juce::StringArray texts;
        for (const auto& a : alerts.shown())
            texts.add (a.message);
        // shown() returns the whole history, so the first seen entries are cut and the count moves
        // on. With one alert read earlier and two in the history, the second is returned and seen
        // becomes 2.
        texts.removeRange (0, seen);
        seen += texts.size();
        return texts;
    }

    ToolSkin tool;
    platform::ScriptedAlertService alerts;
    TQ5Device device;
    // Points to a panel the device holds, so it goes stale when loadSkin runs again.
    TQ5BackupDialog* dialog = nullptr;
    int seen = 0;
};

TEST (TQ5BackupPanel, LoadSkinTwiceLeavesOneBackupDialogTheFirstDeleted)
{
    Panel panel;
    ASSERT_NE (panel.dialog, nullptr);
    // A SafePointer turns null when its component is deleted, which proves the first dialog is
    // really gone. After the second loadSkin the panel is asked for again and not read through
    // panel.dialog.
    juce::Component::SafePointer<juce::Component> first (panel.dialog);
    panel.device.loadSkin (&panel.tool.skin);
    EXPECT_EQ (first.getComponent(), nullptr);
    EXPECT_NE (dynamic_cast<TQ5BackupDialog*> (panel.device.getBackupPanel()), nullptr);

    // Without views there is no panel to make.
    TQ5Device bare;
    bare.loadSkin (&panel.tool.skin);
    EXPECT_EQ (bare.getBackupPanel(), nullptr);
}

TEST (TQ5BackupPanel, TheSkinBuildsEveryWidgetWithItsStartingState)
{
    Panel panel;
    auto& d = *panel.dialog;
    EXPECT_EQ (panel.optionStates().joinIntoString (","), "on,on,on,on,on,on");
    EXPECT_TRUE (panel.toggle ("BackUpAllToggle").getToggleState());
    // The bytes e2 80 93 are an en dash in UTF-8. The literal is split after them because a hex
    // escape takes every hex digit that follows and would swallow 1024.
    EXPECT_EQ (panel.toggle ("CabBank1Toggle").getButtonText(), juce::String (juce::CharPointer_UTF8 ("User Cab Bank (1\xe2\x80\x93" "1024)")));
    for (auto* name : { "BackUpAllToggle", "PresetToggle", "UserCabToggle" })
        EXPECT_EQ (panel.toggle (name).getRadioGroupId(), 1) << name;
    // Presets count from 0, and four banks of 128 end at 511. User cab slots count from 1.
    EXPECT_EQ (d.getPresetSpin()->getMaximum(), 511);
    EXPECT_EQ (d.getSlotSpin()->getMinimum(), 1);
    EXPECT_EQ (d.getSlotSpin()->getMaximum(), 1024);
    EXPECT_FALSE (d.getPresetSpin()->isActive());
    EXPECT_FALSE (d.getSlotSpin()->isActive());
    EXPECT_FALSE (d.getCabBankCombo()->isEnabled());
    EXPECT_EQ (d.getCabBankCombo()->getSelectedId(), 2);
    EXPECT_NE (d.getSystemDescription(), nullptr);
    for (auto* b : { d.getOkButton(), d.getCancelButton(), d.getSelectAllButton(), d.getDeselectAllButton(),
                     d.getInvertButton() })
        EXPECT_NE (b, nullptr);

    // Columns from the layout values, one pitch apart; the single-item rows
    // two gaps under the lowest option.
    EXPECT_EQ (panel.toggle ("PresetBankAToggle").getPosition(), juce::Point<int> (47, 96));
    // Rows are 28 apart, so bank D, three rows below A, is at 96 + 84 = 180.
    EXPECT_EQ (panel.toggle ("PresetBankDToggle").getPosition(), juce::Point<int> (47, 96 + 3 * 28));
    EXPECT_EQ (panel.toggle ("SystemToggle").getPosition(), juce::Point<int> (309, 96 + 28));
    // The lowest option ends at 180 + 22 = 202; one gap of 16 puts the divider at 218 and a second
    // puts the single-item row at 234.
    EXPECT_EQ (d.getUpperDividerY(), 96 + 3 * 28 + 22 + 16);
    EXPECT_EQ (panel.toggle ("PresetToggle").getY(), 96 + 3 * 28 + 22 + 32);
    // The spin is 26 high against the toggle's 22, so it starts 2 higher to share the toggle's
    // centre line.
    EXPECT_EQ (d.getPresetSpin()->getBounds(), juce::Rectangle<int> (309, 96 + 3 * 28 + 22 + 32 - 2, 92, 26));
}

TEST (TQ5BackupPanel, ModesEnableOnlyTheirOwnControls)
{
    Panel panel;
    auto& d = *panel.dialog;

    panel.click (panel.toggle ("PresetToggle"));
    EXPECT_FALSE (panel.toggle ("BackUpAllToggle").getToggleState());
    EXPECT_TRUE (d.getPresetSpin()->isActive());
    EXPECT_TRUE (d.getPresetSpin()->isVisible());
    EXPECT_FALSE (panel.toggle ("PresetBankAToggle").isEnabled());
    EXPECT_FALSE (d.getSelectAllButton()->isEnabled());

    // "Edit buffer" on: the number field is off and the edit buffer is chosen.
    panel.click (panel.toggle ("PresetCurrentToggle"));
    EXPECT_FALSE (d.getPresetSpin()->isActive());
    // The edit buffer replaces a preset number, so singlePreset reads 0 whatever the field held.
    EXPECT_TRUE (d.readSelection().editBuffer);
    EXPECT_EQ (d.readSelection().singlePreset, 0);

    panel.click (panel.toggle ("UserCabToggle"));
    EXPECT_TRUE (d.getSlotSpin()->isActive());
    EXPECT_FALSE (d.getPresetSpin()->isVisible());
    EXPECT_TRUE (d.getCabBankCombo()->isEnabled());
    EXPECT_FALSE (d.getCabBankCombo()->isVisible());   // one bank: nothing to choose
    d.getSlotSpin()->setValue (5);
    // The slot is added whole to 2048: 2048 + 5 = 2053.
    EXPECT_EQ (d.readSelection().cabNumber, 2053);

    // Invert after Select All, from any mode: all six off, everything mode.
    d.setAllOptions (1);
    // An argument of 1 turns all six options on and -1 inverts them, so all end up off. Both calls
    // are made from one-cab mode, so the return to everything mode is checked as well.
    d.setAllOptions (-1);
    EXPECT_EQ (panel.optionStates().joinIntoString (","), "off,off,off,off,off,off");
    EXPECT_TRUE (panel.toggle ("BackUpAllToggle").getToggleState());
    EXPECT_FALSE (panel.toggle ("UserCabToggle").getToggleState());
    EXPECT_FALSE (d.getSlotSpin()->isActive());
}

// Works through the refusals one mode at a time. A refused OK must show its alert and leave the
// listener uncalled, which is why primary is still 0 until the valid slot at the end.
TEST (TQ5BackupPanel, OkRefusesAnEmptyChoiceOrANumberOutOfRange)
{
    Panel panel;
    auto& d = *panel.dialog;
    struct Listener : vqPanel::Listener
    {
        void primaryClicked() override { ++primary; }
        void secondaryClicked() override { ++secondary; }
        int primary = 0, secondary = 0;
    } listener;
    d.setListener (&listener);

    panel.click (*d.getDeselectAllButton());
    panel.click (*d.getOkButton());
    EXPECT_EQ (panel.alertsShown(), juce::StringArray ("Select at least one item to back up."));
    EXPECT_EQ (listener.primary, 0);

    panel.click (panel.toggle ("PresetToggle"));
    d.getPresetSpin()->getEditor().setText ({});
    panel.click (*d.getOkButton());
    EXPECT_EQ (panel.alertsShown(), juce::StringArray ("Please enter a valid preset number between 0 and 511"));

    panel.click (panel.toggle ("UserCabToggle"));
    // The value is one above the maximum, and the spin has to let it stand for OK to be the one
    // that refuses it.
    d.getSlotSpin()->setValue (1025);
    panel.click (*d.getOkButton());
    EXPECT_EQ (panel.alertsShown(), juce::StringArray ("Please enter a valid user cab number between 1 and 1024"));
    EXPECT_EQ (listener.primary, 0);

    // 1024 is the last valid slot, so the upper bound is inclusive.
    d.getSlotSpin()->setValue (1024);
    panel.click (*d.getOkButton());
    panel.click (*d.getCancelButton());
    EXPECT_TRUE (panel.alertsShown().isEmpty());
    EXPECT_EQ (listener.primary, 1);
    EXPECT_EQ (listener.secondary, 1);
}

// Read together, the cases give the item codes: 1 to 4 are banks A to D, 5 a single preset, 6 the
// edit buffer, 7 the system and 8 the cab bank. The system comes first and the cab bank last,
// whatever order the options have on screen.
TEST (TQ5BackupPanel, TheChoiceBecomesTheRunsItems)
{
    struct Case
    {
        const char* name;
        int slots;
        std::function<void (Panel&)> choose;
        std::vector<juce::int32> items;
    };
    const Case cases[] = {
        { "banks A and C and the system", 1024,
          [] (Panel& p)
          {
              // A new panel starts with all six options on, so clicking these three leaves A, C
              // and the system.
              for (auto* name : { "PresetBankBToggle", "PresetBankDToggle", "CabBank1Toggle" })
                  p.click (p.toggle (name));
          },
          { 7, 1, 3 } },
        { "everything", 1024, [] (Panel&) {}, { 7, 1, 2, 3, 4, 8 } },
        // No user cab count yet: the cab bank is not offered.
        { "everything before the cab count", 0, [] (Panel&) {}, { 7, 1, 2, 3, 4 } },
        { "preset 300", 1024,
          [] (Panel& p)
          {
              p.click (p.toggle ("PresetToggle"));
              p.dialog->getPresetSpin()->setValue (300);
          },
          { 5 } },
        { "edit buffer", 1024,
          [] (Panel& p)
          {
              p.click (p.toggle ("PresetToggle"));
              p.click (p.toggle ("PresetCurrentToggle"));
          },
          { 6 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new panel for every case keeps one case's choices out of the next.
        Panel panel (c.slots);
        c.choose (panel);
        // Asked first, as OK would do, so items are collected only from a choice the panel
        // accepts.
        ASSERT_TRUE (panel.dialog->allowPrimary());
        panel.device.collectBackupItems();
        EXPECT_EQ (panel.device.getBackupItems(), c.items);
    }

    Panel none (0);
    EXPECT_FALSE (none.toggle ("CabBank1Toggle").isEnabled());
    EXPECT_EQ (none.toggle ("CabBank1Toggle").getButtonText(), juce::String (juce::CharPointer_UTF8 ("User Cab Bank (1\xe2\x80\x93" "0)")));
    none.click (none.toggle ("UserCabToggle"));
    // With no slots the range runs from 1 to 0, so even the lowest number, 1, has to be refused.
    none.dialog->getSlotSpin()->setValue (1);
    EXPECT_FALSE (none.dialog->allowPrimary());
}
} // namespace
