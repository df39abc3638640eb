// The tool's dialog going while its send still runs (the program quits with
// the tool open): the sender is stopped first, so nothing streams on with
// nobody to report its end.

#include "firmware_tool/ToolDialogRig.h"

#include "sim/SimCodec.h"

#include <gtest/gtest.h>

using tooltest::ToolDialogRig;

TEST (VantrelBotDialogEnd, ADialogGoingMidSendStopsTheSender)
{
    constexpr juce::uint8 tq5 = 17;
    juce::MemoryBlock image;
    auto add = [&] (const std::vector<juce::MemoryBlock>& frames) {
        for (const auto& f : frames)
            image.append (f.getData(), f.getSize());
    };
    for (int i = 0; i < 40; ++i)
        add (sim::wire::presetDump (tq5, 0, i, { 7, 8, 9, (juce::uint16) (100 + i) }));

    ToolDialogRig rig;
    ASSERT_TRUE (rig.identify());
    rig.loadFile (image, "bank.syx");
    ASSERT_TRUE (rig.dialog->fileInMemory || ! rig.dialog->fileData.isEmpty());
    // The unit takes the first messages, then the test stops answering, so
    // the send is still running when the dialog goes.
    int taken = 0;
    rig.beforeRequest = [&] (const juce::MidiMessage&) { return ++taken < 5; };
    rig.dialog->beginTransfer();
    ASSERT_TRUE (rig.dialog->busy);
    rig.serve();
    ASSERT_TRUE (rig.midi.getMultiMessageSender().isRunning());

    rig.dialog.reset();
    EXPECT_FALSE (rig.midi.getMultiMessageSender().isRunning());
}
