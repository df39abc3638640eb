#pragma once

#include "model/vocabulary/CommandId.h"
#include "device/state/manager/TrevDeviceManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class AboutBoxOverlay;
class ContentPanel;
class GlobalConfiguration;
class ImageDepot;
class LanguageFile;
class PickerWindow;
class MidiProcessing;
class QvBubbleMessage;
class SkinManager;
class UndoManagerClient;
class VYXProgressBar;
class VYXResizableComponent;

/** The built-in firmware tool while the main content has it open: its panel,
    the file it should load, whether it is busy sending, and what it sent, so
    that the unit's lists are read again afterwards. The firmware tool
    implements it; the content only opens, runs and ends a session.
    Message thread only. */
class FirmwareToolSession
{
public:
    virtual ~FirmwareToolSession() = default;

    /** The tool's panel, the content of its modal window; owned by the session. */
    virtual juce::Component& getPanel() = 0;
    virtual void requestLoadFile (const juce::String& path) = 0;
    virtual bool isBusy() const = 0;
    virtual bool sentPresets() const = 0;
    virtual bool sentCabinets() const = 0;
    virtual bool sentNamModels() const = 0;
    /** True after a kind of file following which the lists must not be read. */
    virtual bool keepListsAfterSend() const = 0;
    /** Asked before the window closes; false (after telling the user why)
        keeps the tool open. */
    virtual bool mayClose() = 0;
};

/** The content of the main window, 1280 x 932 design pixels: the parent of
    every panel and dialog the editor shows inside the window, the message
    bubble and the device-progress bar; the owner of the three desktop tool
    windows and, while it is open, of the firmware tool.

    Every panel lives in a slot of its own, made once (hidden, except the
    three home panels) and kept for the whole run; a panel not shown at start
    may wait in its slot as a maker until it is first asked for. A slot whose
    subsystem is not part of the program yet stays empty, and every rule
    below skips it, as it skips a panel not made yet.
    The content answers what the shell asks of its panels: which dialog is
    visible, which panel takes undo and redo, hide the tool panels, close the
    dialogs, show a short notice in the bubble; and it scales every top-level
    panel by its width over the design width whenever it is resized.

    Created by the main window, which owns it and deletes it while the
    window is still whole (its panels stop listening to the window then).
    Message thread only.
*/
class MainContentComponent : public juce::Component,
                             public juce::DragAndDropContainer,
                             private juce::AsyncUpdater
{
public:
    static constexpr int designWidth = 1280;
    static constexpr int designHeight = 932;

    /** The slots, in creation order (later ones lie above earlier ones). */
    enum class Slot
    {
        bubbleMessage,
        controlStrip,
        effectEditor,
        grid,
        quickBuild,
        sceneManager,
        switchEditor,
        perPresetSwitchEditor,
        performControls,
        ampInfo,
        preferences,
        tuner,
        memoryManager,
        chooseFolder,
        pauseScreen,
        sequencer,
        blockLibrarySave,
        devices,
        footControllerDevices,
        footControllerConfig,
        controlSwitchMidi,
        layoutLinks,
        bundleExport,
        bundleImport,
        irCapture,
        songs,
        modifierEditor,
        picker,
        aboutBox,
        progressBar,
        exchangeWindow,
        levelingWindow,
        metersWindow,
        firmwareTool
    };
    static constexpr int numSlots = 34;

    /** The managers the content works with; any may be absent. */
    struct Managers
    {
        juce::ChangeListener* commandTarget = nullptr;
        TrevDeviceManager* deviceManager = nullptr;
        GlobalConfiguration* settings = nullptr;
        ImageDepot* imageDepot = nullptr;
        LanguageFile* languageFile = nullptr;
        SkinManager* skinManager = nullptr;
        MidiProcessing* midiProcessing = nullptr;
        juce::ApplicationCommandManager* commandManager = nullptr;
    };

    /** The managers of the running application (none without one). */
    static Managers applicationManagers();

    explicit MainContentComponent (juce::DocumentWindow* owner = nullptr);
    MainContentComponent (juce::DocumentWindow* owner, const Managers& managers);
    ~MainContentComponent() override;

    /** The look of the bubble message (`PauseModeBubbleMsgSkin`). */
    struct BubbleLook
    {
        juce::Font font { 12.0f };
        float fontSize = 12.0f;
        juce::uint32 fontColour = 0xff000000;
        juce::uint32 backgroundColour = 0xffffffff;
        int popTime = 2000;
    };
    const BubbleLook& getBubbleLook() const noexcept { return bubbleLook; }

    /** The component of a slot, or null while it is empty. A slot filled
        with a maker has its panel made now, the first time it is asked for. */
    juce::Component* getPanel (Slot slot) const;

    /** The component of a slot only when it has been made: for the questions
        a panel not made yet answers no to (is it visible, does it hold the
        focus), so that asking them makes nothing. */
    juce::Component* findMadePanel (Slot slot) const noexcept;

    /** True when the slot holds a panel or a maker of one. */
    bool hasPanel (Slot slot) const noexcept;

    /** Fills an empty slot: the way each subsystem's panel comes into the
        content (and a test's stand-in). Child slots become hidden children
        (the home panels visible) in slot order; the desktop windows stay off
        the content. False, and the component is dropped, when the slot is
        taken or is one the content makes itself. */
    bool fillSlot (Slot slot, std::unique_ptr<juce::Component> component);

    /** Fills an empty slot with the maker of its panel: the panel is made and
        put in the slot as fillSlot puts it (stacking, scale, listeners) the
        first time getPanel asks for the slot, so that a panel not shown at
        start costs nothing until it is needed. False when the slot is taken
        or is one the content makes itself. */
    using PanelMaker = std::function<std::unique_ptr<juce::Component>()>;
    bool fillSlotWhenFirstAsked (Slot slot, PanelMaker maker);

    /** Told the slot of each panel made by its maker, once it is in place. */
    std::function<void (Slot)> onPanelMade;

    QvBubbleMessage& getBubbleMessage() const noexcept;
    AboutBoxOverlay& getAboutBox() const noexcept;
    VYXProgressBar& getProgressBar() const noexcept;

    /** The first visible dialog of the fixed list (picker first), or null. */
    juce::Component* getVisibleDialog() const;
    /** The first visible dialog of the same order, passing over one slot. */
    juce::Component* getVisibleDialogOtherThan (Slot except) const;
    bool isDialogVisible() const { return getVisibleDialog() != nullptr; }

    /** The undo manager Undo and Redo act on: that of the first showing
        panel of the undo list that holds the keyboard focus (or contains the
        component that does) and keeps one (an UndoManagerClient, or the
        effect editor). With the focus on none of them (on a main panel, the
        window itself, or nowhere) and no dialog showing, the effect editor's
        while it shows: a knob turned with the mouse leaves the focus where a
        click put it. Null when none applies. */
    juce::UndoManager* getFocusedUndoManager() const;

    /** Hides the visible tool panels (Quick Build, scene manager, switch
        editors; with the flag the performance controls, which end the call);
        true when anything was hidden. */
    bool hideToolPanels (bool alsoPerformControls);

    /** Closes every visible dialog in its own way; Preferences and the
        available-devices dialog only with their flags. False when the memory
        manager refused to close. */
    bool closeDialogs (bool alsoPreferences, bool alsoDevices);

    /** Notes the modal dialog the content runs (the firmware tool while it is
        open and showing); the main window does this on every tick. */
    juce::Component* updateCurrentModalDialog();
    juce::Component* getCurrentModalDialog() const noexcept { return currentModalDialog.getComponent(); }

    /** On a lost connection: closes the window of the current modal dialog
        unless it is busy. True when it was closed. */
    bool closeCurrentModalDialog();

    /** Shows the text in the bubble at the top centre for that long; a
        negative time means the skin's pop time, 0 until the next click. */
    void showBubbleMessage (const juce::String& text, int milliseconds);

    /** The busy popup: while the device manager's running operation asks for
        it, the progress bar shows the operation's text and progress, and the
        wait cursor (of the desktop's VyxLookAndFeel) is on while the
        operation uses it. The main window hands the manager's state over
        after every queue step. */
    void showBusyState (const TrevDeviceManager::BusyState& state);

    /** Asks for the firmware tool (with a file to load, or none); ignored
        while the tool is open. It opens from the message loop. */
    void requestFirmwareTool (const juce::String& path);
    bool isFirmwareToolOpen() const noexcept { return firmwareTool != nullptr; }
    /** Whether a firmware tool can be made (a factory was given). */
    bool canOpenFirmwareTool() const noexcept { return static_cast<bool> (firmwareToolFactory); }

    /** Makes the firmware tool's session for the editor's input and output
        port names; the firmware tool's subsystem sets it. None: no tool. */
    using FirmwareToolFactory = std::function<std::unique_ptr<FirmwareToolSession> (const juce::String& inputPort,
                                                                                     const juce::String& outputPort)>;
    void setFirmwareToolFactory (FirmwareToolFactory factory) { firmwareToolFactory = std::move (factory); }

    /** A further top-level panel that takes the scale factor from now on (it
        stays the caller's); forget it before it is deleted. */
    void registerScaledPanel (VYXResizableComponent& panel);
    void forgetScaledPanel (VYXResizableComponent& panel);

    double getScaleFactor() const noexcept { return scaleFactor; }

    /** Told the new factor on every resize; the shell stores it. */
    std::function<void (double)> onScaleFactorChanged;

    /** Reads the skin sections the content hands on: the bubble's look, the
        colour menu, the block-library menu icons and the cabinet-picker
        icons. The constructor reads the skin manager's document. */
    void readSkinSections (const juce::XmlElement* skinRoot);

    void paint (juce::Graphics&) override;
    void resized() override;
    void handleCommandMessage (int commandId) override;

    static constexpr int ioMetersCommand = CMD_IO_METERS;

private:
    void createPanels();
    void registerChangeListeners();
    void unregisterChangeListeners();
    void placeProgressBar();
    void handleAsyncUpdate() override;
    void closePanel (juce::Component& panel, bool& refused);
    void makeWaitingPanel (Slot slot);
    static bool isDesktopSlot (Slot slot) noexcept;

    Managers managers;
    juce::ChangeBroadcaster* ownerBroadcaster = nullptr;
    juce::ChangeListener* ownerListener = nullptr;
    BubbleLook bubbleLook;
    juce::Rectangle<int> progressBarDesignBounds;
    juce::String pendingFirmwareToolFile;
    FirmwareToolFactory firmwareToolFactory;
    std::unique_ptr<FirmwareToolSession> firmwareTool;
    juce::Component::SafePointer<juce::Component> currentModalDialog;
    std::array<std::unique_ptr<juce::Component>, numSlots> slots;
    std::array<PanelMaker, numSlots> makers;   // of the slots whose panels wait for their first use
    std::vector<VYXResizableComponent*> scaledPanels;
    double scaleFactor = 1.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainContentComponent)
};

/** The shared picker window long lists open in, made the first time it is
    asked for (null when the slot holds no picker). */
PickerWindow* getSharedPicker (const MainContentComponent& content);
