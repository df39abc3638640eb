/*
 * Builds a bar-shaped parameter control from skin XML, draws it through its own look-and-feel and
 * reports the user's gestures as change codes. Settings are read into plain structs first;
 * creating the bar from them then builds the label and the slider, which are null until that
 * happens. Incoming values are written to the slider without notification, so they do not come
 * back through the slider listener as user moves. Typed numbers take a separate path: the slider
 * stores the number, tells the bar and keeps its position until a new value is set.
 */
#include "widgets/VYXSliderBar.h"

#include "device/link/framing/LinkUtilities.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/FocusFrame.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/WidgetKeys.h"

#include <cmath>

namespace
{
const char* const editorCharacters = ".-0123456789";
const char* const numberCharacters = "0123456789.-";
constexpr int editorMaxLength = 8;

bool horizontalStyle (juce::Slider::SliderStyle s)
{
    return s == juce::Slider::LinearHorizontal || s == juce::Slider::LinearBar || s == juce::Slider::TwoValueHorizontal
           || s == juce::Slider::ThreeValueHorizontal;
}

// Reads an area in the slider's own coordinates. If either side is not positive, the whole slider
// is used: bounds of (10, 5, 120, 20) give (0, 0, 120, 20), without the offset.
juce::Rectangle<int> innerRectangle (const juce::XmlElement& e, const juce::String& key, juce::Rectangle<int> bounds)
{
    const auto r = skinRectangle (e, key);
    return r.getWidth() > 0 && r.getHeight() > 0 ? r : juce::Rectangle<int> (0, 0, bounds.getWidth(), bounds.getHeight());
}

void readSliderStyle (const SkinManager* skin, const juce::XmlElement& e, SliderBarStyle& s)
{
    // Must come before the two inner areas, which fall back on its size.
    s.bounds = skinRectangle (e, "bounds");
    s.sliderBounds = innerRectangle (e, "boundsSlider", s.bounds);
    s.textBoxBounds = innerRectangle (e, "boundsTextBox", s.bounds);

    const auto colour = [&e] (const char* key) { return parseSkinColour (e.getStringAttribute (key)); };
    s.backgroundColour = colour ("backgroundColour");
    s.trackColour = colour ("trackColour");
    s.borderColour = colour ("borderColour");
    s.textBackgroundColour = colour ("textBackgroundColour");
    s.textColour = colour ("textColour");
    s.textOutlineColour = colour ("textOutlineColour");
    s.textEditBackgroundColour = colour ("textEditBackgroundColour");
    s.textEditColour = colour ("textEditColour");
    s.textEditHighlightColour = colour ("textEditHighlightColour");
    s.textEditHighlightedTextColour = colour ("textEditHighlightedTextColour");
    s.textEditOutlineColour = colour ("textEditOutlineColour");
    s.borderLineThickness = (float) skinDecimal (e, "borderLineThickness", 1.0);
    s.textJustification = skinJustification (e, "textJustify");

    const auto fontName = e.getStringAttribute ("font");
    if (skin != nullptr && fontName.isNotEmpty())
        if (auto typeface = skin->getTypeface (fontName))
            s.font = juce::Font (typeface);

    s.fontHeight = (float) skinDecimal (e, "fontSize", 0.0);
}
} // namespace

//==============================================================================
bool VYXSlider::isTypedNumber (const juce::String& text)
{
    return isValidNumberText (text, true, true);
}

// JUCE calls this for typed text and takes the result as the slider's value, so returning the
// current value keeps the bar still. With the slider at 3.0, typing "7.5" sets enteredValue to
// 7.5, informs the listeners and returns 3.0.
double VYXSlider::getValueFromText (const juce::String& typed)
{
    const auto text = typed.trim();

    if (isTypedNumber (text))
    {
        enteredValue = text.getFloatValue();
        // A listener may cause this slider to be deleted, for example by applying a new style to
        // the bar. The pointer then turns null and the method must leave without touching a
        // member.
        juce::Component::SafePointer<juce::Slider> self (this);
        barListeners.call ([this] (BarListener& l) { l.barTextEntered (*this); });
        if (self == nullptr)
            return 0.0;
    }

    return getValue();
}

//==============================================================================
juce::Rectangle<float> VYXSliderBar::LnF::fillArea (int fillMode, bool horizontal, float x, float y, float w, float h, float pos)
{
    // pos is a pixel coordinate, not a fraction. With x = 10, w = 100 and pos = 35, mode 0 fills
    // the 25 pixels left of pos and mode 1 the 75 pixels right of it.
    if (horizontal)
    {
        if (fillMode == 0)
            return { x, y, pos - x, h };
        if (fillMode == 1)
            return { pos, y, x + w - pos, h };

        // Other modes fill outwards from the centre. A bar without width counts as centred, which
        // avoids dividing by zero.
        const float t = w > 0.0f ? (pos - x) / w : 0.5f;
        const float centre = x + w / 2.0f;
        // This close to the middle the fill would be almost nothing, so a line one pixel wide
        // marks the centre.
        if (std::abs (t - 0.5f) <= 0.01f)
            return { centre, y, 1.0f, h };
        // With the numbers above, t = 0.25 and centre = 60, so the fill runs from 35 to 60; pos =
        // 85 would fill 60 to 85.
        if (t < 0.5f)
            return { x + w * t, y, centre - (x + w * t), h };
        return { centre, y, x + w * t - centre, h };
    }

    // Pixels grow downwards, so mode 0 runs from pos to the bottom edge: y = 0, h = 100 and pos =
    // 30 fill the lower 70 pixels.
    if (fillMode == 0)
        return { x, pos, w, y + h - pos };
    if (fillMode == 1)
        return { x, y, w, pos - y };

    const float t = h > 0.0f ? (pos - y) / h : 0.5f;
    const float centre = y + h / 2.0f;
    if (std::abs (t - 0.5f) <= 0.01f)
        return { x, centre, w, 1.0f };
    if (t < 0.5f)
        return { x, y + h * t, w, centre - (y + h * t) };
    return { x, centre, w, y + h * t - centre };
}

// Paints background, value part and border in that order, so the border stays visible over the
// fill.
void VYXSliderBar::LnF::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                          float, juce::Slider::SliderStyle sliderStyle, juce::Slider& slider)
{
    // A disabled bar fades as its text box does.
    const float alpha = slider.isEnabled() ? 1.0f : 0.5f;
    const auto area = juce::Rectangle<int> (x, y, width, height).toFloat();
    g.setColour (juce::Colour (style.backgroundColour).withMultipliedAlpha (alpha));
    g.fillRect (area);

    g.setColour (juce::Colour (style.trackColour).withMultipliedAlpha (alpha));
    g.fillRect (fillArea (style.fillMode, horizontalStyle (sliderStyle), (float) x, (float) y, (float) width, (float) height, sliderPos));

    g.setColour (juce::Colour (style.borderColour).withMultipliedAlpha (alpha));
    g.drawRect (area, style.borderLineThickness);
}

// The slider calls this when it builds its text box, so style has to be filled in before the
// look-and-feel is attached. Later changes to style do not reach an existing box.
juce::Label* VYXSliderBar::LnF::createSliderTextBox (juce::Slider& s)
{
    auto* box = juce::LookAndFeel_V4::createSliderTextBox (s);
    box->setJustificationType (style.textJustification);
    box->setColour (juce::Label::backgroundColourId, juce::Colour (style.textBackgroundColour));
    box->setColour (juce::Label::textColourId, juce::Colour (style.textColour));
    box->setColour (juce::Label::outlineColourId, juce::Colour (style.textOutlineColour));
    box->setFont (style.font.withHeight (style.fontHeight));
    box->removeListener (this);
    box->addListener (this);
    return box;
}

// Hands JUCE the skin's areas as they are, so the text box size given to setTextBoxStyle does not
// decide the layout.
juce::Slider::SliderLayout VYXSliderBar::LnF::getSliderLayout (juce::Slider&)
{
    juce::Slider::SliderLayout layout;
    layout.sliderBounds = style.sliderBounds;
    layout.textBoxBounds = style.textBoxBounds;
    return layout;
}

void VYXSliderBar::LnF::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    auto outline = label.findColour (juce::Label::outlineColourId);

    // During editing the TextEditor child shows the text, so only the background and an unfaded
    // outline are painted here.
    if (! label.isBeingEdited())
    {
        const float alpha = label.isEnabled() ? 1.0f : 0.5f;
        const auto font = getLabelFont (label);
        const auto textArea = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
        const int lines = juce::jmax (1, (int) ((float) textArea.getHeight() / font.getHeight()));
        const auto textColour = label.findColour (juce::Label::textColourId);

        g.setFont (font);
        // A contrasting copy, one pixel left and one down, is drawn first so that the real text
        // lies over its shadow.
        g.setColour (textColour.contrasting (1.0f).withMultipliedAlpha (alpha));
        g.drawFittedText (label.getText(), textArea.translated (-1, 1), label.getJustificationType(), lines,
                          label.getMinimumHorizontalScale());
        g.setColour (textColour.withMultipliedAlpha (alpha));
        g.drawFittedText (label.getText(), textArea, label.getJustificationType(), lines, label.getMinimumHorizontalScale());
        outline = outline.withMultipliedAlpha (alpha);
    }

    g.setColour (outline);
    g.drawRect (label.getLocalBounds());
}

void VYXSliderBar::LnF::editorShown (juce::Label*, juce::TextEditor& editor)
{
    editor.setInputRestrictions (editorMaxLength, editorCharacters);
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (style.textEditBackgroundColour));
    editor.setColour (juce::TextEditor::textColourId, juce::Colour (style.textEditColour));
    editor.setColour (juce::TextEditor::highlightColourId, juce::Colour (style.textEditHighlightColour));
    editor.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (style.textEditHighlightedTextColour));
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (style.textEditOutlineColour));

    // Offers the bare number for editing: "12.5 dB" becomes "12.5". A text without any of the
    // number characters, such as "Off", is left alone.
    if (unitsText.isNotEmpty())
    {
        const auto text = editor.getText();
        const auto number = text.retainCharacters (numberCharacters);
        if (number.isNotEmpty() && number != text)
        {
            editor.setText (number, false);
            editor.selectAll();
        }
    }
}

//==============================================================================
VYXSliderBar::VYXSliderBar()
{
    // Starting colours for the text box editor. The skin's colours, set on the editor itself in
    // editorShown, win over these; the focused outline and the shadow are not set there.
    lookAndFeel.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colour (0xffffffff));
    lookAndFeel.setColour (juce::Label::textWhenEditingColourId, juce::Colour (0xff000000));
    lookAndFeel.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xffffffff));
    lookAndFeel.setColour (juce::TextEditor::textColourId, juce::Colour (0xff000000));
    lookAndFeel.setColour (juce::TextEditor::highlightColourId, juce::Colour (0xff000000));
    lookAndFeel.setColour (juce::TextEditor::outlineColourId, juce::Colour (0));
    lookAndFeel.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0xffffffff));
    lookAndFeel.setColour (juce::TextEditor::shadowColourId, juce::Colour (0));
    setWantsKeyboardFocus (true);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
}

VYXSliderBar::~VYXSliderBar()
{
    // The slider refers to lookAndFeel, a member of this bar, so it is detached and destroyed
    // while that object still exists.
    if (slider != nullptr)
        slider->setLookAndFeel (nullptr);
    slider.reset();
    label.reset();
}

void VYXSliderBar::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, SliderBarProperties& properties)
{
    properties = SliderBarProperties();
    if (skin == nullptr || element == nullptr)
        return;

    properties.bounds = skinRectangle (*element, "bounds");

    // Children are matched by name in whatever order they appear, and unknown names are skipped. A
    // missing child leaves its part at the defaults.
    for (auto* child : element->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = child->getStringAttribute ("name");
        if (name == "label")
            VYXLabelComponent::readSkinSettings (skin, child, properties.label);
        else if (name == "modifier")
            ModifierGlyph::readSkinSettings (child, properties.modifier);
        else if (name == "slider")
            readSliderStyle (skin, *child, properties.slider);
    }
}

std::unique_ptr<VYXSliderBar> VYXSliderBar::createFromSettings (const SliderBarProperties& properties)
{
    std::unique_ptr<VYXSliderBar> bar (new VYXSliderBar());
    bar->setBounds (properties.bounds);
    bar->setLabelSettings (properties.label);
    bar->setModifierGlyphSettings (properties.modifier);
    bar->applySliderStyle (properties.slider);
    return bar;
}

void VYXSliderBar::setLabelSettings (const LabelProperties& labelProperties)
{
    settings.label = labelProperties;

    if (label != nullptr)
    {
        removeChildComponent (label.get());
        label.reset();
    }

    label = std::make_unique<VYXLabelComponent>();
    VYXLabelComponent::applySettings (*label, settings.label);
    label->setText (VYXEffectParam::getName(), juce::dontSendNotification);
    // Clicks on the name pass through to the bar and reach mouseDown.
    label->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label.get());
}

void VYXSliderBar::setModifierGlyphSettings (const ModifierGlyph& glyph)
{
    settings.modifier = glyph;
    repaint();
}

// Rebuilds the slider, because the text box takes its colours and font at creation. The new one
// starts with JUCE's default range and value, no display text and the wheel enabled, so setValue
// and, where wanted, disableScrollWheel belong after this call.
void VYXSliderBar::applySliderStyle (const SliderBarStyle& style)
{
    settings.slider = style;

    if (slider != nullptr)
    {
        slider->setLookAndFeel (nullptr);
        removeChildComponent (slider.get());
        slider.reset();
    }

    slider = std::make_unique<VYXSlider>();
    addAndMakeVisible (slider.get());
    slider->addListener (this);
    slider->addBarListener (this);

    slider->setBounds (style.bounds);
    slider->setSliderStyle (juce::Slider::LinearBar);
    slider->setTextBoxStyle (juce::Slider::TextBoxLeft, false, 60, 18);
    slider->setNumDecimalPlacesToDisplay (4);
    // With true, presses on the slider's children, such as the text box, also reach the bar's
    // mouseDown.
    slider->addMouseListener (this, true);

    // Filled in before setLookAndFeel, which makes the slider create its text box from this style.
    lookAndFeel.style = style;
    if (&slider->getLookAndFeel() != &lookAndFeel)
        slider->setLookAndFeel (&lookAndFeel);
}

void VYXSliderBar::setFillMode (int mode)
{
    if (mode == settings.slider.fillMode)
        return;
    // The mode is kept twice: getFillMode reads the settings, drawing reads the look-and-feel's
    // copy. Both have to change together.
    settings.slider.fillMode = mode;
    lookAndFeel.style.fillMode = mode;
    repaint();
    if (slider != nullptr)
        slider->repaint();
}

void VYXSliderBar::setValue (float position, const juce::String& valueText)
{
    // A negative index means no thumb is being dragged. During a drag the user's position wins; an
    // incoming value would pull the bar away from the mouse.
    if (slider != nullptr && slider->getThumbBeingDragged() < 0)
    {
        setNormalisedValue (position);
    }
    setValueText (valueText);
}

void VYXSliderBar::setValueText (const juce::String& valueText)
{
    // After enableDisabledMarker the text also switches the bar on and off: "(none)" disables it,
    // "3.2" or an empty text enables it.
    if (disableOnMarker)
    {
        const bool shouldBeEnabled = valueText.isEmpty() || (int) valueText[0] != markerChar;

        // Acts on a change of state only. A second marked text would otherwise store the disabled
        // tooltip as the saved one and lose the original.
        if (shouldBeEnabled != isEnabled())
        {
            const auto tooltip = shouldBeEnabled ? savedTooltip : disabledTooltip;
            if (! shouldBeEnabled)
                savedTooltip = getTooltip();
            setTooltip (tooltip);
            if (slider != nullptr)
                slider->setTooltip (tooltip);
            setEnabled (shouldBeEnabled);
        }
    }

    if (slider != nullptr)
    {
        // updateText fetches the text through getTextFromValue, which returns displayText, so the
        // order matters.
        slider->displayText = valueText;
        slider->updateText();
    }
}

// Clamps, then maps 0 to 1 onto the slider's range: 0.25 on a range of 0 to 10 sets 2.5. Without
// notification sliderValueChanged does not run, so nothing is broadcast and getLastNormalisedValue
// keeps its value.
void VYXSliderBar::setNormalisedValue (float position)
{
    if (slider != nullptr)
    {
        const double minimum = slider->getMinimum(), maximum = slider->getMaximum();
        slider->setValue (minimum + (maximum - minimum) * juce::jlimit (0.0f, 1.0f, position), juce::dontSendNotification);
    }
    updateAccessibleTitle();
}

float VYXSliderBar::getNormalisedValue() const
{
    if (slider == nullptr)
        return 0.0f;
    const double span = slider->getMaximum() - slider->getMinimum();
    return span > 0.0 ? (float) ((slider->getValue() - slider->getMinimum()) / span) : 0.0f;
}

void VYXSliderBar::enableDisabledMarker()
{
    disableOnMarker = true;
    markerChar = '(';
}

void VYXSliderBar::disableScrollWheel()
{
    if (slider != nullptr)
        slider->setScrollWheelEnabled (false);
}

//==============================================================================
void VYXSliderBar::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    // A right press asks for the modifier editor if factoryFlag is set and a modifier is attached,
    // otherwise for the context menu. A double click sends CHANGE_FROM_READOUT for its first press
    // and CHANGE_RESET for the second.
    if (e.mods.isRightButtonDown())
        broadcastChange (factoryFlag && isModifierAttached() ? CHANGE_EDIT_MODIFIER : CHANGE_CONTEXT_MENU, false, 0);
    else
        broadcastChange (e.getNumberOfClicks() >= 2 ? CHANGE_RESET : CHANGE_FROM_READOUT, false, 0);
}

void VYXSliderBar::paint (juce::Graphics& g)
{
    if (isModifierAttached())
        ModifierGlyph::paint (g, settings.modifier, isModifierEnabled());
}

void VYXSliderBar::paintOverChildren (juce::Graphics& g)
{
    // The true argument includes focus held by a child, so the frame stays while the text editor
    // is open.
    if (hasKeyboardFocus (true))
        paintFocusFrame (g, *this);
}

bool VYXSliderBar::keyPressed (const juce::KeyPress& key)
{
    if (! isEnabled())
        return false;

    const auto code = key.getKeyCode();

    if (code == juce::KeyPress::returnKey)
    {
        if (slider != nullptr)
            slider->showTextBox();
        return false;
    }

    // Arrow keys send a step request and leave the slider where it is; it moves when setValue
    // brings the new value.
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey)
    {
        broadcastChange (stepChangeCode (true), false, 0);
        return true;
    }

    if (code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey)
    {
        broadcastChange (stepChangeCode (false), false, 0);
        return true;
    }

    if (isModifierRequestKey (key) && isModifierAttached())
    {
        broadcastChange (CHANGE_EDIT_MODIFIER, false, 0);
        return true;
    }

    return false;
}

void VYXSliderBar::focusGained (FocusChangeType cause)
{
    repaint();
    if (isUserFocusCause (cause))
        broadcastChange (CHANGE_FROM_READOUT, false, 0);
}

std::unique_ptr<juce::AccessibilityHandler> VYXSliderBar::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::slider, juce::AccessibilityActions());
}

void VYXSliderBar::sliderValueChanged (juce::Slider*)
{
    // Stored before the broadcast, so that receivers read the new position.
    normalisedValue = getNormalisedValue();
    broadcastChange (CHANGE_KNOB_VALUE, false, 0);
}

void VYXSliderBar::barTextEntered (VYXSlider&)
{
    broadcastChange (CHANGE_TYPED_VALUE, false, 0);
}

juce::uint16 VYXSliderBar::getValue()
{
    if (slider == nullptr)
        return 0;
    // Full scale is 65534: 1.0 gives 65534 and 0.5 gives 32767. The result is rounded, not cut
    // off.
    return (juce::uint16) (int) std::nearbyint (getNormalisedValue() * 65534.0f);
}

void VYXSliderBar::updateLabelText()
{
    if (label != nullptr)
        label->setText (VYXEffectParam::getName(), juce::dontSendNotification);
}
