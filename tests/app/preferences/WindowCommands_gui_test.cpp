// The window and connection commands: Preferences behind the dialog guard,
// Full Screen and Normal Size against the display's user area, the pause
// request, the port reopening and the tooltip window.
#include "preferences/PrefsFixture.h"

#include "app/TrevApplication.h"
#include "app/preferences/WindowCommands.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Runs WindowCommands against a fake main window that logs each interesting call as text, so tests
// can compare what was called and in which order. Tool panels are simple flags with counters,
// created by a test only for the command ids it needs. Where real behaviour matters, the host is
// given a real window, dialog or tooltip window. Several tests also check that perform() returns
// true for a command that belongs here even when nothing could be done.
struct FakePanel : ToolPanel
{
    bool showing = false;
    int shows = 0, hides = 0;
    bool isPanelShowing() const override { return showing; }
    void showPanel() override { showing = true; ++shows; }
    void hidePanel() override { showing = false; ++hides; }
};

struct TestHost : WindowCommandHost
{
    std::map<int, FakePanel> panels;
    int selectedCell = -1, editorBlock = 0;
    bool grid = true;
    // Looks before it subscripts, because the map's operator[] would create a panel for any id
    // asked for.
    ToolPanel* getToolPanel (int id) override { return panels.count (id) != 0 ? &panels[id] : nullptr; }
    void hideToolPanels() override
    {
        calls.push_back ("hideToolPanels");
        // Clears the flags without calling hidePanel(), so that the hides counter covers only
        // panels the commands hid one by one.
        for (auto& [id, panel] : panels)
            panel.showing = false;
    }
    bool hasGrid() override { return grid; }
    int getSelectedGridCell() override { return selectedCell; }
    void clearGridSelection() override { calls.push_back ("clearGridSelection"); selectedCell = -1; }
    // Updates the selection as well as the log, so a later command sees the cell as selected; -1
    // means no cell.
    void pressGridCell (int cell) override { calls.push_back ("press " + juce::String (cell)); selectedCell = cell; }
    int getEditorBlock() override { return editorBlock; }
    void selectNoEditorBlock() override { calls.push_back ("selectNoEditorBlock"); editorBlock = 0; }
    void showSongsDialog() override { calls.push_back ("showSongsDialog"); }
    void requestFirmwareTool() override { calls.push_back ("requestFirmwareTool"); }
    void openTuner (int model) override { calls.push_back ("openTuner " + juce::String (model)); }
    void showAvailableDevices (const juce::String& in, const juce::String& out) override
    {
        calls.push_back ("showAvailableDevices " + in + " " + out);
    }
    void showPresetLeveling (int model) override { calls.push_back ("showPresetLeveling " + juce::String (model)); }
    void showExchangeWindow (const juce::Array<int>&, const DeviceInfo&, int) override { calls.push_back ("showExchangeWindow"); }

    PreferencesDialog* dialog = nullptr;
    juce::ResizableWindow* window = nullptr;
    bool dialogVisible = false, midiLink = true;
    std::vector<juce::String> calls;
    std::unique_ptr<AppTooltipWindow> tooltips;

    bool isDialogVisible() override { return dialogVisible; }
    // Also closes the real dialog when a test supplied one. It returns true each time, so no test
    // here covers a dialog that refuses to close.
    bool closeDialogs() override
    {
        calls.push_back ("closeDialogs");
        dialogVisible = false;
        if (dialog != nullptr)
            dialog->closeDialog();
        return true;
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
        // Enabling twice keeps the existing tooltip window and does not build a second one.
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
        // The upper limits lie below the default size of 1288 by 968, so the size commands can
        // succeed only if they raise the limits first.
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
    // The limits must have grown with the window, or the next resize by the user would shrink it
    // again.
    EXPECT_GE (window.getConstrainer()->getMaximumWidth(), area.getWidth());
    EXPECT_GE (window.getConstrainer()->getMaximumHeight(), area.getHeight());

    // Moves the window away from the full-screen bounds. Normal Size must then keep the corner at
    // 150, 120 and replace only the 500 by 400 size.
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
        // Starts both rounds with a closed dialog, so that its being visible afterwards is the
        // work of the command.
        f.dialog->closeDialog();
        host.dialogVisible = visible;
        EXPECT_TRUE (commands.perform (CMD_PREFERENCES));
        EXPECT_TRUE (f.dialog->isVisible());
        EXPECT_EQ (f.dialog->getNumCategories(), 5);
        // The guard closes dialogs only when one is visible: no call in the first round, exactly
        // one in the second.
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
        // The return value says that the command belongs to this class, not that it had an effect.
        // Pausing without a MIDI link returns true and calls nothing.
        EXPECT_TRUE (commands.perform (c.command));
        EXPECT_EQ (host.calls, c.calls) << c.command;
    }
    EXPECT_FALSE (commands.perform (2000));   // a preset command is not one of these
    EXPECT_FALSE (WindowCommands::handles (1403));
    // Without a window or a dialog the commands do nothing.
    EXPECT_TRUE (commands.perform (CMD_FULL_SCREEN));
    // The host's dialog pointer is null in this test, so the command has to cope with that.
    EXPECT_TRUE (commands.perform (CMD_PREFERENCES));
}

TEST (WindowCommands, TheTooltipBoxCreatesAndRemovesTheTooltipWindow)
{
    prefstest::DialogFixture f;
    TestHost host;
    WindowCommands commands (host, &f.settings);
    // The Options page runs its command on the window commands directly.
    f.commands.onInvoke = [&] (int id) { commands.invokeDirectly (id); };
    // Puts a tooltip window in place first, so the first click has something to remove.
    host.setTooltipsEnabled (true);
    f.dialog->showDialog();

    auto* box = dynamic_cast<juce::Button*> (f.page ("Options")->findWidget ("checkShowTooltips"));
    ASSERT_NE (box, nullptr);
    box->triggerClick();
    testsupport::pumpFor (20);
    EXPECT_FALSE (f.settings.showTooltips);
    // The box updates the setting and also reaches the host through invokeDirectly(), so both are
    // checked after each click.
    EXPECT_EQ (host.tooltips, nullptr);

    box->triggerClick();
    testsupport::pumpFor (20);
    EXPECT_TRUE (f.settings.showTooltips);
    ASSERT_NE (host.tooltips, nullptr);
    // Written as a number so that a changed delay constant fails the test.
    EXPECT_EQ (host.tooltips->getDelayMs(), 1250);
}

TEST (WindowCommands, ASecondToggleHidesThePanelAndSelectsTheCellSelectedBefore)
{
    TestHost host;
    // The bare subscript creates the panel, hidden; without an entry getToolPanel() would return
    // null.
    host.panels[CMD_QUICK_BUILD];
    host.panels[CMD_PERFORMANCE_CONTROLS].showing = true;
    WindowCommands commands (host, nullptr);

    host.selectedCell = 7;
    EXPECT_TRUE (commands.perform (CMD_QUICK_BUILD));
    EXPECT_TRUE (host.panels[CMD_QUICK_BUILD].showing);
    EXPECT_FALSE (host.panels[CMD_PERFORMANCE_CONTROLS].showing) << "the other tool panels make room";
    // Showing clears the grid selection last, so the host's selected cell goes from 7 to -1.
    EXPECT_EQ (host.calls, (std::vector<juce::String> { "closeDialogs", "hideToolPanels", "clearGridSelection" }));

    host.calls.clear();
    // Another cell is selected while the panel is open, to tell which one is restored: the one
    // current at the second toggle, 9, and not the 7 from before the panel opened.
    host.selectedCell = 9;
    EXPECT_TRUE (commands.perform (CMD_QUICK_BUILD));
    EXPECT_FALSE (host.panels[CMD_QUICK_BUILD].showing);
    EXPECT_EQ (host.panels[CMD_QUICK_BUILD].hides, 1);
    // The command has to read the cell before clearing the selection, because the clearing sets it
    // to -1.
    EXPECT_EQ (host.calls, (std::vector<juce::String> { "clearGridSelection", "press 9" }));

    // Without a selected cell nothing is pressed; without the grid nothing happens.
    host.calls.clear();
    commands.perform (CMD_QUICK_BUILD);
    // The first call showed the panel and cleared the selection, so this one hides it with -1
    // selected. The log must end with the clearing and not with "press -1".
    commands.perform (CMD_QUICK_BUILD);
    EXPECT_EQ (host.calls.back(), "clearGridSelection");
    host.grid = false;
    commands.perform (CMD_QUICK_BUILD);
    // Two shows, from the first toggle and the third; the call without a grid added none.
    EXPECT_EQ (host.panels[CMD_QUICK_BUILD].shows, 2);
    host.grid = true;
    host.calls.clear();
    EXPECT_TRUE (commands.perform (CMD_KP_EDIT));   // a panel that does not exist yet
    // Not even closeDialogs is logged, so the panel is looked up before anything else is touched.
    EXPECT_TRUE (host.calls.empty());
}

TEST (WindowCommands, TheSceneManagerMakesTheEditorSelectNoGlobalControlOrSceneBlock)
{
    const struct { int block; bool deselects; } cases[] = { { 1, true }, { 2, true }, { 201, true }, { 46, false }, { 0, false } };
    for (const auto& c : cases)
    {
        // A fresh host for each row, since a second command on the same host would hide the panel
        // again.
        TestHost host;
        host.panels[CMD_SCENE_MANAGER];
        host.editorBlock = c.block;
        WindowCommands commands (host, nullptr);
        commands.perform (CMD_SCENE_MANAGER);
        EXPECT_TRUE (host.panels[CMD_SCENE_MANAGER].showing);
        // Counts one entry and does not compare the whole log, because showing a panel logs other
        // calls too.
        EXPECT_EQ (std::count (host.calls.begin(), host.calls.end(), "selectNoEditorBlock"), c.deselects ? 1 : 0) << c.block;
    }
}

TEST (WindowCommands, ToolWindowsOpenThroughTheHostAndNeedAConnectedUnitWhereTheyShowIt)
{
    prefstest::DialogFixture f;   // its device manager has no transport: never connected
    TestHost host;
    Window window;
    host.window = &window;
    WindowCommands commands (host, &f.settings, f.deviceManager);
    f.settings.midiIn = "In A";
    f.settings.midiOut = "Out B";

    // The first two commands reach the host without a unit. The last three are accepted but open
    // nothing, because the manager is not connected.
    const struct { int command; std::vector<juce::String> calls; } cases[] = {
        { CMD_TOLM_BOT, { "requestFirmwareTool" } },
        { CMD_SHOW_AVAILABLE_DEVICES, { "showAvailableDevices In A Out B" } },
        { CMD_TUNER, {} },
        { CMD_PRESET_LEVELING, {} },
        { CMD_TOLM_CHANGE, {} },
    };
    for (const auto& c : cases)
    {
        host.calls.clear();
        EXPECT_TRUE (commands.perform (c.command));
        EXPECT_EQ (host.calls, c.calls) << c.command;
    }
    // The refused exchange must not stay pending, or it could open later, and it must not have
    // queued a read of the preset names.
    EXPECT_FALSE (commands.isExchangePending());
    EXPECT_EQ (f.deviceManager->getQueueLength(), 0);
}
