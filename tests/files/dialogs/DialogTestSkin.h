#pragma once

// The program's skin for the bundle dialogs' tests, loaded once for the
// binary (the archive is large).
#include "platform/AlertService.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"

#include <gtest/gtest.h>

namespace dialogtest
{
inline TQ5SkinManager& embeddedSkin()
{
    static TQ5SkinManager skin;
    static const bool loaded = []
    {
        const platform::ScriptedAlertService quietAlerts;
        juce::ZipFile archive (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        return loadApplicationResources (&skin, archive, "__components.xml", 2.0);
    }();
    EXPECT_TRUE (loaded);
    return skin;
}
} // namespace dialogtest
