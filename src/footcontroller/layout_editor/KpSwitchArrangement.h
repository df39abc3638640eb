#pragma once

#include <array>
#include <cstddef>

/** Which of the twelve footswitch places of the layout editor shows which
    switch, and which places are active, for the device a layout is shown as
    and the view of it.

    Show types: 0 the unit itself (3 switches, four views), 1 a KP-4 (6
    switches, two views), 2 nine switches (two views), 3 a KP-10 (12
    switches, one view). Places 0..5 are the lower row, 6..11 the upper.
    A type outside 0..3 arranges as type 0; a view a type does not have
    arranges as its first view. Pure functions.
*/
struct KpSwitchArrangement
{
    static constexpr int places = 12;
    /** switchAt[p]: the switch (0..11) place p shows; always a permutation. */
    std::array<int, places> switchAt {};
    std::array<bool, places> active {};
};

/** kp4Kp10Mode is the unit's GLOBAL_KP_KP4_KP10_MODE: 0 puts a KP-4's upper
    three switches over the lower three of the unit's places. */
KpSwitchArrangement arrangeKpSwitches (int showType, int view, int kp4Kp10Mode);

/** The switches of a show type (3, 6, 9, 12), the value the setting
    KP_DEVICE keeps; 3 outside 0..3. */
int kpShowTypeSwitchCount (int showType);

/** How many of the four view buttons a show type enables (the first n). */
int kpShowTypeViewCount (int showType);
