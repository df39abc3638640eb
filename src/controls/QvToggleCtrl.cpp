/*
 * Joins an image button and a caption into one on/off control that reports what the user does as
 * change codes. The button holds the state: its clicks arrive in buttonClicked, while presses on
 * the caption and right presses arrive in mouseDown, because the toggle listens to the mouse
 * events of both children. Values shown from outside set the button without notification, so they
 * are not reported back as user changes. Changes of state, name or modifier each rebuild the
 * accessible title.
 */
#include "controls/QvToggleCtrl.h"

#include "controls/TemplateReading.h"

using TemplateReading::childWidget;

int rightPressCodeOf (const VYXEffectParam& binding)
{
    return binding.isModifierAttached() ? VYXEffectParam::CHANGE_EDIT_MODIFIER : VYXEffectParam::CHANGE_CONTEXT_MENU;
}

QvToggleCtrl::QvToggleCtrl()
{
    setWantsKeyboardFocus (true);
}

QvToggleCtrl::~QvToggleCtrl()
{
    // The button is a member and still exists while this body runs, so the listener can be taken
    // off here.
    if (button != nullptr)
        button->removeListener (this);
}

void QvToggleCtrl::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, ToggleProperties& p)
{
    // The fields are reset before the null test, so a missing element leaves a blank record and
    // not the values of an earlier reading.
    p.bounds = {};
    p.hasButton = false;
    p.button = DrawableButtonProperties();
    p.label = LabelProperties();
    p.modifier = ModifierGlyph();
    if (element == nullptr)
        return;
    if (const auto text = element->getStringAttribute ("bounds"); text.isNotEmpty())
        p.bounds = juce::Rectangle<int>::fromString (text);
    if (const auto* svg = childWidget (*element, "svgButton"))
    {
        VYXDrawableButton::readSkinSettings (skin, svg, p.button);
        p.hasButton = true;
    }
    if (const auto* label = childWidget (*element, "label"))
        VYXLabelComponent::readSkinSettings (skin, label, p.label);
    ModifierGlyph::readSkinSettings (childWidget (*element, "modifier"), p.modifier);
}

std::unique_ptr<QvToggleCtrl> QvToggleCtrl::createFromSettings (const ToggleProperties& p)
{
    auto toggle = std::make_unique<QvToggleCtrl>();
    toggle->setBounds (p.bounds);

    if (p.hasButton)
        if (auto owned = VYXDrawableButton::createFromSettings (p.button))
        {
            auto* made = owned.get();
            // Ownership moves to the toggle first; the raw pointer stays valid for the wiring
            // below.
            toggle->button = std::move (owned);
            // The button leaves right presses alone; the toggle hears them through the mouse
            // listener added below and picks their code in mouseDown.
            made->setAcceptRightButton (false);
            // The button flips its state before it calls its listeners, so buttonClicked already
            // reads the new state.
            made->setClickingTogglesState (true);
            // Keyboard focus belongs to the toggle itself, whose keyPressed handles Return and M.
            made->setWantsKeyboardFocus (false);
            made->setColour (juce::DrawableButton::backgroundColourId, juce::Colours::transparentBlack);
            made->setColour (juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentBlack);
            made->addListener (toggle.get());
            made->addMouseListener (toggle.get(), false);
            toggle->addAndMakeVisible (made);
        }

    toggle->label = std::make_unique<VYXLabelComponent>();
    VYXLabelComponent::applySettings (*toggle->label, p.label);
    toggle->label->setWantsKeyboardFocus (false);
    // The true includes components nested in the caption, which matches the isParentOf test in
    // mouseDown.
    toggle->label->addMouseListener (toggle.get(), true);
    toggle->addAndMakeVisible (*toggle->label);

    toggle->glyph = p.modifier;
    toggle->repaint();
    return toggle;
}

void QvToggleCtrl::setToggleState (bool on)
{
    if (button != nullptr)
        button->setToggleState (on, juce::dontSendNotification);
    updateTitle();
}

bool QvToggleCtrl::getToggleState() const
{
    // Without a button the toggle reads as off, whatever setToggleState was given.
    return button != nullptr && button->getToggleState();
}

void QvToggleCtrl::setTooltip (const juce::String& text)
{
    if (button != nullptr)
        button->setTooltip (text);
}

void QvToggleCtrl::updateTitle()
{
    // A parameter "Drive\nMode" that is on, with an enabled modifier, gives "Drive Mode: On,
    // Modifier Enabled".
    auto title = VYXEffectParam::getName().replaceCharacters ("\r\n", "  ") + ": " + (getToggleState() ? "On" : "Off");
    if (isModifierAttached())
        title << ", " << (isModifierEnabled() ? "Modifier Enabled" : "Modifier Disabled");
    setTitle (title);
}

void QvToggleCtrl::showValue (juce::uint16 v, juce::uint16, const juce::String&)
{
    setToggleState (v != 0);
}

void QvToggleCtrl::enabledChanged()
{
    if (button != nullptr && button->getEnabledState() != getEnabledState())
        button->setEnabledState (getEnabledState());
}

void QvToggleCtrl::updateLabelText()
{
    if (label != nullptr)
        label->setText (VYXEffectParam::getName(), juce::dontSendNotification);
    updateTitle();
}

bool QvToggleCtrl::acceptsPresses() const
{
    // The first test is the component's enablement, the second the parameter's; both must hold.
    return isEnabled() && getEnabledState();
}

void QvToggleCtrl::buttonClicked (juce::Button* b)
{
    if (b == button.get())
    {
        updateTitle();
        broadcastChange (CHANGE_VALUE, false, 0);
    }
}

void QvToggleCtrl::mouseDown (const juce::MouseEvent& e)
{
    if (! acceptsPresses())
        return;
    if (e.mods.isRightButtonDown())
    {
        broadcastChange (rightPressCodeOf (*this), false, 0);
        return;
    }
    // A press on the button matches neither test and is left to buttonClicked. The first press of
    // a double click counts 1, so a double press sends CHANGE_FROM_READOUT and then CHANGE_RESET.
    if (label != nullptr && (e.eventComponent == label.get() || label->isParentOf (e.eventComponent)))
        broadcastChange (e.getNumberOfClicks() > 1 ? CHANGE_RESET : CHANGE_FROM_READOUT, false, 0);
}

bool QvToggleCtrl::keyPressed (const juce::KeyPress& key)
{
    if (! isEnabled())
        return false;
    if (key.getKeyCode() == juce::KeyPress::returnKey)
    {
        // triggerClick posts the click, so buttonClicked runs later from the message loop and not
        // inside this call.
        if (button != nullptr)
            button->triggerClick();
        return false;
    }
    const auto c = key.getTextCharacter();
    if ((c == 'm' || c == 'M') && ! key.getModifiers().isCtrlDown() && isModifierAttached())
    {
        broadcastChange (CHANGE_EDIT_MODIFIER, false, 0);
        return true;
    }
    return false;
}

void QvToggleCtrl::focusGained (FocusChangeType cause)
{
    // Focus moved directly by code sends nothing; a click or Tab does.
    if (cause == focusChangedByMouseClick || cause == focusChangedByTabKey)
        broadcastChange (CHANGE_FROM_READOUT, false, 0);
    repaint();
}

void QvToggleCtrl::enablementChanged()
{
    // The two display scale values serve as opacities here, the first for the enabled look.
    setAlpha (isEnabled() ? getDisplayScale1() : getDisplayScale2());
}

void QvToggleCtrl::paint (juce::Graphics& g)
{
    if (isModifierAttached())
        ModifierGlyph::paint (g, glyph, isModifierEnabled());
}

std::unique_ptr<juce::AccessibilityHandler> QvToggleCtrl::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::toggleButton);
}
