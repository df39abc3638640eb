#pragma once

#include "skin/SkinManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace widgettest
{
constexpr const char* fontName = "Fonts/Roboto-Regular.ttf";
constexpr const char* imageName = "png/test_background.png";  // 30 x 12, opaque red
constexpr const char* svgName = "svg/test_background.svg";    // 16 x 8, opaque blue
constexpr const char* placeholderColourHex = "ff00ff00";      // the placeholder is green

/** A skin manager with a typeface, an image, a drawable and the placeholder
    image registered, and an element parsed from text (whose lifetime is the
    caller's). */
struct TestSkin
{
    TestSkin();
    SkinManager skin;
    std::unique_ptr<juce::XmlElement> parse (const juce::String& xml) const;
};

/** The label's (or any component's) pixels as painted by JUCE, effects
    included, on a transparent image of its size. */
juce::Image snapshot (juce::Component& component);

/** The largest alpha in the area of the image (clipped to it). */
int maxAlpha (const juce::Image& image, juce::Rectangle<int> area);

/** Whether any pixel of the area has an alpha above the threshold. */
bool hasInk (const juce::Image& image, juce::Rectangle<int> area, int threshold = 0);

/** A mouse event on the component at the position (component coordinates). */
juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                               juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier, int clicks = 1);

/** Records each change message's code. */
struct CodeRecorder : public juce::ChangeListener
{
    std::vector<int> codes;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
};
} // namespace widgettest
