#pragma once

#include <juce_graphics/juce_graphics.h>

class EditorControl;
class PageLayout;

/** The decisions the control factory takes for one layout entry before and
    after it makes the widget: where it sits, which parameter it really
    binds, whether a knob gets the Global Mix button, where a knob's arc
    starts and which wheel codes the control sends. Pure functions over the
    entry, the page geometry and the compiled-in tables: any thread.
*/
namespace ControlPlacement
{
/** An exact position stays as given (offsets ignored); otherwise the page's
    parameter grid (or its mixer grid) plus the offsets; without a page the
    offsets alone. The bypass, kill-dry, scene-ignore and reverse buttons
    without an exact position go to the page's button positions when the
    page is this unit's page kind. */
juce::Point<int> positionOf (const EditorControl& entry, const PageLayout* page, bool mixer);

/** The parameter an entry binds: the Scene MIDI block's per-scene rows
    (base + 8 x scene + row - 1, the row being the entry's name "1" .. "8"),
    or the entry's parameter plus its offset. */
int resolveParameterId (int blockId, const EditorControl& entry, int scene);

/** The global-mix parameter of a block whose mix parameter is this one;
    -1 when none. */
int globalMixParameterOf (int blockId, int parameterId);

/** Wheel step mode: 1 (codes 5 and 7) for units 1, 10, 11 and 12 and for the
    cab number readout, 2 (codes 6 and 8) otherwise. */
int wheelStepModeOf (int unitsCode, int controlType);

enum class ArcStart
{
    minimum, // the arc grows from the start of the travel
    maximum, // from the end
    centre   // from the middle, both ways
};

/** Where a knob's value arc starts: from the entry's direction (forward 0,
    reverse -1, bipolar 1), overridden for the spread, pan and gain
    parameters (centre) and the high-cut ones (maximum). */
ArcStart arcStartOf (int blockId, int parameterId, int knobDirection);

/** The parameter lists behind arcStartOf: rows {effect type, parameter id}. */
enum class ArcTable
{
    spread,
    pan,
    gain,
    highCut
};
int arcTableRows (ArcTable table);
bool isInArcTable (ArcTable table, int effectType, int parameterId);
} // namespace ControlPlacement
