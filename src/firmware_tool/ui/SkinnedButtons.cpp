/*
 * Turns one skin Widget element into a finished button, with defaults where attributes are
 * missing. For a text button, ButtonColours settles the colours first, raised and sunken turn the
 * face size and two colours into a list of shapes, and addAll hands such a list to the button
 * under a state number. The labels follow from one template, and the component is placed last so
 * that its face lands on the skin's bounds. An image button needs no shapes and takes its art,
 * optional colours and click margin straight from the element. Nothing is kept between calls.
 */
#include "firmware_tool/ui/SkinnedButtons.h"

#include "firmware_tool/ui/vqLinkButton.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/RectTextButton.h"

namespace
{
/** A colour attribute that counts only when it is not empty. */
juce::uint32 colourOr (const juce::XmlElement* widget, const char* key, juce::uint32 fallback)
{
    // A null widget gives the fallback, which lets ButtonColours be built without a skin element.
    if (widget == nullptr)
        return fallback;

    const auto text = widget->getStringAttribute (key);
    return text.isNotEmpty() ? parseSkinColour (text) : fallback;
}

RectTextButtonShape fill (juce::Rectangle<float> bounds, juce::uint32 colour, float opacity, float corner)
{
    RectTextButtonShape shape;
    shape.type = RectTextButtonShape::rectFill;
    shape.bounds = bounds;
    shape.colour = colour;
    shape.opacity = opacity;
    shape.radius = corner;
    return shape;
}

RectTextButtonShape line (juce::Rectangle<float> bounds, juce::uint32 colour)
{
    auto shape = fill (bounds, colour, 1.0f, 3.0f);
    shape.type = RectTextButtonShape::rectLine;
    shape.lineThickness = 1.0f;
    return shape;
}

// Size of the visible face alone, without the 3 pixels the component adds on each side.
struct Face
{
    float w, h;
};

// Coordinates are the component's own: the face starts at (3, 3) and the shadow covers the full w
// + 6 by h + 6. Both bands are 11 percent of the height in whole pixels: a face 26 high gives
// 2.86, so 3, and the dark band runs from y = 26 to 29, the face's lower edge. The outline lies
// half a pixel outside the face.
std::vector<RectTextButtonShape> raised (Face f, juce::uint32 face, juce::uint32 middle)
{
    const auto l = (float) juce::roundToInt (f.h * 0.11f);
    return { fill ({ 0.0f, 0.0f, f.w + 6.0f, f.h + 6.0f }, 0xff000000, 0.37f, 6.0f),
             fill ({ 3.0f, 3.0f, f.w, f.h }, face, 1.0f, 0.0f),
             fill ({ 3.0f, 3.0f, f.w, l }, 0xffffffff, 0.06f, 0.0f),
             fill ({ 3.0f, f.h + 3.0f - l, f.w, l }, 0xff000000, 0.16f, 0.0f),
             line ({ 2.5f, 2.5f, f.w + 1.0f, f.h + 1.0f }, middle) };
}

// Has no bands, and the face takes the outline's rectangle and corner radius, so fill and outline
// share one edge.
std::vector<RectTextButtonShape> sunken (Face f, juce::uint32 face, juce::uint32 middle)
{
    return { fill ({ 0.0f, 0.0f, f.w + 6.0f, f.h + 6.0f }, 0xff000000, 0.37f, 6.0f),
             fill ({ 2.5f, 2.5f, f.w + 1.0f, f.h + 1.0f }, face, 1.0f, 3.0f),
             line ({ 2.5f, 2.5f, f.w + 1.0f, f.h + 1.0f }, middle) };
}

void addAll (RectTextButton& button, int state, bool mouseOver, const std::vector<RectTextButtonShape>& shapes)
{
    for (auto shape : shapes)
    {
        shape.mouseOver = mouseOver;
        button.addShape (state, shape);
    }
}

/** The colours a skinned button reads, with their defaults. */
struct ButtonColours
{
    // Members are initialised in the order declared here, and some defaults are earlier members:
    // fontPressed falls back to fontDown, faceOver to face, middlePressed to middleDown. Keep
    // those ahead of the members that read them.
    juce::uint32 font, fontOver, fontDown, fontDownOver, fontPressed;
    juce::uint32 face, faceOver, faceDown, faceDownOver, facePressed;
    juce::uint32 middle, middleOver, middleDown, middleDownOver, middlePressed;

    explicit ButtonColours (const juce::XmlElement* w)
        : font (colourOr (w, "fontColor", 0xffbebebe)),
          fontOver (colourOr (w, "fontColorOver", 0xffffffff)),
          fontDown (colourOr (w, "fontColorDown", 0xff00ccff)),
          fontDownOver (colourOr (w, "fontColorDownOver", 0xffffffff)),
          fontPressed (colourOr (w, "fontColorPressed", fontDown)),
          face (colourOr (w, "clrBtnFace", 0)),
          faceOver (colourOr (w, "clrBtnFaceOver", face)),
          faceDown (colourOr (w, "clrBtnFaceDown", 0xff191919)),
          faceDownOver (colourOr (w, "clrBtnFaceDownOver", 0xff191919)),
          facePressed (colourOr (w, "clrBtnFacePressed", 0xff191919)),
          middle (colourOr (w, "clrBtnMiddle", 0xff000000)),
          middleOver (colourOr (w, "clrBtnMiddleOver", 0xff000000)),
          middleDown (colourOr (w, "clrBtnMiddleDown", 0xff00ccff)),
          middleDownOver (colourOr (w, "clrBtnMiddleDownOver", 0xff00ccff)),
          middlePressed (colourOr (w, "clrBtnMiddlePressed", middleDown))
    {
    }
};
} // namespace

std::unique_ptr<RectTextButton> createSkinnedButton (const SkinManager* skin, const juce::XmlElement* widget)
{
    const auto attribute = [widget] (const char* key) { return widget != nullptr ? widget->getStringAttribute (key) : juce::String(); };

    const auto bounds = juce::Rectangle<float>::fromString (attribute ("bounds"));
    const auto text = attribute ("text");
    const auto isToggle = attribute ("toggleType").contains ("basic");
    const ButtonColours c (widget);
    const Face face { bounds.getWidth(), bounds.getHeight() };

    auto button = std::make_unique<RectTextButton> (text);

    addAll (*button, 0, false, raised (face, c.face, c.middle));
    addAll (*button, 1, false, raised (face, c.faceOver, c.middleOver));

    // A plain button gets the sunken look in state 2. A toggle stays raised there, with a second
    // set for the mouse being over it, and uses the sunken look for its pressed shapes instead.
    if (! isToggle)
    {
        addAll (*button, 2, false, sunken (face, c.faceDown, c.middleDown));
    }
    else
    {
        addAll (*button, 2, false, raised (face, c.faceDown, c.middleDown));
        addAll (*button, 2, true, raised (face, c.faceDownOver, c.middleDownOver));

        for (const auto& shape : sunken (face, c.facePressed, c.middlePressed))
            button->addPressedShape (shape);

        button->enablePressedState();
    }

    RectTextButtonLabel label;
    label.text = text;
    label.justification = juce::Justification::centred;

    // Without a skin or a matching typeface the label keeps the font it was constructed with; the
    // height is set either way.
    if (skin != nullptr)
        if (auto typeface = skin->findTypeface (attribute ("font")))
            label.font = juce::Font (typeface);

    label.fontHeight = widget != nullptr ? (float) widget->getDoubleAttribute ("fontSize", 17.6) : 17.6f;
    label.bounds = { 3.0f, 3.0f, face.w, face.h };
    label.useDropshadow = true;
    label.dropshadowColour = 0x80000000;
    label.dropshadowRadius = 5;
    label.dropshadowOffset = {};

    // Copies the template on each call, so font, bounds and shadow must be set before the first
    // use; the variants differ just in colour and mouse-over flag.
    const auto labelFor = [&label] (juce::uint32 colour, bool mouseOver)
    {
        auto l = label;
        l.colour = colour;
        l.mouseOver = mouseOver;
        return l;
    };

    button->setStateLabel (0, labelFor (c.font, false));
    button->setStateLabel (0, labelFor (c.fontOver, true));
    button->setStateLabel (1, labelFor (c.fontOver, false));
    button->setStateLabel (2, labelFor (c.fontDown, false));
    button->setStateLabel (2, labelFor (c.fontDownOver, true));

    if (isToggle)
        button->setPressedLabel (labelFor (c.fontPressed, false));

    // Undoes the 3 pixel inset of the face: bounds "10 20 100 26" give a component at (7, 17), 106
    // wide and 32 high.
    button->setBounds ((int) (bounds.getX() - 3.0f), (int) (bounds.getY() - 3.0f), juce::roundToInt (face.w + 6.0f),
                       juce::roundToInt (face.h + 6.0f));
    button->setTooltip (attribute ("toolTip"));
    button->setClickingTogglesState (isToggle);
    button->setDisplayScales (1.0f, 0.35f);
    button->clearDimWhenDisabled();
    button->enablementChanged();
    button->repaint();
    return button;
}

std::unique_ptr<juce::Button> createSkinnedImageButton (const SkinManager* skin, const juce::XmlElement* widget)
{
    if (skin == nullptr || widget == nullptr)
        return nullptr;

    // Art and colours are optional: a missing attribute reaches the button as a null image or an
    // empty optional, and no default is chosen here.
    const auto* image = widget->hasAttribute ("image") ? skin->getDrawable (widget->getStringAttribute ("image"), false) : nullptr;
    const auto colour = widget->hasAttribute ("color") ? std::optional<juce::Colour> (juce::Colour (parseSkinColour (widget->getStringAttribute ("color"))))
                                                      : std::nullopt;
    const auto colourOver = widget->hasAttribute ("colorOver")
                                ? std::optional<juce::Colour> (juce::Colour (parseSkinColour (widget->getStringAttribute ("colorOver"))))
                                : std::nullopt;
    const auto margin = widget->getIntAttribute ("hitMargin", 0);

    auto button = std::make_unique<vqLinkButton> (widget->getStringAttribute ("name"), image, colour, colourOver, margin);
    const auto r = juce::Rectangle<int>::fromString (widget->getStringAttribute ("bounds"));
    // The margin acts vertically only: bounds "10 20 80 16" with a hitMargin of 4 give (10, 16),
    // 80 wide and 24 high. The clamp keeps a negative margin from producing a negative height.
    button->setBounds (r.getX(), r.getY() - margin, juce::jmax (0, r.getWidth()), juce::jmax (0, r.getHeight() + 2 * margin));

    const auto accessibility = widget->getStringAttribute ("accessibilityLabel");
    button->setTitle (accessibility);
    button->setDescription (accessibility);
    return button;
}
