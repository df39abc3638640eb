/*
 * Checks how a panel queues requests, holds back repeated sets, records undo steps and hands
 * replies to its handlers. The first fixture connects a simulated unit, and each tick moves the
 * transport and then services the panel, so a test queues requests, ticks until the pending list
 * is empty and compares the unit's request log with what the handlers recorded. The second fixture
 * leaves the transport idle and completes transactions by hand, which gives control over the order
 * of completion, time-outs and malformed replies. Simulated time moves only as the tests and the
 * simulation advance it, so limits can be tested to the millisecond.
 */
#include "StateSim.h"

#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommandCodec.h"
#include "device/state/panels/QvComponentComm.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/definitions/TQ5EffectManager.h"
#include "sim/SimParameterDefinitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>

namespace
{
using statetest::StateSim;

/** A panel that records what its reply handlers were given. */
struct RecordingPanel : QvComponentComm
{
    using QvComponentComm::QvComponentComm;

    struct Name
    {
        juce::uint16 block, parameter;
        juce::String name;
    };

    void onParameterValue (const ParamValue& v) override { values.push_back (v); }
    void onParameterFloat (const ParamValue& v) override { floats.push_back (v); }
    void onParameterInteger (const ParamValue& v) override { integers.push_back (v); }
    void onParameterDefinition (juce::uint16, juce::uint16 p) override { definitions.push_back (p); }
    void onName (juce::uint16 b, juce::uint16 p, int, const juce::String& n) override { names.push_back ({ b, p, n }); }
    // The cabinet's value is kept in the block field, as Name has no field for it; parameter stays
    // 0.
    void onCabinetName (const juce::String& n, juce::int32 v) override { cabinetNames.push_back ({ (juce::uint16) v, 0, n }); }
    // Here the parameter field holds the reported value and the name stays empty.
    void onWatchedBlock (juce::uint16 b, juce::int32 v) override { watched.push_back ({ b, (juce::uint16) v, {} }); }
    void onCommand81Reply (juce::int32 status) override { command81.push_back (status); }
    void onBlockData (juce::uint16 b, const BlockDump& d, const juce::MemoryBlock& raw) override
    {
        // Sizes are enough for the checks, so neither the dump nor the raw bytes are kept.
        blockData.push_back ({ b, d.values.size(), raw.getSize() });
    }
    void onOtherReply (SysExTransaction& t) override { otherOpcodes.push_back (t.getOpCode()); }

    int handled() const { return (int) (values.size() + floats.size() + integers.size() + names.size()); }

    std::vector<ParamValue> values, floats, integers;
    std::vector<juce::uint16> definitions;
    std::vector<Name> names, cabinetNames, watched;
    std::vector<juce::int32> command81;
    struct Block
    {
        juce::uint16 block;
        int values;
        size_t rawBytes;
    };
    std::vector<Block> blockData;
    std::vector<int> otherOpcodes;
};

const sim::SimParameterDefinition& firstOfKind (int type, int kind)
{
    for (const auto& d : sim::SimParameterDefinitions::get().ofType (type))
        if (d.kind == kind)
            return d;
    // Static, so that a reference to it can still be returned after the search fails. ADD_FAILURE
    // marks the test as failed but does not stop it.
    static sim::SimParameterDefinition none;
    ADD_FAILURE() << "no parameter of kind " << kind;
    return none;
}

// Entries keep the order in which the unit logged them, so callers can compare the result with an
// expected sequence. Requests that are not commands, such as block dumps, are left out.
std::vector<sim::SimRequestLogEntry> commandsSent (const sim::SimulatedUnit& unit, juce::uint32 command)
{
    std::vector<sim::SimRequestLogEntry> out;
    for (const auto& e : unit.getRequestLog())
        if (e.isCommand && e.command == command)
            out.push_back (e);
    return out;
}

/** The connected simulated unit, a panel on its transport serviced by the tick. */
struct PanelOnSim : ::testing::Test
{
    StateSim s;
    CommSettings settings;
    // Declared after the simulation and the settings, and therefore destroyed before them: the
    // panel holds pointers to both.
    std::unique_ptr<RecordingPanel> panel;
    const int amp = firstBlockOfType (EFFECT_TYPE_AMP);
    const sim::SimParameterDefinition& knob = firstOfKind (EFFECT_TYPE_AMP, sim::SimParameterDefinition::kindContinuous);
    const sim::SimParameterDefinition& list = firstOfKind (EFFECT_TYPE_AMP, sim::SimParameterDefinition::kindList);

    void SetUp() override
    {
        ASSERT_TRUE (s.connect());
        settings.busyCounter = &s.busy;
        panel = std::make_unique<RecordingPanel> (QvComponentComm::Services { &s.midi, &s.effects, &settings, &s.manager });
        panel->setModelByte (17);
        // The callback looks up the member on each tick instead of keeping the panel's address,
        // because some tests destroy the panel and go on ticking.
        s.driver.addPanel ([this] (bool) { if (panel != nullptr) panel->serviceRequests(); });
        // Drops what connecting logged, so that counts in the tests start from zero.
        s.unit.clearRequestLog();
    }

    bool tickUntilServiced (int maxTicks = 100)
    {
        // An empty list must also mean that no held-back value is left. The panel therefore has to
        // queue a waiting value in the same pass that removes the set before it, or this would
        // stop too early.
        return s.tickUntil ([this] { return panel->getPendingRequests().isEmpty(); }, maxTicks);
    }

    ParamChange knobAt (float v) const { return { (juce::uint16) amp, (juce::uint16) knob.id, (juce::int32) TREV_SET_PARAM_NORMALISED, v }; }
};

TEST_F (PanelOnSim, CoalescedSetsSendTheFirstAndTheLastValueOnly)
{
    // The first value goes straight to the transport and takes slot 0. While it is pending, 0.2 is
    // held back and then overwritten by 0.3, so the unit never sees 0.2.
    panel->setParameter (knobAt (0.1f), true, nullptr);
    auto* first = panel->getSlotInFlight (0);
    ASSERT_NE (first, nullptr);
    panel->setParameter (knobAt (0.2f), true, nullptr);
    panel->setParameter (knobAt (0.3f), true, nullptr);
    EXPECT_FLOAT_EQ (panel->getPendingChange (0).value, 0.3f);
    // The slot is counted as busy once, however many values pass through it. Counting each value
    // would leave the counter above zero when the slot empties.
    EXPECT_EQ (s.busy.getCount(), 1);
    EXPECT_TRUE (panel->isSlotCounted (0));

    // Another parameter is not held back and leaves slot 0 alone.
    const ParamChange other { (juce::uint16) amp, (juce::uint16) list.id, (juce::int32) TREV_SET_PARAM_VALUE, 1.0f };
    panel->setParameter (other, true, nullptr);
    EXPECT_EQ (panel->getSlotInFlight (0), first);
    EXPECT_EQ (panel->getPendingRequests().size(), 2);

    ASSERT_TRUE (tickUntilServiced());
    std::vector<std::pair<juce::uint32, float>> sent;
    for (const auto& e : s.unit.getRequestLog())
        if (e.isCommand)
            sent.emplace_back (e.command, e.valueAsFloat());
    // The other parameter went out before the waiting value.
    const std::vector<std::pair<juce::uint32, float>> expected { { 82, 0.1f }, { 9, 1.0f }, { 82, 0.3f } };
    // Command 82 is the normalised set and 9 the set by value. The waiting 0.3 is queued only when
    // the reply to 0.1 has been serviced, and by then the other parameter is already in the queue.
    EXPECT_EQ (sent, expected);
    EXPECT_EQ (s.busy.getCount(), 0);
    EXPECT_FALSE (panel->isSlotCounted (0));
    // Block 0 marks a slot in which no value is waiting.
    EXPECT_EQ (panel->getPendingChange (0).blockId, 0);
    EXPECT_EQ (panel->getSlotInFlight (0), nullptr);
    EXPECT_EQ ((int) panel->values.size(), 3);   // each set's reply reached the handler
}

TEST_F (PanelOnSim, RepliesAreServicedHeadFirstOnePerTick)
{
    for (auto p : { knob.id, list.id, knob.id })
        panel->requestParameterValue ((juce::uint16) amp, (juce::uint16) p);

    std::vector<int> handledAfterTick;
    for (int i = 0; i < 5; ++i)
    {
        s.tick();
        handledAfterTick.push_back ((int) panel->integers.size());
    }
    // The first tick only gets the first request on its way; its reply is handled in the second.
    // From then on one reply is handled per tick, and the fifth tick shows that none is handled
    // twice.
    EXPECT_EQ (handledAfterTick, (std::vector<int> { 0, 1, 2, 3, 3 }));
    ASSERT_EQ (panel->integers.size(), 3u);
    EXPECT_EQ (panel->integers[0].parameterId, knob.id);
    EXPECT_EQ (panel->integers[1].parameterId, list.id);
    EXPECT_TRUE (panel->getPendingRequests().isEmpty());
}

TEST_F (PanelOnSim, NameRepliesReachTheHandlerEvenWhenUnusable)
{
    // The unit answers a name request with 33 payload bytes: too long to be a name.
    // The second request asks for a string the parameter lacks, so the unit refuses it.
    s.unit.expectRefusals();
    // Only accepted block string replies are altered. Replies to other commands and the refusal,
    // whose status is not zero, pass through as the unit sent them.
    s.tamperReplies = [] (std::vector<juce::MidiMessage>& replies)
    {
        for (auto& r : replies)
        {
            TrevCommand record;
            juce::uint32 number = 0;
            if (! peekCommandNumber (r, number) || number != TREV_GET_BLOCK_STRING || ! parseCommandMessage (r, record)
                || record.status != 0)
                continue;
            record.length = 33;
            std::memset (record.payload, 'A', 33);
            // The altered record is encoded again as a whole, so that the frame fits the longer
            // payload and the panel rejects the name for its length and not for a damaged message.
            TrevCommandCodec codec;
            codec.setModel (17);
            juce::MidiMessage rebuilt;
            ASSERT_TRUE (codec.buildCommandMessage (rebuilt, record));
            r = rebuilt;
        }
    };

    TrevCommandCodec codec;
    codec.setModel (17);
    juce::MidiMessage request;
    codec.buildGetBlockString (request, (juce::uint16) amp, (juce::uint16) list.id, 0);
    panel->queueRequest (request);
    codec.buildGetBlockString (request, (juce::uint16) amp, (juce::uint16) knob.id, 0);   // no value strings: refused
    panel->queueRequest (request);
    ASSERT_TRUE (tickUntilServiced());

    // Both replies call the handler, so a panel that is counting off its name requests does not
    // get stuck. The overlong name keeps its block and parameter, whereas the refused one arrives
    // with zeros for both.
    ASSERT_EQ (panel->names.size(), 2u);
    EXPECT_EQ (panel->names[0].block, amp);
    EXPECT_EQ (panel->names[0].parameter, list.id);
    EXPECT_EQ (panel->names[0].name, "");
    EXPECT_EQ (panel->names[1].block, 0);
    EXPECT_EQ (panel->names[1].parameter, 0);
    EXPECT_EQ (panel->names[1].name, "");
}

TEST_F (PanelOnSim, SetsWithinOneHundredMillisecondsAreOneUndoStep)
{
    // An undo step needs an old value to return to, so the cache is filled before the first edit.
    ParamValue cached;
    cached.blockId = (juce::uint16) amp;
    cached.parameterId = (juce::uint16) knob.id;
    cached.normalisedValue = 0.25f;
    ASSERT_TRUE (s.effects.storeParameterValue (0, cached));

    struct Case
    {
        juce::uint32 gapMs;
        int steps;
    };
    // The limit is exclusive: a gap of 99 ms joins the two edits into one step, while 100 ms
    // starts a second one.
    for (const auto c : { Case { 99, 1 }, Case { 100, 2 }, Case { 0, 1 } })
    {
        juce::UndoManager undo;
        panel->setParameter (knobAt (0.5f), false, &undo);
        // No tick runs between the two edits, so the clock moves by exactly the gap under test.
        s.clock.advance (c.gapMs);
        panel->setParameter (knobAt (0.75f), false, &undo);
        ASSERT_TRUE (tickUntilServiced());
        // The edits' own sets are removed from the log, which leaves just what the undo sends.
        s.unit.clearRequestLog();

        int steps = 0;
        // The bound of five ends the loop even if undoing were to record new steps.
        while (undo.canUndo() && steps < 5)
        {
            undo.undo();
            ++steps;
        }
        EXPECT_EQ (steps, c.steps) << c.gapMs;
        ASSERT_TRUE (tickUntilServiced());
        const auto sent = commandsSent (s.unit, TREV_SET_PARAM_NORMALISED);
        ASSERT_FALSE (sent.empty());
        EXPECT_FLOAT_EQ (sent.back().valueAsFloat(), 0.25f) << "undo goes back to the value before the edit";
        s.clock.advance (1000);   // the next case starts a step of its own
    }
}

TEST_F (PanelOnSim, UndoOfAListParameterSetsTheCachedIndex)
{
    // The definition arrives through the panel's own request.
    panel->requestParameterDefinition ((juce::uint16) amp, (juce::uint16) list.id);
    ASSERT_TRUE (tickUntilServiced());
    ASSERT_EQ (panel->definitions, (std::vector<juce::uint16> { (juce::uint16) list.id }));

    ParamValue cached;
    cached.blockId = (juce::uint16) amp;
    cached.parameterId = (juce::uint16) list.id;
    // The index and the normalised value do not match each other, so the undo record shows which
    // of them was used: 2 with the set by value, not 0.9.
    cached.intValue = 2;
    cached.normalisedValue = 0.9f;
    ASSERT_TRUE (s.effects.storeParameterValue (0, cached));

    juce::UndoManager undo;
    panel->setParameter ({ (juce::uint16) amp, (juce::uint16) list.id, (juce::int32) TREV_SET_PARAM_VALUE, 4.0f }, true, &undo);
    EXPECT_EQ (panel->getLastUndoRecord().oldCommand, (juce::uint32) TREV_SET_PARAM_VALUE);
    EXPECT_FLOAT_EQ (panel->getLastUndoRecord().oldValue, 2.0f);
    ASSERT_TRUE (tickUntilServiced());

    ASSERT_TRUE (undo.undo());
    // Undo sends at once; redo keeps the edit's coalescing, so it waits
    // behind the undo's set of the same parameter and command.
    ASSERT_TRUE (undo.redo());
    EXPECT_FLOAT_EQ (panel->getPendingChange (0).value, 4.0f);
    ASSERT_TRUE (tickUntilServiced());

    const auto sent = commandsSent (s.unit, TREV_SET_PARAM_VALUE);
    // The edit sends 4, the undo 2 and the redo 4 again. The redo's value waits for the undo's
    // reply but is not merged with it, because the undo is already under way.
    ASSERT_EQ (sent.size(), 3u);
    EXPECT_FLOAT_EQ (sent[0].valueAsFloat(), 4.0f);
    EXPECT_FLOAT_EQ (sent[1].valueAsFloat(), 2.0f);
    EXPECT_FLOAT_EQ (sent[2].valueAsFloat(), 4.0f);
    EXPECT_TRUE (commandsSent (s.unit, TREV_SET_PARAM_NORMALISED).empty());
}

TEST_F (PanelOnSim, UndoOfAStepAResetOrAListKnobPutsTheOldIndexBackOnTheUnit)
{
    const auto* d = sim::SimParameterDefinitions::get().find (amp, list.id);
    ASSERT_NE (d, nullptr);
    // With four or more entries the last index is at least 3, so a list knob turned to 1.0 cannot
    // land on the old index of 1 or 2.
    ASSERT_GE (d->valueStrings.size(), 4u);
    panel->requestParameterDefinition ((juce::uint16) amp, (juce::uint16) list.id);
    ASSERT_TRUE (tickUntilServiced());

    // The old index is neither the default nor where a step or the knob lands.
    const int old = d->defaultValue == 1.0f ? 2 : 1;
    struct Case { const char* what; juce::int32 command; float value; };
    for (auto c : { Case { "wheel step up", TREV_SET_PARAM_10, 0.0f }, Case { "fine step down", TREV_SET_PARAM_13, 0.0f },
                    Case { "reset", TREV_CLEAR_PARAM, 0.0f }, Case { "list knob", TREV_SET_PARAM_NORMALISED, 1.0f } })
    {
        // The unit and the panel's cache are both put on the old index. The change at the front
        // panel sets the unit, and the cache is then filled by hand to agree with it.
        s.unit.frontPanelSetParameter (amp, list.id, (float) old);
        ParamValue cached;
        cached.blockId = (juce::uint16) amp;
        cached.parameterId = (juce::uint16) list.id;
        cached.intValue = old;
        // With four entries and an old index of 1 this is 1 / 3.
        cached.normalisedValue = (float) old / (float) (d->valueStrings.size() - 1);
        ASSERT_TRUE (s.effects.storeParameterValue (0, cached));

        juce::UndoManager undo;
        panel->setParameter ({ (juce::uint16) amp, (juce::uint16) list.id, c.command, c.value }, false, &undo);
        ASSERT_TRUE (tickUntilServiced());
        // Without this check an edit that changed nothing would let the undo checks below pass for
        // no reason.
        ASSERT_NE (s.unit.getParameter (amp, list.id), (float) old) << c.what << ": the edit moved the value";

        s.unit.clearRequestLog();
        ASSERT_TRUE (undo.undo()) << c.what;
        ASSERT_TRUE (tickUntilServiced());
        EXPECT_FLOAT_EQ (s.unit.getParameter (amp, list.id), (float) old) << c.what;
        const auto sent = commandsSent (s.unit, TREV_SET_PARAM_VALUE);
        // Steps, resets and knob turns have no inverse command that is sure to lead back, so the
        // undo is expected as one set by value that carries the old index.
        ASSERT_EQ (sent.size(), 1u) << c.what;
        EXPECT_FLOAT_EQ (sent[0].valueAsFloat(), (float) old) << c.what;
        EXPECT_EQ (s.unit.getRequestLog().size(), 1u) << c.what << ": the undo is one set, not the edit again";
        s.clock.advance (1000);
    }
}

TEST_F (PanelOnSim, ASetGoesOutAheadOfWaitingPollReadsButNeverAheadOfAnEarlierSet)
{
    // Ten reads wait; then two sets of different parameters and one more read.
    for (int i = 0; i < 10; ++i)
        panel->requestParameterText ((juce::uint16) amp, (juce::uint16) knob.id);
    const ParamChange other { (juce::uint16) amp, (juce::uint16) list.id, (juce::int32) TREV_SET_PARAM_VALUE, 1.0f };
    panel->setParameter (knobAt (0.4f), false, nullptr);
    panel->setParameter (other, false, nullptr);
    panel->requestParameterText ((juce::uint16) amp, (juce::uint16) list.id);
    ASSERT_TRUE (tickUntilServiced());

    std::vector<juce::uint32> order;
    for (const auto& e : s.unit.getRequestLog())
        if (e.isCommand)
            order.push_back (e.command);
    // Ten reads, two sets and the last read make thirteen commands, so nothing was dropped when
    // the sets moved forward.
    ASSERT_EQ (order.size(), 13u);
    // Gives the position of the first such command, or the size of the list if there is none,
    // which would fail the checks below.
    const auto at = [&] (juce::uint32 command) { return std::find (order.begin(), order.end(), command) - order.begin(); };
    // At most the read already on its way goes first.
    EXPECT_LE (at (TREV_SET_PARAM_NORMALISED), 1);
    EXPECT_EQ (at (TREV_SET_PARAM_VALUE), at (TREV_SET_PARAM_NORMALISED) + 1) << "the second set follows the first";
    EXPECT_EQ (order.back(), (juce::uint32) TREV_GET_PARAM_TEXT) << "a read queued after the sets stays after them";
    // Text replies and set replies both end in onParameterValue, hence thirteen values for
    // thirteen commands.
    EXPECT_EQ (panel->values.size(), 13u) << "every reply reached its handler";
}

TEST_F (PanelOnSim, AChangeWithoutACachedValueIsSentButNotRecorded)
{
    juce::UndoManager undo;
    panel->setParameter (knobAt (0.6f), false, &undo);
    // Nothing was cached for this knob, so there is no old value an undo could restore. The edit
    // itself must still reach the unit.
    EXPECT_FALSE (undo.canUndo());
    ASSERT_TRUE (tickUntilServiced());
    const auto sent = commandsSent (s.unit, TREV_SET_PARAM_NORMALISED);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_FLOAT_EQ (sent[0].valueAsFloat(), 0.6f);
}

TEST_F (PanelOnSim, TextParametersCarryTwoCharactersEach)
{
    // Three songs' name runs (8690 + 5 x song): numbers of two characters each.
    panel->setTextParameters (ID_GLOBAL, 8690, "  Lead  ");
    panel->setTextParameters (ID_GLOBAL, 8695, "ABCDEFGHIJKL");   // cut to ten characters
    // Outside printable ASCII the unit has no glyph: such characters go as '?'.
    panel->setTextParameters (ID_GLOBAL, 8700, juce::String (juce::CharPointer_UTF8 ("\xc3\xa9~\x7f")));
    ASSERT_TRUE (tickUntilServiced());

    std::vector<std::pair<juce::uint32, float>> sent;
    for (const auto& e : commandsSent (s.unit, TREV_SET_PARAM_VALUE))
        sent.emplace_back (e.parameter, e.valueAsFloat());
    const std::vector<std::pair<juce::uint32, float>> expected {
        { 8690, 25932.0f }, { 8691, 25697.0f }, { 8692, 0.0f }, { 8693, 0.0f }, { 8694, 0.0f },
        { 8695, 'A' + 256.0f * 'B' }, { 8696, 'C' + 256.0f * 'D' }, { 8697, 'E' + 256.0f * 'F' },
        { 8698, 'G' + 256.0f * 'H' }, { 8699, 'I' + 256.0f * 'J' },
        { 8700, '?' + 256.0f * '~' }, { 8701, '?' }, { 8702, 0.0f }, { 8703, 0.0f }, { 8704, 0.0f },
    };
    EXPECT_EQ (sent, expected);
}

TEST_F (PanelOnSim, PerformControlSlotIsWrittenKindLast)
{
    struct Case
    {
        PerformControlAssignment assignment;
        std::vector<std::pair<juce::uint32, float>> expected;   // (parameter, value) in order; block below
        int block;
    };
    // The fields of slot 2 are at 0 + 2, 10 + 2 and 20 + 2, and its two texts at 30 + 16 x 2 = 62
    // and 190 + 16 x 2 = 222. The kind is first set to 0 and gets its real value at the end, so
    // the slot never has the new kind with half of its other fields.
    std::vector<std::pair<juce::uint32, float>> preset {
        { 2, 0 }, { 12, 46 }, { 22, 7 },
        { 62, 'D' }, { 63, 'r' }, { 64, 'v' }, { 65, 0 },
        { 222, 0 },
        { 2, 5 },
    };
    // The same layout moved up by 8295, for slot 0. The twenty-character text is cut to sixteen
    // and fills its place, so no zero follows it, whereas the shorter "x" is ended by one.
    std::vector<std::pair<juce::uint32, float>> global { { 8295, 0 }, { 8305, 70 }, { 8315, 1 } };
    for (int j = 0; j < 16; ++j)
        global.emplace_back (8325 + j, (float) ('a' + j));
    global.emplace_back (8485, (float) 'x');
    global.emplace_back (8486, 0.0f);
    global.emplace_back (8295, 3.0f);

    const Case cases[] = {
        { { 2, false, 5, 46, 7, "Drv", "" }, preset, ID_PERFORMANCE },
        { { 0, true, 3, 70, 1, "abcdefghijklmnopqrst", "x" }, global, ID_GLOBAL },
        { { 10, false, 1, 46, 1, "no", "no" }, {}, ID_PERFORMANCE },
        { { -1, true, 1, 46, 1, "no", "no" }, {}, ID_GLOBAL },
    };
    for (const auto& c : cases)
    {
        s.unit.clearRequestLog();
        panel->setPerformControl (c.assignment);
        // The longest case sends 22 sets, so it gets more ticks than the default.
        ASSERT_TRUE (tickUntilServiced (200));
        std::vector<std::pair<juce::uint32, float>> sent;
        for (const auto& e : commandsSent (s.unit, TREV_SET_PARAM_VALUE))
        {
            EXPECT_EQ ((int) e.block, c.block);
            sent.emplace_back (e.parameter, e.valueAsFloat());
        }
        EXPECT_EQ (sent, c.expected) << "slot " << c.assignment.slot;
    }
}

TEST_F (PanelOnSim, BlockDumpsAndOtherRepliesReachTheirHandlers)
{
    panel->requestBlockValues ((juce::uint16) amp);
    // The answer to this request is not a command reply, so it reaches the panel through
    // onOtherReply with its opcode.
    panel->sendModeByte (3);
    ASSERT_TRUE (tickUntilServiced());
    ASSERT_EQ (panel->blockData.size(), 1u);
    EXPECT_EQ (panel->blockData[0].block, amp);
    // A dump holds the values of every channel in one run, so the number expected is the values
    // per channel times the channels of the block type.
    EXPECT_EQ (panel->blockData[0].values, sim::SimParameterDefinitions::get().valuesPerChannel (amp) * channelCountOfType (EFFECT_TYPE_AMP));
    EXPECT_GT (panel->blockData[0].rawBytes, 0u);
    EXPECT_EQ (panel->otherOpcodes, (std::vector<int> { OP_TRIGGER }));
    EXPECT_EQ (s.unit.countRequests (OP_REQUEST_BLOCK), 1);
}

TEST_F (PanelOnSim, WatchedBlocksAreQueriedWhileTheirFlagIsClear)
{
    panel->getWatchedBlocks().add ((juce::int16) amp);
    panel->getWatchedBlocks().add (ID_DELAY1);
    panel->pollWatchedBlocks();
    panel->pollWatchedBlocks();   // flags still set: nothing more
    ASSERT_TRUE (tickUntilServiced());
    // One query for each of the two blocks, although the poll ran twice. The number 131 is the one
    // model 17 uses for this query.
    EXPECT_EQ (commandsSent (s.unit, 131).size(), 2u);
    EXPECT_EQ (panel->getWatchedBlocks().getSupportState(), 1);   // firmware 12.00 reports set counts
    ASSERT_EQ (panel->watched.size(), 2u);
    EXPECT_EQ (panel->watched[0].block, amp);

    // The replies cleared the flags, so the next poll asks again.
    panel->pollWatchedBlocks();
    ASSERT_TRUE (tickUntilServiced());
    // The log was not cleared in between, so this counts both rounds of two.
    EXPECT_EQ (commandsSent (s.unit, 131).size(), 4u);
}

TEST_F (PanelOnSim, DestroyingWithARequestInFlightReturnsAndLeavesItToTheTransport)
{
    // The unit never answers this one, so it stays in flight.
    s.tamperReplies = [] (std::vector<juce::MidiMessage>& replies)
    {
        juce::uint32 number = 0;
        if (! replies.empty() && peekCommandNumber (replies[0], number) && number == TREV_GET_PARAM_VALUE)
            replies.clear();
    };
    // Weak pointers, so that the test itself does not keep the requests alive and can see when the
    // last owner lets go.
    const std::weak_ptr<SysExTransaction> inFlight = panel->requestParameterValue ((juce::uint16) amp, (juce::uint16) knob.id);
    const std::weak_ptr<SysExTransaction> queued = panel->requestParameterFloat ((juce::uint16) amp, (juce::uint16) knob.id);
    // One tick hands the first request to the unit. The second stays in the queue behind it, which
    // gives one request in each state when the panel is destroyed.
    s.tick();
    ASSERT_TRUE (inFlight.lock()->isInQueue());
    EXPECT_EQ (s.unit.getRequestCount(), 1);

    // The clock stands still here, so the transport cannot time the request
    // out: returning at all shows the panel did not wait for it.
    panel.reset();
    EXPECT_TRUE (s.tickUntil ([&] { return s.midi.getQueueLength() == 0 && queued.expired(); }, 20))
        << "the queued one is cancelled and freed";
    EXPECT_FALSE (inFlight.expired()) << "the transport still reads the one in flight";

    s.tamperReplies = nullptr;
    // Moves the clock past the transport's time-out, after which it gives up the unanswered
    // request and releases the last reference.
    s.clock.advance (3100);
    ASSERT_TRUE (s.tickUntil ([&] { return inFlight.expired(); }, 50)) << "freed once the transport let go";
    // Still the one request from before: the cancelled one was never sent, and the one that timed
    // out was not sent again.
    EXPECT_EQ (s.unit.getRequestCount(), 1);
}

TEST_F (PanelOnSim, AKeptRequestItsCreatorDropsInFlightStillGetsItsReply)
{
    // The unit answers late: the request is in flight while its creator lets go.
    std::vector<juce::MidiMessage> held;
    // The swap keeps the unit's answer here and leaves the transport an empty list, so the request
    // stays in flight until the answer is put back by hand.
    s.tamperReplies = [&held] (std::vector<juce::MidiMessage>& replies) { held.swap (replies); };
    auto kept = panel->requestParameterValue ((juce::uint16) amp, (juce::uint16) knob.id);
    ASSERT_NE (kept, nullptr);
    kept->setRequesterFlags (SYSEX_FLAG_KEEP);
    const std::weak_ptr<SysExTransaction> watch = kept;
    s.tick();
    ASSERT_TRUE (kept->isInQueue());
    ASSERT_FALSE (held.empty());

    kept.reset();
    // The hook refers to the local list, so it is removed before that list goes out of scope, and
    // later replies are no longer caught.
    s.tamperReplies = nullptr;
    for (const auto& r : held)
        s.midi.addInbound (r);
    // The keep flag lets the creator hold on to a request, but the reply must not depend on it:
    // the panel's pending list holds the request until it has been serviced.
    ASSERT_TRUE (s.tickUntil ([this] { return ! panel->integers.empty(); }, 20)) << "the reply reached its handler";
    EXPECT_EQ (panel->integers[0].blockId, amp);
    EXPECT_TRUE (panel->getPendingRequests().isEmpty());
    EXPECT_TRUE (watch.expired()) << "nobody holds it once serviced";
}

TEST_F (PanelOnSim, DestroyingWithAWaitingValueGivesBackItsBusyCount)
{
    panel->setParameter (knobAt (0.1f), true, nullptr);
    panel->setParameter (knobAt (0.2f), true, nullptr);
    // The set in flight and the value waiting behind it share one count, and the destructor has to
    // return exactly that one. Otherwise the shared counter would show activity for a panel that
    // no longer exists.
    ASSERT_EQ (s.busy.getCount(), 1);
    panel.reset();
    EXPECT_EQ (s.busy.getCount(), 0);
}

//==============================================================================
// Without the simulated unit: the transport stands still (its thread is not
// started), so the test plays its part.

struct PanelOnIdleTransport : ::testing::Test
{
    platform::ScriptedAlertService alerts;
    MidiProcessing midi;
    TQ5EffectManager effects;
    CommSettings settings;
    // Declared last, so it is destroyed while the transport, the effect manager and the settings
    // still exist.
    RecordingPanel panel { QvComponentComm::Services { &midi, &effects, &settings, nullptr } };

    void SetUp() override { panel.setModelByte (17); }

    static juce::MidiMessage reply (juce::uint32 command, juce::uint32 block, juce::uint32 parameter, juce::uint32 value,
                                    juce::uint32 status, const std::string& text = {})
    {
        TrevCommand r;
        r.command = command;
        r.block = block;
        r.parameter = parameter;
        r.value = value;
        r.status = status;
        // The length is that of the text alone, with no ending zero, so decoding has to go by the
        // length and not look for an end mark.
        r.length = (juce::int32) text.size();
        std::memcpy (r.payload, text.data(), text.size());
        TrevCommandCodec codec;
        codec.setModel (17);
        juce::MidiMessage m;
        codec.buildCommandMessage (m, r);
        return m;
    }

    /** Ends a queued transaction as the engine would. */
    void complete (const SysExTransactionPtr& t, const juce::MidiMessage& answer)
    {
        // The order matters: the request leaves the transport's queue first, and the state is set
        // last, because that is what tells the panel that the reply is there to be read. A failed
        // assertion leaves just this helper, not the test that called it.
        ASSERT_TRUE (midi.removeTransaction (t.get()));
        t->addReply (answer);
        t->setState (SYSEX_COMPLETE);
    }
};

TEST_F (PanelOnIdleTransport, AFinishedRequestWaitsBehindAPendingHead)
{
    const auto head = panel.requestParameterValue (46, 1);
    const auto second = panel.requestParameterValue (46, 2);
    complete (second, reply (TREV_GET_PARAM_VALUE, 46, 2, 9, 0));

    // The second request is complete, but servicing starts at the head and stops at the first one
    // still pending. Handlers therefore see replies in the order of the requests.
    panel.serviceRequests();
    EXPECT_EQ (panel.getPendingRequests().size(), 2);
    EXPECT_TRUE (panel.integers.empty());

    complete (head, reply (TREV_GET_PARAM_VALUE, 46, 1, 5, 0));
    // Once the head is complete, a single call works through both. In the simulation one reply per
    // tick is the pace of the transport, not a limit of this method.
    panel.serviceRequests();
    EXPECT_TRUE (panel.getPendingRequests().isEmpty());
    ASSERT_EQ (panel.integers.size(), 2u);
    EXPECT_EQ (panel.integers[0].intValue, 5);
    EXPECT_EQ (panel.integers[1].intValue, 9);
}

TEST_F (PanelOnIdleTransport, TimeOutIsShownOnlyForAlertRequests)
{
    // Held weakly, so the test can see it freed. The loop below locks it just long enough to mark
    // it as timed out.
    const std::weak_ptr<SysExTransaction> quiet = panel.requestParameterValue (46, 1);
    const auto loud = panel.requestParameterValue (46, 2);
    for (const auto& t : { quiet.lock(), loud })
    {
        ASSERT_TRUE (midi.removeTransaction (t.get()));
        t->setState (SYSEX_TIMED_OUT);
    }
    // Flags are read when the request is serviced, so setting them after the time-out still has
    // effect.
    loud->setRequesterFlags (SYSEX_FLAG_ALERT | SYSEX_FLAG_KEEP);
    panel.serviceRequests();
    EXPECT_TRUE (panel.getPendingRequests().isEmpty());
    const auto shown = alerts.shown();
    // Both requests timed out but one alert appears, since the other did not ask for one.
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].icon, platform::AlertService::Icon::warning);
    EXPECT_EQ (shown[0].message, "QvComponentComm: Message timed out. Recvd 0, expected 1");
    // The serviced flag tells a creator that kept its request that the panel has finished with it.
    EXPECT_NE (loud->getRequesterFlags() & SYSEX_FLAG_SERVICED, 0);
    EXPECT_EQ (loud.use_count(), 1) << "kept: only its creator holds it";
    EXPECT_TRUE (quiet.expired()) << "not kept: freed once serviced";
}

TEST_F (PanelOnIdleTransport, RepliesAreDecodedForTheirHandlers)
{
    // A whole-number definition 0..10 and a switch (kind 13) in the effect manager.
    sim::SimParameterDefinition whole;
    whole.id = 5;
    whole.kind = 2;
    whole.minimum = 0.0f;
    whole.maximum = 10.0f;
    const auto payload = whole.definitionPayload();
    ASSERT_TRUE (effects.parseParameterDefinition (46, 5, payload.data(), payload.size()));

    struct Case
    {
        const char* what;
        juce::MidiMessage message;
        int values, floats, integers, names;
    };
    // The four numbers are the handler calls expected for values, floats, integers and names. The
    // refused set and the frame that is too short to decode must call none of them.
    const Case cases[] = {
        { "set reply of a global percentage", reply (82, 1, 1325, trevValueFromFloat (0.3f), 0, "250"), 1, 0, 0, 0 },
        { "set reply refused", reply (82, 46, 5, 0, 7), 0, 0, 0, 0 },
        { "float reply scaled half away from zero", reply (25, 46, 5, trevValueFromFloat (0.25f), 0), 0, 1, 0, 0 },
        { "text reply with a high byte", reply (26, 46, 5, trevValueFromFloat (0.5f), 0, "5\x90x"), 1, 0, 0, 0 },
        { "integer reply", reply (27, 46, 5, 42, 0), 0, 0, 1, 0 },
        { "name reply", reply (31, 46, 5, 0, 0, "Plexi"), 0, 0, 0, 1 },
        { "name reply of 33 bytes", reply (31, 46, 5, 0, 0, std::string (33, 'N')), 0, 0, 0, 1 },
        { "short frame", juce::MidiMessage::createSysExMessage ("\x00\x01\x74", 3), 0, 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SysExTransaction t;
        t.addReply (c.message);
        panel.values.clear();
        panel.floats.clear();
        panel.integers.clear();
        panel.names.clear();
        // Called directly on a local transaction, so neither the queue nor the state plays a part
        // in the decoding.
        panel.handleCommandReply (&t);
        EXPECT_EQ ((int) panel.values.size(), c.values) << c.what;
        EXPECT_EQ ((int) panel.floats.size(), c.floats) << c.what;
        EXPECT_EQ ((int) panel.integers.size(), c.integers) << c.what;
        EXPECT_EQ ((int) panel.names.size(), c.names) << c.what;

        const juce::String what (c.what);
        if (what.startsWith ("set reply of"))
        {
            // The percentage comes from the text: 250 / 100 = 2.5, and not the 0.3 carried in the
            // reply's value.
            EXPECT_FLOAT_EQ (panel.values[0].normalisedValue, 2.5f);
            EXPECT_EQ (panel.values[0].displayText, "250");
        }
        else if (what.startsWith ("float"))
        {
            // The definition's range is 0 to 10, so 0.25 becomes 2.5 before rounding.
            EXPECT_EQ (panel.floats[0].intValue, 3);   // 2.5 rounds up
        }
        else if (what.startsWith ("text"))
        {
            // The byte 0x90 is outside ASCII and is replaced by a space, which also ends the
            // number: the integer read from the text is 5.
            EXPECT_STREQ (panel.values[0].rawText.data(), "5 x");
            EXPECT_EQ (panel.values[0].displayText, "5 x");
            EXPECT_EQ (panel.values[0].intValue, 5);
        }
        else if (what == "name reply")
        {
            EXPECT_EQ (panel.names[0].name, "Plexi");
        }
        else if (what.contains ("33 bytes"))
        {
            // The name is dropped for its length, but the handler still learns which parameter the
            // answer belongs to.
            EXPECT_EQ (panel.names[0].name, "");
            EXPECT_EQ (panel.names[0].parameter, 5);
        }
    }
}

TEST_F (PanelOnIdleTransport, ControlChangeStatusFollowsTheChannelWithinRange)
{
    struct Case
    {
        int channel;
        int status;
    };
    // Channels count from 1, so channel 10 gives 0xB0 + 9 = 0xB9. Values below 1 use the first
    // channel and values above 16 the last, which keeps the status byte a control change.
    for (const auto c : { Case { 0, 0xB0 }, Case { 1, 0xB0 }, Case { 10, 0xB9 }, Case { 16, 0xBF }, Case { 17, 0xBF }, Case { -3, 0xB0 } })
    {
        settings.midiChannel = c.channel;
        // Data bytes in MIDI have seven bits. Both arguments are too large and keep their low
        // seven: 0x85 becomes 0x05 and 0x1FF becomes 0x7F.
        const auto t = panel.sendControlChange (0x85, 0x1FF);
        ASSERT_NE (t, nullptr);
        ASSERT_EQ (t->request.getRawDataSize(), 3);
        const auto* d = t->request.getRawData();
        EXPECT_EQ (d[0], c.status) << c.channel;
        EXPECT_EQ (d[1], 0x05);
        EXPECT_EQ (d[2], 0x7F);
        // A control change gets no answer, so a request that expected one would run into its
        // time-out.
        EXPECT_EQ (t->getExpectedReplies(), 0);
    }

    RecordingPanel withoutSettings { QvComponentComm::Services { &midi, nullptr, nullptr, nullptr } };
    // Without settings there is no channel to send on, so no request is made.
    EXPECT_EQ (withoutSettings.sendControlChange (1, 1), nullptr);
    RecordingPanel withoutTransport { QvComponentComm::Services { nullptr, nullptr, &settings, nullptr } };
    EXPECT_EQ (withoutTransport.sendControlChange (1, 1), nullptr);
    EXPECT_EQ (withoutTransport.requestParameterValue (46, 1), nullptr);
    // The first set never becomes a request, so the second must not wait for it. A value held back
    // here would have no reply to release it.
    withoutTransport.setParameter ({ 46, 1, 82, 0.5f }, true, nullptr);
    withoutTransport.setParameter ({ 46, 1, 82, 0.6f }, true, nullptr);
    EXPECT_EQ (withoutTransport.getSlotInFlight (0), nullptr);   // nothing ever waits without a transport
    EXPECT_EQ (withoutTransport.getPendingChange (0).blockId, 0);
}

TEST_F (PanelOnIdleTransport, BuildersSendCommandZeroOutsideTheNewerModels)
{
    struct Case
    {
        juce::uint8 model;
        juce::uint32 watched, link;
    };
    // Model 8 lacks these commands, yet the builders still return a request, with command 0 in it.
    // Models 16 and 17 share the number for the second command but not for the first, and model 18
    // has its own for both.
    for (const auto c : { Case { 16, 132, 114 }, Case { 17, 131, 114 }, Case { 18, 123, 121 }, Case { 8, 0, 0 } })
    {
        panel.setModelByte (c.model);
        const auto w = panel.requestWatchedBlock (46);
        // The argument order differs from the record: the 3 travels as the value and the 7 as the
        // parameter.
        const auto l = panel.requestCommand114 (46, 3, 7);
        const auto v = panel.requestParameterValue (46, 1);
        TrevCommand r;
        ASSERT_TRUE (parseCommandMessage (w->request, r));
        EXPECT_EQ (r.command, c.watched);
        // Byte 4 follows the SysEx start byte and the three bytes of the manufacturer's id. It has
        // to change with setModelByte.
        EXPECT_EQ (w->request.getRawData()[4], c.model);
        ASSERT_TRUE (parseCommandMessage (l->request, r));
        EXPECT_EQ (r.command, c.link);
        EXPECT_EQ (r.parameter, 7u);
        EXPECT_EQ (r.value, 3u);
        ASSERT_TRUE (parseCommandMessage (v->request, r));
        EXPECT_EQ (r.command, c.model == 8 ? 0u : 27u);
    }
}
} // namespace
