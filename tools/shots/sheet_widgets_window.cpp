// The window furniture: the splitter idle, hovered and horizontal; the
// progress bar empty, half, full, indeterminate and with a status text; the
// spin control inactive, active and at its limit; pagination at the first,
// a middle and the last of twelve pages, and with three pages.

#include "ScaledBoard.h"
#include "widgets/builders/SkinWidgetBuilders.h"
#include "widgets/builders/VYXPaginationComponent.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXProgressBar.h"
#include "widgets/VYXSpinControl.h"
#include "widgets/VYXWindowSplitter.h"

namespace
{
// The text goes into the XML attribute as it is, so a quote, ampersand or angle bracket in a
// caption would break the parse and leave the element null.
void addCaption (ScaledBoard& board, SkinManager& skin, int x, int y, int w, const juce::String& text)
{
    auto element = juce::parseXML ("<Widget name=\"label\" bounds=\"" + juce::String (x) + "," + juce::String (y) + ","
                                   + juce::String (w) + ",16\" font=\"_klr_regular.stf\" fontSize=\"11\" "
                                   "fontColor=\"ffa2a5ab\" textJustify=\"centredLeft\" text=\"" + text + "\"/>");
    LabelProperties properties;
    VYXLabelComponent::readSkinSettings (&skin, element.get(), properties);
    board.add (std::unique_ptr<VYXLabelComponent> (VYXLabelComponent::createFromSettings (properties)));
}

/** A pane standing in for the list or details either side of a splitter. */
struct Pane final : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.setColour (juce::Colour (0xff2a2b30));
        g.fillRect (getLocalBounds());
    }
};

void buildSplitters (ScaledBoard& board, SkinManager& skin)
{
    board.setSize (560, 170);
    const char* captions[] = { "vertical", "hovered", "horizontal" };

    for (int i = 0; i < 3; ++i)
    {
        // The three examples start at 12, 196 and 380, each 170 wide with a gap of 14, and the
        // last ends at 550 on the 560 pixel board.
        const int x = 12 + i * 184;
        addCaption (board, skin, x, 6, 170, captions[i]);
        const bool vertical = i < 2;
        // The window bounds are the whole area shared by the two panes and the bar, in board
        // coordinates. The bar is 8 thick and as long as that area, and the dot is turned with it:
        // 4 by 24 when vertical, 24 by 4 when horizontal. The horizontal case leaves the vertical
        // attribute out.
        const juce::String xml = "<Widget name=\"splitter\" windowBounds=\"" + juce::String (x) + ",28,170,130\" "
                                 + (vertical ? "width=\"8\" height=\"130\" vertical=\"true\"" : "width=\"170\" height=\"8\"")
                                 + " centerStripeWidth=\"2\" centerDotWidth=\"" + (vertical ? "4" : "24") + "\" centerDotHeight=\""
                                 + (vertical ? "24" : "4") + "\" defaultPosition=\"0.4\" clrBackground=\"ff1c1d20\""
                                   " clrCenterStripe=\"ff3a3c42\" clrCenterDot=\"ff6b6e76\" clrCenterDotOver=\"ff3d8bfd\"/>";
        auto element = juce::parseXML (xml);
        std::unique_ptr<VYXWindowSplitter> splitter (createWindowSplitterFromSkin (element.get()));
        // The position has to be set before the panes are laid out, because they are cut from the
        // splitter's edges as they stand at that moment.
        splitter->setPosition (splitter->getDefaultPosition(), false);

        auto& first = board.add (std::make_unique<Pane>());
        auto& second = board.add (std::make_unique<Pane>());
        // The panes and the splitter become siblings on the board, so the travel area and the
        // splitter's edges can be used for the panes without converting coordinates.
        const auto travel = splitter->getTravelArea();

        if (vertical)
        {
            // The first pane ends where the bar begins and the second starts where it ends, so
            // neither lies under it. The horizontal case does the same with top and bottom.
            first.setBounds (travel.withRight (splitter->getX()));
            second.setBounds (travel.withLeft (splitter->getRight()));
        }
        else
        {
            first.setBounds (travel.withBottom (splitter->getY()));
            second.setBounds (travel.withTop (splitter->getBottom()));
        }

        // The move leaves splitter null, so code after this point must go through the returned
        // reference.
        auto& added = board.add (std::move (splitter));

        // Calls the hover handler directly, with the splitter as both the event's component and
        // its originator, so no real mouse movement is needed.
        if (i == 1)
            added.mouseEnter (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f,
                                                0.0f, 0.0f, 0.0f, &added, &added, juce::Time(), {}, juce::Time(), 1, false));
    }
}

void buildProgressBars (ScaledBoard& board, SkinManager& skin)
{
    board.setSize (560, 150);
    // A negative progress stands for the indeterminate state, and a null status means that no
    // status text is set at all.
    const struct { const char* caption; double progress; const char* status; } bars[] = {
        { "empty", 0.0, nullptr }, { "half", 0.5, nullptr }, { "full", 1.0, nullptr },
        { "indeterminate", -1.0, nullptr }, { "with a status text", 0.3, "Receiving preset 42 of 128" },
        { "status in a label", 0.7, "Writing cabinets" },
    };

    for (int i = 0; i < 6; ++i)
    {
        // Fills two columns row by row: the remainder picks the column and the quotient the row.
        // Entry 5 lands at x 284, y 100, and its bar ends at y 136 on the 150 pixel board.
        const int x = 12 + (i % 2) * 272;
        const int y = 8 + (i / 2) * 46;
        addCaption (board, skin, x, y, 260, bars[i].caption);
        auto bar = std::make_unique<VYXProgressBar>();
        bar->progress = bars[i].progress;
        bar->setColour (juce::ProgressBar::backgroundColourId, juce::Colour (0xff222222));
        bar->setColour (juce::ProgressBar::foregroundColourId, juce::Colour (0xff3d8bfd));
        // The last bar is cut to 120 pixels to make room for its label: 120 + 8 + 132 = 260, the
        // full width of the others.
        bar->setBounds (x, y + 18, i == 5 ? 120 : 260, 18);

        if (i == 5)
        {
            auto label = std::make_unique<juce::Label>();
            label->setColour (juce::Label::textColourId, juce::Colour (0xffe8e8ea));
            label->setBounds (x + 128, y + 18, 132, 18);
            // The label becomes a child of the board, while the next step passes its ownership to
            // the bar. It has to be added first, since the pointer is null after the move. A JUCE
            // component leaves its parent when it is destroyed, so the board is not left with a
            // dead child.
            board.addAndMakeVisible (*label);
            bar->setStatusLabel (std::move (label));
        }

        // Comes after the label has been handed over, so the last bar already has it when its text
        // arrives.
        if (bars[i].status != nullptr)
            bar->setStatusText (bars[i].status);

        board.add (std::move (bar));
    }
}

void buildSpinControls (ScaledBoard& board, SkinManager& skin)
{
    board.setSize (440, 60);
    const char* captions[] = { "inactive", "active", "at 511, three digits", "empty field" };

    for (int i = 0; i < 4; ++i)
    {
        const int x = 12 + i * 106;
        addCaption (board, skin, x, 6, 100, captions[i]);
        // The range is 0 to 511. Only a position is set afterwards, so the control's size is its
        // own doing.
        auto spin = std::make_unique<VYXSpinControl> (&skin, 0, 511, 1, 7, "1234567890");
        spin->setTopLeftPosition (x, 26);

        // Covers the last three controls; the first keeps the state it was constructed with.
        if (i >= 1)
            spin->setEnabledState (true);

        if (i == 2)
        {
            spin->setDigitWidth (-1);
            // 511 is the upper end of the range given to the constructor, so this shows the
            // control at its limit.
            spin->setValue (511);
        }

        // Goes to the editor itself, because setValue takes a number and cannot express an empty
        // field.
        if (i == 3)
            spin->getEditor().setText ("", false);

        board.add (std::move (spin));
    }
}

// A template, not a printf format: %s stands for the shared button attributes and %l for the
// shared divider attributes, and both are replaced as plain text in paginationElement. From
// labelDivider2 on each x is 0, so the text gives no spacing for those widgets.
const char* paginationXml =
    "<PaginationWidget bounds=\"0,0,420,24\" pixelBufferBtnBounds=\"7\" pixelBufferDivider=\"-3\" "
    "pixelBufferBtnNext=\"10\" pixelBufferBtnLast=\"6\">"
    "<Widget name=\"btnFirst\" bounds=\"0,2,44,20\" labelText=\"First\" %s/>"
    "<Widget name=\"btnPrev\" bounds=\"50,2,40,20\" labelText=\"Prev\" %s/>"
    "<Widget name=\"labelDivider1\" bounds=\"94,2,8,20\" %l/>"
    "<Widget name=\"btn1\" bounds=\"104,2,10,20\" %s/>"
    "<Widget name=\"labelDivider2\" bounds=\"0,2,8,20\" %l/>"
    "<Widget name=\"btn2\" bounds=\"0,2,10,20\" %s/>"
    "<Widget name=\"labelDivider3\" bounds=\"0,2,8,20\" %l/>"
    "<Widget name=\"btn3\" bounds=\"0,2,10,20\" %s/>"
    "<Widget name=\"labelDivider4\" bounds=\"0,2,8,20\" %l/>"
    "<Widget name=\"btn4\" bounds=\"0,2,10,20\" %s/>"
    "<Widget name=\"labelDivider5\" bounds=\"0,2,8,20\" %l/>"
    "<Widget name=\"btn5\" bounds=\"0,2,10,20\" %s/>"
    "<Widget name=\"labelDivider6\" bounds=\"0,2,8,20\" %l/>"
    "<Widget name=\"btnNext\" bounds=\"0,2,40,20\" labelText=\"Next\" %s/>"
    "<Widget name=\"btnLast\" bounds=\"0,2,40,20\" labelText=\"Last\" %s/>"
    "</PaginationWidget>";

// Every occurrence of a mark is replaced. The second pass also scans the text put in by the first,
// so the button attributes must not contain %l. The result is null if the combined text is not
// well-formed.
std::unique_ptr<juce::XmlElement> paginationElement()
{
    const juce::String button = "labelFont=\"_klr_regular.stf\" labelFontSecondary=\"Fonts/Roboto-Medium.ttf\" labelFontSize=\"13\" "
                                "labelNormalColor=\"ffe8e8ea\" labelOverColor=\"ff3d8bfd\" labelDownColor=\"ff3d8bfd\" "
                                "useAlpha=\"1\" alphaEnabled=\"1\" alphaDisabled=\"0.35\"";
    const juce::String divider = "font=\"_klr_regular.stf\" fontSize=\"13\" fontColor=\"ff6b6e76\" textJustify=\"centred\" text=\"|\"";
    return juce::parseXML (juce::String (paginationXml).replace ("%s", button).replace ("%l", divider));
}

// The element is only borrowed: one parsed tree serves all four cases, each given the raw pointer,
// and the caller keeps it alive.
void buildPagination (ScaledBoard& board, SkinManager& skin, const std::unique_ptr<juce::XmlElement>& element)
{
    board.setSize (460, 160);
    const struct { const char* caption; int items; int page; } cases[] = {
        { "12 pages, the first", 120, 1 }, { "12 pages, page 6", 120, 6 }, { "12 pages, the last", 120, 12 },
        { "3 pages, page 2", 25, 2 },
    };

    for (int i = 0; i < 4; ++i)
    {
        // Rows are 38 apart, and the 4 added for the caption centres its 16 pixels on the 24 pixel
        // high control.
        const int y = 6 + i * 38;
        addCaption (board, skin, 12, y + 4, 120, cases[i].caption);
        auto pages = std::make_unique<VYXPaginationComponent> (&skin, element.get());
        // Ten items make a page and a partly filled page counts: 120 items give 12 pages and 25
        // give 3.
        pages->setItemCount (cases[i].items, 10);
        // The item count comes first, since page 12 exists only once there are 120 items. The
        // width is read last, after both are set, and the right edge of 448 leaves a margin of 12
        // on the 460 pixel board.
        pages->setCurrentPage (cases[i].page);
        // Keeps its right edge: placed by it.
        pages->setTopLeftPosition (448 - pages->getWidth(), y);
        board.add (std::move (pages));
    }
}
} // namespace

// One sheet saves four sets of pictures, each with its own builder and board size, so a change to
// one board leaves the others alone.
static ShotSheet sheet ("widgets_window", [] (ShotContext& shots)
{
    auto& skin = shots.skin();
    saveAtScales (shots, "splitter", "Window splitter: vertical, hovered (its hover colour) and horizontal, between panes",
                  [&] (ScaledBoard& board) { buildSplitters (board, skin); });
    saveAtScales (shots, "progress-bar", "Progress bar: empty, half, full, indeterminate, a status text, the status in a label",
                  [&] (ScaledBoard& board) { buildProgressBars (board, skin); });
    saveAtScales (shots, "spin-control", "Spin control: inactive (dimmed), active, at its maximum with three digits, empty",
                  [&] (ScaledBoard& board) { buildSpinControls (board, skin); });
    // Parsed once, outside the builder, and captured by reference, so it must stay declared ahead
    // of the call and outlive every board built from it.
    const auto element = paginationElement();
    saveAtScales (shots, "pagination", "Pagination: the first, a middle and the last of twelve pages; three pages",
                  [&] (ScaledBoard& board) { buildPagination (board, skin, element); });
});
