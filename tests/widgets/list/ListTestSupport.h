#pragma once

#include "widgets/list/VyxScrollableListCtrl.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Pieces the list tests share: a real typeface, item arrays, and a record
    of the rectangles a component is asked to repaint. */
namespace listtest
{
inline juce::Font roboto (float height)
{
    static juce::Typeface::Ptr typeface = [] {
        juce::MemoryBlock data;
        juce::File ("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf").loadFileAsData (data);
        return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    }();
    return juce::Font (typeface).withHeight (height);
}

/** Items whose text is their number and whose sub-text is the name given
    (numbered when it ends in a blank). */
inline juce::OwnedArray<SLC_ITEM> makeItems (int count, const juce::String& name = "Preset ")
{
    juce::OwnedArray<SLC_ITEM> items;
    for (int i = 0; i < count; ++i)
    {
        auto* item = items.add (new SLC_ITEM());
        item->id = i;
        item->text = juce::String (i);
        item->subText = name.endsWithChar (' ') ? name + juce::String (i) : name;
    }
    return items;
}

/** Installed on a component, collects every rectangle a repaint asks for
    (in the component's own coordinates) instead of painting from a cache. */
struct RepaintRecorder : public juce::CachedComponentImage
{
    std::vector<juce::Rectangle<int>> areas;
    bool everything = false;

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        everything = true;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.push_back (area);
        return true;
    }
    void releaseResources() override {}
};

inline juce::Image paintList (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

inline bool near (juce::Colour a, juce::Colour b, int tolerance = 12)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

inline int countNear (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area, int tolerance = 40)
{
    area = area.getIntersection (image.getBounds());
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += near (image.getPixelAt (x, y), colour, tolerance) ? 1 : 0;
    return n;
}

/** A list with fonts of the given heights and the usual fill-down look. */
inline void styleList (VyxScrollableListCtrl& list, float fontHeight)
{
    const auto font = roboto (fontHeight);
    list.setTextFont (&font, fontHeight, juce::Colours::white);
    list.setCellFonts (&font, &font, &font, &font, fontHeight, juce::Colours::white, juce::Colours::black);
}
} // namespace listtest
