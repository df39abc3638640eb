// The set-list-file reader over arbitrary bytes: whatever it keeps is what
// the unit can take, and writes out and reads back as the same records.
#include "performance/songs/SongFiles.h"
#include "performance/songs/SongParameterMap.h"

#include <cstddef>
#include <cstdint>
#include <set>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    std::vector<SetListRecord> lists;
    SongFileHeader header;
    // A non-empty return is the reader's refusal, an acceptable end; the checks below apply only
    // to input it took.
    if (SongFiles::readSetListData (data, size, lists, header).isNotEmpty())
        return 0;

    std::set<int> numbers;
    for (const auto& list : lists)
    {
        // insert().second is false for a number already seen, so lists numbered 3 and 3 trap on
        // the second. A name of 10 characters passes, one of 11 traps.
        if (list.number < 0 || list.number >= SongParameterMap::setListCount || ! numbers.insert (list.number).second
            || list.name.length() > 10)
            __builtin_trap();
        for (const auto slot : list.slots)
            if (slot < 0 || slot > SongParameterMap::maxSlot)
                __builtin_trap();
    }

    const auto text = SongFiles::toText (*SongFiles::makeSetListDocument (lists, header)).toStdString();
    std::vector<SetListRecord> again;
    SongFileHeader sameHeader;
    // The size test comes before the loop, so again[i] exists for each i; comparing by index also
    // requires the order of the lists to survive.
    if (SongFiles::readSetListData (text.data(), text.size(), again, sameHeader).isNotEmpty() || again.size() != lists.size())
        __builtin_trap();
    for (size_t i = 0; i < lists.size(); ++i)
        if (again[i].number != lists[i].number || again[i].name != lists[i].name || again[i].slots != lists[i].slots)
            __builtin_trap();
    return 0;
}
