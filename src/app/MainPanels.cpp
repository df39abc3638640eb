#include "app/MainPanels.h"

#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "app/TrevApplication.h"
#include "app/commands/TargetTileCommands.h"
#include "app/commands/TrevCommandTarget.h"
#include "app/settings/TQ5GlobalConfiguration.h"
#include "controls/TQ5ControlManager.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "grid/library/TQ5BlockLibraryManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "skin/TQ5ImageDepot.h"
#include "skin/TQ5SkinManager.h"

bool MainWindowGridOwner::isDialogVisible() const { return window.isDialogVisible(); }
int MainWindowGridOwner::getBroadcastEvent() const { return window.getBroadcastEvent(); }

detail::GridPanelParts::GridPanelParts (MainAppWindow& window, std::unique_ptr<BlockTileCommands> commands)
    : owner (window), tileCommands (std::move (commands))
{
}

detail::GridPanelParts::~GridPanelParts() = default;

namespace
{
GridUnitContent::Services withOwner (GridUnitContent::Services services, GridUnitContent::Owner& owner,
                                     BlockTileCommands* commands)
{
    services.owner = &owner;
    services.tileCommands = commands;
    return services;
}
} // namespace

GridPanel::GridPanel (MainAppWindow& window, Services services, std::unique_ptr<BlockTileCommands> commands)
    : GridPanelParts (window, std::move (commands)),
      GridUnitContent (withOwner (services, owner, tileCommands.get()))
{
    GridUnitContent::addListener (this);
}

GridPanel::~GridPanel() { GridUnitContent::removeListener (this); }

void GridPanel::tickConnected() { serviceTick (true); }

void GridPanel::connectionChanged (bool isNowConnected) { setConnected (isNowConnected); }

void GridPanel::addSelectedBlockListener (SelectedBlockSource::Listener* l) { selectionListeners.addIfNotAlreadyThere (l); }

void GridPanel::removeSelectedBlockListener (SelectedBlockSource::Listener* l)
{
    selectionListeners.removeFirstMatchingValue (l);
}

void GridPanel::selectBlock (BlockId blockId, bool requestValues)
{
    for (auto* l : selectionListeners)
        l->selectedBlockChanged ((juce::uint16) blockId, requestValues);
}

//==============================================================================
bool MainEffectEditorHost::isDialogShown() const { return content.getVisibleDialog() != nullptr; }

void MainEffectEditorHost::performCommand (int commandId)
{
    if (target != nullptr)
        target->invoke (commandId);
}

void MainEffectEditorHost::showBubbleMessage (const juce::String& text, int milliseconds)
{
    content.showBubbleMessage (text, milliseconds);
}

EffectEditorPanel::EffectEditorPanel (MainContentComponent& content, TrevCommandTarget* target, const Services& services)
    : EffectEditorPanelParts (content, target), TQ5EffectEditorContent (services, &editorHost)
{
}

//==============================================================================
void installMainPanels (MainAppWindow& window)
{
    auto* app = TrevApplication::getTrevInstance();
    auto* content = window.getMainContent();
    if (app == nullptr || content == nullptr)
        return;

    using Slot = MainContentComponent::Slot;
    auto* target = app->getCommandTarget();

    GridUnitContent::Services grid;
    grid.deviceManager = app->getDeviceManager();
    grid.skin = app->getSkinManager();
    grid.imageDepot = app->getImageDepot();
    grid.commandTarget = target;
    grid.blockLibrary = app->getBlockLibraryManager();
    std::unique_ptr<BlockTileCommands> tileCommands;
    if (target != nullptr)
        tileCommands = std::make_unique<TargetTileCommands> (*target, app->getBlockMenus());
    auto gridPanel = std::make_unique<GridPanel> (window, grid, std::move (tileCommands));
    auto* shownGrid = gridPanel.get();

    EffectEditorContent::Services editor;
    editor.deviceManager = app->getDeviceManager();
    editor.controlManager = app->getControlManager();   // none until the control factory's entry exists
    editor.layoutManager = app->getEffectLayoutManager();
    editor.imageDepot = app->getImageDepot();
    editor.skinManager = app->getSkinManager();
    editor.settings = app->getConfiguration();
    editor.comm.midi = app->getMidiProcessing();
    editor.comm.effectManager = app->getEffectManager();
    editor.comm.deviceManager = app->getDeviceManager();
    if (auto* settings = app->getConfiguration())
        editor.comm.settings = &settings->commSettings;
    auto editorPanel = std::make_unique<EffectEditorPanel> (*content, target, editor);
    auto* shownEditor = editorPanel.get();

    const bool editorShown = content->fillSlot (Slot::effectEditor, std::move (editorPanel));
    const bool gridShown = content->fillSlot (Slot::grid, std::move (gridPanel));
    if (editorShown && gridShown)
        shownGrid->addSelectedBlockListener (shownEditor);

    window.readPanels();
}
