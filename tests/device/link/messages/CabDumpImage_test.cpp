/*
 * Checks how cabinet data, a block of 32-bit words, becomes a SysEx image and comes back. A
 * typical test encodes generated words for a model, splits the image into messages to inspect
 * header, counts and padding, and decodes it to compare the words. Other tests damage such images,
 * read names and markers from them, or retarget them, where the source's family decides between
 * plain and banked messages unless the destination demands banked ones. The tests share no state,
 * so each can run alone.
 */
#include "BulkTestSupport.h"

#include "device/link/messages/CabDumpImage.h"

#include <gtest/gtest.h>

using namespace bulktest;

namespace
{
// Fills version by hand because no reply is parsed here: major 5 and minor 20 give 5.20. The
// default firmware 5.00 matters for models 3 and 7, whose slot numbers differ between it and the
// newer firmware in the first test.
DeviceInfo unit (juce::uint8 model, juce::uint32 major = 5, juce::uint32 minor = 0)
{
    DeviceInfo info;
    info.model = model;
    info.firmwareMajor = major;
    info.firmwareMinor = minor;
    info.version = (float) major + (float) minor / 100.0f;
    return info;
}

// The opcode is byte 5, after 0xF0, three identifier bytes and the model, so a message must have
// at least six bytes to be counted.
int countOpcode (const std::vector<juce::MidiMessage>& messages, juce::uint8 opcode)
{
    int n = 0;
    for (const auto& m : messages)
        n += m.getRawData()[5] == opcode ? 1 : 0;
    return n;
}
} // namespace

// The number sent depends on model, firmware, location kind and the bank sizes the unit reported.
// A null sys means no sizes are known, and fixed offsets take their place.
TEST (CabDumpImage, CabNumberByModelKindAndSystemInfo)
{
    SystemInfo sys;
    sys.value1 = 2048;
    sys.value2 = 1024;
    SystemInfo userBank;
    userBank.value2 = 300;
    struct Case { DeviceInfo unit; const SystemInfo* sys; CabLocationKind kind; int number; int expected; };
    // On model 17 the user bank starts after value1 + value2: 2048 + 1024 + 5 = 3077, or 4096 + 5
    // = 4101 without system information. Model 3 adds 100 on old firmware, and value2 on firmware
    // 20 when it is known (300 + 5 = 305). An unknown kind gives 0x3FFF, the same as no location.
    // The last row wraps at 16 bits: 65535 + 3072 = 68607 becomes 3071.
    const Case cases[] = {
        { unit (17), nullptr, CAB_LOCATION_SECOND_BANK, 5, 2053 },
        { unit (17), &sys, CAB_LOCATION_USER, 5, 3077 },
        { unit (17), nullptr, CAB_LOCATION_USER, 5, 4101 },
        { unit (17), &sys, CAB_LOCATION_NONE, 5, 0x3FFF },
        { unit (17), &sys, CAB_LOCATION_AS_GIVEN, 77, 77 },
        { unit (17), &sys, (CabLocationKind) 9, 77, 0x3FFF },
        { unit (20), &sys, CAB_LOCATION_SECOND_BANK, 5, 5 },
        { unit (3), nullptr, CAB_LOCATION_USER, 5, 105 },
        { unit (3, 20), nullptr, CAB_LOCATION_USER, 5, 5 },
        { unit (3, 20), &userBank, CAB_LOCATION_USER, 5, 305 },
        { unit (3), nullptr, CAB_LOCATION_SECOND_BANK, 0x1FF, 0xFF },
        { unit (3), nullptr, CAB_LOCATION_NONE, 5, 127 },
        { unit (7), nullptr, CAB_LOCATION_USER, 5, 517 },
        { unit (7, 21), &userBank, CAB_LOCATION_USER, 5, 305 },
        { unit (8), nullptr, CAB_LOCATION_USER, 5, 517 },
        { unit (8), &userBank, CAB_LOCATION_USER, 5, 305 },
        { unit (8), nullptr, CAB_LOCATION_AS_GIVEN, 5, 0x3FFF },
        { unit (10), &sys, CAB_LOCATION_USER, 5, 0 },
        { unit (17), &sys, CAB_LOCATION_USER, 0xFFFF, (0xFFFF + 3072) & 0xFFFF },
    };
    for (const auto& c : cases)
        EXPECT_EQ (cabDumpSlotNumber (c.unit, c.sys, c.kind, c.number), c.expected)
            << int (c.unit.model) << " kind " << int (c.kind) << " number " << c.number;
}

// Models from 16 up take 256 words per data message, the older ones 32, and a header and an end
// message come on top. So 2048 words make 8 or 64 data messages, and 2050 words make 9, the last
// holding 2.
TEST (CabDumpImage, EncodedMessageCountsPerModel)
{
    struct Case { juce::uint8 model; size_t words; int dataMessages; int lastCount; };
    const Case cases[] = {
        { 17, 2048, 8, 256 },
        { 16, 2048, 8, 256 },
        { 7, 2048, 64, 32 },
        { 3, 2048, 64, 32 },
        { 17, 2050, 9, 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.model) + " / " + juce::String ((int) c.words));
        juce::MemoryBlock out;
        // No system information is passed, so the slot number comes from the fixed offsets; the
        // counts checked here do not depend on it.
        ASSERT_TRUE (encodeCabDump (wordBlock (c.words), CAB_LOCATION_SECOND_BANK, 5, unit (c.model), nullptr, out));
        const auto messages = messagesOf (out);
        ASSERT_EQ ((int) messages.size(), c.dataMessages + 2);
        EXPECT_EQ (countOpcode (messages, OP_CAB_DATA), c.dataMessages);
        CabHeaderFields header;
        ASSERT_TRUE (parseCabHeader (messages.front(), header));
        EXPECT_EQ (header.wordCount, c.words);
        // The end message is last, so the final data message is the one before it. Its payload
        // opens with the word count as two septets, low one first: 256 arrives as 0x00, 0x02.
        const auto last = payloadOf (messages[messages.size() - 2]);
        EXPECT_EQ ((int) (last[0] | (last[1] << 7)), c.lastCount);
        // Each word takes five payload bytes, since 32 bits do not fit in four septets. A partly
        // filled message keeps its full length: 2 + 5 * 256 = 1282 bytes even for 2 words.
        EXPECT_EQ (last.size(), 2u + 5u * (size_t) (c.model >= 16 ? 256 : 32));   // full size
        // The unused tail must be zero. With 2 words in use it starts at byte 2 + 5 * 2 = 12.
        for (size_t i = 2 + 5 * (size_t) c.lastCount; i < last.size(); ++i)
            ASSERT_EQ (last[i], 0);

        juce::MemoryBlock words;
        // Decoding must honour the count and drop the padding, or the 2050-word case would come
        // back as 2304 words.
        ASSERT_TRUE (decodeBulkDump (out, words));
        EXPECT_EQ (words, wordBlock (c.words));
    }
    juce::MemoryBlock out;
    // An empty block is refused rather than sent as a header and an end with nothing between.
    EXPECT_FALSE (encodeCabDump (juce::MemoryBlock(), CAB_LOCATION_USER, 0, unit (17), nullptr, out));
    // More words than a cab header can announce.
    EXPECT_FALSE (encodeCabDump (wordBlock (0x4000), CAB_LOCATION_USER, 0, unit (17), nullptr, out));
}

// The banked family can announce far more words than the plain one. 65536 words at 256 per message
// give 256 data messages, plus header and end: 258.
TEST (CabDumpImage, FullResolutionBankedDump)
{
    juce::MemoryBlock out;
    const auto words = wordBlock (65536, 3);
    ASSERT_TRUE (encodeBankedCabDump (words, 17, 4, 12, out));
    const auto messages = messagesOf (out);
    ASSERT_EQ (messages.size(), 258u);
    // Bank 4, then slot 12 as two septets, then the word count as three, low septet first: 0x04 in
    // the third place is 4 * 16384 = 65536.
    EXPECT_EQ (payloadOf (messages.front()), (Bytes { 0x04, 0x0C, 0x00, 0x00, 0x00, 0x04 }));
    EXPECT_EQ (countOpcode (messages, OP_BANKED_CAB_DATA), 256);
    EXPECT_EQ (payloadOf (messages[1]).size(), 2u + 256u * 5u);
    juce::MemoryBlock back;
    ASSERT_TRUE (decodeBulkDump (out, back));
    EXPECT_EQ (back, words);

    // Starts at false so that the expected true has to be written by the call.
    bool banked = false;
    ASSERT_TRUE (isBankedCabImage (out, banked));
    EXPECT_TRUE (banked);
}

// Each case changes one thing in an image known to decode, so a rejection can be put down to that
// change. The untouched image stays in the table as the control.
TEST (CabDumpImage, DecodeRejectsBrokenImages)
{
    juce::MemoryBlock good;
    ASSERT_TRUE (encodeCabDump (wordBlock (2048), CAB_LOCATION_USER, 1, unit (17), nullptr, good));
    const auto messages = messagesOf (good);

    auto badChecksum = bytesOf (good);
    // The first message's size is the offset of the second, so this hits byte 20 of the first data
    // message. Flipping the lowest bit keeps the byte below 0x80, which leaves the SysEx framing
    // intact.
    badChecksum[messages[0].getRawDataSize() + 20] ^= 0x01;   // inside the first data message

    std::vector<juce::MidiMessage> twoHeaders (messages);
    twoHeaders.insert (twoHeaders.begin() + 3, messages[0]);

    // A header announcing 10 words more than the data carry.
    std::vector<juce::MidiMessage> fewer (messages);
    // The header is parsed and rebuilt rather than patched, so that its own checksum fits the new
    // count and the mismatch with the data is what gets tested.
    CabHeaderFields header;
    parseCabHeader (messages[0], header);
    header.wordCount += 10;
    buildCabHeader (&fewer[0], header, 17);

    std::vector<juce::MidiMessage> noEnd (messages.begin(), messages.end() - 1);
    std::vector<juce::MidiMessage> twoEnds (messages);
    twoEnds.push_back (messages.back());
    std::vector<juce::MidiMessage> foreign (messages);
    // The inserted frame is well formed and addressed to the same model; its opcode is what does
    // not belong in a cab dump.
    foreign.insert (foreign.begin() + 2, frame (17, OP_PRESET_DATA, { 0, 0 }));
    std::vector<juce::MidiMessage> wrongEnd (messages);
    buildCabEnd (&wrongEnd.back(), 12345, 17);

    struct Case { const char* what; juce::MemoryBlock image; bool ok; };
    const Case cases[] = {
        { "good", good, true },
        { "bad message checksum", blockOf (badChecksum), false },
        { "two headers", imageOf (twoHeaders), false },
        { "10 words fewer than announced", imageOf (fewer), false },
        { "no end message", imageOf (noEnd), false },
        { "two ends", imageOf (twoEnds), false },
        { "a message of another family", imageOf (foreign), false },
        { "wrong end checksum", imageOf (wrongEnd), false },
        { "empty", juce::MemoryBlock(), false },
        { "a lone header", imageOf ({ messages[0] }), false },
        { "short message", blockOf ({ 0xF0, 0x00, 0x01, 0x74, 0x11 }), false },
    };
    for (const auto& c : cases)
    {
        juce::MemoryBlock words;
        EXPECT_EQ (decodeBulkDump (c.image, words), c.ok) << c.what;
    }
}

// A name block uses 32 bytes: 31 for the name and byte 31 for a tag. Writing a name must leave the
// tag alone.
TEST (CabDumpImage, NameHeader)
{
    // Eight words of four bytes make exactly 32 bytes, the smallest block that has room for name
    // and tag.
    auto block = wordBlock (8);
    static_cast<juce::uint8*> (block.getData())[31] = cabTagHighResolution;

    ASSERT_TRUE (writeBlockName (block, "  Green 4x12  "));
    juce::String name;
    ASSERT_TRUE (readBlockName (block, name));
    EXPECT_EQ (name, "Green 4x12");
    EXPECT_EQ (readBlockTag (block), cabTagHighResolution);

    // Forty characters are cut to 31; one more would overwrite the tag, which is checked again
    // afterwards.
    ASSERT_TRUE (writeBlockName (block, juce::String::repeatedString ("ABCD", 10)));
    ASSERT_TRUE (readBlockName (block, name));
    EXPECT_EQ (name, juce::String::repeatedString ("ABCD", 10).substring (0, 31));
    EXPECT_EQ (readBlockTag (block), cabTagHighResolution);

    // An unprintable first byte means there is no name. The read still succeeds, and it must clear
    // the text left in name by the call before.
    static_cast<juce::uint8*> (block.getData())[0] = 0x01;
    ASSERT_TRUE (readBlockName (block, name));
    EXPECT_TRUE (name.isEmpty());

    // With 31 bytes the tag position lies outside the block, so both name calls fail and the tag
    // reads as 0.
    juce::MemoryBlock tooShort (31, true);
    EXPECT_FALSE (readBlockName (tooShort, name));
    EXPECT_FALSE (writeBlockName (tooShort, "x"));
    EXPECT_EQ (readBlockTag (tooShort), 0);

    juce::MemoryBlock text (64, true);
    // The 18 copied bytes are 14 of text, three spaces and a tab. The trailing whitespace must go,
    // as must the zeros that fill the rest.
    text.copyFrom ("Factory Cab 12   \t", 0, 18);
    juce::String t;
    ASSERT_TRUE (readBlockText64 (text, t));
    EXPECT_EQ (t, "Factory Cab 12");
}

TEST (CabDumpImage, DumpNameAndEmptySlot)
{
    auto data = wordBlock (2048);
    writeBlockName (data, "Studio");
    juce::MemoryBlock image;
    ASSERT_TRUE (encodeCabDump (data, CAB_LOCATION_USER, 1, unit (17), nullptr, image));
    juce::String name;
    ASSERT_TRUE (readDumpName (image, name));
    EXPECT_EQ (name, "Studio");
    // Preset to the opposite of the expected answer, so a call that returns true without writing
    // it would be noticed.
    bool ffff = true;
    ASSERT_TRUE (dumpBeginsWithFFFF (image, ffff));
    EXPECT_FALSE (ffff);

    // Overwrites the first word with all ones. The encoder must then replace what image already
    // holds, or the earlier first word would still be found.
    std::memset (data.getData(), 0xFF, 4);
    ASSERT_TRUE (encodeCabDump (data, CAB_LOCATION_USER, 1, unit (17), nullptr, image));
    ASSERT_TRUE (dumpBeginsWithFFFF (image, ffff));
    EXPECT_TRUE (ffff);
}

// Retargeting unpacks the source to words and encodes them again for the destination, so message
// size, model byte and location all follow the new unit.
TEST (CabDumpImage, RetargetingChoosesTheFamilyAndLocation)
{
    const auto data = wordBlock (2048, 11);
    juce::MemoryBlock plain;
    ASSERT_TRUE (encodeCabDump (data, CAB_LOCATION_USER, 3, unit (7), nullptr, plain));

    // A model-16 unit from firmware 22 takes every cabinet banked.
    juce::MemoryBlock out;
    // An as-given number holds bank and slot together, 1024 slots to a bank: 2 * 1024 + 7 = 2055
    // becomes bank 2, slot 7.
    ASSERT_TRUE (retargetCabData (plain, CAB_LOCATION_AS_GIVEN, 2 * 1024 + 7, unit (16, 22), nullptr, out));
    auto messages = messagesOf (out);
    ASSERT_EQ (messages.front().getRawData()[5], OP_BANKED_CAB_HEADER);
    BankedCabHeaderFields banked;
    ASSERT_TRUE (parseBankedCabHeader (messages.front(), banked));
    EXPECT_EQ (banked.bank, 2);
    EXPECT_EQ (banked.slot, 7);
    EXPECT_EQ (banked.wordCount, 2048u);
    EXPECT_EQ (messages.front().getRawData()[4], 16);

    struct Case { CabLocationKind kind; int number; int bank; int slot; };
    // For banked messages the kind picks the bank and the number stays the slot: 2 for the second
    // bank, 5 for the user bank, and 127 with 0x3FFF for no location.
    const Case kinds[] = { { CAB_LOCATION_NONE, 9, 127, 0x3FFF }, { CAB_LOCATION_SECOND_BANK, 9, 2, 9 }, { CAB_LOCATION_USER, 9, 5, 9 } };
    for (const auto& c : kinds)
    {
        ASSERT_TRUE (retargetCabData (plain, c.kind, c.number, unit (16, 22), nullptr, out));
        ASSERT_TRUE (parseBankedCabHeader (messagesOf (out).front(), banked));
        EXPECT_EQ (banked.bank, c.bank);
        EXPECT_EQ (banked.slot, c.slot);
    }

    // Other destinations: a plain source stays plain with the destination's number ...
    ASSERT_TRUE (retargetCabData (plain, CAB_LOCATION_SECOND_BANK, 5, unit (17), nullptr, out));
    messages = messagesOf (out);
    CabHeaderFields header;
    ASSERT_TRUE (parseCabHeader (messages.front(), header));
    EXPECT_EQ (header.cabNumber, 2053u);
    // The source came as 64 data messages of 32 words; model 17 takes the same 2048 words in 8,
    // plus header and end.
    EXPECT_EQ (messages.size(), 10u);
    juce::MemoryBlock words;
    ASSERT_TRUE (decodeBulkDump (out, words));
    EXPECT_EQ (words, data);

    // ... and a banked source stays banked.
    juce::MemoryBlock bankedImage;
    ASSERT_TRUE (encodeBankedCabDump (data, 16, 4, 1, bankedImage));
    ASSERT_TRUE (retargetCabData (bankedImage, CAB_LOCATION_AS_GIVEN, 4 * 1024 + 20, unit (17), nullptr, out));
    ASSERT_TRUE (parseBankedCabHeader (messagesOf (out).front(), banked));
    EXPECT_EQ (banked.bank, 4);
    EXPECT_EQ (banked.slot, 20);
    EXPECT_EQ (messagesOf (out).front().getRawData()[4], 17);

    // Raw blocks: the word 0x10000 at byte 64 marks the banked family.
    auto raw = data;
    static_cast<juce::uint8*> (raw.getData())[0] = 0x20;   // not the maker header
    auto rawBanked = raw;
    // Bytes 00 00 01 00, read low byte first, are 0x10000. Both raw blocks are otherwise equal, so
    // this word alone decides the family.
    auto* p = static_cast<juce::uint8*> (rawBanked.getData()) + 64;
    p[0] = 0x00, p[1] = 0x00, p[2] = 0x01, p[3] = 0x00;
    bool isBanked = true;
    ASSERT_TRUE (isBankedCabImage (raw, isBanked));
    EXPECT_FALSE (isBanked);
    ASSERT_TRUE (isBankedCabImage (rawBanked, isBanked));
    EXPECT_TRUE (isBanked);
    ASSERT_TRUE (retargetCabData (rawBanked, CAB_LOCATION_AS_GIVEN, 2 * 1024 + 1, unit (17), nullptr, out));
    EXPECT_EQ (messagesOf (out).front().getRawData()[5], OP_BANKED_CAB_HEADER);
    ASSERT_TRUE (retargetCabData (raw, CAB_LOCATION_SECOND_BANK, 1, unit (17), nullptr, out));
    EXPECT_EQ (messagesOf (out).front().getRawData()[5], OP_CAB_HEADER);
    // The marker word ends at byte 68, so a block of 67 bytes is one byte too short to hold it.
    EXPECT_FALSE (retargetCabData (juce::MemoryBlock (67, true), CAB_LOCATION_USER, 1, unit (17), nullptr, out));
}

TEST (CabDumpImage, NameAndRetargetingAgreeOnWhatTheFileIs)
{
    juce::MemoryBlock cab;
    ASSERT_TRUE (encodeCabDump (wordBlock (2048), CAB_LOCATION_USER, 1, unit (7), nullptr, cab));
    // Puts bytes in front of a valid transfer, which is still complete further in. A reader that
    // searched ahead for it would disagree with one that looks at the start.
    const auto withJunk = [&] (Bytes junk)
    {
        juce::MemoryBlock image (junk.data(), junk.size());
        image.append (cab.getData(), cab.getSize());
        return image;
    };

    // Whatever reads a name from the file must be what retargeting sends.
    struct Case { const char* what; juce::MemoryBlock image; bool isTransfer; };
    const Case cases[] = {
        { "a cab transfer", cab, true },
        { "six FF bytes in front", withJunk ({ 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }), false },
        { "junk whose fifth byte is the model", withJunk ({ 0x01, 0x02, 0x03, 0x04, 0x07, 0x05 }), false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::MemoryBlock read;
        EXPECT_EQ (decodeBulkDump (c.image, read), c.isTransfer);
        juce::String name;
        EXPECT_EQ (readDumpName (c.image, name), c.isTransfer);

        juce::MemoryBlock out, sent;
        // Retargeting succeeds for the junk cases too, but sends the junk along as words, so the
        // result differs from the cabinet inside.
        ASSERT_TRUE (retargetCabData (c.image, CAB_LOCATION_USER, 1, unit (7), nullptr, out));
        ASSERT_TRUE (decodeBulkDump (out, sent));
        // Anything that does not begin as a transfer is a raw block, sent as it is.
        EXPECT_EQ (sent == wordBlock (2048), c.isTransfer);
    }
}
