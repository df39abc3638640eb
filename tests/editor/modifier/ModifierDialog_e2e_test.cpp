// The modifier dialog against the simulated unit on a pty: a chosen source
// makes the unit create a modifier (58) and only then goes to the new
// modifier block; no source sends the source 0 and then removes the
// modifier (59); and a source choice still waiting when the connection goes
// is not sent to the unit once it is back.
#include "ModifierDialogRig.h"

#include "device/link/transport/MidiProcessing.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"
#include "support/MessageLoop.h"
#include "widgets/VYXPaintedDropDown.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using modifiertest::ModifierDialogRig;
using Entry = sim::SimRequestLogEntry;

namespace
{
constexpr juce::uint16 ampBlock = 58, gain = 1;
constexpr int setValue = 9, setNormalised = 82, createModifier = 58, removeModifier = 59, askModifier = 57;

struct ModifierDialogE2E : ::testing::Test
{
    sim::SimulatedUnit unit;
    sim::PtyServer server { unit };
    MidiProcessing midi;
    BusyCounter busy;
    CommSettings commSettings;
    std::unique_ptr<ModifierDialogRig> rig;
    juce::String path;

    void SetUp() override
    {
        ASSERT_TRUE (server.start()) << server.getLastError();
        path = server.getSlavePath();
        platform::SerialPortList::addExtraPort (path);
        midi.setSerialPortsEnabled (true);
        midi.rescanDevices();
        openPorts();
        commSettings.busyCounter = &busy;
        rig = std::make_unique<ModifierDialogRig> (QvComponentComm::Services { &midi, nullptr, &commSettings, nullptr });
        ASSERT_TRUE (rig->skinLoaded);
    }

    void TearDown() override
    {
        rig.reset();
        midi.closePorts();
        platform::SerialPortList::removeExtraPort (path);
        server.stop();
    }

    void openPorts()
    {
        ASSERT_TRUE (midi.openPorts (path, path, true));
        ASSERT_TRUE (midi.getPorts().waitForSerialOpen (2000));
    }

    ModifierDialog& dialog() { return *rig->dialog; }

    /** Ticks the dialog (its polls keep their own periods) until the condition holds. */
    bool pollUntil (std::function<bool()> done, int ms = 8000)
    {
        return testsupport::pumpUntil ([&]
        {
            dialog().poll();
            return done();
        }, ms);
    }

    VYXPaintedDropDown& sourceList()
    {
        auto* list = dynamic_cast<VYXPaintedDropDown*> (dialog().findControl (ModifierDialog::sourceParameter));
        EXPECT_NE (list, nullptr);
        return *list;
    }

    /** Picks the source item as the user would; returns its value. */
    int pickSource (int index)
    {
        sourceList().requestIndex (index);
        return sourceList().getRequestedValue();
    }

    /** Log positions of the command requests that match. */
    std::vector<size_t> find (std::function<bool (const Entry&)> match) const
    {
        std::vector<size_t> at;
        const auto log = unit.getRequestLog();
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].isCommand && match (log[i]))
                at.push_back (i);
        return at;
    }

    static bool isSourceSet (const Entry& e)
    {
        return (e.command == (juce::uint32) setValue || e.command == (juce::uint32) setNormalised)
               && e.parameter == ModifierDialog::sourceParameter;
    }

    /** Opens the dialog on the amp's gain and lets the first query be answered. */
    void open()
    {
        dialog().openFor (17, ampBlock, gain, "Edit Modifier: Amp - Gain");
        ASSERT_TRUE (pollUntil ([&] { return ! find ([] (const Entry& e) { return e.command == (juce::uint32) askModifier; }).empty()
                                             && dialog().getPendingRequests().isEmpty(); }));
    }

    /** Chooses a source and waits until the unit's new modifier has it. */
    int attachSource()
    {
        const int chosen = pickSource (2);
        EXPECT_NE (chosen, 0);
        EXPECT_TRUE (pollUntil ([&] { return unit.getModifier (ampBlock, gain) != 0 && ! find (isSourceSet).empty(); }));
        return chosen;
    }
};

TEST_F (ModifierDialogE2E, ChoosingASourceCreatesTheModifierFirstAndThenSetsTheSourceOnTheNewBlock)
{
    unit.clearRequestLog();
    open();
    EXPECT_EQ (dialog().getModifierBlock(), 0);
    const int chosen = attachSource();
    const int modifier = unit.getModifier (ampBlock, gain);
    ASSERT_GE (modifier, ModifierDialog::firstModifierBlock);

    const auto creates = find ([] (const Entry& e) { return e.command == (juce::uint32) createModifier; });
    ASSERT_EQ (creates.size(), 1u);
    const auto log = unit.getRequestLog();
    EXPECT_EQ (log[creates[0]].block, ampBlock);
    EXPECT_EQ (log[creates[0]].parameter, gain);

    const auto sets = find (isSourceSet);
    ASSERT_EQ (sets.size(), 1u);
    EXPECT_GT (sets[0], creates[0]);
    EXPECT_EQ (log[sets[0]].block, (juce::uint32) modifier);
    EXPECT_EQ (log[sets[0]].command, (juce::uint32) setValue);
    EXPECT_FLOAT_EQ (log[sets[0]].valueAsFloat(), (float) chosen);
    EXPECT_FALSE (log[sets[0]].refused) << log[sets[0]].describe();

    // The dialog follows: its controls move to the modifier and, with the
    // source read back, come alive.
    ASSERT_TRUE (pollUntil ([&] { return dialog().getModifierBlock() == modifier; }));
    auto* start = dynamic_cast<juce::Component*> (dialog().findControl (3));
    ASSERT_TRUE (pollUntil ([&] { return start->isEnabled(); }));
    EXPECT_EQ (dialog().findControl (3)->getBlockId(), modifier);
    // The modifier block's values are what it reads from now on.
    EXPECT_TRUE (pollUntil ([&] { return ! find ([modifier] (const Entry& e) { return e.block == (juce::uint32) modifier && e.command == 26; }).empty(); }));
}

TEST_F (ModifierDialogE2E, ChoosingNoSourceSendsTheSourceZeroThenRemovesTheModifier)
{
    open();
    attachSource();
    const int modifier = unit.getModifier (ampBlock, gain);
    ASSERT_TRUE (pollUntil ([&] { return dialog().getModifierBlock() == modifier; }));
    unit.clearRequestLog();

    ASSERT_EQ (pickSource (0), 0);
    ASSERT_TRUE (pollUntil ([&] { return unit.getModifier (ampBlock, gain) == 0; }));
    const auto sets = find (isSourceSet);
    const auto removes = find ([] (const Entry& e) { return e.command == (juce::uint32) removeModifier; });
    ASSERT_EQ (sets.size(), 1u);
    ASSERT_EQ (removes.size(), 1u);
    const auto log = unit.getRequestLog();
    EXPECT_EQ (log[sets[0]].block, (juce::uint32) modifier);
    EXPECT_FLOAT_EQ (log[sets[0]].valueAsFloat(), 0.0f);
    EXPECT_LT (sets[0], removes[0]);
    EXPECT_EQ (log[removes[0]].block, (juce::uint32) modifier);
    EXPECT_FALSE (log[removes[0]].refused) << log[removes[0]].describe();

    // The unit then reports no modifier, and the controls but the source go dark.
    ASSERT_TRUE (pollUntil ([&] { return dialog().getModifierBlock() == 0; }));
    auto* start = dynamic_cast<juce::Component*> (dialog().findControl (3));
    EXPECT_FALSE (start->isEnabled());
    EXPECT_TRUE (find ([] (const Entry& e) { return e.command == (juce::uint32) createModifier; }).empty());
}

TEST_F (ModifierDialogE2E, NoSourceChosenWhileTheLastSourceIsUnansweredStillGoesOutBeforeTheRemoval)
{
    open();
    attachSource();
    const int modifier = unit.getModifier (ampBlock, gain);
    ASSERT_TRUE (pollUntil ([&] { return dialog().getModifierBlock() == modifier; }));

    // A second source is sent, and its answer is lost: that set stays in
    // flight while the user chooses no source at all.
    unit.aimFaultsAt (0x01, setValue);
    unit.dropNextReplies (1);
    unit.clearRequestLog();
    pickSource (3);
    ASSERT_TRUE (pollUntil ([&] { return find (isSourceSet).size() == 1; }));
    ASSERT_NE (dialog().getSlotInFlight (0), nullptr);
    unit.clearFaults();
    unit.clearRequestLog();

    ASSERT_EQ (pickSource (0), 0);
    ASSERT_TRUE (pollUntil ([&] { return unit.getModifier (ampBlock, gain) == 0; }));
    const auto sets = find (isSourceSet);
    const auto removes = find ([] (const Entry& e) { return e.command == (juce::uint32) removeModifier; });
    ASSERT_FALSE (sets.empty());
    ASSERT_EQ (removes.size(), 1u);
    const auto log = unit.getRequestLog();
    EXPECT_FLOAT_EQ (log[sets[0]].valueAsFloat(), 0.0f);
    EXPECT_LT (sets[0], removes[0]) << "the modifier went before its source was cleared";
}

TEST_F (ModifierDialogE2E, RemovingTheModifierDropsTheSourceValueStillWaitingForIt)
{
    open();
    attachSource();
    const int modifier = unit.getModifier (ampBlock, gain);
    ASSERT_TRUE (pollUntil ([&] { return dialog().getModifierBlock() == modifier; }));

    // Source 3 goes out and is not answered; source 4 waits behind it.
    unit.aimFaultsAt (0x01, setValue);
    unit.dropNextReplies (1);
    unit.clearRequestLog();
    pickSource (3);
    ASSERT_TRUE (pollUntil ([&] { return find (isSourceSet).size() == 1; }));
    const float waiting = (float) pickSource (4);
    ASSERT_TRUE (pollUntil ([&] { return dialog().getPendingChange (0).value == waiting; }, 1000));
    unit.clearFaults();

    ASSERT_EQ (pickSource (0), 0);
    ASSERT_TRUE (pollUntil ([&] { return unit.getModifier (ampBlock, gain) == 0 && dialog().getSlotInFlight (0) == nullptr; }));
    pollUntil ([] { return false; }, 1500);   // anything still waiting would go out now
    const auto log = unit.getRequestLog();
    const auto removes = find ([] (const Entry& e) { return e.command == (juce::uint32) removeModifier; });
    ASSERT_EQ (removes.size(), 1u);
    for (auto at : find (isSourceSet))
        if (at > removes[0])
            ADD_FAILURE() << "source value " << log[at].valueAsFloat() << " was sent after the removal";
    EXPECT_EQ (unit.getModifier (ampBlock, gain), 0);
}

TEST_F (ModifierDialogE2E, ASourceChoiceWaitingWhenTheConnectionGoesIsNotSentAfterTheReconnect)
{
    open();
    // The unit makes the modifier, but its answer is lost with the connection.
    unit.aimFaultsAt (0x01, createModifier);
    unit.dropNextReplies (1);
    pickSource (2);
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return unit.countRequests (0x01, createModifier) == 1; }, 5000));
    ASSERT_TRUE (dialog().hasPendingSourceChange());
    ASSERT_NE (unit.getModifier (ampBlock, gain), 0);

    dialog().connectionLost();
    midi.closePorts();
    unit.clearFaults();
    dialog().serviceRequests();
    openPorts();
    unit.clearRequestLog();

    // Back again, the dialog learns of the modifier from its queries and
    // follows it, but the old choice stays behind.
    const int modifier = unit.getModifier (ampBlock, gain);
    ASSERT_TRUE (pollUntil ([&] { return dialog().getModifierBlock() == modifier; }, 12000));
    testsupport::pumpUntil ([&] { dialog().poll(); return false; }, 300);
    EXPECT_TRUE (find (isSourceSet).empty());
    EXPECT_FALSE (dialog().hasPendingSourceChange());
}
} // namespace

TEST_F (ModifierDialogE2E, WheelStepsGoToTheModifierBlockAsStepCommandsAndFastTurningCoalesces)
{
    open();
    attachSource();
    const int modifier = unit.getModifier (ampBlock, gain);
    ASSERT_TRUE (pollUntil ([&] { return dialog().getModifierBlock() == modifier; }));
    auto* start = dialog().findControl (3);
    ASSERT_NE (start, nullptr);

    struct Case { int code; juce::uint32 command; };
    const Case cases[] = {
        { VYXEffectParam::CHANGE_STEP_UP, 10 }, { VYXEffectParam::CHANGE_STEP_UP_FINE, 12 },
        { VYXEffectParam::CHANGE_STEP_DOWN, 11 }, { VYXEffectParam::CHANGE_STEP_DOWN_FINE, 13 },
    };
    for (const auto& c : cases)
    {
        unit.clearRequestLog();
        start->broadcastChange (c.code, true, 0);
        ASSERT_TRUE (pollUntil ([&] { return ! find ([&] (const Entry& e) { return e.command == c.command; }).empty(); }))
            << c.code;
        const auto log = unit.getRequestLog();
        const auto at = find ([&] (const Entry& e) { return e.command == c.command; });
        EXPECT_EQ (log[at[0]].block, (juce::uint32) modifier) << c.code;
        EXPECT_EQ (log[at[0]].parameter, 3u) << c.code;
    }

    // Twenty steps at once: the ones behind the step in flight wait in one slot.
    ASSERT_TRUE (pollUntil ([&] { return dialog().getSlotInFlight (0) == nullptr; }));
    unit.clearRequestLog();
    for (int i = 0; i < 20; ++i)
        start->broadcastChange (VYXEffectParam::CHANGE_STEP_UP, true, 0);
    ASSERT_TRUE (pollUntil ([&] { return dialog().getSlotInFlight (0) == nullptr && dialog().getPendingChange (0).blockId == 0; }));
    const auto steps = find ([] (const Entry& e) { return e.command == 10; }).size();
    EXPECT_GE (steps, 1u);
    EXPECT_LE (steps, 2u);
}
