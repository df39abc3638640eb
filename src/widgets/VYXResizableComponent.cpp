/*
 * Holds the bookkeeping behind scaled components: setScaleFactor stores a factor and runs the
 * derived class's applyScaleFactor, which can use the two protected helpers to transform itself
 * and to hand the factor to its children. A free function that strokes a dashed frame stands
 * beside the class.
 */
#include "widgets/VYXResizableComponent.h"

void VYXResizableComponent::setScaleFactor (double factor, bool apply)
{
    scaleFactor = factor;
    // The factor has to be stored first, because applyScaleFactorTo and passScaleFactorToChildren
    // read it from the member.
    applyScaleFactor (apply);
}

void VYXResizableComponent::setUnscaledBoundsIfEmpty (juce::Rectangle<int> bounds)
{
    if (! hasUnscaledBounds())
        unscaledBounds = bounds;
}

void VYXResizableComponent::setUnscaledBounds (int x, int y, int width, int height)
{
    unscaledBounds = { x, y, width, height };
}

bool VYXResizableComponent::hasUnscaledBounds() const noexcept
{
    return unscaledBounds.getWidth() > 0 && unscaledBounds.getHeight() > 0;
}

void VYXResizableComponent::applyScaleFactorTo (juce::Component& self, bool apply)
{
    // A component still without a real size keeps asking on every apply.
    setUnscaledBoundsIfEmpty (self.getBounds());

    if (apply)
        self.setTransform (juce::AffineTransform::scale ((float) scaleFactor));
}

void VYXResizableComponent::passScaleFactorToChildren (juce::Component& self)
{
    // Only direct children are visited, and those without the mix-in are skipped.
    for (auto* child : self.getChildren())
        if (auto* scalable = dynamic_cast<VYXResizableComponent*> (child))
            scalable->setScaleFactor (scaleFactor, false);
}

void drawDashedRectangle (juce::Graphics& g, juce::Rectangle<int> rectangle, juce::Colour colour, float thickness)
{
    const auto r = rectangle.toFloat();
    juce::Path outline;
    outline.startNewSubPath (r.getX(), r.getY());
    outline.lineTo (r.getRight(), r.getY());
    outline.lineTo (r.getRight(), r.getBottom());
    outline.lineTo (r.getX(), r.getBottom());
    outline.lineTo (r.getX(), r.getY());

    // One on length and one off length; the count of 2 passed below has to match this array.
    const float dashes[] = { 3.0f, 3.0f };
    juce::Path dashed;
    juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createDashedStroke (dashed, outline, dashes, 2);

    if (dashed.isEmpty())
        return;

    g.setColour (colour);
    g.fillPath (dashed);
}
