// The information dialog run modally, answered through its own buttons.
#include "online/update/ui/TQ5AutoUpdate.h"

#include "AutoUpdateTestSkin.h"

#include <gtest/gtest.h>

namespace
{
// Passed to each dialog as the installed version, against which the offered one is judged.
const VersionTriple installed { 1, 7, 18 };
}

TEST (AutoUpdateDialog, ANewerReleaseIsAcceptedOrDeclinedAndTheLastOneOnlyAcknowledged)
{
    struct Case
    {
        VersionTriple version;
        bool endOfLife, compatible, accept;
        int expected;
        bool cancelShown;
    };
    // Accepting 1.8.2 gives updateAvailable when it is compatible and updateManualInstall when it
    // is not; declining gives updateNone. The last row passes accept as false, yet OK is clicked,
    // because that dialog hides Cancel.
    const Case cases[] = {
        { { 1, 8, 2 }, false, true, true, updateAvailable, true },
        { { 1, 8, 2 }, false, false, true, updateManualInstall, true },
        { { 1, 8, 2 }, false, true, false, updateNone, true },
        { installed, true, true, false, updateEndOfLife, false },
    };
    for (const auto& c : cases)
    {
        TQ5AutoUpdate update (&autoupdatetest::embeddedSkin().skin, installed, nullptr, {});
        UpdateInfo info;
        info.version = c.version;
        info.endOfLife = c.endOfLife;
        info.compatible = c.compatible;
        // Must exist before the call below, which blocks in the modal dialog: only this timer,
        // firing meanwhile, clicks a button and lets it return.
        autoupdatetest::InfoDialogAnswer answer (update, c.accept);
        EXPECT_EQ (update.showUpdateInfoFor (info), c.expected);
        EXPECT_TRUE (answer.shown);
        EXPECT_EQ (answer.cancelShown, c.cancelShown);
        EXPECT_FALSE (update.isUpdateWindowShowing());
    }

    // The installed version, not at its end of life, has to return without opening a dialog.
    TQ5AutoUpdate current (&autoupdatetest::embeddedSkin().skin, installed, nullptr, {});
    autoupdatetest::InfoDialogAnswer none (current, true);
    current.updateInfo.version = installed;
    EXPECT_EQ (current.showUpdateInfo(), updateNone);
    EXPECT_FALSE (none.shown);
}
