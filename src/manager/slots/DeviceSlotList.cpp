/*
 * Keeps the edit records of one kind of slot and marks those whose content or name changed, so
 * that firstChangedIndex and collectChangedIndices can report what still has to be written. Edits
 * set marks in the same locked step as the change they describe, and clearFlags or reset takes
 * them away. Slots are addressed by position, while a mark belongs to the item: swap and
 * alphabetize move whole items, marks included, and then add marks because the content at those
 * positions is new. Methods that touch no marks, such as getName or setColour, take no lock and
 * rely on running on the message thread.
 */
#include "manager/slots/DeviceSlotList.h"

#include <vector>

namespace
{
bool isEmptyName (const juce::String& name)
{
    return name == "EMPTY" || name == "<EMPTY>";
}

// A sorted item takes its name and its content to another slot, so both have to be written there.
constexpr juce::uint32 movedMarks = SlotDataChanged | SlotRenamed;

/** A copy or exchange is new content, except on a slot that is to be cleared. */
void markDataChanged (DeviceSlotItem& item)
{
    // A cleared item keeps its cleared mark without a data mark beside it, so a copied or swapped
    // empty slot is still treated as cleared.
    if ((item.flags & SlotCleared) == 0)
        item.flags |= SlotDataChanged;
}
} // namespace

int slotNameOrder (const DeviceSlotItem& a, const DeviceSlotItem& b)
{
    const bool emptyA = isEmptyName (a.name), emptyB = isEmptyName (b.name);
    // Two empty names compare as equal (0); when just one is empty, it is the later one whatever
    // the other name is.
    if (emptyA || emptyB)
        return emptyA == emptyB ? 0 : (emptyA ? 1 : -1);
    const int order = a.name.compareNatural (b.name, false);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void DeviceSlotList::reset (int newKind, int newSize)
{
    const juce::ScopedLock sl (flagsLock);
    kind = newKind;
    // A negative size counts as 0, so the loop below adds nothing and the stored size never goes
    // below 0.
    newSize = juce::jmax (0, newSize);
    // A list emptied by clear() keeps its size: it is rebuilt too.
    if (newSize != size || items.size() != newSize)
    {
        items.clear();
        items.ensureStorageAllocated (newSize);
        for (int i = 0; i < newSize; ++i)
            items.add (new DeviceSlotItem());
        size = newSize;
    }
    // Kept items still hold earlier names, data and marks, so they are reset in place; pointers to
    // them stay valid.
    for (auto* item : items)
        item->reset();
}

void DeviceSlotList::clear()
{
    const juce::ScopedLock sl (flagsLock);
    items.clear();
}

int DeviceSlotList::firstChangedIndex() const
{
    const juce::ScopedLock sl (flagsLock);
    for (int i = 0; i < items.size(); ++i)
        if (items.getUnchecked (i)->flags != 0)
            return i;
    return -1;
}

void DeviceSlotList::collectChangedIndices (juce::Array<int>& out) const
{
    const juce::ScopedLock sl (flagsLock);
    for (int i = 0; i < items.size(); ++i)
        if (items.getUnchecked (i)->flags != 0)
            out.add (i);
}

bool DeviceSlotList::getFlags (int index, juce::uint32& out) const
{
    const juce::ScopedLock sl (flagsLock);
    if (! isIndex (index))
        return false;
    out = items.getUnchecked (index)->flags;
    return true;
}

bool DeviceSlotList::clearFlags (int index)
{
    const juce::ScopedLock sl (flagsLock);
    if (! isIndex (index))
        return false;
    items.getUnchecked (index)->flags = 0;
    return true;
}

bool DeviceSlotList::addFlags (int index, juce::uint32 flags)
{
    const juce::ScopedLock sl (flagsLock);
    if (! isIndex (index))
        return false;
    items.getUnchecked (index)->flags |= flags;
    return true;
}

bool DeviceSlotList::getName (int index, juce::String& out) const
{
    // Read without the lock, which guards the marks and not the names.
    if (! isIndex (index))
        return false;
    out = items.getUnchecked (index)->name;
    return true;
}

bool DeviceSlotList::setName (int index, const juce::String& name, bool mark)
{
    const juce::ScopedLock sl (flagsLock);
    if (! isIndex (index))
        return false;
    auto& item = *items.getUnchecked (index);
    item.name = name;
    if (mark)
        item.flags |= SlotRenamed;
    return true;
}

bool DeviceSlotList::getColour (int index, bool& hasColour, juce::uint32& colour) const
{
    if (! isIndex (index))
        return false;
    hasColour = items.getUnchecked (index)->hasColour;
    colour = items.getUnchecked (index)->colour;
    return true;
}

bool DeviceSlotList::setColour (int index, bool hasColour, juce::uint32 colour)
{
    if (! isIndex (index))
        return false;
    items.getUnchecked (index)->hasColour = hasColour;
    items.getUnchecked (index)->colour = colour;
    return true;
}

int DeviceSlotList::getResolution (int index) const
{
    return isIndex (index) ? (int) items.getUnchecked (index)->resolution : -1;
}

bool DeviceSlotList::setResolution (int index, int resolution)
{
    if (! isIndex (index))
        return false;
    items.getUnchecked (index)->resolution = resolution;
    return true;
}

bool DeviceSlotList::getData (int index, juce::MemoryBlock& out) const
{
    if (! isIndex (index))
        return false;
    out = items.getUnchecked (index)->data;
    return true;
}

bool DeviceSlotList::hasData (int index) const
{
    return isIndex (index) && items.getUnchecked (index)->data.getSize() > 0;
}

bool DeviceSlotList::clearData (int index)
{
    if (! isIndex (index))
        return false;
    items.getUnchecked (index)->data.reset();
    return true;
}

bool DeviceSlotList::setData (int index, const juce::MemoryBlock& block, bool mark)
{
    const juce::ScopedLock sl (flagsLock);
    if (! isIndex (index))
        return false;
    auto& item = *items.getUnchecked (index);
    item.data = block;
    // Both marks change in one assignment under the lock, so a reader never finds the slot
    // unmarked in between. Other marks stay: 0x11 (cleared and queued) becomes 0x12 (data changed
    // and queued).
    if (mark)
        item.flags = (item.flags & ~(juce::uint32) SlotCleared) | SlotDataChanged;
    return true;
}

bool DeviceSlotList::clearSlot (int index)
{
    const juce::ScopedLock sl (flagsLock);
    if (! isIndex (index))
        return false;
    auto& item = *items.getUnchecked (index);
    item.reset();
    // Set after the reset, which has just put the marks to 0.
    item.flags = SlotCleared;
    return true;
}

bool DeviceSlotList::copyFrom (int index, const DeviceSlotItem& source)
{
    const juce::ScopedLock sl (flagsLock);
    if (! isIndex (index))
        return false;
    auto& item = *items.getUnchecked (index);
    // The assignment replaces the marks this slot had before. A source with marks 0 ends as 0x02
    // here, and a source with 0x01 stays 0x01.
    item = source;
    markDataChanged (item);
    return true;
}

bool DeviceSlotList::swap (int a, int b)
{
    const juce::ScopedLock sl (flagsLock);
    if (! isIndex (a) || ! isIndex (b))
        return false;
    if (a == b)
        return true;
    // Only the pointers change places, so no data is copied, and a pointer taken from getItem
    // earlier follows its item to the other index.
    items.swap (a, b);
    markDataChanged (*items.getUnchecked (a));
    markDataChanged (*items.getUnchecked (b));
    return true;
}

bool DeviceSlotList::alphabetize (int start, int count)
{
    const juce::ScopedLock sl (flagsLock);
    // With a valid start and a count of 0 or less nothing is sorted, yet the result is true; a bad
    // start gives false.
    if (! isIndex (start) || count <= 0)
        return start >= 0 && start < items.size();
    // Added in 64 bits, because a very large count would overflow an int before the limit to the
    // list's end applies.
    const int end = (int) juce::jmin ((juce::int64) start + count, (juce::int64) items.size());

    // Sorted insertion with a halving search; an item goes after every item
    // it equals, so equal names (a run of empty slots, say) keep their order
    // and are not marked as moved.
    std::vector<int> sorted;   // indices of the items, in sorted order
    sorted.reserve ((size_t) (end - start));
    for (int i = start; i < end; ++i)
    {
        const auto& item = *items.getUnchecked (i);
        size_t low = 0, high = sorted.size();
        while (low < high)
        {
            const size_t mid = (low + high) / 2;
            // Items b, EMPTY, a at 0 to 2: b goes in first, EMPTY after it, then a is compared
            // with EMPTY and b and lands at the front. The sorted indices are 2, 0, 1, so all
            // three items move.
            if (slotNameOrder (item, *items.getUnchecked (sorted[mid])) >= 0)
                low = mid + 1;
            else
                high = mid;
        }
        sorted.insert (sorted.begin() + (std::ptrdiff_t) low, i);
    }

    // The pointers are gathered before any position is overwritten, since the sorted indices refer
    // to the old layout.
    juce::Array<DeviceSlotItem*> order;
    for (const int i : sorted)
        order.add (items.getUnchecked (i));
    for (int k = 0; k < order.size(); ++k)
    {
        const int position = start + k;
        if (sorted[(size_t) k] != position)
            order.getUnchecked (k)->flags |= movedMarks;
        // Passing false keeps the array from deleting the item it replaces, which is still due at
        // another position. Each pointer goes back into the range exactly once, so ownership is
        // unchanged.
        items.set (position, order.getUnchecked (k), false);
    }
    return true;
}
