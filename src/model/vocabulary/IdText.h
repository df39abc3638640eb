#pragma once

#include <juce_core/juce_core.h>

/*  Accessors for the rows of the program's static id/text tables
    (IdTextEntry: {int32 id, text}, ended by a row whose id is -1).
*/

#include "device/link/framing/LinkUtilities.h"

inline juce::int32 idTextId (const IdTextEntry& row) noexcept
{
    return row.id;
}

inline const char* idTextText (const IdTextEntry& row) noexcept
{
    return row.text;
}
