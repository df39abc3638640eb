/*
 * Turns presses, keys and typed text into change codes for an owner, and shows the item or number
 * that gets selected. A press on the value label or the Return key goes through activate to the
 * popup or the label's editor; the choice made there is stored first and then announced through
 * send. Selections run through setSelectedIndex into setDisplayText, which brings the label and
 * the binding's text in line. A nonzero entryMode moves selecting, stepping and requesting from
 * the item list to enteredText and enteredNumber. Set the value label before the items, or the
 * selected text does not reach it.
 */
#include "widgets/VYXPaintedDropDown.h"

#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/FocusFrame.h"
#include "widgets/VYXLabelComponent.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace
{
/** The text read as an integer the way C's atol reads it (leading blanks, a
    sign, digits; 0 when none), limited to the int range instead of
    overflowing. */
int readInteger (const juce::String& text)
{
    // "12 ms" gives 12 and "abc" gives 0. strtoll stops at the long long limits by itself, so the
    // limit below gets a usable number: "99999999999" ends as 2147483647.
    const auto value = std::strtoll (text.toRawUTF8(), nullptr, 10);
    return (int) juce::jlimit ((long long) std::numeric_limits<int>::min(),
                               (long long) std::numeric_limits<int>::max(), value);
}

bool hasArea (const PanelProperties& panel) noexcept
{
    return panel.bounds.getWidth() > 0.0f && panel.bounds.getHeight() > 0.0f;
}

// Looks at direct children only; the first one with exactly this name wins, and null means there
// is none.
const juce::XmlElement* childWidget (const juce::XmlElement& element, const juce::String& name)
{
    for (auto* child : element.getChildWithTagNameIterator ("Widget"))
        if (child->getStringAttribute ("name") == name)
            return child;
    return nullptr;
}
} // namespace

VYXPaintedDropDown::VYXPaintedDropDown()
{
    // Without this the arrow keys would not reach keyPressed, nor a click or Tab focusGained.
    setWantsKeyboardFocus (true);
    setScaleFactor (1.0, false);
}

VYXPaintedDropDown::~VYXPaintedDropDown()
{
    stopTimer();
    // The label is destroyed only after this body, so the listener is taken off while both objects
    // still exist.
    if (valueLabel != nullptr)
        valueLabel->removeListener (this);
}

void VYXPaintedDropDown::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, DropDownProperties& p)
{
    p = DropDownProperties();
    if (element == nullptr)
        return;

    const auto& e = *element;
    if (const auto text = e.getStringAttribute ("bounds"); text.isNotEmpty())
        p.bounds = juce::Rectangle<int>::fromString (text);
    p.accessibilityLabel = e.getStringAttribute ("accessibilityLabel");

    readPanelSkinSettings (childWidget (e, "field"), p.field);
    readPanelSkinSettings (childWidget (e, "fieldDisabled"), p.fieldDisabled);
    ModifierGlyph::readSkinSettings (childWidget (e, "modifier"), p.modifier);

    const struct { const char* name; LabelProperties* record; } labels[] = {
        { "label", &p.label }, { "labelValue", &p.labelValue }, { "labelImage", &p.labelImage },
    };
    // A missing child leaves its record at the defaults set by the reset above.
    for (const auto& label : labels)
        if (const auto* child = childWidget (e, label.name))
            VYXLabelComponent::readSkinSettings (skin, child, *label.record);

    // An element without a picture still adds a null entry, so positions in images match the order
    // of the elements.
    for (auto* image : e.getChildWithTagNameIterator ("LabelImage"))
        p.images.push_back (skin != nullptr ? skin->getDrawable (image->getStringAttribute ("image"), false) : nullptr);
}

// Applies bounds, panels, labels and the accessibility name; the record's modifier, labelImage and
// images are not applied here.
std::unique_ptr<VYXPaintedDropDown> VYXPaintedDropDown::createFromSettings (const DropDownProperties& p)
{
    std::unique_ptr<VYXPaintedDropDown> dropDown (new VYXPaintedDropDown());
    dropDown->setBounds (p.bounds);
    dropDown->setColours (p.field, true);
    dropDown->setColours (p.fieldDisabled, false);
    if (p.label.valid)
        dropDown->setCaptionLabel (p.label);
    if (p.labelValue.valid)
        dropDown->setValueLabel (p.labelValue);
    if (p.accessibilityLabel.isNotEmpty())
        dropDown->setLongName (p.accessibilityLabel);
    return dropDown;
}

//==============================================================================
void VYXPaintedDropDown::setColours (const PanelProperties& panel, bool normal)
{
    (normal ? fieldPanel : disabledFieldPanel) = panel;
    repaint();
}

std::unique_ptr<VYXLabelComponent> VYXPaintedDropDown::makeLabel (const LabelProperties& properties)
{
    auto label = std::make_unique<VYXLabelComponent>();
    VYXLabelComponent::applySettings (*label, properties);
    // The label must not take the focus itself, or the arrow keys would stop stepping through the
    // items.
    label->setWantsKeyboardFocus (false);
    // With true, presses on the label's own children are reported too, which is why mouseDown
    // tests for descendants.
    label->addMouseListener (this, true);
    addAndMakeVisible (*label);
    return label;
}

void VYXPaintedDropDown::setValueLabel (const LabelProperties& properties)
{
    // A replaced label takes its text with it. The new one shows what its properties give until
    // the next selection or setDisplayText call.
    if (valueLabel != nullptr)
        valueLabel->removeListener (this);
    valueLabel.reset();

    valueLabel = makeLabel (properties);
    valueLabel->addListener (this);
    auto& lf = juce::LookAndFeel::getDefaultLookAndFeel();
    valueLabel->setColour (juce::Label::backgroundWhenEditingColourId, lf.findColour (juce::TextEditor::backgroundColourId));
    valueLabel->setColour (juce::Label::textWhenEditingColourId, lf.findColour (juce::TextEditor::textColourId));
    valueLabel->setColour (juce::Label::outlineWhenEditingColourId, lf.findColour (juce::TextEditor::highlightColourId));
}

void VYXPaintedDropDown::setCaptionLabel (const LabelProperties& properties)
{
    captionLabel.reset();
    captionLabel = makeLabel (properties);
    updateLabelText();
}

void VYXPaintedDropDown::setValueLabelText (const juce::String& text)
{
    if (valueLabel != nullptr)
        valueLabel->setText (text, juce::dontSendNotification);
}

void VYXPaintedDropDown::setValueTextColour (juce::Colour colour)
{
    if (valueLabel == nullptr)
        return;
    auto stateColours = valueLabel->getStateColours();
    if (stateColours.normalText == colour)
        return;
    // The setter takes the whole set of state colours, so the other five are passed back
    // unchanged.
    if (stateColours.use)
        valueLabel->setStateColours (colour, stateColours.normalBackground, stateColours.selectedText,
                                     stateColours.selectedBackground, stateColours.mouseOverText,
                                     stateColours.mouseOverBackground);
    else
    {
        valueLabel->setNormalTextColour (colour);
        valueLabel->setColour (juce::Label::textColourId, colour);
    }
}

void VYXPaintedDropDown::setValueInputRestrictions (int maxLength, const juce::String& allowedCharacters)
{
    if (valueLabel != nullptr)
        valueLabel->setInputRestrictions (maxLength, allowedCharacters);
}

void VYXPaintedDropDown::setTooltip (const juce::String& text)
{
    // The tooltip is looked up on the component under the mouse, and the label covers part of the
    // field, so both need the text.
    if (valueLabel != nullptr)
        valueLabel->setTooltip (text);
    juce::SettableTooltipClient::setTooltip (text);
}

void VYXPaintedDropDown::setEntryMode (int mode)
{
    if (mode == entryMode)
        return;
    entryMode = mode;
    // Passing true discards what was typed, so an edit begun in the old mode does not arrive as a
    // request in the new one.
    if (valueLabel != nullptr)
        valueLabel->hideEditor (true);
}

//==============================================================================
void VYXPaintedDropDown::setItems (const std::vector<const DropDownItem*>& list, int index)
{
    // The items are copied, but their image pointers are still borrowed. Null entries are dropped
    // before the index is applied: with A, null, B, index 1 means B.
    clearItems();
    for (const auto* item : list)
        if (item != nullptr)
            items.push_back (std::make_unique<DropDownItem> (*item));
    // Here -1 is a deliberate "no item", while any other index outside the list falls back to the
    // first. With three items, 7 and -2 both become 0.
    if (index != -1 && (index < 0 || index >= getItemCount()))
        index = 0;
    setSelectedIndex (index, false);
}

bool VYXPaintedDropDown::setItemsFromArrays (const juce::StringArray& shortTexts, const juce::StringArray& names,
                                             const std::vector<int>& values, const std::vector<bool>& flags, int index)
{
    clearItems();
    // Names and values must pair up one to one. On a mismatch the list has already been emptied
    // and the displayed text is left alone.
    if ((size_t) names.size() != values.size())
        return false;

    for (int i = 0; i < names.size(); ++i)
    {
        auto item = std::make_unique<DropDownItem>();
        item->name = names[i];
        item->value = values[(size_t) i];
        // Short texts and flags may run out early; the remaining items get an empty text and
        // false.
        item->shortText = i < shortTexts.size() ? shortTexts[i] : juce::String();
        item->flag = (size_t) i < flags.size() && flags[(size_t) i];
        items.push_back (std::move (item));
    }
    if (index != -1 && (index < 0 || index >= getItemCount()))
        index = 0;
    setSelectedIndex (index, false);
    return true;
}

void VYXPaintedDropDown::setNumberedItems (const juce::StringArray& names, int index)
{
    // Short texts 1..n zero-padded to the digits of n, each followed by two blanks.
    const int count = names.size();
    juce::StringArray shortTexts;
    if (count > 0)
    {
        // Each division drops one digit: 120 goes to 12 and then 1, which gives 3 digits and short
        // texts from "001  " to "120  ".
        int digits = 1;
        for (int c = count; c >= 10; c /= 10)
            ++digits;
        for (int i = 0; i < count; ++i)
            shortTexts.add (juce::String (i + 1).paddedLeft ('0', digits) + "  ");
    }
    // The values are the positions themselves, counted from 0, so the item numbered 1 has the
    // value 0.
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back (i);
    setItemsFromArrays (shortTexts, names, values, {}, index);
}

bool VYXPaintedDropDown::addItemIfNew (const juce::String& shortText, const juce::String& name, int value)
{
    // One match is enough to refuse the item, so two items that both lack a short text cannot both
    // be added here. The selection is not touched either way.
    for (const auto& item : items)
        if (item->shortText == shortText || item->name == name || item->value == value)
            return false;
    auto item = std::make_unique<DropDownItem>();
    item->shortText = shortText;
    item->name = name;
    item->value = value;
    items.push_back (std::move (item));
    return true;
}

void VYXPaintedDropDown::clearItems()
{
    // The shown and requested positions keep their numbers; itemAt answers null for them while the
    // list is empty.
    items.clear();
}

const DropDownItem* VYXPaintedDropDown::itemAt (int index) const
{
    // The bounds check for both positions, so -1 simply yields null. The pointer lasts until the
    // list is cleared; adding items does not move existing ones.
    return index >= 0 && index < getItemCount() ? items[(size_t) index].get() : nullptr;
}

const DropDownItem* VYXPaintedDropDown::getItem (int index) const
{
    return itemAt (index);
}

bool VYXPaintedDropDown::getItemValue (int index, int& value) const
{
    const auto* item = itemAt (index);
    if (item == nullptr)
        return false;
    // Written only on success; after false the caller's variable still has its old content.
    value = item->value;
    return true;
}

//==============================================================================
juce::String VYXPaintedDropDown::displayTextOf (const DropDownItem& item) const
{
    // This flag wins when both are set.
    if (shortTextOnly)
        return item.shortText;
    // The trim removes the padding blanks from setNumberedItems: "03  " and "Hall" become "03:
    // Hall".
    if (shortTextAndName)
        return item.shortText.trim() + ": " + item.name;
    return item.name;
}

bool VYXPaintedDropDown::setSelectedIndex (int index, bool commit)
{
    const int previous = shownIndex;
    juce::String text;
    const auto* item = itemAt (index);

    if (item == nullptr)
        shownIndex = -1;
    else
    {
        shownIndex = index;
        text = displayTextOf (*item);
        // The label has only the short text in this mode, so the full name goes into the tooltip.
        if (shortTextOnly)
            setTooltip (item->name);
    }

    // Only an item that is there can be requested: a request for "nothing"
    // would make the owner read 0 and send it on.
    if (commit && item != nullptr)
    {
        // Stored before sending, because the owner may read getRequestedValue while it handles the
        // code.
        requestedIndex = shownIndex;
        send (requestCode);
    }

    // Positions are compared, not items: a new list shown at the same position does not count as a
    // change here.
    if (shownIndex != previous)
        selectionChanged();

    setDisplayText (text);
    return item != nullptr;
}

bool VYXPaintedDropDown::selectValue (int value, bool commit)
{
    // There is no list to search in entry mode. The number is stored as if typed, so
    // getRequestedValue returns it, but no request is sent, whatever commit says.
    if (entryMode != 0)
    {
        const auto text = juce::String (value);
        setDisplayText (text);
        enteredText = text;
        enteredNumber = readInteger (text);
        return true;
    }

    for (int i = 0; i < getItemCount(); ++i)
        if (items[(size_t) i]->value == value)
            return setSelectedIndex (i, commit);

    // An unknown value clears the display instead of leaving an item that no longer applies.
    setSelectedIndex (-1, false);
    return false;
}

void VYXPaintedDropDown::selectItemByName (const juce::String& name)
{
    if (entryMode != 0)
    {
        setDisplayText (name);
        enteredText = name;
        enteredNumber = readInteger (name);
        return;
    }

    int found = -1;
    // Stops at the first exact match. Without one, found stays -1 and the display is cleared.
    for (int i = 0; i < getItemCount() && found < 0; ++i)
        if (items[(size_t) i]->name == name)
            found = i;
    setSelectedIndex (found, false);
}

void VYXPaintedDropDown::setDisplayText (const juce::String& text)
{
    if (! displayTextEnabled)
        return;

    auto shown = text;
    // A disabled drop-down shows its disabled text, if it has one, in place of the item. The
    // caller's text is not kept here, which is why enablementChanged selects again.
    if (! isEnabled() && getDisabledText().isNotEmpty())
        shown = getDisabledText();

    // An open editor is left alone so that the user's typing is not overwritten; the binding's
    // text below is still updated. No notification is sent, so labelTextChanged does not take this
    // for user input.
    if (valueLabel != nullptr && ! valueLabel->isBeingEdited())
        valueLabel->setText (shown, juce::dontSendNotification);

    if (shown != getValueText())
        setValueText (shown);
}

void VYXPaintedDropDown::requestIndex (int index)
{
    requestedIndex = index;
    send (requestCode);
}

void VYXPaintedDropDown::setEnteredText (const juce::String& text, bool notify)
{
    // Only the stored text and number change; the label keeps what it shows.
    enteredText = text;
    enteredNumber = readInteger (text);
    if (notify)
        send (requestCode);
}

int VYXPaintedDropDown::getRequestedValue() const
{
    if (entryMode != 0)
        return enteredNumber;
    const auto* item = itemAt (requestedIndex);
    return item != nullptr ? item->value : 0;
}

int VYXPaintedDropDown::getShownItemValue() const
{
    const auto* item = itemAt (shownIndex);
    return item != nullptr ? item->value : 0;
}

void VYXPaintedDropDown::send (int code)
{
    // The codes sent in this class leave through here, so setSynchronousEvents governs them all.
    broadcastChange (code, synchronousEvents, 0);
}

//==============================================================================
void VYXPaintedDropDown::showPopup()
{
    juce::PopupMenu menu;
    for (int i = 0; i < getItemCount(); ++i)
    {
        const auto& item = *items[(size_t) i];
        juce::PopupMenu::Item entry (item.name);
        // A dismissed menu reports 0, so ids start at 1: the item at position 0 has id 1, and the
        // callback subtracts 1 again.
        entry.itemID = i + 1;
        entry.isEnabled = true;
        entry.isTicked = i == shownIndex;
        // The menu entry owns its picture while the item only borrows one, hence the copy.
        if (item.image != nullptr)
            entry.image = item.image->createCopy();
        menu.addItem (std::move (entry));
    }

    // With nothing shown this is -1 + 1 = 0, which asks for no particular item to be visible.
    auto options = juce::PopupMenu::Options().withItemThatMustBeVisible (shownIndex + 1);
    options = valueLabel != nullptr ? options.withTargetComponent (valueLabel.get()) : options.withMousePosition();

    // Shown without blocking: the owner may delete the drop-down while the
    // menu is open, and the choice then goes nowhere.
    menu.showMenuAsync (options, [safe = juce::Component::SafePointer<VYXPaintedDropDown> (this)] (int id)
                        {
                            if (safe != nullptr && id > 0)
                                safe->requestIndex (id - 1);
                        });
}

void VYXPaintedDropDown::activate()
{
    // The component and the binding each have an enabled state, and both must allow it.
    if (! isEnabled() || ! getEnabledState())
        return;
    if (entryMode == 0)
        showPopup();
    else if (valueLabel != nullptr)
        valueLabel->showEditor();
}

int VYXPaintedDropDown::wrappedIndex (int index) const
{
    // Made for single steps and not a modulo: with five items, 5 gives 0 and -1 gives 4, but 7
    // also gives 0.
    const int count = getItemCount();
    if (count == 0)
        return -1;
    if (index < 0)
        return count - 1;
    if (index >= count)
        return 0;
    return index;
}

void VYXPaintedDropDown::stepForward()
{
    if (! isEnabled())
        return;
    // Only the step code is sent; working out and showing the new number is up to the owner.
    if (entryMode != 0)
        return send (stepChangeCode (false));

    // Forward past the end, or from no item, starts at the first.
    if (const int index = wrappedIndex (shownIndex + 1); index >= 0)
        requestIndex (index);
}

void VYXPaintedDropDown::stepBack()
{
    if (! isEnabled())
        return;
    if (entryMode != 0)
        return send (stepChangeCode (true));

    // From no item this is -2, which wraps to the last item.
    if (const int index = wrappedIndex (shownIndex - 1); index >= 0)
        requestIndex (index);
}

//==============================================================================
void VYXPaintedDropDown::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    // Tested before the source, so a right press on either label counts too and never opens the
    // menu.
    if (e.mods.isRightButtonDown())
    {
        send (factoryFlag && isModifierAttached() ? modifierCode : rightPressCode);
        return;
    }

    auto* source = e.eventComponent;
    // The press may come from a child of the label, such as its open editor, so descendants count
    // as the label.
    const auto within = [source] (juce::Component* label)
    { return label != nullptr && (source == label || label->isParentOf (source)); };

    if (within (valueLabel.get()))
        startTimer (1);   // opens after this press has been handled
    else if (within (captionLabel.get()))
        send (e.getNumberOfClicks() >= 2 ? doublePressCode : pressCode);
}

void VYXPaintedDropDown::timerCallback()
{
    // Timers repeat, so it is stopped first to make this a single shot. activate then checks the
    // enabled states again, as they may have changed since the press.
    stopTimer();
    activate();
}

bool VYXPaintedDropDown::keyPressed (const juce::KeyPress& key)
{
    if (! isEnabled())
        return false;

    if (key.isKeyCode (juce::KeyPress::upKey))
    {
        stepBack();
        return true;
    }
    if (key.isKeyCode (juce::KeyPress::downKey))
    {
        stepForward();
        return true;
    }

    const auto c = key.getTextCharacter();
    const auto code = key.getKeyCode();
    // Character and key code are both tested, in either case. Ctrl+M is not taken, and without an
    // attached modifier the key is passed on.
    if ((c == 'M' || c == 'm' || code == 'M' || code == 'm') && ! key.getModifiers().isCtrlDown())
    {
        if (! isModifierAttached())
            return false;
        send (modifierCode);
        return true;
    }

    // Return opens the menu or editor but is still reported as unused, so parent components see it
    // as well.
    if (key.isKeyCode (juce::KeyPress::returnKey))
        activate();
    return false;
}

void VYXPaintedDropDown::focusGained (FocusChangeType cause)
{
    // Focus given by code sends nothing. The repaint is needed in each case for the focus frame.
    if (cause == focusChangedByMouseClick || cause == focusChangedByTabKey)
        send (pressCode);
    repaint();
}

void VYXPaintedDropDown::labelTextChanged (juce::Label* label)
{
    if (label == nullptr || label != valueLabel.get())
        return;
    // Stored before sending, since the owner reads the number through getRequestedValue in entry
    // mode.
    enteredText = label->getText();
    enteredNumber = readInteger (enteredText);
    send (requestCode);
}

void VYXPaintedDropDown::enablementChanged()
{
    // Re-show what is shown, so that the disabled text comes or goes.
    if (getDisabledText().isNotEmpty())
    {
        // Both ways end in setDisplayText, which picks the disabled or the normal text; neither
        // sends a request.
        if (entryMode != 0)
            setDisplayText (enteredText);
        else
            setSelectedIndex (shownIndex, false);
    }
    if (hasArea (disabledFieldPanel))
        repaint();
}

void VYXPaintedDropDown::paint (juce::Graphics& g)
{
    // Without a disabled panel of its own, a disabled drop-down keeps the normal look.
    paintSkinPanel (g, ! isEnabled() && hasArea (disabledFieldPanel) ? disabledFieldPanel : fieldPanel);
}

void VYXPaintedDropDown::paintOverChildren (juce::Graphics& g)
{
    // Drawn after the children, because the labels would otherwise cover the frame.
    paintFocusFrame (g, *this);
}

std::unique_ptr<juce::AccessibilityHandler> VYXPaintedDropDown::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::comboBox);
}

void VYXPaintedDropDown::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
    // The labels are children: they record the factor and are drawn through
    // this component's transform, never scaled twice.
    for (auto* label : { captionLabel.get(), valueLabel.get() })
        if (label != nullptr)
            label->setScaleFactor (getScaleFactor(), false);
}

//==============================================================================
juce::String VYXPaintedDropDown::getSelectedItemText()
{
    // Gives the full name even when the label shows the short text.
    const auto* item = itemAt (shownIndex);
    return item != nullptr ? item->name : juce::String();
}

void VYXPaintedDropDown::showValue (juce::uint16 v, juce::uint16, const juce::String&)
{
    // Looks the number up as an item value, not a position. Passing false keeps a value that is
    // merely displayed from going back out as a request.
    selectValue ((int) v, false);
}

juce::Component* VYXPaintedDropDown::getEventComponent()
{
    // Null until a caption label has been set.
    return captionLabel.get();
}

void VYXPaintedDropDown::updateLabelText()
{
    // Qualified because juce::Component has a getName as well.
    if (captionLabel != nullptr)
        captionLabel->setText (VYXEffectParam::getName(), juce::dontSendNotification);
}
