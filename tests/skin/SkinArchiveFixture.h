/*
 * Makes the bytes of pictures, typefaces and whole zip archives in memory. The helpers return a
 * juce::MemoryBlock that a test may damage before it goes, with a name, into a FixtureEntry.
 * zipBytes packs a list of entries in the order given and keeps entries that share a name, which
 * tests of duplicates rely on.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** Builds small skin archives in memory for the skin tests. */
struct FixtureEntry
{
    juce::String name;
    juce::MemoryBlock bytes;
};

inline juce::MemoryBlock textBytes (const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

/** A picture of one colour in the given format. */
inline juce::MemoryBlock imageBytes (juce::ImageFileFormat&& format, juce::Image::PixelFormat pixels, juce::Colour colour,
                                     int width, int height)
{
    juce::Image image (pixels, width, height, true);
    image.clear (image.getBounds(), colour);
    juce::MemoryBlock bytes;
    juce::MemoryOutputStream out (bytes, false);
    format.writeImageToStream (image, out);
    return bytes;
}

inline juce::MemoryBlock pngBytes (juce::Colour colour, int width = 2, int height = 2)
{
    return imageBytes (juce::PNGImageFormat(), juce::Image::ARGB, colour, width, height);
}

inline juce::MemoryBlock jpegBytes (juce::Colour colour, int width = 64, int height = 64)
{
    return imageBytes (juce::JPEGImageFormat(), juce::Image::RGB, colour, width, height);
}

inline juce::MemoryBlock svgBytes (juce::Colour colour)
{
    /* toDisplayString (false) leaves the alpha out, so the fill is six hex digits: red gives
       #FF0000. */
    return textBytes ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect width=\"10\" height=\"10\" fill=\"#"
                      + colour.toDisplayString (false) + "\"/></svg>");
}

/** A serialised typeface with glyphs for "A" (and whatever else is asked). */
inline juce::MemoryBlock stfBytes (const juce::String& family)
{
    juce::CustomTypeface typeface;
    typeface.setCharacteristics (family, 0.8f, false, false, ' ');
    juce::Path box;
    /* Glyph units are fractions of the font height and y grows downwards, so this box stands on
       the baseline and rises 0.7 above it. */
    box.addRectangle (0.1f, -0.7f, 0.5f, 0.7f);
    typeface.addGlyph ('A', box, 0.7f);
    juce::MemoryBlock bytes;
    juce::MemoryOutputStream out (bytes, false);
    typeface.writeToStream (out);
    return bytes;
}

inline juce::MemoryBlock zipBytes (const std::vector<FixtureEntry>& entries)
{
    juce::ZipFile::Builder builder;

    /* The builder owns the streams, and each has its own copy of the bytes. The fixed time keeps
       an archive's bytes the same from run to run. */
    for (const auto& entry : entries)
        builder.addEntry (new juce::MemoryInputStream (entry.bytes, true), 6, entry.name, juce::Time (2026, 0, 1, 0, 0));

    juce::MemoryBlock bytes;
    juce::MemoryOutputStream out (bytes, false);
    builder.writeToStream (out, nullptr);
    return bytes;
}

/** The font file every Debian machine that builds the skin has. */
inline juce::File robotoRegular()
{
    return juce::File ("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf");
}
