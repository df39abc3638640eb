// Kinds 7 and 8 of the manager worker against the simulated unit: the amp's
// channels read, reset and written back, or soft-reset by the unit itself.
#include "WorkerSim.h"

#include "model/layouts/EditorControlType.h"

using workertest::WorkerSim;

namespace
{
constexpr int amp = ID_DISTORT1;
constexpr int preset = 3;

struct AmpWorker : WorkerSim
{
    // -1 until storeAmpPreset has found one; the search there takes the first match because it
    // tests for knob < 0.
    int knob = -1;   // a knob of the amp's page for its current type
    float values[2] { 0.0f, 0.0f };

    /** Preset 3 holds an amp with `channels` channels and different knob values in channels 0 and 1. */
    void storeAmpPreset (int channels)
    {
        // Set before the amp is placed and its channels are selected, so that the block has this
        // many channels from the start.
        sim.unit.setBlockChannelCount (amp, channels);
        sim.unit.frontPanelChangePreset (preset);
        sim.unit.frontPanelSetGridCell (0, (juce::uint16) amp, 0);
        // The type picks the layout variant, and with it the page on which a knob is looked for. A
        // fatal check below leaves only this helper; the calling test goes on.
        const int type = (int) sim.unit.getParameter (amp, 6);
        const auto* set = layouts.findEffectLayout (layouts.typeIndexOfBlock ((juce::uint16) amp));
        ASSERT_NE (set, nullptr);
        const auto* variant = set->findVariantByValue (type);
        ASSERT_NE (variant, nullptr);
        const auto* page = variant->findPageFor (0, 12, 0);
        ASSERT_NE (page, nullptr);
        // Looks for a knob that has a parameter and names no block of its own, so that its id
        // applies to the amp.
        for (const auto* c : page->parameterControls)
            if (c->type == CONTROL_KNOB && ! c->hasBlock && c->hasParameter && knob < 0)
                knob = c->parameterIdAsUnsigned();
        ASSERT_GE (knob, 0);
        // Runs once even for an amp with 0 channels, and at most twice, the size of values.
        // Channel 0 gets 3.25 and channel 1 gets 6.5, so swapped channels would be noticed.
        for (int c = 0; c < juce::jmax (1, channels) && c < 2; ++c)
        {
            sim.unit.frontPanelSetChannel (amp, c);
            values[c] = c == 0 ? 3.25f : 6.5f;
            sim.unit.frontPanelSetParameter (amp, knob, values[c]);
        }
        // Back to channel 0 before saving, so the stored preset selects it; the tests can then
        // tell whether the worker restored the amp's own channel.
        sim.unit.frontPanelSetChannel (amp, 0);
        sim.unit.frontPanelSavePreset (preset);
    }

    TolmManageThread& runOnPreset (TolmManageJobKind kind)
    {
        // The job is queued before the start, and as the first one it has index 0, which the tests
        // pass to isJobDone. The checks are non-fatal because a function that returns a value
        // cannot use ASSERT.
        auto& worker = newWorker();
        worker.addJob (0, preset);
        EXPECT_TRUE (worker.startJob (kind));
        EXPECT_TRUE (runToEnd());
        return worker;
    }
};
} // namespace

TEST_F (AmpWorker, UpdateAmpChannelsResetsEachChannelAndWritesItsValuesBack)
{
    connect();
    storeAmpPreset (2);
    // Storing the preset sends changes of its own; clearing the log here leaves the counts below
    // to the worker.
    sim.unit.clearRequestLog();
    auto& worker = runOnPreset (TolmManageJobKind::UpdateAmpChannels);

    EXPECT_TRUE (worker.isJobDone (0));
    EXPECT_EQ (countCommands (TREV_RESET_BLOCK), 2);
    EXPECT_EQ (countCommands (TREV_SAVE_PRESET), 1);
    // A reset alone would lose the stored knob values, so finding them here shows that they were
    // read before it and written back after it.
    for (int c = 0; c < 2; ++c)
        EXPECT_NEAR (sim.unit.getParameterInChannel (amp, c, knob), values[c], 0.01f) << c;
    EXPECT_EQ (sim.unit.getChannel (amp), 0);   // the amp's own channel is back
}

TEST_F (AmpWorker, UpdateAmpChannelsWithARefusedReadResetsNothingOfThatChannelAndSavesNothing)
{
    connect();
    storeAmpPreset (2);
    // Taken before the run, to show at the end that the stored preset has not changed by a byte.
    const auto stored = sim.unit.getPresetImage (preset);
    sim.unit.clearRequestLog();
    // The first value read on channel 1 is refused.
    bool onSecond = false, refused = false;
    sim.setReplyFilter ([&] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>& replies)
    {
        TrevCommand q;
        if (! parseCommandMessage (request, q) || replies.empty())
            return;
        // Follows each channel select of the amp, so onSecond is true only while channel 1 is the
        // selected one.
        if (q.command == TREV_SET_CHANNEL && q.block == (juce::uint32) amp)
            onSecond = q.value == 1;
        if (onSecond && ! refused && q.command == TREV_GET_PARAM_TEXT)
        {
            refused = true;
            // The answer is the request itself with a failing status, encoded again for model 17,
            // and it replaces the unit's own reply. The refused flag limits this to one value
            // read.
            q.status = RESULT_INVALID_PARAMETER_ID;
            TrevCommandCodec codec;
            codec.setModel (17);
            juce::MidiMessage answer;
            codec.buildCommandMessage (answer, q);
            replies = { answer };
        }
    });
    auto& worker = runOnPreset (TolmManageJobKind::UpdateAmpChannels);
    // Removed before the test goes on, since the filter refers to local variables.
    sim.setReplyFilter (nullptr);

    ASSERT_TRUE (refused);
    EXPECT_FALSE (worker.isJobDone (0));
    // Channel 0 had been read and reset before channel 1 was reached. One failed read therefore
    // stops the run before the reset of its own channel, and the missing save keeps channel 0's
    // reset out of the stored preset.
    EXPECT_EQ (countCommands (TREV_RESET_BLOCK), 1);   // channel 0 only
    EXPECT_EQ (countCommands (TREV_SAVE_PRESET), 0);
    EXPECT_EQ (sim.unit.getPresetImage (preset), stored);
}

TEST_F (AmpWorker, UpdateAmpChannelsOnAnAmpWithoutChannelsOnlySelectsItsChannelAndSaves)
{
    connect();
    storeAmpPreset (0);
    sim.unit.clearRequestLog();
    auto& worker = runOnPreset (TolmManageJobKind::UpdateAmpChannels);
    EXPECT_TRUE (worker.isJobDone (0));
    // The whole exchange in order: no value is read and no reset sent, yet the preset still counts
    // as done and is saved.
    const std::vector<int> expected { TREV_CHANGE_PRESET, TREV_GET_BLOCK_DATA, TREV_SET_CHANNEL, TREV_SAVE_PRESET };
    EXPECT_EQ (commandSequence(), expected);
}

TEST_F (AmpWorker, SoftResetAmpChannelsResetsEveryChannelOnceAndChangesNoValue)
{
    // Set before connecting, as the manager judges support for the soft reset by the unit it has
    // identified. The next test uses 9.0, where the unit refuses the command.
    sim.unit.setFirmware (10, 0);
    connect();
    ASSERT_TRUE (sim.manager.supportsAmpSoftReset());
    storeAmpPreset (2);
    sim.unit.clearRequestLog();
    auto& worker = runOnPreset (TolmManageJobKind::SoftResetAmpChannels);

    EXPECT_TRUE (worker.isJobDone (0));
    EXPECT_EQ (sim.unit.getSoftResetCount (0), 1);
    EXPECT_EQ (sim.unit.getSoftResetCount (1), 1);
    EXPECT_EQ (countCommands (TQ5TolmManageThread::softResetCommand), 2);
    EXPECT_EQ (countCommands (TREV_SAVE_PRESET), 1);
    // Unlike kind 7, nothing needs writing back: the unit's soft reset leaves the knob values as
    // they were.
    for (int c = 0; c < 2; ++c)
        EXPECT_NEAR (sim.unit.getParameterInChannel (amp, c, knob), values[c], 0.01f) << c;
}

TEST_F (AmpWorker, ASoftResetTheUnitRefusesFailsThePreset)
{
    sim.unit.expectRefusals(); // the refusal is what the test is about
    sim.unit.setFirmware (9, 0);
    connect();
    storeAmpPreset (2);
    sim.unit.clearRequestLog();
    auto& worker = runOnPreset (TolmManageJobKind::SoftResetAmpChannels);
    // A refused reset fails the job and also prevents the save, so the preset is not rewritten
    // without the reset.
    EXPECT_FALSE (worker.isJobDone (0));
    EXPECT_EQ (countCommands (TREV_SAVE_PRESET), 0);
}

TEST_F (AmpWorker, APresetStoppedBeforeItsSaveIsNotDone)
{
    connect();
    storeAmpPreset (2);
    sim.unit.clearRequestLog();
    auto& worker = newWorker();
    worker.addJob (0, preset);
    // Told to stop once both channels are done and the amp's channel is put
    // back (the third channel select), just before the save.
    int selects = 0;
    sim.setReplyFilter ([&worker, &selects] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>&)
    {
        TrevCommand q;
        // The counter comes last in the condition, so it rises for channel selects only: channel 0
        // is the first, channel 1 the second and the return to the amp's own channel the third.
        if (parseCommandMessage (request, q) && q.command == TREV_SET_CHANNEL && ++selects == 3)
            worker.signalThreadShouldExit();
    });
    ASSERT_TRUE (worker.startJob (TolmManageJobKind::UpdateAmpChannels));
    ASSERT_TRUE (runToEnd());
    sim.setReplyFilter (nullptr);
    EXPECT_FALSE (worker.isJobDone (0));
    EXPECT_EQ (countCommands (TREV_SAVE_PRESET), 0);
    // Both resets were sent, so the stop came after the channel work, and what is missing is the
    // save alone.
    EXPECT_EQ (countCommands (TREV_RESET_BLOCK), 2);
}
