#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/*  The value forms of the layout documents' attributes, shared by the
    layout reader and the unit's control-entry reader. Pure functions.

    - lists: split at the given separator characters, tokens trimmed, empty
      ones skipped (string value lists: split at commas, kept untrimmed);
    - number: a decimal integer after leading white space, 0 when not a number;
    - pair (versions, positions): up to four integers separated by commas,
      semicolons, blanks, tabs or line breaks, missing ones 0, the first two
      kept, so "8,00" is (8, 0) and "11.3" is (11, 0);
    - placement: four decimal numbers with the same separators;
    - boolean: true when the text, after white space, begins with 1, t, T, y or Y.
*/
namespace layoutvalues
{
juce::StringArray splitList (const juce::String& text, const char* separators);
juce::StringArray splitStringValues (const juce::String& text);
int readNumber (const juce::String& text);
void readPair (const juce::String& text, int& first, int& second);
void readPlacement (const juce::String& text, float& x, float& y, float& width, float& height);

/** Pixel positions, offsets and spacings of a page are bounded to
    +-maxCoordinate: a document's absurd number then places a control far off
    the page, and no sum of a few of them overflows an int. */
constexpr int maxCoordinate = 1 << 16;
int boundedCoordinate (juce::int64 value);
int readCoordinate (const juce::String& text);
void readCoordinatePair (const juce::String& text, int& x, int& y);
bool readBoolean (const juce::String& text);

/** Hexadecimal ARGB: every hex digit shifted in, so the last eight count. */
juce::uint32 readHexColour (const juce::String& text);

/** The skin's colour names (vyxYellow ... white), else readHexColour. */
juce::uint32 readSkinColour (const juce::String& text);
} // namespace layoutvalues
