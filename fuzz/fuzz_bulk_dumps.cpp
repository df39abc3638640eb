// Every transaction decoder over replies cut from arbitrary bytes: they must
// reject or accept without reading outside the replies or producing more items
// than the replies carry.
#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/DeviceMessages.h"
#include "device/link/framing/SysExFileScanner.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    static const juce::uint8 requests[] = { OP_REQUEST_PRESET, OP_REQUEST_CAB, OP_REQUEST_CAB_BY_BANK,
                                            OP_REQUEST_BLOCK, OP_REQUEST_CAPTURE, OP_BUNDLE_HEADER };
    const juce::uint8 model = data[1] & 0x7F;
    TransactionReplies t;
    const juce::uint8 payload[] = { 0x05, 0x00, 0x00 };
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
    t.expectedReplies = (int) t.replies.size() + ((data[0] & 0x80) != 0 ? 1 : 0);

    PresetDump preset;
    if (decodePresetDump (t, preset) && preset.values.getSize() > size * 2)
        __builtin_trap();
    CabDump cab;
    if (decodeCabDump (t, cab) && cab.words.getSize() > size * 4)
        __builtin_trap();
    BankedCabDump banked;
    decodeBankedCabDump (t, banked);
    BlockDump block;
    decodeBlockReply (t, block);
    CaptureDump capture;
    decodeCaptureDump (t, capture);
    CaptureReply reply;
    decodeCaptureReply (t, reply);
    return 0;
}
