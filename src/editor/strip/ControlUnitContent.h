#pragma once

#include "device/link/messages/DeviceMessages.h"
#include "device/state/manager/DeviceStatus.h"
#include "device/state/panels/QvComponentComm.h"
#include "model/definitions/TimedFlag.h"
#include "widgets/SkinShapes.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <array>
#include <memory>

class ControlStripHost;
class LanguageFile;
class SkinManager;
class TolmFxReadout;
class TrevGlobalConfiguration;
class VYXDrawableButton;
class VYXLabelComponent;
class VYXLedComponent;
class VYXMeter;

/** One value the strip polls: a pending flag that expires after its time-out,
    the reply count and the last two values. A reply moves the current value
    to the previous one, stores the new one, counts and clears the flag. */
struct StripRequestTracker
{
    static constexpr juce::uint32 timeoutMs = 3000;

    TimedFlag pending { timeoutMs };
    juce::uint32 requestTime = 0;
    int replies = 0;
    juce::int32 previous = 0;
    juce::int32 current = 0;

    void markPending (juce::uint32 now) noexcept
    {
        pending.set();
        requestTime = now;
    }
    void take (juce::int32 value) noexcept
    {
        previous = current;
        current = value;
        ++replies;
        pending.clear();
    }
    void reset() noexcept { *this = StripRequestTracker(); }
};

/**
    The control strip: the band across the top of the main window (1,280 x
    147 design pixels) with the unit's preset (number, name, edited mark) and
    scene (number, name, eight scene buttons), the tempo with its beat LED and
    tap button, the preset's CPU load, the connection state with the unit's
    name and firmware, the amp blocks' names, the tool-panel launch buttons
    and the preset, snapshot and save commands. It takes one dropped file.

    Its look comes entirely from the skin section "ControlUnitSkin": the strip
    walks its "Widget" elements in order and makes each widget it knows by
    name (a missing element leaves its widget out; every use checks). It
    never talks to the unit by itself beyond its QvComponentComm part:
    buttons invoke application commands through the host, multi-message work
    is a device-manager operation, and the strip follows the device manager's
    events. This unit's subclass (TQ5ControlUnitContent) supplies the
    per-tick poll.

    The main content owns it; the main window's tick calls poll while the
    unit is connected, serviceRequests otherwise, and setConnectionState on a
    change. Message thread only.
*/
class ControlUnitContent : public juce::Component,
                           public juce::Button::Listener,
                           public juce::ChangeListener,
                           public juce::FileDragAndDropTarget,
                           public VYXResizableComponent,
                           public QvComponentComm
{
public:
    static constexpr int stripWidth = 1280, stripHeight = 147;
    static constexpr int sceneCount = 8;
    static constexpr juce::uint16 ampBlock1 = 58, ampBlock2 = 59, controlBlock = 2, globalBlock = 1;
    static constexpr juce::uint16 ampTypeParameter = 6, tempoParameter = 32, displayOffsetParameter = 72,
                                  bankSizeParameter = 67;
    /** Two taps further apart than this start a new pair. */
    static constexpr double tapPairMs = 2000.0;
    /** The beat LED is lit for the first 100 ms of every beat. */
    static constexpr juce::uint32 ledOnMs = 99;

    /** What the strip works with (none owned; any may be null). */
    struct Services
    {
        QvComponentComm::Services comm;
        SkinManager* skinManager = nullptr;
        TrevGlobalConfiguration* settings = nullptr;
        LanguageFile* languageFile = nullptr;
        ControlStripHost* host = nullptr;
    };

    explicit ControlUnitContent (const Services& services);
    ~ControlUnitContent() override;

    //==========================================================================
    // Own virtual operations.

    /** The per-tick update, while connected. */
    virtual void poll() = 0;
    /** Whether a CPU level (0..1) is in the warning range; the base says no. */
    virtual bool isCpuWarning (float level) { juce::ignoreUnused (level); return false; }
    /** Whether the unit reports the CPU limit exceeded; the base says no. */
    virtual bool isCpuOverLimit() { return false; }
    /** Copies the connected unit's identity, shows it and sets the preset-number range. */
    virtual void refreshDeviceInfo();
    /** The CPU information button was clicked. */
    virtual void showCpuInfo() = 0;
    /** Shows the preset number of the status cache. */
    virtual void updatePresetNumber();
    /** Passes the CPU warning threshold to the meter; the base does nothing. */
    virtual void applyCpuThreshold() {}
    /** The unit went away: what the subclass knows of it is forgotten. */
    virtual void unitDisconnected() {}

    //==========================================================================
    // Updates (run by poll and by the strip itself).

    void setConnectionState (bool connected);
    /** "Connected!" while connected and the unit answers (its version told,
        no operation since ended by a time-out), else "Disconnected!". */
    void updateConnectionLabel();
    void refreshPresetAndScene();
    void updateSceneButtons();
    void updateToolButtons();
    void updateCpu (float percent);
    void blinkTempoLed();
    void updateAmpInfoLabels();
    void updateButtonEnablement();
    void setConnectedDeviceText (bool useGiven, const juce::String& text);
    void setControlsEnabled (bool enabled);

    //==========================================================================
    // Entry (the commands that open and close the in-place editors).

    void showPresetNumberEditor();
    void showPresetNameEditor();
    void showSceneNumberEditor();
    void showSceneNameEditor();
    void closeEditors();
    bool isPresetNameEditing() const;
    bool isPresetNumberEditing() const;
    bool isSceneNameEditing() const;
    bool isSceneNumberEditing() const;

    /** Scene stepping, only while the status cache is valid; wraps 8 -> 1 and 1 -> 8. */
    void stepScene (bool up);
    /** One click of the tap button at the time given (the millisecond clock). */
    void tapTempo (double nowMs);
    /** A committed text of one of the five readouts. */
    void commitPresetNumber (const juce::String& text);
    void commitSceneNumber (const juce::String& text);
    void commitTempo (const juce::String& text);
    /** The snapshot the "File Snapshot" operation left in the device manager goes to a file. */
    void writeSnapshotFile();
    /** The preset data goes to a file the user picks (export) or to the templates (template). */
    void savePresetFile (bool asTemplate);
    /** The text of the bubble at the widget. */
    void showBubble (juce::Component& target, const juce::String& text);
    void setNameMasking (bool masked);

    //==========================================================================
    // juce::Component and the listeners.

    void paint (juce::Graphics&) override;
    void resized() override {}
    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragMove (const juce::StringArray&, int, int) override {}
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    void applyScaleFactor (bool apply) override;

    void onParameterValue (const ParamValue& value) override { handleParameterText (value); }
    void onParameterInteger (const ParamValue& value) override { handleParameterInt (value); }
    virtual void handleParameterText (const ParamValue& value);
    virtual void handleParameterInt (const ParamValue& value);

    //==========================================================================
    // State, as the window and tests read it.

    bool isStatusValid() const noexcept { return statusValid; }
    const DeviceStatus& getCachedStatus() const noexcept { return status; }
    bool areControlsEnabled() const noexcept { return controlsEnabled; }
    bool isConnectedState() const noexcept { return connected; }
    bool isDropHighlightOn() const noexcept { return dropHighlight; }
    juce::Rectangle<int> getDropHighlight() const noexcept { return dropRectangle; }
    int getTempoBpm() const noexcept { return tempoBpm; }
    int getBeatPeriodMs() const noexcept { return beatPeriodMs; }
    bool isTapArmed() const noexcept { return tapArmed; }
    bool hasSecondAmp() const noexcept { return secondAmp; }
    void setSecondAmp (bool on) noexcept { secondAmp = on; }
    const DeviceInfo& getDeviceInfo() const noexcept { return deviceInfo; }
    /** The tempo the unit accepts; a tapped tempo is held inside it. */
    juce::Range<int> getTempoRange() const;

    /** A widget of the skin by its element name; null when the skin has none. */
    juce::Component* findWidget (const juce::String& name) const;
    VYXPaintedButton* getSceneButton (int index) const;
    TolmFxReadout* getReadout (const juce::String& name) const;
    VYXLabelComponent* getLabel (const juce::String& name) const;
    VYXMeter* getCpuMeter() const noexcept { return meterCpu.get(); }
    VYXLedComponent* getTempoLed() const noexcept { return ledTempo.get(); }
    VYXLedComponent* getSaveLed() const noexcept { return ledSave.get(); }
    juce::BubbleMessageComponent& getBubble() noexcept { return bubble; }
    juce::Drawable* getConnectionDrawable (bool connectedOne) const noexcept;

    /** The snapshot's list name: the file's name without its folder and extension. */
    static juce::String snapshotListName (const juce::File& file);
    /** The file name base of a preset name: trimmed, a legal file name, "unnamed" when empty. */
    static juce::String legalPresetFileName (const juce::String& presetName);

protected:
    /** The scene and preset menus, shown synchronously at their widget. */
    void showSceneMenu();
    void showSnapshotMenu();
    void showSaveMenu();
    void showPresetPicker();
    void runCommandMenu (juce::PopupMenu& menu, juce::Component* at);

    void invoke (int commandId);
    void copyStatus (const DeviceStatus& copied, int amp1Position, int amp2Position);
    void resetStatusCache();
    TrevDeviceManager* deviceManager() const noexcept { return services.comm.deviceManager; }
    int displayOffset() const noexcept;
    /** The connected unit's preset count (0 when not known). */
    int presetCount() const;
    /** The preset-number readout's range: the display offset to the last preset. */
    void setPresetNumberRange();

    Services services;

    // Tap tempo and the beat LED.
    bool tapArmed = false;
    double tapTime = 0.0;
    int tempoBpm = 0;
    int beatPeriodMs = 0;
    juce::uint32 ledOnTime = 0;

    // The bubble's look ("snapshotBubble").
    juce::Font bubbleFont { 15.0f };
    juce::uint32 bubbleTextColour = 0xFF000000, bubbleBackgroundColour = 0xFFFFFFFF;
    int bubblePopMs = 2000;

    // The status cache.
    bool statusValid = false;
    DeviceStatus status;
    /** The preset's and the current scene's names as text, read again only
        when their bytes or the scene change: the tick shows them from an
        unchanged status almost always. */
    struct StatusNames
    {
        static constexpr int nameBytes = 32;
        bool made = false;
        int scene = -1;
        std::array<juce::uint8, 2 * nameBytes> key {};
        juce::String preset, sceneName;
    };
    StatusNames shownNames;
    const StatusNames& namesOfStatus (int scene);
    int ampPosition[2] = { -1, -1 };
    int ampChannel[2] = { 0, 0 };
    juce::String ampText[2];

    /** What the CPU label, the preset number and the amp labels were last
        made from, and the texts made: the tick, 30 times a second, builds
        their texts again only when an input has changed or the widget no
        longer shows the text (a readout being edited keeps its own). */
    struct ShownInputs
    {
        bool cpuOver = false;
        float cpuPercent = 0.0f;
        juce::String cpuText;
        bool presetValid = false;
        int presetShown = 0;
        juce::String presetText;
        bool sceneValid = false;
        int sceneShown = 0;
        juce::String sceneText;
        bool ampsMade = false, ampsSecond = false;
        int ampsPosition[2] = { -1, -1 }, ampsChannel[2] = { 0, 0 };
        juce::String ampsText[2], ampsLabel[2];
    };
    ShownInputs shownInputs;

    bool connected = false;

    // The five polled values.
    StripRequestTracker amp1Tracker, amp2Tracker, tempoTracker, displayOffsetTracker, bankSizeTracker;

    // The connected unit's identity.
    bool identityConnected = false;
    DeviceInfo deviceInfo;
    SystemInfo systemInfo;
    bool systemInfoValid = false;
    juce::uint8 model = 0;
    bool identityValid = false;
    juce::String unitName;

    // The drop highlight.
    bool dropHighlight = false;
    juce::Rectangle<int> dropRectangle;
    juce::uint32 dropColour = 0xFFFFFF00;

    bool controlsEnabled = true;
    bool secondAmp = false;

    juce::BubbleMessageComponent bubble;

private:
    void readSkin();
    void readWidget (const juce::XmlElement& w);
    // One reader per kind of widget; each answers false for a name of another kind.
    bool readPictureWidget (const juce::XmlElement& w, const juce::String& name);
    bool readButtonWidget (const juce::XmlElement& w, const juce::String& name);
    bool readLabelWidget (const juce::XmlElement& w, const juce::String& name);
    bool readReadoutWidget (const juce::XmlElement& w, const juce::String& name);
    bool readIndicatorWidget (const juce::XmlElement& w, const juce::String& name);
    bool readCommandButtonWidget (const juce::XmlElement& w, const juce::String& name);
    void createSceneButtons (const juce::XmlElement& w);
    VYXPaintedButton* makePaintedButton (const juce::XmlElement& w, std::unique_ptr<VYXPaintedButton>& slot, bool visible);
    VYXDrawableButton* makeDrawableButton (const juce::XmlElement& w, std::unique_ptr<VYXDrawableButton>& slot);
    VYXLabelComponent* makeLabel (const juce::XmlElement& w, std::unique_ptr<VYXLabelComponent>& slot, bool visible,
                                  bool clickable);
    TolmFxReadout* makeReadout (const juce::XmlElement& w, std::unique_ptr<TolmFxReadout>& slot, int maxLength,
                                const juce::String& allowed, bool wheel);
    void setTooltipCommand (juce::SettableTooltipClient& widget, int commandId);
    void commitReadout (TolmFxReadout& readout);
    void widgetChanged (juce::ChangeBroadcaster* source);
    void deviceEvent (int code);
    void setReadoutsEnabled (bool enabled);
    /** The five readouts (absent ones null). */
    std::array<TolmFxReadout*, 5> readouts() const noexcept;
    template <typename Function>
    void forEachEnabledButton (Function&& f) const;
    bool isAnyEditorOpen() const;

    std::unique_ptr<juce::Drawable> svgBackground, svgConnected, svgDisconnected, svgInfo;
    RoundedRectProperties slotSceneButton, slotSnapshot, slotSave, slotDivider;
    PanelProperties fieldPreset, fieldScene, fieldInfo;

    std::unique_ptr<VYXDrawableButton> btnLogo, btnPresetUp, btnPresetDown, btnSceneUp, btnSceneDown, btnPresetPicker,
        btnScenePicker;
    std::unique_ptr<VYXPaintedButton> btnTuner, btnTap, btnSnapshot, btnSave, btnControllers, btnQuickBuild,
        btnBlockInfo, btnSetup, btnPerform, btnPerPresetKp, btnSetlists, btnKpMasking, btnFootControl,
        btnSceneManager, btnCpuInfo;
    std::unique_ptr<VYXLabelComponent> labelLogo, labelCpu, labelCpuWarning, labelCpuOverload, labelConnectedStatus,
        labelConnectedDevice, labelSceneSelect, labelSnapshotArrow, labelEdited, labelInfoAmp1, labelInfoAmp2;
    std::unique_ptr<TolmFxReadout> editPresetNumber, editPresetName, editSceneNumber, editSceneName, editTempo;
    std::unique_ptr<VYXLedComponent> ledSave, ledTempo;
    std::unique_ptr<VYXMeter> meterCpu;
    std::array<std::unique_ptr<VYXPaintedButton>, sceneCount> sceneButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlUnitContent)
};
