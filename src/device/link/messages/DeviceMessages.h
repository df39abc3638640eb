#pragma once

#include "device/link/framing/SysExMessage.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <array>
#include <vector>

/*  The short device messages: the identification queries (model, firmware
    version, system information) with the records their replies fill, the
    multipurpose response OP_RESPONSE with its result codes, the capture-store,
    clear-cab and backup requests, the request messages that open a bulk
    transfer, the bundle header and the status messages of units below model 16.

    Builders write the model they are given into byte 4 (the model query
    writes 127, which any unit answers); readers
    never check the checksum (the reply matcher has done that). Nothing here
    keeps state: every function may be called from any thread, touching only the
    records it is given. The setters that put these requests into a transaction
    are in RequestSetters.h.
*/

//==============================================================================
/** The result code of an OP_RESPONSE (byte 7); 0 is success. */
enum DeviceResultCode : int
{
    RESULT_SUCCESS = 0,
    RESULT_BAD_CHECKSUM = 1,
    RESULT_WRONG_SYSEX_ID = 2,
    RESULT_WRONG_MODEL_NUMBER = 3,
    RESULT_BAD_ARGUMENT = 4,
    RESULT_MESSAGE_NOT_RECOGNIZED = 5,
    RESULT_INVALID_EFFECT_ID = 6,
    RESULT_INVALID_PARAMETER_ID = 7,
    RESULT_EFFECT_NOT_IN_USE = 8,
    RESULT_NO_MODIFIERS_LEFT = 9,
    RESULT_WRONG_COUNT = 10,
    RESULT_EFFECT_NOT_ROUTABLE = 11,
    RESULT_BAD_GRID_POSITION = 12,
    RESULT_DSP_OVERLOAD = 13,
    RESULT_FUNCTION_FAILED = 14,
    RESULT_INVALID_PATCH_NUMBER = 15,
    RESULT_ILLEGAL_MESSAGE = 16,
    RESULT_BAD_MESSAGE_LENGTH = 17,
    RESULT_IMAGE_SIZE_INCORRECT = 18,
    RESULT_BAD_IMAGE_CHECKSUM = 19,
    RESULT_NOT_READY_FOR_FIRMWARE_UPDATE = 20,
    RESULT_BUFFER_OVERRUN = 21,
    RESULT_INVALID_CAB_NUMBER = 22,
    RESULT_INVALID_MODIFIER_ID = 23,
    RESULT_INVALID_BANK_NUMBER = 24,
    RESULT_FIRMWARE_ALREADY_CURRENT = 25,
    RESULT_COMMAND_NOT_SUPPORTED = 26,
    RESULT_NULL_DATA = 27,
    RESULT_FLASH_WRITE_FAILED = 28,
    RESULT_IR_CAPTURE_BUSY = 29,
    RESULT_FIRMWARE_NOT_COMPATIBLE = 30,
};

/** The fixed text of a result code; "Unkown error %d" (sic, as the unit's
    texts have always read) for a code outside 0..30. */
juce::String deviceResultText (int resultCode);

/** Bytes 6 and 7 of an OP_RESPONSE, as they are. */
struct SysExResponse
{
    juce::uint8 opcode = 0;   // the opcode answered
    juce::uint8 result = 0;   // a DeviceResultCode
    bool isSuccess() const noexcept { return result == RESULT_SUCCESS; }
};

/** The unit's identity from the OP_QUERY_VERSION reply. */
struct DeviceInfo
{
    juce::uint32 firmwareMajor = 0;   // bit 0x40 marks a beta build
    juce::uint32 firmwareMinor = 0;
    juce::uint32 info2 = 0, info3 = 0, info4 = 0, info5 = 0, info6 = 0;
    std::array<juce::uint8, 31> text {};   // kept as received
    juce::uint8 statusByte = 0;
    float version = 0.0f;                  // firmwareMajor + firmwareMinor / 100, beta bit included
    juce::uint8 model = 0;

    static constexpr juce::uint32 betaBit = 0x40;
    bool isBeta() const noexcept { return (firmwareMajor & betaBit) != 0; }
    /** The text up to its first zero byte, one character per byte. */
    juce::String getText() const;
};

/** The five values of the OP_QUERY_SYS_INFO reply. value1 + value2 is the first
    user cab number of the newer models; value4, when not 0, the preset count of
    model 16. */
struct SystemInfo
{
    juce::uint8 value0 = 0;
    juce::uint16 value1 = 0, value2 = 0, value3 = 0, value4 = 0;
};

/** A preset location: bank (128 presets each) and number; bank 127, number 0 is
    the preset being edited. flag is 0 from the editor, 1 for a system backup. */
struct PresetLocation
{
    juce::int32 bank = 0;
    juce::int32 number = 0;
    juce::int32 flag = 0;
};

/** A cabinet (or NAM) slot addressed by bank and slot. */
struct CabBankSlot
{
    juce::int32 bank = 0;
    juce::int32 slot = 0;
};

/** The payload of OP_CAPTURE_STORE: the target slot and 31 name bytes. */
struct CaptureStoreRequest
{
    juce::uint16 slot = 0;
    std::array<juce::uint8, 31> name {};
};

/** The {id, value} pairs of an OP_LEGACY_38 message; never more than 16. */
struct LegacyPairList
{
    static constexpr int capacity = 16;
    juce::uint8 count = 0;
    juce::int16 ids[capacity] {};
    juce::uint8 values[capacity] {};
};

/** Records of the other status messages of units below model 16. */
struct Legacy0DStatus  { juce::int32 values[3] {}; };
struct Legacy14Status  { juce::int16 values[2] {}; };
struct Legacy23Status  { juce::uint8 values[2] {}; };
struct Legacy32Status  { juce::int32 field0 = 0; juce::int32 count = 0; };
struct Legacy39Status  { juce::uint8 bytes[3] {}; };
struct BundleHeaderBytes { juce::uint8 values[2] {}; };

//==============================================================================
// Builders: each returns false only when the message is missing.

bool buildModelQuery (juce::MidiMessage* message);
bool buildVersionQuery (juce::MidiMessage* message, juce::uint8 model);
bool buildSysInfoQuery (juce::MidiMessage* message, juce::uint8 model);
bool buildBackupRequest (juce::MidiMessage* message, juce::uint8 model);
bool buildClearCabByBank (juce::MidiMessage* message, int bank, int slot, juce::uint8 model);
bool buildCaptureStore (juce::MidiMessage* message, const CaptureStoreRequest& request,
                        juce::uint8 model);

// The request messages that open a transfer (RequestSetters.h puts them into a
// transaction together with the expected reply count).
bool buildPresetRequest (juce::MidiMessage* message, const PresetLocation& location,
                         juce::uint8 model);
bool buildCabRequest (juce::MidiMessage* message, juce::int32 cabNumber, juce::uint8 model);
bool buildCabByBankRequest (juce::MidiMessage* message, const CabBankSlot& location,
                            juce::uint8 model);
bool buildNamRequest (juce::MidiMessage* message, int bank, int slot, juce::uint8 model);
bool buildBlockRequest (juce::MidiMessage* message, juce::uint16 blockId, juce::uint8 model);
bool buildBundleHeaderRequest (juce::MidiMessage* message, juce::uint8 model);

/** First guesses of the replies a request takes (the header reply replaces them
    with the count it announces); a preset request takes
    presetDumpMessageCountForModel (DeviceModels.h). */
int presetRequestReplyCount (int model); // presetDumpMessageCountForModel: 10 for 17, -1 open-ended for unknown models
int cabRequestReplyCount (int model);    // 10 for models 16 to 18, 66 for others
constexpr int cabByBankRequestReplyCount = 3;
constexpr int namRequestReplyCount = 3;
constexpr int blockRequestReplyCount = 3;

//==============================================================================
// Readers: true on success.

/** The unit's model (byte 4) of a successful OP_RESPONSE to the model query. */
bool readModelReply (const juce::MidiMessage& message, juce::uint8& model);
/** Bytes 6 and 7 of an OP_RESPONSE at least 8 bytes long. */
bool parseResponse (const juce::MidiMessage& message, SysExResponse& response);
/** Fills the fields the reply carries; the others keep their values. The model
    is taken from byte 4 even when the message is then rejected. */
bool parseVersionReply (const juce::MidiMessage& message, DeviceInfo& info);
/** False for an OP_RESPONSE (which then fills response) or another opcode. */
bool parseSysInfoReply (const juce::MidiMessage& message, SystemInfo& info, SysExResponse& response);

bool readLegacy0D (const juce::MidiMessage& message, Legacy0DStatus& status);
bool readLegacy14 (const juce::MidiMessage& message, Legacy14Status& status);
bool readLegacy23 (const juce::MidiMessage& message, Legacy23Status& status);
bool readLegacy32 (const juce::MidiMessage& message, Legacy32Status& status);
/** A message with more pairs than the list holds is rejected (list left empty). */
bool readLegacy38 (const juce::MidiMessage& message, LegacyPairList& list);
bool readLegacy39 (const juce::MidiMessage& message, Legacy39Status& status);
bool readBundleHeader (const juce::MidiMessage& message, BundleHeaderBytes& header);
