/*
 * Shows a number in a text field between a minus and a plus button, and lets the user type it or
 * step it. The field's text is itself the current number: clicks, held buttons and keys all end in
 * increment or decrement, which read the text and write it back through setValue. The control
 * starts inactive, with transparent overlays above its parts; a click on one activates the control
 * and acts on the part beneath. Change listeners are told through report, with code 0 for that
 * activating click and 1 for Return or Escape, while a plain step calls no report.
 */
#include "widgets/VYXSpinControl.h"

#include "platform/Clock.h"
#include "skin/SkinManager.h"

namespace
{
// The minus sign, not the hyphen.
const juce::String minusSign = juce::String::fromUTF8 ("\xe2\x88\x92");

// Any missing link, from the skin down to the typeface, leaves the default font in place, so
// callers get a usable font even with a null skin. The height is set last and applies in both
// cases.
juce::Font fontFromSection (const SkinManager* skin, const char* key, float height)
{
    juce::Font font;

    if (skin != nullptr)
        if (auto* document = skin->getSkinXml())
            if (auto* fonts = document->getChildByName ("FontsSkin"))
                if (auto typeface = skin->getTypeface (fonts->getStringAttribute (key)))
                    font = juce::Font (typeface);

    font.setHeight (height);
    return font;
}
} // namespace

//==============================================================================
VYXSpinButton::VYXSpinButton (const juce::String& name, const juce::String& labelText, bool roundedLeft,
                              const juce::Font& labelFont)
    : juce::Button (name), label (labelText), roundedOnTheLeft (roundedLeft), font (labelFont)
{
    // Each press steps once, on the press itself; holding repeats.
    setTriggeredOnMouseDown (true);
}

VYXSpinButton::~VYXSpinButton() = default;

void VYXSpinButton::buttonStateChanged()
{
    const auto down = getState() == buttonDown;

    // The held flag reacts to the change alone, so further state callbacks during one press do not
    // restart the first delay.
    if (down && ! held)
    {
        held = true;
        nextRepeatAt = platform::getMillisecondCounter() + firstRepeatMs;
        startTimer (10);
    }
    else if (! down && held)
    {
        held = false;
        stopTimer();
    }
}

void VYXSpinButton::pollRepeat()
{
    if (! held)
        return;

    // Time since the due moment, wrap-safe: a step is due once it is not negative.
    if ((juce::int32) (platform::getMillisecondCounter() - nextRepeatAt) < 0)
        return;

    // Counts on from the due moment, not from now, so late polls do not add up. If repeatMs were
    // 50, a step due at 1000 but polled at 1007 would put the next at 1050. After a stall, missed
    // steps are made up one per call.
    nextRepeatAt += repeatMs;

    if (onRepeat)
        onRepeat();
}

void VYXSpinButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto area = getLocalBounds().toFloat();
    juce::Path shape;
    // Rounds the two outer corners only; the side facing the number stays square.
    shape.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), 3.0f, 3.0f,
                               roundedOnTheLeft, ! roundedOnTheLeft, roundedOnTheLeft, ! roundedOnTheLeft);
    g.setColour (juce::Colour (down ? 0xff191919 : highlighted ? 0xff555555 : 0xff444444));
    g.fillPath (shape);
    g.setColour (juce::Colour (down ? 0xff09ad71 : 0xffe6e6e6));
    g.setFont (font);
    g.drawText (label, getLocalBounds(), juce::Justification::centred, false);
}

//==============================================================================
VYXSpinControl::VYXSpinControl (const SkinManager* skin, int minimumValue, int maximumValue, int intervalValue,
                                int initial, const juce::String& allowed)
    : regularFont (fontFromSection (skin, "regular", 15.2f)),
      mediumFont (fontFromSection (skin, "medium", 17.6f)),
      incrementButton ("Increment Button", "+", false, mediumFont),
      decrementButton ("Decrement Button", minusSign, true, mediumFont),
      editor ("Spin Control Text Editor"),
      editorOverlay ("Spin Control Text Editor Overlay"),
      incrementOverlay ("Spin Control Increment Button Overlay"),
      decrementOverlay ("Spin Control Decrement Button Overlay"),
      minimum (minimumValue), maximum (maximumValue), interval (intervalValue), initialValue (initial),
      rememberedValue (initial), allowedCharacters (allowed)
{
    editor.setMultiLine (false);
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff0c0c0c));
    editor.setColour (juce::TextEditor::textColourId, juce::Colour (0xffffffff));
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00000000));
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0x00000000));
    editor.setColour (juce::TextEditor::shadowColourId, juce::Colour (0x00000000));
    editor.setColour (juce::TextEditor::highlightColourId, juce::Colour (0xff444444));
    editor.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xffffffff));
    editor.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xffffffff));
    editor.setFont (regularFont);
    editor.setBorder ({});
    editor.setIndents (0, 0);
    editor.setJustification (juce::Justification::centred);
    editor.setSelectAllWhenFocused (true);
    // The -1 sets no length limit, and the true hands ownership of the filter to the editor. The
    // filter looks at characters, not at the range.
    editor.setInputFilter (new juce::TextEditor::LengthAndCharacterRestriction (-1, allowedCharacters), true);
    editor.addListener (this);
    // A key listener is asked before the editor handles the key itself, which lets the stepping
    // keys work while the field has the focus.
    editor.addKeyListener (this);
    addAndMakeVisible (editor);
    editor.setBounds (24, 0, editorWidth, 26);
    setValue (initialValue);

    for (auto* button : { &decrementButton, &incrementButton })
    {
        button->setWantsKeyboardFocus (false);
        button->addListener (this);
        button->addKeyListener (this);
        addAndMakeVisible (*button);
    }

    decrementButton.setBounds (0, 0, 24, 26);
    incrementButton.setBounds (68, 0, 24, 26);
    // The first step of a press arrives through buttonClicked; these callbacks supply the later
    // ones while the button is held.
    decrementButton.onRepeat = [this] { decrement(); };
    incrementButton.onRepeat = [this] { increment(); };

    // Same rectangles as the parts below, which tile the 92 pixels as 0 to 24, 24 to 68 and 68 to
    // 92. Being added last puts the overlays on top, where they receive the clicks.
    const struct { juce::Label* overlay; juce::Rectangle<int> bounds; } overlays[] = {
        { &editorOverlay, { 24, 0, 44, 26 } },
        { &incrementOverlay, { 68, 0, 24, 26 } },
        { &decrementOverlay, { 0, 0, 24, 26 } },
    };

    for (const auto& o : overlays)
    {
        o.overlay->setColour (juce::Label::backgroundColourId, juce::Colour (0x00000000));
        o.overlay->addMouseListener (this, false);
        addAndMakeVisible (*o.overlay);
        o.overlay->setBounds (o.bounds);
    }

    setSize (92, 26);
    // Must follow setValue above: it takes rememberedValue from the text in the field.
    setEnabledState (false);
}

VYXSpinControl::~VYXSpinControl()
{
    editor.removeKeyListener (this);
    editor.removeListener (this);
}

// An empty field gives -1, the same result as a typed -1. The number is not held to the range.
int VYXSpinControl::getValue() const
{
    const auto text = editor.getText();
    return text.isEmpty() ? -1 : text.getIntValue();
}

void VYXSpinControl::setValue (int value)
{
    // A digitCount of -1 pads to the width of maximum, 0 turns padding off, and a positive count
    // is used as it is. With maximum 127, 5 becomes "005". Longer numbers are not cut, negative
    // ones are not padded, and nothing is clamped.
    auto text = juce::String (value);
    const auto digits = digitCount == -1 ? juce::String (maximum).length() : digitCount;

    if (digits > 0 && value >= 0)
        text = text.paddedLeft ('0', digits);

    editor.setText (text, false);
}

void VYXSpinControl::setDigitWidth (int digits)
{
    digitCount = digits;

    // Rewrites the number in the new width. An empty field is left alone, as getValue's -1 would
    // otherwise appear as text.
    if (editor.getText().isNotEmpty())
        setValue (getValue());
}

// Also resets minimum and interval to 1. With automatic width, going from 99 to 128 turns "07"
// into "007". A shown number above the new maximum stays until it is changed.
void VYXSpinControl::setMaximum (int newMaximum)
{
    minimum = 1;
    maximum = newMaximum;
    interval = 1;

    if (digitCount != 0)
        setDigitWidth (digitCount);
}

void VYXSpinControl::setEnabledState (bool enabled)
{
    const auto text = editor.getText();

    for (juce::Component* child : { (juce::Component*) &editor, (juce::Component*) &incrementButton,
                                    (juce::Component*) &decrementButton })
        child->setEnabled (enabled);

    for (auto* overlay : { &editorOverlay, &incrementOverlay, &decrementOverlay })
        overlay->setVisible (! enabled);

    setAlpha (enabled ? 1.0f : inactiveAlpha);

    if (! enabled)
    {
        // An inactive control does not stay blank: if the user cleared the field, the last
        // remembered number returns, clamped because the range may have changed since. A
        // remembered 9 with a maximum now of 4 comes back as 4.
        if (text.isEmpty())
        {
            rememberedValue = juce::jlimit (minimum, maximum, rememberedValue);
            setValue (rememberedValue);
        }
        else
        {
            rememberedValue = text.getIntValue();
        }
    }
}

void VYXSpinControl::increment()
{
    const auto text = editor.getText();
    // An empty field counts as one below minimum, so the first step lands on minimum. At maximum
    // the number stays put and does not wrap.
    const auto number = text.isEmpty() ? minimum - 1 : text.getIntValue();

    if (number < maximum)
        setValue (number + 1);
}

void VYXSpinControl::decrement()
{
    const auto text = editor.getText();
    // Mirrors increment: empty counts as one above minimum, so this step also lands on minimum.
    const auto number = text.isEmpty() ? minimum + 1 : text.getIntValue();

    if (number > minimum)
        setValue (number - 1);
}

void VYXSpinControl::report (int event)
{
    // Set before the message goes out, because delivery is asynchronous. Reports made before
    // delivery merge into one callback, which sees the latest code.
    lastEvent = event;
    sendChangeMessage();
}

void VYXSpinControl::mouseDown (const juce::MouseEvent& e)
{
    auto* source = e.eventComponent;

    if (source != &editorOverlay && source != &incrementOverlay && source != &decrementOverlay)
        return;

    // Has to come before the focus request, since a disabled editor cannot take the keyboard
    // focus.
    setEnabledState (true);

    if (source == &editorOverlay)
        editor.grabKeyboardFocus();
    else if (source == &incrementOverlay)
        increment();
    else
        decrement();

    report (0);
}

bool VYXSpinControl::keyPressed (const juce::KeyPress& key)
{
    return keyPressed (key, this);
}

bool VYXSpinControl::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto code = key.getKeyCode();
    const auto character = key.getTextCharacter();

    // The character test catches a plus typed on the main keys, whose key code depends on the
    // keyboard layout; the keypad has its own code.
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::numberPadAdd || character == '+')
    {
        increment();
        return true;
    }

    if (code == juce::KeyPress::downKey || code == juce::KeyPress::numberPadSubtract || character == '-')
    {
        decrement();
        return true;
    }

    // Unhandled keys, such as digits, go on to the focused component.
    return false;
}

void VYXSpinControl::textEditorReturnKeyPressed (juce::TextEditor&)
{
    report (1);
}

// Escape does not bring back the earlier text; listeners get the same code as for Return.
void VYXSpinControl::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    report (1);
}

void VYXSpinControl::buttonClicked (juce::Button* button)
{
    if (button == &incrementButton)
        increment();
    else if (button == &decrementButton)
        decrement();
}
