#pragma once

#include "device/link/messages/DeviceMessages.h"
#include "device/state/panels/QvComponentComm.h"
#include "model/definitions/TimedFlag.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class AmpInfoDevice;
class EffectManager;
class ParameterDefinition;
class SkinManager;
class TrevDeviceManager;
class TrevGlobalConfiguration;

/**
    A small panel listing, for the preset's two amp blocks (58 and 59), the
    amp model of each channel: "Amp 1: (A) <model>", one line per channel,
    or "Amp 1: Not Used" while the block is not in the grid.

    The main content creates it once, hidden; the control strip toggles it
    from its amp-information launcher (the component named
    "AmpInfoPopopLauncher") and calls refreshDeviceInfo when the unit's
    identity or definitions change. While shown it asks for the amp blocks'
    values once per panel refresh period (poll, from the main tick), listens
    to the mouse of the whole window and hides itself on a click anywhere but
    the launcher (not within 10 ms of being shown) or on Escape.

    Message thread only.
*/
class AmpInfoPopup : public juce::Component,
                     public VYXResizableComponent,
                     public QvComponentComm
{
public:
    static constexpr juce::uint16 amp1Block = 58;
    static constexpr juce::uint16 amp2Block = 59;
    static constexpr int linesPerAmp = 4;
    static constexpr const char* launcherName = "AmpInfoPopopLauncher";

    /** What the popup takes at construction (none owned). Without a device
        it makes one over the device manager. */
    struct Services
    {
        QvComponentComm::Services comm;
        SkinManager* skinManager = nullptr;
        TrevGlobalConfiguration* settings = nullptr;
        AmpInfoDevice* device = nullptr;
    };

    explicit AmpInfoPopup (const Services& services);
    ~AmpInfoPopup() override;

    /** Copies the identity and the second-amp flag, takes the unit's model
        byte and looks the amp-model parameter (id 6 of the Amp type) up again. */
    void refreshDeviceInfo();

    /** The main window's tick. */
    void poll();

    /** What a click on a launcher does: shows the popup when hidden, hides it
        when shown. The popup itself lets the launcher's clicks pass. */
    void toggleShown() { setVisible (! isVisible()); }

    /** Fills the lines of the block's amp from its values (channel after channel). */
    void handleBlockValues (juce::uint16 blockId, const juce::Array<juce::int32>& values);

    juce::Label& getLine (int amp, int line) const { return *labels[(size_t) (amp * linesPerAmp + line)]; }
    bool hasSecondAmp() const noexcept { return secondAmp; }
    const DeviceInfo& getDeviceInfo() const noexcept { return deviceInfo; }
    juce::Colour getBackgroundColour() const noexcept { return juce::Colour (backgroundColour); }

    void onBlockData (juce::uint16 block, const BlockDump& data, const juce::MemoryBlock& rawReplies) override;

    void mouseDown (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override {}
    void applyScaleFactor (bool apply) override;

private:
    void readSkin();
    void layoutLabels();
    void stopListening();
    void resetAmpRequests();
    void requestAmp (juce::uint16 block, TimedFlag& tracker);
    int valuesPerChannel (const juce::Array<juce::int32>& values) const;

    Services services;
    std::unique_ptr<AmpInfoDevice> ownDevice;
    DeviceInfo deviceInfo;
    bool secondAmp = true;
    std::shared_ptr<ParameterDefinition> ampModel;
    TimedFlag amp1Request { 3000 }, amp2Request { 3000 };
    juce::uint32 lastRequestCycle = 0, shownTime = 0;
    juce::WeakReference<juce::Component> listenedTo;
    std::array<std::unique_ptr<juce::Label>, 2 * linesPerAmp> labels;
    juce::uint32 backgroundColour = 0;
    juce::Font font;
    int xOffsetLabel1 = 0, xOffsetLabel2 = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AmpInfoPopup)
};
