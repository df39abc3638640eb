// What the application look-and-feel paints: every drawing override of
// VyxLookAndFeel, with the settings its skin reader filled.

#include "skin/look/VyxLookAndFeel.h"
#include "skin/look/WindowProperties.h"

#include "platform/AlertService.h"

namespace
{
/** The tooltip text as it is drawn and measured: bold default sans-serif at
    13 px, centred, lines balanced within 400 px. It carries its own font. */
juce::TextLayout layoutTooltipText (const juce::String& text, juce::Colour colour)
{
    // Measuring and painting both go through this layout, so the box getTooltipBounds reserves
    // fits the text drawTooltip later puts into it. Change the font or the width limit here, not
    // in one of the callers.
    juce::AttributedString attributed;
    attributed.setJustification (juce::Justification::centred);
    attributed.append (text, juce::Font (13.0f, juce::Font::bold), colour);

    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (attributed, 400.0f);
    return layout;
}

juce::Colour withHalvedAlpha (juce::Colour colour)
{
    // Scales the alpha the colour already has instead of setting a fixed one, so a translucent
    // colour becomes fainter still: 255 gives 128, 128 gives 64 and 0 stays 0.
    return colour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (colour.getAlpha() * 0.5f)));
}

/** The secondary text of the palette: the file list's icons, sizes and dates. */
const juce::Colour secondaryText (0xffa2a5ab);

/** A folder or a page with a folded corner, outlined in 1.5 px within the area. */
void drawFileIcon (juce::Graphics& g, juce::Rectangle<float> area, bool isDirectory, juce::Colour colour)
{
    // The icon is square and stops growing at 16 px. A 20 px row gives drawFileBrowserRow's area
    // 28 by 16, so the side is 16; a 16 px row leaves 12.
    const auto side = juce::jmin (area.getWidth(), area.getHeight(), 16.0f);
    const auto box = juce::Rectangle<float> (side, side).withCentre (area.getCentre());
    juce::Path path;
    if (isDirectory)
    {
        // The folder is the box without its top fifth. At a side of 16 the tab is 5.6 px wide,
        // then slopes down 1.92 px to the folder's upper edge.
        const auto body = box.withTrimmedTop (side * 0.2f);
        path.startNewSubPath (body.getX(), body.getY());
        path.lineTo (body.getX() + side * 0.35f, body.getY());
        path.lineTo (body.getX() + side * 0.45f, body.getY() + side * 0.12f);
        path.lineTo (body.getRight(), body.getY() + side * 0.12f);
        path.lineTo (body.getRight(), body.getBottom());
        path.lineTo (body.getX(), body.getBottom());
        path.closeSubPath();
    }
    else
    {
        // The page loses 15 % on either side to look upright: a side of 16 gives a page 11.2 wide
        // and 16 high, with a fold of 4.8.
        const auto page = box.reduced (side * 0.15f, 0.0f);
        const auto fold = side * 0.3f;
        path.startNewSubPath (page.getX(), page.getY());
        path.lineTo (page.getRight() - fold, page.getY());
        path.lineTo (page.getRight(), page.getY() + fold);
        path.lineTo (page.getRight(), page.getBottom());
        path.lineTo (page.getX(), page.getBottom());
        path.closeSubPath();
        // The crease of the fold is a second sub-path. It stays open, since closing it would
        // stroke the cut corner's diagonal twice.
        path.startNewSubPath (page.getRight() - fold, page.getY());
        path.lineTo (page.getRight() - fold, page.getY() + fold);
        path.lineTo (page.getRight(), page.getY() + fold);
    }
    g.setColour (colour);
    g.strokePath (path, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

/** A window button showing the record's pictures; the maximise button's
    "on" pictures show while the window is maximised. */
juce::DrawableButton* makeWindowButton (const TitleBarButtonImages& images, bool withOnImages)
{
    // The button is handed over as a raw pointer: createDocumentWindowButton returns it to the
    // toolkit, which takes ownership. ImageRaw shows the pictures at their own size, which is why
    // positionDocumentWindowButtons sizes the button from the picture.
    auto* button = new juce::DrawableButton (images.text, juce::DrawableButton::ImageRaw);
    // Both arms of each choice are members of the record, so these references bind to them without
    // copying a drawable. Without "on" pictures the normal ones serve for both toggle states.
    const auto& upOn = withOnImages ? images.upImageOn : images.upImage;
    const auto& overOn = withOnImages ? images.overImageOn : images.overImage;
    const auto& downOn = withOnImages ? images.downImageOn : images.downImage;
    // The fourth argument is the disabled picture, for which the pressed one stands in. The button
    // takes its own copies of the drawables, so the record stays with the look and can serve for
    // further buttons.
    button->setImages (&images.upImage, &images.overImage, &images.downImage, &images.downImage, &upOn, &overOn,
                       &downOn, nullptr);
    return button;
}
} // namespace

//==============================================================================
juce::Rectangle<int> WindowProperties::getOutlineBounds (juce::Component& component)
{
    // The outline lies one pixel outside the focused component: one at 50, 50 of 100 by 20 gets an
    // outline at 49, 49 of 102 by 22. The toolkit then calls drawOutline with that larger size.
    return component.getScreenBounds().expanded (1);
}

void WindowProperties::drawOutline (juce::Graphics& g, int width, int height)
{
    juce::Path outline;
    outline.addRectangle (0.0f, 0.0f, (float) width, (float) height);

    // Three pixels on, three off. The count passed below must match this array, and the dash
    // lengths must come in on/off pairs.
    const float dashes[] = { 3.0f, 3.0f };
    juce::Path dashed;
    juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createDashedStroke (dashed, outline, dashes, 2);

    g.setColour (juce::Colour (0xffffffff));
    // The dashed stroke is already the shape of the dashes, so it is filled; stroking it would
    // outline each dash instead.
    g.fillPath (dashed);
}

std::unique_ptr<juce::FocusOutline> VyxLookAndFeel::createFocusOutlineForComponent (juce::Component&)
{
    // The focus outline owns its WindowProperties, which tells it where to lie and how to paint
    // itself. A new pair is made for each request, so nothing is shared between components.
    return std::make_unique<juce::FocusOutline> (std::make_unique<WindowProperties>());
}

juce::MouseCursor VyxLookAndFeel::getMouseCursorFor (juce::Component& component)
{
    // Tested before the base is asked, so a component with a cursor of its own shows the wait
    // cursor too while the flag is set.
    if (busyFlag)
        return juce::MouseCursor::WaitCursor;

    return juce::LookAndFeel_V3::getMouseCursorFor (component);
}

juce::Font VyxLookAndFeel::getAlertWindowMessageFont() { return messageFont; }

juce::Font VyxLookAndFeel::getAlertWindowFont() { return alertFont; }

void VyxLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                   juce::TextLayout& textLayout)
{
    g.fillAll (alert.findColour (juce::AlertWindow::backgroundColourId));

    // The window keeps a column of this width for the icon when it has one;
    // the icon sits in it at the height of the title, inside the window.
    constexpr int iconColumn = 80;
    // Stays 0 for an alert without an icon, so its text keeps the whole text area.
    int iconSpaceUsed = 0;
    const auto type = alert.getAlertType();
    if (type != juce::MessageBoxIconType::NoIcon)
    {
        iconSpaceUsed = iconColumn;
        // Centred at x 40 in the 80 px column: the box spans x 24 to 56 and runs from 2 to 34 px
        // below the top of the text area.
        const auto box = juce::Rectangle<float> (32.0f, 32.0f).withCentre ({ iconColumn * 0.5f, (float) textArea.getY() + 18.0f });
        const bool warning = type == juce::MessageBoxIconType::WarningIcon;
        g.setColour (warning ? alertWarningIconColour : alertIconColour);
        const juce::PathStrokeType stroke (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        juce::Path outline;
        if (warning)
            outline.addTriangle (box.getCentreX(), box.getY() + 2.0f, box.getRight() - 1.0f, box.getBottom() - 3.0f,
                                 box.getX() + 1.0f, box.getBottom() - 3.0f);
        else
            outline.addEllipse (box.reduced (1.5f));
        g.strokePath (outline, stroke);

        // Warning and information have their own glyph; the remaining icon type, the question,
        // falls through to "?". Question and information share the circle and the plain icon
        // colour.
        const auto glyph = warning ? "!" : type == juce::MessageBoxIconType::InfoIcon ? "i" : "?";
        g.setFont (alertFont.withHeight (18.0f).boldened());
        // A triangle has its room low down, so the warning's glyph is centred in a box cut by 7 px
        // at the top, which lowers it by 3.5 px. The circle needs no such shift.
        g.drawText (glyph, box.withTrimmedTop (warning ? 7.0f : 0.0f), juce::Justification::centred, false);
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    // The text starts to the right of the icon column when there is one. Only the left edge moves,
    // so the right edge of the text area is kept.
    textLayout.draw (g, textArea.withTrimmedLeft (iconSpaceUsed).toFloat());

    // The frame comes last so that neither the background nor the text covers it.
    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    g.drawRect (alert.getLocalBounds(), 1);
}

juce::Font VyxLookAndFeel::getPopupMenuFont() { return popupFont; }

//==============================================================================
void VyxLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));

    g.setColour (menuBorderColour);
    g.drawRect (0, 0, width, height, 1);

    // This second frame covers the same pixels as the first at an alpha of 0x99, which is 153 of
    // 255 or 60 %. The visible border is therefore a mix: white text over an opaque black border
    // colour gives a mid grey of about 153.
    g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha ((juce::uint8) 0x99));
    g.drawRect (0, 0, width, height, 1);
}

juce::String VyxLookAndFeel::trimShortcutText (const juce::String& shortcutKeyText)
{
    static const juce::String marker ("shortcut: '");
    // The marker may stand anywhere in the text; whatever comes before it is dropped.
    const auto at = shortcutKeyText.indexOf (marker);

    if (at < 0)
        return shortcutKeyText;

    // Up to the text's last character, normally the closing quote.
    const auto start = at + marker.length();
    const auto end = shortcutKeyText.length() - 1;
    // For "shortcut: 'F5'" the marker is 11 characters long and the text 14, so characters 11 and
    // 12, "F5", are returned. With nothing between the quotes, or no closing quote after the
    // marker, end does not exceed start and the result is empty.
    return end > start ? shortcutKeyText.substring (start, end) : juce::String();
}

void VyxLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                        bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                        const juce::String& text, const juce::String& shortcutKeyText,
                                        const juce::Drawable* icon, const juce::Colour* textColour)
{
    // The base paints the whole item except the shortcut, for which it gets an empty string.
    // Passing the real text on would show the shortcut twice, once at the edge and once below.
    juce::LookAndFeel_V2::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text,
                                             {}, icon, textColour);
    const auto shortcut = trimShortcutText (shortcutKeyText);
    if (isSeparator || shortcut.isEmpty())
        return;

    // The shortcut keeps clear of the menu's border (the toolkit's own item
    // runs it up to the edge), in the item's colour and a smaller size.
    auto colour = isHighlighted ? findColour (juce::PopupMenu::highlightedTextColourId)
                                : textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId);
    // A disabled item's shortcut fades to 30 % of the alpha its colour has, also when the item
    // brings its own colour.
    if (! isActive)
        colour = colour.withMultipliedAlpha (0.3f);
    auto font = getPopupMenuFont();
    // The row limits the height before the size is reduced. A 17 px font in a 24 px row stays 17
    // (24 / 1.3 is about 18.5) and gives 12.75; in a 13 px row it is cut to 10 and gives 7.5.
    font.setHeight (juce::jmin (font.getHeight(), (float) area.getHeight() / 1.3f) * 0.75f);
    font.setHorizontalScale (0.95f);
    g.setColour (colour);
    g.setFont (font);
    // With the one pixel taken off all round, the shortcut ends 11 px from the item's right edge.
    // getIdealPopupMenuItemSize widens the item by the same margin, so the two must change
    // together.
    g.drawText (shortcut, area.reduced (1).withTrimmedRight (shortcutRightMargin), juce::Justification::centredRight, true);
}

void VyxLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                                int& idealWidth, int& idealHeight)
{
    juce::LookAndFeel_V2::getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
    // The width added here pays for the margin drawPopupMenuItem leaves. Separators show no
    // shortcut and keep the base's width.
    if (! isSeparator)
        idealWidth += shortcutRightMargin;
}

void VyxLookAndFeel::drawMenuBarBackground (juce::Graphics& g, int, int, bool, juce::MenuBarComponent&)
{
    // The main window's bar lies on its title-bar gradient, which shows through.
    g.fillAll (juce::Colour (0x00000000));
}

juce::Font VyxLookAndFeel::getMenuBarFont (juce::MenuBarComponent& bar, int, const juce::String&)
{
    const auto& style = styleOfMenuBar (bar);
    // The height comes from the style's fontSize, whatever height the stored font has. The toolkit
    // measures the items with this font, and drawMenuBarItem paints with it.
    return style.font.withHeight (style.fontSize);
}

void VyxLookAndFeel::drawMenuBarItem (juce::Graphics& g, int width, int height, int itemIndex,
                                      const juce::String& itemText, bool isMouseOverItem, bool isMenuOpen, bool,
                                      juce::MenuBarComponent& bar)
{
    const auto& style = styleOfMenuBar (bar);
    juce::Colour colour;

    // Tested first, so a disabled bar gets no highlight even with the mouse over it or a menu
    // open.
    if (! bar.isEnabled())
    {
        colour = withHalvedAlpha (style.textColour);
    }
    else if (isMenuOpen || isMouseOverItem)
    {
        g.fillAll (style.highlightColour);
        colour = style.selectedTextColour;
    }
    else
    {
        colour = style.textColour;
    }

    g.setColour (colour);
    // Asking getMenuBarFont rather than reading the style keeps the painted text in step with the
    // width the toolkit measured for the item.
    g.setFont (getMenuBarFont (bar, itemIndex, itemText));
    g.drawFittedText (itemText, 0, 0, width, height, juce::Justification::centred, 1);
}

//==============================================================================
void VyxLookAndFeel::drawCornerResizer (juce::Graphics& g, int, int, bool, bool)
{
    // A fixed grip, whatever the resizer's size.
    for (float i = 0.0f; i < 1.0f; i += 0.3f)
    {
        // The loop runs for i = 0, 0.3, 0.6 and 0.9, so four diagonals start at x 0, 3.6, 7.2 and
        // 10.8 on the bottom edge and shorten towards the corner at 13, 13.
        g.setColour (juce::Colour (0x99909090));
        g.drawLine (12.0f * i, 13.0f, 13.0f, 12.0f * i, 0.9f);

        g.setColour (juce::Colour (0xff222222));
        // The same diagonal moved 0.9 towards the corner in an opaque dark tone, which gives each
        // translucent light line a shadow.
        g.drawLine (12.0f * i + 0.9f, 13.0f, 13.0f, 12.0f * i + 0.9f, 0.9f);
    }
}

void VyxLookAndFeel::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h, int,
                                                 int, const juce::Image*, bool)
{
    // The title space, icon and left-alignment arguments are dropped: drawTitleBar centres the
    // name over the full width. It takes a plain name and state, so a bar can be painted without a
    // DocumentWindow.
    drawTitleBar (g, w, h, window.getName(), window.isActiveWindow());
}

void VyxLookAndFeel::drawTitleBar (juce::Graphics& g, int w, int h, const juce::String& windowName, bool isActive)
{
    auto top = titleGradientTop;
    auto bottom = titleGradientBottom;

    if (! isActive)
    {
        // contrasting mixes in white for a dark colour and black for a light one, so an inactive
        // window stands out with either kind of skin. Each end is judged by itself, and a gradient
        // from light to dark flattens.
        top = top.contrasting (0.15f);
        bottom = bottom.contrasting (0.15f);
    }

    g.setGradientFill (juce::ColourGradient (top, 0.0f, 0.0f, bottom, 0.0f, (float) h, false));
    g.fillAll();

    // The main window's bar carries its menu bar and buttons instead of a title.
    if (windowName == platform::programName())
        return;

    // Only the typeface and style of the skin's font count here; the size follows the bar, so a 26
    // px bar gives a title of 16.9 px.
    g.setFont (titleFont.withHeight ((float) h * 0.65f));
    g.setColour (juce::Colour (0xfff5f5f5));
    g.drawText (windowName, 0, 0, w, h, juce::Justification::centred, true);
}

juce::Button* VyxLookAndFeel::createDocumentWindowButton (int buttonType)
{
    switch (buttonType)
    {
        case juce::DocumentWindow::minimiseButton: return makeWindowButton (minimizeImages, false);
        case juce::DocumentWindow::maximiseButton: return makeWindowButton (maximizeImages, true);
        case juce::DocumentWindow::closeButton: return makeWindowButton (closeImages, false);
        default: return juce::LookAndFeel_V3::createDocumentWindowButton (buttonType);
    }
}

void VyxLookAndFeel::positionDocumentWindowButtons (juce::DocumentWindow&, int, int, int titleBarW, int,
                                                    juce::Button* minimiseButton, juce::Button* maximiseButton,
                                                    juce::Button* closeButton, bool)
{
    const auto place = [titleBarW] (juce::Button* button, const TitleBarButtonImages& images)
    {
        // A window without one of the three buttons passes null for it.
        if (button == nullptr)
            return;

        // The normal picture sets the size for all states, so the other pictures should share it.
        // Without a picture the button is 0 by 0.
        const auto size = images.upImage.getImage().getBounds();
        // positionX counts from the bar's right end and is normally negative: -30 in a bar 800
        // wide puts the button at x 770. The buttons keep that distance when the window is
        // resized.
        button->setBounds (titleBarW + images.positionX, images.positionY, size.getWidth(), size.getHeight());
    };

    place (minimiseButton, minimizeImages);
    place (maximiseButton, maximizeImages);
    place (closeButton, closeImages);
}

//==============================================================================
juce::Rectangle<int> VyxLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                       juce::Rectangle<int> parentArea)
{
    // The colour does not affect the size, so any will do for measuring.
    const auto layout = layoutTooltipText (tipText, juce::Colours::black);
    const auto w = (int) (layout.getWidth() + 14.0f);
    const auto h = (int) (layout.getHeight() + 6.0f);

    // The tip goes to the side of the pointer that has more room. In an area of 1000 by 800 with
    // the pointer at 900, 100, a tip 200 wide lands at x 688, left of it, and at y 106, below it.
    auto bounds = juce::Rectangle<int> (screenPos.x > parentArea.getCentreX() ? screenPos.x - w - 12 : screenPos.x + 24,
                                        screenPos.y > parentArea.getCentreY() ? screenPos.y - h - 6 : screenPos.y + 6,
                                        w, h)
                      .constrainedWithin (parentArea);

    if (tooltipPaddingX == 0 && tooltipPaddingY == 0 && tooltipOffsetY == 0)
        return bounds;

    bounds = bounds.expanded (tooltipPaddingX, tooltipPaddingY);
    // Negative padding shrinks the tip, so the size is held at 0 or more.
    bounds.setSize (juce::jmax (0, bounds.getWidth()), juce::jmax (0, bounds.getHeight()));

    // Away from the pointer, so the tip never sits under it.
    const auto shift = tooltipOffsetY + tooltipPaddingY;
    // Growing the tip moved its near edge tooltipPaddingY closer to the pointer; the shift takes
    // that back and adds tooltipOffsetY. With a padding of 4 and an offset of 2 the edge comes 4
    // px nearer, then moves 6 away: a net gain of 2.
    bounds.translate (0, screenPos.y < bounds.getCentreY() ? shift : -shift);
    // Growing and shifting can carry the tip out of the area it was fitted to above, so it is
    // fitted once more.
    return bounds.constrainedWithin (parentArea);
}

void VyxLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.setFont (tooltipFont);
    g.fillAll (findColour (juce::TooltipWindow::backgroundColourId));

    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    g.drawRect (0, 0, width, height, 1);

    // The layout is centred in the box, which splits the 14 by 6 px that getTooltipBounds added
    // into about 7 px at each side and 3 above and below, plus any padding.
    layoutTooltipText (text, findColour (juce::TooltipWindow::textColourId))
        .draw (g, juce::Rectangle<float> ((float) width, (float) height));
}

//==============================================================================
void VyxLookAndFeel::drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent& header)
{
    const auto height = (float) header.getHeight();
    g.setGradientFill (juce::ColourGradient (headerGradientTop, 0.0f, 0.0f, headerGradientBottom, 0.0f, height, false));
    g.fillRect (0, 0, header.getWidth(), header.getHeight());
}

void VyxLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, const juce::String& columnName, int, int width,
                                            int height, bool, bool, int columnFlags)
{
    g.setColour (columnDividerColour);
    // The divider lies inside the column: 2 px wide in a column of 100, it covers x 98 to 100. A
    // width of 0 draws none.
    g.fillRect (width - columnDividerWidth, 0, columnDividerWidth, height);

    juce::Rectangle<int> area (width, height);
    area.reduce (4, 0);

    if ((columnFlags & (juce::TableHeaderComponent::sortedForwards | juce::TableHeaderComponent::sortedBackwards)) != 0)
    {
        juce::Path arrow;
        // The base lies at y 0 and y grows downwards, so a tip at -0.8 points up for a forward
        // sort and one at 0.8 points down for a backward sort.
        arrow.addTriangle (0.0f, 0.0f, 0.5f,
                           (columnFlags & juce::TableHeaderComponent::sortedForwards) != 0 ? -0.8f : 0.8f, 1.0f, 0.0f);
        g.setColour (headerFontColour.withMultipliedAlpha (0.6f));
        // removeFromRight also shortens area, which keeps the name below from running under the
        // arrow. In a column of 100 by 24 the arrow takes x 84 to 96 and the name keeps 4 to 84.
        g.fillPath (arrow, arrow.getTransformToScaleToFit (area.removeFromRight (height / 2).reduced (2).toFloat(), true));
    }

    g.setColour (headerFontColour);
    g.setFont (headerFont.withHeight (headerFontSize));
    g.drawFittedText (columnName, area, juce::Justification::centredLeft, 1);
}

void VyxLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent& header,
                                            const juce::String& columnName, int columnId, int width, int height,
                                            bool isMouseOver, bool isMouseDown, int columnFlags)
{
    const auto highlight = header.findColour (juce::TableHeaderComponent::highlightColourId);

    // The highlight is painted before the column so that it lies under the divider, arrow and
    // name. A press outranks a hover, which uses 62.5 % of the highlight's alpha.
    if (isMouseDown)
        g.fillAll (highlight);
    else if (isMouseOver)
        g.fillAll (highlight.withMultipliedAlpha (0.625f));

    // Without the header argument this picks the virtual overload above, so a subclass can replace
    // the column's drawing and keep this highlight.
    drawTableHeaderColumn (g, columnName, columnId, width, height, isMouseOver, isMouseDown, columnFlags);
}

void VyxLookAndFeel::drawProgressBar (juce::Graphics& g, juce::ProgressBar& bar, int width, int height, double progress,
                                      const juce::String& textToShow)
{
    // Written as a negated range so that a NaN, for which both comparisons are false, also goes to
    // the base.
    if (! (progress >= 0.0 && progress <= 1.0))
    {
        LookAndFeel_V3::drawProgressBar (g, bar, width, height, progress, textToShow);
        return;
    }

    const auto area = juce::Rectangle<int> (width, height).toFloat();
    const auto radius = juce::jmin (4.0f, area.getHeight() * 0.5f);
    g.setColour (bar.findColour (juce::ProgressBar::backgroundColourId));
    g.fillRoundedRectangle (area, radius);

    // The fill keeps a 1 px rim of background. In a bar 202 wide a progress of 0.5 fills 100 px
    // from x 1, and 1.0 fills the full 200.
    const auto fill = area.reduced (1.0f).withWidth ((area.getWidth() - 2.0f) * (float) progress);
    const auto fillColour = bar.findColour (juce::ProgressBar::foregroundColourId);
    g.setColour (fillColour);
    // One less than the outer radius, matching the rim, so the two curves run parallel; the floor
    // of 0 covers very low bars.
    g.fillRoundedRectangle (fill, juce::jmax (0.0f, radius - 1.0f));

    if (textToShow.isEmpty())
        return;

    g.setFont ((float) height * 0.6f);
    const auto light = juce::Colour (0xffe8e8ea), dark = juce::Colour (0xff1c1d20);
    const auto overFill = fillColour.getPerceivedBrightness() > 0.5f ? dark : light;
    {
        juce::Graphics::ScopedSaveState save (g);
        // The text is drawn twice at the same place, first clipped to the fill and then to the
        // rest, so a letter crossing the fill's edge changes colour at that edge. The saved state
        // must end before the second pass; otherwise excluding the fill from a clip already
        // limited to it would leave nothing to draw on.
        g.reduceClipRegion (fill.toNearestInt());
        g.setColour (overFill);
        g.drawText (textToShow, 0, 0, width, height, juce::Justification::centred, false);
    }
    // Uses the same rounded rectangle as the first pass, so the passes neither overlap nor leave a
    // gap. This clip stays in force on g, so anything drawn after it would miss the fill.
    g.excludeClipRegion (fill.toNearestInt());
    g.setColour (light);
    g.drawText (textToShow, 0, 0, width, height, juce::Justification::centred, false);
}

//==============================================================================
void VyxLookAndFeel::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File&,
                                         const juce::String& filename, juce::Image* icon,
                                         const juce::String& fileSizeDescription, const juce::String& fileTimeDescription,
                                         bool isDirectory, bool isItemSelected, int,
                                         juce::DirectoryContentsDisplayComponent& contents)
{
    // The contents interface is not itself a Component, hence the cast. When it succeeds, colours
    // set on the list win; otherwise this look's own are used.
    auto* list = dynamic_cast<juce::Component*> (&contents);
    const auto colour = [this, list] (int id) { return list != nullptr ? list->findColour (id) : findColour (id); };
    if (isItemSelected)
        g.fillAll (colour (juce::DirectoryContentsDisplayComponent::highlightColourId));

    const int textX = 32;
    const auto textColour = colour (isItemSelected ? juce::DirectoryContentsDisplayComponent::highlightedTextColourId
                                                   : juce::DirectoryContentsDisplayComponent::textColourId);
    const juce::Rectangle<float> iconArea (2.0f, 2.0f, (float) textX - 4.0f, (float) height - 4.0f);
    // A supplied icon wins over the drawn outline. It is shrunk to fit the column but not
    // enlarged, so small icons stay sharp.
    if (icon != nullptr && icon->isValid())
        g.drawImageWithin (*icon, 2, 2, textX - 4, height - 4,
                           juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, false);
    else
        drawFileIcon (g, iconArea, isDirectory, isItemSelected ? textColour : secondaryText);

    auto font = popupFont;
    font.setHeight ((float) height * 0.6f);
    g.setFont (font);
    g.setColour (textColour);
    // Narrow lists and folders give the name all the width after the icon. A list exactly 450 wide
    // still counts as narrow.
    if (width <= 450 || isDirectory)
    {
        g.drawFittedText (filename, textX, 0, width - textX, height, juce::Justification::centredLeft, 1);
        return;
    }
    // In a list 600 wide the name runs from 32 to 420, the size from 420 to 472 and the date from
    // 480 to 592, with 8 px kept free after each of the last two.
    const auto sizeX = juce::roundToInt ((float) width * 0.7f), dateX = juce::roundToInt ((float) width * 0.8f);
    g.drawFittedText (filename, textX, 0, sizeX - textX, height, juce::Justification::centredLeft, 1);
    font.setHeight ((float) height * 0.5f);
    g.setFont (font);
    // A selected row uses one colour throughout, because the secondary grey is not chosen to suit
    // the highlight behind it.
    g.setColour (isItemSelected ? textColour : secondaryText);
    g.drawFittedText (fileSizeDescription, sizeX, 0, dateX - sizeX - 8, height, juce::Justification::centredRight, 1);
    g.drawFittedText (fileTimeDescription, dateX, 0, width - 8 - dateX, height, juce::Justification::centredRight, 1);
}

juce::Button* VyxLookAndFeel::createFileBrowserGoUpButton()
{
    auto* goUp = new juce::DrawableButton ("up", juce::DrawableButton::ImageOnButtonBackground);
    juce::Path arrow;
    // The arrow runs from the bottom to the top of a 100 by 100 square, so it points up. The head
    // takes the upper half at full width and the shaft is 40 wide.
    arrow.addArrow ({ 50.0f, 100.0f, 50.0f, 0.0f }, 40.0f, 100.0f, 50.0f);
    juce::DrawablePath normal;
    normal.setFill (secondaryText);
    normal.setPath (arrow);
    juce::DrawablePath over;
    over.setFill (findColour (juce::DirectoryContentsDisplayComponent::textColourId));
    over.setPath (arrow);
    // The button copies the drawables, so these locals may go out of scope. The hover picture also
    // serves for the pressed state, and the caller owns the returned button.
    goUp->setImages (&normal, &over, &over);
    return goUp;
}

juce::AttributedString VyxLookAndFeel::createFileChooserHeaderText (const juce::String& title, const juce::String& instructions)
{
    juce::AttributedString s;
    s.setJustification (juce::Justification::centred);
    const auto colour = findColour (juce::FileChooserDialogBox::titleTextColourId);
    // This local hides the member of the same name, which is the title bar's font. Both fonts are
    // copies, so the heights set here do not reach the alert windows.
    auto titleFont = alertFont;
    titleFont.setHeight (18.0f);
    auto textFont = messageFont;
    textFont.setHeight (13.0f);
    // The first line break ends the title and the second leaves an empty line before the
    // instructions.
    s.append (title + "\n\n", titleFont, colour);
    s.append (instructions, textFont, colour);
    return s;
}
