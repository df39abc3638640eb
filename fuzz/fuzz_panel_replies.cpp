// A panel's reply dispatch on untrusted replies. The first byte picks the
// form: a well-framed command reply whose command, block, parameter, value,
// status and payload come from the input (so every decoder is reached), or
// raw bytes cut into frames at every F7. Nothing may read outside the bytes
// given, and no float the unit sends may make a conversion undefined.
#include "device/link/transport/SysExTransaction.h"
#include "device/link/framing/TrevCommandCodec.h"
#include "device/state/panels/QvComponentComm.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/definitions/TQ5EffectManager.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
struct Panel : QvComponentComm
{
    Panel (EffectManager& effects) : QvComponentComm (Services { nullptr, &effects, nullptr, nullptr }) {}

    // Summed without overflow: the unit's values may be anything.
    void onParameterValue (const ParamValue& v) override { sink += (juce::uint64) (juce::int64) v.intValue + (juce::uint64) v.displayText.length(); }
    void onName (juce::uint16, juce::uint16, int, const juce::String& n) override { sink += (juce::uint64) n.length(); }
    void onGraphData (juce::uint16, juce::uint16, const juce::int32* values, int count) override
    {
        if (count > 0)
            sink += (juce::uint64) (juce::int64) values[count - 1];
    }

    juce::uint64 sink = 0;
};

juce::uint32 readWord (const std::uint8_t* d, size_t size, size_t at)
{
    juce::uint32 v = 0;
    for (size_t i = 0; i < 4 && at + i < size; ++i)
        v |= (juce::uint32) d[at + i] << (8 * i);
    return v;
}

void addDefinitions (EffectManager& effects)
{
    // A whole-number range and a switch on the first amp block, so scaling is reached.
    for (int kind : { 2, 13, 14 })
    {
        std::uint8_t p[32] {};
        const juce::uint32 id = (juce::uint32) kind;
        const juce::uint32 type = (juce::uint32) (kind << 4);
        const float lo = -1.0e9f, hi = 3.0e9f;
        std::memcpy (p + 0, &id, 4);
        std::memcpy (p + 4, &type, 4);
        std::memcpy (p + 8, &lo, 4);
        std::memcpy (p + 12, &hi, 4);
        effects.parseParameterDefinition ((juce::uint16) firstBlockOfType (EFFECT_TYPE_AMP), (juce::uint16) kind, p, sizeof (p));
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;

    // Fresh state for every input, so a crash reproduces from its input alone.
    TQ5EffectManager effects;
    addDefinitions (effects);
    auto panel = std::make_unique<Panel> (effects);
    panel->getWatchedBlocks().add ((juce::int16) firstBlockOfType (EFFECT_TYPE_AMP));
    panel->setModelByte ((data[0] & 2) != 0 ? 17 : 16);

    SysExTransaction t (3000);
    if ((data[0] & 1) != 0)
    {
        static const juce::uint32 commands[] = { 9, 10, 15, 16, 82, 25, 26, 27, 28, 31, 34, 35, 57, 58, 59, 75, 81, 88, 90, 114, 115, 131 };
        TrevCommand r;
        r.command = commands[(size > 1 ? data[1] : 0) % (sizeof (commands) / sizeof (commands[0]))];
        const auto amp = (juce::uint32) firstBlockOfType (EFFECT_TYPE_AMP);
        r.block = size > 2 ? (data[2] & 1 ? amp : (juce::uint32) data[2]) : amp;
        r.parameter = size > 3 ? (juce::uint32) (data[3] % 16) : 2;
        r.value = readWord (data, size, 4);
        r.status = size > 8 ? (juce::uint32) (data[8] & 1) : 0;
        const size_t start = 9;
        r.length = size > start ? (juce::int32) juce::jmin ((size_t) trevMaxPayload, size - start) : 0;
        if (r.length > 0)
            std::memcpy (r.payload, data + start, (size_t) r.length);
        TrevCommandCodec codec;
        codec.setModel (17);
        juce::MidiMessage m;
        if (codec.buildCommandMessage (m, r))
            t.addReply (m);
    }
    else
    {
        size_t begin = 1;
        for (size_t i = 1; i <= size; ++i)
        {
            if (i == size || data[i] == 0xF7)
            {
                const size_t end = juce::jmin (i + 1, size);
                if (end > begin)
                    t.addReply (juce::MidiMessage (data + begin, (int) (end - begin)));
                begin = end;
            }
        }
    }

    panel->handleCommandReply (&t);
    return 0;
}
