#pragma once

#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/DeviceMessages.h"
#include "device/link/messages/DeviceModels.h"

/*  The request setters: each builds a request for the model it is given into a
    transaction that has not been queued yet (overwriting its request message)
    and stores the number of replies expected, through the transaction's own
    locked setter. They return false only when the transaction or the argument
    is missing. The counts are first guesses: the header reply of a transfer
    replaces them with the count it announces.

    They take anything shaped like a SysExTransaction (a public `request`
    message and setExpectedReplies), on the thread that creates it.
*/

template <typename Transaction>
bool setPresetRequest (Transaction* transaction, const PresetLocation* location, juce::uint8 model)
{
    if (transaction == nullptr || location == nullptr)
        return false;
    buildPresetRequest (&transaction->request, *location, model);
    transaction->setExpectedReplies (presetDumpMessageCountForModel (model));
    return true;
}

template <typename Transaction>
bool setCabRequest (Transaction* transaction, juce::int32 cabNumber, juce::uint8 model)
{
    if (transaction == nullptr)
        return false;
    buildCabRequest (&transaction->request, cabNumber, model);
    transaction->setExpectedReplies (cabRequestReplyCount (model));
    return true;
}

template <typename Transaction>
bool setCabByBankRequest (Transaction* transaction, const CabBankSlot* location, juce::uint8 model)
{
    if (transaction == nullptr || location == nullptr)
        return false;
    buildCabByBankRequest (&transaction->request, *location, model);
    transaction->setExpectedReplies (cabByBankRequestReplyCount);
    return true;
}

template <typename Transaction>
bool setNamRequest (Transaction* transaction, int bank, int slot, juce::uint8 model)
{
    if (transaction == nullptr)
        return false;
    buildNamRequest (&transaction->request, bank, slot, model);
    transaction->setExpectedReplies (namRequestReplyCount);
    return true;
}

template <typename Transaction>
bool setBlockRequest (Transaction* transaction, juce::uint16 blockId, juce::uint8 model)
{
    if (transaction == nullptr)
        return false;
    buildBlockRequest (&transaction->request, blockId, model);
    transaction->setExpectedReplies (blockRequestReplyCount);
    return true;
}

/** The bundle reader's request (never sent); the expected count is left as it is. */
template <typename Transaction>
bool setBundleHeaderRequest (Transaction* transaction, juce::uint8 model)
{
    if (transaction == nullptr)
        return false;
    buildBundleHeaderRequest (&transaction->request, model);
    return true;
}

/** OP_REQUEST_CAPTURE; the kind decides the expected count (other kinds leave it). */
template <typename Transaction>
bool setCaptureRequest (Transaction* transaction, const CaptureRequest* request, juce::uint8 model)
{
    if (transaction == nullptr || request == nullptr)
        return false;
    buildCaptureRequest (&transaction->request, *request, model);
    const int expected = captureRequestReplyCount (request->kind, model);
    if (expected != -2)
        transaction->setExpectedReplies (expected);
    return true;
}
