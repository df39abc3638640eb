// The application's main window with its real content, the grid and the
// effect editor filled in as start-up fills them, against the simulated
// unit on a pty on a manual clock: the window connects, the grid shows the
// unit's preset and selecting a tile shows that block in the editor.

#include "MainWindowSim.h"

#include "app/EmbeddedLayouts.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "app/commands/MainContentCommandContext.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "grid/library/dialog/BlockLibrarySaveDlg.h"
#include "support/TempFolder.h"
#include "app/preferences/MainWindowPreferences.h"
#include "app/preferences/ToolPanel.h"
#include "model/vocabulary/CommandId.h"
#include "controls/PickerWindow.h"
#include "controls/TQ5ControlManager.h"
#include "editor/remote/MidiRemotePanel.h"
#include "model/grid/GridRouting.h"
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
        controls = std::make_unique<TQ5ControlManager> (
            TrevControlManager::Services { &skin.skin, &effects, &layouts, settings.get(), manager.get(), &skin.depot });
        controls->loadGenericControls (&skin.skin);
        library.configureForStartup ({ temp.folder.getChildFile ("Library") });
        PanelContext m;
        m.deviceManager = manager.get();
        m.midi = &midi;
        m.effects = &effects;
        m.layouts = &layouts;
        m.controls = controls.get();
        m.skin = &skin.skin;
        m.imageDepot = &skin.depot;
        m.settings = settings.get();
        m.blockLibrary = &library;
        installMainPanels (*window, MainPanelServices::from (m));
    }

    GridUnitContent* grid() const
    {
        return dynamic_cast<GridUnitContent*> (window->getMainContent()->getPanel (MainContentComponent::Slot::grid));
    }
    EffectEditorContent* editor() const
    {
        return dynamic_cast<EffectEditorContent*> (window->getMainContent()->getPanel (MainContentComponent::Slot::effectEditor));
    }

    /** The slot of the editor's page with that name, -1 when none. */
    int pageSlotNamed (const juce::String& name) const
    {
        for (int i = 0; i < 10; ++i)
            if (auto* page = editor()->getPageOfTab (i); page != nullptr && page->name == name)
                return i;
        return -1;
    }

    /** Whether the unit was asked for a value of the block's parameter since the log was cleared. */
    bool valueAsked (int block, int parameter) const
    {
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && (e.command == 26 || e.command == 27) && (int) e.block == block && (int) e.parameter == parameter)
                return true;
        return false;
    }

    testsupport::TempFolder temp;
    TQ5BlockLibraryManager library;
    TQ5EffectLayoutManager layouts;
    TQ5EffectManager effects;
    std::unique_ptr<TQ5ControlManager> controls;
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
    ASSERT_TRUE (tickUntil ([&] { return editor()->getShownBlockId() == drive; }));
    auto* name = editor()->getBlockNameLabel();
    ASSERT_NE (name, nullptr);
    EXPECT_TRUE (name->isVisible());
    EXPECT_EQ (name->getText(), "Drive 1");

    grid()->selectCellAt (1, 2);
    ASSERT_TRUE (tickUntil ([&] { return editor()->getShownBlockId() == amp; }));
    EXPECT_EQ (name->getText(), "Amp");
}

TEST_F (MainWindowPanels, OnePickerWindowOverThePanelsServesTheEditor)
{
    auto& content = *window->getMainContent();
    auto* picker = dynamic_cast<PickerWindow*> (content.getPanel (MainContentComponent::Slot::picker));
    ASSERT_NE (picker, nullptr);
    auto* pickerComponent = content.getPanel (MainContentComponent::Slot::picker);
    EXPECT_EQ (pickerComponent->getParentComponent(), &content);
    EXPECT_FALSE (pickerComponent->isVisible());

    auto* editorPanel = dynamic_cast<EffectEditorPanel*> (editor());
    ASSERT_NE (editorPanel, nullptr);
    EXPECT_EQ (editorPanel->getEditorHost().getPickerWindow(), picker);
}

TEST_F (MainWindowPanels, QuickBuildIsAToolPanelTheContentHidesWithTheOthers)
{
    auto* quickBuild = dynamic_cast<ToolPanel*> (window->getMainContent()->getPanel (MainContentComponent::Slot::quickBuild));
    ASSERT_NE (quickBuild, nullptr);
    EXPECT_FALSE (quickBuild->isPanelShowing());
    ASSERT_TRUE (connectAndInitialise());

    quickBuild->showPanel();
    EXPECT_TRUE (tickUntil ([&] { return quickBuild->isPanelShowing(); }));
    EXPECT_TRUE (window->getMainContent()->hideToolPanels (false));
    EXPECT_FALSE (quickBuild->isPanelShowing());
}

// The window commands the application installs reach the grid and the
// tool panels of the real content: Quick Build opens and closes.
TEST_F (MainWindowPanels, QuickBuildTogglesThroughTheApplicationsWindowCommands)
{
    PreferencesServices services;
    services.skin = &gridview::embeddedSkin().skin;
    services.deviceManager = manager.get();
    services.settings = settings.get();
    MainWindowPreferences preferences (*window, services);
    auto& commands = preferences.getCommands();

    auto* quickBuild = dynamic_cast<ToolPanel*> (window->getMainContent()->getPanel (MainContentComponent::Slot::quickBuild));
    ASSERT_NE (quickBuild, nullptr);
    ASSERT_TRUE (connectAndInitialise());
    ASSERT_TRUE (tickUntil ([&] { return grid()->getBlockIdAt (1, 2) == amp; }));
    grid()->selectCellAt (1, 3);
    ASSERT_TRUE (tickUntil ([&] { return editor()->getShownBlockId() == drive; }));

    commands.perform (CMD_QUICK_BUILD);
    EXPECT_TRUE (tickUntil ([&] { return quickBuild->isPanelShowing(); }));
    int row = -1, column = -1;
    EXPECT_FALSE (grid()->findSelectedCell (row, column)) << "opening a tool panel lets the grid's selection go";

    // Closing it presses again the cell selected while it showed.
    grid()->selectCellAt (1, 2);
    commands.perform (CMD_QUICK_BUILD);
    EXPECT_TRUE (tickUntil ([&] { return ! quickBuild->isPanelShowing(); }));
    ASSERT_TRUE (grid()->findSelectedCell (row, column));
    EXPECT_EQ (row, 1);
    EXPECT_EQ (column, 2);
}

TEST_F (MainWindowPanels, TheGlobalBlocksMidiRemotePageShowsThePanelWhoseCurrentTabThePollReads)
{
    ASSERT_TRUE (connectAndInitialise());
    ASSERT_TRUE (tickUntil ([&] { return grid()->getBlockIdAt (1, 2) == amp; }));
    editor()->selectBlock (ID_GLOBAL, false);
    const int page = pageSlotNamed ("MIDI/Remote");
    ASSERT_GE (page, 0);
    ASSERT_TRUE (editor()->showPageIndex (page));

    auto* panel = editor()->getMidiRemotePanel();
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE (panel->isVisible());
    EXPECT_EQ (panel->getParentComponent(), editor());
    EXPECT_EQ (panel->getPosition(), juce::Point<int> (830, 30));
    ASSERT_FALSE (panel->getPageControls (MidiRemoteLayout::bypass).empty());

    // The Amp's bypass row of the first tab is read with the page ...
    unit.clearRequestLog();
    ASSERT_TRUE (tickUntil ([&] { return valueAsked (ID_GLOBAL, 134 + amp); }));
    EXPECT_FALSE (valueAsked (ID_GLOBAL, 390 + amp));

    // ... and after a change of tab its channel row, at once: the bypass
    // rows still due are not read first (one may already be on its way).
    panel->setCurrentTabIndex (MidiRemoteLayout::channel);
    unit.clearRequestLog();
    ASSERT_TRUE (tickUntil ([&] { return valueAsked (ID_GLOBAL, 390 + amp); }));
    int bypassRowsAsked = 0;
    for (int block = 0; block < 390 - 134; ++block)
        bypassRowsAsked += valueAsked (ID_GLOBAL, 134 + block) ? 1 : 0;
    EXPECT_LE (bypassRowsAsked, 1);

    // Another page deletes the panel; coming back makes a new one.
    ASSERT_TRUE (editor()->showPageIndex (0));
    EXPECT_EQ (editor()->getMidiRemotePanel(), nullptr);
}

TEST_F (MainWindowPanels, TheModifierDialogAndAmpPopupAreHiddenPanelsOfTheTickAndTheEditorReachesTheDialog)
{
    auto& content = *window->getMainContent();
    auto* dialog = findModifierDialog (content);
    auto* popup = findAmpInfoPopup (content);
    ASSERT_NE (dialog, nullptr);
    ASSERT_NE (popup, nullptr);
    EXPECT_FALSE (dialog->isVisible());
    EXPECT_FALSE (popup->isVisible());
    EXPECT_EQ (dialog->getParentComponent(), &content);
    EXPECT_EQ (popup->getParentComponent(), &content);

    auto* editorPanel = dynamic_cast<EffectEditorPanel*> (editor());
    ASSERT_NE (editorPanel, nullptr);
    EXPECT_EQ (editorPanel->getEditorHost().getModifierDialog(), dialog);
    ASSERT_TRUE (connectAndInitialise());

    // The dialog's own queries go out from the window's tick once it shows.
    unit.clearRequestLog();
    dialog->openFor (17, amp, 1, "Edit Modifier: Amp - Gain");
    EXPECT_EQ (window->getVisibleDialog(), dialog);
    ASSERT_TRUE (tickUntil ([&] { return unit.countRequests (0x01, 57) > 0; }));
    EXPECT_TRUE (content.closeDialogs (false, false));
    EXPECT_FALSE (dialog->isVisible());
    EXPECT_TRUE (dialog->getControls().empty());

    // The amp popup: its launcher shows and hides it; while shown the tick reads the placed amp.
    unit.clearRequestLog();
    popup->toggleShown();
    EXPECT_TRUE (popup->isVisible());
    ASSERT_TRUE (tickUntil ([&] { return unit.countRequests (OP_REQUEST_BLOCK) > 0; }));
    popup->toggleShown();
    EXPECT_FALSE (popup->isVisible());
}

TEST_F (MainWindowPanels, TheLibraryNamingDialogFillsItsSlotAndTheEditorTakesItsLibraryCommands)
{
    auto* content = window->getMainContent();
    auto* dialog = dynamic_cast<BlockLibrarySaveDlg*> (content->getPanel (MainContentComponent::Slot::blockLibrarySave));
    ASSERT_NE (dialog, nullptr);
    EXPECT_FALSE (dialog->isVisible());
    ASSERT_TRUE (connectAndInitialise());
    ASSERT_TRUE (tickUntil ([&] { return grid()->getBlockIdAt (1, 2) == amp; }));
    grid()->selectCellAt (1, 2);
    ASSERT_TRUE (tickUntil ([&] { return editor()->getShownBlockId() == amp; }));

    // Save from the command target: the editor starts the unit's "Library Query".
    MainContentCommandContext commands (*content);
    EXPECT_EQ (commands.getEditorBlockId(), amp);
    EXPECT_FALSE (commands.isLibraryEntrySelected());
    EXPECT_TRUE (commands.performPanelCommand (1700, 0));
    EXPECT_EQ (editor()->getPendingSaveMode(), 1);
    EXPECT_TRUE (manager->opLibraryQuery.isActive());

    // The dialog the editor opens is the content's: it covers the panels.
    dialog->showFor (editor(), BlockLibrarySaveMode::save, juce::Uuid::null(), "Lead");
    EXPECT_TRUE (content->isDialogVisible());
    dialog->notifyCancelled();
    EXPECT_FALSE (dialog->isVisible());
    EXPECT_EQ (editor()->getPendingSaveMode(), 0);
    // The block menu's choice (command 2004): a grid block through its tile, Global directly.
    ASSERT_TRUE (tickUntil ([&] { return grid()->getBlockIdAt (1, 3) == drive; }));
    EXPECT_TRUE (commands.performPanelCommand (2004, drive));
    ASSERT_TRUE (tickUntil ([&] { return editor()->getShownBlockId() == drive; }));
    EXPECT_TRUE (commands.performPanelCommand (2004, ID_GLOBAL));
    EXPECT_EQ (editor()->getShownBlockId(), ID_GLOBAL);
}

TEST_F (MainWindowPanels, PageCommandsStepTheEditorAndSelectingGlobalLetsTheGridSelectionGo)
{
    MainContentCommandContext context (*window->getMainContent());
    ASSERT_TRUE (connectAndInitialise());
    ASSERT_TRUE (tickUntil ([&] { return grid()->getBlockIdAt (1, 2) == amp; }));
    grid()->selectCellAt (1, 2);
    ASSERT_TRUE (tickUntil ([&] { return editor()->getShownBlockId() == amp && editor()->getShownPage() != nullptr; }));

    // Next and Previous Page go to the editor, which wraps at the ends.
    const int first = editor()->getRememberedPage (editor()->getShownEffectType());
    const auto* firstPage = editor()->getShownPage();
    EXPECT_TRUE (context.performPanelCommand (1218, 0));
    EXPECT_EQ (editor()->getRememberedPage (editor()->getShownEffectType()), first + 1);
    EXPECT_NE (editor()->getShownPage(), firstPage);
    EXPECT_TRUE (context.performPanelCommand (1219, 0));
    EXPECT_EQ (editor()->getShownPage(), firstPage);
    EXPECT_TRUE (context.performPanelCommand (1219, 0));
    EXPECT_NE (editor()->getShownPage(), firstPage) << "back from the first page is the last";

    // Global has no tile: the grid's selection goes and the editor shows it.
    EXPECT_TRUE (context.performPanelCommand (2004, ID_GLOBAL));
    int row = -1, column = -1;
    EXPECT_FALSE (context.getSelectedCell (row, column));
    ASSERT_TRUE (tickUntil ([&] { return editor()->getShownBlockId() == ID_GLOBAL && editor()->getShownPage() != nullptr; }));

    // Asked again while it shows Global, the editor is not rebuilt: its page and its controls stay.
    const int globalType = editor()->getShownEffectType();
    ASSERT_TRUE (context.performPanelCommand (1218, 0));
    ASSERT_TRUE (tickUntilStatusPolledTwice());
    const int page = editor()->getRememberedPage (globalType);
    const auto* shown = editor()->getShownPage();
    ASSERT_FALSE (editor()->getPageControls().isEmpty());
    juce::Component::SafePointer<juce::Component> control (dynamic_cast<juce::Component*> (editor()->getPageControls().getFirst()));
    ASSERT_NE (control.getComponent(), nullptr);
    EXPECT_TRUE (context.performPanelCommand (2004, ID_GLOBAL));
    // Two status polls later a rebuild, or the reads it starts, would have been done.
    ASSERT_TRUE (tickUntilStatusPolledTwice());
    EXPECT_EQ (editor()->getShownPage(), shown);
    EXPECT_EQ (editor()->getRememberedPage (globalType), page);
    EXPECT_NE (control.getComponent(), nullptr) << "the page's controls were built again";
}

TEST_F (MainWindowPanels, TheEditorCountsAsCoveredByDialogsAndToolPanelsButNotByItsOwnCabinetPicker)
{
    auto& content = *window->getMainContent();
    auto* editorPanel = dynamic_cast<EffectEditorPanel*> (editor());
    ASSERT_NE (editorPanel, nullptr);
    auto& host = editorPanel->getEditorHost();
    using Slot = MainContentComponent::Slot;
    EXPECT_FALSE (host.isEditorCovered());

    // Quick Build over the panels covers the editor, though it is no dialog.
    auto* quickBuild = content.getPanel (Slot::quickBuild);
    ASSERT_NE (quickBuild, nullptr);
    quickBuild->setVisible (true);
    EXPECT_TRUE (host.isEditorCovered());
    quickBuild->setVisible (false);

    // The shared picker covers it while it serves something else.
    auto* picker = content.getPanel (Slot::picker);
    ASSERT_NE (picker, nullptr);
    picker->setVisible (true);
    EXPECT_TRUE (host.isEditorCovered());
    picker->setVisible (false);
    EXPECT_FALSE (host.isEditorCovered());
}
