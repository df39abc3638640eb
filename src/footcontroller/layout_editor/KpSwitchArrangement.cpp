/*
 * Starts with every place showing the switch of its own number, then lets the show type move runs
 * of three and mark the active places. The runs moved within one case must exchange the same
 * places among themselves, or a switch would appear twice and another not at all.
 */
#include "footcontroller/layout_editor/KpSwitchArrangement.h"

namespace
{
void setActive (KpSwitchArrangement& a, int from, int to)
{
    for (int p = from; p <= to; ++p)
        a.active[(std::size_t) p] = true;
}

/** Places from..from+2 show switches first..first+2. */
void showRun (KpSwitchArrangement& a, int from, int first)
{
    for (int i = 0; i < 3; ++i)
        a.switchAt[(std::size_t) (from + i)] = first + i;
}
} // namespace

KpSwitchArrangement arrangeKpSwitches (int showType, int view, int kp4Kp10Mode)
{
    KpSwitchArrangement a;
    for (int p = 0; p < KpSwitchArrangement::places; ++p)
        a.switchAt[(std::size_t) p] = p;
    switch (showType)
    {
        case 1:
            if (kp4Kp10Mode == 0)
            {
                showRun (a, 6, 3);
                showRun (a, 3, 6);
            }
            if (view == 1)
            {
                setActive (a, 3, 5);
                setActive (a, 9, 11);
            }
            else
            {
                setActive (a, 0, 2);
                setActive (a, 6, 8);
            }
            break;
        case 2:
            // The first view holds switches 0..8 on places 0..5 and 9..11. The second holds the
            // remaining 9..11, moved down to places 0..2.
            if (view == 1)
            {
                showRun (a, 0, 9);
                showRun (a, 9, 6);
                showRun (a, 6, 0);
                setActive (a, 0, 2);
            }
            else
            {
                showRun (a, 9, 6);
                showRun (a, 6, 9);
                setActive (a, 0, 5);
                setActive (a, 9, 11);
            }
            break;
        case 3:
            setActive (a, 0, 11);
            break;
        default:
        {
            const int v = (view >= 1 && view <= 3) ? view : 0;
            // View 2 makes places 6..8 active.
            setActive (a, 3 * v, 3 * v + 2);
            break;
        }
    }
    return a;
}

int kpShowTypeSwitchCount (int showType)
{
    return (showType >= 0 && showType <= 3) ? 3 * (showType + 1) : 3;
}

int kpShowTypeViewCount (int showType)
{
    switch (showType)
    {
        case 1:
        case 2: return 2;
        // All twelve switches are active at once, so there is no view to choose.
        case 3: return 0;
        default: return 4;
    }
}
