#pragma once

#include "device/link/framing/TrevCommand.h"

#include <memory>

/*  Builds the command messages a caller sends and reads the replies it gets.

    A codec carries the model byte of the connected unit (16 after
    construction; the owner sets it), which picks the command numbers and is
    written into byte 4 of every message, plus one request record and one
    reply record. Every owner of request/reply traffic (each panel's
    request/reply mix-in, the device manager, each device job thread, the
    enumerator's probe thread) keeps its own codec and uses it from one thread
    only; a codec is not locked.

    Builders fill the request record and frame it. A builder writes only the
    fields its command uses; the others keep what the previous request left,
    except the payload length, which every builder sets, so that no request
    carries a payload left over from an earlier one. The status is never
    written, so it stays 0 in requests. Per-command builders send command 0
    to a model byte outside 16-18 (the message is still built); buildCommand
    sends the number it is given.

    Readers parse a reply into the reply record and return its status: 1 for
    a reply that is not a well-formed command message. They fill their outputs
    only when the status is 0 unless their comment says otherwise.
*/
class TrevCommandCodec
{
public:
    TrevCommandCodec();
    ~TrevCommandCodec();

    void setModel (juce::uint8 newModel) noexcept { model = newModel; }
    juce::uint8 getModel() const noexcept { return model; }

    TrevCommand& getRequest() noexcept { return records[0]; }
    TrevCommand& getReply() noexcept { return records[1]; }
    const TrevCommand& getRequest() const noexcept { return records[0]; }
    const TrevCommand& getReply() const noexcept { return records[1]; }

    /** The number a per-command builder sends for this codec's model. */
    juce::uint32 commandNumber (juce::uint32 command) const noexcept { return trevCommandForModel (command, model); }
    juce::uint32 commandNumber (const TrevPerModelCommand& command) const noexcept { return trevCommandForModel (command, model); }

    /** Frames a record as an opcode-0x01 message with this codec's model byte.
        Each 14-bit field keeps only its low 14 bits. False (message untouched)
        when the record's payload length is outside 0 .. 1,024. */
    bool buildCommandMessage (juce::MidiMessage& message, const TrevCommand& record) const;

    //==========================================================================
    // Builders, one per command; each returns what buildCommandMessage returns.

    /** Any command number, whatever the model (read with parseIdNameReply). */
    bool buildCommand (juce::MidiMessage& m, juce::uint32 block, juce::uint32 parameter, juce::uint32 command, juce::uint32 value);

    bool buildGetBlockData (juce::MidiMessage& m, juce::uint32 block);                                            // 1
    bool buildSetBypass (juce::MidiMessage& m, juce::uint32 block, juce::uint32 state);                           // 18
    bool buildChangeBypass (juce::MidiMessage& m, juce::uint32 block);                                            // 20
    bool buildSetChannel (juce::MidiMessage& m, juce::uint32 block, juce::uint32 channel);                        // 22
    bool buildGetChannel (juce::MidiMessage& m, juce::uint32 block);                                              // 23
    bool buildGetParameterFloat (juce::MidiMessage& m, juce::uint32 block, juce::uint32 parameter);               // 25
    bool buildGetParameterText (juce::MidiMessage& m, juce::uint32 block, juce::uint32 parameter);                // 26
    bool buildGetParameterValue (juce::MidiMessage& m, juce::uint32 block, juce::uint32 parameter);               // 27
    bool buildGetParameterStrings (juce::MidiMessage& m, juce::uint32 block, juce::uint32 parameter);             // 28
    bool buildGetBlockString (juce::MidiMessage& m, juce::uint32 block, juce::uint32 parameter, juce::uint32 index); // 31
    bool buildGetGraphValue (juce::MidiMessage& m, juce::uint32 block, juce::uint32 parameter);                   // 34
    bool buildGetGraphData (juce::MidiMessage& m, juce::uint32 block, juce::uint32 parameter);                    // 35
    bool buildChangeScene (juce::MidiMessage& m, juce::uint32 scene);                                             // 36
    bool buildGetCurrentScene (juce::MidiMessage& m);                                                             // 37
    bool buildSavePreset (juce::MidiMessage& m, juce::uint32 location);                                           // 38
    bool buildChangePreset (juce::MidiMessage& m, juce::uint32 preset);                                           // 39, 0-based
    bool buildSetPresetName (juce::MidiMessage& m, const juce::String& name);                                     // 40
    bool buildGetPresetName (juce::MidiMessage& m, juce::uint32 preset);                                          // 42
    bool buildSetSceneName (juce::MidiMessage& m, juce::uint32 scene, const juce::String& name);                  // 43
    bool buildGetStatus (juce::MidiMessage& m);                                                                   // 46
    bool buildSetGridPosition (juce::MidiMessage& m, juce::uint32 position);                                      // 48
    bool buildInsertBlock (juce::MidiMessage& m, juce::uint32 effectId);                                          // 50
    bool buildDeleteBlock (juce::MidiMessage& m);                                                                 // 51
    bool buildResetBlock (juce::MidiMessage& m, juce::uint32 block);                                              // 52
    bool buildConnectBlocks (juce::MidiMessage& m, juce::uint32 kind, juce::uint8 positionA, juce::uint8 positionB); // 53
    bool buildMoveBlock (juce::MidiMessage& m, juce::uint32 moveValue);                                           // 54
    bool buildQueryBlockAvailable (juce::MidiMessage& m, juce::uint32 effectType);                                // 56
    bool buildGetModifier (juce::MidiMessage& m, juce::uint32 block, juce::uint32 parameter);                     // 57
    bool buildSetModifier (juce::MidiMessage& m, juce::uint32 block, juce::uint32 parameter);                     // 58
    bool buildRemoveModifier (juce::MidiMessage& m, juce::uint32 block);                                          // 59
    bool buildUploadBegin (juce::MidiMessage& m);                                                                 // 71
    /** One chunk of an upload: up to 1,024 bytes (false when longer). */
    bool buildUploadChunk (juce::MidiMessage& m, const juce::uint8* chunk, int length);                           // 72
    bool buildUploadCommit (juce::MidiMessage& m, juce::uint32 slot);                                             // 73
    bool buildGetCabinetName (juce::MidiMessage& m, juce::uint32 location);                                       // 75, bank x 1,024 + slot
    bool buildCommand76 (juce::MidiMessage& m, juce::uint32 argument);                                            // 76
    bool buildCopyChannel (juce::MidiMessage& m, juce::uint32 block, juce::uint8 channelA, juce::uint8 channelB); // 78
    bool buildCopyScene (juce::MidiMessage& m, juce::uint8 targetScene, juce::uint8 sourceScene);                 // 79
    bool buildSetChannelInScene (juce::MidiMessage& m, juce::uint32 block, juce::uint32 channel, juce::uint8 scene); // 87
    bool buildGetChannelInScene (juce::MidiMessage& m, juce::uint32 block, juce::uint8 scene);                    // 88
    bool buildSetBypassInScene (juce::MidiMessage& m, juce::uint32 block, juce::uint32 state, juce::uint8 scene); // 89
    bool buildGetBypassInScene (juce::MidiMessage& m, juce::uint32 block, juce::uint8 scene);                     // 90
    bool buildGetPresetInfo (juce::MidiMessage& m, juce::uint32 preset);                                          // 104 / 159 / 164
    bool buildSetGlobalLink (juce::MidiMessage& m, juce::uint32 block, juce::uint32 parameter, juce::uint32 value); // 114 / 114 / 121
    bool buildGetGlobalLink (juce::MidiMessage& m, juce::uint32 block);                                           // 115 / 115 / 122
    /** args: the three payload bytes the swap operation supplies. */
    bool buildSwapBlocks (juce::MidiMessage& m, juce::uint32 effectId, const juce::uint8 (&args)[3]);             // 122 / 122 / 129
    bool buildSwapScenes (juce::MidiMessage& m, juce::uint8 sceneA, juce::uint8 sceneB);                          // 131 / 156 / 149
    bool buildQueryWatchedBlock (juce::MidiMessage& m, juce::uint32 block);                                       // 132 / 131 / 123
    bool buildGetNamModelName (juce::MidiMessage& m, juce::uint32 location);                                      // 136 / 166 / 177
    bool buildQueryStripValue (juce::MidiMessage& m);                                                             // 160, model 17 only

    //==========================================================================
    // Reply readers; each returns the reply's status.

    int parseStatusReply (const juce::MidiMessage& reply);
    int parseValueReply (const juce::MidiMessage& reply, juce::uint32& value);
    /** Gives the value only when the status is not 0 (the unit's error detail). */
    int parseErrorValueReply (const juce::MidiMessage& reply, juce::uint32& value);
    /** On 0 the value; on status 2 the value -1. */
    int parseInsertReply (const juce::MidiMessage& reply, juce::int32& value);
    int parseBlockValueReply (const juce::MidiMessage& reply, juce::uint32& block, juce::uint32& value);
    int parseParamValueReply (const juce::MidiMessage& reply, juce::uint32& parameter, juce::uint32& value);
    int parseBlockParamValueReply (const juce::MidiMessage& reply, juce::uint32& block, juce::uint32& parameter, juce::uint32& value);
    /** text32, when given, receives min (length, 32) payload bytes unchanged,
        zeros after them, and a 0 in its last byte (at most 31 characters). */
    int parseBlockParamValueTextReply (const juce::MidiMessage& reply, juce::uint32& block, juce::uint32& parameter,
                                       juce::uint32& value, char* text32);
    /** name: empty when the first payload byte is above 0x7F, else at most 31
        characters up to the first 0 byte. */
    int parseBlockParamValueNameReply (const juce::MidiMessage& reply, juce::uint32& block, juce::uint32& parameter,
                                       juce::uint32& value, juce::String& name);
    /** value: the value of the request that was sent (the number asked for);
        name: at most 32 characters, empty when the first byte is above 0x7F. */
    int parseValueNameReply (const juce::MidiMessage& reply, juce::uint32& value, juce::String& name);
    /** name: empty (and the value not given) when the first payload byte is
        above 0x7F; else min (length, 32) bytes, bytes above 0x7F as spaces,
        cut to 31 characters. */
    int parseNameReply (const juce::MidiMessage& reply, juce::String& name, juce::uint32& value);
    /** name: at most 32 characters, bytes above 0x7F as spaces; empty when the
        payload is longer than 32 bytes. */
    int parseIdNameReply (const juce::MidiMessage& reply, juce::uint32& block, juce::uint32& parameter, juce::String& name);
    /** Replaces the caller's block with the payload bytes. */
    int parsePayloadReply (const juce::MidiMessage& reply, juce::MemoryBlock& payload);
    int parseBlockParamPayloadReply (const juce::MidiMessage& reply, juce::uint32& block, juce::uint32& parameter,
                                     juce::MemoryBlock& payload);
    /** Copies at most 512 payload bytes into buffer512; count tells how many. */
    int parseGraphReply (const juce::MidiMessage& reply, juce::uint32& block, juce::uint32& parameter,
                         juce::uint8* buffer512, int& count);

private:
    bool send (juce::MidiMessage& m, juce::uint32 command);
    /** A command addressed to one parameter of one block. */
    bool sendToParameter (juce::MidiMessage& m, juce::uint32 command, juce::uint32 block, juce::uint32 parameter);
    bool sendWithPayload (juce::MidiMessage& m, juce::uint32 command, const juce::uint8* bytes, int length);
    int parseReply (const juce::MidiMessage& reply);

    juce::uint8 model = 16;
    std::unique_ptr<TrevCommand[]> records;

    JUCE_DECLARE_NON_COPYABLE (TrevCommandCodec)
};
