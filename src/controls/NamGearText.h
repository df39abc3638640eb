#pragma once

#include "widgets/list/SlcSubItem.h"

#include <juce_gui_basics/juce_gui_basics.h>

/*  What a NAM model's gear-type text says, for the lists and panels that show
    models: its code (the whole text), its display text, and the whole words
    that give a list cell its gear icons. Pure functions of their inputs;
    message thread for the icon rows (they copy drawables). */
namespace namgear
{
/** 0 none of these, 1 amp head, 2 amp + cab, 3 pedal, 4 full rig. */
enum Code { other = 0, ampHead = 1, ampCab = 2, pedal = 3, fullRig = 4 };

/** The code of the whole text: lower-cased, dashes taken as underscores,
    "amp" 1, "amp_cab" 2, "pedal" 3, "amp_pedal_cab" or "full_rig" 4. */
int codeOf (const juce::String& gearType);
/** "Amp Head - Requires Cabinet IR", "Amp+Cab - No IR Required", "Pedal",
    "Full Rig - No IR Required"; empty for 0. */
juce::String codeText (int code);

/** Whether the word stands in the text as a whole word: letters compared
    without regard to case, no ASCII letter directly before or after it, and
    each run of non-letters in the word matching any run of one or more
    non-letters in the text ("full-rig" matches "Full Rig" and "full_rig"). */
bool containsWord (const juce::String& text, const juce::String& word);

/** Which of the three icon places (amp, cab, pedal) the text fills; none of
    them when it names none of the words. */
struct Places
{
    bool amp = false, cab = false, pedal = false;
    bool any() const noexcept { return amp || cab || pedal; }
};
Places placesOf (const juce::String& gearType);

/** The gear icons of a NAM cell: the three pictures, the one for a model of
    no recognised type, their colour and the row's justification. */
struct TextStyle
{
    const juce::Drawable* amp = nullptr;
    const juce::Drawable* cab = nullptr;
    const juce::Drawable* pedal = nullptr;
    const juce::Drawable* generic = nullptr;
    /** ARGB, or -1 to keep the pictures' own colours. */
    juce::int64 iconColour = -1;
    int justification = juce::Justification::centredLeft;
};

/** The badges of a NAM picker item: the same four pictures, the badge cell
    size (-1: the list's text height) and the gap between cells. */
struct BadgeStyle
{
    const juce::Drawable* amp = nullptr;
    const juce::Drawable* cab = nullptr;
    const juce::Drawable* pedal = nullptr;
    const juce::Drawable* untyped = nullptr;
    int cellSize = -1;
    int cellGap = 2;
};

/** A cell's two sub-items: the trimmed gear text (empty without a model) and
    three icon places; a model that names none of the words gets the generic
    icon over all three places, a slot without one three empty places. */
void layoutText (const juce::String& gearType, bool holdsModel, const TextStyle& style, SlcSubItem& text, SlcSubItem& icons);
/** A picker item's two sub-items, by the same words, for a named or an unnamed model. */
void layoutBadges (const juce::String& gearType, bool named, const BadgeStyle& style, SlcSubItem& text, SlcSubItem& badges);
} // namespace namgear
