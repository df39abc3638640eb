// A preset translated for this unit travels to the simulated unit as messages,
// is kept there, and comes back in a dump that decodes byte for byte and
// translates again.
#include "device/link/messages/DeviceMessages.h"
#include "device/link/framing/SysExFileScanner.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/presets/PresetImage.h"
#include "model/presets/PresetTranslatorTrev.h"
#include "sim/SimulatedUnit.h"

#include <gtest/gtest.h>

namespace
{
// Puts the raw bytes of the messages end to end in the order given, since the decoder takes a dump
// as one run.
juce::MemoryBlock join (const std::vector<juce::MidiMessage>& messages)
{
    juce::MemoryBlock run;
    for (const auto& m : messages)
        run.append (m.getRawData(), (size_t) m.getRawDataSize());
    return run;
}
} // namespace

// Both ends of the trip are compared in the layout of 17: the dump must match the translator's
// output, not the image for 16 it started from.
TEST (PresetTranslatorSim, TranslatedPresetIsKeptByTheUnitAndComesBackIntact)
{
    PresetTranslatorTrev translator { juce::File() };
    translator.setImage (buildTrevPresetImage (16, "From Sixteen",
                                               { { ID_DISTORT1, 0, 0, { 4, 5, 6 } },
                                                 { (juce::uint16) (ID_DISTORT1 + 1), 1, 0, {} },
                                                 { ID_REVERB1, 2, 0, { 1 } } }),
                         16);
    ASSERT_TRUE (translator.translate (17));
    // These words place the preset at 0 and 5. The request further down has to name the same
    // location, or it would fetch another preset.
    translator.setHeaderWords (0, 5);
    juce::MemoryBlock upload;
    ASSERT_TRUE (translator.buildSysExMessages (upload));

    sim::SimulatedUnit unit;
    const auto replies = unit.receiveBytes (upload.getData(), upload.getSize());
    ASSERT_EQ (replies.size(), 10u);
    for (const auto& reply : replies)
        for (const auto& frame : reply.messages())
        {
            // Bytes 5 to 7 are read next, so a shorter frame must end the test here. They hold the
            // response opcode, the opcode being answered and its result, where 0 is expected.
            ASSERT_GE (frame.getRawDataSize(), 8);
            EXPECT_EQ (frame.getRawData()[5], OP_RESPONSE);
            EXPECT_EQ (frame.getRawData()[7], 0) << "result of opcode " << (int) frame.getRawData()[6];
        }

    juce::MidiMessage request;
    ASSERT_TRUE (buildPresetRequest (&request, PresetLocation { 0, 5, 0 }, 17));
    const auto dump = join (unit.request (request));

    PresetTranslatorTrev back { juce::File() };
    ASSERT_TRUE (back.loadFromSysEx (dump, 17)) << back.getErrorCode() << "/" << back.getErrorStage();
    EXPECT_EQ (back.getImage(), translator.getOutput());
    EXPECT_EQ (back.getPresetName(), "From Sixteen");
    EXPECT_TRUE (back.translate (16));
}

TEST (PresetTranslatorSim, StoredPresetsOfTheUnitDecodeAndTranslate)
{
    sim::SimulatedUnit unit;
    for (int number : { 0, 7, 100 })
    {
        SCOPED_TRACE (number);
        juce::MidiMessage request;
        // The number is split into a bank of 128 and a place in it: 100 becomes 0 and 100.
        ASSERT_TRUE (buildPresetRequest (&request, PresetLocation { number / 128, number % 128, 0 }, 17));
        PresetTranslatorTrev t { juce::File() };
        ASSERT_TRUE (t.loadFromSysEx (join (unit.request (request)), 17)) << t.getErrorCode() << "/" << t.getErrorStage();
        EXPECT_NE (t.getPresetName(), "EMPTY");
        juce::Array<juce::int32> cells;
        ASSERT_TRUE (t.analyseImage (cells));
        EXPECT_EQ (cells.size(), 48);
        // Both translations start from the one loaded preset, so the first must not spoil it for
        // the second. The size is read after the one for 18.
        ASSERT_TRUE (t.translate (16));
        ASSERT_TRUE (t.translate (18));
        EXPECT_EQ (t.getOutput().getSize(), 16384u);
    }
}
