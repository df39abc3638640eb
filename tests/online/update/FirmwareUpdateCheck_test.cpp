/*
 * Checks the decision about an update without any server: how a release is weighed against the
 * installed version, when the notice is shown, and how the version text is written. Releases come
 * from the helper release() and go in through checkRelease() or latestRelease. Other tests cover
 * the settings the component reads and writes, the skip flag and the download folder. The last one
 * sends them through the editor's own configuration, saved and loaded again.
 */
#include "online/update/VYXFirmwareUpdate.h"
#include "online/update/EditorUpdateSettings.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "platform/AlertService.h"

#include "UpdateTestSettings.h"
#include "settings/SettingsEnvironment.h"

#include <gtest/gtest.h>

namespace
{
// Fields that are not set here, such as the addresses and the beta flag, keep their defaults.
FirmwareRelease release (juce::uint32 major, juce::uint32 minor, bool compatible, bool eol)
{
    FirmwareRelease r;
    r.modelId = 17;
    r.version.major = major;
    r.version.minor = minor;
    r.compatible = compatible;
    r.endOfLife = eol;
    return r;
}

TEST (FirmwareUpdateCheck, WeighsTheReleaseAgainstTheInstalledFirmware)
{
    struct Case
    {
        juce::uint32 installedMajor, installedMinor; // as the unit reports them (0x40: beta)
        FirmwareRelease latest;
        int expected;
    };
    // The beta bit has to come off before the comparison: 0x40 | 9 is 73, which would otherwise
    // beat any release 9. A beta 9.2 is older than the final 9.2. The major number decides first,
    // so 9.0 is newer than 8.99 and 9.99 is older than 10.0. End of life changes the answer only
    // when the unit is up to date; the 9.1 row shows a newer release reported as such.
    const Case cases[] = {
        { 0x40 | 9, 2, release (9, 2, true, false), VYXFirmwareUpdate::newerCompatible },
        { 0x40 | 9, 2, release (9, 2, false, false), VYXFirmwareUpdate::newerNotCompatible },
        { 9, 2, release (9, 2, true, false), VYXFirmwareUpdate::upToDate },
        { 9, 2, release (9, 2, true, true), VYXFirmwareUpdate::upToDateEndOfLife },
        { 9, 1, release (9, 2, true, false), VYXFirmwareUpdate::newerCompatible },
        { 9, 1, release (9, 2, false, true), VYXFirmwareUpdate::newerNotCompatible },
        { 8, 99, release (9, 0, true, false), VYXFirmwareUpdate::newerCompatible },
        { 9, 3, release (9, 2, true, false), VYXFirmwareUpdate::upToDate },
        { 10, 0, release (9, 99, true, false), VYXFirmwareUpdate::upToDate },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.installedMajor) + "." + juce::String (c.installedMinor));
        UpdateTestSettings settings;
        VYXFirmwareUpdate update (17, c.installedMajor, c.installedMinor, "9.02", settings);
        FirmwareRelease copied;
        // The second argument is optional and receives the release that was weighed, also when the
        // answer is upToDate.
        EXPECT_EQ (update.checkRelease (c.latest, &copied), c.expected);
        EXPECT_EQ (copied.version.minor, c.latest.version.minor);
    }
}

TEST (FirmwareUpdateCheck, TheEndOfLifeShowsItsNoticeOnlyThroughAPanel)
{
    UpdateTestSettings settings;
    VYXFirmwareUpdate withoutPanel (17, 9, 2, "9.02", settings);
    // Without an infoPresenter the answer is the same, but there is nobody to show the notice, so
    // showUpdateInfo() returns false.
    EXPECT_EQ (withoutPanel.checkRelease (release (9, 2, true, true)), VYXFirmwareUpdate::upToDateEndOfLife);
    EXPECT_FALSE (withoutPanel.showUpdateInfo());

    VYXFirmwareUpdate withPanel (17, 9, 2, "9.02", settings);
    juce::StringArray shown;
    // Stands in for the panel and records each notice; returning true reports it as shown.
    withPanel.infoPresenter = [&] (const FirmwareRelease& r, const juce::String& versionText)
    {
        shown.add (versionText + (r.endOfLife ? " final" : ""));
        return true;
    };
    EXPECT_EQ (withPanel.checkRelease (release (9, 2, true, true)), VYXFirmwareUpdate::upToDateEndOfLife);
    EXPECT_EQ (shown, juce::StringArray ("9.02 final"));
    EXPECT_EQ (withPanel.checkRelease (release (9, 3, true, false)), VYXFirmwareUpdate::newerCompatible);
    // Still one entry: a newer release is reported by the return value and does not call the
    // presenter.
    EXPECT_EQ (shown.size(), 1);
}

TEST (FirmwareUpdateCheck, TheLatestVersionTextIsTheUnitsDisplayOfTheNumbers)
{
    UpdateTestSettings settings;
    VYXFirmwareUpdate update (17, 9, 1, "9.01", settings);
    update.latestRelease = release (9, 2, true, false);
    juce::String text;
    juce::uint32 major = 0, minor = 0;
    update.latestVersionText (text, major, minor);
    // The minor number is filled up to two digits, so 9 and 2 give "9.02", while 13 below already
    // has two.
    EXPECT_EQ (text, "9.02");
    EXPECT_EQ (major, 9u);
    EXPECT_EQ (minor, 2u);
    update.latestRelease = release (10, 13, true, false);
    update.latestVersionText (text, major, minor);
    EXPECT_EQ (text, "10.13");
}

TEST (FirmwareUpdateCheck, ASkippedCheckGivesZero)
{
    UpdateTestSettings settings;
    settings.firmwareSkip = true;
    VYXFirmwareUpdate update (17, 9, 1, "9.01", settings);
    EXPECT_TRUE (update.isCheckSkipped());
    // Release 9.2 against 9.1 would be newerCompatible; the skip setting is asked before the
    // versions are compared.
    EXPECT_EQ (update.checkRelease (release (9, 2, true, false)), VYXFirmwareUpdate::upToDate);
    EXPECT_EQ (update.fetchAndCheckForUpdate(), VYXFirmwareUpdate::upToDate);
}

TEST (FirmwareUpdateCheck, AnEmptyOrMissingFolderBecomesTheProfileFolderAndIsWrittenBack)
{
    // Has to exist before the home folder is looked up, since the component resolves the home
    // folder inside this environment too.
    SettingsEnvironment env;
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
    const auto existing = env.documents.getFullPathName();
    struct Case
    {
        juce::String stored, expected;
    };
    // Only a full path to a folder that exists is kept. An empty text, a missing folder and a
    // relative path all fall back to the home folder.
    const Case cases[] = {
        { "", home }, { "/no/such/folder", home }, { "relative/folder", home }, { existing, existing },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        UpdateTestSettings settings;
        settings.firmwareDir = c.stored;
        VYXFirmwareUpdate update (17, 9, 1, "9.01", settings);
        EXPECT_EQ (update.getDownloadFolder().getFullPathName(), c.expected);
        // The replacement is stored as well, so the settings and the component name the same
        // folder afterwards.
        EXPECT_EQ (settings.firmwareDir, c.expected);
    }
}

TEST (FirmwareUpdateCheck, TheFourKeysSurviveASaveAndReloadOfTheEditorsSettings)
{
    SettingsEnvironment env;
    platform::ScriptedAlertService alerts;
    {
        // This configuration ends with the block, so what the second one reads can only come from
        // what was stored.
        TQ5GlobalConfiguration config;
        config.load();
        EditorUpdateSettings settings (config);
        VYXFirmwareUpdate update (17, 9, 1, "9.01", settings); // fills the empty folder
        // Two of the values are set through the component and the adapter, two directly on the
        // configuration; all four are read back through the adapter, which ties both sides to the
        // same keys.
        settings.setAutoUpdateDir ("/installers/");
        config.firmwareUpdateSkipCheck = true;
        config.autoUpdateSkipCheck = true;
        config.save();
        // Waits for the save to be written. If that fails, the reload below would have nothing to
        // prove, so the test stops here.
        ASSERT_TRUE (config.flush());
    }
    TQ5GlobalConfiguration reloaded;
    reloaded.load();
    EditorUpdateSettings settings (reloaded);
    // The component was built with an empty folder setting, so this is the home folder it filled
    // in, which is the temporary folder of the environment.
    EXPECT_EQ (settings.getFirmwareUpdateDir(), env.temp.folder.getFullPathName());
    EXPECT_TRUE (settings.getFirmwareUpdateSkipCheck());
    EXPECT_EQ (settings.getAutoUpdateDir(), "/installers/");
    EXPECT_TRUE (settings.getAutoUpdateSkipCheck());
}
} // namespace
