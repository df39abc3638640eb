/*
 * Moves and compares switch functions field by field, so a field added to the record must be added
 * to all three members here.
 */
#include "model/footcontroller/KpRecords.h"

KpSwitchFunction::KpSwitchFunction (KpSwitchFunction&& other) noexcept
    : valid (other.valid), category (other.category), function (other.function), displayFunc (other.displayFunc),
      param (other.param), ringColor (other.ringColor), link (other.link), view (other.view)
{
    // The new object's text starts empty, so the source is left with an empty one.
    displayCustom.swapWith (other.displayCustom);
}

KpSwitchFunction& KpSwitchFunction::operator= (KpSwitchFunction&& other) noexcept
{
    valid = other.valid;
    category = other.category;
    function = other.function;
    displayFunc = other.displayFunc;
    param = other.param;
    ringColor = other.ringColor;
    link = other.link;
    view = other.view;
    // Here the source receives the target's old text, while its numbers stay as they were.
    displayCustom.swapWith (other.displayCustom);
    return *this;
}

bool KpSwitchFunction::operator== (const KpSwitchFunction& o) const
{
    return valid == o.valid && category == o.category && function == o.function && displayFunc == o.displayFunc
           && displayCustom == o.displayCustom && param == o.param && ringColor == o.ringColor && link == o.link
           && view == o.view;
}
