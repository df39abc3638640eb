#pragma once

#include "device/link/messages/DeviceMessages.h"
#include "device/state/panels/QvComponentComm.h"
#include "device/state/panels/UndoManagerClient.h"
#include "editor/EffectEditorHost.h"
#include "editor/remote/MidiRemotePanel.h"   // the host's inline panel factory needs the whole type
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class EffectLayoutManager;
class ModifierDialog;
class PickerWindow;
class SkinManager;
class TrevControlManager;
class TrevGlobalConfiguration;
class VYXDrawableButton;
class VYXEffectParam;
class VYXLabelComponent;
struct CommandTableEntry;

/**
    The Controllers block's 32-step sequencer: an overlay of the main window
    that the effect editor opens when the block's "Sequencer" page is chosen,
    holding that page's controls in a frame (38, 229, 1204 x 475).

    Its controls poll their texts every 100 x r ms (with the unit's change
    counting when it has it) and their modifiers every 600 x r ms; replies go
    to the effect manager's value cache under the block's channel, so every
    edit is recorded in the dialog's own undo manager (Undo and Redo reach it
    while the focus is in the dialog; every mouse-up starts a new step).
    The stage count fades the steps at and beyond it (alpha 87 of 255).

    Three controls are the editor's own: "Set All" writes the value typed
    into its readout (stored here as typed / scale / 100, 0 before anything
    was typed) to steps 38..69 in order, each its own set, one undo step for
    all; "Grid Highlight" n marks steps 1, n + 1, 2n + 1 ... behind their
    faders. A control's context menu offers the performance slots (the
    application's command target assigns the focused control) and "Edit
    Modifier..." while a modifier is attached.

    close (its button, Escape) keeps it open while a readout is being edited;
    closeFromContent (a lost connection, a mode change) closes it anyway.
    Message thread only.
*/
class SequencerDialog : public juce::Component,
                        public juce::Button::Listener,
                        public juce::ChangeListener,
                        public VYXResizableComponent,
                        public QvComponentComm,
                        public UndoManagerClient,
                        public SequencerPageBuilder
{
public:
    static constexpr juce::uint16 controllersBlock = 2, stagesParameter = 36, firstStep = 38;
    static constexpr int stepCount = 32;
    static constexpr juce::uint16 setAllParameter = 0xFFF8, setAllValueParameter = 0xFFF9, highlightParameter = 0xFFFA;
    static constexpr juce::uint16 noParameter = 0xFFFF;
    static constexpr juce::uint32 highlightColour = 0xFF393939;
    static constexpr juce::uint8 fadedAlpha = 87;
    static constexpr int itemEditModifier = 1;
    /** The room on either side of "Set All" in its button. */
    static constexpr int setAllSideRoom = 8;

    struct Services
    {
        QvComponentComm::Services comm;
        SkinManager* skin = nullptr;
        EffectLayoutManager* layouts = nullptr;
        TrevControlManager* controls = nullptr;
        TrevGlobalConfiguration* settings = nullptr;        // the poll periods
        std::function<PickerWindow*()> picker;               // long lists open there
        std::function<ModifierDialog*()> modifierDialog;     // "Edit Modifier..."
        /** The performance-slot submenus, built with the command manager. */
        const CommandTableEntry* performMenuTable = nullptr;
        juce::ApplicationCommandManager* commandManager = nullptr;
        /** Runs an application command (a performance slot). */
        std::function<void (int)> invokeCommand;
        /** Shows a menu and returns the chosen id (0 none). */
        std::function<int (juce::PopupMenu&, juce::Component*)> showMenu;
    };

    explicit SequencerDialog (const Services& services);
    ~SequencerDialog() override;

    /** Opens for the block with the page's controls. */
    void open (juce::uint16 blockId, const EffectPage& page, const PageLayout& layout);
    void showSequencerPage (const EffectPage& page, const PageLayout& layout, juce::uint8 model, bool modelValid) override;
    void createControls (const EffectPage& page, const PageLayout& layout);
    void removeControls();
    /** Hides the dialog and deletes its controls unless a readout is being
        edited; true when it closed. */
    bool close();
    /** Hides it and deletes its controls, edited readout or not. */
    void closeFromContent();
    void poll();

    /** Writes the stored set-all value to the 32 steps. */
    void setAllSteps();
    /** Shows and stores highlight n and marks every n-th step from step 1. */
    void setGridHighlight (int n);

    const std::vector<VYXEffectParam*>& getControls() const noexcept { return controls; }
    VYXEffectParam* findControl (juce::uint16 parameterId) const;
    juce::uint32 getStepHighlight (int step) const noexcept { return stepHighlight[(size_t) step]; }
    juce::uint16 getBlockId() const noexcept { return blockId; }
    VYXLabelComponent* getTitleLabel() const noexcept { return labelTitle.get(); }
    VYXDrawableButton* getCloseButton() const noexcept { return btnClose.get(); }

    /** The control's context menu: the performance-slot submenus, then
        "Edit Modifier..." (enabled while a modifier is attached). */
    juce::PopupMenu buildControlMenu (VYXEffectParam& control) const;
    void showControlMenu (VYXEffectParam& control);
    void editModifier (VYXEffectParam& control);
    juce::String modifierTitle (VYXEffectParam& control) const;

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void buttonClicked (juce::Button*) override;
    bool keyPressed (const juce::KeyPress&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void applyScaleFactor (bool apply) override;

    void onParameterValue (const ParamValue& v) override;
    void onModifierValue (juce::uint16 block, juce::uint16 parameter, juce::int32 value) override;

private:
    void readSkin();
    int currentChannel() const;
    void sendChange (VYXEffectParam& control);
    void storeSetAllValue (VYXEffectParam& control);
    void showStages (int stages);
    juce::Component* stepComponent (int step) const;
    void pollTexts();
    void pollModifiers();

    Services services;
    juce::uint16 blockId = 0;
    DeviceInfo device;
    juce::Rectangle<int> frameBounds { 38, 229, 1204, 475 }, contentBounds { 39, 256, 1202, 447 };
    std::unique_ptr<VYXDrawableButton> btnClose;
    std::unique_ptr<VYXLabelComponent> labelTitle;
    std::vector<VYXEffectParam*> controls;   // owned; deleted by removeControls
    std::array<juce::uint32, stepCount> stepHighlight {};
    juce::uint32 lastValuePoll = 0, lastModifierPoll = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerDialog)
};
