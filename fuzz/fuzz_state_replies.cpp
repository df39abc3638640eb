// The device manager's reply processing on untrusted replies: the first byte
// picks the request (model, command, preset dump, version, cabinet dump,
// system information), the rest is cut into frames at every F7 and handed in
// as the transaction's replies. Nothing may read outside the bytes given.
#include "device/link/messages/DeviceMessages.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/transport/SysExTransaction.h"
#include "device/state/manager/TQ5DeviceManager.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
struct ReplyManager : TQ5DeviceManager
{
    ReplyManager() : TQ5DeviceManager (Services {}) {}
    void inject (SysExTransactionPtr t) { replyQueue.push_back (std::move (t)); }
};

juce::MidiMessage requestFor (std::uint8_t selector)
{
    juce::MidiMessage m;
    TrevCommandCodec codec;
    codec.setModel (17);
    switch (selector % 6)
    {
        case 0: buildModelQuery (&m); break;
        case 1:
        {
            const juce::uint32 commands[] = { 9, 26, 27, 39, 50, 56, 82 };
            codec.buildCommand (m, 1, 1334, commands[(selector / 6) % 7], 0);
            break;
        }
        case 2: buildPresetRequest (&m, PresetLocation { 0, 1, 0 }, 17); break;
        case 3: buildVersionQuery (&m, 17); break;
        case 4: buildCabRequest (&m, 2048, 17); break;
        default: buildSysInfoQuery (&m, 17); break;
    }
    return m;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;

    // Fresh state for every input, so a crash reproduces from its input alone.
    auto manager = std::make_unique<ReplyManager>();
    auto t = std::make_shared<SysExTransaction> (3000);
    t->request = requestFor (data[0]);

    size_t start = 1;
    for (size_t i = 1; i < size; ++i)
        if (data[i] == 0xF7 || i == size - 1)
        {
            const auto length = (int) (i - start + 1);
            if (length > 0)
                t->addReply (juce::MidiMessage (data + start, length));
            start = i + 1;
        }
    t->setExpectedReplies ((int) t->getNumReplies());
    t->setState (SYSEX_COMPLETE);
    manager->inject (t);
    manager->processReplies();   // takes it off the reply queue; ours is the last handle
    return 0;
}
