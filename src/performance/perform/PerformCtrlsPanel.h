#pragma once

#include "grid/library/dialog/BlockLibrarySaveDlg.h"
#include "performance/perform/PerformCtrl.h"
#include "widgets/SkinShapes.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class BlockData;
class BlockLibraryManager;
class LanguageFile;
class ParamValueBubble;
class TrevGlobalConfiguration;
class VYXLabelComponent;
class VYXPaintedButton;

/**
    The "Perform View": the ten per-preset performance slots (block 201 of
    the current preset) above-left of the ten global ones (block 1), with
    the buttons that reset, copy and paste a slot's names and assignment,
    copy one group into the other, clear a group, and the library menu that
    saves the per-preset set as a library item of type 58 or loads one.

    The panel watches blocks 201 and 1 and the blocks of the shown controls
    (their change counters through its request part) and, every 100 x r ms
    while it shows and no dialog covers it, refreshes a group whose block
    changed and asks the due controls' values; every 600 x r ms their
    modifiers. After a clear or a group copy it waits 2,000 ms with the wait
    cursor before polling again, while the unit takes the writes.

    The main content creates it once, hidden, at (0, 147, 1280, 375), and
    owns it; command 2514 shows and hides it (showPanel after the firmware
    gate, hidePanel). Message thread only.
*/
class PerformCtrlsPanel : public juce::Component,
                          public juce::ChangeListener,
                          public QvComponentComm,
                          public BlockLibrarySaveDlg::Listener,
                          public VYXResizableComponent,
                          public PerformCtrl::PerformListener
{
public:
    static constexpr int busyMs = 2000;
    static constexpr int blockPasteEvent = 80;
    static constexpr int performanceType = 58;
    static constexpr int menuSave = 1700, menuShowFolder = 1704, menuRefresh = 1705, menuInsert = 2002;
    static constexpr int textOverwrite = 15;

    struct Services
    {
        QvComponentComm::Services comm;
        SkinManager* skin = nullptr;
        TrevControlManager* controls = nullptr;
        ImageDepot* imageDepot = nullptr;
        EffectLayoutManager* layouts = nullptr;
        TrevGlobalConfiguration* settings = nullptr;   // the poll periods
        BlockLibraryManager* blockLibrary = nullptr;
        LanguageFile* language = nullptr;
        /** Runs an application command as if chosen from a menu (1704, 1705, 2002). */
        std::function<void (int)> invokeCommand;
        /** The main window's library naming dialog (null when none). */
        std::function<BlockLibrarySaveDlg*()> saveDialog;
        /** Whether a dialog of the main content covers the panels. */
        std::function<bool()> isDialogVisible;
        /** The effect editor's assignment of one of its controls to a slot. */
        std::function<bool (int slot, bool global, int block, int parameter)> assignToSlot;
        /** Shows the library menu at the component and returns the chosen id
            (0 dismissed); without it the menu runs modally where JUCE allows. */
        std::function<int (juce::PopupMenu&, juce::Component*)> showMenu;
    };

    explicit PerformCtrlsPanel (const Services& services);
    ~PerformCtrlsPanel() override;

    /** After the Perform View gate: every watched block and slot back to
        "never read", the panel shown with the keyboard focus. */
    void showPanel();
    void hidePanel();

    /** Every main-timer tick, shown or not. */
    void poll();

    PerformCtrl* getSlot (bool global, int index) const noexcept;
    /** The toggled slot, per-preset ones first; null when none. */
    PerformCtrl* getSelectedSlot() const noexcept;
    /** The 2,000 ms after a clear or group copy, while the unit takes the writes. */
    bool isWaitingForWrites() const noexcept { return busy; }
    bool isWaitCursorShown() const noexcept { return waitCursorShown; }
    bool isClipboardValid() const noexcept { return clipboardValid; }
    const PerformSlotData& getClipboard() const noexcept { return clipboard; }
    const BlockData* getPendingLibraryBlock() const noexcept { return pendingBlock.get(); }
    ParamValueBubble* getValueBubble() const noexcept { return bubble.get(); }
    VYXLabelComponent* getMenuArrow() const noexcept { return labelPresetArrow.get(); }

    enum Button { reset = 0, resetAll, copy, paste, copyToGlobal, copyToPP, clearPPs, clearGlobals, buttonCount };
    VYXPaintedButton* getButton (Button which) const noexcept { return buttons[(size_t) which].get(); }
    static const char* buttonName (Button which) noexcept;

    /** The library menu as it stands now (for the arrow and the tests). */
    juce::PopupMenu buildLibraryMenu() const;
    /** Carries out one choice of the library menu. */
    void libraryMenuChosen (int id);

    //==========================================================================
    void controlDropped (int slot, bool global, juce::Component* control) override;
    void valueReceived (const ParamValue& value) override;
    void assignmentWriting (juce::uint16 block) override;
    void controlRemoved (juce::uint16 block, juce::uint16 parameter) override;
    void controlAdded (juce::uint16 block, juce::uint16 parameter) override;

    void blockLibrarySaveClicked() override;
    void blockLibrarySaveCancelled() override;
    void onBlockData (juce::uint16 block, const BlockDump& data, const juce::MemoryBlock& rawReplies) override;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}
    void applyScaleFactor (bool apply) override;

private:
    void readSkin();
    void makeSlots (const juce::XmlElement& placement);
    std::unique_ptr<VYXLabelComponent> makeLabel (const juce::XmlElement& w);
    void buttonClicked (Button which);
    void askToClear (bool globals);
    void copyGroup (bool toGlobal);
    void setBusy();
    void resetWatchedEntry (juce::uint16 block);
    void resetAllWatched();
    void forEachSlot (const std::function<void (PerformCtrl&)>& f) const;
    void valuePoll();
    void updateButtons();
    void saveLibrary (const juce::String& file);
    juce::String languageText (int id, const juce::String& fallback) const;

    Services services;
    std::array<std::unique_ptr<PerformCtrl>, PerformCtrl::slotCount> presetSlots, globalSlots;
    PerformCtrlProperties slotSkin;
    PerformSlotData clipboard;
    bool clipboardValid = false;
    bool busy = false, waitCursorShown = false;
    juce::uint32 busySince = 0, lastValuePoll = 0, lastModifierPoll = 0, lastKnobRelease = 0;
    std::unique_ptr<BlockData> pendingBlock;
    std::unique_ptr<VYXLabelComponent> labelTitle1, labelTitle2, labelTitleArrow, labelPreset, labelGlobal, labelPresetArrow;
    std::array<std::unique_ptr<VYXPaintedButton>, buttonCount> buttons;
    std::unique_ptr<ParamValueBubble> bubble;
    juce::uint16 bubbleBlock = 0, bubbleParameter = PerformCtrl::noParameter;
    PanelProperties fieldGrid, fieldPreset, fieldGlobal;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PerformCtrlsPanel)
};
