/*
 * Pairs each request sent to the unit with a handler call made on a later tick. sendRequest puts
 * one shared handle in pendingRequests and another in the transport's queue; processReplies then
 * polls the state of the oldest handle and passes a completed one to dispatch, which parses the
 * reply and calls a virtual handler. The handlers here do nothing, so a derived class overrides
 * those it needs.
 */
#include "firmware_tool/ComponentComm.h"

#include "device/link/framing/SysExMessage.h"

ComponentComm::ComponentComm (MidiProcessing* transport)
    : midi (transport)
{
}

ComponentComm::~ComponentComm()
{
    if (midi == nullptr || pendingRequests.empty())
        return;

    // The transport keeps a handle on each request it still holds, so
    // letting go here frees only what it has finished with. What still waits
    // in its queue is cancelled there and never sent.
    if (midi->isThreadRunning())
    {
        // These copies share ownership, so the requests outlive the cancel and the purge whatever
        // the transport drops meanwhile. Only this queue's own requests are listed.
        juce::Array<SysExTransactionPtr> queued;
        for (const auto& request : pendingRequests)
            if (request != nullptr)
                queued.add (request);
        midi->cancelTransactions (queued);
        midi->purgeCancelledTransactions();
    }
    else
    {
        // With the transport's thread stopped, requests are taken out one by one. The raw pointer
        // is good for the call because pendingRequests is cleared only afterwards.
        for (const auto& request : pendingRequests)
            if (request != nullptr && request->isInQueue())
                midi->removeTransaction (request.get());
    }
    pendingRequests.clear();
}

SysExTransaction* ComponentComm::sendRequest (const juce::MidiMessage& message)
{
    if (midi == nullptr)
        return nullptr;

    // Shared ownership lets either side let go first: this list when the request is handed on, or
    // the transport when it has finished with it.
    auto request = std::make_shared<SysExTransaction> (sysExDefaultTimeoutMs);
    assignMessage (request->request, message.getRawData(), message.getRawDataSize());
    pendingRequests.push_back (request);
    midi->queueTransaction (request);
    return request.get();
}

SysExTransaction* ComponentComm::requestDeviceInfo (juce::uint8 model)
{
    juce::MidiMessage message;
    buildVersionQuery (&message, model);
    return sendRequest (message);
}

SysExTransaction* ComponentComm::requestStatus (juce::uint8 model)
{
    juce::MidiMessage message;
    buildSysInfoQuery (&message, model);
    return sendRequest (message);
}

//==============================================================================
void ComponentComm::processReplies()
{
    while (! pendingRequests.empty())
    {
        // Keeps the head alive through its handler, which may send again.
        const auto head = pendingRequests.front();
        if (head != nullptr)
        {
            const auto state = head->getState();
            // Any other state means the head is still under way, so the whole list waits for the
            // next tick.
            if (state != SYSEX_COMPLETE && state != SYSEX_TIMED_OUT && state != SYSEX_CANCELLED)
                return;
            if (state == SYSEX_COMPLETE)
                dispatch (*head);
        }
        // Removed only after its handler has run; requests sent by the handler join at the back,
        // so the front is still this one. A handler must not call processReplies itself, or the
        // same head would be dispatched again.
        pendingRequests.pop_front();
    }
}

void ComponentComm::dispatch (SysExTransaction& transaction)
{
    // The transaction's own function code chooses the handler, so a request that completed without
    // a reply still reaches the right one, with ok false.
    const auto opcode = transaction.getOpCode();
    juce::MidiMessage reply;
    const bool hasReply = transaction.getReply (0, reply);

    if (opcode == OP_QUERY_VERSION)
    {
        DeviceInfo info;
        const bool ok = hasReply && parseVersionReply (reply, info);
        if (! ok)
            info = DeviceInfo();   // the reader fills what it reads before it refuses
        handleDeviceInfoReply (info, ok);
    }
    else if (opcode == OP_QUERY_SYS_INFO)
    {
        SystemInfo info;
        SysExResponse response;
        const bool ok = hasReply && parseSysInfoReply (reply, info, response);
        if (! ok)
            info = SystemInfo();
        handleStatusReply (info, ok);
    }
    else if (opcode != 0)
    {
        handleOtherReply (&transaction);
    }
}

void ComponentComm::handleDeviceInfoReply (DeviceInfo&, bool)
{
}

void ComponentComm::handleStatusReply (SystemInfo&, bool)
{
}

void ComponentComm::handleOtherReply (SysExTransaction*)
{
}
