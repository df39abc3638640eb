#pragma once

#include "device/link/framing/TrevCommand.h"
#include "device/state/manager/DeviceStatus.h"

#include <juce_core/juce_core.h>

/** The blocking request functions a device job thread offers the multi-request
    jobs of DeviceJobs (presets, scenes, blocks, channels, the foot controller,
    global links and the batch set).

    The job thread implements it: each call queues one transaction on the
    transport and waits for it in short steps, polling the thread's exit flag.
    Tests implement it over the simulated unit in process. Every call is made
    on the job thread only.
*/
class DeviceJobRequests
{
public:
    virtual ~DeviceJobRequests() = default;

    /** Sends one command message (request.command as given, for every model)
        and waits for its reply. True when the transaction completed; reply is
        then the decoded reply (its status may be non-zero). When `restoring`
        is set the request puts back something the job changed: it is sent and
        waited for (bounded by the transaction's own time-out) even while the
        thread has been told to exit. */
    virtual bool sendRequest (const TrevCommand& request, TrevCommand& reply, bool restoring) = 0;

    /** Reads the unit's status (command 46); false when no valid status came. */
    virtual bool pollStatus (bool force, DeviceStatus& out) = 0;

    /** One block-data request (function 0x1F): every reply message, in
        arrival order, as one byte image; false when it did not complete. */
    virtual bool requestBlockDump (int blockId, juce::MemoryBlock& replies) = 0;

    /** Sends a whole .syx image through the multi-message sender; true when
        the unit took every message. */
    virtual bool sendMultiMessage (const juce::MemoryBlock& image) = 0;

    virtual bool threadShouldExit() const = 0;
    /** The softer stop of "Update all presets" (finish the preset in hand). */
    virtual bool isAbortRequested() const = 0;
    virtual void setProgressText (const juce::String& text) = 0;

    /** The model byte of the connected unit. */
    virtual juce::uint8 getModel() const = 0;
    /** The unit's preset count (as the preset-name job counts it). */
    virtual int getPresetCount() const = 0;
    /** The settings' preset-number display offset (0 or 1). */
    virtual int getPresetNumberOffset() const = 0;
    /** Whether the device manager offers layout view links. */
    virtual bool supportsLayoutViewLinks() const = 0;
    /** Whether the definition of (block, parameter) says it can take a
        modifier (flags bit 0). */
    virtual bool canTakeModifier (int blockId, int parameterId) const = 0;
};
