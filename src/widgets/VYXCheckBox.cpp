/*
 * Draws a toggle button from a record of skin values and works out where its tick box and text go.
 * The record is filled from a skin element, then handed to the constructor, which copies the
 * colours into the button's colour table; from there painting takes colours from the table, and
 * sizes, font and text options from the record. One layout calculation serves both painting and
 * width fitting, so the two agree on the measured sizes. It depends on the current height, so
 * bounds have to be set before the width is fitted.
 */
#include "widgets/VYXCheckBox.h"

#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"

#include <cmath>

// The bounds go in before the width is fitted, because the layout reads the component's height.
// Bounds of 10, 20, 0, 16 keep position and height and get their width from the text.
VYXCheckBox::VYXCheckBox (const juce::String& text, const CheckBoxProperties& p)
    : juce::ToggleButton (text), properties (p)
{
    juce::Component::setName (text);
    setBounds (p.bounds);
    if (p.bounds.getWidth() == 0)
        fitWidthToText();

    setColour (juce::ToggleButton::textColourId, juce::Colour (p.textColor));
    setColour (juce::ToggleButton::tickColourId, juce::Colour (p.tickColor));
    setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (p.tickDisabledColor));
    setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (p.focusedOutlineColor));
    setColour (juce::TextButton::buttonColourId, juce::Colour (p.buttonColor));
    setTooltip (p.toolTip);
}

// Sets no bounds and no colours: the owner places the box, and colour lookups fall back to the
// look-and-feel until the owner sets some.
VYXCheckBox::VYXCheckBox (const juce::String& text, const juce::Font& font, int fontSize)
    : juce::ToggleButton (text)
{
    properties.font = font;
    properties.fontSize = fontSize;
}

void VYXCheckBox::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, CheckBoxProperties& p)
{
    // The reset comes before the null check, so a reused record keeps nothing from an earlier
    // element and a null element yields plain defaults.
    p = CheckBoxProperties();

    if (element == nullptr)
        return;

    const auto& e = *element;

    if (const auto bounds = e.getStringAttribute ("bounds"); bounds.isNotEmpty())
        p.bounds = juce::Rectangle<int>::fromString (bounds);
    if (e.hasAttribute ("text"))
        p.text = e.getStringAttribute ("text");
    if (e.hasAttribute ("toolTip"))
        p.toolTip = e.getStringAttribute ("toolTip");

    p.maxLines = e.getIntAttribute ("maxLines", 1);

    // Only the typeface needs the skin. The height of 14 is provisional, since computeLayout
    // replaces it with fontSize.
    if (const auto name = e.getStringAttribute ("font"); name.isNotEmpty() && skin != nullptr)
        if (auto typeface = skin->getTypeface (name))
            p.font = juce::Font (typeface).withHeight (14.0f);

    // A missing key gives 0 here, not the record's initial 10.
    p.fontSize = e.getIntAttribute ("fontSize", 0);

    const struct { const char* key; juce::uint32* field; } colours[] = {
        { "focusedOutlineColor", &p.focusedOutlineColor }, { "textColor", &p.textColor },
        { "buttonColor", &p.buttonColor }, { "tickColor", &p.tickColor }, { "tickDisabledColor", &p.tickDisabledColor },
    };
    for (const auto& c : colours)
        if (const auto value = e.getStringAttribute (c.key); value.isNotEmpty())
            *c.field = parseSkinColour (value);
    // Has to follow the loop: a tick without a colour of its own takes the text colour just read.
    // The disabled tick keeps its separate default.
    if (e.getStringAttribute ("tickColor").isEmpty())
        p.tickColor = p.textColor;

    p.squareTickBox = e.getBoolAttribute ("squareTickBox", false);
    p.leftTickBox = e.getBoolAttribute ("leftTickBox", true);
    p.textJustify = juce::Justification (parseJustification (e.getStringAttribute ("textJustify")));
}

std::unique_ptr<VYXCheckBox> VYXCheckBox::createFromSettings (const CheckBoxProperties& p)
{
    std::unique_ptr<VYXCheckBox> box (new VYXCheckBox (p.text, p));
    box->setWantsKeyboardFocus (true);
    return box;
}

// With fontSize 10 and height 20, a left look-and-feel box is 11 wide at x 4, y 4.5 and the text
// starts at 11 + 5 = 16. A left square box is 10 wide at x 2, y 5, with the text at 10 + 8 = 18.
VYXCheckBox::Layout VYXCheckBox::computeLayout() const
{
    Layout layout;
    const auto size = (float) properties.fontSize;
    layout.font = properties.font.withHeight (juce::jlimit (0.1f, 10000.0f, size));
    // The three extra blanks and the rounding up give the text some slack, so it is not cut at its
    // exact width.
    const auto textWidth = (int) std::ceil (layout.font.getStringWidthFloat (getButtonText() + "   "));
    const auto h = (float) getHeight();

    const auto s = properties.squareTickBox ? size : 1.1f * size;
    const auto gap = properties.squareTickBox ? 8.0f : 5.0f;
    const auto boxX = properties.squareTickBox ? 2.0f : 4.0f;

    if (properties.leftTickBox)
    {
        layout.tickBox = { boxX, (h - s) / 2.0f, s, s };
        layout.textArea = { (int) (s + gap), 0, textWidth, getHeight() };
    }
    else
    {
        layout.textArea = { 0, 0, textWidth, getHeight() };
        const auto x = properties.tickAfterText ? (float) textWidth + s + gap : (float) getWidth() - s - 2.0f;
        layout.tickBox = { x, (h - s) / 2.0f, s, s };
    }

    return layout;
}

// Neither width used here depends on the component's present width, so repeated calls give the
// same result.
void VYXCheckBox::fitWidthToText()
{
    const auto layout = computeLayout();
    setSize (juce::roundToInt (layout.tickBox.getWidth()) + layout.textArea.getWidth(), getHeight());
}

void VYXCheckBox::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto layout = computeLayout();
    const auto enabled = isEnabled();
    const auto& box = layout.tickBox;

    if (hasKeyboardFocus (true))
    {
        g.setColour (findColour (juce::TextEditor::focusedOutlineColourId));
        g.drawRect (getLocalBounds(), 1);
    }

    if (properties.squareTickBox)
    {
        auto fill = findColour (juce::TextButton::buttonColourId);
        if (! enabled)
            fill = fill.withAlpha ((juce::uint8) 153);
        if (fill.getARGB() != 0)
        {
            g.setColour (fill);
            g.fillRoundedRectangle (box, 2.0f);
        }

        const auto text = findColour (juce::ToggleButton::textColourId);
        if (text.getARGB() != 0)
        {
            g.setColour (text);
            // Disabled wins over highlighted or pressed when the outline thickness is chosen.
            g.drawRoundedRectangle (box, 2.0f, ! enabled ? 0.3f : (highlighted || down ? 1.1f : 0.5f));
        }

        if (getToggleState())
        {
            // The tick is plotted on a 9 by 9 grid, scaled to the box and then moved to it. For a
            // box of 10 at (2, 5), the low point (3, 7) lands near (5.3, 12.8). The stroke width
            // is applied after the transform and stays 2.5 at each box size.
            juce::Path tick;
            tick.startNewSubPath (1.5f, 3.0f);
            tick.lineTo (3.0f, 7.0f);
            tick.lineTo (7.0f, 1.0f);
            tick.applyTransform (juce::AffineTransform::scale (box.getWidth() / 9.0f, box.getHeight() / 9.0f)
                                     .translated (box.getX(), box.getY()));
            g.setColour (findColour (enabled ? juce::ToggleButton::tickColourId : juce::ToggleButton::tickDisabledColourId));
            g.strokePath (tick, juce::PathStrokeType (2.5f));
        }
    }
    else
    {
        getLookAndFeel().drawTickBox (g, *this, box.getX(), box.getY(), box.getWidth(), box.getHeight(), getToggleState(),
                                      enabled, highlighted, down);
    }

    auto colour = findColour (juce::ToggleButton::textColourId);
    if (! enabled)
        colour = colour.withMultipliedAlpha (properties.disabledOpacity);
    g.setColour (colour);
    g.setFont (layout.font);
    // A minimum scale of 1 rules out squeezing the glyphs; text that is too long wraps up to
    // maxLines or is shortened.
    g.drawFittedText (getButtonText(), layout.textArea, properties.textJustify, properties.maxLines, 1.0f);
}
