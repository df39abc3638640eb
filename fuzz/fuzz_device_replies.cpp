// The short-reply readers (version, system information, response, legacy
// status messages) over one arbitrary message; then round trips of the
// messages the editor builds: the fields of a response and of the preset,
// cab and banked-cab headers and ends, taken from the input, must read back
// as built, as far as their septets carry them.
#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/DeviceMessages.h"
#include "device/link/framing/SysExMessage.h"

#include <cstddef>
#include <cstdint>

namespace
{
// Builds the word low byte first and leaves missing bytes as zero, so a short input still gives
// defined fields: with size 3 and at 1, bytes 01 02 give 0x0201.
juce::uint32 wordAt (const uint8_t* data, size_t size, size_t at)
{
    juce::uint32 v = 0;
    for (size_t i = 0; i < 4 && at + i < size; ++i)
        v |= (juce::uint32) data[at + i] << (8 * i);
    return v;
}

// A plain function, so the build and parse calls in its argument run in every build; assert would
// drop them under NDEBUG.
void check (bool condition)
{
    if (! condition)
        __builtin_trap();
}

// Needs at least one byte, because data[0] is read without a check.
void roundTrips (const uint8_t* data, size_t size)
{
    const juce::uint8 models[] = { 7, 16, 17 };
    // A first byte of 5 gives 5 % 3 = 2, hence model 17.
    const auto model = models[data[0] % 3];
    // The words take bytes 1 to 4, 5 to 8 and 9 to 12, so anything after byte 12 has no effect on
    // the round trips.
    const auto a = wordAt (data, size, 1), b = wordAt (data, size, 5), c = wordAt (data, size, 9);

    juce::MidiMessage m;
    const juce::uint8 responsePayload[2] = { (juce::uint8) (a & 0x7F), (juce::uint8) (b & 0x7F) };
    buildSysExMessage (m, OP_RESPONSE, responsePayload, 2, model);
    SysExResponse response;
    check (parseResponse (m, response) && response.opcode == responsePayload[0] && response.result == responsePayload[1]);

    // The masks keep each value within whole septets: 0x7F is one, 0x3FFF two.
    PresetHeaderFields preset { (juce::uint16) (a & 0x7F), (juce::uint16) (b & 0x7F), (juce::uint16) (c & 0x3FFF) };
    // A header the builder refuses is skipped, while the end messages below must always build.
    if (buildPresetHeader (&m, preset, model))
    {
        PresetHeaderFields back;
        check (parsePresetHeader (m, back) && back.bank == preset.bank && back.number == preset.number
               && back.valueCount == preset.valueCount);
    }
    juce::uint32 sum = 0;
    // Only the low 16 bits are compared: for a = 0x12345 both sides must give 0x2345.
    check (buildPresetEnd (&m, a & 0xFFFF, model) && parsePresetEnd (m, sum) && (sum & 0xFFFF) == (a & 0xFFFF));

    CabHeaderFields cab { b & 0x3FFF, c & 0x3FFF };
    if (model < 16)
        cab.cabNumber &= model == 7 ? 0x3FFF : 0x7F;
    if (buildCabHeader (&m, cab, model))
    {
        CabHeaderFields back;
        check (parseCabHeader (m, back) && back.cabNumber == cab.cabNumber && back.wordCount == cab.wordCount);
    }
    // Unlike the preset end, the full 32-bit value goes in unmasked and must come back whole.
    check (buildCabEnd (&m, a, model) && parseCabEnd (m, sum) && sum == a);

    BankedCabHeaderFields banked { (juce::uint8) (a & 0x7F), (juce::uint16) (b & 0x3FFF), c & 0x1FFFFF };
    if (buildBankedCabHeader (&m, banked, model))
    {
        BankedCabHeaderFields back;
        check (parseBankedCabHeader (m, back) && back.bank == banked.bank && back.slot == banked.slot
               && back.wordCount == banked.wordCount);
    }
    check (buildBankedCabEnd (&m, c, model) && parseBankedCabEnd (m, sum) && sum == c);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const juce::MidiMessage message (data, (int) size);
    // Results of these readers are mostly ignored; running them is the test, since a bad access
    // shows up as a crash or sanitizer report.
    DeviceInfo info;
    parseVersionReply (message, info);
    SystemInfo systemInfo;
    SysExResponse response;
    parseSysInfoReply (message, systemInfo, response);
    parseResponse (message, response);
    juce::uint8 model = 0;
    readModelReply (message, model);
    LegacyPairList pairs;
    // A count equal to capacity is a full list and passes.
    if (readLegacy38 (message, pairs) && pairs.count > LegacyPairList::capacity)
        __builtin_trap();
    Legacy0DStatus s0d;
    readLegacy0D (message, s0d);
    Legacy14Status s14;
    readLegacy14 (message, s14);
    Legacy23Status s23;
    readLegacy23 (message, s23);
    Legacy32Status s32;
    readLegacy32 (message, s32);
    Legacy39Status s39;
    readLegacy39 (message, s39);
    BundleHeaderBytes bundle;
    readBundleHeader (message, bundle);
    juce::uint32 length = 0;
    readBackupHeader (message, length);
    // Runs whatever the readers above returned, and takes the raw bytes as field values, not as a
    // message.
    roundTrips (data, size);
    return 0;
}
