#pragma once

#include "device/state/manager/TQ5KpFunctionLabels.h"

#include <juce_core/juce_core.h>

#include <vector>

/*  The TQ5's foot-switch function catalogue: per category 0..13 and firmware
    generation, the functions of the category and, per function, the choices of
    the controller's mini display and the values the function takes, one per
    caption of the label tables. The layout editor and the per-preset switch
    editor fill their drop-downs from it. Built once on first use, then read
    only: any thread.
*/

/** One value of a function: its range and, for a named value, the names of
    minimum, minimum + 1, ... (empty for a plain number). */
struct KpValueDescriptor
{
    int minimum = 0;
    int maximum = 0;
    juce::StringArray names;
    int defaultValue = 0;
};

/** One function of a category: its display choices (always holding "Custom")
    and its values, at most six. */
struct KpFunctionEntry
{
    juce::StringArray displayNames;
    std::vector<KpValueDescriptor> values;

    int getDisplayCount() const noexcept { return displayNames.size(); }
    int getValueCount() const noexcept { return (int) values.size(); }
};

/** The functions of one category. */
struct KpFunctionTable
{
    int category = 0;
    juce::StringArray functionNames;
    std::vector<KpFunctionEntry> functions;

    int getFunctionCount() const noexcept { return (int) functions.size(); }
};

/** The table of a category 0..13 of a generation; nullptr otherwise, and for
    the set-list, song and section categories (11-13) before 5.04. */
const KpFunctionTable* lookupKpFunctionTable (KpFunctionGeneration generation, int category);
