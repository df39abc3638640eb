/*
 * Converts attribute text into numbers, pairs, lists, flags and colours without reporting errors:
 * unreadable input becomes 0, false or an empty list. The pair and placement readers use
 * splitKeepingEmpty, where a token's position counts, while splitList builds on it and drops empty
 * tokens. Integer readers go through readNumber, which saturates, and the coordinate readers then
 * narrow its result to the maxCoordinate bound.
 */
#include "model/layouts/LayoutValueForms.h"

#include <cstring>
#include <limits>

namespace layoutvalues
{
namespace
{
constexpr const char* pairSeparators = ",; \t\r\n";

/** Tokens between separators, empty ones included, of the text after its
    leading white space: a blank after a comma therefore makes an empty token. */
juce::StringArray splitKeepingEmpty (const juce::String& text, const char* separators)
{
    juce::StringArray tokens;
    const auto body = text.trimStart();
    if (body.isEmpty())
        return tokens;
    juce::String current;
    for (auto p = body.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        // Limiting c to ASCII matters because strchr compares as char: U+012C would otherwise be
        // cut to 0x2C and taken for a comma.
        if (c < 128 && std::strchr (separators, (int) c) != nullptr)
        {
            tokens.add (current);
            current.clear();
        }
        else
        {
            current += juce::String::charToString (c);
        }
    }
    // The last token is added even when empty, so "3," gives two tokens.
    tokens.add (current);
    return tokens;
}
} // namespace

juce::StringArray splitList (const juce::String& text, const char* separators)
{
    juce::StringArray result;
    for (auto& token : splitKeepingEmpty (text, separators))
    {
        const auto trimmed = token.trim();
        if (trimmed.isNotEmpty())
            result.add (trimmed);
    }
    return result;
}

juce::StringArray splitStringValues (const juce::String& text)
{
    juce::StringArray result;
    // Tokens keep their blanks: "a, b" gives "a" and " b".
    for (auto& token : juce::StringArray::fromTokens (text, ",", ""))
        if (token.isNotEmpty())
            result.add (token);
    return result;
}

int readNumber (const juce::String& text)
{
    // Decimal digits after leading white space and an optional sign; the
    // value saturates instead of overflowing on absurdly long numbers.
    auto p = text.getCharPointer();
    while (juce::CharacterFunctions::isWhitespace (*p))
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }
    juce::int64 value = 0;
    while (*p >= '0' && *p <= '9')
    {
        // The cap is one above the int maximum so that -2147483648 stays reachable after negation;
        // capping at every digit keeps the next multiplication by ten within int64.
        value = juce::jmin<juce::int64> (value * 10 + (*p - '0'), (juce::int64) std::numeric_limits<int>::max() + 1);
        ++p;
    }
    if (negative)
        value = -value;
    return (int) juce::jlimit<juce::int64> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
}

void readPair (const juce::String& text, int& first, int& second)
{
    const auto tokens = splitKeepingEmpty (text, pairSeparators);
    // Tokens count by position: "3,,5" gives (3, 0), and "4;7;9" gives (4, 7).
    first = tokens.size() > 0 ? readNumber (tokens[0]) : 0;
    second = tokens.size() > 1 ? readNumber (tokens[1]) : 0;
}

// Takes int64 so that a sum can be passed in before it is narrowed; 70000 becomes 65536.
int boundedCoordinate (juce::int64 value)
{
    return (int) juce::jlimit<juce::int64> (-maxCoordinate, maxCoordinate, value);
}

int readCoordinate (const juce::String& text)
{
    return boundedCoordinate (readNumber (text));
}

void readCoordinatePair (const juce::String& text, int& x, int& y)
{
    readPair (text, x, y);
    x = boundedCoordinate (x);
    y = boundedCoordinate (y);
}

void readPlacement (const juce::String& text, float& x, float& y, float& width, float& height)
{
    // All four outputs are written; "10,20" sets width and height to 0.
    const auto tokens = splitKeepingEmpty (text, pairSeparators);
    float* out[] = { &x, &y, &width, &height };
    for (int i = 0; i < 4; ++i)
        *out[i] = i < tokens.size() ? tokens[i].getFloatValue() : 0.0f;
}

bool readBoolean (const juce::String& text)
{
    const auto t = text.trimStart();
    if (t.isEmpty())
        return false;
    // Only the first character decides: "yes" and "10" are true, "on" and "false" are not.
    const auto c = t[0];
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

juce::uint32 readHexColour (const juce::String& text)
{
    juce::uint32 value = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        // Characters that are not hex digits are skipped. "#a47c16" gives 0x00a47c16, with a zero
        // alpha byte; in "0xffa47c16" the leading 0 adds nothing.
        const auto digit = juce::CharacterFunctions::getHexDigitValue (*p);
        if (digit >= 0)
            value = (value << 4) | (juce::uint32) digit;
    }
    return value;
}

juce::uint32 readSkinColour (const juce::String& text)
{
    struct Named
    {
        const char* name;
        juce::uint32 argb;
    };
    static const Named names[] = {
        { "vyxYellow", 0xffffbc00 },        { "vyxYellowDim", 0xffa47c16 },
        { "vyxYellowPlugin", 0xffecb300 },  { "vyxUniversalBlue", 0xff00ccff },
        { "vyxUniversalValue", 0xffffffff }, { "vyxAqua", 0xff00ffff },
        { "black", 0xff000000 },            { "white", 0xffffffff },
    };
    // The comparison is case-sensitive, and an unknown name is not an error: its hex digits are
    // still read, so "Black" gives 0xbac.
    for (const auto& n : names)
        if (text == n.name)
            return n.argb;
    return readHexColour (text);
}
} // namespace layoutvalues
