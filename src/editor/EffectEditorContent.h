#pragma once

#include "device/link/messages/DeviceMessages.h"
#include "device/state/manager/DeviceStatus.h"
#include "device/state/panels/QvComponentComm.h"
#include "editor/SelectedBlockSource.h"
#include "editor/remote/MidiRemotePanel.h"
#include "grid/library/dialog/BlockLibrarySaveDlg.h"
#include "widgets/LabelProperties.h"
#include "widgets/SkinShapes.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXResizableComponent.h"
#include "widgets/list/SLC_ITEM.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class BlockData;
class BlockLibraryManager;
class DeviceJobRunner;
class EffectEditorHost;
class LanguageFile;
class ParamBatchSetter;
class PresetPickerService;
struct ParamImportPlan;
class EffectEditorControls;
class EffectLayoutManager;
class EffectPage;
class EffectVariant;
class EditorControl;
class GlobalBlockCtrl;
class ImageDepot;
class PageLayout;
class QvPageLayout;
class SkinManager;
class TrevControlManager;
class TrevDeviceManager;
class TrevGlobalConfiguration;
class VYXEffectParam;
class VYXLabelComponent;
class VYXPaintedDropDown;
class VYXRotaryKnob;
class ParamValueBubble;
class PickerWindow;
class QvGraphCtrl;

/**
    The effect editor: the lower panel of the main window. It shows the
    parameters of the block selected in the grid, page by page, under a
    header that names the block and offers its type and channels; with no
    block it shows the preset's name and the names of its eight scenes.

    The look comes from the skin's `EffectEditorSkin` section (labels, the
    type drop-down, the panels of the page frame) and the page geometry from
    `PageLayouts`, which the editor reads into the layout manager's list (the
    first layout of an id wins). Selecting a block (selectBlock, the unit's
    class decides which parameters drive the type drop-down and the layout
    variant) builds the header, fills the ten page tabs from the layout
    model and builds the shown page's controls through the control factory.
    The tab last used is remembered per effect type.

    The editor owns its header widgets, tabs and page controls; the managers
    (Services) and the host belong to the application. Parameter traffic
    goes through its QvComponentComm part. Message thread only.
*/
class EffectEditorContent : public juce::Component,
                            public juce::ChangeListener,
                            public juce::Label::Listener,
                            public VYXResizableComponent,
                            public QvComponentComm,
                            public SelectedBlockSource::Listener,
                            public MidiRemotePanel::Listener,
                            public BlockLibrarySaveDlg::Listener
{
public:
    struct Services
    {
        TrevDeviceManager* deviceManager = nullptr;
        TrevControlManager* controlManager = nullptr;
        EffectLayoutManager* layoutManager = nullptr;
        ImageDepot* imageDepot = nullptr;
        SkinManager* skinManager = nullptr;
        TrevGlobalConfiguration* settings = nullptr;
        QvComponentComm::Services comm;
        /** The user block library (the header's drop-down and the library commands). */
        BlockLibraryManager* blockLibrary = nullptr;
        /** The device job thread: stopped before the library's last save when a reload still runs. */
        DeviceJobRunner* jobRunner = nullptr;
        /** The picker "Set In Multiple Presets" chooses presets with. */
        PresetPickerService* presetPicker = nullptr;
        const LanguageFile* language = nullptr;
    };

    static constexpr int pageTabCount = 10;
    static constexpr int effectTypeSlots = 61;
    static constexpr juce::uint16 noParameter = 0xFFFF;
    /** At most this many characters, each printable ASCII, in a preset or scene name. */
    static constexpr int nameLength = 31;

    EffectEditorContent (const Services& services, EffectEditorHost* host);
    ~EffectEditorContent() override;

    //==========================================================================
    // Own virtual operations.

    /** Shows a block (0: none). requestValues asks the unit for its values. */
    virtual void selectBlock (juce::uint16 blockId, bool requestValues) = 0;
    /** Called once for each control right after it was created and added. */
    virtual void controlCreated (VYXEffectParam*) {}
    /** The tab text of a page: the page's name (empty without a page). */
    virtual void getPageTabName (const EffectPage* page, juce::String& name);
    /** Called for every control a value was put into, before its visibility
        rule; the base keeps an open cabinet picker on the block's cabinet. */
    virtual void controlValueReceived (VYXEffectParam* control, const ParamValue& value);
    /** The editor-side controls of the Amp, Cab, GraphicEQ, EQMatch and
        type-60 pages (ids the unit does not know); the base does nothing. */
    virtual void onAmpSpecialControl (VYXEffectParam*) {}
    virtual void onCabSpecialControl (VYXEffectParam*) {}
    virtual void onGraphicEqSpecialControl (VYXEffectParam*) {}
    virtual void onEqMatchSpecialControl (VYXEffectParam*) {}
    virtual void onType60SpecialControl (VYXEffectParam*) {}
    /** Fills the cabinet picker's items and groups from the listed banks. */
    virtual void buildCabinetPickerItems (bool factory, bool user, bool legacy, bool scratchpad, bool ignored,
                                          int currentId) = 0;
    /** Opens the shared picker on the cabinets for a picker control id. */
    virtual void openCabinetPicker (juce::uint16 pickerControlId) = 0;

    //==========================================================================
    // The cabinet picker's record.

    /** A group of the cabinet picker: its name and how many items it holds. */
    struct PickerGroup
    {
        juce::String name;
        int count = 0;
    };
    /** The cabinet id of the picker's block: bank x 1024 + number from the
        value cache; false unless both are cached. */
    bool getPickerCabinetId (int& id) const;
    /** After the unit's cabinet names were read again: an open cabinet
        picker is closed (its pin and search kept) and opened again on the
        fresh names. */
    void reopenCabinetPicker();
    /** After a user cabinet was imported: an open cabinet picker is closed
        and opened again for the same control (its pin and search not kept),
        and a shown Cab block, when nothing covers the editor, is read again. */
    void reopenPickerAfterCabImport();

    //==========================================================================
    // Special parameter actions.

    void setSceneValuesToAll (juce::uint16 parameterId);
    void learnTenTapTimes (bool reset);
    void sendMidiBlockTestRow (juce::uint16 parameterId);
    void setPresetSceneSwitches (juce::uint16 parameterId);
    void writeTextParameters (VYXEffectParam* control);
    void writeDeviceName (VYXEffectParam* control);
    void setListIndexFromNumber (VYXEffectParam* control);
    void sendVelkorPosition (VYXEffectParam* control, bool reset);
    /** The 32 character codes a text parameter run is written with: the
        text trimmed, cut to 32 characters, characters other than printable
        ASCII replaced by '?', zeros after its end. */
    static std::array<float, 32> textParameterCodes (const juce::String& text);
    /** The index of the first value string whose leading number is v; else
        the last index when v is above the last string's number, else 0. */
    static int listIndexOfNumber (const juce::StringArray& valueStrings, int v);

    //==========================================================================
    // The Global block's scales page.

    /** Set All (0xFFF0) and the export/import menu (0xFFF2); other ids nothing. */
    void handleGlobalScaleControl (VYXEffectParam* control, juce::uint16 parameterId);
    void exchangeGlobalScaleFile (bool exporting);
    juce::Result writeGlobalScaleFile (const juce::File& file, const juce::StringArray& texts);
    /** The display text of the last value the control received (empty before one). */
    static juce::String lastDisplayTextOf (VYXEffectParam* control);
    /** The shift controls of the page (ids 902..1285), in page order. */
    juce::Array<VYXEffectParam*> getScaleShiftControls() const;
    /** The file a scale export suggests in the folder. */
    juce::File suggestedScaleExportFile (const juce::File& folder) const;
    /** Export and import without their choosers (the chooser's answer given). */
    void exportGlobalScaleTo (const juce::File& chosen);
    void importGlobalScaleFrom (const juce::File& chosen);

    //==========================================================================
    // Skin.

    /** Reads EffectEditorSkin, then PageLayouts into the layout manager and
        ParamValueBubble. */
    void readSkin();
    /** A page geometry from a skin element; nullptr without an element or a
        skin manager. The caller owns it. */
    std::unique_ptr<QvPageLayout> readPageLayout (const juce::XmlElement* element) const;

    //==========================================================================
    // Blocks, pages and tabs.

    void createPageTabs();
    void buildBlockEditor (juce::uint16 blockId);
    void applyLayoutVariant();
    void buildPageTabs();
    void selectPageTab (VYXLabelComponent* tab);
    void showPage (VYXLabelComponent* tab);
    /** Shows the tab of slot n, n wrapped by the number of visible tabs;
        false when a dialog covers the editor, no tab is visible or the slot
        holds no tab. */
    bool showPageIndex (int n);
    void stepPage (bool forward);
    void hidePageTabs();
    void buildPage();
    void createPageControls (const PageLayout* layout, const EffectPage* page,
                             const juce::OwnedArray<EditorControl>& list, bool mixer);
    /** The controlling-parameter rule of a control that has one. */
    void applyControlVisibility (VYXEffectParam* control);
    void clearControls();

    /** The first control bound to (block, parameter): page controls, the
        type drop-down, the hidden value holders; nullptr when none. */
    VYXEffectParam* findControl (juce::uint16 blockId, juce::uint16 parameterId) const;

    //==========================================================================
    // State the other panels and tests read.

    juce::uint16 getShownBlockId() const noexcept { return shownBlock; }
    int getShownEffectType() const noexcept { return shownType; }
    const EffectPage* getShownPage() const noexcept { return shownPage; }
    const EffectVariant* getShownVariant() const noexcept { return shownVariant; }
    bool isPageFrameShown() const noexcept { return pageFrame; }
    /** The field the page's controls stand in, as the skin's page frame draws it. */
    juce::Rectangle<int> getPageFieldBounds() const noexcept { return pageFieldStroke.bounds.getSmallestIntegerContainer(); }
    juce::uint16 getTypeParameterId() const noexcept { return typeParameterId; }
    juce::uint16 getVariantParameterId() const noexcept { return variantParameterId; }
    int getRememberedPage (int effectType) const;
    void setRememberedPage (int effectType, int index);

    VYXLabelComponent* getPageTab (int slot) const;
    const EffectPage* getPageOfTab (int slot) const;
    int countVisibleTabs() const;
    const juce::OwnedArray<VYXEffectParam>& getPageControls() const noexcept { return pageControls; }
    int getHiddenHolderCount() const noexcept { return hiddenHolders.size(); }
    VYXPaintedDropDown* getTypeDropDown() const noexcept { return dropdownType.get(); }
    /** The global-block link control; nullptr when the skin has none. */
    GlobalBlockCtrl* getGlobalBlockCtrl() const noexcept { return globalBlockCtrl.get(); }
    VYXLabelComponent* getBlockNameLabel() const noexcept { return blockName.get(); }
    /** The Global block's MIDI and remote panel while its page shows, else null. */
    MidiRemotePanel* getMidiRemotePanel() const noexcept { return midiRemotePanel.get(); }
    /** A new tab of the MIDI and remote panel: every watched block is asked again. */
    void remotePageChanged() override;
    VYXLabelComponent* getPresetNameLabel() const noexcept { return labelPresetName.get(); }
    VYXLabelComponent* getSceneNameLabel (int scene) const;
    VYXLabelComponent* getInstructionsLabel() const noexcept { return labelInstructions.get(); }
    juce::ImageComponent* getBlockIcon() const noexcept { return blockIcon.get(); }
    bool isMixerDividerDrawn() const noexcept { return dividerDrawn; }
    juce::UndoManager& getUndoManager() noexcept { return undoManager; }

    /** The unit's identity as the editor keeps it (read again when a block is
        selected while the device manager holds a valid one). */
    void setUnitIdentity (const DeviceInfo& info);
    const DeviceInfo& getUnitIdentity() const noexcept { return identity; }
    bool isIdentityValid() const noexcept { return identityValid; }

    /** Stores the connection state the header's visibility follows. */
    void setConnected (bool connected);
    bool isEditorConnected() const noexcept { return connected; }

    /** Switches the character mask of the preset and scene names. */
    void setNameMasking (bool masked);

    //==========================================================================
    // Parameter traffic: user gestures out, values in, the value poll.

    /** Change codes 2 and 4: the control's value as a set of its parameter. */
    void sendControlValue (VYXEffectParam* control);
    /** Change codes 5..8: one coarse or fine step up or down. */
    void stepParameter (VYXEffectParam* control, bool up, bool fine);
    /** Change code 10: a value typed into the control's readout. */
    void applyTypedValue (VYXEffectParam* control);
    /** A value in display units, converted by the parameter's definition. */
    void setParameterFromDisplayValue (juce::uint16 blockId, juce::uint16 parameterId, float x);
    /** Puts a value into the control, or with none into every control bound
        to the value's block and parameter. */
    void updateControls (VYXEffectParam* control, const ParamValue& value);
    void collectControls (juce::uint16 blockId, juce::uint16 parameterId, juce::Array<VYXEffectParam*>& out) const;
    /** The page's controls followed by those of the MIDI and remote panel's current tab. */
    std::vector<VYXEffectParam*> polledControls() const;
    /** Calls f on every control of every tab of the MIDI and remote panel. */
    template <typename F>
    void forEachRemoteControl (F&& f) const
    {
        if (midiRemotePanel != nullptr)
            for (int page = 0; page < MidiRemoteLayout::pageCount; ++page)
                for (auto* control : midiRemotePanel->getPageControls (page))
                    f (control);
    }
    /** Asks for the shown page's values (one outstanding request a control). */
    void pollParameters();
    /** Asks for the graph number of every enabled trace of the page's
        graphs (clearPending first forgets requests in flight). */
    void pollGraphs (bool clearPending);
    void collectGraphControls (int trace, juce::Array<QvGraphCtrl*>& out) const;
    /** Every cycle runs on the next tick; with set counting on, every control
        is read once. */
    void resetPollState();
    /** Sends the reads a change count made due, one in flight at a time and
        none while a user's set waits: an edit never queues behind a page's
        re-read, its own change's included. Run at the end of each tick. */
    void sendDueReads();
    /** Controls whose read a change count made due and that wait to be sent. */
    int getDueReadCount() const noexcept { return readsDue.size(); }

    //==========================================================================
    // Replies, captions and enabling.

    void handleParameterText (const ParamValue& value);
    void onParameterValue (const ParamValue& v) override { handleParameterText (v); }
    void onParameterInteger (const ParamValue& v) override { handleParameterText (v); }
    void onParameterFloat (const ParamValue& v) override { handleParameterFloat (v); }
    /** A normalised value: as handleParameterText, then the cursors of the
        graph traces that follow the parameter. */
    void handleParameterFloat (const ParamValue& value);
    void onModifierValue (juce::uint16 block, juce::uint16 parameter, juce::int32 value) override;
    void onGraphValue (juce::uint16 block, juce::uint16 parameter, juce::int32 value) override;
    void onGraphData (juce::uint16 block, juce::uint16 parameter, const juce::int32* values, int count) override;
    /** The first change count a block reports after the page was built is
        the count its values were read at, not a change. */
    void onWatchedBlock (juce::uint16 block, juce::int32 value) override;
    /** A parameter's value strings and range arrived (already stored in the
        definitions): its control takes the range, its list is rebuilt when
        the range moved, and the strings count as current until a value of
        its block changes (so they are asked for once per change, not on
        every poll). */
    void onParameterDefinition (juce::uint16 block, juce::uint16 parameter) override;
    /** Rebuilds the item lists the editor makes from other values of the
        shown block: Pitch's seven note lists (on a note or its tonic), Multi
        Delay's feedback send and return together, the NAM player's given
        list. Each keeps the value it showed where the new list has it, closes
        its open popup and takes the shared picker. */
    void refreshChoiceLists (juce::uint16 parameterId);
    /** Device event 24 (the NAM models were read): the NAM player's model
        list and the model name it shows. */
    void refreshNamPlayer();
    /** The status a Vosmer export (command 81) ended with: 0 in the bubble
        for 3 s, an error in a warning box titled "Vosmer Export". */
    void onCommand81Reply (juce::int32 status) override;
    /** The text of a Vosmer export status. */
    static juce::String vosmerExportMessage (int status);
    /** True while the strings of a control that polls them are current. */
    static bool areValueStringsCurrent (VYXEffectParam* control);
    /** The strings of the block's controls that poll them are to be read again. */
    void markValueStringsStale (juce::uint16 blockId);
    /** A value of the block is due to be read or in flight (modifier-driven
        controls, read on every poll, left out). */
    bool areValueReadsOutstanding (juce::uint16 blockId);
    /** All values of a block: one channel label per channel of the block,
        the name its type parameter's value has on that channel (empty where
        the value names none). */
    void handleBlockValues (juce::uint16 blockId, const juce::Array<juce::int32>& values);
    void onBlockData (juce::uint16 block, const BlockDump& data, const juce::MemoryBlock& rawReplies) override;

    /** Preference code 1: KNOB_TRACKING 2 gives mode 1, anything else mode 0. */
    void applyKnobTracking (int setting);
    /** Preference code 2: KNOB_CONTRAST 1, 2, other: 0.5, 0.75, 1.0 (the meters' opacity). */
    void applyKnobContrast (int setting);
    /** Preference code 3: MOUSE_SCROLLING 1 normal, 2 reversed, 3 off; other values change nothing. */
    void applyMouseScrolling (int setting);

    void updateCaptions();
    void discardLabelEdits();
    void setEditorEnabled (bool enabled);
    bool isEditorEnabled() const noexcept { return editorEnabled; }
    bool isChangeSent() const noexcept { return changeSent; }
    bool isStatusValid() const noexcept { return statusValid; }

    /** The index of a note name in C..B (-1 when it names no note). */
    static int noteIndexOfText (const juce::String& text);
    /** The leading decimal number of a text minus 1 (white space and a sign
        may precede it; -1 without digits). */
    static int leadingNumberMinusOne (const juce::String& text);
    /** The number of points an RTA draws for a band setting: 32 << bands,
        kept within the values a reply holds. */
    static int rtaPointCount (int bands, int available);
    /** A graph value as a 0..1 position on the -110..+10 dB scale; values of
        0 or below (no energy, or garbage) sit at the bottom. */
    static float rtaPosition (float value);

    //==========================================================================
    // The cabinet picker's results.

    /** What the editor keeps of the cabinet picker it opened in the shared
        picker window (opening it is the unit's class's work): controlId is
        0xFFFF while none is open. */
    struct CabinetPickerRecord
    {
        juce::uint16 controlId = noParameter;
        juce::uint16 blockId = 0;
        juce::uint16 bankParameter = 0, numberParameter = 0;
        bool reopenPinned = false;
        juce::String searchText;
        std::vector<SLC_ITEM> items;      // what the picker shows
        juce::Array<PickerGroup> groups;  // its groups: name and item count
    };
    const CabinetPickerRecord& getCabinetPicker() const noexcept { return cabinetPicker; }
    bool isPickerPending() const noexcept { return cabinetPicker.controlId != noParameter; }
    /** Closes the pickers the page's drop-downs (and with includeHeader the
        header's) have open; with clearPicker also the cabinet picker, first
        keeping its pin and search text when rememberPicker is set. */
    void closeDropdownPopups (bool clearPicker, bool includeHeader, bool rememberPicker);
    /** A result of the picker window: 1 closed without a choice, 2 the
        cabinet value (bank x 1024 + number) chosen, 3 Refresh, 4 Manage. */
    void handlePickerResult (int event, int value);

    //==========================================================================
    // Events, the per-tick poll, channel buttons and the value bubble.

    /** The per-tick update the main window calls on each 33 ms tick. */
    void poll();
    void createChannelButtons();
    void updateChannelButtons();
    VYXPaintedButton* getChannelButton (int index) const;
    void showValueBubble (bool show, VYXRotaryKnob* knob);
    ParamValueBubble* getValueBubble() const noexcept { return valueBubble.get(); }
    VYXLabelComponent* getPerformWarningLabel() const noexcept { return labelPerformWarning.get(); }
    VYXLabelComponent* getSceneNumberLabel (int scene) const;
    VYXLabelComponent* getPresetNumberLabel() const noexcept { return labelPresetNumber.get(); }
    /** The global-block link control (EffectEditorGlobalLink.cpp): follows
        the shown block, shows the link the unit reports on each tick, and
        sends the user's choice as command 114. */
    void resetGlobalLinkControl (juce::uint16 blockId);
    void updateGlobalLinkLabel();
    /** A change message of the control: its pending choice goes to the unit.
        False for any other source. */
    bool handleGlobalLinkChange (juce::ChangeBroadcaster* source);
    /** Counts of the poll cycles that ran (value, modifier, meter), for tests. */
    /** The points of the last RTA reply as drawn (0..1). */
    const juce::Array<float>& getLastGraphPoints() const noexcept { return lastGraphPoints; }
    int getPollCycleCount (int cycle) const noexcept { return cycle >= 0 && cycle < 3 ? cycleRuns[(size_t) cycle] : 0; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    //==========================================================================
    // Menus, channels and clipboard (menu/EffectEditorMenus.cpp).

    /** Change code 13 of a page control: with Shift the context menu, else the modifier editor. */
    void showControlMenu (VYXEffectParam* control);
    /** The context menu of a control as showControlMenu shows it with Shift held. */
    juce::PopupMenu buildControlMenu (VYXEffectParam* control);
    /** Change code 3 and menu item 100. */
    void editControlModifier (VYXEffectParam* control);
    /** Opens the modifier dialog for the parameter; nothing without one. */
    void openModifierEditor (juce::uint16 blockId, juce::uint16 parameterId, juce::String name);
    /** The title openModifierEditor gives the dialog. */
    juce::String modifierEditorTitle (juce::uint16 blockId, juce::uint16 parameterId, juce::String name) const;
    /** Spreads the control's cached value over presets the user chooses (channel -1: all). */
    void setInMultiplePresets (VYXEffectParam* control, int channel);
    /** Change code 1 of one of the header's three arrow labels. */
    void showHeaderMenu (juce::Component* arrowLabel);
    juce::PopupMenu buildChannelMenu();
    juce::PopupMenu buildLibraryMenu();
    juce::PopupMenu buildBlockMenu();
    /** The channel clipboard's section header: "[Clipboard: Amp-B]" or "[Clipboard empty]". */
    juce::String clipboardHeaderText() const;
    ParamBatchSetter* getBatchSetter() const noexcept { return batchSetter.get(); }
    VYXLabelComponent* getChannelArrow() const noexcept { return labelChannelArrow.get(); }
    VYXLabelComponent* getBlockArrow() const noexcept { return labelBlockArrow.get(); }
    VYXLabelComponent* getLibraryArrow() const noexcept { return labelBlockLibArrow.get(); }

    //==========================================================================
    // The block library in the header (library/EffectEditorLibrary.cpp).

    void showLibraryControls (juce::uint16 blockId);
    void reloadLibraryDropDown();
    void updateLibraryLabelColour();
    void clearLibraryMatch();
    void beginLibrarySave (bool saveAs);
    void finishLibrarySave();
    void finishSaveAllBlocks();
    void libraryLoaded();
    void renameLibraryItem();
    void deleteLibraryItem();
    void showLibraryFolder();
    bool hasLibrarySelection() const;
    /** The label of a channel of the shown block; empty for another block or an unknown channel. */
    void getChannelLabel (int blockId, int channelIndex, juce::String& text) const;
    void blockLibrarySaveClicked() override;
    void blockLibrarySaveCancelled() override;
    VYXPaintedDropDown* getLibraryDropDown() const noexcept { return dropdownBlockLib.get(); }
    juce::Colour getLibraryMatchColour() const noexcept { return libraryMatch; }
    juce::Colour getLibraryChangeColour() const noexcept { return libraryChange; }
    int getPendingSaveMode() const noexcept { return pendingSaveMode; }
    juce::uint16 getPendingSaveBlock() const noexcept { return pendingSaveBlock; }
    /** What the last library write left undone (failures are also shown). */
    const juce::StringArray& getLastLibraryFailures() const noexcept { return lastLibraryFailures; }

    //==========================================================================
    // Performance slots and import scripts (library/EffectEditorPerform.cpp,
    // import/EffectEditorImport.cpp).

    /** Writes a control to a performance slot (ids -1: the control touched last). */
    bool assignToPerformSlot (int slot, bool global, int blockId, int parameterId);
    /** Reads, checks, confirms and applies an import script as one undo step;
        false when the file is not a script. */
    bool runParamImportScript (const juce::File& file);
    /** The page control a drag should carry onto a performance slot: the
        editor's direct child under the drag, while the performance panel is
        shown, the control switched off for it (no Shift) and a drag container
        encloses the editor; nullptr otherwise. */
    juce::Component* controlToDragToPerform (const juce::MouseEvent& e);
    void mouseDrag (const juce::MouseEvent&) override;

    /** Applies the checked sets of a script as one undo step. */
    void applyImportPlan (const ParamImportPlan& plan);
    /** Per tick: a confirmed script goes out once the values it replaces are
        known (so that its undo step restores them), or after importWaitMs
        (more than two request time-outs: the reads queue behind other traffic). */
    void serviceImport();
    bool isImportPending() const noexcept { return pendingImport != nullptr; }
    /** Forgets a confirmed import that waits for values (the unit went away
        or another preset was loaded): nothing of it is sent. */
    void dropPendingImport();
    static constexpr juce::uint32 importWaitMs = 8000;

    //==========================================================================
    void paint (juce::Graphics&) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void labelTextChanged (juce::Label*) override;
    void applyScaleFactor (bool apply) override;
    void selectedBlockChanged (juce::uint16 blockId, bool requestValues) override { selectBlock (blockId, requestValues); }

protected:
    /** The firmware the page rules compare (beta bit cleared). */
    juce::uint32 firmwareMajor() const noexcept { return identity.firmwareMajor & ~DeviceInfo::betaBit; }
    juce::uint32 firmwareMinor() const noexcept { return identity.firmwareMinor; }
    /** Takes the device manager's identity when it has a valid one. */
    void refreshIdentity();
    /** Disables the page's controls that await their definition. */
    void showAwaitedControls();
    /** Device event 8 ("Initialization" finished): takes the unit's identity,
        loads the definitions cache of its model and firmware, drops
        definitions of other firmware, and asks the window to read every
        definition when what it holds is not complete and current; otherwise
        queues the preset and cabinet names the settings ask for at start-up.
        Also refreshes the NAM models where the unit has them and reloads the
        block library for another unit. True when a read was asked for. */
    bool reloadDefinitions();
    /** A knob, slider or list whose parameter the unit has not defined to
        the editor yet: it has no range or list to send from, so it sends
        nothing and is shown disabled with an empty readout. */
    bool isAwaitingDefinition (const VYXEffectParam* control) const;
    /** The shown block's channel (0 when unknown). */
    int shownChannel() const;
    /** The cached integer of (shown block, parameter, channel); false when not cached. */
    bool cachedInteger (juce::uint16 parameterId, int& out) const;
    void requestBlockRefresh (juce::uint16 blockId);
    /** The header's own change messages (arrow labels, the library drop-down); true when taken. */
    bool handleHeaderChange (juce::ChangeBroadcaster* source);
    /** The device-manager events the library and the batch setter follow. */
    void handleLibraryEvent (int event);
    /** The unit's preset changed or became known: its blocks match no item yet. */
    void presetChangedForLibrary();
    /** Writes the library's changed items; failures are shown and kept. */
    bool saveLibraryItems();
    juce::String languageText (int textId, const juce::String& fallback) const;
    /** The value cache holds (block, parameter) on the block's channel. */
    bool isValueCached (juce::uint16 blockId, juce::uint16 parameterId) const;
    /** What the editor writes when it goes: the library's changed items
        (the job thread stopped first when a reload still holds the library). */
    void saveLibraryOnClose();
    /** Forgets what the watched-block list last heard of the block, so it is read again. */
    void forgetWatchedBlock (juce::uint16 blockId);
    /** The shared picker window of the main window; nullptr when none. */
    PickerWindow* getPickerWindow() const;
    /** The editor-side control actions of the send and typed-value paths. */
    void runSpecialControl (VYXEffectParam* control, int effectType, juce::uint16 parameterId);
    void runTypedSpecialControl (VYXEffectParam* control, int effectType, juce::uint16 parameterId);
    /** Hidden holders for the secondary parameters of page controls that
        have no secondary control (the Cab's mute and solo buttons follow
        their cabinet's mute value through one). */
    void addSecondaryHolders();
    /** The first graph of the page whose trace 0 is enabled; nullptr when none. */
    QvGraphCtrl* findFirstActiveGraph() const;
    /** The first page control bound to (block, parameter); nullptr when none. */
    VYXEffectParam* findPageControl (juce::uint16 blockId, juce::uint16 parameterId) const;
    /** The cached value of (block, parameter) on the block's channel; false when not cached. */
    bool cachedValueOf (juce::uint16 blockId, juce::uint16 parameterId, ParamValue& out) const;

    std::array<juce::uint32, 11> tenTapStamps {};

    Services services;
    EffectEditorHost* host = nullptr;

    juce::uint16 shownBlock = 0;
    juce::uint16 previousPollBlock = 0xFFFF;
    int shownType = 0;
    juce::uint16 typeParameterId = noParameter;
    juce::uint16 variantParameterId = noParameter;
    const EffectEditorControls* layoutSet = nullptr;
    const EffectVariant* shownVariant = nullptr;
    const EffectPage* shownPage = nullptr;
    const EffectPage* lastBuiltPage = nullptr;
    bool pageFrame = false;
    int channelAtPoll = -1;

    DeviceInfo identity;
    bool identityValid = false;
    bool connected = false;

    // Traffic and poll state.
    bool changeSent = false;
    bool editorEnabled = true;
    TimedFlag blockValuesRequest { 3000 };
    juce::StringArray channelLabels;
    /** The last block values came before the names or the block's state: ask again. */
    bool channelLabelsUnread = false;
    std::array<juce::uint32, 3> cycleStart {};
    std::array<int, 3> cycleRuns {};
    int tenTapCount = 0;
    bool statusValid = false;
    juce::int32 statusPreset = -1;
    DeviceStatus status;
    /** The captions made from the status: rebuilt only when the preset number,
        the names or the number offset change, so an unchanged status costs the
        tick no formatting, only the labels' own comparisons. */
    struct StatusCaptions
    {
        static constexpr int keyBytes = 304;   // the preset number through the last scene name
        bool made = false;
        int offset = 0;
        std::array<juce::uint8, keyBytes> key {};
        juce::String presetNumber, presetName;
        std::array<juce::String, 8> sceneNames;
    };
    static_assert (StatusCaptions::keyBytes <= DeviceStatus::size);
    StatusCaptions captions;
    const StatusCaptions& captionsOfStatus();
    juce::uint32 lastKnobRelease = 0;
    juce::Array<float> lastGraphPoints;
    CabinetPickerRecord cabinetPicker;
    /** Watched blocks whose first change count since the build is still to come. */
    juce::Array<juce::uint16> countsAwaited;

    /** Asks for a control's value by its block's type and parameter (always
        with text for withText); false when that control is never polled. */
    bool requestControlValue (VYXEffectParam* control, juce::uint16 blockId, bool withText);
    void forgetDueReads();

    struct DueRead
    {
        VYXEffectParam* control = nullptr;
        juce::uint16 blockId = 0;
        bool withText = false;
        bool operator== (const DueRead& other) const noexcept { return control == other.control; }
    };
    juce::Array<DueRead> readsDue;
    juce::Array<VYXEffectParam*> readsInFlight;
    /** The block values are to be asked for (a long reply: it waits for the user to pause). */
    bool blockValuesDue = false;
    /** When the user last changed a value (0: not since the build). */
    juce::uint32 lastUserChange = 0;
    void noteUserChange();

private:
    struct PageTab
    {
        std::unique_ptr<VYXLabelComponent> label;
        const EffectPage* page = nullptr;
    };

    void readWidget (const juce::XmlElement& widget);
    std::unique_ptr<VYXLabelComponent> makeLabel (const juce::XmlElement& widget, bool addAsChild);
    void makeNameEditable (VYXLabelComponent& label);
    std::unique_ptr<VYXLabelComponent> makeArrowLabel (const juce::XmlElement& widget);
    void paintPanel (juce::Graphics&, const PanelProperties&) const;

    juce::UndoManager undoManager;

    std::array<PageTab, pageTabCount> tabs;
    std::array<int, effectTypeSlots> rememberedPage {};

    juce::OwnedArray<VYXEffectParam> pageControls;
    juce::OwnedArray<VYXLabelComponent> hiddenHolders;
    std::unique_ptr<MidiRemotePanel> midiRemotePanel;
    VYXEffectParam* lastTouched = nullptr;

    // Header widgets.
    std::unique_ptr<VYXLabelComponent> labelInstructions, labelPresetNumber, labelPresetName, labelPerformWarning,
        blockName, labelChannel, labelBlockArrow, labelChannelArrow, labelBlockLibArrow;
    std::array<std::unique_ptr<VYXLabelComponent>, 8> sceneNumbers, sceneNames;
    std::unique_ptr<juce::ImageComponent> blockIcon;
    std::unique_ptr<juce::Drawable> blockIconDrawable;
    juce::Rectangle<int> blockIconBounds;
    std::unique_ptr<VYXPaintedDropDown> dropdownType, dropdownBlockLib;
    std::unique_ptr<GlobalBlockCtrl> globalBlockCtrl;
    PaintedButtonProperties channelButtonSettings;
    std::array<std::unique_ptr<VYXPaintedButton>, 6> channelButtons;
    std::unique_ptr<ParamValueBubble> valueBubble;

    // The panels the editor paints itself.
    PanelProperties fieldBlockIcon, fieldChannels, fieldSeparator, pageFieldStroke, pageTabStroke, pageFieldFill,
        pageTabFill, mixerDivider;
    int dividerOffset = 0;
    bool dividerDrawn = false;
    bool dividerInSkin = false;
    juce::Colour arrowNormal { 0xff888888 }, arrowPerform { 0xff888888 };
    juce::Colour libraryMatch { 0xffffffff }, libraryChange { 0xff808080 };

    // Library save and batch state.
    int pendingSaveMode = 0;
    juce::uint16 pendingSaveBlock = 0;
    std::unique_ptr<BlockData> pendingBlock;
    juce::StringArray lastLibraryFailures;
    std::unique_ptr<ParamBatchSetter> batchSetter;
    std::unique_ptr<ParamImportPlan> pendingImport;
    juce::uint32 importRequestedAt = 0, importAskedAt = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectEditorContent)
};
