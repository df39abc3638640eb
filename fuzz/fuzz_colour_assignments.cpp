// Any byte string as a colour-assignment file must be read or refused
// quickly (every count is bounded by the bytes present; run with
// -timeout=1), without reading outside it. Whatever was read must save as
// an image that reads back accepted, and from then on save and read must
// agree byte for byte.
#include "settings/ColorAssignmentTable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    ColorAssignmentTable table;
    table.load (data, size);

    for (int i = 0; i < table.getGroupCount(); ++i)
        for (const auto& entry : table.getGroup (i)->entries)
            if (entry.colour == 0)
                __builtin_trap();

    const auto first = table.toImage();
    ColorAssignmentTable again;
    if (! again.load (first))
        __builtin_trap();

    const auto second = again.toImage();
    ColorAssignmentTable third;
    if (! third.load (second) || third.toImage() != second)
        __builtin_trap();
    return 0;
}
