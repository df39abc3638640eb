#pragma once

#include "settings/TrevGlobalConfiguration.h"
#include "grid/quickbuild/QuickBuildPanel.h"
#include "grid/view/QvBlockComponent.h"
#include "view/GridViewFixture.h"

#include <set>

namespace quickbuild
{
/** A unit that offers the given block ids and whose grid holds the given ones. */
struct FakeUnit : QuickBuildDevice
{
    std::set<int> offered;
    std::set<int> placed;
    std::set<int> refused;   // canAddBlock says no
    int gridReads = 0;

    bool isBlockAvailable (int id) const override { return offered.count (id) != 0; }
    void getGridBlocks (GridList& list) const override
    {
        ++const_cast<FakeUnit*> (this)->gridReads;
        for (int id : placed)
            list.push_back ({ (juce::uint16) id, 0 });
    }
    bool canAddBlock (int id, const GridList&, int option) override { return option == -1 && refused.count (id) == 0; }
};

/** The panel on the embedded skin with a fake unit and settings at a refresh rate. */
struct PanelFixture
{
    explicit PanelFixture (int refreshRate = 1)
    {
        settings.globalRefreshRate = refreshRate;
        settings.computePollIntervals();
        QuickBuildPanel::Services s;
        s.skinManager = &gridview::embeddedSkin().skin;
        s.imageDepot = &gridview::embeddedSkin().depot;
        s.settings = &settings;
        s.device = &unit;
        panel = std::make_unique<QuickBuildPanel> (s);
    }

    QvBlockComponent& tile (int n) const { return *panel->getTile (n / QuickBuildPanel::columns, n % QuickBuildPanel::columns); }

    TrevGlobalConfiguration settings { "", "", "" };
    FakeUnit unit;
    std::unique_ptr<QuickBuildPanel> panel;
};
} // namespace quickbuild
