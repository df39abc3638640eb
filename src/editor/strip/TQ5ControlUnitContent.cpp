/*
 * Drives the unit's control strip from a periodic poll and from the replies that come back. Each
 * poll copies the device status, compares it with the cached one to spot a changed preset, scene
 * or amp position, then refreshes the displays from the cache. Queries go out at their own
 * periods, and a tracker marks each one pending so that it is not sent again on the next tick.
 * Replies to the two CPU commands end in handleCommandReply, which updates the limit state or the
 * warning threshold before the base class sees the transaction.
 */
#include "editor/strip/TQ5ControlUnitContent.h"

#include "settings/LanguageFile.h"
#include "settings/TrevGlobalConfiguration.h"
#include "device/link/framing/TrevCommand.h"
#include "device/link/transport/SysExTransaction.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "editor/strip/ControlStripHost.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"
#include "widgets/VYXMeter.h"

#include <cstring>

namespace
{
/** |a - b| of two readings of the wrapping millisecond clock. */
juce::uint32 distance (juce::uint32 a, juce::uint32 b) noexcept
{
    // The unsigned difference wraps, and reading it as signed gives the short way round. With a =
    // 5 and b = 0xFFFFFFFB the result is 10, in either order of the arguments.
    const auto d = (juce::int32) (a - b);
    return (juce::uint32) (d < 0 ? -d : d);
}

// Gives the lowest grid index that holds the block, or -1 when the block is not on the grid.
int firstGridPosition (const DeviceStatus& status, juce::uint16 block)
{
    for (int i = 0; i < DeviceStatus::gridPositions; ++i)
        if (status.getGridBlock (i) == block)
            return i;
    return -1;
}
} // namespace

TQ5ControlUnitContent::TQ5ControlUnitContent (const Services& s) : ControlUnitContent (s)
{
    cpuThreshold = thresholdBefore6;
    auto& watched = getWatchedBlocks();
    // resetWatchedEntry and the gates in requestValues look blocks up in this list, so a block
    // whose values are to be requested has to be added here.
    for (auto block : { ampBlock1, ampBlock2, controlBlock, globalBlock })
        watched.add ((juce::int16) block);
}

TQ5ControlUnitContent::~TQ5ControlUnitContent() = default;

float TQ5ControlUnitContent::cpuLoadOf (const DeviceStatus& status) noexcept
{
    // The status holds the load as the bit pattern of a float, so the integer is copied bit by bit
    // rather than converted: 0x3F000000 gives 0.5. An infinity or NaN becomes 0, which keeps it
    // away from the meter.
    const auto bits = (juce::uint32) status.readInt32 (12);
    float load = 0.0f;
    std::memcpy (&load, &bits, sizeof (load));
    return std::isfinite (load) ? load : 0.0f;
}

// Puts the block's counters back to a state where set and acknowledged counts differ (0 and -1)
// and drops its request mark. A block that is not watched is ignored.
void TQ5ControlUnitContent::resetWatchedEntry (juce::int16 block)
{
    if (auto* counter = getWatchedBlocks().find (block))
    {
        counter->setCount = 0;
        counter->ackCount = -1;
        counter->request.clear();
    }
}

// Sends a command that has no block, parameter or value, all three being 0. Nothing is queued when
// the codec cannot build the message.
void TQ5ControlUnitContent::queueGenericCommand (juce::uint32 command)
{
    juce::MidiMessage message;
    if (getCodec().buildCommand (message, 0, 0, command, 0))
        queueRequest (message);
}

void TQ5ControlUnitContent::poll()
{
    updateConnectionLabel();
    const auto t = platform::getMillisecondCounter();
    auto* host = services.host;
    auto* dm = deviceManager();
    const bool tunerShown = host != nullptr && host->isTunerShown();

    DeviceStatus copied;
    const bool valid = dm != nullptr && dm->getStatus (copied);
    if (valid)
    {
        const int amp1 = firstGridPosition (copied, ampBlock1);
        // Without a second amp the position stays -1, so that block can never cause a change
        // below.
        const int amp2 = secondAmp ? firstGridPosition (copied, ampBlock2) : -1;

        // This must run before copyStatus, while the cache still holds the previous tick's values.
        // It is also true for the first valid status after a reset, so a newly found unit gets its
        // blocks queried at once.
        if (! statusValid || copied.getPresetNumber() != status.getPresetNumber()
            || copied.getCurrentScene() != status.getCurrentScene() || amp1 != ampPosition[0] || amp2 != ampPosition[1])
        {
            if (amp1 != -1)
                dm->sendBlockCommand (ampBlock1);
            if (secondAmp && amp2 != -1)
                dm->sendBlockCommand (ampBlock2);
            setParameter ({ controlBlock, tempoParameter, 0, 0.0f }, false, nullptr);
            // globalBlock is left out: its display offset and bank size are not asked for again
            // just because the preset or scene changed.
            for (auto block : { ampBlock1, ampBlock2, controlBlock })
                resetWatchedEntry ((juce::int16) block);
        }

        copyStatus (copied, amp1, amp2);
        for (int amp = 0; amp < 2; ++amp)
        {
            int channel = 0;
            // When the channel cannot be told, the last known one stays in place.
            if (ampPosition[amp] != -1 && dm->getBlockChannel (amp == 0 ? ampBlock1 : ampBlock2, channel))
                ampChannel[amp] = channel;
        }
    }
    else if (statusValid)
        resetStatusCache();

    refreshPresetAndScene();
    updateSceneButtons();
    updateToolButtons();
    updateCpu (cpuLoadOf (status));
    blinkTempoLed();
    updateAmpInfoLabels();
    updateButtonEnablement();

    if (statusValid && ! tunerShown && services.settings != nullptr)
    {
        const auto cpuPeriod = (juce::uint32) services.settings->statusPollMs();
        // A period of 0 turns the query off. The time is noted even when a query is still pending,
        // so the next attempt waits a full period again.
        if (cpuPeriod != 0 && distance (t, lastCpuLimitQuery) > cpuPeriod)
        {
            lastCpuLimitQuery = t;
            // An unanswered query goes again once it is older than its time-out.
            if (! cpuLimitTracker.pending.isSet())
            {
                cpuLimitTracker.markPending (t);
                queueGenericCommand (cpuLimitCommand);
            }
        }

        const auto valuePeriod = (juce::uint32) services.settings->pollCopyMs();
        if (valuePeriod != 0 && distance (t, lastValueRefresh) > valuePeriod)
        {
            lastValueRefresh = t;
            requestValues (t);
        }
    }

    serviceRequests();
}

void TQ5ControlUnitContent::requestValues (juce::uint32 now)
{
    auto& watched = getWatchedBlocks();
    const auto gate = [&watched, now] (juce::uint16 block, StripRequestTracker& tracker)
    {
        // The tracker is marked only when the request is really going out; marking it on a refusal
        // would hold back a value nobody asked for.
        if (! watched.shouldRequest ((juce::int16) block, &tracker.pending))
            return false;
        tracker.markPending (now);
        return true;
    };

    if (gate (ampBlock1, amp1Tracker))
        requestParameterText (ampBlock1, ampTypeParameter);
    // secondAmp is tested first so that the gate, which marks the tracker, is not run for an amp
    // that is absent.
    if (secondAmp && gate (ampBlock2, amp2Tracker))
        requestParameterText (ampBlock2, ampTypeParameter);
    if (gate (controlBlock, tempoTracker))
        requestParameterText (controlBlock, tempoParameter);
    if (gate (globalBlock, displayOffsetTracker))
        requestParameterValue (globalBlock, displayOffsetParameter);
    if (gate (globalBlock, bankSizeTracker))
        requestParameterValue (globalBlock, bankSizeParameter);

    // Acknowledging comes after all the gates because two of them share globalBlock: done in
    // between, it would change the counts the bank size gate looks at.
    watched.acknowledgeAll();
    pollWatchedBlocks();
}

void TQ5ControlUnitContent::refreshDeviceInfo()
{
    ControlUnitContent::refreshDeviceInfo();

    auto* dm = deviceManager();
    // Units from 6.01 on tell their own threshold (the same firmware gate as the CPU-limit query).
    const bool reportsThreshold = dm != nullptr && dm->isConnected() && dm->isDeviceInfoValid()
                                  && dm->supportsCpuLimitQuery();
    // The current threshold stays in force until the unit's answer reaches handleCommandReply.
    if (reportsThreshold)
    {
        queueGenericCommand (cpuThresholdCommand);
        return;
    }
    // The beta flag is masked off first, otherwise a beta of major 5 would compare as 6 or more
    // and get 0.87 instead of 0.80.
    const auto major = deviceInfo.firmwareMajor & ~DeviceInfo::betaBit;
    cpuThreshold = major < 6 ? thresholdBefore6 : thresholdFrom6;
    applyCpuThreshold();
}

void TQ5ControlUnitContent::applyCpuThreshold()
{
    if (auto* meter = getCpuMeter())
    {
        // The settings are read first and written back whole, so only the clip point changes.
        MeterProperties p;
        meter->getSettings (p);
        p.clipAt = cpuThreshold;
        meter->applySettings (p);
    }
}

void TQ5ControlUnitContent::handleCommandReply (SysExTransaction* transaction)
{
    juce::MidiMessage reply;
    if (transaction != nullptr && transaction->getNumReplies() > 0 && transaction->getReply (0, reply))
    {
        juce::uint32 command = 0;
        TrevCommand record;
        // The value is read only from a whole frame: a short reply carries none.
        if (peekCommandNumber (reply, command) && (command == cpuLimitCommand || command == cpuThresholdCommand)
            && parseCommandMessage (reply, record) && record.status == 0)
        {
            if (command == cpuLimitCommand)
                cpuLimitTracker.take ((juce::int32) record.value);
            else
            {
                const auto threshold = trevFloatFromValue (record.value);
                // A NaN threshold would make every comparison in isCpuWarning false, so a value
                // that is not finite leaves the old one standing.
                if (std::isfinite (threshold))
                {
                    cpuThreshold = threshold;
                    applyCpuThreshold();
                }
            }
        }
    }
    // The base class gets every transaction, also a null one or one already used above.
    ControlUnitContent::handleCommandReply (transaction);
}

void TQ5ControlUnitContent::showCpuInfo()
{
    const bool over = isCpuOverLimit();
    juce::String title (over ? "CPU Limit - Muted" : "High CPU Level");
    juce::String message (over ? "CPU usage for this preset exceeds 100% with current block configuration. The audio will "
                                 "remain muted until blocks are removed or reconfigured."
                               : "CPU usage for this preset is approaching the limit of 85%. When CPU usage is high, your "
                                 "connected unit or this editor may become sluggish or even unpredictable. The CPU% meter "
                                 "itself may be slow to update until you reduce CPU levels.  See your owner's manual for "
                                 "more information on Preset CPU Limits.");
    // The English texts above serve when there is no language file. Texts 123 and 124 belong to
    // the muted state, 121 and 122 to the high level.
    if (auto* language = services.languageFile)
    {
        language->getText (over ? 123 : 121, title);
        language->getText (over ? 124 : 122, message);
    }
    platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::info, title, message);
}
