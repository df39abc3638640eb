// The application's main window with its real content, the grid and the
// effect editor filled in as start-up fills them, against the simulated
// unit on a pty on a manual clock: the window connects, the grid shows the
// unit's preset and selecting a tile shows that block in the editor.

#include "MainWindowSim.h"

#include "app/EmbeddedLayouts.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "app/preferences/ToolPanel.h"
#include "grid/GridRouting.h"
#include "grid/view/GridViewFixture.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "widgets/VYXLabelComponent.h"

using windowtest::WindowSim;

namespace
{
constexpr juce::uint16 amp = 58, drive = 118;   // "Amp", "Drive 1"

struct MainWindowPanels : WindowSim
{
    void SetUp() override
    {
        WindowSim::SetUp();
        layouts.registerNameTables();
        loadEmbeddedLayoutDocuments (layouts);
        unit.frontPanelClearGrid();
        unit.frontPanelSetGridCell (grid::positionOf (1, 2), amp, 0);
        unit.frontPanelSetGridCell (grid::positionOf (1, 3), drive, 0x2);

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
        s.editor.comm.midi = &midi;
        s.editor.comm.effectManager = &effects;
        s.editor.comm.deviceManager = manager.get();
        s.editor.comm.settings = &settings->commSettings;
        s.quickBuild.skinManager = &skin.skin;
        s.quickBuild.settings = settings.get();
        s.quickBuild.imageDepot = &skin.depot;
        s.quickBuild.deviceManager = manager.get();
        installMainPanels (*window, s);
    }

    GridUnitContent* grid() const
    {
        return dynamic_cast<GridUnitContent*> (window->getMainContent()->getPanel (MainContentComponent::Slot::grid));
    }
    EffectEditorContent* editor() const
    {
        return dynamic_cast<EffectEditorContent*> (window->getMainContent()->getPanel (MainContentComponent::Slot::effectEditor));
    }

    TQ5EffectLayoutManager layouts;
    TQ5EffectManager effects;
};
} // namespace

TEST_F (MainWindowPanels, TheWindowConnectsTheGridShowsThePresetAndASelectedTileShowsItsBlockInTheEditor)
{
    ASSERT_NE (grid(), nullptr);
    ASSERT_NE (editor(), nullptr);
    EXPECT_TRUE (grid()->isVisible());
    EXPECT_TRUE (editor()->isVisible());

    ASSERT_TRUE (connectAndInitialise());
    // The tick's grid entry takes the unit's routing over; its connection change reached both panels.
    ASSERT_TRUE (tickUntil ([&] { return grid()->getBlockIdAt (1, 2) == amp && grid()->getBlockIdAt (1, 3) == drive; }));
    EXPECT_TRUE (grid()->isConnected());
    EXPECT_TRUE (editor()->isEditorConnected());

    grid()->selectCellAt (1, 3);
    ASSERT_TRUE (tickUntil ([&] { return editor()->getShownBlockId() == drive; }, 60));
    auto* name = editor()->getBlockNameLabel();
    ASSERT_NE (name, nullptr);
    EXPECT_TRUE (name->isVisible());
    EXPECT_EQ (name->getText(), "Drive 1");

    grid()->selectCellAt (1, 2);
    ASSERT_TRUE (tickUntil ([&] { return editor()->getShownBlockId() == amp; }, 60));
    EXPECT_EQ (name->getText(), "Amp");
}

TEST_F (MainWindowPanels, QuickBuildIsAToolPanelTheContentHidesWithTheOthers)
{
    auto* quickBuild = dynamic_cast<ToolPanel*> (window->getMainContent()->getPanel (MainContentComponent::Slot::quickBuild));
    ASSERT_NE (quickBuild, nullptr);
    EXPECT_FALSE (quickBuild->isPanelShowing());
    ASSERT_TRUE (connectAndInitialise());

    quickBuild->showPanel();
    tick (3);
    EXPECT_TRUE (quickBuild->isPanelShowing());
    EXPECT_TRUE (window->getMainContent()->hideToolPanels (false));
    EXPECT_FALSE (quickBuild->isPanelShowing());
}
