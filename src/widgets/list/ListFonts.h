#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Font helpers the list's parts share. */
namespace listfonts
{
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
