/*
 * Fills the main content's preferences slot with the dialog and serves as the host through which
 * the window commands reach the window, its content and the panels in the content's slots. Panels
 * are fetched by slot and cast to the needed kind at each use; nothing is cached, so an empty slot
 * or a panel of another kind gives a neutral answer or no action. hasToolPanel and the panel
 * checks in provides go through offers, which looks without fetching, while the actions call
 * getPanel. The dialog belongs to the content and is followed here only through a SafePointer.
 */
#include "app/preferences/MainWindowPreferences.h"

#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "online/exchange/delivery/TolmChangeWindow.h"
#include "app/TrevApplication.h"
#include "app/commands/TrevCommandTarget.h"
#include "app/preferences/TQ5PreferencesDialog.h"
#include "editor/EffectEditorContent.h"
#include "model/grid/GridRouting.h"
#include "grid/unit/GridUnitContent.h"
#include "performance/songs/dialog/SongSetListDlg.h"
#include "performance/tools/PresetLevelingWindow.h"
#include "performance/tools/TunerContent.h"

using Slot = MainContentComponent::Slot;

// Members are built in the order the class declares them: handlers takes a reference to commands,
// so commands must stay declared before it. The commands receive *this while pageCommands and
// dialog do not exist yet.
MainWindowPreferences::MainWindowPreferences (MainAppWindow& w, PreferencesServices services, TrevCommandTarget* target)
    : window (w), commands (*this, services.settings, services.deviceManager), handlers (commands, target)
{
    // Filled in before the dialog is made, because the services passed to the dialog carry a
    // pointer to this member.
    pageCommands.commands = &commands;
    pageCommands.target = target;
    services.commands = &pageCommands;
    auto made = std::make_unique<TQ5PreferencesDialog> (services);
    // Taken before the move, which leaves made empty. It is remembered only when the slot accepts
    // the dialog; otherwise getDialog() stays null.
    auto* madeDialog = made.get();
    if (window.getMainContent()->fillSlot (Slot::preferences, std::move (made)))
        dialog = madeDialog;
}

// The dialog holds a pointer to pageCommands, which dies with this object, so that pointer is
// cleared while both still exist. If the dialog is already gone or never got its slot, there is
// nothing to detach.
MainWindowPreferences::~MainWindowPreferences()
{
    // The content keeps the dialog a little longer than these commands.
    if (auto* d = getDialog())
        d->setCommandTarget (nullptr);
}

PreferencesDialog* MainWindowPreferences::getDialog() const noexcept
{
    // The SafePointer turns null when the component is deleted, and the cast of a null pointer is
    // null too, so callers need just one check.
    return dynamic_cast<PreferencesDialog*> (dialog.getComponent());
}

bool MainWindowPreferences::isDialogVisible() { return window.getMainContent()->isDialogVisible(); }

bool MainWindowPreferences::closeDialogs() { return window.getMainContent()->closeDialogs (true, true); }

juce::ResizableWindow* MainWindowPreferences::getMainWindow() { return &window; }

void MainWindowPreferences::requestPause() { window.requestPauseToggle(); }
void MainWindowPreferences::reopenInputPort() { window.reopenInputPort(); }
void MainWindowPreferences::reopenOutputPort() { window.reopenOutputPort(); }

juce::Rectangle<int> MainWindowPreferences::getDefaultWindowSize()
{
    // The design size covers the content alone, so the frame is added around it. With borders of 4
    // on every side and a title bar of 26, the window is 8 wider and 34 higher than the design
    // size.
    const auto border = window.getBorderThickness();
    return { MainContentComponent::designWidth + border.getLeftAndRight(),
             MainContentComponent::designHeight + window.getTitleBarHeight() + border.getTopAndBottom() };
}

void MainWindowPreferences::setTooltipsEnabled (bool enabled)
{
    if (auto* app = TrevApplication::getTrevInstance())
        app->setTooltipsEnabled (enabled);
}

namespace
{
// Writes slot only when it returns true. For any other command the caller's variable keeps
// whatever it held, so it must not be read after a false.
bool toolPanelSlot (int commandId, Slot& slot)
{
    switch (commandId)
    {
        case CMD_QUICK_BUILD: slot = Slot::quickBuild; return true;
        case CMD_KP_EDIT: slot = Slot::switchEditor; return true;
        case CMD_SCENE_MANAGER: slot = Slot::sceneManager; return true;
        case CMD_KP_PER_PRESET: slot = Slot::perPresetSwitchEditor; return true;
        case CMD_PERFORMANCE_CONTROLS: slot = Slot::performControls; return true;
        default: return false;
    }
}

/** Whether the slot holds a panel of the kind, or a maker of one; asked for
    every menu and key, so a panel waiting for its first use is not made. */
template <typename Kind>
bool offers (const MainContentComponent& content, Slot slot)
{
    // A panel that exists is judged by its real type. One not made yet has no type to test, so the
    // slot's own answer is taken for it.
    auto* made = content.findMadePanel (slot);
    return made != nullptr ? dynamic_cast<Kind*> (made) != nullptr : content.hasPanel (slot);
}
} // namespace

ToolPanel* MainWindowPreferences::getToolPanel (int commandId)
{
    // Has no value until toolPanelSlot returns true, which is why the panel is looked up only in
    // that branch.
    Slot slot;
    // The panels' own subsystems make them tool panels.
    return toolPanelSlot (commandId, slot) ? dynamic_cast<ToolPanel*> (window.getMainContent()->getPanel (slot)) : nullptr;
}

bool MainWindowPreferences::hasToolPanel (int commandId)
{
    Slot slot;
    // The order of the && matters: slot is read only after toolPanelSlot has set it.
    return toolPanelSlot (commandId, slot) && offers<ToolPanel> (*window.getMainContent(), slot);
}

void MainWindowPreferences::hideToolPanels() { window.getMainContent()->hideToolPanels (true); }

void MainWindowPreferences::requestFirmwareTool() { window.getMainContent()->requestFirmwareTool ({}); }

GridUnitContent* MainWindowPreferences::getGrid() const
{
    return dynamic_cast<GridUnitContent*> (window.getMainContent()->getPanel (Slot::grid));
}

EffectEditorContent* MainWindowPreferences::getEditor() const
{
    return dynamic_cast<EffectEditorContent*> (window.getMainContent()->getPanel (Slot::effectEditor));
}

int MainWindowPreferences::getSelectedGridCell()
{
    // Read only when findSelectedCell reports a cell; -1 is returned both without a grid and
    // without a selection. The local variable grid does not hide the namespace, since a name
    // before :: is looked up among namespaces and types only.
    int row = -1, column = -1;
    auto* grid = getGrid();
    return grid != nullptr && grid->findSelectedCell (row, column) ? grid::cellIndex (row, column) : -1;
}

void MainWindowPreferences::clearGridSelection()
{
    if (auto* grid = getGrid())
        grid->clearSelection();
}

void MainWindowPreferences::pressGridCell (int cell)
{
    // Cells count along the rows. If a row had 10 columns, cell 23 would be row 2, column 3. The
    // range check also makes the -1 of getSelectedGridCell a request that does nothing.
    if (auto* grid = getGrid(); grid != nullptr && cell >= 0 && cell < grid::rows * grid::columns)
        grid->selectCellAt (cell / grid::columns, cell % grid::columns);
}

int MainWindowPreferences::getEditorBlock()
{
    auto* editor = getEditor();
    // 0 stands for no block, the same id selectNoEditorBlock selects, so a missing editor looks
    // like an editor with nothing shown.
    return editor != nullptr ? (int) editor->getShownBlockId() : 0;
}

void MainWindowPreferences::selectNoEditorBlock()
{
    if (auto* editor = getEditor())
        editor->selectBlock (0, false);
}

bool MainWindowPreferences::PageCommands::invokeDirectly (int commandId)
{
    // With a target its answer is final: a false from perform does not lead to a second try
    // through commands. The window commands are called straight only when there is no target.
    if (target != nullptr)
    {
        juce::ApplicationCommandTarget::InvocationInfo info (commandId);
        info.invocationMethod = juce::ApplicationCommandTarget::InvocationInfo::direct;
        return target->perform (info);
    }
    return commands != nullptr && commands->perform (commandId);
}

bool MainWindowPreferences::provides (int commandId)
{
    // The panel kinds named here are the ones openTuner, showPresetLeveling, showSongsDialog and
    // showExchangeWindow cast to. Change a kind or slot in both places, or a command is offered
    // whose action then finds no panel.
    if (commandId == CMD_TUNER)
        return offers<TunerContent> (*window.getMainContent(), Slot::tuner);
    if (commandId == CMD_PRESET_LEVELING)
        return offers<PresetLevelingWindow> (*window.getMainContent(), Slot::levelingWindow);
    if (commandId == CMD_TOLM_BOT)
        return window.getMainContent()->canOpenFirmwareTool();
    if (commandId == CMD_KP_SETS_SONGS)
        return offers<SongSetListDlg> (*window.getMainContent(), Slot::songs);
    if (commandId == CMD_TOLM_CHANGE)
        return offers<TolmChangeWindow> (*window.getMainContent(), Slot::exchangeWindow);
    return false;
}

void MainWindowPreferences::showExchangeWindow (const juce::Array<int>& acceptedModels, const DeviceInfo& unit,
                                                int presetNumberBase)
{
    auto* exchange = dynamic_cast<TolmChangeWindow*> (window.getMainContent()->getPanel (Slot::exchangeWindow));
    if (exchange == nullptr)
        return;
    auto& dialog = exchange->getDialog();
    // The browser's audition menu offers as many scratchpads as the unit has.
    SystemInfo system;
    // Without a device manager the window still opens, with system as its default constructor left
    // it.
    if (auto* manager = dialog.getDeviceManager())
        manager->getSysInfo (system);
    dialog.setProductList (acceptedModels);
    // The cast keeps the low 16 bits, so the base has to lie within 0 to 65535 to arrive
    // unchanged.
    dialog.open (unit, system, (juce::uint16) presetNumberBase);
    exchange->setVisible (true);
    exchange->toFront (true);
}

void MainWindowPreferences::openTuner (int modelByte)
{
    // Only the low 8 bits of the model are passed on: 260 would arrive as 4.
    if (auto* tuner = dynamic_cast<TunerContent*> (window.getMainContent()->getPanel (Slot::tuner)))
        tuner->openTuner ((juce::uint8) modelByte);
}

void MainWindowPreferences::showSongsDialog()
{
    auto* songs = dynamic_cast<SongSetListDlg*> (window.getMainContent()->getPanel (Slot::songs));
    if (songs == nullptr)
        return;
    DeviceInfo info;
    // With no manager, info keeps its default model and the dialog is opened for that.
    if (auto* manager = songs->getServices().deviceManager)
        manager->getDeviceInfo (info);
    songs->openDialog (info.model);
}

// Works as a toggle: a visible window is closed through its own closeWindow, a hidden one is
// shown, raised and given the keyboard.
void MainWindowPreferences::showPresetLeveling (int)
{
    auto* leveling = dynamic_cast<PresetLevelingWindow*> (window.getMainContent()->getPanel (Slot::levelingWindow));
    if (leveling == nullptr)
        return;
    // The window takes the connected unit's model and firmware as it shows.
    if (leveling->isVisible())
        leveling->closeWindow();
    else
    {
        leveling->setVisible (true);
        leveling->toFront (true);
        // Its keys (scenes, Save, close) work at once.
        leveling->getPanel().grabKeyboardFocus();
    }
}
