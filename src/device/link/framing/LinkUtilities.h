#pragma once

#include <juce_core/juce_core.h>

/*  Small free functions that the device link and many panels share: lookups
    in the program's static id/text tables, the unit's fixed 32-byte name
    form, file writing, numbered choice lists, checks of typed numbers and the
    display case of upper-case names (export file names are the platform's,
    platform/ExportFileNames.h).

    All are stateless and may be called from any thread (saveDataToFile
    touches the file system, so two callers must not race on the same file). The program's millisecond clock is
    platform::getMillisecondCounter().
*/

/** One row of a static vocabulary: an id and its text (text may be null).
    Tables end with a row whose id is -1; rows need not be sorted. */
struct IdTextEntry
{
    juce::int32 id;
    const char* text;
};

/** The text of the first row with this id; empty when the table is null, the
    id is absent or the row has no text. The scan stops at the end row. */
juce::String lookupIdText (const IdTextEntry* table, int id);

/** Fills 32 bytes with spaces, then writes the first min (length, 32)
    characters of the text, each character's code & 0x7F. Leading and trailing
    blanks stay; no terminator. False when out is null. */
bool toFixedName32 (const juce::String& text, juce::uint8* out);

/** Appends prefix + number + suffix for first .. first + count - 1, each
    number padded with zeros to the number of decimal digits of count (999
    gives 3, 1,000 gives 4); nothing when count is below 1. */
void buildNumberedList (int first, int count, const juce::String& prefix, const juce::String& suffix, juce::StringArray& out);

/** False for an empty text; otherwise every character must be a decimal
    digit, a sign only first and only when allowed, or one decimal point when
    allowed, with at least one digit, and the number must fit a float (a
    sign or a point alone, or a run of digits too long, is no number). */
bool isValidNumberText (const juce::String& text, bool allowSign, bool allowDecimalPoint);

/** Writes the bytes to the file, creating its folder when missing. The write
    goes through the atomic writer, so a failed write leaves any old file as
    it was. Returns an error text, empty on success. */
juce::String saveDataToFile (const juce::File& file, const juce::MemoryBlock& bytes);

/** Cuts a text into runs of letters, digits, white space and punctuation
    (4X12 gives 4, X, 12; LFO1A gives LFO, 1, A) and appends them to out. */
void splitByCharClass (const juce::String& text, juce::StringArray& out);

/** Turns an upper-case name into display case: ENVELOPE FOLLOWER becomes
    Envelope Follower, 4X12 LEGACY becomes 4x12 Legacy, 2ND GAIN becomes 2nd
    Gain; known abbreviations (LFO, USB, dB ...) stay as written. */
void toDisplayCase (juce::String& text);
