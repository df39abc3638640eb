#include "widgets/TolmFxReadout.h"

#include "device/link/framing/LinkUtilities.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"

#include <sstream>

namespace
{
constexpr const char* numberCharacters = "0123456789.-";

juce::Colour withAlphaTimes (juce::Colour colour, float factor)
{
    return colour.withAlpha ((juce::uint8) juce::jlimit (0, 255, juce::roundToInt ((float) colour.getAlpha() * factor)));
}

/** The units codes whose table name the readout accepts as a name. */
constexpr int unitsCodes[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 14 };
constexpr int samplesUnits = 14;
} // namespace

/** The host of the in-place editor. Its editor tells the readout when Return
    closes it, so that only Return commits an unchanged text. */
class TolmFxReadout::EditorLabel : public juce::Label
{
public:
    explicit EditorLabel (TolmFxReadout& o) : owner (o) {}

private:
    struct Editor : public juce::TextEditor
    {
        explicit Editor (TolmFxReadout& o) : owner (o) {}

        bool keyPressed (const juce::KeyPress& key) override
        {
            if (key.getKeyCode() == juce::KeyPress::returnKey)
                owner.returnKeyClosing = true;
            return juce::TextEditor::keyPressed (key);
        }

        TolmFxReadout& owner;
    };

    juce::TextEditor* createEditorComponent() override
    {
        auto* editor = new Editor (owner);
        editor->applyFontToAllText (getLookAndFeel().getLabelFont (*this));
        copyAllExplicitColoursTo (*editor);
        editor->setJustification (getJustificationType());
        return editor;
    }

    TolmFxReadout& owner;
};

//==============================================================================
juce::String ReadoutProperties::printableAscii()
{
    juce::String text;
    for (char c = ' '; c <= '~'; ++c)
        text += juce::String::charToString ((juce::juce_wchar) c);
    return text;
}

TolmFxReadout::TolmFxReadout (int x, int y, int width, int height, const juce::String& componentName,
                              const juce::Image& image, const juce::Font* givenFont, float fontHeight,
                              juce::Colour colour, juce::Justification j, juce::Rectangle<int> rect)
    : textColour (colour), textColourOver (colour), justification (j)
{
    juce::Component::setName (componentName);

    if (givenFont != nullptr)
        font = *givenFont;
    font.setHeight (juce::jlimit (0.1f, 10000.0f, fontHeight));

    backgroundImage = image;
    backgroundImageBounds = { 0, 0, image.getWidth(), image.getHeight() };
    if (width == 0)
        width = image.getWidth();
    if (height == 0)
        height = image.getHeight();

    textRect = rect;
    if (textRect.getWidth() == 0 || textRect.getHeight() == 0)
        textRect.setSize (width, height);

    editorLabel = std::make_unique<EditorLabel> (*this);
    editorBounds = { 0, 0, width, height };
    editorLabel->setBounds (editorBounds);
    editorLabel->addListener (this);
    editorLabel->setFont (font);
    editorLabel->setJustificationType (justification);
    editorLabel->setBorderSize (juce::BorderSize<int> (0));
    addChildComponent (*editorLabel);

    setBounds (x, y, width, height);
}

TolmFxReadout::~TolmFxReadout()
{
    hideTextEditor();
    editorLabel->removeListener (this);
    editorLabel.reset();
}

void TolmFxReadout::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, ReadoutProperties& p)
{
    p = ReadoutProperties();

    if (skin == nullptr || element == nullptr)
        return;

    const auto& e = *element;
    p.bounds = juce::Rectangle<int>::fromString (e.getStringAttribute ("bounds"));
    p.backgroundColor = parseSkinColour (e.getStringAttribute ("backgroundColor"));
    p.strokeWidth = (float) e.getDoubleAttribute ("strokeWidth");
    p.strokeColor = parseSkinColour (e.getStringAttribute ("strokeColor"));
    p.strokeColorFocus = e.getStringAttribute ("strokeColorFocus").isNotEmpty()
                             ? parseSkinColour (e.getStringAttribute ("strokeColorFocus"))
                             : p.strokeColor;
    p.textRect = juce::Rectangle<int>::fromString (e.getStringAttribute ("textRect"));

    if (const auto name = e.getStringAttribute ("font"); name.isNotEmpty())
        if (auto typeface = skin->getTypeface (name))
            p.font = juce::Font (typeface);

    p.fontSize = (float) e.getDoubleAttribute ("fontSize");
    p.fontColor = parseSkinColour (e.getStringAttribute ("fontColor"));
    p.textJustify = juce::Justification (parseJustification (e.getStringAttribute ("textJustify")));
    p.minHorzScaling = (float) e.getDoubleAttribute ("minHorzScaling", 1.0);
    p.toolTip = e.getStringAttribute ("toolTip");
    p.accessibilityLabel = e.getStringAttribute ("accessibilityLabel");
    p.useAlpha = e.getBoolAttribute ("useAlpha");
    p.alpha = (float) e.getDoubleAttribute ("alpha", 1.0);
    p.useCharMask = e.getBoolAttribute ("useCharMask");
    p.charMaskIndex = e.getIntAttribute ("charMaskIndex");
    p.charMaskAlpha = (float) e.getDoubleAttribute ("charMaskAlpha", 1.0);
    p.editable = e.getBoolAttribute ("editable", true);

    if (const auto limit = e.getStringAttribute ("input_restrictions_length"); limit.isNotEmpty())
    {
        p.hasInputLengthLimit = true;
        p.inputLengthLimit = limit.getIntValue();
    }
}

std::unique_ptr<TolmFxReadout> TolmFxReadout::createFromSettings (const ReadoutProperties& p)
{
    std::unique_ptr<TolmFxReadout> readout (new TolmFxReadout (p.bounds.getX(), p.bounds.getY(), p.bounds.getWidth(),
                                                               p.bounds.getHeight(), {}, {}, &p.font, p.fontSize,
                                                               juce::Colour (p.fontColor), p.textJustify, p.textRect));
    readout->setBackgroundColour (juce::Colour (p.backgroundColor));
    readout->setTextColours (juce::Colour (p.fontColor), juce::Colour (p.fontColor));
    readout->setStroke (p.strokeWidth, juce::Colour (p.strokeColor), juce::Colour (p.strokeColorFocus));
    readout->setMinimumHorizontalScale (p.minHorzScaling);

    if (p.useAlpha)
    {
        readout->setUseDisabledAlpha (true);
        readout->setDisabledAlpha (p.alpha);
    }

    readout->setCharMask (p.useCharMask, p.charMaskIndex, p.charMaskAlpha);

    if (p.toolTip.isNotEmpty())
        readout->setTooltip (p.toolTip);

    readout->setEditable (p.editable);

    if (p.hasInputLengthLimit)
        readout->setInputRestrictions (p.inputLengthLimit, p.allowedCharacters);

    readout->setLongName (p.accessibilityLabel);
    return readout;
}

void TolmFxReadout::readEditorColours (const juce::XmlElement* element)
{
    if (element == nullptr)
        return;

    const struct { const char* key; int id; } keys[] = {
        { "editBackgroundColor", juce::TextEditor::backgroundColourId },
        { "editTextColor", juce::TextEditor::textColourId },
        { "editHighlightColor", juce::TextEditor::highlightColourId },
        { "editHighlightedTextColor", juce::TextEditor::highlightedTextColourId },
        { "editCaretColor", juce::CaretComponent::caretColourId },
    };

    for (const auto& k : keys)
        if (const auto value = element->getStringAttribute (k.key); value.isNotEmpty())
            setColour (k.id, juce::Colour (parseSkinColour (value)));

    if (const auto text = element->getStringAttribute ("placeholderText"); text.isNotEmpty())
        setPlaceholder (text, juce::Colour (parseSkinColour (element->getStringAttribute ("placeholderColor", "ff999999"))));
}

//==============================================================================
void TolmFxReadout::setDisplayText (const juce::String& text)
{
    if (isEditing())
        return;

    auto shown = text;
    const auto& units = getUnitsText();

    if (shown.isNotEmpty() && units.isNotEmpty())
    {
        if (getUnitsCode() == samplesUnits)
            shown = shown.replace (units, {}).trim();
        else if (! shown.endsWith (units))
            shown << " " << units;
    }

    VYXEffectParam::setName (shown);
}

void TolmFxReadout::setBackgroundColour (juce::Colour colour)
{
    if (colour == backgroundColour)
        return;
    backgroundColour = colour;
    repaint();
}

void TolmFxReadout::setTextColours (juce::Colour normal, juce::Colour over)
{
    textColour = normal;
    textColourOver = over;
    repaint();
}

void TolmFxReadout::setStroke (float width, juce::Colour colour, juce::Colour colourOver)
{
    strokeWidth = width;
    strokeColour = colour;
    strokeColourOver = colourOver;
    repaint();
}

void TolmFxReadout::setUseCharMask (bool use)
{
    if (use == useCharMask)
        return;
    useCharMask = use;
    repaint();
}

void TolmFxReadout::setCharMask (bool use, int index, float alpha)
{
    useCharMask = use;
    charMaskIndex = index;
    charMaskAlpha = alpha;
}

void TolmFxReadout::setUseDisabledAlpha (bool use)
{
    if (use == useDisabledAlpha)
        return;
    useDisabledAlpha = use;
    repaint();
}

void TolmFxReadout::setDisabledAlpha (float alpha)
{
    if (alpha == disabledAlpha)
        return;
    disabledAlpha = alpha;
    repaint();
}

void TolmFxReadout::setMinimumHorizontalScale (float scale)
{
    if (scale == minHorizontalScale)
        return;
    minHorizontalScale = scale;
    repaint();
}

void TolmFxReadout::setTextRect (juce::Rectangle<int> rect)
{
    textRect = rect;
    repaint();
}

void TolmFxReadout::setEditorBounds (juce::Rectangle<int> bounds)
{
    editorBounds = bounds;
    editorLabel->setBounds (bounds);
}

void TolmFxReadout::setOverlayImage (const juce::Image& image, juce::Rectangle<int> bounds)
{
    overlayImage = image;
    overlayBounds = bounds;
    repaint();
}

void TolmFxReadout::setPlaceholder (const juce::String& text, juce::Colour colour)
{
    placeholderText = text;
    placeholderColour = colour;
    repaint();
}

//==============================================================================
bool TolmFxReadout::isEditing() const
{
    return editorLabel != nullptr && editorLabel->isBeingEdited();
}

juce::TextEditor* TolmFxReadout::getCurrentTextEditor() const
{
    return editorLabel != nullptr ? editorLabel->getCurrentTextEditor() : nullptr;
}

void TolmFxReadout::showTextEditor()
{
    if (editorLabel == nullptr || editorLabel->isVisible())
        return;

    returnKeyClosing = false;
    editorLabel->setText (editableTextOf (getDisplayText().trimStart()), juce::dontSendNotification);
    editorLabel->setVisible (true);
    editorLabel->showEditor();
}

void TolmFxReadout::hideTextEditor()
{
    if (editorLabel != nullptr)
        editorLabel->hideEditor (true);
}

void TolmFxReadout::editorShown (juce::Label*, juce::TextEditor& editor)
{
    // Without edit colours of its own the editor takes the field's: the
    // number is typed where it is shown, never into a white box.
    const auto fieldColour = [this] (int id, juce::Colour own) {
        if (isColourSpecified (id))
            return findColour (id);
        return own.isTransparent() ? getLookAndFeel().findColour (id) : own;
    };
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0x00000000));
    editor.setColour (juce::TextEditor::textColourId, fieldColour (juce::TextEditor::textColourId, textColour));
    editor.applyColourToAllText (editor.findColour (juce::TextEditor::textColourId));
    editor.setColour (juce::TextEditor::backgroundColourId, fieldColour (juce::TextEditor::backgroundColourId, backgroundColour));

    for (auto id : { (int) juce::TextEditor::highlightColourId, (int) juce::TextEditor::highlightedTextColourId,
                     (int) juce::CaretComponent::caretColourId })
        if (isColourSpecified (id))
            editor.setColour (id, findColour (id));

    if (placeholderText.isNotEmpty())
        editor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));

    editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00000000));
    editor.setBorder (juce::BorderSize<int> (0));
    editor.setInputRestrictions (maxInputLength, allowedCharacters);
    editor.addListener (this);
    textAtEditStart = editor.getText();
}

void TolmFxReadout::editorHidden (juce::Label*, juce::TextEditor& editor)
{
    editor.removeListener (this);
    editorLabel->setVisible (false);

    if (hideAfterEdit)
        setVisible (false);

    // The label reports changed texts itself. An unchanged one is committed
    // only when Return closed the editor: a cancel must not send back the
    // opening text, which is rounded and without its units.
    const auto byReturn = std::exchange (returnKeyClosing, false);

    if (editor.getText() == textAtEditStart && byReturn)
        commit (editor.getText());

    if (placeholderText.isNotEmpty())
        repaint();
}

void TolmFxReadout::textEditorTextChanged (juce::TextEditor&)
{
    if (placeholderText.isNotEmpty())
        repaint();
}

void TolmFxReadout::labelTextChanged (juce::Label* label)
{
    if (label == editorLabel.get())
        commit (label->getText());
}

void TolmFxReadout::commit (juce::String text)
{
    if (! validateEnteredText (text))
        return;

    enteredText = text;
    setDisplayText (text);
    broadcastChange (committedCode, false, 0);
}

void TolmFxReadout::setInputRestrictions (int maxLength, const juce::String& characters)
{
    maxInputLength = maxLength;
    allowedCharacters = characters;

    if (auto* editor = getCurrentTextEditor())
        editor->setInputRestrictions (maxInputLength, allowedCharacters);
}

void TolmFxReadout::setNumericInput (bool decimalPoint, bool sign, bool clamp, float minimum, float maximum)
{
    numericInput = true;
    allowDecimalPoint = decimalPoint;
    allowSign = sign;
    clampInput = clamp;
    minValue = minimum;
    maxValue = maximum;
}

void TolmFxReadout::setEditable (bool flag) { editable = flag; }
void TolmFxReadout::setHideAfterEdit (bool flag) { hideAfterEdit = flag; }
void TolmFxReadout::setStripUnits (bool flag) { stripUnits = flag; }

void TolmFxReadout::setUnitsText (const juce::String& units)
{
    for (auto code : unitsCodes)
    {
        if (units == paramUnitsText (code))
        {
            unitsText.clear();
            setUnits (code);
            return;
        }
    }

    unitsText = units;
}

bool TolmFxReadout::validateEnteredText (juce::String& text) const
{
    if (! numericInput)
        return true;

    if (! isValidNumberText (text, allowSign, allowDecimalPoint))
        return false;

    if (clampInput)
    {
        auto value = text.getFloatValue();
        if (value < minValue)
            value = minValue;
        else if (value > maxValue)
            value = maxValue;
        text = numberText (value);
    }

    return true;
}

juce::String TolmFxReadout::editableTextOf (const juce::String& text) const
{
    if (! stripUnits)
        return text;

    const auto kept = text.retainCharacters (numberCharacters);
    return kept.isNotEmpty() ? kept : text;
}

bool TolmFxReadout::isShowingPlaceholder() const
{
    if (placeholderText.isEmpty())
        return false;

    if (auto* editor = getCurrentTextEditor())
        return editor->isEmpty();

    return getDisplayText().isEmpty();
}

juce::String TolmFxReadout::numberText (float value)
{
    std::ostringstream out;
    out << (double) value;
    return out.str();
}

//==============================================================================
void TolmFxReadout::mouseEnter (const juce::MouseEvent&)
{
    if (! mouseOver)
    {
        mouseOver = true;
        repaint();
    }
}

void TolmFxReadout::mouseExit (const juce::MouseEvent&)
{
    if (mouseOver)
    {
        mouseOver = false;
        repaint();
    }
}

void TolmFxReadout::mouseDown (const juce::MouseEvent& e)
{
    if (e.eventComponent != this || ! isEnabled() || ! editable || ! getEnabledState())
        return;

    showTextEditor();
    broadcastChange (editorOpenedCode, false, 0);
}

void TolmFxReadout::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (wheelEditing && isWheelEnabled() && e.eventComponent == this && editable && isEditing())
    {
        auto* editor = getCurrentTextEditor();
        const auto text = editor->getText();

        if (isValidNumberText (text, numericInput ? allowSign : true, allowDecimalPoint))
        {
            const auto up = wheel.deltaY > 0.0f;
            auto value = text.getFloatValue() + (up != isWheelReversed() ? 1.0f : -1.0f);

            if (numericInput && clampInput)
                value = juce::jlimit (minValue, maxValue, value);

            editor->setText (numberText (value), true);
        }
    }

    juce::Component::mouseWheelMove (e, wheel);
}

void TolmFxReadout::enablementChanged() { repaint(); }

std::unique_ptr<juce::AccessibilityHandler> TolmFxReadout::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::editableText);
}

void TolmFxReadout::updateAccessibleTitle()
{
    auto title = getDisplayText().trim().replaceCharacter ('\r', ' ').replaceCharacter ('\n', ' ');

    if (getLongName().isNotEmpty())
        title = getLongName() + ": " + title;

    if (isModifierAttached())
        title << ", " << (isModifierEnabled() ? "Modifier Enabled" : "Modifier Disabled");

    setTitle (title);
}

float TolmFxReadout::getFloatValue()
{
    auto text = enteredText.trimStart();

    if (stripUnits)
        if (const auto kept = text.retainCharacters (numberCharacters); kept.isNotEmpty())
            text = kept;

    return text.getFloatValue();
}

void TolmFxReadout::applyScaleFactor (bool apply)
{
    // The editor label keeps its bounds in the readout's own coordinates: the
    // readout's transform scales it with everything else.
    applyScaleFactorTo (*this, apply);
}

//==============================================================================
void TolmFxReadout::paint (juce::Graphics& g)
{
    const auto disabled = ! isEnabled();
    auto text = getDisplayText();
    auto factor = 1.0f;

    if (disabled)
    {
        if (getDisabledText().isNotEmpty())
            text = getDisabledText();
        if (useDisabledAlpha)
            factor = disabledAlpha;
    }

    const auto area = getLocalBounds().toFloat();

    if (backgroundColour.getAlpha() != 0)
    {
        g.setColour (backgroundColour);
        g.fillRoundedRectangle (area, 1.0f);
    }

    if (backgroundImage.isValid())
        g.drawImage (backgroundImage, area, juce::RectanglePlacement::stretchToFit);

    if (strokeWidth != 0.0f)
    {
        g.setColour (overAndEnabled() ? strokeColourOver : strokeColour);
        g.drawRoundedRectangle (area, 1.0f, strokeWidth);
    }

    g.setFont (font);
    const auto colour = overAndEnabled() ? textColourOver : textColour;
    const auto editing = isEditing();

    if (placeholderText.isNotEmpty() && editing)
        text.clear();

    if (isShowingPlaceholder())
    {
        g.setColour (withAlphaTimes (placeholderColour, factor));
        g.drawFittedText (placeholderText, textRect, justification, 1, minHorizontalScale);
    }
    else if (useCharMask)
    {
        const auto count = juce::jmax (0, charMaskIndex);
        const auto first = text.substring (0, count);
        const auto rest = text.substring (count);
        g.setColour (colour.withAlpha (factor));
        g.drawText (first, textRect, justification, false);
        g.setColour (colour.withAlpha (charMaskAlpha));
        g.drawText (rest, textRect.translated (juce::roundToInt (font.getStringWidthFloat (first)), 0), justification, false);
    }
    else
    {
        g.setColour (colour.withAlpha (factor));
        g.drawFittedText (text, textRect, justification, 1, minHorizontalScale);
    }

    if (overlayImage.isValid())
        g.drawImage (overlayImage, overlayBounds.toFloat(), juce::RectanglePlacement::stretchToFit);
}
