// The firmware tool's settings file: where it lies, the folders it makes
// good at loading, the key it drops when saved, and a folder it cannot
// write or a file it must not parse.
#include "firmware_tool/ToolSettings.h"

#include "platform/AlertService.h"
#include "platform/Folders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
// Taken once during static initialisation, so the tests compare with the running machine's own
// home folder and not with a fixed path.
const juce::String home = platform::Folders::homeFolder().getFullPathName();

// Reads the disk again at the path the object reports, so a check sees what was saved and not what
// is still in memory.
juce::String readSettingsFile (const ToolSettings& settings) { return settings.getSettingsFile().loadFileAsString(); }

TEST (ToolSettings, LiesInItsOwnFolderOfTheSettingsFolderAsXml)
{
    testsupport::TempFolder temp;
    ToolSettings settings (temp.folder);
    settings.loadSettings();
    ASSERT_TRUE (settings.saveSettings());
    EXPECT_EQ (settings.getSettingsFile(), temp.folder.getChildFile ("Vantrel-Bot/Vantrel-Bot.settings"));
    // JUCE can also store properties in binary form; the XML declaration at the start rules that
    // out.
    EXPECT_TRUE (readSettingsFile (settings).startsWith ("<?xml"));
}

TEST (ToolSettings, MissingOrVanishedFoldersBecomeTheHomeFolder)
{
    testsupport::TempFolder temp;
    const auto received = temp.folder.getChildFile ("received");
    ASSERT_TRUE (received.createDirectory());
    {
        // The inner scopes end one settings object before the next loads, so what the next one
        // reports has come through the file.
        ToolSettings settings (temp.folder);
        settings.loadSettings();
        EXPECT_EQ (settings.getFolder (true), home);
        EXPECT_EQ (settings.getFolder (false), home);
        settings.setFolder (false, received.getFullPathName());
        // Not an absolute path: the next load keeps the existing folder set above but replaces
        // this one with home.
        settings.setFolder (true, "not/a/whole/path");
        ASSERT_TRUE (settings.saveSettings());
    }
    {
        ToolSettings settings (temp.folder);
        settings.loadSettings();
        EXPECT_EQ (settings.getFolder (false), received.getFullPathName());
        EXPECT_EQ (settings.getFolder (true), home);
        ASSERT_TRUE (settings.saveSettings());
    }
    // Deleted only after the save, so the file still names a folder that has since gone.
    ASSERT_TRUE (received.deleteRecursively());
    ToolSettings settings (temp.folder);
    settings.loadSettings();
    EXPECT_EQ (settings.getFolder (false), home) << "a removed folder is replaced at the next load";
}

TEST (ToolSettings, SavingDropsTheLegacyKey)
{
    testsupport::TempFolder temp;
    const auto file = temp.folder.getChildFile ("Vantrel-Bot/Vantrel-Bot.settings");
    // Writing the text does not create missing parent folders, so this has to come first.
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>"
                                       "<VALUE name=\"HIDE_LEGACY\" val=\"1\"/><VALUE name=\"SKIP_FW\" val=\"[17,9,2];\"/>"
                                       "</PROPERTIES>"));
    ToolSettings settings (temp.folder);
    settings.loadSettings();
    ASSERT_TRUE (settings.saveSettings());
    // Both checks need the same text: a file emptied by the save would pass the first and fail the
    // second.
    const auto text = file.loadFileAsString();
    EXPECT_FALSE (text.contains ("HIDE_LEGACY"));
    EXPECT_TRUE (text.contains ("[17,9,2];")) << "other keys stay";
}

TEST (ToolSettings, AnUnwritableFolderLeavesTheToolWorkingAndSaysNothing)
{
    testsupport::TempFolder temp;
    // A plain file in the folder's place stops subfolders being made under it, even for a user
    // whom permissions would not stop.
    const auto notAFolder = temp.folder.getChildFile ("settings");
    ASSERT_TRUE (notAFolder.replaceWithText ("a file where the folder should be"));
    platform::ScriptedAlertService alerts;

    ToolSettings settings (notAFolder);
    settings.loadSettings();
    EXPECT_EQ (settings.getFolder (true), home);
    settings.setFolder (true, temp.folder.getFullPathName());
    EXPECT_FALSE (settings.saveSettings());
    EXPECT_TRUE (alerts.shown().empty());
}

TEST (ToolSettings, AFileThatMustNotBeParsedIsNotOpened)
{
    // The first text declares an entity that refers to itself, so expanding it would never end;
    // the second has no markup.
    const juce::String cases[] = {
        "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"&a;\">]><PROPERTIES/>",
        "not xml at all",
    };
    for (const auto& text : cases)
    {
        SCOPED_TRACE (text);
        testsupport::TempFolder temp;
        const auto file = temp.folder.getChildFile ("Vantrel-Bot/Vantrel-Bot.settings");
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText (text));
        ToolSettings settings (temp.folder);
        settings.loadSettings();
        // Unlike a missing file, which loads with home folders and can be saved, a refused one
        // leaves no settings object and the save fails.
        EXPECT_EQ (settings.getUserSettings(), nullptr);
        EXPECT_EQ (settings.getFolder (true), "");
        EXPECT_FALSE (settings.saveSettings());
        // Comparing the content also catches a save that wrote something before it returned false.
        EXPECT_EQ (file.loadFileAsString(), text) << "the user's file is left as it was";
    }
}
} // namespace
