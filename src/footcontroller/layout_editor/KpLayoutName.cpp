/*
 * Packs accepted characters from the front of a zeroed array, so a skipped character leaves no gap
 * behind it.
 */
#include "footcontroller/layout_editor/KpLayoutName.h"

std::array<float, 32> kpLayoutNameValues (const juce::String& name)
{
    std::array<float, 32> values {};
    size_t n = 0;
    for (auto c : name.trim())
    {
        if (c < 0x20 || c > 0x7e)
            continue;
        if (n == (size_t) kpLayoutNameMaxLength)
            break;
        values[n++] = (float) c;
    }
    return values;
}
