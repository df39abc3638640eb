#pragma once

#include "footcontroller/layout_editor/KpFunctionChain.h"
#include "widgets/VYXPaintedButton.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

/** Where a functions-area widget of a foot-controller editor's skin goes:
    "x,y" or "x,y,w,h" from the area's origin; the size stays the
    template's when only a place is given. */
juce::Rectangle<int> placedBounds (const juce::String& text, juce::Rectangle<int> templateBounds, juce::Point<int> origin);

/** One `Widget-color` element's ring-colour button: the colour-button
    template placed by the element's bounds, filled flat with its
    fillColor in every state, its name as the tooltip, a toggle. Both the
    layout editor and the per-preset editor build their eleven this way. */
PaintedButtonProperties ringColourButtonLook (PaintedButtonProperties templateLook, const juce::XmlElement& element,
                                              juce::Point<int> origin);

/** One `Widget-dd` element's drop-down of the tap or hold function chain
    (ddTap / ddHold with Category, Function, Display, Custom, Value1 ...),
    stored in its slot of `tap` or `hold`; null for any other name. The
    template placed by the element's bounds, named and labelled by it, with
    synchronous events, keyboard focus and `listener`; the custom text takes
    printable characters up to the chain's length. The caller adds it as a
    child: hidden for a value, which shows once the function has one. Both
    the layout editor and the per-preset editor build theirs this way. */
std::unique_ptr<KpFunctionDropDown> makeFunctionDropDown (const juce::XmlElement& element, const DropDownProperties& templateLook,
                                                          juce::Point<int> origin, KpFunctionChain::Controls& tap,
                                                          KpFunctionChain::Controls& hold, juce::ChangeListener& listener);
