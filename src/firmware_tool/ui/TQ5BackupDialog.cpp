/*
 * Builds the backup panel's controls from the skin, keeps them in step with the chosen mode and
 * turns their state into a BackupSelection. Clicks on the mode toggles, presses on the bank
 * chooser, spin control events and new device information lead to setMode, which sets the toggles,
 * enables or hides controls, calls layoutOptions and moves the keyboard focus. The toggles
 * themselves hold the mode: readSelection reads them afresh, and allowPrimary checks that result.
 * A control the skin lacks is a null pointer, which the methods here allow for.
 */
#include "firmware_tool/ui/TQ5BackupDialog.h"

#include "firmware_tool/ui/SheetHost.h"
#include "firmware_tool/ui/vqPanelText.h"
#include "skin/SkinManager.h"
#include "widgets/RectTextButton.h"
#include "widgets/VYXSpinControl.h"

namespace
{
// JUCE takes group 0 as no group, so toggles made with 0 switch independently, while those with
// this id exclude each other.
constexpr int radioGroup = 1;
constexpr int optionTextPadding = 24;
constexpr float optionFontSize = 16.4f;
constexpr float descriptionFontSize = 14.1f;
constexpr int backUpAllY = 58;
constexpr int presetCurrentX = 413;
constexpr int slotSpinBesideBankX = 441;
constexpr int spinWidth = 92, rowControlHeight = 26;
// The id of the chooser's USER item is also the bank number that readSelection multiplies by
// slotsPerBank, so changing it changes the cab numbers.
constexpr int userBankId = 2;
constexpr int slotsPerBank = 1024;
constexpr int presetMinimum = 0, presetMaximum = 511;

juce::Rectangle<int> rectangleOf (const juce::String& text)
{
    // The order is x, y, width, height, so "10,20,92,26" is 92 wide and 26 high. A text without
    // exactly four parts gives an empty rectangle.
    const auto parts = juce::StringArray::fromTokens (text, ",", {});
    if (parts.size() != 4)
        return {};
    return { parts[0].getIntValue(), parts[1].getIntValue(), parts[2].getIntValue(), parts[3].getIntValue() };
}

void refuse (const juce::String& text)
{
    showAlertSheet ((int) juce::MessageBoxIconType::WarningIcon, "TQ5-Edit", text, {}, nullptr);
}

/** Centres a component of its own height on an option row at y. */
void placeOnRow (juce::Component* c, int x, int rowY, int optionHeight)
{
    // A control taller than the row moves up by half the difference: 26 high on a row of 20 at y =
    // 200 lands at 197.
    if (c != nullptr)
        c->setTopLeftPosition (x, rowY - (c->getHeight() - optionHeight) / 2);
}
} // namespace

TQ5BackupDialog::TQ5BackupDialog() = default;

TQ5BackupDialog::~TQ5BackupDialog()
{
    removeOptions();
}

// Listeners come off first, then the children leave the panel, and only then are the objects
// deleted, so nothing refers to a control that is gone. Null pointers are skipped, so a repeated
// call does no harm.
void TQ5BackupDialog::removeOptions()
{
    for (auto* spin : { presetSpin.get(), slotSpin.get() })
        if (spin != nullptr)
            spin->removeChangeListener (this);
    if (cabBankCombo != nullptr)
        cabBankCombo->removeMouseListener (this);
    for (auto* toggle : { backUpAll.get(), bankA.get(), bankB.get(), bankC.get(), bankD.get(), cabBank.get(), system.get(),
                          preset.get(), presetCurrent.get(), userCab.get() })
        if (toggle != nullptr)
            removeChildComponent (toggle);
    for (auto* c : { (juce::Component*) systemDescription.get(), (juce::Component*) presetSpin.get(),
                     (juce::Component*) slotSpin.get(), (juce::Component*) cabBankCombo.get() })
        if (c != nullptr)
            removeChildComponent (c);
    for (auto* t : { &backUpAll, &bankA, &bankB, &bankC, &bankD, &cabBank, &system, &preset, &presetCurrent, &userCab })
        t->reset();
    systemDescription.reset();
    presetSpin.reset();
    slotSpin.reset();
    cabBankCombo.reset();
}

void TQ5BackupDialog::loadSkin (SkinManager* skin)
{
    // The base goes first, ahead of the code below that uses inherited members such as layout and
    // regularTypeface. Clearing the options next lets a skin be loaded again from a blank start.
    vqBackupPanel::loadSkin (skin);
    removeOptions();
    const auto* section = skin != nullptr && skin->getSkinXml() != nullptr
                              ? skin->getSkinXml()->getChildByName ("TQ5BackupSkin")
                              : nullptr;
    if (section == nullptr)
        return;

    for (const auto* widget : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = widget->getStringAttribute ("name");
        struct Option
        {
            const char* name;
            std::unique_ptr<juce::ToggleButton>* toggle;
            int group;
            bool on;
        };
        // Maps a skin name to the member it fills, its radio group and its first state. Within the
        // group only BackUpAllToggle starts on, so a fresh panel is in the everything mode with
        // its six items ticked. Positions come later, from layoutOptions.
        const Option options[] = {
            { "BackUpAllToggle", &backUpAll, radioGroup, true }, { "PresetBankAToggle", &bankA, 0, true },
            { "PresetBankBToggle", &bankB, 0, true },            { "PresetBankCToggle", &bankC, 0, true },
            { "PresetBankDToggle", &bankD, 0, true },            { "CabBank1Toggle", &cabBank, 0, true },
            { "SystemToggle", &system, 0, true },                { "PresetToggle", &preset, radioGroup, false },
            { "PresetCurrentToggle", &presetCurrent, 0, false }, { "UserCabToggle", &userCab, radioGroup, false },
        };
        bool made = false;
        for (const auto& o : options)
            if (name == o.name)
            {
                makeToggle (*o.toggle, *widget, o.group, o.on);
                made = true;
            }
        if (made)
            continue;

        // The preset range is fixed in code whatever limits the skin gives. The slot range starts
        // from the skin, and deviceInfoChanged replaces its upper end.
        if (name == "PresetSpinControl")
            presetSpin = makeSpin (*widget, presetMinimum, presetMaximum, widget->getIntAttribute ("interval", 1), 0, 3);
        else if (name == "UserCabSlotSpin")
            slotSpin = makeSpin (*widget, widget->getIntAttribute ("minVal", 1), widget->getIntAttribute ("maxVal", 1),
                                 widget->getIntAttribute ("interval", 1), widget->getIntAttribute ("initialValue", 1), -1);
        else if (name == "UserCabBankCombo")
        {
            cabBankCombo = std::make_unique<juce::ComboBox> ("UserCabBankCombo");
            cabBankCombo->setBounds (rectangleOf (widget->getStringAttribute ("rect")));
            cabBankCombo->setColour (juce::ComboBox::textColourId, juce::Colours::white);
            cabBankCombo->setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff0c0c0c));
            cabBankCombo->setColour (juce::ComboBox::arrowColourId, juce::Colour (0xff6a6a6a));
            // With this single item setMode keeps the chooser hidden, yet its selected id still
            // goes into the cab number.
            cabBankCombo->addItem ("USER", userBankId);
            cabBankCombo->setSelectedId (userBankId, juce::dontSendNotification);
            cabBankCombo->setEnabled (false);
            cabBankCombo->addMouseListener (this, true);
            addAndMakeVisible (cabBankCombo.get());
        }
        else if (name == "SystemDescription")
        {
            systemDescription = std::make_unique<vqPanelText> (widget->getStringAttribute ("text"),
                                                               sheetFont (regularTypeface, false, descriptionFontSize),
                                                               layout.descriptionColour);
            addAndMakeVisible (systemDescription.get());
        }
    }
}

void TQ5BackupDialog::makeToggle (std::unique_ptr<juce::ToggleButton>& toggle, const juce::XmlElement& widget,
                                  int group, bool on)
{
    toggle = std::make_unique<juce::ToggleButton> (widget.getStringAttribute ("text"));
    toggle->setName (widget.getStringAttribute ("name"));
    toggle->setColour (juce::ToggleButton::textColourId, layout.optionColour);
    // Group and state are set before the toggle joins the panel, so turning it on here does not
    // turn off others in the group; the table in loadSkin must keep just one of them on.
    toggle->setRadioGroupId (group, juce::dontSendNotification);
    toggle->setToggleState (on, juce::dontSendNotification);
    sizeToggle (*toggle);
    toggle->addListener (this);
    addAndMakeVisible (toggle.get());
}

void TQ5BackupDialog::sizeToggle (juce::ToggleButton& toggle) const
{
    const auto font = sheetFont (regularTypeface, false, optionFontSize);
    // Rounds the text width up before padding: 100.3 becomes 101 and the toggle 125 wide. Must run
    // again whenever the text changes.
    toggle.setSize (juce::roundToInt (std::ceil (font.getStringWidthFloat (toggle.getButtonText()))) + optionTextPadding,
                    layout.optionHeight);
}

std::unique_ptr<VYXSpinControl> TQ5BackupDialog::makeSpin (const juce::XmlElement& widget, int minimum, int maximum,
                                                           int interval, int initialValue, int digitWidth)
{
    auto spin = std::make_unique<VYXSpinControl> (skinManager, minimum, maximum, interval, initialValue, "1234567890");
    spin->setBounds (rectangleOf (widget.getStringAttribute ("spinControlRect")));
    if (widget.hasAttribute ("width"))
        spin->setSize (widget.getIntAttribute ("width"), spin->getHeight());
    spin->setEnabledState (false);
    spin->addChangeListener (this);
    spin->setDigitWidth (digitWidth);
    addAndMakeVisible (spin.get());
    return spin;
}

// The items of the everything mode, without the mode toggles and presetCurrent. setMode and
// setAllOptions work on this list, but readSelection and allowPrimary name the items one by one,
// so a new item has to be added there too.
juce::Array<juce::ToggleButton*> TQ5BackupDialog::optionToggles() const
{
    juce::Array<juce::ToggleButton*> out;
    for (auto* t : { bankA.get(), bankB.get(), bankC.get(), bankD.get(), cabBank.get(), system.get() })
        if (t != nullptr)
            out.add (t);
    return out;
}

juce::ToggleButton* TQ5BackupDialog::getToggle (const juce::String& name) const
{
    for (auto* t : { backUpAll.get(), bankA.get(), bankB.get(), bankC.get(), bankD.get(), cabBank.get(), system.get(),
                     preset.get(), presetCurrent.get(), userCab.get() })
        if (t != nullptr && t->getName() == name)
            return t;
    return nullptr;
}

//==============================================================================
void TQ5BackupDialog::deviceInfoChanged (const DeviceInfo&, const SystemInfo& sysInfo)
{
    userCabSlots = (int) sysInfo.value2;
    if (slotSpin != nullptr)
    {
        slotSpin->setMaximum (userCabSlots);
        slotSpin->setDigitWidth (-1);
    }
    if (cabBank != nullptr)
    {
        // The dash is given as UTF-8 bytes through CharPointer_UTF8, since juce::String expects
        // plain char text to be ASCII. With 512 slots the label ends in "(1–512)".
        cabBank->setButtonText ("User Cab Bank (1" + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x93"))
                                + juce::String (userCabSlots) + ")");
        sizeToggle (*cabBank);
    }
    // Applies the current mode again so that the new count reaches the cab bank's enabled state
    // and the layout. A missing BackUpAllToggle counts as the everything mode.
    setMode (backUpAll == nullptr || backUpAll->getToggleState(), isOn (preset), isOn (userCab));
}

// A mode switch passes one true flag; deviceInfoChanged passes what the toggles show. States are
// set without notification, so buttonClicked is not entered from here. The ticks of the six items
// are left alone and are still there when the user returns to the everything mode.
void TQ5BackupDialog::setMode (bool everything, bool onePreset, bool oneCab)
{
    if (backUpAll != nullptr)
        backUpAll->setToggleState (everything, juce::dontSendNotification);
    // Disabling the cab bank leaves its tick in place, which is why readSelection tests the slot
    // count again.
    for (auto* t : optionToggles())
        t->setEnabled (everything && (t != cabBank.get() || userCabSlots > 0));
    for (auto* b : { getSelectAllButton(), getDeselectAllButton(), getInvertButton() })
        if (b != nullptr)
            b->setEnabled (everything);

    if (preset != nullptr)
        preset->setToggleState (onePreset, juce::dontSendNotification);
    if (presetCurrent != nullptr)
        presetCurrent->setVisible (onePreset);
    if (presetSpin != nullptr)
    {
        presetSpin->setVisible (onePreset);
        presetSpin->setEnabledState (onePreset && ! isOn (presetCurrent));
    }

    if (userCab != nullptr)
        userCab->setToggleState (oneCab, juce::dontSendNotification);
    if (slotSpin != nullptr)
    {
        slotSpin->setVisible (oneCab);
        slotSpin->setEnabledState (oneCab);
    }
    if (cabBankCombo != nullptr)
    {
        cabBankCombo->setEnabled (oneCab);
        cabBankCombo->setVisible (oneCab && cabBankCombo->getNumItems() > 1);
    }

    layoutOptions();

    juce::Component* focus = nullptr;
    if (everything)
        focus = backUpAll.get();
    else if (onePreset)
        focus = isOn (presetCurrent) ? (juce::Component*) presetCurrent.get()
                                     : (presetSpin != nullptr ? &presetSpin->getEditor() : nullptr);
    else if (oneCab)
        focus = slotSpin != nullptr ? &slotSpin->getEditor() : nullptr;
    // JUCE wants a component to be on screen before it takes the focus, so a panel that is not
    // showing is left alone.
    if (focus != nullptr && focus->isShowing())
        focus->grabKeyboardFocus();
}

void TQ5BackupDialog::layoutOptions()
{
    const int h = layout.optionHeight;
    if (backUpAll != nullptr)
        backUpAll->setTopLeftPosition (layout.xRadio, backUpAllY);

    int lowest = layout.yGrid;
    // Missing or hidden toggles take no row. With yGrid 100, pitch 24 and optionHeight 20, four
    // banks land at 100, 124, 148 and 172 and lowest becomes 192; a gap of 12 then puts the
    // divider at 204, the preset row at 216 and the cab row at 240.
    auto column = [&] (int x, std::initializer_list<juce::ToggleButton*> toggles)
    {
        int y = layout.yGrid;
        for (auto* t : toggles)
            if (t != nullptr && t->isVisible())
            {
                t->setTopLeftPosition (x, y);
                lowest = juce::jmax (lowest, t->getBottom());
                y += layout.pitch;
            }
    };
    column (layout.xLeft, { bankA.get(), bankB.get(), bankC.get(), bankD.get() });
    column (layout.xRight, { cabBank.get(), system.get() });

    upperDividerY = -1;
    if (preset != nullptr || userCab != nullptr)
    {
        upperDividerY = lowest + layout.gap;
        int y = lowest + 2 * layout.gap;
        if (preset != nullptr)
        {
            preset->setTopLeftPosition (layout.xRadio, y);
            // The size must be set before placeOnRow, which centres by the control's height.
            if (presetSpin != nullptr)
                presetSpin->setSize (spinWidth, rowControlHeight);
            placeOnRow (presetSpin.get(), layout.xRight, y, h);
            placeOnRow (presetCurrent.get(), presetCurrentX, y, h);
            y += layout.pitch;
        }
        if (userCab != nullptr)
        {
            userCab->setTopLeftPosition (layout.xRadio, y);
            // Goes by the item count and not by visibility, so the slot spin control keeps its x
            // position in every mode.
            const bool bankShown = cabBankCombo != nullptr && cabBankCombo->getNumItems() > 1;
            if (cabBankCombo != nullptr)
            {
                cabBankCombo->setSize (cabBankCombo->getWidth(), rowControlHeight);
                placeOnRow (cabBankCombo.get(), layout.xRight, y, h);
            }
            if (slotSpin != nullptr)
                slotSpin->setSize (spinWidth, rowControlHeight);
            placeOnRow (slotSpin.get(), bankShown ? slotSpinBesideBankX : layout.xRight, y, h);
        }
    }
    repaint();
}

//==============================================================================
void TQ5BackupDialog::buttonClicked (juce::Button* button)
{
    // JUCE has already flipped the toggle by now, so setMode sees the new state of presetCurrent
    // and enables or dims the preset spin control to match.
    if (button == backUpAll.get())
        setMode (true, false, false);
    else if (button == preset.get() || button == presetCurrent.get())
        setMode (false, true, false);
    else if (button == userCab.get())
        setMode (false, false, true);
    handlePanelButton (button);
}

void TQ5BackupDialog::setAllOptions (int state)
{
    // 1 ticks all, -1 inverts and other values clear: with bank A on and bank B off, -1 leaves A
    // off and B on. A disabled cab bank changes too.
    for (auto* t : optionToggles())
        t->setToggleState (state == 1 || (state == -1 && ! t->getToggleState()), juce::dontSendNotification);
    setMode (true, false, false);
}

void TQ5BackupDialog::mouseDown (const juce::MouseEvent& e)
{
    // The press may come from the combo or a component inside it, so its position is converted to
    // the panel's coordinates, which getBounds uses.
    if (cabBankCombo != nullptr && cabBankCombo->getBounds().contains (e.getEventRelativeTo (this).getPosition()))
        setMode (false, false, true);
}

void TQ5BackupDialog::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Only event 0 switches the mode; other events from the spin controls leave it alone.
    if (presetSpin != nullptr && source == presetSpin.get() && presetSpin->lastEvent == 0)
        setMode (false, true, false);
    else if (slotSpin != nullptr && source == slotSpin.get() && slotSpin->lastEvent == 0)
        setMode (false, false, true);
}

//==============================================================================
BackupSelection TQ5BackupDialog::readSelection()
{
    // Only the current mode's fields are written and the others keep their defaults, so ticks left
    // on the six items do not count in the preset and cab modes.
    BackupSelection s;
    if (isOn (backUpAll))
    {
        s.bankA = isOn (bankA);
        s.bankB = isOn (bankB);
        s.bankC = isOn (bankC);
        s.bankD = isOn (bankD);
        s.userCabBank = isOn (cabBank) && userCabSlots > 0;
        s.system = isOn (system);
    }
    else if (isOn (preset))
    {
        if (isOn (presetCurrent))
            s.editBuffer = true;
        else
        {
            s.singlePreset = 1;
            s.presetNumber = presetSpin != nullptr ? presetSpin->getValue() : -1;
        }
    }
    else if (isOn (userCab))
    {
        s.singleCab = 1;
        // Bank and slot share one number: id 2 and slot 5 give 2 * 1024 + 5 = 2053.
        s.cabNumber = (cabBankCombo != nullptr ? cabBankCombo->getSelectedId() : 0) * slotsPerBank
                      + (slotSpin != nullptr ? slotSpin->getValue() : -1);
    }
    return s;
}

bool TQ5BackupDialog::allowPrimary()
{
    const auto s = readSelection();
    // Tests the selection and not the ticks, so a cab bank ticked while the slot count is 0 is no
    // choice.
    if (isOn (backUpAll) && ! (s.bankA || s.bankB || s.bankC || s.bankD || s.system || s.userCabBank))
    {
        refuse ("Select at least one item to back up.");
        return false;
    }
    // A missing spin control counts as out of range, so the checks for null after each refusal are
    // needed.
    auto outOfRange = [] (VYXSpinControl* spin, int value)
    { return spin == nullptr || value < spin->getMinimum() || value > spin->getMaximum(); };
    if (s.singlePreset != 0 && outOfRange (presetSpin.get(), s.presetNumber))
    {
        refuse (juce::String::formatted ("Please enter a valid preset number between %d and %d", presetMinimum,
                                         presetSpin != nullptr ? presetSpin->getMaximum() : presetMaximum));
        if (presetSpin != nullptr)
            presetSpin->getEditor().grabKeyboardFocus();
        return false;
    }
    // Read from the control again because s.cabNumber includes the bank offset, while the limits
    // apply to the slot alone.
    const int slot = slotSpin != nullptr ? slotSpin->getValue() : -1;
    if (s.singleCab != 0 && outOfRange (slotSpin.get(), slot))
    {
        refuse (juce::String::formatted ("Please enter a valid user cab number between %d and %d",
                                         slotSpin != nullptr ? slotSpin->getMinimum() : 1,
                                         slotSpin != nullptr ? slotSpin->getMaximum() : userCabSlots));
        if (slotSpin != nullptr)
            slotSpin->getEditor().grabKeyboardFocus();
        return false;
    }
    return true;
}
