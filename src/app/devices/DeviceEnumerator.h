#pragma once

#include "app/ContentPanel.h"
#include "device/link/enumerator/DeviceEnumeratorThread.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class MainContentComponent;
class MidiProcessing;
class SkinManager;
class VYXLabelComponent;
class VYXPaintedButton;
class VYXProgressBar;

/**
    The available-devices dialog: takes the ports away from normal
    communication, lets its probe thread try the computer's port pairs,
    lists every pair on which a unit answered and hands the chosen pair back
    to its owner. The Test button pings the selected pair three times so the
    user can watch the unit's MIDI IN indicator.

    It covers the main window's content (the skin's backgroudBounds, spelled
    as the skin format has it) with a dimmed background and draws the dialog
    itself (dlgBounds, centred when its x and y are both 0) with a title bar;
    every widget comes from the skin section DeviceEnumerator, placed
    relative to the dialog.

    Results (getResult, after the change message the dialog sends): 1 the
    dialog was opened, 2 a device was chosen (getSelection), 3 cancelled or
    closed. The ports are handed back with result 2 or 3 only once the probe
    thread has ended: closing the dialog while a scan or a test runs asks
    the thread to stop, hides the dialog at once and reports the result from
    its timer when the thread has handed back its last request, so the
    owner never reopens the ports under a thread that still uses them, and
    the message thread never waits for it.

    Keys: Escape clicks Cancel; Return clicks Scan, or Connect while the
    device list has the keyboard focus (as a double click on a row does).

    Created once, hidden, and handed to the main window's content, which
    owns it in its devices slot (installDevicesDialog); when the content
    closes all its dialogs, a visible one closes as cancelled.
    Message thread only.
*/
class DeviceEnumerator : public juce::Component,
                         public juce::Timer,
                         public juce::ChangeBroadcaster,
                         public juce::ChangeListener,
                         public VYXResizableComponent,
                         public ContentPanel
{
public:
    enum Result
    {
        resultNone = 0,
        resultOpened = 1,
        resultChosen = 2,
        resultCancelled = 3
    };

    static constexpr int timerIntervalMs = 100;
    /** How long destruction waits for a running probe thread before it logs. */
    static constexpr int destructionWaitMs = 4000;
    /** The selected row is lit in the accent, its text dark on it. */
    static constexpr juce::uint32 selectedRowColour = 0xFFFFBC00;
    static constexpr juce::uint32 selectedRowTextColour = 0xFF1C1D20;
    static constexpr juce::uint32 progressBarColour = 0x22909090;
    static constexpr juce::uint32 progressBackgroundColour = 0xFF222222;

    /** The skin (its section DeviceEnumerator) and the transport; either may
        be null (no widgets, or nothing probed). */
    DeviceEnumerator (const SkinManager* skin, MidiProcessing* link);
    ~DeviceEnumerator() override;

    /** Reads the skin section and builds the widgets (once; the constructor
        calls it). */
    void applySkin();

    /** Opens the dialog: clears the selection, keeps the two filters, stops
        the transport and closes both ports, shows itself and clicks Scan,
        then reports result 1. The owner passes the configured port names. */
    void showAvailableDevices (const juce::String& inputFilter, const juce::String& outputFilter);

    /** Hides the dialog; result 3 when cancelled, else 2 (once the probe
        thread has ended). */
    void closeDialog (bool cancelled);

    int getResult() const;
    void getSelection (juce::String& inputName, juce::int32& inputIndex, juce::String& outputName,
                       juce::int32& outputIndex) const;

    /** The devices listed, in the order found. */
    const std::vector<FoundDevice>& getDevices() const noexcept { return devices; }
    /** Fills the list as a finished scan does (also for the gallery). */
    void setDevices (const std::vector<FoundDevice>& found);

    bool isProbing() const;
    DeviceEnumeratorThread* getProbeThread() const noexcept { return probeThread.get(); }

    juce::ListBox* getListBox() const noexcept { return listBox.get(); }
    VYXPaintedButton* getScanButton() const noexcept { return scanButton.get(); }
    VYXPaintedButton* getTestButton() const noexcept { return testButton.get(); }
    VYXPaintedButton* getCancelButton() const noexcept { return cancelButton.get(); }
    VYXPaintedButton* getConnectButton() const noexcept { return connectButton.get(); }
    VYXProgressBar* getProgressBar() const noexcept { return progressBar.get(); }
    juce::Rectangle<int> getDialogBounds() const noexcept { return dialogBounds; }

    //==========================================================================
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void applyScaleFactor (bool apply) override;

    /** The content closing its dialogs: a visible dialog closes as cancelled. */
    bool closeFromContent() override;

protected:
    /** The probe thread to use; TrevDeviceEnumerator's asks names too. */
    virtual std::unique_ptr<DeviceEnumeratorThread> createProbeThread();

    void setResult (int result);

    MidiProcessing* getLink() const noexcept { return link; }

private:
    /** The device list's model over the dialog's own list. */
    class DeviceLBModel : public juce::ListBoxModel
    {
    public:
        explicit DeviceLBModel (DeviceEnumerator& owner) : dialog (owner) {}

        int getNumRows() override;
        void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
        void returnKeyPressed (int lastRowSelected) override;
        void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;

        juce::Font font { 18.0f };
        juce::Colour textColour { 0xffe8e8ea };

    private:
        DeviceEnumerator& dialog;
    };

    void onCancel();
    void onConnect();
    void onScan();
    void onTest();
    void finishThread();
    void deliverPendingResult();
    void showTestButton (bool show);
    /** Says what a finished test found on the selected row's ports. */
    void showTestResult (const DeviceEnumeratorThread::TestResult& test);

    const SkinManager* const skin;
    MidiProcessing* const link;

    juce::Colour backgroundColour { 0x7F000000 }, dialogColour { 0xFFEDEDED }, titleBarColour { 0xFFCCCCCC };
    juce::Rectangle<int> dialogBounds { 0, 0, 650, 400 };
    int titleBarHeight = 28;
    float cornerRadius = 6.0f;
    juce::Rectangle<int> contentArea;

    mutable juce::CriticalSection resultLock;
    int result = resultNone;
    // A result that waits until the probe thread has handed the ports back.
    int pendingResult = resultNone;

    FoundDevice selection;
    juce::String inputFilter, outputFilter;

    std::vector<FoundDevice> devices;
    DeviceLBModel listModel { *this };
    bool showTestAfterScan = true;

    std::unique_ptr<DeviceEnumeratorThread> probeThread;
    int probeMode = 0;
    juce::String testedInput, testedOutput;   // the ports of the running test
    bool scanWhenStopped = false;

    std::unique_ptr<VYXLabelComponent> titleLabel, descriptionLabel;
    std::unique_ptr<juce::ListBox> listBox;
    std::unique_ptr<VYXPaintedButton> cancelButton, connectButton, scanButton, testButton;
    std::unique_ptr<VYXProgressBar> progressBar;
    bool skinApplied = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceEnumerator)
};

/** Makes the family's dialog and puts it, hidden, into the content's
    devices slot; returns it (owned by the content), or null when the slot
    is taken already. */
DeviceEnumerator* installDevicesDialog (MainContentComponent& content, const SkinManager* skin, MidiProcessing* link);

/** The device family's dialog: its probe thread also asks every unit for its name. */
class TrevDeviceEnumerator : public DeviceEnumerator
{
public:
    using DeviceEnumerator::DeviceEnumerator;
    ~TrevDeviceEnumerator() override;

protected:
    std::unique_ptr<DeviceEnumeratorThread> createProbeThread() override;
};
