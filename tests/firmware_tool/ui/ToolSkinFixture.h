#pragma once

#include "firmware_tool/ui/VantrelBotLookAndFeel.h"
#include "firmware_tool/ui/VantrelBotSkin.h"
#include "skin/SkinManager.h"

#include <gtest/gtest.h>

/** The tool's own skin read from the archive compiled into the program, and
    its look-and-feel made over it as the tool's start makes it. */
struct ToolSkin
{
    ToolSkin() : look (openVantrelBotLook (skin, vantrelBotSkinArchive())) {}

    const juce::XmlElement* section (const char* name) const
    {
        return skin.getSkinXml() != nullptr ? skin.getSkinXml()->getChildByName (name) : nullptr;
    }

    const juce::XmlElement* widget (const char* sectionName, const juce::String& name) const
    {
        return findToolWidget (skin, sectionName, name);
    }

    SkinManager skin;
    std::unique_ptr<VantrelBotLookAndFeel> look;
};

/** The pixel's colour as 0xAARRGGBB. */
inline juce::uint32 argbAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getARGB();
}
