// The memory manager as start-up installs it in the main window, against the
// simulated unit on a pty on a manual clock: commands 1302 and 1303 through
// the command target, the tick, the device manager's polling, the refresh
// the manager asks for, the content's dialog guard and a lost connection.
// Alerts are answered by the test; everything else is the program's own path.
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
#include "device/state/threads/DeviceManagerThread.h"
#include "grid/view/GridViewFixture.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "settings/LanguageFile.h"
#include "settings/LanguageTexts.h"
#include "widgets/list/VyxScrollableListCtrl.h"

using windowtest::WindowSim;

namespace
{
constexpr int statusRequest = 46;

struct MemoryManagerSim : WindowSim
{
    void SetUp() override
    {
        effectManager = &effects;
        WindowSim::SetUp();
        unit.frontPanelChangePreset (37);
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
        chain = std::make_unique<CommandHandlerChain> (
            std::vector<TrevCommandHandlers*> { &preferences->getHandlers(), managerCommands.get() });
        target->setHandlers (chain.get());
        contentCommands = std::make_unique<MainContentCommandContext> (*window->getMainContent());
        target->setContent (contentCommands.get());

        MainPanelServices::Managers m;
        m.deviceManager = manager.get();
        m.midi = &midi;
        m.effects = &effects;
        m.layouts = &layouts;
        m.skin = &skin.skin;
        m.imageDepot = &skin.depot;
        m.settings = settings.get();
        m.language = &language;
        auto services = MainPanelServices::from (m);
        services.commandTarget = target.get();
        installMainPanels (*window, services);
        // The content made without the application hears no device manager: the manager does.
        if (auto* mm = managerPanel())
            manager->addChangeListener (mm);
    }

    void TearDown() override
    {
        if (auto* mm = managerPanel())
            manager->removeChangeListener (mm);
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
        auto& area = threads->getPollingThread()->getPublishArea();
        const juce::ScopedLock sl (area.publishLock);
        return area.statusPollingPaused && area.blockPollingPaused;
    }

    /** Connects and reads the preset names as start-up does. */
    void connectAndReadNames()
    {
        ASSERT_TRUE (connectAndInitialise());
        ASSERT_TRUE (manager->queueRefreshPresetNames());
        ASSERT_TRUE (tickUntil ([&] { return manager->getQueueLength() == 0 && ! manager->isOperationRunning(); }));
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
    tick (60);
    const int begunBeforeThePause = unit.countRequests (0x01, statusRequest);
    EXPECT_LE (begunBeforeThePause, 1);
    tick (60);
    EXPECT_EQ (unit.countRequests (0x01, statusRequest), begunBeforeThePause);

    ASSERT_TRUE (target->invoke (1303));
    EXPECT_EQ (mm.getCurrentTab(), userCabsTab);
    EXPECT_EQ (mm.getTitle(), "Manage Cabs");
    EXPECT_EQ (alertsTitled ("Manage Cabs").size(), 0u);
    EXPECT_EQ (alertsTitled ("Manage Presets").size(), 1u);

    // 2537 and 1315 need a unit with those memories: this one keeps the manager where it is.
    EXPECT_TRUE (target->invoke (2537));
    EXPECT_EQ (mm.getCurrentTab(), userCabsTab);

    EXPECT_TRUE (window->getMainContent()->closeDialogs (true, true));
    EXPECT_FALSE (mm.isVisible());
    EXPECT_FALSE (pollingPaused());
    EXPECT_TRUE (tickUntil ([&] { return unit.countRequests (0x01, statusRequest) > 0; }));
}

TEST_F (MemoryManagerSim, AShortNameListIsReadAgainAndTheTabReopensWithEveryName)
{
    connectAndReadNames();
    juce::StringArray names;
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
    ASSERT_TRUE (mm.getTabState (presetsTab).slots.setName (3, "Kept", true));
    alerts.clear();
    alerts.queueAnswer (1);   // Cancel: stay
    target->invoke (1400);
    ASSERT_EQ (alertsTitled ("Manage Presets").size(), 1u);
    EXPECT_EQ (alertsTitled ("Manage Presets")[0].message, "Warning: your unsaved changes will be discarded.\n\nDo you want to close?");
    EXPECT_TRUE (mm.isVisible());
    auto* prefs = window->getMainContent()->getPanel (MainContentComponent::Slot::preferences);
    ASSERT_NE (prefs, nullptr);
    EXPECT_FALSE (prefs->isVisible());
    EXPECT_EQ (mm.getTabState (presetsTab).slots.firstChangedIndex(), 3);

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
    midi.closePorts();
    server.stop();
    tick (3);
    EXPECT_FALSE (mm.isVisible());
    EXPECT_FALSE (pollingPaused());
    const auto shown = alertsTitled ("Manage Presets");
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].message, "The unit was disconnected. Your unsaved changes were discarded.");
}
