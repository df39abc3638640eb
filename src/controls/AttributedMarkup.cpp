#include "controls/AttributedMarkup.h"

#include "skin/SkinAttributes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace AttributedMarkup
{
namespace
{
struct Piece
{
    juce::String name, value;
};

/** The tag's pieces, or false when the tag is not valid (then it is text). */
bool splitTag (const juce::String& inside, std::vector<Piece>& pieces)
{
    juce::StringArray parts;
    juce::String current;
    juce::juce_wchar quote = 0;
    for (auto p = inside.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (quote != 0)
        {
            if (c == quote)
                quote = 0;
        }
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == ',')
        {
            parts.add (current);
            current.clear();
            continue;
        }
        current += c;
    }
    parts.add (current);

    for (auto& part : parts)
    {
        const auto piece = part.trim();
        if (piece.isEmpty())
            continue;
        const int equals = piece.indexOfChar ('=');
        if (equals <= 0)
            return false;
        const auto name = piece.substring (0, equals).trim().toLowerCase();
        if (name != "font" && name != "font_size" && name != "font_color" && name != "line_spacing")
            return false;
        auto value = piece.substring (equals + 1).trim();
        if (value.length() >= 2 && (value[0] == '"' || value[0] == '\'') && value.getLastCharacter() == value[0])
            value = value.substring (1, value.length() - 1);
        pieces.push_back ({ name, value });
    }
    return ! pieces.empty();
}

float limitedSpacing (float v)
{
    return juce::jlimit (0.0f, maxLineSpacing, v);
}
} // namespace

Result parse (const juce::String& text, const juce::Font& startFont, juce::Colour startColour, float lineSpacing,
              const TypefaceLookup& typefaceOf)
{
    Result result;
    auto font = startFont;
    if (! std::isfinite (font.getHeight()) || font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);
    auto colour = startColour;
    result.lineSpacing = std::isfinite (lineSpacing) ? limitedSpacing (lineSpacing) : 1.0f;

    juce::String run;
    auto flush = [&] {
        if (run.isEmpty())
            return;
        result.runs.push_back ({ run, font, colour });
        result.largestFontHeight = juce::jmax (result.largestFontHeight, font.getHeight());
        run.clear();
    };

    // Indexing a juce::String walks its UTF-8 from the start: scan a copy of
    // its characters instead, so that each step costs the same.
    std::vector<juce::juce_wchar> chars;
    chars.reserve ((size_t) text.length());
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        chars.push_back (*p);
    const int length = (int) chars.size();
    auto between = [&chars] (int from, int to) {
        return juce::String (juce::CharPointer_UTF32 (chars.data() + from), juce::CharPointer_UTF32 (chars.data() + to));
    };

    int nextClose = -2; // not looked for yet; -1 none further on
    for (int i = 0; i < length; ++i)
    {
        const auto c = chars[(size_t) i];
        if (c == '\\' && i + 1 < length && chars[(size_t) i + 1] == 'n')
        {
            run += '\n';
            ++i;
            continue;
        }
        if (c == '[')
        {
            // The closing bracket is looked up once per stretch, so a text of
            // many unclosed brackets is scanned for it only once.
            if (nextClose != -1 && nextClose < i)
            {
                const auto found = std::find (chars.begin() + i + 1, chars.end(), (juce::juce_wchar) ']');
                nextClose = found != chars.end() ? (int) (found - chars.begin()) : -1;
            }
            std::vector<Piece> pieces;
            if (nextClose > i && splitTag (between (i + 1, nextClose), pieces))
            {
                flush();
                for (const auto& p : pieces)
                {
                    if (p.name == "font")
                    {
                        if (typefaceOf != nullptr)
                            if (auto face = typefaceOf (p.value))
                            {
                                const auto height = font.getHeight();
                                font = juce::Font (face);
                                font.setHeight (height);
                            }
                    }
                    else if (p.name == "font_size")
                    {
                        const float size = p.value.getFloatValue();
                        if (size > 0.0f && std::isfinite (size))
                            font.setHeight (juce::jmin (size, maxFontHeight));
                    }
                    else if (p.name == "font_color")
                        colour = juce::Colour (parseSkinColour (p.value));
                    else if (p.name == "line_spacing")
                    {
                        const float spacing = p.value.getFloatValue();
                        if (std::isfinite (spacing))
                            result.lineSpacing = limitedSpacing (spacing);
                    }
                }
                i = nextClose;
                continue;
            }
        }
        run += c;
    }
    flush();
    return result;
}
} // namespace AttributedMarkup
