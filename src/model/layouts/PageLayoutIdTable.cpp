#include "model/layouts/PageLayoutId.h"

// The page-layout names, in the order of their ids.
const IdTextEntry pageLayoutIdNames[] = {
    { LAYOUT_MIXER0, "LAYOUT_MIXER0" },
    { LAYOUT_MIXER1, "LAYOUT_MIXER1" },
    { LAYOUT_MIXER2, "LAYOUT_MIXER2" },
    { LAYOUT_MIXER2_XTRA, "LAYOUT_MIXER2_XTRA" },
    { LAYOUT_MIXER3, "LAYOUT_MIXER3" },
    { LAYOUT_MIXER3_XTRA, "LAYOUT_MIXER3_XTRA" },
    { LAYOUT_GEQ, "LAYOUT_GEQ" },
    { LAYOUT_GEQ_MIXER1, "LAYOUT_GEQ_MIXER1" },
    { LAYOUT_AMP_GEQ, "LAYOUT_AMP_GEQ" },
    { LAYOUT_AMP_MIXER2, "LAYOUT_AMP_MIXER2" },
    { LAYOUT_MBC, "LAYOUT_MBC" },
    { LAYOUT_LOOPER_MIXER1, "LAYOUT_LOOPER_MIXER1" },
    { MODIFIER_DIALOG, "MODIFIER_DIALOG" },
    { SEQUENCER_DIALOG, "SEQUENCER_DIALOG" },
    { -1, nullptr },
};
