// Every panel and shape kind the skin paints (panels with fill, outline,
// gradients and dividers; rounded rectangles, circles and bars; solid and
// dashed lines; the dashed focus frame), the control field enabled and
// disabled, and the multi-line label; at scale 1 and 1.5.

#include "ScaledBoard.h"
#include "widgets/SkinShapes.h"
#include "widgets/VYXControlField.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXLine.h"
#include "widgets/VYXMultiLineLabelComponent.h"

namespace
{
// Column i starts at left + i * step and is cell wide, which leaves 118 - 110 = 8 pixels between
// columns: column 0 spans 136 to 246 and column 5 spans 726 to 836. The XML strings below spell
// out some of these numbers, such as the width 110, so a change here must be carried into them
// too.
constexpr int left = 136, step = 118, cell = 110;

// Gives null when the text is not well-formed XML. Callers use get() on the temporary result,
// which lives until the end of the full expression, so the reader it is passed to still sees a
// live element.
std::unique_ptr<juce::XmlElement> element (const juce::String& xml)
{
    return juce::parseXML (xml);
}

// Sends the caption through the label's own skin reader instead of filling the properties by hand.
// The text is pasted into the attribute unescaped, so it must hold no quote, ampersand or angle
// bracket. Rectangle::toString separates the four numbers with spaces where the other bounds
// strings use commas, so this relies on the reader taking both.
void addText (ScaledBoard& board, SkinManager& skin, juce::Rectangle<int> r, const juce::String& text, bool title)
{
    auto e = element ("<Widget name=\"label\" bounds=\"" + r.toString() + "\" font=\"" + (title ? "_lug.stf" : "_klr_regular.stf")
                      + "\" fontSize=\"" + (title ? "12" : "11") + "\" fontColor=\"ffa2a5ab\" textJustify=\""
                      + (title ? "centredLeft" : "centred") + "\" text=\"" + text + "\"/>");
    LabelProperties p;
    VYXLabelComponent::readSkinSettings (&skin, e.get(), p);
    board.add (std::unique_ptr<VYXLabelComponent> (VYXLabelComponent::createFromSettings (p)));
}

void buildShapes (ScaledBoard& board, SkinManager& skin)
{
    // Six columns and an 8 pixel margin on the right: 136 + 6 * 118 + 8 = 852.
    board.setSize (left + 6 * step + 8, 470);

    // Panels, painted by the board in its own coordinates as owners do.
    std::vector<PanelProperties> panels;
    // Entry i goes with panelNames[i], and the loop also picks out two entries by index: 2 has its
    // gradient offsets replaced and 4 is given its dividers. Reordering the table means moving the
    // names and those tests with it. The downward gradient runs from 16 to 76, the top and bottom
    // edge of a 60 pixel panel at y 16.
    const char* const panelKeys[] = {
        "fillColor=\"ff25262a\" radius=\"6\"",
        "fillColor=\"ff25262a\" radius=\"6\" stroke=\"1\" strokeColor=\"ff45474d\"",
        "radius=\"6\" gradient_valid=\"1\" gradient_clr1=\"ff3b3b3b\" gradient_clr2=\"ff2a2a2a\" gradient_offset1=\"136\" gradient_offset2=\"246\"",
        "radius=\"6\" gradient_valid=\"1\" gradient_vertical=\"1\" gradient_clr1=\"ff3b3b3b\" gradient_clr2=\"ff1c1d20\" gradient_offset1=\"16\" gradient_offset2=\"76\"",
        "fillColor=\"ff25262a\" radius=\"6\" stroke=\"1\" strokeColor=\"ff45474d\" dividerColor=\"ff45474d\" dividerRadius=\"0.5\"",
        "bounds=\"0,0,110,60\" stroke=\"2\"",
    };
    const char* const panelNames[] = { "fill", "fill and outline", "gradient across", "gradient down", "two dividers",
                                       "outline, no colour" };
    for (int i = 0; i < 6; ++i)
    {
        const auto x = left + i * step;
        const auto bounds = juce::String (x) + ",16,110,60";
        // Two 1 pixel dividers cut the 110 pixels into three equal parts: 36 + 1 + 36 + 1 + 36.
        // They run from y 24 to 68, 8 pixels short of the panel at both ends. For column 4, where
        // x is 608, they stand at 644 and 681.
        const auto dividers = "boundsDivider1=\"" + juce::String (x + 36) + ",24,1,44\" boundsDivider2=\""
                              + juce::String (x + 73) + ",24,1,44\"";
        PanelProperties panel;
        readPanelSkinSettings (element ("<Widget name=\"panel\" bounds=\"" + bounds + "\" " + panelKeys[i] + " "
                                        + (i == 4 ? dividers : juce::String()) + "/>").get(), panel);
        // Gradient offsets are board coordinates, not panel ones, so the 136 and 246 in the table
        // would suit column 0 only. This panel sits in column 2, where x is 372, so the gradient
        // has to run from 372 to 482.
        if (i == 2)
            panel.gradientOffset1 = (float) x, panel.gradientOffset2 = (float) x + 110.0f;
        panels.push_back (panel);
        addText (board, skin, { x, 78, cell, 16 }, panelNames[i], false);
    }
    addText (board, skin, { 12, 33, 118, 26 }, "Panels", true);

    // Rounded rectangles: plain, rounded, circle, bar, and offset copies.
    std::vector<RoundedRectProperties> shapes;
    // Bounds are relative to the cell and are moved to the board further down. The circle is
    // centred across it (37 + 36 + 37 = 110) and the bar is centred in the 36 pixel row (14 + 8 +
    // 14).
    const char* const shapeKeys[] = {
        "bounds=\"0,0,110,36\" fillColor=\"ff303136\"",
        "bounds=\"0,0,110,36\" fillColor=\"ff303136\" radius=\"4\"",
        "bounds=\"37,0,36,36\" fillColor=\"ffffbc00\" radius=\"36\"",
        "bounds=\"0,14,110,8\" fillColor=\"ff00ccff\" radius=\"4\"",
        "bounds=\"0,0,24,24\" fillColor=\"ff30a46c\" radius=\"4\" deltaX=\"28\" deltaY=\"6\"",
    };
    const char* const shapeNames[] = { "plain", "radius 4", "radius = height", "bar", "copies by delta" };
    for (int i = 0; i < 5; ++i)
    {
        const auto x = left + i * step;
        RoundedRectProperties shape;
        readRoundedRectSkinSettings (element (juce::String ("<Widget name=\"shape\" ") + shapeKeys[i] + "/>").get(), shape);
        shape.bounds.translate ((float) x, 112.0f);
        if (i == 4)
            for (int copy = 0; copy < 3; ++copy)
            {
                // Each copy starts from the unshifted shape, so the deltas multiply and do not add
                // up from copy to copy: x moves by 0, 28 and 56, y by -6, 0 and 6. The fixed -6
                // centres the group on the row, which then spans y 106 to 142 and clears the
                // caption at 150.
                auto moved = shape;
                moved.bounds.translate ((float) (copy * shape.deltaX), (float) (copy * shape.deltaY - 6));
                shapes.push_back (moved);
            }
        else
            shapes.push_back (shape);
        addText (board, skin, { x, 150, cell, 16 }, shapeNames[i], false);
    }
    addText (board, skin, { 12, 117, 118, 26 }, "Shapes", true);

    // Lines.
    const struct { const char* keys; const char* name; } lines[] = {
        { "color=\"ff45474d\" lineThickness=\"1\"", "1 px" },
        { "color=\"ffa2a5ab\" lineThickness=\"2\"", "2 px" },
        { "color=\"ffa2a5ab\" lineThickness=\"1\" dashLengths=\"4,2\"", "dashes 4,2" },
        { "color=\"ffffbc00\" lineThickness=\"2\" dashLengths=\"6,3,1,3\"", "dashes 6,3,1,3" },
        { "color=\"ff00ccff\" lineThickness=\"1.5\"", "diagonal" },
        { "lineThickness=\"2\"", "no colour" },
    };
    for (int i = 0; i < 6; ++i)
    {
        const auto x = left + i * step;
        LineProperties p;
        // Start and stop points lie inside the 110 by 20 box. Only entry 4 slopes, from 2 down to
        // 18; the others run level through the middle at y 10.
        VYXLine::readSkinSettings (&skin, element ("<Widget name=\"line\" bounds=\"" + juce::String (x) + ",180,110,20\" "
                                                   "ptStartX=\"0\" ptStopX=\"110\" "
                                                   + (i == 4 ? "ptStartY=\"2\" ptStopY=\"18\" " : "ptStartY=\"10\" ptStopY=\"10\" ")
                                                   + lines[i].keys + "/>").get(), p);
        board.add (std::unique_ptr<VYXLine> (VYXLine::createFromSettings (p)));
        addText (board, skin, { x, 202, cell, 16 }, lines[i].name, false);
    }
    addText (board, skin, { 12, 177, 118, 26 }, "Lines", true);

    // Control fields: enabled, disabled with the alpha, disabled without.
    const auto fieldXml = [] (int x, bool useAlpha)
    {
        // The child bounds are relative to the field: 8 + 212 + 8 fills its width of 228, and the
        // divider at y 27 falls between the first label, which ends at 26, and the second, which
        // starts at 29.
        return "<Widget name=\"field\" bounds=\"" + juce::String (x) + ",236,228,56\" useAlpha=\"" + (useAlpha ? "true" : "false")
               + "\"><Widget name=\"field_control\" radius=\"6\" fillColor=\"ff303136\" stroke=\"1\" strokeColor=\"ff45474d\" "
                 "dividerColor=\"ff45474d\" boundsDivider1=\"8,27,212,1\"/>"
                 "<Widget name=\"label\" bounds=\"8,4,212,22\" font=\"_lug.stf\" fontSize=\"12\" fontColor=\"ffa2a5ab\" "
                 "textJustify=\"centredLeft\" useAlpha=\"true\" alpha=\"0.5\" text=\"INPUT DRIVE\"/>"
                 "<Widget name=\"label2\" bounds=\"8,29,212,24\" font=\"_klr_regular.stf\" fontSize=\"15\" fontColor=\"ff00ccff\" "
                 "textJustify=\"centredLeft\" text=\"6.50 dB\"/></Widget>";
    };
    const char* const fieldNames[] = { "control field", "disabled, alpha 0.66", "disabled, no alpha" };
    for (int i = 0; i < 3; ++i)
    {
        // A field takes two columns less the gap, 2 * 118 - 8 = 228, so the three start at 136,
        // 372 and 608.
        const auto x = left + i * 2 * step;
        VYXControlFieldSettings settings;
        VYXControlField::readSkinSettings (&skin, element (fieldXml (x, i != 2)).get(), settings);
        auto& field = board.add (std::unique_ptr<VYXControlField> (VYXControlField::createFromSettings (settings)));
        // Only the first field stays enabled. The second and third differ just in the useAlpha
        // flag put into their XML, which shows the disabled look both ways.
        field.setEnabled (i == 0);
        addText (board, skin, { x, 294, 2 * step - 8, 16 }, fieldNames[i], false);
    }
    addText (board, skin, { 12, 251, 118, 26 }, "Control field", true);

    // The multi-line label and the dashed focus frame.
    auto& notes = board.add (std::make_unique<VYXMultiLineLabelComponent> (
        &skin, left, 326, 3 * step - 8, 84, "infoNotes",
        "Firmware 4.02 is ready for your TQ5. It adds two reverbs and mends the tuner's display at low "
        "strings. Read the release notes before you install it; your presets stay as they are.",
        juce::Colour (0xff25262a), juce::Colour (0xffe8e8ea), "Fonts/Roboto-Regular.ttf"));
    notes.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff45474d));
    // The range covers the first 14 characters, "Firmware 4.02" and the space after it.
    notes.setHighlightedRegion ({ 0, 14 }); // selected, and the selection does not show
    addText (board, skin, { left, 412, 3 * step - 8, 16 }, "multi-line label (first words selected)", false);
    addText (board, skin, { 12, 355, 118, 26 }, "Multi-line", true);

    addText (board, skin, { left + 3 * step, 412, cell, 16 }, "focus frame", false);
    addText (board, skin, { left + 4 * step, 412, cell, 16 }, "2 px frame", false);

    // The board keeps this callback after the function has returned, so both vectors are captured
    // by value; references to these locals would dangle. Panels are painted first, then shapes,
    // then the focus frames.
    board.overlay = [panels, shapes] (juce::Graphics& g)
    {
        for (const auto& panel : panels)
            paintSkinPanel (g, panel);
        for (const auto& shape : shapes)
            paintSkinRoundedRect (g, shape);
        // A 90 pixel frame with 10 pixels either side is centred in its 110 pixel cell. Column 3
        // is the first one free, as the multi-line label spans columns 0 to 2.
        drawDashedRectangle (g, { left + 3 * step + 10, 340, 90, 56 }, juce::Colour (0xffffbc00), 1.0f);
        drawDashedRectangle (g, { left + 4 * step + 10, 340, 90, 56 }, juce::Colour (0xffffbc00), 2.0f);
    };
}

void shapesSheet (ShotContext& shots)
{
    saveAtScales (shots, "shapes-panels-lines-field-multiline",
                  "Panels, shapes, lines, control fields, the multi-line label and the focus frame",
                  [&] (ScaledBoard& board) { buildShapes (board, shots.skin()); });
}

// Constructing this object at static initialisation is what hands shapesSheet over; no other code
// here calls it.
ShotSheet sheet ("Widgets I: shapes, panels, control field, multi-line label", shapesSheet);
} // namespace
