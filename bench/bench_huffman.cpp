// Huffman coding of preset parameter streams against zlib on the same bytes.
// The like-for-like baseline is zlib's Huffman-only mode (no match search):
// encode against deflate with Z_HUFFMAN_ONLY, decode against inflate of its
// output; deflate at level 6 is measured beside them for reference. The
// corpus is the simulated unit's stored presets (their decoded parameter
// streams, which is what the codec codes). Each figure's compressed size is
// reported as a ratio to the original bytes (size_ratio).
#include "model/vocabulary/BlockVocabulary.h"
#include "model/presets/HuffmanCodec.h"
#include "model/presets/PresetImage.h"
#include "sim/SimulatedUnit.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <vector>

namespace
{
using Bytes = std::vector<juce::uint8>;

// The number of entries can be lower than presetCount, because a preset whose image fails to
// decode or decodes to nothing is left out. An index into the result is therefore a position in
// the corpus, not a preset number.
std::vector<Bytes> corpus()
{
    // The presets the simulated unit holds, as a dump from it would carry them.
    sim::SimulatedUnit unit;
    std::vector<Bytes> streams;
    for (int preset = 0; preset < sim::SimulatedUnit::presetCount; ++preset)
    {
        const auto words = unit.getPresetImage (preset);
        // Two bytes per word: word 3 is written at byte offset 6, and 100 words make a 200-byte
        // image.
        Bytes image (words.size() * 2);
        for (size_t i = 0; i < words.size(); ++i)
            writeImageWord (image.data(), (int) (2 * i), words[i]);
        Bytes stream;
        if (decodePresetImageStream (image.data(), image.size(), 17, stream) && ! stream.empty())
            streams.push_back (stream);
    }
    return streams;
}

// Built on the first call and kept until exit, so every benchmark codes the same streams in the
// same order and references to them stay valid.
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

// Entry i of each vector is the coded form of theCorpus()[i]; the decoders rely on this pairing.
// The totals are the sums of the coded sizes.
struct Coded
{
    std::vector<Bytes> huffman, deflated, huffmanOnly;
    int64_t huffmanBytes = 0, deflatedBytes = 0, huffmanOnlyBytes = 0;
};

// Window bits 15 and memory level 8 are what deflateInit uses, and the default level is 6, so this
// stream differs from the level 6 one only in its strategy. Both write the zlib wrapper, which
// lets a plain inflateInit read either.
int initHuffmanOnly (z_stream& z)
{
    return deflateInit2 (&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_HUFFMAN_ONLY);
}

Bytes deflateOne (z_stream& z, const Bytes& in)
{
    // deflateBound gives room for the worst case, so the single Z_FINISH call below completes the
    // stream without a loop for more output.
    Bytes out (deflateBound (&z, (uLong) in.size()));
    // Drops the previous input's state but keeps level and strategy, so one initialised z_stream
    // serves the whole corpus and each result can be inflated alone.
    deflateReset (&z);
    z.next_in = const_cast<Bytef*> (in.data());
    z.avail_in = (uInt) in.size();
    z.next_out = out.data();
    z.avail_out = (uInt) out.size();
    deflate (&z, Z_FINISH);
    // avail_out is what deflate left unused: with a 1013-byte buffer and 413 left, 600 bytes
    // remain.
    out.resize (out.size() - z.avail_out);
    return out;
}

const Coded& coded()
{
    static const Coded c = []
    {
        Coded r;
        z_stream z {}, h {};
        deflateInit (&z, 6);
        initHuffmanOnly (h);
        for (const auto& s : theCorpus())
        {
            // Has to come before the Huffman step: from there to the end of the loop body, h names
            // the byte vector and hides the z_stream.
            auto o = deflateOne (h, s);
            r.huffmanOnlyBytes += (int64_t) o.size();
            r.huffmanOnly.push_back (std::move (o));
            Bytes h (huffmanEncodedSizeBound ((juce::uint32) s.size()));
            h.resize ((size_t) huffmanEncode (s.data(), h.data(), (juce::uint32) s.size(), (juce::uint32) h.size()));
            r.huffmanBytes += (int64_t) h.size();
            r.huffman.push_back (std::move (h));
            auto d = deflateOne (z, s);
            r.deflatedBytes += (int64_t) d.size();
            r.deflated.push_back (std::move (d));
        }
        deflateEnd (&z);
        deflateEnd (&h);
        return r;
    }();
    return c;
}

void deflateCorpus (benchmark::State& state, bool huffmanOnly)
{
    z_stream z {};
    if (huffmanOnly)
        initHuffmanOnly (z);
    else
        deflateInit (&z, 6);
    // One output buffer for all streams, so its allocation stays outside the timed loop.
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
    // Coded size over original size, so smaller is better: 600 bytes from 1000 give 0.6. The sizes
    // come from coded(), not from the timed calls.
    state.counters["size_ratio"] = (double) (huffmanOnly ? coded().huffmanOnlyBytes : coded().deflatedBytes) / (double) corpusBytes();
}

void BM_DeflateLevel6 (benchmark::State& state)
{
    deflateCorpus (state, false);
    // What full compression costs over zlib's Huffman-only mode, for scale.
    state.SetLabel ("baseline=BM_DeflateHuffmanOnly");
}
void BM_DeflateHuffmanOnly (benchmark::State& state) { deflateCorpus (state, true); }

void BM_HuffmanEncode (benchmark::State& state)
{
    Bytes out (70000);
    for (auto _ : state)
        for (const auto& s : theCorpus())
            benchmark::DoNotOptimize (huffmanEncode (s.data(), out.data(), (juce::uint32) s.size(), (juce::uint32) out.size()));
    state.SetBytesProcessed (state.iterations() * corpusBytes());
    state.counters["size_ratio"] = (double) coded().huffmanBytes / (double) corpusBytes();
    state.SetLabel ("baseline=BM_DeflateHuffmanOnly");
}

// The parameter hides the function coded(). Callers evaluate that function for the arguments, so
// the compression is done before timing starts.
void inflateCorpus (benchmark::State& state, const std::vector<Bytes>& coded, int64_t codedBytes)
{
    z_stream z {};
    inflateInit (&z);
    Bytes out (70000);
    for (auto _ : state)
        for (const auto& in : coded)
        {
            inflateReset (&z);
            z.next_in = const_cast<Bytef*> (in.data());
            z.avail_in = (uInt) in.size();
            z.next_out = out.data();
            z.avail_out = (uInt) out.size();
            benchmark::DoNotOptimize (inflate (&z, Z_FINISH));
        }
    inflateEnd (&z);
    // Counts decoded bytes, not compressed input, so decoding rates compare directly with each
    // other and with the encoders'.
    state.SetBytesProcessed (state.iterations() * corpusBytes());
    state.counters["size_ratio"] = (double) codedBytes / (double) corpusBytes();
}

void BM_Inflate (benchmark::State& state)
{
    inflateCorpus (state, coded().deflated, coded().deflatedBytes);
    state.SetLabel ("baseline=BM_InflateHuffmanOnly");
}
void BM_InflateHuffmanOnly (benchmark::State& state) { inflateCorpus (state, coded().huffmanOnly, coded().huffmanOnlyBytes); }

void BM_HuffmanDecode (benchmark::State& state)
{
    // Fetched ahead of the loop so that building the coded streams is not timed.
    const auto& c = coded();
    const auto& streams = theCorpus();
    Bytes out (70000);
    for (auto _ : state)
        for (size_t i = 0; i < c.huffman.size(); ++i)
            benchmark::DoNotOptimize (huffmanDecodeBytes (c.huffman[i].data(), out.data(), (juce::uint32) c.huffman[i].size(),
                                                          (juce::uint32) streams[i].size()));
    state.SetBytesProcessed (state.iterations() * corpusBytes());
    state.counters["size_ratio"] = (double) c.huffmanBytes / (double) corpusBytes();
    state.SetLabel ("baseline=BM_InflateHuffmanOnly");
}
} // namespace

// The baseline labels above repeat these registered names as plain strings, so renaming a baseline
// means changing its labels too.
BENCHMARK (BM_DeflateLevel6);
BENCHMARK (BM_DeflateHuffmanOnly);
BENCHMARK (BM_HuffmanEncode);
BENCHMARK (BM_Inflate);
BENCHMARK (BM_InflateHuffmanOnly);
BENCHMARK (BM_HuffmanDecode);
BENCHMARK_MAIN();
