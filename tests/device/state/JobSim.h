/*
 * Answers a job's requests on the calling thread, with no transport or waiting. Commands pass
 * through sendRequest, which logs them, applies the knobs, and then frames, sends and parses;
 * pollStatus takes the same path. Block dumps and multi-message images go straight to the unit, so
 * onRequest, dropIf and failIf do not see them. The exit flag stops all of these except a command
 * sent as restoring.
 */
#pragma once

#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/DeviceMessages.h"
#include "device/link/framing/TrevCommandCodec.h"
#include "device/state/jobs/DeviceJobRequests.h"
#include "sim/SimulatedUnit.h"

#include <functional>
#include <set>
#include <vector>

namespace statetest
{
/** The job thread's blocking requests answered by the simulated unit in
    process: each request is framed, handed to the unit and its reply parsed,
    so a job's requests and their effects can be checked on the unit. Knobs
    inject failures per request and raise the exit and abort flags. */
struct JobSim : DeviceJobRequests
{
    // The same model number is used by requestBlockDump and getModel; the three have to agree.
    JobSim() { codec.setModel (17); }

    // False means no usable reply came; true means there is one, even if its status is an error,
    // so callers check both. The knobs apply in the order exit, drop, fail, and a request stopped
    // by one never reaches the unit.
    bool sendRequest (const TrevCommand& request, TrevCommand& reply, bool restoring) override
    {
        // Logged before any knob applies, so refused and dropped requests are found here too. Both
        // vectors grow together: an index in one fits the other.
        sent.push_back (request);
        sentRestoring.push_back (restoring);
        // An exit raised by onRequest takes effect from the next request on.
        const bool exiting = exitFlag;
        if (onRequest)
            onRequest (request);
        // Restoring requests still go through after an exit, so a job can put the unit back as it
        // was.
        if (exiting && ! restoring)
            return false;
        if (dropIf && dropIf (request))
            return false;   // timed out: the unit never saw it
        if (failIf)
            if (const int code = failIf (request); code != 0)
            {
                // The reply echoes the request's fields, with the code as status and no payload.
                // If failIf gives 5, the caller gets true and status 5, and pollStatus turns that
                // into false.
                reply = request;
                reply.status = (juce::uint32) code;
                reply.length = 0;
                return true;
            }
        juce::MidiMessage m;
        if (! codec.buildCommandMessage (m, request))
            return false;
        const auto replies = unit.request (m);
        if (replies.empty())
            return false;
        return parseCommandMessage (replies.front(), reply);
    }

    bool pollStatus (bool, DeviceStatus& out) override
    {
        TrevCommand q, r;
        q.command = TREV_GET_STATUS;
        // Sent as not restoring, so an exit ends polling. The length check keeps the copy below
        // within the payload received.
        if (! sendRequest (q, r, false) || r.status != 0 || r.length < DeviceStatus::size)
            return false;
        std::memcpy (out.bytes.data(), r.payload, (size_t) DeviceStatus::size);
        return true;
    }

    bool requestBlockDump (int blockId, juce::MemoryBlock& replies) override
    {
        if (exitFlag)
            return false;
        juce::MidiMessage m;
        buildBlockRequest (&m, (juce::uint16) blockId, 17);
        // Replies are appended raw, one after another, to what the caller's block already holds.
        for (const auto& reply : unit.request (m))
            replies.append (reply.getRawData(), (size_t) reply.getRawDataSize());
        return ! replies.isEmpty();
    }

    // Splits the image at each F7, which cannot occur inside sysex data, and sends the pieces in
    // order. It stops at the first refusal or at a tail without F7; messages sent before that have
    // already taken effect on the unit. An empty image succeeds.
    bool sendMultiMessage (const juce::MemoryBlock& image) override
    {
        images.push_back (image);
        if (exitFlag || failMultiMessage)
            return false;
        const auto* d = static_cast<const juce::uint8*> (image.getData());
        size_t i = 0;
        while (i < image.getSize())
        {
            size_t end = i;
            while (end < image.getSize() && d[end] != 0xF7)
                ++end;
            if (end >= image.getSize())
                return false;
            const juce::MidiMessage m (d + i, (int) (end - i + 1));
            // A message the unit does not answer counts as accepted; only a reply that fails to
            // parse or reports an error stops the image.
            for (const auto& reply : unit.request (m))
            {
                SysExResponse response;
                if (! parseResponse (reply, response) || ! response.isSuccess())
                    return false;
            }
            i = end + 1;
        }
        return true;
    }

    bool threadShouldExit() const override { return exitFlag; }
    bool isAbortRequested() const override { return abortFlag; }
    void setProgressText (const juce::String& text) override { progress.push_back (text); }
    juce::uint8 getModel() const override { return 17; }
    int getPresetCount() const override { return presetCount; }
    int getPresetNumberOffset() const override { return offset; }
    bool supportsLayoutViewLinks() const override { return viewLinks; }
    bool canTakeModifier (int block, int parameter) const override
    { return modifiable.count ({ block, parameter }) != 0; }

    /** The requests sent with a command number (and block, when given). */
    std::vector<TrevCommand> sentWith (juce::uint32 command, int block = -1) const
    {
        std::vector<TrevCommand> out;
        // A negative block matches every block. The result keeps the order of sending.
        for (const auto& q : sent)
            if (q.command == command && (block < 0 || (int) q.block == block))
                out.push_back (q);
        return out;
    }

    sim::SimulatedUnit unit;
    TrevCommandCodec codec;
    std::vector<TrevCommand> sent;
    std::vector<bool> sentRestoring;
    std::vector<juce::MemoryBlock> images;
    std::vector<juce::String> progress;
    std::function<void (const TrevCommand&)> onRequest;
    std::function<bool (const TrevCommand&)> dropIf;
    std::function<int (const TrevCommand&)> failIf;
    // Pairs of block and parameter; empty at first, so canTakeModifier refuses everything until a
    // test adds some.
    std::set<std::pair<int, int>> modifiable;
    bool exitFlag = false;
    // Only reported through isAbortRequested; unlike exitFlag it makes no request fail.
    bool abortFlag = false;
    bool failMultiMessage = false;
    bool viewLinks = true;
    int presetCount = 512;
    int offset = 0;
};

// Reinterprets the bits rather than converting the number: 0x3F800000 gives 1.0f, not
// 1065353216.0f.
inline float bitsToFloat (juce::uint32 u)
{
    float f;
    std::memcpy (&f, &u, sizeof f);
    return f;
}
} // namespace statetest
