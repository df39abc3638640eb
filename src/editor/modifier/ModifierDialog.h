#pragma once

#include "device/state/panels/QvComponentComm.h"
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
class VYXDrawableButton;
class VYXEffectParam;
class VYXLabelComponent;

/**
    The editor of one parameter's modifier: which of the unit's modifier
    blocks (3..34) drives the parameter, from which source, and how (range,
    curve, damping, rate, auto engage).

    A full-window overlay that darkens the window and shows a framed box
    with a title strip, a close button, the controls of the Modifier block's
    layout page and the modifier's curve. The main content makes it once,
    hidden; the effect editor (and any panel that offers "Edit Modifier")
    opens it with openFor. It talks to the unit through its own
    QvComponentComm part: it asks every fast period which modifier block
    serves the target (command 57), creates one when the user picks a source
    (58; the chosen source waits until the unit names the new block),
    removes it when the user picks no source (59, after the source 0 itself),
    reads the modifier block's values every panel period and its curve and
    X marker every fast period. Commands 58 and 59 go out only to models
    16..18 (another model receives command number 0).

    Escape, the close button or a press outside the box close it, but never
    while one of its knobs' readouts is being edited. Its requests are
    serviced every tick, shown or not. A lost connection drops a source
    choice still waiting for its modifier block, so nothing stale reaches
    the unit once it is back.

    Message thread only, except getChangeCode (any thread, under its lock).
*/
class ModifierDialog : public juce::Component,
                       public juce::Button::Listener,
                       public juce::ChangeBroadcaster,
                       public juce::ChangeListener,
                       public VYXResizableComponent,
                       public QvComponentComm
{
public:
    static constexpr juce::uint16 modifierType = 3;       // the effect type of blocks 3..34
    static constexpr juce::uint16 firstModifierBlock = 3;
    static constexpr juce::uint16 noParameter = 0xFFFF;
    static constexpr juce::uint16 sourceParameter = 0;    // MOD_CTRLID
    static constexpr juce::uint16 minParameter = 1;       // MOD_MIN
    static constexpr juce::uint16 maxParameter = 2;       // MOD_MAX
    static constexpr juce::uint16 channelParameter = 17;  // MOD_CHANNEL
    static constexpr juce::uint16 xMarkParameter = 18;    // MOD_XMARK
    static constexpr int titleHeight = 28;
    static constexpr int defaultWidth = 760, defaultHeight = 408;
    static constexpr int openedCode = 1, closedCode = 2;
    static const char* const minMaxTooltip;

    /** What the dialog is made with (none owned; any may be null). */
    struct Services
    {
        QvComponentComm::Services comm;
        SkinManager* skinManager = nullptr;
        EffectLayoutManager* layoutManager = nullptr;
        TrevControlManager* controlManager = nullptr;
        TrevGlobalConfiguration* settings = nullptr;   // the poll periods
        PickerWindow* picker = nullptr;                // long lists open there
    };

    explicit ModifierDialog (const Services& services);
    ~ModifierDialog() override;

    /** Opens the dialog for a parameter of a block, titled with the text. */
    void openFor (juce::uint8 model, juce::uint16 blockId, juce::uint16 parameterId, const juce::String& title);

    /** Closes it unless a readout is being edited; false when it stayed open. */
    bool close();

    /** Closing from the main content: hides it whatever its readouts do. */
    void closeFromOutside();

    /** The main window's tick, shown or not. */
    void poll();

    /** The connection was lost: a source choice still waiting for its
        modifier block is dropped and the queued requests are cancelled. */
    void connectionLost();

    void requestRefresh (int code);
    int getChangeCode() const;

    /** Deletes the controls (each readout refreshed first). */
    void clearControls();

    //==========================================================================
    juce::uint16 getTargetBlock() const noexcept { return targetBlock; }
    juce::uint16 getTargetParameter() const noexcept { return targetParameter; }
    juce::uint16 getModifierBlock() const noexcept { return modifierBlock; }
    const ParamChange& getPendingSourceChange() const noexcept { return pendingSource; }
    bool hasPendingSourceChange() const noexcept { return pendingSource.parameterId != noParameter; }
    const std::vector<VYXEffectParam*>& getControls() const noexcept { return controls; }
    /** The first control bound to the parameter, or null. */
    VYXEffectParam* findControl (juce::uint16 parameterId) const;
    juce::Rectangle<int> getDialogBounds() const noexcept { return dialogBounds; }
    juce::Rectangle<int> getInnerBounds() const noexcept { return innerBounds; }
    VYXLabelComponent* getTitleLabel() const noexcept { return titleLabel.get(); }
    VYXDrawableButton* getCloseButton() const noexcept { return closeButton.get(); }
    bool isGraphRefreshDue() const noexcept { return graphRefresh; }

    /** The dialog's rectangles for a skin width and height (0: the defaults). */
    static void computeRectangles (int width, int height, juce::Rectangle<int>& dialog, juce::Rectangle<int>& inner);

    //==========================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void applyScaleFactor (bool apply) override;

    void onParameterValue (const ParamValue&) override;
    void onParameterFloat (const ParamValue&) override;
    void onParameterInteger (const ParamValue&) override;
    void onGraphValue (juce::uint16 block, juce::uint16 parameter, juce::int32 value) override;
    void onGraphData (juce::uint16 block, juce::uint16 parameter, const juce::int32* values, int count) override;
    void onModifierValue (juce::uint16 block, juce::uint16 parameter, juce::int32 value) override;
    void setParameter (const ParamChange& change, bool coalesce, juce::UndoManager* undo) override;

private:
    void readSkin();
    void buildControls();
    void requestGraphs (bool force);
    void updateControlsEnabled();
    void takeValue (const ParamValue& value, bool integerReply);
    void sendControlChange (VYXEffectParam& control, int code);
    juce::uint32 fastPeriod() const;
    juce::uint32 panelPeriod() const;

    Services services;
    juce::Rectangle<int> dialogBounds, innerBounds;
    juce::CriticalSection changeCodeLock;   // guards changeCode
    int changeCode = 0;
    juce::uint32 lastValuesPoll = 0, lastGraphPoll = 0, lastModifierQuery = 0;
    bool graphRefresh = false;
    ParamChange pendingSource { 0, noParameter, 0, 0.0f };
    juce::uint16 targetBlock = 0, targetParameter = noParameter;
    juce::uint16 modifierBlock = 0;
    std::array<juce::int32, 4> graphValues { { -1, -1, -1, -1 } };
    std::unique_ptr<VYXLabelComponent> titleLabel;
    std::unique_ptr<VYXDrawableButton> closeButton;
    std::vector<VYXEffectParam*> controls;   // owned; deleted by clearControls

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModifierDialog)
};
