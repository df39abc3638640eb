/*
 * Builds SysEx images in memory from short opcode lists and checks what kind of file the
 * classifier takes each for, what text describes it, and how a bundle is taken apart. A bundle is
 * tested by two routes over the same messages: as replies to a request through splitBundleReplies,
 * and as one file image through decodeBundleFile. Both have to give one dump for the preset and
 * one for each cabinet. Refused inputs are mostly valid messages in the wrong number or company,
 * so the tests show which combinations count and not just which bytes parse.
 */
#include "BulkTestSupport.h"

#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/CabDumpImage.h"
#include "device/link/messages/SyxFileType.h"

#include <gtest/gtest.h>

using namespace bulktest;

namespace
{
// The argument order is opcode then model, the reverse of frame. Both are juce::uint8, so swapped
// arguments compile without a complaint. The default payload is three zero bytes, enough where
// only the opcode matters.
juce::MidiMessage op (juce::uint8 opcode, juce::uint8 model = 17, Bytes payload = { 0x00, 0x00, 0x00 })
{
    return frame (model, opcode, payload);
}

/** An image from a list of opcodes, each a small message for the model. */
juce::MemoryBlock imageOfOps (std::initializer_list<juce::uint8> opcodes, juce::uint8 model = 17)
{
    std::vector<juce::MidiMessage> messages;
    for (auto o : opcodes)
        messages.push_back (op (o, model));
    return imageOf (messages);
}

// Short names let a table row read as a message sequence: { PH, PD, PD, PE } is a preset header,
// two data messages and the end.
constexpr juce::uint8 B = OP_BUNDLE_HEADER, PH = OP_PRESET_HEADER, PD = OP_PRESET_DATA, PE = OP_PRESET_END,
                      CH = OP_CAB_HEADER, CD = OP_CAB_DATA, CE = OP_CAB_END, BH = OP_BANKED_CAB_HEADER,
                      BE = OP_BANKED_CAB_END, NH = OP_NAM_HEADER, ND = OP_NAM_DATA, NE = OP_NAM_END,
                      FH = OP_FIRMWARE_HEADER, FE = OP_FIRMWARE_END, DC = OP_DYNAMIC_CAB;
} // namespace

TEST (SyxFileType, ClassifiesByTheKindsOfItsMessages)
{
    struct Case { const char* what; juce::MemoryBlock image; SyxFileType expected; };
    // Neighbouring rows differ in one respect to fix a boundary. One bundle header with one preset
    // is a bundle, one header with two presets is a preset bank, and two headers with a preset
    // each are a bundle bank. The first payload byte of a preset header also matters for some
    // models: 6 makes a system file for model 7 but leaves a plain preset for model 17. The
    // five-byte row stops just before the opcode, which is the sixth byte of a frame.
    const Case cases[] = {
        { "single preset", imageOfOps ({ PH, PD, PD, PE }), SYX_PRESET },
        { "preset header and end only", imageOfOps ({ PH, PE }), SYX_PRESET },
        { "bundle", imageOfOps ({ B, PH, PD, PE }), SYX_PRESET_BUNDLE },
        { "bundle with its cabinets", imageOfOps ({ B, PH, PE, CH, CD, CE }), SYX_PRESET_BUNDLE },
        { "bundle bank", imageOfOps ({ B, PH, PE, B, PH, PE }), SYX_PRESET_BUNDLE_BANK },
        { "preset bank", imageOfOps ({ PH, PD, PE, PH, PD, PE, PH, PE }), SYX_PRESET_BANK },
        { "preset bank after one bundle header", imageOfOps ({ B, PH, PE, PH, PE }), SYX_PRESET_BANK },
        { "cabinet", imageOfOps ({ CH, CD, CD, CE }), SYX_CAB },
        { "banked cabinet", imageOfOps ({ BH, OP_BANKED_CAB_DATA, BE }), SYX_CAB },
        { "cabinet bank", imageOfOps ({ CH, CD, CE, CH, CD, CE, BH, BE }), SYX_CAB_BANK },
        { "three cab headers, two ends", imageOfOps ({ CH, CE, CH, CE, CH }), SYX_UNKNOWN },
        { "preset with cabinet messages", imageOfOps ({ PH, PE, CH, CE }), SYX_UNKNOWN },
        { "preset header without end", imageOfOps ({ PH, PD }), SYX_UNKNOWN },
        { "firmware", imageOfOps ({ FH, 0x7E, 0x7E, FE }), SYX_FIRMWARE },
        { "NAM model", imageOfOps ({ NH, ND, ND, NE }), SYX_NAM_MODEL },
        { "NAM bank", imageOfOps ({ NH, ND, NE, NH, ND, NE }), SYX_NAM_MODEL_BANK },
        { "NAM model with firmware messages", imageOfOps ({ NH, NE, FH, FE }), SYX_UNKNOWN },
        { "dynamic cabinet", imageOfOps ({ DC, DC }), SYX_DYNAMIC_CAB },
        { "system backup", imageOfOps ({ OP_LEGACY_BACKUP_HEADER, OP_LEGACY_BACKUP_DATA }, 3), SYX_SYSTEM },
        { "model 3 system bank", imageOf ({ op (PH, 3, { 3, 0, 0, 0 }), op (PE, 3) }), SYX_SYSTEM },
        { "model 7 system bank", imageOf ({ op (PH, 7, { 6, 0, 0, 0 }), op (PE, 7) }), SYX_SYSTEM },
        { "model 17 bank 6 is a preset", imageOf ({ op (PH, 17, { 6, 0, 0, 0 }), op (PE, 17) }), SYX_PRESET },
        { "messages of another model are not counted", imageOf ({ op (PH, 17), op (PE, 16) }), SYX_UNKNOWN },
        { "only commands", imageOfOps ({ OP_COMMAND, OP_RESPONSE }), SYX_UNKNOWN },
        { "empty file", juce::MemoryBlock(), SYX_UNKNOWN },
        { "five bytes", blockOf ({ 0xF0, 0x00, 0x01, 0x74, 0x11 }), SYX_UNKNOWN },
        { "not this maker", blockOf ({ 0xF0, 0x00, 0x20, 0x33, 0x11, 0x77, 0x00, 0xF7 }), SYX_UNKNOWN },
        { "text file", blockOf ({ 'h', 'e', 'l', 'l', 'o', ' ', 'w' }), SYX_UNKNOWN },
    };
    for (const auto& c : cases)
        EXPECT_EQ (classifySyxFile (c.image), c.expected) << c.what;
}

TEST (SyxFileType, F7InsideAMessageDoesNotSplitIt)
{
    // A preset header whose payload holds F7 followed by a byte that is no header:
    // were it cut there, the tail would be lost but the counts would not change;
    // were it cut wrongly at a fake "F7 F0 00 01 74 11 79", a phantom end would appear.
    Bytes header { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x77, 0x00, 0xF7, 0x22, 0x00 };
    // The checksum covers everything from F0 to the last payload byte, so it has to be computed
    // before the closing F7 is added.
    header.push_back (sysExChecksum (header.data(), (int) header.size()));
    header.push_back (0xF7);
    auto image = blockOf (header);
    EXPECT_EQ (classifySyxFile (image), SYX_UNKNOWN);   // a header and no end
    // The appended end message pairs with the one header, so the same bytes that were unknown now
    // make a preset.
    const auto end = op (PE);
    image.append (end.getRawData(), (size_t) end.getRawDataSize());
    EXPECT_EQ (classifySyxFile (image), SYX_PRESET);
}

TEST (SyxFileType, TextsAndDescription)
{
    struct Case { int type; const char* text; };
    // The types are written as plain integers so that the numbering itself is pinned, not only the
    // names. 12 and -1 lie just outside the named range and share the text of 0.
    const Case cases[] = {
        { 0, "<unknown file type>" }, { 1, "Cab File" }, { 2, "Cab-Bank File" }, { 3, "Preset File" },
        { 4, "Preset-Bank File" }, { 5, "System File" }, { 6, "Preset Bundle File" },
        { 7, "Preset Bundle Bank File" }, { 8, "Firmware File" }, { 9, "NAM Model File" },
        { 10, "NAM Model-Bank File" }, { 11, "Velkor File" }, { 12, "<unknown file type>" }, { -1, "<unknown file type>" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (syxFileTypeText (c.type), juce::String (c.text)) << c.type;

    // One string serves all three calls, so each call has to replace the old text; appending would
    // fail the second comparison.
    juce::String text;
    describeSyxFile (imageOfOps ({ PH, PE }), text);
    EXPECT_EQ (text, "Device:        TQ5\nFile Type:    Preset File");
    // Model 99 has no device name, yet the file type is still found: the two lines of the
    // description do not depend on each other.
    describeSyxFile (imageOfOps ({ PH, PE }, 99), text);
    EXPECT_EQ (text, "Device:        <unknown device>\nFile Type:    Preset File");
    describeSyxFile (juce::MemoryBlock(), text);
    EXPECT_EQ (text, "Device:        <unknown device>\nFile Type:    <unknown file type>");
}

namespace
{
std::vector<juce::MidiMessage> bundleMessages()
{
    // The order is one bundle header, four preset messages, then the messages of two cabinet
    // dumps. The payload bytes 3 and 1 are what the split test expects back in the header values.
    std::vector<juce::MidiMessage> out { op (B, 17, { 0x03, 0x01 }) };
    for (auto o : { PH, PD, PD, PE })
        out.push_back (op (o));
    for (int cab = 0; cab < 2; ++cab)
    {
        juce::MemoryBlock image;
        DeviceInfo info;
        info.model = 17;
        // The last argument of wordBlock is 1 for the first cabinet and 2 for the second, so their
        // contents differ and a test can tell which one it got.
        encodeCabDump (wordBlock (300, (juce::uint32) cab + 1), CAB_LOCATION_SECOND_BANK, cab, info, nullptr, image);
        for (const auto& m : messagesOf (image))
            out.push_back (m);
    }
    return out;
}
} // namespace

TEST (SyxFileType, BundleRepliesSplitIntoDumps)
{
    juce::MidiMessage request;
    buildBundleHeaderRequest (&request, 17);
    const auto messages = bundleMessages();

    BundleHeaderBytes header;
    juce::OwnedArray<juce::MemoryBlock> dumps;
    ASSERT_TRUE (splitBundleReplies (replies (request, messages), header, dumps));
    EXPECT_EQ (header.values[0], 3);
    EXPECT_EQ (header.values[1], 1);
    // One preset and two cabinets make three dumps; the bundle header comes back in header and is
    // not a dump of its own.
    ASSERT_EQ (dumps.size(), 3);
    EXPECT_EQ (classifySyxFile (*dumps[0]), SYX_PRESET);
    EXPECT_EQ (classifySyxFile (*dumps[1]), SYX_CAB);
    juce::MemoryBlock words;
    ASSERT_TRUE (decodeBulkDump (*dumps[2], words));
    // The third dump has to hold the words made with 2, which shows that the cabinets keep their
    // order.
    EXPECT_EQ (words, wordBlock (300, 2));

    auto withResponse = messages;
    // Index 3 falls between the two preset data messages, so the response interrupts a dump that
    // is otherwise complete.
    withResponse.insert (withResponse.begin() + 3, frame (17, OP_RESPONSE, { 0x46, 0x00 }));
    juce::OwnedArray<juce::MemoryBlock> none;
    EXPECT_FALSE (splitBundleReplies (replies (request, withResponse), header, none));

    auto incomplete = replies (request, messages);
    // Every message is present, but one more is expected than arrived, and that alone must refuse
    // the split.
    incomplete.expectedReplies += 1;
    EXPECT_FALSE (splitBundleReplies (incomplete, header, none));

    juce::OwnedArray<juce::MemoryBlock> nothing;
    // No replies at all is a success with no dumps, unlike a count that falls short.
    EXPECT_TRUE (splitBundleReplies (replies (request, {}), header, nothing));
    EXPECT_TRUE (nothing.isEmpty());
}

TEST (SyxFileType, BundleFileDecodes)
{
    const auto image = imageOf (bundleMessages());
    EXPECT_EQ (classifySyxFile (image), SYX_PRESET_BUNDLE);
    juce::OwnedArray<juce::MemoryBlock> dumps;
    ASSERT_TRUE (decodeBundleFile (image, 17, dumps));
    EXPECT_EQ (dumps.size(), 3);

    // Files that are not bundles, or hold more messages than their bundle
    // headers can bring, give nothing.
    const auto opsImage = [] (std::vector<juce::uint8> ops)
    {
        // imageOfOps takes an initializer list, whose length is fixed in the source; the images
        // below need lengths set at run time, hence a vector.
        std::vector<juce::MidiMessage> messages;
        for (const auto o : ops)
            messages.push_back (op (o));
        return imageOf (messages);
    };
    // 5,003 messages in a well-formed order: bundle header, preset header, 5,000 data messages and
    // an end. Only their number is out of proportion.
    std::vector<juce::uint8> manyData { B, PH };
    manyData.insert (manyData.end(), 5000, PD);
    manyData.push_back (PE);
    // Two bundle headers followed by 200 complete presets, 402 messages in all.
    std::vector<juce::uint8> manyPresets { B, B };
    for (int i = 0; i < 200; ++i)
        manyPresets.insert (manyPresets.end(), { PH, PE });
    struct Case { const char* what; juce::MemoryBlock image; };
    const Case notBundles[] = {
        { "an empty file", juce::MemoryBlock() },
        { "a plain preset dump", opsImage ({ PH, PD, PD, PE }) },
        { "a file of tiny preset frames", opsImage (std::vector<juce::uint8> (5000, PH)) },
        { "one bundle header over thousands of data frames", opsImage (manyData) },
        { "two bundle headers over two hundred presets", opsImage (manyPresets) },
    };
    for (const auto& c : notBundles)
    {
        // A fresh array for each case, so that its being empty says something about this call
        // alone.
        juce::OwnedArray<juce::MemoryBlock> none;
        EXPECT_FALSE (decodeBundleFile (c.image, 17, none)) << c.what;
        EXPECT_TRUE (none.isEmpty()) << c.what;
    }

    auto broken = image;
    const auto response = frame (17, OP_RESPONSE, { 0x46, 0x00 });
    broken.append (response.getRawData(), (size_t) response.getRawDataSize());
    // dumps still holds the three entries of the successful decode above, so this also checks that
    // a failed decode empties the caller's array.
    ASSERT_FALSE (decodeBundleFile (broken, 17, dumps));
    EXPECT_TRUE (dumps.isEmpty());
}
