// Quick Build against the simulated unit: the device manager identifies the
// unit (which blocks it offers) and copies its routing as a polling pass
// brings it; a block placed at the unit disables its tile at the next check
// after the refresh interval, and enables it again once it is gone.
#include "ThreadSim.h"

#include "settings/TrevGlobalConfiguration.h"
#include "model/grid/GridRouting.h"
#include "grid/quickbuild/QuickBuildPanel.h"
#include "grid/view/QvBlockComponent.h"
#include "platform/Clock.h"
#include "view/GridViewFixture.h"

#include <gtest/gtest.h>

namespace
{
struct QuickBuildOnSim : ::testing::Test
{
    statetest::ThreadSim s;
    PollingPublishArea area;
    TrevGlobalConfiguration settings { "", "", "" };
    std::unique_ptr<QuickBuildPanel> panel;

    void SetUp() override
    {
        s.readDefinitions = false;
        ASSERT_TRUE (s.connect());
        s.manager.setPollingPublishArea (&area);
        s.unit.frontPanelClearGrid();
        report();
        settings.globalRefreshRate = 2;
        settings.computePollIntervals();
        QuickBuildPanel::Services services;
        services.skinManager = &gridview::embeddedSkin().skin;
        services.imageDepot = &gridview::embeddedSkin().depot;
        services.settings = &settings;
        services.deviceManager = &s.manager;
        panel = std::make_unique<QuickBuildPanel> (services);
    }

    void TearDown() override
    {
        panel.reset();
        s.manager.setPollingPublishArea (nullptr);
    }

    /** The unit's status reaches the manager as a polling pass would bring it. */
    void report()
    {
        {
            const juce::ScopedLock sl (area.publishLock);
            const auto bytes = s.unit.makeDeviceStatus();
            std::copy (bytes.begin(), bytes.end(), area.publishedStatus.bytes.begin());
            area.publishedStatusValid = true;
        }
        s.manager.copyPollingResults();
    }

    QvBlockComponent* tileOf (int blockId) const
    {
        for (int n = 0; n < QuickBuildPanel::tileCount; ++n)
            if (auto* t = panel->getTile (n / QuickBuildPanel::columns, n % QuickBuildPanel::columns); t->getBlockId() == blockId)
                return t;
        return nullptr;
    }
};

TEST_F (QuickBuildOnSim, TheUnitsBlocksAreShownAndAPlacedOneIsDisabledWithinTheInterval)
{
    platform::ManualClock clock;
    panel->showAvailableBlocks();
    const auto& list = panel->getBlockList();
    ASSERT_FALSE (list.empty());
    EXPECT_EQ (list.front().blockId, 37);   // Input 1 first
    for (const auto& e : list)
        EXPECT_TRUE (s.manager.isEffectAvailable (e.blockId)) << e.blockId;

    panel->refreshAvailability();
    auto* amp = tileOf (58);
    ASSERT_NE (amp, nullptr);
    EXPECT_TRUE (amp->isEnabled());

    s.unit.frontPanelSetGridCell (grid::positionOf (1, 3), 58, 0);
    report();
    clock.advance (150);
    panel->refreshAvailability();
    EXPECT_TRUE (amp->isEnabled());   // 150 ms: not yet at rate 2
    clock.advance (51);
    panel->refreshAvailability();
    EXPECT_FALSE (amp->isEnabled());  // within 2 x 100 ms of the unit's report
    EXPECT_FALSE (amp->isActive());

    s.unit.frontPanelClearGrid();
    report();
    clock.advance (201);
    panel->refreshAvailability();
    EXPECT_TRUE (amp->isEnabled());
}
} // namespace
