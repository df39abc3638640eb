// Every transaction decoder over replies cut from arbitrary bytes: they must
// reject or accept without reading outside the replies or producing more items
// than the replies carry. Then the same bytes as the values of a preset, a
// cabinet and a block: each dump the editor builds decodes to what was built.
#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/CabDumpImage.h"
#include "device/link/messages/DeviceMessages.h"
#include "device/link/framing/SysExFileScanner.h"
#include "FuzzDumps.h"

#include <cstddef>
#include <cstdint>

namespace
{
// The index data[1] % 3 in the entry point relies on there being three entries.
const juce::uint8 roundTripModels[] = { 16, 17, 18 };

// Decodes a dump made by the shared builders as if it had answered a preset request. With fewer
// than two bytes count is 0, and a header and an end message alone must still decode to an empty
// preset.
void presetRoundTrip (const uint8_t* data, size_t size, juce::uint8 model)
{
    // At most four data messages' worth of 16-bit values; an odd last byte is dropped.
    const auto count = (int) juce::jmin<size_t> (size / 2, 4 * (size_t) presetDataCapacity (model));
    const juce::MemoryBlock values (data, (size_t) count * 2);
    TransactionReplies t;
    const juce::uint8 payload[] = { 0x05, 0x00, 0x00 };
    buildSysExMessage (t.request, OP_REQUEST_PRESET, payload, 3, model);

    // The masks keep both fields to 7 bits: a size of 300 gives 44 and 2.
    const PresetHeaderFields header { (juce::uint16) (size & 0x7F), (juce::uint16) ((size >> 7) & 0x7F),
                                      (juce::uint16) count };
    t.replies = fuzzdumps::presetDumpMessages (data, count, header, model);
    t.expectedReplies = (int) t.replies.size();

    PresetDump dump;
    if (! decodePresetDump (t, dump) || dump.values != values || dump.bank != header.bank
        || dump.number != header.number)
        __builtin_trap();
}

void cabRoundTrip (const uint8_t* data, size_t size, juce::uint8 model)
{
    const auto count = juce::jmin<size_t> (size / 4, 4 * (size_t) cabDataCapacity (model));
    if (count == 0)
        return;
    const juce::MemoryBlock words (data, count * 4);
    DeviceInfo unit;
    unit.model = model;
    juce::MemoryBlock image, decoded;
    if (! encodeCabDump (words, CAB_LOCATION_AS_GIVEN, (int) (size % 100), unit, nullptr, image)
        || ! decodeBulkDump (image, decoded) || decoded != words)
        __builtin_trap();
}

void blockRoundTrip (const uint8_t* data, size_t size, juce::uint8 model)
{
    juce::Array<juce::int32> values;
    // Low byte first: 0x34 0x12 becomes 0x1234.
    for (size_t i = 0; i + 1 < size && values.size() < 4 * blockDataCapacity (model); i += 2)
        values.add (data[i] | (data[i + 1] << 8));
    // Ids run from 1 to 200, never 0: size 199 gives 200, size 200 gives 1.
    const int blockId = (int) (size % 200) + 1;
    juce::MemoryBlock image;
    buildBlockImage (blockId, values, model, image);
    BlockDump dump;
    if (! decodeBlockData (image, dump) || dump.blockId != blockId || dump.values != values)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    static const juce::uint8 requests[] = { OP_REQUEST_PRESET, OP_REQUEST_CAB, OP_REQUEST_CAB_BY_BANK,
                                            OP_REQUEST_BLOCK, OP_REQUEST_CAPTURE, OP_BUNDLE_HEADER };
    const juce::uint8 model = data[1] & 0x7F;
    TransactionReplies t;
    const juce::uint8 payload[] = { 0x05, 0x00, 0x00 };
    // The low seven bits choose the request, as the top bit is kept for the reply count below:
    // 0x83 gives index 3, a block request, with one reply too few.
    buildSysExMessage (t.request, requests[(data[0] & 0x7F) % 6], payload, 3, model);

    SysExFileScanner scanner;
    scanner.init (data + 2, size - 2, 255);
    juce::MemoryBlock message;
    for (;;)
    {
        message.reset();
        if (! scanner.next (message) || message.isEmpty())
            break;
        t.replies.emplace_back (message.getData(), (int) message.getSize());
    }
    // With the top bit set the transaction expects one reply more than it holds, so the decoders
    // also meet an incomplete one.
    t.expectedReplies = (int) t.replies.size() + ((data[0] & 0x80) != 0 ? 1 : 0);

    PresetDump preset;
    if (decodePresetDump (t, preset) && preset.values.getSize() > size * 2)
        __builtin_trap();
    CabDump cab;
    if (decodeCabDump (t, cab) && cab.words.getSize() > size * 4)
        __builtin_trap();
    BankedCabDump banked;
    // From here on the results are not checked, so only a crash or a sanitizer report can fail
    // these decoders.
    decodeBankedCabDump (t, banked);
    BlockDump block;
    decodeBlockReply (t, block);
    CaptureDump capture;
    decodeCaptureDump (t, capture);
    CaptureReply reply;
    decodeCaptureReply (t, reply);

    // Separate from the model above, which can be any 7-bit number: data[1] = 7 puts model 7 in
    // the request but gives the round trips 17.
    const auto roundTripModel = roundTripModels[data[1] % 3];
    presetRoundTrip (data + 2, size - 2, roundTripModel);
    cabRoundTrip (data + 2, size - 2, roundTripModel);
    blockRoundTrip (data + 2, size - 2, roundTripModel);
    return 0;
}
