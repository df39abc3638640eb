#pragma once

#include "manager/slots/ManageTabState.h"

#include <functional>

class TrevDeviceManager;
class TrevControlManager;
class ColorAssignmentTable;

/*  How the memory manager's tabs are built from what the device manager has
    cached, each time a tab opens: the cells of the device list (one per
    slot: number text from SlotLabels.h, trimmed name, item id, in-place
    rename of at most 31 printable ASCII characters, the colour the
    colour-assignment table gives the name, the cabinet resolution badge),
    the quick-jump points, and the slot records taken from the cells.

    The window calls, in this order, one fill for the tab, then
    loadSlotsFromCells; revertSlotFromCell puts one slot back as the cells
    show it, and freeCells drops cells. Nothing here talks to the unit: a
    name list that is not as long as the unit's memory is shown as it is and
    reported, so that the window can have the names read again.

    Message thread only.
*/

/** What the fills read and whom they tell; any pointer may be null (a fill
    without a device manager builds an empty tab). */
struct SlotFillServices
{
    TrevDeviceManager* deviceManager = nullptr;
    /** The colours of names: type 0 presets, 11 cabinets, 60 NAM models. */
    const ColorAssignmentTable* colours = nullptr;
    /** The cabinet resolution badges (getItemKindCaption). */
    const TrevControlManager* controls = nullptr;
    /** The number the unit shows for preset 0 (commSettings.presetNumberOffset). */
    int presetNumberOffset = 0;
    /** Told of a name list whose length differs from the unit's number of
        slots, with the memory kind as the manager's listener numbers it:
        0 presets, 4 NAM models. */
    std::function<void (int kind)> onNameCountMismatch;
    /** Fills the two sub-items of a NAM cell from the model's gear-type text
        (whether the slot holds a model: its name is neither empty nor
        "<EMPTY>"). Without it, sub-item 0 is the trimmed text (empty for a
        slot without a model) and sub-item 1 stays empty. */
    std::function<void (SLC_ITEM& cell, const juce::String& metadataText, bool holdsModel)> layoutNamCellTexts;
};

/** Connected, identified and firmware that reports cabinet resolutions
    (3.03 on this unit): only then do cabinet cells carry badges. */
bool areCabResolutionsKnown (TrevDeviceManager& deviceManager);

/** The presets tab: one cell per cached preset name, ids 0 up; no jump
    points. Returns the unit's current preset from the status record, -1
    while no status has been read. */
int fillPresetCells (ManageTabState& tab, const SlotFillServices& services);

/** A cabinet tab (userCabsTab or plenixCabsTab): one cell per slot of each
    of the unit's banks of that kind, ids bank id x 1024 + slot, badges when
    resolutions are known and the slot is not "<EMPTY>"; the user-cab tab's
    jump points. Returns -1. */
int fillCabCells (ManageTabState& tab, int tabNumber, const SlotFillServices& services);

/** The NAM tab: one cell per entry of the unit's NAM model list, ids 0 up,
    two sub-items each; no jump points. Returns -1. */
int fillNamCells (ManageTabState& tab, const SlotFillServices& services);

/** Resets the tab's slot list to the tab number and one item per cell,
    each with the cell's trimmed name, colour and badge kind (-1 without a
    badge), unmarked. */
void loadSlotsFromCells (ManageTabState& tab, int tabNumber);

/** Puts slot index back as its cell shows it, unmarked; false for an index
    without a cell or a slot. */
bool revertSlotFromCell (ManageTabState& tab, int index);

/** Drops the cells of one tab, or of every tab. */
void freeCells (ManageTabState& tab);
void freeCells (ManageTabStates& tabs);
