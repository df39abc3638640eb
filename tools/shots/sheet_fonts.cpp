// Every typeface of the skin at every size of the type scale, in the text
// colours of the palette, on the window and the panel backgrounds; and the
// placeholder that stands in for a missing image.

#include "ShotSheet.h"

namespace
{
// Kept in rising order: the last entry is taken as the largest when the column width is worked
// out.
const float sizes[] = { 11.0f, 12.0f, 13.0f, 15.0f, 18.0f };

// The role is printed in the labels; argb has the alpha in its top byte.
struct Swatch
{
    const char* role;
    juce::uint32 argb;
};

// Each entry gives one column. The first also fills the whole image, so it lies behind the row
// labels too.
const Swatch backgrounds[] = { { "window", 0xff1c1d20 }, { "panel", 0xff25262a } };
const Swatch textColours[] = {
    { "primary", 0xffe8e8ea }, { "secondary", 0xffa2a5ab }, { "disabled", 0xff6a6d73 },
    { "accent", 0xffffbc00 },  { "value", 0xff00ccff },     { "error", 0xffe5484d },
};

// The entry is both the key for the typeface lookup and the printed title. Each shotName must
// differ, as every face is saved as a picture of its own.
struct Face
{
    const char* entry;
    const char* shotName;
};

const Face faces[] = {
    { "_klr_regular.stf", "fonts-klr-regular-stf" },
    { "_lug.stf", "fonts-lug-stf" },
    { "_s.stf", "fonts-s-stf" },
    { "_sb.stf", "fonts-sb-stf" },
    { "_luSym.stf", "fonts-lusym-stf" },
    { "Fonts/Roboto-Regular.ttf", "fonts-roboto-regular-ttf" },
    { "Fonts/Roboto-Medium.ttf", "fonts-roboto-medium-ttf" },
};

// The symbol face gets a row of its own code points, and every other face one line with digits,
// signs, typographic quotes and look-alike letters.
juce::String sampleFor (const juce::String& entry)
{
    if (entry == "_luSym.stf")
    {
        juce::String symbols;

        // As many as fit the column at the largest size.
        for (auto c : { 0xe037, 0xe034, 0xe047, 0xe061, 0xe002, 0xe000, 0xe8b8, 0xe5cd, 0xe5ca, 0xe145, 0xe15b,
                        0xe5c5, 0xe5c7, 0xe157, 0xe1e0, 0xe2c7, 0xe161, 0xe897 })
            symbols << juce::String::charToString ((juce::juce_wchar) c) << " ";

        // Drops the space after the last symbol, so it does not count in the measured width.
        return symbols.trimEnd();
    }

    // The literal is split before 12 because a hex escape takes in all hex digits that follow:
    // written together, \xb112 would be one escape too large for a char.
    return juce::String::fromUTF8 ("Amp 1 Drive 6.5 dB \xc2\xb7 440 Hz \xc2\xb1" "12\xc2\xb0 20 \xc2\xb5s \xe2\x80\x93 "
                                   "\xe2\x80\x9cScene 3\xe2\x80\x9d\xe2\x80\xa6 Gg0O1Il");
}

void fontsSheet (ShotContext& shots)
{
    // The labels keep this face whatever face is shown, so they stay readable on the symbol sheet.
    const auto labelFont = juce::Font (shots.skin().findTypeface ("Fonts/Roboto-Regular.ttf")).withHeight (11.0f);

    for (const auto& face : faces)
    {
        auto typeface = shots.skin().findTypeface (face.entry);
        const auto sample = sampleFor (face.entry);
        // The column is at least 520 px. The 24 px added to the sample cover the 16 px that the
        // cells below take off and leave 8 px to spare.
        const int labelWidth = 96, rowHeight = 28, padding = 12;
        // Wide enough for the sample at the largest size: nothing is cut.
        const int columnWidth = juce::jmax (520, typeface == nullptr ? 0 : 24 + (int) std::ceil (juce::Font (typeface).withHeight (sizes[std::size (sizes) - 1]).getStringWidthFloat (sample)));
        const int width = labelWidth + columnWidth * (int) std::size (backgrounds);
        // Five sizes in six colours give 30 rows of 28 px, so 24 + 840 + 24 = 888 px.
        const int height = padding * 2 + rowHeight * (int) (std::size (sizes) * std::size (textColours)) + 24;

        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (backgrounds[0].argb));

        // The columns are filled over the full height before any row is drawn, as a later fill
        // would cover the text.
        for (size_t b = 0; b < std::size (backgrounds); ++b)
        {
            const auto x = labelWidth + (int) b * columnWidth;
            g.setColour (juce::Colour (backgrounds[b].argb));
            g.fillRect (x, 0, columnWidth, height);
            g.setColour (juce::Colour (0xffa2a5ab));
            g.setFont (labelFont);
            g.drawText (juce::String (face.entry) + " on " + backgrounds[b].role, x + 8, 4, columnWidth - 16, 16,
                        juce::Justification::centredLeft);
        }

        // Starts at 32, clear of the column titles that end at 20. The 30 rows then end at 872,
        // inside the 888 px.
        int y = padding + 20;

        for (auto size : sizes)
        {
            for (const auto& colour : textColours)
            {
                g.setFont (labelFont);
                g.setColour (juce::Colour (0xffa2a5ab));
                // The cast prints 11 and not 11.0; the sizes are whole numbers, so nothing is
                // lost.
                g.drawText (juce::String ((int) size) + " px " + colour.role, 8, y, labelWidth - 12, rowHeight,
                            juce::Justification::centredLeft);

                for (size_t b = 0; b < std::size (backgrounds); ++b)
                {
                    const auto x = labelWidth + (int) b * columnWidth;

                    // A missing face does not stop the sheet: each cell says so in the error
                    // colour, and the picture keeps its layout and is still saved.
                    if (typeface == nullptr)
                    {
                        g.setColour (juce::Colour (0xffe5484d));
                        g.drawText ("missing typeface", x + 8, y, columnWidth - 16, rowHeight, juce::Justification::centredLeft);
                        continue;
                    }

                    g.setFont (juce::Font (typeface).withHeight (size));
                    g.setColour (juce::Colour (colour.argb));
                    // The false turns off the ellipsis, so the sample is not shortened with dots.
                    g.drawText (sample, x + 8, y, columnWidth - 16, rowHeight, juce::Justification::centredLeft, false);
                }

                y += rowHeight;
            }
        }

        shots.save (face.shotName, image, juce::String (face.entry) + ": sizes 11 to 18 px in the text colours");
    }

    // The placeholder at its own size and enlarged, on both backgrounds.
    const auto placeholder = shots.skin().getImage (juce::String (SkinManager::placeholderImageName).hashCode64());
    juce::Image image (juce::Image::ARGB, 200, 120, true);
    juce::Graphics g (image);

    for (size_t b = 0; b < std::size (backgrounds); ++b)
    {
        const auto x = (int) b * 100;
        g.setColour (juce::Colour (backgrounds[b].argb));
        g.fillRect (x, 0, 100, 120);
        // At its own size of 24 px the image ends at 32, above the enlarged one, which takes 72 px
        // from 40 to 112 of the 120.
        g.drawImageAt (placeholder, x + 8, 8);
        g.drawImage (placeholder, juce::Rectangle<float> ((float) x + 8.0f, 40.0f, 72.0f, 72.0f));
    }

    shots.save ("image-missing-placeholder", image, "missing_image_release.png at 1x and 3x on window and panel");
}

ShotSheet sheet ("Fonts and the placeholder image", fontsSheet);
} // namespace
