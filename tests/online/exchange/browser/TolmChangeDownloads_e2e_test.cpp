/*
 * Follows a result from the table to where it ends up: sent to the unit or written to disk. Each
 * test selects a row, starts an audition or a save, and checks the server's request log, the
 * recorded deliveries, or the file, alerts and remembered folder. An audition locks the controls
 * until setControlsEnabled is called, so a test that goes on afterwards unlocks them itself.
 */
#include "BrowserFixture.h"

namespace
{
using namespace browsertest;

class BrowserDownloads : public Browser
{
protected:
    void SetUp() override
    {
        Browser::SetUp();
        preset = exchangefiles::presetSyx ("Exchange Lead");
        // presetSyx returns an empty block when it fails, and comparing sizes or bytes with an
        // empty block would prove nothing.
        ASSERT_GT (preset.getSize(), 0u);
        // Every row of the staged page has a file with the same bytes, so it is the request path,
        // not the content, that tells which row was fetched.
        for (int i = 0; i < 15; ++i)
            server.putFile ("presets/f" + juce::String (i) + ".syx", preset);
        // The only cab served, so a cab test has to select row 2.
        server.putFile ("cabs/f2.syx", exchangefiles::cabSyx ("Exchange Cab"));
    }

    // Counts whole log lines, so the path needs its leading slash, although putFile takes its path
    // without one. A path that was not asked for gives 0.
    int downloadsOf (const juce::String& path) const
    {
        return server.requests().indexOf ("main GET " + path) < 0 ? 0 : [&]
        {
            int n = 0;
            for (const auto& line : server.requests())
                n += line == "main GET " + path ? 1 : 0;
            return n;
        }();
    }

    juce::MemoryBlock preset;
};

TEST_F (BrowserDownloads, ADoubleClickAuditionsWithAutoOffAndLocksTheBrowser)
{
    openForUnit();
    auto* table = browser->getTable (exchangePresets);
    // Selecting alone only fills the pane: with Auto off nothing is delivered.
    table->selectRow (1);
    ASSERT_TRUE (drain());
    EXPECT_TRUE (browser->deliveries.empty());
    // Called on the model directly; row 1 is the result whose file is f1.syx.
    table->getTableModel()->cellDoubleClicked (1, 2, pressOn (*table));
    ASSERT_TRUE (drain());
    ASSERT_EQ (browser->deliveries.size(), 1u);
    EXPECT_FALSE (browser->deliveries[0].cab);
    EXPECT_TRUE (browser->deliveries[0].audition);
    EXPECT_EQ (browser->deliveries[0].bytes, preset.getSize());
    EXPECT_EQ (downloadsOf ("/presets/f1.syx"), 1);
    // Locked until the unit has it: the buttons, the tables, the header overlay.
    EXPECT_FALSE (paneWidget ("btnAudition")->isEnabled());
    EXPECT_FALSE (widget ("btnSearch")->isEnabled());
    EXPECT_FALSE (table->isEnabled());
    EXPECT_TRUE (widget ("labelTableListBoxHeaderOverlay")->isVisible());
    // Closing stays possible during the lock.
    EXPECT_TRUE (widget ("closeSmallX")->isEnabled());
    // Plays the part of the owner reporting that the unit has the preset.
    browser->setControlsEnabled (true);
    EXPECT_FALSE (widget ("labelTableListBoxHeaderOverlay")->isVisible());
    EXPECT_TRUE (table->isEnabled());
}

TEST_F (BrowserDownloads, WithAutoOnAClickAuditionsOnceAndTheRefreshAfterItsDownloadDoesNot)
{
    openForUnit();
    // Set without a notification, so ticking the box starts nothing by itself.
    browser->getDetails()->getAutoAuditionCheckbox()->setToggleState (true, juce::dontSendNotification);
    auto* table = browser->getTable (exchangePresets);
    const int searchesBefore = searches().size();
    // The click as the row takes it: the press selects, the release tells the cell.
    auto* rowComponent = table->getComponentForRowNumber (1);
    ASSERT_NE (rowComponent, nullptr);
    rowComponent->mouseDown (pressOn (*rowComponent));
    rowComponent->mouseUp (pressOn (*rowComponent));
    ASSERT_TRUE (drain());
    // The press, the release and the refresh each touch the row, yet together they may give just
    // one delivery.
    ASSERT_EQ (browser->deliveries.size(), 1u);
    EXPECT_EQ (downloadsOf ("/presets/f1.syx"), 1);
    // The refresh that shows the new count was made and told, and skipped.
    EXPECT_EQ (searches().size(), searchesBefore + 1);
    // The flag is used up by the refresh. Left set, it would swallow the user's next audition.
    EXPECT_FALSE (browser->getSkipNextAudition());
}

TEST_F (BrowserDownloads, TheCabsTabAuditionsOnTheChosenScratchpadAndSavesToTheUnitOnTheFirst)
{
    openForUnit();
    browser->switchTab (1);
    browser->getTable (exchangeCabs)->selectRow (2);
    ASSERT_TRUE (drain());
    // Id 3 is the third scratchpad, delivered as the zero-based 2.
    browser->getDetails()->showMenu = [] (juce::PopupMenu, juce::Component&) { return 3; };
    click (paneWidget<juce::Button> ("btnAuditionTo"));
    click (paneWidget<juce::Button> ("btnAudition"));
    ASSERT_EQ (browser->deliveries.size(), 1u);
    EXPECT_TRUE (browser->deliveries[0].cab && browser->deliveries[0].audition);
    EXPECT_EQ (browser->deliveries[0].scratchpad, 2);
    // The audition has locked the pane, so the save button needs unlocking before its click.
    browser->setControlsEnabled (true);
    click (paneWidget<juce::Button> ("btnSaveToDevice"));
    ASSERT_EQ (browser->deliveries.size(), 2u);
    EXPECT_FALSE (browser->deliveries[1].audition);
    // Saving passes 0 even though the third scratchpad is still chosen for auditions.
    EXPECT_EQ (browser->deliveries[1].scratchpad, 0);
    // A save, unlike an audition, leaves the controls enabled.
    EXPECT_TRUE (paneWidget ("btnAudition")->isEnabled());
}

TEST_F (BrowserDownloads, SavingToDiskAddsTheExtensionOnlyWhenMissingAndRemembersTheFolder)
{
    openForUnit();
    browser->getTable (exchangePresets)->selectRow (0);
    ASSERT_TRUE (drain());
    const auto folder = temp.folder.getChildFile ("saved");
    ASSERT_TRUE (folder.createDirectory());
    // The extension is compared without regard to case: "name.SYX" is kept as chosen, while "name"
    // becomes "name.syx".
    const struct { const char* chosen; const char* written; } cases[] = {
        { "name.SYX", "name.SYX" }, { "name", "name.syx" }, { "lead.syx", "lead.syx" },
    };
    for (const auto& c : cases)
    {
        // Each save moves the remembered folder to "saved". Setting it back gives every case the
        // same start, and the last request the initial folder checked below.
        settings.mruDirectory = temp.folder.getFullPathName() + "/";
        chooser.queueResult ({ folder.getChildFile (c.chosen) });
        click (paneWidget<juce::Button> ("btnSaveToDisk"));
        const auto written = folder.getChildFile (c.written);
        ASSERT_TRUE (written.existsAsFile()) << c.chosen;
        juce::MemoryBlock bytes;
        written.loadFileAsData (bytes);
        EXPECT_EQ (bytes, preset) << c.chosen;
        EXPECT_EQ (settings.mruDirectory, folder.getFullPathName() + "/") << c.chosen;
        // Where file names ignore case, "name.SYX" left behind would pass for the "name.syx" of
        // the next case.
        written.deleteFile();
    }
    const auto request = chooser.requests().back();
    EXPECT_EQ (request.title, "Save Preset to Disk");
    EXPECT_EQ (request.patterns, "*.syx");
    EXPECT_EQ (request.mode, platform::FileChooserService::Mode::saveFile);
    EXPECT_EQ (request.initial, temp.folder.getChildFile ("f0.syx"));
    EXPECT_TRUE (alerts.shown().empty());
}

TEST_F (BrowserDownloads, AWriteErrorIsToldAndLeavesTheRememberedFolder)
{
    openForUnit();
    browser->getTable (exchangePresets)->selectRow (0);
    ASSERT_TRUE (drain());
    // A folder nobody may write into, even a test run with every right: a
    // file stands where the folder would be.
    const auto locked = temp.folder.getChildFile ("locked");
    ASSERT_TRUE (locked.replaceWithText ("not a folder"));
    // Noted before the save, since a failed write has to leave it as it was.
    const auto before = settings.mruDirectory;
    chooser.queueResult ({ locked.getChildFile ("name.syx") });
    click (paneWidget<juce::Button> ("btnSaveToDisk"));
    const auto shown = alerts.shown();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].icon, platform::AlertService::Icon::warning);
    EXPECT_EQ (shown[0].title, "Tolm-Change");
    EXPECT_TRUE (shown[0].message.isNotEmpty());
    EXPECT_EQ (settings.mruDirectory, before);
    EXPECT_FALSE (locked.getChildFile ("name.syx").exists());
}

TEST_F (BrowserDownloads, TheSuggestedNameIsTheServersLastPathPartInTheRememberedFolder)
{
    // Both kinds of slash separate parts, and characters not fit for a file name are dropped:
    // "a/b:c?.syx" gives "b:c?.syx" and then "bc.syx". From ".." nothing is left, so the folder
    // itself is suggested.
    const struct { const char* server; const char* suggested; } cases[] = {
        { "../../x.syx", "x.syx" }, { "..\\..\\y.syx", "y.syx" }, { "a/b:c?.syx", "bc.syx" }, { "..", "" },
    };
    for (const auto& c : cases)
    {
        // An empty result is a dismissed chooser: the request is recorded and no file is written.
        chooser.queueResult ({});
        browser->savePresetToDisk (preset, c.server);
        const auto request = chooser.requests().back();
        const auto expected = juce::String (c.suggested).isEmpty() ? temp.folder : temp.folder.getChildFile (c.suggested);
        EXPECT_EQ (request.initial, expected) << c.server;
        // Holds whatever the table above expects: a server's name must not lead out of the
        // remembered folder.
        EXPECT_TRUE (request.initial.isAChildOf (temp.folder) || request.initial == temp.folder) << c.server;
    }
}
} // namespace
