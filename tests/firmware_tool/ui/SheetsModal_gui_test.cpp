/*
 * Runs the sheets and the text panel modally over a host window on screen and ends them by key.
 * ShownHost registers the window and a hook that records when a panel is put up and taken down. A
 * key is queued before the blocking call, whose own message loop then delivers it to whatever is
 * modal. A call from another thread must end up at the alert service and not on the host.
 */
#include "ToolSkinFixture.h"

#include "firmware_tool/ui/SheetHost.h"
#include "firmware_tool/ui/vqSheet.h"
#include "firmware_tool/ui/vqTextPanel.h"
#include "platform/AlertService.h"

#include <thread>

namespace
{
/** A host window on screen with the tool's skin registered for sheets; the
    hook puts a text panel over it while the panel runs. */
struct ShownHost
{
    ShownHost()
    {
        host.setSize (850, 538);
        host.addToDesktop (0);
        host.setVisible (true);
        setSheetHost (&host, &tool.skin, [this] (juce::Component* panel, bool shown)
        {
            if (shown)
                host.addAndMakeVisible (panel);
            else
                host.removeChildComponent (panel);
            hookCalls << (shown ? "+" : "-");
        });
    }
    ~ShownHost() { clearSheetHost (&host); }

    /** Presses the key on whatever runs modally, once the loop has started. */
    static void pressOnModal (int key)
    {
        // Must be called before the modal run starts: the lambda waits in the message queue until
        // the modal loop pumps it, and by then the component is up.
        juce::MessageManager::callAsync ([key]
        {
            if (auto* modal = juce::Component::getCurrentlyModalComponent())
                modal->keyPressed (juce::KeyPress (key));
        });
    }

    ToolSkin tool;
    juce::Component host;
    juce::String hookCalls;
};
} // namespace

TEST (SheetsModal, SheetsRunOverTheHostAndEndByTheirKeys)
{
    ShownHost shown;
    platform::ScriptedAlertService alerts;
    ASSERT_TRUE (canShowSheet());

    ShownHost::pressOnModal (juce::KeyPress::returnKey);
    EXPECT_TRUE (showOkCancelSheet ("Install", "Install the firmware now?", "Install", {}, nullptr));
    ShownHost::pressOnModal (juce::KeyPress::escapeKey);
    EXPECT_FALSE (showOkCancelSheet ("Install", "Install the firmware now?", "Install", {}, nullptr));
    ShownHost::pressOnModal (juce::KeyPress::escapeKey);
    showAlertSheet ((int) juce::MessageBoxIconType::WarningIcon, "TQ5-Edit", "Select at least one item to back up.", {}, nullptr);

    EXPECT_TRUE (alerts.shown().empty());
    EXPECT_EQ (shown.host.getNumChildComponents(), 0);

    // The host is on screen, but the call comes from another thread.
    std::thread other ([] { showAlertSheet ((int) juce::MessageBoxIconType::InfoIcon, "Done", "Sent.", "Close", nullptr); });
    // The message thread is blocked in join, so the other thread's call must finish without
    // needing it; otherwise the test would hang.
    other.join();
    const auto asked = alerts.shown();
    ASSERT_EQ (asked.size(), 1u);
    EXPECT_EQ (asked[0].title, "Done");
    EXPECT_EQ (asked[0].message, "Sent.");
    EXPECT_EQ (asked[0].buttons, juce::StringArray ("Close"));
}

TEST (SheetsModal, TheTextPanelsKeysEndItsModalRun)
{
    ShownHost shown;

    struct Case
    {
        bool withCancel;
        int key;
        int result;
    };
    // With a Cancel button Escape gives 0. Without one the panel has a single way out, so Escape
    // gives 1, as Return does.
    for (const auto& c : { Case { true, juce::KeyPress::returnKey, 1 }, Case { true, juce::KeyPress::escapeKey, 0 },
                           Case { false, juce::KeyPress::escapeKey, 1 } })
    {
        vqTextPanel panel;
        panel.setButtons ("Install", c.withCancel ? "Cancel" : "", false);
        ShownHost::pressOnModal (c.key);
        EXPECT_EQ (panel.runModal(), c.result);
        EXPECT_FALSE (panel.isRunningModally());
    }
    // Three runs, and in each the panel is shown once and removed once, in that order.
    EXPECT_EQ (shown.hookCalls, "+-+-+-");
}
