// Any byte string as a reply to a command: parseCommandMessage and the
// codec's readers must stay inside the message and the record, and a
// message they accept must frame back into one that reads the same.
#include "device/link/framing/TrevCommandCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;

    // Exactly the fuzzer's bytes on the heap, so ASan sees any overread.
    std::vector<juce::uint8> bytes (data, data + size);

    TrevCommand record;
    const bool ok = parseCommandMessage (bytes.data(), (int) bytes.size(), &record);
    if (record.length < 0 || record.length > trevMaxPayload)
        abort();
    if (size > 0 && ! ok && (record.status != 1 || record.length != 0))
        abort();

    if (ok)
    {
        static juce::uint8 framed[trevPayloadOffset + trevPackedLength (trevMaxPayload) + 2];
        const int n = writeCommandMessage (framed, record, 17);
        TrevCommand again;
        if (n == 0 || ! parseCommandMessage (framed, n, &again))
            abort();
        // Rebuilt into one reused message object: the leak checker at exit
        // sees any heap buffer that a rebuild fails to release.
        static juce::MidiMessage reused;
        TrevCommandCodec builder;
        if (! builder.buildCommandMessage (reused, record) || reused.getRawDataSize() != n)
            abort();
        if (again.command != (record.command & 0x3FFF) || again.value != record.value || again.length != record.length
            || std::memcmp (again.payload, record.payload, (size_t) record.length) != 0)
            abort();
    }

    juce::uint32 command = 0;
    peekCommandNumber (bytes.data(), (int) bytes.size(), command);

    if (size > 0)
    {
        const juce::MidiMessage reply (bytes.data(), (int) bytes.size());
        TrevCommandCodec codec;
        juce::uint32 block = 0, parameter = 0, value = 0;
        juce::String name;
        char text[32];
        juce::uint8 graph[512];
        int count = 0;
        juce::MemoryBlock payload;
        codec.parseBlockParamValueTextReply (reply, block, parameter, value, text);
        codec.parseBlockParamValueNameReply (reply, block, parameter, value, name);
        codec.parseNameReply (reply, name, value);
        codec.parseIdNameReply (reply, block, parameter, name);
        codec.parseValueNameReply (reply, value, name);
        codec.parsePayloadReply (reply, payload);
        if (codec.parseGraphReply (reply, block, parameter, graph, count) == 0 && (count < 0 || count > 512))
            abort();
    }
    return 0;
}
