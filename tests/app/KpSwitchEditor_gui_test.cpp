// The foot-controller layout editor as start-up installs it in the main
// window, against the simulated unit on a pty on a manual clock: command
// 2406 through the command target, the tick's poll, the unit's replies and
// its request log. Alerts are answered by the test; everything else is the
// program's own path.

#include "FootControllerWindowSim.h"

#include "app/KpSwitchEditorPanels.h"
#include "footcontroller/per_preset/PPSwitchEditor.h"
#include "app/MainContentComponent.h"
#include "app/MemoryManagerPanels.h"
#include "app/preferences/ToolPanel.h"
#include "controls/QvDropDownCtrl.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommand.h"
#include "model/vocabulary/CommandId.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "../widgets/ValueWidgetTestSupport.h"
#include "support/PickerDriving.h"

#include <map>
#include <set>

namespace
{
struct KpEditorSim : windowtest::FootControllerWindowSim
{
    KpSwitchEditorToolPanel* editor() const
    {
        return dynamic_cast<KpSwitchEditorToolPanel*> (window->getMainContent()->getPanel (MainContentComponent::Slot::switchEditor));
    }

    /** Connects, then 2406 through the command target. */
    void connectAndShow()
    {
        ASSERT_TRUE (connectAndInitialise());
        ASSERT_NE (editor(), nullptr);
        unit.clearRequestLog();
        ASSERT_TRUE (target->invoke (CMD_KP_EDIT));
        ASSERT_TRUE (editor()->isVisible());
    }

    VYXPaintedButton* button (const juce::String& name) const { return editor()->getButton (name); }

    juce::String lcdText (int position, bool tap) const
    {
        auto* label = editor()->getFootswitch (position)->getLabel (tap ? "labelTap" : "labelHold");
        return label != nullptr ? label->getText() : juce::String();
    }
};
} // namespace

//==============================================================================
TEST_F (KpEditorSim, TheFirstShowAsksEveryShownItemOnceAndThenFollowsTheUnitsLayoutAndView)
{
    settings->kpDevice = 12;
    connectAndShow();
    // One tick: the first round is queued; the unit answers in real time.
    tick();
    ASSERT_TRUE (settleUntil ([&] { return allEnded (*editor()); }));
    const auto first = editorRequests (false);

    // Block 1: the bank size, the KP-4/KP-10 mode and eleven default colours.
    std::set<int> globals;
    for (const auto& e : first)
        if (e.block == global && e.command == 27)
            globals.insert ((int) e.parameter);
    EXPECT_EQ (globals, (std::set<int> { 67, 7425, 6105, 6106, 6107, 6108, 6109, 6110, 6111, 7426, 14865, 14866, 14867 }));
    EXPECT_EQ (countOf (first, [] (auto& e) { return e.block == global; }), 13);

    // The selected switch (layout 1, switch 1): eight items.
    for (int id : { 0, 108, 216, 972, 1080, 1188 })
        EXPECT_EQ (count (first, 27, fc, id), 1) << id;
    EXPECT_EQ (count (first, 26, fc, 2241), 1);
    EXPECT_EQ (count (first, 26, fc, 3429), 1);
    // Nine names, the display layout and its twelve texts.
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ (count (first, 26, fc, 1944 + 32 * n), 1) << n;
    EXPECT_EQ (count (first, 9, fc, 5602), 1);
    for (int k = 0; k < 12; ++k)
    {
        EXPECT_EQ (count (first, 26, fc, 5603 + k), 1) << k;
        // Six items per switch on a blank unit.
        EXPECT_EQ (count (first, 27, fc, 4618 + k), 1) << k;
        EXPECT_EQ (count (first, 27, pp, 960 + k), 1) << k;
        EXPECT_EQ (count (first, 26, fc, k), 1) << k;
        EXPECT_EQ (count (first, 26, fc, 108 + k), 1) << k;
        EXPECT_EQ (count (first, 26, fc, 972 + k), 1) << k;
        EXPECT_EQ (count (first, 26, fc, 1080 + k), 1) << k;
    }
    EXPECT_EQ (count (first, 27, fc, 2232), 1);
    // 13 + 8 + 9 + 13 + 72 + 1 requests, and the two writes of the unit's
    // current layout and view the first show's "TQ5" made: nothing else.
    EXPECT_EQ (count (first, 9, fc, 2237), 1);
    EXPECT_EQ (count (first, 9, fc, 5640), 1);
    // The category names were read with the unit's definitions: not asked again.
    EXPECT_EQ (count (first, 28, fc, 0) + count (first, 28, fc, 972), 0);
    EXPECT_EQ ((int) first.size(), 13 + 8 + 9 + 13 + 72 + 1 + 2);

    // The first show turned "TQ5" on: the unit follows, and later rounds read
    // its current layout and view (and no other controller's).
    EXPECT_TRUE (editor()->isFollowing());
    EXPECT_EQ (editor()->getShowCount(), 0);
    const bool quietReached = tickUntilQuiet();
    if (! quietReached)
    {
        unit.clearRequestLog();
        EXPECT_TRUE (tickUntilRoundsPassed (fc));
        for (const auto& e : editorRequests (true))
            ADD_FAILURE() << e.describe();
    }
    ASSERT_TRUE (quietReached);
    const auto all = editorRequests (false);
    EXPECT_EQ (count (all, 9, fc, 2237), 1);
    EXPECT_EQ (count (all, 9, fc, 5640), 1);
    EXPECT_EQ (unit.getParameter (fc, 2237), 1.0f);
    EXPECT_GE (count (all, 27, fc, 2237), 1);
    EXPECT_GE (count (all, 27, fc, 5640), 1);
    for (int id : { 2238, 2239, 5641, 5642 })
        EXPECT_EQ (countOf (all, [id] (auto& e) { return (int) e.parameter == id && e.block == fc; }), 0) << id;

    // With the counters read, an unchanged round asks the three counters only.
    // (Other panels ask block 1's counter too.)
    // Ticked until each counter was asked, however late a loaded machine's
    // replies let the round go out.
    unit.clearRequestLog();
    EXPECT_TRUE (tickUntil ([&] {
        const auto asked = editorRequests (true);
        return count (asked, 131, fc, 0) >= 1 && count (asked, 131, pp, 0) >= 1 && count (asked, 131, global, 0) >= 1;
    }));
    const auto quiet = editorRequests (true);
    for (const auto& e : quiet)
        EXPECT_EQ ((int) e.command, 131) << e.describe();
    EXPECT_EQ (count (quiet, 131, fc, 0), 1);
    EXPECT_EQ (count (quiet, 131, pp, 0), 1);
    EXPECT_GE (count (quiet, 131, global, 0), 1);
}

//==============================================================================
namespace
{
/** The editor shown and settled: every item read, the unit following. */
struct KpEditorShown : KpEditorSim
{
    void showAndSettle()
    {
        connectAndShow();
        ASSERT_TRUE (tickUntilQuiet());
        unit.clearRequestLog();
    }

    /** Ticks until the editor holds (queued or out at the unit) a request
        for an id of the block in [from, to): a round of those ids is out. */
    bool tickUntilHolding (int block, int from, int to)
    {
        return tickUntil ([&] {
            for (const auto& e : heldRequests (*editor()))
                if ((int) e.block == block && (int) e.parameter >= from && (int) e.parameter < to)
                    return true;
            return false;
        });
    }

    /** Gives switch k of layout L a custom display text (tap half). */
    void setTapText (int L, int k, const juce::String& text)
    {
        const int f = 12 * L + k;
        unit.frontPanelSetParameter (fc, 216 + f, 1.0f);
        unit.frontPanelSetKpText (fc, 2241 + 11 * f, text);
    }
};
} // namespace

TEST_F (KpEditorShown, AFrontPanelEditOfTheLayoutsBringsBackTheirItemsAndDisplayTextsButNotTheGlobals)
{
    showAndSettle();
    unit.frontPanelSetKpText (fc, 1944, "Live");
    ASSERT_TRUE (tickUntilQuiet());
    const auto log = editorRequests (false);
    EXPECT_GE (count (log, 26, fc, 1944), 1);
    EXPECT_GE (count (log, 9, fc, 5602), 1);
    for (int k = 0; k < 12; ++k)
        EXPECT_GE (count (log, 26, fc, 5603 + k), 1) << k;
    EXPECT_EQ (countOf (log, [] (auto& e) { return e.block == global; }), 0);
    EXPECT_EQ (editor()->getLayoutName (0), "Live");
    EXPECT_EQ (editor()->getLayoutNameField()->getDisplayText(), "Live");
}

TEST_F (KpEditorShown, APresetChangeAtTheUnitForcesOneFullRound)
{
    showAndSettle();
    changePresetAtUnit (7);
    ASSERT_TRUE (tickUntilQuiet());
    const auto log = editorRequests (false);
    // Block 1 did not change: only the preset change asks its values again, once.
    EXPECT_EQ (count (log, 27, global, 67), 1);
    EXPECT_EQ (count (log, 27, global, 14867), 1);
    EXPECT_GE (count (log, 26, fc, 5603), 1);
}

TEST_F (KpEditorShown, NothingIsSentWhileADialogCoversTheEditorOrTwentyTransactionsAreQueuedButRepliesStillArrive)
{
    showAndSettle();
    // A round goes out, then a dialog of the content covers the editor: its
    // replies are still taken, and no new round starts.
    unit.frontPanelChangePreset (3);
    ASSERT_TRUE (tickUntil ([&] { return ! editor()->getPendingRequests().isEmpty(); }));
    auto* dialog = window->getMainContent()->getPanel (MainContentComponent::Slot::blockLibrarySave);
    ASSERT_NE (dialog, nullptr);
    dialog->setVisible (true);
    ASSERT_TRUE (tickUntil ([&] { return editor()->getPendingRequests().isEmpty(); }));
    unit.clearRequestLog();
    changePresetAtUnit (4);
    // The status showing the new preset, an uncovered editor asks its round on
    // the next tick; two status requests later it would have reached the unit.
    const auto statusRequests = [&] { return unit.countRequests (OP_COMMAND, (int) trevCommandForModel (TREV_GET_STATUS, 17)); };
    const int statusBefore = statusRequests();
    ASSERT_TRUE (tickUntil ([&] { return statusRequests() >= statusBefore + 2; }));
    EXPECT_TRUE (editorRequests (false).empty());
    EXPECT_EQ (count (editorRequests (true), 131, fc, 0) + count (editorRequests (true), 131, pp, 0), 0);
    dialog->setVisible (false);
    ASSERT_TRUE (tickUntilQuiet());
    EXPECT_EQ (count (editorRequests (false), 27, global, 67), 1);

    // Twenty transactions queued by another part of the program: the editor waits.
    unit.clearRequestLog();
    unit.setReplyDelay (100);
    QvComponentComm other ({ &midi, &effects, nullptr, manager.get() });
    for (int i = 0; i < 40; ++i)
        other.requestParameterValue (ID_CONTROL, 1);
    unit.frontPanelChangePreset (5);
    // A round due with the queue still full: an editor that did not wait
    // would hold its round now (it cannot reach the unit behind the queue).
    tickPastRoundPeriod();
    ASSERT_GE (midi.getQueueLength(), 20);
    EXPECT_TRUE (heldRequests (*editor()).empty());
    EXPECT_TRUE (editorRequests (false).empty());
    other.cancelAll();
    unit.setReplyDelay (0);
    ASSERT_TRUE (tickUntil ([&] {
        DeviceStatus status;
        return manager->getStatus (status) && status.readInt32 (0) == 5;
    }));
    ASSERT_TRUE (tickUntilQuiet());
    EXPECT_EQ (count (editorRequests (false), 27, global, 67), 1);
}

TEST_F (KpEditorShown, ALateLayoutOneReplyNeverShowsOnLayoutTwo)
{
    for (int k = 0; k < 12; ++k)
    {
        setTapText (0, k, "ONE" + juce::String (k));
        setTapText (1, k, "TWO" + juce::String (k));
    }
    showAndSettle();
    for (int p = 0; p < 12; ++p)
        ASSERT_TRUE (lcdText (p, true).startsWith ("ONE")) << p << " " << lcdText (p, true);

    // Every reply late, and layout 2 chosen while layout 1's display texts
    // are being read. The delay is the unit's real time: the test clock goes
    // with it, as the editor's would, or its polls would outrun the unit.
    unit.setReplyDelay (40);
    realMsPerTick = 33;
    unit.frontPanelChangePreset (2);
    ASSERT_TRUE (tickUntilHolding (fc, 2241, 2374));
    click (editor()->getLayoutButton (1));
    ASSERT_EQ (editor()->getLayout(), 1);
    // Until layout 2 shows whole and every request of layout 1's round that
    // was out at the switch has been answered and dealt with (so each late
    // reply had its chance to show), on however slow a machine; layout 1
    // never shows on the way. The editor goes on polling meanwhile, so its
    // queue need never be empty at a tick.
    const auto outAtSwitch = editor()->getPendingRequests();
    const auto roundDealtWith = [&] {
        for (const auto& request : outAtSwitch)
            if (editor()->getPendingRequests().contains (request))
                return false;
        return true;
    };
    juce::String shownOne;
    const bool settled = tickUntil ([&] {
        int two = 0;
        for (int p = 0; p < 12; ++p)
        {
            const auto text = lcdText (p, true);
            if (text.startsWith ("ONE") && shownOne.isEmpty())
                shownOne = "place " + juce::String (p) + " " + text;
            two += text.startsWith ("TWO") ? 1 : 0;
        }
        return two == 12 && roundDealtWith();
    });
    unit.setReplyDelay (0);
    EXPECT_TRUE (shownOne.isEmpty()) << shownOne;
    EXPECT_TRUE (settled);
}

TEST_F (KpEditorShown, FollowingReadsTheFirstFollowedControllerAndWritesEveryOne)
{
    showAndSettle();
    click (editor()->getShowEditsButton (2));   // "KP2" beside "TQ5"
    ASSERT_TRUE (tickUntilQuiet());
    unit.clearRequestLog();
    changePresetAtUnit (9);
    ASSERT_TRUE (tickUntilQuiet());
    auto log = editorRequests (false);
    EXPECT_GE (count (log, 27, fc, 2237), 1);
    EXPECT_GE (count (log, 27, fc, 5640), 1);
    EXPECT_EQ (count (log, 27, fc, 2239) + count (log, 27, fc, 5642), 0);

    // Layout 3: both followers written; their old replies do not move it back.
    unit.clearRequestLog();
    click (editor()->getLayoutButton (2));
    ASSERT_TRUE (tickUntilQuiet());
    log = editorRequests (false);
    EXPECT_EQ (count (log, 9, fc, 2237), 1);
    EXPECT_EQ (count (log, 9, fc, 2239), 1);
    EXPECT_EQ (unit.getParameter (fc, 2237), 3.0f);
    EXPECT_EQ (unit.getParameter (fc, 2239), 3.0f);
    EXPECT_EQ (editor()->getLayout(), 2);

    // The unit changes its own layout: the editor follows.
    unit.frontPanelSetParameter (fc, 2237, 6.0f);
    ASSERT_TRUE (tickUntil ([&] { return editor()->getLayout() == 5; }));
}

TEST_F (KpEditorShown, EzModeFromTheFrontPanelIsFollowedAndLeftOnceWhenTheEditorHides)
{
    unit.setKpControllers ({ 0x0105, 0x0105, 0x0105 });
    showAndSettle();
    unit.frontPanelSetEzMode (true, 1, 3, 1, 4);
    const bool followed = tickUntil ([&] { return editor()->isEzMode() && editor()->getLayout() == 3 && editor()->getSwitch() == 4; });
    ASSERT_TRUE (followed) << editor()->isEzMode() << " layout " << editor()->getLayout() << " switch " << editor()->getSwitch()
                           << " view " << editor()->getView() << " " << editor()->getEzText();
    ASSERT_TRUE (tickUntilQuiet());
    const auto log = editorRequests (false);
    for (int id : { 4617, 5644, 2235, 2233, 2236 })
        EXPECT_GE (count (log, 27, fc, id), 1) << id;
    EXPECT_EQ (count (log, 27, fc, 2234), 0);
    EXPECT_EQ (editor()->getEzText(), "(KP# 2 of 3)");
    EXPECT_EQ (editor()->getView(), 1);
    for (int p = 0; p < 12; ++p)
    {
        EXPECT_FALSE (editor()->getFootswitch (p)->isEnabled()) << p;
        EXPECT_TRUE (editor()->getFootswitch (p)->isFlashing()) << p;
    }
    for (int n = 0; n < 3; ++n)
        EXPECT_FALSE (editor()->getShowEditsButton (n)->isEnabled()) << n;

    // A layout choice goes to the unit.
    unit.clearRequestLog();
    click (editor()->getLayoutButton (5));
    ASSERT_TRUE (tickUntil ([&] { return count (editorRequests (false), 9, fc, 4617) >= 1; }));
    EXPECT_EQ (count (editorRequests (false), 9, fc, 4617), 1);
    ASSERT_TRUE (tickUntil ([&] { return editor()->getLayout() == 5; }));

    // Hiding leaves EZ mode, once.
    unit.clearRequestLog();
    ASSERT_TRUE (target->invoke (CMD_KP_EDIT));
    EXPECT_FALSE (editor()->isVisible());
    EXPECT_TRUE (tickUntil ([&] { return count (editorRequests (false), 9, fc, 2232) >= 1; }));
    // A second leave would be queued by the ticks after the hide: two more
    // status polls have reached the unit behind it.
    ASSERT_TRUE (tickUntilStatusPolledTwice());
    EXPECT_EQ (count (editorRequests (false), 9, fc, 2232), 1);
    EXPECT_EQ (unit.getParameter (fc, 2232), 0.0f);
}

TEST_F (KpEditorShown, QuittingInEzModeTakesTheUnitOutOfItBeforeTheLinkPauses)
{
    showAndSettle();
    unit.frontPanelSetEzMode (true, 0, 0, 0, 12);
    ASSERT_TRUE (tickUntil ([&] { return editor()->isEzMode(); }));
    unit.clearRequestLog();
    // Real time for the link thread while the message thread waits.
    window->canClose();
    EXPECT_EQ (count (editorRequests (false), 9, fc, 2232), 1);
    EXPECT_EQ (unit.getParameter (fc, 2232), 0.0f);
}

TEST_F (KpEditorShown, AQuitRefusedForTheMemoryManagerLeavesTheEditorShowingAndTheUnitInEzMode)
{
    showAndSettle();
    unit.frontPanelSetEzMode (true, 0, 0, 0, 12);
    ASSERT_TRUE (tickUntil ([&] { return editor()->isEzMode(); }));
    // Manage Presets as its command opens it.
    MemoryManagerCommands managerCommands (*window->getMainContent(), *target);
    ASSERT_TRUE (managerCommands.openManagerOnPresets());
    ASSERT_TRUE (tickUntil ([&] { return window->getMainContent()->getPanel (MainContentComponent::Slot::memoryManager)->isShowing(); }));
    ASSERT_TRUE (editor()->isShowing());
    unit.clearRequestLog();
    alerts.clear();
    EXPECT_FALSE (window->canClose());
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_EQ (alerts.shown()[0].message, "Please close Manage Presets/Cabs/NAM before exiting the application.");
    EXPECT_TRUE (editor()->isShowing());
    // The leave goes out inside canClose; one queued instead would be in
    // the editor's hands or, once the device manager's queue is empty, at
    // the unit.
    ASSERT_TRUE (settle());
    EXPECT_EQ (count (editorRequests (false), 9, fc, 2232), 0);
    EXPECT_EQ (count (heldRequests (*editor()), 9, fc, 2232), 0);
    EXPECT_NE (unit.getParameter (fc, 2232), 0.0f);
}

TEST_F (KpEditorShown, LayoutNineAsksFirstWhenTheSettingSaysSoAndTheEdgesChangeNothing)
{
    showAndSettle();
    juce::String warning;
    texts.getText (LanguageTextId::PROMPT_KP_MLM_WARNING, warning);
    ASSERT_TRUE (warning.isNotEmpty());
    struct Case { bool prompt; int answer; int layoutAfter; int boxes; };
    const Case cases[] = { { true, 1, 0, 1 }, { true, 0, 8, 1 }, { false, 1, 8, 0 } };
    for (const auto& c : cases)
    {
        click (editor()->getLayoutButton (0));
        ASSERT_TRUE (tickUntilQuiet());   // the followers' writes reach the unit
        alerts.clear();
        unit.clearRequestLog();
        settings->promptKpMlm = c.prompt;
        alerts.queueAnswer (c.answer);
        click (editor()->getLayoutButton (8));
        const auto boxes = alertsTitled ("TQ5-Edit");
        ASSERT_EQ ((int) boxes.size(), c.boxes) << c.prompt << c.answer;
        if (c.boxes == 1)
        {
            EXPECT_EQ (boxes[0].message, warning);
            EXPECT_EQ (boxes[0].icon, platform::AlertService::Icon::warning);
        }
        EXPECT_EQ (editor()->getLayout(), c.layoutAfter);
        // The followers are written either way.
        ASSERT_TRUE (tickUntilQuiet());
        EXPECT_EQ (count (editorRequests (false), 9, fc, 2237), 1) << c.prompt << c.answer;
        alerts.clear();
    }

    // Typed 10 is layout 9, with no box; the arrows stop at the ends.
    settings->promptKpMlm = true;
    click (editor()->getLayoutButton (0));
    alerts.clear();
    auto* number = editor()->getLayoutNumberField();
    number->setEnteredText ("10");
    number->broadcastChange (TolmFxReadout::committedCode, true, 0);
    EXPECT_EQ (editor()->getLayout(), 8);
    EXPECT_TRUE (alertsTitled ("TQ5-Edit").empty());
    editor()->getImageButton ("btnLayoutUp")->triggerClick();
    ASSERT_TRUE (deliverPosted());
    EXPECT_EQ (editor()->getLayout(), 8);
    click (editor()->getLayoutButton (0));
    editor()->getImageButton ("btnLayoutDown")->triggerClick();
    ASSERT_TRUE (deliverPosted());
    EXPECT_EQ (editor()->getLayout(), 0);
    EXPECT_TRUE (alertsTitled ("TQ5-Edit").empty());
}

TEST_F (KpEditorShown, ShowCountsEnableTheirViewsDimTheOtherPlacesAndReturnToTheFirstView)
{
    showAndSettle();
    struct Case { int type; std::array<bool, 4> views; int switches; int dimmed; };
    const Case cases[] = { { 0, { true, true, true, true }, 3, 9 }, { 1, { true, true, false, false }, 6, 6 },
                           { 2, { true, true, false, false }, 9, 3 }, { 3, { false, false, false, false }, 12, 0 } };
    for (const auto& c : cases)
    {
        editor()->setShowCount (0);
        click (editor()->getViewButton (1));
        ASSERT_EQ (editor()->getView(), 1);
        editor()->setShowCount (c.type);
        EXPECT_EQ (editor()->getView(), 0) << c.type;
        EXPECT_EQ (settings->kpDevice, c.switches);
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ (editor()->getViewButton (v)->isEnabled(), c.views[(size_t) v]) << c.type << " " << v;
        int dimmed = 0;
        for (int p = 0; p < 12; ++p)
        {
            const float alpha = editor()->getFootswitch (p)->getAlpha();
            EXPECT_TRUE (alpha == 1.0f || std::abs (alpha - 84.0f / 255.0f) < 1e-6f) << alpha;
            dimmed += alpha < 1.0f ? 1 : 0;
        }
        EXPECT_EQ (dimmed, c.dimmed) << c.type;
        // The unit, which follows, is told: its view does not bring view 2 back.
        ASSERT_TRUE (tickUntilQuiet());
        EXPECT_EQ (editor()->getView(), 0) << c.type;
        EXPECT_EQ (unit.getParameter (fc, 5640), 1.0f) << c.type;
    }
}

TEST_F (KpEditorShown, ALayoutNameIsWrittenTrimmedAndPaddedAsThirtyTwoSets)
{
    showAndSettle();
    struct Case { const char* typed; const char* sent; };
    const Case cases[] = { { "  Lead Rig ", "Lead Rig" }, { "", "" } };
    for (const auto& c : cases)
    {
        unit.clearRequestLog();
        auto* name = editor()->getLayoutNameField();
        name->setEnteredText (c.typed);
        name->broadcastChange (TolmFxReadout::committedCode, true, 0);
        ASSERT_TRUE (tickUntilQuiet());
        std::vector<float> values;
        for (const auto& e : editorRequests (false))
            if (e.command == 9 && e.block == fc && e.parameter >= 1944 && e.parameter < 1976)
            {
                EXPECT_EQ ((int) e.parameter, 1944 + (int) values.size());
                values.push_back (e.valueAsFloat());
            }
        ASSERT_EQ (values.size(), 32u) << c.typed;
        const juce::String sent (c.sent);
        for (int i = 0; i < 32; ++i)
            EXPECT_EQ (values[(size_t) i], i < sent.length() ? (float) (int) sent[i] : 0.0f) << c.typed << " " << i;
    }
}

TEST_F (KpEditorShown, ADroppedSwitchIsMovedCopiedOrSwappedOnTheUnit)
{
    showAndSettle();
    struct Case { juce::ModifierKeys mods; int mode; float sourceAfter; float targetAfter; };
    const Case cases[] = {
        { juce::ModifierKeys (juce::ModifierKeys::ctrlModifier), 1, 0.0f, 2.0f },
        { juce::ModifierKeys (juce::ModifierKeys::shiftModifier), 2, 2.0f, 2.0f },
        { juce::ModifierKeys (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier), 3, 5.0f, 2.0f },
        { juce::ModifierKeys(), 3, 5.0f, 2.0f },
    };
    for (const auto& c : cases)
    {
        // Switch 1's tap category 2, switch 2's 5 (layout 1).
        unit.frontPanelSetParameter (fc, 0, 2.0f);
        unit.frontPanelSetParameter (fc, 1, 5.0f);
        unit.clearRequestLog();
        auto* source = editor()->findFootswitch (0);
        auto* dropTarget = editor()->findFootswitch (1);
        juce::ModifierKeys::currentModifiers = c.mods;
        dropTarget->itemDropped ({ FootswitchCtrl::dragDescription, source, {} });
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
        ASSERT_TRUE (tickUntil ([&] { return ! manager->opSwapSwitch.isActive(); }));
        EXPECT_EQ (unit.getParameter (fc, 0), c.sourceAfter) << c.mode;
        EXPECT_EQ (unit.getParameter (fc, 1), c.targetAfter) << c.mode;
    }

    // Onto itself: nothing is queued.
    auto* first = editor()->findFootswitch (0);
    first->itemDropped ({ FootswitchCtrl::dragDescription, first, {} });
    EXPECT_FALSE (manager->opSwapSwitch.isActive());
}

TEST_F (KpEditorShown, AMoveWhoseTargetWriteIsRefusedLeavesTheSource)
{
    showAndSettle();
    unit.frontPanelSetParameter (fc, 0, 2.0f);
    unit.frontPanelSetParameter (fc, 1, 5.0f);
    unit.aimFaultsAt (0x01, 9);
    unit.failNextRequests (1, 5);
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier);
    editor()->findFootswitch (1)->itemDropped ({ FootswitchCtrl::dragDescription, editor()->findFootswitch (0), {} });
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    ASSERT_TRUE (tickUntil ([&] { return ! manager->opSwapSwitch.isActive(); }));
    unit.aimFaultsAt (-1);
    EXPECT_EQ (unit.getParameter (fc, 0), 2.0f);
    alerts.clear();
}

TEST_F (KpEditorShown, BlockPollingStaysPausedUntilTheEditorHidesWhateverElseReleasesItsHold)
{
    showAndSettle();
    EXPECT_TRUE (manager->isBlockPollingHeld());
    // The memory manager holds and releases as itself.
    auto* memoryManager = window->getMainContent()->getPanel (MainContentComponent::Slot::memoryManager);
    ASSERT_NE (memoryManager, nullptr);
    manager->setBlockPollingEnabled (false, memoryManager);
    manager->setBlockPollingEnabled (true, memoryManager);
    EXPECT_TRUE (manager->isBlockPollingHeld());
    ASSERT_TRUE (target->invoke (CMD_KP_EDIT));
    EXPECT_FALSE (manager->isBlockPollingHeld());
}

namespace
{
/** A unit whose firmware reports no set counts. */
struct KpEditorWithoutCounting : KpEditorShown
{
    void configureUnit() override
    {
        unit.setFirmware (1, 6);
        // Every round asks everything again: more time for the link per tick.
        realMsPerTick = 10;
    }
};
} // namespace

TEST_F (KpEditorWithoutCounting, AnItemIsAskedAgainOnceAnsweredOrAfterThreeSeconds)
{
    // Without counting the rounds never fall quiet.
    connectAndShow();
    ASSERT_TRUE (tickUntil ([&] { return count (editorRequests (false), 27, fc, 2232) >= 1; }));
    unit.clearRequestLog();
    ASSERT_EQ (manager->supportsBlockCounters(), false);
    // Answered: asked again in the next round, and the one after, and no
    // counter asked in either.
    ASSERT_TRUE (tickUntil ([&] { return count (editorRequests (false), 27, fc, 2232) >= 1; }));
    ASSERT_TRUE (tickUntil ([&] { return count (editorRequests (false), 27, fc, 2232) >= 2; }));
    EXPECT_EQ (countOf (editorRequests (true), [] (auto& e) { return e.command == 131 && e.block == fc; }), 0);

    // Unanswered: not asked again until its 3,000 ms have passed.
    ASSERT_TRUE (tickUntil ([&] { return editor()->getPendingRequests().isEmpty(); }));
    unit.aimFaultsAt (0x01, 27);
    unit.aimFaultsAtParameter (global, 14867);
    unit.dropNextReplies (1);
    unit.clearRequestLog();
    const bool askedOnce = tickUntil ([&] { return count (editorRequests (false), 27, global, 14867) == 1; });
    if (! askedOnce)
        for (const auto& e : unit.getRequestLog())
            ADD_FAILURE() << e.describe() << (e.dropped ? " dropped" : "");
    ASSERT_TRUE (askedOnce);
    const auto askedAt = clock.now();
    while (clock.now() - askedAt < 2475)
        tick();
    // Not asked again by 2,475 ms: a second ask queued by then is in the
    // unit's log or still held by the editor behind the first.
    int heldAsks = 0;
    for (const auto& e : heldRequests (*editor()))
        heldAsks += (int) e.block == global && (int) e.parameter == 14867 ? 1 : 0;
    EXPECT_LE (heldAsks, 1);
    EXPECT_EQ (count (editorRequests (false), 27, global, 14867), 1);
    ASSERT_TRUE (tickUntil ([&] { return count (editorRequests (false), 27, global, 14867) == 2; }));
    EXPECT_GE (clock.now() - askedAt, 3000u);
    unit.aimFaultsAt (-1);
}

//==============================================================================
// The functions area: the selected switch's tap and hold functions, its ring
// colour and its per-preset override, against the unit.
namespace
{
/** The per-preset switch editor as command 2513 finds it: it notes what the
    layout editor asked of it. */
struct KpFunctionsShown : KpEditorShown
{
    QvDropDownCtrl* dd (const juce::String& name) const { return editor()->getFunctionDropDown (name); }

    /** Layout 1 switch 1's tap (or hold) function set at the unit, ticked
        until the editor has read every value it shows. */
    void setFunction (int category, int function, const std::vector<int>& values = {}, bool hold = false)
    {
        const int base = hold ? 972 : 0, params = hold ? 1296 : 324;
        unit.frontPanelSetParameter (fc, base, (float) category);
        unit.frontPanelSetParameter (fc, base + 108, (float) function);
        for (size_t j = 0; j < values.size(); ++j)
            unit.frontPanelSetParameter (fc, params + (int) j, (float) values[j]);
        const auto& record = editor()->getFunctionRecord (! hold);
        ASSERT_TRUE (tickUntil ([&] {
            if (record.category.getValue() != category || record.function.getValue() != function)
                return false;
            for (size_t j = 0; j < values.size(); ++j)
                if (editor()->getFunctionChain (! hold)->isValueShown ((int) j) && record.params[j].getValue() != values[j])
                    return false;
            return true;
        })) << category << " " << function;
        ASSERT_TRUE (tickUntilQuiet());
    }
};
} // namespace

TEST_F (KpFunctionsShown, SelectInBankOffersTheBanksPlacesAndAFreshBankSizeRefillsIt)
{
    unit.frontPanelSetParameter (global, 67, 5.0f);
    showAndSettle();
    setFunction (2, 1, { 1 });
    ASSERT_EQ (unit.getParameter (global, 67), 5.0f);
    auto* value1 = dd ("ddTapValue1");
    ASSERT_NE (value1, nullptr);
    EXPECT_TRUE (value1->isVisible());
    EXPECT_EQ (value1->VYXEffectParam::getName(), "Preset");
    EXPECT_EQ (itemNames (value1), juce::StringArray ({ "1", "2", "3", "4", "5" }));
    EXPECT_EQ (value1->getItem (0)->shortText, "1  ");
    EXPECT_EQ (value1->getItem (0)->value, 1);

    unit.frontPanelSetParameter (global, 67, 3.0f);
    ASSERT_TRUE (tickUntil ([&] { return value1->getItemCount() == 3; }));
    EXPECT_EQ (itemNames (value1), juce::StringArray ({ "1", "2", "3" }));
}

TEST_F (KpFunctionsShown, SelectByNumberListsThePresetsFromTheDisplayOffsetInThePicker)
{
    unit.setStoredPresetName (36, "Crunch Lead");
    showAndSettle();
    ASSERT_TRUE (tickUntil ([&] {
        juce::StringArray names;
        manager->getPresetNames (names, false);
        return names.size() == 512;
    }));
    struct Case { float offset; const char* first; const char* last; };
    for (const auto& c : { Case { 1.0f, "001  ", "512  " }, Case { 0.0f, "000  ", "511  " } })
    {
        unit.frontPanelSetParameter (global, 72, c.offset);
        ASSERT_TRUE (tickUntil ([&] { return settings->commSettings.presetNumberOffset == (int) c.offset; }));
        // A new function refills the values with the offset now read.
        setFunction (2, 1, { 1 });
        setFunction (2, 0, { 0 });
        auto* value1 = dd ("ddTapValue1");
        ASSERT_EQ (value1->getItemCount(), 512);
        EXPECT_EQ (value1->getItem (0)->shortText, c.first);
        EXPECT_EQ (value1->getItem (511)->shortText, c.last);
        EXPECT_EQ (value1->getItem (36)->name, "Crunch Lead");
    }

    // The long list opens in the shared picker; preset 37 goes as 36.
    auto* value1 = dd ("ddTapValue1");
    auto* picker = dynamic_cast<PickerWindowComponent*> (window->getMainContent()->getPanel (MainContentComponent::Slot::picker));
    ASSERT_NE (picker, nullptr);
    value1->open (false);
    ASSERT_TRUE (value1->isPickerOpen());
    ASSERT_TRUE (picker->isShowingFor (value1));
    // Over the editor, not behind it.
    auto* content = window->getMainContent();
    EXPECT_GT (content->getIndexOfChildComponent (picker), content->getIndexOfChildComponent (editor()));
    unit.clearRequestLog();
    ASSERT_TRUE (testsupport::clickPickerItem (*picker, 36, &clock));
    ASSERT_TRUE (tickUntil ([&] { return ! writes (fc, 324).empty(); }));
    const auto sent = writes (fc, 324);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ ((int) sent[0].command, 9);
    EXPECT_EQ (sent[0].valueAsFloat(), 36.0f);
    ASSERT_TRUE (tickUntil ([&] { return value1->getShownItemValue() == 36; }));
}

TEST_F (KpFunctionsShown, ChannelChoicesFollowTheChosenBlocksChannelCount)
{
    showAndSettle();
    // Block values: 32 "Megatap 1" has two channels, 4 "Comp 1" four; 63 is past the list.
    struct Case { int function; std::vector<int> values; const char* dropDown; juce::StringArray names; };
    const Case cases[] = {
        { 1, { 32, 0, 0 }, "ddTapValue2", { "A", "B" } },
        { 1, { 4, 0, 0 }, "ddTapValue2", { "A", "B", "C", "D" } },
        { 2, { 32, 0, 1 }, "ddTapValue3", { "A", "B" } },
        { 3, { 32, 0, 0, 0, 1 }, "ddTapValue4", { "A", "B" } },
        { 3, { 32, 0, 0, 0, 1 }, "ddTapValue5", { "B" } },
        { 3, { 4, 0, 0, 0, 3 }, "ddTapValue5", { "B", "C", "D" } },
        { 1, { 63, 0, 0 }, "ddTapValue2", { "A", "B", "C", "D" } },
        { 3, { 63, 0, 0, 0, 1 }, "ddTapValue5", { "B", "C", "D" } },
    };
    for (const auto& c : cases)
    {
        setFunction (4, c.function, c.values);
        EXPECT_EQ (itemNames (dd (c.dropDown)), c.names) << c.function << " " << c.values[0] << " " << c.dropDown;
    }
}

TEST_F (KpFunctionsShown, OnlyCustomEnablesTheCustomTextWhichGoesAsElevenCodePoints)
{
    showAndSettle();
    setFunction (5, 1);
    auto* display = dd ("ddTapDisplay");
    auto* custom = dd ("ddTapCustom");
    ASSERT_NE (custom, nullptr);
    EXPECT_FALSE (custom->isEnabled());
    EXPECT_EQ (custom->getValueLabel()->getText(), "  ");
    EXPECT_EQ (custom->getTooltip(), "To use custom display text, set Mini-Display Label to \"Custom\".");

    // "Custom" chosen: sent, and once read back the text can be typed.
    unit.clearRequestLog();
    display->setSelectedIndex (1, true);
    ASSERT_TRUE (tickUntil ([&] { return custom->isEnabled(); }));
    EXPECT_EQ (writes (fc, 216).size(), 1u);
    EXPECT_EQ (custom->getTooltip(), "");

    struct Case { const char* typed; const char* sent; };
    for (const auto& c : { Case { "Lead", "Lead" }, Case { "  ab", "ab" }, Case { "Twelve chars", "Twelve cha" } })
    {
        unit.clearRequestLog();
        custom->setEnteredText (c.typed, true);
        ASSERT_TRUE (tickUntil ([&] {
            for (int i = 0; i < 11; ++i)
                if (writes (fc, 2241 + i).empty())
                    return false;
            return true;
        })) << c.typed;
        const juce::String sent (c.sent);
        for (int i = 0; i < 11; ++i)
        {
            const auto w = writes (fc, 2241 + i);
            ASSERT_EQ (w.size(), 1u) << c.typed << " " << i;   // not coalesced away
            EXPECT_EQ (w[0].valueAsFloat(), i < sent.length() ? (float) (int) sent[i] : 0.0f) << c.typed << " " << i;
        }
        ASSERT_TRUE (tickUntil ([&] { return editor()->getFunctionRecord (true).custom.getText() == sent; }));
    }

    // Back to "Default": disabled again, showing two blanks.
    display->setSelectedIndex (0, true);
    ASSERT_TRUE (tickUntil ([&] { return ! custom->isEnabled(); }));
    EXPECT_EQ (custom->getValueLabel()->getText(), "  ");
}

TEST_F (KpFunctionsShown, AWheelStepsTheValueAtTheUnitAndADoubleClickOnTheCaptionResetsIt)
{
    showAndSettle();
    setFunction (2, 1, { 2 });
    auto* value1 = dd ("ddTapValue1");
    struct Case { float delta; int mods; int command; };
    const Case cases[] = { { 0.5f, 0, 10 }, { -0.5f, 0, 11 }, { 0.5f, juce::ModifierKeys::ctrlModifier, 12 },
                           { -0.5f, juce::ModifierKeys::ctrlModifier, 13 } };
    for (const auto& c : cases)
    {
        unit.clearRequestLog();
        {
            valuewidgettest::HeldKeys keys (c.mods);
            value1->mouseWheelMove (valuewidgettest::pointer (*value1, { 200, 10 }), valuewidgettest::wheel (c.delta));
        }
        ASSERT_TRUE (tickUntil ([&] { return ! writes (fc, 324).empty(); }));
        const auto w = writes (fc, 324);
        ASSERT_EQ (w.size(), 1u) << c.command;
        EXPECT_EQ ((int) w[0].command, c.command);
        EXPECT_EQ (w[0].valueAsFloat(), 0.0f);
    }

    unit.clearRequestLog();
    auto* caption = value1->getCaptionLabel();
    ASSERT_NE (caption, nullptr);
    value1->mouseDown (valuewidgettest::pointer (*caption, { 5, 5 }, 2));
    ASSERT_TRUE (tickUntil ([&] { return ! writes (fc, 324).empty(); }));
    const auto w = writes (fc, 324);
    ASSERT_EQ (w.size(), 1u);
    EXPECT_EQ ((int) w[0].command, 15);
    EXPECT_EQ (w[0].valueAsFloat(), 0.0f);
}

TEST_F (KpFunctionsShown, ACategoryRebuildsTheFunctionsAndCaptionsDecideWhichValuesShow)
{
    showAndSettle();
    setFunction (8, 0);
    // The categories are the unit's names, read when the editor first showed.
    for (const char* name : { "ddTapCategory", "ddHoldCategory" })
    {
        const auto names = itemNames (dd (name));
        ASSERT_EQ (names.size(), 14) << name;
        EXPECT_EQ (names[8], "Looper") << name;
    }
    EXPECT_EQ (dd ("ddTapCategory")->getShownItemValue(), 8);
    EXPECT_EQ (itemNames (dd ("ddTapFunction")),
               juce::StringArray ({ "Record", "Play/Stop", "Reverse", "Once", "Undo/Erase", "Half Speed" }));
    for (int j = 1; j <= 6; ++j)
        EXPECT_FALSE (dd ("ddTapValue" + juce::String (j))->isVisible()) << j;

    setFunction (4, 3, { 4, 0, 0, 0, 1 });
    EXPECT_EQ (itemNames (dd ("ddTapFunction")), juce::StringArray ({ "Bypass", "Chan Select", "Chan Toggle", "Chan Inc / Dec" }));
    const char* captions[] = { "Effect", "Increment/Decrement", "Wrap", "Lower Limit", "Upper Limit" };
    for (int j = 0; j < 6; ++j)
    {
        auto* v = dd ("ddTapValue" + juce::String (j + 1));
        EXPECT_EQ (v->isVisible(), j < 5) << j;
        if (j < 5)
        {
            EXPECT_EQ (v->VYXEffectParam::getName(), captions[j]) << j;
        }
    }

    // Category 14 is beyond the catalogue (the simulated unit has no such
    // category, so its replies are given to the editor's handler): the lists
    // stay, the values hide.
    for (const auto& [id, value] : { std::pair<int, int> { 0, 14 }, { 108, 3 } })
    {
        ParamValue reply;
        reply.blockId = fc;
        reply.parameterId = (juce::uint16) id;
        reply.intValue = value;
        editor()->onParameterInteger (reply);
    }
    EXPECT_EQ (editor()->getFunctionRecord (true).category.getValue(), 14);
    EXPECT_EQ (dd ("ddTapFunction")->getItemCount(), 4);
    for (int j = 1; j <= 6; ++j)
        EXPECT_FALSE (dd ("ddTapValue" + juce::String (j))->isVisible()) << j;
}

TEST_F (KpFunctionsShown, ATypedValueOutsideItsRangeOrNotANumberIsNotSent)
{
    showAndSettle();
    // "Per-Preset Switch" takes 1..24 as a plain number.
    setFunction (9, 0, { 7 });
    auto* value1 = dd ("ddTapValue1");
    ASSERT_NE (value1->getEntryMode(), 0);
    for (const char* typed : { "25", "-", "0", "3.5", "" })
    {
        unit.clearRequestLog();
        value1->setEnteredText (typed, true);
        ASSERT_TRUE (tickUntilRoundsPassed (fc)) << typed;
        EXPECT_TRUE (writes (fc, 324).empty()) << typed;
        EXPECT_EQ (value1->getValueLabel()->getText(), "7") << typed;
    }
    unit.clearRequestLog();
    value1->setEnteredText ("24", true);
    ASSERT_TRUE (tickUntil ([&] { return ! writes (fc, 324).empty(); }));
    const auto w = writes (fc, 324);
    ASSERT_EQ (w.size(), 1u);
    EXPECT_EQ (w[0].valueAsFloat(), 24.0f);
}

TEST_F (KpFunctionsShown, ALateValueOfTheSameSwitchInTheLayoutBeforeLeavesTheValueAlone)
{
    for (int L : { 0, 1 })
    {
        unit.frontPanelSetParameter (fc, 12 * L, 9.0f);
        unit.frontPanelSetParameter (fc, 108 + 12 * L, 0.0f);
        unit.frontPanelSetParameter (fc, 324 + 72 * L, L == 0 ? 3.0f : 17.0f);
    }
    showAndSettle();
    ASSERT_EQ (editor()->getFunctionRecord (true).params[0].getValue(), 3);

    // Every reply slow; layout 2 chosen while layout 1's values are out.
    // Each tick leaves the unit more real time than the slow reply takes, so
    // a loaded machine does not run the requests into their time-outs.
    unit.setReplyDelay (40);
    unit.frontPanelChangePreset (2);
    ASSERT_TRUE (tickUntilHolding (fc, 324, 325));
    click (editor()->getLayoutButton (1));
    realMsPerTick = 20;
    // Until layout 2's value is in and nothing is out, however slow the
    // machine; layout 1's never shows on the way.
    int ticks = 0, shownThree = -1;
    const bool settled = tickUntil ([&] {
        const int v = editor()->getFunctionRecord (true).params[0].getValue();
        if (v == 3 && shownThree < 0)
            shownThree = ticks;
        ++ticks;
        return v == 17 && editor()->getPendingRequests().isEmpty();
    });
    unit.setReplyDelay (0);
    EXPECT_EQ (shownThree, -1) << "layout 1's value shown at tick " << shownThree;
    EXPECT_TRUE (settled);
}

TEST_F (KpFunctionsShown, EachFootswitchShowsTheRingOfItsOverrideItsPlaceholderOrItsOwnColour)
{
    const auto ring = [] (const char* colour) { return juce::String ("footswitch/led-ring") + colour + ".svg"; };
    // Category 5's default colour (block 1, 6109) is yellow.
    unit.frontPanelSetParameter (global, 6109, 3.0f);
    // 0: overridden by per-preset switch 3, colour Default, whose tap is category 5.
    unit.frontPanelSetParameter (pp, 960, 2.0f);
    unit.frontPanelSetParameter (pp, 1069 + 2, 0.0f);
    unit.frontPanelSetParameter (pp, 2, 5.0f);
    // 1: a placeholder of per-preset switch 5 (cyan); 2: of per-preset switch 6 (Default).
    unit.frontPanelSetParameter (pp, 1069 + 4, 6.0f);
    unit.frontPanelSetParameter (pp, 1069 + 5, 0.0f);
    for (int k : { 1, 2, 3, 4 })
        unit.frontPanelSetParameter (fc, k, 9.0f);
    unit.frontPanelSetParameter (fc, 324 + 6 * 1, 5.0f);
    unit.frontPanelSetParameter (fc, 324 + 6 * 2, 6.0f);
    // 3 and 4: placeholder values 0 and 25 show their own colours (orange, teal).
    unit.frontPanelSetParameter (fc, 324 + 6 * 3, 0.0f);
    unit.frontPanelSetParameter (fc, 324 + 6 * 4, 25.0f);
    unit.frontPanelSetParameter (fc, 4618 + 3, 2.0f);
    unit.frontPanelSetParameter (fc, 4618 + 4, 10.0f);
    settings->kpDevice = 12;
    showAndSettle();
    editor()->setShowCount (3);
    ASSERT_TRUE (tickUntilQuiet());
    struct Case { int sw; juce::String picture; };
    const Case cases[] = { { 0, ring ("-yellow") }, { 1, ring ("-cyan") }, { 2, ring ("") }, { 3, ring ("-orange") },
                           { 4, ring ("-teal") } };
    for (const auto& c : cases)
        EXPECT_EQ (editor()->findFootswitch (c.sw)->getRingImageName(), c.picture) << c.sw;
}

TEST_F (KpFunctionsShown, ALooperAtDefaultShowsTheColourOfItsFunction)
{
    for (int k = 0; k < 6; ++k)
    {
        unit.frontPanelSetParameter (fc, k, 8.0f);
        unit.frontPanelSetParameter (fc, 108 + k, (float) k);
    }
    settings->kpDevice = 12;
    showAndSettle();
    const char* colours[] = { "red", "green", "orange", "blue", "purple", "pink" };
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ (editor()->findFootswitch (k)->getRingImageName(), "footswitch/led-ring-" + juce::String (colours[k]) + ".svg") << k;

    // Changed at the unit while shown: each follows its new function.
    for (int k = 0; k < 6; ++k)
        unit.frontPanelSetParameter (fc, 108 + k, (float) (5 - k));
    ASSERT_TRUE (tickUntilQuiet());
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ (editor()->findFootswitch (k)->getRingImageName(), "footswitch/led-ring-" + juce::String (colours[5 - k]) + ".svg") << k;
}

TEST_F (KpFunctionsShown, TheColourButtonsWriteTheRingAndShowWhatTheUnitReadsBack)
{
    showAndSettle();
    auto* fs = editor()->findFootswitch (0);
    struct Case { int id; const char* picture; int marked; };
    const Case cases[] = { { 5, "footswitch/led-ring-blue.svg", 5 }, { 12, "footswitch/led-ring.svg", -1 },
                           { 11, "footswitch/led-ring-yellow-green.svg", 11 } };
    for (const auto& c : cases)
    {
        unit.clearRequestLog();
        click (editor()->getColourButton (c.id));
        ASSERT_TRUE (tickUntil ([&] { return editor()->getSwitchMirror (0).ring.getValue() == c.id; })) << c.id;
        const auto w = writes (fc, 4618);
        ASSERT_EQ (w.size(), 1u) << c.id;
        EXPECT_EQ (w[0].valueAsFloat(), (float) c.id);
        EXPECT_EQ (fs->getRingImageName(), c.picture) << c.id;
        EXPECT_EQ (editor()->getMarkedColour(), c.marked) << c.id;
        for (int id = 0; id < KpSwitchEditor::ringColourCount; ++id)
            EXPECT_EQ (editor()->getColourButton (id)->getToggleState(), id == c.id) << c.id << " " << id;
    }
    // 13 names no picture (the simulated unit keeps its colours within
    // 0..12, so the reply is given to the editor's handler): the footswitch
    // keeps the one it has.
    ParamValue reply;
    reply.blockId = fc;
    reply.parameterId = 4618;
    reply.intValue = 13;
    editor()->onParameterInteger (reply);
    EXPECT_EQ (editor()->getSwitchMirror (0).ring.getValue(), 13);
    EXPECT_EQ (fs->getRingImageName(), "footswitch/led-ring-yellow-green.svg");
    EXPECT_EQ (editor()->getMarkedColour(), -1);
}

TEST_F (KpFunctionsShown, TheOverrideAreaFollowsTheUnitsOverrideAndItsOverlayComesBackWhenItChanges)
{
    showAndSettle();
    auto* choice = editor()->getOverrideChoice();
    auto* overlay = editor()->getLabel ("labelPPOverlay");
    auto* help = editor()->getLabel ("labelOverrideHelp");
    ASSERT_NE (choice, nullptr);
    ASSERT_NE (overlay, nullptr);
    EXPECT_EQ (choice->getItemCount(), 25);
    EXPECT_EQ (choice->getItem (24)->name, "PP# 24");
    EXPECT_FALSE (overlay->isVisible());
    EXPECT_FALSE (editor()->getButton ("btnOverrideEdit")->isEnabled());
    EXPECT_TRUE (help->getText().startsWith ("Select a Per-Preset Switch # above"));

    // The unit's override: the area says so and the overlay covers the functions.
    unit.frontPanelSetParameter (pp, 960, 4.0f);
    ASSERT_TRUE (tickUntil ([&] { return overlay->isVisible(); }));
    EXPECT_EQ (choice->getShownItemValue(), 4);
    EXPECT_TRUE (editor()->getButton ("btnOverrideEdit")->isEnabled());
    EXPECT_TRUE (editor()->getButton ("btnOverrideClear")->isEnabled());
    EXPECT_EQ (help->getText(), "Don't forget to save the preset after making any changes!");
    EXPECT_TRUE (editor()->getLabel ("labelOverride")->isSelected());

    // Dismissed; a changed override brings the overlay back.
    unit.clearRequestLog();
    click (editor()->getButton ("btnPPOverlayDismiss"));
    EXPECT_FALSE (overlay->isVisible());
    // Two rounds of the per-preset block, each of which could show it again.
    ASSERT_TRUE (tickUntilRoundsPassed (pp));
    EXPECT_FALSE (overlay->isVisible());
    unit.frontPanelSetParameter (pp, 960, 7.0f);
    ASSERT_TRUE (tickUntil ([&] { return overlay->isVisible(); }));
    EXPECT_EQ (editor()->getFootswitch (0)->getLabel ("labelOverride")->getText(), "Override: PP# 8");

    // "None" goes as -1; once read back the buttons are off and the overlay gone.
    unit.clearRequestLog();
    choice->setSelectedIndex (0, true);
    ASSERT_TRUE (tickUntil ([&] { return ! overlay->isVisible(); }));
    const auto w = writes (pp, 960);
    ASSERT_EQ (w.size(), 1u);
    EXPECT_EQ (w[0].valueAsFloat(), -1.0f);
    EXPECT_FALSE (editor()->getButton ("btnOverrideEdit")->isEnabled());
    EXPECT_FALSE (editor()->getButton ("btnOverrideClear")->isEnabled());
    EXPECT_EQ (choice->getShownItemValue(), -1);

    // Reset writes -1 too.
    unit.frontPanelSetParameter (pp, 960, 2.0f);
    ASSERT_TRUE (tickUntil ([&] { return overlay->isVisible(); }));
    unit.clearRequestLog();
    click (editor()->getButton ("btnOverrideClear"));
    ASSERT_TRUE (tickUntil ([&] { return ! overlay->isVisible(); }));
    ASSERT_EQ (writes (pp, 960).size(), 1u);
}

TEST_F (KpFunctionsShown, AnOverrideNotYetReadCountsAsNone)
{
    unit.frontPanelSetParameter (pp, 960, 3.0f);
    unit.frontPanelSetParameter (pp, 1069 + 3, 1.0f);
    unit.frontPanelSetParameter (fc, 4618, 4.0f);
    unit.aimFaultsAt (0x01, 27);
    unit.aimFaultsAtParameter (pp, 960);
    unit.dropNextReplies (1000);
    connectAndShow();
    // The override asked and its answer lost: the editor has not read it.
    ASSERT_TRUE (tickUntil ([&] { return count (editorRequests (false), 27, pp, 960) >= 1; }));
    auto* fs = editor()->findFootswitch (0);
    ASSERT_TRUE (tickUntil ([&] { return fs->getRingImageName() == "footswitch/led-ring-green.svg"; }));
    EXPECT_EQ (fs->getLabel ("labelOverride")->getText(), "");
    EXPECT_FALSE (editor()->getLabel ("labelPPOverlay")->isVisible());
    EXPECT_FALSE (editor()->getButton ("btnOverrideClear")->isEnabled());
    EXPECT_EQ (editor()->getOverrideChoice()->getShownItemValue(), -1);

    unit.clearFaults();
    ASSERT_TRUE (tickUntil ([&] { return fs->getLabel ("labelOverride")->getText() == "Override: PP# 4"; }));
    ASSERT_TRUE (tickUntil ([&] { return fs->getRingImageName() == "footswitch/led-ring-red.svg"; }));
    EXPECT_TRUE (editor()->getLabel ("labelPPOverlay")->isVisible());
}

TEST_F (KpFunctionsShown, TheEditButtonsOpenThePerPresetEditorOnTheirSwitch)
{
    showAndSettle();
    auto* pp5 = dynamic_cast<PPSwitchEditor*> (window->getMainContent()->getPanel (MainContentComponent::Slot::perPresetSwitchEditor));
    ASSERT_NE (pp5, nullptr);
    ASSERT_FALSE (pp5->isVisible());
    pp5->selectPage (0);

    unit.frontPanelSetParameter (pp, 960, 5.0f);
    ASSERT_TRUE (tickUntil ([&] { return editor()->getButton ("btnOverrideEdit")->isEnabled(); }));
    click (editor()->getButton ("btnOverrideEdit"));
    ASSERT_TRUE (settleUntil ([&] { return pp5->isVisible() && pp5->getPage() == 1 && pp5->getSelectedSwitch() == 5 && ! editor()->isVisible(); }));
    EXPECT_TRUE (pp5->isVisible());
    EXPECT_EQ (pp5->getPage(), 1);
    EXPECT_EQ (pp5->getSelectedSwitch(), 5);
    EXPECT_FALSE (editor()->isVisible());

    unit.frontPanelSetParameter (pp, 960, -1.0f);
    struct Case { int value; int page, selected; bool shown; };
    // A placeholder naming no per-preset switch (25) opens the page on the switch shown before.
    const Case cases[] = { { 5, 1, 4, true }, { 0, 0, 4, false }, { 25, 1, 4, true } };
    for (const auto& c : cases)
    {
        if (pp5->isVisible())
        {
            ASSERT_TRUE (target->invoke (CMD_KP_PER_PRESET));
        }
        pp5->selectPage (0);
        ASSERT_TRUE (target->invoke (CMD_KP_EDIT));
        ASSERT_TRUE (editor()->isVisible());
        setFunction (9, 0, { c.value });
        auto* edit = editor()->getButton ("btnTapPPEdit");
        ASSERT_TRUE (edit->isVisible());
        click (edit);
        EXPECT_TRUE (settleUntil ([&] { return pp5->isVisible() == c.shown && pp5->getPage() == c.page && pp5->getSelectedSwitch() == c.selected; }))
            << c.value;
        EXPECT_EQ (pp5->isVisible(), c.shown) << c.value;
        EXPECT_EQ (pp5->getPage(), c.page) << c.value;
        EXPECT_EQ (pp5->getSelectedSwitch(), c.selected) << c.value;
        if (editor()->isVisible())
            editor()->hideEditor();
    }
}
