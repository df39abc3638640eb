/*
 * Drives sim::SimulatedUnit with the SysEx messages of preset, cabinet and block dumps and checks
 * the replies, mostly with the same builders and parsers the device link uses. In the dump
 * direction a test builds a request, wraps the replies with transactionOf and decodes them, then
 * compares the result with what the unit holds. In the upload direction a message list goes
 * through upload, which turns the replies into result codes. An upload has to run header, data,
 * end, because the unit tracks the open transfer between messages. Tests that provoke a refusal
 * call expectRefusals on their unit before sending.
 */
#include "SimTestSupport.h"

#include "sim/SimParameterDefinitions.h"

#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/DeviceMessages.h"
#include "device/link/messages/DeviceModels.h"
#include "device/link/framing/TrevCommandCodec.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/presets/PresetImage.h"
#include "model/presets/PresetTranslatorTrev.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace simtest;

namespace
{
// Packs a finished exchange in the form the dump decoders take. expectedReplies is set from the
// replies that came, so a decoder can't notice a short dump from that field; tests that care about
// the number of replies check it themselves.
TransactionReplies transactionOf (const juce::MidiMessage& request, const std::vector<juce::MidiMessage>& replies)
{
    TransactionReplies t;
    t.request = request;
    t.replies = replies;
    t.expectedReplies = (int) replies.size();
    return t;
}

/** Sends each message and returns the 0x64 result of each. */
std::vector<int> upload (sim::SimulatedUnit& unit, const std::vector<juce::MidiMessage>& messages, std::vector<int>* answered = nullptr)
{
    // One entry per message sent. Anything other than a single parseable response gives -1, which
    // keeps the results aligned with the messages. No opcode is added to answered in that case, so
    // the two lists can differ in length after a failure.
    std::vector<int> results;
    for (const auto& m : messages)
    {
        const auto replies = unit.request (m);
        SysExResponse r;
        if (replies.size() == 1 && parseResponse (replies[0], r))
        {
            results.push_back (r.result);
            if (answered != nullptr)
                answered->push_back (r.opcode);
        }
        else
            results.push_back (-1);
    }
    return results;
}

// Builds a whole preset upload for model 17: a header with the value count, data messages of up to
// 1024 values, and an end with the checksum. For 3000 values the chunks are 1024, 1024 and 952, so
// five messages in all. The count travels as 16 bits, so an image must stay below 65536 values.
std::vector<juce::MidiMessage> presetMessages (int bank, int number, std::vector<juce::uint16> values, bool breakChecksum = false)
{
    std::vector<juce::MidiMessage> out;
    juce::MidiMessage m;
    buildPresetHeader (&m, { (juce::uint16) bank, (juce::uint16) number, (juce::uint16) values.size() }, 17);
    out.push_back (m);
    juce::uint32 sum = 0;
    for (size_t start = 0; start < values.size(); start += 1024)
    {
        PresetDataChunk chunk;
        chunk.count = (juce::uint16) juce::jmin<size_t> (1024, values.size() - start);
        // The count is in 16-bit values but append takes bytes, hence the factor of two.
        chunk.values.append (values.data() + start, chunk.count * 2u);
        buildPresetData (&m, chunk, 17);
        out.push_back (m);
    }
    // The checksum is the XOR of the 16-bit values over the whole image, not per chunk, so its
    // upper half stays zero.
    for (auto v : values)
        sum ^= v;
    // Flipping the lowest bit gives a wrong checksum whatever the image holds, while the rest of
    // the upload stays well formed. A refusal can then only come from the checksum.
    buildPresetEnd (&m, breakChecksum ? sum ^ 1u : sum, 17);
    out.push_back (m);
    return out;
}

// Makes an image that is just a number pattern with a marker and a name, enough for the unit to
// store and to read the name from. It is not a sealed image with a grid; buildTrevPresetImage
// makes those. The size must be at least 20, as the name fills words 4 to 19.
std::vector<juce::uint16> namedImage (const juce::String& name, size_t size = 3000)
{
    std::vector<juce::uint16> v (size);
    // Neighbouring words differ, so a chunk lost or put in the wrong place shows up when the image
    // is compared.
    for (size_t i = 0; i < size; ++i)
        v[i] = (juce::uint16) (i * 7 + 3);
    v[1] = 0xAA55;
    char bytes[32] {};
    // The buffer starts zeroed and the copy keeps room for the terminator, so at most 31 bytes of
    // name fit and a shorter name is followed by zeros.
    name.copyToUTF8 (bytes, 32);
    // Two characters share a word, the first in the low byte: "Up" is 0x55 and 0x70 and becomes
    // 0x7055.
    for (int i = 0; i < 16; ++i)
        v[(size_t) (4 + i)] = (juce::uint16) ((juce::uint8) bytes[2 * i] | ((juce::uint8) bytes[2 * i + 1] << 8));
    return v;
}
} // namespace

TEST (SimDumps, PresetDumpIsHeaderEightDataMessagesAndEnd)
{
    sim::SimulatedUnit unit;
    unit.frontPanelRenamePreset ("Dumped");

    // Both 127/127 and 127/0 (a backup's request) name the edit buffer.
    for (const auto location : { PresetLocation { 127, 127, 0 }, PresetLocation { 127, 0, 0 }, PresetLocation { 1, 3, 0 } })
    {
        juce::MidiMessage request;
        ASSERT_TRUE (buildPresetRequest (&request, location, 17));
        const auto replies = unit.request (request);
        // The first guess of a model-17 preset request is 10 replies.
        ASSERT_EQ (replies.size(), (size_t) presetDumpMessageCountForModel (17));

        PresetHeaderFields header;
        ASSERT_TRUE (parsePresetHeader (replies[0], header));
        // The header repeats the location as it was asked for, so 127/0 comes back as 127/0 and is
        // not rewritten to 127/127.
        EXPECT_EQ (header.bank, location.bank);
        EXPECT_EQ (header.number, location.number);
        EXPECT_EQ (header.valueCount, sim::SimulatedUnit::defaultPresetValues);

        PresetDump dump;
        ASSERT_TRUE (decodePresetDump (transactionOf (request, replies), dump));
        EXPECT_EQ (dump.values.getSize(), 2u * sim::SimulatedUnit::defaultPresetValues);
        // getPresetImage takes -1 for the edit buffer and otherwise a flat number with 128 presets
        // to a bank: bank 1, number 3 is 131.
        const auto held = unit.getPresetImage (location.bank == 127 ? -1 : location.bank * 128 + location.number);
        // The dump's length in bytes sets how much is compared, so the held image must have at
        // least defaultPresetValues words.
        EXPECT_EQ (std::memcmp (dump.values.getData(), held.data(), dump.values.getSize()), 0);
    }

    // The edited preset's image carries its current name after the 0xAA55 marker.
    const auto image = unit.getPresetImage (-1);
    // Words up to 19 belong to the name, so a shorter image could not carry it whole.
    ASSERT_GE (image.size(), 20u);
    EXPECT_EQ (image[1], 0xAA55);
    EXPECT_EQ (juce::String::charToString ((juce::juce_wchar) (image[4] & 0xFF)), "D");
}

TEST (SimDumps, CabinetDumpOfUserAndScratchpadSlots)
{
    sim::SimulatedUnit unit;
    unit.expectRefusals(); // it sends what a unit refuses
    unit.setCabinetName (2, 5, "Room Mic");

    juce::MidiMessage request;
    // Cabinet numbers run on across banks of 1024, so slot 5 of bank 2 is 2 * 1024 + 5 = 2053.
    // This is the slot that setCabinetName (2, 5) filled above.
    buildCabRequest (&request, 2048 + 5, 17);
    const auto replies = unit.request (request);
    ASSERT_EQ (replies.size(), (size_t) cabRequestReplyCount (17));   // header, 8 x 256 words, end

    CabDump dump;
    ASSERT_TRUE (decodeCabDump (transactionOf (request, replies), dump));
    EXPECT_EQ (dump.cabNumber, 2048 + 5);
    ASSERT_EQ (dump.words.getSize(), 4u * 2048);
    // The name takes the first 31 bytes of the image and is padded at its end, so the padding is
    // trimmed before comparing. Byte 31 is not part of the name and is checked separately.
    EXPECT_EQ (juce::String (static_cast<const char*> (dump.words.getData()), 31).trimEnd(), "Room Mic");
    EXPECT_EQ (static_cast<const juce::uint8*> (dump.words.getData())[31], 0x80);

    // Bank 3, slot 15: the scratchpad is dumped with the same ten messages as a user slot.
    buildCabRequest (&request, 3072 + 15, 17);
    EXPECT_EQ (unit.request (request).size(), 10u);

    // An empty slot comes whole, its first word 0xFFFF: no name to read.
    unit.clearCabinetSlot (2, 2);   // it held "Cab 2-3"
    buildCabRequest (&request, 2048 + 2, 17);
    CabDump empty;
    ASSERT_TRUE (decodeCabDump (transactionOf (request, unit.request (request)), empty));
    ASSERT_EQ (empty.words.getSize(), 4u * 2048);
    // The words are 32 bits wide, so the mark of an empty slot is 0x0000FFFF and not all ones.
    EXPECT_EQ (static_cast<const juce::uint32*> (empty.words.getData())[0], 0xFFFFu);
    EXPECT_EQ (unit.getCabinetName (2, 2), "<EMPTY>");

    // Number 100 lies in a factory bank. The unit answers with a single response naming the
    // refused opcode, and sends no header first.
    buildCabRequest (&request, 100, 17);
    const auto refused = unit.request (request);
    ASSERT_EQ (refused.size(), 1u);
    SysExResponse r;
    ASSERT_TRUE (parseResponse (refused[0], r));
    EXPECT_EQ (r.opcode, OP_REQUEST_CAB);
    EXPECT_EQ (r.result, RESULT_INVALID_CAB_NUMBER);
}

TEST (SimDumps, BlockDumpCarriesEveryChannelsValues)
{
    sim::SimulatedUnit unit;
    // Set before the request so that the dump holds 500 ms; the round trip at the end depends on
    // it.
    unit.frontPanelSetParameter (ID_DELAY1, 8, 500.0f);   // DELAY_TIME, 0..2000 ms

    juce::MidiMessage request;
    buildBlockRequest (&request, ID_DELAY1, 17);
    const auto replies = unit.request (request);

    const auto perChannel = parameterCountOfBlock (ID_DELAY1);
    // A block dump holds the parameters of all channels one after the other, so its length is the
    // parameter count times the channel count.
    const auto total = perChannel * channelCountOfType (effectTypeOfBlock (ID_DELAY1));
    // Data messages carry up to 256 values, so the division rounds up, and header and end add two.
    // With 600 values that is (600 + 255) / 256 = 3 data messages and 5 replies.
    ASSERT_EQ (replies.size(), (size_t) ((total + 255) / 256 + 2));

    BlockDump dump;
    ASSERT_TRUE (decodeBlockReply (transactionOf (request, replies), dump));
    EXPECT_EQ (dump.blockId, ID_DELAY1);
    EXPECT_EQ (dump.values.size(), total);
    EXPECT_TRUE (isBlockEndMessage (replies.back()));

    // The block dump round-trips: change a value, upload the old dump, read the old value back.
    unit.frontPanelSetParameter (ID_DELAY1, 8, 10.0f);
    // A block dump has the same form as a block upload, so the replies are sent back unchanged.
    std::vector<juce::MidiMessage> messages (replies.begin(), replies.end());
    std::vector<int> answered;
    const auto results = upload (unit, messages, &answered);
    EXPECT_EQ (results, std::vector<int> (messages.size(), 0));
    EXPECT_EQ (answered.front(), OP_BLOCK_HEADER);
    EXPECT_EQ (answered.back(), OP_BLOCK_END);
    // The value has been through a 16-bit word, so it may come back slightly rounded. Over a range
    // of 2000 ms, 65535 steps are about 0.03 ms each, well inside the tolerance.
    EXPECT_NEAR (unit.getParameter (ID_DELAY1, 8), 500.0f, 0.1f);
}

TEST (SimDumps, PresetUploadIsAnsweredPerMessageAndStoredWithItsName)
{
    // Bank 127 selects the edit buffer and other banks a stored preset. endResult is the result
    // expected for the end message, where the checksum is judged.
    struct Case { int bank, number; bool breakChecksum; int endResult; };
    const Case cases[] = {
        { 0, 9, false, RESULT_SUCCESS },
        { 127, 127, false, RESULT_SUCCESS },
        { 127, 5, false, RESULT_SUCCESS },   // a preset file sent to the edit buffer keeps its number
        { 0, 10, true, RESULT_BAD_IMAGE_CHECKSUM },
    };

    for (const auto& c : cases)
    {
        // A new unit per case, so that a name left by an earlier upload can't satisfy a later
        // check.
        sim::SimulatedUnit unit;
        unit.expectRefusals(); // it sends what a unit refuses
        const auto image = namedImage ("Uploaded");
        const auto messages = presetMessages (c.bank, c.number, image, c.breakChecksum);
        std::vector<int> answered;
        const auto results = upload (unit, messages, &answered);

        // The answered list is indexed below on the strength of the replies, and upload gives one
        // result per message even when a reply is missing.
        ASSERT_EQ (results.size(), messages.size());
        EXPECT_EQ (answered.front(), OP_PRESET_HEADER);
        EXPECT_EQ (answered[1], OP_PRESET_DATA);
        EXPECT_EQ (answered.back(), OP_PRESET_END);
        EXPECT_EQ (results.back(), c.endResult);

        const bool stored = c.endResult == RESULT_SUCCESS;
        // An upload to bank 127 ends in the edit buffer for either number, and the preset then
        // counts as edited because it has not been stored.
        if (c.bank == 127)
        {
            EXPECT_EQ (unit.getEditedPresetName(), "Uploaded");
            EXPECT_TRUE (unit.isEdited());
        }
        else
        {
            // Comparing with stored tests both directions: after a good upload the slot has the
            // new name, and after a bad checksum it must not have it.
            EXPECT_EQ (unit.getPresetName (c.bank * 128 + c.number) == "Uploaded", stored);
            if (stored)
            {
                EXPECT_EQ (unit.getPresetImage (c.bank * 128 + c.number), image);
            }
        }
    }
}

TEST (SimDumps, UploadMessagesOutOfOrderAreRefused)
{
    sim::SimulatedUnit unit;
    unit.expectRefusals(); // it sends what a unit refuses
    // messages[1] is the first data message, taken out of an upload that would be valid in its
    // proper order.
    const auto messages = presetMessages (0, 1, namedImage ("X"));
    // Data without a header, then an end without a header.
    EXPECT_EQ (upload (unit, { messages[1], messages.back() }),
               (std::vector<int> { RESULT_ILLEGAL_MESSAGE, RESULT_ILLEGAL_MESSAGE }));

    // A block transfer whose values disagree with its header's count.
    juce::MidiMessage header, data, end;
    BlockHeaderFields h;
    h.blockId = ID_REVERB1;
    // The header announces five values and the only chunk brings four. Header and data are both
    // accepted, since more data could still follow; the end message is where the unit compares the
    // counts and refuses.
    h.valueCount = 5;
    buildBlockHeader (&header, h, 17);
    BlockDataChunk chunk;
    chunk.count = 4;
    chunk.values.add (1, 2, 3, 4);
    buildBlockDataMessage (&data, chunk, 17);
    buildBlockEnd (&end, 17);
    EXPECT_EQ (upload (unit, { header, data, end }), (std::vector<int> { 0, 0, RESULT_WRONG_COUNT }));
}

TEST (SimDumps, CabinetUploadToUserBankSetsItsName)
{
    sim::SimulatedUnit unit;
    unit.expectRefusals(); // it sends what a unit refuses
    std::vector<juce::uint32> words (512, 0x01020304u);
    const char name[32] = "Imported IR                   \x80";
    // The name is written over the first 32 bytes, which are 8 of the 512 words. This has to
    // happen before the data messages and the checksum are made from the words.
    std::memcpy (words.data(), name, 32);

    std::vector<juce::MidiMessage> messages;
    juce::MidiMessage m;
    buildCabHeader (&m, { 2048 + 20, (juce::uint32) words.size() }, 17);
    messages.push_back (m);
    juce::uint32 sum = 0;
    // A data message reads a full 256 words, so the image size must be a multiple of 256. Here 512
    // words give two data messages, and four messages in all.
    for (size_t i = 0; i < words.size(); i += 256)
    {
        buildCabData (&m, words.data() + i, 256, 17);
        messages.push_back (m);
    }
    for (auto w : words)
        sum ^= w;
    buildCabEnd (&m, sum, 17);
    messages.push_back (m);

    EXPECT_EQ (upload (unit, messages), std::vector<int> (messages.size(), 0));
    EXPECT_EQ (unit.getCabinetName (2, 20), "Imported IR");
    // The image keeps its uploaded length of 512 words; it is not padded to the 2048 of the dumps
    // above.
    EXPECT_EQ (unit.getCabinetImage (2048 + 20), words);

    // Factory banks are not writable.
    buildCabHeader (&m, { 5, 256 }, 17);
    EXPECT_EQ (upload (unit, { m }), (std::vector<int> { RESULT_INVALID_CAB_NUMBER }));
}

namespace
{
// Puts the raw messages end to end, start and end bytes included, which is the layout of a SysEx
// preset file and what loadFromSysEx is given.
juce::MemoryBlock joined (const std::vector<juce::MidiMessage>& messages)
{
    juce::MemoryBlock out;
    for (const auto& m : messages)
        out.append (m.getRawData(), (size_t) m.getRawDataSize());
    return out;
}

// Turns image words into the byte form the preset decoders read. Going through writeImageWord
// keeps the result independent of the host's byte order.
std::vector<juce::uint8> imageBytes (const std::vector<juce::uint16>& words)
{
    std::vector<juce::uint8> bytes (words.size() * 2);
    for (size_t i = 0; i < words.size(); ++i)
        writeImageWord (bytes.data(), (int) (2 * i), words[i]);
    return bytes;
}
} // namespace

TEST (SimDumps, PresetImagesAreSealedModel17ImagesOfTheGridAndName)
{
    sim::SimulatedUnit unit;
    unit.frontPanelRenamePreset ("Grid Check");
    // Cells count down the columns in fours, so cell 5 is column 1, row 1. The last argument is
    // the cell's connection mask, which must come back as the decoded cell's data.
    unit.frontPanelSetGridCell (5, ID_PHASER1, 0x1);

    juce::MidiMessage request;
    buildPresetRequest (&request, { 127, 127, 0 }, 17);
    const auto replies = unit.request (request);

    PresetTranslatorTrev translator { juce::File() };
    ASSERT_TRUE (translator.loadFromSysEx (joined (replies), 17));
    EXPECT_EQ (translator.getPresetName(), "Grid Check");

    // A second way to the same image: taken from the unit directly, without SysEx, so that its
    // seal and its grid can be checked with the low-level decoders.
    const auto bytes = imageBytes (unit.getPresetImage (-1));
    EXPECT_TRUE (isPresetImageCheckValid (bytes.data(), bytes.size()));
    std::vector<juce::uint8> stream;
    PresetStream decoded;
    ASSERT_TRUE (decodePresetImageStream (bytes.data(), bytes.size(), 17, stream));
    ASSERT_TRUE (readPresetStream (stream.data(), stream.size(), 17, decoded));
    // 48 cells are 12 columns of 4 rows. The loop indexes all of them, so a shorter grid must stop
    // the test here.
    ASSERT_EQ (decoded.grid.size(), 48u);
    for (int i = 0; i < 48; ++i)
    {
        EXPECT_EQ (decoded.grid[(size_t) i].blockId, unit.getGridCell (i).blockId) << i;
        EXPECT_EQ (decoded.grid[(size_t) i].data, unit.getGridCell (i).connectionMask) << i;
    }
}

TEST (SimDumps, UploadedImageSetsNameAndGridAndComesBackByteForByte)
{
    sim::SimulatedUnit unit;
    // The numbers after a block are its column and row, so the cabinet goes to column 3, row 2,
    // which is cell 3 * 4 + 2 = 14.
    const auto built = buildTrevPresetImage (17, "From Editor", { { ID_COMP1, 0, 1, {} }, { ID_CAB1, 3, 2, {} } });
    ASSERT_GT (built.getSize(), 0u);
    std::vector<juce::uint16> image (built.getSize() / 2);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = readImageWord (static_cast<const juce::uint8*> (built.getData()), (int) (2 * i));

    const auto messages = presetMessages (127, 127, image);
    EXPECT_EQ (upload (unit, messages), std::vector<int> (messages.size(), 0));
    EXPECT_EQ (unit.getEditedPresetName(), "From Editor");
    EXPECT_EQ (unit.getGridCell (1).blockId, ID_COMP1);       // column 0, row 1
    EXPECT_EQ (unit.getGridCell (3 * 4 + 2).blockId, ID_CAB1);
    EXPECT_EQ (unit.getGridCell (0).blockId, 0);
    // The unit hands back the uploaded words themselves instead of building an image anew from the
    // name and grid it took from them.
    EXPECT_EQ (unit.getPresetImage (-1), image);

    // A change at the unit makes the image the unit's own again.
    unit.frontPanelSetGridCell (0, ID_INPUT1, 0);
    EXPECT_NE (unit.getPresetImage (-1), image);
}

TEST (SimDumps, DumpRequestsShortOfTheirFieldsOrOutOfRangeAreRefusedAndLoggedAsRefused)
{
    // A short request must not have its checksum and F7 read as its fields.
    struct Case
    {
        const char* what;
        juce::uint8 opcode;
        std::vector<juce::uint8> payload;
        int result;
    };
    // The short payloads fail on length before their fields are looked at, so even a bank of 0
    // gives a length error. Payloads of full length fail on the value. The shunt's block number is
    // split into septets, low one first, because a SysEx data byte holds only 7 bits.
    const Case cases[] = {
        { "preset request without payload", OP_REQUEST_PRESET, {}, RESULT_BAD_MESSAGE_LENGTH },
        { "preset request with the bank only", OP_REQUEST_PRESET, { 0 }, RESULT_BAD_MESSAGE_LENGTH },
        { "cabinet request with one septet", OP_REQUEST_CAB, { 0 }, RESULT_BAD_MESSAGE_LENGTH },
        { "block request without payload", OP_REQUEST_BLOCK, {}, RESULT_BAD_MESSAGE_LENGTH },
        { "preset request without its flag", OP_REQUEST_PRESET, { 0, 0 }, RESULT_BAD_MESSAGE_LENGTH },
        { "preset past the last", OP_REQUEST_PRESET, { 5, 0, 0 }, RESULT_INVALID_PATCH_NUMBER },
        { "bank 127 but not the edit buffer", OP_REQUEST_PRESET, { 127, 5, 0 }, RESULT_INVALID_PATCH_NUMBER },
        { "cabinet in no bank", OP_REQUEST_CAB, { 0, 0 }, RESULT_INVALID_CAB_NUMBER },
        { "shunt block", OP_REQUEST_BLOCK, { (juce::uint8) (ID_SHUNT & 0x7F), (juce::uint8) (ID_SHUNT >> 7) }, RESULT_INVALID_EFFECT_ID },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The log check below expects exactly one entry, so a unit can't be shared between cases.
        sim::SimulatedUnit unit;
        unit.expectRefusals(); // it sends what a unit refuses
        const auto replies = unit.request (deviceMessage (c.opcode, c.payload));
        ASSERT_EQ (replies.size(), 1u);
        SysExResponse r;
        ASSERT_TRUE (parseResponse (replies[0], r));
        EXPECT_EQ (r.opcode, c.opcode);
        EXPECT_EQ (r.result, c.result);

        const auto log = unit.getRequestLog();
        ASSERT_EQ (log.size(), 1u);
        EXPECT_TRUE (log[0].refused);
        EXPECT_TRUE (log[0].describe().contains ("(refused)")) << log[0].describe();
    }
}

TEST (SimDumps, CabSlotValuesTravelAsThemselvesAndVelkorTypesComeWithFirmwareSeven)
{
    sim::SimulatedUnit unit;
    // The parameter changes that follow go to the selected channel. Channel 1 is chosen so that
    // the values land in the second part of the dump and channel 0 keeps its own.
    unit.frontPanelSetChannel (ID_CAB1, 1);
    unit.frontPanelSetParameter (ID_CAB1, 1, 4.0f);    // slot 1: Scratchpad
    unit.frontPanelSetParameter (ID_CAB1, 5, 11.0f);   // cabinet 12
    unit.frontPanelSetParameter (ID_CAB1, 31, 1.0f);   // Velkor mode
    unit.frontPanelSetParameter (ID_CAB1, 8, 2.5f);    // a continuous value stays normalised

    juce::MidiMessage request;
    buildBlockRequest (&request, ID_CAB1, 17);
    const auto replies = unit.request (request);
    BlockDump dump;
    ASSERT_TRUE (decodeBlockReply (transactionOf (request, replies), dump));
    const auto perChannel = parameterCountOfBlock (ID_CAB1);
    // The second channel starts at index perChannel, and the checks below read into it.
    ASSERT_GE (dump.values.size(), 2 * perChannel);
    EXPECT_EQ (dump.values[perChannel + 1], 4);
    EXPECT_EQ (dump.values[perChannel + 5], 11);
    EXPECT_EQ (dump.values[perChannel + 31], 1);
    // The same slot parameter on channel 0 is still 0, so the sets above did not spill over.
    EXPECT_EQ (dump.values[1], 0);
    const auto* continuous = sim::SimParameterDefinitions::get().find (ID_CAB1, 8);
    ASSERT_NE (continuous, nullptr);
    ASSERT_EQ (continuous->kind, sim::SimParameterDefinition::kindContinuous);
    // A continuous value is scaled to 0..1 over its range and then to 0..65535. The choices above
    // travel as plain indices: slot 4 is sent as 4, not as a fraction.
    EXPECT_EQ (dump.values[perChannel + 8], (int) std::lround (continuous->toNormalised (2.5f) * 65535.0f));

    // A Velkor type's value text: a number before firmware 7, the cabinet's name from it.
    TrevCommandCodec codec;
    codec.setModel (17);
    // The same unit changes firmware between the rounds. The type is set to 3 and its text is then
    // asked for, so only the version can account for the different text.
    for (const int major : { 6, 7 })
    {
        unit.setFirmware (major, 0);
        juce::MidiMessage m;
        codec.buildCommand (m, ID_CAB1, 85, 9, trevValueFromFloat (3.0f));
        ASSERT_EQ (unit.request (m).size(), 1u);
        codec.buildCommand (m, ID_CAB1, 85, 26, 0);
        const auto answer = unit.request (m);
        ASSERT_EQ (answer.size(), 1u);
        TrevCommand r;
        ASSERT_TRUE (parseCommandMessage (answer[0], r));
        EXPECT_EQ (r.status, 0u);
        juce::String text;
        // The text ends at a zero byte, at the payload's length or after 32 characters, whichever
        // comes first, so it need not be terminated.
        for (int i = 0; i < juce::jmin (32, (int) r.length) && r.payload[i] != 0; ++i)
            text += juce::String::charToString ((juce::juce_wchar) r.payload[i]);
        EXPECT_EQ (text, major >= 7 ? "VK 4x12 Modern" : "3") << major;
    }
    EXPECT_EQ (unit.getParameter (ID_CAB1, 85), 3.0f);
    const auto* velkor = sim::SimParameterDefinitions::get().find (ID_CAB1, 85);
    ASSERT_NE (velkor, nullptr);
    // The definition itself gives the name whatever the firmware; falling back to the number is
    // the unit's doing.
    EXPECT_EQ (velkor->displayText (3.0f), "VK 4x12 Modern");
}
