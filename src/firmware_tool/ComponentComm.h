#pragma once

#include "device/link/messages/DeviceMessages.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/link/transport/SysExTransaction.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <deque>

/**
    The firmware tool's queue of single requests to the unit: the device
    information (0x08), the system information (0x47) and any message the
    device descriptor builds. A mix-in of the tool's dialog.

    Each request is a transaction of its own (3,000 ms, one reply) queued on
    the transport and kept in a first-in-first-out list. Once per tick the
    owner calls processReplies, which takes finished requests off the head of
    the list only, so replies are handed on in the order the requests were
    made: a finished request waits behind an unfinished one. A complete 0x08
    or 0x47 is read into a zeroed record and handed to its handler, with ok
    false and the record left zero when there is no reply or it does not
    read; other complete requests go to handleOtherReply; timed-out and
    cancelled ones, and requests too short to carry a function code, are
    dropped without a handler.

    The list holds each request through the transport's handle: destroying
    the queue cancels what still waits in the transport's queue and lets go
    at once; a request in flight stays alive in the transport's hands until
    it ends there.

    Threads: the message thread for everything, handlers included; it never
    waits for a reply.
*/
class ComponentComm
{
public:
    /** The tool passes MidiProcessing::getInstance(); with none, nothing is
        ever queued. */
    explicit ComponentComm (MidiProcessing* transport);
    virtual ~ComponentComm();

    /** Queues a copy of the message as a request; null without a transport.
        The queue keeps the request: the caller must not keep the pointer. */
    SysExTransaction* sendRequest (const juce::MidiMessage& message);
    /** Asks the unit of the selected model for its device information (0x08). */
    SysExTransaction* requestDeviceInfo (juce::uint8 model);
    /** Asks the unit of the selected model for its system information (0x47). */
    SysExTransaction* requestStatus (juce::uint8 model);

    /** Hands on the finished requests at the head of the list; stops at the
        first that has not finished. */
    virtual void processReplies();

    virtual void handleDeviceInfoReply (DeviceInfo& info, bool ok);
    virtual void handleStatusReply (SystemInfo& info, bool ok);
    /** A finished request other than 0x08 and 0x47: it may read the replies
        but must not keep the pointer. */
    virtual void handleOtherReply (SysExTransaction* transaction);

    /** The requests not handed on yet, oldest first. */
    const std::deque<SysExTransactionPtr>& getPendingRequests() const noexcept { return pendingRequests; }

private:
    void dispatch (SysExTransaction& transaction);

    MidiProcessing* const midi;
    std::deque<SysExTransactionPtr> pendingRequests;

    JUCE_DECLARE_NON_COPYABLE (ComponentComm)
};
