/*
 * Turns a skin's graph element into a settings record, and paints numbered curves as separate
 * lines, as bars or as one joined line, with markers and a mouse cursor on top. Settings travel
 * from the XML through readSkinSettings into the record, and from there through applyTemplate into
 * the display's fields; curve values arrive separately through setCurve. The curve setters create
 * a curve on demand, while painting only looks up those that exist. Positions are worked out from
 * the current size at each paint, so a resize leaves no stored geometry to refresh.
 */
#include "widgets/VYXGraphDisplay.h"

#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/VYXLabelComponent.h"

#include <cmath>
#include <limits>

namespace
{
float finiteOrZero (float v) noexcept
{
    return std::isfinite (v) ? v : 0.0f;
}

// The match is exact: "True", "1" and an absent attribute all count as false.
bool isTrue (const juce::XmlElement& e, const char* key)
{
    return e.getStringAttribute (key) == "true";
}

// An absent or empty attribute leaves the field as it was, so a default or an earlier, more
// general colour survives.
void readColourIfSet (const juce::XmlElement& e, const juce::String& key, juce::uint32& field)
{
    if (const auto text = e.getStringAttribute (key); text.isNotEmpty())
        field = parseSkinColour (text);
}
} // namespace

VYXGraphDisplay::VYXGraphDisplay() = default;
VYXGraphDisplay::~VYXGraphDisplay() = default;

void VYXGraphDisplay::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, GraphProperties& p)
{
    // The reset comes before any return, so a record that is used again keeps nothing from an
    // earlier element.
    p = GraphProperties();
    if (element == nullptr)
        return;

    if (const auto text = element->getStringAttribute ("bounds"); text.isNotEmpty())
        p.bounds = juce::Rectangle<int>::fromString (text);

    // The record has room for maxLabels captions; further Label children are
    // ignored rather than written past it.
    for (auto* label : element->getChildWithTagNameIterator ("Label"))
    {
        // Tested before the increment below, so the index runs from 0 to 19 and labelCount never
        // passes maxLabels.
        if (p.labelCount >= GraphProperties::maxLabels)
            break;
        // The slot is counted even when the label reader returns early; such an entry is then a
        // default record with valid false.
        VYXLabelComponent::readSkinSettings (skin, label, p.labels[(size_t) p.labelCount++]);
    }

    const auto* graph = element->getChildByName ("GraphProperties");
    if (graph == nullptr)
        return;   // centred by default without the child

    const auto& g = *graph;
    if (const auto text = g.getStringAttribute ("graphBounds"); text.isNotEmpty())
        p.graphBounds = juce::Rectangle<int>::fromString (text);

    // The common colour goes in first and the numbered ones then overwrite their own entry. With
    // graphLineColor and graphLineColor2 both set, entries 0, 2 and 3 hold the common colour and
    // entry 1 its own.
    if (const auto text = g.getStringAttribute ("graphLineColor"); text.isNotEmpty())
        p.lineColours.fill (parseSkinColour (text));
    for (int i = 0; i < 4; ++i)
        readColourIfSet (g, "graphLineColor" + juce::String (i + 1), p.lineColours[(size_t) i]);

    // Unlike the colours, the two forms exclude each other: when graphLineThickness is there, the
    // numbered keys are not read. Without it, a numbered key that is absent gives thickness 0.
    if (g.hasAttribute ("graphLineThickness"))
        p.lineThicknesses.fill ((float) g.getDoubleAttribute ("graphLineThickness"));
    else
        for (int i = 0; i < 4; ++i)
            p.lineThicknesses[(size_t) i] = (float) g.getDoubleAttribute ("graphLineThickness" + juce::String (i + 1));

    // Once the child element exists, an absent key means not centred. The record's default of true
    // holds only when there is no GraphProperties child.
    p.centerYZero = isTrue (g, "graphCenterYZero");
    p.bar = isTrue (g, "graphBar");
    p.barSpace = (juce::uint8) g.getIntAttribute ("barGraphSpace", 1);
    p.snapToRegion = isTrue (g, "graphSnapToRegion");
    p.concatenate = isTrue (g, "graphConcatenate");
    readColourIfSet (g, "graphLfoColor", p.lfoColour);
    p.lfoFill = skinFlag (g, "graphLfoFill");

    p.cursor.shown = skinFlag (g, "cursorShow");
    // An absent lower limit becomes 0, for which cursorValue returns 0.
    p.cursor.low = (float) g.getDoubleAttribute ("cursorLimitLow");
    p.cursor.high = (float) g.getDoubleAttribute ("cursorLimitHigh");
    p.cursor.units = g.getStringAttribute ("cursorStrUnits");
    readSkinFont (skin, g, p.cursor.font, "cursorFont", "cursorFontSize");
    readColourIfSet (g, "cursorColor", p.cursor.colour);

    auto& b = p.background;
    b.bounds = parseSkinRect (g.getStringAttribute ("bgBounds"));
    b.radius = (float) g.getDoubleAttribute ("bgRadius");
    readColourIfSet (g, "bgFillColor", b.fillColour);
    b.strokeWidth = (float) g.getDoubleAttribute ("bgStroke");
    readColourIfSet (g, "bgStrokeColor", b.strokeColour);
    readColourIfSet (g, "bgDividerColor", b.dividerColour);
    b.dividerStroke = (float) g.getDoubleAttribute ("bgDividerStroke");
    b.verticalDividers = g.getIntAttribute ("bgDividerVert");
    b.horizontalDividers = g.getIntAttribute ("bgDividerHorz");
}

// Only the first of the four line colours and thicknesses is taken, and the position comes from
// graphBounds, not from bounds. Curves that already exist keep their own colour and thickness.
void VYXGraphDisplay::applyTemplate (const GraphProperties& p)
{
    setBounds (p.graphBounds);
    lineColour = p.lineColours[0];
    lineThickness = p.lineThicknesses[0];
    centred = p.centerYZero;
    clampToArea = p.snapToRegion;
    joined = p.concatenate;
    markerColour = p.lfoColour;
    markerFilled = p.lfoFill;
    // Bars are only switched on here: a template without them leaves the current bar mode and gap
    // alone.
    if (p.bar)
    {
        barMode = 1;
        barGap = p.barSpace;
    }
    // The cursor text goes to the top left corner. setCursor does not repaint by itself, which is
    // one reason for the repaint that follows.
    setCursor (p.cursor.shown, p.cursor.low, p.cursor.high, p.cursor.units, p.cursor.font,
               juce::Colour (p.cursor.colour), { 0, 0 });
    repaint();
}

//==============================================================================
void VYXGraphDisplay::ensureCurveCount (int index)
{
    // Fills up to and including the index: asking for 2 on an empty display creates curves 0, 1
    // and 2. A negative index creates nothing. Each curve is held by pointer, so its address stays
    // the same when the vector grows.
    while (index >= 0 && (int) curves.size() <= index)
        curves.push_back (std::make_unique<GraphCurve>());
}

// Creates what is needed, so the result is null only for a negative index. Callers that must not
// add curves use getCurve.
GraphCurve* VYXGraphDisplay::curveAt (int index)
{
    ensureCurveCount (index);
    return index >= 0 && index < (int) curves.size() ? curves[(size_t) index].get() : nullptr;
}

// Never creates a curve: an index outside the list gives null, which linePoints and barRectangles
// turn into an empty result.
const GraphCurve* VYXGraphDisplay::getCurve (int index) const
{
    return index >= 0 && index < (int) curves.size() ? curves[(size_t) index].get() : nullptr;
}

void VYXGraphDisplay::setCurve (int index, const float* points, int count, juce::Colour colour, float thickness,
                                int drawCount)
{
    auto* curve = curveAt (index);
    if (curve == nullptr)
        return;

    // Look and draw count are stored even when no values come with them. The marker and the
    // visibility belong to other setters and stay as they are.
    curve->colour = colour.getARGB();
    curve->thickness = thickness;
    curve->drawCount = drawCount;

    if (points == nullptr || count <= 0)
    {
        curve->points.clear();
        curve->gaps.clear();
        curve->pointCount = 0;
    }
    else
    {
        curve->points.resize ((size_t) count);
        // The gap flags get the same length as the values, so both can be read with one index.
        // assign also wipes flags left from the previous values.
        curve->gaps.assign ((size_t) count, false);
        for (int i = 0; i < count; ++i)
        {
            curve->points[(size_t) i] = finiteOrZero (points[i]);
            curve->gaps[(size_t) i] = ! std::isfinite (points[i]);
        }
        curve->pointCount = count;
    }
    repaint();
}

void VYXGraphDisplay::setCurveVisible (int index, bool visible)
{
    // Hiding a curve that does not exist yet creates it hidden, and a later setCurve keeps it
    // hidden.
    if (auto* curve = curveAt (index))
        curve->visible = visible;
    repaint();
}

void VYXGraphDisplay::setMarkerShown (int index, bool shown)
{
    // There is no repaint here, so the change shows when the display is next painted.
    if (auto* curve = curveAt (index))
        curve->markerShown = shown;
}

void VYXGraphDisplay::setMarkerIndex (int index, int pointIndex)
{
    auto* curve = curveAt (index);
    // An unchanged index costs no repaint. The index is not checked against the number of points;
    // -1 matches no point.
    if (curve == nullptr || curve->markerIndex == pointIndex)
        return;
    curve->markerIndex = pointIndex;
    repaint();
}

void VYXGraphDisplay::setMarkerPosition (int index, float fraction)
{
    const auto* curve = curveAt (index);
    if (curve == nullptr)
        return;
    // A NaN has to be replaced before the conversion to int below, because limiting alone would
    // let it through.
    const float f = std::isfinite (fraction) ? juce::jlimit (0.0f, 1.0f, fraction) : 0.0f;
    // Rounds to the nearest whole index: 10 points at fraction 0.3 give 3.5, cut to point 3.
    // Fraction 1 gives 10.5, cut to 10, which the next test pulls back to 9. An empty curve ends
    // at -1, so no point is marked.
    int point = (int) ((float) curve->pointCount * f + 0.5f);
    if (point >= curve->pointCount)
        point = curve->pointCount - 1;
    setMarkerIndex (index, point);
}

void VYXGraphDisplay::setCursor (bool shown, float low, float high, const juce::String& units, const juce::Font& font,
                                 juce::Colour colour, juce::Point<int> textPosition)
{
    // Only stores the settings; callers that want them seen at once repaint themselves, as
    // applyTemplate does.
    cursorShown = shown;
    cursorLow = low;
    cursorHigh = high;
    cursorUnits = units;
    cursorFont = font;
    cursorColour = colour.getARGB();
    cursorTextX = textPosition.x;
    cursorTextY = textPosition.y;
}

void VYXGraphDisplay::mouseMove (const juce::MouseEvent& e)
{
    const int x = e.getPosition().x;
    // Only the horizontal position counts, so purely vertical movement causes no repaint.
    if (x == cursorX)
        return;
    cursorX = x;
    repaint();
}

//==============================================================================
float VYXGraphDisplay::yFor (float value) const
{
    const float h = (float) getHeight();
    // Pixel rows grow downwards, so the value is subtracted. At height 100, value 0.25 lands on 75
    // when not centred; centred, 0.5 lands on 25, 0 on 50 and -1 on 100.
    float y = centred ? h * 0.5f - h * 0.5f * value : h - h * value;
    if (clampToArea)
        y = juce::jlimit (0.0f, h, y);
    // Finite values can still overflow in the multiplication when clamping is off, so the result
    // is checked again.
    return finiteOrZero (y);
}

std::vector<juce::Point<float>> VYXGraphDisplay::linePoints (int index) const
{
    std::vector<juce::Point<float>> result;
    const auto* curve = getCurve (index);
    if (curve == nullptr)
        return result;

    // The spacing below comes from this full count and not from the draw count, so a partly drawn
    // curve is not stretched. With 5 points on a width of 100 the step is 25, and a draw count of
    // 3 ends at x 50.
    const int count = juce::jmin (curve->pointCount, (int) curve->points.size());
    // A draw count past the values draws what there is.
    const int n = curve->drawCount < 0 ? count : juce::jmin (curve->drawCount, count);
    // One point has no spacing: it stands at the left edge.
    const float dx = count > 1 ? (float) getWidth() / (float) (count - 1) : (count == 0 ? 1.0f : 0.0f);

    for (int i = 0; i < n; ++i)
        result.push_back ({ (float) i * dx, yFor (curve->points[(size_t) i]) });
    return result;
}

std::vector<juce::Rectangle<float>> VYXGraphDisplay::barRectangles (int index) const
{
    std::vector<juce::Rectangle<float>> result;
    const auto* curve = getCurve (index);
    if (curve == nullptr)
        return result;

    // The draw count plays no part here: bars are made for all stored values.
    const int n = juce::jmin (curve->pointCount, (int) curve->points.size());
    if (n <= 0)
        return result;

    const int gap = barGap;
    const int spaces = gap != 0 && n - gap >= 0 ? n - gap : 0;
    // One pixel is kept free at each side. With width 100, 10 values and gap 1 there are 9 spaces,
    // so a bar is (100 - 2 - 9) / 10 = 8.9 wide; with a step of 9.9 the last one runs from 90.1 to
    // 99.
    const float w = ((float) getWidth() - 2.0f - (float) spaces) / (float) n;
    // Written as a negated comparison so that a NaN width is refused as well as zero and negative
    // ones.
    if (! (w > 0.0f))
        return result;   // no room for a bar

    const float step = (float) gap + w;
    const float h = (float) getHeight();

    for (int i = 0; i < n; ++i)
    {
        const float v = curve->points[(size_t) i];
        const float height = h * v;
        // A centred bar lies evenly around the middle line: at height 100, value 0.5 gives top 25
        // and height 50, so it spans 25 to 75. A negative value gives a negative height, which
        // paintBars does not fill. Clamping below moves the top only.
        float top = centred ? h * 0.5f - h * 0.5f * v : h - height;
        if (clampToArea)
            top = juce::jlimit (0.0f, h, top);
        result.push_back ({ 1.0f + (float) i * step, top, w, height });
    }
    return result;
}

void VYXGraphDisplay::paint (juce::Graphics& g)
{
    // Bar mode goes before joining when both are set. The cursor is painted last and so lies over
    // all curves.
    if (barMode != 0)
    {
        for (int i = 0; i < (int) curves.size(); ++i)
            paintBars (g, i);
    }
    else if (joined)
        paintJoined (g);
    else
    {
        for (int i = 0; i < (int) curves.size(); ++i)
            paintLine (g, i);
    }

    if (cursorShown)
        paintCursor (g);
}

void VYXGraphDisplay::paintMarker (juce::Graphics& g, const GraphCurve& curve) const
{
    // The centre is read from the curve, so the caller has to store the marked point's position
    // before calling this.
    const float size = markerFilled ? 10.0f : 6.0f;
    const auto circle = juce::Rectangle<float> (size, size).withCentre ({ curve.markerX, curve.markerY });
    g.setColour (juce::Colour (markerColour));
    if (markerFilled)
        g.fillEllipse (circle);
    else
        g.drawEllipse (circle, 2.0f);
}

void VYXGraphDisplay::paintLine (juce::Graphics& g, int index)
{
    auto& curve = *curves[(size_t) index];
    if (! curve.visible)
        return;

    const auto points = linePoints (index);
    const auto gap = [&curve] (size_t i) { return i < curve.gaps.size() && curve.gaps[i]; };
    g.setColour (juce::Colour (curve.colour));
    for (size_t i = 0; i < points.size(); ++i)
    {
        // A segment needs a usable value at both ends. With a gap at point 2 of 0 to 4, segments
        // 0-1 and 3-4 are drawn and the two touching point 2 are left out.
        if (i > 0 && ! gap (i - 1) && ! gap (i))
            g.drawLine ({ points[i - 1], points[i] }, curve.thickness);
        if (curve.markerShown && (int) i == curve.markerIndex)
        {
            curve.markerX = points[i].x;
            curve.markerY = points[i].y;
        }
    }
    if (curve.markerShown)
        paintMarker (g, curve);
}

void VYXGraphDisplay::paintBars (juce::Graphics& g, int index)
{
    auto& curve = *curves[(size_t) index];
    if (! curve.visible)
        return;

    const auto bars = barRectangles (index);
    if (bars.empty())
        return;

    float markerLineX = 0.0f;
    g.setColour (juce::Colour (curve.colour));
    for (size_t i = 0; i < bars.size(); ++i)
    {
        const auto& bar = bars[i];
        const bool gap = i < curve.gaps.size() && curve.gaps[i];
        if (bar.getHeight() > 0.0f && ! gap)
            g.fillRect (bar);
        // Remembered here and drawn after the loop, so that no bar of this curve covers the marker
        // line. If no bar matches, the line stands at x 0.
        if ((int) i == curve.markerIndex)
            markerLineX = bar.getX();
    }

    if (curve.markerShown)
    {
        g.setColour (juce::Colour (markerColour));
        g.drawLine (markerLineX, 0.0f, markerLineX, (float) getHeight(), 1.0f);
    }
}

void VYXGraphDisplay::paintJoined (juce::Graphics& g)
{
    if (curves.empty())
        return;

    // Hidden curves take no share of the width. Two visible curves with 3 and 2 values on a width
    // of 100 give a step of 25, and the second starts at x 75.
    int total = 0;
    for (const auto& curve : curves)
        if (curve->visible)
            total += juce::jmin (curve->pointCount, (int) curve->points.size());
    if (total == 0)
        return;

    // A single point in all has no spacing: it stands at the left edge.
    const float dx = total > 1 ? (float) getWidth() / (float) (total - 1) : 0.0f;
    // The whole line takes the colour of the last curve in the list, hidden or not, while the
    // thickness stays each curve's own.
    const juce::Colour lineColourOfLast (curves.back()->colour);

    bool havePrevious = false;
    juce::Point<float> previous;
    int position = 0;

    for (auto& curvePtr : curves)
    {
        auto& curve = *curvePtr;
        if (! curve.visible)
            continue;

        const int count = juce::jmin (curve.pointCount, (int) curve.points.size());
        // Set again for each curve because paintMarker changes the colour of the graphics context.
        g.setColour (lineColourOfLast);
        for (int i = 0; i < count; ++i, ++position)
        {
            const juce::Point<float> point ((float) position * dx, yFor (curve.points[(size_t) i]));
            const bool gap = (size_t) i < curve.gaps.size() && curve.gaps[(size_t) i];
            // The previous point is carried from one curve to the next, which is what draws the
            // connecting segment between them.
            if (havePrevious && ! gap)
                g.drawLine ({ previous, point }, curve.thickness);
            if (curve.markerShown && i == curve.markerIndex)
            {
                curve.markerX = point.x;
                curve.markerY = point.y;
            }
            previous = point;
            // After a gap there is no start point, so the next usable value begins a new run.
            havePrevious = ! gap;
        }
        if (curve.markerShown)
            paintMarker (g, curve);
    }
}

int VYXGraphDisplay::cursorValue() const
{
    const int width = getWidth();
    if (width <= 0 || ! (cursorLow != 0.0f))
        return 0;

    // Equal distances multiply the value by equal factors. With limits 20 and 20000 on a width of
    // 300, x 100 gives 20 * 1000^(1/3) = 200.
    const double value = (double) cursorLow * std::pow ((double) cursorHigh / (double) cursorLow,
                                                          (double) cursorX / (double) width);
    // Limits of opposite sign make the power of a negative ratio, which is NaN for fractional
    // exponents.
    if (! std::isfinite (value))
        return 0;
    // Limited before rounding, so the conversion to int cannot overflow.
    constexpr double lowest = (double) std::numeric_limits<int>::min();
    constexpr double highest = (double) std::numeric_limits<int>::max();
    return (int) std::lround (juce::jlimit (lowest, highest, value));
}

juce::String VYXGraphDisplay::cursorText() const
{
    return juce::String (cursorValue()) + " " + cursorUnits;
}

void VYXGraphDisplay::paintCursor (juce::Graphics& g) const
{
    const float h = (float) getHeight();
    g.setColour (juce::Colour (cursorColour));
    g.drawLine ((float) cursorX, 0.0f, (float) cursorX, h, 0.75f);
    g.setFont (cursorFont);
    // The text stays at its set position while the line follows the mouse; text too long for the
    // row is cut with an ellipsis.
    g.drawText (cursorText(), juce::Rectangle<int> (cursorTextX, cursorTextY, getWidth(),
                                                    juce::roundToInt (cursorFont.getHeight()) + 1),
                juce::Justification::centredLeft, true);
}
