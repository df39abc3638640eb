#pragma once

#include "device/link/messages/DeviceMessages.h"
#include "device/state/manager/DeviceStatus.h"
#include "device/state/panels/QvComponentComm.h"
#include "footcontroller/layout_editor/FootswitchCtrl.h"
#include "footcontroller/layout_editor/KpEditorMirror.h"
#include "footcontroller/layout_editor/KpFunctionChain.h"
#include "footcontroller/layout_editor/KpPerPresetEditing.h"
#include "model/footcontroller/KpLayoutFile.h"
#include "model/footcontroller/KpRecords.h"
#include "platform/ExportFileNames.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/SkinShapes.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class DeviceJobHandover;
class DropDownCtrl;
class KpClipboardQueue;
class ImageDepot;
class PickerWindow;
class TrevControlManager;
class LanguageFile;
class SkinManager;
class TolmFxReadout;
class TrevGlobalConfiguration;
class VYXDrawableButton;
class VYXLabelComponent;
class VYXPaintedButton;

/** What the layout editor is made with. Any pointer may be null; each use
    checks. The hooks are the menus and dialogs other parts of the
    foot-controller editors provide; an empty hook does nothing. */
struct KpSwitchEditorServices
{
    enum class Dialog { config, controlSwitchMidi, devices, layoutLinks };

    QvComponentComm::Services comm;
    SkinManager* skin = nullptr;
    ImageDepot* imageDepot = nullptr;        // the drag cursors
    TrevGlobalConfiguration* settings = nullptr; // KP_DEVICE, PROMPT_KP_MLM, the poll period
    LanguageFile* language = nullptr;        // the layout-9 warning and the help texts
    /** The main content's visible dialog or overlay (null: none covers the editor). */
    std::function<juce::Component*()> visibleDialog;
    /** Shows a pop-up menu at the component and gives the chosen id (0:
        dismissed); the editor's menus go through it. Empty: the menu shows
        itself, modally. */
    std::function<int (const juce::PopupMenu& menu, juce::Component& at)> showMenu;
    /** Where the device manager's jobs take and leave their clipboards (null: none;
        the switch and layout copies then fill nothing and the pastes are refused). */
    std::function<DeviceJobHandover*()> jobHandover;
    /** Opens a foot-controller dialog for the shown layout and switch. */
    std::function<void (Dialog which, int layout, int sw)> openDialog;
    TrevControlManager* controls = nullptr;  // the category lists
    PickerWindow* picker = nullptr;          // long preset lists open in it
    /** The per-preset switch editor the edit buttons open on a switch (null: none). */
    std::function<KpPerPresetEditing*()> perPresetEditor;
    /** Invokes an application command (2513 shows the per-preset switch editor). */
    std::function<bool (int commandId)> invokeCommand;
    /** The wall clock the name an all-layouts export proposes is stamped with. */
    platform::WallClock clock = platform::currentTime;
};

/**
    The foot-controller layout editor: one of the unit's nine layouts as twelve
    footswitches, the layout area (layout buttons, number, name, show-edits
    buttons, EZ mode, dialog buttons), the switches area (show as, views, LCD
    texts or function names) and the functions area: the selected switch's
    tap and hold functions (KpFunctionChain), its ring colour and its
    per-preset override.

    Ring pictures: a switch shows its overriding per-preset switch's colour,
    else (a per-preset placeholder, category 9) the colour of the per-preset
    switch its first value names, else its own; a Default colour (0) takes
    the default of the function's category. An override not yet read counts
    as none.

    It keeps no layout of its own: every edit goes to the unit as a parameter
    set (the name as 32 character sets, a dropped switch as the "Swap Switch"
    operation), and what it shows is what the unit answered. While shown and
    uncovered it polls, at most once per GLOBAL_REFRESH_RATE x 500 ms and
    only while fewer than 20 transactions are queued: the globals it needs,
    the selected switch's functions, the nine layout names, the shown
    layout's display texts (after a set in blocks 199 or 200 or a preset
    change) and its twelve switch rows, EZ mode and the followed
    controllers. With set counting a value is asked again only after its
    block changed; without it, once its last request is answered or 3 s old.

    Replies are taken only for what is shown: a switch-row reply only for the
    shown layout, a function reply only for the selected switch, display
    texts only from a request sent after the last "show layout" set of the
    shown layout. A layout change forgets the twelve rows.

    Following: the show-edits buttons choose controllers whose current layout
    and view follow the editor (each write skips the next two replies, which
    still carry the old value) and which the editor follows when they change.
    EZ mode: the unit's switches choose layout, view and switch; the
    footswitches are disabled and flash, and the editor's choices go to the
    unit. Hiding leaves EZ mode.

    The main window makes it once, hidden, at (0, 147, 1280, 789). Message
    thread only; the polling thread's block-state queries pause while it is
    shown (a hold of its own).
*/
class KpSwitchEditor : public juce::Component,
                       public juce::ChangeListener,
                       public juce::Button::Listener,
                       public FootswitchCtrl::DragListener,
                       public VYXResizableComponent,
                       public QvComponentComm
{
public:
    static constexpr int footswitchCount = 12, layoutCount = 9, showEditsCount = 4, viewCount = 4;
    static constexpr int queueGate = 20;
    static constexpr int swapSwitchOperation = 3;
    static constexpr int radioGroup = 6;
    static constexpr juce::uint8 inactiveAlpha = 84;
    static constexpr int ringColourCount = 13;
    static constexpr int commandPerPresetEditor = 2513;
    static const juce::Rectangle<int> defaultBounds;

    // Parameter ids the editor reads and writes.
    static constexpr int blockGlobal = 1, blockLayouts = 199, blockPresetSwitches = 200;
    static constexpr int idBankSize = 67, idLayoutNames = 1944, idEzMode = 2232, idEzController = 2233,
                         idEzSwitch = 2234, idControllerCount = 2236, idCurrentLayout = 2237, idTapCustom = 2241,
                         idHoldCustom = 3429, idEzLayout = 4617, idRing = 4618, idShowCount = 4726,
                         idLcdLayout = 5602, idLcdTexts = 5603, idEzView = 5644, idOverride = 960,
                         idPresetRing = 1069;

    explicit KpSwitchEditor (const KpSwitchEditorServices& services);
    ~KpSwitchEditor() override;

    //==========================================================================
    /** Shows the editor and starts polling (block-state polling of the
        polling thread paused); reselects the current layout. */
    virtual void showEditor();
    /** Hides it, cancels its queued requests, resumes block-state polling and
        leaves EZ mode (2232 := 0) when the unit is in it. */
    virtual void hideEditor();

    /** The tick's work: a round when due, then the replies. */
    void poll();

    /** After hideEditor left EZ mode: waits (real time, at most timeoutMs)
        until the unit answered that set, so that quitting does not pause the
        link under it. True when it was answered or none was sent. */
    bool waitForEzExit (int timeoutMs);

    //==========================================================================
    void selectSwitch (int n);
    void selectLayout (int n, bool force);
    void chooseLayout (int n);
    void chooseView (int v);
    void setView (int v);
    void setShowCount (int type);
    void arrangeSwitches();
    void setDisplayMode (int mode);
    void invalidateSwitchData();
    void updateSwitchTexts (int sw);
    void updateEzMode();
    void closeTextEditors();
    void commitLayoutName (const juce::String& text);
    void setFollowSlots();
    void syncFollowers();
    void toggleEzMode();

    // The functions area.
    void updateRingColour (int sw);
    /** fromReply: the override just arrived (a fresh one brings the overlay back). */
    void updateOverrideArea (bool fromReply = false);
    void setRingColour (int colourId);
    void setOverride (int presetSwitch);
    void editOverride();
    void editPerPresetSwitch (bool tap);
    void dismissOverrideOverlay();
    /** The switch's override as the editor counts it: -1 until it was read. */
    int effectiveOverride (int sw) const;

    // Menus and clipboards (KpSwitchEditorClipboards.cpp).
    enum SwitchMenuItem { copySwitchItem = 1, pasteSwitchItem, resetSwitchItem, copyOverrideItem, pasteOverrideItem,
                          clearOverrideItem };
    enum LayoutMenuItem { copyLayoutItem = 1, pasteLayoutItem, clearLayoutItem, clearAllLayoutsItem, importLayoutItem,
                          exportLayoutItem, importAllLayoutsItem, exportAllLayoutsItem };
    static constexpr juce::int32 overrideClipboardEmpty = 65535;
    /** The switch menu at the component (or at the mouse); nothing without the layout area's edit-menu button. */
    void showSwitchMenu (juce::Component* at);
    void showLayoutMenu (juce::Component& at);
    void showLayoutChooser (juce::Component& at);
    juce::PopupMenu makeSwitchMenu() const;
    juce::PopupMenu makeLayoutMenu() const;
    juce::PopupMenu makeLayoutChooser() const;
    void performSwitchMenuItem (int item);
    void performLayoutMenuItem (int item);
    void copyFunction (bool tap);
    void pasteFunction (bool tap);
    void resetFunction (bool tap);
    /** The function's category, function, display choice, custom text and
        shown values were all read since the switch was selected. */
    bool isFunctionRead (bool tap) const;
    /** The selected switch's override was read since it was selected. */
    bool isOverrideRead() const;
    /** Runs when the layout copy has finished: the export when one is
        pending, else the copy fills the layout clipboard. */
    void exportLayouts();
    void importLayouts (bool all);
    const KpSwitchAssignment& getSwitchClipboard() const noexcept { return switchClipboard; }
    juce::int32 getOverrideClipboard() const noexcept { return overrideClipboard; }
    const KpSwitchFunction& getFunctionClipboard() const noexcept { return functionClipboard; }
    const KpLayout& getLayoutClipboard() const noexcept { return layoutClipboard; }
    bool isExportPending() const noexcept { return exportPending; }
    /** The unit the editor is connected to, as a layout file names it. */
    KpFileDevice editorDevice() const;

    FootswitchCtrl* findFootswitch (int sw) const;
    FootswitchCtrl* findSelectedFootswitch() const;
    void reselectSwitch();

    //==========================================================================
    int getLayout() const noexcept { return layout; }
    int getSwitch() const noexcept { return selected; }
    int getView() const noexcept { return view; }
    int getShowCount() const noexcept { return showType; }
    int getDisplayMode() const noexcept { return displayMode; }
    bool isFollowing() const noexcept { return following; }
    bool isEzMode() const noexcept { return ez.mode.getValue() != 0; }
    bool isRefreshAllSet() const noexcept { return refreshAll; }
    const juce::String& getLayoutName (int n) const { return layoutNames[(size_t) juce::jlimit (0, layoutCount - 1, n)].getText(); }
    const KpSwitchMirror& getSwitchMirror (int sw) const { return switches[(size_t) juce::jlimit (0, footswitchCount - 1, sw)]; }
    const KpFollowEntry& getFollowLayoutEntry (int n) const { return followLayout[(size_t) n]; }
    const KpFollowEntry& getFollowViewEntry (int n) const { return followView[(size_t) n]; }
    juce::String getEzText() const { return ezText; }

    FootswitchCtrl* getFootswitch (int position) const { return footswitches[(size_t) position].get(); }
    VYXPaintedButton* getLayoutButton (int n) const { return layoutButtons[(size_t) n]; }
    VYXPaintedButton* getShowEditsButton (int n) const { return showEdits[(size_t) n]; }
    VYXPaintedButton* getViewButton (int n) const { return viewButtons[(size_t) n]; }
    VYXPaintedButton* getButton (const juce::String& name) const;
    VYXDrawableButton* getImageButton (const juce::String& name) const;
    VYXLabelComponent* getLabel (const juce::String& name) const;
    TolmFxReadout* getLayoutNumberField() const noexcept { return editLayoutNumber; }
    TolmFxReadout* getLayoutNameField() const noexcept { return editLayoutName; }
    DropDownCtrl* getShowAsChoice() const noexcept { return ddShowAs; }
    KpFunctionChain* getFunctionChain (bool tap) const noexcept { return (tap ? tapChain : holdChain).get(); }
    const KpFunctionMirror& getFunctionRecord (bool tap) const noexcept { return tap ? tapFunction : holdFunction; }
    QvDropDownCtrl* getFunctionDropDown (const juce::String& name) const;
    QvDropDownCtrl* getOverrideChoice() const noexcept { return ddOverride; }
    VYXPaintedButton* getColourButton (int id) const { return id >= 0 && id < ringColourCount ? colourButtons[(size_t) id] : nullptr; }
    const juce::StringArray& getRingImageNames() const noexcept { return ringImages; }
    bool isOverlayDismissed() const noexcept { return overlayDismissed; }
    /** The colour button (1..11) that carries the selection mark; -1 none. */
    int getMarkedColour() const noexcept { return markedColour; }

    //==========================================================================
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void buttonClicked (juce::Button* button) override;
    void switchDropped (FootswitchCtrl& source, FootswitchCtrl& target, int mode) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}
    void applyScaleFactor (bool apply) override;

    void handleCommandReply (SysExTransaction* transaction) override;
    void onParameterValue (const ParamValue& value) override;
    void onParameterInteger (const ParamValue& value) override;
    void onWatchedBlock (juce::uint16 block, juce::int32 value) override;
    void onParameterDefinition (juce::uint16 block, juce::uint16 parameter) override;

protected:
    const KpSwitchEditorServices& getEditorServices() const noexcept { return services; }
    /** The show-as choice (the model subclass replaces its items). */
    DropDownCtrl* showAsChoice() const noexcept { return ddShowAs; }
    /** Clicks a show-edits button after the current event, as a user would. */
    void postShowEditsClick (int n);

private:
    struct Group;
    void loadSkin();
    void buildGroup (const juce::XmlElement& section, const juce::String& tag, juce::Point<int> origin, bool functions);
    void buildElement (const juce::XmlElement& e, juce::Point<int> origin, const juce::String& group);
    void buildPaintedButton (const juce::XmlElement& e, juce::Point<int> origin, const juce::String& group);
    void createLayoutButtons (const juce::XmlElement& e);
    // The functions area (KpSwitchEditorFunctions.cpp).
    bool buildFunctionsElement (const juce::XmlElement& e, juce::Point<int> origin);
    void buildFunctionEditors (const juce::XmlElement& section);
    void buildFunctionDropDown (const juce::XmlElement& e);
    void buildColourButton (const juce::XmlElement& e, int id, const PaintedButtonProperties& look);
    void makeFunctionChains();
    void bindFunctionsArea();
    bool handleFunctionsButton (VYXPaintedButton& button);
    bool handleFunctionsChange (juce::ChangeBroadcaster* source);
    void updateAllRingColours();
    void appendFunctionsFocusOrder (std::vector<juce::Component*>& order) const;
    // Menus and clipboards.
    int runMenu (const juce::PopupMenu& menu, juce::Component& at);
    bool handleClipboardButton (VYXPaintedButton& button);
    void handleDeviceEvent (TrevDeviceManager& dm, int event);
    void updateClipboardButtons();
    void takePasteWatchReply (const ParamValue& value);
    std::unique_ptr<KpClipboardQueue> clipboardQueue() const;
    DeviceJobHandover* handover() const;
    bool confirm (const juce::String& text) const;
    static void warn (const juce::String& text);
    void createFootswitches (const juce::XmlElement* section);
    void setFocusOrder();
    void fillShowAs();
    void showAsChanged();
    void handlePaintedButton (VYXPaintedButton& button);
    void showHelp (int textId);
    void setLayoutButtons();
    void updateEzLock();
    void applyEzValues();

    // The poll.
    bool isPollDue();
    void runPollRound();
    void pollGlobals();
    void pollSelectedSwitch();
    void pollSwitchRows();
    void pollEzAndFollowers();
    bool due (int block, KpPolledValue& item);
    void requestValue (int block, int id, KpPolledValue& item);
    void requestText (int block, int id, KpPolledValue& item);
    void setValue (int block, int id, float value);
    void followReply (int block, int id, int value);
    bool takeSwitchTextReply (const ParamValue& pv);
    bool takeFunctionIntegerReply (const ParamValue& pv);
    KpPolledValue* globalItem (int id);

    KpSwitchEditorServices services;
    DeviceInfo snapshot;
    int layout = 0, selected = -1, view = 0, showType = 3, displayMode = 0;
    bool refreshAll = false, following = false, statusSeen = false;
    juce::int32 savedPreset = -1;
    juce::uint32 lastPollMs = 0;
    bool pairsNamed = false;
    int pair1Block = 0, pair1Id = 0, pair2Block = 0, pair2Id = 0;

    KpPolledValue bankSize, pair1Value;
    std::array<KpPolledValue, 11> defaultColours;
    std::array<KpPolledValue, layoutCount> layoutNames;
    std::array<KpSwitchMirror, footswitchCount> switches;
    KpFunctionMirror tapFunction, holdFunction;
    std::array<KpPolledValue, 24> presetRings;
    KpEzMirror ez;
    juce::String ezText;
    std::array<KpFollowEntry, 3> followLayout, followView;
    SysExTransactionPtr ezExit;
    // The display-layout writes since the last counter reply of block 199,
    // and that reply's count: the unit counts those writes as sets.
    int lcdLayoutWrites = 0;
    juce::int32 lastLayoutsCount = -1;
    SysExTransaction* replying = nullptr;
    juce::uint32 replyCommand = 0;

    // Widgets: owned in one list; the ones the editor works with also by role.
    std::vector<std::unique_ptr<juce::Component>> owned;
    std::vector<std::pair<juce::String, juce::Component*>> named;   // "group/name"
    std::vector<PanelProperties> panels;                            // in painting order
    std::array<std::unique_ptr<FootswitchCtrl>, footswitchCount> footswitches;
    std::array<VYXPaintedButton*, layoutCount> layoutButtons {};
    std::array<VYXPaintedButton*, showEditsCount> showEdits {};
    std::array<VYXPaintedButton*, viewCount> viewButtons {};
    VYXPaintedButton *btnShow3 = nullptr, *btnShow6 = nullptr, *btnShow12 = nullptr;
    VYXPaintedButton *btnFunctionLcd = nullptr, *btnFunctionFuncs = nullptr, *btnEZMode = nullptr;
    VYXDrawableButton *btnLayoutUp = nullptr, *btnLayoutDown = nullptr;
    VYXLabelComponent *labelEzMode = nullptr, *labelEzModeHelp = nullptr;
    TolmFxReadout *editLayoutNumber = nullptr, *editLayoutName = nullptr;
    DropDownCtrl* ddShowAs = nullptr;

    // The functions area.
    juce::Point<int> functionsOrigin;
    DropDownProperties dropDownLook;
    bool haveDropDownLook = false;
    PaintedButtonProperties colourLook;
    bool haveColourLook = false;
    std::vector<std::pair<juce::String, QvDropDownCtrl*>> functionDropDowns;
    KpFunctionChain::Controls tapControls, holdControls;
    std::unique_ptr<KpFunctionChain> tapChain, holdChain;
    std::array<VYXPaintedButton*, ringColourCount> colourButtons {};
    juce::StringArray ringImages;
    juce::String selectionImage;
    juce::Rectangle<float> selectionPlacement;
    QvDropDownCtrl* ddOverride = nullptr;
    VYXLabelComponent *labelOverride = nullptr, *labelOverrideHelp = nullptr, *labelPPOverlay = nullptr;
    VYXPaintedButton *btnOverrideEdit = nullptr, *btnOverrideClear = nullptr, *btnPPOverlayDismiss = nullptr;
    bool overlayDismissed = false;
    int markedColour = -1;

    // The clipboards (kept while the editor lives) and the copy/paste/reset buttons.
    KpSwitchAssignment switchClipboard;
    juce::int32 overrideClipboard = overrideClipboardEmpty;
    KpSwitchFunction functionClipboard;
    KpLayout layoutClipboard;
    bool exportPending = false;
    int pasteWatchBlock = -1, pasteWatchId = -1;
    // The selected switch's override replies when it was selected: the row
    // may hold a value read before, which the poll asks again.
    int overrideRepliesAtSelection = 0;
    struct FunctionButtons { VYXPaintedButton *copy = nullptr, *paste = nullptr, *reset = nullptr; };
    FunctionButtons tapButtons, holdButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KpSwitchEditor)
};
