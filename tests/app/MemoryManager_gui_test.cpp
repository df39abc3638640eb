// The memory manager as start-up installs it in the main window, against the
// simulated unit on a pty on a manual clock: commands 1302 and 1303 through
// the command target, the tick, the device manager's polling, the refresh
// the manager asks for, the content's dialog guard and a lost connection;
// and, with the grid, the effect editor and the control strip, what the main
// window shows after the manager's SAVE. Alerts are answered by the test;
// everything else is the program's own path.
#include "AppWindowSim.h"
#include "MainWindowSim.h"

#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "app/MemoryManagerPanels.h"
#include "app/commands/CommandHandlerChain.h"
#include "app/commands/MainContentCommandContext.h"
#include "app/commands/TrevCommandTarget.h"
#include "app/preferences/MainWindowPreferences.h"
#include "app/preferences/PreferencesDialog.h"
#include "controls/TQ5ControlManager.h"
#include "device/link/messages/BulkTransfer.h"
#include "device/state/manager/DeviceStatus.h"
#include "device/state/threads/DeviceManagerThread.h"
#include "editor/EffectEditorContent.h"
#include "editor/strip/ControlUnitContent.h"
#include "grid/unit/GridUnitContent.h"
#include "grid/view/GridViewFixture.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "settings/LanguageFile.h"
#include "settings/LanguageTexts.h"
#include "widgets/list/VyxScrollableListCtrl.h"
#include "manager/browser/BrowserChooserDlg.h"
#include "manager/browser/BrowserListComponent.h"
#include "manager/browser/BrowserTestFiles.h"
#include "model/vocabulary/CommandId.h"
#include "platform/FileChooserService.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"
#include "model/grid/GridRouting.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXRotaryKnob.h"
#include "widgets/VYXWindowSplitter.h"
#include "widgets/list/ScrollableListCell.h"

#include <cmath>
#include <limits>
#include <set>

using windowtest::WindowSim;

namespace
{
// Counted together with a first argument of 0x01 in the unit's request log, this is the request by
// which the tests see the polling thread at work.
constexpr int statusRequest = 46;

// Wires the real command target, its handlers, the command context and the panels around the
// window that WindowSim builds. The target is given raw pointers to the chain and the context, so
// both must exist while it holds them; SetUp builds from the target outward, and TearDown detaches
// them before it destroys them.
struct MemoryManagerSim : WindowSim
{
    void SetUp() override
    {
        // The base SetUp reads this pointer, so it has to be set before the call. The definitions
        // live in this fixture and are destroyed before the base class's members, so whatever uses
        // them must have stopped by the end of TearDown.
        effectManager = &effects;
        WindowSim::SetUp();
        // Preset 37 is chosen before the window exists, so the first connection already finds it.
        // connectAndReadNames waits for this number, and the presets tab is expected to open with
        // it selected.
        unit.frontPanelChangePreset (37);
        // Must precede makeWindow: the code below works on the window's real main content, and the
        // fake one stays null in this mode.
        realContent = true;
        makeWindow();
        language.setTables (LanguageTexts::keys, LanguageTexts::defaults);

        TrevCommandTarget::Services ts;
        ts.midi = &midi;
        ts.deviceManager = manager.get();
        ts.settings = settings.get();
        ts.effectManager = &effects;
        ts.commandManager = &commands;
        ts.languageFile = &language;
        target = std::make_unique<TrevCommandTarget> (ts);
        auto& skin = gridview::embeddedSkin();
        PreferencesServices ps;
        ps.skin = &skin.skin;
        ps.settings = settings.get();
        ps.deviceManager = manager.get();
        ps.midi = &midi;
        preferences = std::make_unique<MainWindowPreferences> (*window, ps, target.get());
        managerCommands = std::make_unique<MemoryManagerCommands> (*window->getMainContent(), *target);
        // The chain gets plain pointers to objects the fixture owns, the preferences' handlers
        // first and the manager's commands second. Both must outlive the chain.
        chain = std::make_unique<CommandHandlerChain> (
            std::vector<TrevCommandHandlers*> { &preferences->getHandlers(), managerCommands.get() });
        target->setHandlers (chain.get());
        contentCommands = std::make_unique<MainContentCommandContext> (*window->getMainContent());
        target->setContent (contentCommands.get());

        PanelContext m;
        m.deviceManager = manager.get();
        m.midi = &midi;
        m.effects = &effects;
        m.layouts = &layouts;
        m.skin = &skin.skin;
        m.imageDepot = &skin.depot;
        m.settings = settings.get();
        m.language = &language;
        // The context carries no command target, so it is added to the services afterwards, before
        // installMainPanels hands them to the panels. Until that call has run, managerPanel has no
        // manager to find.
        auto services = MainPanelServices::from (m);
        services.commandTarget = target.get();
        installMainPanels (*window, services);
        // The content made without the application hears no device manager: the manager does.
        if (auto* mm = managerPanel())
            manager->addChangeListener (mm);
    }

    void TearDown() override
    {
        // managerPanel searches the window's content, so the listener is removed while the window
        // still stands.
        if (auto* mm = managerPanel())
            manager->removeChangeListener (mm);
        // The target lets go of both raw pointers before their objects are reset. The chain then
        // goes before the handlers it points to, and the target goes last because the preferences
        // and the manager's commands were built on it.
        target->setHandlers (nullptr);
        target->setContent (nullptr);
        // What listens to the device manager goes before it does.
        contentCommands.reset();
        chain.reset();
        managerCommands.reset();
        preferences.reset();
        target.reset();
        WindowSim::TearDown();
    }

    MemoryManagerPanel* managerPanel() const { return findMemoryManager (*window->getMainContent()); }
    VyxScrollableListCtrl& list() const { return *managerPanel()->getDeviceList(); }

    bool pollingPaused()
    {
        // The flags are shared with the polling thread, hence the lock. True needs both polls
        // paused, so a false result says that at least one of them may run, not that both do.
        auto& area = threads->getPollingThread()->getPublishArea();
        const juce::ScopedLock sl (area.publishLock);
        return area.statusPollingPaused && area.blockPollingPaused;
    }

    /** Connects and reads the preset names as start-up does. */
    void connectAndReadNames()
    {
        ASSERT_TRUE (connectAndInitialise());
        ASSERT_TRUE (manager->queueRefreshPresetNames());
        // An empty queue alone does not say that the last operation has ended, so both are asked.
        ASSERT_TRUE (tickUntil ([&] { return manager->getQueueLength() == 0 && ! manager->isOperationRunning(); }));
        // n starts at -1 so that an unfilled number cannot pass for a preset. Having the names
        // does not mean that the manager knows the current preset yet, and the tests rely on 37
        // when they open the tab.
        ASSERT_TRUE (tickUntil ([&] { int n = -1; return manager->getCurrentPresetNumber (n) && n == 37; }));
    }

    TQ5EffectManager effects;
    TQ5EffectLayoutManager layouts;
    LanguageFile language { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tq5-no-language") };
    std::unique_ptr<TrevCommandTarget> target;
    std::unique_ptr<MainWindowPreferences> preferences;
    std::unique_ptr<MemoryManagerCommands> managerCommands;
    std::unique_ptr<CommandHandlerChain> chain;
    std::unique_ptr<MainContentCommandContext> contentCommands;
};
} // namespace

// The polling has to be off for as long as the panel is open, across the tab change too, and must
// be released by the close. One panel object serves both 1302 and 1303, so mm stays valid
// throughout.
TEST_F (MemoryManagerSim, Command1302OpensThePresetsTabWithThePollingOffAndSaysOnceWhatItDoes)
{
    connectAndReadNames();
    ASSERT_NE (managerPanel(), nullptr);
    EXPECT_FALSE (managerPanel()->isVisible());
    EXPECT_FALSE (pollingPaused());

    ASSERT_TRUE (target->invoke (1302));
    auto& mm = *managerPanel();
    ASSERT_TRUE (mm.isVisible());
    EXPECT_EQ (mm.getCurrentTab(), presetsTab);
    // 512 filled cells show that the complete name list was used; in the next test a cached list
    // of 500 fills 500.
    EXPECT_EQ (list().getNumFilledCells(), 512);
    ASSERT_NE (list().getFirstSelectedCell(), nullptr);
    EXPECT_EQ (list().getFirstSelectedCell()->getItemId(), 37);
    EXPECT_TRUE (pollingPaused());
    auto shown = alertsTitled ("Manage Presets");
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].icon, platform::AlertService::Icon::none);
    EXPECT_TRUE (shown[0].message.contains ("Making backups with Vantrel-Bot is recommended"));

    // A round the polling thread had begun before the pause may still send
    // its one status request; no round follows it while the manager is open.
    unit.clearRequestLog();
    // The log is not cleared between the two calls, so the counts are cumulative: if the first
    // pass leaves 1, the second must still read 1, and if it leaves 0, still 0.
    ASSERT_TRUE (pollsDueAndLookedAt());
    const int begunBeforeThePause = unit.countRequests (0x01, statusRequest);
    EXPECT_LE (begunBeforeThePause, 1);
    ASSERT_TRUE (pollsDueAndLookedAt());
    EXPECT_EQ (unit.countRequests (0x01, statusRequest), begunBeforeThePause);

    ASSERT_TRUE (target->invoke (1303));
    EXPECT_EQ (mm.getCurrentTab(), userCabsTab);
    EXPECT_EQ (mm.getTitle(), "Manage Cabs");
    // Changing the tab shows no notice under the new title and adds no second one under the old,
    // whose count stays at 1.
    EXPECT_EQ (alertsTitled ("Manage Cabs").size(), 0u);
    EXPECT_EQ (alertsTitled ("Manage Presets").size(), 1u);

    // 2537 and 1315 need a unit with those memories: this one keeps the manager where it is.
    EXPECT_TRUE (target->invoke (2537));
    EXPECT_EQ (mm.getCurrentTab(), userCabsTab);

    // No slot was changed, so the content's guard has no question to ask and the close goes
    // through with true.
    EXPECT_TRUE (window->getMainContent()->closeDialogs (true, true));
    EXPECT_FALSE (mm.isVisible());
    EXPECT_FALSE (pollingPaused());
    EXPECT_TRUE (tickUntil ([&] { return unit.countRequests (0x01, statusRequest) > 0; }));
}

TEST_F (MemoryManagerSim, AShortNameListIsReadAgainAndTheTabReopensWithEveryName)
{
    connectAndReadNames();
    juce::StringArray names;
    // Twelve names fewer than the 512 the unit gives. The manager opens at once from this short
    // list and stays usable, while managerReopenTab holds the tab to open again: 1 for the presets
    // here, 2 for the user cabs in the refresh test, 0 when nothing waits.
    for (int i = 0; i < 500; ++i)
        names.add ("Cached " + juce::String (i));
    manager->setCachedPresetNames (names);

    ASSERT_TRUE (target->invoke (1302));
    EXPECT_EQ (list().getNumFilledCells(), 500);
    EXPECT_TRUE (list().isEnabled());
    EXPECT_EQ (target->managerReopenTab, 1);
    // The refresh ends with event 20, which opens the tab again from the new names.
    ASSERT_TRUE (tickUntil ([&] { return list().getNumFilledCells() == 512; }));
    EXPECT_TRUE (managerPanel()->isVisible());
    EXPECT_EQ (target->managerReopenTab, 0);
    EXPECT_TRUE (managerPanel()->closeManager());
}

TEST_F (MemoryManagerSim, PreferencesStayClosedWhileTheManagerKeepsItsChanges)
{
    connectAndReadNames();
    ASSERT_TRUE (target->invoke (1302));
    auto& mm = *managerPanel();
    // This rename is the unsaved change that makes the guard ask before another dialog may take
    // the manager's place.
    ASSERT_TRUE (mm.getTabState (presetsTab).slots.setName (3, "Kept", true));
    // Opening the manager has already shown a notice with the same title. Clearing it lets the
    // count of 1 below stand for the question alone.
    alerts.clear();
    alerts.queueAnswer (1);   // Cancel: stay
    // The result of invoke is not checked; whether the preferences opened is read from the two
    // panels. After Cancel the manager is still up and slot 3 still holds its change.
    target->invoke (1400);
    ASSERT_EQ (alertsTitled ("Manage Presets").size(), 1u);
    EXPECT_EQ (alertsTitled ("Manage Presets")[0].message, "Warning: your unsaved changes will be discarded.\n\nDo you want to close?");
    EXPECT_TRUE (mm.isVisible());
    auto* prefs = window->getMainContent()->getPanel (MainContentComponent::Slot::preferences);
    ASSERT_NE (prefs, nullptr);
    EXPECT_FALSE (prefs->isVisible());
    EXPECT_EQ (mm.getTabState (presetsTab).slots.firstChangedIndex(), 3);

    // The second round starts from the state that Cancel left: the same change and the same
    // question, with the other answer.
    alerts.queueAnswer (0);   // OK: discard and go on
    target->invoke (1400);
    EXPECT_FALSE (mm.isVisible());
    EXPECT_TRUE (prefs->isVisible());
}

TEST_F (MemoryManagerSim, ALostConnectionClosesTheManagerAndSaysOnceThatChangesWereDropped)
{
    connectAndReadNames();
    ASSERT_TRUE (target->invoke (1302));
    auto& mm = *managerPanel();
    ASSERT_TRUE (mm.getTabState (presetsTab).slots.setName (3, "Dropped", true));
    alerts.clear();
    // Closing the ports takes away this side of the link and stopping the server takes away the
    // unit's side, so the window's later attempts find nothing to connect to and the disconnected
    // state lasts to the end of the test.
    midi.closePorts();
    server.stop();
    // However late a loaded machine lets the loss be seen; said once even
    // a few ticks after.
    EXPECT_TRUE (tickUntil ([&] { return ! mm.isVisible(); }));
    // Two more tries at the ports: the window has been through its
    // disconnected ticks twice, each of which could have said it again.
    const int attempts = window->getPortOpenAttempts();
    ASSERT_TRUE (tickUntil ([&] { return window->getPortOpenAttempts() >= attempts + 2; }));
    EXPECT_FALSE (mm.isVisible());
    // The pause must not outlast the manager, even when the lost connection closed it instead of
    // the user.
    EXPECT_FALSE (pollingPaused());
    const auto shown = alertsTitled ("Manage Presets");
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].message, "The unit was disconnected. Your unsaved changes were discarded.");
}

//==============================================================================
// The Browser menu's commands, run through the command target as the menus
// and keys run them; the browser filled by "Open Folder..." and its scan.
namespace
{
// Adds a registered command target, scripted folder choices and a scratch folder to the manager
// fixture. Its helpers build on one another: openManager first, then CMD_BROWSER_OPEN_FOLDER to
// show the scan dialog, then scanFolder, which requires that dialog to be visible.
struct BrowserCommandsSim : MemoryManagerSim
{
    void SetUp() override
    {
        MemoryManagerSim::SetUp();
        // As the application does once its target exists: menus ask it for their states.
        commands.setFirstCommandTarget (target.get());
    }

    void TearDown() override
    {
        // The command manager keeps a raw pointer and is a member of WindowSim, so it outlives the
        // target that the next line destroys.
        commands.setFirstCommandTarget (nullptr);
        MemoryManagerSim::TearDown();
    }

    BrowserListComponent& browser() const { return *dynamic_cast<BrowserListComponent*> (managerPanel()->getBrowserPane()); }
    BrowserChooserDlg& scanDialog() const
    {
        return *dynamic_cast<BrowserChooserDlg*> (window->getMainContent()->getPanel (MainContentComponent::Slot::chooseFolder));
    }

    /** Opens the manager as the menu does and lets the name read it may start
        end (the target takes the commands again once the unit is idle). */
    void openManager (int command)
    {
        ASSERT_TRUE (target->invoke (command));
        // Select All serves as a probe: it is disabled while the manager is hidden, so its being
        // enabled shows that the target takes browser commands again. A pending reopen has to be
        // over too, or the tab would be filled anew in the middle of a test.
        ASSERT_TRUE (tickUntil ([&] { return manager->getQueueLength() == 0 && ! manager->isOperationRunning()
                                             && target->managerReopenTab == 0 && managerPanel()->isVisible()
                                             && enabled (CMD_BROWSER_SELECT_ALL); }));
    }

    juce::ApplicationCommandInfo info (int id)
    {
        // The info starts with its flags at 0, so a command about which the target writes nothing
        // reads as enabled and unticked.
        juce::ApplicationCommandInfo result (id);
        target->getCommandInfo (id, result);
        return result;
    }
    bool enabled (int id) { return (info (id).flags & juce::ApplicationCommandInfo::isDisabled) == 0; }
    /** The item of the command in the Browser menu as the manager would show it now. */
    std::pair<bool, bool> browserMenuState (int id) const
    {
        // The menu is built afresh for each call, so the returned pair, enabled then ticked, is
        // current. The search also goes into submenus.
        const auto menu = managerPanel()->buildBrowserMenu();
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (it.getItem().itemID == id)
                return { it.getItem().isEnabled, it.getItem().isTicked };
        // A missing item is recorded as a failure without stopping the test, and the pair (false,
        // false) lets the caller go on.
        ADD_FAILURE() << id << " is not in the Browser menu";
        return {};
    }
    bool ticked (int id) { return (info (id).flags & juce::ApplicationCommandInfo::isTicked) != 0; }

    /** The scan dialog that opened takes the folder the chooser answers and OK hands its items over. */
    void scanFolder (const juce::File& folder, int expected)
    {
        auto& dialog = scanDialog();
        ASSERT_TRUE (dialog.isVisible());
        // The folder is queued before chooseFolder, which takes it as the user's choice. The scan
        // goes on while the message loop is pumped, so its end is awaited together with the exact
        // number found; a wrong number shows as a wait that runs out.
        files.queueResult ({ folder });
        dialog.chooseFolder();
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return ! dialog.isScanning() && dialog.getFoundItemCount() == expected; }, 20000));
        dialog.okPressed();
        // The items reach the browser through the message loop, hence a second wait. It accepts
        // more than expected, so a caller that needs an exact count checks it itself.
        ASSERT_TRUE (testsupport::pumpUntil ([&] { return browser().getItemCount (false) >= expected; }, 20000));
    }

    void writeIrs (const juce::File& folder, const juce::StringArray& names)
    {
        folder.createDirectory();
        for (const auto& name : names)
            ASSERT_TRUE (folder.getChildFile (name + ".ir").replaceWithData (browsertest::irFile (70, false).getData(), 70));
    }

    platform::ScriptedFileChooserService files;
    testsupport::TempFolder scratch { "tq5-browser-commands" };
};
} // namespace

TEST_F (BrowserCommandsSim, OpenFolderStartsNoScanAndTheSortTickLastsWhileTheCountStays)
{
    connectAndReadNames();
    openManager (1303);
    ASSERT_TRUE (managerPanel()->isVisible());
    auto& dialog = scanDialog();
    EXPECT_FALSE (dialog.isVisible());

    // The command shows the dialog and leaves it idle: no scan, no items, and replacing rather
    // than appending. Scanning begins when scanFolder chooses a folder.
    ASSERT_TRUE (target->invoke (CMD_BROWSER_OPEN_FOLDER));
    EXPECT_TRUE (dialog.isVisible());
    EXPECT_FALSE (dialog.isScanning());
    EXPECT_FALSE (dialog.isAppend());
    EXPECT_EQ (dialog.getFoundItemCount(), 0);
    writeIrs (scratch.folder.getChildFile ("irs"), { "B", "A" });
    scanFolder (scratch.folder.getChildFile ("irs"), 2);
    ASSERT_EQ (browser().getItemCount (false), 2);

    EXPECT_FALSE (ticked (CMD_BROWSER_SORT_BY_DATE));
    // Sorting by date ticks that command and leaves the alphabetical one unticked, although both
    // stay enabled in the menu.
    ASSERT_TRUE (target->invoke (CMD_BROWSER_SORT_BY_DATE));
    EXPECT_TRUE (ticked (CMD_BROWSER_SORT_BY_DATE));
    EXPECT_FALSE (ticked (CMD_BROWSER_SORT_ALPHABETICALLY));
    // The Browser menu shows the same states.
    EXPECT_EQ (browserMenuState (CMD_BROWSER_SORT_BY_DATE), std::make_pair (true, true));
    EXPECT_EQ (browserMenuState (CMD_BROWSER_SORT_ALPHABETICALLY), std::make_pair (true, false));
    EXPECT_EQ (browserMenuState (CMD_BROWSER_SAVE_BANK_AS), std::make_pair (false, false));

    // One more file, added with Shift: the items keep their order but the tick goes.
    writeIrs (scratch.folder.getChildFile ("more"), { "C" });
    // The drop starts this scan by itself, so no folder is queued. The dialog counts its own
    // finds, 1, while the browser ends with 2 + 1 = 3; the tick held for the list of two and is
    // gone.
    browser().handleDroppedFiles ({ scratch.folder.getChildFile ("more").getChildFile ("C.ir").getFullPathName() }, true);
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return ! dialog.isScanning() && dialog.getFoundItemCount() == 1; }, 20000));
    dialog.okPressed();
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return browser().getItemCount (false) == 3; }, 20000));
    EXPECT_FALSE (ticked (CMD_BROWSER_SORT_BY_DATE));
}

TEST_F (BrowserCommandsSim, SelectionCommandsAndTheirRulesFollowTheBrowsersSelection)
{
    connectAndReadNames();
    openManager (1303);
    ASSERT_TRUE (target->invoke (CMD_BROWSER_OPEN_FOLDER));
    writeIrs (scratch.folder, { "One", "Two", "Three" });
    scanFolder (scratch.folder, 3);
    auto& list = *browser().getListCtrl();

    // selected is the number of filled cells expected to be selected; -1 asks instead that the
    // selected cells equal the list's cells, filled or not. Order matters: the inverse starts from
    // nothing selected and so yields the 3 scanned items, and the second Select None clears them
    // for the last case.
    struct Case { int command; int selected; bool showInFolder, saveAs, mark; };
    const Case cases[] = {
        { CMD_BROWSER_SELECT_NONE, 0, false, false, false },
        { CMD_BROWSER_SELECT_INVERSE, 3, false, true, true },
        { CMD_BROWSER_SELECT_NONE, 0, false, false, false },
        { CMD_BROWSER_SELECT_ALL, -1, false, true, true },
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE (target->invoke (c.command)) << c.command;
        int filledSelected = 0;
        for (int i = 0; i < list.getNumCells(); ++i)
            if (auto* cell = list.getCell (i); cell != nullptr && cell->isSelected())
            {
                // Flipping the selection never selects an empty cell.
                if (c.command == CMD_BROWSER_SELECT_INVERSE)
                {
                    EXPECT_TRUE (cell->isFilled()) << i;
                }
                filledSelected += cell->isFilled() ? 1 : 0;
            }
        if (c.selected >= 0)
            EXPECT_EQ (filledSelected, c.selected) << c.command;
        else
            EXPECT_EQ (list.getNumSelectedCells(), list.getNumCells());
        // With 3 selected, Show in Folder is off while Save As and Mark are on; with nothing
        // selected the three are off. The steps after the loop add the cases of one and two.
        EXPECT_EQ (enabled (CMD_BROWSER_SHOW_IN_FOLDER), c.showInFolder) << c.command;
        EXPECT_EQ (enabled (CMD_BROWSER_SAVE_BANK_AS), c.saveAs) << c.command;
        EXPECT_EQ (enabled (CMD_BROWSER_MARK_FAVORITES), c.mark) << c.command;
    }

    // One selected: Show in Folder and Save As... both on; two: only Save As...
    list.setCellSelected (-1, false, false, false);
    list.setCellSelected (0, true, false, false);
    EXPECT_TRUE (enabled (CMD_BROWSER_SHOW_IN_FOLDER));
    EXPECT_TRUE (enabled (CMD_BROWSER_SAVE_BANK_AS));
    list.setCellSelected (1, true, false, false);
    EXPECT_FALSE (enabled (CMD_BROWSER_SHOW_IN_FOLDER));
    EXPECT_TRUE (enabled (CMD_BROWSER_SAVE_BANK_AS));

    // With the manager hidden none of them acts.
    EXPECT_TRUE (managerPanel()->closeManager());
    // The selection is emptied after the close, so a count other than 0 could come only from the
    // command. The result of invoke is left unchecked; the list tells whether it acted.
    list.setCellSelected (-1, false, false, false);
    target->invoke (CMD_BROWSER_SELECT_ALL);
    EXPECT_EQ (list.getNumSelectedCells(), 0);
    EXPECT_FALSE (enabled (CMD_BROWSER_SELECT_ALL));
}

TEST_F (BrowserCommandsSim, ShowHideRestoresTheWidthAndAStoredZeroShowsAtTheDefault)
{
    connectAndReadNames();
    // The stored 0 is written before the manager opens, since opening reads it: the browser pane
    // then starts with no width.
    settings->browserSplitterPreset = 0.0;
    openManager (1302);
    auto& mm = *managerPanel();
    auto& splitter = *mm.getSplitter();
    auto& pane = *mm.getBrowserPane();
    ASSERT_EQ (pane.getWidth(), 0);
    ASSERT_NEAR (splitter.getDefaultPosition(), 0.28, 1e-9);

    // The splitter lays the panes out once its move has been told.
    const auto widthBecomes = [&] (auto&& done) { return testsupport::pumpUntil ([&] { return done (pane.getWidth()); }, 5000); };
    ASSERT_TRUE (target->invoke (CMD_BROWSER_SHOW_HIDE));
    ASSERT_TRUE (widthBecomes ([] (int w) { return w > 0; }));
    EXPECT_NEAR (splitter.getPosition(), 0.28, 0.005);
    // Kept to check that hiding and showing bring back the same number of pixels: the width goes
    // 0, shownWidth, 0, shownWidth.
    const int shownWidth = pane.getWidth();
    ASSERT_TRUE (target->invoke (CMD_BROWSER_SHOW_HIDE));
    ASSERT_TRUE (widthBecomes ([] (int w) { return w == 0; }));
    ASSERT_TRUE (target->invoke (CMD_BROWSER_SHOW_HIDE));
    ASSERT_TRUE (widthBecomes ([] (int w) { return w > 0; }));
    EXPECT_EQ (pane.getWidth(), shownWidth);

    // Without a default in the skin the first show takes one third.
    EXPECT_TRUE (mm.closeManager());
    settings->browserSplitterPreset = 0.0;
    openManager (1302);
    // The pane may still have its old width right after opening. Waiting for 0 first keeps the w >
    // 0 below from being met by that old width.
    ASSERT_TRUE (widthBecomes ([] (int w) { return w == 0; }));
    // A default of 0 stands for a skin that gives none; the show then falls back to one third,
    // about 0.333, instead of 0.28.
    splitter.setDefaultPosition (0.0);
    ASSERT_TRUE (target->invoke (CMD_BROWSER_SHOW_HIDE));
    ASSERT_TRUE (widthBecomes ([] (int w) { return w > 0; }));
    EXPECT_NEAR (splitter.getPosition(), 1.0 / 3.0, 0.005);

    // Hidden, the manager takes none of them.
    EXPECT_TRUE (mm.closeManager());
    const double position = splitter.getPosition();
    EXPECT_FALSE (target->invoke (CMD_BROWSER_SHOW_HIDE));
    // A move would reach the panes through the message loop, so the loop gets some time before the
    // comparison. The position must not have been written at all, so the doubles are compared
    // exactly.
    testsupport::pumpFor (50);
    EXPECT_EQ (splitter.getPosition(), position);
}

TEST_F (BrowserCommandsSim, ScratchpadsAuditionAndHelpOnEachTab)
{
    connectAndReadNames();
    openManager (1303);
    auto& mm = *managerPanel();
    auto* scratchpad = dynamic_cast<VYXPaintedButton*> (mm.findWidget ("cab_scratchpad"));
    ASSERT_NE (scratchpad, nullptr);

    struct Case { int command; int index; };
    // Command numbers count from 1 and the index from 0: scratchpad 13 gives index 12, and the
    // label adds the 1 back to read " Scratchpad 13", leading space included. The cases take the
    // first, the last and two between.
    const Case cases[] = { { CMD_AUDITION_TO_SCRATCHPAD_3, 2 }, { CMD_AUDITION_TO_SCRATCHPAD_13, 12 },
                           { CMD_AUDITION_TO_SCRATCHPAD_1, 0 }, { CMD_AUDITION_TO_SCRATCHPAD_16, 15 } };
    for (const auto& c : cases)
    {
        ASSERT_TRUE (target->invoke (c.command)) << c.command;
        EXPECT_EQ (mm.getScratchpadIndex(), c.index);
        // The button also has a component name; the qualified call reads the parameter's name,
        // which carries the label.
        EXPECT_EQ (scratchpad->VYXEffectParam::getName(), juce::String::formatted (" Scratchpad %d", c.index + 1));
        EXPECT_TRUE (ticked (c.command));
    }
    // The last case chose 16, so 3 must have lost its tick: choosing one scratchpad releases the
    // one before.
    EXPECT_FALSE (ticked (CMD_AUDITION_TO_SCRATCHPAD_3));

    // Auto-Audition on a cab tab follows the command and its button.
    EXPECT_TRUE (enabled (CMD_BROWSER_AUTO_AUDITION));
    ASSERT_TRUE (target->invoke (CMD_BROWSER_AUTO_AUDITION));
    EXPECT_TRUE (mm.isAutoAuditionOn());
    EXPECT_TRUE (ticked (CMD_BROWSER_AUTO_AUDITION));
    // The same command switches off what it switched on.
    ASSERT_TRUE (target->invoke (CMD_BROWSER_AUTO_AUDITION));
    EXPECT_FALSE (mm.isAutoAuditionOn());

    struct Help { int tab; const char* title; const char* start; };
    const Help helps[] = { { userCabsTab, "Cab Audition Help", "Double clicking a cab" },
                           { presetsTab, "Preset Audition Help", "Double clicking a preset" } };
    for (const auto& h : helps)
    {
        // The first case runs on the cab tab that is already open. The second needs the presets
        // tab, and 1302 is sent before the alerts are cleared, so a notice shown on opening is not
        // counted with the help.
        if (h.tab == presetsTab)
        {
            openManager (1302);
        }
        alerts.clear();
        ASSERT_TRUE (target->invoke (CMD_BROWSER_AUDITION_HELP));
        const auto shown = alertsTitled (h.title);
        ASSERT_EQ (shown.size(), 1u) << h.title;
        EXPECT_EQ (shown[0].icon, platform::AlertService::Icon::info);
        EXPECT_TRUE (shown[0].message.startsWith (h.start)) << shown[0].message;
    }
    EXPECT_EQ (target->getShortName (CMD_BROWSER_AUDITION_HELP), "Audition Help");
}

TEST_F (BrowserCommandsSim, OnTheNamTabOfAUnitWithoutNamModelsAutoAuditionStaysOff)
{
    connectAndReadNames();
    openManager (1302);
    auto& mm = *managerPanel();
    // switchTab goes straight to the tab, because command 2537 leaves the manager where it is on
    // this unit.
    mm.switchTab (namModelsTab);
    ASSERT_EQ (mm.getCurrentTab(), namModelsTab);
    EXPECT_FALSE (mm.canAudition());
    EXPECT_FALSE (enabled (CMD_BROWSER_AUTO_AUDITION));
    // Called directly, setAutoAudition does not pass through the disabled command, so it has to
    // refuse by itself. The state and the button must agree afterwards.
    mm.setAutoAudition (true);
    EXPECT_FALSE (mm.isAutoAuditionOn());
    auto* button = dynamic_cast<juce::Button*> (mm.findWidget ("btnAutoAudition"));
    ASSERT_NE (button, nullptr);
    EXPECT_FALSE (button->getToggleState());

    alerts.clear();
    // Help still answers on this tab, although auditioning is unavailable.
    ASSERT_TRUE (target->invoke (CMD_BROWSER_AUDITION_HELP));
    const auto shown = alertsTitled ("NAM Audition Help");
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_TRUE (shown[0].message.contains ("select \"TEMP\" (the scratchpad)"));
}

TEST_F (MemoryManagerSim, ManagePresetsOverAnEditedPresetAsksAndOnlyOkRevertsAndOpens)
{
    connectAndReadNames();
    unit.frontPanelRenamePreset ("Edited");
    // The rename happens on the unit, while 1302 goes by what the device manager knows, so the
    // test waits until a status has brought the edited state over.
    ASSERT_TRUE (tickUntil ([&] { DeviceStatus s; return manager->getStatus (s) && s.isEdited(); }));
    auto& mm = *managerPanel();

    struct Case { int answer; bool opens; };
    // Cancel comes first because OK reverts the preset and so removes the edited state that both
    // cases need.
    const Case cases[] = { { 1, false }, { 0, true } };
    for (const auto& c : cases)
    {
        alerts.clear();
        alerts.queueAnswer (c.answer);
        const int queuedBefore = manager->getQueueLength();
        ASSERT_TRUE (target->invoke (1302));
        const auto asked = alertsTitled ("Manage Presets");
        // At least 1 and not exactly 1: after OK the manager opens, and its own notice has the
        // same title. The question comes first, so index 0 is read.
        ASSERT_GE (asked.size(), 1u) << c.answer;
        EXPECT_EQ (asked[0].message, "Warning: if you launch Manage Presets your unsaved changes will be discarded.\n\nDo you wish to continue?");
        EXPECT_EQ (mm.isVisible(), c.opens) << c.answer;
        if (! c.opens)
        {
            // Cancel must add nothing to the queue. Two further status polls then leave time for a
            // revert sent all the same to reach the unit before its edited state is read.
            EXPECT_EQ (manager->getQueueLength(), queuedBefore);
            ASSERT_TRUE (tickUntilStatusPolledTwice());
            EXPECT_TRUE (unit.isEdited());
        }
    }
    // OK: the unit's preset is reverted, so it is no longer edited.
    EXPECT_TRUE (tickUntil ([&] { return ! unit.isEdited(); }));
    EXPECT_TRUE (mm.closeManager());
}

//==============================================================================
// Audition from the browser: activated through "Audition" (2213) as the item
// menu runs it, carried out by the window's ticks against the simulated unit.
namespace
{
// Where the tab can audition, an activation records a pending request, which a later tick hands to
// the device manager. The helpers follow that split: activate asks, settled waits, and the two
// upload lists read from the unit's log what arrived.
struct BrowserAuditionSim : BrowserCommandsSim
{
    /** Selects the browser's item of that name alone, as a click does. */
    void selectItem (const juce::String& name)
    {
        auto& list = *browser().getListCtrl();
        list.setCellSelected (-1, false, false, false);
        // Cells and items are numbered separately: the cell's item id finds the item, while the
        // cell index i selects it. Exactly one cell must match, so the files of a test need
        // distinct names.
        for (int i = 0; i < list.getNumCells(); ++i)
            if (auto* cell = list.getCell (i); cell != nullptr && cell->isFilled())
                if (auto* item = browser().getItem (cell->getItemId()); item != nullptr && item->name == name)
                    list.setCellSelected (i, true, true, false);
        ASSERT_EQ (list.getNumSelectedCells(), 1) << name;
    }

    void activate (const juce::String& name)
    {
        selectItem (name);
        ASSERT_TRUE (target->invoke (CMD_BROWSER_AUDITION)) << name;
    }

    std::vector<std::pair<int, int>> presetUploads() const
    {
        std::vector<std::pair<int, int>> out;
        // Uploads are listed in the order they arrived, as bank and number. An entry whose bytes
        // do not parse as a preset header is left out.
        for (const auto& e : unit.getRequestLog())
            if (e.opcode == OP_PRESET_HEADER)
            {
                PresetHeaderFields h;
                if (parsePresetHeader (juce::MidiMessage (e.bytes.getData(), (int) e.bytes.getSize()), h))
                    out.emplace_back (h.bank, h.number);
            }
        return out;
    }

    std::vector<int> cabUploads() const
    {
        std::vector<int> out;
        // The number listed is the one sent, with the start of the scratchpads included: 3074 for
        // the third scratchpad in the cab test below.
        for (const auto& e : unit.getRequestLog())
            if (e.opcode == OP_CAB_HEADER)
            {
                sim::wire::CabHeader h;
                if (sim::wire::readCabHeader (static_cast<const juce::uint8*> (e.bytes.getData()), (int) e.bytes.getSize(), h))
                    out.push_back (h.cabNumber);
            }
        return out;
    }

    bool settled()
    {
        // The pending mark goes as soon as the audition is handed on or dropped, which is before
        // an upload has ended, so the queue and the running operation are asked as well.
        return tickUntil ([&] { return ! managerPanel()->getPendingAudition().pending && manager->getQueueLength() == 0
                                       && ! manager->isOperationRunning(); });
    }

    void put (const juce::File& file, const juce::MemoryBlock& bytes)
    {
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
    }
};
} // namespace

TEST_F (BrowserAuditionSim, APresetActivatedWhilePastePresetRunsReachesTheEditBufferOnceItEnds)
{
    connectAndReadNames();
    openManager (1302);
    auto& mm = *managerPanel();
    const auto folder = scratch.folder.getChildFile ("presets");
    put (folder.getChildFile ("Audition A.syx"), browsertest::presetFile (17, "Audition A"));
    put (folder.getChildFile ("Audition B.syx"), browsertest::presetFile (17, "Audition B"));
    ASSERT_TRUE (target->invoke (CMD_BROWSER_OPEN_FOLDER));
    scanFolder (folder, 2);
    // The device list has a current cell before the audition; once the preset is in the edit
    // buffer, the check further down expects -1.
    EXPECT_GE (list().getCurrentCellIndex(), 0);

    // "Paste Preset" is busy with another image when the item is activated.
    unit.clearRequestLog();
    const auto other = browsertest::presetFile (17, "Pasted First");
    // This paste occupies the device manager, so the audition's own paste is refused on the tick
    // that follows and has to be tried again on a later one.
    ASSERT_TRUE (manager->queuePastePreset (127, 127, &other));
    activate ("Audition A");
    ASSERT_TRUE (mm.getPendingAudition().pending);
    tick();
    EXPECT_TRUE (mm.getPendingAudition().pending) << "a refused paste stays pending";

    ASSERT_TRUE (settled());
    // Two uploads to (127, 127) are expected, "Pasted First" and then the audition. The name left
    // in the edit buffer tells that the audition came second.
    const std::vector<std::pair<int, int>> editBuffer (2, { 127, 127 });
    EXPECT_EQ (presetUploads(), editBuffer);
    EXPECT_EQ (unit.getEditedPresetName().trim(), "Audition A");
    EXPECT_EQ (list().getCurrentCellIndex(), -1);

    // An item without bytes cannot be pasted: it is dropped on the first tick, not retried.
    unit.clearRequestLog();
    selectItem ("Audition B");
    // Selecting and invoking are done apart here, instead of through activate, so that the item's
    // data can be taken away in between.
    browser().getItem (browser().getListCtrl()->getFirstSelectedCell()->getItemId())->data.reset();
    ASSERT_TRUE (target->invoke (CMD_BROWSER_AUDITION));
    ASSERT_TRUE (mm.getPendingAudition().pending);
    tick();
    EXPECT_FALSE (mm.getPendingAudition().pending);
    ASSERT_TRUE (settled());
    EXPECT_TRUE (presetUploads().empty());
}

TEST_F (BrowserAuditionSim, CabsGoConvertedToTheChosenScratchpadOnlyTheLastOfTwoQuickOnesAndNeverWhatFailsToConvert)
{
    // The unit counts its scratchpad cabinets from value1 + value2 = 3072.
    auto identity = unit.getIdentity();
    // 2048 + 1024 = 3072 makes the number of the first scratchpad cabinet. The identity is changed
    // before connecting, so the connection already finds it.
    identity.systemInfo = { 0, 2048, 1024, 0, 0 };
    unit.setIdentity (identity);
    connectAndReadNames();
    openManager (1303);
    auto& mm = *managerPanel();
    const auto folder = scratch.folder.getChildFile ("wavs");
    folder.createDirectory();
    browsertest::writeWav (folder.getChildFile ("First.wav"), 1);
    browsertest::writeWav (folder.getChildFile ("Second.wav"), 1);
    {
        // A silent WAV: nothing to normalise, so it does not convert.
        juce::WavAudioFormat wav;
        // release hands the stream over to the writer. The writer is destroyed at the end of this
        // block, which completes the file before the scan reads it.
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (folder.getChildFile ("Silent.wav").createOutputStream().release(), 48000.0, 1, 24, {}, 0));
        ASSERT_NE (writer, nullptr);
        juce::AudioBuffer<float> buffer (1, 256);
        buffer.clear();
        writer->writeFromAudioSampleBuffer (buffer, 0, 256);
    }
    ASSERT_TRUE (target->invoke (CMD_BROWSER_OPEN_FOLDER));
    // Three items are found, the silent file among them: it is refused at conversion and not by
    // the scan.
    scanFolder (folder, 3);
    ASSERT_TRUE (target->invoke (CMD_AUDITION_TO_SCRATCHPAD_3));

    unit.clearRequestLog();
    activate ("First");
    activate ("Second");
    // No tick ran between the two activations, so the second replaced the first while it was still
    // waiting. One upload results, at 3072 + 2 = 3074, because scratchpad 3 has index 2.
    ASSERT_TRUE (settled());
    EXPECT_EQ (cabUploads(), std::vector<int> { 3072 + 2 });
    EXPECT_EQ (unit.getCabinetName (4, 2).trim(), "Second");

    unit.clearRequestLog();
    activate ("Silent");
    // One tick is enough to drop it: a cab that does not convert is not kept for another try,
    // unlike a paste refused because the device manager is busy.
    tick();
    EXPECT_FALSE (mm.getPendingAudition().pending);
    ASSERT_TRUE (settled());
    EXPECT_TRUE (cabUploads().empty());

    // Opening a tab drops what waits.
    activate ("First");
    // Checked first so that the false below is the work of openTab; no tick runs in between that
    // could have taken the request.
    ASSERT_TRUE (mm.getPendingAudition().pending);
    mm.openTab (nullptr, userCabsTab);
    EXPECT_FALSE (mm.getPendingAudition().pending);
    ASSERT_TRUE (settled());
    EXPECT_TRUE (cabUploads().empty());
}

TEST_F (BrowserAuditionSim, OnTheNamTabOfThisUnitAnActivationSendsNothingAndLeavesNothingPending)
{
    connectAndReadNames();
    openManager (1302);
    auto& mm = *managerPanel();
    mm.switchTab (namModelsTab);
    ASSERT_EQ (mm.getCurrentTab(), namModelsTab);
    const auto folder = scratch.folder.getChildFile ("nam");
    put (folder.getChildFile ("Plexi.syx"), browsertest::namStream ("Plexi"));
    ASSERT_TRUE (target->invoke (CMD_BROWSER_OPEN_FOLDER));
    scanFolder (folder, 1);

    unit.clearRequestLog();
    activate ("Plexi");
    // Already false without a tick: on this tab the activation itself leaves nothing behind. The
    // direct call below then makes a pending request, to show that the tick refuses it as well.
    EXPECT_FALSE (mm.getPendingAudition().pending);
    // Even a request that reaches the window is dropped on its tick.
    mm.browserSelectionChanged();
    ASSERT_TRUE (mm.getPendingAudition().pending);
    tick();
    EXPECT_FALSE (mm.getPendingAudition().pending);
    ASSERT_TRUE (settled());
    // Other requests may stand in the log, so the test looks for the NAM header alone instead of
    // an empty log.
    for (const auto& e : unit.getRequestLog())
        EXPECT_NE (e.opcode, OP_NAM_HEADER) << e.describe();
}

namespace
{
/** A unit that takes NAM models directly: what the audition sends is recorded, not sent. */
struct NamAuditionManager : TQ5DeviceManager
{
    using TQ5DeviceManager::TQ5DeviceManager;
    // The first two answers make auditioning possible on the NAM tab although the simulated unit
    // lacks it. downloading lets a test hold the send back, and the three recording methods return
    // true so that the audition counts as accepted and is not tried again.
    bool supportsNamModels() override { return true; }
    bool canSendNamModels() override { return true; }
    bool isDownloadActive() override { return downloading; }
    bool sendNamModelData (const NamModelData& model) override { sentData.push_back (model.head.getName()); return true; }
    bool sendNamModel (const juce::MemoryBlock& stream) override { sentStreams.push_back (stream); return true; }
    bool setNamMetadata (const NamModelRecord& record) override { metadata.push_back (record.getName()); return true; }
    bool downloading = false;
    std::vector<juce::String> sentData, metadata;
    std::vector<juce::MemoryBlock> sentStreams;
};

struct NamAuditionSim : BrowserAuditionSim
{
    void SetUp() override
    {
        // The factory has to be in place before the base SetUp makes the device manager. The
        // inherited constructors let the double take the same services as the real one.
        makeManager = [] (const TrevDeviceManager::Services& s) { return std::make_unique<NamAuditionManager> (s); };
        BrowserAuditionSim::SetUp();
    }
    NamAuditionManager& nam() const { return *dynamic_cast<NamAuditionManager*> (manager.get()); }
};
} // namespace

TEST_F (NamAuditionSim, AStreamWaitsForTheDownloadThenGoesToTheScratchpadWithItsHead)
{
    connectAndReadNames();
    openManager (1302);
    auto& mm = *managerPanel();
    mm.switchTab (namModelsTab);
    ASSERT_EQ (mm.getCurrentTab(), namModelsTab);
    const auto folder = scratch.folder.getChildFile ("nam");
    const auto stream = browsertest::namStream ("Plexi", "Amp + Cab");
    put (folder.getChildFile ("Plexi.syx"), stream);
    ASSERT_TRUE (target->invoke (CMD_BROWSER_OPEN_FOLDER));
    scanFolder (folder, 1);

    nam().downloading = true;
    activate ("Plexi");
    // Three ticks leave the request pending, so a running download delays the audition without
    // dropping it. Once the flag is cleared, a single tick sends it.
    tick (3);
    EXPECT_TRUE (mm.getPendingAudition().pending);
    EXPECT_TRUE (nam().sentStreams.empty());
    nam().downloading = false;
    tick();
    EXPECT_FALSE (mm.getPendingAudition().pending);
    ASSERT_EQ (nam().sentStreams.size(), 1u);
    // The stream goes out byte for byte through sendNamModel, and sendNamModelData is not used for
    // it. The head follows once as metadata.
    EXPECT_TRUE (nam().sentStreams[0] == stream);
    EXPECT_TRUE (nam().sentData.empty());
    EXPECT_EQ (nam().metadata, std::vector<juce::String> { "Plexi" });
}

TEST_F (BrowserCommandsSim, RefreshOnTheCabTabReopensItWhenTheNamesAreInAndNotAfterAClose)
{
    connectAndReadNames();
    openManager (1303);
    auto& mm = *managerPanel();
    ASSERT_EQ (mm.getCurrentTab(), userCabsTab);
    auto* refresh = dynamic_cast<juce::Button*> (mm.findWidget ("btnRefresh"));
    ASSERT_NE (refresh, nullptr);

    struct Case { bool closeFirst; const char* name; };
    // Both cases read the names again and differ in whether the manager closes before they are in.
    // Each has its own name, so one left from the round before cannot pass.
    for (const auto& c : { Case { false, "Fresh Room" }, Case { true, "Fresher Room" } })
    {
        if (! mm.isVisible())
            openManager (1303);
        unit.setCabinetName (2, 4, c.name);
        unit.clearRequestLog();
        refresh->triggerClick();
        // triggerClick is delivered by the message loop, so the refresh is known to have begun
        // when the target notes 2, the user cabs tab. The close has to come after this point, or
        // there would be no reopen for it to cancel.
        ASSERT_TRUE (tickUntil ([&] { return target->managerReopenTab == 2; })) << c.name;
        if (c.closeFirst)
        {
            ASSERT_TRUE (mm.closeManager());
        }
        // A missing cell gives an empty name, which matches neither case, so the wait goes on
        // while the list is being filled.
        const auto shownName = [&] {
            auto* cell = mm.getDeviceList()->getCell (4);
            return cell != nullptr ? cell->getItemRef().subText.trim() : juce::String();
        };
        // For the closed manager the end of the queue is enough; for the open one the new name
        // must also have reached cell 4, the cab renamed on the unit above.
        ASSERT_TRUE (tickUntil ([&] { return manager->getQueueLength() == 0 && ! manager->isOperationRunning()
                                             && (c.closeFirst || (mm.isVisible() && shownName() == c.name)); }))
            << c.name;
        // Closed, the status polls run again: two of them later a reopen
        // the refresh still held would have shown.
        if (c.closeFirst)
        {
            ASSERT_TRUE (tickUntilStatusPolledTwice()) << c.name;
        }
        EXPECT_GT (unit.getRequestLog().size(), 0u) << "the names were read again";
        EXPECT_EQ (mm.isVisible(), ! c.closeFirst) << c.name;
        if (! c.closeFirst)
        {
            EXPECT_EQ (mm.getCurrentTab(), userCabsTab);
            EXPECT_EQ (shownName(), c.name);
        }
    }
}

//==============================================================================
// The manager in the window with the grid, the effect editor and the control
// strip as start-up builds them: what the main window shows once the manager
// that wrote the unit's presets has closed.
namespace
{
struct ManagerOverTheEditorSim : windowtest::AppWindowSim
{
    static constexpr juce::uint16 amp = ID_DISTORT1, drive = 7;   // "Amp", DISTORT_DRIVE

    void SetUp() override
    {
        AppWindowSim::SetUp();
        // Two stored presets with the amp in the same cell and another Drive;
        // the unit starts on the second.
        unit.frontPanelClearGrid();
        unit.frontPanelSetGridCell (grid::positionOf (1, 2), amp, 0);
        // Saving stores what the unit holds at that moment: 5.0 goes to preset 12 and, after the
        // change, 5.6 to preset 37. The Drive shown later therefore tells which of the two the
        // window displays.
        unit.frontPanelSetParameter (amp, drive, 5.0f);
        unit.frontPanelSavePreset (12);
        unit.frontPanelSetParameter (amp, drive, 5.6f);
        unit.frontPanelSavePreset (37);
        unit.setStoredPresetName (12, "Clean Lead");
        unit.setStoredPresetName (37, "Crunch");
        // Chosen after the names are stored, so the unit starts on 37 under the name "Crunch",
        // which connectAndShowTheAmp waits for.
        unit.frontPanelChangePreset (37);
        buildPanels();
        // Comes after buildPanels because the commands and the chain use the target, the preset
        // commands and the preferences, which must exist by now.
        managerCommands = std::make_unique<MemoryManagerCommands> (*window->getMainContent(), *target);
        managerChain = std::make_unique<CommandHandlerChain> (
            std::vector<TrevCommandHandlers*> { presetCommands.get(), &preferences->getHandlers(), managerCommands.get() });
        target->setHandlers (managerChain.get());
        // The content made without the application hears no device manager:
        // its panels do, as the application's content registers them.
        for (auto* panel : deviceListeners())
            manager->addChangeListener (panel);
    }

    void TearDown() override
    {
        for (auto* panel : deviceListeners())
            manager->removeChangeListener (panel);
        // The target must drop the chain before the chain is destroyed, and the chain goes before
        // the commands it points to. The preset commands and the preferences are not reset here,
        // as this fixture does not own them.
        if (target != nullptr)
            target->setHandlers (nullptr);
        managerChain.reset();
        managerCommands.reset();
        AppWindowSim::TearDown();
    }

    MemoryManagerPanel* managerPanel() const { return findMemoryManager (*window->getMainContent()); }
    std::vector<juce::ChangeListener*> deviceListeners() const
    {
        return { managerPanel(), editor(), grid() };
    }
    GridUnitContent* grid() const
    {
        return dynamic_cast<GridUnitContent*> (window->getMainContent()->getPanel (MainContentComponent::Slot::grid));
    }
    EffectEditorContent* editor() const
    {
        return dynamic_cast<EffectEditorContent*> (window->getMainContent()->getPanel (MainContentComponent::Slot::effectEditor));
    }
    ControlUnitContent* strip() const
    {
        return dynamic_cast<ControlUnitContent*> (window->getMainContent()->getPanel (MainContentComponent::Slot::controlStrip));
    }
    juce::String stripText (const char* readout) const
    {
        // An absent strip or readout gives an empty text, so a wait for a name stays unmet instead
        // of following a null pointer.
        auto* r = strip() != nullptr ? strip()->getReadout (readout) : nullptr;
        return r != nullptr ? r->getDisplayText() : juce::String();
    }
    /** The Drive the editor's knob shows as its value text, NaN while it shows none. */
    float shownDrive() const
    {
        // NaN makes a comparison such as std::abs (shownDrive() - 5.6f) < 0.01f false, so a knob
        // that is missing or shows nothing yet keeps a wait going. The number is parsed from the
        // displayed text, hence the tolerance of 0.01 in the waits.
        auto* knob = dynamic_cast<VYXRotaryKnob*> (editor()->findControl (amp, drive));
        return knob != nullptr && knob->getValueText().isNotEmpty() ? knob->getValueText().getFloatValue()
                                                                     : std::numeric_limits<float>::quiet_NaN();
    }
    bool idle() { return manager->getQueueLength() == 0 && ! manager->isOperationRunning(); }
    juce::String shownNumber (int location) const
    {
        // The display shifts the location by the configured offset and pads it to three digits:
        // location 12 reads "012" with an offset of 0 and "013" with an offset of 1.
        return juce::String::formatted ("%03d", location + settings->commSettings.presetNumberOffset);
    }

    /** Connects, reads the names as start-up does and shows the amp of the grid in the editor. */
    void connectAndShowTheAmp()
    {
        ASSERT_TRUE (connectAndInitialise());
        ASSERT_TRUE (manager->queueRefreshPresetNames());
        ASSERT_TRUE (tickUntil ([&] { return idle(); }));
        // The grid is filled from the unit, so the test waits for the amp to be in its cell before
        // selecting it; the editor then has a block to show.
        ASSERT_TRUE (tickUntil ([&] { return grid()->getBlockIdAt (1, 2) == amp; }));
        grid()->selectCellAt (1, 2);
        ASSERT_TRUE (tickUntil ([&] { return std::abs (shownDrive() - 5.6f) < 0.01f && stripText ("editPresetName") == "Crunch"; }))
            << shownDrive() << " " << stripText ("editPresetName");
    }

    /** Renames a slot in its cell's name editor as the user types it. */
    void renameSlot (TolmManageDialog& mm, int slot, const juce::String& name)
    {
        auto& list = *mm.getDeviceList();
        list.setCellSelected (-1, false, true, false);
        list.setCellSelected (slot, true, true, false);
        ASSERT_TRUE (mm.renameSelected());
        auto* field = list.getCell (slot)->getRenameEditor().getCurrentTextEditor();
        ASSERT_NE (field, nullptr);
        // false keeps the field from announcing a text change; the Return key on the next line is
        // what commits the name.
        field->setText (name, false);
        field->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        // The data of the slot is read for the name to be written with it.
        ASSERT_TRUE (tickUntil ([&] { return ! mm.isRunActive() && mm.getTabState (presetsTab).slots.hasData (slot); }));
    }

    /** A click of one of the manager's buttons, as its user action reports it
        (delivered by the message loop, which the ticks run). */
    void press (TolmManageDialog& mm, const char* button)
    {
        auto* b = dynamic_cast<juce::Button*> (mm.findWidget (button));
        ASSERT_NE (b, nullptr) << button;
        // triggerClick returns before the click is handled, so a caller has to tick until the
        // effect it wants shows.
        b->triggerClick();
    }

    /** The requests since the log was cleared that change what the unit holds. */
    std::vector<juce::String> writesLogged() const
    {
        // Commands in this set and preset uploads count as changes. Other requests, such as the
        // status request 46, may stand in the log without being listed.
        static const std::set<juce::uint32> writes { 9, 10, 11, 12, 13, 14, 15, 16, 22, 36, 38, 39, 40, 82 };
        std::vector<juce::String> out;
        for (const auto& e : unit.getRequestLog())
            if ((e.isCommand && writes.count (e.command) != 0) || e.opcode == OP_PRESET_HEADER)
                out.push_back (e.describe());
        return out;
    }

    std::unique_ptr<MemoryManagerCommands> managerCommands;
    std::unique_ptr<CommandHandlerChain> managerChain;
};
} // namespace

TEST_F (ManagerOverTheEditorSim, AfterTheManagersSaveTheWindowShowsThePresetTheUnitWasLeftOnReadWithoutAWrite)
{
    connectAndShowTheAmp();
    ASSERT_TRUE (target->invoke (1302));
    auto& mm = *managerPanel();
    ASSERT_TRUE (mm.isVisible());

    renameSlot (mm, 12, "Clean Lead 2");
    // The answer is queued before the press, because the question comes up while the click is
    // being handled.
    alerts.queueAnswer (0);   // OK: save
    press (mm, "btnSave");
    // The end of the run and the mark are both asked for: an inactive run alone would not show
    // that slot 12 was written.
    ASSERT_TRUE (tickUntil ([&] { return ! mm.isRunActive() && mm.getChangeMark (12) == TolmManageDialog::SlotChangeMark::Saved; }));
    // The write leaves the unit on the slot it wrote, which holds its own Drive.
    ASSERT_EQ (unit.getCurrentPreset(), 12);
    ASSERT_EQ (unit.getPresetName (12), "Clean Lead 2");
    ASSERT_FLOAT_EQ (unit.getParameter (amp, drive), 5.0f);
    // The unit stands at 5.0 by now and the editor at 5.6. This difference is what gives the check
    // after the close its meaning.
    EXPECT_FLOAT_EQ (shownDrive(), 5.6f) << "covered by the manager, the editor still shows the preset before";

    // The save's own writes are cleared away, so what writesLogged finds later was sent by the
    // close or by the reading that follows it.
    unit.clearRequestLog();
    press (mm, "btnCancel");
    ASSERT_TRUE (tickUntil ([&] { return ! mm.isVisible(); }));
    // Drive, name, number and an idle device manager have to agree in one tick. The idle part
    // matters for the next check: a write still queued would not be in the log yet.
    EXPECT_TRUE (tickUntil ([&] { return std::abs (shownDrive() - 5.0f) < 0.01f && stripText ("editPresetName") == "Clean Lead 2"
                                         && stripText ("editPresetNumber") == shownNumber (12) && idle(); }))
        << "shows Drive " << shownDrive() << " of " << stripText ("editPresetNumber") << " " << stripText ("editPresetName");
    // front is evaluated when the check fails, and then the list has at least one entry.
    EXPECT_TRUE (writesLogged().empty()) << writesLogged().front();
    EXPECT_EQ (unit.getCurrentPreset(), 12);
    EXPECT_FALSE (unit.isEdited());
}
