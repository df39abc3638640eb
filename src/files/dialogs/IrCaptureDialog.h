#pragma once

#include "controls/PickerWindow.h"
#include "device/link/messages/DeviceMessages.h"
#include "device/state/panels/QvComponentComm.h"
#include "model/definitions/TimedFlag.h"
#include "widgets/SkinShapes.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <utility>
#include <vector>

class CabNameLabel;
class EffectLayoutManager;
class QvGraphCtrl;
class SkinManager;
class TrevControlManager;
class TrevGlobalConfiguration;
class VYXEffectParam;
class VYXLabelComponent;
class VYXPaintedButton;
class VYXProgressBar;

/**
    The IR capture dialog: the unit measures a cabinet (a test sweep, then
    the capture) with the capture settings chosen here, and the result is
    stored into a user cabinet slot of the unit or written to files.

    show builds the widgets from the skin's "IrCaptureDialog" section and the
    controls of page 0 of the "IRCapture" layout (the Global block's IR type,
    capture method and IR processing, the capture block's destination bank,
    slot and cabinet name), each moved below the 28-pixel title band. update,
    once per main-timer tick while shown: every refresh interval the controls'
    values with their texts (not while a capture runs), the graph numbers of
    the traces without a request out, and the capture status (code 6) when
    none is outstanding; after the status falls to 0 (and once on opening)
    the capture's data and its cabinet dump are fetched (codes 5 and 4, or 8
    and 10 for a Plenix capture). Test, Capture and the controls are enabled
    only while the unit is idle; a bar shows while it is busy.

    Save opens the shared picker on the user cabinet slots of the IR type's
    bank; the pick stores the capture there (0x3F, then code 3) and command
    75 reads the slot's name back into the device manager. Export writes the
    cabinet dump as received to a ".syx" file and the samples to our ".ir"
    container beside it.

    A darkened veil over the main window with the panel in its middle;
    Escape, the close mark and a press outside the panel close it. The main
    content creates one, hidden. Message thread only.
*/
class IrCaptureDialog : public juce::Component,
                        public juce::Button::Listener,
                        public juce::ChangeListener,
                        public VYXResizableComponent,
                        public QvComponentComm
{
public:
    struct Services
    {
        QvComponentComm::Services comm;
        SkinManager* skin = nullptr;
        EffectLayoutManager* layouts = nullptr;
        TrevControlManager* controls = nullptr;
        TrevGlobalConfiguration* settings = nullptr;   // refresh interval, MRU_DIRECTORY
    };

    static constexpr int designWidth = 1280, designHeight = 932;
    static constexpr juce::uint16 globalBlock = 1, captureBlock = 36;
    static constexpr juce::uint16 irTypeParameter = 37, methodParameter = 38, processingParameter = 127;
    static constexpr int captureLayoutType = 5;
    static constexpr int requestTimeoutMs = 3000;
    static constexpr int maxNameLength = 31;

    /** The capture's progress: idle, Capture pressed, the data to fetch. */
    enum CaptureState { idle = 0, capturing = 1, fetching = 2 };

    explicit IrCaptureDialog (const Services& services);
    ~IrCaptureDialog() override;

    /** Builds the widgets and controls for a unit of the model and shows the
        dialog; long lists and Save open in the picker. */
    void show (juce::uint8 model, PickerWindow* picker);
    void close();
    void update();
    void startTestOrCapture (bool capture);
    /** Opens the picker on the user slots of the IR type's bank. */
    void openSavePicker();
    /** Sends the store of the capture to the slot, then code 3. */
    void storeCapture (int bank, int slot);
    /** Asks for the ".syx" file and writes it and the ".ir" beside it;
        false when nothing was written or a write failed. */
    bool exportFiles();
    /** The help text of a help button's name, its heading first. */
    static juce::String helpText (const juce::String& buttonName, bool micAndDi);

    /** The trimmed name, or "unnamed". */
    juce::String captureName() const;
    int getCaptureState() const noexcept { return captureState; }
    int getStatus() const noexcept { return status; }
    int getIrType() const noexcept { return irType; }
    const std::vector<double>& getSamples() const noexcept { return samples; }
    const juce::MemoryBlock& getExportStream() const noexcept { return exportStream; }
    std::pair<int, int> getDestination() const noexcept { return { destinationBank, destinationSlot }; }

    VYXPaintedButton* getButton (const juce::String& name) const;
    VYXLabelComponent* getLabel (const juce::String& name) const;
    QvGraphCtrl* getGraph (const juce::String& name) const;
    juce::TextEditor* getNameEditor() const noexcept { return editName.get(); }
    VYXProgressBar* getProgressBar() const noexcept { return progressBar.get(); }
    const std::vector<VYXEffectParam*>& getControls() const noexcept { return controls; }
    VYXEffectParam* findControl (juce::uint16 block, juce::uint16 parameter) const;
    juce::Rectangle<int> getPanelBounds() const noexcept { return panel; }

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void applyScaleFactor (bool apply) override;

    void onParameterValue (const ParamValue& v) override { updateControl (v); }
    void onParameterInteger (const ParamValue& v) override { updateControl (v); }
    void onParameterFloat (const ParamValue& v) override { updateControl (v); }
    void onGraphValue (juce::uint16 block, juce::uint16 parameter, juce::int32 value) override;
    void onGraphData (juce::uint16 block, juce::uint16 parameter, const juce::int32* values, int count) override;
    void onCabinetName (const juce::String& name, juce::int32 value) override;
    void onOtherReply (SysExTransaction& transaction) override;

private:
    struct Circle
    {
        juce::Rectangle<float> bounds;
        juce::Colour colour;
    };
    struct Graph
    {
        juce::String name;
        std::unique_ptr<QvGraphCtrl> control;
        juce::Array<int> traces;
    };

    void buildFromSkin();
    void readWidget (const juce::XmlElement& element);
    void readGraph (const juce::String& name, const juce::XmlElement& w, const juce::XmlElement& original);
    void clearWidgets();
    void buildControls();
    void removeControls();
    void sendCaptureRequest (juce::uint8 code);
    void poll (juce::uint32 now);
    void fetchCapture();
    void updateEnabledStates();
    void updateControl (const ParamValue& v);
    void takeIrType (int value);
    void takeStatus (int value);
    void takeCaptureWords (const juce::MemoryBlock& words, size_t expectedBytes);
    void sendControlChange (VYXEffectParam& control);
    void showHelp (const juce::String& buttonName);
    void pickerEvent (PickerWindow& shown);
    bool writeFile (const juce::File& file, const juce::MemoryBlock& bytes, const juce::String& failure);
    bool isMicAndDi() const;
    CabNameLabel* findCabNameLabel() const;

    Services services;
    juce::WeakReference<PickerWindow> picker;
    bool pickerOpen = false;
    DeviceInfo deviceInfo;
    bool listening = false;

    juce::Rectangle<int> panel { 60, 86, 1160, 760 }, innerPanel { 61, 114, 1158, 731 };
    std::vector<PanelProperties> frames;
    std::vector<Circle> circles;
    std::vector<std::pair<juce::String, std::unique_ptr<VYXLabelComponent>>> labels;
    std::vector<std::pair<juce::String, std::unique_ptr<VYXPaintedButton>>> buttons;
    std::vector<Graph> graphs;
    std::unique_ptr<juce::TextEditor> editName;
    std::unique_ptr<VYXProgressBar> progressBar;
    std::unique_ptr<juce::Component> controlField;
    std::vector<VYXEffectParam*> controls;   // owned; deleted by removeControls

    int destinationBank = -1, destinationSlot = -1;
    int storeTarget = -1;
    int captureState = idle;
    int status = 0, previousStatus = 0, statusReplies = 0;
    int irType = 0, method = 0;
    TimedFlag statusRequest { (juce::uint32) requestTimeoutMs };
    juce::uint32 lastPoll = 0;
    bool polledOnce = false;
    juce::Component* lastFocused = nullptr;   // compared only, never followed
    std::vector<double> samples;
    juce::MemoryBlock exportStream;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IrCaptureDialog)
};
