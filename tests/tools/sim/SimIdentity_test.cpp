/*
 * Checks how the simulated unit names itself and how it refuses requests it cannot accept. Each
 * test builds a query, passes it to request and decodes the reply with the editor's own parsers,
 * so both sides of the format are exercised together. Tests that need special values copy the
 * unit's identity, change the copy and set it back before they send the query.
 */
#include "SimTestSupport.h"

#include "device/link/messages/DeviceMessages.h"

#include <gtest/gtest.h>

using namespace simtest;

TEST (SimIdentity, ModelQueryIsAnsweredWithModel17)
{
    sim::SimulatedUnit unit;
    juce::MidiMessage query;
    ASSERT_TRUE (buildModelQuery (&query));

    const auto replies = unit.request (query);
    ASSERT_EQ (replies.size(), 1u);
    // F0 00 01 74 11 64 00 00 cs F7: a successful response naming opcode 0x00.
    EXPECT_EQ (raw (replies[0]), raw (bytes ({ 0xF0, 0x00, 0x01, 0x74, 0x11, 0x64, 0x00, 0x00, 0x70, 0xF7 })));

    juce::uint8 model = 0;
    ASSERT_TRUE (readModelReply (replies[0], model));
    EXPECT_EQ (model, 17);
}

TEST (SimIdentity, VersionReplyCarriesConfiguredFirmwareTextAndStatusByte)
{
    // version is major + minor / 100 with the beta bit left in: major 1 becomes 1 + 64 = 65, so
    // 1.05 beta reads as 65.05.
    struct Case { int major, minor; bool beta; const char* text; int statusByte; float version; };
    const Case cases[] = {
        { 12, 0, false, "TQ5 SIM 12.00", 0, 12.0f },
        { 1, 5, true, "BETA BUILD", 3, 65.05f },  // beta bit 0x40 travels in the major number
        { 10, 1, false, "1234567890123456789012345678901", 0x7F, 10.01f }, // a full 31-character text
    };

    for (const auto& c : cases)
    {
        sim::SimulatedUnit unit;
        auto identity = unit.getIdentity();
        identity.firmwareMajor = (juce::uint8) c.major;
        identity.firmwareMinor = (juce::uint8) c.minor;
        identity.beta = c.beta;
        identity.versionText = c.text;
        identity.statusByte = (juce::uint8) c.statusByte;
        unit.setIdentity (identity);

        juce::MidiMessage query;
        buildVersionQuery (&query, 17);
        const auto replies = unit.request (query);
        ASSERT_EQ (replies.size(), 1u);
        // The reply has a fixed size: texts of 13, 10 and 31 characters all give 44 bytes.
        EXPECT_EQ (replies[0].getRawDataSize(), 44);

        DeviceInfo info;
        ASSERT_TRUE (parseVersionReply (replies[0], info)) << c.text;
        EXPECT_EQ (info.model, 17);
        EXPECT_EQ (info.isBeta(), c.beta);
        EXPECT_EQ ((int) (info.firmwareMajor & ~DeviceInfo::betaBit), c.major);
        EXPECT_EQ ((int) info.firmwareMinor, c.minor);
        EXPECT_NEAR (info.version, c.version, 0.001f);
        EXPECT_EQ (info.getText(), juce::String (c.text));
        EXPECT_EQ ((int) info.statusByte, c.statusByte);
    }
}

TEST (SimIdentity, SystemInformationCarriesTheFiveConfiguredValues)
{
    sim::SimulatedUnit unit;
    auto identity = unit.getIdentity();
    // 1000, 1048 and 300 do not fit in one 7-bit byte, so a reply that cut a value to its low
    // septet would fail here.
    identity.systemInfo = { 5, 1000, 1048, 7, 300 };
    unit.setIdentity (identity);

    juce::MidiMessage query;
    buildSysInfoQuery (&query, 17);
    const auto replies = unit.request (query);
    ASSERT_EQ (replies.size(), 1u);

    SystemInfo info;
    SysExResponse response;
    ASSERT_TRUE (parseSysInfoReply (replies[0], info, response));
    EXPECT_EQ (info.value0, 5);
    EXPECT_EQ (info.value1, 1000);
    EXPECT_EQ (info.value2, 1048);
    EXPECT_EQ (info.value3, 7);
    EXPECT_EQ (info.value4, 300);
    // The third value and the size of cabinet bank 2 must agree.
    EXPECT_EQ (unit.getCabinetBankSize (2), 1048);
}

TEST (SimIdentity, RefusesBadChecksumForeignModelAndUnknownOpcode)
{
    struct Case { juce::MidiMessage request; int opcode; int result; };
    // The right checksum of the first message would be 1C, so its 00 is wrong. The second is
    // addressed to model 3, which is not the unit's 17.
    const Case cases[] = {
        { bytes ({ 0xF0, 0x00, 0x01, 0x74, 0x11, 0x08, 0x00, 0xF7 }), 0x08, RESULT_BAD_CHECKSUM },
        { deviceMessage (0x08, {}, 3), 0x08, RESULT_WRONG_MODEL_NUMBER },
        { deviceMessage (0x2D), 0x2D, RESULT_MESSAGE_NOT_RECOGNIZED },
    };

    for (const auto& c : cases)
    {
        sim::SimulatedUnit unit;
        unit.expectRefusals(); // it sends what a unit refuses
        const auto replies = unit.request (c.request);
        // A refused request still gets exactly one reply, which names the refused opcode next to
        // the result code.
        ASSERT_EQ (replies.size(), 1u);
        SysExResponse response;
        ASSERT_TRUE (parseResponse (replies[0], response));
        EXPECT_EQ (response.opcode, c.opcode);
        EXPECT_EQ (response.result, c.result);
    }
}
