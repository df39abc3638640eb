/*
 * Builds the modal sheets that ask where a cab, bank or system file goes, and writes the answer to
 * the caller's reference parameters only after Send. Each sheet starts with the shared subject
 * lines, and a modal result other than 1 counts as a cancel that leaves those parameters
 * untouched. The cab sheet asks again until its slot is in range, while the bank sheet holds Send
 * back until a bank is chosen. The two free helpers format slot names and read the count out of a
 * warning's text.
 */
#include "firmware_tool/ui/TQ5DeviceViews.h"

#include "firmware_tool/TQ5Device.h"
#include "firmware_tool/ui/SheetHost.h"
#include "firmware_tool/ui/TQ5BackupDialog.h"
#include "firmware_tool/ui/vqSheet.h"

namespace
{
constexpr int toggleWidth = 120, toggleHeight = 22;
constexpr int chooserWidth = 100, chooserHeight = 26;
constexpr int bankChooserWidth = 236;
// The items read 1 to 16, but a scratchpad target carries the zero-based index, 0 to 15.
constexpr int scratchpads = 16;
constexpr int maxSlotDigits = 4;
// Any id but 0 makes JUCE treat the two toggles as exclusive; VantrelBotLookAndFeel also draws
// such toggles round.
constexpr int cabRadioGroup = 1;

/** A chooser of the sheets in the tool's field colours. */
void styleChooser (juce::ComboBox& chooser, int width)
{
    chooser.setSize (width, chooserHeight);
    chooser.setColour (juce::ComboBox::textColourId, juce::Colours::white);
    chooser.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff0c0c0c));
    chooser.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xff6a6a6a));
}

void warn (const juce::String& text)
{
    showAlertSheet ((int) juce::MessageBoxIconType::WarningIcon, "TQ5-Edit", text, {}, nullptr);
}

// An empty kindLabel drops the whole detail line, device name included, as the system sheet does.
void addSubjectLines (vqSheet& sheet, const char* heading, const SendSheetSubject& subject, const juce::String& kindLabel)
{
    sheet.addHeading (heading);
    sheet.addSubject (subject.fileName);
    if (kindLabel.isNotEmpty())
        sheet.addDetail (subject.deviceName + " " + kindLabel);
}

/** The slot chooser: typed in digits only, at most four, its field empty
    each time it opens. The combo box makes its field anew whenever its
    look changes, so the rule is set again each time. */
struct SlotChooser : juce::ComboBox
{
    // While the base constructor runs, the override below is not yet in force, so the first label
    // gets its rule here.
    SlotChooser() : juce::ComboBox ("slot") { restrictTyping(); }

    void lookAndFeelChanged() override
    {
        // The base call comes first because it replaces the label; a rule set before it would go
        // to the old one.
        juce::ComboBox::lookAndFeelChanged();
        restrictTyping();
    }

    void restrictTyping()
    {
        for (auto* child : getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                label->onEditorShow = [label]
                {
                    if (auto* editor = label->getCurrentTextEditor())
                    {
                        editor->setInputRestrictions (maxSlotDigits, "0123456789");
                        // Emptied without a change message. A field left empty holds no digits, so
                        // chosenSlot then gives 0.
                        editor->setText ({}, false);
                    }
                };
    }
};

/** The slot the user chose or typed; 0 when there is none. */
int chosenSlot (const juce::ComboBox& chooser)
{
    // JUCE reports id 0 once the text no longer matches the selected item, so a typed "12" falls
    // through to the digits below and gives 12.
    if (chooser.getSelectedId() > 0)
        return chooser.getSelectedId();
    return chooser.getText().retainCharacters ("0123456789").getIntValue();
}
} // namespace

juce::String cabSlotItemText (int slot, int slotCount)
{
    // A count of 1024 has four digits, so slot 7 reads "Slot 0007". A negative count is treated as
    // 0, which still gives one digit.
    const int digits = juce::jmax (1, juce::String (juce::jmax (0, slotCount)).length());
    return "Slot " + juce::String (slot).paddedLeft ('0', digits);
}

int overwriteCount (const juce::String& warning)
{
    // "overwrite " is ten characters long, hence at + 10: "will overwrite 128 presets" gives 128.
    // Text that does not go on with a number gives 0, and a negative number is raised to 0.
    const auto at = warning.indexOf ("overwrite ");
    return at < 0 ? 0 : juce::jmax (0, warning.substring (at + 10).getIntValue());
}

//==============================================================================
bool TQ5DeviceViews::showCabSlotSheet (const SendSheetSubject& subject, const juce::StringArray& banks, int slotCount,
                                       CabTarget& target)
{
    juce::ToggleButton userCab ("User Cab"), scratchpad ("Scratchpad");
    juce::ComboBox bankChooser ("bank"), scratchChooser ("scratchpad");
    SlotChooser slotChooser;
    for (auto* t : { &userCab, &scratchpad })
    {
        t->setSize (toggleWidth, toggleHeight);
        t->setRadioGroupId (cabRadioGroup, juce::dontSendNotification);
    }
    for (auto* c : { &bankChooser, static_cast<juce::ComboBox*> (&slotChooser), &scratchChooser })
        styleChooser (*c, chooserWidth);

    // Ids start at 1 because JUCE keeps 0 for "nothing selected".
    bankChooser.addItemList (banks, 1);
    for (int i = 1; i <= slotCount; ++i)
        slotChooser.addItem (cabSlotItemText (i, slotCount), i);
    slotChooser.setEditableText (true);
    for (int i = 1; i <= scratchpads; ++i)
        scratchChooser.addItem (juce::String (i), i);

    // The incoming target seeds the choosers. Its slot counts from 1 for a user cab but from 0 for
    // a scratchpad, so each chooser takes it only when the kind matches and it is in range, and
    // otherwise starts at its first entry.
    const bool wasUser = target.userCab;
    bankChooser.setSelectedItemIndex (wasUser && target.bankIndex >= 0 && target.bankIndex < bankChooser.getNumItems()
                                          ? target.bankIndex : 0,
                                      juce::dontSendNotification);
    slotChooser.setSelectedId (wasUser && target.slot >= 1 && target.slot <= slotCount ? target.slot : 1,
                               juce::dontSendNotification);
    scratchChooser.setSelectedItemIndex (! wasUser && target.slot >= 0 && target.slot < scratchpads ? target.slot : 0,
                                         juce::dontSendNotification);
    // With no user slots the scratchpad is forced on and User Cab disabled, as no slot could pass
    // the range check below.
    const bool userOn = slotCount > 0 && wasUser;
    userCab.setToggleState (userOn, juce::dontSendNotification);
    scratchpad.setToggleState (! userOn, juce::dontSendNotification);
    userCab.setEnabled (slotCount > 0);

    auto enableChoosers = [&]
    {
        const bool user = userCab.getToggleState();
        bankChooser.setEnabled (user);
        slotChooser.setEnabled (user);
        scratchChooser.setEnabled (! user);
    };
    userCab.onClick = enableChoosers;
    scratchpad.onClick = enableChoosers;
    // Called once by hand, since the toggle states above were set without notification.
    enableChoosers();

    vqSheet sheet;
    addSubjectLines (sheet, "SEND CAB FILE", subject, "Cab file");
    sheet.addControlRow ({}, { &userCab, &bankChooser, &slotChooser });
    sheet.addControlRow ({}, { &scratchpad, &scratchChooser });
    sheet.addParagraph ("**Warning:** this overwrites the selected location.", false);
    sheet.setButtons ("Send", "Cancel");

    // A slot out of range brings the warning and then the same sheet again, its controls keeping
    // what was entered.
    for (;;)
    {
        if (sheet.runModal() != 1)
            return false;
        if (! userCab.getToggleState())
        {
            // Scratchpad item "5" is stored as slot 4 with bank 0. The jmax turns -1, no
            // selection, into the first entry.
            target = { 0, juce::jmax (0, scratchChooser.getSelectedItemIndex()), false };
            return true;
        }
        const int slot = chosenSlot (slotChooser);
        if (slot >= 1 && slot <= slotCount)
        {
            target = { juce::jmax (0, bankChooser.getSelectedItemIndex()), slot, true };
            return true;
        }
        warn (juce::String::formatted ("Please enter a slot between 1 and %d.", slotCount));
    }
}

bool TQ5DeviceViews::showBankSheet (const SendSheetSubject& subject, ToolFileKind kind, const juce::String& warning,
                                    const juce::StringArray& banks, int& chosenIndex)
{
    const bool cabs = kind == FILE_CAB_BANK;
    const juce::String label = kind == FILE_ALL_PRESET_BANKS ? "'All Preset Banks' file"
                               : cabs                        ? "Cab Bank file"
                                                             : "Bank file";
    vqSheet sheet;
    addSubjectLines (sheet, "SEND BANK FILE", subject, label);

    juce::ComboBox chooser ("bank");
    // With at most one bank, or a file of all preset banks, there is nothing to choose and the
    // index returned is 0.
    const bool withChooser = banks.size() > 1 && kind != FILE_ALL_PRESET_BANKS;
    if (withChooser)
    {
        styleChooser (chooser, bankChooserWidth);
        chooser.addItemList (banks, 1);
        chooser.setTextWhenNothingSelected ("Select a bank");
        sheet.addControlRow ("Send to", { &chooser });
    }

    // A count found in the warning is put into the sheet's own sentence, such as "overwrite 128
    // cabs!"; without one the given text is shown instead.
    const int count = overwriteCount (warning);
    if (count >= 1)
        sheet.addParagraph ("**Warning:** This will permanently overwrite " + juce::String (count) + " "
                                + (cabs ? "cabs" : "presets") + "!",
                            false);
    else
        sheet.formatSheetText ({}, warning);
    sheet.setButtons ("Send", "Cancel");

    if (withChooser)
    {
        // No bank is preselected, so Send stays disabled until onChange sees an id above 0.
        if (auto* send = sheet.getPrimaryButton())
            send->setEnabled (false);
        chooser.onChange = [&sheet, &chooser]
        {
            if (auto* send = sheet.getPrimaryButton())
                send->setEnabled (chooser.getSelectedId() > 0);
        };
    }

    if (sheet.runModal() != 1)
        return false;
    // Ids count from 1 and the result from 0: the third bank has id 3 and gives 2.
    chosenIndex = withChooser ? juce::jmax (0, chooser.getSelectedId() - 1) : 0;
    return true;
}

bool TQ5DeviceViews::showSystemSheet (const SendSheetSubject& subject)
{
    vqSheet sheet;
    addSubjectLines (sheet, "SEND SYSTEM FILE", subject, {});
    sheet.addBullet ("Restoring a System backup replaces all global and system settings on your " + subject.deviceName
                     + ".");
    sheet.addBullet ("A system file does not modify any presets, cabs, or the firmware version.");
    sheet.addBullet ("System backups from earlier versions are generally compatible with newer firmware, but some "
                     "settings may need to be reviewed or adjusted.");
    sheet.setButtons ("Send", "Cancel");
    return sheet.runModal() == 1;
}

void TQ5DeviceViews::showWarning (const juce::String& text)
{
    warn (text);
}

// The panel gets its skin before it is handed out; the caller owns it.
std::unique_ptr<vqBackupPanelHandle> TQ5DeviceViews::makeBackupPanel (SkinManager* skin)
{
    auto panel = std::make_unique<TQ5BackupDialog>();
    panel->loadSkin (skin);
    return panel;
}
