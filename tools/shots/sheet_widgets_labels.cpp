// The skinned label in every state and justification, with drop shadow,
// character mask, group lines, background pictures, wrapped and squeezed
// text, and while it is being edited in place; at scale 1 and 1.5.

#include "ScaledBoard.h"
#include "widgets/VYXLabelComponent.h"

namespace
{
// Shared by the states row and the in-place edit board, so a change here shows in both pictures.
const char* const stateColours = "normalTextColor=\"ffe8e8ea\" normalBgColor=\"ff303136\" "
                                 "mouseOverTextColor=\"ffffffff\" mouseOverBgColor=\"ff45474d\" "
                                 "selectedTextColor=\"ff1c1d20\" selectedBgColor=\"ffffbc00\"";

// Turns a string of skin attributes into a label by way of XML and properties, as a skin would.
// The board keeps the label, and the reference lets the caller apply what attributes do not cover,
// such as selected, disabled or editable.
VYXLabelComponent& addLabel (ScaledBoard& board, SkinManager& skin, const juce::String& attributes)
{
    // The attributes go in unescaped. Captions and texts may contain commas and brackets, as
    // several here do, but a quote, an ampersand or an opening angle bracket would end or spoil
    // the XML.
    auto element = juce::parseXML ("<Widget name=\"label\" " + attributes + "/>");
    LabelProperties properties;
    VYXLabelComponent::readSkinSettings (&skin, element.get(), properties);
    return board.add (std::unique_ptr<VYXLabelComponent> (VYXLabelComponent::createFromSettings (properties)));
}

/** A row title at the left and a caption under each example. */
void addRowTitle (ScaledBoard& board, SkinManager& skin, int y, const juce::String& text)
{
    addLabel (board, skin, "bounds=\"12," + juce::String (y) + ",118,26\" font=\"_lug.stf\" fontSize=\"12\" "
                           "fontColor=\"ffa2a5ab\" textJustify=\"centredLeft\" text=\"" + text + "\"");
}

void addCaption (ScaledBoard& board, SkinManager& skin, int x, int y, int width, const juce::String& text)
{
    // Built through addLabel as well, so the captions depend on the same label code as the
    // examples above them.
    addLabel (board, skin, "bounds=\"" + juce::String (x) + "," + juce::String (y) + "," + juce::String (width)
                               + ",16\" font=\"_klr_regular.stf\" fontSize=\"11\" fontColor=\"ffa2a5ab\" "
                                 "textJustify=\"centred\" text=\"" + text + "\"");
}

/** A plain swatch behind a row, so that shadows have something to fall on. */
struct Swatch : public juce::Component
{
    // The colour is fixed here, before the first paint. The size comes later, from setBounds once
    // the board has the swatch.
    explicit Swatch (juce::Colour c) : colour (c) {}
    void paint (juce::Graphics& g) override
    {
        g.setColour (colour);
        // The corners outside the rounding are not painted, so the component must not be declared
        // opaque.
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 6.0f);
    }
    juce::Colour colour;
};

// Column i starts at 136 + i * 118. An example over n columns is n * step - 8 wide, so it ends
// where the last cell ends: two columns give 228, which is 110 + 8 + 110.
constexpr int left = 136, step = 118, cell = 110;

// The space at the end lets the next attribute follow directly.
juce::String at (int x, int y, int w, int h)
{
    return "bounds=\"" + juce::String (x) + "," + juce::String (y) + "," + juce::String (w) + "," + juce::String (h) + "\" ";
}

void buildLabels (ScaledBoard& board, SkinManager& skin)
{
    // The width is final: 136 + 6 * 118 + 8 = 852. The height is provisional and is replaced at
    // the end, when the position of the last row is known.
    board.setSize (left + 6 * step + 8, 560);

    // States.
    int y = 16;
    addRowTitle (board, skin, y, "States");
    // The background field is given in the label's own coordinates and repeats the 110 by 26 of
    // its bounds. If the cell changes, this has to change too.
    const juce::String stateBase = juce::String ("font=\"_klr_regular.stf\" fontSize=\"13\" textJustify=\"centred\" "
                                                 "bgField=\"0,0,110,26\" bgFieldRadius=\"4\" ") + stateColours;
    const char* const stateNames[] = { "normal", "mouse over", "selected", "disabled", "disabled, alpha 1", "empty text" };
    for (int i = 0; i < 6; ++i)
    {
        const auto x = left + i * step;
        // Holds what sets the last two examples apart. Number 4 gives its own alpha of 1, so it
        // can be compared with the plain disabled label beside it.
        juce::String extra;
        if (i == 4)
            extra = "useAlpha=\"true\" alpha=\"1\" ";
        if (i == 5)
            extra = "emptyText=\"(No Scene Name)\" emptyTextAlpha=\"0.4\" ";
        // The last label gets no text attribute at all, so that its emptyText has a reason to
        // appear.
        auto& label = addLabel (board, skin, at (x, y, cell, 26) + stateBase + " " + extra
                                                 + (i == 5 ? juce::String() : "text=\"Scene 3\""));
        // The handler is called directly with a made-up event, since no pointer is over the board.
        // The label stands as both the target and the origin of the event.
        if (i == 1)
            label.mouseEnter (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f,
                                                0.0f, 0.0f, 0.0f, &label, &label, juce::Time(), {}, juce::Time(), 0, false));
        if (i == 2)
            label.setSelected (true);
        // Examples 3 and 4 are disabled in the same way, so the difference between their pictures
        // comes from the alpha attributes alone.
        if (i == 3 || i == 4)
            label.setEnabled (false);
        addCaption (board, skin, x, y + 28, cell, stateNames[i]);
    }

    // Justifications, each in a taller field so that the vertical part shows.
    y = 68;
    // The offset of 7 centres the 26 px title on a row 40 px high: (40 - 26) / 2.
    addRowTitle (board, skin, y + 7, "Justification");
    const struct { const char* justify; const char* text; } justifications[] = {
        { "centredLeft", "left" }, { "centred", "centred" }, { "centredRight", "right" },
        { "topLeft", "top left" }, { "centredTop", "centred top" }, { "bottomRight", "bottom right" },
    };
    // The fields are 40 high for text of 13 px, and a border of 4 keeps the text off the edge. The
    // literal 110 by 40 in bgField has to match the bounds.
    for (int i = 0; i < 6; ++i)
        addLabel (board, skin, at (left + i * step, y, cell, 40) + "font=\"_klr_regular.stf\" fontSize=\"13\" "
                                   "normalTextColor=\"ffe8e8ea\" normalBgColor=\"ff303136\" bgField=\"0,0,110,40\" "
                                   "bgFieldRadius=\"4\" borderSize=\"4\" textJustify=\"" + justifications[i].justify + "\" text=\""
                                   + justifications[i].text + "\"");

    // Drop shadow on a lighter swatch.
    y = 124;
    addRowTitle (board, skin, y + 7, "Drop shadow");
    // The swatches are added before the labels. Children are painted in the order they were added,
    // so the labels and their shadows come out on top.
    auto& swatch = board.add (std::make_unique<Swatch> (juce::Colour (0xff45474d)));
    // A swatch covers three columns, 346 px. The label on it starts 8 px further in and is 330
    // wide, which leaves 8 px at the right too.
    swatch.setBounds (left, y, 3 * step - 8, 40);
    board.add (std::make_unique<Swatch> (juce::Colour (0xff303136))).setBounds (left + 3 * step, y, 3 * step - 8, 40);
    addLabel (board, skin, at (left + 8, y + 4, 3 * step - 24, 32) + "font=\"_lug.stf\" fontSize=\"18\" "
                               "fontColor=\"ffe8e8ea\" textJustify=\"centredLeft\" text=\"Drop shadow, radius 3, offset 1,2\" "
                               "useDropshadow=\"true\" dropshadowRadius=\"3\" dropshadowColor=\"ff000000\" dropshadowOffset=\"1,2\"");
    // The shadow colour starts with its alpha: c0 is 192 of 255, about 75 % black, against the
    // fully opaque black of the first label.
    addLabel (board, skin, at (left + 3 * step + 8, y + 4, 3 * step - 24, 32) + "font=\"_lug.stf\" fontSize=\"18\" "
                               "fontColor=\"ffffbc00\" textJustify=\"centredLeft\" text=\"SCENE 3\" useDropshadow=\"true\" "
                               "dropshadowRadius=\"4\" dropshadowColor=\"c0000000\" dropshadowOffset=\"0,2\"");

    // Character mask.
    y = 180;
    addRowTitle (board, skin, y, "Char mask");
    // The index is set to where the number ends: "012 " with its space is four characters long,
    // and in the next label "A01" is three.
    addLabel (board, skin, at (left, y, 2 * step - 8, 26) + "font=\"_klr_regular.stf\" fontSize=\"15\" fontColor=\"ffe8e8ea\" "
                               "textJustify=\"centredLeft\" text=\"012 Clean Rhythm\" useCharMask=\"true\" charMaskIndex=\"4\" "
                               "charMaskAlpha=\"0.45\"");
    addLabel (board, skin, at (left + 2 * step, y, 2 * step - 8, 26) + "font=\"_klr_regular.stf\" fontSize=\"15\" "
                               "fontColor=\"ff00ccff\" textJustify=\"centredLeft\" text=\"A01 Lead Boost\" useCharMask=\"true\" "
                               "charMaskIndex=\"3\" charMaskAlpha=\"0.45\"");
    // One caption serves both labels: four columns less the gap make 464 px, from the start of the
    // first to the end of the second.
    addCaption (board, skin, left, y + 28, 4 * step - 8, "the characters after the index at the mask alpha");

    // Group lines.
    y = 232;
    addRowTitle (board, skin, y, "Group lines");
    const struct { const char* justify; const char* style; const char* text; } groups[] = {
        { "centred", "down", "AMP" }, { "centredLeft", "up", "DRIVE" }, { "centredRight", "none", "OUTPUT" },
    };
    // Three groups of two columns each, starting at 136, 372 and 608. A width of 224 leaves 12 px
    // between neighbours, so that the lines of one group do not run into the next.
    for (int i = 0; i < 3; ++i)
    {
        const auto x = left + i * 2 * step;
        addLabel (board, skin, at (x, y + 4, 2 * step - 12, 18) + "font=\"_lug.stf\" fontSize=\"12\" fontColor=\"ffa2a5ab\" "
                                   "groupLinesColor=\"ff6a6d73\" groupLinesWidth=\"1\" textJustify=\"" + groups[i].justify
                                   + "\" groupLinesStyle=\"" + groups[i].style + "\" text=\"" + groups[i].text + "\"");
        addCaption (board, skin, x, y + 26, 2 * step - 12, juce::String (groups[i].justify) + ", ticks " + groups[i].style);
    }

    // Background pictures.
    y = 288;
    addRowTitle (board, skin, y + 7, "Pictures");
    // With a width and height of 0, the label takes its size from the picture. The offset of 47
    // centres a picture 16 px wide in the cell: 47 + 16 + 47 = 110.
    addLabel (board, skin, at (left + 47, y + 12, 0, 0) + "backgroundImage=\"png/icon_lock.png\"");
    addCaption (board, skin, left, y + 42, cell, "image, own size");
    // The SVG gets both bounds and a placement, since it is scaled to the given rectangle. The
    // offset of 39 centres 32 px in 110.
    addLabel (board, skin, at (left + step + 39, y + 4, 32, 32) + "backgroundSvg=\"svg/icon_lock.svg\" "
                               "backgroundSvgPlacement=\"0,0,32,32\"");
    addCaption (board, skin, left + step, y + 42, cell, "SVG, 32 px");
    // The placement is in the label's own coordinates. In the field of 228 by 32, an icon at 202,6
    // and 20 px square has 6 px above, below and at its right.
    addLabel (board, skin, at (left + 2 * step, y + 4, 2 * step - 8, 32) + "font=\"_klr_regular.stf\" fontSize=\"13\" "
                               "normalTextColor=\"ffe8e8ea\" normalBgColor=\"ff303136\" bgField=\"0,0,228,32\" "
                               "bgFieldRadius=\"4\" textJustify=\"centredLeft\" text=\"User cab 17 (factory)\" "
                               "backgroundSvg=\"svg/icon_lock.svg\" backgroundSvgPlacement=\"202,6,20,20\"");
    addCaption (board, skin, left + 2 * step, y + 42, 2 * step - 8, "text with an SVG beside it");
    // The picture name is meant not to be found: the example shows what the label does then, so no
    // picture of that name may be added to the skin.
    addLabel (board, skin, at (left + 4 * step + 43, y + 8, 0, 0) + "backgroundImage=\"png/not_in_the_skin.png\"");
    addCaption (board, skin, left + 4 * step, y + 42, cell, "missing image");

    // Wrapped and squeezed text.
    y = 352;
    addRowTitle (board, skin, y + 7, "Long text");
    // A minHorzScale of 1 forbids squeezing, so the text has to use its two lines.
    addLabel (board, skin, at (left, y, 3 * step - 8, 40) + "font=\"_klr_regular.stf\" fontSize=\"13\" fontColor=\"ffe8e8ea\" "
                               "textJustify=\"centredLeft\" maxLineCount=\"2\" minHorzScale=\"1\" text=\"Cabinets a preset refers to but does not "
                               "use start unticked; factory cabinets cannot be exported.\"");
    addCaption (board, skin, left, y + 42, 3 * step - 8, "two lines, wrapped");
    // The opposite case: one line only, but the text may shrink to 60 % of its width to fit the
    // 110 px.
    addLabel (board, skin, at (left + 3 * step, y + 8, cell, 24) + "font=\"_klr_regular.stf\" fontSize=\"13\" "
                               "fontColor=\"ffe8e8ea\" textJustify=\"centred\" minHorzScale=\"0.6\" maxLineCount=\"1\" "
                               "text=\"Input Impedance Select\"");
    addCaption (board, skin, left + 3 * step, y + 42, cell, "squeezed to fit");

    // Labels sized to their text.
    y = 416;
    addRowTitle (board, skin, y, "Sizes");
    // Bounds of 0 by 0 let the label size itself to its text. The three start 4, 2 and 0 px below
    // the row's top, so that the smaller texts sit lower and roughly level with the largest.
    addLabel (board, skin, at (left, y + 4, 0, 0) + "font=\"_klr_regular.stf\" fontSize=\"11\" fontColor=\"ffe8e8ea\" text=\"11 px, sized to its text\"");
    addLabel (board, skin, at (left + 2 * step, y + 2, 0, 0) + "font=\"_klr_regular.stf\" fontSize=\"15\" fontColor=\"ffe8e8ea\" text=\"15 px, sized to its text\"");
    addLabel (board, skin, at (left + 4 * step, y, 0, 0) + "font=\"_lug.stf\" fontSize=\"18\" fontColor=\"ffe8e8ea\" text=\"18 px medium\"");
    // Cuts the provisional height to the last row: 416 + 40 = 456. A row added below has to set y
    // first, or it falls outside the picture.
    board.setSize (board.getWidth(), y + 40);
}

/** A name label as the user clicks it: closed, and with its editor open
    and the text selected for replacing. */
void buildEditing (ScaledBoard& board, SkinManager& skin)
{
    board.setSize (left + 4 * step + 8, 60);
    addRowTitle (board, skin, 12, "In-place edit");
    // The same label twice, at 136 and 372. Both are set up alike, so the open editor is the one
    // difference between them.
    for (int i = 0; i < 2; ++i)
    {
        const auto x = left + i * 2 * step;
        auto& editable = addLabel (board, skin, at (x, 12, 2 * step - 8, 26) + "font=\"_klr_regular.stf\" fontSize=\"13\" "
                                                    "textJustify=\"centredLeft\" text=\"Clean Rhythm\" " + stateColours
                                                    + " bgField=\"0,0,228,26\" bgFieldRadius=\"4\"");
        // A single click opens the editor, a double click has no role of its own, and losing the
        // focus keeps the typed text instead of discarding it.
        editable.setEditable (true, false, false);
        // The colours are set before the editor opens, because juce::Label passes its colours on
        // to the editor when it creates it. Set later, they would not reach an editor already
        // open.
        editable.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colour (0xff303136));
        editable.setColour (juce::Label::textWhenEditingColourId, juce::Colour (0xffe8e8ea));
        editable.setColour (juce::Label::outlineWhenEditingColourId, juce::Colour (0xffffbc00));
        // The same accent as the outline above, so that the frame keeps its colour whether or not
        // the editor has the focus.
        editable.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xffffbc00));
        editable.setColour (juce::TextEditor::highlightColourId, juce::Colour (0xffffbc00));
        editable.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xff1c1d20));
        // Opened once the board is on the display, so that the editor has the
        // keyboard focus as it has when the user clicks.
        if (i == 1)
            juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<VYXLabelComponent> (&editable)]
                                             {
                                                 // The call runs after this function has returned, so
                                                 // the label may have been deleted by then; the
                                                 // pointer is null in that case.
                                                 if (safe != nullptr)
                                                     safe->showEditor();
                                             });
        addCaption (board, skin, x, 40, 2 * step - 8, i == 1 ? "editor open, text selected" : "closed: a click opens it");
    }
}

void labelsSheet (ShotContext& shots)
{
    // The lambda is called with a board to fill. It refers to shots, which has to outlive the
    // call, and it fetches the skin anew each time it runs.
    saveAtScales (shots, "label-states-justification-effects", "Labels: states, justification, shadow, char mask, "
                  "group lines, pictures, long text, sizes",
                  [&] (ScaledBoard& board) { buildLabels (board, shots.skin()); });
    saveAtScales (shots, "label-editing", "A label edited in place", [&] (ScaledBoard& board) { buildEditing (board, shots.skin()); });
}

// Receives its title and function when the static objects are built. The name is private to this
// file through the unnamed namespace, as are "left", "step" and "at", which the buttons sheet
// defines for itself too.
ShotSheet sheet ("Widgets I: labels", labelsSheet);
} // namespace
