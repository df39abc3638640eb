// The painted drop-down closed, open, disabled, focused and in entry mode;
// meters at several levels in both orientations; LEDs on and off; the graph
// display in line, bar and joined modes with its marker and cursor.

#include "ScaledBoard.h"
#include "widgets/VYXGraphDisplay.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXMeter.h"
#include "widgets/VYXPaintedDropDown.h"

#include <cmath>

namespace
{
// Makes a bounds attribute with a space at its end, so the next attribute can follow directly: 12,
// 10, 200, 28 becomes bounds="12,10,200,28" and a blank.
juce::String at (int x, int y, int w, int h)
{
    return "bounds=\"" + juce::String (x) + "," + juce::String (y) + "," + juce::String (w) + "," + juce::String (h) + "\" ";
}

void addText (ScaledBoard& board, SkinManager& skin, int x, int y, int w, const juce::String& text,
              const juce::String& justify = "centredLeft")
{
    // Each label is 16 high. The text and justification are pasted in unescaped, so they must hold
    // no character that is special in an XML attribute.
    auto element = juce::parseXML ("<Widget name=\"label\" " + at (x, y, w, 16) + "font=\"_klr_regular.stf\" fontSize=\"11\" "
                                   "fontColor=\"ffa2a5ab\" textJustify=\"" + justify + "\" text=\"" + text + "\"/>");
    LabelProperties properties;
    VYXLabelComponent::readSkinSettings (&skin, element.get(), properties);
    board.add (std::unique_ptr<VYXLabelComponent> (VYXLabelComponent::createFromSettings (properties)));
}

/** A caption at the left, the field with a chevron at the right. */
std::unique_ptr<VYXPaintedDropDown> makeDropDown (SkinManager& skin, int x, int y)
{
    // The inner bounds are relative to the 200 by 28 control. The caption ends at 64, the field
    // runs from 68 to 200, and the value from 72 to 196 lies inside it with 4 to spare on each
    // side. In the 24 high value box, the chevron at y 9 with height 6 is vertically centred.
    const juce::String xml =
        "<Widget " + at (x, y, 200, 28) + ">"
        "<Widget name=\"field\" bounds=\"68,2,132,24\" radius=\"4\" fillColor=\"ff303136\" stroke=\"1\" strokeColor=\"ff45474d\"/>"
        "<Widget name=\"fieldDisabled\" bounds=\"68,2,132,24\" radius=\"4\" fillColor=\"ff25262a\" stroke=\"1\" strokeColor=\"ff303136\"/>"
        "<Widget name=\"label\" bounds=\"0,2,64,24\" font=\"_klr_regular.stf\" fontSize=\"12\" fontColor=\"ffa2a5ab\" "
        "textJustify=\"centredRight\"/>"
        "<Widget name=\"labelValue\" bounds=\"72,2,124,24\" font=\"_klr_regular.stf\" fontSize=\"13\" fontColor=\"ffe8e8ea\" "
        "textJustify=\"centredLeft\" backgroundSvg=\"svg/icon_chevron_down.svg\" backgroundSvgPlacement=\"106,9,11,6\"/>"
        "</Widget>";
    auto element = juce::parseXML (xml);
    DropDownProperties properties;
    VYXPaintedDropDown::readSkinSettings (&skin, element.get(), properties);
    std::unique_ptr<VYXPaintedDropDown> dd (VYXPaintedDropDown::createFromSettings (properties));
    // Names and values pair up by position, so both lists need the same length: Low Cut is 0 and
    // Notch is 3.
    dd->setItemsFromArrays ({}, { "Low Cut", "Peaking", "High Shelf", "Notch" }, { 0, 1, 2, 3 }, {}, 1);
    // juce::Component has a setName as well, so the base class is spelled out to reach the
    // parameter's name and not the component's.
    dd->VYXEffectParam::setName ("Type");
    return dd;
}

void buildDropDowns (ScaledBoard& board, SkinManager& skin)
{
    // Five controls, 212 apart from 12 on, give 12 + 5 * 212 = 1072. Adding a state means widening
    // the board.
    board.setSize (1072, 64);
    const char* captions[] = { "closed", "disabled (its disabled text)", "disabled", "keyboard focus", "entry mode" };
    for (int i = 0; i < 5; ++i)
    {
        const int x = 12 + i * 212;
        auto& dd = board.add (makeDropDown (skin, x, 10));
        switch (i)
        {
            case 1:
                // The text is set before the control is disabled. The next case leaves it out, so
                // the two pictures show the disabled state with and without it.
                dd.setDisabledText ("Off");
                dd.setEnabled (false);
                break;
            case 2: dd.setEnabled (false); break;
            case 3:
                // A component can take the keyboard focus only while it is showing in a window, so
                // the request is queued to run after this builder has returned. The SafePointer
                // turns null if the drop-down is deleted before then, and the window is brought to
                // the front first so that it is the one receiving keys.
                juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<VYXPaintedDropDown> (&dd)]
                                                 {
                                                     if (safe == nullptr)
                                                         return;
                                                     safe->getTopLevelComponent()->toFront (true);
                                                     safe->grabKeyboardFocus();
                                                 });
                break;
            case 4:
                // The value 12 selected below is not among the listed values 0 to 3, and entry
                // mode is already on when it arrives.
                dd.setEntryMode (1);
                dd.VYXEffectParam::setName ("Taps");
                dd.selectValue (12, false);
                break;
            default: break;
        }
        // The caption is centred under the field, not under the whole control: 48 + 172 / 2 = 134,
        // the middle of 68 to 200.
        addText (board, skin, x + 48, 42, 172, captions[i], "centred");
    }
}

/** The drop-down with its menu open, as the menu window paints itself. */
void saveOpenDropDown (ShotContext& shots)
{
    ScaledBoard board;
    board.setSize (240, 40);
    auto& dd = board.add (makeDropDown (shots.skin(), 8, 6));
    // The menu opens in relation to a control on the screen, so the board needs a visible window
    // before showPopup. The dispatch loop afterwards gives the menu time to appear and paint.
    board.addToDesktop (0);
    board.setVisible (true);
    dd.showPopup();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

    juce::Component* menu = nullptr;
    // The menu is a desktop window of its own, so it is found as a showing top-level component
    // other than the board. The loop does not stop at a match; if there were several, the one with
    // the lowest index would be kept.
    for (int i = juce::Desktop::getInstance().getNumComponents(); --i >= 0;)
        if (auto* c = juce::Desktop::getInstance().getComponent (i); c != &board && c->isShowing())
            menu = c;
    // When no menu window came up, the sheet goes on without this picture.
    if (menu == nullptr)
    {
        board.removeFromDesktop();
        return;
    }

    // Board and menu are separate windows, so each is captured by itself while the menu is still
    // open, and the two are joined below.
    const auto boardImage = board.createComponentSnapshot (board.getLocalBounds());
    const auto menuImage = menu->createComponentSnapshot (menu->getLocalBounds());
    // The drop-down's x on this board plus the field's x inside it. Both numbers have to follow if
    // either layout changes.
    const int menuX = 8 + 68;   // under the field
    // The picture grows with the menu but is never narrower than the board. A menu 180 wide needs
    // 76 + 180 + 8 = 264, more than the board's 240.
    juce::Image picture (juce::Image::ARGB, juce::jmax (board.getWidth(), menuX + menuImage.getWidth() + 8),
                         board.getHeight() + menuImage.getHeight() + 8, true);
    {
        juce::Graphics g (picture);
        g.fillAll (juce::Colour (0xff1c1d20));
        g.drawImageAt (boardImage, 0, 0);
        // The field ends at y 6 + 26 = 32, so drawing the menu at 40 - 6 = 34 puts it 2 below the
        // field, over the lower edge of the board's image.
        g.drawImageAt (menuImage, menuX, board.getHeight() - 6);
    }
    // The menu is closed and the messages are dispatched before the board goes out of scope, so
    // the menu does not outlive the control it was opened from.
    juce::PopupMenu::dismissAllActiveMenus();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    board.removeFromDesktop();
    shots.save ("dropdown-open", picture, "Painted drop-down with its menu open (the shown item ticked)");
}

std::unique_ptr<VYXMeter> makeMeter (bool horizontal, juce::Rectangle<int> bounds, float level)
{
    MeterProperties p;
    p.bounds = bounds;
    p.horizontal = horizontal;
    // Three zones, each with a lit and a dim colour. With the limits below, a level of 0.8 reaches
    // into the pre-clip zone and 0.95 into the clip zone.
    p.fillColorOn = 0xff30a46c;
    p.fillColorOff = 0xff25262a;
    p.fillColorOnPreClip = 0xffffbc00;
    p.fillColorOffPreClip = 0xff2e2a20;
    p.fillColorOnClip = 0xffe5484d;
    p.fillColorOffClip = 0xff30201f;
    p.preclipAt = 0.7f;
    p.clipAt = 0.9f;
    std::unique_ptr<VYXMeter> meter (VYXMeter::createFromSettings (p));
    meter->setLevel (level);
    return meter;
}

void buildMeters (ScaledBoard& board, SkinManager& skin)
{
    board.setSize (560, 230);
    // Chosen around the limits in makeMeter: 0.3 and 0.65 stay below 0.7, 0.8 lies between the
    // two, and 0.95 and 1.0 are above 0.9.
    const float levels[] = { 0.0f, 0.3f, 0.65f, 0.8f, 0.95f, 1.0f };
    for (int i = 0; i < 6; ++i)
    {
        board.add (makeMeter (false, { 20 + i * 40, 12, 12, 120 }, levels[i]));
        // The label is 40 wide and starts 14 left of the 12 wide meter, so both are centred on 26
        // + i * 40.
        addText (board, skin, 6 + i * 40, 136, 40, juce::String (levels[i], 2), "centred");
        board.add (makeMeter (true, { 290, 14 + i * 22, 180, 10 }, levels[i]));
        addText (board, skin, 478, 11 + i * 22, 60, juce::String (levels[i], 2));
    }

    // LEDs: colour circles and pictures, lit and unlit.
    juce::Image lit (juce::Image::ARGB, 16, 16, true), unlit (juce::Image::ARGB, 16, 16, true);
    {
        // Both Graphics objects end with this block, so the drawing is finished before the images
        // are handed to the LEDs.
        juce::Graphics g (lit);
        g.setColour (juce::Colour (0xffffbc00));
        g.fillRoundedRectangle (2.0f, 2.0f, 12.0f, 12.0f, 3.0f);
        juce::Graphics h (unlit);
        h.setColour (juce::Colour (0xff45474d));
        // The half-pixel offset places the 1 wide stroke on whole pixels, from 2 to 14, the same
        // outer size as the filled square.
        h.drawRoundedRectangle (2.5f, 2.5f, 11.0f, 11.0f, 3.0f, 1.0f);
    }
    const struct { const char* caption; bool on; bool picture; } leds[] = {
        { "LED on", true, false }, { "LED off", false, false }, { "picture on", true, true }, { "picture off", false, true },
    };
    for (int i = 0; i < 4; ++i)
    {
        const int x = 20 + i * 110;
        std::unique_ptr<VYXLedComponent> led;
        if (leds[i].picture)
            led = std::make_unique<VYXLedComponent> (x, 178, "led", lit, unlit);
        else
            led = std::make_unique<VYXLedComponent> (x, 178, 16, 16, 1.5f, juce::Colour (0xff45474d),
                                                     juce::Colour (0xff30a46c), juce::Colour (0xff25262a));
        // An LED's lit state is its enabled state, which applies to the colour kind and the
        // picture kind alike.
        led->setEnabled (leds[i].on);
        board.add (std::move (led));
        addText (board, skin, x + 22, 178, 84, leds[i].caption);
    }
    // The limits in this text repeat preclipAt and clipAt from makeMeter and have to be changed
    // with them.
    addText (board, skin, 20, 204, 500, "vertical and horizontal meters at the levels shown; pre-clip from 0.7, clip from 0.9");
}

void fillGraph (VYXGraphDisplay& graph, int mode)
{
    std::vector<float> curve;
    for (int i = 0; i < 48; ++i)
    {
        // Dividing by 47 makes the last of the 48 points exactly 1. The curve is a bump centred on
        // 0.35 over a gentle slope: about 0.17 at the left, 0.72 at the bump and 0.35 at the
        // right, so it stays within 0 to 1.
        const float x = (float) i / 47.0f;
        curve.push_back (0.15f + 0.5f * std::exp (-std::pow ((x - 0.35f) * 5.0f, 2.0f)) + 0.2f * x);
    }

    graph.setCursor (true, 20.0f, 20000.0f, "Hz", juce::Font (12.0f), juce::Colour (0xffd3d3d3), { 4, 2 });
    graph.setMarkerColour (0xffffbc00);
    if (mode == 0)
    {
        graph.setCurve (0, curve.data(), (int) curve.size(), juce::Colour (0xff00ccff), 1.5f, -1);
        graph.setMarkerShown (0, true);
        graph.setMarkerFilled (true);
        // The marker stands at the centre of the bump, the 0.35 used in the curve's formula.
        graph.setMarkerPosition (0, 0.35f);
    }
    else if (mode == 1)
    {
        // Just the first half of the points becomes bars. The bump is still included, as its
        // centre falls near index 16 (16 / 47 is about 0.34).
        std::vector<float> bars (curve.begin(), curve.begin() + 24);
        graph.setBarMode (1);
        graph.setCurve (0, bars.data(), (int) bars.size(), juce::Colour (0xff30a46c), 1.0f, -1);
        graph.setMarkerShown (0, true);
        graph.setMarkerIndex (0, 8);
    }
    else
    {
        // The curve is cut into two halves of 24 points, so that joined they read as one line in
        // two colours. The marker's index counts within its own curve: 6 in the second one is
        // point 30 of the whole.
        std::vector<float> a (curve.begin(), curve.begin() + 24), b (curve.begin() + 24, curve.end());
        graph.setJoined (true);
        graph.setCurve (0, a.data(), (int) a.size(), juce::Colour (0xff00ccff), 1.5f, -1);
        graph.setCurve (1, b.data(), (int) b.size(), juce::Colour (0xff00ffff), 1.5f, -1);
        graph.setMarkerShown (1, true);
        graph.setMarkerIndex (1, 6);
    }
}

/** What a graph control paints behind its display: a panel with dividers. */
struct GraphBackground : public juce::Component
{
    explicit GraphBackground (juce::Rectangle<int> area) { setBounds (area); }
    void paint (juce::Graphics& g) override
    {
        const auto area = getLocalBounds().toFloat();
        g.setColour (juce::Colour (0xff25262a));
        g.fillRoundedRectangle (area, 6.0f);
        g.setColour (juce::Colour (0xff303136));
        // The dividers split the panel into four rows and six columns. At 212 by 120 they fall at
        // y 30, 60 and 90 and at x 35, 71, 106, 141 and 177, and they stop 1 short of the edges.
        for (int i = 1; i < 4; ++i)
            g.drawHorizontalLine (juce::roundToInt (area.getHeight() * (float) i / 4.0f), 1.0f, area.getWidth() - 1.0f);
        for (int i = 1; i < 6; ++i)
            g.drawVerticalLine (juce::roundToInt (area.getWidth() * (float) i / 6.0f), 1.0f, area.getHeight() - 1.0f);
        g.setColour (juce::Colour (0xff45474d));
        // Drawn last, so the frame lies over the ends of the dividers. Reducing the area by half a
        // pixel keeps the whole stroke inside the bounds.
        g.drawRoundedRectangle (area.reduced (0.5f), 6.0f, 1.0f);
    }
};

void buildGraphs (ScaledBoard& board, SkinManager& skin)
{
    board.setSize (700, 170);
    const char* captions[] = { "line with its marker", "bars with the marker line", "two curves joined" };
    for (int mode = 0; mode < 3; ++mode)
    {
        const int x = 12 + mode * 228;
        // The background is added before the graph with the same bounds, because later siblings
        // are painted on top.
        board.add (std::make_unique<GraphBackground> (juce::Rectangle<int> (x, 12, 212, 120)));
        auto graph = std::make_unique<VYXGraphDisplay>();
        graph->setBounds (x, 12, 212, 120);
        fillGraph (*graph, mode);
        auto& g = board.add (std::move (graph));
        // The cursor where a mouse last moved.
        g.mouseMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 106.0f, 60.0f }, {}, 0.0f,
                                       0.0f, 0.0f, 0.0f, 0.0f, &g, &g, juce::Time::getCurrentTime(), { 106.0f, 60.0f },
                                       juce::Time::getCurrentTime(), 0, false));
        // The caption has the panel's x and width, so it is centred under it, 6 below its lower
        // edge at 132.
        addText (board, skin, x, 138, 212, captions[mode], "centred");
    }
}

void metersSheet (ShotContext& shots)
{
    saveAtScales (shots, "dropdown-states", "Painted drop-downs: closed, disabled with and without its disabled text, focused, entry mode",
                  [&] (ScaledBoard& board) { buildDropDowns (board, shots.skin()); });
    // Called directly because the open menu needs a real window and a picture put together from
    // two snapshots.
    saveOpenDropDown (shots);
    saveAtScales (shots, "meters-and-leds", "Meters at several levels, vertical and horizontal; LEDs on and off",
                  [&] (ScaledBoard& board) { buildMeters (board, shots.skin()); });
    saveAtScales (shots, "graph-modes", "Graph display in line, bar and joined modes with the frequency cursor",
                  [&] (ScaledBoard& board) { buildGraphs (board, shots.skin()); });
}

// The constructor of this object hands metersSheet over during static initialisation. The unnamed
// namespace keeps its plain name from clashing with an object called sheet elsewhere.
ShotSheet sheet ("Widgets IV: drop-down, meters, LEDs, graph", metersSheet);
} // namespace
