/*
 * Turns one skin element into a ready image button. It reads up to eight pictures, a style,
 * bounds, a tooltip and an optional label, and the size of the up picture fills in what the bounds
 * leave at zero. The local helpers translate a style name and fetch a picture; the builder puts
 * their results together and hands the button to its caller.
 */
#include "skin/widgetbuilders/SkinWidgetBuilders.h"

#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/VYXDrawableButton.h"

namespace
{
// The match is exact, case included: "imagefitted" finds no entry and ends as ImageRaw.
juce::DrawableButton::ButtonStyle builderStyle (const juce::String& name)
{
    // Tested before the table, since an empty name would otherwise run through to the ImageRaw at
    // the end.
    if (name.isEmpty())
        return juce::DrawableButton::ImageStretched;

    const struct { const char* name; juce::DrawableButton::ButtonStyle style; } styles[] = {
        { "ImageFitted", juce::DrawableButton::ImageFitted },
        { "ImageRaw", juce::DrawableButton::ImageRaw },
        { "ImageAboveTextLabel", juce::DrawableButton::ImageAboveTextLabel },
        { "ImageOnButtonBackground", juce::DrawableButton::ImageOnButtonBackground },
        { "ImageStretched", juce::DrawableButton::ImageStretched },
    };

    for (const auto& entry : styles)
        if (name == entry.name)
            return entry.style;

    return juce::DrawableButton::ImageRaw;
}

/** The picture the key names at its own size, or none for an empty key. */
std::unique_ptr<juce::DrawableImage> pictureOf (const SkinManager& skin, const juce::XmlElement& element, const char* key)
{
    // An absent attribute reads as an empty string, so both cases give no picture.
    const auto name = element.getStringAttribute (key);

    if (name.isEmpty())
        return {};

    // The lookup goes by the 64-bit hash of the name, so spelling and case must agree exactly. The
    // result is non-null even when the image itself is invalid.
    auto picture = std::make_unique<juce::DrawableImage> (skin.getImage (name.hashCode64()));
    picture->setBoundingBox (picture->getImage().getBounds().toFloat());
    return picture;
}
} // namespace

VYXDrawableButton* createDrawableButtonFromSkin (const SkinManager* skin, const juce::XmlElement* element,
                                                 const juce::String& componentName, juce::Button::Listener* listener,
                                                 bool acceptRightButton)
{
    if (skin == nullptr || element == nullptr)
        return nullptr;

    const auto& e = *element;
    const auto up = pictureOf (*skin, e, "upImage");
    const auto over = pictureOf (*skin, e, "overImage");
    const auto down = pictureOf (*skin, e, "downImage");
    const auto disabled = pictureOf (*skin, e, "disabledImage");
    const auto upOn = pictureOf (*skin, e, "upImageOn");
    const auto overOn = pictureOf (*skin, e, "overImageOn");
    const auto downOn = pictureOf (*skin, e, "downImageOn");
    const auto disabledOn = pictureOf (*skin, e, "disabledImageOn");

    auto button = std::make_unique<VYXDrawableButton> (componentName, builderStyle (e.getStringAttribute ("style")));
    // An "on" picture falls back to the off picture of the same state, not to upOn: with upImageOn
    // and overImage but no overImageOn, a lit button under the mouse shows overImage.
    button->setImages (up.get(), over.get(), down.get(), disabled.get(), upOn != nullptr ? upOn.get() : up.get(),
                       overOn != nullptr ? overOn.get() : over.get(), downOn != nullptr ? downOn.get() : down.get(),
                       disabledOn.get());
    button->setTooltip (e.getStringAttribute ("toolTip"));

    auto bounds = skinBounds (e);
    const auto upSize = up != nullptr ? up->getImage().getBounds() : juce::Rectangle<int>();

    // Width and height are filled in separately: bounds of 0 by 30 with an up picture of 48 by 24
    // become 48 by 30. Without an up picture a zero stays zero.
    if (bounds.getWidth() == 0)
        bounds.setWidth (upSize.getWidth());

    if (bounds.getHeight() == 0)
        bounds.setHeight (upSize.getHeight());

    button->setBounds (bounds);

    if (listener != nullptr)
        button->addListener (listener);

    // A label rectangle of no size still places the label: its zero width or
    // height takes the button's.
    if (const auto labelRect = skinRectangle (e, "labelTextRect"); labelRect != juce::Rectangle<int>())
    {
        juce::Font font;

        // An unknown label font keeps the default one, so the label still appears.
        if (auto typeface = skin->getTypeface (e.getStringAttribute ("labelFont")))
            font = juce::Font (typeface);

        const auto normal = juce::Colour (parseSkinColour (e.getStringAttribute ("labelFontColor")));
        button->setLabel (labelRect, skinJustification (e, "labelTextJustify"), font, normal,
                          (float) skinDecimal (e, "labelFontSize"));
        button->setLabelColours (normal, skinColour (e, "labelFontColorOver", normal),
                                 skinColour (e, "labelFontColorDown", normal));
    }

    button->setAcceptRightButton (acceptRightButton);
    // Ownership passes to the caller only here; until then the unique_ptr would delete a
    // half-built button.
    return button.release();
}
