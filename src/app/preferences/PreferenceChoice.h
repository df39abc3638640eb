#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One row of a choice table of the Preferences pages: the value a setting
    takes and the text its menu item and its button show. A table is an
    array of rows ended by a row with id -1. */
struct PreferenceChoice
{
    juce::int32 id;
    const char* text;
};

// The General page's tables (KNOB_TRACKING, KNOB_CONTRAST, MOUSE_SCROLLING,
// GLOBAL_REFRESH_RATE) and the Cabinet Import page's (IR_PROCESSING_MODE,
// IR_OUTPUT_FORMAT, WAV_IMPORT_FORMAT), in menu order.
extern const PreferenceChoice knobModeChoices[];
extern const PreferenceChoice ringBrightnessChoices[];
extern const PreferenceChoice mouseWheelChoices[];
extern const PreferenceChoice refreshRateChoices[];
extern const PreferenceChoice irProcessingChoices[];
extern const PreferenceChoice irOutputChoices[];
extern const PreferenceChoice wavImportChoices[];

/** The text of the row with this id, or nullptr when the table has none. */
const char* findPreferenceChoiceText (const PreferenceChoice* table, int id) noexcept;

/** One enabled, unticked item per row, in table order, item id = row id:
    the current value is deliberately not marked. */
juce::PopupMenu buildPreferenceChoiceMenu (const PreferenceChoice* table);
