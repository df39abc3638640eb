/*
 * Sets a model record to its empty state and holds the compiler to the byte offsets of the
 * record's fixed layout, for example 272 + 4 * 1871 = 7756 for weights B.
 */
#include "files/nam/NamModelData.h"

#include <cstddef>

static_assert (offsetof (NamModelData, weightsA) == 272, "weights A follow the head");
static_assert (offsetof (NamModelData, weightsB) == 7756, "weights B follow weights A");
static_assert (offsetof (NamModelData, reserved) == 56340, "the reserved word follows the weights");
static_assert (offsetof (NamModelData, channel) == 56344, "the channel text");
static_assert (offsetof (NamModelData, options) == 56376, "the options text");
static_assert (offsetof (NamModelData, optionValues) == 56408, "the option values");
static_assert (offsetof (NamModelData, valid) == 56448, "the valid flag ends the record");

NamModelData::NamModelData() noexcept
{
    reset();
}

void NamModelData::reset() noexcept
{
    std::memset (static_cast<void*> (this), 0, sizeof (*this));
    // The NaN patterns go in after the zero fill, which would otherwise wipe them.
    head = NamModelRecord::cleared();
    const auto nan = NamModelRecord::absentFloatBits;
    for (auto& v : optionValues)
        std::memcpy (&v, &nan, 4);
}
