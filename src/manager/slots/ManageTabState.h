#pragma once

#include "manager/slots/DeviceSlotList.h"
#include "widgets/list/SLC_ITEM.h"

#include <array>

/** A quick-jump target of a device list: the label the jump menu shows and
    the slot it scrolls to. */
struct JumpPoint
{
    juce::String label;
    juce::int32 slotIndex = 0;
};

/** The kind of an edit that waits for slot data to be read from the unit. */
enum class PendingSlotOperationKind
{
    None = 0,
    Copy = 1,
    Cut = 3,
    DropCopy = 4,
    DropMove = 5,
    DropSwap = 6,
    Export = 7,
    Audition = 8,
    Alphabetize = 9
};

/** An edit of a device list that completes once the slot data it needs has
    been read: the slots still to read, the slots it works on (in list
    order) and a drop's target. A plain record; message thread only. */
struct PendingSlotOperation
{
    bool active = false;
    juce::Array<juce::int32> readList;
    PendingSlotOperationKind kind = PendingSlotOperationKind::None;
    juce::Array<juce::int32> sources;
    /** -1 when the operation has no drop target. */
    juce::int32 target = -1;

    /** Inactive, kind None, both lists empty, no target. */
    void reset();
};

/** One tab of the memory manager: the cells its device list shows (one per
    slot, in slot order), its quick-jump points, the edit records of its
    slots, the pending edit with the clipboard and drop buffer, whether a
    commit wrote to the unit, and the content a cleared slot of this kind is
    written with.

    The memory manager owns four (ManageTabStates, indexed by tab 0 presets,
    1 user cabs, 2 Plenix cabs, 3 NAM models); the fills of SlotCellFill.h
    build the cells and slots each time a tab opens. Message thread only
    (the slot list guards its marks with its own lock).
*/
struct ManageTabState
{
    ManageTabState() = default;

    juce::OwnedArray<SLC_ITEM> cells;
    juce::Array<JumpPoint> jumpPoints;
    DeviceSlotList slots;
    /** Set by a commit that wrote to the unit; read and cleared when the manager closes. */
    bool saved = false;
    PendingSlotOperation pending;
    juce::OwnedArray<DeviceSlotItem> clipboard;
    juce::OwnedArray<DeviceSlotItem> dropBuffer;
    juce::MemoryBlock emptySlotData;

    JUCE_DECLARE_NON_COPYABLE (ManageTabState)
};

/** The memory manager's tabs; a tab number is also its slot list's kind. */
enum ManageTab
{
    presetsTab = 0,
    userCabsTab = 1,
    plenixCabsTab = 2,
    namModelsTab = 3
};
constexpr int numManageTabs = 4;
using ManageTabStates = std::array<ManageTabState, numManageTabs>;
