/*
 * Defines the value and text tables of the Preferences choices, with a text lookup and a menu
 * builder that walk them. Both walks stop at the row with id -1, so a table without that row would
 * be read past its end.
 */
#include "app/preferences/PreferenceChoice.h"

const PreferenceChoice knobModeChoices[] = {
    { 1, "Linear Knob Mode" },
    { 2, "Circular Knob Mode" },
    { -1, nullptr },
};

const PreferenceChoice ringBrightnessChoices[] = {
    { 1, "Low" },
    { 2, "Medium" },
    { 3, "High" },
    { -1, nullptr },
};

// The first text ends with a blank; the others do not.
const PreferenceChoice mouseWheelChoices[] = {
    { 1, "Default mouse wheel/scroll action " },
    { 2, "Reverse mouse wheel/scroll action" },
    { 3, "Disable mouse wheel/scroll action" },
    { -1, nullptr },
};

const PreferenceChoice refreshRateChoices[] = {
    { 1, "Fast (Default)" },
    { 2, "Medium" },
    { 3, "Slow" },
    { -1, nullptr },
};

const PreferenceChoice irProcessingChoices[] = {
    { 1, "None" },
    { 2, "Auto Trim" },
    { 3, "Min Phase" },
    { -1, nullptr },
};

const PreferenceChoice irOutputChoices[] = {
    { 1, "Normal" },
    { 2, "Densiq" },
    { -1, nullptr },
};

const PreferenceChoice wavImportChoices[] = {
    { 1, "Left Only" },
    { 2, "Right Only" },
    { 3, "Both Left and Right (default)" },
    { -1, nullptr },
};

const char* findPreferenceChoiceText (const PreferenceChoice* table, int id) noexcept
{
    if (table == nullptr)
        return nullptr;

    // The end row is tested before the ids are compared, so asking for -1 gives nullptr. In
    // ringBrightnessChoices, 3 gives "High" and 4 gives nullptr.
    for (auto* row = table; row->id != -1; ++row)
        if (row->id == id)
            return row->text;

    return nullptr;
}

juce::PopupMenu buildPreferenceChoiceMenu (const PreferenceChoice* table)
{
    juce::PopupMenu menu;

    // Row ids become item ids, and a JUCE menu reports 0 when it is dismissed, so no row may use
    // 0. A null table gives an empty menu.
    if (table != nullptr)
        for (auto* row = table; row->id != -1; ++row)
            menu.addItem (row->id, row->text, true, false);

    return menu;
}
