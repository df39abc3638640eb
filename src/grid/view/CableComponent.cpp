/*
 * Turns two points in the parent's space into a stroked cubic curve and decides which mouse
 * positions belong to it. New end points or a scale change run through updateGeometry, which sets
 * the component's bounds and rebuilds two outlines around the same centre line: one for painting,
 * one of fixed width for hit testing. A second click raises a flag that listeners can read once
 * the change message reaches them.
 */
#include "grid/view/CableComponent.h"

#include <cmath>

CableComponent::CableComponent (float thicknessIn, juce::Colour normal, juce::Colour selected, int radius)
    : juce::Button ("CableComponent"), endRadius (radius), normalColour (normal), selectedColour (selected),
      thickness (thicknessIn)
{
    curve.setUsingNonZeroWinding (true);
    hitOutline.setUsingNonZeroWinding (true);
}

void CableComponent::setEndPoints (juce::Point<int> start, juce::Point<int> end)
{
    startPoint = start;
    endPoint = end;
    updateGeometry();
}

void CableComponent::updateGeometry()
{
    layoutPath();
    repaint();
}

void CableComponent::layoutPath()
{
    // Half the thickness, halves to even (the default rounding mode).
    const int r = (int) std::lrint (thickness / 2.0f);
    const int x1 = startPoint.x, y1 = startPoint.y, x2 = endPoint.x, y2 = endPoint.y;
    // The curve spans the box between its ends, with 2 * r of room above and below for the stroke.
    // Thickness 5 gives r = 2 (2.5 rounds to even), so a cable from (100, 50) to (160, 90) gets
    // bounds (100, 46, 60, 48).
    const juce::Rectangle<int> bounds (juce::jmin (x1, x2), juce::jmin (y1, y2) - 2 * r, std::abs (x2 - x1),
                                       std::abs (y2 - y1) + 4 * r);

    if (bounds != getBounds())
        setBounds (bounds);

    // Both ends in local coordinates: (0, 4) and (60, 44) in that example. With m = 30 the control
    // points are (30, 4) and (30, 44), so the curve leaves and arrives horizontally. For an end
    // left of its start, m is negative and the control points still meet halfway.
    const float a = (float) (x1 - bounds.getX()), b = (float) (y1 - bounds.getY());
    const float c = (float) (x2 - bounds.getX()), d = (float) (y2 - bounds.getY());
    const float m = (float) (((x2 - bounds.getX()) - (x1 - bounds.getX())) / 2);

    juce::Path centre;
    centre.startNewSubPath (a, b);
    centre.cubicTo (a + m, b, c - m, d, c, d);

    hitOutline.clear();
    juce::PathStrokeType (hitWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (hitOutline, centre);
    curve.clear();
    juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (curve, centre);
}

std::pair<int, int> CableComponent::getDistancesToEnds (int x, int y) const
{
    // The end points are kept in the parent's space, so the local point is moved there before
    // measuring.
    const auto p = juce::Point<int> (x, y).toFloat() + getPosition().toFloat();
    return { (int) p.getDistanceFrom (startPoint.toFloat()), (int) p.getDistanceFrom (endPoint.toFloat()) };
}

bool CableComponent::hitTest (int x, int y)
{
    if (! hitOutline.contains ((float) x, (float) y, 1.0f))
        return false;

    const auto [toStart, toEnd] = getDistancesToEnds (x, y);
    // A point exactly endRadius away still counts as the end and is refused.
    return toStart > endRadius && toEnd > endRadius;
}

bool CableComponent::wasDoubleClicked() const
{
    const juce::ScopedLock sl (lock);
    return doubleClicked;
}

void CableComponent::markDoubleClicked()
{
    {
        // The lock is released before the message is sent, so it is not held while listeners are
        // being notified.
        const juce::ScopedLock sl (lock);
        doubleClicked = true;
    }
    sendChangeMessage();
}

void CableComponent::mouseDown (const juce::MouseEvent& e)
{
    juce::Button::mouseDown (e);

    if (e.getNumberOfClicks() >= 2)
        markDoubleClicked();
}

void CableComponent::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
    updateGeometry();
}

void CableComponent::paintButton (juce::Graphics& g, bool, bool)
{
    g.setColour (getToggleState() ? selectedColour : normalColour);
    g.fillPath (curve);
}
