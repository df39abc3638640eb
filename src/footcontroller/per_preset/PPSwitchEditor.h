#pragma once

#include "device/link/messages/DeviceMessages.h"
#include "device/state/panels/QvComponentComm.h"
#include "footcontroller/layout_editor/KpEditorMirror.h"
#include "footcontroller/layout_editor/KpFunctionChain.h"
#include "footcontroller/layout_editor/KpPerPresetEditing.h"
#include "footcontroller/per_preset/PPFootSwitchCtrl.h"
#include "model/footcontroller/KpRecords.h"
#include "widgets/SkinShapes.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class PickerWindow;
class SkinManager;
class TrevControlManager;
class TrevGlobalConfiguration;
class VYXLabelComponent;

/** What the per-preset switch editor is made with. Any pointer may be null
    and any hook empty; each use checks. */
struct PPSwitchEditorServices
{
    QvComponentComm::Services comm;
    SkinManager* skin = nullptr;
    TrevGlobalConfiguration* settings = nullptr;   // the poll period, the display offset
    TrevControlManager* controls = nullptr;        // the category lists
    PickerWindow* picker = nullptr;                // long preset lists open in it
    /** The main content's visible dialog or overlay (null: none covers the editor). */
    std::function<juce::Component*()> visibleDialog;
    /** What the device manager's last per-preset switch copy read. */
    std::function<KpSwitchAssignmentArray()> switchClipboard;
    /** Opens the layout links dialog on a per-preset switch. */
    std::function<void (int presetSwitch)> openLayoutLinks;
    /** Shows a menu at a component and gives the chosen id (0: none). */
    std::function<int (const juce::PopupMenu& menu, juce::Component& at)> showMenu;
};

/**
    The per-preset switch editor: what the preset loaded on the unit does to
    the foot controller (block 200). Page 0, "Overrides", lists the 108
    layout switches (nine layouts of twelve) with the per-preset switch that
    replaces each one while the preset is loaded; page 1, "Definitions",
    shows the 24 per-preset switches and edits the selected one's ring
    colour and tap and hold functions (the layout editor's function chain,
    bound to block 200).

    It keeps no switch of its own: every edit goes to the unit as a
    parameter set, and what it shows is what the unit answered. While shown
    and uncovered it polls the shown page at most once per GLOBAL_REFRESH_RATE
    x 500 ms and only while fewer than 20 transactions are queued; with set
    counting a value is asked again only after its block changed. A round
    the queue held back keeps its reasons to ask everything and leaves the
    changed blocks unacknowledged. A new preset on the unit asks for block
    200 to be read again.

    Replies are taken only for what is shown: the selected switch's function
    items only for the selected switch. A copy needs what it copies to have
    been read: the overrides all 108 for the current preset, a function
    since its switch was selected.

    The main window makes it once, hidden, at (0, 147, 1280, 789). Message
    thread only.
*/
class PPSwitchEditor : public juce::Component,
                       public juce::ChangeListener,
                       public juce::Button::Listener,
                       public VYXResizableComponent,
                       public QvComponentComm,
                       public KpPerPresetEditing
{
public:
    static constexpr int layoutCount = 9, switchesPerLayout = 12, rowCount = 108, presetSwitchCount = 24;
    static constexpr int queueGate = 20;
    static constexpr int radioGroup = 6;
    static constexpr int ringColourCount = 13;
    static constexpr int blockGlobal = 1, blockLayouts = 199, blockPresetSwitches = 200;
    static constexpr int idBankSize = 67, idLayoutNames = 1944, idOverride = 960, idRing = 1069;
    static constexpr int idTapCustom = 432, idHoldCustom = 696;
    static const juce::Rectangle<int> defaultBounds;

    explicit PPSwitchEditor (const PPSwitchEditorServices& services);
    ~PPSwitchEditor() override;

    virtual void showEditor();
    virtual void hideEditor();
    /** The tick's work: the block-200 refresh after a preset change, a page
        round when due, the Paste All button, then the replies. */
    void poll();

    // KpPerPresetEditing
    void selectPage (int page) override;
    /** Clicks footswitch n after the current event, as a user would. */
    void clickFootswitch (int n) override;

    void selectSwitch (int n);

    //==========================================================================
    // The Overrides page.
    void copyAllOverrides();
    void pasteAllOverrides();
    void clearAllOverrides();
    /** The override of row f as shown: -1 until read. */
    int getOverride (int f) const;
    bool allOverridesRead() const;
    bool isOverridesClipboardValid() const noexcept { return overridesClipboardValid; }
    const std::array<juce::int32, rowCount>& getOverridesClipboard() const noexcept { return overridesClipboard; }

    //==========================================================================
    // The Definitions page.
    void copyFunction (bool tap);
    void pasteFunction (bool tap);
    void resetFunction (bool tap);
    /** The switch menu as it would open now: ids 1-6 and their enabling. */
    juce::PopupMenu makeSwitchMenu() const;
    void runSwitchMenuChoice (int id);
    void showSwitchMenu();
    void updateSwitchTexts (int p);
    void updateRingColour (int p);
    /** The selected switch's function was read since it was selected. */
    bool isFunctionRead (bool tap) const;
    bool isFunctionClipboardValid() const noexcept { return functionClipboard.valid; }

    //==========================================================================
    int getPage() const noexcept { return page; }
    int getSelectedSwitch() const noexcept { return selected; }
    bool isRefreshAllSet() const noexcept { return refreshAll; }
    bool isPageChangedSet() const noexcept { return pageChanged; }
    VYXLabelComponent* getPageButton (int n) const { return n == 0 || n == 1 ? pageButtons[(size_t) n] : nullptr; }
    juce::Component* getPageParent (int n) const { return n == 0 ? parentOverrides.get() : parentDefinitions.get(); }
    VYXLabelComponent* getLayoutHeader (int n) const { return layoutHeaders[(size_t) n]; }
    VYXLabelComponent* getTypeLabel (int f) const { return rows[(size_t) f].type; }
    VYXLabelComponent* getNumberLabel (int f) const { return rows[(size_t) f].number; }
    QvDropDownCtrl* getOverrideChoice (int f) const { return rows[(size_t) f].choice; }
    VYXLabelComponent* getEditLabel (int f) const { return rows[(size_t) f].edit; }
    VYXPaintedButton* getButton (const juce::String& name) const;
    VYXLabelComponent* getLabel (const juce::String& name) const;
    PPFootSwitchCtrl* findFootswitch (int p) const;
    PPFootSwitchCtrl* getFootswitch (int i) const { return footswitches[(size_t) i].get(); }
    KpFunctionChain* getFunctionChain (bool tap) const noexcept { return (tap ? tapChain : holdChain).get(); }
    const KpFunctionMirror& getFunctionRecord (bool tap) const noexcept { return tap ? tapFunction : holdFunction; }
    QvDropDownCtrl* getFunctionDropDown (const juce::String& name) const;
    VYXPaintedButton* getColourButton (int id) const { return id >= 0 && id < ringColourCount ? colourButtons[(size_t) id] : nullptr; }
    int getMarkedColour() const noexcept { return markedColour; }
    const KpSwitchAssignmentArray& getSwitchClipboard() const noexcept { return switchClipboard; }
    bool isStringsWanted (int p) const { return presetSwitches[(size_t) p].stringsWanted; }

    //==========================================================================
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void buttonClicked (juce::Button* button) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}
    void applyScaleFactor (bool apply) override;

    void handleCommandReply (SysExTransaction* transaction) override;
    void onParameterValue (const ParamValue& value) override;
    void onParameterInteger (const ParamValue& value) override;
    void onParameterDefinition (juce::uint16 block, juce::uint16 parameter) override;

private:
    struct Row
    {
        KpPolledValue tapCategory, tapFunction, presetOverride;
        VYXLabelComponent *number = nullptr, *type = nullptr, *edit = nullptr;
        QvDropDownCtrl* choice = nullptr;
    };
    struct PresetSwitch
    {
        KpPolledValue ring, tapCategory, tapFunction, holdCategory, holdFunction;
        bool stringsWanted = false;
    };

    // Skin (PPSwitchEditorSkin.cpp).
    void loadSkin();
    void buildPageElement (const juce::XmlElement& e);
    void buildOverridesElement (const juce::XmlElement& e);
    void buildSwitchesElement (const juce::XmlElement& e);
    void buildFunctionsElement (const juce::XmlElement& e);
    void createOverrideRows (const juce::XmlElement& section);
    void createFunctionDropDowns (const juce::XmlElement& section);
    void createColourButtons (const juce::XmlElement& section);
    void createFootswitches (const juce::XmlElement* section);
    void setFocusOrder();
    VYXLabelComponent* addLabel (juce::Component& parent, const LabelProperties& look, const juce::String& name);
    VYXPaintedButton* addPaintedButton (juce::Component& parent, const PaintedButtonProperties& look, const juce::String& name);
    void makeFunctionChains();

    // The poll (PPSwitchEditorPoll.cpp).
    bool due (int block, KpPolledValue& item, bool full, bool gateOnly = false);
    void requestValue (int block, int id, KpPolledValue& item, bool full, bool gateOnly = false);
    void requestText (int block, int id, KpPolledValue& item, bool full);
    void pollOverrides (bool full);
    void pollDefinitions (bool full);
    void updateOverrideRow (int f);
    void updateHeader (int layout);
    bool takeOverridesText (const ParamValue& pv);
    bool takeDefinitionsText (const ParamValue& pv);
    bool takeFunctionInteger (const ParamValue& pv);
    KpPolledValue* globalItem (int id);
    void setValue (int block, int id, float value, bool coalesce = false);
    void forgetOverrides();

    // The definitions page (PPSwitchEditorDefinitions.cpp).
    bool handleDefinitionsButton (VYXPaintedButton& button);
    bool handleParameterChange (juce::ChangeBroadcaster* source);
    void bindFunctions();
    int effectiveRingColour (int p) const;

    PPSwitchEditorServices services;
    DeviceInfo snapshot;
    int page = 1, selected = 0;
    bool pageChanged = false, refreshAll = false;
    juce::int32 lastPreset = -1;
    juce::uint32 lastPollMs = 0;
    juce::uint32 replyCommand = 0;

    std::array<KpPolledValue, layoutCount> layoutNames;
    std::array<Row, rowCount> rows;
    bool overridesClipboardValid = false;
    std::array<juce::int32, rowCount> overridesClipboard {};

    KpPolledValue bankSize;
    std::array<KpPolledValue, 11> defaultColours;
    std::array<PresetSwitch, presetSwitchCount> presetSwitches;
    KpFunctionMirror tapFunction, holdFunction;
    KpSwitchFunction functionClipboard;   // one for tap and hold
    KpSwitchAssignmentArray switchClipboard;
    struct PasteWatch { bool set = false; int block = 0, id = 0; float value = 0.0f; } pasteWatch;

    // Widgets: owned in one list (children before their parents go first).
    std::vector<std::unique_ptr<juce::Component>> owned;
    std::vector<std::pair<juce::String, juce::Component*>> named;
    std::unique_ptr<juce::Component> parentOverrides, parentDefinitions;
    std::array<VYXLabelComponent*, 2> pageButtons {};
    PanelProperties highlightStroke, highlightFill, overridesStroke, overridesFill, switchesStroke, switchesFill,
        functionsBackground;
    juce::Point<int> headerOrigin, gridOrigin, functionsOrigin;
    LabelProperties headerLook, numberLook, typeLook, editLook;
    DropDownProperties choiceLook, dropDownLook;
    bool haveDropDownLook = false;
    PaintedButtonProperties colourLook;
    bool haveColourLook = false;
    std::array<VYXLabelComponent*, layoutCount> layoutHeaders {};
    VYXPaintedButton *btnCopyAll = nullptr, *btnPasteAll = nullptr, *btnClearAll = nullptr;
    VYXPaintedButton *btnTapCopy = nullptr, *btnTapPaste = nullptr, *btnTapClear = nullptr;
    VYXPaintedButton *btnHoldCopy = nullptr, *btnHoldPaste = nullptr, *btnHoldClear = nullptr, *btnLayoutLinks = nullptr;
    std::array<std::unique_ptr<PPFootSwitchCtrl>, presetSwitchCount> footswitches;
    std::vector<std::pair<juce::String, QvDropDownCtrl*>> functionDropDowns;
    KpFunctionChain::Controls tapControls, holdControls;
    std::unique_ptr<KpFunctionChain> tapChain, holdChain;
    std::array<VYXPaintedButton*, ringColourCount> colourButtons {};
    juce::StringArray ringImages;
    juce::String selectionImage;
    juce::Rectangle<float> selectionPlacement;
    int markedColour = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PPSwitchEditor)
};
