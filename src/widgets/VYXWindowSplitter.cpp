#include "widgets/VYXWindowSplitter.h"

#include <cmath>

VYXWindowSplitter::VYXWindowSplitter() = default;

double VYXWindowSplitter::getPosition() const
{
    const auto travel = vertical ? travelArea.getWidth() - getWidth() : travelArea.getHeight() - getHeight();

    // With no free travel there is no proportion to speak of; the owner gets
    // the position it would restore anyway.
    if (travel <= 0)
        return defaultPosition;

    const auto offset = vertical ? getX() - travelArea.getX() : getY() - travelArea.getY();
    return (double) offset / (double) travel;
}

void VYXWindowSplitter::setPosition (double proportion, bool notify)
{
    if (! std::isfinite (proportion) || proportion < 0.0 || proportion > 1.0)
        proportion = defaultPosition;

    if (vertical)
        setTopLeftPosition (travelArea.getX() + juce::roundToInt ((travelArea.getWidth() - getWidth()) * proportion), getY());
    else
        setTopLeftPosition (getX(), travelArea.getY() + juce::roundToInt ((travelArea.getHeight() - getHeight()) * proportion));

    if (notify)
        sendSplitterEvent (settled);
}

void VYXWindowSplitter::setVertical (bool isVertical)
{
    if (vertical != isVertical)
    {
        vertical = isVertical;
        repaint();
    }
}

void VYXWindowSplitter::setColours (juce::Colour background, juce::Colour line, juce::Colour handle)
{
    if (background != backgroundColour || line != lineColour || handle != handleColour)
    {
        backgroundColour = background;
        lineColour = line;
        handleColour = handle;
        repaint();
    }
}

void VYXWindowSplitter::setHoverColour (juce::Colour colour)
{
    if (colour != hoverColour)
    {
        hoverColour = colour;
        repaint();
    }
}

void VYXWindowSplitter::setLineWidth (int width)
{
    if (width != lineWidth)
    {
        lineWidth = width;
        repaint();
    }
}

void VYXWindowSplitter::setHandleSize (int width, int height)
{
    if (width != handleWidth || height != handleHeight)
    {
        handleWidth = width;
        handleHeight = height;
        repaint();
    }
}

void VYXWindowSplitter::sendSplitterEvent (int code)
{
    {
        const juce::ScopedLock lock (splitterLock);
        lastEvent = code;
    }

    // With no listener registered the message is simply dropped.
    sendChangeMessage();
}

int VYXWindowSplitter::getLastEvent() const
{
    const juce::ScopedLock lock (splitterLock);
    return lastEvent;
}

void VYXWindowSplitter::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
}

//==============================================================================
void VYXWindowSplitter::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    g.fillAll (backgroundColour);

    g.setColour (lineColour);

    if (vertical && lineWidth < getWidth())
        g.fillRect (juce::Rectangle<float> (w / 2.0f - (float) lineWidth / 2.0f, 0.0f, (float) lineWidth, h));
    else if (! vertical && lineWidth < getHeight())
        g.fillRect (juce::Rectangle<float> (0.0f, h / 2.0f - (float) lineWidth / 2.0f, w, (float) lineWidth));

    const auto lit = ! hoverColour.isTransparent() && (hovered || dragging);
    g.setColour (lit ? hoverColour : handleColour);
    const juce::Rectangle<float> handle (juce::jmax (0.0f, w / 2.0f - (float) handleWidth / 2.0f),
                                         juce::jmax (0.0f, h / 2.0f - (float) handleHeight / 2.0f),
                                         (float) handleWidth, (float) handleHeight);
    g.fillRoundedRectangle (handle, (float) juce::jmin (handleWidth, handleHeight) / 2.0f);
}

bool VYXWindowSplitter::enabledWithParent() const
{
    return isEnabled() && (getParentComponent() == nullptr || getParentComponent()->isEnabled());
}

void VYXWindowSplitter::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    updateMouseCursor();
    repaint();
}

void VYXWindowSplitter::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    updateMouseCursor();
    repaint();
}

juce::MouseCursor VYXWindowSplitter::getMouseCursor()
{
    if (hovered && enabledWithParent() && showResizeCursor)
        return vertical ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::UpDownResizeCursor;

    return getParentComponent() != nullptr ? getParentComponent()->getMouseCursor() : juce::MouseCursor();
}

void VYXWindowSplitter::mouseDown (const juce::MouseEvent& e)
{
    if (! enabledWithParent())
        return;

    if (e.getNumberOfClicks() >= 2)
    {
        setPosition (defaultPosition, true);
        return;
    }

    if (dragging)
        return;

    updateMouseCursor();
    dragger.startDraggingComponent (this, e);
    dragging = true;
}

void VYXWindowSplitter::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    dragger.dragComponent (this, e, nullptr);

    if (vertical)
    {
        const auto x = getX() < travelArea.getX() ? travelArea.getX()
                                                  : juce::jmin (getX(), travelArea.getRight() - getWidth());
        setTopLeftPosition (x, travelArea.getY());
    }
    else
    {
        const auto y = getY() < travelArea.getY() ? travelArea.getY()
                                                  : juce::jmin (getY(), travelArea.getBottom() - getHeight());
        setTopLeftPosition (travelArea.getX(), y);
    }

    sendSplitterEvent (moved);
}

void VYXWindowSplitter::mouseUp (const juce::MouseEvent&)
{
    updateMouseCursor();

    if (dragging)
    {
        dragging = false;
        repaint();
        sendSplitterEvent (settled);
    }
}
