#pragma once

#include "widgets/VYXResizableComponent.h"

/** One connection of the routing grid: an S-shaped curve from the middle of
    its source cell's right edge to the middle of its destination cell's left
    edge. It takes the mouse only along the curve and away from its two ends
    (clicks there go to the jacks below), toggles as the grid's selected
    cable, and on a double click raises its flag and sends a change message,
    on which the grid removes the connection. Message thread only; the lock
    guards only the double-click flag. */
class CableComponent final : public juce::Button,
                             public juce::ChangeBroadcaster,
                             public VYXResizableComponent
{
public:
    struct Cell
    {
        int row = 0, column = 0;
        bool operator== (const Cell& o) const noexcept { return row == o.row && column == o.column; }
    };

    /** The width of the band along the curve that takes the mouse. */
    static constexpr float hitWidth = 8.0f;

    CableComponent (float thickness, juce::Colour normalColour, juce::Colour selectedColour, int endRadius);

    void setJacks (Cell from, Cell to) noexcept { fromCell = from; toCell = to; }
    std::pair<Cell, Cell> getJacks() const noexcept { return { fromCell, toCell }; }

    /** Both points in the parent's coordinates; lays the curve out anew. */
    void setEndPoints (juce::Point<int> start, juce::Point<int> end);
    juce::Point<int> getStartPoint() const noexcept { return startPoint; }
    juce::Point<int> getEndPoint() const noexcept { return endPoint; }
    void updateGeometry();

    /** Distances from a local point (taken in the parent's coordinates) to
        the start and end points, truncated to whole pixels. */
    std::pair<int, int> getDistancesToEnds (int x, int y) const;
    int getEndRadius() const noexcept { return endRadius; }

    bool wasDoubleClicked() const;
    void markDoubleClicked();

    const juce::Path& getCurve() const noexcept { return curve; }
    const juce::Path& getHitOutline() const noexcept { return hitOutline; }

    bool hitTest (int x, int y) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void applyScaleFactor (bool apply) override;

protected:
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    void layoutPath();

    Cell fromCell, toCell;
    juce::Point<int> startPoint, endPoint;
    juce::Path curve, hitOutline;
    int endRadius;
    juce::Colour normalColour, selectedColour;
    float thickness;
    mutable juce::CriticalSection lock;
    bool doubleClicked = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CableComponent)
};
