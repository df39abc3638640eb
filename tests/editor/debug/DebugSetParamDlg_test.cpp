// The raw parameter dialog: how it reads its entries, what its answer field
// shows, and what its toggle does to the busy counter.
#include "editor/debug/DebugSetParamDlg.h"

#include <gtest/gtest.h>

namespace
{
struct Rig
{
    Rig()
    {
        settings.busyCounter = &busy;
        dialog = std::make_unique<DebugSetParamDlg> (QvComponentComm::Services { nullptr, nullptr, &settings, nullptr });
    }
    BusyCounter busy;
    CommSettings settings;
    std::unique_ptr<DebugSetParamDlg> dialog;
};

TEST (DebugSetParamDlg, EntriesParseAsDecimalNumbersAndAnythingElseIsZero)
{
    struct Case { const char* block; const char* parameter; const char* command; const char* value; ParamChange expected; };
    const Case cases[] = {
        { "66", "3", "82", "0.25", { 66, 3, 82, 0.25f } },
        { " 58 ", "6", "26", "-1.5", { 58, 6, 26, -1.5f } },
        { "abc", "", "9x", "one", { 0, 0, 0, 0.0f } },
        { "0x10", "1e2", "-4", "2e1", { 0, 0, -4, 20.0f } },
    };
    Rig rig;
    for (const auto& c : cases)
    {
        rig.dialog->getBlockEntry().setText (c.block);
        rig.dialog->getParameterEntry().setText (c.parameter);
        rig.dialog->getCommandEntry().setText (c.command);
        rig.dialog->getValueEntry().setText (c.value);
        const auto change = rig.dialog->readEntries();
        EXPECT_EQ (change.blockId, c.expected.blockId) << c.block;
        EXPECT_EQ (change.parameterId, c.expected.parameterId) << c.parameter;
        EXPECT_EQ (change.commandId, c.expected.commandId) << c.command;
        EXPECT_FLOAT_EQ (change.value, c.expected.value) << c.value;
    }
}

TEST (DebugSetParamDlg, AnswerShowsBothNumbersThenTheTextEvenWhenEmpty)
{
    ParamValue reply;
    reply.normalisedValue = 0.5f;
    reply.intValue = -3;
    reply.displayText = "12.0 dB";
    EXPECT_EQ (DebugSetParamDlg::answerText (reply), "f: 0.5000\nn: -3\n12.0 dB");
    reply.displayText = {};
    EXPECT_EQ (DebugSetParamDlg::answerText (reply), "f: 0.5000\nn: -3\n");

    Rig rig;
    rig.dialog->getAnswer().setText ("old");
    rig.dialog->onParameterFloat (reply);
    EXPECT_EQ (rig.dialog->getAnswer().getText(), "f: 0.5000\nn: -3\n");
    rig.dialog->getSetButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (rig.dialog->getAnswer().getText(), "") << "Set clears the answer";
}

TEST (DebugSetParamDlg, ToggleGivesBackOneBusyCountAndTakesOnlyThatOneAgain)
{
    auto toggle = [] (Rig& rig, bool on)
    {
        rig.dialog->getBusyToggle().setToggleState (on, juce::dontSendNotification);
        rig.dialog->buttonClicked (&rig.dialog->getBusyToggle());
    };

    Rig held;
    held.busy.changeBusyCount (false);
    held.busy.changeBusyCount (false);
    toggle (held, true);
    EXPECT_EQ (held.busy.getCount(), 1);
    toggle (held, false);
    EXPECT_EQ (held.busy.getCount(), 2);

    // At 0 the toggle leaves it at 0, and switching off then takes nothing
    // it did not give back.
    Rig idle;
    toggle (idle, true);
    EXPECT_EQ (idle.busy.getCount(), 0);
    toggle (idle, false);
    EXPECT_EQ (idle.busy.getCount(), 0);

    // Closing the dialog leaves another holder's count alone.
    Rig closing;
    closing.busy.changeBusyCount (false);
    closing.dialog.reset();
    EXPECT_EQ (closing.busy.getCount(), 1);
}
} // namespace
