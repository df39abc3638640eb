#include "app/EditorAboutBox.h"

#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"

#include <gtest/gtest.h>

TEST (EditorAboutBox, TheBuildsNoticeAndLinkAndTheSkinsLogoWithoutAUnit)
{
    juce::ZipFile archive (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
    TQ5SkinManager skin;
    ASSERT_TRUE (loadApplicationResources (&skin, archive, "__components.xml", 2.0));

    const auto info = makeEditorAboutBoxInfo (nullptr, &skin);
    EXPECT_EQ (info.productName, "TQ5-Edit");
    EXPECT_EQ (info.nameLine, "Version 1.07.18");
    EXPECT_TRUE (info.footer.contains (juce::String (juce::Time::getCurrentTime().getYear())));
    EXPECT_FALSE (info.footer.contains ("%YEAR%"));
    EXPECT_TRUE (info.linkText.isNotEmpty());
    EXPECT_TRUE (info.linkTarget.startsWith ("https://"));
    EXPECT_TRUE (info.logo.isValid());
    EXPECT_TRUE (info.invertLogo);
    EXPECT_FALSE (info.deviceValid);

    AboutBoxOverlay box (1280, 932);
    box.show (info);
    EXPECT_EQ (box.getDeviceLines().size(), 4u);
    // The logo's height is added to the box of the same texts without it.
    EXPECT_EQ (box.getBoxBounds().getHeight(), 356 + info.logo.getHeight() + 124 - 108);

    // The notice is a build setting: whatever it says, its year is filled in.
    EXPECT_FALSE (editorAboutNotice (2031).contains ("%YEAR%"));
    EXPECT_TRUE (makeEditorAboutBoxInfo (nullptr, nullptr).footer.isNotEmpty());
}
