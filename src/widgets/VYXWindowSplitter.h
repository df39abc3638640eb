#pragma once

#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The draggable divider between two panes of a window.

    The user drags it along one axis inside a travel rectangle (in the
    parent's coordinates); its owner listens for the change messages, reads
    getLastEvent and getPosition, and lays the two panes out around it. The
    position is also read and set as a proportion of the free travel, which
    owners store and restore. Message thread; lastEvent is guarded by a lock,
    and change messages are merged, so an owner may see only the last code of
    several drag steps.
*/
class VYXWindowSplitter : public juce::Component,
                          public VYXResizableComponent,
                          public juce::ChangeBroadcaster
{
public:
    /** The codes of the change messages. */
    enum SplitterEvent
    {
        moved = 1,    // every drag step
        settled = 2,  // a drag ended, or the position was set with notification
    };

    VYXWindowSplitter();

    /** The proportion of the free travel; the default position while there
        is no free travel (the travel no larger than the splitter). */
    double getPosition() const;

    /** Places the splitter at the proportion of its free travel. A proportion
        outside 0..1, or not a finite number, is replaced by the default. */
    void setPosition (double proportion, bool notify);

    double getDefaultPosition() const noexcept { return defaultPosition; }
    void setDefaultPosition (double proportion) { defaultPosition = juce::jlimit (0.0, 1.0, proportion); }

    void setTravelArea (juce::Rectangle<int> area) { travelArea = area; }
    juce::Rectangle<int> getTravelArea() const noexcept { return travelArea; }

    void setVertical (bool isVertical);
    bool isVertical() const noexcept { return vertical; }
    void setColours (juce::Colour background, juce::Colour line, juce::Colour handle);
    void setHoverColour (juce::Colour colour);
    void setLineWidth (int width);
    void setHandleSize (int width, int height);
    void setShowResizeCursor (bool show) { showResizeCursor = show; }

    juce::Colour getBackgroundColour() const noexcept { return backgroundColour; }
    juce::Colour getLineColour() const noexcept { return lineColour; }
    juce::Colour getHandleColour() const noexcept { return handleColour; }
    juce::Colour getHoverColour() const noexcept { return hoverColour; }
    int getLineWidth() const noexcept { return lineWidth; }
    int getHandleWidth() const noexcept { return handleWidth; }
    int getHandleHeight() const noexcept { return handleHeight; }
    bool isDragging() const noexcept { return dragging; }

    void sendSplitterEvent (int code);
    int getLastEvent() const;

    void applyScaleFactor (bool apply) override;

    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    juce::MouseCursor getMouseCursor() override;

private:
    bool enabledWithParent() const;

    bool vertical = true;
    juce::Rectangle<int> travelArea;
    juce::Colour backgroundColour { 0xff808080 };
    juce::Colour lineColour { 0xffffffff };
    juce::Colour handleColour { 0xff808080 };
    juce::Colour hoverColour { 0x00000000 };
    int lineWidth = 5;
    int handleWidth = 5, handleHeight = 5;
    double defaultPosition = 0.0;
    bool hovered = false;
    bool showResizeCursor = true;
    bool dragging = false;
    int lastEvent = 0;
    juce::ComponentDragger dragger;
    juce::CriticalSection splitterLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYXWindowSplitter)
};
