// The special parameter actions that talk to the unit, end to end: the
// editor, the device manager with its threads and the simulated unit in
// process, with assertions on the unit's request log.
#include "editor/TQ5EffectEditorContent.h"

#include "editor/EditorSimRig.h"

#include "controls/QvReadoutCtrl.h"
#include "controls/VelkorControl.h"
#include "device/link/framing/SysExMessage.h"
#include "editor/EffectEditorHost.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "widgets/TolmFxReadout.h"

#include <gtest/gtest.h>

namespace
{
// GoogleTest builds a fresh fixture for each test, so no unit state or request log carries over.
// `host` is declared before `editor`, so the editor, which is given its address, is destroyed
// first.
struct SpecialSim : ::testing::Test, editortest::EditorSimRig
{
    // A failed ASSERT here makes GoogleTest skip the test body but still run TearDown, so `finish`
    // can be reached while `editor` is null. The log is cleared last, so the traffic of connecting
    // and starting is not counted by the tests.
    void SetUp() override
    {
        ASSERT_TRUE (loadResources());
        ASSERT_TRUE (sim.connect());
        editor = std::make_unique<TQ5EffectEditorContent> (services(), &host);
        ASSERT_TRUE (start (*editor, false));
        sim.unit.clearRequestLog();
    }

    void TearDown() override { finish (editor); }

    EffectEditorHost host;
    std::unique_ptr<TQ5EffectEditorContent> editor;
};
} // namespace

TEST_F (SpecialSim, ANewDeviceNameIsSetWrittenQueriedAndAnnounced)
{
    editor->selectBlock (ID_GLOBAL, false);
    // The selection causes traffic of its own. Waiting for idle keeps late requests of it out of
    // the log that is cleared below.
    ASSERT_TRUE (sim.tickUntil ([this] { return sim.idle(); }, 5000));

    ReadoutCtrlProperties properties;
    properties.hasReadout = true;
    std::unique_ptr<QvReadoutCtrl> readout (QvReadoutCtrl::createFromSettings (properties));
    ASSERT_NE (readout->getField(), nullptr);
    readout->setBlockId (ID_GLOBAL);
    readout->setParameterId ((juce::uint16) globalDeviceNameParameter);
    // Two blanks around a seven-character name with one letter the unit cannot show.
    readout->getField()->setEnteredText (juce::String::fromUTF8 ("  R\xc3\xb6" "ck-Rig  "));
    // The field keeps the letter as typed. The question mark expected further down is put in on
    // the way to the unit, not by the readout.
    ASSERT_EQ (readout->getReadoutText().trim(), juce::String::fromUTF8 ("R\xc3\xb6" "ck-Rig"));

    sim.unit.clearRequestLog();
    editor->applyTypedValue (readout.get());
    // The trigger alone is not enough to stop on: the log is complete only when nothing is pending
    // in the editor and the rig is idle too.
    ASSERT_TRUE (sim.tickUntil ([this] { return sim.unit.countRequests (OP_TRIGGER) > 0 && editor->getPendingRequests().isEmpty() && sim.idle(); }, 10000));

    std::vector<float> setValues;
    std::vector<int> order; // 9 sets, 0 writes, 26 the name query, -1 the trigger
    int nameQueries = 0, triggers = 0;
    for (const auto& e : sim.unit.getRequestLog())
    {
        // The range is half open: 1334 to 1365, 32 parameters with one character each.
        if (e.isCommand && e.block == (juce::uint32) ID_GLOBAL && e.parameter >= 1334 && e.parameter < 1366)
        {
            if (e.command == 9)
            {
                // The number of sets seen so far gives the parameter expected next, so a gap, a
                // repeat or a swap fails. The third set, for example, must address 1334 + 2 =
                // 1336.
                EXPECT_EQ (e.parameter, 1334 + setValues.size());
                setValues.push_back (e.valueAsFloat());
                order.push_back (9);
            }
            else if (e.command == 0)
            {
                EXPECT_TRUE (e.handled) << "the unit takes the write";
                order.push_back (0);
            }
            else if (e.command == 26 && e.parameter == 1334)
            {
                ++nameQueries;
                order.push_back (26);
            }
        }
        if (e.opcode == OP_TRIGGER)
        {
            // This has to be an ASSERT, because the next line reads byte 6 straight from the raw
            // message.
            ASSERT_GE (e.bytes.getSize(), 8u);
            EXPECT_EQ (((const juce::uint8*) e.bytes.getData())[6], 27);
            EXPECT_TRUE (e.handled);
            ++triggers;
            order.push_back (-1);
        }
    }
    ASSERT_EQ (setValues.size(), 32u);
    const juce::String expected ("R?ck-Rig");
    // The expected name has 8 characters, so parameters 0 to 7 of the range carry character codes
    // (63 for the question mark at index 1) and 8 to 31 carry 0. Sending the zeros as well clears
    // the tail of a longer previous name.
    for (int i = 0; i < 32; ++i)
        EXPECT_FLOAT_EQ (setValues[(size_t) i], i < expected.length() ? (float) expected[i] : 0.0f) << i;
    EXPECT_EQ (std::count (order.begin(), order.end(), 0), 32);
    EXPECT_EQ (triggers, 1);
    EXPECT_GE (nameQueries, 1) << "\"Query device name\" ran";
    // The sets all go before the writes.
    const auto firstWrite = std::find (order.begin(), order.end(), 0);
    // There are 32 sets in all, so finding 32 ahead of the first write proves that none comes
    // after it.
    EXPECT_EQ (std::count (order.begin(), firstWrite, 9), 32);
    EXPECT_EQ (sim.unit.getDeviceName(), "R?ck-Rig");
    EXPECT_EQ (sim.manager.getDeviceName(), "R?ck-Rig") << "the manager read the new name back";
}

TEST_F (SpecialSim, TheVelkorSpeakerMovesBothItsParametersAndResetsOnlyThoseItHas)
{
    const auto cab = (juce::uint16) firstBlockOfType (11);
    editor->selectBlock (cab, false);
    ASSERT_TRUE (sim.tickUntil ([this] { return sim.idle(); }, 5000));

    // Two of the Cab's parameters stand in for the microphone's two axes.
    const int x = 8, y = 12;
    VelkorControl velkor;
    velkor.setBlockId (cab);
    velkor.setParameterId ((juce::uint16) x);
    velkor.setSecondaryParameterId ((juce::uint16) y);
    velkor.setMicPosition (false, 0.25f);
    velkor.setMicPosition (true, 0.75f);

    // Only commands 82 and 15 to this block and parameter are collected, so reads and other
    // traffic cannot upset the comparisons. Those compare whole lists, so a command sent twice
    // fails as well.
    auto commandsOf = [this, cab] (int parameter) {
        std::vector<std::pair<int, float>> out;
        for (const auto& e : sim.unit.getRequestLog())
            if (e.isCommand && (int) e.block == cab && (int) e.parameter == parameter && (e.command == 82 || e.command == 15))
                out.push_back ({ (int) e.command, e.valueAsFloat() });
        return out;
    };
    // A request that has left the pending list may still be in flight, so both slots must be empty
    // too before the log is read.
    auto settle = [this] {
        return sim.tickUntil ([this] { return editor->getPendingRequests().isEmpty() && editor->getSlotInFlight (0) == nullptr
                                              && editor->getSlotInFlight (1) == nullptr; }, 5000);
    };

    sim.unit.clearRequestLog();
    editor->sendControlValue (&velkor);
    ASSERT_TRUE (settle());
    // The expected values are read back from the control instead of being repeated as 0.25 and
    // 0.75, so rounding inside the control does not matter. The false axis belongs to the main
    // parameter, the true axis to the secondary one.
    EXPECT_EQ (commandsOf (x), (std::vector<std::pair<int, float>> { { 82, velkor.getMicPosition (false) } }));
    EXPECT_EQ (commandsOf (y), (std::vector<std::pair<int, float>> { { 82, velkor.getMicPosition (true) } }));

    // Without a vertical parameter a reset is one command 15.
    velkor.setSecondaryParameterId (0xFFFF);
    sim.unit.clearRequestLog();
    // The first half called the editor directly. Here the editor is a listener, so the reset
    // reaches it as a change message from the control.
    velkor.addChangeListener (editor.get());
    velkor.broadcastChange (VYXEffectParam::CHANGE_RESET, true, 0); // a double click on the microphone
    ASSERT_TRUE (settle());
    EXPECT_EQ (commandsOf (x), (std::vector<std::pair<int, float>> { { 15, 0.0f } }));
    // The first half did send to this parameter, so an empty list depends on the log having been
    // cleared just before the reset.
    EXPECT_TRUE (commandsOf (y).empty());
}
