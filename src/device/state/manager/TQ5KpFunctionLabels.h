#pragma once

#include <juce_core/juce_core.h>

/*  The label tables of the TQ5's foot-controller switch functions: for each of
    the 14 function categories and each action of a category, the labels of its
    function parameters. The unit has changed them twice, so there are three
    generations, chosen by firmware: below 5.02, 5.02 to 5.03, and from 5.04.
    The newest is written in full, the two older as their differences from it,
    expanded once on the first lookup.

    The function catalogue (TQ5KpFunctionCatalogue) gives each caption its value.

    Static data and a pure lookup; any thread.
*/

enum class KpFunctionGeneration : int
{
    below5_02 = 0,
    from5_02 = 1,
    from5_04 = 2
};

constexpr int kpFunctionCategoryCount = 14;
constexpr int kpFunctionMaxActions = 6;
constexpr int kpFunctionMaxLabels = 6;

/** The label `index` of action `action` of `category`; nullptr when the table
    has none there or any index is out of range. */
const char* lookupKpFunctionLabel (KpFunctionGeneration generation, int category, int action, int index) noexcept;
