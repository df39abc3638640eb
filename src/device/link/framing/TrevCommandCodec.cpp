/*
 * Turns calls into opcode-0x01 command messages and replies back into plain values, through one
 * request record and one reply record held for the life of the codec. A builder stores its
 * arguments in the request record, then ends in send or sendWithPayload, which set the command
 * number and payload length and have the record framed into the caller's MidiMessage. A reader
 * goes through parseReply, which refills the reply record, and copies fields out according to the
 * status. Request fields persist between calls, and parseValueNameReply reads one back, so the
 * order of building and parsing matters. The model has to be set before building, since it selects
 * the command numbers.
 */
#include "device/link/framing/TrevCommandCodec.h"

#include "device/link/framing/LinkUtilities.h"
#include "device/link/framing/SysExMessage.h"

#include <cstring>

namespace
{
// Header, packed payload, checksum and F7: 21 + 1,171 + 2 = 1,194 bytes, exactly the minimum that
// writeCommandMessage asks of its output buffer. A larger trevMaxPayload carries through here by
// itself.
constexpr int maxCommandMessage = trevPayloadOffset + trevPackedLength (trevMaxPayload) + 2;

// A name from payload bytes: stops at the first 0, takes at most maxChars,
// and turns bytes above 0x7F into spaces when asked (else keeps them as
// Latin-1 characters, so no byte can make an invalid string).
juce::String nameFromPayload (const juce::uint8* bytes, int count, int maxChars, bool highBytesAsSpaces)
{
    juce::String name;
    const int n = juce::jmin (count, maxChars);
    // Characters from 0x80 to 0xFF take two bytes each in JUCE's UTF-8 strings, so the worst case
    // is 2n plus the terminator, 63 bytes for 31 characters. This only spares reallocation while
    // appending.
    name.preallocateBytes ((size_t) n * 2 + 1);
    // The count is tested before the byte is read, so an empty payload gives an empty name without
    // touching the bytes. No terminator is needed in the payload either: the limit ends the loop.
    for (int i = 0; i < n && bytes[i] != 0; ++i)
    {
        const auto c = bytes[i];
        name += (juce::juce_wchar) ((c > 0x7F && highBytesAsSpaces) ? ' ' : c);
    }
    return name;
}
} // namespace

TrevCommandCodec::TrevCommandCodec()
    : records (new TrevCommand[2]())
{
}

TrevCommandCodec::~TrevCommandCodec() = default;

// Reads only the record passed in and the model, so a caller can frame a record of its own without
// disturbing the codec's request. The message is assembled on the stack and assigned only once its
// size is known, which is why a refused record leaves the caller's message as it was.
bool TrevCommandCodec::buildCommandMessage (juce::MidiMessage& message, const TrevCommand& record) const
{
    juce::uint8 bytes[maxCommandMessage];
    const int size = writeCommandMessage (bytes, record, model);
    if (size == 0)
        return false;
    assignMessage (message, bytes, size);
    return true;
}

// Last step of the builders without a payload; block, parameter and value must already be in the
// request record. Fields a builder leaves alone go out as they stand: after buildSetBypass with
// state 1, a buildGetChannel message still carries value 1.
bool TrevCommandCodec::send (juce::MidiMessage& m, juce::uint32 command)
{
    auto& request = getRequest();
    request.command = command;
    // Zero length alone keeps an earlier payload off the wire. The old bytes stay in the record
    // but are not framed.
    request.length = 0;
    return buildCommandMessage (m, request);
}

// Leaves value as the previous request set it. A command that needs a value has to store it
// separately, as buildGetBlockString does.
bool TrevCommandCodec::sendToParameter (juce::MidiMessage& m, juce::uint32 command, juce::uint32 block, juce::uint32 parameter)
{
    getRequest().block = block;
    getRequest().parameter = parameter;
    return send (m, command);
}

// Last step of the builders with a payload. The bytes are copied into the request record, so
// callers may pass local arrays or the address of an argument. A length of 0 with a non-null
// pointer is accepted and yields a message without payload.
bool TrevCommandCodec::sendWithPayload (juce::MidiMessage& m, juce::uint32 command, const juce::uint8* bytes, int length)
{
    // Checked before the copy, because the record's payload array holds exactly trevMaxPayload
    // bytes. A refusal leaves command, length and payload of the request unchanged, but fields the
    // calling builder has already stored, such as block, stay changed.
    if (bytes == nullptr || length < 0 || length > trevMaxPayload)
        return false;

    auto& request = getRequest();
    request.command = command;
    request.length = length;
    std::memcpy (request.payload, bytes, (size_t) length);
    return buildCommandMessage (m, request);
}

//==============================================================================
bool TrevCommandCodec::buildCommand (juce::MidiMessage& m, juce::uint32 block, juce::uint32 parameter, juce::uint32 command,
                                     juce::uint32 value)
{
    // Sets all three fields, so nothing from an earlier request shows through. The command number
    // skips commandNumber and is therefore not replaced by 0 for an unknown model; only its low 14
    // bits are sent.
    auto& r = getRequest();
    r.block = block;
    r.parameter = parameter;
    r.value = value;
    return send (m, command);
}

bool TrevCommandCodec::buildGetBlockData (juce::MidiMessage& m, juce::uint32 block)
{
    getRequest().block = block;
    // For models 16 to 18 commandNumber returns the number unchanged; any other model byte turns
    // it into 0. The message is built either way, so a true result says nothing about whether the
    // model knows the command.
    return send (m, commandNumber (TREV_GET_BLOCK_DATA));
}

bool TrevCommandCodec::buildSetBypass (juce::MidiMessage& m, juce::uint32 block, juce::uint32 state)
{
    getRequest().block = block;
    getRequest().value = state;
    return send (m, commandNumber (TREV_SET_BYPASS));
}

bool TrevCommandCodec::buildChangeBypass (juce::MidiMessage& m, juce::uint32 block)
{
    getRequest().block = block;
    return send (m, commandNumber (TREV_CHANGE_BYPASS));
}

bool TrevCommandCodec::buildSetChannel (juce::MidiMessage& m, juce::uint32 block, juce::uint32 channel)
{
    getRequest().block = block;
    getRequest().value = channel;
    return send (m, commandNumber (TREV_SET_CHANNEL));
}

bool TrevCommandCodec::buildGetChannel (juce::MidiMessage& m, juce::uint32 block)
{
    getRequest().block = block;
    return send (m, commandNumber (TREV_GET_CHANNEL));
}

bool TrevCommandCodec::buildGetParameterFloat (juce::MidiMessage& m, juce::uint32 block, juce::uint32 parameter)
{
    return sendToParameter (m, commandNumber (TREV_GET_PARAM_FLOAT), block, parameter);
}

bool TrevCommandCodec::buildGetParameterText (juce::MidiMessage& m, juce::uint32 block, juce::uint32 parameter)
{
    return sendToParameter (m, commandNumber (TREV_GET_PARAM_TEXT), block, parameter);
}

bool TrevCommandCodec::buildGetParameterValue (juce::MidiMessage& m, juce::uint32 block, juce::uint32 parameter)
{
    return sendToParameter (m, commandNumber (TREV_GET_PARAM_VALUE), block, parameter);
}

bool TrevCommandCodec::buildGetParameterStrings (juce::MidiMessage& m, juce::uint32 block, juce::uint32 parameter)
{
    return sendToParameter (m, commandNumber (TREV_GET_PARAM_STRINGS), block, parameter);
}

bool TrevCommandCodec::buildGetBlockString (juce::MidiMessage& m, juce::uint32 block, juce::uint32 parameter, juce::uint32 index)
{
    getRequest().block = block;
    getRequest().parameter = parameter;
    getRequest().value = index;
    return send (m, commandNumber (TREV_GET_BLOCK_STRING));
}

bool TrevCommandCodec::buildGetGraphValue (juce::MidiMessage& m, juce::uint32 block, juce::uint32 parameter)
{
    return sendToParameter (m, commandNumber (TREV_GET_GRAPH_VALUE), block, parameter);
}

bool TrevCommandCodec::buildGetGraphData (juce::MidiMessage& m, juce::uint32 block, juce::uint32 parameter)
{
    return sendToParameter (m, commandNumber (TREV_GET_GRAPH_DATA), block, parameter);
}

bool TrevCommandCodec::buildChangeScene (juce::MidiMessage& m, juce::uint32 scene)
{
    // A fixed 1 accompanies the scene, which travels in value. It stays in the request record, so
    // a buildGetCurrentScene that follows directly also carries parameter 1.
    getRequest().parameter = 1;
    getRequest().value = scene;
    return send (m, commandNumber (TREV_CHANGE_SCENE));
}

bool TrevCommandCodec::buildGetCurrentScene (juce::MidiMessage& m)
{
    return send (m, commandNumber (TREV_GET_CURRENT_SCENE));
}

bool TrevCommandCodec::buildSavePreset (juce::MidiMessage& m, juce::uint32 location)
{
    getRequest().value = location;
    return send (m, commandNumber (TREV_SAVE_PRESET));
}

bool TrevCommandCodec::buildChangePreset (juce::MidiMessage& m, juce::uint32 preset)
{
    getRequest().value = preset;
    return send (m, commandNumber (TREV_CHANGE_PRESET));
}

bool TrevCommandCodec::buildSetPresetName (juce::MidiMessage& m, const juce::String& name)
{
    // The buffer starts uninitialised and all 32 bytes are framed, so toFixedName32 has to fill
    // every one of them. The message size does not depend on the name: 32 bytes pack into 37
    // septets, giving 60 bytes in all.
    juce::uint8 fixed[32];
    toFixedName32 (name, fixed);
    return sendWithPayload (m, commandNumber (TREV_SET_PRESET_NAME), fixed, 32);
}

bool TrevCommandCodec::buildGetPresetName (juce::MidiMessage& m, juce::uint32 preset)
{
    getRequest().value = preset;
    return send (m, commandNumber (TREV_GET_PRESET_NAME));
}

bool TrevCommandCodec::buildSetSceneName (juce::MidiMessage& m, juce::uint32 scene, const juce::String& name)
{
    juce::uint8 fixed[32];
    toFixedName32 (name, fixed);
    // Here the scene goes into parameter, whereas buildChangeScene puts it into value.
    getRequest().parameter = scene;
    return sendWithPayload (m, commandNumber (TREV_SET_SCENE_NAME), fixed, 32);
}

bool TrevCommandCodec::buildGetStatus (juce::MidiMessage& m)
{
    return send (m, commandNumber (TREV_GET_STATUS));
}

bool TrevCommandCodec::buildSetGridPosition (juce::MidiMessage& m, juce::uint32 position)
{
    getRequest().value = position;
    return send (m, commandNumber (TREV_SET_GRID_POSITION));
}

bool TrevCommandCodec::buildInsertBlock (juce::MidiMessage& m, juce::uint32 effectId)
{
    // The effect id takes the place of a block id and keeps only 14 bits on the wire, while
    // buildQueryBlockAvailable sends its effect type in the 32-bit value.
    getRequest().block = effectId;
    return send (m, commandNumber (TREV_INSERT_BLOCK));
}

bool TrevCommandCodec::buildDeleteBlock (juce::MidiMessage& m)
{
    return send (m, commandNumber (TREV_DELETE_BLOCK));
}

bool TrevCommandCodec::buildResetBlock (juce::MidiMessage& m, juce::uint32 block)
{
    getRequest().block = block;
    return send (m, commandNumber (TREV_RESET_BLOCK));
}

bool TrevCommandCodec::buildConnectBlocks (juce::MidiMessage& m, juce::uint32 kind, juce::uint8 positionA, juce::uint8 positionB)
{
    // Two bytes pack into three septets, so this message is 26 bytes long. Position A is the first
    // payload byte.
    const juce::uint8 positions[2] = { positionA, positionB };
    getRequest().value = kind;
    return sendWithPayload (m, commandNumber (TREV_CONNECT_BLOCKS), positions, 2);
}

bool TrevCommandCodec::buildMoveBlock (juce::MidiMessage& m, juce::uint32 moveValue)
{
    getRequest().value = moveValue;
    return send (m, commandNumber (TREV_MOVE_BLOCK));
}

bool TrevCommandCodec::buildQueryBlockAvailable (juce::MidiMessage& m, juce::uint32 effectType)
{
    getRequest().value = effectType;
    return send (m, commandNumber (TREV_QUERY_BLOCK_AVAILABLE));
}

bool TrevCommandCodec::buildGetModifier (juce::MidiMessage& m, juce::uint32 block, juce::uint32 parameter)
{
    return sendToParameter (m, commandNumber (TREV_GET_MODIFIER), block, parameter);
}

bool TrevCommandCodec::buildSetModifier (juce::MidiMessage& m, juce::uint32 block, juce::uint32 parameter)
{
    return sendToParameter (m, commandNumber (TREV_SET_MODIFIER), block, parameter);
}

bool TrevCommandCodec::buildRemoveModifier (juce::MidiMessage& m, juce::uint32 block)
{
    getRequest().block = block;
    return send (m, commandNumber (TREV_REMOVE_MODIFIER));
}

bool TrevCommandCodec::buildUploadBegin (juce::MidiMessage& m)
{
    return send (m, commandNumber (TREV_UPLOAD_BEGIN));
}

// Nothing here marks a chunk's place in the upload: block, parameter and value are not set. A full
// chunk of 1,024 bytes gives a 1,194-byte message; a null chunk or a longer one is refused by
// sendWithPayload.
bool TrevCommandCodec::buildUploadChunk (juce::MidiMessage& m, const juce::uint8* chunk, int length)
{
    return sendWithPayload (m, commandNumber (TREV_UPLOAD_CHUNK), chunk, length);
}

bool TrevCommandCodec::buildUploadCommit (juce::MidiMessage& m, juce::uint32 slot)
{
    getRequest().value = slot;
    return send (m, commandNumber (TREV_UPLOAD_COMMIT));
}

bool TrevCommandCodec::buildGetCabinetName (juce::MidiMessage& m, juce::uint32 location)
{
    // Bank 2, slot 5 is 2 x 1,024 + 5 = 2,053. The number goes into the 32-bit value; a 14-bit
    // field would end at 16,383, which is bank 15, slot 1,023.
    getRequest().value = location;
    return send (m, commandNumber (TREV_GET_CABINET_NAME));
}

bool TrevCommandCodec::buildCommand76 (juce::MidiMessage& m, juce::uint32 argument)
{
    // The argument goes into parameter, so only its low 14 bits are sent.
    getRequest().parameter = argument;
    return send (m, commandNumber (TREV_COMMAND_76));
}

bool TrevCommandCodec::buildCopyChannel (juce::MidiMessage& m, juce::uint32 block, juce::uint8 channelA, juce::uint8 channelB)
{
    const juce::uint8 channels[2] = { channelA, channelB };
    getRequest().block = block;
    return sendWithPayload (m, commandNumber (TREV_COPY_CHANNEL), channels, 2);
}

bool TrevCommandCodec::buildCopyScene (juce::MidiMessage& m, juce::uint8 targetScene, juce::uint8 sourceScene)
{
    // The target comes first on the wire: copying scene 3 onto scene 5 sends the bytes 5, 3.
    // Swapping the two would overwrite the wrong scene.
    const juce::uint8 scenes[2] = { targetScene, sourceScene };
    return sendWithPayload (m, commandNumber (TREV_COPY_SCENE), scenes, 2);
}

bool TrevCommandCodec::buildSetChannelInScene (juce::MidiMessage& m, juce::uint32 block, juce::uint32 channel, juce::uint8 scene)
{
    getRequest().block = block;
    getRequest().value = channel;
    // Block and value are already taken, so the scene travels as a one-byte payload, and the
    // message is 25 bytes long. The other builders ending in InScene place it the same way.
    return sendWithPayload (m, commandNumber (TREV_SET_CHANNEL_IN_SCENE), &scene, 1);
}

bool TrevCommandCodec::buildGetChannelInScene (juce::MidiMessage& m, juce::uint32 block, juce::uint8 scene)
{
    getRequest().block = block;
    return sendWithPayload (m, commandNumber (TREV_GET_CHANNEL_IN_SCENE), &scene, 1);
}

bool TrevCommandCodec::buildSetBypassInScene (juce::MidiMessage& m, juce::uint32 block, juce::uint32 state, juce::uint8 scene)
{
    getRequest().block = block;
    getRequest().value = state;
    return sendWithPayload (m, commandNumber (TREV_SET_BYPASS_IN_SCENE), &scene, 1);
}

bool TrevCommandCodec::buildGetBypassInScene (juce::MidiMessage& m, juce::uint32 block, juce::uint8 scene)
{
    getRequest().block = block;
    return sendWithPayload (m, commandNumber (TREV_GET_BYPASS_IN_SCENE), &scene, 1);
}

bool TrevCommandCodec::buildGetPresetInfo (juce::MidiMessage& m, juce::uint32 preset)
{
    getRequest().value = preset;
    // The struct overload of commandNumber picks the number by model: 104, 159 or 164 for models
    // 16, 17 and 18. A message built before setModel therefore carries the number of the previous
    // model.
    return send (m, commandNumber (trevGetPresetInfo));
}

bool TrevCommandCodec::buildSetGlobalLink (juce::MidiMessage& m, juce::uint32 block, juce::uint32 parameter, juce::uint32 value)
{
    getRequest().block = block;
    getRequest().parameter = parameter;
    getRequest().value = value;
    return send (m, commandNumber (trevSetGlobalLink));
}

bool TrevCommandCodec::buildGetGlobalLink (juce::MidiMessage& m, juce::uint32 block)
{
    getRequest().block = block;
    return send (m, commandNumber (trevGetGlobalLink));
}

// Taking the array by reference fixes its size at compile time, so the length 3 below always
// matches and the pointer is never null.
bool TrevCommandCodec::buildSwapBlocks (juce::MidiMessage& m, juce::uint32 effectId, const juce::uint8 (&args)[3])
{
    getRequest().block = effectId;
    return sendWithPayload (m, commandNumber (trevSwapBlocks), args, 3);
}

bool TrevCommandCodec::buildSwapScenes (juce::MidiMessage& m, juce::uint8 sceneA, juce::uint8 sceneB)
{
    const juce::uint8 scenes[2] = { sceneA, sceneB };
    // Per-model numbers overlap between commands: 131 swaps scenes on model 16 but queries the
    // watched block on model 17. The number alone does not identify a command without the model.
    return sendWithPayload (m, commandNumber (trevSwapScenes), scenes, 2);
}

bool TrevCommandCodec::buildQueryWatchedBlock (juce::MidiMessage& m, juce::uint32 block)
{
    getRequest().block = block;
    return send (m, commandNumber (trevQueryWatchedBlock));
}

bool TrevCommandCodec::buildGetNamModelName (juce::MidiMessage& m, juce::uint32 location)
{
    getRequest().value = location;
    return send (m, commandNumber (trevGetNamModelName));
}

bool TrevCommandCodec::buildQueryStripValue (juce::MidiMessage& m)
{
    // Models 16 and 18 have 0 in this table, so for them a message with command 0 is built and the
    // result is still true. Callers have to check the model themselves.
    return send (m, commandNumber (trevQueryStripValue));
}

//==============================================================================
int TrevCommandCodec::parseReply (const juce::MidiMessage& reply)
{
    // The bool result can be dropped because a failed parse leaves status 1 in the record. A
    // status of 1 sent by the unit looks the same to the caller.
    parseCommandMessage (reply, getReply());
    return (int) getReply().status;
}

int TrevCommandCodec::parseStatusReply (const juce::MidiMessage& reply)
{
    return parseReply (reply);
}

// On any other status the output keeps what the caller had in it, so it needs a starting value if
// it is read without checking the status.
int TrevCommandCodec::parseValueReply (const juce::MidiMessage& reply, juce::uint32& value)
{
    const int status = parseReply (reply);
    if (status == 0)
        value = getReply().value;
    return status;
}

int TrevCommandCodec::parseErrorValueReply (const juce::MidiMessage& reply, juce::uint32& value)
{
    const int status = parseReply (reply);
    if (status != 0)
        value = getReply().value;
    return status;
}

// Three outcomes: status 0 gives the reply's value, status 2 gives -1, and any other status leaves
// the output alone. The cast keeps the bit pattern, so a value of 0xFFFFFFFF with status 0 also
// reads as -1; the returned status tells the two apart.
int TrevCommandCodec::parseInsertReply (const juce::MidiMessage& reply, juce::int32& value)
{
    const int status = parseReply (reply);
    if (status == 0)
        value = (juce::int32) getReply().value;
    else if (status == 2)
        value = -1;
    return status;
}

int TrevCommandCodec::parseBlockValueReply (const juce::MidiMessage& reply, juce::uint32& block, juce::uint32& value)
{
    const int status = parseReply (reply);
    if (status == 0)
    {
        block = getReply().block;
        value = getReply().value;
    }
    return status;
}

int TrevCommandCodec::parseParamValueReply (const juce::MidiMessage& reply, juce::uint32& parameter, juce::uint32& value)
{
    const int status = parseReply (reply);
    if (status == 0)
    {
        parameter = getReply().parameter;
        value = getReply().value;
    }
    return status;
}

int TrevCommandCodec::parseBlockParamValueReply (const juce::MidiMessage& reply, juce::uint32& block, juce::uint32& parameter,
                                                 juce::uint32& value)
{
    const int status = parseReply (reply);
    if (status == 0)
    {
        block = getReply().block;
        parameter = getReply().parameter;
        value = getReply().value;
    }
    return status;
}

int TrevCommandCodec::parseBlockParamValueTextReply (const juce::MidiMessage& reply, juce::uint32& block,
                                                     juce::uint32& parameter, juce::uint32& value, char* text32)
{
    const int status = parseReply (reply);
    if (status == 0)
    {
        const auto& r = getReply();
        block = r.block;
        parameter = r.parameter;
        value = r.value;
        if (text32 != nullptr)
        {
            // The rest of the buffer is cleared, so a short text is always
            // terminated by its own end rather than by whatever the buffer held.
            const int count = juce::jmin ((int) r.length, 32);
            std::memcpy (text32, r.payload, (size_t) count);
            std::memset (text32 + count, 0, (size_t) (32 - count));
            // A 32-byte payload fills the buffer and leaves the memset nothing to clear, so the
            // last byte is given up for the terminator. With 5 bytes, the 27 after them are
            // already zero.
            text32[31] = 0;
        }
    }
    return status;
}

int TrevCommandCodec::parseBlockParamValueNameReply (const juce::MidiMessage& reply, juce::uint32& block,
                                                     juce::uint32& parameter, juce::uint32& value, juce::String& name)
{
    const int status = parseReply (reply);
    if (status == 0)
    {
        const auto& r = getReply();
        block = r.block;
        parameter = r.parameter;
        value = r.value;
        // Length is tested first so that an empty payload is not judged by a byte that does not
        // belong to it. Only the first byte can reject the name: a later 0xE9 is kept as the
        // Latin-1 character.
        name = (r.length > 0 && r.payload[0] > 0x7F) ? juce::String() : nameFromPayload (r.payload, r.length, 31, false);
    }
    return status;
}

int TrevCommandCodec::parseValueNameReply (const juce::MidiMessage& reply, juce::uint32& value, juce::String& name)
{
    const int status = parseReply (reply);
    if (status == 0)
    {
        const auto& r = getReply();
        // Taken from the request record, not the reply. Parse the reply before building another
        // request that sets value, or the name is paired with the wrong number.
        value = getRequest().value;
        name = (r.length > 0 && r.payload[0] > 0x7F) ? juce::String() : nameFromPayload (r.payload, r.length, 32, false);
    }
    return status;
}

int TrevCommandCodec::parseNameReply (const juce::MidiMessage& reply, juce::String& name, juce::uint32& value)
{
    const int status = parseReply (reply);
    if (status == 0)
    {
        const auto& r = getReply();
        // In this case the status is still 0 but value is not written, so callers should give it a
        // starting value or test for an empty name.
        if (r.length > 0 && r.payload[0] > 0x7F)
        {
            name = {};
        }
        else
        {
            // The limit of 31 decides: a 32-byte payload without a 0 loses its last character.
            name = nameFromPayload (r.payload, juce::jmin ((int) r.length, 32), 31, true);
            value = r.value;
        }
    }
    return status;
}

int TrevCommandCodec::parseIdNameReply (const juce::MidiMessage& reply, juce::uint32& block, juce::uint32& parameter,
                                        juce::String& name)
{
    const int status = parseReply (reply);
    if (status == 0)
    {
        const auto& r = getReply();
        block = r.block;
        parameter = r.parameter;
        // An overlong payload is rejected whole rather than cut: 32 bytes give up to 32
        // characters, 33 give none. Block and parameter are delivered in both cases. A high first
        // byte does not empty the name here; it becomes a space.
        name = r.length > 32 ? juce::String() : nameFromPayload (r.payload, r.length, 32, true);
    }
    return status;
}

int TrevCommandCodec::parsePayloadReply (const juce::MidiMessage& reply, juce::MemoryBlock& payload)
{
    const int status = parseReply (reply);
    if (status == 0)
        payload.replaceAll (getReply().payload, (size_t) getReply().length);
    return status;
}

int TrevCommandCodec::parseBlockParamPayloadReply (const juce::MidiMessage& reply, juce::uint32& block, juce::uint32& parameter,
                                                   juce::MemoryBlock& payload)
{
    const int status = parseReply (reply);
    if (status == 0)
    {
        block = getReply().block;
        parameter = getReply().parameter;
        payload.replaceAll (getReply().payload, (size_t) getReply().length);
    }
    return status;
}

int TrevCommandCodec::parseGraphReply (const juce::MidiMessage& reply, juce::uint32& block, juce::uint32& parameter,
                                       juce::uint8* buffer512, int& count)
{
    const int status = parseReply (reply);
    if (status == 0)
    {
        block = getReply().block;
        parameter = getReply().parameter;
        // A null buffer gives count 0 while block and parameter are still delivered. A 1,024-byte
        // payload is cut to its first 512 bytes, with no sign of the cut beyond count being 512.
        // Bytes past count keep their old contents, and on a failing status count itself is not
        // written.
        count = buffer512 != nullptr ? juce::jmin ((int) getReply().length, 512) : 0;
        if (count > 0)
            std::memcpy (buffer512, getReply().payload, (size_t) count);
    }
    return status;
}
