// The editor as the idle benchmark runs it connected: the real application,
// given the simulated unit's pty as one more serial port (TQ5_BENCH_PORT; no
// port library lists a pty), which creates the file named by
// TQ5_BENCH_SETTLED once it has settled: connected, initialised, its block
// definitions and the reads after them done, its queue empty, no busy
// popup and the bubble that says the definitions are being read gone, for a
// whole second. The watch then stops, so the window measured
// after it holds only the editor's own idle work.

#include "app/MainContentComponent.h"
#include "app/TolmEditApplication.h"
#include "controls/QvBubbleMessage.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "platform/SerialPortList.h"

namespace
{
class EditorIdleApplication final : public TolmEditApplication, private juce::Timer
{
public:
    void initialise (const juce::String& commandLine) override
    {
        if (const auto port = juce::SystemStats::getEnvironmentVariable ("TQ5_BENCH_PORT", {}); port.isNotEmpty())
            platform::SerialPortList::addExtraPort (port, "TQ5 simulator");
        TolmEditApplication::initialise (commandLine);
        settledFile = juce::File (juce::SystemStats::getEnvironmentVariable ("TQ5_BENCH_SETTLED", {}));
        if (settledFile != juce::File())
            startTimer (50);
    }

    void shutdown() override
    {
        stopTimer();
        TolmEditApplication::shutdown();
    }

private:
    bool settled() const
    {
        auto* window = getMainWindow();
        auto* manager = getDeviceManager();
        auto* effects = getEffectManager();
        auto* content = window != nullptr ? window->getMainContent() : nullptr;
        return content != nullptr && manager != nullptr && effects != nullptr && window->isConnected()
               && manager->isInitialized() && manager->getQueueLength() == 0 && ! manager->getBusyState().popupVisible
               && effects->hasDefinitions() && ! manager->opQueryAllParamDefinitions.isActive()
               && ! manager->opInitialization.isActive() && ! content->getBubbleMessage().isVisible();
    }

    void timerCallback() override
    {
        const auto now = juce::Time::getMillisecondCounter();
        quietSince = settled() ? (quietSince == 0 ? now : quietSince) : 0;
        if (quietSince == 0 || now - quietSince < 1000)
            return;
        stopTimer();
        settledFile.create();
    }

    juce::File settledFile;
    juce::uint32 quietSince = 0;
};
} // namespace

START_JUCE_APPLICATION (EditorIdleApplication)
