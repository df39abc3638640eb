#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "app/commands/CommandFixtures.h"
#include "app/commands/CommandTables.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
using namespace commandtests;

/** The real target with its rules, fed a fixed state, writing down which
    command each invocation reached instead of carrying it out. */
struct RecordingTarget final : TrevCommandTarget
{
    RecordingTarget() : TrevCommandTarget ({}) {}
    CommandState gatherState() const override { return state; }
    bool perform (const InvocationInfo& info) override
    {
        performed.add ((int) info.commandID);
        return true;
    }
    CommandState state = richState();
    juce::Array<int> performed;
};

/** The main window as the application wires it: the command manager's key
    mappings listen to every key pressed in it. */
struct KeyWindow : ::testing::Test
{
    KeyWindow()
    {
        commands.registerAllCommandsForTarget (&target);
        commands.setFirstCommandTarget (&target);
        window.addKeyListener (commands.getKeyMappings());
        window.setVisible (true);
        window.toFront (true);
        window.getContent().getContentComponent().setWantsKeyboardFocus (true);
        window.getContent().getContentComponent().grabKeyboardFocus();
        testsupport::pumpUntil ([this] { return window.getPeer() != nullptr && window.isShowing(); });
    }

    ~KeyWindow() override
    {
        window.removeKeyListener (commands.getKeyMappings());
        commands.setFirstCommandTarget (nullptr);
    }

    /** Presses the key in the window; the command it reached, 0 when none. */
    int press (const juce::KeyPress& key)
    {
        target.performed.clear();
        window.getPeer()->handleKeyPress (key);
        return target.performed.isEmpty() ? 0 : target.performed.getFirst();
    }

    juce::ApplicationCommandManager commands;
    RecordingTarget target;
    MainAppWindow window;
};

TEST_F (KeyWindow, EveryDefaultKeyReachesItsCommand)
{
    ASSERT_NE (window.getPeer(), nullptr);
    int pressed = 0;

    for (auto* table : { primaryCommandKeys, secondaryCommandKeys })
    {
        for (auto* row = table; row->commandId != 0; ++row)
        {
            const juce::KeyPress key (toJuceKeyCode (row->keyCode), juce::ModifierKeys (row->modifiers), 0);
            // Space, Ctrl+B and F belong to two commands each: the first
            // enabled one in registration order wins.
            const int expected = row->commandId == 2209 ? 1206
                               : row->commandId == 2200 ? 1700
                               : row->commandId == 2207 ? 2413
                                                        : row->commandId;
            EXPECT_EQ (press (key), expected) << key.getTextDescription();
            ++pressed;
        }
    }
    EXPECT_EQ (pressed, 64);
}

TEST_F (KeyWindow, SharedKeysFallToTheSecondCommandWhenTheFirstIsDisabled)
{
    const juce::KeyPress space (juce::KeyPress::spaceKey), ctrlB ('B', juce::ModifierKeys::ctrlModifier, 0);
    EXPECT_EQ (press (space), 1206);
    EXPECT_EQ (press (ctrlB), 1700);

    // The manager open over the grid: the block commands are refused.
    target.state.dialogOpen = true;
    EXPECT_EQ (press (space), 2209);
    EXPECT_EQ (press (ctrlB), 2200);
    EXPECT_EQ (press (juce::KeyPress ('F')), 2207) << "Channel F gives way to the favourite mark";

    // Nothing selected in the browser: Space reaches nothing.
    target.state.browserSelectedCount = 0;
    EXPECT_EQ (press (space), 0);

    // Paused: F8 still resumes; other keys are refused.
    target.state = richState();
    target.state.paused = true;
    EXPECT_EQ (press (juce::KeyPress (juce::KeyPress::F8Key)), 1404);
    EXPECT_EQ (press (juce::KeyPress ('S', juce::ModifierKeys::ctrlModifier, 0)), 0);
}
} // namespace
