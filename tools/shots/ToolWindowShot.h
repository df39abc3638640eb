#pragma once

#include "skin/SkinManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The firmware tool's window content as far as the gallery's pictures
    need it: its size and background art (or its plain ground, for a page
    that the tool lays over its content). */
struct ToolWindowShot : public juce::Component
{
    explicit ToolWindowShot (SkinManager& skin, bool withArt = true)
        : background (withArt ? skin.getDrawable ("svg/background.svg", false) : nullptr)
    {
        setSize (850, 538);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff1d1d1d));
        if (background != nullptr)
            background->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
    }

    juce::Image snapshot()
    {
        juce::Image image (juce::Image::ARGB, getWidth(), getHeight(), true);
        juce::Graphics g (image);
        paintEntireComponent (g, true);
        return image;
    }

    const juce::Drawable* background;
};
