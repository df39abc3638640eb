/*
 * Runs the device jobs against a simulated unit and checks both the unit's state and the requests
 * that were sent. DeviceJobs::run takes a job number and one integer, which often packs a block,
 * scene or layout together with a second value shifted left by 16 bits. Copy jobs leave what they
 * read in the clipboards of the jobs object and paste jobs write from there, so a copy has to run
 * first on the same object. The sim hooks steer a run: failIf refuses requests, dropIf loses them,
 * onRequest watches them, and exitFlag or abortFlag ends the job early.
 */
#include "JobSim.h"

#include "device/state/jobs/DeviceJobs.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "sim/SimParameterDefinitions.h"

#include <gtest/gtest.h>

using statetest::JobSim;

namespace
{
// The jobs object works through sim, so sim must be declared, and thus constructed, first. Changes
// made with the frontPanel calls are not recorded in sim.sent, so exact request counts hold
// whatever the setup did.
struct DeviceJobsTest : ::testing::Test
{
    JobSim sim;
    DeviceJobs jobs { sim };

    int count (juce::uint32 command, int block = -1) const { return (int) sim.sentWith (command, block).size(); }
};

float levelOf (sim::SimulatedUnit& unit, int block, int parameter) { return unit.getParameter (block, parameter); }
} // namespace

//==============================================================================
// Blocks and channels

TEST_F (DeviceJobsTest, BlockCopyThenPasteLeavesTargetEqualToSource)
{
    const int source = ID_DELAY1, target = ID_DELAY1 + 1;
    // The target has to be in the preset's grid before its dump can be read and pasted into.
    sim.unit.frontPanelSetGridCell (5, (juce::uint16) target, 1);
    const int channels = juce::jmax (1, channelCountOfType (effectTypeOfBlock (source)));
    for (int c = 0; c < channels; ++c)
    {
        sim.unit.frontPanelSetChannel (source, c);
        // Each channel gets its own values, 1 and 2 in channel 0, 2 and 3 in channel 1, so a paste
        // that reached only one channel would show up.
        sim.unit.frontPanelSetParameter (source, 1, 1.0f + (float) c);
        sim.unit.frontPanelSetParameter (source, 3, 2.0f + (float) c);
    }
    sim.unit.frontPanelSetChannel (source, 0);

    // A modifier on parameter 3 of the source, with values of its own.
    const int modified = 3;
    // Lists the block and parameter pairs that can carry a modifier. The target needs its entry
    // too, or the paste could not re-create the modifier there.
    sim.modifiable = { { source, modified }, { target, modified } };
    juce::uint32 sourceModifier = 0;
    ASSERT_TRUE (jobs.setModifier (source, modified, sourceModifier));
    ASSERT_NE (sourceModifier, 0u);
    // A modifier is addressed by its id like a block, both here and in readBlockDump below.
    sim.unit.frontPanelSetParameter ((int) sourceModifier, 1, 3.0f);
    sim.unit.frontPanelSetParameter ((int) sourceModifier, 2, 4.0f);

    juce::Array<juce::int32> before, sourceBefore;
    ASSERT_TRUE (jobs.readBlockDump (target, before));
    ASSERT_TRUE (jobs.readBlockDump (source, sourceBefore));
    // The two blocks must differ beforehand, otherwise their equality after the paste would prove
    // nothing.
    ASSERT_NE (before, sourceBefore);

    // Job 13 copies the block named by its argument into jobs.blocks; job 14 below writes that
    // block to the target.
    ASSERT_TRUE (jobs.run (13, source).succeeded());
    ASSERT_EQ (jobs.blocks.size(), 1u);
    EXPECT_EQ (jobs.blocks[0].getSourceBlockId(), source);

    const auto result = jobs.run (14, target);
    EXPECT_TRUE (result.succeeded()) << result.describe();

    // The unit's arrays of both blocks, every channel, as it reports them.
    juce::Array<juce::int32> sourceValues, targetValues;
    ASSERT_TRUE (jobs.readBlockDump (source, sourceValues));
    ASSERT_TRUE (jobs.readBlockDump (target, targetValues));
    EXPECT_EQ (targetValues, sourceValues);

    // The modifier is re-created on the target with the source's values,
    // driving the target.
    ASSERT_EQ (jobs.blocks[0].getNumChannelChunks(), 1);
    const int targetModifier = sim.unit.getModifier (target, modified);
    ASSERT_NE (targetModifier, 0);
    // The target must get a modifier of its own; sharing the source's id would tie both blocks to
    // one modifier.
    EXPECT_NE (targetModifier, (int) sourceModifier);
    juce::Array<juce::int32> sourceMod, targetMod;
    ASSERT_TRUE (jobs.readBlockDump ((int) sourceModifier, sourceMod));
    ASSERT_TRUE (jobs.readBlockDump (targetModifier, targetMod));
    ASSERT_EQ (targetMod.size(), sourceMod.size());
    ASSERT_GT (targetMod.size(), 8);
    // The dump sent for the new modifier names the target as value 8 (the
    // simulated unit keeps values normalised, so it is checked as sent).
    ASSERT_FALSE (sim.images.empty());
    // The modifier's dump is sent after the block's own, so it is the last image.
    BlockDump sentModifier;
    ASSERT_TRUE (decodeBlockData (sim.images.back(), sentModifier));
    EXPECT_EQ (sentModifier.blockId, targetModifier);
    EXPECT_EQ (sentModifier.values[8], target);
    // Value 8 names the driven block and so differs between the two modifiers by design. Taking
    // over the source's value lets the comparison cover all the others.
    targetMod.set (8, sourceMod[8]);
    EXPECT_EQ (targetMod, sourceMod);
}

TEST_F (DeviceJobsTest, StoredBlockThatDoesNotFitTheTargetSendsNothing)
{
    // A stored record (it may come from a file) whose channel index and
    // modifier chunk point outside anything the target has.
    ASSERT_TRUE (jobs.run (13, ID_DELAY1).succeeded());
    struct Case { const char* name; int channel; int modifierParameter; };
    const Case cases[] = {
        { "channel far beyond the data", 99, -1 },
        { "negative channel", -3, -1 },
    };
    for (const auto& c : cases)
    {
        auto stored = jobs.blocks[0];
        // Turns the whole-block copy into a channel-only one. The second case starts from the
        // block the first one left, but this call overwrites the channel, so 99 becomes -3.
        stored.setChannelOnly (true, c.channel);
        jobs.blocks = { stored };
        sim.images.clear();
        // Job 15 pastes a stored channel; the argument holds the block in the low 16 bits and the
        // target channel, here 0, above them.
        const auto result = jobs.run (15, ID_DELAY1 | (0 << 16));
        EXPECT_FALSE (result.succeeded()) << c.name;
        EXPECT_TRUE (sim.images.empty()) << c.name;
    }

    // A block dump of another size than the target's is not pasted.
    juce::Array<juce::int32> few;
    few.add (1);
    few.add (2);
    juce::MemoryBlock image;
    // The image is well formed and names the right block; only its two values do not match the
    // target's size, so the size check alone must refuse it.
    DeviceJobs::buildBlockDumpImage (ID_DELAY1, few, 17, image);
    BlockData shortBlock;
    shortBlock.setDataChunk (image, true);
    jobs.blocks = { shortBlock };
    sim.images.clear();
    EXPECT_FALSE (jobs.run (14, ID_DELAY1).succeeded());
    EXPECT_TRUE (sim.images.empty());

    // A modifier chunk for a parameter the target lacks, or too short to name
    // its target, is refused without a write.
    auto withModifier = jobs.blocks[0];
    // Copied again, because jobs.blocks still holds the short block from the step before.
    ASSERT_TRUE (jobs.run (13, ID_DELAY1).succeeded());
    withModifier = jobs.blocks[0];
    withModifier.addChannelChunk (60000, image);
    withModifier.addChannelChunk (1, image);   // 2 values: no value 8
    jobs.blocks = { withModifier };
    sim.images.clear();
    const auto result = jobs.run (14, ID_DELAY1);
    // Each bad chunk counts as one failure, parameter 60000 and the two-value chunk, while the
    // block's own dump is still sent. Both are refused before a TREV_SET_MODIFIER request, so no
    // modifier is left half made on the target.
    EXPECT_EQ (result.failures, 2) << result.describe();
    EXPECT_EQ (sim.images.size(), 1u);   // the block itself only
    EXPECT_EQ (count (TREV_SET_MODIFIER), 0);
}

TEST_F (DeviceJobsTest, ChannelCopyToAllWritesTheSourceChannelIntoEveryChannel)
{
    const int block = ID_DELAY1;
    const int channels = channelCountOfType (effectTypeOfBlock (block));
    ASSERT_GT (channels, 1);
    for (int c = 0; c < channels; ++c)
    {
        sim.unit.frontPanelSetChannel (block, c);
        sim.unit.frontPanelSetParameter (block, 1, 200.0f + 100.0f * (float) c);
    }
    // Read before the job runs: channel 2 was set with 200 + 100 * 2, and whatever the unit made
    // of that is what each channel must hold afterwards.
    const float wanted = sim.unit.getParameterInChannel (block, 2, 1);
    const auto result = jobs.run (16, block | (2 << 16));
    EXPECT_TRUE (result.succeeded()) << result.describe();
    for (int c = 0; c < channels; ++c)
        EXPECT_FLOAT_EQ (sim.unit.getParameterInChannel (block, c, 1), wanted) << c;
}

TEST_F (DeviceJobsTest, CopyingEveryBlockSkipsShuntsAndReadsBlocksTwoAnd201Last)
{
    // Argument 0 means every block of the preset instead of a single one.
    jobs.run (13, 0);
    std::vector<int> ids;
    for (const auto& b : jobs.blocks)
        ids.push_back (b.getSourceBlockId());
    // The order matters as well as the content: blocks 2 and 201 are read after the blocks of the
    // grid, and a shunt would show up as an extra id.
    const std::vector<int> expected { ID_INPUT1, ID_COMP1, ID_DISTORT1, ID_CAB1, ID_DELAY1, ID_REVERB1, ID_OUTPUT1, 2, 201 };
    EXPECT_EQ (ids, expected);
    EXPECT_GT (jobs.blocks[1].getNumDataChunks(), 0);
}

TEST_F (DeviceJobsTest, RetargetRefusesBytesWithoutBlockHeader)
{
    // A complete SysEx frame, F0 to F7, without a block header, so correct framing alone must not
    // be enough. The length is given explicitly because the bytes contain zeros, at which a plain
    // C string would end.
    juce::MemoryBlock notABlock ("\xF0\x00\x01\x74\x11\x77\x00\xF7", 8);
    EXPECT_FALSE (DeviceJobs::retargetBlockDump (ID_DELAY1, notABlock));
    juce::MemoryBlock empty;
    EXPECT_FALSE (DeviceJobs::retargetBlockDump (ID_DELAY1, empty));
}

TEST_F (DeviceJobsTest, BlockDumpImageHasOneDataMessagePer256Values)
{
    struct Case { int values; int messages; };
    // Two messages are sent whatever the size, plus one for each started group of 256 values: 257
    // values need 2 + 2 = 4, and 600 need 2 + 3 = 5.
    for (const auto c : { Case { 0, 2 }, Case { 1, 3 }, Case { 256, 3 }, Case { 257, 4 }, Case { 600, 5 } })
    {
        juce::Array<juce::int32> values;
        for (int i = 0; i < c.values; ++i)
            values.add (i);
        juce::MemoryBlock image;
        DeviceJobs::buildBlockDumpImage (ID_DELAY1, values, 17, image);
        int frames = 0;
        // F7 ends a SysEx message and cannot occur among its 7-bit data bytes, so counting F7
        // counts messages.
        for (size_t i = 0; i < image.getSize(); ++i)
            frames += static_cast<const juce::uint8*> (image.getData())[i] == 0xF7 ? 1 : 0;
        EXPECT_EQ (frames, c.messages) << c.values;
        BlockDump dump;
        EXPECT_TRUE (decodeBlockData (image, dump)) << c.values;
        EXPECT_EQ (dump.values, values);
    }
}

//==============================================================================
// Scenes

TEST_F (DeviceJobsTest, SceneCopySetsExactlyTheMaskedScenes)
{
    for (int s = 0; s < 8; ++s)
    {
        // Each scene gets its own name and its own value in two parameter runs, 72 + s of
        // ID_CONTROL and 18 + s of ID_OUTPUT1, so it shows which scene each item came from.
        sim.unit.frontPanelRenameScene (s, "Scene " + juce::String (s));
        sim.unit.frontPanelSetParameter (ID_CONTROL, 72 + s, 0.1f * (float) s);
        sim.unit.frontPanelSetParameter (ID_OUTPUT1, 18 + s, 1.0f + (float) s);
    }
    // Job 10 takes the source scene in the low 16 bits and one bit per target scene above them.
    // Bits 3 and 5 make the mask 8 + 32 = 40.
    const int source = 1, mask = (1 << 3) | (1 << 5);
    const auto result = jobs.run (10, source | (mask << 16));
    EXPECT_TRUE (result.succeeded()) << result.describe();
    for (int s = 0; s < 8; ++s)
    {
        const bool target = ((mask >> s) & 1) != 0;
        // Scenes 3 and 5 must now match scene 1, for example with output value 1 + 1 = 2; the
        // other six keep their own, so scene 4 stays at 5.
        const int from = target ? source : s;
        EXPECT_EQ (sim.unit.getSceneName (s).trim(), "Scene " + juce::String (from)) << s;
        EXPECT_NEAR (sim.unit.getParameter (ID_CONTROL, 72 + s), 0.1f * (float) from, 1.0e-6f) << s;
        EXPECT_NEAR (levelOf (sim.unit, ID_OUTPUT1, 18 + s), 1.0f + (float) from, 0.01f) << s;
    }
}

TEST_F (DeviceJobsTest, SceneCopyWithoutStatusKeepsTargetNamesAndSaysSo)
{
    sim.unit.frontPanelRenameScene (1, "Source");
    sim.unit.frontPanelRenameScene (4, "Keep me");
    // The hook returns the status a request fails with, and 0 lets it through. Without the status
    // reply the job has no source name to write, so it must leave the target's name alone and not
    // overwrite it with a blank.
    sim.failIf = [] (const TrevCommand& q) { return q.command == TREV_GET_STATUS ? 5 : 0; };
    const auto result = jobs.run (10, 1 | ((1 << 4) << 16));
    EXPECT_FALSE (result.succeeded());
    EXPECT_TRUE (result.describe().contains ("no scene name")) << result.describe();
    EXPECT_EQ (sim.unit.getSceneName (4).trim(), "Keep me");
    EXPECT_EQ (count (TREV_SET_SCENE_NAME), 0);
}

TEST_F (DeviceJobsTest, SwapOfASceneWithItselfSendsNoOutputWrites)
{
    // Job 11 takes one scene in the low 16 bits and the other above them. With both at 2 it is not
    // skipped as a whole: the swap command and the eight ID_CONTROL writes still go out, and only
    // the normalised writes are left out.
    jobs.run (11, 2 | (2 << 16));
    EXPECT_EQ (count (trevSwapScenes.model17), 1);
    EXPECT_EQ (count (TREV_SET_PARAM_NORMALISED), 0);
    EXPECT_EQ (count (TREV_SET_PARAM_VALUE, ID_CONTROL), 8);
}

TEST_F (DeviceJobsTest, ChannelInAllScenesReturnsToTheStartingSceneAfterAFailure)
{
    sim.unit.frontPanelChangeScene (4);
    // Requests count scenes from 0 and messages from 1, so refusing value 3 is reported as "Scene
    // 4".
    sim.failIf = [] (const TrevCommand& q) { return q.command == TREV_CHANGE_SCENE && q.value == 3 ? 4 : 0; };
    const auto result = jobs.run (7, ID_DELAY1 | (1 << 16));
    EXPECT_FALSE (result.succeeded());
    EXPECT_TRUE (result.describe().startsWith ("Scene 4 could not be selected")) << result.describe();
    // The failure must not strand the unit in the scene the job had reached; it ends in scene 4,
    // counted from 0, where it began.
    EXPECT_EQ (sim.unit.getCurrentScene(), 4);
}

TEST_F (DeviceJobsTest, ToldToExitMidJobPutsBackWhatTheJobChanged)
{
    struct Case
    {
        const char* name;
        int job;
        juce::int32 argument;
        juce::uint32 exitAfterCommand;   // the thread is told to exit once this command was sent
    };
    const Case cases[] = {
        { "channel in all scenes", 7, ID_DELAY1 | (1 << 16), TREV_SET_CHANNEL },
        { "bypass in all scenes", 8, ID_DELAY1 | (1 << 16), TREV_SET_BYPASS },
        { "revert", 18, 0, TREV_SET_PARAM_VALUE },
        { "batch set", 31, 0, TREV_SET_PARAM_VALUE },
    };
    for (const auto& c : cases)
    {
        // The previous case left the flag set, which would stop this job before it had changed
        // anything.
        sim.exitFlag = false;
        sim.unit.frontPanelChangePreset (6);
        sim.unit.frontPanelChangeScene (5);
        sim.unit.frontPanelSetParameter (ID_GLOBAL, 70, 1.0f);
        jobs.batchPresets = { 1, 2 };
        jobs.batchChannel = -1;
        jobs.batchChange = { (juce::uint16) ID_DELAY1, 1, TREV_SET_PARAM_VALUE, 3.0f };
        // The exit comes right after the job's first change of the given kind, the moment when the
        // most is left to put back.
        sim.onRequest = [&] (const TrevCommand& q)
        {
            if (q.command == c.exitAfterCommand)
                sim.exitFlag = true;
        };
        const auto result = jobs.run (c.job, c.argument);
        // The hook refers to the loop's current case and sim outlives the loop, so it must not
        // stay installed.
        sim.onRequest = nullptr;
        EXPECT_TRUE (result.stopped) << c.name;
        EXPECT_EQ (sim.unit.getCurrentPreset(), 6) << c.name;
        EXPECT_EQ (sim.unit.getCurrentScene(), 5) << c.name;
        // Revert changes this setting while it works, so an exit in the middle must still bring
        // back the value 1.
        EXPECT_FLOAT_EQ (sim.unit.getParameter (ID_GLOBAL, 70), 1.0f) << c.name;
    }
}

TEST_F (DeviceJobsTest, AFailedPutBackIsReported)
{
    // Tells whether the latest request belongs to the job's putting-back phase. Testing this first
    // lets the same command through during the main work and loses it only on the way back.
    const auto restoring = [this] { return sim.sentRestoring.back(); };
    struct Case
    {
        const char* name;
        int job;
        juce::int32 argument;
        std::function<bool (const TrevCommand&)> lost;   // requests that time out
        int failures;
    };
    const Case cases[] = {
        { "scene swap, the scene not shown again", 11, 1 | (2 << 16),
          [&] (const TrevCommand& q) { return restoring() && q.command == TREV_CHANGE_SCENE; }, 1 },
        { "clear, a channel not put back", 19, 0,
          [&] (const TrevCommand& q) { return restoring() && q.command == TREV_SET_CHANNEL; }, 2 },
        { "revert, the setting neither changed nor put back", 18, 0,
          [&] (const TrevCommand& q) { return q.command == TREV_SET_PARAM_VALUE && q.block == ID_GLOBAL; }, 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Set anew for each case, since a put-back that was lost may leave the setting changed.
        sim.unit.frontPanelSetParameter (ID_GLOBAL, 70, 1.0f);
        sim.dropIf = c.lost;
        const auto result = jobs.run (c.job, c.argument);
        sim.dropIf = nullptr;
        // The exact count matters: a lost put-back has to be added to the failures even when the
        // job's main work went well.
        EXPECT_EQ (result.failures, c.failures) << result.describe();
    }
}

TEST_F (DeviceJobsTest, BypassAllTouchesOnlyEffectBlocksOfTheGrid)
{
    // Ids 36 and 210 lie just outside the range 37 to 209 that the job may bypass, so an error of
    // one at either end would be caught.
    sim.unit.frontPanelSetGridCell (1, 36, 0);    // below the effect blocks
    sim.unit.frontPanelSetGridCell (2, 210, 0);   // above them
    const auto result = jobs.run (9, 1);
    EXPECT_TRUE (result.succeeded()) << result.describe();
    const auto sets = sim.sentWith (TREV_SET_BYPASS);
    // Without this check the loop below would also pass if the job had sent nothing.
    EXPECT_FALSE (sets.empty());
    for (const auto& q : sets)
    {
        EXPECT_GE ((int) q.block, 37);
        EXPECT_LE ((int) q.block, 209);
        EXPECT_EQ (q.value, 1u);
    }
    EXPECT_TRUE (sim.unit.isBypassed (ID_DELAY1));
}

//==============================================================================
// Presets

TEST_F (DeviceJobsTest, RevertRestoresNoRedundantProgramChangeWhenThePresetChangeFails)
{
    sim.unit.frontPanelSetParameter (ID_GLOBAL, 70, 1.0f);
    // Refuses the reload that job 18 depends on. The job touches the global setting around the
    // reload, so this error path must put it back to 1 as well.
    sim.failIf = [] (const TrevCommand& q) { return q.command == TREV_CHANGE_PRESET ? 15 : 0; };
    const auto result = jobs.run (18, 0);
    EXPECT_FALSE (result.succeeded());
    EXPECT_TRUE (result.describe().contains ("not reverted")) << result.describe();
    EXPECT_FLOAT_EQ (sim.unit.getParameter (ID_GLOBAL, 70), 1.0f);
}

TEST_F (DeviceJobsTest, RevertWithTheSettingOnReloadsAndPutsItBack)
{
    sim.unit.frontPanelSetParameter (ID_GLOBAL, 70, 1.0f);
    // Renaming marks the preset as edited; the reload has to clear that mark, which is what
    // isEdited checks below.
    sim.unit.frontPanelRenamePreset ("Edited");
    const auto result = jobs.run (18, 0);
    EXPECT_TRUE (result.succeeded()) << result.describe();
    EXPECT_FALSE (sim.unit.isEdited());
    EXPECT_FLOAT_EQ (sim.unit.getParameter (ID_GLOBAL, 70), 1.0f);
}

TEST_F (DeviceJobsTest, ResaveAbortedAfterThreePresetsRestoresTheStartingPreset)
{
    sim.unit.frontPanelChangePreset (5);
    int saves = 0;
    sim.onRequest = [&] (const TrevCommand& q)
    {
        // The counter moves only on save requests, because && stops at the first false condition.
        // The third save raises the abort, so a fourth must not follow.
        if (q.command == TREV_SAVE_PRESET && ++saves == 3)
            sim.abortFlag = true;
    };
    const auto result = jobs.run (35, 0);
    // An abort asked for by the user counts as success, unlike exitFlag, which makes the result
    // stopped. In both cases the starting preset is selected again.
    EXPECT_TRUE (result.succeeded()) << result.describe();
    EXPECT_EQ (saves, 3);
    EXPECT_EQ (sim.unit.getCurrentPreset(), 5);
    EXPECT_EQ (sim.progress.back(), "Restoring the starting preset...");
}

TEST_F (DeviceJobsTest, ResaveReportsItsFailuresAndRestoresAfterAnExit)
{
    sim.presetCount = 6;
    // The offset is added to preset numbers in texts only, while requests keep counting from 0:
    // refusing values 1 and 4 gives two failures, the first of them shown as preset 002.
    sim.offset = 1;
    sim.unit.frontPanelChangePreset (2);
    sim.failIf = [] (const TrevCommand& q) { return q.command == TREV_SAVE_PRESET && (q.value == 1 || q.value == 4) ? 4 : 0; };
    auto result = jobs.run (35, 0);
    EXPECT_FALSE (result.succeeded());
    EXPECT_EQ (result.describe(), "2 of 6 presets were not saved; the first was preset 002.");
    EXPECT_EQ (sim.progress[0], "Saving preset 001 (1 of 6)...");
    EXPECT_EQ (sim.unit.getCurrentPreset(), 2);

    // Told to exit in the middle: the starting preset still comes back.
    sim.failIf = nullptr;
    int changes = 0;
    sim.onRequest = [&] (const TrevCommand& q)
    {
        // By the second preset change the job has left the starting preset 2, so finding it
        // selected afterwards proves that it was restored.
        if (q.command == TREV_CHANGE_PRESET && ++changes == 2)
            sim.exitFlag = true;
    };
    result = jobs.run (35, 0);
    EXPECT_TRUE (result.stopped);
    EXPECT_EQ (sim.unit.getCurrentPreset(), 2);
}

//==============================================================================
// Batch set

namespace
{
// Adds presets 1, 2, 3 and 6 with a known stored channel each, and starts in preset 6, scene 2.
// The job has to switch channels to write to each of them, so it could easily save the wrong one
// as selected.
struct BatchFixture : DeviceJobsTest
{
    static constexpr int block = ID_DELAY1;

    void SetUp() override
    {
        // The pattern p % 4 and the request counts in the tests rest on four channels.
        ASSERT_EQ (channelCountOfType (effectTypeOfBlock (block)), 4);
        // Each preset stores its own channel of the block.
        for (const int p : { 1, 2, 3, 6 })
        {
            sim.unit.frontPanelChangePreset (p);
            // Presets 1, 2 and 3 store channels 1, 2 and 3; preset 6 stores 6 % 4 = 2.
            sim.unit.frontPanelSetChannel (block, p % 4);
            sim.unit.frontPanelSavePreset (p);
        }
        sim.unit.frontPanelChangePreset (6);
        sim.unit.frontPanelChangeScene (2);
        jobs.batchPresets = { 1, 2, 3 };
        // With -1 the change goes into every channel of the block instead of a single one.
        jobs.batchChannel = -1;
        jobs.batchChange = { (juce::uint16) block, 1, TREV_SET_PARAM_VALUE, 7.0f };
    }

    /** Every preset still selects the channel it was saved with. */
    void expectStoredChannels()
    {
        // This selects presets itself and ends on preset 6, so the current preset and scene must
        // be checked before it is called.
        for (const int p : { 1, 2, 3, 6 })
        {
            sim.unit.frontPanelChangePreset (p);
            EXPECT_EQ (sim.unit.getChannel (block), p % 4) << "preset " << p;
        }
    }
};
} // namespace

TEST_F (BatchFixture, SetsEveryChannelOfEveryPresetAndRestoresTheStart)
{
    const auto result = jobs.run (31, 0);
    EXPECT_TRUE (result.succeeded()) << result.describe();
    // Three presets with four channels each make 12 writes.
    EXPECT_EQ ((int) sim.sentWith (TREV_SET_PARAM_VALUE, block).size(), 12);
    const auto saves = sim.sentWith (TREV_SAVE_PRESET);
    ASSERT_EQ (saves.size(), 3u);
    // The order is checked too: presets are saved in the order of the list, each once.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ ((int) saves[(size_t) i].value, i + 1);
    EXPECT_EQ (sim.unit.getCurrentPreset(), 6);
    EXPECT_EQ (sim.unit.getCurrentScene(), 2);
    expectStoredChannels();
    for (const int p : { 1, 2, 3 })
    {
        sim.unit.frontPanelChangePreset (p);
        for (int c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ (sim.unit.getParameterInChannel (block, c, 1), 7.0f) << p << " " << c;
    }
}

TEST_F (BatchFixture, AFailureIsReportedAndTheStartRestored)
{
    struct Case
    {
        const char* name;
        std::function<int (const TrevCommand&)> fail;
        const char* message;
        int saves;
    };
    const Case cases[] = {
        { "preset 2 refused", [] (const TrevCommand& q) { return q.command == TREV_CHANGE_PRESET && q.value == 2 ? 15 : 0; },
          "Preset 2 could not be loaded", 1 },
        { "set refused",
          [] (const TrevCommand& q) { return q.command == TREV_SET_PARAM_VALUE && q.block == (juce::uint32) block ? 7 : 0; },
          "Preset 1 was not changed in every channel", 0 },
        { "save of preset 1 refused", [] (const TrevCommand& q) { return q.command == TREV_SAVE_PRESET ? 4 : 0; },
          "Preset 1 was not saved", 1 },
    };
    for (const auto& c : cases)
    {
        // The save count is per case, so the requests of the previous case must go.
        sim.sent.clear();
        sim.failIf = c.fail;
        const auto result = jobs.run (31, 0);
        EXPECT_FALSE (result.succeeded()) << c.name;
        EXPECT_TRUE (result.describe().startsWith (c.message)) << c.name << ": " << result.describe();
        EXPECT_EQ ((int) sim.sentWith (TREV_SAVE_PRESET).size(), c.saves) << c.name;
        EXPECT_EQ (sim.unit.getCurrentPreset(), 6) << c.name;
        EXPECT_EQ (sim.unit.getCurrentScene(), 2) << c.name;
        sim.failIf = nullptr;
        expectStoredChannels();
        // expectStoredChannels has moved through the presets, so the next case needs its starting
        // preset and scene back.
        sim.unit.frontPanelChangePreset (6);
        sim.unit.frontPanelChangeScene (2);
    }
}

//==============================================================================
// Foot controller

TEST_F (DeviceJobsTest, LayoutsCopiedWholeAndPastedAtSevenWriteLayoutsSevenAndEightOnly)
{
    // Argument -1 copies all nine layouts; job 25 then pastes the clipboard starting at the layout
    // it is given.
    const auto copied = jobs.run (24, -1);
    EXPECT_TRUE (copied.succeeded()) << copied.describe();
    EXPECT_EQ (jobs.layoutClipboard.size(), 9);

    sim.sent.clear();
    const auto pasted = jobs.run (25, 7);
    EXPECT_TRUE (pasted.succeeded()) << pasted.describe();
    // Collects the layouts written to. Pasting nine from layout 7 leaves room for two, so the rest
    // must be dropped and not written past the last layout.
    std::set<int> layouts;
    for (const auto& q : sim.sentWith (TREV_SET_PARAM_VALUE, KpParameterMap::footControllerBlock))
    {
        const int id = (int) q.parameter;
        // Turns a parameter id back into its layout. Ids 1944 to 2231 hold 32 per layout, so 2168
        // gives 224 / 32 = 7; ids 0 to 107 hold 12 per layout, so 84 also gives 7. Other ids are
        // not looked at.
        if (id >= 1944 && id < 1944 + 9 * 32)
            layouts.insert ((id - 1944) / 32);
        else if (id < 108)
            layouts.insert (id / 12);
    }
    EXPECT_EQ (layouts, (std::set<int> { 7, 8 }));
}

TEST_F (DeviceJobsTest, ClearingASwitchWritesItsResetsOverrideAndLinks)
{
    // Twelve switches per layout, so switch 5 of layout 2 has the flat index 12 * 2 + 5 = 29, from
    // which the ids below are worked out.
    const int L = 2, S = 5, F = 12 * L + S;
    jobs.run (22, (L << 16) | S);
    // Holds the exact order of requests: 21 clears for the first half of the switch, 20 for the
    // second, then 13 plain writes, 54 in all. A request that is added, missing or moved fails the
    // test.
    std::vector<std::pair<juce::uint32, int>> expected;
    for (const int id : { F, 108 + F, 216 + F })
        expected.push_back ({ TREV_CLEAR_PARAM, id });
    for (int i = 0; i < 11; ++i) expected.push_back ({ TREV_CLEAR_PARAM, 2241 + 11 * F + i });
    for (int j = 0; j < 6; ++j) expected.push_back ({ TREV_CLEAR_PARAM, 324 + 72 * L + 6 * S + j });
    expected.push_back ({ TREV_CLEAR_PARAM, 4618 + F });
    for (const int id : { 972 + F, 1080 + F, 1188 + F })
        expected.push_back ({ TREV_CLEAR_PARAM, id });
    for (int i = 0; i < 11; ++i) expected.push_back ({ TREV_CLEAR_PARAM, 3429 + 11 * F + i });
    for (int j = 0; j < 6; ++j) expected.push_back ({ TREV_CLEAR_PARAM, 1296 + 72 * L + 6 * S + j });
    expected.push_back ({ TREV_SET_PARAM_VALUE, 960 + F });
    for (const int base : { 4730, 5645, 4838, 5753, 4946, 5861, 5162, 6077, 5270, 6185, 5378, 6293 })
        expected.push_back ({ TREV_SET_PARAM_VALUE, base + F });

    ASSERT_EQ (sim.sent.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (sim.sent[i].command, expected[i].first) << i;
        EXPECT_EQ ((int) sim.sent[i].parameter, expected[i].second) << i;
        // Id 960 + 29 = 989 occurs once in the list. It is the only write to block 200 and sets
        // -1, the value for no override; the other writes go to block 199 and set 0.
        const bool isOverride = expected[i].second == 960 + F;
        EXPECT_EQ ((int) sim.sent[i].block, isOverride ? 200 : 199) << i;
        if (sim.sent[i].command == TREV_SET_PARAM_VALUE)
        {
            EXPECT_FLOAT_EQ (statetest::bitsToFloat (sim.sent[i].value), isOverride ? -1.0f : 0.0f) << i;
        }
    }
}

TEST_F (DeviceJobsTest, MoveKeepsTheSourceWhenAWriteToTheTargetFails)
{
    const int L = 1, a = 2, b = 7;
    // The flat indexes are 12 + 2 = 14 for the source and 12 + 7 = 19 for the target.
    const int Fa = 12 * L + a, Fb = 12 * L + b;
    // A looper switch (category 8) whose function is "Undo/Erase" (4).
    sim.unit.frontPanelSetParameter (199, Fa, 8.0f);
    sim.unit.frontPanelSetParameter (199, 108 + Fa, 4.0f);
    sim.failIf = [=] (const TrevCommand& q)
    { return q.command == TREV_SET_PARAM_VALUE && (int) q.parameter == 324 + 72 * L + 6 * b + 2 ? 7 : 0; };
    // Job 23 packs four bytes: layout, source switch, target switch and, lowest, the 1 used here
    // for a move.
    const auto arg = (L << 24) | (a << 16) | (b << 8) | 1;
    auto result = jobs.run (23, arg);
    EXPECT_FALSE (result.succeeded());
    // The source may be cleared only after every write to the target has succeeded; otherwise a
    // failed move would lose the assignment from both places.
    EXPECT_EQ (count (TREV_CLEAR_PARAM), 0);
    EXPECT_FLOAT_EQ (sim.unit.getParameter (199, Fa), 8.0f);

    // A target outside the layout: nothing written, nothing cleared.
    sim.failIf = nullptr;
    sim.sent.clear();
    // Switches run from 0 to 11 in a layout. Index 12 would land on switch 0 of the next layout,
    // so it has to be refused before the first write.
    result = jobs.run (23, (L << 24) | (a << 16) | (12 << 8) | 1);
    EXPECT_FALSE (result.succeeded());
    EXPECT_EQ (count (TREV_CLEAR_PARAM) + count (TREV_SET_PARAM_VALUE), 0);

    // With every write good the move completes and clears the source.
    result = jobs.run (23, arg);
    EXPECT_TRUE (result.succeeded()) << result.describe();
    EXPECT_FLOAT_EQ (sim.unit.getParameter (199, Fb), 8.0f);
    EXPECT_FLOAT_EQ (sim.unit.getParameter (199, 108 + Fb), 4.0f);
    EXPECT_FLOAT_EQ (sim.unit.getParameter (199, Fa), 0.0f);
}

TEST_F (DeviceJobsTest, SwitchCopyPasteCarriesEveryField)
{
    const int F = 12 * 0 + 3;
    // Three fields kept in different places are given distinct values: the category, the second
    // parameter (index 1) and, in block 200, the per-preset override.
    sim.unit.frontPanelSetParameter (199, F, 9.0f);
    sim.unit.frontPanelSetParameter (199, 324 + 6 * 3 + 1, 7.0f);
    sim.unit.frontPanelSetParameter (200, 960 + F, 5.0f);
    ASSERT_TRUE (jobs.run (20, (0 << 16) | 3).succeeded());
    ASSERT_EQ (jobs.switchClipboard.size(), 1);
    const auto copied = jobs.switchClipboard.get (0);
    EXPECT_TRUE (copied.tap.valid);
    EXPECT_EQ (copied.tap.category, 9);
    EXPECT_EQ (copied.tap.param[1], 7);
    EXPECT_EQ (copied.perPresetOverride, 5);

    // Pastes into layout 4, switch 11, far from the source, so that both the layout and the switch
    // part of each id count: the parameter moves from id 343 to 324 + 288 + 66 + 1 = 679.
    ASSERT_TRUE (jobs.run (21, (4 << 16) | 11).succeeded());
    const int G = 12 * 4 + 11;
    EXPECT_FLOAT_EQ (sim.unit.getParameter (199, G), 9.0f);
    EXPECT_FLOAT_EQ (sim.unit.getParameter (199, 324 + 72 * 4 + 6 * 11 + 1), 7.0f);
    EXPECT_FLOAT_EQ (sim.unit.getParameter (200, 960 + G), 5.0f);
}

TEST_F (DeviceJobsTest, PerPresetSwitchesPastedAtMinusOneStartAtSwitchZero)
{
    sim.unit.frontPanelSetParameter (200, 23, 6.0f);   // switch 23's category
    ASSERT_TRUE (jobs.run (27, 23).succeeded());
    ASSERT_EQ (jobs.switchClipboard.size(), 1);
    // Argument -1 names no switch, so the paste starts at 0 and not at switch 23, where the copy
    // came from.
    ASSERT_TRUE (jobs.run (28, -1).succeeded());
    EXPECT_FLOAT_EQ (sim.unit.getParameter (200, 0), 6.0f);
}

TEST_F (DeviceJobsTest, UnlinkSkipsBlocksWhoseLinkReadFails)
{
    // Only the link query for ID_COMP1 fails. Without knowing its link state the job must not
    // write to that block, and the result has to report the failure.
    sim.failIf = [] (const TrevCommand& q) { return q.command == trevGetGlobalLink.model17 && q.block == ID_COMP1 ? 7 : 0; };
    const auto result = jobs.run (30, 0);
    EXPECT_FALSE (result.succeeded());
    for (const auto& q : sim.sentWith (trevSetGlobalLink.model17))
        EXPECT_NE ((int) q.block, ID_COMP1);
}
