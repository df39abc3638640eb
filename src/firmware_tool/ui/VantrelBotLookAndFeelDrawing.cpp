// Everything VantrelBotLookAndFeel paints; its reading of the skin is in
// VantrelBotLookAndFeel.cpp.

#include "firmware_tool/ui/VantrelBotLookAndFeel.h"

namespace
{
/** A colour's alpha times a factor, rounded, at most 255. */
juce::Colour alphaTimes (juce::Colour colour, float factor)
{
    // The clamp has to come before the cast to eight bits, where a product of 300 would wrap to
    // 44. Full alpha at 0.35 gives 89.
    return colour.withAlpha ((juce::uint8) juce::jlimit (0, 255, juce::roundToInt ((float) colour.getAlpha() * factor)));
}

void outline (juce::Graphics& g, int width, int height, float corner, juce::Colour colour)
{
    // A one-pixel line is centred on its path, so the half-pixel inset keeps it sharp and inside
    // the bounds: at width 100 it runs from 0.5 to 99.5. Callers pass 3.5 as the corner for a fill
    // of radius 4, which allows for the same inset.
    g.setColour (colour);
    g.drawRoundedRectangle (0.5f, 0.5f, (float) width - 1.0f, (float) height - 1.0f, corner, 1.0f);
}
} // namespace

void drawCheckMark (juce::Graphics& g, juce::Point<float> centre, juce::Colour colour)
{
    juce::Path tick;
    tick.startNewSubPath (1.0f, -5.0f);
    tick.lineTo (3.0f, -5.0f);
    tick.lineTo (3.0f, 5.0f);
    tick.lineTo (-3.0f, 5.0f);
    tick.lineTo (-3.0f, 3.0f);
    tick.lineTo (1.0f, 3.0f);
    tick.closeSubPath();
    // The turn comes before the move, so the mark spins about its own origin. The other way round
    // it would swing about the corner of the component.
    tick.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi / 4.0f).translated (centre));
    g.setColour (colour);
    g.fillPath (tick);
}

//==============================================================================
void VantrelBotLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int width, int height,
                                           bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                                           bool isMouseOver, bool isMouseDown)
{
    // Without a thumb nothing is painted, as the track has no picture of its own.
    if (thumbSize <= 0)
        return;

    g.setColour (juce::Colour (isMouseOver || isMouseDown ? 0xff555555 : 0xff444444));

    // Two pixels stay free on each side across the bar. At the default width of 10 the thumb is 6
    // wide, and its radius of 3 then gives fully round ends.
    if (isScrollbarVertical)
        g.fillRoundedRectangle ((float) (x + 2), (float) thumbStartPosition, (float) (width - 4), (float) thumbSize, 3.0f);
    else
        g.fillRoundedRectangle ((float) thumbStartPosition, (float) (y + 2), (float) thumbSize, (float) (height - 4), 3.0f);
}

std::unique_ptr<juce::DropShadower> VantrelBotLookAndFeel::createDropShadowerForComponent (juce::Component& component)
{
    if (dynamic_cast<juce::TooltipWindow*> (&component) != nullptr)
        return nullptr;

    // A top-level window on the desktop gets the tight shadow: 40 per cent black, radius 10, 2
    // down. What remains, such as a popup menu, gets the deep one: 60 per cent, radius 24, 8 down.
    if (component.isOnDesktop() && dynamic_cast<juce::TopLevelWindow*> (&component) != nullptr)
        return std::make_unique<juce::DropShadower> (juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 0x66), 10, { 0, 2 }));

    return std::make_unique<juce::DropShadower> (juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 0x99), 24, { 0, 8 }));
}

//==============================================================================
void VantrelBotLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w,
                                         float h, bool ticked, bool isEnabled, bool highlighted, bool)
{
    // A toggle in a radio group is drawn round. Group 0 means none, and it is drawn square, as is
    // a component that is not a ToggleButton.
    const auto* toggle = dynamic_cast<juce::ToggleButton*> (&component);
    const auto round = toggle != nullptr && toggle->getRadioGroupId() != 0;
    const juce::Rectangle<float> box (x, y, w, h);

    // The ticked state has no outline and ignores hover, so it returns before the empty box is
    // drawn.
    if (ticked)
    {
        g.setColour (juce::Colour (0xff444444));
        round ? g.fillEllipse (box) : g.fillRoundedRectangle (box, 3.0f);

        if (round)
        {
            g.setColour (juce::Colour (0xffe6e6e6));
            // The fixed offsets fit the 14 by 14 box that drawToggleButton passes: 4 + 6 + 4 is
            // 14. In a box of another size the dot would be off centre.
            g.fillEllipse (x + 4.0f, y + 4.0f, 6.0f, 6.0f);
        }
        else
        {
            // The turned tick reaches about 2.8 above its origin and 5.7 below it, so the origin
            // sits one pixel above the middle of the box, at 6 instead of 7.
            drawCheckMark (g, { x + 7.0f, y + 6.0f }, juce::Colour (0xffe6e6e6));
        }
        return;
    }

    g.setColour (juce::Colour (0xff0c0c0c));
    round ? g.fillEllipse (box) : g.fillRoundedRectangle (box, 3.0f);

    // A disabled box does not light up under the mouse.
    g.setColour (juce::Colour (highlighted && isEnabled ? 0xff9a9a9a : 0xff5a5a5a));
    const juce::Rectangle<float> line (x + 0.5f, y + 0.5f, w - 1.0f, h - 1.0f);
    round ? g.drawEllipse (line, 1.0f) : g.drawRoundedRectangle (line, 2.5f, 1.0f);
}

void VantrelBotLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    const auto disabled = ! button.isEnabled();

    // A disabled button is painted as one layer at 35 per cent, so overlapping parts do not show
    // through each other. The layer has to be closed at the end, so no return may be added in
    // between.
    if (disabled)
        g.beginTransparencyLayer (0.35f);

    const auto width = button.getWidth(), height = button.getHeight();
    // Whole-number division keeps the box on whole pixels: a height of 22 puts it at 4.
    drawTickBox (g, button, 0.0f, (float) ((height - 14) / 2), 14.0f, 14.0f, button.getToggleState(), button.isEnabled(),
                 highlighted, down);

    // "Name (range)": the bracket after the name is a grey note.
    const auto text = button.getButtonText();
    // "Gain (0-10)" splits into "Gain" and "(0-10)". A text that starts with " (" or does not end
    // in ")" is drawn whole in the main colour.
    const auto bracket = text.indexOf (" (");
    const auto hasNote = bracket > 0 && text.endsWithChar (')');
    const auto main = hasNote ? text.substring (0, bracket) : text;
    const auto font = makeFont (0, 14.0f);

    g.setFont (font);
    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    // 22 is the 14 of the box and a gap of 8.
    g.drawText (main, 22, 0, width - 22, height, juce::Justification::centredLeft, true);

    if (hasNote)
    {
        // The note starts after the name and one space, measured and rounded up. The cap keeps its
        // width from going below 0. With a button 120 wide and a name measuring 40.3, v is 41, so
        // the note starts at 63 and has 57 left.
        const auto v = juce::jmin (width - 22, juce::roundToInt (std::ceil (font.getStringWidthFloat (main + " "))));
        g.setColour (juce::Colour (0xff8c8c8c));
        g.drawText (text.substring (bracket + 1), 22 + v, 0, width - 22 - v, height, juce::Justification::centredLeft, true);
    }

    if (disabled)
        g.endTransparencyLayer();
}

void VantrelBotLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    const auto& properties = editor.getProperties();

    // Only editors that carry this property get the rounded fill; the others keep the base's
    // background.
    if (! properties.contains ("vqFieldRadius"))
    {
        juce::LookAndFeel_V2::fillTextEditorBackground (g, width, height, editor);
        return;
    }

    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    // The property is read as a whole number, so 3.5 would give a radius of 3.
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, (float) (int) properties["vqFieldRadius"]);
}

//==============================================================================
void VantrelBotLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // The stored colour has an alpha of 0xfe only so that the window counts as not opaque; the
    // fill itself is made fully solid.
    g.setColour (findColour (juce::PopupMenu::backgroundColourId).withAlpha (1.0f));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 4.0f);
    outline (g, width, height, 3.5f, menuBorderColour);
}

void VantrelBotLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                       int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        // A height of 9 puts the line that drawPopupMenuItem draws 4 down exactly in the middle: 4
        // + 1 + 4.
        idealWidth = 50;
        idealHeight = 9;
        return;
    }

    // A standard height of 0 or less means none was given, and 22 is used.
    idealHeight = standardMenuItemHeight >= 1 ? standardMenuItemHeight : 22;
    // The 40 added here is what drawPopupMenuItem takes off again, 28 on the left and 12 on the
    // right. Change both together, or the text is squeezed.
    idealWidth = (int) std::ceil (popupMenuFont.getStringWidthFloat (text)) + 40;
}

void VantrelBotLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                               bool isActive, bool isHighlighted, bool isTicked, bool,
                                               const juce::String& text, const juce::String&, const juce::Drawable*,
                                               const juce::Colour* textColour)
{
    if (isSeparator)
    {
        g.setColour (juce::Colour (0xff2d2d2d));
        g.fillRect (area.getX(), area.getY() + 4, area.getWidth(), 1);
        return;
    }

    // An item's own colour wins over the menu's, but the highlight below replaces it too.
    auto colour = textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId);

    // An inactive item gets no highlight under the mouse; it is only faded.
    if (isHighlighted && isActive)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (area);
        colour = findColour (juce::PopupMenu::highlightedTextColourId);
    }
    else if (! isActive)
    {
        colour = alphaTimes (colour, 0.35f);
    }

    // The tick sits as in a 14-pixel box centred in the row: in a row 22 high it is 4 + 6, so 10
    // down. It spans about 12 to 24 across and so clears the text, which starts at 28.
    if (isTicked)
        drawCheckMark (g, { (float) area.getX() + 18.0f, (float) area.getY() + 6.0f + (float) (area.getHeight() - 14) / 2.0f },
                       colour);

    g.setColour (colour);
    g.setFont (getPopupMenuFont());
    const juce::Rectangle<int> textArea (area.getX() + 28, area.getY(), juce::jmax (0, area.getWidth() - 40), area.getHeight());
    g.drawFittedText (text, textArea, juce::Justification::centredLeft, 1);
}

void VantrelBotLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                        const juce::String& name)
{
    g.setFont (makeFont (1, 10.0f));
    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    // The inset of 12 puts the heading to the left of the item texts at 28.
    g.drawFittedText (name, area.reduced (12, 0), juce::Justification::centredLeft, 1);
}

void VantrelBotLookAndFeel::drawMenuBarBackground (juce::Graphics& g, int, int, bool, juce::MenuBarComponent&)
{
    // A transparent fill leaves what lies behind the bar in view, and the base's own background is
    // not drawn.
    g.fillAll (juce::Colours::transparentBlack);
}

juce::Font VantrelBotLookAndFeel::getMenuBarFont (juce::MenuBarComponent&, int, const juce::String&)
{
    return menuBarFont;
}

void VantrelBotLookAndFeel::drawMenuBarItem (juce::Graphics& g, int width, int height, int itemIndex,
                                             const juce::String& itemText, bool isMouseOverItem, bool isMenuOpen,
                                             bool, juce::MenuBarComponent& bar)
{
    // Tested first, so a disabled bar shows neither hover nor an open item.
    if (! bar.isEnabled())
    {
        g.setColour (bar.findColour (juce::PopupMenu::textColourId).withMultipliedAlpha (0.5f));
    }
    else if (isMenuOpen || isMouseOverItem)
    {
        g.fillAll (bar.findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.setColour (menuBarTextColourSelected);
    }
    else
    {
        g.setColour (menuBarTextColour);
    }

    // The base measures an item's width with the same getter, so the space and the drawn text
    // agree.
    g.setFont (getMenuBarFont (bar, itemIndex, itemText));
    g.drawFittedText (itemText, 0, 0, width, height, juce::Justification::centred, 1);
}

//==============================================================================
void VantrelBotLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int, int, int,
                                          int, juce::ComboBox& box)
{
    const auto enabled = box.isEnabled();

    // Changing a component while it paints asks for another paint, so the alpha here and the
    // label's colour below are set only when they differ. A box that has settled causes no further
    // repaint.
    if (const auto alpha = enabled ? 1.0f : 0.35f; box.getAlpha() != alpha)
        box.setAlpha (alpha);

    const auto textColour = enabled ? box.findColour (juce::ComboBox::textColourId) : juce::Colour (0xff8c8c8c);

    // The label paints the box's text itself, so the colour has to be passed on to it.
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            if (label->findColour (juce::Label::textColourId) != textColour)
                label->setColour (juce::Label::textColourId, textColour);

    g.setColour (juce::Colour (isButtonDown && enabled ? 0xff1c1c1c : 0xff0c0c0c));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 4.0f);
    outline (g, width, height, 3.5f, juce::Colour (0xff2d2d2d));

    // The argument true counts the children too. The label covers most of the box, and the mouse
    // over it would otherwise not light the chevron.
    const auto& arrow = enabled && box.isMouseOver (true) ? chevronOver : chevronNormal;

    // Null when the skin has no chevron. The place is fixed at 10 from the top, and as 10 + 6 + 10
    // is 26 the chevron is centred only in a box of that height.
    if (arrow != nullptr)
        arrow->drawWithin (g, { (float) (width - 20), 10.0f, 11.0f, 6.0f }, juce::RectanglePlacement::stretchToFit, 1.0f);
}

juce::Font VantrelBotLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return makeFont (1, 13.0f);
}

void VantrelBotLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Without the label's own border the text starts exactly at 11.
    label.setBorderSize ({});
    // The label ends 24 before the right edge, 4 short of the chevron: in a box 100 wide it covers
    // 11 to 76 and the chevron starts at 80. The jmax keeps a box narrower than 35 from giving a
    // negative width.
    label.setBounds (11, 0, juce::jmax (0, box.getWidth() - 35), box.getHeight());
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centredLeft);
}

void VantrelBotLookAndFeel::drawComboBoxTextWhenNothingSelected (juce::Graphics& g, juce::ComboBox& box, juce::Label& label)
{
    // Font, bounds and justification come from the label, so the prompt sits where a chosen text
    // would.
    g.setColour (box.findColour (juce::ComboBox::textColourId));
    g.setFont (label.getFont());
    g.drawText (box.getTextWhenNothingSelected(), label.getBounds(), label.getJustificationType(), true);
}

//==============================================================================
int VantrelBotLookAndFeel::getSliderThumbRadius (juce::Slider& slider)
{
    // Half of the 14-pixel thumb that drawLinearSlider paints. JUCE insets the track by this
    // radius, which keeps the thumb inside the slider at both ends.
    if (slider.getSliderStyle() == juce::Slider::LinearHorizontal)
        return 7;

    // The 2 added here is taken off again in drawLinearSliderThumb. A slider 20 high and 100 wide
    // gives 7 + 2, so 9, and a thumb radius of 7.
    return juce::jmin (7, slider.getHeight() / 2, slider.getWidth() / 2) + 2;
}

void VantrelBotLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                              float minSliderPos, float maxSliderPos,
                                              juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // Only the plain horizontal style is drawn flat. The base handles the others and calls
    // drawLinearSliderThumb for those that have thumbs.
    if (style != juce::Slider::LinearHorizontal)
    {
        juce::LookAndFeel_V2::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }

    const auto cy = (float) (height / 2 + y);
    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    g.fillRoundedRectangle ((float) x, cy - 2.0f, (float) width, 4.0f, 2.0f);
    g.setColour (slider.findColour (juce::Slider::trackColourId));
    // Filled from the left end to the thumb: x 7 and position 57 fill 50. A position left of x
    // fills nothing instead of giving a negative width.
    g.fillRoundedRectangle ((float) x, cy - 2.0f, juce::jmax (sliderPos - (float) x, 0.0f), 4.0f, 2.0f);

    juce::Path thumb;
    thumb.addEllipse (sliderPos - 7.0f, cy - 7.0f, 14.0f, 14.0f);
    // The shadow goes down first so that the thumb covers its middle.
    juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 0x80), 4, { 0, 1 }).drawForPath (g, thumb);
    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.fillPath (thumb);
}

void VantrelBotLookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height,
                                                   float sliderPos, float minSliderPos, float maxSliderPos,
                                                   juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // The base's glass thumbs and pointers, in the thumb colour as it is:
    // no focus, hover or press shading.
    using S = juce::Slider;
    const auto r = (float) (getSliderThumbRadius (slider) - 2);
    const auto colour = slider.findColour (S::thumbColourId);
    const auto thickness = slider.isEnabled() ? 0.8f : 0.3f;
    const auto midX = (float) x + (float) width * 0.5f, midY = (float) y + (float) height * 0.5f;

    if (style == S::LinearVertical || style == S::ThreeValueVertical)
        drawGlassSphere (g, midX - r, sliderPos - r, r * 2.0f, colour, thickness);
    else if (style == S::LinearHorizontal || style == S::ThreeValueHorizontal)
        drawGlassSphere (g, sliderPos - r, midY - r, r * 2.0f, colour, thickness);

    // A separate test, not an else: the three-value styles get the sphere above and also the two
    // pointers.
    if (style == S::TwoValueVertical || style == S::ThreeValueVertical)
    {
        const auto sr = juce::jmin (r, (float) width * 0.4f);
        // The two pointers stand on either side of the middle line, the minimum's before it and
        // the maximum's after it, each held within the slider when it is narrow.
        drawGlassPointer (g, juce::jmax (0.0f, midX - r * 2.0f), minSliderPos - r, r * 2.0f, colour, thickness, 1);
        drawGlassPointer (g, juce::jmin ((float) (x + width) - r * 2.0f, midX), maxSliderPos - sr, r * 2.0f, colour, thickness, 3);
    }
    else if (style == S::TwoValueHorizontal || style == S::ThreeValueHorizontal)
    {
        const auto sr = juce::jmin (r, (float) height * 0.4f);
        drawGlassPointer (g, minSliderPos - sr, juce::jmax (0.0f, midY - r * 2.0f), r * 2.0f, colour, thickness, 2);
        drawGlassPointer (g, maxSliderPos - r, juce::jmin ((float) (y + height) - r * 2.0f, midY), r * 2.0f, colour, thickness, 4);
    }
}

//==============================================================================
void VantrelBotLookAndFeel::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                                        int, int, const juce::Image*, bool)
{
    g.fillAll (titleBarColour);
    g.setFont (titleFont);
    g.setColour (window.isActiveWindow() ? titleTextColour : titleTextColourInactive);
    // The name is centred over the whole bar; the space taken by the buttons is not allowed for.
    g.drawText (window.getName(), 0, 0, w, h, juce::Justification::centred, true);
}

//==============================================================================
juce::Rectangle<int> VantrelBotLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                              juce::Rectangle<int> parentArea)
{
    // The 16 is the 8 that drawTooltip leaves on each side. Both have to use the same font, or the
    // text no longer fits its box.
    const auto width = (int) std::ceil (makeFont (0, 12.0f).getStringWidthFloat (tipText)) + 16;
    // Placed 20 below the given point, then moved, and if need be shrunk, to stay within the
    // parent area.
    return juce::Rectangle<int> (screenPos.x, screenPos.y + 20, width, 22).constrainedWithin (parentArea);
}

void VantrelBotLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 4.0f);
    outline (g, width, height, 3.5f, juce::Colour (0xff3a3a3a));
    g.setColour (juce::Colour (0xffd2d2d2));
    g.setFont (makeFont (0, 12.0f));
    g.drawText (text, 8, 0, width - 16, height, juce::Justification::centredLeft, false);
}

void VantrelBotLookAndFeel::drawProgressBar (juce::Graphics& g, juce::ProgressBar& bar, int width, int height,
                                             double progress, const juce::String& textToShow)
{
    // The base gets an empty text so that it draws the bar alone; the real text follows on top in
    // the tool's own font.
    juce::LookAndFeel_V2::drawProgressBar (g, bar, width, height, progress, {});

    if (textToShow.isNotEmpty())
    {
        g.setColour (juce::Colours::white);
        g.setFont (makeFont (0, 13.0f));
        g.drawText (textToShow, 0, 0, width, height, juce::Justification::centred, false);
    }
}
