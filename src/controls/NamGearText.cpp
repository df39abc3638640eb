/*
 * Reads gear-type text in two independent ways: codeOf compares the whole text with fixed
 * spellings, while placesOf looks for whole words anywhere in it. The two can therefore disagree
 * about the same text. layoutText and layoutBadges build their rows from placesOf, and a row spans
 * three places in every case, so icons line up from cell to cell.
 */
#include "controls/NamGearText.h"

namespace namgear
{
namespace
{
bool isLetter (juce::juce_wchar c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

/** Matches the word at position start of the text; end is where the match stops. */
bool matchesAt (const juce::String& text, int start, const juce::String& word, int& end)
{
    int t = start, w = 0;
    const int tn = text.length(), wn = word.length();
    // "full-rig" against "Full  Rig 2": four letters match, the dash takes both spaces, "rig"
    // matches and end becomes 9.
    while (w < wn)
    {
        if (isLetter (word[w]))
        {
            if (t >= tn || juce::CharacterFunctions::toLowerCase (text[t]) != juce::CharacterFunctions::toLowerCase (word[w]))
                return false;
            ++t;
            ++w;
            continue;
        }
        // A run of non-letters in the word stands for any run of one or more in the text.
        while (w < wn && ! isLetter (word[w]))
            ++w;
        // The text must offer a separator here, so "fullrig" fails at its r.
        if (t >= tn || isLetter (text[t]))
            return false;
        while (t < tn && ! isLetter (text[t]))
            ++t;
    }
    end = t;
    return true;
}

void addPlace (SlcSubItem& row, bool filled, const juce::Drawable* icon)
{
    // An unfilled place is still added, which keeps the cab and pedal icons in their own columns.
    row.addIcon (filled ? icon : nullptr, 1);
}
} // namespace

int codeOf (const juce::String& gearType)
{
    // Only dashes are converted: "Amp-Cab" becomes "amp_cab" and gives 2, while "Full Rig" keeps
    // its space and gives 0.
    const auto t = gearType.toLowerCase().replaceCharacter ('-', '_');
    if (t == "amp")
        return ampHead;
    if (t == "amp_cab")
        return ampCab;
    if (t == "amp_pedal_cab" || t == "full_rig")
        return fullRig;
    if (t == "pedal")
        return pedal;
    return other;
}

juce::String codeText (int code)
{
    switch (code)
    {
        case ampHead: return "Amp Head - Requires Cabinet IR";
        case ampCab: return "Amp+Cab - No IR Required";
        case pedal: return "Pedal";
        case fullRig: return "Full Rig - No IR Required";
        default: return {};
    }
}

bool containsWord (const juce::String& text, const juce::String& word)
{
    if (word.isEmpty())
        return false;
    for (int start = 0; start < text.length(); ++start)
    {
        // A start just after a letter lies inside a word, so "preamp" does not contain "amp".
        if (start > 0 && isLetter (text[start - 1]))
            continue;
        int end = 0;
        // A hit that runs on into letters does not end the search: in "ampeg amp" the one at 0
        // fails on the e and the one at 6 succeeds. Digits are not letters, so "amp2" does contain
        // "amp".
        if (matchesAt (text, start, word, end) && (end >= text.length() || ! isLetter (text[end])))
            return true;
    }
    return false;
}

Places placesOf (const juce::String& gearType)
{
    Places p;
    // Tested first because "full rig" names none of the three words. "amp_pedal_cab" needs no such
    // case: the searches below find each word between its underscores.
    if (containsWord (gearType, "full-rig"))
    {
        p.amp = p.cab = p.pedal = true;
        return p;
    }
    p.amp = containsWord (gearType, "amp");
    p.cab = containsWord (gearType, "cab");
    p.pedal = containsWord (gearType, "pedal");
    return p;
}

void layoutText (const juce::String& gearType, bool holdsModel, const TextStyle& style, SlcSubItem& text, SlcSubItem& icons)
{
    text = {};
    icons = {};
    text.text = holdsModel ? gearType.trim() : juce::String();
    // Taken from the text just stored, which is empty without a model, so gear text passed for an
    // empty slot fills no place.
    const auto places = placesOf (text.text);
    icons.justification = juce::Justification (style.justification);
    // The 64-bit field keeps -1 apart from opaque white, 0xFFFFFFFF, which is positive here.
    if (style.iconColour >= 0)
    {
        icons.useColour = true;
        icons.colour = juce::Colour ((juce::uint32) style.iconColour);
    }
    if (holdsModel && ! places.any())
    {
        icons.addIcon (style.generic, 3);
        return;
    }
    addPlace (icons, places.amp, style.amp);
    addPlace (icons, places.cab, style.cab);
    addPlace (icons, places.pedal, style.pedal);
}

void layoutBadges (const juce::String& gearType, bool named, const BadgeStyle& style, SlcSubItem& text, SlcSubItem& badges)
{
    text = {};
    badges = {};
    text.text = named ? gearType.trim() : juce::String();
    badges.iconSize = style.cellSize;
    badges.iconGap = style.cellGap;
    const auto places = placesOf (text.text);
    if (named && ! places.any())
    {
        badges.addIcon (style.untyped, 3);
        return;
    }
    addPlace (badges, places.amp, style.amp);
    addPlace (badges, places.cab, style.cab);
    addPlace (badges, places.pedal, style.pedal);
}
} // namespace namgear
