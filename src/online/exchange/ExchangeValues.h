#pragma once

#include <juce_core/juce_core.h>

/*  How a property of a search result reads, the same for the records and the
    result table: a number as a 32-bit integer (a decimal text counts as its
    number; out of range is cut to the nearest end; anything else is 0), a
    text as itself or a number's decimal form, a flag true for true or a
    non-zero number. A property that is missing (void) reads 0, empty or
    false. Stateless; any thread.
*/
namespace ExchangeValues
{
juce::int32 toInt32 (const juce::var& value);
juce::String toText (const juce::var& value);
bool toFlag (const juce::var& value);
} // namespace ExchangeValues
