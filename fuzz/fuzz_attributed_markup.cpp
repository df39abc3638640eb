// Arbitrary label texts through the bracket markup: whatever a layout or a
// translation holds (unbalanced and nested brackets, quotes, huge or NaN
// sizes, long runs of brackets), the parser stays linear, every run keeps a
// finite font no taller than the limit, and the runs together hold no more
// characters than the text.
#include "controls/AttributedMarkup.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto* text = (const char*) data;
    if (! juce::CharPointer_UTF8::isValidString (text, (int) size))
        return 0;
    const auto markup = juce::String::fromUTF8 (text, (int) size);

    const auto lookup = [] (const juce::String& name) -> juce::Typeface::Ptr {
        juce::ignoreUnused (name);
        return nullptr;
    };
    const auto result = AttributedMarkup::parse (markup, juce::Font (15.0f), juce::Colour (0xff888888), 1.0f, lookup);

    int characters = 0;
    for (const auto& run : result.runs)
    {
        const float h = run.font.getHeight();
        if (! std::isfinite (h) || h <= 0.0f || h > AttributedMarkup::maxFontHeight || run.text.isEmpty())
            abort();
        characters += run.text.length();
    }
    if (characters > markup.length())
        abort();
    if (! std::isfinite (result.extraLineSpacing()) || result.lineSpacing < 0.0f
        || result.lineSpacing > AttributedMarkup::maxLineSpacing)
        abort();
    return 0;
}
