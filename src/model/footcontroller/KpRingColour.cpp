#include "model/footcontroller/KpRingColour.h"

namespace kpring
{
int defaultSlot (int category) noexcept
{
    if (category >= 1 && category <= 7)
        return category - 1;
    if (category >= 10 && category <= 13)
        return category - 3;
    return -1;
}

int defaultRingColour (int category, int tapFunction, const CategoryDefaults& defaults) noexcept
{
    if (category == 8)
    {
        // Record red, play green, reverse orange, once blue, undo purple, half speed pink.
        static constexpr int looper[] = { 1, 4, 2, 5, 7, 9 };
        return tapFunction >= 0 && tapFunction < 6 ? looper[tapFunction] : off;
    }
    const int slot = defaultSlot (category);
    if (slot < 0)
        return off;
    const int colour = defaults[(std::size_t) slot];
    return colour >= 1 && colour <= off ? colour : off;
}
} // namespace kpring
