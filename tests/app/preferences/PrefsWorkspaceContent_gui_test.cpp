// The Workspace page: folders chosen through the chooser service and stored
// at once, the library reloaded from a new folder, read-only path boxes, and
// the settings folder shown through the launcher without a shell.
#include "preferences/PrefsFixture.h"

#include "platform/FileChooserService.h"
#include "support/MessageLoop.h"
#include "support/RecordingOpener.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using prefstest::DialogFixture;

namespace
{
// Shows the dialog, picks its Workspace page and clicks the buttons there, with folder choices
// coming from a scripted chooser and folder openings going to a recorder. Results are read back
// from the shared settings, the path boxes and the device manager's queue. No test here ticks the
// manager, so a queued library load stays active and can be counted.
struct WorkspacePage : ::testing::Test
{
    DialogFixture f;
    // Passed to nothing: the page's choosers take their answers from this object, and each answer
    // must be queued before the click that asks for it.
    platform::ScriptedFileChooserService chooser;
    testsupport::TempFolder temp { "tq5-prefs" };
    PreferencesCategory* page = nullptr;

    void SetUp() override
    {
        f.dialog->showDialog();
        page = f.page ("Workspace");
        // A fatal failure here keeps the test bodies from running with a null page.
        ASSERT_NE (page, nullptr);
    }

    juce::TextEditor* box (const char* name) { return page->findWidgetAs<juce::TextEditor> (name); }
};
} // namespace

TEST_F (WorkspacePage, BrowseStoresTheChosenFolderAtOnceAndOnlyTheLibraryReloads)
{
    // The row that reloads the library must stay last. Its operation remains active once queued,
    // so a later row that expects no reload would fail.
    const struct { const char* button; const char* box; juce::String* setting; const char* title; bool reloads; } cases[] = {
        { "snapshotsBrowse", "snapshotEditBox", &f.settings.snapshotsDir,
          "Please choose the directory where Snapshots will be stored.", false },
        { "templatesBrowse", "templatesEditBox", &f.settings.templatesDir,
          "Please choose the directory where Template Library entries will be stored.", false },
        { "blockLibBrowse", "blockLibEditBox", &f.settings.blocksDefsDir,
          "Please choose the directory where Library entries will be stored.", true },
    };
    for (const auto& c : cases)
    {
        // Copied before the click overwrites the setting, to check below that the chooser started
        // in the previous folder.
        const auto before = *c.setting;
        // Not even created: a chosen folder is stored without any test.
        const auto chosen = temp.folder.getChildFile (c.button);
        chooser.queueResult ({ chosen });
        prefstest::clickPainted (page->findWidget (c.button));

        EXPECT_EQ (*c.setting, chosen.getFullPathName()) << c.button;
        EXPECT_EQ (box (c.box)->getText(), chosen.getFullPathName());
        const auto request = chooser.requests().back();
        EXPECT_EQ (request.title, c.title);
        EXPECT_EQ (request.mode, platform::FileChooserService::Mode::chooseFolder);
        EXPECT_EQ (request.initial.getFullPathName(), juce::File (before).getFullPathName());
        EXPECT_EQ (f.deviceManager->opLibraryLoad.isActive(), c.reloads) << c.button;
    }
    // One entry after three choices: only the library folder queued anything.
    EXPECT_EQ (f.deviceManager->getQueueLength(), 1);
}

TEST_F (WorkspacePage, ACancelledChooserChangesNothing)
{
    const auto before = f.settings.blocksDefsDir;
    // An empty result list stands for a cancelled chooser.
    chooser.queueResult ({});
    prefstest::clickPainted (page->findWidget ("blockLibBrowse"));
    EXPECT_EQ (chooser.requests().size(), 1u);
    EXPECT_EQ (f.settings.blocksDefsDir, before);
    EXPECT_EQ (f.deviceManager->getQueueLength(), 0);
}

TEST_F (WorkspacePage, ChoosingTheLibraryFolderAlreadySetReloadsTheLibraryAgain)
{
    const auto same = f.settings.blocksDefsDir;
    chooser.queueResult ({ juce::File (same) });
    prefstest::clickPainted (page->findWidget ("blockLibBrowse"));
    // Compared as files and not as text, so only the folder counts and not how its path was
    // written.
    EXPECT_EQ (juce::File (f.settings.blocksDefsDir), juce::File (same));
    EXPECT_TRUE (f.deviceManager->opLibraryLoad.isActive());
}

TEST_F (WorkspacePage, PathBoxesShowTheFoldersAndCannotBeEditedByTyping)
{
    // The settings are held by reference, so the final comparison would also notice a setting
    // changed by the keys.
    const struct { const char* box; const juce::String& setting; } cases[] = {
        { "snapshotEditBox", f.settings.snapshotsDir },
        { "blockLibEditBox", f.settings.blocksDefsDir },
        { "templatesEditBox", f.settings.templatesDir },
        { "settingsEditBox", f.settings.effectDefsDir },
    };
    for (const auto& c : cases)
    {
        auto* editor = box (c.box);
        ASSERT_NE (editor, nullptr) << c.box;
        EXPECT_EQ (editor->getText(), c.setting);
        EXPECT_TRUE (editor->isReadOnly());
        EXPECT_FALSE (editor->isMultiLine());
        // Selects three characters first. In an editable box "z" would replace them and the two
        // delete keys would remove more, so unchanged text proves that all three keys were
        // refused.
        editor->setHighlightedRegion ({ 0, 3 });
        editor->keyPressed (juce::KeyPress ('z', 0, 'z'));
        editor->keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));
        editor->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey));
        EXPECT_EQ (editor->getText(), c.setting) << c.box;
        // The selection survives as well, so the path can still be marked in a read-only box.
        EXPECT_EQ (editor->getHighlightedText(), c.setting.substring (0, 3));
    }
}

TEST_F (WorkspacePage, ShowFolderPassesAHostileNameToTheOpenerAndRunsNothing)
{
    const testsupport::RecordingOpener opener { temp.folder };

    const auto previousFolder = juce::File::getCurrentWorkingDirectory();
    // A shell that ran one of the names below would create its file relative to the working
    // folder, so that folder is moved to where the test looks for the files.
    temp.folder.setAsCurrentWorkingDirectory();

    const juce::String names[] = { "$(touch x)", "`touch y`", "a; touch z" };
    juce::StringArray expected;
    for (const auto& name : names)
    {
        const auto hostile = temp.folder.getChildFile ("settings").getChildFile (name);
        ASSERT_TRUE (hostile.createDirectory());
        f.settings.effectDefsDir = hostile.getFullPathName();
        expected.add (hostile.getFullPathName());
        prefstest::clickPainted (page->findWidget ("settingsShow"));
        // Waits for a running total of 1, 2 and then 3 opens, because an open may be recorded
        // after the click has returned.
        ASSERT_TRUE (opener.waitForOpens ((size_t) expected.size())) << name;
    }
    EXPECT_EQ (opener.arguments(), expected);
    // Looks in the working folder and in the parent of the named folders, the two likely places
    // for a file made by a command.
    for (const char* marker : { "x", "y", "z" })
    {
        EXPECT_FALSE (temp.folder.getChildFile (marker).exists()) << marker;
        EXPECT_FALSE (temp.folder.getChildFile ("settings").getChildFile (marker).exists()) << marker;
    }

    // A folder that does not exist opens nothing: the next open is the
    // folder shown after it.
    f.settings.effectDefsDir = temp.folder.getChildFile ("gone").getFullPathName();
    // That nothing opens cannot be waited for. A second, valid folder is shown afterwards, and the
    // fourth recorded argument must be that one.
    prefstest::clickPainted (page->findWidget ("settingsShow"));
    f.settings.effectDefsDir = expected[0];
    prefstest::clickPainted (page->findWidget ("settingsShow"));
    expected.add (expected[0]);
    ASSERT_TRUE (opener.waitForOpens ((size_t) expected.size()));
    EXPECT_EQ (opener.arguments(), expected);

    previousFolder.setAsCurrentWorkingDirectory();
}

TEST_F (WorkspacePage, TheOperationsTheDialogWatchesDisableTheButtons)
{
    // Both deliveries go to the same page, so the second half also proves that disabled buttons
    // come back.
    f.deliver (9);
    for (const auto* name : { "snapshotsBrowse", "blockLibBrowse", "templatesBrowse", "settingsShow" })
        EXPECT_FALSE (page->findWidget (name)->isEnabled()) << name;
    f.deliver (10);
    for (const auto* name : { "snapshotsBrowse", "blockLibBrowse", "templatesBrowse", "settingsShow" })
        EXPECT_TRUE (page->findWidget (name)->isEnabled()) << name;
}

TEST (PreferencesWorkspace, WithoutTheLibraryBrowseButtonTheLibraryFolderCannotBeChanged)
{
    // Uses its own fixture because the skin must be changed before the dialog is shown, and
    // WorkspacePage shows it in SetUp().
    DialogFixture f;
    auto* section = f.ourSkin.skin.getSkinXml()->getChildByName ("PreferencesWorkspace");
    for (auto* widget : section->getChildWithTagNameIterator ("Widget"))
        if (widget->getStringAttribute ("name") == "blockLibBrowse")
        {
            // The element is deleted here, so the loop must end at once: going on would step from
            // a deleted element.
            section->removeChildElement (widget, true);
            break;
        }
    f.dialog->showDialog();
    EXPECT_EQ (f.page ("Workspace")->findWidget ("blockLibBrowse"), nullptr);
    EXPECT_NE (f.page ("Workspace")->findWidget ("blockLibEditBox"), nullptr);
}
