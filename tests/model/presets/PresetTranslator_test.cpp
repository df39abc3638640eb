/*
 * Takes preset images along two paths: into a run of SysEx messages and back, and from one kind of
 * image to another. translate fills the output that buildSysExMessages then sends, so a run is
 * built after a translation, if only to the same kind; loadFromSysEx puts what it reads into the
 * held image instead. Damaged runs and unfit images are judged by the pair of error code and error
 * stage. The other tests compare names, empty images and the check word with fixed values.
 */
#include "device/link/framing/SysExFileScanner.h"
#include "device/link/framing/SysExMessage.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/presets/HuffmanCodec.h"
#include "model/presets/PresetImage.h"
#include "model/presets/PresetTranslatorTrev.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace
{
juce::MemoryBlock model17Image()
{
    return buildTrevPresetImage (17, "Clean Lead",
                                 { { ID_DISTORT1, 0, 0, { 3, 1, 4, 1, 5 } }, { ID_CAB1, 1, 0, {} }, { ID_REVERB1, 2, 1, { 9 } } });
}

std::vector<juce::MemoryBlock> messagesOf (const juce::MemoryBlock& run, int model)
{
    SysExFileScanner scanner;
    scanner.init (run.getData(), run.getSize(), model);
    std::vector<juce::MemoryBlock> messages;
    juce::MemoryBlock m;
    // The block is emptied before each call, and the comma expression lets the scanner's result
    // end the loop.
    while ((m.reset(), scanner.next (m)))
        messages.push_back (m);
    return messages;
}

juce::MemoryBlock join (const std::vector<juce::MemoryBlock>& messages)
{
    juce::MemoryBlock run;
    for (const auto& m : messages)
        run.append (m.getData(), m.getSize());
    return run;
}

// The checksum is the last byte but one, ahead of the closing 0xF7, and covers the bytes before
// it. An altered message needs this to get past the message check and reach the later ones.
void fixChecksum (juce::MemoryBlock& message)
{
    auto* p = static_cast<juce::uint8*> (message.getData());
    const int n = (int) message.getSize();
    p[n - 2] = sysExChecksum (p, n - 2);
}

// A run of messages for the image as the given kind (via a translator's output).
juce::MemoryBlock runOf (const juce::MemoryBlock& image, int kind)
{
    PresetTranslator t;
    t.setImage (image, kind);
    // From kind 16 up the result of this translator is ignored, because the run is then built by
    // the PresetTranslatorTrev below.
    EXPECT_TRUE (t.translate (kind) || kind >= 16);
    if (kind >= 16)
    {
        PresetTranslatorTrev trev (testsupport::outputFolder());
        trev.setImage (image, kind);
        EXPECT_TRUE (trev.translate (kind));
        juce::MemoryBlock run;
        // Set before the run is built, since the two words travel in it and are read back after
        // loading.
        trev.setHeaderWords (1, 2);
        EXPECT_TRUE (trev.buildSysExMessages (run));
        return run;
    }
    juce::MemoryBlock run;
    EXPECT_TRUE (t.buildSysExMessages (run));
    return run;
}

// The format is at byte 0, a count at byte 2 that stays 0 here (nothing compressed), and the name
// at bytes 4 to 67 as 32 words of one character each. Slots past the name hold 0xFF, so a name of
// one letter leaves 31 fillers.
juce::MemoryBlock oldImage (int bytes, juce::uint16 format, const char* name)
{
    juce::MemoryBlock image ((size_t) bytes, true);
    auto* p = static_cast<juce::uint8*> (image.getData());
    writeImageWord (p, 0, format);
    const auto length = std::strlen (name);
    for (size_t i = 0; i < 32; ++i)
        writeImageWord (p, 4 + 2 * (int) i, i < length ? (juce::uint16) name[i] : 0xFF);
    return image;
}
} // namespace

TEST (PresetTranslator, Model17ImageTravelsAsTenMessagesAndBackByteExact)
{
    const auto image = model17Image();
    ASSERT_EQ (image.getSize(), 16384u);
    ASSERT_TRUE (isPresetImageCheckValid (static_cast<const juce::uint8*> (image.getData()), image.getSize()));

    const auto run = runOf (image, 17);
    const auto messages = messagesOf (run, 17);
    ASSERT_EQ (messages.size(), 10u);   // start, 8 x 1,024 words, end
    EXPECT_EQ (static_cast<const juce::uint8*> (messages.front().getData())[5], OP_PRESET_HEADER);
    EXPECT_EQ (static_cast<const juce::uint8*> (messages.back().getData())[5], OP_PRESET_END);

    PresetTranslatorTrev back (testsupport::outputFolder());
    ASSERT_TRUE (back.loadFromSysEx (run, 17));
    EXPECT_EQ (back.getImage(), image);
    EXPECT_EQ (back.getHeaderWordA(), 1);
    EXPECT_EQ (back.getHeaderWordB(), 2);
    EXPECT_EQ (back.getWordCount(), 8192);
    EXPECT_EQ (back.getPresetName(), "Clean Lead");
    EXPECT_TRUE (isPresetImageCheckValid (static_cast<const juce::uint8*> (back.getImage().getData()), back.getImage().getSize()));
}

TEST (PresetTranslator, Kind8ImageTravelsAsSixtySixMessages)
{
    PresetTranslator t;
    ASSERT_TRUE (t.makeEmptyImage (8));
    // Translating to the same kind copies the empty image to the output, which is what gets sent.
    // Its 8,192 bytes are 4,096 words, or 64 messages of 64.
    ASSERT_TRUE (t.translate (8));
    juce::MemoryBlock run;
    ASSERT_TRUE (t.buildSysExMessages (run));
    EXPECT_EQ (messagesOf (run, 8).size(), 66u);   // start, 64 x 64 words, end

    PresetTranslator back;
    ASSERT_TRUE (back.loadFromSysEx (run, 8));
    EXPECT_EQ (back.getImage(), t.getImage());
}

TEST (PresetTranslator, BrokenRunsFailWithTheirErrorPair)
{
    const auto messages = messagesOf (runOf (model17Image(), 17), 17);
    ASSERT_EQ (messages.size(), 10u);

    struct Case
    {
        const char* name;
        std::function<juce::MemoryBlock()> run;
        int kind, code, stage;
    };
    const Case cases[] = {
        { "flipped data byte", [&]
          {
              auto m = messages;
              // Message 3 is the third data message, as 0 is the start. Flipping the lowest bit
              // keeps the byte a valid 7-bit SysEx value, so it is the message checksum that
              // fails: code 3 at stage 0.
              static_cast<juce::uint8*> (m[3].getData())[100] ^= 0x01;
              return join (m);
          }, 17, 3, 0 },
        { "flipped value, message checksum fixed", [&]
          {
              auto m = messages;
              static_cast<juce::uint8*> (m[3].getData())[100] ^= 0x01;
              // With its checksum put right the message is accepted, and the changed value is
              // noticed only by the check over the whole run: code 3 again, now at stage 4.
              fixChecksum (m[3]);
              return join (m);
          }, 17, 3, 4 },
        { "second start", [&]
          {
              auto m = messages;
              m.insert (m.begin() + 1, messages[0]);
              return join (m);
          }, 17, 2, 1 },
        { "second end", [&]
          {
              auto m = messages;
              m.push_back (messages.back());
              return join (m);
          }, 17, 2, 3 },
        { "data missing", [&]
          {
              auto m = messages;
              // The missing 1,024 words are reported as code 6, not as the failed check of code 3.
              m.erase (m.begin() + 4);
              return join (m);
          }, 17, 6, 4 },
        { "foreign function", [&]
          {
              auto m = messages;
              static_cast<juce::uint8*> (m[2].getData())[5] = 0x7B;
              fixChecksum (m[2]);
              return join (m);
          }, 17, 2, 0 },
        { "no end and no data", [&] { return join ({ messages[0] }); }, 17, 4, 0 },
        { "no bytes", [] { return juce::MemoryBlock(); }, 17, 1, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PresetTranslator t;
        EXPECT_FALSE (t.loadFromSysEx (c.run(), c.kind));
        EXPECT_EQ (t.getErrorCode(), c.code);
        EXPECT_EQ (t.getErrorStage(), c.stage);
    }

    // A run without its end message is unchecked and may be cut short.
    auto noEnd = messages;
    noEnd.pop_back();
    PresetTranslator t;
    EXPECT_FALSE (t.loadFromSysEx (join (noEnd), 17));
    EXPECT_EQ (t.getErrorCode(), 6);
    EXPECT_EQ (t.getErrorStage(), 4);
}

TEST (PresetTranslator, NoCutOfADumpLoadsOrGivesAName)
{
    const auto run = runOf (model17Image(), 17);
    const auto* bytes = static_cast<const juce::uint8*> (run.getData());
    int loaded = 0, named = 0;
    // Tries each proper prefix, from one byte to one byte short of the whole. A failed load has to
    // leave the name at EMPTY too, so that part of a cut dump does not show up as a preset.
    for (size_t cut = 1; cut < run.getSize(); ++cut)
    {
        PresetTranslator t;
        if (t.loadFromSysEx (bytes, cut, 17))
            ++loaded;
        if (t.getPresetName() != "EMPTY")
            ++named;
    }
    EXPECT_EQ (loaded, 0);
    EXPECT_EQ (named, 0);

    PresetTranslator whole;
    EXPECT_TRUE (whole.loadFromSysEx (run, 17));
    EXPECT_EQ (whole.getPresetName(), "Clean Lead");
}

TEST (PresetTranslator, Names)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock image;
        int kind;
        juce::String expected;
    };
    juce::MemoryBlock noMarker (16384, true);
    auto latin1 = buildTrevPresetImage (17, "Caf", {});
    // The name starts at byte 8 with one byte a character, so offset 3 is the place right after
    // Caf. 0xE9 on its own has to be read as Latin-1, where it is an e with an acute accent.
    static_cast<juce::uint8*> (latin1.getData())[8 + 3] = 0xE9;   // not UTF-8
    // Three outcomes are kept apart: a name with the blanks around it removed, an empty string
    // when the field holds blanks alone, and EMPTY when there is no name to read, be it for a
    // missing marker, a field of fillers or an image too short for the field.
    const Case cases[] = {
        { "newer image", model17Image(), 17, "Clean Lead" },
        { "newer image without marker", noMarker, 17, "EMPTY" },
        { "newer image, one byte a character", latin1, 17, juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9")) },
        { "old image", oldImage (4096, 523, "  Crunchy  "), 3, "Crunchy" },
        { "old image of blanks", oldImage (4096, 523, "        "), 3, "" },
        { "old image without characters", oldImage (4096, 523, ""), 3, "EMPTY" },
        { "too short", juce::MemoryBlock (20, true), 3, "EMPTY" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PresetTranslator t;
        t.setImage (c.image, c.kind);
        EXPECT_EQ (t.getPresetName(), c.expected);
    }
}

TEST (PresetTranslator, EmptyImages)
{
    struct Case
    {
        int kind;
        bool ok;
        int resultKind;
        size_t bytes;
        juce::uint16 word0;
    };
    // Kinds 6 and 7 come out as kind 3, so the kind has to be read back after the call. The first
    // word depends on it: 523 for 3, 256 for 5 and 10, and 0xFFFF for 8 and the newer ones.
    const Case cases[] = {
        { 3, true, 3, 4096, 523 },  { 6, true, 3, 4096, 523 },  { 7, true, 3, 4096, 523 },
        { 5, true, 5, 4096, 256 },  { 10, true, 10, 4096, 256 }, { 8, true, 8, 8192, 0xFFFF },
        { 17, true, 17, 16384, 0xFFFF }, { 16, true, 16, 32768, 0xFFFF }, { 21, true, 21, 8192, 0xFFFF },
        { 4, false, 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        PresetTranslatorTrev t (testsupport::outputFolder());
        EXPECT_EQ (t.makeEmptyImage (c.kind), c.ok);
        if (! c.ok)
        {
            EXPECT_EQ (t.getErrorCode(), 4);
            EXPECT_EQ (t.getErrorStage(), 0);
            continue;
        }
        EXPECT_EQ (t.getImageKind(), c.resultKind);
        ASSERT_EQ (t.getImage().getSize(), c.bytes);
        EXPECT_EQ (readImageWord (static_cast<const juce::uint8*> (t.getImage().getData()), 0), c.word0);
        if (c.kind < 16 && c.kind != 8)
        {
            EXPECT_EQ (t.getPresetName(), "");   // a name of 32 blanks
        }
    }
}

TEST (PresetTranslator, OldKindsExpandAndContract)
{
    // c = 0: the image itself, bytes 2048-4095 repeated at 4096-6143, zero after.
    auto plain = oldImage (4096, 523, "Plain");
    // Starting at byte 68 leaves the head alone; a nonzero count at byte 2 would send the image
    // down the decoding path instead.
    for (int i = 68; i < 4096; ++i)
        static_cast<juce::uint8*> (plain.getData())[i] = (juce::uint8) (i * 31);
    PresetTranslator t;
    t.setImage (plain, 3);
    ASSERT_TRUE (t.translate (6));
    EXPECT_EQ (t.getOutputKind(), 6);
    const auto* out = static_cast<const juce::uint8*> (t.getOutput().getData());
    ASSERT_EQ (t.getOutput().getSize(), 8192u);
    EXPECT_EQ (std::memcmp (out, plain.getData(), 4096), 0);
    EXPECT_EQ (std::memcmp (out + 4096, static_cast<const char*> (plain.getData()) + 2048, 2048), 0);
    for (int i = 6144; i < 8192; ++i)
        ASSERT_EQ (out[i], 0);

    // Back to kind 3: bytes 0-2047 and 4096-6143 of the expanded form.
    PresetTranslator c;
    c.setImage (t.getOutput(), 6);
    ASSERT_TRUE (c.translate (3));
    EXPECT_EQ (c.getOutput(), plain);

    // c != 0: bytes 0-67, then the 8,124 decoded symbols, then 2048-4095 at 4096.
    std::vector<juce::uint8> data (8124);
    // Runs of 64 equal bytes with five values (index 130 gives 130 / 64 = 2) compress well enough
    // to fit the 4,026 bytes allowed below.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = (juce::uint8) ((i / 64) % 5);
    auto packed = oldImage (4096, 523, "Packed");
    auto* p = static_cast<juce::uint8*> (packed.getData());
    const auto coded = huffmanEncode (data.data(), p + 68, (juce::uint32) data.size(), 4096 - 68 - 2);
    ASSERT_GT (coded, 0);
    ASSERT_LT (coded, 4028);
    writeImageWord (p, 2, (juce::uint16) coded);
    PresetTranslator e;
    e.setImage (packed, 3);
    ASSERT_TRUE (e.translate (7));
    const auto* x = static_cast<const juce::uint8*> (e.getOutput().getData());
    EXPECT_EQ (std::memcmp (x, p, 68), 0);
    EXPECT_EQ (std::memcmp (x + 68, data.data(), 4096 - 68), 0);
    // The raw bytes win over decoded ones: symbols 4,028 to 6,075 would land at 4096 to 6143 and
    // are replaced by this copy. Symbol 6,076 is the next to show, at byte 6144.
    EXPECT_EQ (std::memcmp (x + 4096, p + 2048, 2048), 0);
    EXPECT_EQ (std::memcmp (x + 6144, data.data() + 6144 - 68, 8192 - 6144), 0);
}

TEST (PresetTranslator, ConversionFailures)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock image;
        int kind, target;
        bool ok;
        int code, stage;
    };
    auto tooLong = oldImage (4096, 523, "x");
    // 4,028 is 4,096 - 68, the whole space after the head, and a count this large is refused.
    writeImageWord (static_cast<juce::uint8*> (tooLong.getData()), 2, 4028);
    auto garbage = oldImage (4096, 523, "x");
    writeImageWord (static_cast<juce::uint8*> (garbage.getData()), 2, 3);   // a tree cut short

    // setImage takes an image of the wrong size; translate is what refuses it. Going from 10 to 5
    // counts as the same kind and is a plain copy, while 5 to 3 has no conversion and gives code
    // 4. An unknown target fails with the error pair still at 0, so the return value has to be
    // tested as well.
    const Case cases[] = {
        { "compressed count of 4,028", tooLong, 3, 6, false, 8, 4 },
        { "unreadable compressed data", garbage, 3, 6, false, 8, 4 },
        { "kind 3 of the wrong size", juce::MemoryBlock (4000, true), 3, 7, false, 7, 4 },
        { "kind 6 of the wrong size", juce::MemoryBlock (4096, true), 6, 3, false, 7, 4 },
        { "unconvertible kind", juce::MemoryBlock (4096, true), 5, 3, false, 4, 4 },
        { "unknown target", juce::MemoryBlock (4096, true), 3, 42, false, 0, 0 },
        { "same kind", juce::MemoryBlock (4096, true), 10, 5, true, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PresetTranslator t;
        t.setImage (c.image, c.kind);
        EXPECT_EQ (t.translate (c.target), c.ok);
        EXPECT_EQ (t.getErrorCode(), c.code);
        EXPECT_EQ (t.getErrorStage(), c.stage);
    }
}

TEST (PresetImage, CheckWordIsCrc16OfTheImageWithItsOwnSlotAsZero)
{
    // Data version 327, the marker as initial value, a check slot that does not count.
    juce::uint8 image[] = { 0x47, 0x01, 0x55, 0xAA, 0x12, 0x34, 0x00, 0x00, 'A', 'B' };
    // The slot bytes 0x12 and 0x34 count as zero, so the result is the same before and after
    // sealing; otherwise writing the check word would make it wrong. It is stored low byte first,
    // 0x30 and then 0x54.
    EXPECT_EQ (presetImageCheck (image, sizeof (image)), 0x5430);
    EXPECT_FALSE (isPresetImageCheckValid (image, sizeof (image)));
    sealPresetImage (image, sizeof (image));
    EXPECT_EQ (image[4], 0x30);
    EXPECT_EQ (image[5], 0x54);
    EXPECT_TRUE (isPresetImageCheckValid (image, sizeof (image)));
    EXPECT_EQ (presetImageCheck (image, 5), 0);   // too short to hold a check word
}
