#pragma once

#include "controls/NamMetadataInfo.h"
#include "device/link/messages/DeviceMessages.h"
#include "files/nam/NamModelRecord.h"
#include "manager/dialog/IrImportThread.h"
#include "manager/dialog/TolmManageAudition.h"
#include "manager/dialog/TolmManageIrImports.h"
#include "manager/dialog/TolmManageRun.h"
#include "manager/browser/BrowserListComponent.h"
#include "manager/browser/ManageBrowserPane.h"
#include "manager/browser/scan/BrowserData.h"
#include "manager/slots/ManageTabState.h"
#include "manager/worker/TolmManageThread.h"
#include "platform/WorkerOwner.h"
#include "skin/CommandTableMenu.h"
#include "skin/look/ManagePopupLookAndFeel.h"
#include "widgets/SkinShapes.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

class BrowserChooserDlg;
class ColorAssignmentTable;
class DropDownCtrl;
class ImageDepot;
class IrConverter;
class IrImportThread;
class LanguageFile;
class MidiProcessing;
class RectTextButton;
class SkinManager;
class SLCStatusLine;
class ScrollableListCell;
struct SlcSubItem;
struct SLC_ITEM;
class TolmFxReadout;
class TrevControlManager;
class TrevDeviceManager;
class TrevGlobalConfiguration;
class VYXDrawableButton;
class VYXLabelComponent;
class VYXPaintedButton;
class VYXProgressBar;
class VYXWindowSplitter;
class VyxScrollableListCtrl;

/** The memory manager: a panel over the main window (1280 x 932 design
    pixels) that shows one kind of the unit's memory as a grid of numbered
    slots (presets, user cabinets of the standard bank, user cabinets of the
    Plenix bank, NAM models) beside a pane of the computer's files.

    Opened on a tab by openTab (which fills the tab from the device
    manager's caches and stops its status and block polling while it is
    open), closed by closeManager (which may ask first and then restarts the
    polling). Between the two the user searches, jumps, selects and switches
    tabs; every change stays in the tab's slot records until a commit writes
    them through the worker thread.

    Built once, hidden, from the skin section "Tolm-Manage-Dialog"; a widget
    the section lacks is absent and every operation checks for it. Imports
    from the chooser, from dropped files and from the browser's rows fill
    slots as pending changes (the cab tabs' drops convert on an
    IrImportThread). An item the browser activates is auditioned on the
    next ticks (a preset to the edit buffer, a cab to the chosen scratchpad,
    a NAM model where the unit takes direct downloads); the browser pane is
    the file browser that createBrowserPane makes.

    Message thread only; the worker is touched only through its pause flag
    and its stop request.
*/
class TolmManageDialog : public juce::Component,
                         public juce::ChangeListener,
                         public juce::Button::Listener,
                         public juce::DragAndDropContainer,
                         public juce::Timer,
                         public VYXResizableComponent,
                         public BrowserListComponent::Listener
{
public:
    /** Told by the manager what its owner has to do. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void tolmManageDialogClosed() = 0;
        /** kind 0 presets, 1 user cabs, 2 Plenix cabs, 4 NAM models: the names
            are to be read again and the manager reopened on that tab; 3 the
            block library is to be read again. */
        virtual void tolmManageDialogSaved (int kind) = 0;
    };

    struct SlotMenuTables
    {
        const CommandTableEntry* presets = nullptr;
        const CommandTableEntry* cabs = nullptr;
        const CommandTableEntry* nam = nullptr;
        const CommandShortcutEntry* shortcuts = nullptr;
    };

    /** What the manager works with; any may be absent. */
    struct Services
    {
        TrevDeviceManager* deviceManager = nullptr;
        MidiProcessing* midi = nullptr;
        SkinManager* skin = nullptr;
        ImageDepot* imageDepot = nullptr;
        LanguageFile* language = nullptr;
        TrevGlobalConfiguration* settings = nullptr;
        /** The cabinet badges of the cells. */
        const TrevControlManager* controls = nullptr;
        /** What a worker run talks to (its device manager and transport are
            taken from the fields above when left empty). */
        TolmManageThread::Services worker;
        /** Runs a command of the application as a menu would (the browser
            and scratchpad menus, the audition help). */
        std::function<void (int commandId)> invokeCommand;
        /** The application's command manager: the Browser menu shows the
            state of its commands (enabled, ticked) as the target reports it. */
        juce::ApplicationCommandManager* commandManager = nullptr;
        /** Shows a menu and returns the chosen item id (0: none). */
        std::function<int (const juce::PopupMenu& menu, juce::Component& target, int minimumWidth)> showMenu;
        /** The application's tooltip window, lent the popup look while shown. */
        std::function<juce::TooltipWindow*()> tooltipWindow;
        /** The slot menus of the presets, cabinet and NAM tabs and the key
            labels of their items; a tab without its table shows no menu. */
        SlotMenuTables slotMenus;
        /** The main window's bubble message (an export that completed). */
        std::function<void (const juce::String& text)> showBubbleMessage;
        /** The folder-scan dialog the browser pane opens (the main content's one). */
        BrowserChooserDlg* browserChooser = nullptr;
        /** The browser pane's item menu, and the key text of a command in the
            application's key table. */
        const CommandTableEntry* browserItemMenu = nullptr;
        std::function<juce::String (int commandId)> commandKeyText;
    };

    static constexpr int designWidth = 1280;
    static constexpr int designHeight = 932;
    static constexpr int listTop = 146;
    static constexpr int listHeight = 694;

    TolmManageDialog (const Services& services, const juce::String& sectionName = "Tolm-Manage-Dialog");
    ~TolmManageDialog() override;

    //==============================================================================
    void openTab (Listener* listener, int tab);
    void switchTab (int tab);
    /** True when the manager closed, false when the user chose to stay. */
    bool closeManager();
    void setControlsEnabled (bool enabled);
    void updateTabButtons();
    void updateTabControls();
    void applyBankShading (bool on);
    void runSearch (const juce::String& text);
    void clearSearch();
    void findNextMatch (bool forward);
    void jumpToPosition (int index);
    void updateSelectionStatus();
    void updateClearButton (bool hide);
    /** The Browser menu of the current tab, each command enabled and ticked
        as the command manager's target reports it. */
    juce::PopupMenu buildBrowserMenu();
    void showBrowserMenu();
    void showScratchpadMenu();
    /** The command a choice of scratchpad 1 to 16 runs. */
    static int scratchpadCommand (int scratchpad);
    void layoutPanels();
    void layoutBrowserAndList();
    /** The popup look and the primary colours on an alert window of the manager. */
    void styleAlertWindow (juce::Component& alert);

    /** The main window's tick: the browser toggle, audition, the NAM panel,
        and while shown the selection status and the bank shading. */
    void tick();
    /** The unit went away: the manager closes without asking, keeping what
        was not saved (closeKeepingUnsavedChanges). */
    void connectionLost();
    /** Closes while the unit cannot be asked for anything: a job the worker
        finished since the timer looked is taken as saved, every preset that
        is not yet on the unit goes into a recovery file (writeRecoveryFile),
        and one notice, without blocking and led by `reason`, names the file
        and each preset with its slot, or says that the changes (of a tab
        with no preset to keep) were discarded. Nothing is said without a
        pending change. */
    void closeKeepingUnsavedChanges (const juce::String& reason);

    /** What writeRecoveryFile kept: the file (none when nothing was to be
        kept), a line per preset ("Preset A" for slot 001) and the write's
        error text (empty when it was written). */
    struct RecoveryFile
    {
        juce::File file;
        juce::StringArray presets;
        juce::String error;
    };
    /** Writes every preset of the presets tab that has new data not yet
        saved (a move, swap, paste or import whose job was not done) to
        "TQ5-recovery-<yyMMdd-HHmmss>.syx" beside the settings file, each as
        an export of its slot writes it: its dump addressed to that slot, so
        that the file loads each preset back where it belongs. */
    RecoveryFile writeRecoveryFile();
    /** The folder of the settings file, where recovery files go. */
    juce::File getRecoveryFolder() const;
    /** Closes as connectionLost does, keeping what was not saved in the
        recovery file, with the link still up: for a quit that is no user's
        (a signal), which neither asks nor waits for a SAVE. */
    void closeAsLinkLost();

    /** Starts a worker run of the kind over the jobs on a worker made by
        createManageThread; false while a run exists or the worker refuses. */
    bool startManageRun (TolmManageJobKind kind, const std::vector<TolmManageJob>& jobs);
    bool isRunActive() const;
    TolmManageThread* getManageThread() const noexcept { return run.get(); }
    /** Waits (bounded) for runs that were told to stop; true when none is left. */
    bool waitForStoppedRuns (int timeoutMs);

    virtual std::unique_ptr<TolmManageThread> createManageThread (const DeviceInfo& info);
    const TolmManageThread::Services& getWorkerServices() const noexcept { return services.worker; }

    //==============================================================================
    // Editing the device list (TolmManageEditing.cpp). Every edit changes only
    // the tab's slot records and marks them; an edit that needs slot data not
    // yet read has the worker read it first (the pending operation).
    enum class SlotChangeMark { None, Pending, Saved };

    void selectAll();
    /** Opens the name editor of the one selected cell; false when refused
        (an empty cabinet or NAM slot) or when not exactly one is selected. */
    virtual bool renameSelected();
    virtual void slotRenamed();
    void clearSelected();
    void copyOrCutSelected (bool copy);
    void paste();
    /** Rows dropped on a cell (list events 3 copy, 4 move, 5 swap). */
    virtual void slotsDropped (int listEvent);
    void alphabetizeSelected();
    void revertSlots (bool all, bool ask);
    virtual void loadSelectedPreset();
    void auditionSelectedSlot();
    /** Checks the pending operation, asks, has what is missing read or completes it. */
    void runPendingOperation();
    void finishPendingOperation();
    bool isCabSlotEmpty (int slot) const;
    bool isNamSlotEmpty (int slot) const;
    int countSelectedEmptyCabSlots() const;
    void updateCabResolutionBadge (ScrollableListCell& cell, int slot);
    /** The selected cells' slot indices, in list order. */
    juce::Array<int> getSelectedSlots() const;
    void setChangeMark (int slot, SlotChangeMark mark);
    SlotChangeMark getChangeMark (int slot) const;

    // The slot menu and keys (TolmManageMenu.cpp).
    /** The menu of the current tab with its enabled items and key labels. */
    juce::PopupMenu buildSlotContextMenu();
    /** Shows the menu and runs the choice; false only when Rename opened the editor. */
    virtual bool showSlotContextMenu();
    void runSlotMenuItem (int commandId);

    //==============================================================================
    // The commit and the batch runs (TolmManageCommit.cpp) and the export
    // (TolmManageExport.cpp).
    /** SAVE: asks (or says there is nothing to save), then commits. */
    void save();
    /** Every cell record of the tab takes the name its cell shows, so that a
        later revert gives the names as they were at SAVE. */
    void syncCellNames();
    /** One job per changed slot, then the write run of the tab; false when
        no run started (one exists, no job could be made, the worker refused). */
    bool startCommit();
    /** The slot's job is done: its colour for a new name, flags 0, the Saved mark. */
    void markSlotSaved (int slot);
    /** The timer's follow-up of a write or batch run: every slot that is
        still changed and whose first job is done is marked saved. */
    void markFinishedSlots();
    void resetAmpBlocks();
    void saveAllBlocksToLibrary();
    /** Refuses while changes are pending, else reads the selected slots
        fresh from the unit and then writes them (finishExport). */
    void exportSelected();
    void finishExport();

    //==============================================================================
    // Imports into the current tab (TolmManageImport.cpp). Every file from
    // the chooser or a drop is checked against the tab first; what fits
    // becomes slot data of the tab's kind and a pending change. Drops on the
    // cab tabs convert on an IrImportThread.
    /** "Import...": one .syx file into the first selected slot. */
    virtual void importFileFromChooser();
    /** Files dropped on a cell (list event 6): all of them from that cell on, or none. */
    virtual void importDroppedFiles();
    /** The browser's selected rows dropped on a cell, from that cell on. */
    virtual void importBrowserSelection();
    /** Checks one dropped file and appends its items; false (told) when refused. */
    bool prepareDroppedFile (const juce::String& path, bool several, BrowserItemArray& items);
    /** Appends a new empty item of the type. */
    static BROWSER_DATA* addImportItem (const juce::String& path, const juce::String& name, int type, BrowserItemArray& items);
    /** Whether a .syx-type file fits the current tab; shows the refusal when not. */
    bool validateImportFile (const juce::String& path, const juce::MemoryBlock& bytes, bool several);
    /** The item's content as slot data of the current tab; true when it was
        converted or translated. A conversion that fails leaves out empty. */
    bool makeSlotData (const BROWSER_DATA& item, juce::MemoryBlock& out);
    /** Stores the data in the slot as a pending change (flags exactly data
        changed) and redraws the cell; false for empty data or no such cell. */
    bool placeSlotData (const juce::MemoryBlock& data, int slot);
    /** The item converted with the current tab's settings on the window's converter. */
    bool convertIrItem (const BROWSER_DATA& item, juce::MemoryBlock& out);
    /** Converts the items on an IrImportThread, placed from the first slot when
        it ends; nothing while an import or a worker run exists. */
    void startIrImport (const juce::Array<const BROWSER_DATA*>& items, int firstSlot);
    /** The processing mode and output format a conversion on the tab uses. */
    void getConversionSettings (int tab, int& processingMode, int& outputFormat) const;
    /** The WAV_IMPORT_FORMAT in effect: 1 left, 2 right, 3 both. */
    int getWavImportFormat() const;
    bool isIrImportActive() const noexcept { return irImports.exists(); }
    IrImportThread* getIrImportThread() const noexcept { return irImports.get(); }
    /** Test gate: the next imports' threads wait before each step until released. */
    void setIrImportStepGate (bool on) noexcept { irImports.setStepGate (on); }

    //==============================================================================
    // The browser pane's commands (TolmManageBrowserCommands.cpp). Each does
    // nothing without a browser; the counts and flags read 0 or false then.
    /** Hides the pane when it is wider than 0, else shows it where it was
        (the splitter's default at a stored 0, one third without one). */
    void toggleBrowserPane();
    /** The last sort's mode while the browser holds as many cells as after it; else 0. */
    int getBrowserSortMode() const;
    /** 1 alphabetical, 2 order added, 3 date, 4 file name. */
    void setBrowserSortMode (int mode);
    int getScratchpadIndex() const;
    /** 0 based; negative values select the first. The scratchpad button shows it. */
    void selectScratchpad (int index);
    /** The cabinet and preset tabs always; the NAM tab when the unit takes NAM models. */
    bool canAudition() const;
    bool isAutoAuditionOn() const;
    /** The flag becomes (on and canAudition); the button follows silently. */
    void setAutoAudition (bool on);
    bool isShowingOnlyFavorites() const;
    void setShowOnlyFavorites (bool on);
    /** 0 unmark, 1 mark, 2 toggle the selected entries. */
    void markSelectedFavorites (int mode);
    void clearFavorites();
    /** -1 inverse (empty cells deselected), 0 none, 1 all; no selection event. */
    void selectBrowserItems (int mode);
    void clearBrowserEntries (bool all);
    int getBrowserItemCount (bool selectedOnly) const;
    void showInFolder();
    void openBrowserFiles();
    void saveBrowserSelectionAs();
    /** The folder-scan dialog for the browser's kind over the paths, replacing the entries. */
    void openBrowserFolder (const juce::StringArray& paths);
    /** The tab's audition help as an information box; nothing when its text is empty. */
    void showAuditionHelp();
    /** Carries out one of the browser's commands (2200 to 2224, the sorts and
        the scratchpads); false when it is none of them. */
    bool performBrowserCommand (int commandId);

    //==============================================================================
    // Audition from the browser (TolmManageAudition.cpp): the item the browser
    // activated waits here and is played on the next ticks, retried while the
    // device manager is busy.
    using PendingAudition = TolmManageAudition::Pending;
    /** The browser activated an item: the first selected one replaces what waited. */
    void browserSelectionChanged() override;
    /** Per tick: carries out the pending audition, or leaves it for the next tick. */
    virtual void auditionSelectedBrowserItem();
    virtual void clearPendingAudition();
    const PendingAudition& getPendingAudition() const noexcept { return audition.get(); }
    /** A browser item's NAM metadata head: the first 272 bytes of a parsed
        model (type 9), the head of a valid model stream (type 10); false otherwise. */
    static bool readBrowserItemNamMetadata (const BROWSER_DATA& item, NamModelRecord& out)
    {
        return TolmManageAudition::readNamMetadata (item, out);
    }

    //==============================================================================
    // NAM metadata (TolmManageNamMetadata.cpp): the panel of the NAM tab and
    // the two metadata sub-items of every NAM cell.
    /** The one NAM model the panel is about: a device slot (side 0) or a browser item (side 1). */
    struct NamSelection
    {
        int side = 0;
        bool valid = false;
        int index = -1;
        juce::String name;
        juce::uint32 itemFlags = 0;
        juce::int64 dataSize = 0;
        bool cachedValid = false;
        NamModelRecord cached;
    };
    /** Per tick on the NAM tab: the panel follows the list with the focus
        (and stays when the focus goes elsewhere) and is refilled only when
        what it shows changed. */
    virtual void updateNamMetadataPanel();
    void fillNamSelection (const ScrollableListCell* cell, int slot, NamSelection& out);
    bool getNamMetadata (const NamSelection& selection, NamModelRecord& out);
    /** The gear-type text and the gear icons of a NAM cell. */
    void layoutNamCellTexts (const juce::String& gearType, bool holdsModel, SlcSubItem& text, SlcSubItem& icons) const;
    /** Refreshes the two metadata sub-items of a device cell of the NAM tab. */
    void updateNamCellMetadata (ScrollableListCell& cell);
    /** Appends the two metadata sub-items to a browser NAM item's cell. */
    void decorateBrowserNamCell (const BROWSER_DATA& item, SLC_ITEM& cell);
    NamMetadataInfo* getNamMetadataPanel() const noexcept { return namMetadataPanel.get(); }
    const NamSelection& getShownNamSelection() const noexcept { return shownNamSelection; }
    /** A worker run has ended (its results are still held): a read run
        stores what it read and completes the pending operation. */
    virtual void manageRunFinished (TolmManageJobKind kind);
    /** The file browser (QvBrowserList) over the services' scan dialog. */
    virtual std::unique_ptr<ManageBrowserPane> createBrowserPane();

    //==============================================================================
    // What tests and the shell read.
    int getCurrentTab() const noexcept { return currentTab; }
    ManageTabState& getTabState (int tab) { return tabs[(size_t) juce::jlimit (0, numManageTabs - 1, tab)]; }
    const juce::String& getTitle() const noexcept { return title; }
    const juce::Array<int>& getSearchMatches() const noexcept { return searchMatches; }
    VyxScrollableListCtrl* getDeviceList() const noexcept { return deviceList.get(); }
    ManageBrowserPane* getBrowserPane() const noexcept { return browserPane.get(); }
    VYXWindowSplitter* getSplitter() const noexcept { return windowSplitter.get(); }
    ManagePopupLookAndFeel* getPopupLookAndFeel() const noexcept { return popupLookAndFeel.get(); }
    const ManageDialogColours& getDialogColours() const noexcept { return dialogColours; }
    const juce::Drawable* getPendingGlyph() const noexcept { return pendingGlyph.get(); }
    const juce::Drawable* getSavedGlyph() const noexcept { return savedGlyph.get(); }
    /** The mark of a slot with a change: the pending glyph, else the red dot. */
    const juce::Drawable* getChangeMarker() const noexcept;
    juce::Component* findWidget (const juce::String& skinName) const;
    int getCurrentListHeight() const noexcept { return currentListHeight; }
    int getAppliedBankSize() const noexcept { return appliedBankSize; }
    bool hasSkinSection() const noexcept { return skinBuilt; }
    juce::Rectangle<int> getContentRect() const noexcept { return contentRect; }
    juce::Rectangle<int> getListRect() const noexcept { return listRect; }
    bool isPollingStopped() const noexcept { return pollingStopped; }

    /** The colours the skin gave (or their defaults). */
    struct Colours
    {
        juce::uint32 names = 0xff000000, namesSelected = 0, searchMatch = 0xff0000ff, numbers = 0xff808080;
        juce::uint32 stripe = 0xffd3d3d3, titleBar = 0xffcccccc, viewport = 0xfff5f5f5, overlay = 0x7f000000;
        juce::uint32 emptyName = 0xff666666, pending = 0xffff0000, saved = 0xff008000;
        bool hasBankOutline = false;
        juce::uint32 bankOutline = 0;
        float bankOutlineRadius = 4.0f;
        bool hasHintHighlight = false;
        juce::uint32 hintHighlight = 0;
    };
    const Colours& getColours() const noexcept { return colours; }

    /** The attribute as an ARGB colour, or the default when it is missing or empty. */
    static juce::uint32 readColourAttribute (const juce::XmlElement& element, const juce::String& name, juce::uint32 defaultColour);

    //==============================================================================
    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void buttonClicked (juce::Button*) override;
    void timerCallback() override;
    void applyScaleFactor (bool apply) override;

private:
    // Skin (TolmManageSkin.cpp).
    void applySkin();
    void applyPopupColours (const juce::XmlElement* popupColours);
    void buildGlyphs();
    void readSectionValues (const juce::XmlElement& section);
    void createDeviceList (const juce::XmlElement& section);
    void createBrowser (const juce::XmlElement& section);
    void buildWidget (const juce::XmlElement& widget);
    void buildButtonWidget (const juce::String& name, const juce::XmlElement& widget);
    template <typename Widget>
    Widget* install (std::unique_ptr<Widget>& slot, std::unique_ptr<Widget> made, const juce::XmlElement& element,
                     const juce::String& accessibilityLabel);

    // Editing (TolmManageEditing.cpp).
    ManageTabState& tabState() { return tabs[(size_t) currentTab]; }
    void warn (int textId, const char* fallback);
    bool askWarning (int textId, const char* fallback);
    void refreshCell (int slot);
    void resetSlotAsCleared (int slot);
    void setNameColour (ScrollableListCell& cell);
    void putItemInto (int slot, const DeviceSlotItem& item);
    void completeCopy (bool cut);
    void completeDrop (bool move);
    void completeSwap();
    void completeAlphabetize();
    void completeAudition();
    void finishReadRun();
    void finishWriteRun (TolmManageJobKind kind);
    /** The end of a batch run (kinds 7 to 9): every slot it did not do loses
        its SlotQueued mark, and one box says how many of them there were. */
    void finishBatchRun (TolmManageJobKind kind);
    void storeLibraryBlocks();
    /** A batch run (kind 7 to 9) over the selected presets; the refusal text when changes are pending. */
    void startBatchRun (TolmManageJobKind kind, const char* refusal);
    bool exportSlot (int slot, const juce::File& target, const juce::String& baseName, bool many, const juce::File& folder);
    bool isCabTab() const noexcept { return currentTab == userCabsTab || currentTab == plenixCabsTab; }
    /** The IR import's half of the timer; the end places the results. */
    void irImportTick();
    void finishIrImport (const IrImportThread& ended);
    /** Stops an import without placing anything (the window closes). */
    void stopIrImport();
    void placeDroppedItems (const juce::Array<const BROWSER_DATA*>& items, int target);
    void switchRemoteMute (bool on);

    // Events (TolmManageEvents.cpp).
    void handleDeviceListEvent (int code, bool& focusList);
    bool handleWidgetEvent (juce::ChangeBroadcaster* source, bool& focusList);
    void placeTabButtons();
    void revertCurrentTab();
    bool confirmClose();
    void stopRunForClose();
    juce::String languageText (int id, const char* fallback) const;
    void setPollingEnabled (bool enabled);
    void fillCurrentTab (int& currentPreset);
    void setEmptyInstructions();
    int tabOfButton (juce::ChangeBroadcaster* source) const;
    bool hasPendingChange() const;

    Services services;
    juce::String sectionName;
    Listener* listener = nullptr;
    juce::Rectangle<int> contentRect { 24, 90, 1234, 808 };
    juce::Rectangle<int> listRect { 25, listTop, 1232, listHeight };
    int cellHeight = 0, cellWidth = 0, columnWidthSpacer = 0;
    Colours colours;
    /** The change glyphs, shared with the cells that show them (never a
        copy per mark: SAVE marks a slot on every tick of its run). */
    std::shared_ptr<const juce::Drawable> pendingGlyph, savedGlyph;
    std::unique_ptr<juce::Drawable> redDot;
    bool closingAsLinkLost = false;
    juce::String placeholderText, placeholderTextCabs, placeholderTextNam;
    juce::Colour placeholderColor { 0xff999999 };
    bool hideClearWhenEmpty = false;
    bool statusFollowsBrowser = false;
    std::unique_ptr<ManagePopupLookAndFeel> popupLookAndFeel;
    ManageDialogColours dialogColours;
    bool hasPopupColours = false;
    juce::Point<int> browserOffset;
    juce::String title;
    int currentTab = 0;
    ManageTabStates tabs;
    bool initialWarningShown = false;
    /** The worker run, the stopped runs still ending and the run's follow-up. */
    TolmManageRun run;
    /** The IR import in progress, the stopped ones and the window's converter. */
    TolmManageIrImports irImports;
    /** The browser item waiting to be auditioned. */
    TolmManageAudition audition;
    double browserFraction = -1.0;
    /** The browser sort's mode and the cells it left (the tick lasts while they stay). */
    int browserSortMode = 0, browserSortedCount = 0;
    DeviceInfo deviceInfo;
    juce::Array<int> searchMatches;
    int appliedBankSize = 0;
    int currentListHeight = listHeight;
    bool skinBuilt = false;
    bool pollingStopped = false;
    bool controlsEnabled = true;

    // Widgets of the section.
    std::unique_ptr<VyxScrollableListCtrl> deviceList;
    std::unique_ptr<ManageBrowserPane> browserPane;
    PanelProperties fieldSearch;
    RoundedRectProperties slotSaveButton, slotCancelButton;
    std::unique_ptr<TolmFxReadout> editSearch;
    std::unique_ptr<VYXDrawableButton> btnSearchClear;
    std::unique_ptr<juce::ArrowButton> btnSearchPrevious, btnSearchNext;
    std::unique_ptr<VYXLabelComponent> labelSearchStatus, labelStatusBar, labelSearchIcon, labelTitleBarTabCover;
    std::unique_ptr<VYXLabelComponent> cabAuditionLabel, cabArrowScratchpad;
    std::unique_ptr<SLCStatusLine> statusLine;
    std::unique_ptr<DropDownCtrl> dropdownJumpTo;
    std::unique_ptr<RectTextButton> btnRefresh, btnCloseSmallX, btnBrowserPanel, btnBrowserMenu, btnHelp;
    std::unique_ptr<VYXPaintedButton> btnSave, btnCancel, btnAutoAudition, cabScratchpad, btnKpBank;
    std::array<std::unique_ptr<VYXPaintedButton>, numManageTabs> tabButtons;
    std::unique_ptr<VYXLabelComponent> tabCabsTM, tabCabsPNTM;
    std::unique_ptr<VYXWindowSplitter> windowSplitter;
    std::unique_ptr<VYXProgressBar> progressBar;
    /** The NAM metadata panel's area: made only when its panelHeight is at least 59. */
    std::unique_ptr<NamMetadataInfo> namMetadataPanel;
    NamSelection shownNamSelection;
    bool namPanelRefresh = true;
    int namFocusSide = 0;
    juce::Rectangle<int> namPanelSkinBounds;
    int namPanelHeight = 0, statusBarOffsetY = 0;
    juce::Rectangle<int> statusSkinBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolmManageDialog)
};
