/*
 * Runs WAV, .syx and .ir sources, written to a temporary folder or built in memory, through the
 * converter and checks the items and cabinet blocks that come out. The usual path is from a byte
 * builder to write, then load, which lists one path and reads it, then convert, which turns the
 * item into a block. processedWav repeats the sample processing step by step as a reference for
 * those blocks. One converter lives through a whole test, so each load has to replace its file
 * list. The last test needs no fixture and takes capture files through memory only.
 */
#include "files/ir/IrConverter.h"

#include "IrTestFiles.h"
#include "device/link/messages/CabDumpImage.h"
#include "files/ir/CabScramble.h"
#include "sim/SimCaptureDump.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace irtest;

namespace
{
DeviceInfo unit17()
{
    DeviceInfo d;
    d.model = 17;
    d.firmwareMajor = 12;
    return d;
}

juce::MemoryBlock cabDump (const juce::MemoryBlock& block)
{
    juce::MemoryBlock image;
    EXPECT_TRUE (encodeCabDump (block, CAB_LOCATION_USER, 0, unit17(), nullptr, image));
    return image;
}

// A cosine that starts at 1.0 and fades by a factor of e every 400 samples, so it is finite and
// not silent at any length the tests ask for.
std::vector<float> captureSamples (int count)
{
    std::vector<float> s ((size_t) count);
    for (int i = 0; i < count; ++i)
        s[(size_t) i] = (float) (std::exp (-i / 400.0) * std::cos (0.2 * i));
    return s;
}

/** Every sample word of a block is a finite float (a Densiq block unscrambled first). */
bool holdsFiniteSamples (juce::MemoryBlock block)
{
    // A shorter block has no byte 31 to read the tag from.
    if (block.getSize() < 32)
        return false;
    // The block was passed by value, so unscrambling changes this copy and the caller can still
    // compare its own bytes.
    if (byteAt (block, 31) == 0xA0)
        unscrambleDensiqData (static_cast<juce::uint8*> (block.getData()));
    // Words 0 to 7 are the 32-byte header with name and tag. A block of exactly 32 bytes has no
    // sample words and passes.
    for (size_t w = 8; w < block.getSize() / 4; ++w)
        if (! std::isfinite (floatAt (block, w)))
            return false;
    return true;
}

// GoogleTest builds a new fixture for each test, so neither files nor converter state pass from
// one test to the next. Within a test both are shared, and writing a name again replaces the file.
struct ConverterFixture : public ::testing::Test
{
    juce::File write (const juce::String& name, const juce::MemoryBlock& bytes)
    {
        const auto f = temp.folder.getChildFile (name);
        f.replaceWithData (bytes.getData(), bytes.getSize());
        return f;
    }

    juce::File monoWav (const juce::String& name, int rate = 48000, int frames = 4000)
    {
        return write (name, wavBytes (rate, 1, frames, decayingIr));
    }

    // Reads one path twice. The first pass checks that the list yields one item and then ends;
    // setting the list again restarts it, and the item from the second read is returned. An empty
    // path also counts as one listed item.
    IrFileItem load (const juce::String& path)
    {
        converter.setFiles (path);
        IrFileItem item;
        EXPECT_TRUE (converter.loadNextItem (item));
        EXPECT_FALSE (converter.loadNextItem (item)) << "one file listed";
        converter.setFiles (path);
        converter.loadNextItem (item);
        return item;
    }

    // Only for conversions that must succeed, since both checks fail the test otherwise. Refusals
    // call convertItem directly.
    juce::MemoryBlock convert (const IrFileItem& item, int mode, int format)
    {
        juce::MemoryBlock out;
        EXPECT_TRUE (converter.convertItem (&item, mode, format, out));
        EXPECT_TRUE (holdsFiniteSamples (out));
        return out;
    }

    /** What the conversion does to a WAV item's chosen channel before the block. */
    std::vector<double> processedWav (const IrFileItem& item, const std::vector<double>& channel, bool minimum)
    {
        std::vector<double> v (channel);
        // Pads short channels only. A loaded WAV channel already has 65536 values and keeps its
        // length.
        v.resize (juce::jmax ((size_t) 16384, v.size()), 0.0);
        double fade[irFadeLength];
        fillFadeTable (fade);
        // The fade comes before the energy is measured, so the level is set on the faded response.
        // sampleCount is the file's own frame count: 4000 frames pass 4000, while 100000 are
        // capped at 8192.
        MinimumPhaseProcessor::applyEndFade (fade, v.data(), juce::jmin (item.sampleCount, 8192));
        normaliseIrEnergy (v.data(), 8192);
        // Minimum phase works on the normalised samples and comes last; placing it earlier would
        // no longer match the converter's results bit for bit.
        if (minimum)
        {
            MinimumPhaseProcessor p;
            p.process (v.data());
        }
        return v;
    }

    testsupport::TempFolder temp { "tq5-ir" };
    IrConverter converter;
};
} // namespace

TEST_F (ConverterFixture, LoadTableGivesTheTypeCodeAndNameOfEachSource)
{
    // The length is the full 8192 words a capture dump needs, so the NaN is the only reason left
    // to refuse it.
    std::vector<float> nanSamples = captureSamples (8192);
    nanSamples[100] = std::numeric_limits<float>::quiet_NaN();
    std::vector<juce::uint32> nanWords (2040, bitsOf (0.25f));
    nanWords[7] = bitsOf (std::numeric_limits<float>::quiet_NaN());
    const juce::uint8 shortSyx[] = { 0xF0, 0x00, 0x01, 0x74, 0x11 };
    // A system exclusive id that starts with 00 is three bytes long, so 00 02 74 is another
    // maker's id than the 00 01 74 of its neighbours.
    const juce::uint8 foreignSyx[] = { 0xF0, 0x00, 0x02, 0x74, 0x11, 0x7A, 0x00, 0xF7 };
    // Correct id and a proper F7 end, but a short command and no dump, so it gets the same code 5
    // as damaged data.
    const juce::uint8 commandSyx[] = { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x01, 0x00, 0x00, 0xF7 };
    const auto densiqDump = cabDump (cabBlock ("Room", 0xA0, std::vector<juce::uint32> (2040, 0x12345678)));

    // A folder named like a WAV must be treated as a missing file, not opened by its extension.
    temp.folder.getChildFile ("folder.wav").createDirectory();
    struct Case
    {
        juce::String path;
        int type;
        juce::uint32 code;
        juce::String name;
    };
    const auto in = [this] (const char* n) { return temp.folder.getChildFile (n).getFullPathName(); };
    // The type follows the extension in either case, but only for a path that is an existing file;
    // otherwise it is 4 with code 1. The same WAV bytes load as x.WAV and are refused as x.BWF. A
    // refused item keeps its whole file name, while a good WAV drops the extension and a good .syx
    // takes the name stored in its block.
    const Case cases[] = {
        { "", 4, 1, "" },
        { in ("folder.wav"), 4, 1, "folder.wav" },
        { in ("missing.wav"), 4, 1, "missing.wav" },
        { write ("x.BWF", wavBytes (48000, 1, 100, decayingIr)).getFullPathName(), 4, 2, "x.BWF" },
        { write ("x.WAV", wavBytes (48000, 1, 100, decayingIr)).getFullPathName(), 3, 0, "x" },
        { write ("three.wav", wavBytes (48000, 3, 100, decayingIr)).getFullPathName(), 3, 6, "three.wav" },
        { write ("cut.wav", prefix (wavBytes (48000, 1, 100, decayingIr), 20)).getFullPathName(), 3, 7, "cut.wav" },
        // A `fmt ` chunk that lies about its size hides the data from the reader.
        { write ("fmt14.wav", withFmtSize (wavBytes (48000, 1, 100, decayingIr), 14)).getFullPathName(), 3, 7, "fmt14.wav" },
        { write ("fmt18.wav", withFmtSize (wavBytes (48000, 1, 100, decayingIr), 18)).getFullPathName(), 3, 7, "fmt18.wav" },
        { write ("fmtHuge.wav", withFmtSize (wavBytes (48000, 1, 100, decayingIr), 0x7FFFFFF0)).getFullPathName(), 3, 7,
          "fmtHuge.wav" },
        { write ("noFrames.wav", wavBytes (48000, 1, 0, decayingIr)).getFullPathName(), 3, 7, "noFrames.wav" },
        { write ("nan.wav", wavBytes (48000, 1, 100, [] (int f, int) { return f == 50 ? std::nan ("") : 0.5; }, true))
              .getFullPathName(), 3, 7, "nan.wav" },
        { write ("short.syx", juce::MemoryBlock (shortSyx, sizeof (shortSyx))).getFullPathName(), 1, 5, "short.syx" },
        { write ("foreign.SYX", juce::MemoryBlock (foreignSyx, sizeof (foreignSyx))).getFullPathName(), 1, 5, "foreign.SYX" },
        { write ("command.syx", juce::MemoryBlock (commandSyx, sizeof (commandSyx))).getFullPathName(), 1, 5, "command.syx" },
        { write ("nancab.syx", cabDump (cabBlock ("Nan", 0x80, nanWords))).getFullPathName(), 1, 5, "nancab.syx" },
        { write ("nancapture.syx", sim::buildCaptureDumpImage (nanSamples)).getFullPathName(), 1, 5, "nancapture.syx" },
        { write ("densiq.syx", densiqDump).getFullPathName(), 1, 4, "densiq.syx" },
        { write ("plain.syx", cabDump (cabBlock ("Greenback", 0x80, { bitsOf (0.5f) }))).getFullPathName(), 1, 0, "Greenback" },
    };
    for (const auto& c : cases)
    {
        const auto item = load (c.path);
        const auto what = c.name + " (" + juce::String (c.code) + ")";
        EXPECT_EQ (item.path, c.path) << what;
        EXPECT_EQ (item.fileType, c.type) << what;
        EXPECT_EQ (item.code, c.code) << what;
        // Code 4, the Densiq dump, also counts as not ok, although such an item can still be
        // converted.
        EXPECT_EQ (item.ok, c.code == 0) << what;
        EXPECT_EQ (item.name, c.name) << what;
        EXPECT_EQ (item.sysexRead, c.type == 1) << what;
    }
    // Reads the file that the table above wrote, and expects the dump to be kept unchanged.
    EXPECT_EQ (load (in ("densiq.syx")).rawSysEx, densiqDump);
    EXPECT_EQ (IrConverter::fileTypeOf ("/a/b.Ir"), 2);
    // The dot belongs to the folder, so b has no extension and falls to type 4.
    EXPECT_EQ (IrConverter::fileTypeOf ("/a.syx/b"), 4);
}

TEST_F (ConverterFixture, AStereoWavLoadsWithBothChannelsChosenAndConvertsTheRight)
{
    const auto file = write ("stereo.wav", wavBytes (48000, 2, 3000, decayingIr));
    auto item = load (file.getFullPathName());
    ASSERT_TRUE (item.ok);
    EXPECT_TRUE (item.stereo);
    EXPECT_EQ (item.channelCount, 2);
    EXPECT_EQ (item.channelChoice, 3);

    const auto both = convert (item, 1, 1);
    item.channelChoice = 2;
    // With both channels chosen, value 3, the right channel is converted, hence the same block as
    // for choice 2. The left must differ, or the equality would prove nothing.
    EXPECT_EQ (convert (item, 1, 1), both);
    item.channelChoice = 1;
    EXPECT_NE (convert (item, 1, 1), both);
}

TEST_F (ConverterFixture, WavFilesAreCutAt65536FramesAndResampledTo48k)
{
    struct Case
    {
        int rate, samples;
    };
    // 65536 frames at 96 kHz become 65536 / 2 = 32768. At 44.1 kHz they would become about 71331,
    // which is cut to 65536, and at 48 kHz the count stays.
    for (const Case c : { Case { 96000, 32768 }, Case { 44100, 65536 }, Case { 48000, 65536 } })
    {
        const auto file = write ("dc" + juce::String (c.rate) + ".wav", wavBytes (c.rate, 1, 100000, [] (int, int) { return 0.5; }));
        const auto item = load (file.getFullPathName());
        ASSERT_TRUE (item.ok) << c.rate;
        // sampleCount still reports the whole file, while sourceLength reports the frames left
        // after the cut.
        EXPECT_EQ (item.sampleCount, 100000);
        EXPECT_EQ (item.sourceLength, 65536);
        ASSERT_EQ (item.left.size(), 65536u);
        // At 96 kHz this output lies at input frame 65534, right at the end of the data, and the
        // constant level must not sag there.
        EXPECT_NEAR (item.left[(size_t) c.samples - 1], 0.5, 1e-3) << c.rate;
        // The channel keeps its fixed size, and what the conversion did not fill has to be exactly
        // zero.
        for (size_t i = (size_t) c.samples; i < 65536; ++i)
            ASSERT_EQ (item.left[i], 0.0) << c.rate << " at " << i;
    }
}

TEST_F (ConverterFixture, DownsamplingFiltersOutWhatLiesAboveTheNewNyquistAndKeepsThePassBand)
{
    constexpr double pi = 3.14159265358979323846;
    struct Case
    {
        double frequency;
        int rate;
        double atMostDb, atLeastDb;
    };
    // A 30 kHz tone would fold back to 18 kHz; 96 kHz again after 192 kHz
    // shows the table follows the rate of each file.
    const Case cases[] = {
        { 30000.0, 96000, -60.0, -1000.0 },
        { 1000.0, 96000, 0.05, -0.05 },
        { 30000.0, 192000, -60.0, -1000.0 },
        { 1000.0, 192000, 0.05, -0.05 },
        { 30000.0, 96000, -60.0, -1000.0 },
        { 1000.0, 44100, 0.05, -0.05 },
    };
    for (const auto& c : cases)
    {
        const auto what = juce::String (c.frequency) + " Hz at " + juce::String (c.rate);
        const auto tone = [c] (int f, int) { return std::sin (2.0 * pi * c.frequency * f / c.rate); };
        const auto item = load (write ("tone.wav", wavBytes (c.rate, 1, 65536, tone, true)).getFullPathName());
        ASSERT_TRUE (item.ok) << what;

        // Whole periods of the 1 kHz tone at 48 kHz, away from both ends.
        const int count = c.rate < 48000 ? 65536 : (int) (65536LL * 48000 / c.rate);
        // One period of 1 kHz is 48 samples. For 16384 frames, 14464 remain between the margins,
        // rounded down to 301 x 48 = 14448, so the range ends at 15408.
        const int from = 960, to = from + (count - 2 * from) / 48 * 48;
        double power = 0.0;
        for (int i = from; i < to; ++i)
            power += item.left[(size_t) i] * item.left[(size_t) i];
        // A full-scale sine has a mean square of 0.5, so doubling it puts that sine at 0 dB.
        // Output of nothing but zeros would give minus infinity and fail even the -1000 dB floor.
        const double levelDb = 20.0 * std::log10 (std::sqrt (2.0 * power / (to - from)));
        EXPECT_LE (levelDb, c.atMostDb) << what;
        EXPECT_GE (levelDb, c.atLeastDb) << what;
    }
}

TEST_F (ConverterFixture, EachFormatHasItsSizeTagAndLayout)
{
    const auto item = load (monoWav ("ir.wav").getFullPathName());
    ASSERT_TRUE (item.ok);
    struct Case
    {
        int format;
        size_t bytes;
        juce::uint8 tag;
    };
    // 8192 bytes are 2048 words, 8 of header and 2040 of samples. The 262144 bytes of format 3 are
    // 65536 words.
    for (const Case c : { Case { 1, 8192, 0x80 }, Case { 2, 8192, 0xA0 }, Case { 3, 262144, 0xB0 } })
    {
        const auto block = convert (item, 3, c.format);
        EXPECT_EQ (block.getSize(), c.bytes) << c.format;
        EXPECT_EQ (byteAt (block, 31), c.tag) << c.format;
        EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (block.getData()), 31), juce::String ("ir").paddedRight (' ', 31));
    }

    // The Densiq block, unscrambled, holds the two-resolution layout.
    auto densiqBlock = convert (item, 3, 2);
    unscrambleDensiqData (static_cast<juce::uint8*> (densiqBlock.getData()));
    auto layout = processedWav (item, item.left, true);
    DensiqConverter densiq;
    // Densiq adds a second fade over the first 8192 samples, after minimum phase, and then
    // rewrites the samples in place. The order has to match the converter's, because the
    // comparison below is exact.
    MinimumPhaseProcessor::applyEndFade (densiq.getFadeTable(), layout.data(), 8192);
    densiq.convert (layout.data());
    for (int k = 0; k < 2040; ++k)
        ASSERT_EQ (floatAt (densiqBlock, 8 + (size_t) k), (float) layout[(size_t) k]) << k;

    // Minimum phase never applies to the Plenix format.
    EXPECT_EQ (convert (item, 3, 3), convert (item, 1, 3));
    // The mode does change a standard block, so the equality above says something about format 3
    // and not about the test signal.
    EXPECT_NE (convert (item, 3, 1), convert (item, 1, 1));
}

// Sends a block through a dump and back, so the writer and the reader must agree on the word
// layout.
TEST_F (ConverterFixture, AStandardBlockReadsBackAsItsProcessedSamples)
{
    const auto item = load (monoWav ("round.wav", 44100).getFullPathName());
    const auto block = convert (item, 3, 1);
    const auto processed = processedWav (item, item.left, true);

    IrFileItem back;
    converter.loadCabSysEx (cabDump (block), back);
    ASSERT_TRUE (back.ok);
    EXPECT_EQ (back.name, "round");
    EXPECT_EQ (back.sourceLength, 2040);
    ASSERT_EQ (back.left.size(), 2048u);
    // A block stores 32-bit floats, so the expected double is rounded to float before it is
    // compared.
    for (size_t k = 0; k < 2040; ++k)
        ASSERT_EQ (back.left[k], (double) (float) processed[k]) << k;
    // The loaded channel has 2048 entries, and the 8 beyond the block's 2040 samples stay zero.
    for (size_t k = 2040; k < 2048; ++k)
        EXPECT_EQ (back.left[k], 0.0);

    // Without bit 7 in the tag the words are fixed point.
    IrFileItem fixed;
    // Words are signed and divided by 2^31: 0x40000000 gives 0.5, 0x80000000 gives -1.0, and
    // 0xFFFFFFFF is -1, the smallest negative step.
    converter.loadCabSysEx (cabDump (cabBlock ("Fixed", 0x00, { 0x40000000u, 0x80000000u, 0xFFFFFFFFu })), fixed);
    ASSERT_TRUE (fixed.ok);
    EXPECT_EQ (fixed.left[0], 0.5);
    EXPECT_EQ (fixed.left[1], -1.0);
    EXPECT_EQ (fixed.left[2], -1.0 / 2147483648.0);
}

TEST_F (ConverterFixture, ADensiqCabinetPassesThroughByteForByte)
{
    const auto image = cabDump (cabBlock ("Densiq Room", 0xA0, std::vector<juce::uint32> (2040, 0xA5A5F00Du)));
    juce::MemoryBlock decoded;
    ASSERT_TRUE (decodeBulkDump (image, decoded));
    const auto item = load (write ("room.syx", image).getFullPathName());
    ASSERT_EQ (item.code, 4u);
    // Neither the requested format nor minimum phase may alter a block that is already scrambled,
    // so each format returns the decoded dump.
    for (const int format : { 1, 2, 3 })
    {
        juce::MemoryBlock out;
        ASSERT_TRUE (converter.convertItem (&item, 3, format, out));
        EXPECT_EQ (out, decoded) << format;
    }
}

TEST_F (ConverterFixture, NamesArePaddedCutAndStoredAsLowBytes)
{
    struct Case
    {
        juce::String name;
        juce::String stored;
    };
    // Each stored name has 31 characters: EMPTY plus 26 spaces, the first 31 of 40 letters, and a
    // letter of code 0x0141 reduced to its low byte 0x41, which is A.
    const Case cases[] = {
        { "", "EMPTY" + juce::String::repeatedString (" ", 26) },
        { juce::String::repeatedString ("abcd", 10), juce::String::repeatedString ("abcd", 10).substring (0, 31) },
        { juce::String::charToString (0x0141) + "odz", "Aodz" + juce::String::repeatedString (" ", 27) },
    };
    for (const auto& c : cases)
    {
        IrFileItem item;
        // An item built by hand converts with just the ok flag, a name and samples; two samples
        // are enough.
        item.ok = true;
        item.name = c.name;
        item.left = { 0.5, 0.25 };
        const auto block = convert (item, 1, 1);
        EXPECT_EQ (juce::String (static_cast<const char*> (block.getData()), 31), c.stored);
    }
    // Padding goes to 32 characters, or 64 when the second argument is 1, but an empty name stays
    // empty.
    EXPECT_EQ (IrConverter::padCabName ("", 0), "");
    EXPECT_EQ (IrConverter::padCabName ("ab", 0).length(), 32);
    EXPECT_EQ (IrConverter::padCabName ("ab", 1).length(), 64);
    juce::MemoryBlock out;
    EXPECT_FALSE (IrConverter::buildCabDataBlock ({}, 0x80, "x", 2048, out));
}

TEST_F (ConverterFixture, CaptureDumpsNeedExactly8192Words)
{
    const auto samples = captureSamples (8192);
    IrFileItem item;
    converter.loadCabSysEx (sim::buildCaptureDumpImage (samples), item);
    ASSERT_TRUE (item.ok);
    EXPECT_TRUE (item.capture);
    // A capture dump yields no name, which is why the converted block below is called EMPTY.
    EXPECT_EQ (item.name, "");
    // The length is limited to the 2040 samples a standard block holds, though all 8192 are kept
    // in the channel.
    EXPECT_EQ (item.sourceLength, 2040);
    ASSERT_EQ (item.left.size(), 8192u);
    for (size_t i = 0; i < 8192; ++i)
        ASSERT_EQ (item.left[i], (double) samples[i]) << i;
    const auto block = convert (item, 3, 1);
    EXPECT_EQ (juce::String (static_cast<const char*> (block.getData()), 5), "EMPTY");

    struct Case
    {
        const char* what;
        juce::MemoryBlock image;
    };
    // Both the announced count and the words that follow must be 8192; each row breaks at least
    // one of them.
    const Case refused[] = {
        { "8,191 words", sim::buildCaptureDumpImage (captureSamples (8191)) },
        { "8,191 words announced as 8,192", sim::buildCaptureDumpImage (captureSamples (8191), 8192) },
        { "a header count of 100", sim::buildCaptureDumpImage (samples, 100) },
        { "8,193 words", sim::buildCaptureDumpImage (captureSamples (8193), 8192) },
    };
    for (const auto& c : refused)
    {
        IrFileItem bad;
        converter.loadCabSysEx (c.image, bad);
        EXPECT_FALSE (bad.ok) << c.what;
        EXPECT_EQ (bad.code, 5u) << c.what;
    }
    // A broken checksum anywhere refuses the dump.
    auto broken = sim::buildCaptureDumpImage (samples);
    // Flipping the lowest bit leaves the byte within the 7 bits allowed for system exclusive data,
    // so it still looks like valid data.
    static_cast<juce::uint8*> (broken.getData())[40] ^= 0x01;
    juce::MemoryBlock words;
    EXPECT_FALSE (IrConverter::decodeCaptureDump (broken, words));
}

TEST_F (ConverterFixture, ASilentChannelIsRefusedAndLeavesTheOutputAlone)
{
    const auto file = write ("left-only.wav", wavBytes (48000, 2, 3000, [] (int f, int c) { return c == 0 ? decayingIr (f, 0) : 0.0; }));
    auto item = load (file.getFullPathName());
    ASSERT_TRUE (item.ok);
    // Only the choice changes. The load succeeded because the left channel sounds, so silence has
    // to be noticed during conversion.
    item.channelChoice = 2;
    for (const int format : { 1, 2, 3 })
        for (const int mode : { 1, 2, 3 })
        {
            juce::MemoryBlock out;
            EXPECT_FALSE (converter.convertItem (&item, mode, format, out)) << format << "/" << mode;
            EXPECT_EQ (out.getSize(), 0u);
        }
    item.channelChoice = 1;
    // The same item converts once the left channel is chosen, so the refusals above came from the
    // channel and not from the file.
    convert (item, 3, 2);

    const auto silent = load (write ("silent.wav", wavBytes (48000, 1, 3000, [] (int, int) { return 0.0; })).getFullPathName());
    juce::MemoryBlock out;
    EXPECT_FALSE (converter.convertItem (&silent, 3, 2, out));
    EXPECT_FALSE (converter.convertItem (nullptr, 3, 2, out));
}

TEST_F (ConverterFixture, OurCaptureFileReadsBackAndAnythingElseIsRefused)
{
    const auto samples = captureSamples (3000);
    // The two-byte letter shows that the name is stored and read as UTF-8.
    const juce::String captured (juce::CharPointer_UTF8 ("Studio Capt\xc3\xbcre"));
    const auto good = captureFileBytes (captured, samples, 1, 3000);
    std::vector<double> left;
    int length = 0;
    bool processed = false;
    juce::String name;
    ASSERT_TRUE (IrConverter::readCaptureFile (good, left, length, processed, name));
    EXPECT_EQ (name, captured);
    EXPECT_EQ (length, 3000);
    EXPECT_TRUE (processed);
    ASSERT_EQ (left.size(), 3000u);
    EXPECT_EQ (left[7], (double) samples[7]);

    auto nan = samples;
    // Despite its name, the vector gets an infinity, which must be refused just like a NaN.
    nan[5] = std::numeric_limits<float>::infinity();
    auto tooLong = good;
    tooLong.append ("x", 1);
    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
    };
    // A capture file needs 1 to 65536 samples, and its size must match the count exactly, with
    // neither missing nor extra bytes.
    const Case refused[] = {
        { "71 bytes", prefix (good, 71) },
        { "n = 0", captureFileBytes ("a", {}, 0, 0) },
        { "n = 65,537", captureFileBytes ("a", std::vector<float> (65537, 0.1f), 0, 65537) },
        { "one byte too many", tooLong },
        { "one sample short", prefix (good, good.getSize() - 4) },
        { "a non-finite sample", captureFileBytes ("a", nan, 0, 3000) },
    };
    for (const auto& c : refused)
        EXPECT_FALSE (IrConverter::readCaptureFile (c.bytes, left, length, processed, name)) << c.what;

    // Through the loader: a processed capture converts without minimum phase.
    const auto item = load (write ("studio.IR", good).getFullPathName());
    ASSERT_TRUE (item.ok);
    EXPECT_TRUE (item.fromFile);
    EXPECT_TRUE (item.sysexRead);
    // The capture was written with its processed flag set, so mode 3 must give the same block as
    // mode 1.
    EXPECT_EQ (convert (item, 3, 1), convert (item, 1, 1));
    const auto refusedFile = load (write ("bad.ir", prefix (good, 71)).getFullPathName());
    EXPECT_FALSE (refusedFile.ok);
    EXPECT_EQ (refusedFile.code, 5u);
    EXPECT_EQ (refusedFile.name, "bad.ir");
}

TEST_F (ConverterFixture, AWavLoadedOnItsOwnConvertsAsTheLoadersDoes)
{
    // The memory manager reads its browser's files with loadWavFile alone.
    const auto path = monoWav ("alone.wav", 44100).getFullPathName();
    // A rate of 44.1 kHz makes both ways of loading go through the resampler too.
    const auto loaded = load (path);
    IrFileItem alone;
    converter.loadWavFile (path, alone);
    ASSERT_TRUE (alone.ok);
    EXPECT_EQ (alone.fileType, 3);
    EXPECT_EQ (alone.name, "alone");
    for (const int format : { 1, 2, 3 })
        EXPECT_EQ (convert (alone, 3, format), convert (loaded, 3, format)) << format;
}

TEST (CaptureFileWriter, WhatItWritesReadsBackToTheSameSamplesAndName)
{
    const juce::String umlauts (juce::CharPointer_UTF8 ("\xc3\xbc\xc3\xbc\xc3\xbc\xc3\xbc\xc3\xbc\xc3\xbc\xc3\xbc\xc3\xbc"));
    struct Case
    {
        juce::String name, expected;
        int count;
        bool processed;
    };
    const juce::String long70 = juce::String::repeatedString ("a", 70);
    // 31 two-byte characters and one more would make 64 bytes with one "x" in front.
    const juce::String wide = "x" + juce::String::repeatedString (umlauts, 4);
    // Names are cut at 63 bytes of UTF-8, between whole characters. The wide name has 1 + 32 x 2 =
    // 65 bytes; x and 31 umlauts take 1 + 62 = 63, which leaves 32 characters.
    const Case cases[] = {
        { "Mic A", "Mic A", 8192, true },
        { "", "", 1, false },
        { long70, long70.substring (0, 63), 65536, true },
        { wide, wide.substring (0, 32), 2040, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<double> samples ((size_t) c.count);
        for (int i = 0; i < c.count; ++i)
            samples[(size_t) i] = std::exp (-i / 300.0) * (i % 2 == 0 ? 0.75 : -0.5);
        juce::MemoryBlock bytes;
        ASSERT_TRUE (IrConverter::writeCaptureFile (samples, c.name, c.processed, bytes));
        std::vector<double> left;
        int length = 0;
        // Starts as the opposite of the expected flag, so a reader that never sets it is caught.
        bool processed = ! c.processed;
        juce::String name;
        ASSERT_TRUE (IrConverter::readCaptureFile (bytes, left, length, processed, name));
        EXPECT_EQ (name, c.expected);
        EXPECT_EQ (length, c.count);
        EXPECT_EQ (processed, c.processed);
        ASSERT_EQ (left.size(), samples.size());
        for (size_t i = 0; i < samples.size(); ++i)
            ASSERT_EQ (left[i], (double) (float) samples[i]) << i;
    }

    // No samples, one more than the maximum, a NaN, and 1.0e39, which is finite as a double but
    // beyond the float range of about 3.4e38.
    const std::vector<std::vector<double>> refused = {
        {}, std::vector<double> (65537, 0.1), { 0.5, std::nan (""), 0.1 }, { 0.5, 1.0e39 },
    };
    for (const auto& samples : refused)
    {
        // Unlike a refused browser item, a refused write must empty the buffer, and the one byte
        // put in beforehand makes that visible.
        juce::MemoryBlock bytes ("x", 1);
        EXPECT_FALSE (IrConverter::writeCaptureFile (samples, "a", false, bytes)) << samples.size();
        EXPECT_EQ (bytes.getSize(), 0u);
    }
}
