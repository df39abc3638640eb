#pragma once

#include "files/nam/NamDeviceModel.h"
#include "files/nam/NamModel.h"

#include "device/link/framing/SysExMessage.h"

#include <functional>
#include <vector>

namespace namtest
{
/** One submodel of a written .nam file: its max_value as JSON text and its weight count. */
struct Submodel
{
    juce::String maxValue;
    int weights;
};

/** What makeNamText writes. The defaults are an A2 model of exactly the
    sizes the unit takes, with loudness and gain and no weights_hash. */
struct NamFile
{
    juce::String architecture = "\"SlimmableContainer\"";
    std::vector<Submodel> submodels { { "0.5", NamModelData::numWeightsA }, { "1.0", NamModelData::numWeightsB } };
    /** The members of "metadata" (without braces); empty writes no metadata. */
    juce::String metadata = "\"name\": \"Clean\", \"loudness\": -18.5, \"gain\": 0.75";
    /** JSON text of weight i of submodel s (in file order). */
    std::function<juce::String (int s, int i)> weight = [] (int s, int i) { return juce::String (weightValue (s, i), 10); };

    /** Exact in float32, so a test can compare what the reader stored. */
    static double weightValue (int s, int i) { return (double) ((i * 7 + s * 13) % 2001 - 1000) / 1024.0; }
};

inline juce::String makeNamText (const NamFile& f)
{
    juce::MemoryOutputStream out;
    out << "{\"version\": \"0.5.4\", \"architecture\": " << f.architecture << ", \"config\": {\"submodels\": [";
    for (size_t s = 0; s < f.submodels.size(); ++s)
    {
        out << (s > 0 ? ", " : "") << "{\"max_value\": " << f.submodels[s].maxValue
            << ", \"model\": {\"architecture\": \"WaveNet\", \"config\": {\"layers\": 2}, \"weights\": [";
        for (int i = 0; i < f.submodels[s].weights; ++i)
            out << (i > 0 ? "," : "") << f.weight ((int) s, i);
        out << "]}}";
    }
    out << "]}";
    if (f.metadata.isNotEmpty())
        out << ", \"metadata\": {" << f.metadata << "}";
    out << "}";
    return out.toString();
}

/** A parsed default model (on the heap, as every record is kept). */
inline std::unique_ptr<NamModelData> parsedModel (const NamFile& f = {})
{
    auto model = std::make_unique<NamModelData>();
    int code = -1;
    NamModel::parseNamJson (makeNamText (f), *model, &code);
    return model;
}

/** How streamFromWords departs from a whole stream. */
struct StreamShape
{
    int headerCount = NamDeviceModel::numWords;   // the word count the header announces
    int endXorFlip = 0;                            // XORed into the end message's value
    int dataMessages = NamDeviceModel::numWords / NamModel::wordsPerDataMessage;
    bool withHeader = true;
    bool withEnd = true;
};

/** A stream of the given words written message by message, for streams our
    writer never makes (wrong counts, missing parts, an empty slot). */
inline juce::MemoryBlock streamFromWords (const std::vector<juce::int32>& words, int bank, int slot,
                                          juce::uint8 model, const StreamShape& shape = {})
{
    juce::MemoryBlock out;
    juce::MidiMessage m;
    const auto add = [&] (juce::uint8 op, const std::vector<juce::uint8>& payload) {
        buildSysExMessage (m, op, payload.data(), (int) payload.size(), model);
        out.append (m.getRawData(), (size_t) m.getRawDataSize());
    };
    if (shape.withHeader)
    {
        std::vector<juce::uint8> p { (juce::uint8) (bank & 0x7F), (juce::uint8) (slot & 0x7F),
                                     (juce::uint8) ((slot >> 7) & 0x7F), 0, 0, 0 };
        writeSeptets (p.data() + 3, (juce::uint32) shape.headerCount, 3);
        add (OP_NAM_HEADER, p);
    }
    juce::uint32 x = 0;
    for (int d = 0; d < shape.dataMessages; ++d)
    {
        std::vector<juce::uint8> p (2 + 5 * NamModel::wordsPerDataMessage);
        writeSeptets (p.data(), (juce::uint32) NamModel::wordsPerDataMessage, 2);
        for (int i = 0; i < NamModel::wordsPerDataMessage; ++i)
        {
            const auto v = (juce::uint32) words[(size_t) (d * NamModel::wordsPerDataMessage + i)];
            x ^= v;
            writeSeptets (p.data() + 2 + 5 * i, v, 5);
        }
        add (OP_NAM_DATA, p);
    }
    if (shape.withEnd)
    {
        std::vector<juce::uint8> p (5);
        writeSeptets (p.data(), x ^ (juce::uint32) shape.endXorFlip, 5);
        add (OP_NAM_END, p);
    }
    return out;
}

/** What readFromSysEx made of a stream; bank and slot start at 99 so a failed
    read shows it left them alone. */
struct StreamRead
{
    std::unique_ptr<NamModelData> model = std::make_unique<NamModelData>();
    bool ok = false;
    juce::uint8 bank = 99;
    juce::uint16 slot = 99;
};

inline StreamRead readStream (const juce::MemoryBlock& stream)
{
    StreamRead r;
    r.ok = NamModel::readFromSysEx (stream, *r.model, r.bank, r.slot);
    return r;
}

/** Same bytes, the record's empty form (for "the read failed and left nothing"). */
inline bool isEmptyRecord (const NamModelData& m)
{
    const auto empty = std::make_unique<NamModelData>();
    return std::memcmp (&m, empty.get(), sizeof (NamModelData)) == 0;
}
} // namespace namtest
