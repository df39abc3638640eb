/*
 * Exercises a simulated unit through its MIDI command protocol. The codec builds a request, ask()
 * passes it to the unit and hands back the reply, and the codec parses that reply for comparison
 * with the unit's own getters. The frontPanel calls change the same state without a request, so
 * replies can be checked against changes the codec did not make. Tests that expect refusals call
 * expectRefusals() before their first request. Many steps rely on what earlier requests in the
 * same test left behind, so their order matters.
 */
#include "SimTestSupport.h"

#include "sim/SimParameterDefinitions.h"

#include "device/link/messages/DeviceMessages.h"
#include "device/link/framing/TrevCommandCodec.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/vocabulary/ParameterNameTables.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace simtest;

namespace
{
// GoogleTest builds a new fixture for each test, so the unit's state, request log and codec
// settings do not carry over from one test to the next.
struct CommandFixture : public ::testing::Test
{
    // 17 is 0x11, the value of the fifth header byte in the wire layout test below.
    CommandFixture() { codec.setModel (17); }

    /** Sends a built request and returns its only reply. */
    juce::MidiMessage ask (const juce::MidiMessage& request)
    {
        const auto replies = unit.request (request);
        // ASSERT macros need a function returning void, so a wrong count is only recorded here and
        // the test runs on. With no reply the caller gets an empty message; with several it gets
        // the first.
        EXPECT_EQ (replies.size(), 1u);
        return replies.empty() ? juce::MidiMessage() : replies[0];
    }

    // Reads in host byte order, and copies with memcpy so that the offset need not be aligned.
    // Nothing checks the bounds: the caller must know that offset + 4 lies within the block.
    juce::int32 int32At (const juce::MemoryBlock& b, size_t offset) const
    {
        juce::int32 v = 0;
        std::memcpy (&v, static_cast<const char*> (b.getData()) + offset, 4);
        return v;
    }

    // Reads a fixed-width text field. Reading stops at a null or after width characters, so a name
    // that fills its field needs no terminator, and trailing space padding is trimmed before the
    // comparison.
    juce::String nameAt (const juce::MemoryBlock& b, size_t offset, size_t width = 32) const
    {
        return juce::String (static_cast<const char*> (b.getData()) + offset, width).trimEnd();
    }

    // Polls the unit anew on each call. A failed parse is recorded but does not stop the test, so
    // a caller that reads fixed offsets should assert the size first, as the layout test does.
    juce::MemoryBlock status()
    {
        juce::MidiMessage m;
        codec.buildGetStatus (m);
        juce::MemoryBlock payload;
        EXPECT_EQ (codec.parsePayloadReply (ask (m), payload), 0);
        return payload;
    }

    sim::SimulatedUnit unit;
    TrevCommandCodec codec;
};
} // namespace

TEST_F (CommandFixture, EveryReplyEchoesTheCommandNumberOfItsRequest)
{
    unit.expectRefusals(); // it sends what a unit refuses
    // The reply matcher pairs command replies by command number alone.
    const juce::uint32 numbers[] = { 1, 9, 15, 18, 22, 23, 25, 26, 27, 28, 31, 36, 37, 38, 39, 40, 42, 43, 46,
                                     48, 51, 52, 56, 75, 82, 86, 155, 160, 165 };
    for (auto number : numbers)
    {
        juce::MidiMessage m;
        // The same block, parameter and zero value go with each number, so some of these requests
        // are refused. Only the echoed number is checked, because a refusal must be matched to its
        // request too.
        codec.buildCommand (m, ID_DISTORT1, 0, number, 0);
        juce::uint32 echoed = 0;
        ASSERT_TRUE (peekCommandNumber (ask (m), echoed));
        EXPECT_EQ (echoed, number);
    }
}

TEST_F (CommandFixture, StatusIsExactly496BytesAndInStepWithTheState)
{
    // The preset change comes first because loading a preset replaces the edited names and clears
    // the edited flag, which would undo the later steps.
    unit.frontPanelChangePreset (3);
    unit.frontPanelChangeScene (5);
    unit.frontPanelRenamePreset ("Lead Tone");
    unit.frontPanelRenameScene (2, "Solo");
    unit.frontPanelSetGridCell (9, ID_CHORUS1, 0x3);

    const auto s = status();
    // The layout adds up: 48 bytes of header and preset name, eight scene names of 32 bytes up to
    // 304, then 48 grid cells of 4 bytes, which ends at 304 + 192 = 496.
    ASSERT_EQ (s.getSize(), 496u);
    EXPECT_EQ (int32At (s, 0), 3);
    EXPECT_EQ (int32At (s, 4), 1);   // edited
    EXPECT_EQ (int32At (s, 8), 5);
    EXPECT_EQ (nameAt (s, 16), "Lead Tone");
    EXPECT_EQ (nameAt (s, 48 + 32 * 2), "Solo");

    const auto* grid = static_cast<const juce::uint8*> (s.getData()) + 304;
    // Each cell is two 16-bit words, low byte first: the block ID, then the connection mask. Cell
    // 9 starts at 304 + 36 = 340, with its mask at 342.
    EXPECT_EQ (grid[4 * 9] | (grid[4 * 9 + 1] << 8), ID_CHORUS1);
    EXPECT_EQ (grid[4 * 9 + 2] | (grid[4 * 9 + 3] << 8), 0x3);

    // Everything but the load figure (bytes 12-15) stays put between polls.
    auto a = status(), b = status();
    std::memset (static_cast<char*> (a.getData()) + 12, 0, 4);
    std::memset (static_cast<char*> (b.getData()) + 12, 0, 4);
    EXPECT_EQ (a, b);
}

TEST_F (CommandFixture, BlockStateIs80BytesWithChannelBypassAndCounts)
{
    unit.expectRefusals(); // it sends what a unit refuses
    unit.frontPanelSetChannel (ID_DISTORT1, 2);
    unit.frontPanelSetBypass (ID_DISTORT1, true);

    juce::MidiMessage m;
    // Instances of one block type have consecutive IDs, so the first amp's ID plus one has
    // instance index 1.
    codec.buildGetBlockData (m, ID_DISTORT1 + 1);   // the second amp
    juce::MemoryBlock second;
    ASSERT_EQ (codec.parsePayloadReply (ask (m), second), 0);
    ASSERT_EQ (second.getSize(), 80u);
    EXPECT_EQ (int32At (second, 0), ID_DISTORT1 + 1);
    EXPECT_EQ (int32At (second, 8), 1);             // instance index

    codec.buildGetBlockData (m, ID_DISTORT1);
    juce::MemoryBlock amp;
    ASSERT_EQ (codec.parsePayloadReply (ask (m), amp), 0);
    // Offsets 16 and 20 carry the channel and bypass flag set from the front panel above. The two
    // counts after them are compared with the vocabulary functions rather than with literals, so
    // the test follows changes in those tables.
    EXPECT_EQ (int32At (amp, 16), 2);
    EXPECT_EQ (int32At (amp, 20), 1);
    EXPECT_EQ (int32At (amp, 24), channelCountOfType (effectTypeOfBlock (ID_DISTORT1)));
    EXPECT_EQ (int32At (amp, 28), parameterCountOfBlock (ID_DISTORT1));

    // Block 0 is refused, and the refusal comes back as a status reply instead of an 80-byte
    // payload, hence the different parser.
    codec.buildGetBlockData (m, 0);
    EXPECT_EQ (codec.parseStatusReply (ask (m)), RESULT_INVALID_EFFECT_ID);
}

TEST_F (CommandFixture, SetsEchoTheValueAndADisplayTextAndGetsReadItBack)
{
    const auto& defs = sim::SimParameterDefinitions::get();
    // The ID is looked up by name so that the test does not depend on its number. A negative
    // result means that the name is unknown, which the next assertion catches before the ID is
    // cast to unsigned.
    const int reverbMix = ParameterNameTables::resolveParameterName (EFFECT_TYPE_NONE + 12, "REVERB_MIX");
    ASSERT_GE (reverbMix, 0);
    const auto* d = defs.find (ID_REVERB1, reverbMix);
    ASSERT_NE (d, nullptr);

    // 82: normalised 0.25 of 0..100 %.
    juce::MidiMessage m;
    codec.buildCommand (m, ID_REVERB1, (juce::uint32) reverbMix, TREV_SET_PARAM_NORMALISED, trevValueFromFloat (0.25f));
    juce::uint32 block = 0, parameter = 0, value = 0;
    char text[32] {};
    ASSERT_EQ (codec.parseBlockParamValueTextReply (ask (m), block, parameter, value, text), 0);
    EXPECT_EQ (block, (juce::uint32) ID_REVERB1);
    EXPECT_EQ (parameter, (juce::uint32) reverbMix);
    // The reply carries the normalised value while the unit stores the parameter's own units: 0.25
    // of the range 0 to 100 is kept as 25.0 and shown as "25.0 %".
    EXPECT_FLOAT_EQ (trevFloatFromValue (value), 0.25f);
    EXPECT_STREQ (text, "25.0 %");
    EXPECT_FLOAT_EQ (unit.getParameter (ID_REVERB1, reverbMix), 25.0f);

    // 9: a value in the parameter's own units.
    codec.buildCommand (m, ID_REVERB1, (juce::uint32) reverbMix, TREV_SET_PARAM_VALUE, trevValueFromFloat (80.0f));
    ASSERT_EQ (codec.parseBlockParamValueTextReply (ask (m), block, parameter, value, text), 0);
    // Although the request carried 80 in the parameter's own units, the echo is normalised: 80 /
    // 100 = 0.8.
    EXPECT_FLOAT_EQ (trevFloatFromValue (value), 0.8f);

    codec.buildGetParameterFloat (m, ID_REVERB1, (juce::uint32) reverbMix);
    ASSERT_EQ (codec.parseBlockParamValueReply (ask (m), block, parameter, value), 0);
    EXPECT_FLOAT_EQ (trevFloatFromValue (value), 0.8f);

    // The two numeric reads differ in scale and type: the float read above gives the normalised
    // 0.8, this one gives the integer 80 in the parameter's own units.
    codec.buildGetParameterValue (m, ID_REVERB1, (juce::uint32) reverbMix);
    ASSERT_EQ (codec.parseBlockParamValueReply (ask (m), block, parameter, value), 0);
    EXPECT_EQ (value, 80u);

    codec.buildGetParameterText (m, ID_REVERB1, (juce::uint32) reverbMix);
    ASSERT_EQ (codec.parseBlockParamValueTextReply (ask (m), block, parameter, value, text), 0);
    EXPECT_STREQ (text, "80.0 %");
    EXPECT_TRUE (unit.isEdited());

    // Values belong to the block's current channel.
    unit.frontPanelSetChannel (ID_REVERB1, 1);
    // Channel 1 was not written, so it still holds the default, while the 80 % set earlier stays
    // in channel 0. A set that wrote to all channels would fail the first check.
    EXPECT_FLOAT_EQ (unit.getParameter (ID_REVERB1, reverbMix), d->defaultValue);
    EXPECT_FLOAT_EQ (unit.getParameterInChannel (ID_REVERB1, 0, reverbMix), 80.0f);
}

TEST_F (CommandFixture, RefusesUnknownBlocksParametersAndArguments)
{
    unit.expectRefusals(); // it sends what a unit refuses
    struct Case { juce::uint32 command, block, parameter, value; int status; };
    // Several rows sit just past a limit: scene 8 follows the eight scenes 0 to 7, and grid
    // position 48 follows the cells 0 to 47. Cabinet numbers are bank * 1024 + slot, so the last
    // row asks for slot 16 of bank 4.
    const Case cases[] = {
        { TREV_SET_PARAM_NORMALISED, 0, 1, 0, RESULT_INVALID_EFFECT_ID },
        { TREV_GET_PARAM_TEXT, ID_REVERB1, 9000, 0, RESULT_INVALID_PARAMETER_ID },
        { TREV_SET_CHANNEL, ID_REVERB1, 0, 7, RESULT_BAD_ARGUMENT },
        { TREV_CHANGE_SCENE, 0, 1, 8, RESULT_BAD_ARGUMENT },
        { TREV_CHANGE_PRESET, 0, 0, 512, RESULT_INVALID_PATCH_NUMBER },
        { TREV_GET_PRESET_NAME, 0, 0, 600, RESULT_INVALID_PATCH_NUMBER },
        { TREV_SET_GRID_POSITION, 0, 0, 48, RESULT_BAD_GRID_POSITION },
        { TREV_GET_CABINET_NAME, 0, 0, 4 * 1024 + 16, RESULT_INVALID_CAB_NUMBER },
    };
    for (const auto& c : cases)
    {
        juce::MidiMessage m;
        codec.buildCommand (m, c.block, c.parameter, c.command, c.value);
        EXPECT_EQ (codec.parseStatusReply (ask (m)), c.status) << "command " << c.command;
    }
    // The log of this fresh unit holds only the requests sent above, so each entry must be marked
    // as refused, in agreement with the status the caller received.
    for (const auto& e : unit.getRequestLog())
    {
        EXPECT_TRUE (e.refused);
    }
}

// Ordinary blocks reject an unknown parameter, as the reverb does with 9000 in the refusal test.
// These four must store a value under any ID and give it back unscaled, so 42.0 reads back as the
// integer 42.
TEST_F (CommandFixture, SparseBlocksTakeAnyParameterId)
{
    for (int block : { (int) ID_GLOBAL, (int) ID_FOOTCONTROLLER, (int) ID_PRESET_KP, (int) ID_PERFORMANCE })
    {
        juce::MidiMessage m;
        codec.buildCommand (m, (juce::uint32) block, 16001, TREV_SET_PARAM_VALUE, trevValueFromFloat (42.0f));
        EXPECT_EQ (codec.parseStatusReply (ask (m)), 0) << block;

        juce::uint32 b = 0, p = 0, v = 0;
        codec.buildGetParameterValue (m, (juce::uint32) block, 16001);   // in no name table
        ASSERT_EQ (codec.parseBlockParamValueReply (ask (m), b, p, v), 0);
        EXPECT_EQ (v, 42u);
    }
}

TEST_F (CommandFixture, DeviceNameAnswersTheGlobalNameParameter)
{
    unit.setDeviceName ("Stage Left");
    juce::MidiMessage m;
    // This parameter is answered with the name set on the unit. The reply is parsed into a
    // juce::String rather than into the 32-character buffer used for parameter display texts.
    codec.buildGetParameterText (m, ID_GLOBAL, 1334);
    juce::uint32 block = 0, parameter = 0, value = 0;
    juce::String name;
    ASSERT_EQ (codec.parseBlockParamValueNameReply (ask (m), block, parameter, value, name), 0);
    EXPECT_EQ (name, "Stage Left");
}

TEST_F (CommandFixture, DefinitionsAndValueStringsComeFromTheAuthoredTable)
{
    unit.expectRefusals(); // it sends what a unit refuses
    const auto& defs = sim::SimParameterDefinitions::get();
    const int amp = ID_DISTORT1;
    const int typeParam = typeParamOfBlock (amp);
    ASSERT_GE (typeParam, 0);
    const auto* d = defs.find (amp, typeParam);
    ASSERT_NE (d, nullptr);
    ASSERT_TRUE (d->hasValueStrings());

    juce::MidiMessage m;
    codec.buildGetParameterStrings (m, (juce::uint32) amp, (juce::uint32) typeParam);
    juce::uint32 block = 0, parameter = 0;
    juce::MemoryBlock payload;
    ASSERT_EQ (codec.parseBlockParamPayloadReply (ask (m), block, parameter, payload), 0);
    ASSERT_EQ (payload.getSize(), 32u);
    float minimum = 0, maximum = 0;
    juce::int32 typeWord = 0, named = 0;
    // The fields are copied out one by one by offset: type word at 4, minimum at 8, maximum at 12,
    // the named marker at 24 and 16 bits of flags, low byte first, at 28.
    std::memcpy (&typeWord, static_cast<const char*> (payload.getData()) + 4, 4);
    std::memcpy (&minimum, static_cast<const char*> (payload.getData()) + 8, 4);
    std::memcpy (&maximum, static_cast<const char*> (payload.getData()) + 12, 4);
    std::memcpy (&named, static_cast<const char*> (payload.getData()) + 24, 4);
    const auto* bytes = static_cast<const juce::uint8*> (payload.getData());
    const auto flags = (juce::uint16) (bytes[28] | (bytes[29] << 8));
    // The kind sits in bits 4 to 7 of the type word, so a word of 0x25 would give kind 2.
    EXPECT_EQ ((typeWord >> 4) & 0x0F, sim::SimParameterDefinition::kindList);
    EXPECT_EQ (minimum, 0.0f);
    // A list parameter takes the index of a string as its value, so three strings give the range 0
    // to 2.
    EXPECT_EQ (maximum, (float) d->valueStrings.size() - 1);
    EXPECT_NE (named, 0);
    EXPECT_TRUE ((flags & 0x8000) != 0);

    // Command 31 walks the strings from minimum to maximum, as the definitions job does.
    for (int i = (int) minimum; i <= (int) maximum; ++i)
    {
        codec.buildGetBlockString (m, (juce::uint32) amp, (juce::uint32) typeParam, (juce::uint32) i);
        juce::String text;
        ASSERT_EQ (codec.parseIdNameReply (ask (m), block, parameter, text), 0);
        EXPECT_EQ (text, d->valueStrings[(size_t) i]);
    }
    // One past the last string must fail, or a reader walking the list would not notice its end.
    // Any nonzero status will do here.
    codec.buildGetBlockString (m, (juce::uint32) amp, (juce::uint32) typeParam, (juce::uint32) maximum + 1);
    EXPECT_NE (codec.parseStatusReply (ask (m)), 0);
}

TEST_F (CommandFixture, EveryEffectTypeWithBlocksHasDefinitionsForItsNamedParameters)
{
    const auto& defs = sim::SimParameterDefinitions::get();
    for (int type = 1; type <= 58; ++type)
    {
        const auto block = firstBlockOfType (type);
        // A negative result means that no block has this type number, so gaps in the range 1 to 58
        // are passed over. Shunts are left out of the check.
        if (block < 0 || type == EFFECT_TYPE_SHUNT)
            continue;
        const auto& list = defs.ofType (type);
        // An empty definition list is accepted only where the block itself reports no parameters.
        EXPECT_TRUE (! list.empty() || parameterCountOfBlock (block) == 0) << "type " << type;

        if (auto* table = ParameterNameTables::tableOfType ((juce::uint32) type))
        {
            // The name table has no length; a row with ID -1 ends it. Rows with IDs from 16384
            // upwards need no definition.
            for (auto* row = table; row->id != -1; ++row)
            {
                if (row->id < 16384)
                {
                    EXPECT_NE (defs.find (block, row->id), nullptr) << row->text;
                }
            }
        }

        for (const auto& d : list)
        {
            EXPECT_LE (d.minimum, d.maximum) << "type " << type << " id " << d.id;
            EXPECT_EQ (d.hasValueStrings(), ! d.valueStrings.empty());
            // The default must lie inside the range, because a channel that was never written
            // reports it as its value.
            EXPECT_GE (d.defaultValue, d.minimum);
            EXPECT_LE (d.defaultValue, d.maximum);
            for (const auto& s : d.valueStrings)
                EXPECT_LE (s.length(), 32);
        }
    }
}

TEST_F (CommandFixture, PresetSceneAndNameCommandsChangeTheState)
{
    juce::MidiMessage m;
    codec.buildChangePreset (m, 5);
    EXPECT_EQ (codec.parseStatusReply (ask (m)), 0);
    EXPECT_EQ (unit.getCurrentPreset(), 5);
    // Loading a preset leaves it unedited; the rename that follows sets the flag again.
    EXPECT_FALSE (unit.isEdited());

    codec.buildSetPresetName (m, "Clean Verb");
    EXPECT_EQ (codec.parseStatusReply (ask (m)), 0);
    EXPECT_EQ (unit.getEditedPresetName(), "Clean Verb");
    EXPECT_TRUE (unit.isEdited());

    // The scene is addressed by its index, so it can be named before it is made current.
    codec.buildSetSceneName (m, 3, "Chorus");
    EXPECT_EQ (codec.parseStatusReply (ask (m)), 0);
    EXPECT_EQ (unit.getSceneName (3), "Chorus");

    codec.buildChangeScene (m, 3);
    EXPECT_EQ (codec.parseStatusReply (ask (m)), 0);
    codec.buildGetCurrentScene (m);
    juce::uint32 scene = 0;
    EXPECT_EQ (codec.parseValueReply (ask (m), scene), 0);
    EXPECT_EQ (scene, 3u);

    // The stored name changes only with the save.
    EXPECT_NE (unit.getPresetName (5), "Clean Verb");
    // Saving copies the edited name into the stored slot and clears the edited flag, which is why
    // the stored name is checked both before and after.
    codec.buildSavePreset (m, 5);
    EXPECT_EQ (codec.parseStatusReply (ask (m)), 0);
    EXPECT_FALSE (unit.isEdited());
    EXPECT_EQ (unit.getPresetName (5), "Clean Verb");

    codec.buildGetPresetName (m, 5);
    juce::uint32 value = 0;
    juce::String name;
    EXPECT_EQ (codec.parseValueNameReply (ask (m), value, name), 0);
    EXPECT_EQ (name.trimEnd(), "Clean Verb");

    const auto s = status();
    EXPECT_EQ (int32At (s, 0), 5);
    EXPECT_EQ (int32At (s, 4), 0);
    // Neither the save nor the name query moves the unit away from scene 3.
    EXPECT_EQ (int32At (s, 8), 3);
    EXPECT_EQ (nameAt (s, 16), "Clean Verb");
    EXPECT_EQ (nameAt (s, 48 + 32 * 3), "Chorus");

    // Another preset brings its own name and scenes; returning shows the saved ones.
    codec.buildChangePreset (m, 6);
    // The status is not examined, but ask() still checks that exactly one reply came.
    ask (m);
    EXPECT_NE (nameAt (status(), 16), "Clean Verb");
    codec.buildChangePreset (m, 5);
    ask (m);
    EXPECT_EQ (nameAt (status(), 48 + 32 * 3), "Chorus");
}

TEST_F (CommandFixture, GridCommandsInsertDeleteAndConnectBlocks)
{
    // The starting preset may hold blocks of its own, so the grid is emptied to make the
    // availability answers depend only on the inserts below.
    unit.frontPanelClearGrid();
    juce::MidiMessage m;
    codec.buildQueryBlockAvailable (m, (juce::uint32) effectTypeOfBlock (ID_CHORUS1));
    // Starting from 99 ensures that the expected 0 comes from the reply and not from the initial
    // value.
    juce::uint32 value = 99;
    EXPECT_EQ (codec.parseValueReply (ask (m), value), 0);
    EXPECT_EQ ((juce::int32) value, 0);

    // Insert and delete carry no position of their own; they act on the one chosen last. Each
    // insert therefore needs its own position request before it.
    codec.buildSetGridPosition (m, 4);
    ask (m);
    codec.buildInsertBlock (m, ID_CHORUS1);
    EXPECT_EQ (codec.parseStatusReply (ask (m)), 0);
    codec.buildSetGridPosition (m, 9);
    ask (m);
    codec.buildInsertBlock (m, ID_CHORUS1 + 1);
    ask (m);
    EXPECT_EQ (unit.getGridCell (4).blockId, ID_CHORUS1);

    // Action 1 connects cell 4 to cell 9 and action 2 takes the connection away. It is stored in
    // the mask of the destination cell, here as bit 0, and the source cell is not changed.
    codec.buildConnectBlocks (m, 1, 4, 9);
    ask (m);
    EXPECT_EQ (unit.getGridCell (9).connectionMask, 0x1);
    codec.buildConnectBlocks (m, 2, 4, 9);
    ask (m);
    EXPECT_EQ (unit.getGridCell (9).connectionMask, 0x0);

    // With both chorus blocks placed there is no room for a third.
    codec.buildQueryBlockAvailable (m, (juce::uint32) effectTypeOfBlock (ID_CHORUS1));
    EXPECT_EQ (codec.parseValueReply (ask (m), value), 0);
    EXPECT_EQ ((juce::int32) value, -1);

    // Position 9 is still the chosen one after the second insert, so without this request the
    // delete would hit the other chorus block.
    codec.buildSetGridPosition (m, 4);
    ask (m);
    codec.buildDeleteBlock (m);
    ask (m);
    EXPECT_EQ (unit.getGridCell (4).blockId, 0);
}

TEST_F (CommandFixture, CabinetNamesPerBank)
{
    unit.expectRefusals(); // it sends what a unit refuses
    unit.setCabinetName (2, 7, "My Cab");
    juce::MidiMessage m;
    // Bank 2, slot 7 is number 2 * 1024 + 7 = 2055.
    codec.buildGetCabinetName (m, 2 * 1024 + 7);
    juce::String name;
    juce::uint32 value = 9;
    EXPECT_EQ (codec.parseNameReply (ask (m), name, value), 0);
    EXPECT_EQ (name.trimEnd(), "My Cab");
    EXPECT_EQ (value, 0u);

    codec.buildGetCabinetName (m, 3 * 1024 + 188);   // the last legacy slot
    EXPECT_EQ (codec.parseNameReply (ask (m), name, value), 0);
    // Bank 3 ends at slot 188, so 3260 is still answered and 3261 is refused, although the number
    // is far below the next bank's start at 4096.
    codec.buildGetCabinetName (m, 3 * 1024 + 189);
    EXPECT_EQ (codec.parseNameReply (ask (m), name, value), RESULT_INVALID_CAB_NUMBER);
}

TEST_F (CommandFixture, LogRecordsEveryFrameDecoded)
{
    juce::MidiMessage m;
    codec.buildCommand (m, ID_REVERB1, 5, TREV_SET_PARAM_NORMALISED, trevValueFromFloat (0.5f));
    ask (m);
    // An unmodelled command still gets one reply, as ask() requires, and is logged with handled
    // set to false.
    codec.buildCommand (m, ID_REVERB1, 5, 240, 0);  // a command the sim does not model
    ask (m);
    unit.receiveBytes ("\xB0\x07\x64", 3);             // a control change: skipped, not logged

    const auto log = unit.getRequestLog();
    ASSERT_EQ (log.size(), 2u);
    EXPECT_TRUE (log[0].isCommand);
    EXPECT_EQ (log[0].command, (juce::uint32) TREV_SET_PARAM_NORMALISED);
    EXPECT_EQ (log[0].block, (juce::uint32) ID_REVERB1);
    EXPECT_EQ (log[0].parameter, 5u);
    EXPECT_FLOAT_EQ (log[0].valueAsFloat(), 0.5f);
    EXPECT_TRUE (log[0].handled);
    EXPECT_EQ (log[0].replyFrames, 1);
    EXPECT_FALSE (log[1].handled);
    EXPECT_TRUE (log[1].describe().contains ("cmd 240"));
    // With a command number only that command is counted; without one, all commands are, including
    // the unhandled 240.
    EXPECT_EQ (unit.countRequests (OP_COMMAND, TREV_SET_PARAM_NORMALISED), 1);
    EXPECT_EQ (unit.countRequests (OP_COMMAND), 2);
}

TEST_F (CommandFixture, RedundantPresetChangeIsIgnoredWhileTheGlobalSwitchIsOn)
{
    juce::MidiMessage m;
    for (const bool switchOn : { false, true })
    {
        // Both passes share one unit, so the switch is written each time. The pass with the switch
        // off runs first and its reload drops the edit, so the second pass starts from an unedited
        // preset.
        codec.buildCommand (m, ID_GLOBAL, 70, TREV_SET_PARAM_VALUE, trevValueFromFloat (switchOn ? 1.0f : 0.0f));
        ask (m);
        unit.frontPanelRenamePreset ("Unsaved");
        codec.buildChangePreset (m, (juce::uint32) unit.getCurrentPreset());
        // The caller gets status 0 either way, so only the unit's state shows whether the change
        // was carried out.
        EXPECT_EQ (codec.parseStatusReply (ask (m)), 0);
        // A reload throws the unsaved edit away; an ignored change keeps it.
        EXPECT_EQ (unit.isEdited(), switchOn);
        EXPECT_EQ (unit.getEditedPresetName() == "Unsaved", switchOn);
    }
}

TEST_F (CommandFixture, ChannelsAndBypassAreKeptPerScene)
{
    unit.expectRefusals(); // it sends what a unit refuses
    juce::MidiMessage m;
    const juce::uint32 amp = ID_DISTORT1;
    // Reads the channel of the current scene from offset 16 of the block state. It uses a message
    // of its own so that the request held in m is left alone.
    const auto channelInStatus = [this, block = amp]
    {
        juce::MidiMessage q;
        codec.buildGetBlockData (q, block);
        juce::MemoryBlock state;
        codec.parsePayloadReply (ask (q), state);
        return int32At (state, 16);
    };

    // Scene 0: channel 1; scene 2: channel 3, set from scene 0 with the in-scene command.
    codec.buildSetChannel (m, amp, 1);
    ask (m);
    // The arguments after the block are the channel, 3, and then the scene, 2. The bypass request
    // below has the same order: state first, then scene.
    codec.buildSetChannelInScene (m, amp, 3, 2);
    EXPECT_EQ (codec.parseStatusReply (ask (m)), 0);
    codec.buildSetBypassInScene (m, amp, 1, 2);
    ask (m);
    // Writing to scene 2 must leave the current scene 0 on channel 1.
    EXPECT_EQ (channelInStatus(), 1);

    codec.buildChangeScene (m, 2);
    ask (m);
    EXPECT_EQ (channelInStatus(), 3);
    EXPECT_TRUE (unit.isBypassed (ID_DISTORT1));

    codec.buildGetChannelInScene (m, amp, 0);
    juce::uint32 value = 0;
    EXPECT_EQ (codec.parseValueReply (ask (m), value), 0);
    EXPECT_EQ (value, 1u);

    // Copy scene 2 onto scene 5, then swap scenes 5 and 0.
    codec.buildCopyScene (m, 5, 2);
    ask (m);
    codec.buildGetChannelInScene (m, amp, 5);
    codec.parseValueReply (ask (m), value);
    EXPECT_EQ (value, 3u);

    unit.frontPanelRenameScene (0, "Zero");
    codec.buildSwapScenes (m, 5, 0);
    EXPECT_EQ (codec.parseStatusReply (ask (m)), 0);
    codec.buildGetChannelInScene (m, amp, 0);
    codec.parseValueReply (ask (m), value);
    // Before the swap scene 0 had channel 1 and scene 5 had channel 3, so scene 0 now reports 3.
    // The name "Zero" moving to scene 5 shows that names are swapped along with channels.
    EXPECT_EQ (value, 3u);
    EXPECT_EQ (unit.getSceneName (5), "Zero");

    codec.buildGetBypassInScene (m, amp, 9);
    EXPECT_EQ (codec.parseStatusReply (ask (m)), RESULT_BAD_ARGUMENT);
}

TEST_F (CommandFixture, GlobalLinkIsKeptAndReportedInTheBlockState)
{
    unit.expectRefusals(); // it sends what a unit refuses
    // (global block, action): 0 link, 1 load, 2 link and load; (0, 0) unlinks.
    // Each row: the request, its status, the link the unit then reports.
    struct Case { juce::uint32 global, action; int status, link; };
    // The rows run against one unit and build on each other: the load in the second row reports
    // link 3 only because the first row made it. Reordering them changes the expected links.
    const Case cases[] = {
        { 3, 0, 0, 3 },                   // link to G3
        { 5, 1, 0, 3 },                   // a load keeps the link
        { 8, 2, 0, 8 },                   // link to and load from G8
        { 0, 0, 0, 0 },                   // unlink
        { 2, 1, 0, 0 },                   // a load links nothing
        { 9, 0, RESULT_BAD_ARGUMENT, 0 }, // there are eight global blocks
        { 4, 3, RESULT_BAD_ARGUMENT, 0 }, // no fourth action
        { 0, 3, RESULT_BAD_ARGUMENT, 0 }, // the old form (the link number in the value) is refused
    };
    for (const auto& c : cases)
    {
        juce::MidiMessage m;
        codec.buildSetGlobalLink (m, ID_REVERB1, c.global, c.action);
        EXPECT_EQ (codec.parseStatusReply (ask (m)), c.status) << c.global << "," << c.action;
        codec.buildGetGlobalLink (m, ID_REVERB1);
        juce::uint32 value = 99;
        EXPECT_EQ (codec.parseValueReply (ask (m), value), 0);
        EXPECT_EQ ((int) value, c.link) << c.global << "," << c.action;
        // The same link is also at offset 72 of the block state, read here straight from the unit.
        // MemoryBlock copies the 80 bytes before the temporary state is destroyed at the end of
        // the statement.
        EXPECT_EQ (int32At (juce::MemoryBlock (unit.makeBlockState (ID_REVERB1).data(), 80), 72), c.link);
    }
}

TEST_F (CommandFixture, PresetInfoSummarisesAStoredPreset)
{
    unit.expectRefusals(); // it sends what a unit refuses
    unit.frontPanelRenameScene (1, "Verse");
    // The rename has to be saved, because the info reply describes the stored slot and not the
    // edit in progress.
    unit.frontPanelSavePreset (7);

    juce::MidiMessage m;
    codec.buildGetPresetInfo (m, 7);
    juce::MemoryBlock info;
    ASSERT_EQ (codec.parsePayloadReply (ask (m), info), 0);
    // 304 is 48 + 8 * 32, so the scene names sit at the same offsets as in the status reply, but
    // no grid follows. Scene 1 is therefore at 48 + 32 = 80.
    ASSERT_EQ (info.getSize(), 304u);
    EXPECT_EQ (int32At (info, 0), 7);
    EXPECT_EQ (int32At (info, 8), 0);
    EXPECT_EQ (juce::String (static_cast<const char*> (info.getData()) + 48 + 32), "Verse");

    codec.buildGetPresetInfo (m, 512);
    EXPECT_EQ (codec.parseStatusReply (ask (m)), RESULT_INVALID_PATCH_NUMBER);
}

TEST_F (CommandFixture, ReplyFieldsSitWhereTheWireLayoutPutsThem)
{
    // Status reply: command 46, status 0, length 496 (70 03), 567 payload septets, checksum, F7.
    juce::MidiMessage m;
    codec.buildGetStatus (m);
    const auto status = raw (ask (m));
    // Payload bytes travel as 7-bit groups: 496 * 8 = 3968 bits need 567 septets, the last one
    // partly filled. The length goes low septet first, 0x70 + 3 * 128 = 112 + 384 = 496.
    ASSERT_EQ (status.size(), 21u + 567u + 2u);
    EXPECT_EQ (std::vector<juce::uint8> (status.begin(), status.begin() + 21),
               (std::vector<juce::uint8> { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x01, 0x2E, 0x00, 0x00, 0x00, 0x00, 0x00,
                                           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x70, 0x03 }));
    EXPECT_EQ (status.back(), 0xF7);

    // No room for the block: the value -1 travels as 7F 7F 7F 7F 0F.
    unit.frontPanelSetGridCell (20, ID_DISTORT1 + 1, 0);   // both amps placed
    codec.buildQueryBlockAvailable (m, (juce::uint32) effectTypeOfBlock (ID_DISTORT1));
    const auto full = raw (ask (m));
    // The value field takes five septets, low one first. The 32 set bits of -1 fill four of them
    // with 7F and leave four bits, 0F, for the fifth.
    EXPECT_EQ (std::vector<juce::uint8> (full.begin() + 12, full.begin() + 17),
               (std::vector<juce::uint8> { 0x7F, 0x7F, 0x7F, 0x7F, 0x0F }));
}

TEST_F (CommandFixture, ModifiersAreAttachedToAParameterAndLetGoByTheirOwnBlock)
{
    unit.expectRefusals(); // it sends what a unit refuses
    // This lambda hides the fixture's status() inside this test. It sends a command with value 0
    // and returns the reply's status, passing the reply's value on only when the caller gives a
    // pointer.
    const auto status = [&] (juce::uint32 command, juce::uint32 block, juce::uint32 parameter, juce::uint32* value = nullptr)
    {
        juce::MidiMessage m;
        codec.buildCommand (m, block, parameter, command, 0);
        juce::uint32 b = 0, p = 0, v = 0;
        const auto s = codec.parseBlockParamValueReply (ask (m), b, p, v);
        if (value != nullptr)
            *value = v;
        return s;
    };
    juce::uint32 modifier = 0;
    // The request names no modifier: the unit picks one and returns its block ID, here the first
    // since none is in use yet.
    ASSERT_EQ (status (TREV_SET_MODIFIER, ID_DISTORT1, 1, &modifier), 0);
    EXPECT_EQ (modifier, (juce::uint32) ID_MODIFIER1);
    EXPECT_EQ (unit.getModifier (ID_DISTORT1, 1), (int) ID_MODIFIER1);

    struct Case { juce::uint32 block; int status; int attachedAfter; };
    // A modifier is removed by naming its own block, not the block it drives. The rows depend on
    // their order: the last repeats the request before it and is refused because nothing is
    // attached any more.
    const Case cases[] = {
        { ID_DISTORT1, RESULT_INVALID_EFFECT_ID, ID_MODIFIER1 },   // not a modifier block
        { ID_MODIFIER1 + 1, RESULT_BAD_ARGUMENT, ID_MODIFIER1 },   // a modifier that drives nothing
        { ID_MODIFIER1, 0, 0 },
        { ID_MODIFIER1, RESULT_BAD_ARGUMENT, 0 },                  // already let go
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (status (TREV_REMOVE_MODIFIER, c.block, 0), c.status) << c.block;
        EXPECT_EQ (unit.getModifier (ID_DISTORT1, 1), c.attachedAfter) << c.block;
    }
    // Asking about a parameter with no modifier is not an error: the status is 0 and the value is
    // 0, which the starting 99 tells apart from an unwritten variable.
    juce::uint32 none = 99;
    ASSERT_EQ (status (TREV_GET_MODIFIER, ID_DISTORT1, 1, &none), 0);
    EXPECT_EQ (none, 0u);
}
