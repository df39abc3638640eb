#pragma once

#include "model/vocabulary/IdText.h"

/*  The page geometries a layout page can name (`layout` attribute); the same
    names key the skin's PageLayouts. Table pageLayoutIdNames: {id, name}
    rows ended by id -1.
*/
enum PageLayoutId : int
{
    LAYOUT_NONE = 0,
    LAYOUT_MIXER0 = 1,
    LAYOUT_MIXER1 = 2,
    LAYOUT_MIXER2 = 3,
    LAYOUT_MIXER2_XTRA = 4,
    LAYOUT_MIXER3 = 5,
    LAYOUT_MIXER3_XTRA = 6,
    LAYOUT_GEQ = 7,
    LAYOUT_GEQ_MIXER1 = 8,
    LAYOUT_AMP_GEQ = 9,
    LAYOUT_AMP_MIXER2 = 10,
    LAYOUT_MBC = 11,
    LAYOUT_LOOPER_MIXER1 = 12,
    MODIFIER_DIALOG = 13,
    SEQUENCER_DIALOG = 14
};

extern const IdTextEntry pageLayoutIdNames[]; // 14 rows
