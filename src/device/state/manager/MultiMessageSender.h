#pragma once

#include <juce_core/juce_core.h>

/** The part of the transport's multi-message sender that the device
    manager's import and download steps use: load a whole .syx image, start
    sending it one message per transaction, watch its state and progress.

    The sender itself (one per transport, driven on the message thread) is
    built in the link; until it is, this interface is the seam the device
    manager codes against and tests supply a fake. The state codes are the
    sender's own: 0 idle, 1 running, 2 paused, 3 cancelled, 4 complete,
    5 refused (the unit answered with a result code), 6 output not open,
    7 timed out. Message thread only.
*/
class MultiMessageSender
{
public:
    enum State : int
    {
        idle = 0,
        running = 1,
        paused = 2,
        cancelled = 3,
        complete = 4,
        refused = 5,
        outputNotOpen = 6,
        timedOut = 7
    };

    virtual ~MultiMessageSender() = default;

    virtual State getState() const = 0;

    /** Fraction sent, 0..1 (may be negative before anything was loaded). */
    virtual double getProgress() const = 0;

    /** Takes a copy of the image's messages for the given model byte; false
        when the image holds no message. */
    virtual bool loadImage (const juce::MemoryBlock& image, juce::uint8 model) = 0;

    /** Starts sending with the given gap between messages. */
    virtual bool startSending (int intervalMs) = 0;

    /** The unit's result code (DeviceResultCode) when the state is refused. */
    virtual int getRefusalCode() const = 0;

    bool isSendingOrPaused() const { const auto s = getState(); return s == running || s == paused; }
};
