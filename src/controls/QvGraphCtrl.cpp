/*
 * Paints a graph's background and divider lines and leaves the curves to a child display built
 * from the same settings. The display exists only after setGraphSettings, and trace calls that
 * need it do nothing before that. Beside it, the control keeps a record per trace with its enabled
 * flag, marker, marker parameters, pending requests and last value; out-of-range trace numbers are
 * ignored there or answered with a fixed result. Two translucent labels, made on demand, shade the
 * area beside the cursors.
 */
#include "controls/QvGraphCtrl.h"

#include <cmath>

QvGraphCtrl::QvGraphCtrl() = default;

QvGraphCtrl::~QvGraphCtrl() = default;

void QvGraphCtrl::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, GraphProperties& p)
{
    VYXGraphDisplay::readSkinSettings (skin, element, p);
}

std::unique_ptr<QvGraphCtrl> QvGraphCtrl::createFromSettings (const GraphProperties& p)
{
    std::unique_ptr<QvGraphCtrl> graph (new QvGraphCtrl());
    graph->setBounds (p.bounds);
    // The display is added before the labels, and later children lie in front, so the axis labels
    // are drawn over the curves.
    graph->setGraphSettings (p);
    graph->setWantsKeyboardFocus (false);
    // The count comes from the record, so it is capped at the size of the label array.
    for (int i = 0; i < juce::jmin (p.labelCount, GraphProperties::maxLabels); ++i)
        if (p.labels[(size_t) i].valid)
        {
            auto label = std::make_unique<VYXLabelComponent>();
            VYXLabelComponent::applySettings (*label, p.labels[(size_t) i]);
            graph->addAndMakeVisible (*label);
            graph->axisLabels.push_back (std::move (label));
        }
    return graph;
}

void QvGraphCtrl::setGraphSettings (const GraphProperties& p)
{
    // The new display starts without the curves and cursors of the old one, so trace data must be
    // sent again. The records in traces are left as they are.
    properties = p;
    if (display != nullptr)
        removeChildComponent (display.get());
    display = std::make_unique<VYXGraphDisplay>();
    display->applyTemplate (properties);
    display->setWantsKeyboardFocus (false);
    addAndMakeVisible (*display);
    repaint();
}

void QvGraphCtrl::setTraceData (int trace, const float* values, int count)
{
    if (display == nullptr)
        return;

    // A curve the unit could not compute (only NaN or infinite values) is
    // not drawn at all, rather than as a line along zero.
    bool anyFinite = false;
    // One finite value is enough: { NaN, 0.5, infinity } passes with all three points, while {
    // NaN, NaN } does not. A null pointer counts as having no finite value.
    for (int i = 0; values != nullptr && i < count && ! anyFinite; ++i)
        anyFinite = std::isfinite (values[i]);
    // The call to the display still happens with a count of 0, so the trace's earlier curve does
    // not stay on screen.
    if (! anyFinite)
        count = 0;

    // The colour and thickness arrays cover valid traces only; any other number gets a black line
    // of thickness 1 instead of a read past their end.
    if (valid (trace))
        display->setCurve (trace, values, count, juce::Colour (properties.lineColours[(size_t) trace]),
                           properties.lineThicknesses[(size_t) trace], -1);
    else
        display->setCurve (trace, values, count, juce::Colour (0xff000000), 1.0f, -1);

    // The stored marker reaches the display only in oscilloscope mode and only when data arrives,
    // so setMarkerIndex alone changes nothing on screen.
    const int marker = oscilloscope && valid (trace) ? traces[(size_t) trace].markerIndex : -1;
    display->setMarkerIndex (trace, marker);
}

void QvGraphCtrl::setTraceVisible (int trace, bool shown)
{
    if (display == nullptr)
        return;
    display->ensureCurveCount (trace);
    display->setCurveVisible (trace, shown);
    display->repaint();
}

void QvGraphCtrl::setTraceCursor (int trace, float position)
{
    if (display == nullptr)
        return;
    const auto* curve = display->getCurve (trace);
    int index = 0;
    // The position is a fraction of the curve. With 200 points, 0.5 gives index 100, and 1.0 gives
    // 200, which is limited to 199. A missing or empty curve or a non-finite position gives 0.
    if (curve != nullptr && curve->pointCount > 0 && std::isfinite (position))
        index = juce::jlimit (0, curve->pointCount - 1, juce::roundToInt ((float) curve->pointCount * position));
    // An unchanged index is not sent again, so repeated calls with the same position cost little.
    if (curve == nullptr || curve->markerIndex != index)
        display->setMarkerIndex (trace, index);
}

void QvGraphCtrl::setTraceCursorShown (int trace, bool shown)
{
    if (display != nullptr)
        display->setMarkerShown (trace, shown);
}

juce::Label& QvGraphCtrl::shade (std::unique_ptr<juce::Label>& which)
{
    // The label is made on first use, with its size and colour taken from the settings of that
    // moment. The stroke colour's own alpha is replaced by 0x7f, about half opaque.
    if (which == nullptr)
    {
        const auto& b = properties.background.bounds;
        which = std::make_unique<juce::Label>();
        which->setSize ((int) b.getWidth(), (int) b.getHeight());
        which->setColour (juce::Label::backgroundColourId, juce::Colour (properties.background.strokeColour).withAlpha ((juce::uint8) 0x7f));
        addAndMakeVisible (*which);
    }
    return *which;
}

void QvGraphCtrl::placeStartCursorLabel (float position)
{
    const auto& b = properties.background.bounds;
    // The left edge sits at the cursor, so the shade covers everything to its right. With x 10,
    // width 200 and position 0.25 it starts at 10 + 50 = 60. A non-finite position counts as 0 and
    // shades the whole background.
    const int offset = std::isfinite (position) ? juce::roundToInt ((float) (int) b.getWidth() * position) : 0;
    shade (startShade).setTopLeftPosition ((int) b.getX() + offset, (int) b.getY());
}

void QvGraphCtrl::placeEndCursorLabel (float position)
{
    const auto& b = properties.background.bounds;
    const int width = (int) b.getWidth();
    // Here the right edge sits at the cursor: with the same numbers the label runs from 10 + 50 -
    // 200 = -140 to 60 and shades what lies to the left. A non-finite position puts it wholly
    // outside the background.
    const int offset = std::isfinite (position) ? juce::roundToInt ((float) width * position) : 0;
    shade (endShade).setTopLeftPosition ((int) b.getX() + offset - width, (int) b.getY());
}

void QvGraphCtrl::enableTrace (int trace)
{
    if (valid (trace))
        traces[(size_t) trace].enabled = true;
}

void QvGraphCtrl::enableTraces (const juce::Array<int>& list)
{
    for (auto t : list)
        enableTrace (t);
}

bool QvGraphCtrl::isTraceEnabled (int trace) const
{
    return valid (trace) && traces[(size_t) trace].enabled;
}

void QvGraphCtrl::setMarkerIndex (int trace, int value)
{
    if (! valid (trace))
        return;
    // With a shared marker, setting it through one trace moves it for all of them, so
    // getMarkerIndex then agrees whichever trace is asked.
    if (sharedMarker)
        for (auto& t : traces)
            t.markerIndex = value;
    else
        traces[(size_t) trace].markerIndex = value;
}

int QvGraphCtrl::getMarkerIndex (int trace) const
{
    return valid (trace) ? traces[(size_t) trace].markerIndex : 0;
}

void QvGraphCtrl::setMarkerParams (int trace, int xId, int yId)
{
    if (! valid (trace))
        return;
    traces[(size_t) trace].markerParamX = xId;
    traces[(size_t) trace].markerParamY = yId;
}

int QvGraphCtrl::getMarkerParamX (int trace) const
{
    return valid (trace) ? traces[(size_t) trace].markerParamX : 0xffff;
}

int QvGraphCtrl::getMarkerParamY (int trace) const
{
    return valid (trace) ? traces[(size_t) trace].markerParamY : 0xffff;
}

void QvGraphCtrl::setRequestPending (int trace, int kind, bool pending)
{
    if (! valid (trace) || kind < 0 || kind >= requestKinds)
        return;
    // Each trace has a separate flag for each kind of request, so finishing one kind does not
    // clear another that is still waiting.
    auto& flag = traces[(size_t) trace].pending[(size_t) kind];
    if (pending)
        flag.set();
    else
        flag.clear();
}

bool QvGraphCtrl::isRequestPending (int trace, int kind)
{
    if (! valid (trace) || kind < 0 || kind >= requestKinds)
        return false;
    return traces[(size_t) trace].pending[(size_t) kind].isSet();
}

bool QvGraphCtrl::storeGraphValue (int trace, juce::int32 value)
{
    if (! valid (trace))
        return false;
    auto& t = traces[(size_t) trace];
    // The first value counts as a change even when it equals the field's initial content, which is
    // why graphValueKnown is kept beside it.
    const bool changed = ! t.graphValueKnown || t.graphValue != value;
    if (! changed)
        return false;
    // Concatenated traces share one value. Storing 5 for one trace returns true, and storing 5 for
    // another then returns false, so a caller acting on changes acts once.
    for (int i = 0; i < traceCount; ++i)
        if (i == trace || isConcatenated())
        {
            traces[(size_t) i].graphValue = value;
            traces[(size_t) i].graphValueKnown = true;
        }
    return true;
}

std::vector<float> QvGraphCtrl::horizontalDividers() const
{
    std::vector<float> ys;
    const auto& bg = properties.background;
    // The lines split the height into one more part than there are lines, and the edges get none:
    // 3 dividers over a height of 100 from y 0 lie at 25, 50 and 75. A count of 0 gives an empty
    // list.
    for (int k = 1; k <= bg.horizontalDividers; ++k)
        ys.push_back (bg.bounds.getY() + (float) k * bg.bounds.getHeight() / (float) (bg.horizontalDividers + 1));
    return ys;
}

std::vector<float> QvGraphCtrl::verticalDividers() const
{
    std::vector<float> xs;
    const auto& bg = properties.background;
    // The same split across the width: one divider with x 10 and width 200 lies at 110.
    for (int k = 1; k <= bg.verticalDividers; ++k)
        xs.push_back (bg.bounds.getX() + (float) k * bg.bounds.getWidth() / (float) (bg.verticalDividers + 1));
    return xs;
}

void QvGraphCtrl::paint (juce::Graphics& g)
{
    const auto& bg = properties.background;
    // A colour of 0 means the part is absent, here and for the outline and dividers below. Child
    // components are painted after this method, so the curves lie over the dividers.
    if (bg.fillColour != 0)
    {
        g.setColour (juce::Colour (bg.fillColour));
        g.fillRoundedRectangle (bg.bounds, bg.radius);
    }
    if (bg.strokeColour != 0)
    {
        g.setColour (juce::Colour (bg.strokeColour));
        g.drawRoundedRectangle (bg.bounds, bg.radius, bg.strokeWidth);
    }
    if (bg.dividerColour != 0)
    {
        g.setColour (juce::Colour (bg.dividerColour));
        for (auto y : horizontalDividers())
            g.drawLine (bg.bounds.getX(), y, bg.bounds.getRight(), y, bg.dividerStroke);
        for (auto x : verticalDividers())
            g.drawLine (x, bg.bounds.getY(), x, bg.bounds.getBottom(), bg.dividerStroke);
    }
}
