#pragma once

#include "app/ContentPanel.h"
#include "performance/scenes/SceneServices.h"
#include "footcontroller/dialogs/KpDialogFrame.h"
#include "footcontroller/layout_editor/KpSwitchEditor.h"
#include "footcontroller/per_preset/PPSwitchEditor.h"
#include "app/MainPanel.h"
#include "app/PanelContext.h"
#include "app/PerformControlsPanel.h"
#include "app/SharedPresetPicker.h"
#include "app/ToolWindowPanels.h"
#include "app/TunerSequencerPanels.h"
#include "app/preferences/ToolPanel.h"
#include "editor/EffectEditorHost.h"
#include "editor/SelectedBlockSource.h"
#include "editor/TQ5EffectEditorContent.h"
#include "editor/modifier/ModifierDialog.h"
#include "editor/popups/AmpInfoPopup.h"
#include "editor/strip/ControlStripHost.h"
#include "editor/strip/TQ5ControlUnitContent.h"
#include "files/dialogs/PresetCabBundleExport.h"
#include "files/dialogs/IrCaptureDialog.h"
#include "files/dialogs/PresetCabBundleImport.h"
#include "grid/quickbuild/QuickBuildDevice.h"
#include "grid/quickbuild/QuickBuildPanel.h"
#include "grid/unit/GridUnitContent.h"
#include "manager/dialog/TolmManageDialog.h"
#include "manager/picker/PickerWindowComponent.h"
#include "performance/songs/dialog/SongSetListDlg.h"

#include <memory>

class BlockTileCommands;
class MidiProcessing;
class MainAppWindow;
class MainContentComponent;
class TrevCommandTarget;

/** The grid's questions of its window, answered by the main window. */
class MainWindowGridOwner final : public GridUnitContent::Owner
{
public:
    explicit MainWindowGridOwner (MainAppWindow& window) : window (window) {}
    bool isDialogVisible() const override;
    int getBroadcastEvent() const override;

private:
    MainAppWindow& window;
};

namespace detail
{
/** Made before the grid's own part, so the grid may ask its owner while it is built. */
struct GridPanelParts
{
    GridPanelParts (MainAppWindow& window, std::unique_ptr<BlockTileCommands> tileCommands);
    ~GridPanelParts();
    MainWindowGridOwner owner;
    std::unique_ptr<BlockTileCommands> tileCommands;
};
} // namespace detail

/** The routing grid as an entry of the window's panel table, and the
    publisher of its selected block to the effect editor. The tick's grid
    entry polls it while connected; a change of the connection goes to
    setConnected. Message thread only. */
class GridPanel final : private detail::GridPanelParts,
                        public GridUnitContent,
                        public MainPanel,
                        public SelectedBlockSource,
                        private GridUnitContent::Listener
{
public:
    /** The services' owner and tile commands are replaced by the window and the given commands. */
    GridPanel (MainAppWindow& window, Services services, std::unique_ptr<BlockTileCommands> tileCommands);
    ~GridPanel() override;

    void tickConnected() override;
    void connectionChanged (bool connected) override;

    void addSelectedBlockListener (SelectedBlockSource::Listener* l) override;
    void removeSelectedBlockListener (SelectedBlockSource::Listener* l) override;

private:
    void selectBlock (BlockId blockId, bool requestValues) override;

    juce::Array<SelectedBlockSource::Listener*> selectionListeners;
};

/** What the effect editor asks of the main content that can be answered
    today: a visible dialog covers it, the bubble is the content's, commands
    go to the application's target, the modifier dialog is the content's,
    and the Global block's MIDI and remote panel is made for the unit the
    device manager knows. The Controllers block's "Sequencer" page opens the
    content's sequencer dialog. */
class MainEffectEditorHost final : public EffectEditorHost
{
public:
    MainEffectEditorHost (MainContentComponent& content, TrevCommandTarget* target, const EffectEditorContent::Services& services,
                          MainAppWindow* window)
        : content (content), target (target), services (services), window (window)
    {
    }

    bool isDialogShown() const override;
    /** The performance controls are visible: page controls are for dragging onto a slot. */
    bool isPerformViewShown() const override;
    juce::Component* getVisiblePerformPanel() override;
    /** A dialog other than the picker; the picker while the editor has no
        cabinet picker open; Quick Build, a switch editor or the scene manager. */
    bool isEditorCovered() const override;
    void performCommand (int commandId) override;
    void showBubbleMessage (const juce::String& text, int milliseconds) override;
    /** Queues the window's deferred definitions read. */
    void requestDefinitionsRead() override;
    std::unique_ptr<MidiRemotePanel> createMidiRemotePanel (juce::ChangeListener& controlListener) override;
    ModifierDialog* getModifierDialog() override;
    bool isCommandAvailable (int commandId) override;
    juce::String getCommandName (int commandId) override;
    BlockLibrarySaveDlg* getBlockLibrarySaveDlg() override;
    bool copyBlockRecords (std::vector<BlockData>& out) override;
    const BlockData* getChannelClipboard() override;
    /** The picker of the content's picker slot (nullptr while that slot is empty). */
    PickerWindow* getPickerWindow() override;
    PickerWindow* findPickerWindow() override;
    /** The content's sequencer dialog (nullptr while its slot is empty). */
    SequencerPageBuilder* getSequencerPage() override;
    juce::Component* getVisibleSequencerDialog() override;

private:
    MainContentComponent& content;
    TrevCommandTarget* target;
    EffectEditorContent::Services services;
    MainAppWindow* window;
};

namespace detail
{
struct EffectEditorPanelParts
{
    EffectEditorPanelParts (MainContentComponent& content, TrevCommandTarget* target, const EffectEditorContent::Services& services,
                            MainAppWindow* window)
        : editorHost (content, target, services, window), presetPicker (content)
    {
    }
    /** The services with the shared picker as the preset chooser, unless they name their own. */
    EffectEditorContent::Services withPresetPicker (EffectEditorContent::Services services)
    {
        if (services.presetPicker == nullptr)
            services.presetPicker = &presetPicker;
        return services;
    }
    MainEffectEditorHost editorHost;
    SharedPresetPicker presetPicker;
};
} // namespace detail

/** The unit's effect editor as an entry of the window's panel table: its
    poll while connected, its queued requests while not, setConnected on a
    change. Message thread only. */
class EffectEditorPanel final : private detail::EffectEditorPanelParts,
                                public TQ5EffectEditorContent,
                                public MainPanel
{
public:
    EffectEditorPanel (MainContentComponent& content, TrevCommandTarget* target, const Services& services,
                       MainAppWindow* window);

    void tickConnected() override { poll(); }
    void serviceRequests() override { TQ5EffectEditorContent::serviceRequests(); }
    void connectionChanged (bool connected) override { setConnected (connected); }

    /** What the editor asks of the window (the modifier dialog among it). */
    EffectEditorHost& getEditorHost() noexcept { return editorHost; }
};

namespace detail
{
struct QuickBuildParts
{
    explicit QuickBuildParts (TrevDeviceManager* manager);
    std::unique_ptr<DeviceManagerQuickBuildDevice> device;
};
} // namespace detail

/** Quick Build as a tool panel of the window (command 2405 shows and hides
    it through ToolPanel) and as an entry of the tick's table: the tiles'
    availability while connected. Its device questions go to the device
    manager of its services. */
class QuickBuildToolPanel final : private detail::QuickBuildParts,
                                  public QuickBuildPanel,
                                  public MainPanel,
                                  public ToolPanel,
                                  public ContentPanel
{
public:
    explicit QuickBuildToolPanel (Services services);

    void tickConnected() override { refreshAvailability(); }

    bool isPanelShowing() const override { return isVisible(); }
    void showPanel() override { showAvailableBlocks(); }
    void hidePanel() override { hide(); }

    bool closeFromContent() override
    {
        hide();
        return true;
    }
};

/** The modifier dialog as an entry of the tick's table (its poll while
    connected, its requests while not) and as a dialog of the content, which
    closes it its own way. A lost connection drops a source choice still
    waiting for the unit. */
class ModifierDialogPanel final : public ModifierDialog,
                                  public MainPanel,
                                  public ContentPanel
{
public:
    explicit ModifierDialogPanel (const Services& services) : ModifierDialog (services) {}

    void tickConnected() override { poll(); }
    void serviceRequests() override { ModifierDialog::serviceRequests(); }
    void connectionChanged (bool connected) override
    {
        if (! connected)
            connectionLost();
    }

    bool closeFromContent() override
    {
        if (isVisible())
            closeFromOutside();
        return true;
    }
};

/** The amp information popup as an entry of the tick's table: its poll
    while connected, its requests while not; hidden when the connection
    goes. The control strip's amp labels toggle it (toggleShown). */
class AmpInfoPanel final : public AmpInfoPopup,
                           public MainPanel
{
public:
    /** Made on its first use, it reads at once which unit it shows, as the
        end of each "Initialization" has it read again. */
    explicit AmpInfoPanel (const Services& services) : AmpInfoPopup (services) { refreshDeviceInfo(); }

    void tickConnected() override { poll(); }
    void serviceRequests() override { AmpInfoPopup::serviceRequests(); }
    void connectionChanged (bool connected) override
    {
        if (! connected)
            setVisible (false);
    }
};

/** The content's modifier dialog and amp popup, or null while their slots are empty. */
ModifierDialog* findModifierDialog (const MainContentComponent& content);
AmpInfoPopup* findAmpInfoPopup (const MainContentComponent& content);

class SnapshotList;

/** What the control strip asks of the main window: the commands and the
    snapshot list of the application, the other panels of the content, the
    window's broadcast and pause state and its menu bar. */
class MainControlStripHost final : public ControlStripHost
{
public:
    MainControlStripHost (MainAppWindow& window, TrevCommandTarget* target, SnapshotList* snapshots, MidiProcessing* midi)
        : window (window), target (target), snapshots (snapshots), midi (midi)
    {
    }

    void invokeCommand (int commandId) override;
    juce::String getCommandTooltip (int commandId) override;
    juce::ApplicationCommandManager* getCommandManager() override;
    bool openFile (const juce::File& file, bool rememberFolder) override;
    void addSnapshot (const juce::String& name, const juce::String& path) override;
    void buildLoadSnapshotMenu (juce::PopupMenu& menu) override;
    void loadSnapshot (int index) override;
    bool isToolPanelShown (ToolPanel panel) const override;
    int getEditorBlockId() const override;
    bool isBlockInfoShown() const override;
    bool isTunerShown() const override;
    bool isAmpInfoShown() const override;
    void toggleAmpInfo() override;
    void refreshAmpInfoIdentity() override;
    int getBroadcastEvent() const override;
    bool isCommunicationPaused() const override;
    void dropCachedMenus() override;
    void setNameMasking (bool masked) override;
    /** Fills the bundle export dialog from the device manager's bundle map. */
    void exportPresetBundle() override;

private:
    /** The slot's panel, made now when it waits for its first use. */
    juce::Component* panel (int slot) const;
    /** The slot's panel only when it has been made: what shows is asked of these. */
    juce::Component* madePanel (int slot) const;

    MainAppWindow& window;
    TrevCommandTarget* target;
    SnapshotList* snapshots;
    MidiProcessing* midi;
};

namespace detail
{
struct ControlStripParts
{
    ControlStripParts (MainAppWindow& window, TrevCommandTarget* target, SnapshotList* snapshots, MidiProcessing* midi)
        : stripHost (window, target, snapshots, midi)
    {
    }
    MainControlStripHost stripHost;
};
} // namespace detail

/** The control strip as the first entry of the window's panel table: its
    poll while connected, its queued requests while not, the connection
    state on a change. Message thread only. */
class ControlStripPanel final : private detail::ControlStripParts,
                                public TQ5ControlUnitContent,
                                public MainPanel
{
public:
    ControlStripPanel (MainAppWindow& window, TrevCommandTarget* target, SnapshotList* snapshots, Services services);
    ~ControlStripPanel() override;

    void tickConnected() override { poll(); }
    void serviceRequests() override { TQ5ControlUnitContent::serviceRequests(); }
    void connectionChanged (bool connected) override { setConnectionState (connected); }
};

class BlockMenus;

/** What the grid and the effect editor of the main window are made with. */
struct MainPanelServices
{
    GridUnitContent::Services grid;      // its owner and tile commands come from installMainPanels
    EffectEditorContent::Services editor;
    QuickBuildPanel::Services quickBuild;   // its device comes from its device manager
    ModifierDialog::Services modifier;
    AmpInfoPopup::Services ampInfo;         // without a device: over the device manager of its comm services
    ControlUnitContent::Services strip;     // its host comes from installMainPanels
    PickerWindowComponent::Services picker; // the shared picker window's
    ToolWindowServices tools;               // the meters and levelling windows; commands and picker from installMainPanels
    SceneServices scenes;                   // the scene manager; commands, modifier dialog and grid from installMainPanels
    PerformCtrlsPanel::Services perform;    // the performance controls; commands, dialogs and editor from installMainPanels
    TunerSequencerServices tunerSequencer;  // the tuner and the sequencer; picker, menus, commands and modifier dialog from installMainPanels
    TolmManageDialog::Services manager;     // the memory manager; its commands from installMainPanels
    PresetCabBundleExport::Services bundleExport;
    KpSwitchEditorServices switchEditor;    // the layout editor; its dialog check from installMainPanels
    KpDialogServices kpDialogs;             // the foot-controller dialogs; the shared picker from installMainPanels
    PPSwitchEditorServices ppSwitchEditor;  // the per-preset switch editor; its dialog check from installMainPanels
    PresetCabBundleImport::Services bundleImport;   // its picker comes from installMainPanels
    IrCaptureDialog::Services irCapture;    // the picker is handed to its show
    SongSetListDlg::Services songs;         // the songs dialog; the shared picker from installMainPanels
    SnapshotList* snapshotList = nullptr;
    TrevCommandTarget* commandTarget = nullptr;
    BlockMenus* blockMenus = nullptr;    // with the target: the tiles' insert and library commands

    /** Every panel's services from the one context. */
    static MainPanelServices from (const PanelContext& context);
};

/** Fills the picker, control-strip, grid and effect-editor slots of the
    window's content and gives every other panel's slot (Quick Build, the
    modifier dialog, the amp popup, the naming dialog, the scene manager, the
    memory manager, the tool windows and the other dialogs) the maker of its
    panel, made on its first use; joins the editor to the grid's selection
    and has the window read its panel table again. */
void installMainPanels (MainAppWindow& window, const MainPanelServices& services);
