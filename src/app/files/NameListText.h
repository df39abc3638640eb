#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/*  The text files of the "Export Names As Text" commands: the numbered preset
    list and the numbered cabinet lists, and the one way they are written.
    Pure functions (writeNameList writes the file); any thread.
*/
namespace namelists
{
/** "000  \tClean\n" ...: labels from first, padded to the digit count of the
    list, two blanks, a tab, the trimmed name, a line feed. */
juce::String presetListText (const juce::StringArray& names, int firstNumber = 0);

/** One cabinet of a bank: its name and its flag (any value but 0 marks it). */
struct CabEntry
{
    juce::String name;
    int flag = 0;
};

/** A bank of a cabinet list with the label prefix ("F1.", "U1." ...). */
struct CabBank
{
    juce::String prefix;
    std::vector<CabEntry> entries;
};

/** "F1.001  Name (*)\r\n" ...: each bank numbered from 1 with the digit count
    of its own size; " (*)" after a flagged cabinet. */
juce::String cabListText (const std::vector<CabBank>& banks);

/** Writes the text as UTF-8 without a byte-order mark. The old file stays
    until the new one is complete; false with the system's reason when the
    file could not be written. */
bool writeNameList (const juce::File& file, const juce::String& text, juce::String& errorText);
} // namespace namelists
