#pragma once

#include "widgets/LabelProperties.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class SkinManager;

/** One curve of a graph: a run of normalised values with its colour, line
    thickness and marker. markerX and markerY are where painting last put the
    marked point. */
struct GraphCurve
{
    std::vector<float> points;
    /** Where the unit gave no usable value (NaN or infinite): stored as 0,
        but never drawn, nor any line to or from it. */
    std::vector<bool> gaps;
    int pointCount = 0;
    int drawCount = 0;   // line mode: how many values are drawn, -1 all
    juce::uint32 colour = 0xfff5f5f5;
    float thickness = 1.0f;
    bool visible = true;
    bool markerShown = false;
    int markerIndex = -1;
    float markerX = 0.0f, markerY = 0.0f;
};

/** The frequency cursor part of a graph template. */
struct GraphCursorProperties
{
    bool shown = false;
    float low = 0.0f, high = 0.0f;
    juce::String units;
    juce::Font font;
    juce::uint32 colour = 0;
};

/** The background a graph control paints behind its display. */
struct GraphBackgroundProperties
{
    juce::Rectangle<float> bounds;
    float radius = 0.0f;
    juce::uint32 fillColour = 0;
    float strokeWidth = 0.0f;
    juce::uint32 strokeColour = 0;
    juce::uint32 dividerColour = 0;
    float dividerStroke = 0.0f;
    int verticalDividers = 0, horizontalDividers = 0;
};

/** The skin template of a graph control: a graph Widget element and its
    GraphProperties child. At most maxLabels axis captions are kept. */
struct GraphProperties
{
    static constexpr int maxLabels = 20;

    juce::Rectangle<int> bounds;
    std::array<LabelProperties, maxLabels> labels;
    int labelCount = 0;
    juce::Rectangle<int> graphBounds;
    std::array<juce::uint32, 4> lineColours { 0, 0, 0, 0 };
    std::array<float, 4> lineThicknesses { 0.0f, 0.0f, 0.0f, 0.0f };
    bool centerYZero = true;
    bool bar = false;
    juce::uint8 barSpace = 1;
    bool snapToRegion = false;
    bool concatenate = false;
    juce::uint32 lfoColour = 0;
    bool lfoFill = false;
    GraphCursorProperties cursor;
    GraphBackgroundProperties background;
};

/** The graph of an effect page: numbered curves of normalised values (0 at
    the bottom edge and 1 at the top; centred, 0 on the centre line and -1 at
    the bottom) painted as lines, as bars, or joined one after another into
    one line; a marker on one point of a curve; and a frequency cursor that
    follows the mouse on a logarithmic scale between its low and high limits.

    Every value is made finite before it is stored, and every division and
    computed position is guarded, so no data from the unit can make it paint
    or print a NaN. Curves are created on demand and stay until the display
    goes. The owner (a graph control) owns it. Message thread only.
*/
class VYXGraphDisplay : public juce::Component
{
public:
    VYXGraphDisplay();
    ~VYXGraphDisplay() override;

    /** Resets the record and reads the graph element (its bounds and Label
        children, past the first maxLabels ignored) and its GraphProperties
        child. */
    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, GraphProperties& properties);

    /** Takes over what the display draws from a template: bounds, the first
        line colour and thickness, centring, clamping, joining, marker look,
        cursor, and bars with their gap when the template has bars. */
    void applyTemplate (const GraphProperties& properties);

    void ensureCurveCount (int index);
    /** Copies the values (count 0 or no points drops them); a value that is
        not a number or infinite is stored as 0 and marked as a gap, which is
        not drawn. Repaints. */
    void setCurve (int index, const float* points, int count, juce::Colour colour, float thickness, int drawCount);
    void setCurveVisible (int index, bool visible);
    void setMarkerShown (int index, bool shown);
    void setMarkerIndex (int index, int pointIndex);
    /** Marks the point at the fraction (0..1) of the curve. */
    void setMarkerPosition (int index, float fraction);
    void setCursor (bool shown, float low, float high, const juce::String& units, const juce::Font& font,
                    juce::Colour colour, juce::Point<int> textPosition);

    void setLineColour (juce::uint32 c) noexcept { lineColour = c; }
    void setLineThickness (float t) noexcept { lineThickness = t; }
    void setMarkerColour (juce::uint32 c) noexcept { markerColour = c; }
    void setMarkerFilled (bool b) noexcept { markerFilled = b; }
    void setCentred (bool b) noexcept { centred = b; }
    void setBarMode (int mode) noexcept { barMode = mode; }
    void setBarGap (juce::uint8 gap) noexcept { barGap = gap; }
    void setClampToArea (bool b) noexcept { clampToArea = b; }
    void setJoined (bool b) noexcept { joined = b; }

    juce::uint32 getLineColour() const noexcept { return lineColour; }
    float getLineThickness() const noexcept { return lineThickness; }
    int getNumCurves() const noexcept { return (int) curves.size(); }
    const GraphCurve* getCurve (int index) const;
    int getCursorX() const noexcept { return cursorX; }

    /** The cursor's value at the current cursor x, rounded; 0 when the
        limits or the width give no finite value. */
    int cursorValue() const;
    /** "<value> <units>", as painted. */
    juce::String cursorText() const;

    /** Where the points of a curve are painted in line mode (the first n). */
    std::vector<juce::Point<float>> linePoints (int index) const;
    /** Where the bars of a curve are painted in bar mode. */
    std::vector<juce::Rectangle<float>> barRectangles (int index) const;

    void mouseMove (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    float yFor (float value) const;
    GraphCurve* curveAt (int index);
    void paintLine (juce::Graphics&, int index);
    void paintBars (juce::Graphics&, int index);
    void paintJoined (juce::Graphics&);
    void paintMarker (juce::Graphics&, const GraphCurve&) const;
    void paintCursor (juce::Graphics&) const;

    std::vector<std::unique_ptr<GraphCurve>> curves;
    juce::uint32 lineColour = 0;
    float lineThickness = 0.0f;
    juce::uint32 markerColour = 0;
    bool markerFilled = false;
    bool centred = false;
    int barMode = 0;
    juce::uint8 barGap = 1;
    bool clampToArea = true;
    bool joined = false;
    bool cursorShown = false;
    float cursorLow = 0.0f, cursorHigh = 0.0f;
    juce::String cursorUnits;
    int cursorX = -1;
    juce::Font cursorFont;
    juce::uint32 cursorColour = 0xffd3d3d3;
    int cursorTextX = 0, cursorTextY = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYXGraphDisplay)
};
