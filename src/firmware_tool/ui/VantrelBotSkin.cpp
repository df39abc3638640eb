/*
 * Turns an archive's bytes into a loaded look-and-feel by reading them into a skin manager and
 * building the look over that manager, whose document then also serves the widget lookups.
 */
#include "firmware_tool/ui/VantrelBotSkin.h"

#include "firmware_tool/ui/VantrelBotLookAndFeel.h"
#include "firmware_tool/ui/VantrelBotSkinArchive.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinManager.h"

juce::MemoryBlock vantrelBotSkinArchive()
{
    // MemoryBlock copies the bytes, so a caller may change its block without touching the
    // compiled-in data.
    return { vantrelBotSkinArchiveData(), vantrelBotSkinArchiveSize() };
}

juce::Result readVantrelBotSkin (SkinManager& skin, const juce::MemoryBlock& archive)
{
    return readApplicationResources (skin, archive, "__components.xml", vantrelBotSkinEngineVersion);
}

std::unique_ptr<VantrelBotLookAndFeel> openVantrelBotLook (SkinManager& skin, const juce::MemoryBlock& archive)
{
    if (readVantrelBotSkin (skin, archive).failed())
        return nullptr;

    auto look = std::make_unique<VantrelBotLookAndFeel> (&skin);
    look->loadSkin();
    return look;
}

const juce::XmlElement* findToolWidget (const SkinManager& skin, const char* section, const juce::String& name)
{
    // No document, no such section and no matching name all end in nullptr; the name comparison is
    // case-sensitive.
    const auto* root = skin.getSkinXml();
    const auto* s = root != nullptr ? root->getChildByName (section) : nullptr;

    if (s != nullptr)
        for (const auto* widget : s->getChildWithTagNameIterator ("Widget"))
            if (widget->getStringAttribute ("name") == name)
                return widget;

    return nullptr;
}
