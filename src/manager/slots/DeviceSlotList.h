#pragma once

#include "manager/slots/DeviceSlotItem.h"

/** The order of the memory manager's Alphabetize: "EMPTY" and "<EMPTY>"
    (exact, case-sensitive) after every other name and equal to each other;
    other names by juce::String::compareNatural without case (runs of digits
    by value, so a9 comes before a10). -1, 0 or 1. */
int slotNameOrder (const DeviceSlotItem& a, const DeviceSlotItem& b);

/** The edit records of one kind of the unit's memory: one DeviceSlotItem per
    slot, index = slot index. The memory manager keeps one per tab
    (ManageTabState::slots); its edits mark the items, and the commit writes
    what the marks say.

    Every operation with an index does nothing (false, -1 or null) when the
    index is not below the number of items. Only reset changes the size.

    Threads: message thread, except that the marks are read and cleared
    under flagsLock (the commit's bookkeeping reads them while the window's
    tick marks slots saved); every change of a mark takes it too.
*/
class DeviceSlotList
{
public:
    DeviceSlotList() = default;

    /** Sets the kind (0 presets, 1 user cabs, 2 Plenix cabs, 3 NAM models)
        and gives the list size new items: existing items are kept when there
        are already exactly that many, and every item is reset. */
    void reset (int newKind, int newSize);
    /** Deletes every item; kind and size stay. */
    void clear();

    int getKind() const noexcept { return kind; }
    int getSize() const noexcept { return size; }
    int getNumItems() const noexcept { return items.size(); }

    /** The first item with a mark; -1 when none. */
    int firstChangedIndex() const;
    /** Appends the index of every item with a mark, in slot order. */
    void collectChangedIndices (juce::Array<int>& out) const;
    bool getFlags (int index, juce::uint32& out) const;
    /** Sets the marks of an item to 0 (the slot has been written). */
    bool clearFlags (int index);
    /** Adds marks to an item (a batch run takes it: SlotQueued). */
    bool addFlags (int index, juce::uint32 flags);

    DeviceSlotItem* getItem (int index) const noexcept { return items[index]; }

    bool getName (int index, juce::String& out) const;
    /** With mark set the item is also marked renamed. */
    bool setName (int index, const juce::String& name, bool mark);
    bool getColour (int index, bool& hasColour, juce::uint32& colour) const;
    bool setColour (int index, bool hasColour, juce::uint32 colour);
    /** -1 for an index out of range. */
    int getResolution (int index) const;
    bool setResolution (int index, int resolution);

    bool getData (int index, juce::MemoryBlock& out) const;
    bool hasData (int index) const;
    /** Frees the item's data; nothing else changes. */
    bool clearData (int index);
    /** Stores a copy of the block; with mark set the item loses its cleared
        mark and gains the data mark in the same step. */
    bool setData (int index, const juce::MemoryBlock& block, bool mark);

    /** Resets the item and leaves it marked cleared, and nothing else. */
    bool clearSlot (int index);
    /** Copies every field of the source, marks included, then marks the
        data changed unless the copy is marked cleared. */
    bool copyFrom (int index, const DeviceSlotItem& source);
    /** Exchanges two items; each then gains the data mark unless it is
        marked cleared. An item swapped with itself stays as it is. */
    bool swap (int a, int b);
    /** Sorts the items from start (count of them, as many as there are) by
        slotNameOrder, keeping the order of equal names; every item that
        lands on another position gains the data and rename marks. False when
        start is not below the number of items. */
    bool alphabetize (int start, int count);

private:
    bool isIndex (int index) const noexcept { return index >= 0 && index < items.size(); }

    int kind = 0;
    int size = 0;
    /** Guards the items' marks where they are read and changed. */
    juce::CriticalSection flagsLock;
    juce::OwnedArray<DeviceSlotItem> items;

    JUCE_DECLARE_NON_COPYABLE (DeviceSlotList)
};
