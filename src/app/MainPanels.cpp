/*
 * Builds the editor's panels, wires them to the application's managers and puts them into the main
 * content's slots. The host classes answer what the grid, effect editor and control strip ask of
 * their surroundings by forwarding to the window, the content or the command target, with a
 * neutral answer when one of these is absent. MainPanelServices::from turns one context into a
 * bundle of services per panel, and installMainPanels then fills the slots, some at once and
 * others with makers that run on first request. The choice between getPanel and findMadePanel
 * matters throughout: the first makes a waiting panel, the second answers null and makes nothing.
 */
#include "app/MainPanels.h"
#include "performance/tools/SequencerDialog.h"

#include "app/BundleImportPanel.h"
#include "app/IrCapturePanel.h"
#include "app/DeferredActions.h"
#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "app/KpDialogPanels.h"
#include "app/KpSwitchEditorPanels.h"
#include "app/PPSwitchEditorPanels.h"
#include "app/MemoryManagerPanels.h"
#include "app/SceneManagerPanels.h"
#include "app/SongsDialogPanels.h"
#include "app/TrevApplication.h"
#include "app/commands/SnapshotList.h"
#include "app/commands/TargetTileCommands.h"
#include "app/commands/TrevMenuBarModel.h"
#include "app/commands/TrevCommandTarget.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "controls/PickerWindow.h"
#include "controls/TQ5ControlManager.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/jobs/DeviceJobHandover.h"
#include "device/state/threads/DeviceManagerThreads.h"
#include "grid/library/dialog/BlockLibrarySaveDlg.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "editor/popups/AmpInfoPopup.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "skin/TQ5ImageDepot.h"
#include "skin/TQ5SkinManager.h"

bool MainWindowGridOwner::isDialogVisible() const { return window.isDialogVisible(); }
int MainWindowGridOwner::getBroadcastEvent() const { return window.getBroadcastEvent(); }

// Kept in a base class of GridPanel so that the owner and the tile commands exist before the grid
// content that is handed pointers to them.
detail::GridPanelParts::GridPanelParts (MainAppWindow& window, std::unique_ptr<BlockTileCommands> commands)
    : owner (window), tileCommands (std::move (commands))
{
}

// Runs after GridUnitContent's destructor, so the owner and the commands the content was given are
// still alive while it is torn down.
detail::GridPanelParts::~GridPanelParts() = default;

namespace
{
// Takes the services by value, so the additions go into a copy and the caller's struct stays as it
// was. A function is needed because the result is used inside a member initialiser list.
GridUnitContent::Services withOwner (GridUnitContent::Services services, GridUnitContent::Owner& owner,
                                     BlockTileCommands* commands)
{
    services.owner = &owner;
    services.tileCommands = commands;
    return services;
}
} // namespace

// Relies on GridPanelParts coming before GridUnitContent in the class's base list: bases are built
// in that order, whatever is written here, and the second initialiser uses owner and tileCommands
// from the first. The commands may be null.
GridPanel::GridPanel (MainAppWindow& window, Services services, std::unique_ptr<BlockTileCommands> commands)
    : GridPanelParts (window, std::move (commands)),
      GridUnitContent (withOwner (services, owner, tileCommands.get()))
{
    GridUnitContent::addListener (this);
}

// Taken off in the destructor body, while both bases are still whole, to pair with the
// registration in the constructor.
GridPanel::~GridPanel() { GridUnitContent::removeListener (this); }

void GridPanel::tickConnected() { serviceTick (true); }

void GridPanel::connectionChanged (bool isNowConnected) { setConnected (isNowConnected); }

// Adding a listener twice keeps one entry, so one removal is enough. The list holds plain pointers
// and owns none of them, so a listener must be removed before it is deleted unless no selection
// can follow.
void GridPanel::addSelectedBlockListener (SelectedBlockSource::Listener* l) { selectionListeners.addIfNotAlreadyThere (l); }

void GridPanel::removeSelectedBlockListener (SelectedBlockSource::Listener* l)
{
    selectionListeners.removeFirstMatchingValue (l);
}

// Passes a selection on to every registered listener, in the order they were added. The loop walks
// the list directly, so a listener must not add or remove entries from within its callback. The
// block id is narrowed to 16 bits on the way.
void GridPanel::selectBlock (BlockId blockId, bool requestValues)
{
    for (auto* l : selectionListeners)
        l->selectedBlockChanged ((juce::uint16) blockId, requestValues);
}

//==============================================================================
bool MainEffectEditorHost::isDialogShown() const { return content.getVisibleDialog() != nullptr; }

// Asks for the panel only if it has been made: a panel that was never made cannot be visible, and
// this question must not be what creates it.
bool MainEffectEditorHost::isPerformViewShown() const
{
    auto* panel = content.findMadePanel (MainContentComponent::Slot::performControls);
    return panel != nullptr && panel->isVisible();
}

// Unlike the visibility questions this goes through getPanel, so the first call makes the
// sequencer dialog. Null when the slot is empty or holds another type.
SequencerPageBuilder* MainEffectEditorHost::getSequencerPage()
{
    return dynamic_cast<SequencerDialog*> (content.getPanel (MainContentComponent::Slot::sequencer));
}

// Null both for a dialog not made yet and for one that is made but hidden; the caller cannot tell
// the two apart.
juce::Component* MainEffectEditorHost::getVisibleSequencerDialog()
{
    auto* dialog = content.findMadePanel (MainContentComponent::Slot::sequencer);
    return dialog != nullptr && dialog->isVisible() ? dialog : nullptr;
}

juce::Component* MainEffectEditorHost::getVisiblePerformPanel()
{
    auto* panel = content.findMadePanel (MainContentComponent::Slot::performControls);
    return panel != nullptr && panel->isVisible() ? panel : nullptr;
}

// Checks in three steps: the dialogs without the picker, then the picker, then four tool panels.
// With the editor's own picker open and nothing else, the first step finds nothing, the second
// lets it pass and the result is false; with Quick Build visible as well, the last step makes it
// true.
bool MainEffectEditorHost::isEditorCovered() const
{
    using Slot = MainContentComponent::Slot;
    // The picker stands first among the dialogs, so a plain getVisibleDialog would report it
    // before the exception below could be applied. It is passed over here and judged on its own.
    if (content.getVisibleDialogOtherThan (Slot::picker) != nullptr)
        return true;
    // The picker covers the editor unless it is the editor's own cabinet picker.
    if (auto* picker = content.findMadePanel (Slot::picker); picker != nullptr && picker->isVisible())
    {
        // Without an editor in the slot nobody can have the picker pending as its own, so a
        // visible picker then counts as covering.
        auto* editor = dynamic_cast<const EffectEditorContent*> (content.findMadePanel (Slot::effectEditor));
        if (editor == nullptr || ! editor->isPickerPending())
            return true;
    }
    // The performance controls are not among these four; isPerformViewShown reports them
    // separately.
    for (auto slot : { Slot::quickBuild, Slot::switchEditor, Slot::perPresetSwitchEditor, Slot::sceneManager })
        if (auto* panel = content.findMadePanel (slot); panel != nullptr && panel->isVisible())
            return true;
    return false;
}

void MainEffectEditorHost::performCommand (int commandId)
{
    if (target != nullptr)
        target->invoke (commandId);
}

void MainEffectEditorHost::showBubbleMessage (const juce::String& text, int milliseconds)
{
    content.showBubbleMessage (text, milliseconds);
}

// Queues the read as a deferred action of the window instead of starting it inside the caller's
// call. Without a window the request is dropped.
void MainEffectEditorHost::requestDefinitionsRead()
{
    if (window != nullptr)
        window->queueDeferredAction (DEFERRED_QUERY_ALL_PARAM_DEFINITIONS);
}

// Answers true without a command target, so nothing is greyed out for lack of one, although
// performCommand then does nothing.
bool MainEffectEditorHost::isCommandAvailable (int commandId)
{
    return target == nullptr || target->isCommandAvailable (commandId);
}

juce::String MainEffectEditorHost::getCommandName (int commandId)
{
    return target != nullptr ? target->getShortName (commandId) : juce::String();
}

BlockLibrarySaveDlg* MainEffectEditorHost::getBlockLibrarySaveDlg()
{
    return dynamic_cast<BlockLibrarySaveDlg*> (content.getPanel (MainContentComponent::Slot::blockLibrarySave));
}

// Copies the list, so the caller's records do not change with the handover afterwards. False
// leaves the caller's vector untouched; true with an empty vector means the handover exists but
// holds no blocks.
bool MainEffectEditorHost::copyBlockRecords (std::vector<BlockData>& out)
{
    auto* handover = target != nullptr ? target->getJobHandover() : nullptr;
    if (handover == nullptr)
        return false;
    out = handover->libraryBlocks;
    return true;
}

// Points into the handover's own optional, so the result is valid only until the clipboard is
// replaced or cleared. Read it at once and do not store it. Null covers a missing target, a
// missing handover and an empty clipboard alike.
const BlockData* MainEffectEditorHost::getChannelClipboard()
{
    auto* handover = target != nullptr ? target->getJobHandover() : nullptr;
    return handover != nullptr && handover->channelClipboard.has_value() ? &*handover->channelClipboard : nullptr;
}

// Makes the picker on first use; findPickerWindow is the counterpart for callers that merely want
// to know about one already made.
PickerWindow* MainEffectEditorHost::getPickerWindow() { return getSharedPicker (content); }

PickerWindow* MainEffectEditorHost::findPickerWindow()
{
    return dynamic_cast<PickerWindow*> (content.findMadePanel (MainContentComponent::Slot::picker));
}

// Collects the services for a new panel, which the caller then owns. Getting the picker here makes
// the shared picker window if it was still waiting.
std::unique_ptr<MidiRemotePanel> MainEffectEditorHost::createMidiRemotePanel (juce::ChangeListener& controlListener)
{
    MidiRemotePanel::Services s;
    s.controlManager = services.controlManager;
    s.changeListener = &controlListener;
    s.picker = getPickerWindow();

    // The pages list what the connected unit's model offers.
    DeviceInfo info;
    auto* manager = services.deviceManager;
    // When this is false, info must not be relied on. Both uses below check it first: the model
    // falls back to 17 and the firmware test ends at once, which also keeps it from touching a
    // null manager.
    const bool identified = manager != nullptr && manager->getDeviceInfo (info, true);
    const int model = identified ? (int) info.model : 17;
    const auto* vocabulary = ModelVocabulary::forModel (model);
    s.unit.model = model;
    // Holds the vocabulary by pointer, so it must live as long as any copy of this function. A
    // model without a vocabulary offers no block at all.
    s.unit.offersBlock = [vocabulary] (int id) { return vocabulary != nullptr && vocabulary->isBlockInstanceAvailable (id); };
    // The same test answers both questions, so a block counts as present whenever the model offers
    // it.
    s.unit.hasBlockInstance = s.unit.offersBlock;
    // Needs a live connection as well as a known unit: firmware major 12 gives true while
    // connected and false once the connection is gone, and 11 gives false either way.
    s.unit.firmware12OrLater = identified && manager->isConnected() && info.firmwareMajor >= 12;
    return std::make_unique<MidiRemotePanel> (s);
}

ModifierDialog* MainEffectEditorHost::getModifierDialog() { return findModifierDialog (content); }

// The parts base has to be built first, since the editor content receives the address of the
// editorHost it holds.
EffectEditorPanel::EffectEditorPanel (MainContentComponent& content, TrevCommandTarget* target, const Services& services,
                                      MainAppWindow* window)
    : EffectEditorPanelParts (content, target, services, window),
      TQ5EffectEditorContent (withPresetPicker (services), &editorHost)
{
}

//==============================================================================
ModifierDialog* findModifierDialog (const MainContentComponent& content)
{
    // Goes through getPanel, so calling this makes the dialog if it is still waiting. Code that
    // only wants to know whether it is open should ask findMadePanel instead.
    return dynamic_cast<ModifierDialog*> (content.getPanel (MainContentComponent::Slot::modifierEditor));
}

AmpInfoPopup* findAmpInfoPopup (const MainContentComponent& content)
{
    return dynamic_cast<AmpInfoPopup*> (content.getPanel (MainContentComponent::Slot::ampInfo));
}

//==============================================================================
detail::QuickBuildParts::QuickBuildParts (TrevDeviceManager* manager)
{
    // Without a manager the device stays null, and that null is what the Quick Build panel
    // receives.
    if (manager != nullptr)
        device = std::make_unique<DeviceManagerQuickBuildDevice> (*manager);
}

namespace
{
QuickBuildPanel::Services withDevice (QuickBuildPanel::Services services, QuickBuildDevice* device)
{
    services.device = device;
    return services;
}
} // namespace

// The device is made in the first base from the manager in the services, then its plain pointer
// goes to the second. The first base keeps ownership, so the device outlives the panel content
// that uses it.
QuickBuildToolPanel::QuickBuildToolPanel (Services services)
    : QuickBuildParts (services.deviceManager), QuickBuildPanel (withDevice (services, device.get()))
{
}

//==============================================================================
juce::Component* MainControlStripHost::panel (int slot) const
{
    // Null while the window has no content. Otherwise this may make a waiting panel, so use it
    // when the panel has to act; madePanel is for questions about its state.
    auto* content = window.getMainContent();
    return content != nullptr ? content->getPanel ((MainContentComponent::Slot) slot) : nullptr;
}

juce::Component* MainControlStripHost::madePanel (int slot) const
{
    auto* content = window.getMainContent();
    return content != nullptr ? content->findMadePanel ((MainContentComponent::Slot) slot) : nullptr;
}

namespace
{
// Looks at the component's own visible flag, not at its parents, so a visible panel in a hidden
// window still counts as shown.
bool isShown (const juce::Component* c) { return c != nullptr && c->isVisible(); }
} // namespace

void MainControlStripHost::invokeCommand (int commandId)
{
    if (target != nullptr)
        target->invoke (commandId);
}

juce::String MainControlStripHost::getCommandTooltip (int commandId)
{
    return target != nullptr ? buildCommandTooltip (*target, commandId) : juce::String();
}

juce::ApplicationCommandManager* MainControlStripHost::getCommandManager()
{
    return target != nullptr ? target->getCommandManager() : nullptr;
}

bool MainControlStripHost::openFile (const juce::File& file, bool rememberFolder)
{
    return target != nullptr && target->openFile (file, rememberFolder);
}

void MainControlStripHost::addSnapshot (const juce::String& name, const juce::String& path)
{
    if (snapshots != nullptr)
        snapshots->add (name, path);
}

// The command manager handed on is null when there is no target, so the menu must be able to cope
// with that.
void MainControlStripHost::buildLoadSnapshotMenu (juce::PopupMenu& menu)
{
    if (snapshots != nullptr)
        snapshots->buildLoadSnapshotMenu (&menu, getCommandManager());
}

void MainControlStripHost::loadSnapshot (int index)
{
    if (target != nullptr)
        target->invokeLoadSnapshot (index);
}

// Maps the strip's button kinds to content slots and looks at made panels only, so refreshing the
// buttons never creates a panel.
bool MainControlStripHost::isToolPanelShown (ToolPanel which) const
{
    using Slot = MainContentComponent::Slot;
    // The switch has no default case, so this start value is what a number outside the listed
    // kinds would be answered with.
    Slot slot = Slot::quickBuild;
    switch (which)
    {
        case ToolPanel::quickBuild: slot = Slot::quickBuild; break;
        case ToolPanel::performControls: slot = Slot::performControls; break;
        case ToolPanel::switchEditor: slot = Slot::switchEditor; break;
        case ToolPanel::perPresetSwitchEditor: slot = Slot::perPresetSwitchEditor; break;
        case ToolPanel::sceneManager: slot = Slot::sceneManager; break;
        // The names differ here: the set lists are shown by the panel in the songs slot.
        case ToolPanel::setLists: slot = Slot::songs; break;
    }
    return isShown (madePanel ((int) slot));
}

// Gives 0 when the slot holds no effect editor. The editor is put in its slot as a finished panel
// at installation, so asking with panel() costs nothing extra.
int MainControlStripHost::getEditorBlockId() const
{
    auto* editor = dynamic_cast<EffectEditorContent*> (panel ((int) MainContentComponent::Slot::effectEditor));
    return editor != nullptr ? (int) editor->getShownBlockId() : 0;
}

bool MainControlStripHost::isBlockInfoShown() const
{
    auto* grid = dynamic_cast<GridUnitContent*> (panel ((int) MainContentComponent::Slot::grid));
    return grid != nullptr && grid->getBlockInfoFlag();
}

bool MainControlStripHost::isTunerShown() const { return isShown (madePanel ((int) MainContentComponent::Slot::tuner)); }

bool MainControlStripHost::isAmpInfoShown() const { return isShown (madePanel ((int) MainContentComponent::Slot::ampInfo)); }

// The first toggle makes the popup, since there must be something to show; isAmpInfoShown, by
// contrast, reports false until then without making it.
void MainControlStripHost::toggleAmpInfo()
{
    if (auto* popup = dynamic_cast<AmpInfoPopup*> (panel ((int) MainContentComponent::Slot::ampInfo)))
        popup->toggleShown();
}

void MainControlStripHost::refreshAmpInfoIdentity()
{
    // A popup not made yet reads the identity when it is.
    if (auto* popup = dynamic_cast<AmpInfoPopup*> (madePanel ((int) MainContentComponent::Slot::ampInfo)))
        popup->refreshDeviceInfo();
}

int MainControlStripHost::getBroadcastEvent() const { return window.getBroadcastEvent(); }

// Without a MIDI object communication counts as not paused.
bool MainControlStripHost::isCommunicationPaused() const { return midi != nullptr && midi->isPaused(); }

// Does nothing when there is no menu bar or its model is of another type.
void MainControlStripHost::dropCachedMenus()
{
    if (auto* bar = window.getMainMenuBar())
        if (auto* model = dynamic_cast<TrevMenuBarModel*> (bar->getModel()))
            model->clearMenus();
}

// Makes the export dialog on first use. The dialog is given the address of the device manager's
// own bundle map, not a copy, or null when there is no manager.
void MainControlStripHost::exportPresetBundle()
{
    auto* dialog = dynamic_cast<PresetCabBundleExport*> (panel ((int) MainContentComponent::Slot::bundleExport));
    auto* dm = target != nullptr ? target->getServices().deviceManager : nullptr;
    if (dialog != nullptr)
        dialog->fillFromPreset (dm != nullptr ? &dm->getBundleMap() : nullptr);
}

// Sends the setting to the two panels that take it, each on its own, so a missing editor does not
// keep the scene manager from getting it.
void MainControlStripHost::setNameMasking (bool masked)
{
    if (auto* editor = dynamic_cast<EffectEditorContent*> (panel ((int) MainContentComponent::Slot::effectEditor)))
        editor->setNameMasking (masked);
    // Asked through panel() and not madePanel(), so a scene manager still waiting is made now and
    // receives the setting; otherwise it would miss this call.
    if (auto* scenes = dynamic_cast<SceneManagerPanel*> (panel ((int) MainContentComponent::Slot::sceneManager)))
        scenes->setNameMasking (masked);
}

namespace
{
ControlUnitContent::Services withHost (ControlUnitContent::Services services, ControlStripHost& host)
{
    services.host = &host;
    return services;
}
} // namespace

// The host lives in the parts base, which must be built before the content that stores its
// address.
ControlStripPanel::ControlStripPanel (MainAppWindow& window, TrevCommandTarget* target, SnapshotList* snapshots,
                                      Services services)
    : ControlStripParts (window, target, snapshots, services.comm.midi),
      TQ5ControlUnitContent (withHost (services, stripHost))
{
    // The content registers its panels with the application's device manager; a
    // strip made with another one (tests) follows that one.
    if (auto* dm = services.comm.deviceManager)
        dm->addChangeListener (this);
}

// Leaves the manager before the content goes, so no change message can reach a half-destroyed
// strip. The manager asked for here has to be the one the constructor registered with.
ControlStripPanel::~ControlStripPanel()
{
    if (auto* dm = deviceManager())
        dm->removeChangeListener (this);
}

//==============================================================================
MainPanelServices MainPanelServices::from (const PanelContext& m)
{
    // The order of the assignments below matters, because some bundles are copied into others: a
    // field set after the copy would not reach the copies.
    MainPanelServices s;
    s.commandTarget = m.commandTarget;
    s.blockMenus = m.blockMenus;
    s.snapshotList = m.snapshots;
    s.grid.commandTarget = m.commandTarget;
    s.bundleExport.skin = m.skin;
    s.bundleExport.deviceManager = m.deviceManager;
    s.bundleExport.settings = m.settings;
    s.bundleImport.skin = m.skin;
    s.bundleImport.deviceManager = m.deviceManager;
    s.bundleImport.settings = m.settings;
    s.bundleImport.controls = m.controls;
    s.grid.deviceManager = m.deviceManager;
    s.grid.skin = m.skin;
    s.grid.imageDepot = m.imageDepot;
    s.grid.blockLibrary = m.blockLibrary;

    // A reference, not a copy: what is set through it lands in s.editor. Its comm part is
    // completed first and then serves as the pattern for most of the other panels.
    auto& e = s.editor;
    e.deviceManager = m.deviceManager;
    e.controlManager = m.controls;
    e.layoutManager = m.layouts;
    e.imageDepot = m.imageDepot;
    e.skinManager = m.skin;
    e.settings = m.settings;
    e.comm.midi = m.midi;
    e.comm.effectManager = m.effects;
    e.comm.deviceManager = m.deviceManager;
    // Points into the settings object, so that object must outlive every panel given this comm.
    // Without settings the pointer keeps its default.
    if (m.settings != nullptr)
        e.comm.settings = &m.settings->commSettings;
    e.blockLibrary = m.blockLibrary;
    e.language = m.language;
    e.jobRunner = m.jobRunner;

    s.quickBuild.skinManager = m.skin;
    s.quickBuild.settings = m.settings;
    s.quickBuild.imageDepot = m.imageDepot;
    s.quickBuild.deviceManager = m.deviceManager;

    // From here on e.comm is copied whole, so any new comm field has to be filled in above this
    // line. The modifier's picker is not set here; installMainPanels adds it when the dialog is
    // made.
    s.modifier.comm = e.comm;
    s.modifier.skinManager = m.skin;
    s.modifier.layoutManager = m.layouts;
    s.modifier.controlManager = m.controls;
    s.modifier.settings = m.settings;
    s.ampInfo.comm = e.comm;
    s.ampInfo.skinManager = m.skin;
    s.ampInfo.settings = m.settings;
    s.strip.comm = e.comm;
    s.picker.skin = m.skin;
    s.picker.settings = m.settings;
    s.picker.imageDepot = m.imageDepot;
    s.strip.skinManager = m.skin;
    s.strip.settings = m.settings;
    s.strip.languageFile = m.language;
    s.tools.meters.comm = e.comm;
    s.tools.meters.skin = m.skin;
    s.tools.meters.settings = m.settings;
    auto& leveling = s.tools.leveling;
    leveling.comm = e.comm;
    leveling.skin = m.skin;
    leveling.layouts = m.layouts;
    leveling.controls = m.controls;
    leveling.settings = m.settings;
    auto& scenes = s.scenes;
    scenes.comm = e.comm;
    scenes.skin = m.skin;
    scenes.controls = m.controls;
    scenes.settings = m.settings;
    scenes.language = m.language;
    scenes.layouts = m.layouts;
    // Loops over addresses because a list of the objects themselves would hold copies, and the
    // assignments would be lost.
    for (auto* part : { &s.tunerSequencer.tuner.comm, &s.tunerSequencer.sequencer.comm })
        *part = e.comm;
    s.tunerSequencer.tuner.skin = s.tunerSequencer.sequencer.skin = m.skin;
    s.tunerSequencer.tuner.layouts = s.tunerSequencer.sequencer.layouts = m.layouts;
    s.tunerSequencer.tuner.controls = s.tunerSequencer.sequencer.controls = m.controls;
    s.tunerSequencer.tuner.settings = s.tunerSequencer.sequencer.settings = m.settings;
    s.irCapture.comm = e.comm;
    s.irCapture.skin = m.skin;
    s.irCapture.layouts = m.layouts;
    s.irCapture.controls = m.controls;
    s.irCapture.settings = m.settings;
    auto& perform = s.perform;
    perform.comm = e.comm;
    perform.skin = m.skin;
    perform.controls = m.controls;
    perform.imageDepot = m.imageDepot;
    perform.layouts = m.layouts;
    perform.settings = m.settings;
    perform.blockLibrary = m.blockLibrary;
    perform.language = m.language;
    auto& manager = s.manager;
    manager.deviceManager = m.deviceManager;
    manager.midi = m.midi;
    manager.skin = m.skin;
    manager.imageDepot = m.imageDepot;
    manager.language = m.language;
    manager.settings = m.settings;
    manager.controls = m.controls;
    manager.worker.layouts = m.layouts;
    manager.worker.effects = m.effects;
    manager.worker.blockLibrary = m.blockLibrary;
    // The offset is taken from the settings once, at this point; without settings the worker keeps
    // its own default.
    if (m.settings != nullptr)
        manager.worker.presetDisplayOffset = m.settings->commSettings.presetNumberOffset;
    auto& switchEditor = s.switchEditor;
    switchEditor.comm = e.comm;
    switchEditor.skin = m.skin;
    switchEditor.imageDepot = m.imageDepot;
    switchEditor.settings = m.settings;
    switchEditor.language = m.language;
    switchEditor.controls = m.controls;
    auto& ppSwitchEditor = s.ppSwitchEditor;
    ppSwitchEditor.comm = e.comm;
    ppSwitchEditor.skin = m.skin;
    ppSwitchEditor.settings = m.settings;
    ppSwitchEditor.controls = m.controls;
    auto& kpDialogs = s.kpDialogs;
    kpDialogs.comm = e.comm;
    kpDialogs.skin = m.skin;
    kpDialogs.layouts = m.layouts;
    kpDialogs.controls = m.controls;
    kpDialogs.settings = m.settings;

    auto& songs = s.songs;
    songs.comm = e.comm;
    songs.skin = m.skin;
    songs.controls = m.controls;
    songs.settings = m.settings;
    songs.language = m.language;
    // Has to follow the lines that fill s.picker, or the songs dialog would get an empty set of
    // picker services.
    songs.picker = s.picker;
    return s;
}

// Called once the window has its content; without one nothing is installed. The services are only
// borrowed for this call, which is why each maker below captures its own copy of what it needs.
void installMainPanels (MainAppWindow& window, const MainPanelServices& services)
{
    auto* content = window.getMainContent();
    if (content == nullptr)
        return;

    using Slot = MainContentComponent::Slot;

    // The one picker window the panels share for long lists, over the panels:
    // made when a list first opens in it. Its users ask the content for it
    // when they need it (getSharedPicker), the editor through its own stand-in.
    content->fillSlotWhenFirstAsked (Slot::picker, [s = services.picker]
                                     { return std::make_unique<PickerWindowComponent> (s, 1280, 932, "PickerWindow"); });

    // Both the command target and the block menus are needed; with either missing the grid gets
    // null and has no tile commands.
    std::unique_ptr<BlockTileCommands> tileCommands;
    if (services.commandTarget != nullptr && services.blockMenus != nullptr)
        tileCommands = std::make_unique<TargetTileCommands> (*services.commandTarget, *services.blockMenus);
    content->fillSlot (Slot::controlStrip, std::make_unique<ControlStripPanel> (window, services.commandTarget,
                                                                                services.snapshotList, services.strip));
    auto gridPanel = std::make_unique<GridPanel> (window, services.grid, std::move (tileCommands));
    // The plain pointer is taken before ownership moves into the slot. It may be used only if
    // fillSlot accepts the panel, because a refused panel is deleted.
    auto* shownGrid = gridPanel.get();
    // "Set In Multiple Presets" chooses its presets in the shared picker.
    auto editorPanel = std::make_unique<EffectEditorPanel> (*content, services.commandTarget, services.editor, &window);
    auto* shownEditor = editorPanel.get();

    // The editor goes in before the grid, but this does not decide which lies on top: the content
    // stacks its children by slot order.
    const bool editorShown = content->fillSlot (Slot::effectEditor, std::move (editorPanel));
    const bool gridShown = content->fillSlot (Slot::grid, std::move (gridPanel));
    // Both results are checked because either pointer would dangle after a refusal. From here on a
    // block selected in the grid reaches the editor through GridPanel::selectBlock.
    if (editorShown && gridShown)
        shownGrid->addSelectedBlockListener (shownEditor);
    // The panels not shown at start are made when first asked for.
    content->fillSlotWhenFirstAsked (Slot::quickBuild, [s = services.quickBuild]
                                     { return std::make_unique<QuickBuildToolPanel> (s); });
    content->fillSlotWhenFirstAsked (Slot::ampInfo, [s = services.ampInfo] { return std::make_unique<AmpInfoPanel> (s); });
    // Capturing the content by pointer is sound because the content itself stores the maker. The
    // shared picker is looked up when the dialog is made, not now, so installation does not create
    // it.
    content->fillSlotWhenFirstAsked (Slot::modifierEditor, [modifier = services.modifier, content]
    {
        // The captured services are const inside the lambda, so a local copy is needed to set the
        // picker.
        auto s = modifier;
        s.picker = getSharedPicker (*content);
        return std::make_unique<ModifierDialogPanel> (s);
    });
    // Captures the two pointers the dialog needs instead of the whole editor bundle.
    content->fillSlotWhenFirstAsked (Slot::blockLibrarySave,
                                     [skin = services.editor.skinManager, library = services.editor.blockLibrary]
                                     { return std::make_unique<BlockLibrarySaveDlg> (skin, library); });

    installToolWindows (*content, services.tools, services.commandTarget);
    installSceneManager (*content, services.scenes, services.commandTarget);
    installPerformControls (*content, services.perform, services.commandTarget);
    installTunerAndSequencer (*content, services.tunerSequencer, services.commandTarget);
    installMemoryManager (*content, services.manager, services.commandTarget);
    installSwitchEditor (*content, services.switchEditor, services.commandTarget);
    installKpDialogs (*content, services.kpDialogs);
    installPerPresetSwitchEditor (*content, services.ppSwitchEditor, services.commandTarget);
    content->fillSlotWhenFirstAsked (Slot::bundleExport, [s = services.bundleExport]
                                     { return std::make_unique<PresetCabBundleExport> (s); });
    // Follows the same pattern as the modifier dialog: opening the import for the first time also
    // makes the shared picker if no list has opened in it yet.
    content->fillSlotWhenFirstAsked (Slot::bundleImport, [bundleImport = services.bundleImport, content]
    {
        auto s = bundleImport;
        s.picker = getSharedPicker (*content);
        return std::make_unique<BundleImportPanel> (s);
    });
    content->fillSlotWhenFirstAsked (Slot::irCapture, [s = services.irCapture] { return std::make_unique<IrCapturePanel> (s); });
    installSongsDialog (*content, services.songs);

    // Stays last, so that the window reads its panels after all the slots above have been given
    // their panel or maker.
    window.readPanels();
}
