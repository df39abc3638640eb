/*
 * Finds the caption of one function parameter by searching rows keyed by category and action. The
 * newest generation is read straight from its constant table, while the two older ones are derived
 * from it by expandGeneration, which drops or replaces rows. Every table ends with a row of
 * category -1, because the searches carry no length and stop at that row. tableOf picks the table
 * and lookupKpFunctionLabel walks it. The returned text is a string literal, so it stays valid for
 * the whole run and is not to be freed.
 */
#include "device/state/manager/TQ5KpFunctionLabels.h"

#include <vector>

namespace
{
// Labels not written in a row are null pointers, as aggregate initialisation fills the rest with
// zero. That null is what the lookup returns for a parameter that does not exist.
struct LabelRow
{
    int category;
    int action;
    const char* labels[kpFunctionMaxLabels];
};

// The newest generation (from firmware 5.04) in full, one row per action that
// has labels, in category order. The older generations are written as their
// differences from it and expanded once, on first use.
const LabelRow labelsFrom5_04[] = {
    { 1, 0, { "Bank", "Preset Load", "2nd Press = Prev. Bank" } },
    { 1, 1, { "Primary Bank", "Secondary Bank", "Preset Load" } },
    { 1, 2, { "Increment/Decrement", "Wrap", "Lower Limit", "Upper Limit", "Preset Load" } },
    { 2, 0, { "Preset", "2nd Press = Prev. Preset" } },
    { 2, 1, { "Preset", "2nd Press = Prev. Preset" } },
    { 2, 2, { "Primary Preset", "Secondary Preset" } },
    { 2, 3, { "Primary Preset", "Secondary Preset" } },
    { 2, 4, { "Increment/Decrement", "Wrap", "Lower Limit", "Upper Limit" } },
    { 3, 0, { "Scene", "2nd Press = Prev. Scene" } },
    { 3, 1, { "Primary Scene", "Secondary Scene" } },
    { 3, 2, { "Increment/Decrement", "Wrap", "Lower Limit", "Upper Limit" } },
    { 4, 0, { "Effect" } },
    { 4, 1, { "Effect", "Channel Select", "2nd Press" } },
    { 4, 2, { "Effect", "Primary Channel", "Secondary Channel" } },
    { 4, 3, { "Effect", "Increment/Decrement", "Wrap", "Lower Limit", "Upper Limit" } },
    { 5, 2, { "Target Amp Block(s)", "Increment/Decrement" } },
    { 5, 3, { "Mode", "Sticky Function" } },
    { 5, 4, { "Target Output Block(s)", "Increment/Decrement" } },
    { 6, 0, { "Layout", "View" } },
    { 6, 1, { "View" } },
    { 6, 2, { "Increment/Decrement", "Wrap", "Lower Limit", "Upper Limit", "View" } },
    { 7, 0, { "Control Switch" } },
    { 7, 1, { "Control Switch" } },
    { 9, 0, { "Per-Preset Switch" } },
    { 10, 0, { "View" } },
    { 10, 1, { "Increment/Decrement", "Wrap", "Lower Limit", "Upper Limit" } },
    { 11, 0, { "Setlist", "Song Load" } },
    { 11, 1, { "Primary Setlist", "Secondary Setlist", "Song Load" } },
    { 11, 2, { "Increment/Decrement", "Wrap", "Lower Limit", "Upper Limit", "Song Load" } },
    { 12, 0, { "Song" } },
    { 12, 1, { "Primary Song", "Secondary Song" } },
    { 12, 2, { "Increment/Decrement", "Wrap", "Lower Limit", "Upper Limit" } },
    { 13, 0, { "Song Section" } },
    { 13, 1, { "Primary Section", "Secondary Section" } },
    { 13, 2, { "Increment/Decrement", "Wrap", "Lower Limit", "Upper Limit" } },
    { -1, -1, {} },
};

// Firmware 5.02 to 5.03 has no labels for set lists and songs.
constexpr int firstCategoryFrom5_04 = 11;

// Below firmware 5.02 the rows of two actions read differently.
const LabelRow changesBelow5_02[] = {
    { 2, 1, { "Preset" } },
    { 4, 1, { "Effect", "Channel Select", "Smart Bypass", "2nd Press = Prev. Channel" } },
    { -1, -1, {} },
};

// Copies the newest table row by row and applies the differences on the way. For below5_02 the row
// of category 4, action 1 is replaced, so its third label becomes "Smart Bypass" and it gains a
// fourth. Adding a row to labelsFrom5_04 adds it to the older generations too, unless its category
// is 11 or higher.
std::vector<LabelRow> expandGeneration (KpFunctionGeneration generation)
{
    std::vector<LabelRow> rows;
    for (auto* row = labelsFrom5_04; row->category != -1; ++row)
    {
        if (generation != KpFunctionGeneration::from5_04 && row->category >= firstCategoryFrom5_04)
            continue;
        rows.push_back (*row);
        // A change replaces the whole row and not single labels. The row of category 2, action 1
        // thus loses its second label, because the replacement names only "Preset". A change whose
        // category and action match no row has no effect.
        if (generation == KpFunctionGeneration::below5_02)
            for (auto* change = changesBelow5_02; change->category != -1; ++change)
                if (change->category == row->category && change->action == row->action)
                    rows.back() = *change;
    }
    // The end row was not copied by the loop above, so it is added here; without it the lookup
    // would run past the vector.
    rows.push_back ({ -1, -1, {} });
    return rows;
}

// The static vectors are not modified after they are built, so the pointers from data() remain
// valid. The newest generation needs no expansion and is returned as it stands.
const LabelRow* tableOf (KpFunctionGeneration generation)
{
    static const std::vector<LabelRow> below5_02 = expandGeneration (KpFunctionGeneration::below5_02);
    static const std::vector<LabelRow> from5_02 = expandGeneration (KpFunctionGeneration::from5_02);
    switch (generation)
    {
        case KpFunctionGeneration::below5_02: return below5_02.data();
        case KpFunctionGeneration::from5_02:  return from5_02.data();
        case KpFunctionGeneration::from5_04:  return labelsFrom5_04;
    }
    // Reached for a number outside the enum; the lookup treats the null as an empty table.
    return nullptr;
}

} // namespace

// The range checks come first, and the one on index keeps the read inside the six labels of a row.
// For category 2, action 1, index 1 the result is "2nd Press = Prev. Preset" from 5.02 on and
// nullptr below it.
const char* lookupKpFunctionLabel (KpFunctionGeneration generation, int category, int action, int index) noexcept
{
    if (category < 0 || category >= kpFunctionCategoryCount || action < 0 || action >= kpFunctionMaxActions
        || index < 0 || index >= kpFunctionMaxLabels)
        return nullptr;

    for (auto* row = tableOf (generation); row != nullptr && row->category != -1; ++row)
        if (row->category == category && row->action == action)
            return row->labels[index];
    return nullptr;
}
