// The editor-side controls of this unit's Amp, GraphicEQ and Cab pages: the
// zero-EQ buttons, the cabinets' mute and solo buttons and the cabinet
// picker over the shared picker window. Part of TQ5EffectEditorContent.
#include "editor/TQ5EffectEditorContent.h"

#include "controls/PickerWindow.h"
#include "controls/TrevControlManager.h"
#include "device/link/framing/LinkUtilities.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "widgets/VYXPaintedButton.h"

namespace
{
// openCabinetPicker compares shownType with these two to find the parameters that hold the chosen
// cabinet.
constexpr int typeCab = 11, typeIrPlayer = 55;
// The handlers below match these ids against a control's own id and send other ids to the unit:
// the zero button stands for a run of parameters, and a mute or solo button sends its secondary
// id.
constexpr juce::uint16 zeroEq = 0xFFF0;
constexpr juce::uint16 picker1 = 0xFF00, picker2 = 0xFF01, name1 = 0xFF02, name2 = 0xFF03;
constexpr juce::uint16 mute1 = 0xFF06, mute2 = 0xFF07, solo1 = 0xFF08, solo2 = 0xFF09;
constexpr int cmdSetValue = 9, cmdReset = 15;
constexpr int cabinetColourSet = 11;

// Indexed by the bank number that getCabinetBank takes, so the order must match that of the groups
// in buildCabinetPickerItems.
const char* const bankPrefixes[] = { "F1.", "F2.", "U.", "L.", "S." };
} // namespace

void TQ5EffectEditorContent::zeroParameters (juce::uint16 first, juce::uint16 last)
{
    // Both ends are included, and last must stay below 0xFFFF: the 16-bit counter would wrap to 0
    // and the loop would not end.
    for (auto p = first; p <= last; ++p)
        setParameter ({ shownBlock, p, cmdReset, 1.0f }, false, &getUndoManager());
}

void TQ5EffectEditorContent::onAmpSpecialControl (VYXEffectParam* control)
{
    if (control != nullptr && control->getParameterId() == zeroEq)
        zeroParameters (57, 64); // DISTORT_EQ1..8
}

void TQ5EffectEditorContent::onGraphicEqSpecialControl (VYXEffectParam* control)
{
    if (control != nullptr && control->getParameterId() == zeroEq)
        zeroParameters (0, 9); // GEQ_GAIN1..10
}

void TQ5EffectEditorContent::onCabSpecialControl (VYXEffectParam* control)
{
    if (control == nullptr)
        return;
    const auto p = control->getParameterId();
    if (p == picker1 || p == picker2)
    {
        openCabinetPicker (p);
        return;
    }
    if (p != mute1 && p != mute2 && p != solo1 && p != solo2)
        return;
    auto* button = dynamic_cast<VYXPaintedButton*> (control);
    if (button == nullptr)
        return;
    // Mute is 1 and solo 2, the states cabValueReceived reads back from parameters 24 and 25; a
    // released button of either kind sends 0.
    const float pressed = p == mute1 || p == mute2 ? 1.0f : 2.0f;
    const float value = button->getValue() != 0 ? pressed : 0.0f;
    setParameter ({ shownBlock, control->getSecondaryParameterId(), cmdSetValue, value }, false, &getUndoManager());
}

// A bank outside 0 to 4 gives an empty list. Bank 3 with 189 entries runs from "L.001" to "L.189",
// each followed by two blanks.
juce::StringArray TQ5EffectEditorContent::cabinetLabelTexts (int bank, int count)
{
    juce::StringArray texts;
    if (bank >= 0 && bank < 5)
        buildNumberedList (1, count, bankPrefixes[bank], "  ", texts);
    return texts;
}

void TQ5EffectEditorContent::buildCabinetPickerItems (bool factory, bool user, bool legacy, bool scratchpad, bool,
                                                      int currentId)
{
    auto& record = cabinetPicker;
    record.items.clear();
    record.groups.clear();

    auto* manager = dynamic_cast<TQ5DeviceManager*> (services.deviceManager);
    // Stays 0 without a TQ5DeviceManager or its system info; the User 1 group is then added with a
    // count of 0.
    int users = 0;
    SystemInfo info;
    if (manager != nullptr && manager->getSysInfo (info))
        users = info.value2;

    // One flag covers banks 0 and 1, just as it fills the first two entries of listed below.
    if (factory)
    {
        record.groups.add ({ "Factory 1", 1024 });
        record.groups.add ({ "Factory 2", 1024 });
    }
    if (user)
        record.groups.add ({ "User 1", users });
    if (legacy)
        record.groups.add ({ "Legacy", 189 });
    if (scratchpad)
        record.groups.add ({ "Scratchpad", 16 });

    // getCabinetBank gets the same names, kinds and ids for bank after bank, and the item loop
    // pairs labels[i] with names[i]. That holds only while each call appends exactly the c entries
    // it returns.
    juce::StringArray names, labels;
    juce::Array<int> kinds, ids;
    const bool listed[] = { factory, factory, user, legacy, scratchpad };
    for (int bank = 0; bank < 5; ++bank)
        if (listed[bank] && manager != nullptr)
        {
            const int c = juce::jmax (0, manager->getCabinetBank (bank, names, kinds, ids));
            labels.addArray (cabinetLabelTexts (bank, c));
        }

    const auto dimmed = dimmedEmptySlotColour();
    for (int i = 0; i < names.size(); ++i)
    {
        SLC_ITEM item;
        item.id = i < ids.size() ? ids[i] : 0;
        item.text = labels[i];
        item.textJustification = juce::Justification::centred;
        item.subText = names[i].trim();
        item.subTextJustification = juce::Justification::centredLeft;
        // The current slot is exempt, so an empty cabinet in use takes the branch below and gets
        // its badge like a filled one.
        if (names[i] == "<EMPTY>" && item.id != currentId)
        {
            // The empty slots step back; the one in use keeps its colour.
            item.textColourOverride = item.subTextColourOverride = true;
            item.overrideTextColour = item.overrideSubTextColour = dimmed;
        }
        else if (services.controlManager != nullptr)
            services.controlManager->applyItemKindBadge (&item, i < kinds.size() ? kinds[i] : 0);
        record.items.push_back (std::move (item));
    }
}

void TQ5EffectEditorContent::openCabinetPicker (juce::uint16 controlId)
{
    auto* picker = getPickerWindow();
    if (picker == nullptr)
        return;

    juce::uint16 bank = 0, number = 0;
    bool groups = false, manage = false;
    if (shownType == typeCab)
    {
        // The picker field and the name label of one cabinet lead to the same pair: 0 and 4 for
        // the first cabinet, 1 and 5 for the second.
        if (controlId == picker1 || controlId == name1)
            bank = 0, number = 4;
        else if (controlId == picker2 || controlId == name2)
            bank = 1, number = 5;
        groups = manage = true;
    }
    else if (shownType == typeIrPlayer)
    {
        bank = 0, number = 1;
        groups = true;
    }

    auto& record = cabinetPicker;
    record.blockId = shownBlock;
    record.bankParameter = bank;
    record.numberParameter = number;
    int current = 0;
    if (! getPickerCabinetId (current))
        current = 0;

    // The current id has to be known by now, because it decides which empty slot is not dimmed.
    // The Cab and IR player pages list all five banks; for another type the list stays empty.
    buildCabinetPickerItems (groups, groups, groups, groups, false, current);

    std::vector<PickerBank> banks;
    for (const auto& g : record.groups)
        banks.push_back ({ g.name, g.count });
    picker->showPicker (this, record.items, banks, current, false, record.searchText);
    picker->setCurrentValue (current);
    picker->setManageButtonVisible (manage);
    picker->setColourAssignment (true, cabinetColourSet);
    picker->setButtonsEnabled (true);
    picker->setSearchPlaceholder ("Search cabs");
    picker->setListTitle ("Cabs");
    picker->setPinned (record.reopenPinned);

    // The search text and the pin serve a single opening: the picker has received both above, and
    // the next opening starts without them unless they are set again.
    record.controlId = controlId;
    record.reopenPinned = false;
    record.searchText.clear();
}
