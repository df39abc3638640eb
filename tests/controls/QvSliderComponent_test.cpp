/*
 * Checks a slider built from skin XML: where its thumb lands for a value, what the reader fills in
 * for odd or absent attributes, and when the modifier glyph is painted. Each test parses a Widget
 * into SliderProperties, hands those to createFromSettings and owns the resulting raw pointer
 * through a unique_ptr. Every test makes its own in-memory skin, so nothing carries over between
 * them.
 */
#include "controls/QvSliderComponent.h"

#include "skin/SkinManager.h"

#include <gtest/gtest.h>

namespace
{
struct SliderSkin
{
    SliderSkin()
    {
        addSvg ("svg/slot.svg", 12, 200);
        addSvg ("svg/fader.svg", 30, 14);
    }

    void addSvg (const char* name, int w, int h)
    {
        const auto svg = juce::String ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"") + juce::String (w)
                         + "\" height=\"" + juce::String (h) + "\"><rect width=\"" + juce::String (w) + "\" height=\""
                         + juce::String (h) + "\" fill=\"#808080\"/></svg>";
        // The stream reads svg's bytes in place (false means no internal copy), so svg has to
        // outlive it; both stay in scope until addDrawable returns.
        juce::MemoryInputStream in (svg.toRawUTF8(), svg.getNumBytesAsUTF8(), false);
        skin.addDrawable (name, &in);
    }

    SliderProperties read (const juce::String& xml)
    {
        auto e = juce::parseXML (xml);
        SliderProperties p;
        QvSliderComponent::readSkinSettings (&skin, e.get(), p);
        return p;
    }

    SkinManager skin;
};

const char* const sliderXml = R"(<Widget name="slider" bounds="0,0,60,250" imageSlot="svg/slot.svg" slotRect="24,30,12,190"
    imageFader="svg/fader.svg" faderRect="15,205,30,14" faderTravelMin="28" faderTravelMax="205" vertical="1"
    fieldRect="0,230,60,16" labelTextRect="0,0,60,16"/>)";
} // namespace

TEST (QvSliderComponent, TravelRunsBetweenTheTemplatesEnds)
{
    SliderSkin s;
    const auto p = s.read (sliderXml);
    ASSERT_TRUE (p.loaded);
    std::unique_ptr<QvSliderComponent> slider (QvSliderComponent::createFromSettings (p, "Level"));
    ASSERT_NE (slider, nullptr);
    ASSERT_NE (slider->getThumb(), nullptr);

    // Value 0 sits at faderTravelMax because y grows downward: raising the value moves the thumb
    // up through 205 - 28 = 177 pixels.
    const struct
    {
        float value;
        int y;
    } cases[] = { { 0.0f, 205 }, { 1.0f, 28 }, { 0.5f, 116 } }; // 205 - 177 x 0.5 = 116.5, rounded to even
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        slider->setThumbPosition (c.value);
        EXPECT_EQ (slider->getThumb()->getY(), c.y);
    }
}

TEST (QvSliderComponent, TemplateReading)
{
    SliderSkin s;
    struct Case
    {
        const char* type;
        int expected;
    };
    // The padded name still gives 5, so surrounding spaces are dropped; an empty string gives 2,
    // the same as Vertical.
    for (const auto& c : { Case { "  v_center_out ", 5 }, Case { "Vertical", 2 }, Case { "vertical_inv", 1 }, Case { "", 2 } })
    {
        SCOPED_TRACE (c.type);
        const auto p = s.read (juce::String ("<Widget name=\"slider\" indicatorType=\"") + c.type + "\"/>");
        EXPECT_EQ (p.indicator.type, c.expected);
        EXPECT_TRUE (p.indicator.bounds.isEmpty());
        EXPECT_FLOAT_EQ (p.indicator.disabledOpacity, 0.6f);
    }

    // A fader named after an image, or missing, gives no draggable fader.
    const auto noFader = s.read (R"(<Widget name="slider" bounds="0,0,60,250" imageFader="png/fader.png"/>)");
    EXPECT_EQ (noFader.faderDrawable, nullptr);
    std::unique_ptr<QvSliderComponent> slider (QvSliderComponent::createFromSettings (noFader, "Level"));
    EXPECT_EQ (slider->getThumb(), nullptr);

    EXPECT_EQ (QvSliderComponent::createFromSettings (SliderProperties(), "Level"), nullptr);
    SliderProperties none;
    // The temporary XML element lives until the end of this full expression, so the raw pointer
    // holds for the call. With no skin, the read leaves loaded at false.
    QvSliderComponent::readSkinSettings (nullptr, juce::parseXML (sliderXml).get(), none);
    EXPECT_FALSE (none.loaded);
}

TEST (QvSliderComponent, TheModifierGlyphIsDrawnOnlyWhileAModifierIsAttached)
{
    SliderSkin s;
    const auto p = s.read (R"(<Widget name="slider" bounds="0,0,60,250">
        <Widget name="modifier" bounds="50,2,8,8" onColor="ffff0000" onFill="1" offColor="ff00ff00" offFill="1"/></Widget>)");
    std::unique_ptr<QvSliderComponent> slider (QvSliderComponent::createFromSettings (p, "Level"));

    // Every call paints onto a fresh transparent image, so a result shows just the current state.
    // The pixel is the middle of the glyph's 50,2,8,8 bounds (50 + 4, 2 + 4), and this template
    // names no slot or fader that could colour it.
    auto paintAt = [&] {
        juce::Image image (juce::Image::ARGB, 60, 250, true);
        juce::Graphics g (image);
        slider->paint (g);
        return image.getPixelAt (54, 6);
    };
    EXPECT_EQ (paintAt().getAlpha(), 0);
    slider->setModifierAttached (true);
    EXPECT_EQ (paintAt().getGreen(), 255); // off style while the modifier is not enabled
    slider->setModifierEnabled (true);
    EXPECT_EQ (paintAt().getRed(), 255);
}
