/*
 * Keeps one cell's copy of a list item together with its fonts, colours and measured widths, and
 * paints it into rectangles handed in through setPartRects. Changed texts and sub-items go through
 * checkFit, which asks the list for a new column layout or posts a cell event when something no
 * longer fits. Painting first settles the background and text colours from the selected, hovered
 * and drop states, then draws from the fill up to the icon, which comes last. The rename editor is
 * made on first request and takes its colours, limits, font and bounds from values the cell has
 * stored.
 */
#include "widgets/list/ScrollableListCell.h"

#include "widgets/list/ListFonts.h"
#include "widgets/list/VyxScrollableListCtrl.h"

using listfonts::atHeight;
using listfonts::orFallback;
using listfonts::widthOf;

namespace
{
/** The text an empty sub-text still reserves, and what follows every sub-text. */
const juce::String reservedGlyph ("W");

// A null font stands for JUCE's default font; the height is limited in both cases.
juce::Font fontOrDefault (const juce::Font* font, float height)
{
    return atHeight (font != nullptr ? *font : juce::Font(), height);
}
} // namespace

// Works from its arguments alone and returns natural widths, before any column limits them. The
// sub-text is measured in the single font passed in; getMeasure passes the plain cell font, so
// emphasis and the alternate pair do not change the result.
ScrollableListCell::Measure ScrollableListCell::measureItem (const SLC_ITEM& item, const listfonts::TextMeasurer& textFont,
                                                             const listfonts::TextMeasurer& subTextFont,
                                                             const juce::Font& subItemFont, int cellHeight)
{
    Measure m;
    m.text = textFont.widthOf (item.text);
    m.subText = subTextFont.widthOf (item.subText + reservedGlyph);
    m.subItems.reserve (item.subItems.size());
    for (const auto& subItem : item.subItems)
        m.subItems.push_back (subItem.getWidth (subItemFont, cellHeight));
    return m;
}

ScrollableListCell::ScrollableListCell (int r, int c) : row (r), column (c)
{
    setWantsKeyboardFocus (true);
}

ScrollableListCell::~ScrollableListCell() = default;

//==============================================================================
void ScrollableListCell::setItem (const SLC_ITEM* newItem)
{
    // Null gives the cell an empty record, which counts as not filled.
    item = newItem != nullptr ? *newItem : SLC_ITEM();
    invalidateMeasure();
}

void ScrollableListCell::getItem (SLC_ITEM* out) const
{
    if (out != nullptr)
        *out = item;
}

void ScrollableListCell::setTexts (const juce::String& text, const juce::String& subText)
{
    item.text = text;
    item.subText = subText;

    // Only the two changed widths are renewed, which spares measuring the sub-items again. Without
    // a valid measure, or after a height change, getMeasure below makes a full one.
    if (measureValid)
    {
        measure.text = widthOf (textFont.get(), text);
        measure.subText = widthOf (cellFonts[0].get(), subText + reservedGlyph);
    }
    const auto& m = getMeasure();

    // Both texts must fit the cell side by side and, once further columns are laid out, the
    // sub-text must also fit its own rectangle. Widths of 30 and 90 need 120: a cell 200 wide has
    // room, but a sub-text rectangle 70 wide still counts as too narrow.
    checkFit (findParentScrollableListCtrl(), m.text + m.subText,
              ! subColumnRects.empty() && subTextRect.getWidth() < m.subText);

    // Only the focused cell announces its new title to screen readers, so updating other cells
    // stays silent.
    if (hasKeyboardFocus (false))
        if (auto* handler = getAccessibilityHandler())
            handler->notifyAccessibilityEvent (juce::AccessibilityEvent::titleChanged);

    repaint();
}

// A list that uses column widths is asked for a layout after every checked change, whether or not
// the text still fits. Otherwise the cell posts textsChangedEvent, and only when the cell or the
// column is too narrow.
void ScrollableListCell::checkFit (const VyxScrollableListCtrl* list, int neededWidth, bool columnTooNarrow)
{
    if (list != nullptr && list->usesColumnWidths())
        const_cast<VyxScrollableListCtrl*> (list)->requestColumnLayout (this);
    else if (getWidth() < neededWidth || columnTooNarrow)
        sendCellEvent (textsChangedEvent, false);
}

void ScrollableListCell::getTexts (juce::String& text, juce::String& subText) const
{
    text = item.text;
    subText = item.subText;
}

// A negative index is ignored, and one past the end grows the record. Setting index 3 on a cell
// with one sub-item leaves 1 and 2 default-constructed, with a width of 0 in a measure that was
// already valid.
void ScrollableListCell::setSubItem (int index, const SlcSubItem& subItem)
{
    if (index < 0)
        return;

    if ((int) item.subItems.size() < index + 1)
        item.subItems.resize ((size_t) index + 1);
    item.subItems[(size_t) index] = subItem;

    const auto width = subItem.getWidth (subItemFont.get(), getHeight());
    if (measureValid)
    {
        if ((int) measure.subItems.size() < index + 1)
            measure.subItems.resize ((size_t) index + 1, 0);
        measure.subItems[(size_t) index] = width;
    }

    const auto hasRect = index < (int) subColumnRects.size();
    // A sub-item without a rectangle counts as too narrow, so a new column is reported. The needed
    // width of 0 leaves the decision to the column alone.
    checkFit (findParentScrollableListCtrl(), 0,
              ! hasRect || subColumnRects[(size_t) index].getWidth() < width);
    repaint();
}

// The pointer leads into the cell's own record: use it only until setItem or setSubItem next
// changes the sub-items.
const SlcSubItem* ScrollableListCell::getFirstSubItem() const noexcept
{
    return item.subItems.empty() ? nullptr : &item.subItems.front();
}

void ScrollableListCell::setBadge (const ListCellSubText& badge)
{
    item.badge = badge;
    repaint();
}

void ScrollableListCell::setImage (std::shared_ptr<const juce::Drawable> drawable, int gap, int width)
{
    item.icon = std::move (drawable);
    // A negative width is replaced here by the drawable's own, rounded to whole pixels (15.6 gives
    // 16), because paint uses iconWidth as it stands. Without a drawable there is nothing to take
    // it from, and the given width stays.
    item.iconWidth = width >= 0 || item.icon == nullptr
                         ? width
                         : juce::roundToInt (item.icon->getDrawableBounds().getWidth());
    item.iconGap = gap;
}

// Copies the drawable, so the caller keeps its own; the overload taking a shared pointer shares
// the picture instead.
void ScrollableListCell::setImage (const juce::Drawable* drawable, int gap, int width)
{
    setImage (drawable != nullptr ? std::shared_ptr<const juce::Drawable> (drawable->createCopy()) : nullptr, gap, width);
}

void ScrollableListCell::setShowIcon (bool show)
{
    if (item.showIcon != show)
    {
        item.showIcon = show;
        repaint();
    }
}

void ScrollableListCell::setEmphasised (bool emphasised)
{
    if (item.emphasised != emphasised)
    {
        item.emphasised = emphasised;
        repaint();
    }
}

void ScrollableListCell::clearAltFont()
{
    if (item.altFont)
    {
        item.altFont = false;
        repaint();
    }
}

void ScrollableListCell::setTextBackground (bool on, juce::Colour colour)
{
    item.textBackground = on;
    item.textBackgroundColour = colour;
    repaint();
}

void ScrollableListCell::getTextBackground (bool& on, juce::Colour& colour) const
{
    on = item.textBackground;
    colour = item.textBackgroundColour;
}

void ScrollableListCell::setTextColourOverride (bool on, juce::Colour colour)
{
    item.textColourOverride = on;
    item.overrideTextColour = colour;
    repaint();
}

void ScrollableListCell::setRenameRestrictions (int maximumLength, const juce::String& allowedCharacters)
{
    // Remembered even while there is no editor, because getRenameEditor applies them when it
    // creates one.
    renameMaxLength = maximumLength;
    renameAllowedChars = allowedCharacters;
    if (renameEditor != nullptr)
        renameEditor->setRestrictions (maximumLength, allowedCharacters);
}

// Measures on demand and keeps the result. The height belongs to the check because the sub-item
// widths are computed from it, so a resized cell is measured again at the next call.
const ScrollableListCell::Measure& ScrollableListCell::getMeasure()
{
    if (! measureValid || measuredHeight != getHeight())
    {
        measure = measureItem (item, listfonts::TextMeasurer (textFont), listfonts::TextMeasurer (cellFonts[0]), subItemFont, getHeight());
        measureValid = true;
        measuredHeight = getHeight();
    }
    return measure;
}

// Takes widths that were worked out beforehand, in the form measureItem returns. They must belong
// to this cell's item, fonts and present height, as nothing here checks them. Call it after
// setItem and the font setters, which discard the measure.
void ScrollableListCell::adoptMeasure (Measure m)
{
    measure = std::move (m);
    measureValid = true;
    measuredHeight = getHeight();
}

//==============================================================================
void ScrollableListCell::setRowColumn (int r, int c)
{
    row = r;
    column = c;
}

void ScrollableListCell::getRowColumn (int& r, int& c) const
{
    r = row;
    c = column;
}

void ScrollableListCell::setSelected (bool value) { changeAndRepaint (selected, value); }
void ScrollableListCell::setCurrent (bool value) { changeAndRepaint (current, value); }
void ScrollableListCell::setUnderlineCurrent (bool value) { changeAndRepaint (underlineCurrent, value); }
void ScrollableListCell::setHovered (bool value) { changeAndRepaint (hovered, value); }
void ScrollableListCell::setDropHighlight (bool value) { changeAndRepaint (dropHighlight, value); }

void ScrollableListCell::setRenameNameOnly (bool nameOnly)
{
    renameNameOnly = nameOnly;
    layoutRenameEditor();
}

// The rectangles are in the cell's own coordinates. Entry k of subColumns belongs to sub-item k,
// and surplus entries on either side are not painted. The rename editor is laid out again because
// its name-only bounds come from these rectangles.
void ScrollableListCell::setPartRects (juce::Rectangle<int> action, juce::Rectangle<int> text, juce::Rectangle<int> subText,
                                       std::vector<juce::Rectangle<int>> subColumns)
{
    actionArea = action;
    textRect = text;
    subTextRect = subText;
    subColumnRects = std::move (subColumns);
    layoutRenameEditor();
    repaint();
}

void ScrollableListCell::setBadgeRect (juce::Rectangle<int> rect)
{
    if (badgeRect != rect)
    {
        badgeRect = rect;
        repaint();
    }
}

//==============================================================================
void ScrollableListCell::setTextFont (const juce::Font* font, float height, juce::Colour colour, juce::Colour selectedColour)
{
    textFont = fontOrDefault (font, height);
    // The height as requested, before limiting. The badge falls back to three quarters of it, so
    // 16 gives a badge font of 12.
    textFontHeight = height;
    textColour = colour;
    // An unset selected colour takes the normal one, so a caller may leave it out.
    selectedTextColour = orFallback (selectedColour, colour);
    invalidateMeasure();
    repaint();
}

void ScrollableListCell::setCellFonts (const juce::Font* plain, const juce::Font* emphasis, const juce::Font* alternate,
                                       const juce::Font* alternateEmphasis, float height, juce::Colour colour,
                                       juce::Colour selectedColour, juce::Colour hoverColour)
{
    // The index is 2 for the alternate pair plus 1 for emphasis, and paint picks the font by the
    // same sum. Entry 0 also serves for measuring the sub-text and as the rename editor's font, so
    // the order must not change.
    cellFonts[0] = fontOrDefault (plain, height);
    cellFonts[1] = fontOrDefault (emphasis, height);
    cellFonts[2] = fontOrDefault (alternate, height);
    cellFonts[3] = fontOrDefault (alternateEmphasis, height);
    cellFontHeight = height;
    subTextColour = colour;
    selectedSubTextColour = orFallback (selectedColour, colour);
    hoverSubTextColour = orFallback (hoverColour, colour);
    invalidateMeasure();
    layoutRenameEditor();
    repaint();
}

void ScrollableListCell::setSubItemFont (const juce::Font* font, float height, juce::Colour colour, juce::Colour selectedColour)
{
    subItemFont = fontOrDefault (font, height);
    subItemFontHeight = height;
    subItemColour = colour;
    selectedSubItemColour = orFallback (selectedColour, colour);
    invalidateMeasure();
    repaint();
}

// The first colour fills hovered cells and drop targets, or is laid over the background when the
// list uses the hover overlay. The second is the selection fill, which the list may replace. The
// third fills a selected cell that is also hovered or a drop target, when there is no overlay.
void ScrollableListCell::setCellColours (juce::Colour c1, juce::Colour c2, juce::Colour c3)
{
    cellColour1 = c1;
    cellColour2 = c2;
    cellColour3 = c3;
    repaint();
}

void ScrollableListCell::setTextColour (juce::Colour colour) { changeAndRepaint (textColour, colour); }
void ScrollableListCell::setSelectedTextColour (juce::Colour colour) { changeAndRepaint (selectedTextColour, colour); }
void ScrollableListCell::setSelectedSubTextColour (juce::Colour colour) { changeAndRepaint (selectedSubTextColour, colour); }
void ScrollableListCell::setHoverSubTextColour (juce::Colour colour) { changeAndRepaint (hoverSubTextColour, colour); }

void ScrollableListCell::setSubTextColour (juce::Colour colour)
{
    subTextColour = colour;
    // A selected colour that is still unset follows the normal one; one given earlier is kept.
    if (listfonts::isUnset (selectedSubTextColour))
        selectedSubTextColour = colour;
    layoutRenameEditor();
    repaint();
}

void ScrollableListCell::setRenameOutlineColour (juce::Colour colour)
{
    renameOutlineColour = colour;
    // The flag records that a colour was given, so even an all-zero colour reaches an editor
    // created later.
    hasRenameOutlineColour = true;
    if (renameEditor != nullptr)
        renameEditor->setColour (juce::TextEditor::focusedOutlineColourId, colour);
}

void ScrollableListCell::setRenameEditorColour (int colourId, juce::Colour colour)
{
    // Holds one entry per colour id: giving an id again overwrites its colour, and the newest one
    // is applied when the editor is created.
    auto found = std::find_if (renameEditorColours.begin(), renameEditorColours.end(),
                               [colourId] (const auto& pair) { return pair.first == colourId; });
    if (found != renameEditorColours.end())
        found->second = colour;
    else
        renameEditorColours.emplace_back (colourId, colour);

    if (renameEditor != nullptr)
        renameEditor->setColour (colourId, colour);
}

//==============================================================================
void ScrollableListCell::clearReservedNames()
{
    reservedNames.clear();
}

void ScrollableListCell::addReservedName (const juce::String& name)
{
    reservedNames.add (name);
}

juce::StringArray ScrollableListCell::getDroppedFiles() const
{
    // Sorts a copy, with upper and lower case told apart; the stored order stays as it was.
    auto files = droppedFiles;
    files.sort (false);
    return files;
}

// Code and flag are written under one lock, so getCellEvent cannot return the code of one event
// with the flag of another. The lock is released before the message is sent. JUCE delivers change
// messages later and merges pending ones, so of two events sent in quick succession listeners may
// find only the second.
void ScrollableListCell::sendCellEvent (int code, bool flag)
{
    {
        const juce::SpinLock::ScopedLockType lock (cellLock);
        eventCode = code;
        eventFlag = flag;
    }
    sendChangeMessage();
}

int ScrollableListCell::getCellEvent (bool* flag) const
{
    const juce::SpinLock::ScopedLockType lock (cellLock);
    // Callers that need only the code may pass null.
    if (flag != nullptr)
        *flag = eventFlag;
    return eventCode;
}

AutoVisibleLabel& ScrollableListCell::getRenameEditor()
{
    if (renameEditor == nullptr)
    {
        renameEditor = std::make_unique<AutoVisibleLabel> (juce::String(), juce::String());
        renameEditor->setColour (juce::Label::backgroundColourId, juce::Colours::white);
        if (hasRenameOutlineColour)
            renameEditor->setColour (juce::TextEditor::focusedOutlineColourId, renameOutlineColour);
        // Applied after the white background and the outline colour, so an entry with the same id
        // replaces those.
        for (const auto& [id, colour] : renameEditorColours)
            renameEditor->setColour (id, colour);
        renameEditor->setRestrictions (renameMaxLength, renameAllowedChars);
        renameEditor->addListener (this);
        // Added without being shown: the label makes itself visible when its text editor opens.
        addChildComponent (*renameEditor);
        layoutRenameEditor();
    }
    return *renameEditor;
}

bool ScrollableListCell::isRenameEditorOpen() const noexcept
{
    return renameEditor != nullptr && renameEditor->isBeingEdited();
}

VyxScrollableListCtrl* ScrollableListCell::findParentScrollableListCtrl() const
{
    return findParentComponentOfClass<VyxScrollableListCtrl>();
}

//==============================================================================
void ScrollableListCell::resized()
{
    layoutRenameEditor();
}

void ScrollableListCell::layoutRenameEditor()
{
    if (renameEditor == nullptr)
        return;

    auto bounds = getLocalBounds();
    if (renameNameOnly)
    {
        // The name-only editor runs from the sub-text's left edge to the end of the cell, or to
        // the end of the sub-text column when further columns follow, less one pixel. In a cell
        // 300 wide with the sub-text from 40 to 150, the width is 109 with further columns and 259
        // without.
        const auto x = subTextRect.getX();
        auto right = getWidth();
        if (! subColumnRects.empty() && subTextRect.getRight() < getWidth())
            right = subTextRect.getRight();
        bounds = { x, 0, juce::jmax (0, right - x - 1), getHeight() };
    }
    renameEditor->setBounds (bounds);

    // juce::Label repaints only when the font really changes.
    renameEditor->setFont (atHeight (cellFonts[0].get(), cellFontHeight));
    renameEditor->setColour (juce::Label::textColourId, subTextColour);
}

void ScrollableListCell::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
}

//==============================================================================
void ScrollableListCell::paint (juce::Graphics& g)
{
    const auto editorOpen = isRenameEditorOpen();
    if (editorOpen && ! renameNameOnly)
        return;  // the editor covers the whole cell

    // Null for a cell outside a list, so each use below has a fallback: the cell then paints with
    // its own colours and without an accent bar.
    auto* list = findParentScrollableListCtrl();
    const auto w = getWidth(), h = getHeight();
    const auto hoverOverlay = list != nullptr && list->getHoverOverlay();
    const auto highlighted = hovered || dropHighlight;
    const auto filled = isFilled();

    juce::Colour background, textCol = textColour, subTextCol = subTextColour;
    bool overlay = false, focusShown = false;

    // Selection comes before hover and drop highlight, and these come before the item's own
    // background. In overlay mode the base colour stays and the highlight is laid over it, so a
    // hovered item still shows its own background if the overlay colour is translucent.
    if (selected)
    {
        textCol = selectedTextColour;
        const auto selection = list != nullptr ? list->getSelectionColour (cellColour2) : cellColour2;
        if (hoverOverlay)
        {
            background = selection;
            overlay = highlighted;
        }
        else
        {
            background = highlighted ? cellColour3 : selection;
        }

        // While the list does not show focus, a selected cell keeps its selection fill and
        // selected text colour, but the sub-text and sub-items stay in their normal colours and
        // the accent bar is left out.
        if (list == nullptr || list->isFocusShown())
        {
            subTextCol = selectedSubTextColour;
            focusShown = true;
        }
    }
    else if (filled && hoverOverlay)
    {
        if (item.hasBackground)
            background = item.backgroundColour;
        overlay = highlighted;
    }
    else if (filled)
    {
        // Hover and drop highlight share one fill, but only hover also changes the sub-text
        // colour. Hover wins when both are set.
        if (hovered)
        {
            background = cellColour1;
            subTextCol = hoverSubTextColour;
        }
        else if (dropHighlight)
        {
            background = cellColour1;
        }
        else if (item.hasBackground)
        {
            background = item.backgroundColour;
        }
    }

    // The fill, then the overlay over it in the same shape.
    const auto inset = list != nullptr ? list->getCellFillInset() : 0;
    // Even an inset of 0 leaves one pixel free on both sides: in a cell 200 wide the fill runs
    // from 1 to 199, and with an inset of 6 from 6 to 194.
    const auto fillRect = inset > 0 ? juce::Rectangle<int> (inset, 0, juce::jmax (w - 2 * inset, 0), h)
                                    : juce::Rectangle<int> (1, 0, juce::jmax (w - 2, 0), h);
    const auto radius = list != nullptr ? list->getCellFillRadius() : 0.0f;
    auto fillShape = [&] (juce::Colour colour) {
        // The background starts as a default, transparent colour, so a cell for which no state
        // chose a fill is skipped here.
        if (colour.isTransparent())
            return;
        g.setColour (colour);
        if (radius > 0.0f)
            g.fillRoundedRectangle (fillRect.toFloat(), radius);
        else
            g.fillRect (fillRect);
    };
    fillShape (background);
    if (overlay)
        fillShape (cellColour1);

    // Drawn after the fill and the overlay, so neither can cover the bar.
    if (selected && focusShown && list != nullptr && ! listfonts::isUnset (list->getSelectionAccentColour())
        && list->getSelectionAccentWidth() > 0)
    {
        g.setColour (list->getSelectionAccentColour());
        g.fillRect (fillRect.getX(), 0, list->getSelectionAccentWidth(), h);
    }

    // Text column.
    if (item.textColourOverride)
        textCol = item.overrideTextColour;
    // Depends on the flag alone, so the patch appears even behind an empty text. It has to come
    // before the text, which would otherwise be hidden.
    if (item.textBackground)
    {
        g.setColour (item.textBackgroundColour);
        g.fillRoundedRectangle ((float) textRect.getX() + 1.0f, (float) textRect.getY() + 1.0f,
                                (float) juce::jmax (textRect.getWidth() - 2, 0), (float) juce::jmax (textRect.getHeight() - 2, 0),
                                item.textBackgroundRadius);
    }
    if (item.text.isNotEmpty() && ! textRect.isEmpty())
    {
        g.setFont (textFont);
        g.setColour (textCol);
        g.drawText (item.text, textRect, item.textJustification, true);
    }

    if (item.badge.shown)
        paintBadge (g, list);

    // Sub-text column.
    const auto emphasis = (current && (list == nullptr || list->getBoldCurrentItem())) || item.emphasised;
    // The font is copied here, so underlining the current cell does not alter the stored one. An
    // alternate item that is also emphasised takes index 3, a plain one index 0.
    auto subFont = cellFonts[(size_t) ((item.altFont ? 2 : 0) + (emphasis ? 1 : 0))].get();
    if (current && underlineCurrent)
        subFont.setUnderline (true);
    if (item.subTextBackground)
    {
        g.setColour (item.subTextBackgroundColour);
        g.fillRoundedRectangle (subTextRect.reduced (1).toFloat(), item.subTextBackgroundRadius);
    }
    // Left out while the name-only editor is open, since the editor shows the name in the same
    // place.
    if (! editorOpen && item.subText.isNotEmpty() && ! subTextRect.isEmpty())
    {
        g.setFont (subFont);
        g.setColour (subTextCol);
        g.drawText (item.subText, subTextRect, item.subTextJustification, true);
    }

    paintSubItems (g, selected && focusShown);

    if (dropHighlight && filled && (dropPosition == 1 || dropPosition == 2) && w != 0)
    {
        // Position 1 marks the top edge and 2 the bottom edge, one pixel inside so that the line
        // is not clipped.
        const auto y = dropPosition == 1 ? 1.0f : (float) h - 1.0f;
        // Black on a light highlight; on the dark lists black vanishes, so the
        // accent says "lands here" there.
        const auto under = background.isTransparent() ? juce::Colours::black : background;
        // A transparent fill was counted as black above, so it gets the accent colour.
        g.setColour (under.getPerceivedBrightness() > 0.5f ? juce::Colours::black : juce::Colour (0xffffbc00));
        g.drawLine (0.0f, y, (float) w, y, 1.0f);
    }

    if (item.showIcon && item.icon != nullptr)
    {
        // Centres the icon in an area iconGap wide at the cell's left edge: an area of 24, a size
        // of 16 and a height of 30 put it at x 4, y 7. An icon larger than the area or the cell
        // starts at 0 instead of a negative position.
        const auto s = item.iconWidth, a = item.iconGap;
        const juce::Rectangle<int> square (juce::jmax (a / 2 - s / 2, 0), juce::jmax (h / 2 - s / 2, 0), s, s);
        item.icon->drawWithin (g, square.toFloat(), juce::RectanglePlacement::stretchToFit, getAlpha());
    }
}

void ScrollableListCell::paintBadge (juce::Graphics& g, VyxScrollableListCtrl* list)
{
    const auto& text = item.badge.text;
    if (text.isEmpty())
        return;

    // The list's badge font applies only when the list has badges enabled; otherwise the badge is
    // a smaller version of the text font.
    const auto font = list != nullptr && list->isBadgeEnabled() ? atHeight (list->getBadgeFont(), list->getBadgeHeight())
                                                                 : atHeight (textFont.get(), 0.75f * textFontHeight);

    // On the text column's baseline.
    const auto baseline = ((float) getHeight() - textFont.get().getHeight()) / 2.0f + textFont.get().getAscent();
    // Without a badge rectangle the text is centred on the action area; with one, only its left
    // edge counts. An icon 16 wide in an area of 24 ends at 20, so the badge then starts at 22 or
    // further right.
    auto x = badgeRect.isEmpty() ? actionArea.getCentreX() - (int) std::ceil (font.getStringWidthFloat (text) / 2.0f)
                                 : badgeRect.getX();
    // A change mark shares the action area: the badge goes right of it.
    if (item.showIcon && item.icon != nullptr)
        x = juce::jmax (x, juce::jmax (item.iconGap / 2 - item.iconWidth / 2, 0) + item.iconWidth + 2);

    g.setFont (font);
    g.setColour (item.badge.colour);
    g.drawSingleLineText (text, x, juce::roundToInt (baseline), juce::Justification::left);
}

void ScrollableListCell::paintSubItems (juce::Graphics& g, bool selectedWithFocus)
{
    // Stops at the shorter of the two lists, since a sub-item needs a rectangle and a rectangle
    // needs a sub-item.
    const auto count = juce::jmin (subColumnRects.size(), item.subItems.size());
    if (count == 0)
        return;

    const auto& widths = getMeasure().subItems;
    g.setFont (subItemFont);

    for (size_t k = 0; k < count; ++k)
    {
        const auto& subItem = item.subItems[k];
        const auto& r = subColumnRects[k];
        // The measure may hold fewer widths than the item has sub-items, for instance after
        // adoptMeasure; those are worked out on the spot.
        const auto width = k < widths.size() ? widths[k] : subItem.getWidth (subItemFont.get(), getHeight());
        const auto m = juce::jmin (r.getWidth(), width);

        // Icons and text are placed as one block, never wider than the column. In a column at 100
        // that is 80 wide, a block of 50 starts at 100, at 115 when centred and at 130 when
        // right-aligned. A block that is too wide fills the column from its left edge.
        auto o = r.getX();
        if (subItem.justification.testFlags (juce::Justification::horizontallyCentred))
            o += (r.getWidth() - m) / 2;
        else if (subItem.justification.testFlags (juce::Justification::right))
            o += r.getWidth() - m;
        const auto end = o + m;

        const auto s = subItem.getIconSize (subItemFont.get(), getHeight());
        const auto y = r.getY() + r.getHeight() / 2 - s / 2;
        auto x = o;

        for (int i = 0; i < (int) subItem.icons.size(); ++i)
        {
            const auto slot = subItem.getSlotWidth (i, s);
            const auto& icon = subItem.icons[(size_t) i];
            // The icons of one slot are drawn together or not at all, so none is cut off at the
            // column's edge. The position moves on even past an empty or omitted slot, which keeps
            // the later ones in place.
            if (icon != nullptr && x + slot <= end)
                for (int n = 0; n < subItem.getIconCount (i); ++n)
                    icon->drawWithin (g, juce::Rectangle<int> (x + n * (s + subItem.iconGap), y, s, s).toFloat(),
                                      juce::RectanglePlacement::centred, getAlpha());
            x += slot + subItem.iconGap;
        }

        if (subItem.text.isNotEmpty())
        {
            // In a selected cell with shown focus the selection colour overrides even the
            // sub-item's own colour.
            const auto colour = selectedWithFocus ? selectedSubItemColour
                                                  : subItem.useColour ? subItem.colour : subItemColour;
            // After the loop x already includes the gap behind the last icon. Limiting it to the
            // block's end gives the text a width of 0, not a negative one, when the icons have
            // used up the room.
            const auto left = subItem.icons.empty() ? o : juce::jmin (end, x);
            g.setColour (colour);
            g.drawText (subItem.text, juce::Rectangle<int> (left, r.getY(), end - left, r.getHeight()),
                        juce::Justification::centredLeft, true);
        }
    }
}
