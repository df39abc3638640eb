#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class RectTextButton;
class SkinManager;

/*  The firmware tool's buttons built from one skin "Widget" element each.

    createSkinnedButton makes every text button of the tool: a RectTextButton
    whose faces follow one fixed recipe per state (raised: a soft shadow, the
    face, a light top and a dark bottom band, the outline; sunken: the shadow,
    a rounded face and the outline), labels with a drop shadow, and the
    component 6 pixels larger than the skin's face so the shadow fits, placed
    so the face lands on the skin's rectangle. A "toggleType" containing
    "basic" makes a toggle that a click turns, with a pressed look while held.
    Disabled buttons are drawn whole at 0.35.

    createSkinnedImageButton makes a help link (vqLinkButton) from its art,
    its colour and hover colour and a margin that enlarges the clickable area
    above and below the art.

    The caller owns what they return. Message thread only.
*/

/** With a null skin or element every default applies (no text, no bounds). */
std::unique_ptr<RectTextButton> createSkinnedButton (const SkinManager* skin, const juce::XmlElement* widget);

/** Null when skin or widget is null. */
std::unique_ptr<juce::Button> createSkinnedImageButton (const SkinManager* skin, const juce::XmlElement* widget);
