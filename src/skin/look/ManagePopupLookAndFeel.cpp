/*
 * Paints the buttons and tick boxes of the memory manager's popups and builds the look that
 * carries their palette. createManagePopupLookAndFeel first loads the application skin, then lays
 * the popup colours over it, some as JUCE colour ids and some as the public fields that the two
 * draw methods read. The same pass can fill a ManageDialogColours, whose primary colours are then
 * put on single buttons. lendToMainWindow sets or resets the look on a window that it does not
 * own.
 */
#include "skin/look/ManagePopupLookAndFeel.h"

#include "skin/SkinAttributes.h"

ManagePopupLookAndFeel::ManagePopupLookAndFeel() = default;

// The state changes only the fill, and the keyboard focus only the border, so a focused button
// that is held down shows both.
void ManagePopupLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                   const juce::Colour& backgroundColour,
                                                   bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    auto fill = backgroundColour;

    // Down is tested first: a pressed button usually has the pointer over it as well, and would
    // otherwise be drawn as merely highlighted.
    if (shouldDrawButtonAsDown)
        fill = fill.darker (0.4f);
    else if (shouldDrawButtonAsHighlighted)
        fill = fill.brighter (0.2f);

    // Halves the alpha the fill already has rather than setting a fixed one, so a translucent
    // colour stays in proportion: 255 becomes 128, and 128 becomes 64.
    if (! button.isEnabled())
        fill = fill.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (fill.getAlpha() * 0.5f)));

    // The half-pixel inset centres the one-pixel outline on pixel centres, which keeps its
    // straight edges sharp: a button 80 wide gets a box from 0.5 to 79.5 and a stroke from 0 to
    // 80. The lower bound of 0 keeps a button without size from giving a negative box.
    const juce::Rectangle<float> box (0.5f, 0.5f, juce::jmax (0.0f, (float) button.getWidth() - 1.0f),
                                      juce::jmax (0.0f, (float) button.getHeight() - 1.0f));
    g.setColour (fill);
    g.fillRoundedRectangle (box, 4.0f);

    // Passing true also counts focus held by a child of the button.
    g.setColour (button.hasKeyboardFocus (true) ? buttonFocusColour : buttonBorderColour);
    g.drawRoundedRectangle (box, 4.0f, 1.0f);
}

void ManagePopupLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w,
                                          float h, bool ticked, bool isEnabled, bool shouldDrawButtonAsHighlighted,
                                          bool)
{
    // One unit is left free on each side, so even the 1.5 outline, which reaches 0.75 beyond the
    // box, stays within the given area.
    const juce::Rectangle<float> box (x + 1.0f, y + 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.0f));
    const auto factor = isEnabled ? 1.0f : 0.5f;
    const auto scaled = [factor] (juce::Colour colour)
    {
        return colour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (colour.getAlpha() * factor)));
    };

    g.setColour (scaled (checkFillColour));
    g.fillRoundedRectangle (box, 2.0f);

    // The outline follows the text colour, looked up through the component, so a colour set on one
    // check box wins over the look's.
    g.setColour (scaled (component.findColour (juce::ToggleButton::textColourId)));
    g.drawRoundedRectangle (box, 2.0f, shouldDrawButtonAsHighlighted ? 1.5f : 1.0f);

    if (! ticked)
        return;

    // The tick is laid out in a unit square and then stretched to the box: in a box 16 by 16, its
    // lowest point (0.42, 0.72) lands 6.72 right of and 11.52 below the box's corner.
    juce::Path tick;
    tick.startNewSubPath (0.22f, 0.52f);
    tick.lineTo (0.42f, 0.72f);
    tick.lineTo (0.78f, 0.28f);
    tick.applyTransform (juce::AffineTransform::scale (box.getWidth(), box.getHeight()).translated (box.getX(), box.getY()));

    // The disabled tick has a colour id of its own, so it is not dimmed by the factor a second
    // time.
    g.setColour (component.findColour (isEnabled ? juce::ToggleButton::tickColourId
                                                 : juce::ToggleButton::tickDisabledColourId));
    g.strokePath (tick, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void ManagePopupLookAndFeel::lendToMainWindow (juce::Component& mainWindow, bool dialogVisible)
{
    // Setting the look again while the dialog stays visible does no harm. On hiding, a look that
    // someone else has set meanwhile is left alone; otherwise null makes the window inherit its
    // parent's look or the default one.
    if (dialogVisible)
        mainWindow.setLookAndFeel (this);
    else if (&mainWindow.getLookAndFeel() == this)
        mainWindow.setLookAndFeel (nullptr);
}

// Colours set on the button itself win over those of its look. Both text ids are set so that the
// text keeps its colour when the toggle state changes.
void ManageDialogColours::applyToPrimaryButton (juce::TextButton& button) const
{
    button.setColour (juce::TextButton::buttonColourId, primaryButtonFill);
    button.setColour (juce::TextButton::textColourOffId, primaryButtonText);
    button.setColour (juce::TextButton::textColourOnId, primaryButtonText);
}

std::unique_ptr<ManagePopupLookAndFeel> createManagePopupLookAndFeel (const juce::XmlElement* popupColours,
                                                                      SkinManager* skin,
                                                                      ManageDialogColours* dialogColours)
{
    // Stands in for a missing element, so that one path serves both cases; it has no attributes,
    // and each key falls back to its default.
    const juce::XmlElement empty ("PopupColours");
    const auto& element = popupColours != nullptr ? *popupColours : empty;
    const auto colour = [&element] (const char* key, juce::Colour fallback)
    { return skinColour (element, key, fallback); };

    // These four are read first because later keys fall back to them: a skin that gives only
    // "text" also recolours the tooltip, alert, button and check box texts.
    const auto surface = colour ("surface", juce::Colour (0xff2c2c2c));
    const auto text = colour ("text", juce::Colour (0xfff0f0f0));
    const auto border = colour ("border", juce::Colour (0xff5a5a5a));
    const auto checkText = colour ("checkText", text);

    auto look = std::make_unique<ManagePopupLookAndFeel>();
    // Must come before the colours below: loading the skin writes the same popup, tooltip and
    // alert ids, and would overwrite the palette if it ran later.
    look->loadSkin (skin);

    look->setColour (juce::PopupMenu::backgroundColourId, surface);
    look->setColour (juce::PopupMenu::textColourId, text);
    look->setColour (juce::PopupMenu::headerTextColourId, colour ("headerText", juce::Colour (0xffa6a6a6)));
    look->setColour (juce::PopupMenu::highlightedBackgroundColourId, colour ("highlight", juce::Colour (0xff4a4a4a)));
    look->setColour (juce::PopupMenu::highlightedTextColourId, colour ("highlightedText", juce::Colour (0xffffffff)));
    look->setMenuBorderColour (border);
    look->setColour (juce::TooltipWindow::backgroundColourId, colour ("tooltipBackground", juce::Colour (0xff3c3c3c)));
    look->setColour (juce::TooltipWindow::outlineColourId, colour ("tooltipBorder", border));
    look->setColour (juce::TooltipWindow::textColourId, colour ("tooltipText", text));
    look->setTooltipMargins (skinInteger (element, "tooltipPaddingX"), skinInteger (element, "tooltipPaddingY"),
                             skinInteger (element, "tooltipOffsetY"));
    look->setColour (juce::AlertWindow::backgroundColourId, colour ("alertBackground", surface));
    look->setColour (juce::AlertWindow::textColourId, colour ("alertText", text));
    look->setColour (juce::AlertWindow::outlineColourId, colour ("alertBorder", border));
    look->setColour (juce::TextButton::buttonColourId, colour ("buttonFill", juce::Colour (0xff3c3c3c)));
    const auto buttonText = colour ("buttonText", text);
    look->setColour (juce::TextButton::textColourOffId, buttonText);
    look->setColour (juce::TextButton::textColourOnId, buttonText);
    const auto buttonFocus = colour ("buttonFocus", juce::Colour (0xffa6a6a6));
    look->buttonFocusColour = buttonFocus;
    look->buttonBorderColour = colour ("buttonBorder", border);
    look->setColour (juce::ToggleButton::textColourId, checkText);
    // The fallback runs in a chain, from "checkTick" to "checkText" to "text"; the disabled tick
    // then takes the same colour with its alpha replaced by 0x80, about half.
    const auto checkTick = colour ("checkTick", checkText);
    look->setColour (juce::ToggleButton::tickColourId, checkTick);
    look->setColour (juce::ToggleButton::tickDisabledColourId, checkTick.withAlpha ((juce::uint8) 0x80));
    // Text fields share the focus colour of the buttons, so "buttonFocus" changes both.
    look->setColour (juce::TextEditor::focusedOutlineColourId, buttonFocus);
    look->checkFillColour = colour ("checkFill", juce::Colour (0xff1f1f1f));

    if (dialogColours != nullptr)
    {
        dialogColours->editBackground = colour ("editBackground", juce::Colour (0xff0f0f0f));
        dialogColours->editText = colour ("editText", text);
        dialogColours->editBorder = colour ("editBorder", juce::Colour (0xff00ffff));
        dialogColours->editHighlight = colour ("editHighlight", juce::Colour (0xff1d5866));
        dialogColours->primaryButtonFill = colour ("primaryButtonFill", juce::Colour (0xff593b3d));
        dialogColours->primaryButtonText = colour ("primaryButtonText", text);
    }

    // The caller owns the look and must keep it alive for as long as a component uses it, since
    // components do not own their look.
    return look;
}
