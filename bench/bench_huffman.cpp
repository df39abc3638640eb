// Huffman coding of preset parameter streams against zlib on the same bytes:
// encode against deflate (level 6), decode against inflate, over one corpus of
// model-17 preset images (their decoded parameter streams, which is what the
// codec codes). The compressed size of both is reported as a ratio to the
// original bytes.
#include "model/vocabulary/BlockVocabulary.h"
#include "model/presets/HuffmanCodec.h"
#include "model/presets/PresetImage.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace
{
using Bytes = std::vector<juce::uint8>;

// Parameter words as presets hold them: many zeros, small list indices, and
// knob positions on the 0..65534 scale.
std::vector<juce::uint16> parameterWords (std::mt19937& random, int count)
{
    std::vector<juce::uint16> words ((size_t) count);
    for (auto& w : words)
    {
        const auto kind = random() % 8;
        w = kind < 4 ? 0 : kind < 6 ? (juce::uint16) (random() % 12) : (juce::uint16) ((random() % 101) * 655);
    }
    return words;
}

std::vector<Bytes> corpus()
{
    std::mt19937 random (17);
    const juce::uint16 effects[] = { ID_DISTORT1, ID_CAB1, ID_REVERB1, ID_DELAY1, ID_CHORUS1, ID_COMP1, ID_PHASER1,
                                     ID_FLANGER1, ID_PITCH1, ID_FUZZ1, ID_GRAPHEQ1, ID_FILTER1, ID_TREMOLO1 };
    std::vector<Bytes> streams;
    for (int preset = 0; preset < 32; ++preset)
    {
        std::vector<PresetImageBlock> blocks;
        blocks.push_back ({ ID_CONTROL, -1, -1, parameterWords (random, 4 * 130) });
        for (int m = 0; m < 32; ++m)
            blocks.push_back ({ (juce::uint16) (ID_MODIFIER1 + m), -1, -1, parameterWords (random, 25) });
        blocks.push_back ({ ID_PRESET_KP, -1, -1, parameterWords (random, 1525) });
        blocks.push_back ({ ID_PERFORMANCE, -1, -1, parameterWords (random, 350) });
        const int placed = 2 + preset % 4;
        for (int b = 0; b < placed; ++b)
            blocks.push_back ({ effects[(size_t) (preset + b) % std::size (effects)], b, b % 4,
                                parameterWords (random, 4 * 144) });

        const auto image = buildTrevPresetImage (17, "Preset " + juce::String (preset), blocks);
        Bytes stream;
        if (decodePresetImageStream (static_cast<const juce::uint8*> (image.getData()), image.getSize(), 17, stream))
            streams.push_back (stream);
    }
    return streams;
}

const std::vector<Bytes>& theCorpus()
{
    static const auto c = corpus();
    return c;
}

int64_t corpusBytes()
{
    int64_t n = 0;
    for (const auto& s : theCorpus())
        n += (int64_t) s.size();
    return n;
}

struct Coded
{
    std::vector<Bytes> huffman, deflated;
    int64_t huffmanBytes = 0, deflatedBytes = 0;
};

Bytes deflateOne (z_stream& z, const Bytes& in)
{
    Bytes out (deflateBound (&z, (uLong) in.size()));
    deflateReset (&z);
    z.next_in = const_cast<Bytef*> (in.data());
    z.avail_in = (uInt) in.size();
    z.next_out = out.data();
    z.avail_out = (uInt) out.size();
    deflate (&z, Z_FINISH);
    out.resize (out.size() - z.avail_out);
    return out;
}

const Coded& coded()
{
    static const Coded c = []
    {
        Coded r;
        z_stream z {};
        deflateInit (&z, 6);
        for (const auto& s : theCorpus())
        {
            Bytes h (huffmanEncodedSizeBound ((juce::uint32) s.size()));
            h.resize ((size_t) huffmanEncode (s.data(), h.data(), (juce::uint32) s.size(), (juce::uint32) h.size()));
            r.huffmanBytes += (int64_t) h.size();
            r.huffman.push_back (std::move (h));
            auto d = deflateOne (z, s);
            r.deflatedBytes += (int64_t) d.size();
            r.deflated.push_back (std::move (d));
        }
        deflateEnd (&z);
        return r;
    }();
    return c;
}

void BM_DeflateLevel6 (benchmark::State& state)
{
    z_stream z {};
    deflateInit (&z, 6);
    Bytes out (70000);
    for (auto _ : state)
        for (const auto& s : theCorpus())
        {
            deflateReset (&z);
            z.next_in = const_cast<Bytef*> (s.data());
            z.avail_in = (uInt) s.size();
            z.next_out = out.data();
            z.avail_out = (uInt) out.size();
            benchmark::DoNotOptimize (deflate (&z, Z_FINISH));
        }
    deflateEnd (&z);
    state.SetBytesProcessed (state.iterations() * corpusBytes());
    state.counters["size_ratio"] = (double) coded().deflatedBytes / (double) corpusBytes();
}

void BM_HuffmanEncode (benchmark::State& state)
{
    Bytes out (70000);
    for (auto _ : state)
        for (const auto& s : theCorpus())
            benchmark::DoNotOptimize (huffmanEncode (s.data(), out.data(), (juce::uint32) s.size(), (juce::uint32) out.size()));
    state.SetBytesProcessed (state.iterations() * corpusBytes());
    state.counters["size_ratio"] = (double) coded().huffmanBytes / (double) corpusBytes();
    state.SetLabel ("baseline=BM_DeflateLevel6");
}

void BM_Inflate (benchmark::State& state)
{
    const auto& c = coded();
    z_stream z {};
    inflateInit (&z);
    Bytes out (70000);
    for (auto _ : state)
        for (size_t i = 0; i < c.deflated.size(); ++i)
        {
            inflateReset (&z);
            z.next_in = const_cast<Bytef*> (c.deflated[i].data());
            z.avail_in = (uInt) c.deflated[i].size();
            z.next_out = out.data();
            z.avail_out = (uInt) out.size();
            benchmark::DoNotOptimize (inflate (&z, Z_FINISH));
        }
    inflateEnd (&z);
    state.SetBytesProcessed (state.iterations() * corpusBytes());
    state.counters["size_ratio"] = (double) c.deflatedBytes / (double) corpusBytes();
}

void BM_HuffmanDecode (benchmark::State& state)
{
    const auto& c = coded();
    const auto& streams = theCorpus();
    Bytes out (70000);
    for (auto _ : state)
        for (size_t i = 0; i < c.huffman.size(); ++i)
            benchmark::DoNotOptimize (huffmanDecodeBytes (c.huffman[i].data(), out.data(), (juce::uint32) c.huffman[i].size(),
                                                          (juce::uint32) streams[i].size()));
    state.SetBytesProcessed (state.iterations() * corpusBytes());
    state.counters["size_ratio"] = (double) c.huffmanBytes / (double) corpusBytes();
    state.SetLabel ("baseline=BM_Inflate");
}
} // namespace

BENCHMARK (BM_DeflateLevel6);
BENCHMARK (BM_HuffmanEncode);
BENCHMARK (BM_Inflate);
BENCHMARK (BM_HuffmanDecode);
BENCHMARK_MAIN();
