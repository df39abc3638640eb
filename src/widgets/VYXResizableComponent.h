#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The mix-in through which a skinned widget, panel or dialog is shown larger
    or smaller as a whole.

    Windows are laid out in the design pixels of the skin document. A component
    that derives from this beside its juce::Component base remembers its
    design-size bounds (the "unscaled bounds") and the factor it is shown at;
    the factor is applied as a component transform, so the component keeps
    laying out and painting in design pixels and never rescales its own
    geometry, images or fonts.

    Contract of applyScaleFactor (apply), the same in every derived class:
    the first call with real bounds records the component's current bounds as
    its unscaled bounds (the layout its reader gave it); with apply true the
    component then gets a uniform scale about its parent's origin, so position
    and size scale together. A panel that holds scalable children gives each
    the factor with apply false: the child records its bounds and the factor
    but is drawn through the panel's transform, never scaled twice.

    The owner sets the factor (the main window's content passes one factor to
    its top-level panels, which pass it on). Message thread only.
*/
class VYXResizableComponent
{
public:
    virtual ~VYXResizableComponent() = default;

    /** Implemented by every derived class; see the contract above. */
    virtual void applyScaleFactor (bool apply) = 0;

    /** Stores the factor, then applyScaleFactor (apply). */
    void setScaleFactor (double factor, bool apply);
    double getScaleFactor() const noexcept { return scaleFactor; }

    /** Copies the rectangle into the unscaled bounds only while they are not set. */
    void setUnscaledBoundsIfEmpty (juce::Rectangle<int> bounds);
    void setUnscaledBounds (int x, int y, int width, int height);
    juce::Rectangle<int> getUnscaledBounds() const noexcept { return unscaledBounds; }

    /** The unscaled bounds count as not set while their width or height is 0 or less. */
    bool hasUnscaledBounds() const noexcept;

protected:
    /** The two steps of the contract for the component this mix-in belongs to. */
    void applyScaleFactorTo (juce::Component& self, bool apply);

    /** For panels: gives every direct child that is scalable this factor with
        apply false, so that it is drawn through this component's transform. */
    void passScaleFactorToChildren (juce::Component& self);

private:
    double scaleFactor = 1.0;
    juce::Rectangle<int> unscaledBounds;
};

/** Strokes the outline of the rectangle as a dashed line, 3 px on and 3 px
    off from the top-left corner clockwise, with mitred joints and butt ends:
    the focus and selection frame of the grid and several panels. */
void drawDashedRectangle (juce::Graphics& g, juce::Rectangle<int> rectangle, juce::Colour colour, float thickness);
