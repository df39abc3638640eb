#pragma once

#include "device/link/transport/SysExTransaction.h"
#include "model/footcontroller/KpPolledValue.h"

#include <array>

/** What the layout editor holds of one switch of the shown layout: its two
    display texts (value: none; text the tap half, text2 the hold half), ring
    colour, tap and hold category and function (with their display texts),
    tap and hold value 1, the per-preset override and the overriding
    per-preset switch's tap category and function texts.

    lcdRequest is the display-text request that may answer for the shown
    layout: the one sent after the last "show layout" set of that layout.
    An older request's reply carries the texts of whatever layout the unit
    showed then, so it is never taken. Message thread only. */
struct KpSwitchMirror
{
    KpPolledValue lcd, ring, tapCategory, tapFunction, holdCategory, holdFunction;
    KpPolledValue tapParam0, holdParam0, presetOverride, presetTapCategory, presetTapFunction;
    /** The function names of the tap function are asked again (a category 8 arrived). */
    bool stringsWanted = false;
    SysExTransactionPtr lcdRequest;

    void reset()
    {
        for (auto* v : { &lcd, &ring, &tapCategory, &tapFunction, &holdCategory, &holdFunction, &tapParam0, &holdParam0,
                         &presetTapCategory, &presetTapFunction })
            v->resetTo (0);
        presetOverride.resetTo (-1);
        stringsWanted = false;
        lcdRequest = nullptr;
    }
};

/** The selected switch's tap or hold function as the editor reads it. */
struct KpFunctionMirror
{
    KpPolledValue category, function, display, custom;
    std::array<KpPolledValue, 6> params;

    void reset()
    {
        for (auto* v : { &category, &function, &display, &custom })
            v->resetTo (0);
        for (auto& p : params)
            p.resetTo (0);
    }
};

/** One parameter of another foot controller that follows the shown layout
    or view: its id (-1 none), the value read and how many of the next
    replies still carry the value from before the editor's own write. */
struct KpFollowEntry
{
    int block = 199;
    int id = -1;
    KpPolledValue value;
    int skipCount = 0;

    void reset()
    {
        id = -1;
        value.resetTo (0);
        skipCount = 0;
    }
};

/** What EZ mode reports: on or off, the controllers, the one shown and what
    the unit selects on it. While off, the values are those that select
    nothing. */
struct KpEzMirror
{
    KpPolledValue mode, controllerCount, controllerIndex, showCount, layout, view, footswitch;
};

/** The Global block's eleven default ring colours, which both switch
    editors poll beside the bank size: their ids, in the order the ring
    colour menus list them. */
constexpr std::array<int, 11> kpDefaultColourIds { 6105, 6106, 6107, 6108, 6109, 6110, 6111, 7426, 14865, 14866, 14867 };

/** Of a switch editor's bank size (polled under `bankSizeId`) and default
    colours, the value polled under `id`; null for any other id. */
inline KpPolledValue* findGlobalPoll (int id, int bankSizeId, KpPolledValue& bankSize,
                                      std::array<KpPolledValue, kpDefaultColourIds.size()>& defaultColours)
{
    if (id == bankSizeId)
        return &bankSize;
    for (size_t i = 0; i < kpDefaultColourIds.size(); ++i)
        if (kpDefaultColourIds[i] == id)
            return &defaultColours[i];
    return nullptr;
}
