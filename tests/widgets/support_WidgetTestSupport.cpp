/*
 * Gives widget tests a small skin built in memory, pictures of components to measure, made-up
 * mouse events and a record of change codes. A test paints a component with the snapshot function
 * and then looks for ink in parts of the image by alpha, so the checks do not depend on colour.
 */
#include "WidgetTestSupport.h"

#include "widgets/VYXEffectParam.h"
#include "skin/SkinArchiveFixture.h"

namespace widgettest
{
TestSkin::TestSkin()
{
    auto png = pngBytes (juce::Colours::red, 30, 12);
    // The stream reads the block in place without copying it, so the block has to outlive the
    // stream; the same goes for the two streams below.
    juce::MemoryInputStream pngStream (png, false);
    skin.addImage (imageName, &pngStream);

    auto placeholder = pngBytes (juce::Colour (0xff00ff00), 5, 5);
    juce::MemoryInputStream placeholderStream (placeholder, false);
    skin.addImage (SkinManager::placeholderImageName, &placeholderStream);

    const juce::String svg ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"8\" viewBox=\"0 0 16 8\">"
                            "<rect width=\"16\" height=\"8\" fill=\"#0000ff\"/></svg>");
    juce::MemoryInputStream svgStream (svg.toRawUTF8(), svg.getNumBytesAsUTF8(), false);
    skin.addDrawable (svgName, &svgStream);

    juce::FileInputStream font (robotoRegular());
    // If the font file cannot be opened, the skin simply lacks this typeface and the rest stays
    // usable.
    if (font.openedOk())
        skin.addTypeface (fontName, &font, false);
}

std::unique_ptr<juce::XmlElement> TestSkin::parse (const juce::String& xml) const
{
    return juce::parseXML (xml);
}

juce::Image snapshot (juce::Component& component)
{
    // At least 1 by 1, since an image cannot have a side of 0; a component without a size gives
    // one clear pixel.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    // The flag paints at full opacity, ignoring the component's own alpha.
    component.paintEntireComponent (g, true);
    return image;
}

int maxAlpha (const juce::Image& image, juce::Rectangle<int> area)
{
    // Clipped to the image; an area wholly outside gives 0.
    area = area.getIntersection (image.getBounds());
    int best = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            best = juce::jmax (best, (int) image.getPixelAt (x, y).getAlpha());
    return best;
}

bool hasInk (const juce::Image& image, juce::Rectangle<int> area, int threshold)
{
    // An alpha equal to the threshold does not count as ink.
    return maxAlpha (image, area) > threshold;
}

juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position, juce::ModifierKeys mods,
                               int clicks)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now, clicks, false);
}

void CodeRecorder::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Broadcasters of other types are skipped; codes are kept in the order the callbacks arrive.
    if (auto* binding = dynamic_cast<VYXEffectParam*> (source))
        codes.push_back (binding->getChangeCode());
}
} // namespace widgettest
