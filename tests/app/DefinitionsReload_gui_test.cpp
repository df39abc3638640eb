// What start-up does about the parameter definitions once the unit's
// initialisation has finished, through the application's own wiring: the
// main window with its real content and panels, its command target, the
// simulated unit on a pty and the manual clock. The effect editor loads the
// cache of the unit's model and firmware and asks the window to read every
// definition only when that cache is absent or stale; the read's end writes
// the cache.

#include "MainWindowSim.h"

#include "app/EmbeddedLayouts.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "app/commands/SnapshotList.h"
#include "app/commands/TrevCommandHandlers.h"
#include "app/commands/TrevCommandTarget.h"
#include "device/link/framing/TrevCommand.h"
#include "grid/view/GridViewFixture.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "support/TempFolder.h"

using windowtest::WindowSim;

namespace
{
struct DefinitionsReload : WindowSim
{
    void SetUp() override
    {
        effectManager = &effects;
        WindowSim::SetUp();
        layouts.registerNameTables();
        loadEmbeddedLayoutDocuments (layouts);
        settings->effectDefsDir = cacheFolder.folder.getFullPathName();
    }

    void TearDown() override
    {
        stop();
        WindowSim::TearDown();
    }

    /** The window with its real content and panels, connected and initialised. */
    bool start()
    {
        TrevCommandTarget::Services ts;
        ts.deviceManager = manager.get();
        ts.settings = settings.get();
        ts.snapshotList = &snapshots;
        ts.commandManager = &commands;
        ts.effectManager = &effects;
        target = std::make_unique<TrevCommandTarget> (ts);
        target->setHandlers (&handlers);

        // The window is made with the application's command target, as start-up makes it.
        commandTarget = target.get();
        realContent = true;
        makeWindow();

        auto& skin = gridview::embeddedSkin();
        MainPanelServices s;
        s.grid.deviceManager = manager.get();
        s.grid.skin = &skin.skin;
        s.grid.imageDepot = &skin.depot;
        s.editor.deviceManager = manager.get();
        s.editor.layoutManager = &layouts;
        s.editor.imageDepot = &skin.depot;
        s.editor.skinManager = &skin.skin;
        s.editor.settings = settings.get();
        s.editor.comm = { &midi, &effects, &settings->commSettings, manager.get() };
        s.strip.comm = s.editor.comm;
        s.strip.skinManager = &skin.skin;
        s.strip.settings = settings.get();
        s.commandTarget = target.get();
        s.snapshotList = &snapshots;
        installMainPanels (*window, s);
        return connectAndInitialise();
    }

    void stop()
    {
        window.reset();
        target.reset();
        midi.closePorts();
    }

    /** Until no operation is queued or running for a while. */
    bool settle()
    {
        int quiet = 0;
        return tickUntil ([&] {
            quiet = manager->getQueueLength() == 0 && ! manager->isOperationRunning() ? quiet + 1 : 0;
            return quiet > 30;
        });
    }

    juce::File cacheFile (int major, int minor) const
    {
        return cacheFolder.folder.getChildFile (EffectManager::cacheFileName (17, major, minor));
    }

    TQ5EffectLayoutManager layouts;
    TQ5EffectManager effects;
    SnapshotList snapshots;
    TrevCommandHandlers handlers;
    std::unique_ptr<TrevCommandTarget> target;
    testsupport::TempFolder cacheFolder { "tq5-definitions" };
};
} // namespace

TEST_F (DefinitionsReload, TheUnitIsAskedForEveryDefinitionOnlyWhereTheCacheIsAbsentOrStale)
{
    struct Case { const char* what; int major, minor; bool cached; };
    const Case cases[] = {
        { "first start: no cache", 12, 0, false },
        { "next start: the cache of this firmware", 12, 0, true },
        { "new firmware: its cache is absent", 12, 1, false },
    };
    for (const auto& c : cases)
    {
        // Each start begins with an editor that holds nothing, as a new
        // program does.
        effects.clearDefinitions();
        effects.setFirmwareVersion (0, 0);
        unit.setFirmware (c.major, c.minor);
        unit.clearRequestLog();
        ASSERT_EQ (cacheFile (c.major, c.minor).existsAsFile(), c.cached) << c.what;

        ASSERT_TRUE (start()) << c.what;
        ASSERT_TRUE (settle()) << c.what;
        const int definitionReads = unit.countRequests (0x01, TREV_GET_PARAM_STRINGS);
        if (c.cached)
            EXPECT_EQ (definitionReads, 0) << c.what;
        else
            EXPECT_GT (definitionReads, 100) << c.what;
        EXPECT_TRUE (effects.hasDefinitions()) << c.what;
        EXPECT_TRUE (cacheFile (c.major, c.minor).existsAsFile()) << c.what << ": the read's end writes the cache";
        EXPECT_EQ (settings->editorVersion, TrevGlobalConfiguration::editorVersionValue()) << c.what;
        stop();
    }
}
