/*
 * Checks the short messages exchanged with a unit, in both directions. Builders and request
 * setters are compared byte for byte with frames put together by the test support code; the
 * setters must also leave the expected number of reply messages in the transaction. Readers get
 * hand-made frames and are checked for the fields they fill, the lengths and opcodes they refuse,
 * and what stays in the record afterwards. Many records are preset with marker values, to tell a
 * field that was written from one that was left alone.
 */
#include "BulkTestSupport.h"

#include "device/link/messages/DeviceMessages.h"
#include "device/link/messages/RequestSetters.h"

#include <gtest/gtest.h>

using namespace bulktest;

// The model is not known yet, so 0x7F stands in the model byte. The byte before 0xF7 is the
// checksum, the XOR of everything before it cut to seven bits: F0, 00, 01, 74, 7F and 00 give
// 0xFA, sent as 0x7A.
TEST (DeviceMessages, ModelQueryIsTheGoldenFrame)
{
    juce::MidiMessage m;
    ASSERT_TRUE (buildModelQuery (&m));
    EXPECT_EQ (bytesOf (m), (Bytes { 0xF0, 0x00, 0x01, 0x74, 0x7F, 0x00, 0x7A, 0xF7 }));
    EXPECT_FALSE (buildModelQuery (nullptr));
}

TEST (DeviceMessages, QueriesCarryTheModelAndNoPayload)
{
    struct Case { bool (*build) (juce::MidiMessage*, juce::uint8); juce::uint8 opcode; };
    // The three builders share one signature, so a function pointer per row is enough to run them
    // through the same check.
    const Case cases[] = {
        { buildVersionQuery, OP_QUERY_VERSION },
        { buildSysInfoQuery, OP_QUERY_SYS_INFO },
        { buildBackupRequest, OP_REQUEST_BACKUP },
    };
    for (const auto& c : cases)
    {
        juce::MidiMessage m;
        ASSERT_TRUE (c.build (&m, 17));
        EXPECT_EQ (bytesOf (m), bytesOf (frame (17, c.opcode))) << int (c.opcode);
    }
    // A second model shows that the byte follows the argument and is not fixed at 17.
    juce::MidiMessage m;
    buildVersionQuery (&m, 16);
    EXPECT_EQ (m.getRawData()[4], 16);
}

// The model is taken from the header of the reply, 0x11 = 17, and the payload holds the answered
// opcode and a result. A result other than 0, here 3, means the model must not be used.
TEST (DeviceMessages, ModelReplyNeedsSuccess)
{
    juce::uint8 model = 0;
    EXPECT_TRUE (readModelReply (frame (0x11, OP_RESPONSE, { 0x00, 0x00 }), model));
    EXPECT_EQ (model, 17);
    // Reset so that the last check can show that none of the refused replies wrote to it.
    model = 0;
    EXPECT_FALSE (readModelReply (frame (0x11, OP_RESPONSE, { 0x00, 0x03 }), model));
    EXPECT_FALSE (readModelReply (frame (0x11, OP_RESPONSE, { 0x00 }), model));   // 7 bytes
    EXPECT_FALSE (readModelReply (frame (0x11, OP_QUERY_VERSION, { 0x00, 0x00 }), model));
    EXPECT_EQ (model, 0);
}

TEST (DeviceMessages, ResponseAndResultTexts)
{
    // The first payload byte names the request being answered and the second is the result: 0x16 =
    // 22, so this is not a success. A three-byte channel message is no response at all.
    SysExResponse r;
    ASSERT_TRUE (parseResponse (frame (17, OP_RESPONSE, { 0x19, 0x16 }), r));
    EXPECT_EQ (r.opcode, 0x19);
    EXPECT_EQ (r.result, 22);
    EXPECT_FALSE (r.isSuccess());
    EXPECT_FALSE (parseResponse (fromBytes ({ 0x90, 0x40, 0x40 }), r));

    struct Case { int code; const char* text; };
    // Codes without a text of their own, including negative ones, must still give a readable line
    // with the number in it.
    const Case cases[] = {
        { 0, "Success" },
        { 1, "Bad checksum" },
        { 5, "Message not recognized" },
        { 22, "Invalid cab number" },
        { 29, "IR Capture busy" },
        { 30, "This firmware is not compatible with your unit. It was not installed." },
        { 31, "Unkown error 31" },
        { -4, "Unkown error -4" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (deviceResultText (c.code), juce::String (c.text)) << c.code;
}

namespace
{
// Consecutive values make each position recognisable. The longest reply below has 47 bytes, 39 of
// them payload, so the values run from 0x41 to 0x67 and stay valid as SysEx data.
Bytes versionPayload (int length, juce::uint8 first = 0x41)
{
    Bytes p ((size_t) length);
    for (int i = 0; i < length; ++i)
        p[(size_t) i] = (juce::uint8) (first + i);
    return p;
}
} // namespace

TEST (DeviceMessages, VersionRepliesByModelAndLength)
{
    // Each field must come from the byte the reply form gives it; the payload
    // bytes run 0x41, 0x42, ... so that every position differs.
    struct Case { juce::uint8 model; int length; bool accepted; };
    // The rows sit on both sides of the length limits. Model 17 is accepted from 10 bytes and has
    // its text read from 43; the other models from 16 up need 13 and 46. Older models are accepted
    // at 8 bytes.
    const Case cases[] = {
        { 17, 9, false },  { 17, 10, true }, { 17, 12, true }, { 17, 42, true }, { 17, 43, true }, { 17, 44, true },
        { 16, 12, false }, { 16, 13, true }, { 16, 45, true }, { 16, 46, true }, { 18, 47, true },
        { 20, 13, true },  { 21, 46, true }, { 20, 12, false },
        { 3, 8, true },    { 6, 14, true },  { 8, 20, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.model) + " / " + juce::String (c.length) + " bytes");
        // A frame adds eight bytes to its payload: six in front, then the checksum and 0xF7.
        const auto reply = frame (c.model, OP_QUERY_VERSION, versionPayload (c.length - 8));
        const auto b = bytesOf (reply);
        DeviceInfo info;
        // Marker values: a field that still holds 999, or a status of 0x55, was not touched by the
        // parser.
        info.info2 = info.info3 = info.info4 = 999;
        info.statusByte = 0x55;
        ASSERT_EQ (parseVersionReply (reply, info), c.accepted);
        // The model is set even when the reply is refused, so this check comes before the rejected
        // cases are skipped.
        EXPECT_EQ (info.model, c.model);
        if (! c.accepted)
            continue;

        const juce::uint8 mask = c.model >= 16 ? 0xFF : 0x7F;   // plain bytes, or septets of the older form
        EXPECT_EQ (info.firmwareMajor, b[6] & mask);
        EXPECT_EQ (info.firmwareMinor, b[7] & mask);
        // A start of -1 stands for the older models, whose replies have no text to look for
        // whatever their length.
        int textStart = -1, textMinimum = 0;
        if (c.model == 17)
        {
            EXPECT_EQ (info.info5, b[8]);
            EXPECT_EQ (info.info6, b[9]);
            EXPECT_EQ (info.info2, 999u);   // not carried: kept
            EXPECT_EQ (info.info4, 999u);
            textStart = 10, textMinimum = 43;
        }
        else if (c.model >= 16)
        {
            EXPECT_EQ (info.info2, b[8]);
            EXPECT_EQ (info.info4, b[10]);
            EXPECT_EQ (info.info6, b[12]);
            textStart = 13, textMinimum = 46;
        }
        else
        {
            // Older models: six septets of the legacy layout, bytes 6 to 11.
            EXPECT_EQ (info.info2, b.size() > 8 ? b[8] & 0x7Fu : 0u);
            EXPECT_EQ (info.info6, b.size() > 11 ? b[11] & 0x7Fu : 0u);
            EXPECT_EQ (info.info4, 999u);
        }
        if (textStart > 0 && c.length >= textMinimum)
        {
            // The text is 31 characters long and the status byte follows it, so checking the
            // first, the last and the byte after fixes both offset and length.
            EXPECT_EQ (info.text[0], b[(size_t) textStart]);
            EXPECT_EQ (info.text[30], b[(size_t) textStart + 30]);
            EXPECT_EQ (info.statusByte, b[(size_t) textStart + 31]);
        }
        else
        {
            EXPECT_EQ (info.text[0], 0);
            EXPECT_EQ (info.statusByte, 0x55);
        }
    }
}

// Bit 0x40 of the major number marks a beta. It is kept in the numeric version: 0x41 is 65, so
// minor 5 gives 65.05 and not 1.05.
TEST (DeviceMessages, VersionNumberKeepsTheBetaBit)
{
    DeviceInfo info;
    ASSERT_TRUE (parseVersionReply (frame (17, OP_QUERY_VERSION, { 0x41, 0x05, 0x00, 0x00 }), info));
    EXPECT_TRUE (info.isBeta());
    EXPECT_NEAR (info.version, 65.05f, 1e-4f);

    // Four leading bytes, 31 of text padded with zeros and one status byte make 36; with the
    // frame's eight that is 44.
    Bytes payload { 5, 4, 0, 0 };
    const char* name = "TQ5 unit";
    for (int i = 0; i < 31; ++i)
        payload.push_back (i < 8 ? (juce::uint8) name[i] : (juce::uint8) 0);
    payload.push_back (0x02);
    const auto reply = frame (17, OP_QUERY_VERSION, payload);
    ASSERT_EQ (reply.getRawDataSize(), 44);
    DeviceInfo full;
    ASSERT_TRUE (parseVersionReply (reply, full));
    EXPECT_FALSE (full.isBeta());
    EXPECT_NEAR (full.version, 5.04f, 1e-4f);
    EXPECT_EQ (full.getText(), "TQ5 unit");
    EXPECT_EQ (full.statusByte, 0x02);

    DeviceInfo other;
    EXPECT_FALSE (parseVersionReply (frame (17, OP_RESPONSE, { 0x08, 0x05 }), other));
    EXPECT_EQ (other.model, 17);   // taken before the opcode is checked
}

TEST (DeviceMessages, SystemInformationValues)
{
    // Values are pairs of septets, low one first: 0x00, 0x10 is 16 * 128 = 2048. The first pair,
    // 0x05, 0x02, is 261 or 0x105, of which value0 keeps just 0x05.
    const Bytes tenBytes { 0x05, 0x02, 0x00, 0x10, 0x00, 0x08, 0x07, 0x00, 0x00, 0x08 };
    SystemInfo info;
    SysExResponse response;
    // 16 bytes: value4 stays 0.
    ASSERT_TRUE (parseSysInfoReply (frame (17, OP_QUERY_SYS_INFO, Bytes (tenBytes.begin(), tenBytes.begin() + 8)),
                                    info, response));
    EXPECT_EQ (info.value0, 0x05);   // 0x105 cut to its low 8 bits
    EXPECT_EQ (info.value1, 2048);
    EXPECT_EQ (info.value2, 1024);
    EXPECT_EQ (info.value3, 7);
    EXPECT_EQ (info.value4, 0);
    // 18 bytes: value4 set.
    ASSERT_TRUE (parseSysInfoReply (frame (17, OP_QUERY_SYS_INFO, tenBytes), info, response));
    EXPECT_EQ (info.value4, 1024);
    // An OP_RESPONSE is handed back, the record cleared.
    EXPECT_FALSE (parseSysInfoReply (frame (17, OP_RESPONSE, { 0x47, 0x05 }), info, response));
    EXPECT_EQ (info.value1, 0);
    EXPECT_EQ (response.opcode, 0x47);
    EXPECT_EQ (deviceResultText (response.result), "Message not recognized");
    EXPECT_FALSE (parseSysInfoReply (frame (17, OP_QUERY_VERSION, tenBytes), info, response));
}

// A setter does two things: it builds the request, and it tells the transaction how many messages
// will answer it. The second depends on the model, since that fixes how many words fit in a
// message.
TEST (DeviceMessages, RequestSettersWritePayloadAndExpectedCount)
{
    struct Case
    {
        const char* what;
        juce::uint8 model;
        std::function<bool (FakeTransaction*)> set;
        juce::uint8 opcode;
        Bytes payload;
        int expected;
    };
    // These are captured by reference in the table's lambdas, so they have to outlive the loop
    // that calls them.
    const PresetLocation edited { 127, 0, 0 };
    const CabBankSlot bank4 { 4, 200 };
    const CaptureRequest capture5 { 5, 0 };
    const CaptureRequest capture2 { 2, 1 };
    // Cab numbers differ by model: 3077 is 24 * 128 + 5, sent low septet first as 0x05, 0x18 on
    // model 17. Model 7 sends 300 high part first, 0x02, 0x2C, and model 3 sends 0x2C alone. A
    // full cab takes 8 data messages on 17 and 64 on the older models, plus header and end: 10 and
    // 66. An expected count of -1 means none is known for that model.
    const Case cases[] = {
        { "cab 3077 on 17", 17, [] (FakeTransaction* t) { return setCabRequest (t, 3072 + 5, 17); }, OP_REQUEST_CAB, { 0x05, 0x18 }, 10 },
        { "cab 300 on 7", 7, [] (FakeTransaction* t) { return setCabRequest (t, 300, 7); }, OP_REQUEST_CAB, { 0x02, 0x2C }, 66 },
        { "cab 300 on 3", 3, [] (FakeTransaction* t) { return setCabRequest (t, 300, 3); }, OP_REQUEST_CAB, { 0x2C }, 66 },
        { "edited preset on 17", 17, [&] (FakeTransaction* t) { return setPresetRequest (t, &edited, 17); }, OP_REQUEST_PRESET, { 0x7F, 0x00, 0x00 }, 10 },
        { "edited preset on 7", 7, [&] (FakeTransaction* t) { return setPresetRequest (t, &edited, 7); }, OP_REQUEST_PRESET, { 0x7F, 0x00 }, 66 },
        { "preset on 16", 16, [&] (FakeTransaction* t) { return setPresetRequest (t, &edited, 16); }, OP_REQUEST_PRESET, { 0x7F, 0x00, 0x00 }, 18 },
        { "preset on 9", 9, [&] (FakeTransaction* t) { return setPresetRequest (t, &edited, 9); }, OP_REQUEST_PRESET, { 0x7F, 0x00 }, -1 },
        { "cab by bank", 17, [&] (FakeTransaction* t) { return setCabByBankRequest (t, &bank4, 17); }, OP_REQUEST_CAB_BY_BANK, { 0x04, 0x48, 0x01 }, 3 },
        { "nam", 17, [] (FakeTransaction* t) { return setNamRequest (t, 127, 0, 17); }, OP_REQUEST_NAM, { 0x7F, 0x00, 0x00 }, 3 },
        { "block", 17, [] (FakeTransaction* t) { return setBlockRequest (t, 200, 17); }, OP_REQUEST_BLOCK, { 0x48, 0x01 }, 3 },
        { "bundle header", 17, [] (FakeTransaction* t) { return setBundleHeaderRequest (t, 17); }, OP_BUNDLE_HEADER, { 0x7F, 0x7F }, 1 },
        { "capture kind 5 on 17", 17, [&] (FakeTransaction* t) { return setCaptureRequest (t, &capture5, 17); }, OP_REQUEST_CAPTURE, { 0x05, 0x00 }, 3 },
        { "capture kind 5 on 7", 7, [&] (FakeTransaction* t) { return setCaptureRequest (t, &capture5, 7); }, OP_REQUEST_CAPTURE, { 0x05, 0x00 }, 259 },
        { "capture kind 2 keeps count", 17, [&] (FakeTransaction* t) { return setCaptureRequest (t, &capture2, 17); }, OP_REQUEST_CAPTURE, { 0x02, 0x01 }, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A fresh transaction per row, so a count set by the row before cannot pass for this one.
        FakeTransaction t;
        ASSERT_TRUE (c.set (&t));
        EXPECT_EQ (bytesOf (t.request), bytesOf (frame (c.model, c.opcode, c.payload)));
        EXPECT_EQ (t.expected, c.expected);
    }
    // The template argument has to be spelled out here, because the type cannot be deduced from
    // nullptr.
    EXPECT_FALSE (setPresetRequest<FakeTransaction> (nullptr, &edited, 17));
    FakeTransaction t;
    EXPECT_FALSE (setPresetRequest (&t, nullptr, 17));
}

TEST (DeviceMessages, CaptureStoreAndClearCab)
{
    CaptureStoreRequest store;
    // Slot 2051 is 16 * 128 + 3, so the payload starts with 0x03, 0x10 and the whole name array
    // follows.
    store.slot = 2 * 1024 + 3;
    for (size_t i = 0; i < store.name.size(); ++i)
        store.name[i] = (juce::uint8) ('A' + (i % 26));
    juce::MidiMessage m;
    ASSERT_TRUE (buildCaptureStore (&m, store, 17));
    Bytes payload { 0x03, 0x10 };
    payload.insert (payload.end(), store.name.begin(), store.name.end());
    EXPECT_EQ (bytesOf (m), bytesOf (frame (17, OP_CAPTURE_STORE, payload)));

    // The bank is cut to seven bits, 0x84 to 0x04, which keeps the message valid. 300 goes out low
    // septet first: 0x2C, 0x02.
    ASSERT_TRUE (buildClearCabByBank (&m, 0x84, 300, 17));
    EXPECT_EQ (payloadOf (m), (Bytes { 0x04, 0x2C, 0x02 }));
}

// Each entry takes three bytes, an id in two septets and a value, and the list has room for 16
// entries. A longer message is refused as a whole; it is not cut to the first 16.
TEST (DeviceMessages, LegacyPairListStaysWithinItsCapacity)
{
    struct Case { int pairs; bool extraByte; bool accepted; };
    const Case cases[] = {
        { 2, false, true },    // 14 bytes
        { 1, true, false },    // 13 bytes: payload not whole pairs
        { 0, false, true },
        { 16, false, true },
        { 17, false, false },  // more pairs than the list holds
        { 40, false, false },
    };
    for (const auto& c : cases)
    {
        Bytes payload;
        for (int k = 0; k < c.pairs; ++k)
        {
            // Ids start at 1000 = 7 * 128 + 104, so both septets are in use and a swapped order
            // would show.
            const int id = 1000 + k;
            payload.insert (payload.end(), { (juce::uint8) (id & 0x7F), (juce::uint8) (id >> 7), (juce::uint8) k });
        }
        if (c.extraByte)
            payload.push_back (0x00), payload.push_back (0x00);
        LegacyPairList list;
        // A stale count, which a refused message must reset to 0.
        list.count = 9;
        SCOPED_TRACE (c.pairs);
        ASSERT_EQ (readLegacy38 (frame (3, OP_LEGACY_38, payload), list), c.accepted);
        // Stops the test before the loop below could read beyond the arrays of the list.
        ASSERT_LE (list.count, LegacyPairList::capacity);
        EXPECT_EQ (list.count, c.accepted ? c.pairs : 0);
        for (int k = 0; k < list.count; ++k)
        {
            EXPECT_EQ (list.ids[k], 1000 + k);
            EXPECT_EQ (list.values[k], k);
        }
    }
    // A success response to request 0x38 counts as an empty list; an error result such as 4 does
    // not.
    LegacyPairList list;
    EXPECT_TRUE (readLegacy38 (frame (3, OP_RESPONSE, { 0x38, 0x00 }), list));
    EXPECT_EQ (list.count, 0);
    EXPECT_FALSE (readLegacy38 (frame (3, OP_RESPONSE, { 0x38, 0x04 }), list));
}

// These readers take their own opcode, and some also accept a success response, which clears
// values instead of delivering them.
TEST (DeviceMessages, LegacyStatusReaders)
{
    Legacy0DStatus s0d;
    ASSERT_TRUE (readLegacy0D (frame (3, OP_LEGACY_0D, { 1, 2, 3 }), s0d));
    EXPECT_EQ (s0d.values[2], 3);
    Legacy14Status s14;
    ASSERT_TRUE (readLegacy14 (frame (3, OP_LEGACY_14, { 7, 9 }), s14));
    EXPECT_EQ (s14.values[1], 9);
    Legacy23Status s23;
    ASSERT_TRUE (readLegacy23 (frame (3, OP_LEGACY_23, { 4, 5 }), s23));
    EXPECT_EQ (s23.values[0], 4);
    ASSERT_TRUE (readLegacy23 (frame (3, OP_RESPONSE, { 0x23, 0x00 }), s23));
    EXPECT_EQ (s23.values[0], 0);
    Legacy32Status s32;
    ASSERT_TRUE (readLegacy32 (frame (3, OP_LEGACY_32, { 1, 0x10, 0x01 }), s32));
    // Two septets, low one first: 1 * 128 + 16 = 144 = 0x90.
    EXPECT_EQ (s32.count, 0x90);
    // Preset so that each byte's fate shows: the payload byte goes to bytes[2], and the later
    // success response clears bytes[1] and bytes[2] but leaves bytes[0] at 1.
    Legacy39Status s39 { { 1, 2, 3 } };
    ASSERT_TRUE (readLegacy39 (frame (3, OP_LEGACY_39, { 0x33 }), s39));
    EXPECT_EQ (s39.bytes[2], 0x33);
    ASSERT_TRUE (readLegacy39 (frame (3, OP_RESPONSE, { 0x39, 0x00 }), s39));
    EXPECT_EQ (s39.bytes[0], 1);
    EXPECT_EQ (s39.bytes[1], 0);
    EXPECT_EQ (s39.bytes[2], 0);
    BundleHeaderBytes bh;
    ASSERT_TRUE (readBundleHeader (frame (17, OP_BUNDLE_HEADER, { 0x05, 0x01 }), bh));
    EXPECT_EQ (bh.values[0], 5);
    // The message is long enough for this reader but has another opcode, and the opcode decides.
    EXPECT_FALSE (readLegacy14 (frame (3, OP_LEGACY_0D, { 1, 2, 3 }), s14));
}
