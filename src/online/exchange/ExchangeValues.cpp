/*
 * Converts loosely typed JSON values into the three forms the records and the table use: a 32-bit
 * integer, a text or a flag. Each function tests the value's type in turn and ends in a neutral
 * result. Numbers on their way to an integer end in one of the clampedInt32 overloads.
 */
#include "online/exchange/ExchangeValues.h"

#include <cmath>
#include <limits>

namespace
{
// A double holds both ends exactly, so a value cut to them still converts.
constexpr double int32Low = (double) std::numeric_limits<juce::int32>::min();
constexpr double int32High = (double) std::numeric_limits<juce::int32>::max();

juce::int32 clampedInt32 (double value)
{
    // A double beyond the int's range has no int to convert to: cut first.
    if (std::isnan (value))
        return 0;
    // The fraction is dropped towards zero: -2.7 gives -2, and 3e9 gives 2147483647.
    return (juce::int32) juce::jlimit (int32Low, int32High, std::trunc (value));
}

juce::int32 clampedInt32 (juce::int64 value)
{
    return (juce::int32) juce::jlimit ((juce::int64) std::numeric_limits<juce::int32>::min(),
                                       (juce::int64) std::numeric_limits<juce::int32>::max(), value);
}

/** A text that is an optionally signed run of digits, cut to the int's range; 0 otherwise. */
juce::int32 decimalTextValue (const juce::String& text)
{
    auto t = text.trim();
    const bool negative = t.startsWithChar ('-');
    if (negative || t.startsWithChar ('+'))
        t = t.substring (1);
    // Only one sign was removed, so "+-5" fails here, as do "1.5" and a lone "-".
    if (t.isEmpty() || ! t.containsOnly ("0123456789"))
        return 0;
    juce::int64 magnitude = 0;
    for (auto c : t)
    {
        magnitude = magnitude * 10 + (c - '0');
        // Leaving here keeps the int64 from overflowing on a long text. "-9999999999" stops past
        // 4294967296 and is then cut to -2147483648.
        if (magnitude > (juce::int64) 1 << 32)
            break; // already beyond either end
    }
    return clampedInt32 (negative ? -magnitude : magnitude);
}
} // namespace

namespace ExchangeValues
{
juce::int32 toInt32 (const juce::var& value)
{
    if (value.isInt() || value.isInt64())
        return clampedInt32 ((juce::int64) value);
    if (value.isDouble())
        return clampedInt32 ((double) value);
    if (value.isBool())
        return (bool) value ? 1 : 0;
    if (value.isString())
        return decimalTextValue (value.toString());
    return 0;
}

juce::String toText (const juce::var& value)
{
    if (value.isString())
        return value.toString();
    if (value.isInt() || value.isInt64())
        return juce::String ((juce::int64) value);
    if (value.isDouble())
    {
        const double d = value;
        // Whole numbers print without a fraction, 12.0 as "12". The bound stays below 2^53, up to
        // which a double holds every integer exactly.
        if (std::trunc (d) == d && std::fabs (d) < 9.0e15)
            return juce::String ((juce::int64) d);
        return juce::String (d);
    }
    if (value.isBool())
        return (bool) value ? "true" : "false";
    return {};
}

bool toFlag (const juce::var& value)
{
    if (value.isBool())
        return (bool) value;
    if (value.isInt() || value.isInt64())
        return (juce::int64) value != 0;
    if (value.isDouble())
        return (double) value != 0.0;
    // Texts end here too, so even "true" or "1" reads as false.
    return false;
}
} // namespace ExchangeValues
