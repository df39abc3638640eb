// Untrusted bytes from a serial line through the message assembler and both
// reply matchers, against a request that is itself taken from the input.
#include "device/link/transport/CommPortThread.h"
#include "device/link/transport/MidiPortHolder.h"
#include "device/link/transport/ReplyMatchers.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;

    const size_t requestLength = juce::jmin<size_t> ((size_t) (data[0] % 48) + 1, size - 1);
    SysExTransaction transaction;
    transaction.request = juce::MidiMessage (data + 1, (int) requestLength);
    transaction.setExpectedReplies ((int) (data[0] >> 6) - 1);   // -1, 0, 1 or 2
    transaction.markSent();

    MidiPortHolder holder;
    CommPortThread assembler (&holder, "/nonexistent", 9600);
    const auto* rest = data + 1 + requestLength;
    assembler.assemble (rest, (int) (size - 1 - requestLength));

    juce::MidiBuffer received;
    holder.takeReceived (received);
    VYXAudioDeviceManager notes;
    for (const auto metadata : received)
    {
        const auto message = metadata.getMessage();
        (void) trevReplyRole (message);
        (void) trevReplyAnswersRequest (transaction.request, message);
        const bool accepted = isTrevFamilyMessage (message) ? matchTrevReply (message, &transaction)
                                                            : matchLegacyReply (notes, &transaction, message);
        if (accepted)
            transaction.addReply (message);
    }
    return 0;
}
