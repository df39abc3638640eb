/*
 * Works out what the browser list shows and saves, on plain item arrays and without any widget.
 * rebuild numbers and filters the items and returns rows that point to them, so the rows are valid
 * only while the items exist. sortItems and moveItems change just the order of the owned pointers,
 * after which the rows have to be rebuilt. buildBank joins the items' bytes in list order. NAM
 * items take a path of their own through NamModel for their gear type and their SysEx stream.
 */
#include "manager/browser/scan/BrowserListModel.h"

#include "files/nam/NamModel.h"

#include <algorithm>

namespace BrowserListModel
{
namespace
{
juce::File fileOf (const juce::String& path)
{
    // An empty File stands for "no usable path", because juce::File must not be built from a
    // relative one.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

bool matches (const juce::String& text, const juce::String& search)
{
    return text.containsIgnoreCase (search);
}

/** The sort key of one item, read once before sorting. */
struct SortEntry
{
    // With the keys held here, a file that changes during the sort cannot make two comparisons
    // disagree.
    BROWSER_DATA* item;
    bool missing = false;
    juce::int64 time = 0;
    juce::String text;
};
} // namespace

int countDigits (int value) noexcept
{
    // Widened to 64 bits because negating the smallest int would overflow. The sign is not counted
    // and 0 has one digit: -120 gives 3.
    auto v = value < 0 ? -(juce::int64) value : (juce::int64) value;
    int digits = 1;
    while (v >= 10)
    {
        v /= 10;
        ++digits;
    }
    return digits;
}

juce::String namDisplayName (const BROWSER_DATA& item)
{
    // The members of a bank share the bank's path, so the file name would be the same for all of
    // them; they keep their own names.
    if (item.fromBank || item.path.isEmpty())
        return item.name;
    const auto file = fileOf (item.path);
    if (file == juce::File())
        return item.name;
    return file.getFileNameWithoutExtension();
}

juce::String getDisplayName (int kind, const BROWSER_DATA& item)
{
    return kind == BROWSER_KIND_NAM ? namDisplayName (item) : item.name;
}

juce::String getNamGearType (BROWSER_DATA& item, bool& found)
{
    if (! item.gearTypeRead)
    {
        // Set before the attempt, so an item that cannot be read is not parsed again on each
        // rebuild.
        item.gearTypeRead = true;
        if (item.type == BROWSER_ITEM_NAM_FILE && item.data.getSize() >= (size_t) NamModelData::size)
        {
            // Only the head of the record is copied, which is enough for the gear type; the size
            // test above guarantees that the bytes are there.
            NamModelRecord head;
            std::memcpy (head.bytes.data(), item.data.getData(), head.bytes.size());
            item.gearType = head.getGearType();
            item.hasGearType = true;
        }
        else if (item.type == BROWSER_ITEM_NAM_SYSEX)
        {
            auto model = std::make_unique<NamModelData>();
            juce::uint8 bank = 0;
            juce::uint16 slot = 0;
            if (NamModel::readFromSysEx (item.data, *model, bank, slot) && model->valid != 0)
            {
                item.gearType = model->head.getGearType();
                item.hasGearType = true;
            }
        }
    }
    found = item.hasGearType;
    return item.gearType;
}

bool getNamSysEx (const BROWSER_DATA& item, int slot, juce::uint8 model, juce::MemoryBlock& out)
{
    // Cleared first, so an item of another type returns false with no old bytes left in out.
    out.reset();
    if (item.type == BROWSER_ITEM_NAM_FILE && item.data.getSize() >= (size_t) NamModelData::size)
    {
        // A parsed record has to be encoded into SysEx, whereas an item that already is SysEx only
        // has its slot and model changed below.
        auto record = std::make_unique<NamModelData>();
        std::memcpy (static_cast<void*> (record.get()), item.data.getData(), sizeof (NamModelData));
        NamModel::appendSysExStream (*record, 0, slot, model, out);
        return out.getSize() > 0;
    }
    if (item.type == BROWSER_ITEM_NAM_SYSEX)
        return NamModel::retargetSysEx (item.data, 0, slot, model, out);
    return false;
}

std::vector<Row> rebuild (BrowserItemArray& items, int kind, const juce::String& searchText, int firstNumber,
                          bool onlyFavourites)
{
    std::vector<Row> rows;
    rows.reserve ((size_t) items.size());
    // Presets count from firstNumber, all other kinds from 1. The number follows the position in
    // the full list, so the third item keeps its number while the second is hidden.
    const int offset = kind == BROWSER_KIND_PRESETS ? firstNumber : 1;
    int largest = 0;
    for (int i = 0; i < items.size(); ++i)
    {
        auto* item = items.getUnchecked (i);
        item->number = i + offset;
        auto name = getDisplayName (kind, *item);
        bool match = searchText.isEmpty() || matches (name, searchText);
        // The gear type is consulted only when the name does not match, since reading it the first
        // time may mean parsing the model.
        if (! match && kind == BROWSER_KIND_NAM)
        {
            bool found = false;
            match = matches (getNamGearType (*item, found), searchText);
        }
        item->visible = match && (! onlyFavourites || item->favourite);
        if (item->visible)
        {
            largest = std::max (largest, item->number);
            rows.push_back ({ item, {}, std::move (name) });
        }
    }
    // The width depends on the largest visible number, hence the second pass. With 7 and 112
    // visible, the texts start with "007" and "112".
    const int digits = countDigits (largest);
    for (auto& row : rows)
        row.numberText = juce::String (row.item->number).paddedLeft ('0', digits) + "  ";
    return rows;
}

void sortItems (BrowserItemArray& items, int kind, int mode)
{
    // Mode 1 sorts by name, 3 by modification time with the oldest first, and 4 by file name. Mode
    // 2 sets no key and so falls through to the id, the order of adding.
    if (mode < 1 || mode > 4)
        return;
    std::vector<SortEntry> entries;
    entries.reserve ((size_t) items.size());
    for (auto* item : items)
    {
        SortEntry e { item };
        if (mode == 1)
        {
            e.text = kind == BROWSER_KIND_NAM ? namDisplayName (*item) : item->name;
        }
        else if (mode == 3 || mode == 4)
        {
            const auto file = fileOf (item->path);
            // Only modes 3 and 4 look at the disk. An item without an absolute path counts as
            // missing too.
            e.missing = file == juce::File() || ! file.existsAsFile();
            if (mode == 3 && ! e.missing)
                e.time = file.getLastModificationTime().toMilliseconds();
            if (mode == 4)
                e.text = file.getFileName();
        }
        entries.push_back (std::move (e));
    }

    std::stable_sort (entries.begin(), entries.end(), [mode] (const SortEntry& a, const SortEntry& b) {
        // Missing files go to the end. Names compare naturally, so "Cab 2" comes before "Cab 10",
        // and equal keys are settled by the unique id.
        if (a.missing != b.missing)
            return b.missing;
        if (mode == 3 && a.time != b.time)
            return a.time < b.time;
        if (mode == 1 || mode == 4)
            if (const auto c = a.text.compareNatural (b.text); c != 0)
                return c < 0;
        return a.item->id < b.item->id;
    });

    // Put the sorted pointers back without deleting any item.
    for (int i = 0; i < (int) entries.size(); ++i)
        items.set (i, entries[(size_t) i].item, false);
}

bool moveItems (BrowserItemArray& items, const juce::Array<int>& draggedIds, int targetId, bool after)
{
    // The target is the anchor for the insertion and must stay in the list while the dragged items
    // are taken out.
    if (draggedIds.contains (targetId))
        return false;
    BROWSER_DATA* target = nullptr;
    for (auto* item : items)
        if (item->id == targetId)
            target = item;
    if (target == nullptr)
        return false;

    juce::Array<BROWSER_DATA*> moved;
    // Walking backwards keeps the indexes still to be visited valid after a removal. Inserting at
    // the front restores list order, whatever the order of draggedIds. The items are removed
    // without being deleted.
    for (int i = items.size(); --i >= 0;)
        if (draggedIds.contains (items.getUnchecked (i)->id))
        {
            moved.insert (0, items.getUnchecked (i));
            items.remove (i, false);
        }
    if (moved.isEmpty())
        return false;
    // Looked up after the removal, which may have shifted the target. In A B C D, dragging A and D
    // after B leaves B C, inserts at 1 and gives B A D C.
    const auto insertAt = juce::jlimit (0, items.size(), items.indexOf (target) + (after ? 1 : 0));
    for (int i = 0; i < moved.size(); ++i)
        items.insert (insertAt + i, moved.getUnchecked (i));
    return true;
}

BankImage buildBank (const BrowserItemArray& items, int kind, juce::uint8 deviceModel)
{
    BankImage bank;
    // A device model of 0 is replaced by 16. Only the NAM streams use this value.
    const auto model = deviceModel == 0 ? (juce::uint8) 16 : deviceModel;
    int slot = 0;
    for (const auto* item : items)
    {
        if (kind == BROWSER_KIND_NAM)
        {
            juce::MemoryBlock stream;
            if (getNamSysEx (*item, slot, model, stream))
            {
                // The slot advances only for a model that was written, so the slots have no gaps:
                // if the second of three items is invalid, the others get 0 and 1.
                bank.bytes.append (stream.getData(), stream.getSize());
                ++slot;
            }
            else
            {
                ++bank.invalidNam;
            }
        }
        else if (item->data.getSize() > 0 && (item->type < BROWSER_ITEM_IR || item->type > BROWSER_ITEM_WAV_RIGHT))
        {
            // Presets and cabs already hold their message bytes and are joined unchanged.
            bank.bytes.append (item->data.getData(), item->data.getSize());
        }
        else
        {
            // Counts items without bytes and all .ir and WAV types, even though an .ir item may
            // carry data.
            ++bank.notSysEx;
        }
    }
    return bank;
}

juce::String notSysExMessage (int count)
{
    // The wording is singular only for 1; saveAsBank asks for the message only when the count is
    // above 0.
    return juce::String (count) + (count == 1 ? " item is" : " items are")
           + " not a sysex file (.ir or .wav) and will not be saved in the bank.";
}

juce::String invalidNamMessage (int count)
{
    return juce::String (count) + (count == 1 ? " item does" : " items do")
           + " not contain a valid NAM model and will not be saved.";
}
} // namespace BrowserListModel
