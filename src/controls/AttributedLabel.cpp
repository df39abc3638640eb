#include "controls/AttributedLabel.h"

#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"

#include <cmath>

AttributedLabel::AttributedLabel (const SkinManager* s, const AttributedLabelProperties& p) : skin (s), settings (p)
{
    setInterceptsMouseClicks (false, false);
    build();
}

void AttributedLabel::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, AttributedLabelProperties& p)
{
    p = AttributedLabelProperties();
    if (element == nullptr)
        return;
    const auto& e = *element;
    if (skin != nullptr)
        if (const auto name = e.getStringAttribute ("font"); name.isNotEmpty())
            if (auto face = skin->findTypeface (name))
                p.font = juce::Font (face);
    p.font.setHeight (15.0f);
    if (e.hasAttribute ("fontSize"))
    {
        const float size = (float) skinDecimal (e, "fontSize", 15.0);
        if (size > 0.0f && std::isfinite (size))
            p.font.setHeight (juce::jmin (size, AttributedMarkup::maxFontHeight));
    }
    p.colour = skinColour (e, "fontColor", p.colour);
    p.backgroundColour = skinColour (e, "backgroundColor", p.backgroundColour);
    if (e.hasAttribute ("textJustify"))
        p.justification = skinJustification (e, "textJustify");
    p.wordWrap = skinFlag (e, "wordWrap", true);
    p.lineSpacing = juce::jmax (0.0f, (float) skinDecimal (e, "lineSpacing", 1.0));
}

std::unique_ptr<AttributedLabel> AttributedLabel::createFromSettings (const SkinManager* skin, const AttributedLabelProperties& p,
                                                      const juce::String& text, int width, int height)
{
    std::unique_ptr<AttributedLabel> label (new AttributedLabel (skin, p));
    label->setText (text);
    if (width <= 0 || height <= 0)
    {
        const auto measured = label->measure (width);
        if (width <= 0)
            width = measured.getWidth();
        if (height <= 0)
            height = measured.getHeight();
    }
    label->setBounds (label->getX(), label->getY(), width, height);
    return label;
}

void AttributedLabel::setText (const juce::String& newText)
{
    text = newText;
    build();
    repaint();
}

void AttributedLabel::build()
{
    markup = AttributedMarkup::parse (text, settings.font, settings.colour, settings.lineSpacing,
                                      [this] (const juce::String& name) -> juce::Typeface::Ptr {
                                          return skin != nullptr ? skin->findTypeface (name) : nullptr;
                                      });
    attributed.clear();
    attributed.setJustification (settings.justification);
    attributed.setWordWrap (settings.wordWrap ? juce::AttributedString::byWord : juce::AttributedString::none);
    for (const auto& run : markup.runs)
        attributed.append (run.text, run.font, run.colour);
    attributed.setLineSpacing (markup.extraLineSpacing());
}

juce::Rectangle<int> AttributedLabel::measure (int width) const
{
    juce::TextLayout layout;
    layout.createLayout (attributed, width > 0 ? (float) width : 100000.0f, 10000000.0f);
    juce::Rectangle<float> all;
    for (int i = 0; i < layout.getNumLines(); ++i)
    {
        const auto line = layout.getLine (i).getLineBounds();
        all = i == 0 ? line : all.getUnion (line);
    }
    return { 0, 0, width > 0 ? width : (int) std::ceil (all.getWidth()), (int) std::ceil (all.getHeight()) };
}

void AttributedLabel::paint (juce::Graphics& g)
{
    if (settings.backgroundColour.getAlpha() != 0)
        g.fillAll (settings.backgroundColour);
    attributed.draw (g, getLocalBounds().toFloat());
}
