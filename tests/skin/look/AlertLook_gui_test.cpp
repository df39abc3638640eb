#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"
#include "skin/look/VyxLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
struct AlertLook : ::testing::Test
{
    void SetUp() override
    {
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        ASSERT_TRUE (loadApplicationResources (&skin, *archive, "__components.xml", 2.0));
        look.loadSkin (&skin);
    }

    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
    VyxLookAndFeel look;
};
} // namespace

// An alert's icon is ours: drawn in the skin's icon colours inside the
// icon's column, never the toolkit's large translucent badge that reaches
// over the window's corner.
TEST_F (AlertLook, TheIconIsDrawnInsideTheWindowInTheSkinsColours)
{
    const auto* section = skin.getSkinXml()->getChildByName ("AlertWindowSkin");
    ASSERT_NE (section, nullptr);
    const auto colourOf = [section] (const char* key) { return juce::Colour (section->getStringAttribute (key).getHexValue32()); };
    const auto background = colourOf ("backgroundColor");

    struct Case { juce::MessageBoxIconType type; const char* colourKey; };
    for (const auto& c : { Case { juce::MessageBoxIconType::InfoIcon, "iconColor" },
                           Case { juce::MessageBoxIconType::QuestionIcon, "iconColor" },
                           Case { juce::MessageBoxIconType::WarningIcon, "warningIconColor" } })
    {
        SCOPED_TRACE ((int) c.type);
        juce::AlertWindow alert ("Title", "A message long enough to lay the window out.", c.type);
        alert.setLookAndFeel (&look);
        alert.addButton ("OK", 1);
        const auto image = alert.createComponentSnapshot (alert.getLocalBounds(), true, 1.0f);
        alert.setLookAndFeel (nullptr);

        // Inside the border, the corner is the window's own background.
        for (const auto& p : { juce::Point<int> (2, 2), juce::Point<int> (8, 8), juce::Point<int> (2, 30) })
            EXPECT_EQ (image.getPixelAt (p.x, p.y).getARGB(), background.getARGB()) << p.toString();

        // The icon's column carries its colour somewhere.
        const auto want = colourOf (c.colourKey);
        bool found = false;
        for (int y = 0; y < juce::jmin (80, image.getHeight()) && ! found; ++y)
            for (int x = 20; x < 60 && ! found; ++x)
                found = image.getPixelAt (x, y).getARGB() == want.getARGB();
        EXPECT_TRUE (found);
    }
}
