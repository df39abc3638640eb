#include "widgets/builders/SkinWidgetBuilders.h"

#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXCheckBox.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXMeter.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXToggleButton.h"
#include "widgets/VYXWindowSplitter.h"

namespace
{
juce::DrawableButton::ButtonStyle builderStyle (const juce::String& name)
{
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

/** The picture the key names, or a null image for an empty key. */
juce::Image imageOf (const SkinManager& skin, const juce::XmlElement& element, const char* key)
{
    const auto name = element.getStringAttribute (key);
    return name.isEmpty() ? juce::Image() : skin.getImage (name.hashCode64());
}

/** The registered typeface the key names at JUCE's default height, else the default font. */
juce::Font fontOf (const SkinManager& skin, const juce::XmlElement& element, const char* key)
{
    const auto name = element.getStringAttribute (key);

    if (name.isNotEmpty())
        if (auto typeface = skin.getTypeface (name))
            return juce::Font (typeface);

    return {};
}

/** A colour read even from an empty text: empty is transparent. */
juce::Colour colourAlways (const juce::XmlElement& element, const char* key)
{
    return juce::Colour (parseSkinColour (element.getStringAttribute (key)));
}

bool given (const juce::XmlElement& element, const char* key)
{
    return element.getStringAttribute (key).isNotEmpty();
}

juce::Justification justificationOr (const juce::XmlElement& element, const char* key, int fallback)
{
    return given (element, key) ? skinJustification (element, key) : juce::Justification (fallback);
}

/** The picture the key names at its own size, or none for an empty key. */
std::unique_ptr<juce::DrawableImage> pictureOf (const SkinManager& skin, const juce::XmlElement& element, const char* key)
{
    const auto name = element.getStringAttribute (key);

    if (name.isEmpty())
        return {};

    auto picture = std::make_unique<juce::DrawableImage> (skin.getImage (name.hashCode64()));
    picture->setBoundingBox (picture->getImage().getBounds().toFloat());
    return picture;
}
} // namespace

std::unique_ptr<VYXDrawableButton> createDrawableButtonFromSkin (const SkinManager* skin, const juce::XmlElement* element,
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
    button->setImages (up.get(), over.get(), down.get(), disabled.get(), upOn != nullptr ? upOn.get() : up.get(),
                       overOn != nullptr ? overOn.get() : over.get(), downOn != nullptr ? downOn.get() : down.get(),
                       disabledOn.get());
    button->setTooltip (e.getStringAttribute ("toolTip"));

    auto bounds = skinBounds (e);
    const auto upSize = up != nullptr ? up->getImage().getBounds() : juce::Rectangle<int>();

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

        if (auto typeface = skin->getTypeface (e.getStringAttribute ("labelFont")))
            font = juce::Font (typeface);

        const auto normal = juce::Colour (parseSkinColour (e.getStringAttribute ("labelFontColor")));
        button->setLabel (labelRect, skinJustification (e, "labelTextJustify"), font, normal,
                          (float) skinDecimal (e, "labelFontSize"));
        button->setLabelColours (normal, skinColour (e, "labelFontColorOver", normal),
                                 skinColour (e, "labelFontColorDown", normal));
    }

    button->setAcceptRightButton (acceptRightButton);
    return button;
}

std::unique_ptr<juce::DrawableButton> makeTitleBarButtonFromSkin (const SkinManager* skin, const juce::XmlElement& element,
                                                                   const juce::String& componentName)
{
    return std::unique_ptr<juce::DrawableButton> (createDrawableButtonFromSkin (skin, &element, componentName, nullptr, false));
}

std::unique_ptr<VYXLedComponent> createLedFromSkin (const SkinManager* skin, const juce::XmlElement* element,
                                    const juce::String& componentName)
{
    if (skin == nullptr || element == nullptr)
        return nullptr;

    const auto& e = *element;
    const auto bounds = skinBounds (e);
    const auto on = imageOf (*skin, e, "imageOn");
    std::unique_ptr<VYXLedComponent> led;

    if (on.isValid())
        led = std::make_unique<VYXLedComponent> (bounds.getX(), bounds.getY(), componentName, on, imageOf (*skin, e, "imageOff"));
    else
        led = std::make_unique<VYXLedComponent> (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(),
                                                 (float) skinDecimal (e, "strokeWidth"),
                                                 skinColour (e, "strokeColor", {}), skinColour (e, "fillColorOn", {}),
                                                 skinColour (e, "fillColorOff", {}));

    if (given (e, "toolTip"))
        led->setTooltip (e.getStringAttribute ("toolTip"));

    return led;
}

std::unique_ptr<TolmFxReadout> createReadoutFromSkin (const SkinManager* skin, const juce::XmlElement* element,
                                      const juce::String& componentName, juce::ChangeListener* listener)
{
    if (skin == nullptr || element == nullptr)
        return nullptr;

    const auto& e = *element;
    const auto bounds = skinBounds (e);
    const auto font = fontOf (*skin, e, "font");
    auto readout = std::make_unique<TolmFxReadout> (
        bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), componentName,
        imageOf (*skin, e, "background"), &font, (float) skinDecimal (e, "fontSize"), colourAlways (e, "fontColor"),
        skinJustification (e, "textJustify"), skinRectangle (e, "textRect"));

    if (listener != nullptr)
        static_cast<VYXEffectParam&> (*readout).addChangeListener (listener);

    if (given (e, "toolTip"))
        readout->setTooltip (e.getStringAttribute ("toolTip"));

    if (const auto overlay = imageOf (*skin, e, "overlay"); overlay.isValid())
        readout->setOverlayImage (overlay, skinRectangle (e, "overlayBounds"));

    readout->setMinimumHorizontalScale ((float) skinDecimal (e, "minHorzScaling", 1.0));
    return readout;
}

std::unique_ptr<VYXToggleButton> createToggleButtonFromSkin (const SkinManager* skin, const juce::XmlElement* element)
{
    if (skin == nullptr || element == nullptr)
        return nullptr;

    const auto& e = *element;
    auto bounds = skinRectangle (e, "ctrlBounds");
    auto toggle = std::make_unique<VYXToggleButton> (bounds, skinInteger (e, "positionBtnX"), skinInteger (e, "positionBtnY"),
                                                     imageOf (*skin, e, "imageOff"), imageOf (*skin, e, "imageOn"));

    if (given (e, "labelFont"))
    {
        auto labelRect = skinRectangle (e, "labelTextRect");

        if (labelRect.getWidth() == 0)
            labelRect.setWidth (toggle->getWidth());

        if (labelRect.getHeight() == 0)
            labelRect.setHeight (toggle->getHeight());

        toggle->setLabel (labelRect, justificationOr (e, "labelTextJustify", juce::Justification::centred),
                          fontOf (*skin, e, "labelFont"), colourAlways (e, "labelFontColor"),
                          (float) skinDecimal (e, "labelFontSize"), e.getStringAttribute ("text"));
    }

    if (given (e, "labelFontColorOn") || given (e, "labelFontColorOff") || given (e, "labelFontColorOver")
        || given (e, "labelFontColorDown"))
    {
        const auto on = skinColour (e, "labelFontColorOn", {});
        toggle->setLabelColours (skinColour (e, "labelFontColorOff", on), skinColour (e, "labelFontColorOver", on),
                                 skinColour (e, "labelFontColorDown", on), on);
    }

    toggle->setWantsKeyboardFocus (true);
    return toggle;
}

std::unique_ptr<VYXCheckBox> createCheckBoxFromSkin (const SkinManager* skin, const juce::XmlElement* element)
{
    if (skin == nullptr || element == nullptr)
        return nullptr;

    const auto& e = *element;
    auto box = std::make_unique<VYXCheckBox> (e.getStringAttribute ("text"), fontOf (*skin, e, "font"),
                                              skinInteger (e, "fontSize"));
    box->setBounds (skinBounds (e));
    box->setDisabledOpacity ((float) skinDecimal (e, "disabledOpacity", 0.5));

    const struct { const char* key; int id; } colours[] = {
        { "fontColor", juce::ToggleButton::textColourId },
        { "focusedOutlineColor", juce::TextEditor::focusedOutlineColourId },
        { "buttonColor", juce::TextButton::buttonColourId },
        { "tickColor", juce::ToggleButton::tickColourId },
    };

    for (const auto& c : colours)
        if (given (e, c.key))
            box->setColour (c.id, skinColour (e, c.key, {}));

    return box;
}

std::unique_ptr<VYXWindowSplitter> createWindowSplitterFromSkin (const juce::XmlElement* element)
{
    if (element == nullptr)
        return nullptr;

    const auto& e = *element;
    const auto travel = skinRectangle (e, "windowBounds");
    auto splitter = std::make_unique<VYXWindowSplitter>();
    splitter->setBounds (travel.getX(), travel.getY(), skinInteger (e, "width"), skinInteger (e, "height"));
    splitter->setVertical (skinFlag (e, "vertical"));
    splitter->setTravelArea (travel);
    splitter->setLineWidth (skinInteger (e, "centerStripeWidth"));
    splitter->setHandleSize (skinInteger (e, "centerDotWidth"), skinInteger (e, "centerDotHeight"));
    splitter->setDefaultPosition (skinDecimal (e, "defaultPosition"));
    splitter->setColours (skinColour (e, "clrBackground", {}), skinColour (e, "clrCenterStripe", {}),
                          skinColour (e, "clrCenterDot", {}));
    splitter->setHoverColour (skinColour (e, "clrCenterDotOver", {}));
    return splitter;
}

std::unique_ptr<VYXPaintedButton> createSkinPaintedButton (const SkinManager* skin, const juce::XmlElement* element,
                                                           juce::ChangeListener* changeListener,
                                                           juce::Button::Listener* buttonListener)
{
    PaintedButtonProperties p;
    VYXPaintedButton::readSkinSettings (skin, element, p);
    auto b = VYXPaintedButton::createFromSettings (p);
    if (b == nullptr)
        return b;
    if (changeListener != nullptr)
        b->addChangeListener (changeListener);
    if (buttonListener != nullptr)
        b->addListener (buttonListener);
    b->setWantsKeyboardFocus (true);
    return b;
}

std::unique_ptr<VYXPaintedButton> createPaintedButtonFromSkin (const SkinManager* skin, const juce::XmlElement* element, bool)
{
    if (skin == nullptr || element == nullptr)
        return nullptr;

    const auto& e = *element;
    const auto bounds = skinBounds (e);
    auto button = std::make_unique<VYXPaintedButton> (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
    button->setToggleable (skinFlag (e, "toggleMode"));
    button->setOpacity (skinFlag (e, "useOpacity"), (float) skinDecimal (e, "opacityNormal", 1.0),
                        (float) skinDecimal (e, "opacityDown", 1.0), (float) skinDecimal (e, "opacityOver", 1.0));
    button->setAlphaMode (skinFlag (e, "useAlpha"), (float) skinDecimal (e, "alphaEnabled"),
                          (float) skinDecimal (e, "alphaDisabled"));
    button->setCornerSize ((float) skinDecimal (e, "buttonCornerSize"));
    button->setBorderThickness ((float) skinDecimal (e, "borderThickness"));

    const auto borderNormal = skinColour (e, "borderNormalColor", {});
    const auto fillNormal1 = skinColour (e, "fillNormalColor1", {});
    const auto fillNormal2 = skinColour (e, "fillNormalColor2", {});
    const auto labelNormal = skinColour (e, "labelNormalColor", {});
    button->setBorderColours (borderNormal, skinColour (e, "borderDownColor", borderNormal));
    button->setFillColours (fillNormal1, skinColour (e, "fillDownColor1", fillNormal1));
    button->setLabelColours (labelNormal, skinColour (e, "labelDownColor", labelNormal));

    const auto font = fontOf (*skin, e, "labelFont");
    const auto secondary = fontOf (*skin, e, "labelFontSecondary");
    button->setLabelFont (&font, (float) skinDecimal (e, "labelFontSize"),
                          justificationOr (e, "labelJustify", juce::Justification::centred));
    button->setLabelFontChoice0 (&font);
    button->setLabelFontChoice1 (&secondary);
    static_cast<VYXEffectParam&> (*button).setName (e.getStringAttribute ("labelText"));

    if (given (e, "borderOverColor") || given (e, "fillOverColor1") || given (e, "fillOverColor2")
        || given (e, "labelOverColor"))
        button->setOverColours (skinColour (e, "borderOverColor", borderNormal), skinColour (e, "fillOverColor1", fillNormal1),
                                skinColour (e, "labelOverColor", labelNormal));

    if (skinFlag (e, "fillNormalGradient"))
        button->setFillNormalGradient (fillNormal1, fillNormal2);

    if (skinFlag (e, "fillDownGradient"))
        button->setFillDownGradient (skinColour (e, "fillDownColor1", fillNormal1), skinColour (e, "fillDownColor2", fillNormal2));

    if (skinFlag (e, "fillOverGradient"))
        button->setFillOverGradient (skinColour (e, "fillOverColor1", fillNormal1), skinColour (e, "fillOverColor2", fillNormal2));

    button->setUseFocusRect (skinFlag (e, "useFocusRect"));

    if (given (e, "toolTip"))
        button->setTooltip (e.getStringAttribute ("toolTip"));

    button->setWantsKeyboardFocus (true);
    return button;
}
