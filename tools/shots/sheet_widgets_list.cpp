// The grid list in each layout mode (fill down, fixed columns, fixed rows,
// one stretched column, individual column widths) with selections, the
// current cell, hover and drop highlight, group outlines, column dividers,
// badges, icons and sub-items; an empty list with its message; a thousand
// items scrolled to the middle; a range selected by clicks, a rename open
// and a drop range highlighted; the list with the focus elsewhere; and the
// status line; at scale 1 and 1.5.

#include "ScaledBoard.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/list/SLCStatusLine.h"
#include "widgets/list/VyxScrollableListCtrl.h"

namespace
{
// The values are 0xAARRGGBB, each fully opaque. addCaption repeats secondary as the text ffa2a5ab
// inside its XML, so a change to that colour has to be made there too.
const juce::Colour panelColour (0xff25262a), raised (0xff303136), border (0xff45474d),
    primary (0xffe8e8ea), secondary (0xffa2a5ab), disabled (0xff6a6d73), accent (0xffffbc00),
    blue (0xff00ccff);

// A skin without the named typeface still gives a usable font: JUCE's default one stands in, and
// the height is applied last so that it holds in both cases.
juce::Font skinFont (SkinManager& skin, const char* name, float height)
{
    auto typeface = skin.getTypeface (name);
    return (typeface != nullptr ? juce::Font (typeface) : juce::Font()).withHeight (height);
}

std::unique_ptr<juce::Drawable> folderIcon (juce::Colour colour)
{
    juce::Path p;
    p.startNewSubPath (2.0f, 5.0f);
    p.lineTo (2.0f, 17.0f);
    p.lineTo (20.0f, 17.0f);
    p.lineTo (20.0f, 7.0f);
    p.lineTo (11.0f, 7.0f);
    p.lineTo (9.0f, 5.0f);
    p.closeSubPath();
    auto d = std::make_unique<juce::DrawablePath>();
    d->setPath (p);
    // A DrawablePath is filled with black unless told otherwise, so the fill is made transparent
    // to leave just the outline.
    d->setFill (juce::Colours::transparentBlack);
    d->setStrokeFill (colour);
    d->setStrokeType (juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return d;
}

// The square is 10 by 10, the same as the iconSize of 10 given to the sub-item that shows it.
std::unique_ptr<juce::Drawable> dot (juce::Colour colour)
{
    auto d = std::make_unique<juce::DrawablePath>();
    juce::Path p;
    p.addRoundedRectangle (0.0f, 0.0f, 10.0f, 10.0f, 2.0f);
    d->setPath (p);
    d->setFill (colour);
    return d;
}

/** The look the manager's lists take from the skin. */
void styleList (VyxScrollableListCtrl& list, SkinManager& skin)
{
    const auto number = skinFont (skin, "_klr_regular.stf", 12.0f);
    const auto name = skinFont (skin, "_klr_regular.stf", 13.0f);
    const auto current = skinFont (skin, "_lug.stf", 13.0f);
    list.setTextFont (&number, 12.0f, secondary);
    list.setCellFonts (&name, &current, &name, &current, 13.0f, primary, juce::Colours::white);
    list.setCellColours (raised, juce::Colour (0xff3a3b41), juce::Colour (0xff4a4b52));
    list.setSelectionAccent (accent, 3);
    list.setCellFillGeometry (2, 4.0f, 6);
    // addList applies this style before a builder sees the list, so a builder can override single
    // settings afterwards. The file browser list, for one, replaces this margin of 6 with 34.
    list.setLeftMargin (6);
    list.setFillBackground (true, panelColour);
    list.setScrollBarThickness();
    // The application's look paints scroll bars from the skin; the gallery
    // runs without it.
    for (auto* bar : { &list.getViewport().getHorizontalScrollBar(), &list.getViewport().getVerticalScrollBar() })
        bar->setColour (juce::ScrollBar::thumbColourId, border);
}

// The returned array owns the items. Callers that want a special badge, name or flag change the
// items in this array first and then hand it to setItems.
juce::OwnedArray<SLC_ITEM> presetItems (int count)
{
    static const char* const names[] = { "Clean Machine", "Edge of Breakup", "Plexi Crunch", "Lead 800", "Ambient Swell",
                                         "Dotted Eighths", "Fuzz Factory", "Acoustic Sim", "Bass DI", "Tape Echo",
                                         "Shimmer Pad", "Rhythm Chug" };
    juce::OwnedArray<SLC_ITEM> items;
    for (int i = 0; i < count; ++i)
    {
        auto* item = items.add (new SLC_ITEM());
        // Ids and cell indices count from 0 while the shown number counts from 1: cell 5 reads
        // 006. The padding never shortens, so the last of a thousand items reads 1000 with four
        // digits.
        item->id = i;
        // Owners keep a blank after the number, so that it never touches the name.
        item->text = juce::String (i + 1).paddedLeft ('0', 3) + "  ";
        // Indices 7, 16, 25 and so on get an empty name and tooltip, so that nameless cells (008,
        // 017, 026) appear among the others. The names repeat after twelve: index 13 is again Edge
        // of Breakup.
        item->subText = i % 9 == 7 ? juce::String() : juce::String (names[i % 12]);
        item->tooltip = item->subText;
    }
    return items;
}

/** A caption above a list, in the gallery's label style. */
void addCaption (ScaledBoard& board, SkinManager& skin, juce::Rectangle<int> r, const juce::String& text)
{
    // The text goes into the attribute as it is, so a caption must not contain a double quote, an
    // ampersand or a less-than sign; parseXML returns null for malformed XML. Rectangle::toString
    // writes the numbers with spaces, such as 16 14 640 18.
    auto e = juce::parseXML ("<Widget name=\"caption\" bounds=\"" + r.toString()
                             + "\" font=\"_lug.stf\" fontSize=\"12\" fontColor=\"ffa2a5ab\" textJustify=\"centredLeft\" text=\""
                             + text + "\"/>");
    LabelProperties p;
    VYXLabelComponent::readSkinSettings (&skin, e.get(), p);
    board.add (std::unique_ptr<VYXLabelComponent> (VYXLabelComponent::createFromSettings (p)));
}

// The caption sits 22 above the list and is 18 high, which leaves a gap of 4. A list at y 36 has
// its caption from 14 to 32, so r needs a y of at least 22. The board takes the list over, and the
// reference returned is for setting it up further.
VyxScrollableListCtrl& addList (ScaledBoard& board, SkinManager& skin, juce::Rectangle<int> r, const juce::String& caption)
{
    addCaption (board, skin, { r.getX(), r.getY() - 22, r.getWidth(), 18 }, caption);
    auto& list = board.add (std::make_unique<VyxScrollableListCtrl> (r.getX(), r.getY(), r.getWidth(), r.getHeight()));
    styleList (list, skin);
    return list;
}

/** Selected cells, the current one among them, a hovered and a drop-highlighted one. */
void markStates (VyxScrollableListCtrl& list, std::initializer_list<int> selected, int current, int hovered, int dropped)
{
    // The flags are set on the cells themselves, not through setCellSelected, so this has to come
    // after setItems. Callers pass -1 for a state they do not want, and the null checks then leave
    // it out.
    for (auto i : selected)
        if (auto* cell = list.getCell (i))
            cell->setSelected (true);
    // Being current does not include being selected here. To show both on one cell, its index must
    // also be in the selected list, as 5 is in { 4, 5, 6 }.
    if (auto* cell = list.getCell (current))
        cell->setCurrent (true);
    if (auto* cell = list.getCell (hovered))
        cell->setHovered (true);
    if (auto* cell = list.getCell (dropped))
        cell->setDropHighlight (true);
}

// Everything is built on the board passed in and nothing is kept between calls, so the same
// function can fill a fresh board for another scale.
void buildLayoutModes (ScaledBoard& board, SkinManager& skin)
{
    board.setSize (1020, 640);

    // Fill down, as the device memory shows presets: groups of five outlined.
    {
        auto& list = addList (board, skin, { 16, 36, 640, 250 }, "Fill down (mode 0): groups of 5, selection, current, hover, drop");
        // At 22 per row, a height of 250 holds at most 11 rows, so the 40 items below need at
        // least four columns. That gives the group outlines and column dividers something to
        // separate.
        list.setCellSize (150, 22);
        list.setGroupOutline (5, border, 4.0f);
        list.setColumnDivider (juce::Colour (0xff2e2f33), 1);
        list.setLayoutMode (0, 0);
        auto items = presetItems (40);
        // The badge goes on 013 and the emphasis on 004. Neither is among the cells marked below,
        // so each look can be seen without a selection, hover or drop colour over it.
        items[12]->badge = { true, "A", blue, "Amp", 0 };
        items[3]->emphasised = true;
        list.setBadgeStyle (nullptr, 0.0f, 14);
        list.setItems (items);
        markStates (list, { 4, 5, 6 }, 5, 1, 11);
    }

    // Fixed columns and fixed rows.
    {
        auto& list = addList (board, skin, { 680, 36, 324, 250 }, "Fixed columns (mode 1, 2 columns), renaming 014");
        // Two columns of 150 take 300 of the 324 available. The 17 items make nine rows, the last
        // one half filled, and 9 * 22 = 198 fits the height of 250.
        list.setCellSize (150, 22);
        list.setLayoutMode (1, 2);
        list.setColumnDivider (border, 1);
        list.setRenameNameOnly (true);
        list.setRenameEditorColour (juce::Label::backgroundWhenEditingColourId, raised);
        list.setRenameEditorColour (juce::Label::textWhenEditingColourId, primary);
        list.setRenameEditorColour (juce::Label::outlineWhenEditingColourId, accent);
        list.setItems (presetItems (17));
        markStates (list, { 10 }, 10, 3, -1);
        auto& editor = list.getCell (13)->getRenameEditor();
        // The editor is opened directly here, not through startRename, so the name has to be put
        // in first. dontSendNotification keeps the label from reporting this text as a change.
        // Cell 13 is the one that reads 014.
        editor.setText (list.getCell (13)->getItemRef().subText, juce::dontSendNotification);
        editor.showEditor();
        // A juce::Label creates its text editor when editing starts, so this works only after
        // showEditor. The label's own colour ids cover background, text and outline but not the
        // highlight, which is therefore set on the editor itself.
        if (auto* text = editor.getCurrentTextEditor())
            text->setColour (juce::TextEditor::highlightColourId, juce::Colour (0xffa47c16));
    }
    {
        auto& list = addList (board, skin, { 16, 330, 640, 94 }, "Fixed rows (mode 2, 3 rows), individual column widths");
        list.setCellSize (60, 22);
        // With three rows, 14 items need five columns, and 3 * 22 = 66 leaves 28 of the height of
        // 94 unused by the rows.
        list.setLayoutMode (2, 3);
        list.setAutoColumnWidths (true);
        auto items = presetItems (14);
        // One name far longer than the rest makes the difference between individual and equal
        // column widths visible. It is cell 6, which is also the selected and current one.
        items[6]->subText = "A much longer preset name";
        list.setItems (items);
        markStates (list, { 6 }, 6, -1, -1);
    }

    // One column stretched to the view, as the file browser lists a folder.
    {
        auto& list = addList (board, skin, { 16, 468, 640, 160 }, "One stretched column with icons and sub-items (file browser)");
        list.setCellSize (100, 26);
        list.setLayoutMode (1, 1);
        list.setStretchSingleColumn (true);
        list.setLeftMargin (34);
        list.setSubColumnWidths ({ 110, 80 });
        auto icon = folderIcon (secondary);
        list.setDefaultCellIconDrawable (icon.get());
        const char* const files[] = { "Live set.tq5b", "Studio presets", "Cabinets", "Backup 2026-11-02.tq5b", "Lead 800.tq5p", "IR pack" };
        juce::OwnedArray<SLC_ITEM> items;
        // The count must match the number of entries in files. The name goes into subText and text
        // stays empty, as these rows have no number.
        for (int i = 0; i < 6; ++i)
        {
            auto* item = items.add (new SLC_ITEM());
            item->id = i;
            item->subText = files[i];
            item->showIcon = true;
            SlcSubItem kind;
            const auto amber = dot (juce::Colour (0xffe0643c)), violet = dot (juce::Colour (0xff8e6ad8));
            // The kind follows the index and not the name, so Cabinets at index 2 is shown as a
            // bundle. The second argument runs 1, 2, 3, 1, 2, 3 down the rows.
            kind.addIcon (i % 2 == 0 ? amber.get() : violet.get(), 1 + i % 3);
            kind.iconSize = 10;
            kind.iconGap = 3;
            kind.text = i % 2 == 0 ? "bundle" : "folder";
            SlcSubItem size;
            // The sizes run from 12 to 197 kB in steps of 37. The change from two to three digits
            // lets the right alignment show.
            size.text = juce::String (12 + i * 37) + " kB";
            size.justification = juce::Justification::right;
            size.useColour = true;
            size.colour = secondary;
            // The order has to agree with setSubColumnWidths above: kind belongs to the width of
            // 110, size to the width of 80.
            item->subItems = { kind, size };
        }
        list.setItems (items);
        markStates (list, { 1 }, 1, 3, -1);
    }

    // Empty, with the message's keywords in the accent.
    {
        auto& list = addList (board, skin, { 680, 330, 324, 298 }, "Empty list with its message");
        // The message box is 276 wide and starts at 24, which leaves 24 on the right of the 324
        // wide list too, so the centred text is centred in the list.
        list.setEmptyMessage ("No presets in this folder. Drop .tq5p files here to import them.",
                              skinFont (skin, "_klr_regular.stf", 15.0f), secondary, juce::Justification::centred,
                              { 24, 100, 276, 100 });
        // Both keywords occur word for word in the message above; rewording the message means
        // checking them again.
        list.setEmptyMessageKeywords ({ ".tq5p", "import" }, accent);
        list.setItems (juce::Array<const SLC_ITEM*>());
    }
}

void buildInteraction (ScaledBoard& board, SkinManager& skin)
{
    board.setSize (1020, 300);

    // A range picked as a user picks it: a click, then shift+click.
    {
        auto& list = addList (board, skin, { 16, 36, 310, 250 }, "Click on 003, shift+click on 007");
        list.setCellSize (150, 22);
        list.setLayoutMode (1, 1);
        list.setStretchSingleColumn (true);
        list.setMultipleSelection (true);
        list.setItems (presetItems (10));
        // The list's mouse handlers are called directly, without a window or a mouse event. The
        // plain click on cell 2 (003) comes first because it sets the start that the shift+click
        // on cell 6 (007) extends from, giving five rows.
        list.cellMouseDown (list.getCell (2), false);
        list.cellMouseUp (list.getCell (2), false);
        // The handlers are given no event, so the shift key is put into JUCE's global modifier
        // state. That state is shared by the whole program and must be cleared again after the
        // click, or whatever runs next would see shift still held.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
        list.cellMouseDown (list.getCell (6), false);
        list.cellMouseUp (list.getCell (6), false);
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    }

    // The rename editor over the whole cell.
    {
        auto& list = addList (board, skin, { 354, 36, 310, 250 }, "Renaming 004 in place");
        list.setCellSize (150, 22);
        list.setLayoutMode (1, 1);
        list.setStretchSingleColumn (true);
        list.setRenameEditorColour (juce::Label::backgroundWhenEditingColourId, raised);
        list.setRenameEditorColour (juce::Label::textWhenEditingColourId, primary);
        list.setRenameEditorColour (juce::Label::outlineWhenEditingColourId, accent);
        auto items = presetItems (10);
        // The flag is set before the items go to the list, since startRename is asked for a rename
        // below where the layout sheet opens the editor by hand.
        for (auto* item : items)
            item->renamable = true;
        list.setItems (items);
        list.setCellSelected (3, true, true, false);
        list.getCell (3)->startRename();
        if (auto* text = list.getCell (3)->getRenameEditor().getCurrentTextEditor())
            text->setColour (juce::TextEditor::highlightColourId, juce::Colour (0xffa47c16));
    }

    // Three dragged rows over 006: the cells they would land on light up.
    {
        auto& list = addList (board, skin, { 692, 36, 310, 250 }, "Three rows dragged onto 006");
        list.setCellSize (150, 22);
        list.setLayoutMode (1, 1);
        list.setStretchSingleColumn (true);
        list.enableDragOut ("Tolm-Manage Cell");
        list.setItems (presetItems (10));
        for (auto i : { 0, 1, 2 })
            list.setCellSelected (i, true, false, false);
        // The length of the range comes from the selection made just above, so the three rows must
        // be selected first. It then starts at cell 5, which reads 006.
        list.highlightDropRange (list.getCell (5), list.getNumSelectedCells(), true);
    }
}

/** A row dragged by the mouse, as the window system delivers it, and held
    over the upper third of another row: the line shows it would land above. */
void saveDropLine (ShotContext& shots)
{
    // This picture does not go through saveAtScales: the drag needs a board with a real window,
    // kept alive while messages are dispatched.
    ScaledBoard board;
    board.setSize (340, 300);
    auto& list = addList (board, shots.skin(), { 16, 36, 308, 250 }, "Dragging 002 over the upper third of 006");
    list.setCellSize (150, 22);
    list.setLayoutMode (1, 1);
    list.setStretchSingleColumn (true);
    list.setCellColours (juce::Colour (0xff3c3e45), juce::Colour (0xff3a3b41), juce::Colour (0xff4a4b52));
    list.enableDragOut ("Tolm-Manage Cell");
    auto items = presetItems (10);
    for (auto* item : items)
    {
        item->dropKind3Allowed = false;
        item->dropPositionAllowed = true;
    }
    list.setItems (items);
    list.setCellSelected (1, true, true, false);

    // getPeer returns null until the component is on the desktop, so this has to precede the first
    // move. With no style flags the window has no title bar.
    board.addToDesktop (0);
    board.setVisible (true);
    // Sends one mouse event to the window's peer. The point is given relative to a cell and
    // converted to the board, which is the top-level component, so that is the position the peer
    // expects. The short dispatch loop afterwards lets queued work finish before the next event.
    auto move = [&board] (juce::Component& over, juce::Point<int> at, bool held) {
        const auto p = board.getLocalPoint (&over, at).toFloat();
        board.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p,
                                           juce::ModifierKeys (held ? juce::ModifierKeys::leftButtonModifier : 0),
                                           juce::MouseInputSource::defaultPressure,
                                           juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    };
    auto& source = *list.getCell (1);
    auto& target = *list.getCell (5);
    // The pointer first arrives with no button held, then the button goes down at the same place,
    // so the change is seen as a press on the source cell.
    move (source, { 60, 11 }, false);
    move (source, { 60, 11 }, true);
    // Nine steps from y 16 to 80, still measured from the source cell although they leave its
    // height of 22. Moving gradually takes the pointer past the distance at which a press becomes
    // a drag.
    for (int y = 16; y <= 80; y += 8)
        move (source, { 60, y }, true);
    // At y 3 and 4 in a cell 22 high the pointer is within the upper third, which ends at about
    // 7.3. The second, slightly different point gives the target one more move while the drag is
    // over it.
    move (target, { 60, 3 }, true);
    move (target, { 62, 4 }, true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    // The snapshot is taken with the button still held, because releasing it ends the drag that
    // the line belongs to.
    shots.save ("list-drop-line-1x", board.createComponentSnapshot (board.getLocalBounds()),
                "A row dragged over the upper third of another: the line above (scale 1)");
    // The button is released and the messages are dispatched before the window goes, so that the
    // drag is over by the time the local board is destroyed.
    move (target, { 62, 4 }, false);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    board.removeFromDesktop();
}

void buildLongList (ScaledBoard& board, SkinManager& skin)
{
    board.setSize (1020, 330);
    auto& list = addList (board, skin, { 16, 36, 988, 280 }, "1,000 presets scrolled to the middle, focus elsewhere (unfocused selection)");
    // At most 12 rows of 22 fit into 280, so a thousand items spread over at least 84 columns and
    // the list scrolls sideways.
    list.setCellSize (150, 22);
    list.setGroupOutline (10, border, 4.0f);
    list.setLayoutMode (0, 0);
    list.setUnfocusedSelectionColour (juce::Colour (0xff34353a));
    // Nothing here gives the list the focus, so its selection appears in the unfocused colour set
    // above.
    list.trackKeyboardFocus();
    list.setItems (presetItems (1000));
    markStates (list, { 499, 500 }, 500, -1, -1);
    list.scrollCellIntoView (list.getCell (500));
    const auto cellX = list.getCell (500)->getX();
    // Places cell 500 in the middle: its left edge, less half the view (494), plus half a cell
    // (75). For a cell at x 6150 the view starts at 5731, and both centres are at 6225. jmax keeps
    // the position from going below 0.
    list.setViewPosition ({ juce::jmax (0, cellX - 988 / 2 + 75), 0 });
}

void buildStatusLines (ScaledBoard& board, SkinManager& skin)
{
    board.setSize (560, 150);
    const auto font = skinFont (skin, "_klr_regular.stf", 13.0f);
    const juce::String captions[] = { "Three parts", "Long name gives way to the detail", "A message instead" };
    for (int i = 0; i < 3; ++i)
    {
        const auto y = 30 + i * 42;
        addCaption (board, skin, { 16, y - 18, 400, 16 }, captions[i]);
        auto& line = board.add (std::make_unique<SLCStatusLine>());
        // The second line is only 300 wide against 520 for the others, so that its long name
        // cannot fit beside the detail.
        line.setBounds (16, y, i == 1 ? 300 : 520, 22);
        line.setStyle (font, 15.0f, 12.0f, secondary, primary, disabled.brighter (0.3f), secondary, 10);
        if (i == 0)
            line.setTexts ("012", "Plexi Crunch", "Amp 1, Cab 2, Drive");
        else if (i == 1)
            line.setTexts ("512", "Edge of Breakup with a very long name indeed", "Cab 3");
        else
            line.setMessage ("Reading presets from the unit...");
    }
}

// The builders run through saveAtScales, while saveDropLine makes its own board and saves its own
// picture. The lambdas hold shots by reference, so they are meant to run within the call.
void listSheet (ShotContext& shots)
{
    saveAtScales (shots, "list-layout-modes", "The grid list in every layout mode, with its states, and empty",
                  [&] (ScaledBoard& board) { buildLayoutModes (board, shots.skin()); });
    saveAtScales (shots, "list-interaction", "Selecting a range, renaming in place, a drop range",
                  [&] (ScaledBoard& board) { buildInteraction (board, shots.skin()); });
    saveDropLine (shots);
    saveAtScales (shots, "list-thousand-items", "A thousand items scrolled to the middle",
                  [&] (ScaledBoard& board) { buildLongList (board, shots.skin()); });
    saveAtScales (shots, "list-status-line", "The list's status line",
                  [&] (ScaledBoard& board) { buildStatusLines (board, shots.skin()); });
}

// Nothing calls listSheet by name. This object's constructor runs during static initialisation and
// passes on the title and the function.
ShotSheet sheet ("Widgets V: the grid list and its status line", listSheet);
} // namespace
