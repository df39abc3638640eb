#pragma once

#include "manager/browser/scan/BrowserData.h"

#include <juce_core/juce_core.h>

#include <vector>

/*  What the file browser does with its items, without a window: the filter
    and numbering of a rebuild, the sorts, the move of dropped rows, the
    names and gear types of NAM items, and the bytes of a bank file.

    The browser list component calls these on the message thread with the
    item list of its current kind; they touch only the list and the items
    they are given.
*/
namespace BrowserListModel
{
/** One row of the list control after a rebuild: the item and its texts. */
struct Row
{
    BROWSER_DATA* item = nullptr;
    /** The number padded with "0" to the digits of the largest visible number, then two spaces. */
    juce::String numberText;
    juce::String displayName;
};

/** Decimal digits of a number (0 has one; the sign is not counted). */
int countDigits (int value) noexcept;

/** Kind 3: the file name of the path without folder and extension, or the
    name for a bank member or an item without a path. Other kinds: the name. */
juce::String getDisplayName (int kind, const BROWSER_DATA& item);
juce::String namDisplayName (const BROWSER_DATA& item);

/** The gear type of a NAM item, read from its data once and cached in the item. */
juce::String getNamGearType (BROWSER_DATA& item, bool& found);

/** The item as the NAM stream of (bank 0, slot) for the model byte; out is
    emptied first. False for an item that is no NAM model or does not read. */
bool getNamSysEx (const BROWSER_DATA& item, int slot, juce::uint8 model, juce::MemoryBlock& out);

/** Numbers every item (from firstNumber), marks the ones that pass the
    search (by display name, ignoring case; on kind 3 also by gear type) and
    the favourites filter as visible, and returns the visible rows in list order. */
std::vector<Row> rebuild (BrowserItemArray& items, int kind, const juce::String& searchText, int firstNumber,
                          bool onlyFavourites);

/** Sorts by mode: 1 name (natural order; kind 3 by its display name), 2 order
    added, 3 last-write time of the file (oldest first), 4 file name (natural
    order). Each key is read once; items whose file is missing go after the
    others; equal keys keep the order of their ids. */
void sortItems (BrowserItemArray& items, int kind, int mode);

/** Moves the items with the dragged ids, in their list order, in front of
    (after false) or behind the target item. Nothing moves when the target is
    one of them or is not in the list. Returns whether the list changed. */
bool moveItems (BrowserItemArray& items, const juce::Array<int>& draggedIds, int targetId, bool after);

/** The bytes of a bank file of the list, in list order: NAM items (kind 3)
    as streams for slots 0, 1, 2 ... on the model byte (16 when it is 0);
    other items as their data unless they have none or are .ir or WAV
    items. Counts what was left out. */
struct BankImage
{
    juce::MemoryBlock bytes;
    int invalidNam = 0;
    int notSysEx = 0;
};
BankImage buildBank (const BrowserItemArray& items, int kind, juce::uint8 deviceModel);

/** "2 items are not a sysex file (.ir or .wav) and will not be saved in the bank." and its NAM twin. */
juce::String notSysExMessage (int count);
juce::String invalidNamMessage (int count);
} // namespace BrowserListModel
