#pragma once

namespace sim
{

/** How the editor's layouts show a parameter, as far as the unit's definition
    must agree with it: a list for drop-downs, two values for toggles and
    buttons, a number for knobs, sliders, meters and readouts.

    The table (SimWidgetKindTable.cpp, one row per line, by effect type and
    id) is generated from the layout documents by the SimLayoutFit test, which
    writes a fresh copy to the test output folder whenever the layouts change.
*/
enum class SimWidgetKind : char
{
    number = 'N',
    list = 'L',
    onOff = 'T'
};

struct SimWidgetKindRow
{
    int effectType;
    int parameterId;
    SimWidgetKind kind;
};

/** Ended by a row whose effect type is -1. */
extern const SimWidgetKindRow simWidgetKinds[];

} // namespace sim
