#pragma once

#include <juce_core/juce_core.h>

/** The edit marks of a slot: any non-zero value means the slot has a change
    that SAVE writes to the unit. */
enum DeviceSlotFlags : juce::uint32
{
    /** The slot was cleared: the commit writes the tab's empty-slot data. */
    SlotCleared = 0x01,
    /** The slot has new content: the commit writes the item's data. */
    SlotDataChanged = 0x02,
    /** The slot was renamed: the commit writes the name. */
    SlotRenamed = 0x04,
    /** A batch run has taken the slot; cleared when it is marked saved. */
    SlotQueued = 0x10
};

/** The edit record of one memory slot of the unit (a preset, a user cabinet
    or a NAM model) while the memory manager is open: its marks, its name as
    edited, the colour the name carries, the cabinet resolution kind of its
    badge and its new content.

    A value type: copying copies every field, the marks included. Owned by
    its DeviceSlotList (or by a tab's clipboard and drop buffer). Message
    thread only; the list's lock guards the marks where the list reads them.
*/
struct DeviceSlotItem
{
    juce::uint32 flags = 0;
    /** Trimmed of surrounding white space when taken from a cell. */
    juce::String name;
    bool hasColour = false;
    /** ARGB from the colour-assignment table; 0 none. */
    juce::uint32 colour = 0;
    /** 0 standard, 1 Densiq, 2 Plenix; -1 none (no badge, or not a cabinet). */
    juce::int32 resolution = -1;
    /** A preset dump, a cab data block or a NAM stream; empty while the
        content is unchanged. */
    juce::MemoryBlock data;

    /** Back to a new item's values; the data is freed. */
    void reset();
};
