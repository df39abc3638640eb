// The per-preset switch editor as start-up installs it in the main window,
// against the simulated unit on a pty on a manual clock: command 2513
// through the command target, the tick's poll, the unit's replies and its
// request log. Alerts and the switch menu's choice are answered by the
// test; everything else is the program's own path.

#include "FootControllerWindowSim.h"

#include "app/PPSwitchEditorPanels.h"
#include "app/MainContentComponent.h"
#include "app/preferences/ToolPanel.h"
#include "controls/QvDropDownCtrl.h"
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
// Drives the real main window with the per-preset switch editor in it. Tests act through commands,
// presses and clicks, let ticks run, then compare the editor's state with the simulated unit's
// parameters and request log. An ASSERT inside one of these helpers returns from that helper
// alone, so the calling test still runs on after such a failure.
struct PPEditorSim : windowtest::FootControllerWindowSim
{
    void customise (MainPanelServices& services) override
    {
        installJobHandover();
        // The switch menu's answer is the test's, as a user's choice would be.
        services.ppSwitchEditor.showMenu = [this] (const juce::PopupMenu& menu, juce::Component& at) {
            shownMenus.push_back (menuItems (menu));
            menuAt = &at;
            return menuAnswer;
        };
    }

    PPSwitchEditorToolPanel* editor() const
    {
        // Gives null when the slot holds no panel or one of another type. connectAndShow asserts
        // against that before anything uses the result.
        return dynamic_cast<PPSwitchEditorToolPanel*> (
            window->getMainContent()->getPanel (MainContentComponent::Slot::perPresetSwitchEditor));
    }

    /** Connects, then 2513 through the command target. */
    void connectAndShow()
    {
        ASSERT_TRUE (connectAndInitialise());
        ASSERT_NE (editor(), nullptr);
        // Clears what connecting put in the log, so the counts that follow start with the editor's
        // own show.
        unit.clearRequestLog();
        // The command toggles: invoked while the editor is visible, it hides it. Tests that want a
        // second show therefore invoke it twice.
        ASSERT_TRUE (target->invoke (CMD_KP_PER_PRESET));
        ASSERT_TRUE (editor()->isVisible());
    }

    struct MenuItem { int id; juce::String text; bool enabled; };
    static std::vector<MenuItem> menuItems (const juce::PopupMenu& menu)
    {
        std::vector<MenuItem> out;
        // The iterator stays on the top level of the menu and does not descend into submenus.
        // Separators are dropped because they carry no choice.
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (! it.getItem().isSeparator)
                out.push_back ({ it.getItem().itemID, it.getItem().text, it.getItem().isEnabled });
        return out;
    }
    static bool enabledIn (const std::vector<MenuItem>& items, int id)
    {
        for (const auto& i : items)
            if (i.id == id)
                return i.enabled;
        // An id the menu does not hold reads the same as a disabled one.
        return false;
    }

    VYXPaintedButton* button (const juce::String& name) const { return editor()->getButton (name); }

    /** A label pressed, as its click events report it. */
    void press (VYXLabelComponent* label)
    {
        ASSERT_NE (label, nullptr);
        label->broadcastChange (VYXLabelComponent::pressCode, true, 0);
        // Handlers have run by the time this returns, which is why tests can check the page
        // directly after a press.
        ASSERT_TRUE (deliverPosted());
    }

    /** Ticks until the queue drains and the editor's rounds are quiet. */
    void settleAll() { ASSERT_TRUE (tickUntilQuiet()); }

    /** The requests of commands 26 and 27 to blocks 199 and 200. */
    static int reads (const std::vector<sim::SimRequestLogEntry>& log)
    {
        // Both block and command are checked because a round mixes them: names and two items per
        // row use 26 on fc, the overrides use 27 on pp. Works on the unit's log as well as on
        // requests still held.
        return countOf (log, [] (auto& e) { return (e.command == 26 || e.command == 27) && (e.block == fc || e.block == pp); });
    }

    /** Holds 40 requests of another panel in the queue (the unit answers slowly). */
    void fillQueue (QvComponentComm& other)
    {
        // The slow replies keep the 40 requests from draining while a test looks at the queue. The
        // caller has to undo both afterwards, with cancelAll on the other panel and a reply delay
        // of 0.
        unit.setReplyDelay (100);
        for (int i = 0; i < 40; ++i)
            other.requestParameterValue (ID_CONTROL, 1);
    }

    /** Block-200 refreshes (command 86, 16301) in the unit's log. */
    int refreshes() const
    {
        int n = 0;
        // The whole && chain is the condition of the ?:, so each entry adds 1 or 0. Parameter and
        // block are both compared, since command 86 alone would not identify the refresh.
        for (const auto& e : unit.getRequestLog())
            n += e.isCommand && e.command == 86 && e.block == (juce::uint32) pp && e.parameter == 16301 ? 1 : 0;
        return n;
    }

    // One entry per menu opened, in order and kept for the whole test, so back() is the latest
    // menu.
    std::vector<std::vector<MenuItem>> shownMenus;
    juce::Component* menuAt = nullptr;
    int menuAnswer = 0;
};
} // namespace

//==============================================================================
TEST_F (PPEditorSim, TheFirstShowIsSwitchOneOfTheDefinitionsAndTheOverridesPageAsksEverythingOnceTheQueueAllows)
{
    connectAndShow();
    // Waits for the complete state in one condition; the checks below repeat its parts one at a
    // time, so that a failure names the part that is missing. The null test comes before the
    // toggle state because the footswitch may not exist yet.
    EXPECT_TRUE (settleUntil ([&] {
        return editor()->getPage() == 1 && editor()->getSelectedSwitch() == 0 && editor()->getFootswitch (0) != nullptr
               && editor()->getFootswitch (0)->getToggleState() && editor()->getPageButton (1)->isSelected();
    }));
    EXPECT_EQ (editor()->getPage(), 1);
    EXPECT_EQ (editor()->getSelectedSwitch(), 0);
    ASSERT_NE (editor()->getFootswitch (0), nullptr);
    EXPECT_TRUE (editor()->getFootswitch (0)->getToggleState());
    EXPECT_TRUE (editor()->getPageButton (1)->isSelected());
    EXPECT_FALSE (editor()->getPageParent (0)->isVisible());
    settleAll();

    // Page 0 while another panel holds twenty transactions: nothing is asked.
    unit.clearRequestLog();
    // Shares the midi queue with the editor, so its requests count towards the length that holds
    // the editor's round back.
    QvComponentComm other ({ &midi, &effects, nullptr, manager.get() });
    fillQueue (other);
    press (editor()->getPageButton (0));
    ASSERT_EQ (editor()->getPage(), 0);
    EXPECT_TRUE (editor()->getPageParent (0)->isVisible());
    EXPECT_FALSE (editor()->getPageParent (1)->isVisible());
    // Gives the editor the time in which it would normally start a round; without it, finding no
    // reads would prove nothing.
    tickPastRoundPeriod();
    ASSERT_GE (midi.getQueueLength(), 20);
    // Neither in the unit's log nor waiting on the editor's side: the round has not been started
    // at all, and the page-changed flag below still records that it is owed.
    EXPECT_EQ (reads (editorRequests (false)), 0);
    EXPECT_EQ (reads (heldRequests (*editor())), 0);
    EXPECT_TRUE (editor()->isPageChangedSet());

    // The queue drained: one full round of 9 names and three items per row.
    other.cancelAll();
    unit.setReplyDelay (0);
    unit.clearRequestLog();
    // Stops at the first read of the round. From here the clock is left alone, so that a following
    // round cannot add to the counts.
    ASSERT_TRUE (tickUntil ([&] { return reads (editorRequests (false)) > 0; }));
    // The clock standing, no other round is asked: the round is in once
    // every request of it has ended.
    ASSERT_TRUE (settleUntil ([&] { return allEnded (*editor()); }));
    const auto round = editorRequests (false);
    // 9 layout names plus 3 items for each of 108 rows: 9 + 3 * 108 = 333. Together with the exact
    // count of 1 per address below, this rules out both repeated and additional reads.
    EXPECT_EQ (reads (round), 333);
    // Names lie 32 parameters apart, one per character: layout 1 starts at 1944 and layout 9 at
    // 1944 + 32 * 8 = 2200. Just the start address is requested.
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ (count (round, 26, fc, 1944 + 32 * n), 1) << n;
    // A row f is 12 * layout + switch, both from 0, giving 9 * 12 = 108 rows. Its three items sit
    // at f and 108 + f in fc and at 960 + f in pp.
    for (int f = 0; f < 108; ++f)
    {
        EXPECT_EQ (count (round, 26, fc, f), 1) << f;
        EXPECT_EQ (count (round, 26, fc, 108 + f), 1) << f;
        EXPECT_EQ (count (round, 27, pp, 960 + f), 1) << f;
    }
    settleAll();

    // Every row read: back on page 0 behind a full queue the page is still
    // asked whole once the queue drains (the held round keeps its reason).
    press (editor()->getPageButton (1));
    settleAll();
    unit.clearRequestLog();
    fillQueue (other);
    press (editor()->getPageButton (0));
    tickPastRoundPeriod();
    ASSERT_GE (midi.getQueueLength(), 20);
    EXPECT_EQ (reads (editorRequests (false)), 0);
    EXPECT_EQ (reads (heldRequests (*editor())), 0);
    other.cancelAll();
    unit.setReplyDelay (0);
    unit.clearRequestLog();
    settleAll();
    // The full 333 again, although every row was already known: returning to the page must not
    // shrink the round to the rows still unread, even when the queue delayed it.
    EXPECT_EQ (reads (editorRequests (false)), 333);
}

TEST_F (PPEditorSim, AnOverrideShowsItsPerPresetSwitchAndItsEditLabelOpensIt)
{
    // Row 13 is 12 * 1 + 1. The stored value counts switches from 0, so 5 is shown as PP# 6.
    unit.frontPanelSetParameter (pp, 960 + 13, 5.0f);                 // layout 2, switch 2: PP# 6
    // The spaces around the name are there to be trimmed: the header is expected as "LAYOUT 2:
    // Rhythm".
    unit.frontPanelSetKpText (fc, 1944 + 32, "  Rhythm  ");
    connectAndShow();
    settleAll();
    press (editor()->getPageButton (0));
    settleAll();

    struct Case { int f; juce::String shown; bool lit, edit; };
    // Row 0 is left untouched and stands for no override: value -1, shown as None, unlit and
    // without an edit label. Row 13 shows the opposite in every column.
    const Case cases[] = { { 0, "None", false, false }, { 13, "PP# 6", true, true } };
    for (const auto& c : cases)
    {
        auto* dd = editor()->getOverrideChoice (c.f);
        ASSERT_NE (dd, nullptr);
        EXPECT_EQ (dd->getSelectedItemText(), c.shown) << c.f;
        EXPECT_EQ (dd->getValueLabel()->isSelected(), c.lit) << c.f;
        EXPECT_EQ (editor()->getEditLabel (c.f)->isVisible(), c.edit) << c.f;
    }
    EXPECT_EQ (editor()->getOverride (0), -1);
    EXPECT_EQ (editor()->getLayoutHeader (1)->getText(), "LAYOUT 2: Rhythm");
    EXPECT_TRUE (editor()->getTypeLabel (13)->getText().contains (", ")) << editor()->getTypeLabel (13)->getText();

    press (editor()->getEditLabel (13));
    // The edit label leads to the switch named by the override's value, index 5, and not to the
    // row's own position 13.
    EXPECT_TRUE (settleUntil ([&] {
        return editor()->getPage() == 1 && editor()->getSelectedSwitch() == 5 && editor()->getFootswitch (5)->getToggleState();
    }));
    EXPECT_EQ (editor()->getPage(), 1);
    EXPECT_EQ (editor()->getSelectedSwitch(), 5);
    EXPECT_TRUE (editor()->getFootswitch (5)->getToggleState());
}

TEST_F (PPEditorSim, CopyAllNeedsEveryOverrideReadAndPasteAndClearAskFirst)
{
    // f % 25 - 1 runs through -1 to 23, that is None and all 24 per-preset switches, then starts
    // over: row 0 holds -1, row 24 holds 23, row 25 holds -1 again. Varying values let the copy be
    // checked row by row.
    for (int f = 0; f < 108; ++f)
        unit.frontPanelSetParameter (pp, 960 + f, (float) (f % 25) - 1.0f);
    connectAndShow();
    settleAll();
    press (editor()->getPageButton (0));
    // Before the rows are read: the notice, and no clipboard.
    tick();
    // A single tick after the page opens is too short for 108 rows to arrive, so this is the state
    // in which copying has to be refused.
    EXPECT_FALSE (editor()->allOverridesRead());
    EXPECT_FALSE (button ("btnPasteAll")->isEnabled());
    alerts.clear();
    click (button ("btnCopyAll"));
    ASSERT_EQ (alertsTitled ("TQ5-Edit").size(), (size_t) 1);
    EXPECT_EQ (alertsTitled ("TQ5-Edit")[0].message, "The overrides have not all been read from the unit yet.");
    // The refused copy must leave the clipboard invalid; a partly read set would otherwise become
    // pasteable over every override.
    EXPECT_FALSE (editor()->isOverridesClipboardValid());
    tick();
    EXPECT_FALSE (button ("btnPasteAll")->isEnabled());

    settleAll();
    ASSERT_TRUE (editor()->allOverridesRead());
    click (button ("btnCopyAll"));
    tick();
    EXPECT_TRUE (editor()->isOverridesClipboardValid());
    EXPECT_TRUE (button ("btnPasteAll")->isEnabled());
    for (int f = 0; f < 108; ++f)
        ASSERT_EQ (editor()->getOverridesClipboard()[(size_t) f], f % 25 - 1) << f;

    // Cancel sends nothing; OK the 108 copied values.
    for (int f = 0; f < 108; ++f)
        unit.frontPanelSetParameter (pp, 960 + f, 23.0f);
    struct Case { const char* button; int answer; const char* question; int sets; };
    // Answer 0 is OK and 1 is Cancel. The order matters: the cancelled clear comes after the
    // accepted paste, so the values checked below show both that the paste arrived and that the
    // cancelled clear changed nothing.
    const Case cases[] = { { "btnPasteAll", 1, "Are you sure you want to overwrite all the overrides?", 0 },
                           { "btnPasteAll", 0, "Are you sure you want to overwrite all the overrides?", 108 },
                           { "btnClearAll", 1, "Are you sure you want to clear all the overrides?", 0 } };
    for (const auto& c : cases)
    {
        unit.clearRequestLog();
        alerts.clear();
        alerts.queueAnswer (c.answer);
        click (button (c.button));
        settleAll();
        const auto asked = alertsTitled ("TQ5-Edit");
        ASSERT_EQ (asked.size(), (size_t) 1) << c.button << c.answer;
        EXPECT_EQ (asked[0].message, c.question);
        // Command 9 carries the writes: 108 for an accepted paste, one per override, and none
        // after Cancel.
        EXPECT_EQ (countOf (editorRequests (false), [] (auto& e) { return e.command == 9 && e.block == pp; }), c.sets)
            << c.button << c.answer;
    }
    for (int f = 0; f < 108; ++f)
        ASSERT_EQ ((int) unit.getParameter (pp, 960 + f), f % 25 - 1) << f;

    unit.clearRequestLog();
    alerts.clear();
    alerts.queueAnswer (0);
    click (button ("btnClearAll"));
    settleAll();
    const auto log = editorRequests (false);
    // 0xBF800000 is the float -1.0 as its 32 bits, the value for no override. The range 960 to
    // 1067 covers the 108 rows exactly.
    EXPECT_EQ (countOf (log, [] (auto& e) { return e.command == 9 && e.block == pp && e.parameter >= 960 && e.parameter < 1068 && e.value == 0xBF800000u; }), 108);
    for (int f = 0; f < 108; ++f)
        ASSERT_EQ ((int) unit.getParameter (pp, 960 + f), -1) << f;
    // The clipboard stays for the editor's life.
    ASSERT_TRUE (target->invoke (CMD_KP_PER_PRESET));
    ASSERT_TRUE (target->invoke (CMD_KP_PER_PRESET));
    tick();
    EXPECT_TRUE (button ("btnPasteAll")->isEnabled());
}

TEST_F (PPEditorSim, APresetChangeAtTheUnitReadsBlock200AgainAndTheProgramsChangeCancelsTheRequests)
{
    // Each preset is saved with its own number as the first override, so the text tells which one
    // the editor has read: 3 shows as PP# 4, 4 as PP# 5.
    for (int preset : { 3, 4 })
    {
        unit.frontPanelChangePreset (preset);
        unit.frontPanelSetParameter (pp, 960, (float) preset);
        unit.frontPanelSavePreset (preset);
    }
    // The loop ends on preset 4, so the unit is put back to 3 before the editor connects.
    unit.frontPanelChangePreset (3);
    connectAndShow();
    // Each show asks for block 200 again.
    EXPECT_TRUE (tickUntil ([&] { return refreshes() > 0; }));
    EXPECT_EQ (refreshes(), 1);
    press (editor()->getPageButton (0));
    settleAll();
    EXPECT_EQ (editor()->getOverrideChoice (0)->getSelectedItemText(), "PP# 4");

    unit.clearRequestLog();
    changePresetAtUnit (4);
    settleAll();
    // Exactly one refresh for one preset change; the log was cleared just before it.
    EXPECT_EQ (refreshes(), 1);
    EXPECT_EQ (editor()->getOverrideChoice (0)->getSelectedItemText(), "PP# 5");

    // Hidden and shown again: the refresh is asked again.
    ASSERT_TRUE (target->invoke (CMD_KP_PER_PRESET));
    EXPECT_FALSE (editor()->isVisible());
    unit.clearRequestLog();
    ASSERT_TRUE (target->invoke (CMD_KP_PER_PRESET));
    settleAll();
    EXPECT_EQ (refreshes(), 1);

    // "Change Preset" from the program: what was asked of the old preset goes.
    unit.setReplyDelay (200);
    press (editor()->getPageButton (1));
    // The page's reads out at the slow unit.
    ASSERT_TRUE (tickUntil ([&] { return ! allEnded (*editor()); }));
    // Taken before the change, so the state of these same requests can be followed after the
    // editor has moved on.
    const auto outstanding = editor()->getPendingRequests();
    ASSERT_FALSE (outstanding.isEmpty());
    ASSERT_TRUE (manager->queueChangePreset (3, false));
    // Waits until none is pending any more, whether answered or cancelled. That is why the count
    // below asks for more than 0 and not for all of them.
    ASSERT_TRUE (tickUntil ([&] {
        for (const auto& r : outstanding)
            if (r->getState() == SYSEX_PENDING)
                return false;
        return true;
    }));
    int cancelled = 0;
    for (const auto& r : outstanding)
        cancelled += r->getState() == SYSEX_CANCELLED ? 1 : 0;
    EXPECT_GT (cancelled, 0);
    unit.setReplyDelay (0);
    settleAll();
}

//==============================================================================
namespace
{
// Starts with the definitions page shown and quiet. Tests prepare the unit first, then call
// showAndSettle, and from there count only what their own actions cause.
struct PPDefinitionsShown : PPEditorSim
{
    void showAndSettle()
    {
        connectAndShow();
        ASSERT_TRUE (deliverPosted());
        settleAll();
        unit.clearRequestLog();
    }

    QvDropDownCtrl* dd (const juce::String& name) const { return editor()->getFunctionDropDown (name); }

    /** A footswitch clicked, as a user would. */
    void choose (int p)
    {
        // triggerClick only posts the click, so the selection changes once posted messages are
        // delivered.
        editor()->getFootswitch (p)->triggerClick();
        ASSERT_TRUE (deliverPosted());
        ASSERT_EQ (editor()->getSelectedSwitch(), p);
    }

    /** Per-preset switch p's tap function set at the unit. */
    void setTap (int p, int category, int function, const std::vector<int>& values = {})
    {
        // Block layout by switch index p: category at p, function at 24 + p, values at 72 + 6 * p.
        // For p = 6 these are 6, 30 and 108. More than six values would run into the next
        // switch's.
        unit.frontPanelSetParameter (pp, p, (float) category);
        unit.frontPanelSetParameter (pp, 24 + p, (float) function);
        for (size_t j = 0; j < values.size(); ++j)
            unit.frontPanelSetParameter (pp, 72 + 6 * p + (int) j, (float) values[j]);
    }

    /** Right click on footswitch p: the press reaches the switch and the editor. */
    void rightClick (int p)
    {
        auto* fs = editor()->getFootswitch (p);
        const auto e = valuewidgettest::pointer (*fs, { 10.0f, 10.0f }, 1, juce::ModifierKeys::rightButtonModifier);
        // Handlers called directly bypass JUCE's own dispatch, so the editor is handed the press
        // explicitly, after the switch and before the release.
        static_cast<juce::Component*> (fs)->mouseDown (e);
        editor()->mouseDown (e);
        static_cast<juce::Component*> (fs)->mouseUp (e);
        ASSERT_TRUE (deliverPosted());
    }

    /** A menu choice of footswitch p, ticked until the operation it queued has ended. */
    void menuChoice (int p, int id)
    {
        // Set before the click, because the menu is answered while it is handled, and put back to
        // 0 so a later right click chooses nothing.
        menuAnswer = id;
        rightClick (p);
        menuAnswer = 0;
        // The queue has to empty before the rounds are judged quiet, otherwise a paste or reset
        // could still be under way when the caller reads the unit.
        ASSERT_TRUE (tickUntil ([&] { return manager->getQueueLength() == 0; }));
        settleAll();
    }
};
} // namespace

TEST_F (PPDefinitionsShown, SwitchSevenBindsItsIdsAndRingsTakeTheirCategorysColourWhileDefaultStaysSelected)
{
    setTap (0, 8, 3);
    setTap (1, 0, 0);
    setTap (6, 3, 1);
    unit.frontPanelSetParameter (pp, 1069 + 2, 4.0f);
    showAndSettle();

    choose (6);
    settleAll();
    // What the unit holds for switch 7, shown in its chain.
    EXPECT_TRUE (editor()->isFunctionRead (true));
    EXPECT_EQ (dd ("ddTapCategory")->getShownItemValue(), 3);
    EXPECT_EQ (dd ("ddTapFunction")->getShownItemValue(), 1);
    EXPECT_EQ (dd ("ddTapCategory")->getSelectedItemText(), "Scene");
    struct Binding { const char* name; int id; };
    // Index 6 in each range: display 48 + 6 = 54, tap custom text 432 + 11 * 6 = 498. Hold
    // category and values repeat the tap layout 216 higher, so hold value 3 is 216 + 72 + 36 + 2 =
    // 326. Hold custom text lies 24 * 11 = 264 above the tap's, at 762.
    for (const auto& b : { Binding { "ddTapCategory", 6 }, Binding { "ddTapFunction", 30 }, Binding { "ddTapValue1", 108 },
                           Binding { "ddTapDisplay", 54 }, Binding { "ddTapCustom", 498 }, Binding { "ddHoldCategory", 222 },
                           Binding { "ddHoldValue3", 326 }, Binding { "ddHoldCustom", 762 } })
    {
        ASSERT_NE (dd (b.name), nullptr) << b.name;
        EXPECT_EQ ((int) dd (b.name)->getBlockId(), pp) << b.name;
        EXPECT_EQ ((int) dd (b.name)->getParameterId(), b.id) << b.name;
    }

    // Default (0) takes the category's colour: the looper's third function
    // blue, no category off; an own colour its ring.
    struct Ring { int p; const char* image; };
    for (const auto& r : { Ring { 0, "footswitch/led-ring-blue.svg" }, Ring { 1, "footswitch/led-ring.svg" },
                           Ring { 2, "footswitch/led-ring-green.svg" } })
        EXPECT_EQ (editor()->getFootswitch (r.p)->getRingImageName(), r.image) << r.p;
    choose (0);
    settleAll();
    // Default is a choice of its own: its button stays on although the ring is drawn in the
    // category's blue, and no colour counts as marked.
    EXPECT_TRUE (editor()->getColourButton (0)->getToggleState());
    EXPECT_EQ (editor()->getMarkedColour(), -1);
    choose (2);
    settleAll();
    EXPECT_FALSE (editor()->getColourButton (0)->getToggleState());
    EXPECT_TRUE (editor()->getColourButton (4)->getToggleState());
    EXPECT_EQ (editor()->getMarkedColour(), 4);

    // A colour button writes the selected switch's ring.
    unit.clearRequestLog();
    editor()->getColourButton (7)->triggerClick();
    settleAll();
    // Switch 3 is still selected, so the write goes to 1069 + 2 = 1071, and exactly once.
    ASSERT_EQ (writes (pp, 1069 + 2).size(), 1u);
    EXPECT_EQ (unit.getParameter (pp, 1069 + 2), 7.0f);
    EXPECT_EQ (editor()->getFootswitch (2)->getRingImageName(), "footswitch/led-ring-purple.svg");
}

TEST_F (PPDefinitionsShown, ALooperCategoryFirstReadAsksItsFunctionNamesOnce)
{
    showAndSettle();
    // No function names are requested for switch 10 while its category is not the looper. The log
    // is not cleared afterwards, so the 1 below counts from the show onwards.
    EXPECT_EQ (count (editorRequests (false), 28, pp, 24 + 9), 0);
    setTap (9, 8, 1);
    settleAll();
    EXPECT_EQ (count (editorRequests (false), 28, pp, 24 + 9), 1);
    EXPECT_FALSE (editor()->isStringsWanted (9));
    EXPECT_EQ (editor()->getFootswitch (9)->getTapLabel()->getText(), "TAP: Looper, Play/Stop");
}

TEST_F (PPDefinitionsShown, TheSwitchMenuCopiesPastesAndResetsThroughTheUnit)
{
    for (int p = 0; p < 24; ++p)
    {
        // Categories run from 1 to 7 and never 0, so a reset switch, which reads 0, stands out
        // from each of the others.
        setTap (p, 1 + p % 7, 0);
        unit.frontPanelSetParameter (pp, 1069 + p, (float) (p % 12));
    }
    // Saved and loaded again, so preset 3 itself holds the 24 switches before the editor reads
    // them.
    unit.frontPanelSavePreset (3);
    unit.frontPanelChangePreset (3);
    showAndSettle();

    // A right click selects footswitch 5 and opens the menu; Reset Switch asks.
    alerts.clear();
    alerts.queueAnswer (0);
    menuChoice (4, 3);
    EXPECT_EQ (editor()->getSelectedSwitch(), 4);
    ASSERT_EQ (shownMenus.size(), 1u);
    EXPECT_EQ (menuAt, editor()->getFootswitch (4));
    ASSERT_EQ (alertsTitled ("TQ5-Edit").size(), 1u);
    EXPECT_EQ (alertsTitled ("TQ5-Edit")[0].message, "Are you sure you want to reset the tap and hold in the current switch?");
    EXPECT_EQ (unit.getParameter (pp, 4), 0.0f);
    // The neighbour, index 3, keeps 1 + 3 % 7 = 4: the reset touches the selected switch alone.
    EXPECT_EQ (unit.getParameter (pp, 3), 4.0f);
    for (int id : { 1, 2, 3, 4, 5, 6 })
        EXPECT_EQ (enabledIn (shownMenus[0], id), id != 2 && id != 5) << id;

    // After Copy All Switches: Paste All on, Paste Switch off; after Copy Switch the reverse.
    menuChoice (0, 4);
    EXPECT_EQ (editor()->getSwitchClipboard().size(), 24);
    // Answer 0 opens the menu just to record which items are enabled.
    menuChoice (0, 0);
    EXPECT_FALSE (enabledIn (shownMenus.back(), 2));
    EXPECT_TRUE (enabledIn (shownMenus.back(), 5));
    menuChoice (1, 1);
    EXPECT_EQ (editor()->getSwitchClipboard().size(), 1);
    menuChoice (1, 0);
    EXPECT_TRUE (enabledIn (shownMenus.back(), 2));
    EXPECT_FALSE (enabledIn (shownMenus.back(), 5));

    // Copy All in preset 3, Paste All in preset 9: the 24 functions and rings equal.
    menuChoice (0, 4);
    std::vector<float> categories, functions, rings;
    for (int p = 0; p < 24; ++p)
    {
        categories.push_back (unit.getParameter (pp, p));
        functions.push_back (unit.getParameter (pp, 24 + p));
        rings.push_back (unit.getParameter (pp, 1069 + p));
    }
    changePresetAtUnit (9);
    settleAll();
    // Preset 9 does not have the copied category 4 here, so the equality after the paste cannot
    // come from values that were already present.
    EXPECT_EQ (unit.getParameter (pp, 3), 0.0f);
    menuChoice (0, 5);
    for (int p = 0; p < 24; ++p)
    {
        EXPECT_EQ (unit.getParameter (pp, p), categories[(size_t) p]) << p;
        EXPECT_EQ (unit.getParameter (pp, 24 + p), functions[(size_t) p]) << p;
        EXPECT_EQ (unit.getParameter (pp, 1069 + p), rings[(size_t) p]) << p;
    }
    settleAll();
    EXPECT_EQ (editor()->getFootswitch (3)->getTapLabel()->getText(), "TAP: Effect, Bypass");
}

TEST_F (PPDefinitionsShown, ALateReplyOfTheSwitchLeftNeverShowsAndItsFunctionIsNotCopied)
{
    setTap (0, 3, 1);
    setTap (1, 6, 0);
    showAndSettle();
    ASSERT_EQ (editor()->getFunctionRecord (true).category.getValue(), 3);

    // Switch 1's items asked again, then switch 2 chosen while they are out.
    unit.answerLate (60, 600);
    choose (0);
    tick();
    choose (1);
    // Straight after the change of switch, copying must not be enabled on the strength of the
    // previous switch's record.
    EXPECT_FALSE (editor()->getButton ("btnTapCopy")->isEnabled() && editor()->isFunctionRead (true));
    for (int i = 0; i < 200; ++i)
    {
        tick();
        // 3 is the category of the switch just left. It must not appear in the record or in the
        // drop-down on any tick, whenever its late reply arrives.
        ASSERT_NE (editor()->getFunctionRecord (true).category.getValue(), 3) << i;
        ASSERT_NE (dd ("ddTapCategory")->getShownItemValue(), 3) << i;
        if (! editor()->isFunctionRead (true))
        {
            ASSERT_FALSE (editor()->getButton ("btnTapCopy")->isEnabled()) << i;
            // Calls the copy directly, past the disabled button: the function itself also has to
            // refuse while the record is incomplete.
            editor()->copyFunction (true);
            ASSERT_FALSE (editor()->isFunctionClipboardValid()) << i;
        }
    }
    unit.clearFaults();
    // What timed out is asked again once its 3,000 ms have passed.
    ASSERT_TRUE (tickUntil ([&] { return editor()->isFunctionRead (true); }));
    settleAll();
    const auto& rec = editor()->getFunctionRecord (true);
    // The streamed flags show on failure which item of the record is still unread.
    ASSERT_TRUE (editor()->isFunctionRead (true)) << rec.category.isRead() << rec.function.isRead() << rec.display.isRead()
                                                  << rec.custom.isRead() << rec.params[0].isRead();
    EXPECT_EQ (editor()->getFunctionRecord (true).category.getValue(), 6);
    EXPECT_TRUE (editor()->getButton ("btnTapCopy")->isEnabled());

    // Copy and paste onto switch 3: switch 2's function.
    editor()->getButton ("btnTapCopy")->triggerClick();
    ASSERT_TRUE (settleUntil ([&] { return editor()->isFunctionClipboardValid(); }));
    choose (2);
    settleAll();
    editor()->getButton ("btnTapPaste")->triggerClick();
    settleAll();
    EXPECT_EQ (unit.getParameter (pp, 2), 6.0f);
    EXPECT_EQ (unit.getParameter (pp, 24 + 2), 0.0f);
}

TEST_F (PPDefinitionsShown, APastedShortCustomTextIsElevenCodePointsAndOnlyCustomEnablesTheField)
{
    setTap (0, 5, 1);
    // Display 1 is the custom setting, which enables the text field. Switch 2 keeps another
    // setting, so its field is disabled and shows two spaces.
    unit.frontPanelSetParameter (pp, 48, 1.0f);
    unit.frontPanelSetKpText (pp, 432, "Ldr");
    setTap (1, 5, 2);
    showAndSettle();
    auto* custom = dd ("ddTapCustom");
    ASSERT_NE (custom, nullptr);
    EXPECT_TRUE (custom->isEnabled());
    editor()->getButton ("btnTapCopy")->triggerClick();
    ASSERT_TRUE (settleUntil ([&] { return editor()->isFunctionClipboardValid(); }));

    choose (1);
    settleAll();
    EXPECT_FALSE (custom->isEnabled());
    EXPECT_EQ (custom->getValueLabel()->getText(), "  ");

    // An empty clipboard's message comes only before a copy; here the paste goes.
    unit.clearRequestLog();
    alerts.clear();
    editor()->getButton ("btnTapPaste")->triggerClick();
    settleAll();
    EXPECT_TRUE (alertsTitled ("TQ5-Edit").empty());
    const juce::String text ("Ldr");
    for (int i = 0; i < 11; ++i)
    {
        // Switch 2's text starts at 432 + 11 = 443. All eleven positions are written once: the
        // three letters, then eight zeros, so nothing of a longer earlier text would remain.
        const auto w = writes (pp, 432 + 11 + i);
        ASSERT_EQ (w.size(), 1u) << i;
        EXPECT_EQ (w[0].valueAsFloat(), i < 3 ? (float) (int) text[i] : 0.0f) << i;
    }
    // The display setting travels with the paste, and that is what enables the field.
    EXPECT_EQ (unit.getParameter (pp, 48 + 1), 1.0f);
    EXPECT_TRUE (custom->isEnabled());
}

TEST_F (PPDefinitionsShown, ChannelChoicesOfATwoChannelBlockAndTheFunctionResetAskFirst)
{
    // Block value 32 is a two-channel block.
    setTap (0, 4, 3, { 32, 0, 0, 0, 1 });
    showAndSettle();
    EXPECT_EQ (itemNames (dd ("ddTapValue4")), juce::StringArray ({ "A", "B" }));
    EXPECT_EQ (itemNames (dd ("ddTapValue5")), juce::StringArray ({ "B" }));

    struct Case { int answer; int resets; };
    // Cancel runs first, while the function is still in place; OK then sends a single command 15
    // to the switch's category.
    for (const auto& c : { Case { 1, 0 }, Case { 0, 1 } })
    {
        unit.clearRequestLog();
        alerts.clear();
        alerts.queueAnswer (c.answer);
        editor()->getButton ("btnTapClear")->triggerClick();
        settleAll();
        ASSERT_EQ (alertsTitled ("TQ5-Edit").size(), 1u);
        EXPECT_EQ (alertsTitled ("TQ5-Edit")[0].message, "Reset tap function for switch 1?");
        EXPECT_EQ (countOf (writes (pp, 0), [] (auto& e) { return e.command == 15; }), c.resets);
    }
    EXPECT_EQ (unit.getParameter (pp, 0), 0.0f);
}
