// The window and connection commands: Preferences behind the dialog guard,
// Full Screen and Normal Size against the display's user area, the pause
// request, the port reopening and the tooltip window.
#include "preferences/PrefsFixture.h"

#include "app/TrevApplication.h"
#include "app/preferences/WindowCommands.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
struct TestHost : WindowCommandHost
{
    PreferencesDialog* dialog = nullptr;
    juce::ResizableWindow* window = nullptr;
    bool dialogVisible = false, midiLink = true;
    std::vector<juce::String> calls;
    std::unique_ptr<AppTooltipWindow> tooltips;

    bool isDialogVisible() override { return dialogVisible; }
    void closeDialogs() override
    {
        calls.push_back ("closeDialogs");
        dialogVisible = false;
        if (dialog != nullptr)
            dialog->closeDialog();
    }
    PreferencesDialog* getPreferencesDialog() override { return dialog; }
    juce::ResizableWindow* getMainWindow() override { return window; }
    juce::Rectangle<int> getDefaultWindowSize() override { return { 1288, 968 }; }
    bool hasMidiLink() override { return midiLink; }
    void requestPause() override { calls.push_back ("requestPause"); }
    void reopenInputPort() override { calls.push_back ("reopenInputPort"); }
    void reopenOutputPort() override { calls.push_back ("reopenOutputPort"); }
    void setTooltipsEnabled (bool enabled) override
    {
        if (enabled && tooltips == nullptr)
            tooltips = std::make_unique<AppTooltipWindow> (TrevApplication::tooltipDelayMs);
        else if (! enabled)
            tooltips.reset();
    }
};

struct Window : juce::DocumentWindow
{
    Window() : juce::DocumentWindow ("main", juce::Colours::black, juce::DocumentWindow::allButtons)
    {
        setUsingNativeTitleBar (false);
        setResizable (true, true);
        setResizeLimits (320, 240, 800, 600);
        setBounds (100, 100, 640, 480);
        setVisible (true);
    }
};
} // namespace

TEST (WindowCommands, FullScreenTakesTheUserAreaAndNormalSizeTheDefaultSizeInPlace)
{
    TestHost host;
    Window window;
    host.window = &window;
    WindowCommands commands (host, nullptr);
    const auto area = WindowCommands::userAreaOf (window);
    ASSERT_FALSE (area.isEmpty());

    EXPECT_TRUE (commands.perform (CMD_FULL_SCREEN));
    EXPECT_EQ (window.getBounds(), area);
    EXPECT_GE (window.getConstrainer()->getMaximumWidth(), area.getWidth());
    EXPECT_GE (window.getConstrainer()->getMaximumHeight(), area.getHeight());

    window.setBounds (150, 120, 500, 400);
    EXPECT_TRUE (commands.perform (CMD_NORMAL_SIZE));
    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (150, 120, 1288, 968));
}

TEST (WindowCommands, PreferencesClosesAVisibleDialogFirstAndShowsTheDialog)
{
    prefstest::DialogFixture f;
    TestHost host;
    host.dialog = f.dialog.get();
    WindowCommands commands (host, &f.settings);

    for (bool visible : { false, true })
    {
        host.calls.clear();
        f.dialog->closeDialog();
        host.dialogVisible = visible;
        EXPECT_TRUE (commands.perform (CMD_PREFERENCES));
        EXPECT_TRUE (f.dialog->isVisible());
        EXPECT_EQ (f.dialog->getNumCategories(), 5);
        EXPECT_EQ (host.calls, visible ? std::vector<juce::String> { "closeDialogs" } : std::vector<juce::String> {});
    }
}

TEST (WindowCommands, ConnectionCommandsReachTheWindow)
{
    TestHost host;
    WindowCommands commands (host, nullptr);
    const struct { int command; bool link; std::vector<juce::String> calls; } cases[] = {
        { CMD_PAUSE_COMMUNICATIONS, true, { "requestPause" } },
        { CMD_PAUSE_COMMUNICATIONS, false, {} },
        { CMD_MIDI_OPEN_INPUT, true, { "reopenInputPort" } },
        { CMD_MIDI_OPEN_OUTPUT, true, { "reopenOutputPort" } },
    };
    for (const auto& c : cases)
    {
        host.calls.clear();
        host.midiLink = c.link;
        EXPECT_TRUE (commands.perform (c.command));
        EXPECT_EQ (host.calls, c.calls) << c.command;
    }
    EXPECT_FALSE (commands.perform (2405));   // a tool panel's command is not one of these
    EXPECT_FALSE (WindowCommands::handles (1300));
    // Without a window or a dialog the commands do nothing.
    EXPECT_TRUE (commands.perform (CMD_FULL_SCREEN));
    EXPECT_TRUE (commands.perform (CMD_PREFERENCES));
}

TEST (WindowCommands, TheTooltipBoxCreatesAndRemovesTheTooltipWindow)
{
    prefstest::DialogFixture f;
    TestHost host;
    WindowCommands commands (host, &f.settings);
    // The Options page runs its command on the window commands directly.
    f.commands.onInvoke = [&] (int id) { commands.invokeDirectly (id); };
    host.setTooltipsEnabled (true);
    f.dialog->showDialog();

    auto* box = dynamic_cast<juce::Button*> (f.page ("Options")->findWidget ("checkShowTooltips"));
    ASSERT_NE (box, nullptr);
    box->triggerClick();
    testsupport::pumpFor (20);
    EXPECT_FALSE (f.settings.showTooltips);
    EXPECT_EQ (host.tooltips, nullptr);

    box->triggerClick();
    testsupport::pumpFor (20);
    EXPECT_TRUE (f.settings.showTooltips);
    ASSERT_NE (host.tooltips, nullptr);
    EXPECT_EQ (host.tooltips->getDelayMs(), 1250);
}
