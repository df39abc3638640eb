/*
 * Turns a slider template of the skin into a parameter fader in two stages: a reader fills a
 * SliderProperties record from the XML, and a factory builds faders from that record without going
 * back to the XML. The record's loaded flag joins the stages, as the factory refuses a record
 * whose reading ended early. Pictures stay the skin's property; the record carries bare pointers
 * to them. Painting is the base class's work, with the modifier glyph added on top.
 */
#include "controls/QvSliderComponent.h"

#include "controls/TemplateReading.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/TolmFxReadout.h"

namespace
{
/** Only composite (SVG) drawables make slots and faders. */
const juce::Drawable* compositeOf (const SkinManager& skin, const juce::XmlElement& e, const char* key)
{
    const auto name = skinText (e, key);
    if (name.isEmpty())
        return nullptr;
    // A name the skin does not know and a drawable of another kind both give a null cast, so both
    // end as "no picture". The result is the skin's own object and must not be deleted by the
    // caller.
    auto* composite = dynamic_cast<juce::DrawableComposite*> (skin.getDrawable (name, false));
    if (composite != nullptr)
        composite->setBoundingBox (composite->getDrawableBounds());
    return composite;
}
} // namespace

QvSliderComponent::QvSliderComponent() = default;
QvSliderComponent::~QvSliderComponent() = default;

void QvSliderComponent::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, SliderProperties& p)
{
    // A fresh record keeps a second element of the same name from inheriting values of the first,
    // and leaves loaded false on the early return below.
    p = SliderProperties();
    if (skin == nullptr || element == nullptr)
        return;
    const auto& e = *element;

    p.bounds = TemplateReading::boundsOf (e);
    p.backgroundImage = TemplateReading::backgroundOf (skin, e);
    juce::Rectangle<float> backgroundRect;
    if (TemplateReading::backgroundRectOf (e, p.backgroundImage, backgroundRect))
        p.backgroundRect = backgroundRect.toNearestInt();
    p.slotDrawable = compositeOf (*skin, e, "imageSlot");
    p.slotRect = skinRectangle (e, "slotRect");
    p.faderDrawable = compositeOf (*skin, e, "imageFader");
    p.faderRect = skinRectangle (e, "faderRect");
    p.faderTravelMin = skinInteger (e, "faderTravelMin");
    p.faderTravelMax = skinInteger (e, "faderTravelMax");
    p.vertical = skinFlag (e, "vertical");

    p.fieldRect = skinRectangle (e, "fieldRect");
    p.fieldColour = skinColour (e, "fieldColor", juce::Colour (0));
    TemplateReading::readTypeface (skin, e, "fieldFont", p.fieldFont);
    p.fieldFontSize = (float) skinDecimal (e, "fieldFontSize");
    p.fieldJustification = skinJustification (e, "fieldTextJustify");
    p.fieldFontColour = skinColour (e, "fieldFontColor", juce::Colour (0));
    p.fieldMinHorzScaling = (float) skinDecimal (e, "fieldMinHorzScaling", 1.0);
    p.fieldTextRect = skinRectangle (e, "fieldTextRect");

    TemplateReading::readTypeface (skin, e, "labelFont", p.labelFont);
    p.labelFontColour = skinColour (e, "labelFontColor", juce::Colour (0));
    p.labelFontSize = (float) skinDecimal (e, "labelFontSize");
    p.labelJustification = skinJustification (e, "labelTextJustify");
    p.labelTextRect = skinRectangle (e, "labelTextRect");

    p.indicator.bounds = parseSkinRect (e.getStringAttribute ("indicatorRect"));
    p.indicator.colour = skinColour (e, "indicatorColor", juce::Colour (0)).getARGB();
    p.indicator.cornerRadius = (float) skinDecimal (e, "indicatorRadius", 1.0);
    const auto type = SliderIndicatorStyle::typeFromName (skinText (e, "indicatorType").trim());
    // A negative code from the name lookup becomes 2, the type a new record starts with.
    p.indicator.type = type < 0 ? 2 : type;
    p.indicator.centre = (float) skinDecimal (e, "indicatorCenter", 0.5);

    for (auto* child : e.getChildWithTagNameIterator ("Widget"))
        if (child->getStringAttribute ("name") == "modifier")
            ModifierGlyph::readSkinSettings (child, p.glyph);
    p.loaded = true;
}

std::unique_ptr<QvSliderComponent> QvSliderComponent::createFromSettings (const SliderProperties& p, const juce::String& shortName)
{
    if (! p.loaded)
        return nullptr;

    auto slider = std::make_unique<QvSliderComponent>();
    slider->setBounds (p.bounds);
    slider->setSliderImages (p.slotDrawable, p.slotRect, p.faderDrawable, p.faderRect, p.vertical);
    slider->setTravel (p.faderTravelMin, p.faderTravelMax);

    slider->attachReadout (p.fieldRect, {}, &p.fieldFont, p.fieldFontSize, p.fieldFontColour, p.fieldJustification,
                           p.fieldTextRect, p.fieldMinHorzScaling);
    slider->setReadoutBackgroundColour (p.fieldColour);
    slider->setReadoutTextColours (p.fieldFontColour, p.fieldFontColour);

    slider->setBackgroundImage (p.backgroundImage, p.backgroundRect);

    // A side of zero takes the control's whole side. With bounds 60 by 120 and a label rectangle
    // 0, 100, 0, 20 the label becomes 60 wide and stays 20 high.
    auto labelRect = p.labelTextRect;
    if (labelRect.getWidth() == 0)
        labelRect.setWidth (p.bounds.getWidth());
    if (labelRect.getHeight() == 0)
        labelRect.setHeight (p.bounds.getHeight());
    slider->setLabelStyle (labelRect, p.labelJustification, &p.labelFont, p.labelFontColour, p.labelFontSize);

    // The qualified call names the parameter side; a plain setName could mean the component's name
    // as well.
    slider->VYXEffectParam::setName (shortName);
    slider->setWantsKeyboardFocus (true);

    slider->glyph = p.glyph;
    slider->setIndicator (p.indicator);
    slider->repaint();
    return slider;
}

void QvSliderComponent::paint (juce::Graphics& g)
{
    // The base paints first, so the glyph lies over what it draws.
    VYXSliderComponent::paint (g);
    if (isModifierAttached())
        ModifierGlyph::paint (g, glyph, isModifierEnabled());
}
