#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

/** The bracket markup of attributed labels: a text whose font, size, colour
    and line spacing change inside it through tags such as
    [font_size=20, font_color="ff30A46C"]. "\n" (a backslash and an n) is a
    line break. A tag holds comma-separated name=value pieces (commas inside
    quotes do not split); its names are font, font_size, font_color and
    line_spacing in any case; one pair of quotes round a value is removed.
    A bracket that does not open a valid tag (no closing bracket, no pieces,
    a piece without a name and "=", an unknown name) is shown literally.

    Pure: no GUI, any thread. Runs never hold a font taller than
    maxFontHeight nor a spacing above maxLineSpacing, whatever the text asks. */
namespace AttributedMarkup
{
constexpr float maxFontHeight = 512.0f;
constexpr float maxLineSpacing = 16.0f;

struct Run
{
    juce::String text;
    juce::Font font;
    juce::Colour colour;
};

struct Result
{
    std::vector<Run> runs;
    float lineSpacing = 1.0f;
    float largestFontHeight = 0.0f;
    /** (line spacing - 1) x the largest font height used. */
    float extraLineSpacing() const noexcept { return (lineSpacing - 1.0f) * largestFontHeight; }
};

/** The typeface of a skin name, or nullptr when the skin has none. */
using TypefaceLookup = std::function<juce::Typeface::Ptr (const juce::String& name)>;

Result parse (const juce::String& text, const juce::Font& font, juce::Colour colour, float lineSpacing,
              const TypefaceLookup& typefaceOf);
} // namespace AttributedMarkup
