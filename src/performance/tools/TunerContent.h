#pragma once

#include "device/state/panels/QvComponentComm.h"
#include "model/definitions/TimedFlag.h"
#include "widgets/SkinShapes.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class EffectLayoutManager;
class PickerWindow;
class SkinManager;
class TrevControlManager;
class TrevGlobalConfiguration;
class VYXControlField;
class VYXDrawableButton;
class VYXEffectParam;
class VYXLabelComponent;
class VYXPaintedButton;

/**
    The tuner: an overlay of the main window that puts the unit into its
    tuner mode and shows the detected note, the string, the frequency and the
    deviation in cents on a needle scale with a flat and a sharp arrow, with
    a "Settings" view of the Global block's tuner settings.

    openTuner sends mode byte 30, takes its own holds on the device
    manager's status and block-state polling (the polling thread asks
    neither while any holder holds them) and shows the overlay; closeTuner,
    only while it shows, removes the settings controls, hides it, sends mode
    byte 8 and releases its holds (another window's holds stay).

    The poll, once per main-timer tick while shown: with the settings view
    shown, the settings controls' texts every 100 x r ms (none of the tuner's
    values then); otherwise the note, frequency, cents, string, offsets flag
    (Global parameter 8) and, when the unit has one, the note-name style, each
    as a float (command 25) as soon as its last request was answered or 3,000
    ms passed, at most once a tick. Its requests are serviced every tick.

    A reading that is not a finite number within the 32-bit integer range
    (note, cents, string) keeps the last value shown. Notes of any sign name
    their note ((i mod 12) + 12) mod 12; a style other than 0, 1 or 2 shows no
    name. Settings replies reach the control of the same block and parameter.

    Escape, the close button and a press outside the panel close it, except
    while a settings readout is being edited. Message thread only.
*/
class TunerContent : public juce::Component,
                     public juce::Button::Listener,
                     public juce::ChangeListener,
                     public VYXResizableComponent,
                     public QvComponentComm
{
public:
    static constexpr juce::uint8 openModeByte = 30, closeModeByte = 8;
    static constexpr juce::uint16 tunerBlock = 35, globalBlock = 1, offsetsParameter = 8;
    static constexpr juce::uint16 noParameter = 0xFFFF;
    static constexpr int tunerLayoutType = 4;
    static constexpr int width = 1280, height = 932;

    /** The request records, in the order the poll asks them. */
    enum Record { noteRecord, frequencyRecord, centsRecord, stringRecord, offsetsRecord, styleRecord, recordCount };

    struct Services
    {
        QvComponentComm::Services comm;
        SkinManager* skin = nullptr;
        EffectLayoutManager* layouts = nullptr;
        TrevControlManager* controls = nullptr;
        TrevGlobalConfiguration* settings = nullptr;   // the settings view's poll period
        PickerWindow* picker = nullptr;                // long lists open there
    };

    explicit TunerContent (const Services& services);
    ~TunerContent() override;

    void openTuner (juce::uint8 model);
    void closeTuner();
    /** Closes unless a settings readout is being edited; true when it closed
        (or was closed already). */
    bool requestClose();
    void poll();

    /** The name row 0..2 by style, row 3 without a style parameter; empty
        for a style outside 0..2. */
    static juce::String noteName (int noteIndex, bool hasStyle, int style);
    /** The cents truncated toward zero, limited to -50..50. */
    static int needleCents (float cents) noexcept;
    /** Which arrows light for a cents value: flat, sharp. */
    static std::pair<bool, bool> litArrows (float cents) noexcept;

    bool isSettingsShown() const noexcept;
    const std::vector<VYXEffectParam*>& getSettingsControls() const noexcept { return settingsControls; }
    VYXEffectParam* findEditingControl() const;
    VYXLabelComponent* getNoteLabel() const noexcept { return labelNote.get(); }
    VYXLabelComponent* getStringLabel() const noexcept { return labelString.get(); }
    VYXLabelComponent* getFrequencyLabel() const noexcept { return labelFrequency.get(); }
    VYXLabelComponent* getCentsLabel() const noexcept { return labelCents.get(); }
    VYXLabelComponent* getOffsetsLabel() const noexcept { return labelOffsets.get(); }
    VYXPaintedButton* getSettingsButton() const noexcept { return btnSettings.get(); }
    VYXDrawableButton* getCloseButton() const noexcept { return btnClose.get(); }
    float getCents() const noexcept { return cents; }
    bool hasNoteNameStyle() const noexcept { return styleKnown; }
    juce::Rectangle<int> getPanelBounds() const noexcept { return panelBounds; }
    juce::Rectangle<float> getStripBounds() const noexcept { return strip.bounds; }
    /** The x of the needle's centre on the strip for the cents shown. */
    float getNeedleCentreX() const noexcept;

    /** Shows or hides the settings view, as the Settings button does. */
    void showSettings (bool shown);

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void applyScaleFactor (bool apply) override;

    void onParameterValue (const ParamValue& v) override { updateSettingsControl (v); }
    void onParameterInteger (const ParamValue& v) override { updateSettingsControl (v); }
    void onParameterFloat (const ParamValue& v) override;

private:
    struct Arrow
    {
        juce::Point<float> points[3];
        juce::Colour on, off;
        juce::Rectangle<float> area() const;
    };

    void readSkin();
    void readWidget (const juce::XmlElement& w, const juce::String& name);
    std::unique_ptr<VYXLabelComponent> makeLabel (const juce::XmlElement& w, bool visible);
    void clearReadings();
    void buildSettingsControls();
    void removeSettingsControls();
    void pollSettings (juce::uint32 now);
    void pollReadings();
    void updateCents (float value);
    void updateSettingsControl (const ParamValue& v);
    void sendSettingsChange (VYXEffectParam& control);
    void paintScale (juce::Graphics&) const;
    void paintArrows (juce::Graphics&) const;
    void takeHolds (bool held);

    Services services;
    juce::Rectangle<int> panelBounds { 268, 216, 744, 500 }, innerBounds { 269, 261, 742, 454 };
    PanelProperties strip;
    juce::Colour markerColour, needleColour;
    float markerWidth = 0.0f, needleWidth = 0.0f;
    Arrow flat, sharp;

    std::unique_ptr<VYXDrawableButton> btnClose;
    std::unique_ptr<VYXPaintedButton> btnSettings;
    std::unique_ptr<VYXLabelComponent> labelTitle, labelNote, labelString, labelFrequency, labelCents, labelOffsets;
    std::unique_ptr<VYXControlField> settingsField;
    std::vector<VYXEffectParam*> settingsControls;   // owned; deleted by removeSettingsControls

    std::array<TimedFlag, recordCount> records;
    std::array<juce::uint16, recordCount> recordBlock {}, recordParameter {};
    int noteIndex = 0, stringIndex = 0, offsetsValue = 0, styleValue = 0;
    float frequency = 0.0f, cents = 0.0f;
    bool styleKnown = false;
    juce::uint32 lastSettingsPoll = 0;
    bool holding = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TunerContent)
};
