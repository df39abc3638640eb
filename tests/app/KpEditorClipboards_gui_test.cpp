// The layout editor's menus, clipboards and layout files as start-up installs
// the editor in the main window, against the simulated unit on a pty: the
// job handover wired as the application wires it, the menus answered through
// the editor's menu seam, alerts and file choosers answered by the test.

#include "FootControllerWindowSim.h"

#include "app/KpSwitchEditorPanels.h"
#include "app/MainContentComponent.h"
#include "device/link/messages/DeviceModels.h"
#include "model/footcontroller/KpLayoutFile.h"
#include "model/vocabulary/CommandId.h"
#include "platform/FileChooserService.h"
#include "widgets/VYXPaintedButton.h"

#include <deque>
#include <functional>

namespace
{
/** One menu as the editor showed it. */
struct ShownMenu
{
    // The three lists run in step, one entry per menu line with separators included, so an index
    // found in texts also holds for enabled and ticked.
    juce::StringArray texts;            // "---" for a separator
    std::vector<bool> enabled, ticked;

    // The text must be one the menu holds: indexOf gives -1 for any other, and that cast to size_t
    // lies far outside the vector.
    bool isEnabled (const juce::String& text) const { return enabled[(size_t) texts.indexOf (text)]; }
};

// Fixture of the tests here. It puts a scripted answer behind each dialog the editor opens: menus
// take theirs from answers, file choosers from chooser, alert boxes from alerts. Answers must be
// queued before the action that opens the dialog. Most actions only start work at the unit, so a
// test then ticks, usually through finishOperations(), before it looks at the unit's values.
struct KpClipboardSim : windowtest::FootControllerWindowSim
{
    void SetUp() override
    {
        FootControllerWindowSim::SetUp();
        // A fatal assertion in the base's SetUp returns from that function alone. Without this
        // check the lines below would go on with a fixture that is only half set up.
        if (HasFatalFailure())
            return;
        // Both remembered folders start in the temporary folder, so suggested export names can be
        // compared with paths in it.
        settings->mruDirectory = files.folder.getFullPathName();
        settings->mruDirImport = files.folder.getFullPathName();
    }

    // Replaces the editor's clock and menu display. The menu seam copies the lines it is given
    // into menus and returns the next queued answer at once, so no popup opens and the editor's
    // show call runs through to the chosen action.
    void customise (MainPanelServices& services) override
    {
        installJobHandover();
        // A fixed clock makes time-stamped export names predictable: JUCE counts months from 0, so
        // month 2 is March and the stamp reads 20260314_090507.
        services.switchEditor.clock = [] { return exportInstant(); };
        services.switchEditor.showMenu = [this] (const juce::PopupMenu& menu, juce::Component&) {
            ShownMenu shown;
            // The iterator stays on the top level by default, so the items of a submenu would not
            // be recorded.
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            {
                const auto& item = it.getItem();
                shown.texts.add (item.isSeparator ? juce::String ("---") : item.text);
                shown.enabled.push_back (item.isEnabled);
                shown.ticked.push_back (item.isTicked);
            }
            menus.push_back (shown);
            // With no answer queued the menu returns 0, which is what a JUCE popup gives when it
            // is dismissed without a choice.
            int answer = 0;
            if (! answers.empty())
            {
                answer = answers.front();
                answers.pop_front();
            }
            return answer;
        };
    }

    /** The one instant the editor's clock reads: 14 March 2026, 09:05:07 local time. */
    static juce::Time exportInstant() { return juce::Time (2026, 2, 14, 9, 5, 7); }

    KpSwitchEditorToolPanel* editor() const
    {
        return dynamic_cast<KpSwitchEditorToolPanel*> (window->getMainContent()->getPanel (MainContentComponent::Slot::switchEditor));
    }

    /** Connects, shows the editor (2406) and ticks until its first reads are in. */
    void connectAndShow()
    {
        ASSERT_TRUE (connectAndInitialise());
        ASSERT_TRUE (target->invoke (CMD_KP_EDIT));
        ASSERT_TRUE (editor()->isVisible());
        ASSERT_TRUE (tickUntil ([this] { return functionsRead(); }));
    }

    // The flag picks the half of the switch, true for tap and false for hold. The override is read
    // separately, so it has its own condition.
    bool functionsRead() const
    {
        return editor()->isFunctionRead (true) && editor()->isFunctionRead (false) && editor()->isOverrideRead();
    }

    /** Clicks footswitch k and ticks until its functions and override are read. */
    void selectSwitch (int k)
    {
        auto* fs = editor()->findFootswitch (k);
        ASSERT_NE (fs, nullptr);
        // triggerClick only posts the click. The wait for getSwitch() has to come before the one
        // for the reads, or functionsRead() could still be answering for the switch selected
        // before.
        fs->triggerClick();
        ASSERT_TRUE (settleUntil ([&] { return editor()->getSwitch() == k; }));
        ASSERT_TRUE (tickUntil ([this] { return functionsRead(); }));
    }

    bool operationsIdle() const
    {
        // In the tests below kind 0 is seen with a switch reset, 1 with the copy behind an export
        // and 2 with a paste or an import. Layout and switch operations are tracked apart, so both
        // are asked.
        for (int kind = 0; kind < 3; ++kind)
            if (manager->isLayoutOperationActive (kind) || manager->isSwitchOperationActive (kind))
                return false;
        return true;
    }

    /** Ticks until no foot-controller operation is queued or running. */
    void finishOperations()
    {
        ASSERT_TRUE (tickUntil ([this] { return operationsIdle(); }));
        // Idle tells only that the manager is through. The further ticks leave room for what the
        // editor does with the result before the caller checks it.
        tick (3);
    }

    // The answer is queued first because the menu is answered inside the show call. Answer 0
    // chooses nothing and serves to record the menu's present state in menus.
    void switchMenu (int answer)
    {
        answers.push_back (answer);
        editor()->showSwitchMenu (nullptr);
    }

    void layoutMenu (int answer)
    {
        answers.push_back (answer);
        editor()->showLayoutMenu (*editor());
    }

    VYXPaintedButton* button (const juce::String& name) const { return editor()->getButton (name); }

    // Finds the button by name, posts a click and delivers it, so the handler has run on return.
    // JUCE ignores a triggered click on a disabled button, which lets a test click one to show
    // that nothing happens.
    void click (const juce::String& name)
    {
        auto* b = button (name);
        ASSERT_NE (b, nullptr) << name;
        b->triggerClick();
        ASSERT_TRUE (deliverPosted());
    }

    /** Gives switch S of layout L distinct values at the unit (seed keeps them apart). */
    void fillSwitch (int L, int S, int seed)
    {
        // Flat index of a switch over 9 layouts of 12, from 0 to 107: layout index 4, switch index
        // 11 gives 59. Each per-switch field is a run of 108 values, hence the offsets 108 and 216
        // below.
        const int f = 12 * L + S;
        for (bool tap : { true, false })
        {
            // The hold function repeats the tap's layout 972 further on: 3 runs of 108 plus 6
            // control values for each of 108 switches.
            const int h = tap ? 0 : 972;
            // Gives 1 to 3, so a filled switch differs from a cleared one, whose value is 0. Tap
            // and hold also differ from each other: seed 5 gives 3 for tap and 1 for hold.
            unit.frontPanelSetParameter (fc, f + h, (float) (1 + (seed + (tap ? 0 : 1)) % 3));
            unit.frontPanelSetParameter (fc, 108 + f + h, (float) ((seed + 1) % 3));
            unit.frontPanelSetParameter (fc, 216 + f + h, 1.0f);
            // Custom texts take 11 cells per switch, so the tap texts fill 2241 to 3428 and the
            // hold texts start at 3429. Seed 5 writes T5 and H5.
            unit.frontPanelSetKpText (fc, (tap ? 2241 : 3429) + 11 * f, (tap ? "T" : "H") + juce::String (seed));
            for (int j = 0; j < 6; ++j)
                unit.frontPanelSetParameter (fc, (tap ? 324 : 1296) + 6 * f + j, (float) ((seed + j) % 4));
        }
        unit.frontPanelSetParameter (fc, 4618 + f, (float) (1 + seed % 11));
        // The override is kept in the other block and counts from 0, with -1 for none. A seed of
        // 24 or more wraps round to a low number again.
        unit.frontPanelSetParameter (pp, 960 + f, (float) (seed % 24));
    }

    /** Every value the unit keeps of layout L's switches (block 199 and the overrides of block 200). */
    std::vector<float> layoutValues (int L) const
    {
        // Collects 42 values per switch: 3 fields, 6 controls and 11 text cells for tap, the same
        // for hold, then the two single values. The order does not depend on L, so the result for
        // one layout can be compared directly with that of another. The layout's name is not among
        // them.
        std::vector<float> out;
        for (int S = 0; S < 12; ++S)
        {
            const int f = 12 * L + S;
            for (int h : { 0, 972 })
            {
                for (int id : { f, 108 + f, 216 + f })
                    out.push_back (unit.getParameter (fc, id + h));
                for (int j = 0; j < 6; ++j)
                    out.push_back (unit.getParameter (fc, 324 + h + 6 * f + j));
                // The hold texts lie 1188 cells on, 11 for each of 108 switches, and not 972 like
                // the other hold values.
                for (int i = 0; i < 11; ++i)
                    out.push_back (unit.getParameter (fc, 2241 + (h == 0 ? 0 : 1188) + 11 * f + i));
            }
            out.push_back (unit.getParameter (fc, 4618 + f));
            out.push_back (unit.getParameter (pp, 960 + f));
        }
        return out;
    }

    // Writes a layout file whose switches share one recognisable tap function, category 2 with
    // first value 3, so a test can tell the file's values from those fillSwitch() made. The device
    // given is the one the file claims to come from, which decides whether an import asks about
    // compatibility.
    juce::File writeFile (const juce::String& name, int layoutCount, KpFileDevice from)
    {
        KpLayoutArray a;
        for (int i = 0; i < layoutCount; ++i)
        {
            KpLayout l;
            l.valid = true;
            l.name = "File " + juce::String (i + 1);
            for (auto& s : l.switches)
            {
                // The hold is marked valid as well, though it keeps its default values, so that it
                // counts as a function of the file and not as a missing one.
                s.tap.valid = s.hold.valid = true;
                s.tap.category = 2;
                s.tap.param[0] = 3;
            }
            a.add (l);
        }
        const auto file = files.folder.getChildFile (name);
        // An empty string means the file was written. This is an EXPECT because an ASSERT needs a
        // function that returns void, and this one returns the file.
        EXPECT_EQ (writeLayoutFile (file, a, from), "");
        return file;
    }

    std::vector<platform::ScriptedAlertService::Shown> boxes() const { return alerts.shown(); }

    /** Import Layout of the file, its question answered OK; the boxes it showed. */
    std::vector<platform::ScriptedAlertService::Shown> importLayoutFile (const juce::File& file)
    {
        // The boxes are cleared before the import so that those returned belong to it alone. The
        // import may still be writing on return; the caller has to finish the operations before it
        // reads the unit.
        chooser.queueResult ({ file });
        alerts.clear();
        alerts.queueAnswer (0);
        layoutMenu (KpSwitchEditor::importLayoutItem);
        return boxes();
    }

    testsupport::TempFolder files { "tq5-kp-files" };
    platform::ScriptedFileChooserService chooser;
    std::vector<ShownMenu> menus;
    // Menu choices still to be given, taken from the front; a choice left over from one menu would
    // answer the next one shown.
    std::deque<int> answers;
};
} // namespace

//==============================================================================
TEST_F (KpClipboardSim, TheSwitchMenuCopiesPastesResetsAndKeepsTheOverride)
{
    fillSwitch (0, 0, 5);
    // Must follow fillSwitch(), which has just set this override to 5.
    unit.frontPanelSetParameter (pp, 960 + 0, -1.0f);      // switch 1: no override
    unit.frontPanelSetParameter (pp, 960 + 2, 3.0f);       // switch 3: PP# 4
    connectAndShow();

    switchMenu (0);
    ASSERT_EQ (menus.size(), 1u);
    EXPECT_EQ (menus[0].texts, juce::StringArray ({ "Copy Switch", "Paste Switch", "Reset Switch", "---", "Copy Override",
                                                    "Paste Override", "Clear Override" }));
    // Both clipboards are still empty, and switch 1 has no override to clear.
    EXPECT_FALSE (menus[0].isEnabled ("Paste Switch"));
    EXPECT_FALSE (menus[0].isEnabled ("Paste Override"));
    EXPECT_FALSE (menus[0].isEnabled ("Clear Override"));

    // "Paste Switch" waits for the copy's end (event 100).
    switchMenu (KpSwitchEditor::copySwitchItem);
    // The unit has had no ticks since the copy was chosen, so its replies cannot be in yet.
    switchMenu (0);
    EXPECT_FALSE (menus.back().isEnabled ("Paste Switch"));
    finishOperations();
    switchMenu (0);
    EXPECT_TRUE (menus.back().isEnabled ("Paste Switch"));

    // "Copy Override" of a switch without one keeps -1; pasted, it clears switch 3's.
    switchMenu (KpSwitchEditor::copyOverrideItem);
    EXPECT_EQ (editor()->getOverrideClipboard(), -1);
    selectSwitch (2);
    switchMenu (0);
    EXPECT_TRUE (menus.back().isEnabled ("Clear Override"));
    // The -1 taken from switch 1 counts as clipboard content like any PP number, so the paste is
    // on offer.
    EXPECT_TRUE (menus.back().isEnabled ("Paste Override"));
    switchMenu (KpSwitchEditor::pasteOverrideItem);
    ASSERT_TRUE (tickUntil ([&] { return unit.getParameter (pp, 960 + 2) == -1.0f; }));

    // The copied switch pasted onto switch 3: its tap and hold as switch 1's.
    switchMenu (KpSwitchEditor::pasteSwitchItem);
    finishOperations();
    // (source id, target id) of switch 1 and switch 3 of layout 1
    const std::pair<int, int> fields[] = { { 0, 2 }, { 108, 110 }, { 216, 218 }, { 324, 336 }, { 329, 341 },
                                           { 972, 974 }, { 1080, 1082 }, { 1296, 1308 }, { 2241, 2263 }, { 3429, 3451 } };
    for (const auto& [from, to] : fields)
        EXPECT_EQ (unit.getParameter (fc, to), unit.getParameter (fc, from)) << from;

    // "Reset Switch": Cancel sends nothing, OK clears the switch.
    unit.clearRequestLog();
    // Alert answers are button positions: 1 is Cancel here and 0 is OK.
    alerts.queueAnswer (1);
    switchMenu (KpSwitchEditor::resetSwitchItem);
    EXPECT_EQ (boxes().back().message, "Are you sure you want to reset the tap and hold in the current switch?");
    EXPECT_EQ (boxes().back().title, "TQ5-Edit");
    EXPECT_FALSE (manager->isSwitchOperationActive (0));
    alerts.queueAnswer (0);
    switchMenu (KpSwitchEditor::resetSwitchItem);
    EXPECT_TRUE (manager->isSwitchOperationActive (0));
    finishOperations();
    EXPECT_EQ (unit.getParameter (fc, 2), 0.0f);
}

TEST_F (KpClipboardSim, TheLayoutChooserListsTheNamesTicksTheLayoutAndAsksBeforeLayoutNine)
{
    // A layout name takes 32 cells from 1944 on, so this is the name of layout 4.
    unit.frontPanelSetKpText (fc, 1944 + 32 * 3, "Blues");
    settings->promptKpMlm = true;
    connectAndShow();
    // The name comes from the unit some time after the editor is shown; a menu opened sooner could
    // still lack it.
    ASSERT_TRUE (tickUntil ([&] { return editor()->getLayoutName (3) == "Blues"; }));
    answers.push_back (0);
    editor()->showLayoutChooser (*editor());
    ASSERT_EQ (menus.size(), 1u);
    ASSERT_EQ (menus[0].texts.size(), 9);
    EXPECT_EQ (menus[0].texts[3], "Layout 4: Blues");
    EXPECT_EQ (menus[0].texts[0].upToFirstOccurrenceOf (":", true, false), "Layout 1:");
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ (menus[0].ticked[(size_t) n], n == 0) << n;

    // The chooser's answers count from 1 and getLayout() from 0, so answer 4 selects layout index
    // 3.
    answers.push_back (4);
    editor()->showLayoutChooser (*editor());
    EXPECT_EQ (editor()->getLayout(), 3);
    alerts.queueAnswer (1);
    // Only the growth in the number of boxes is checked, so earlier alerts cannot pass for the
    // question about layout 9.
    const auto before = boxes().size();
    answers.push_back (9);
    editor()->showLayoutChooser (*editor());
    ASSERT_EQ (boxes().size(), before + 1) << "layout 9 asks";
    EXPECT_EQ (editor()->getLayout(), 3) << "Cancel keeps the layout";
}

// Before its replies the selected switch holds placeholders (0: PP# 1,
// category 0): nothing of it may be copied until it was read.
TEST_F (KpClipboardSim, WithALateUnitNothingIsCopiedBeforeItsRepliesAndThenTheSourcesValuesArePasted)
{
    // Seed 7 puts 7 in the override, clearly apart from the placeholder 0 that a copy made too
    // early would take.
    fillSwitch (0, 1, 7);
    connectAndShow();
    unit.setReplyDelay (300);
    // selectSwitch() cannot be used here, since it waits for the very replies that are being held
    // back.
    auto* fs = editor()->findFootswitch (1);
    fs->triggerClick();
    ASSERT_TRUE (settleUntil ([&] { return editor()->getSwitch() == 1; }));
    switchMenu (0);
    EXPECT_FALSE (menus.back().isEnabled ("Copy Override"));
    EXPECT_FALSE (button ("btnTapCopy")->isEnabled());
    // Clicks the disabled button all the same, to show that the clipboard stays empty and not
    // merely that the button looks disabled.
    click ("btnTapCopy");
    EXPECT_FALSE (editor()->getFunctionClipboard().valid);

    unit.setReplyDelay (0);
    ASSERT_TRUE (tickUntil ([this] { return functionsRead(); }));
    // The button gets a wait of its own, as it may be refreshed later than the reads it depends
    // on.
    EXPECT_TRUE (tickUntil ([&] { return button ("btnTapCopy")->isEnabled(); }));
    switchMenu (0);
    EXPECT_TRUE (menus.back().isEnabled ("Copy Override"));
    switchMenu (KpSwitchEditor::copyOverrideItem);
    EXPECT_EQ (editor()->getOverrideClipboard(), 7);
    click ("btnTapCopy");
    ASSERT_TRUE (editor()->getFunctionClipboard().valid);

    selectSwitch (2);
    click ("btnTapPaste");
    switchMenu (KpSwitchEditor::pasteOverrideItem);
    ASSERT_TRUE (tickUntil ([&] { return unit.getParameter (fc, 324 + 6 * 2 + 5) == unit.getParameter (fc, 324 + 6 + 5)
                                         && unit.getParameter (pp, 962) == 7.0f; }));
    // The first pair names the type and the bare braces after it take it over. Here the source is
    // switch 2 and the target switch 3, so text cell 2252 goes to 2263.
    for (const auto& [from, to] : { std::pair { 1, 2 }, { 109, 110 }, { 217, 218 }, { 330, 336 }, { 2252, 2263 } })
        EXPECT_EQ (unit.getParameter (fc, to), unit.getParameter (fc, from)) << from;
}

TEST_F (KpClipboardSim, AFunctionPasteSendsEveryFieldInOrderAndTheLastRepliesAsksTheSwitchAgain)
{
    connectAndShow();
    // The sets the show makes (the unit's current layout and view pointed
    // at the ones shown, once the show toggles are read) are in before the
    // log is cleared.
    ASSERT_TRUE (tickUntilQuiet());
    unit.clearRequestLog();
    click ("btnHoldPaste");
    ASSERT_FALSE (boxes().empty());
    EXPECT_EQ (boxes().back().message, "Function clipboard has no data.");
    EXPECT_EQ (boxes().back().title, "TQ5-Edit");
    // The editor's own poll may point the display texts at the layout it
    // shows (5602 := L); a paste writes none of that, neither queued nor,
    // two rounds later, at the unit.
    const auto pasteWrite = [] (const sim::SimRequestLogEntry& e) {
        // Command 9 is the set of a single value. Reads and other commands in the log do not count
        // as a paste's writes.
        return e.isCommand && e.command == 9 && (e.block == fc || e.block == pp) && e.parameter != KpSwitchEditor::idLcdLayout;
    };
    // Queued requests are looked at as well as the unit's log, since a write still waiting in the
    // queue would not have reached the log.
    EXPECT_EQ (countOf (heldRequests (*editor()), pasteWrite), 0);
    ASSERT_TRUE (tickUntilRoundsPassed (fc));
    for (const auto& e : unit.getRequestLog())
        EXPECT_FALSE (pasteWrite (e)) << e.describe();

    // A copied hold function with a 14-character custom text, pasted onto switch 2's tap.
    unit.frontPanelSetParameter (fc, 972, 3.0f);
    unit.frontPanelSetParameter (fc, 1080, 2.0f);
    unit.frontPanelSetParameter (fc, 1188, 1.0f);
    for (int j = 0; j < 6; ++j)
        unit.frontPanelSetParameter (fc, 1296 + j, (float) (j + 1));
    unit.frontPanelSetKpText (fc, 3429, "Fourteen chars");
    // The values were changed at the unit after the editor had read switch 1. Going to another
    // switch and back makes it read them anew, and the wait below confirms that the new text has
    // arrived.
    selectSwitch (1);
    selectSwitch (0);
    ASSERT_TRUE (tickUntil ([this] { return editor()->getFunctionRecord (false).custom.getText().startsWith ("Fourteen"); }));
    click ("btnHoldCopy");
    const auto& copied = editor()->getFunctionClipboard();
    ASSERT_TRUE (copied.valid);
    EXPECT_EQ (copied.category, 3);
    selectSwitch (1);
    tick (5);
    unit.clearRequestLog();
    click ("btnTapPaste");
    // The sixth control value, id 335, is the last field the paste sends. Once it holds 6 the sets
    // before it are in the log too.
    ASSERT_TRUE (tickUntil ([&] { return unit.getParameter (fc, 324 + 6 + 5) == 6.0f; }));

    std::vector<int> order;
    // Keeps the sets of function fields and tap texts in the order they arrived. The gap from 2232
    // to 2240 and the ids from 3429 on are left out, so the editor's own write of the display
    // layout does not disturb the comparison.
    for (const auto& e : unit.getRequestLog())
        if (e.isCommand && e.command == 9 && e.block == fc && (e.parameter < 2232 || (e.parameter >= 2241 && e.parameter < 3429)))
            order.push_back ((int) e.parameter);
    // Twenty sets for the tap of switch 2: three fields, text cells 2252 to 2262 and controls 330
    // to 335.
    std::vector<int> expected { 1, 109, 217 };
    for (int i = 0; i < 11; ++i)
        expected.push_back (2241 + 11 + i);
    for (int j = 0; j < 6; ++j)
        expected.push_back (330 + j);
    EXPECT_EQ (order, expected) << "one set per field, none coalesced";
    // The text field has 11 cells, so the copied name loses its last three letters.
    const juce::String first11 ("Fourteen ch");
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ ((int) unit.getParameter (fc, 2241 + 11 + i), (int) first11[i]) << i;
    // The last set's reply asked the whole switch again.
    ASSERT_TRUE (tickUntil ([&] { return editor()->getFunctionRecord (true).category.getValue() == 3
                                         && editor()->getFunctionRecord (true).custom.getText() == "Fourteen ch"; }));
}

TEST_F (KpClipboardSim, AFunctionResetSendsFifteenForItsControlsAndLeavesTheCustomText)
{
    fillSwitch (0, 0, 2);
    connectAndShow();
    unit.clearRequestLog();
    alerts.queueAnswer (1);
    click ("btnTapClear");
    ASSERT_FALSE (boxes().empty());
    EXPECT_EQ (boxes().back().message, "Reset tap function for switch 1?");
    // Two status polls later a reset would have reached the unit.
    ASSERT_TRUE (tickUntilStatusPolledTwice());
    for (const auto& e : unit.getRequestLog())
        EXPECT_FALSE (e.isCommand && e.command == 15) << e.describe();

    alerts.queueAnswer (0);
    click ("btnTapClear");
    // Reads the log anew at each call, so it serves both the wait and the final comparison.
    const auto resets = [this] {
        std::vector<int> ids;
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && e.command == 15)
                ids.push_back ((int) e.parameter);
        return ids;
    };
    // Waits for at least nine and not exactly nine, so that a surplus reset fails the comparison
    // of ids below and does not hang the wait.
    EXPECT_TRUE (tickUntil ([&] { return resets().size() >= 9; }));
    // Two status polls later a tenth would have reached it too.
    ASSERT_TRUE (tickUntilStatusPolledTwice());
    const auto reset = resets();
    // The three fields and six controls of switch 1's tap, without its text cells from 2241 on.
    EXPECT_EQ (reset, (std::vector<int> { 0, 108, 216, 324, 325, 326, 327, 328, 329 }));
    EXPECT_EQ ((int) unit.getParameter (fc, 2241), (int) 'T') << "the custom text stays";
}

//==============================================================================
TEST_F (KpClipboardSim, ALayoutExportedAndImportedIntoAnotherLayoutCarriesEverySwitch)
{
    for (int S = 0; S < 12; ++S)
        fillSwitch (1, S, S + 3);
    // The blanks round the name test the trimming: the suggested file name must be plain Lead.
    unit.frontPanelSetKpText (fc, 1944 + 32, "  Lead  ");
    connectAndShow();
    answers.push_back (2);
    editor()->showLayoutChooser (*editor());
    ASSERT_EQ (editor()->getLayout(), 1);
    // Taken before the export, so the import is measured against what the unit held and not
    // against the file.
    const auto source = layoutValues (1);

    // Chosen without an extension, which the export has to add itself.
    const auto chosen = files.folder.getChildFile ("Lead");
    // The chooser opens when the copy from the unit ends, during finishOperations(), so its answer
    // has to be waiting by then.
    chooser.queueResult ({ chosen });
    layoutMenu (KpSwitchEditor::exportLayoutItem);
    EXPECT_TRUE (editor()->isExportPending());
    finishOperations();
    ASSERT_EQ (chooser.requests().size(), 1u);
    const auto request = chooser.requests()[0];
    EXPECT_EQ (request.title, "Export Layout");
    EXPECT_EQ (request.patterns, "*.kplayout");
    EXPECT_EQ (request.initial, files.folder.getChildFile ("Lead")) << "trimmed, in the MRU folder";
    const auto written = files.folder.getChildFile ("Lead.kplayout");
    ASSERT_TRUE (written.existsAsFile());
    EXPECT_EQ (settings->mruDirectory, files.folder.getFullPathName());
    EXPECT_FALSE (editor()->getLayoutClipboard().valid) << "an export fills no clipboard";

    // Another unit's layout 5: other values, then the file.
    for (int S = 0; S < 12; ++S)
        fillSwitch (4, S, S + 11);
    answers.push_back (5);
    editor()->showLayoutChooser (*editor());
    chooser.queueResult ({ written });
    alerts.queueAnswer (0);
    layoutMenu (KpSwitchEditor::importLayoutItem);
    EXPECT_EQ (boxes().back().message, "Importing a layout will completely overwrite the current layout. Continue?");
    EXPECT_EQ (chooser.requests().back().title, "Import Layout");
    finishOperations();
    EXPECT_EQ (layoutValues (4), source);
    EXPECT_EQ (settings->mruDirImport, files.folder.getFullPathName());
}

TEST_F (KpClipboardSim, ALayoutFileNestedPastTheStackBehindAnUnclosedQuoteIsABadFile)
{
    // The start tag's quote never closes, and the parser still nests every
    // element after it: read whole, it would run the stack out.
    connectAndShow();
    juce::MemoryOutputStream deep;
    deep << "<KP-Layouts version=\"2\"><x a\"";
    // One hundred thousand nested start tags, far more than a parser that calls itself for each
    // element can follow on a normal stack.
    for (int i = 0; i < 100000; ++i)
        deep << "<a>";
    const auto file = files.folder.getChildFile ("deep.kplayout");
    ASSERT_TRUE (file.replaceWithData (deep.getData(), deep.getDataSize()));
    const auto before = layoutValues (0);
    alerts.queueAnswer (0);
    chooser.queueResult ({ file });
    layoutMenu (KpSwitchEditor::importLayoutItem);
    ASSERT_FALSE (boxes().empty());
    EXPECT_EQ (boxes().back().message, "Bad file.");
    // Checked before any tick, so a write that had been started would still be active here.
    EXPECT_TRUE (operationsIdle()) << "nothing is written";
    finishOperations();
    EXPECT_EQ (layoutValues (0), before);
}

TEST_F (KpClipboardSim, AllLayoutsExportedAndImportedIntoAClearedUnitComeBackWhole)
{
    // A different switch is filled in each layout, layout 1's first up to layout 9's ninth, so
    // layouts stored or restored in the wrong order would not compare equal.
    for (int L = 0; L < 9; ++L)
        fillSwitch (L, L, L + 1);
    connectAndShow();
    std::vector<std::vector<float>> source;
    for (int L = 0; L < 9; ++L)
        source.push_back (layoutValues (L));

    chooser.queueResult ({ files.folder.getChildFile ("rig") });
    layoutMenu (KpSwitchEditor::exportAllLayoutsItem);
    finishOperations();
    const auto suggested = chooser.requests().back().initial.getFileName();
    EXPECT_TRUE (suggested.matchesWildcard ("all-layouts_????????_??????.kplayout", false)) << suggested;
    const auto file = files.folder.getChildFile ("rig.kplayout");
    ASSERT_TRUE (file.existsAsFile());

    alerts.queueAnswer (0);
    layoutMenu (KpSwitchEditor::clearAllLayoutsItem);
    EXPECT_EQ (boxes().back().message, "Are you sure you want to reset ALL tap and hold switches in ALL layouts?");
    finishOperations();
    // Makes sure the clearing took effect; otherwise the unit would still hold the old values and
    // the import would prove nothing.
    EXPECT_NE (layoutValues (3), source[3]);

    chooser.queueResult ({ file });
    alerts.queueAnswer (0);
    layoutMenu (KpSwitchEditor::importAllLayoutsItem);
    EXPECT_EQ (boxes().back().message, "Importing 'All Layouts' will completely overwrite all 9 layouts. Continue?");
    finishOperations();
    for (int L = 0; L < 9; ++L)
        EXPECT_EQ (layoutValues (L), source[(size_t) L]) << L;
}

// An export of all layouts still running when an import of all is confirmed:
// the copy's end exports the unit's layouts, the paste writes the file's.
TEST_F (KpClipboardSim, AnImportQueuedBehindARunningExportWritesTheFilesLayouts)
{
    fillSwitch (0, 0, 4);
    connectAndShow();
    // Saved as from the editor's own unit, so no compatibility question comes up and the single
    // queued answer goes to the overwrite warning.
    const auto file = writeFile ("nine.kplayout", 9, editor()->editorDevice());
    layoutMenu (KpSwitchEditor::exportAllLayoutsItem);
    // The import must be started while the copy for the export is running, so this waits for that
    // copy and not for its end.
    ASSERT_TRUE (tickUntil ([&] { return manager->isLayoutOperationActive (1); }));

    // The import's chooser answers first; the export's comes when its copy ends.
    chooser.queueResult ({ file });
    chooser.queueResult ({ files.folder.getChildFile ("exported") });
    alerts.queueAnswer (0);
    layoutMenu (KpSwitchEditor::importAllLayoutsItem);
    // The import counts as active from the moment it is confirmed, even while it waits behind the
    // copy.
    ASSERT_TRUE (manager->isLayoutOperationActive (2));
    finishOperations();
    ASSERT_EQ (chooser.requests().size(), 2u);
    EXPECT_EQ (chooser.requests()[1].title, "Export Layout") << "the export still offered its chooser";
    EXPECT_TRUE (files.folder.getChildFile ("exported.kplayout").existsAsFile());
    for (int L = 0; L < 9; ++L)
    {
        // Category 2 and first control value 3 are what writeFile() gives each tap. The exported
        // layouts hold other values in layout 1, where seed 4 gives the same category 2 but a
        // control value of 0.
        EXPECT_EQ (unit.getParameter (fc, 12 * L), 2.0f) << L;
        EXPECT_EQ (unit.getParameter (fc, 324 + 72 * L), 3.0f) << L;
    }
}

TEST_F (KpClipboardSim, ExportNamesStayInTheFolderTakeOneExtensionAndAskBeforeReplacing)
{
    connectAndShow();
    // Runs one export of layout 1 under the given name and returns the path the chooser was
    // offered. An empty File as answer stands for a cancelled chooser, so the suggestion can be
    // checked without writing a file.
    const auto exportAs = [&] (const juce::String& layoutName, const juce::File& answer) {
        unit.frontPanelSetKpText (fc, 1944, layoutName);
        chooser.queueResult ({ answer });
        layoutMenu (KpSwitchEditor::exportLayoutItem);
        finishOperations();
        return chooser.requests().back().initial;
    };

    // What the unit's name suggests: (layout name, suggested file in the folder)
    const std::pair<const char*, const char*> names[] = {
        { "  Lead  ", "Lead" }, { "../../x", "x" }, { "..", "" }, { "a/b\\\\c", "abc" },
    };
    for (const auto& [name, expected] : names)
    {
        const auto initial = exportAs (name, {});
        // A name with nothing left after cleaning, such as two dots, suggests the folder itself.
        EXPECT_EQ (initial, juce::String (expected).isEmpty() ? files.folder : files.folder.getChildFile (expected)) << name;
    }
    // The length of the suggested name is left open here; what is checked is that a name of 31
    // letters still lies directly in the folder.
    const auto longName = exportAs (juce::String::repeatedString ("N", 31), {});
    EXPECT_EQ (longName.getParentDirectory(), files.folder);

    // The extension once, compared case-blind; the folder remembered is the file's parent.
    const auto sub = files.folder.getChildFile ("sub");
    ASSERT_TRUE (sub.createDirectory());
    exportAs ("Lead", sub.getChildFile ("Lead"));
    exportAs ("Lead", sub.getChildFile ("Two.KPLAYOUT"));
    EXPECT_TRUE (sub.getChildFile ("Lead.kplayout").existsAsFile());
    EXPECT_TRUE (sub.getChildFile ("Two.KPLAYOUT").existsAsFile());
    EXPECT_FALSE (sub.getChildFile ("Two.KPLAYOUT.kplayout").existsAsFile());
    EXPECT_EQ (settings->mruDirectory, sub.getFullPathName());

    // "Lead" again: the chooser never saw "Lead.kplayout", so the editor asks; No keeps it.
    ASSERT_TRUE (sub.getChildFile ("Lead.kplayout").replaceWithText ("kept"));
    alerts.queueAnswer (1);
    exportAs ("Lead", sub.getChildFile ("Lead"));
    EXPECT_TRUE (boxes().back().message.contains ("Lead.kplayout already exists"));
    EXPECT_EQ (sub.getChildFile ("Lead.kplayout").loadFileAsString(), "kept");

    // All layouts in the same second as a saved export: a numbered name. The
    // editor's clock stands at one instant, so one saved export takes the name.
    ASSERT_TRUE (files.folder.getChildFile ("all-layouts_20260314_090507.kplayout").replaceWithText ("x"));
    // The exports above moved the remembered folder to the subfolder. It must point back to where
    // the occupied name lies, or there would be no clash to number.
    settings->mruDirectory = files.folder.getFullPathName();
    chooser.queueResult ({});
    layoutMenu (KpSwitchEditor::exportAllLayoutsItem);
    finishOperations();
    EXPECT_EQ (chooser.requests().back().initial.getFileName(), "all-layouts_20260314_090507 (2).kplayout");
}

// The same fixture on a unit with firmware 12.8, so that a file can come from a firmware on either
// side of it.
struct KpClipboardOnOlderFirmware : KpClipboardSim
{
    void configureUnit() override { unit.setFirmware (12, 8); }
};

TEST_F (KpClipboardOnOlderFirmware, AnImportAsksAboutNewerFirmwareAndOtherModelsAndRefusesTheWrongCount)
{
    connectAndShow();
    const auto editorUnit = editor()->editorDevice();
    // The cases below are built round minor version 8; with any other they would ask different
    // questions.
    ASSERT_EQ (editorUnit.minor, 8);
    struct Case
    {
        const char* what;
        // Model, then major and minor firmware version. The parts compare as numbers: 12.10 is
        // newer than 12.8.
        KpFileDevice from;
        int layouts;
        bool all;
        int answer;            // to the compatibility question, -1 none asked
        const char* message;   // the box after it, empty none
        bool writes;
    };
    // Both texts must outlive cases, which holds only pointers into them.
    const juce::String onlyOne = "The selected layout file contains only 1 layout.\nPlease use \"Import Layout...\" to import this file.";
    const juce::String allFile = "The selected layout file is an 'All Layouts' file.\nPlease use \"Import All Layouts...\" to import this file.";
    const Case cases[] = {
        { "newer firmware, Cancel", { 17, 12, 10 }, 1, false, 1, "", false },
        { "newer firmware, OK", { 17, 12, 10 }, 1, false, 0, "", true },
        { "older firmware", { 17, 12, 6 }, 1, false, -1, "", true },
        { "other model", { 16, 12, 8 }, 1, false, 1, "", false },
        { "one layout for all", { 17, 12, 8 }, 1, true, -1, onlyOne.toRawUTF8(), false },
        { "nine for one", { 17, 12, 8 }, 9, false, -1, allFile.toRawUTF8(), false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Back to 0 before each case, so a 2 left by an earlier import cannot pass for a write by
        // this one.
        unit.frontPanelSetParameter (fc, 0, 0.0f);
        const auto file = writeFile (juce::String (c.what).replaceCharacter (' ', '-') + ".kplayout", c.layouts, c.from);
        alerts.clear();
        // The answers are taken in the order the boxes appear, so the overwrite warning's comes
        // before the one to the compatibility question.
        alerts.queueAnswer (0);            // the overwrite warning
        if (c.answer >= 0)
            alerts.queueAnswer (c.answer);
        chooser.queueResult ({ file });
        layoutMenu (c.all ? KpSwitchEditor::importAllLayoutsItem : KpSwitchEditor::importLayoutItem);
        const auto shown = boxes();
        ASSERT_GE (shown.size(), 1u);
        // Index of the box expected next: the overwrite warning is box 0, and a compatibility
        // question moves the closing message from 1 to 2.
        size_t next = 1;
        if (c.answer >= 0)
        {
            ASSERT_GE (shown.size(), 2u);
            const auto expected = c.from.deviceId == 17
                ? juce::String ("The selected layout was saved from a newer firmware and may not be compatible. Continue?")
                : "The selected layout is from the " + deviceModelName (16) + " and may not be compatible. Continue ? ";
            EXPECT_EQ (shown[1].message, expected);
            EXPECT_EQ (shown[1].title, "TQ5-Edit");
            ++next;
        }
        if (juce::String (c.message).isNotEmpty())
        {
            ASSERT_EQ (shown.size(), next + 1);
            EXPECT_EQ (shown[next].message, c.message);
        }
        else
            EXPECT_EQ (shown.size(), next);
        EXPECT_EQ (manager->isLayoutOperationActive (2), c.writes);
        finishOperations();
        EXPECT_EQ (unit.getParameter (fc, 0), c.writes ? 2.0f : 0.0f);
    }
    // With an empty model name the expected question above would still match a box that names no
    // model.
    EXPECT_FALSE (deviceModelName (16).isEmpty());
}

TEST_F (KpClipboardSim, APasteLayoutWritesTheClipboardAndAnImportWhileItRunsEndsSilently)
{
    // Seed 6 gives category 1, while the file written later holds 2, so the final check can tell
    // which of them reached the unit.
    fillSwitch (0, 0, 6);
    connectAndShow();
    layoutMenu (KpSwitchEditor::pasteLayoutItem);
    EXPECT_EQ (boxes().back().message, "Layout clipboard has no data.");
    layoutMenu (KpSwitchEditor::copyLayoutItem);
    finishOperations();
    ASSERT_TRUE (editor()->getLayoutClipboard().valid);
    EXPECT_TRUE (chooser.requests().empty()) << "a copy is no export";

    // Answer 3 selects layout index 2, whose first switch has id 12 x 2 = 24.
    answers.push_back (3);
    editor()->showLayoutChooser (*editor());
    layoutMenu (KpSwitchEditor::pasteLayoutItem);
    ASSERT_TRUE (manager->isLayoutOperationActive (2));
    const auto file = writeFile ("one.kplayout", 1, editor()->editorDevice());
    chooser.queueResult ({ file });
    alerts.clear();
    alerts.queueAnswer (0);
    layoutMenu (KpSwitchEditor::importLayoutItem);
    // The import was confirmed but finds the paste active; it gives up without a further message
    // and leaves the paste to finish.
    EXPECT_EQ (boxes().size(), 1u) << "only the confirmation";
    finishOperations();
    EXPECT_EQ (unit.getParameter (fc, 24), unit.getParameter (fc, 0)) << "the clipboard's switch 1, not the file's";
}

TEST_F (KpClipboardSim, AnExportWhoseCopyFailsOffersNoChooserThenOrAtTheNextCopy)
{
    connectAndShow();
    unit.aimFaultsAt (0x01, -1);
    // Aims the faults at the name of layout 1, which the export's copy has to read, so that losing
    // the replies makes the copy fail.
    unit.aimFaultsAtParameter (fc, 1944);
    unit.dropNextReplies (20);
    layoutMenu (KpSwitchEditor::exportLayoutItem);
    EXPECT_TRUE (editor()->isExportPending());
    finishOperations();
    unit.clearFaults();
    // The pending mark must go when the copy fails. If it stayed, the plain copy below would be
    // taken for the export and open a chooser.
    EXPECT_FALSE (editor()->isExportPending());
    EXPECT_FALSE (boxes().empty()) << "the device manager's failure alert";

    layoutMenu (KpSwitchEditor::copyLayoutItem);
    finishOperations();
    EXPECT_TRUE (chooser.requests().empty());
    EXPECT_TRUE (editor()->getLayoutClipboard().valid);
}

TEST_F (KpClipboardSim, ADisconnectDuringAPasteLeavesTheEditorsClipboardsAndOpensNoChooser)
{
    unit.frontPanelSetKpText (fc, 1944, "Keep");
    connectAndShow();
    layoutMenu (KpSwitchEditor::copyLayoutItem);
    finishOperations();
    switchMenu (KpSwitchEditor::copySwitchItem);
    finishOperations();
    ASSERT_EQ (editor()->getLayoutClipboard().name, "Keep");
    // Kept by value, so it can be compared after the link is lost with whatever the editor holds
    // then.
    const auto switchBefore = editor()->getSwitchClipboard();

    alerts.clear();
    unit.aimFaultsAt (0x01, 9);
    unit.aimFaultsAtParameter (fc, 1944);   // the paste's first write: the layout name
    // Closes the link in the middle of the paste's first write, so the operation ends by
    // disconnect and not by a reply.
    unit.closeAfterBytes (4);
    layoutMenu (KpSwitchEditor::pasteLayoutItem);
    ASSERT_TRUE (tickUntil ([&] { return ! manager->isConnected() && ! manager->isLayoutOperationActive (2); }));
    // Until the window has tried the ports twice since: what the lost link
    // left to do on the message thread has been done.
    const int attempts = window->getPortOpenAttempts();
    ASSERT_TRUE (tickUntil ([&] { return window->getPortOpenAttempts() >= attempts + 2; }));
    EXPECT_EQ (editor()->getLayoutClipboard().name, "Keep");
    EXPECT_TRUE (editor()->getSwitchClipboard() == switchBefore);
    EXPECT_TRUE (chooser.requests().empty());
}

TEST_F (KpClipboardSim, AnImportSaysInOneBoxWhichFunctionsItLeftOut)
{
    connectAndShow();
    auto file = writeFile ("odd.kplayout", 1, editor()->editorDevice());
    auto text = file.loadFileAsString();
    // Each round finds the next category 2, because the one already changed no longer matches. The
    // holds keep their default category, so the two hits are the taps of switches 1 and 2.
    for (int n = 0; n < 2; ++n)
        text = text.replaceFirstOccurrenceOf ("category=\"2\"", "category=\"99\"");
    ASSERT_TRUE (file.replaceWithText (text));
    const auto shown = importLayoutFile (file);
    ASSERT_EQ (shown.size(), 2u);
    EXPECT_EQ (shown[1].message, "Layout 1, switch 1: tap function out of range, not imported.\n"
                                 "Layout 1, switch 2: tap function out of range, not imported.\n"
                                 "Layout 1: switches 1, 2 reset.");
    EXPECT_TRUE (manager->isLayoutOperationActive (2)) << "the rest is written";
    finishOperations();
    // Id 2 is the tap category of switch 3, the first one left intact in the file.
    EXPECT_EQ (unit.getParameter (fc, 2), 2.0f);
}

TEST_F (KpClipboardSim, AnImportOfSevenSwitchesResetsTheOtherFiveAndSaysSo)
{
    // Each of the twelve switches starts with values of its own, so a switch the import merely
    // skipped would keep them and show up in the last comparison.
    for (int S = 0; S < 12; ++S)
        fillSwitch (0, S, S + 3);
    connectAndShow();
    const auto file = writeFile ("seven.kplayout", 1, editor()->editorDevice());
    auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    // A std::function, because the lambda calls itself to go down through the tree and so finds
    // the Switch elements at whatever depth they are.
    std::function<void (juce::XmlElement&)> keepSeven = [&] (juce::XmlElement& e) {
        // The elements are collected first: removing one while iterating over its siblings would
        // pull the list from under the iterator.
        std::vector<juce::XmlElement*> switches;
        for (auto* sw : e.getChildWithTagNameIterator ("Switch"))
            switches.push_back (sw);
        // Index 7 is the eighth switch, so 8 to 12 go. The true has the removed element deleted as
        // well.
        for (size_t i = 7; i < switches.size(); ++i)
            e.removeChildElement (switches[i], true);
        for (auto* child : e.getChildIterator())
            keepSeven (*child);
    };
    keepSeven (*xml);
    ASSERT_TRUE (xml->writeTo (file));

    const auto shown = importLayoutFile (file);
    ASSERT_EQ (shown.size(), 2u);
    EXPECT_EQ (shown[1].message, "Layout 1: switches 8, 9, 10, 11, 12 reset.");
    finishOperations();

    // The file's seven switches (tap category 2 and first value 3, the rest
    // 0, no override), then five as Reset Switch leaves them.
    std::vector<float> expected;
    for (int S = 0; S < 12; ++S)
    {
        for (bool tap : { true, false })
        {
            // Must follow the order of layoutValues(): the three fields, then the first control
            // value.
            expected.insert (expected.end(), { tap && S < 7 ? 2.0f : 0.0f, 0.0f, 0.0f, tap && S < 7 ? 3.0f : 0.0f });
            // The other five control values and the 11 text cells, which completes the 20 values
            // of one function.
            expected.insert (expected.end(), 5 + 11, 0.0f);
        }
        expected.insert (expected.end(), { 0.0f, -1.0f });
    }
    EXPECT_EQ (layoutValues (0), expected);
}
