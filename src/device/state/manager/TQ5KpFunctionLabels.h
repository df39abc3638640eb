#pragma once

#include <juce_core/juce_core.h>

/*  The label tables of the TQ5's foot-controller switch functions: for each of
    the 14 function categories and each action of a category, the labels of its
    function parameters. The unit has changed them twice, so there are three
    generations, chosen by firmware: below 5.02, 5.02 to 5.03, and from 5.04.

    Also the category descriptors that TQ5DeviceManager::getKpFunctionCategory
    hands to the foot-controller editors; what a descriptor holds beyond its
    generation and category is the editors' business.

    Pure static data; any thread.
*/

enum class KpFunctionGeneration : int
{
    below5_02 = 0,
    from5_02 = 1,
    from5_04 = 2
};

/** One foot-controller function category of one generation. */
struct KpFunctionCategoryDescriptor
{
    KpFunctionGeneration generation;
    int category;
};

constexpr int kpFunctionCategoryCount = 14;
constexpr int kpFunctionMaxActions = 6;
constexpr int kpFunctionMaxLabels = 6;

/** The label `index` of action `action` of `category`; nullptr when the table
    has none there or any index is out of range. */
const char* lookupKpFunctionLabel (KpFunctionGeneration generation, int category, int action, int index) noexcept;

/** The descriptor of a category 0..13 of a generation; nullptr otherwise. */
const KpFunctionCategoryDescriptor* lookupKpFunctionCategory (KpFunctionGeneration generation, int category) noexcept;
