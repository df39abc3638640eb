#include "device/link/messages/DeviceMessages.h"

#include "device/link/messages/DeviceModels.h"
#include "device/link/framing/SysExFieldLayout.h"
#include "device/link/messages/MessageBytes.h"

using namespace messagebytes;

namespace
{
const char* const resultTexts[] = {
    "Success",
    "Bad checksum",
    "Wrong SysEx ID",
    "Wrong Model Number",
    "Bad Argument",
    "Message not recognized",
    "Invalid effect id",
    "Invalid parameter id",
    "Effect not in use",
    "No Modifiers left",
    "Wrong count",
    "Effect not routable",
    "Bad grid position",
    "DSP Overload",
    "Function failed",
    "Invalid patch number",
    "Illegal message",
    "Bad message length",
    "Image size incorrect",
    "Bad image checksum",
    "Not ready for firmware update",
    "Buffer overrun",
    "Invalid cab number",
    "Invalid modifier id",
    "Invalid bank number",
    "Firmware already current",
    "Command not supported",
    "Null data",
    "Flash write failed",
    "IR Capture busy",
    "This firmware is not compatible with your unit. It was not installed.",
};

/** Payload bytes placed by a layout table (offsets count from the F0). */
void putField (juce::MemoryBlock& payload, const SysExFieldLayout* table, int fieldId, juce::uint32 value)
{
    const int offset = layoutOffset (table, fieldId);
    const int count = layoutSeptets (table, fieldId);
    if (offset >= 6 && count > 0)
        writeSeptets (payload, offset - 6, value, count);
}

/** Payload of a layout table, every field zero until written. */
juce::MemoryBlock payloadFor (const SysExFieldLayout* table)
{
    return juce::MemoryBlock ((size_t) layoutPayloadLength (table), true);
}

bool build (juce::MidiMessage* message, juce::uint8 opcode, const juce::MemoryBlock& payload, juce::uint8 model)
{
    if (message == nullptr)
        return false;
    buildSysExMessage (*message, opcode, static_cast<const juce::uint8*> (payload.getData()),
                       (int) payload.getSize(), model);
    return true;
}

bool buildEmpty (juce::MidiMessage* message, juce::uint8 opcode, juce::uint8 model)
{
    if (message == nullptr)
        return false;
    buildSysExMessage (*message, opcode, nullptr, 0, model);
    return true;
}

/** bank (one septet) and slot (two septets), the payload of the banked requests. */
juce::MemoryBlock bankSlotPayload (int bank, int slot)
{
    juce::MemoryBlock payload;
    writeSeptets (payload, 0, (juce::uint32) (bank & 0x7F), 1);
    writeSeptets (payload, 1, (juce::uint32) slot, 2);
    return payload;
}

} // namespace

juce::String deviceResultText (int resultCode)
{
    if (resultCode >= 0 && resultCode < (int) juce::numElementsInArray (resultTexts))
        return resultTexts[resultCode];
    return juce::String::formatted ("Unkown error %d", resultCode);
}

juce::String DeviceInfo::getText() const
{
    juce::String s;
    for (auto c : text)
    {
        if (c == 0)
            break;
        s += juce::String::charToString ((juce::juce_wchar) c);
    }
    return s;
}

//==============================================================================
bool buildModelQuery (juce::MidiMessage* message) { return buildEmpty (message, OP_QUERY_MODEL, 127); }
bool buildVersionQuery (juce::MidiMessage* message, juce::uint8 model) { return buildEmpty (message, OP_QUERY_VERSION, model); }
bool buildSysInfoQuery (juce::MidiMessage* message, juce::uint8 model) { return buildEmpty (message, OP_QUERY_SYS_INFO, model); }
bool buildBackupRequest (juce::MidiMessage* message, juce::uint8 model) { return buildEmpty (message, OP_REQUEST_BACKUP, model); }

bool buildClearCabByBank (juce::MidiMessage* message, int bank, int slot, juce::uint8 model)
{
    return build (message, OP_CLEAR_CAB_BY_BANK, bankSlotPayload (bank, slot), model);
}

bool buildCaptureStore (juce::MidiMessage* message, const CaptureStoreRequest& request, juce::uint8 model)
{
    auto payload = payloadFor (captureStoreLayout);
    putField (payload, captureStoreLayout, 0, request.slot);
    // The name goes as it is: the caller passes 7-bit characters.
    const int nameOffset = layoutOffset (captureStoreLayout, 1) - 6;
    payload.ensureSize ((size_t) nameOffset + request.name.size(), true);
    payload.copyFrom (request.name.data(), nameOffset, request.name.size());
    return build (message, OP_CAPTURE_STORE, payload, model);
}

bool buildPresetRequest (juce::MidiMessage* message, const PresetLocation& location, juce::uint8 model)
{
    const auto* table = isNewFamilyModel (model) ? presetRequestLayout : presetRequestLayoutLegacy;
    auto payload = payloadFor (table);
    putField (payload, table, 0, (juce::uint32) location.bank);
    putField (payload, table, 1, (juce::uint32) location.number);
    putField (payload, table, 2, (juce::uint32) location.flag);
    return build (message, OP_REQUEST_PRESET, payload, model);
}

bool buildCabRequest (juce::MidiMessage* message, juce::int32 cabNumber, juce::uint8 model)
{
    const auto number = (juce::uint32) cabNumber;
    juce::MemoryBlock payload;
    if (model >= 6 && model <= 8)
    {
        payload = payloadFor (cabRequestLayoutSplit);
        putField (payload, cabRequestLayoutSplit, 0, number >> 7);
        putField (payload, cabRequestLayoutSplit, 1, number & 0x7F);
    }
    else
    {
        const auto* table = isNewFamilyModel (model) ? cabRequestLayout : cabRequestLayoutLegacy;
        payload = payloadFor (table);
        putField (payload, table, 0, number);
    }
    return build (message, OP_REQUEST_CAB, payload, model);
}

bool buildCabByBankRequest (juce::MidiMessage* message, const CabBankSlot& location, juce::uint8 model)
{
    return build (message, OP_REQUEST_CAB_BY_BANK, bankSlotPayload (location.bank, location.slot), model);
}

bool buildNamRequest (juce::MidiMessage* message, int bank, int slot, juce::uint8 model)
{
    return build (message, OP_REQUEST_NAM, bankSlotPayload (bank, slot), model);
}

bool buildBlockRequest (juce::MidiMessage* message, juce::uint16 blockId, juce::uint8 model)
{
    auto payload = payloadFor (blockRequestLayout);
    putField (payload, blockRequestLayout, 0, blockId);
    return build (message, OP_REQUEST_BLOCK, payload, model);
}

bool buildBundleHeaderRequest (juce::MidiMessage* message, juce::uint8 model)
{
    auto payload = payloadFor (presetRequestLayoutLegacy);
    putField (payload, presetRequestLayoutLegacy, 0, 0x7F);
    putField (payload, presetRequestLayoutLegacy, 1, 0x7F);
    return build (message, OP_BUNDLE_HEADER, payload, model);
}

int presetRequestReplyCount (int model)
{
    return presetDumpMessageCountForModel (model);
}

int cabRequestReplyCount (int model)
{
    return isTrevCommandModel (model) ? 10 : 66;
}

//==============================================================================
bool readModelReply (const juce::MidiMessage& message, juce::uint8& model)
{
    if (! hasOpcode (message, OP_RESPONSE) || sizeOf (message) < 8 || bytesOf (message)[7] != 0)
        return false;
    model = bytesOf (message)[4];
    return true;
}

bool parseResponse (const juce::MidiMessage& message, SysExResponse& response)
{
    if (! hasOpcode (message, OP_RESPONSE) || sizeOf (message) < 8)
        return false;
    response.opcode = bytesOf (message)[6];
    response.result = bytesOf (message)[7];
    return true;
}

bool parseVersionReply (const juce::MidiMessage& message, DeviceInfo& info)
{
    if (! isDeviceMessage (message))
        return false;
    const auto* bytes = bytesOf (message);
    const int size = sizeOf (message);
    info.model = bytes[4];
    if (bytes[5] != OP_QUERY_VERSION)
        return false;

    const int model = info.model;
    if (model == 17)
    {
        if (size < 10)
            return false;
        info.firmwareMajor = bytes[6];
        info.firmwareMinor = bytes[7];
        info.info5 = bytes[8];
        info.info6 = bytes[9];
        if (size >= 43)
        {
            std::copy (bytes + 10, bytes + 41, info.text.begin());
            info.statusByte = bytes[41];
        }
    }
    else if (model == 16 || model == 18 || model == 20 || model == 21)
    {
        if (size < 13)
            return false;
        info.firmwareMajor = bytes[6];
        info.firmwareMinor = bytes[7];
        info.info2 = bytes[8];
        info.info3 = bytes[9];
        info.info4 = bytes[10];
        info.info5 = bytes[11];
        info.info6 = bytes[12];
        if (size >= 46)
        {
            std::copy (bytes + 13, bytes + 44, info.text.begin());
            info.statusByte = bytes[44];
        }
    }
    else
    {
        info.firmwareMajor = field (message, versionReplyLayoutLegacy, 0);
        info.firmwareMinor = field (message, versionReplyLayoutLegacy, 1);
        info.info2 = field (message, versionReplyLayoutLegacy, 2);
        info.info3 = field (message, versionReplyLayoutLegacy, 3);
        info.info5 = field (message, versionReplyLayoutLegacy, 4);
        info.info6 = field (message, versionReplyLayoutLegacy, 5);
    }
    info.version = (float) info.firmwareMinor / 100.0f + (float) info.firmwareMajor;
    return true;
}

bool parseSysInfoReply (const juce::MidiMessage& message, SystemInfo& info, SysExResponse& response)
{
    info = SystemInfo();
    if (hasOpcode (message, OP_RESPONSE))
    {
        parseResponse (message, response);
        return false;
    }
    if (! hasOpcode (message, OP_QUERY_SYS_INFO))
        return false;
    info.value0 = (juce::uint8) (field (message, systemInfoLayout, 0) & 0xFF);
    info.value1 = (juce::uint16) field (message, systemInfoLayout, 1);
    info.value2 = (juce::uint16) field (message, systemInfoLayout, 2);
    info.value3 = (juce::uint16) field (message, systemInfoLayout, 3);
    if (sizeOf (message) > 16)
        info.value4 = (juce::uint16) field (message, systemInfoLayout, 4);
    return true;
}

//==============================================================================
bool readLegacy0D (const juce::MidiMessage& message, Legacy0DStatus& status)
{
    if (! hasOpcode (message, OP_LEGACY_0D))
        return false;
    for (int i = 0; i < 3; ++i)
        status.values[i] = (juce::int32) field (message, legacy0DLayout, i);
    return true;
}

bool readLegacy14 (const juce::MidiMessage& message, Legacy14Status& status)
{
    if (! hasOpcode (message, OP_LEGACY_14))
        return false;
    for (int i = 0; i < 2; ++i)
        status.values[i] = (juce::int16) field (message, legacy14Layout, i);
    return true;
}

bool readLegacy23 (const juce::MidiMessage& message, Legacy23Status& status)
{
    SysExResponse response;
    if (parseResponse (message, response))
    {
        if (! response.isSuccess())
            return false;
        status.values[0] = status.values[1] = 0;
        return true;
    }
    if (! hasOpcode (message, OP_LEGACY_23))
        return false;
    status.values[0] = (juce::uint8) field (message, legacy23Layout, 1);
    status.values[1] = (juce::uint8) field (message, legacy23Layout, 2);
    return true;
}

bool readLegacy32 (const juce::MidiMessage& message, Legacy32Status& status)
{
    if (! hasOpcode (message, OP_LEGACY_32))
        return false;
    status.field0 = (juce::int32) field (message, legacy32Layout, 0);
    status.count = (juce::int32) field (message, legacy32Layout, 1);
    return true;
}

bool readLegacy38 (const juce::MidiMessage& message, LegacyPairList& list)
{
    list = LegacyPairList();
    if (! isDeviceMessage (message) || sizeOf (message) < 8)
        return false;

    SysExResponse response;
    if (parseResponse (message, response))
        return response.isSuccess();
    if (! hasOpcode (message, OP_LEGACY_38))
        return false;

    const int pairBytes = layoutPayloadLength (legacy38Layout);
    const int payload = sizeOf (message) - 8;
    if (pairBytes <= 0 || payload % pairBytes != 0)
        return false;
    // The list describes at most 16 pairs; a longer message is malformed, and
    // taking part of it would report a state the unit is not in.
    const int pairs = payload / pairBytes;
    if (pairs > LegacyPairList::capacity)
        return false;

    const int idSeptets = layoutSeptets (legacy38Layout, 1);
    for (int k = 0; k < pairs; ++k)
    {
        const int start = 6 + pairBytes * k;
        list.ids[k] = (juce::int16) readSeptets (message, start, idSeptets);
        list.values[k] = (juce::uint8) readSeptets (message, start + idSeptets, 1);
    }
    list.count = (juce::uint8) pairs;
    return true;
}

bool readLegacy39 (const juce::MidiMessage& message, Legacy39Status& status)
{
    SysExResponse response;
    if (parseResponse (message, response))
    {
        if (! response.isSuccess())
            return false;
        status.bytes[1] = status.bytes[2] = 0;
        return true;
    }
    if (! hasOpcode (message, OP_LEGACY_39))
        return false;
    status.bytes[2] = (juce::uint8) field (message, legacy39Layout, 2);
    return true;
}

bool readBundleHeader (const juce::MidiMessage& message, BundleHeaderBytes& header)
{
    if (! hasOpcode (message, OP_BUNDLE_HEADER))
        return false;
    header.values[0] = (juce::uint8) field (message, bundleHeaderLayout, 0);
    header.values[1] = (juce::uint8) field (message, bundleHeaderLayout, 1);
    return true;
}
