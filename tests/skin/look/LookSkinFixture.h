#pragma once

#include "SkinArchiveFixture.h"
#include "skin/SkinManager.h"

#include <gtest/gtest.h>

/** A skin manager loaded from a document of the given sections, over an
    archive with one typeface ("face.stf"), a window-button picture
    ("png/up.png", 20 x 16) and the placeholder picture (24 x 24). */
struct LookSkin
{
    explicit LookSkin (const juce::String& sections)
    {
        const auto document = "<SKIN name=\"t\" skinEngineVersion=\"2.0\" skin=\"r.zip\">" + sections + "</SKIN>";
        EXPECT_TRUE (skin.loadFromXmlData (textBytes (document), 2.0).wasOk());

        const auto archiveBytes = zipBytes ({ { "face.stf", stfBytes ("Face") },
                                              { "png/up.png", pngBytes (juce::Colour (0xff102030), 20, 16) },
                                              { SkinManager::placeholderImageName, pngBytes (juce::Colour (0xffe5484d), 24, 24) } });
        juce::ZipFile archive (new juce::MemoryInputStream (archiveBytes, true), true);
        EXPECT_TRUE (skin.loadResources (archive).wasOk());
    }

    SkinManager skin;
};
