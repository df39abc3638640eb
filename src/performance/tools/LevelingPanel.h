#pragma once

#include "model/vocabulary/CommandId.h"
#include "device/state/manager/DeviceStatus.h"
#include "device/state/panels/QvComponentComm.h"
#include "widgets/SkinShapes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

class EffectLayoutManager;
class PickerWindow;
class SkinManager;
class TrevControlManager;
class TrevGlobalConfiguration;
class VYXEffectParam;
class VYXLedComponent;
class VYXPaintedButton;

/**
    The preset levelling panel: the first amp's level knob, the left and
    right VU meters and the level knobs of outputs 1 and 2, and a "Save"
    button whose LED lights while the current preset has unsaved edits.

    Its controls are ordinary parameter controls built by the control factory
    from the page 0 of the variant "LevelingPanel" of the Output layout set
    that the connected firmware admits (buildControls, on every showing), so
    turning a knob edits the unit at once. The poll, once per main-timer
    tick, keeps the texts (every 100 x r ms, with the unit's change counting
    when it has it), the modifiers (every 600 x r ms) and the meters (every
    33 x r ms) current; texts and modifiers are asked only while fewer than
    50 transactions are queued, the meters always. Controls of blocks the
    preset does not place are disabled, and an unplaced output's meters show
    0. Ctrl+S and the button save the preset (command 1118). When the
    definitions read finishes while the window shows, the controls are built
    again, so those built before it get their ranges and lists.

    The content of PresetLevelingWindow, which owns it. Message thread only.
*/
class LevelingPanel : public juce::Component,
                      public juce::ChangeListener,
                      public QvComponentComm
{
public:
    static constexpr juce::uint16 noParameter = 0xFFFF;
    static constexpr juce::int32 outputType = 46;
    static constexpr juce::uint16 output1 = 42, output2 = 43;
    static constexpr int saveCommand = CMD_SAVE_PRESET;
    static constexpr int queueLimit = 50;
    static constexpr int titleBand = 28;
    /** The device event of the definitions read finishing. */
    static constexpr int definitionsReadEvent = 16;

    struct Services
    {
        QvComponentComm::Services comm;
        SkinManager* skin = nullptr;
        EffectLayoutManager* layouts = nullptr;
        TrevControlManager* controls = nullptr;
        TrevGlobalConfiguration* settings = nullptr;   // the poll periods
        PickerWindow* picker = nullptr;                // long lists open there
        /** Runs an application command (scene keys, Save). */
        std::function<void (int)> invokeCommand;
        /** The tooltip of a command: its description and keys. */
        std::function<juce::String (int)> commandTooltip;
    };

    explicit LevelingPanel (const Services& services);
    ~LevelingPanel() override;

    /** The window is being shown: the model byte, the text poll due at
        once, the recorded layout back on the panel, the controls built. */
    void showFor (juce::uint8 model);
    /** The recorded layout back on the panel: its bounds, the slot and the button. */
    void applyLayout();
    void buildControls();
    void clearControls();

    /** Once per main-timer tick, shown or not. */
    void poll();

    /** Runs an application command through the services. */
    void invokeCommand (int commandId) const;

    const std::vector<VYXEffectParam*>& getControls() const noexcept { return controls; }
    VYXPaintedButton* getSaveButton() const noexcept { return saveButton.get(); }
    VYXLedComponent* getSaveLed() const noexcept { return saveLed.get(); }
    int getOutputPosition (int output) const noexcept { return output == 1 ? output1Position : output2Position; }
    bool isStatusValid() const noexcept { return statusValid; }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void paint (juce::Graphics&) override;

    void onParameterValue (const ParamValue& v) override { showParameterValue (v); }
    void onParameterFloat (const ParamValue& v) override { showParameterValue (v); }
    void onParameterInteger (const ParamValue& v) override { showParameterValue (v); }
    void onModifierValue (juce::uint16 block, juce::uint16 parameter, juce::int32 value) override;

private:
    void readSkin();
    void showParameterValue (const ParamValue& v);
    void sendTextRequests (juce::uint32 now);
    void sendModifierRequests();
    void sendMeterRequests();
    void updateEnabledStates();
    void sendControlChange (VYXEffectParam& control);
    bool isPlaced (juce::uint16 block) const;

    Services services;
    juce::Rectangle<int> panelBounds, saveBounds;
    RoundedRectProperties saveSlot;
    std::unique_ptr<VYXPaintedButton> saveButton;
    std::unique_ptr<VYXLedComponent> saveLed;
    std::vector<VYXEffectParam*> controls;   // owned; deleted by clearControls
    bool statusValid = false;
    DeviceStatus status;
    int output1Position = -1, output2Position = -1;
    juce::uint32 lastTextRequest = 0, lastMeterRequest = 0, lastModifierRequest = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LevelingPanel)
};
