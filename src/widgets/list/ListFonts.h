#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** Font helpers the list's parts share. */
namespace listfonts
{
/** A font that is made only when first read: a default juce::Font looks up
    the default typeface under a lock, and a list builds thousands of cells
    whose fonts are all replaced by the list's own before they are used. */
class LazyFont
{
public:
    LazyFont() = default;
    LazyFont& operator= (juce::Font f)
    {
        font = std::move (f);
        return *this;
    }

    const juce::Font& get() const
    {
        if (! font.has_value())
            font.emplace();
        return *font;
    }
    operator const juce::Font&() const { return get(); }

private:
    mutable std::optional<juce::Font> font;
};

/** Measures texts in one font without looking its typeface up each time. */
class TextMeasurer
{
public:
    explicit TextMeasurer (const juce::Font& f)
        : typeface (f.getTypefacePtr()), scale (f.getHeight() * f.getHorizontalScale()), kerning (f.getExtraKerningFactor())
    {
    }

    /** The width rounded up to a whole pixel, as juce::Font measures it. */
    int widthOf (const juce::String& text) const
    {
        if (text.isEmpty() || typeface == nullptr)
            return 0;
        auto w = typeface->getStringWidth (text);
        if (kerning != 0.0f)
            w += kerning * (float) text.length();
        return (int) std::ceil (w * scale);
    }

private:
    juce::Typeface::Ptr typeface;
    float scale, kerning;
};

/** A height limited to what JUCE's fonts accept. */
inline float limitHeight (float height) noexcept { return juce::jlimit (0.1f, 10000.0f, height); }

/** The font at the (limited) height; shares the font when it already has it. */
inline juce::Font atHeight (const juce::Font& font, float height)
{
    return font.withHeight (limitHeight (height));
}

/** The text's width in the font, rounded up to a whole pixel. */
inline int widthOf (const juce::Font& font, const juce::String& text)
{
    return text.isEmpty() ? 0 : (int) std::ceil (font.getStringWidthFloat (text));
}

/** A colour word of 0 stands for "not given". */
inline bool isUnset (juce::Colour colour) noexcept { return colour.getARGB() == 0; }
inline juce::Colour orFallback (juce::Colour colour, juce::Colour fallback) noexcept
{
    return isUnset (colour) ? fallback : colour;
}
} // namespace listfonts
