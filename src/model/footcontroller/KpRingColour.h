#pragma once

#include <array>
#include <cstddef>

/** Ring colours of foot switches: 0 the category's default, 1-11 red, orange,
    yellow, green, blue, cyan, purple, white, pink, teal, yellow-green, 12 off. */
namespace kpring
{
constexpr int categoryDefault = 0;
constexpr int off = 12;

/** The global default colours the unit keeps per category, in this order:
    categories 1-7, 10, 11, 12, 13 (block 1 ids 6105-6111, 7426, 14865-14867). */
using CategoryDefaults = std::array<int, 11>;

/** Index into CategoryDefaults of category c; -1 when c has no global default. */
int defaultSlot (int category) noexcept;

/** The colour a switch of `category` shows when its own ring colour is 0:
    the unit's default for the categories that have one, a fixed colour by the
    tap function for the looper (category 8), off for every other category.
    A default outside 1-12 reads as off. Pure; any thread. */
int defaultRingColour (int category, int tapFunction, const CategoryDefaults& defaults) noexcept;
} // namespace kpring
