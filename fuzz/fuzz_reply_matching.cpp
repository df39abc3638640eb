// Untrusted bytes from a serial line through the message assembler and both
// reply matchers, against a request that is itself taken from the input. The
// three readings of the newer family's rules (the matcher, the one-call test
// and the once-read reply) must agree on every message, and a command reply
// the editor builds for the request's own command, block and parameter must
// answer it, while one for another parameter of an echoing command must not.
#include "device/link/framing/TrevCommand.h"
#include "device/link/transport/CommPortThread.h"
#include "device/link/transport/MidiPortHolder.h"
#include "device/link/transport/ReplyMatchers.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
juce::MidiMessage commandMessage (juce::uint32 number, juce::uint32 block, juce::uint32 parameter, juce::uint8 model)
{
    TrevCommand record;
    record.command = number;
    record.block = block;
    record.parameter = parameter;
    std::vector<juce::uint8> out ((size_t) trevPayloadOffset + 2 * trevMaxPayload);
    return juce::MidiMessage (out.data(), writeCommandMessage (out.data(), record, model));
}

void builtRepliesMatch (const uint8_t* data, size_t size)
{
    if (size < 4)
        return;
    const juce::uint8 model = (juce::uint8) (16 + data[0] % 3);
    const juce::uint32 number = 1 + data[1] % 200;
    const juce::uint32 block = data[2] | ((juce::uint32) (data[3] & 0x7F) << 8);
    const juce::uint32 parameter = data[3] >> 1;
    const auto request = commandMessage (number, block, parameter, model);
    const auto same = commandMessage (number, block, parameter, model);
    SysExTransaction transaction;
    transaction.request = request;
    if (! trevReplyAnswersRequest (request, same) || ! matchTrevReply (same, &transaction))
        __builtin_trap();
    if (commandReplyEchoesBlockAndParameter (number)
        && trevReplyAnswersRequest (request, commandMessage (number, block, parameter + 1, model)))
        __builtin_trap();
    if (trevReplyAnswersRequest (request, commandMessage (number + 1, block, parameter, model)))
        __builtin_trap();
}
} // namespace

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
        const auto once = readTrevReply (message);
        const bool answers = trevReplyAnswersRequest (transaction.request, message);
        if (isTrevFamilyMessage (message))
        {
            if (answers != once.answers (transaction.request) || (answers && ! once.valid)
                || (once.valid && trevReplyRole (message) != (int) once.role))
                __builtin_trap();
            SysExTransaction probe;
            probe.request = transaction.request;
            if (matchTrevReply (message, &probe) != answers)
                __builtin_trap();
        }
        const bool accepted = isTrevFamilyMessage (message) ? matchTrevReply (message, &transaction)
                                                            : matchLegacyReply (notes, &transaction, message);
        if (accepted)
            transaction.addReply (message);
    }

    builtRepliesMatch (data, size);
    return 0;
}
