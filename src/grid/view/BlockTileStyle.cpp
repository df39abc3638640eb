/*
 * Fills one tile look from a skin element and reports the widest border, so a caller can allow for
 * the largest of the four looks.
 */
#include "grid/view/BlockTileStyle.h"

#include "skin/SkinAttributes.h"

void BlockTileStyle::readSkinSettings (const juce::XmlElement* element, const SkinManager* skin)
{
    if (element == nullptr)
        return;

    // Colours pass their present value as the fallback, while widths, sizes and the radius pass
    // none and are assigned anew on each read.
    borderWidth = skinInteger (*element, "borderWidth");
    borderColour = skinColour (*element, "borderColor", borderColour);
    borderWidthOver = skinInteger (*element, "borderWidthOver");
    borderColourOver = skinColour (*element, "borderColorOver", borderColourOver);
    borderWidthDown = skinInteger (*element, "borderWidthDown");
    borderColourDown = skinColour (*element, "borderColorDown", borderColourDown);
    borderWidthBypassed = skinInteger (*element, "borderWidthBypassed");
    borderColourBypassed = skinColour (*element, "borderColorBypassed", borderColourBypassed);
    cornerRadius = (float) skinDecimal (*element, "borderRadius");
    fillColour = skinColour (*element, "fillColor", fillColour);
    fontColour = skinColour (*element, "fontColor", fontColour);
    fontSize = skinInteger (*element, "fontSize");
    fontGiven = skinText (*element, "font").isNotEmpty();

    // Without a font name the font member stays as it was, so fontGiven tells whether it came from
    // this element.
    if (fontGiven)
        readSkinFont (skin, *element, font);
}

int BlockTileStyle::maxBorderWidth() const noexcept
{
    return juce::jmax (juce::jmax (borderWidth, borderWidthOver), juce::jmax (borderWidthDown, borderWidthBypassed));
}
