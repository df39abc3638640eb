/*
 * Lays drop-downs out from skin records and opens either a menu or a shared picker for their
 * items. In the parameter drop-down, open first lets the listener refill the items, then converts
 * them to picker rows and registers itself as the picker's change listener. The answer comes back
 * through changeListenerCallback, which turns it into an index request or a broadcast code. The
 * pickerOpen flag marks the drop-down that opened the picker, so closePicker does nothing for the
 * others. The picker is held by weak reference and may vanish at any time.
 */
#include "controls/QvDropDownCtrl.h"

#include "widgets/VYXLabelComponent.h"

//==============================================================================
DropDownCtrl::DropDownCtrl() = default;

DropDownCtrl::~DropDownCtrl() = default;

void DropDownCtrl::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, DropDownProperties& p)
{
    // The toolkit's reader knows every part of a drop-down template; an
    // element without a skin is read only for its reset.
    if (skin == nullptr)
    {
        p = DropDownProperties();
        return;
    }
    VYXPaintedDropDown::readSkinSettings (skin, element, p);
}

void DropDownCtrl::layOut (const DropDownProperties& p)
{
    // The record has to be stored before the glyph is placed, because setModifierGlyph reads the
    // field's bounds from it. Labels are made only for the parts the template marks as valid.
    properties = p;
    setBounds (p.bounds);
    setColours (p.field, true);
    setColours (p.fieldDisabled, false);
    if (p.label.valid)
        setCaptionLabel (p.label);
    if (p.labelValue.valid)
        setValueLabel (p.labelValue);
    if (p.labelImage.valid)
        setImageLabel (p.labelImage);
    setModifierGlyph (p.modifier);
}

std::unique_ptr<DropDownCtrl> DropDownCtrl::createFromSettings (const DropDownProperties& p)
{
    std::unique_ptr<DropDownCtrl> dropDown (new DropDownCtrl());
    dropDown->layOut (p);
    if (p.accessibilityLabel.isNotEmpty())
        dropDown->setLongName (p.accessibilityLabel);
    return dropDown;
}

void DropDownCtrl::setImageLabel (const LabelProperties& p)
{
    // Calling this again replaces the label, and the picture it held goes with it until setImage
    // runs again.
    imageLabel.reset();
    imageLabel = std::make_unique<VYXLabelComponent>();
    VYXLabelComponent::applySettings (*imageLabel, p);
    // Clicks on the picture should land on the drop-down beneath it.
    imageLabel->setInterceptsMouseClicks (false, false);
    imageLabel->addMouseListener (this, true);
    addAndMakeVisible (*imageLabel);
}

void DropDownCtrl::setModifierGlyph (const ModifierGlyph& g)
{
    glyph = g;
    // For a field at 10, 20 of size 100 by 24 and a glyph of 8 by 8, x is 10 + 50 - 4 = 56 and y
    // is 20 + 24 - 4 = 40, so half of the glyph hangs below the field. A position with only one
    // zero coordinate is kept as given.
    if (glyph.bounds.getX() == 0.0f && glyph.bounds.getY() == 0.0f)
    {
        const auto& f = properties.field.bounds;
        glyph.bounds.setPosition (f.getX() + f.getWidth() * 0.5f - glyph.bounds.getWidth() * 0.5f,
                                  f.getY() + f.getHeight() - glyph.bounds.getHeight() * 0.5f);
    }
    repaint();
}

void DropDownCtrl::setImage (const juce::Drawable* drawable, juce::Rectangle<int> placement)
{
    if (imageLabel == nullptr)
        return;
    imageLabel->setBackgroundDrawable (drawable, placement); // the label keeps its own copy
    imageLabel->repaint();
}

const juce::Drawable* DropDownCtrl::getShownImage() const
{
    return imageLabel != nullptr ? imageLabel->getBackgroundDrawable() : nullptr;
}

void DropDownCtrl::selectionChanged()
{
    VYXPaintedDropDown::selectionChanged();
    if (imageLabel == nullptr)
        return;
    // The pictures are indexed by the item's value, not its position: an
    // empty entry keeps the places of those after it, a negative value shows
    // none, and a value past the list keeps what is shown.
    const int v = getShownItemValue();
    // With three images, values 0 to 2 select one, -1 clears the picture and 3 changes nothing.
    const auto count = (int) properties.images.size();
    if (v < 0)
        setImage (nullptr, {});
    else if (v < count)
        setImage (properties.images[(size_t) v], { 0, 0, imageLabel->getWidth(), imageLabel->getHeight() });
}

void DropDownCtrl::modifierEnabledChanged()
{
    VYXPaintedDropDown::modifierEnabledChanged();
    repaint();
}

void DropDownCtrl::modifierAttachedChanged()
{
    VYXPaintedDropDown::modifierAttachedChanged();
    repaint();
}

void DropDownCtrl::paint (juce::Graphics& g)
{
    const auto& disabled = properties.fieldDisabled;
    // A template without a disabled look leaves those bounds empty, and the normal field is then
    // painted in both states. The glyph comes after the panel so that it lies on top.
    const bool useDisabled = disabled.bounds.getWidth() > 0 && disabled.bounds.getHeight() > 0 && ! isEnabled();
    paintSkinPanel (g, useDisabled ? disabled : properties.field);
    if (isModifierAttached())
        ModifierGlyph::paint (g, glyph, isModifierEnabled());
}

//==============================================================================
QvDropDownCtrl::QvDropDownCtrl() = default;

QvDropDownCtrl::~QvDropDownCtrl()
{
    // The picker may outlive this object and holds a plain pointer to it as listener; hiding the
    // picker drops that pointer.
    closePicker();
}

std::unique_ptr<QvDropDownCtrl> QvDropDownCtrl::createFromSettings (const DropDownProperties& p)
{
    std::unique_ptr<QvDropDownCtrl> dropDown (new QvDropDownCtrl());
    dropDown->layOut (p);
    return dropDown;
}

void QvDropDownCtrl::setPickerAndItems (PickerWindow* newPicker, const std::vector<const DropDownItem*>& list, int index)
{
    // This must come before the swap: closePicker works on the stored picker, so the old one would
    // otherwise stay open with this drop-down as its listener.
    closePicker();
    picker = newPicker;
    setItems (list, index);
}

void QvDropDownCtrl::setPickerAndItemsFromArrays (PickerWindow* newPicker, const juce::StringArray& shortTexts,
                                                  const juce::StringArray& names, const juce::Array<int>& values,
                                                  const juce::Array<int>& extras, int index)
{
    // As in setPickerAndItems, the old picker is closed while it is still the stored one.
    closePicker();
    picker = newPicker;
    std::vector<int> v (values.begin(), values.end());
    std::vector<bool> flags;
    juce::ignoreUnused (extras);
    setItemsFromArrays (shortTexts, names, v, flags, index);
}

void QvDropDownCtrl::setPickerColourAssignment (bool use, int set) noexcept
{
    useColourAssignment = use;
    colourSet = set;
}

bool QvDropDownCtrl::closePicker()
{
    if (! pickerOpen)
        return false;
    // The flag is cleared before the calls below, so a nested closePicker triggered by hiding or
    // by the focus change returns at once.
    pickerOpen = false;
    if (picker != nullptr)
        picker->hidePicker();
    // A component that is not on screen cannot take the keyboard focus.
    if (isShowing())
        grabKeyboardFocus();
    return true;
}

juce::String QvDropDownCtrl::heading() const
{
    auto text = getLongName().isNotEmpty() ? getLongName() : VYXEffectParam::getName();
    // The replacement works character by character, so both strings need the same length.
    // "Filter\nType" becomes "Filter Type" and fits a one-line title.
    return text.replaceCharacters ("\r\n", "  ").trim();
}

void QvDropDownCtrl::showPopup()
{
    // No mouse or key event is passed in, so the Shift state is read from the keyboard at this
    // moment.
    open (juce::ModifierKeys::getCurrentModifiersRealtime().isShiftDown());
}

void QvDropDownCtrl::open (bool shiftHeld)
{
    if (! isEnabled())
        return;
    // The listener may refill the list, so it has to run before the item count is looked at.
    if (listener != nullptr)
        listener->dropDownAboutToShow (this);

    // At the default threshold of 40, 39 items open the menu and 40 the picker. Shift forces the
    // picker for shorter lists, but without a picker the menu opens regardless.
    if (picker == nullptr || (getItemCount() < pickerThreshold && ! shiftHeld))
    {
        showMenu();
        return;
    }

    std::vector<SLC_ITEM> listItems;
    for (int i = 0; i < getItemCount(); ++i)
    {
        const auto* item = getItem (i);
        // Empty entries get no row, but the id keeps the original position: items 0, empty, 2
        // become two rows with ids 0 and 2, so a pick still maps back correctly.
        if (item == nullptr)
            continue;
        SLC_ITEM l;
        l.text = item->shortText;
        l.textJustification = juce::Justification::centred;
        l.subText = item->name.trim();
        l.id = i;
        l.ownerValue = item->extraNumber;
        l.ownerFlag = item->flag;
        if (item->image != nullptr)
        {
            l.setIcon (item->image);
            l.showIcon = true;
        }
        // The subclass hook runs last, so it can override what was filled in above.
        decoratePickerItem (*item, l);
        listItems.push_back (std::move (l));
    }

    picker->setAutoColumnWidths (autoColumnWidths);
    picker->showPicker (this, listItems, {}, getShownIndex(), false, {});
    if (const auto title = heading(); title.isNotEmpty())
        picker->setListTitle (title);
    // Hiding a picker can reset its title, Manage button and marker, as PlainListPicker does, so
    // they are set anew at each opening.
    picker->setManageButtonVisible (showManageButton);
    picker->setCurrentMarkerVisible (showCurrentMarker);
    picker->setRefreshButtonVisible (false);
    picker->setButtonsEnabled (pickerButtonsEnabled);

    PickerSetup setup;
    if (getPickerSetup (setup))
        picker->setPickerSetup (setup);
    picker->setColourAssignment (useColourAssignment, colourSet);
    pickerOpen = true;
}

void QvDropDownCtrl::decoratePickerItem (const DropDownItem&, SLC_ITEM&) {}

bool QvDropDownCtrl::getPickerSetup (PickerSetup&)
{
    return false;
}

void QvDropDownCtrl::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // A message may arrive after this drop-down has closed the picker, or from another
    // broadcaster; neither is an answer to it.
    if (picker == nullptr || source != static_cast<juce::ChangeBroadcaster*> (picker.get()) || ! pickerOpen)
        return;

    int picked = 0;
    const int event = picker->getPickedValue (picked);

    switch (event)
    {
        case PickerWindow::dismissed:
            // The picker is closed before the broadcast, so receivers already find isPickerOpen
            // false.
            closePicker();
            broadcastChange (pickerDismissedCode, false, 0);
            break;
        case PickerWindow::chosen:
        {
            // The pin is read before the request goes out, because hidePicker can reset it and the
            // request may run code that closes the picker.
            const bool pinned = picker->isPinned();
            // The picker hands back the item's id, which is its position in
            // this drop-down's list, whatever order the picker showed.
            if (juce::isPositiveAndBelow (picked, getItemCount()))
                requestIndex (picked);
            // A pinned picker stays open for further choices. An id beyond the present list,
            // possible if the items were replaced meanwhile, requests nothing but still closes an
            // unpinned picker.
            if (! pinned)
                closePicker();
            break;
        }
        case PickerWindow::manage:
            closePicker();
            broadcastChange (manageCode, false, 1);
            break;
        default:
            break;
    }
}

void QvDropDownCtrl::visibilityChanged()
{
    VYXPaintedDropDown::visibilityChanged();
    // This runs on showing as well as hiding; with no picker open it has no effect.
    closePicker();
}
