/*
 * Shows a block's link state in two labels over a painted field and turns clicks, Return and focus
 * changes into a stored action with an index. The labels forward their mouse events here, where
 * the value label opens the menu and the title label reports an activation. A menu id packs action
 * and index into one integer, which is split again when the menu closes and stored before
 * listeners are notified. A listener then reads the pair back and can have it translated into a
 * request. The displayed link changes only through updateLabel, not through a menu choice.
 */
#include "grid/globalblock/GlobalBlockCtrl.h"

#include "skin/SkinAttributes.h"
#include "widgets/FocusFrame.h"
#include "widgets/VYXLabelComponent.h"

GlobalBlockCtrl::GlobalBlockCtrl()
{
    enabled.fill (true);
    setWantsKeyboardFocus (true);
}

// Defined here because the header only forward-declares the label class, and deleting the labels
// needs the complete type.
GlobalBlockCtrl::~GlobalBlockCtrl()
{
    titleLabel.reset();
    valueLabel.reset();
}

void GlobalBlockCtrl::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element,
                                        GlobalBlockCtrlSettings& settings)
{
    if (skin == nullptr || element == nullptr)
        return;

    // Starts from defaults so that nothing from an earlier read survives when a child element is
    // absent. The early return above, in contrast, leaves the caller's settings untouched.
    settings = {};

    if (element->getStringAttribute ("bounds").isNotEmpty())
        settings.bounds = skinRectangle (*element, "bounds");

    for (auto* w : element->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = w->getStringAttribute ("name");

        if (name == "label")
            VYXLabelComponent::readSkinSettings (skin, w, settings.titleLabel);
        else if (name == "labelValue")
            VYXLabelComponent::readSkinSettings (skin, w, settings.valueLabel);
        else if (name == "field")
            readPanelSkinSettings (w, settings.fieldStyle);
    }
}

std::unique_ptr<GlobalBlockCtrl> GlobalBlockCtrl::create (const GlobalBlockCtrlSettings& settings)
{
    auto control = std::make_unique<GlobalBlockCtrl>();
    control->setBounds (settings.bounds);
    control->setFieldStyle (settings.fieldStyle);
    control->setTitleLabel (settings.titleLabel);
    control->setValueLabel (settings.valueLabel);
    return control;
}

std::unique_ptr<VYXLabelComponent> GlobalBlockCtrl::makeLabel (const LabelProperties& properties)
{
    auto label = std::make_unique<VYXLabelComponent>();
    VYXLabelComponent::applySettings (*label, properties);
    // Clicks land on the label, not on this control, so mouseDown would not hear of them without
    // this registration.
    label->addMouseListener (this, true);
    label->setVisible (true);
    addAndMakeVisible (*label);
    return label;
}

void GlobalBlockCtrl::replaceLabel (std::unique_ptr<VYXLabelComponent>& slot, const LabelProperties& properties)
{
    // The old label is detached before it is destroyed. On the first call the slot is empty and
    // this step is skipped.
    if (slot != nullptr)
    {
        slot->removeMouseListener (this);
        removeChildComponent (slot.get());
        slot.reset();
    }

    slot = makeLabel (properties);
}

void GlobalBlockCtrl::setTitleLabel (const LabelProperties& properties) { replaceLabel (titleLabel, properties); }

void GlobalBlockCtrl::setValueLabel (const LabelProperties& properties)
{
    replaceLabel (valueLabel, properties);
    // The cursor belongs to the label object, so it is set again after each replacement.
    valueLabel->setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void GlobalBlockCtrl::setFieldStyle (const PanelProperties& style)
{
    fieldStyle = style;
    repaint();
}

// An id of 0 clears the text but keeps the linked number. A later updateLabel writes text again
// whatever the block id is, so the order of the two calls matters.
void GlobalBlockCtrl::setBlockId (juce::uint16 id)
{
    blockId = id;

    if (id == 0 && valueLabel != nullptr)
        valueLabel->setText ({}, juce::dontSendNotification);
}

// The number is stored even without a value label, because the menu's Unlink item depends on it.
// For example, 3 shows "Linked to: G3" and selects the label, while 0 shows "(Unlinked)" and
// deselects it.
void GlobalBlockCtrl::updateLabel (juce::uint16 number)
{
    linked = number;

    if (valueLabel == nullptr)
        return;

    valueLabel->setText (number != 0 ? linkedText (number) : juce::String (unlinkedText), juce::dontSendNotification);
    valueLabel->setSelected (number != 0);
}

// An index outside 0..7 is ignored. The flag is read when a menu is built, so a menu already open
// does not change.
void GlobalBlockCtrl::setGlobalBlockEnabled (int index, bool on)
{
    if (index >= 0 && index < globalBlockCount)
        enabled[(size_t) index] = on;
}

bool GlobalBlockCtrl::isGlobalBlockEnabled (int index) const noexcept
{
    return index >= 0 && index < globalBlockCount && enabled[(size_t) index];
}

// A new pair overwrites the previous one. Change messages are asynchronous and coalesce, so after
// two quick calls a listener may see just the later pair. The lock is released before the message
// is posted.
void GlobalBlockCtrl::setPendingAction (int action, juce::uint8 index)
{
    {
        const juce::ScopedLock sl (pendingLock);
        pendingAction = action;
        pendingIndex = index;
    }

    // Without listeners the message reaches no one.
    if (action != none)
        sendChangeMessage();
}

void GlobalBlockCtrl::getPendingAction (int& action, juce::uint8& index) const
{
    const juce::ScopedLock sl (pendingLock);
    action = pendingAction;
    index = pendingIndex;
}

juce::String GlobalBlockCtrl::formatGlobalNumber (int index)
{
    return index >= 0 && index < globalBlockCount ? juce::String (index + 1) : juce::String();
}

juce::PopupMenu GlobalBlockCtrl::buildLinkMenu() const
{
    const auto subMenu = [this] (int actionId, bool gated)
    {
        juce::PopupMenu menu;
        // The low 16 bits hold the action and the bits above them the index: "Load" for the third
        // block is (2 << 16) + 2 = 131074. Actions start at 1, so no id equals 0, the result of a
        // dismissed menu.
        for (int i = 0; i < globalBlockCount; ++i)
            menu.addItem ((i << 16) + actionId, formatGlobalNumber (i), ! gated || enabled[(size_t) i]);
        return menu;
    };

    juce::PopupMenu menu;
    // Linking is offered for all eight blocks; the two submenus that load are limited to the
    // enabled ones.
    menu.addSubMenu ("Link", subMenu (link, false));
    menu.addSeparator();
    menu.addSubMenu ("Link-to and Load-from", subMenu (linkAndLoad, true));
    menu.addSeparator();
    menu.addSubMenu ("Load", subMenu (load, true));
    menu.addSeparator();
    menu.addItem (((int) linked << 16) + unlink, "Unlink", linked != 0);
    return menu;
}

void GlobalBlockCtrl::handleMenuResult (int result)
{
    if (result == 0)
    {
        repaint();
        return;
    }

    // Undoes the packing of buildLinkMenu: 131074 gives action 2 and index 2. For Unlink the index
    // is the current link number.
    setPendingAction (result & 0xFFFF, (juce::uint8) ((juce::uint32) result >> 16));
}

void GlobalBlockCtrl::showLinkMenu()
{
    auto options = juce::PopupMenu::Options().withTargetComponent (valueLabel != nullptr ? (juce::Component*) valueLabel.get()
                                                                                          : (juce::Component*) this);
    // The menu outlives this call, and the control may be deleted while it is open. The safe
    // pointer then becomes null and the result is dropped.
    buildLinkMenu().showMenuAsync (options, [safe = juce::Component::SafePointer<GlobalBlockCtrl> (this)] (int result)
    {
        if (safe != nullptr)
            safe->handleMenuResult (result);
    });
}

// Indices count from 0 and the request's parameter from 1, which leaves 0 free to mean unlink.
// Link and load on index 2 gives parameter 3 and value 2; activated gives a request with send
// false.
GlobalBlockCtrl::LinkRequest GlobalBlockCtrl::linkRequestFor (int action, int index)
{
    switch (action)
    {
        case link:        return { true, index + 1, 0 };
        case load:        return { true, index + 1, 1 };
        case linkAndLoad: return { true, index + 1, 2 };
        case unlink:      return { true, 0, 0 };
        default:          return {};
    }
}

//==============================================================================
bool GlobalBlockCtrl::acceptsUserInput() const
{
    // Input is ignored while the control is hidden or another component is modal.
    return isShowing() && ! isCurrentlyBlockedByAnotherModalComponent();
}

void GlobalBlockCtrl::paint (juce::Graphics& g)
{
    paintSkinPanel (g, fieldStyle);
}

void GlobalBlockCtrl::paintOverChildren (juce::Graphics& g)
{
    paintFocusFrame (g, *this);
}

void GlobalBlockCtrl::mouseDown (const juce::MouseEvent& e)
{
    if (! acceptsUserInput())
        return;

    // A click on the bare field matches neither label and does nothing here, though it can still
    // give the control the focus.
    if (valueLabel != nullptr && e.eventComponent == valueLabel.get())
        showLinkMenu();
    else if (titleLabel != nullptr && e.eventComponent == titleLabel.get())
        setPendingAction (activated, 0);
}

bool GlobalBlockCtrl::keyPressed (const juce::KeyPress& key)
{
    if (acceptsUserInput() && key.getKeyCode() == juce::KeyPress::returnKey)
    {
        showLinkMenu();
        return true;
    }

    return false;
}

void GlobalBlockCtrl::focusGained (FocusChangeType cause)
{
    // Focus that arrives by click or Tab counts as an activation; focus set directly by code only
    // repaints the frame.
    if (cause == focusChangedByMouseClick || cause == focusChangedByTabKey)
        setPendingAction (activated, 0);

    repaint();
}

void GlobalBlockCtrl::focusLost (FocusChangeType)
{
    repaint();
}

void GlobalBlockCtrl::applyScaleFactor (bool apply)
{
    // The control's own factor is applied first, since the labels are then handed the value
    // getScaleFactor returns.
    applyScaleFactorTo (*this, apply);

    for (auto* label : { titleLabel.get(), valueLabel.get() })
        if (label != nullptr)
            label->setScaleFactor (getScaleFactor(), false);
}
