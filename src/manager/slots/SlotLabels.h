#pragma once

#include "manager/slots/ManageTabState.h"

/*  The number texts of the memory manager's cells and the quick-jump points
    of its user-cab tab. Every label is a zero-padded number (as many digits
    as the count has) between a prefix and a suffix, from buildNumberedList:

        presets      from the unit's display offset, one blank after: "000 "
        user cabs    "U<bank>." from 1, two blanks after: "U1.0001  "
        Plenix cabs  "UPX." for a single bank, else "UPX<bank>.": "UPX2.0001  "
        NAM models   from 1, one blank after: "01 "

    Pure functions; any thread.
*/

/** count labels for the presets tab, the first showing displayOffset. */
juce::StringArray makePresetLabels (int displayOffset, int count);

/** count labels for bank number bankNumber (counted from 1) of bankCount
    banks of a cabinet tab (userCabsTab or plenixCabsTab). */
juce::StringArray makeCabLabels (int tab, int bankNumber, int bankCount, int count);

/** count labels for the NAM models tab. */
juce::StringArray makeNamLabels (int count);

/** The user-cab tab's quick-jump points for its number of banks: every
    256th slot of one bank, or of the first two banks (where index 1024 is
    the second bank's first slot). Points at or past slotCount are left out. */
juce::Array<JumpPoint> makeUserCabJumpPoints (int bankCount, int slotCount);
