#pragma once

#include "device/state/panels/ParamChange.h"
#include "model/footcontroller/KpRecords.h"

#include <vector>

/** The parameter ids of one switch function (tap or hold) on the unit: value
    j is firstValue + j, custom character i is custom + i. */
struct KpFunctionIds
{
    int block = 0;
    int category = 0, function = 0, display = 0, custom = 0, firstValue = 0;

    /** Tap or hold of switch S of layout L (block 199). */
    static KpFunctionIds layoutSwitch (bool tap, int layout, int sw) noexcept;
    /** Tap or hold of per-preset switch P (block 200). */
    static KpFunctionIds presetSwitch (bool tap, int p) noexcept;
};

/** The sets that write a copied function onto the ids, in the order the unit
    needs them (category first, since it decides what the rest mean):
    category, function, display choice, the custom text trimmed of blanks as
    11 character codes (its first 11 characters, 0 after its end), then the
    six values. Each is a command-9 set; send them without coalescing, so
    none of them is dropped. Ring colour, links and views are not written. */
std::vector<ParamChange> kpFunctionPasteChanges (const KpSwitchFunction& function, const KpFunctionIds& ids);
