// The performance controls as start-up installs them in the main window,
// against the simulated unit on a pty on a manual clock: command 2514
// through the command target, the tick's polls, the slots' reads and
// writes in the unit's log, the drags, buttons, library and the effect
// editor's drops.

#include "AppWindowSim.h"

#include "app/EmbeddedLayouts.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "app/PerformControlsPanel.h"
#include "app/commands/CommandHandlerChain.h"
#include "app/commands/MainContentCommandContext.h"
#include "app/commands/PresetCommandHandlers.h"
#include "app/commands/TrevCommandTarget.h"
#include "app/preferences/MainWindowPreferences.h"
#include "controls/ParamValueBubble.h"
#include "controls/TQ5ControlManager.h"
#include "device/link/framing/TrevCommand.h"
#include "device/link/transport/SysExTransaction.h"
#include "model/grid/BlockData.h"
#include "model/grid/GridRouting.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "grid/library/dialog/BlockLibrarySaveDlg.h"
#include "grid/view/GridViewFixture.h"
#include "model/definitions/ParameterDefinition.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "support/FileSizeLimit.h"
#include "support/MessageLoop.h"
#include "support/Screenshot.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXRotaryKnob.h"

#include <cmath>

using windowtest::AppWindowSim;

namespace
{
// Per-preset slots live in block 201 and global slots in block 1, which also holds other values.
// Both use the same slot layout, so a helper needs just a block and a base offset to reach either
// group.
constexpr juce::uint16 amp = 58, amp2 = 59, perform = 201, globalBlock = 1;
// Added to a slot offset to reach the global copy of that value. The kind of global slot 3 is
// parameter 8295 + 3 = 8298, while per-preset slot 3 keeps its kind at parameter 3.
constexpr int globalBase = 8295;

/** A control whose typed value the test gives. */
struct TypedControl final : VYXEffectParam_Impl
{
    // Handed back unchanged by getFloatValue, so a test can give changeOf an exact number without
    // a widget or any text parsing.
    float typed = 0.0f;
    float getFloatValue() override { return typed; }
    juce::String getReadoutText() override { return {}; }
    void updateLabelText() override {}
};

// Fixture shared by the tests below. A test first prepares the unit, then calls connectAndShow,
// waits with settled, clears the request log, acts, waits again, and compares the unit's stored
// slots and the log with what it expects.
struct PerformControls : AppWindowSim
{
    // Leaves two amp blocks in an otherwise empty grid, so that assignments to 58 and 59 point at
    // blocks the preset really contains. Tests may add more blocks or change the firmware before
    // the window is built.
    void SetUp() override
    {
        AppWindowSim::SetUp();

        unit.frontPanelClearGrid();
        unit.frontPanelSetGridCell (grid::positionOf (1, 2), amp, 0);
        unit.frontPanelSetGridCell (grid::positionOf (1, 4), amp2, 0);
    }

    /** The window with the application's panels; after the test has set the unit up. */
    void build()
    {
        buildPanels ([this] (MainPanelServices& services) {
            services.perform.showMenu = [this] (juce::PopupMenu& menu, juce::Component*)
            {
                shownMenu = std::make_unique<juce::PopupMenu> (menu);
                return menuAnswer;
            };
        });
    }

    PerformControlsPanel* panel() const
    {
        // Needs build() to have run, as it goes through the window. The cast gives null when that
        // place holds a different panel type.
        return dynamic_cast<PerformControlsPanel*> (window->getMainContent()->getPanel (MainContentComponent::Slot::performControls));
    }
    // The index runs from 0 to 9 within the chosen group, so the twenty slots are addressed as a
    // flag and an index and not as 0 to 19.
    PerformCtrl* slot (bool global, int i) const { return panel()->getSlot (global, i); }

    // Assignments and firmware must be set on the unit before this call if the first reading is to
    // find them. It returns void because the ASSERT macros need that.
    void connectAndShow()
    {
        build();
        ASSERT_TRUE (connectAndInitialise());
        ASSERT_TRUE (target->invoke (2514));
        ASSERT_TRUE (panel()->isVisible());
    }

    /** Puts an assignment into the unit's slot, as its front panel would. */
    void assignAtUnit (bool global, int s, int kind, int block, int parameter, const juce::String& first = {},
                       const juce::String& second = {})
    {
        // Offsets from the base are: kind at s, block at 10 + s, parameter at 20 + s, first text
        // at 30 + 16 * s, second text at 190 + 16 * s. For per-preset slot 2 the texts start at 62
        // and 222; for global slot 3 they start at 8373 and 8533.
        const int g = global ? globalBlock : perform, base = global ? globalBase : 0;
        unit.frontPanelSetParameter (g, base + s, (float) kind);
        unit.frontPanelSetParameter (g, base + 10 + s, (float) block);
        unit.frontPanelSetParameter (g, base + 20 + s, (float) parameter);
        // Sixteen characters are stored for each text, with zeros after its end, so that a shorter
        // name leaves no tail of a longer one behind.
        for (int i = 0; i < 16; ++i)
        {
            unit.frontPanelSetParameter (g, base + 30 + 16 * s + i, i < first.length() ? (float) first[i] : 0.0f);
            unit.frontPanelSetParameter (g, base + 190 + 16 * s + i, i < second.length() ? (float) second[i] : 0.0f);
        }
    }

    /** The unit's stored slot. */
    PerformSlotData atUnit (bool global, int s) const
    {
        const int g = global ? globalBlock : perform, base = global ? globalBase : 0;
        PerformSlotData d;
        d.kind = (int) unit.getParameter (g, base + s);
        d.blockId = (int) unit.getParameter (g, base + 10 + s);
        d.parameterId = (int) unit.getParameter (g, base + 20 + s);
        // A character is taken only while the text is as long as the index, which stops the text
        // at its first zero. Stored 'A', 0, 'B' gives "A": at index 2 the length is still 1, so
        // the 'B' is dropped.
        for (int i = 0; i < 16; ++i)
            if (const int c = (int) unit.getParameter (g, base + 30 + 16 * s + i); c > 0 && d.firstText.length() == i)
                d.firstText += (juce::juce_wchar) c;
        for (int i = 0; i < 16; ++i)
            if (const int c = (int) unit.getParameter (g, base + 190 + 16 * s + i); c > 0 && d.secondText.length() == i)
                d.secondText += (juce::juce_wchar) c;
        return d;
    }

    /** The value sets (command 9) the unit was sent for the block, in order. */
    std::vector<std::pair<int, float>> setsOf (int block) const
    {
        // Covers the log since its last clearing, so a test clears it just before the action it
        // wants to observe. The order is kept because several tests check which value is written
        // first and last.
        std::vector<std::pair<int, float>> out;
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && e.command == 9 && (int) e.block == block)
                out.emplace_back ((int) e.parameter, trevFloatFromValue (e.value));
        return out;
    }

    // A negative block or parameter matches any value: countCommand (27, perform) counts the reads
    // of the whole block, while a third argument narrows them to one parameter.
    int countCommand (int command, int block = -1, int parameter = -1) const
    {
        int n = 0;
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && (int) e.command == command && (block < 0 || (int) e.block == block)
                && (parameter < 0 || (int) e.parameter == parameter))
                ++n;
        return n;
    }

    /** Ticks until no slot waits for the answer to a write and no set is
        outstanding, then a few ticks more for the reads that follow. */
    bool settled()
    {
        // Looks for a command 9 among the requests still waiting. Requests that do not parse as a
        // command are passed over, and pending reads do not count as busy.
        const auto hasSet = [] (const QvComponentComm& comm)
        {
            for (const auto& t : comm.getPendingRequests())
            {
                TrevCommand r;
                if (parseCommandMessage (t->request, r) && r.command == 9)
                    return true;
            }
            return false;
        };
        // A control dropped from the effect editor is written through the
        // editor's own requests, not the slot's.
        auto* editor = dynamic_cast<EffectEditorContent*> (window->getMainContent()->getPanel (MainContentComponent::Slot::effectEditor));
        // Counts quiet ticks in a row, and one busy tick sets it back to 0. Twelve are required
        // because a single quiet tick may be the gap between one write's answer and the next write
        // it sets off.
        int quiet = 0;
        // The result is false when the ticking gives up first, so callers assert it: values read
        // from the unit after that could belong to a half-finished write.
        const bool done = tickUntil ([&] {
            bool busy = hasSet (*panel()) || (editor != nullptr && hasSet (*editor));
            for (const bool g : { false, true })
                for (int i = 0; i < 10; ++i)
                    busy = busy || hasSet (*slot (g, i)) || slot (g, i)->isWriteAwaited();
            quiet = busy ? 0 : quiet + 1;
            return quiet >= 12;
        });
        return done;
    }

    /** Starts a drag of the slot by its first name label, Ctrl held for a move. */
    void startDrag (PerformCtrl& from, bool ctrl, juce::Component* handle = nullptr)
    {
        // The same component serves as event component and originator, so passing the slot's
        // control as the handle imitates a press on the control itself. Without a handle the press
        // lands on the first label.
        auto* c = handle != nullptr ? handle : from.getLabel (1);
        const auto mods = ctrl ? juce::ModifierKeys (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier)
                               : juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        // The pointer is at (20, 10) after a press at (5, 5), and the last argument marks the
        // mouse as dragged, so the event describes real movement and not a click.
        const juce::MouseEvent e (source, { 20.0f, 10.0f }, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, c, c, juce::Time::getCurrentTime(),
                                  { 5.0f, 5.0f }, juce::Time::getCurrentTime(), 1, true);
        from.mouseDrag (e);
    }

    /** Drops the source on the slot, then lets the mouse go over the source (ending its drag). */
    void drop (PerformCtrl& onto, juce::Component& source, const char* what)
    {
        // Calls the target directly, without a drag container. The description string tells a slot
        // drag from an effect editor drag. The drop comes before the mouse-up below, so the source
        // is still in its drag while the target handles it.
        onto.itemDropped ({ juce::var (what), &source, { 10, 10 } });
        if (auto* from = dynamic_cast<PerformCtrl*> (&source))
            from->mouseUp (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0, 0, 0, 0, from,
                                             from, juce::Time(), {}, juce::Time(), 1, false));
    }

    std::unique_ptr<juce::PopupMenu> shownMenu;
    int menuAnswer = 0;
};

// Joins the values of consecutive sets into text, stopping at the end of the list. Callers pass
// the length without the closing zero: a fifteen-character name is read with count 15 and its zero
// is checked separately.
juce::String nameOf (const std::vector<std::pair<int, float>>& sets, size_t from, size_t count)
{
    juce::String s;
    for (size_t i = from; i < from + count && i < sets.size(); ++i)
        s += (juce::juce_wchar) (int) sets[i].second;
    return s;
}
} // namespace

//==============================================================================
// Writing and reading slots.

TEST_F (PerformControls, WritesTheKindFirstAsZeroThenIdsNamesAndTheKindLastSlotTenSendsNothing)
{
    connectAndShow();
    ASSERT_TRUE (settled());
    unit.clearRequestLog();

    // The two lengths sit at the edge of the sixteen-character field: the first text fills it and
    // leaves no room for a zero, the second leaves room for exactly one.
    PerformSlotData d;
    d.kind = 1;
    d.blockId = amp;
    d.parameterId = 1;
    d.firstText = "Sixteen chars ok";   // 16
    d.secondText = "Fifteen chars k";   // 15
    slot (false, 4)->writeSlotData (d);
    ASSERT_TRUE (settled());

    const auto sets = setsOf (perform);
    // Three sets for the zeroed kind, block and parameter, sixteen for each text, and one for the
    // final kind make 36. The size is asserted before the indexing below, which reaches element
    // 35.
    ASSERT_GE (sets.size(), 3u + 16u + 16u + 1u);
    // With the kind at 0 the slot counts as empty while its ids and texts are replaced. The real
    // kind goes out last, so the unit does not hold a valid kind over a mixture of old and new
    // values.
    EXPECT_EQ (sets[0], std::make_pair (4, 0.0f));
    EXPECT_EQ (sets[1], std::make_pair (14, 58.0f));
    EXPECT_EQ (sets[2], std::make_pair (24, 1.0f));
    // For slot 4 the first text starts at 30 + 16 * 4 = 94 and the second at 190 + 16 * 4 = 254.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (sets[(size_t) (3 + i)].first, 94 + i);
    EXPECT_EQ (nameOf (sets, 3, 16), d.firstText);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (sets[(size_t) (19 + i)].first, 254 + i);
    EXPECT_EQ (nameOf (sets, 19, 15), d.secondText);
    // Element 34 is the sixteenth character of the second text (19 + 15), the zero that ends the
    // fifteen-character name.
    EXPECT_EQ (sets[34].second, 0.0f);
    EXPECT_EQ (sets[35], std::make_pair (4, 1.0f));
    EXPECT_EQ (sets.size(), 36u);

    // The global slot 3 uses the Global block's ids.
    unit.clearRequestLog();
    d.firstText = "Ab";
    d.secondText = "C";
    slot (true, 3)->writeSlotData (d);
    ASSERT_TRUE (settled());
    const auto globals = setsOf (globalBlock);
    // A full slot write sends a text up to and including its zero, not the whole field: "Ab" takes
    // three sets and "C" two. With three before them and the kind after them, that makes nine.
    ASSERT_EQ (globals.size(), 3u + 3u + 2u + 1u);
    const int expected[] = { 8298, 8308, 8318, 8373, 8374, 8375, 8533, 8534, 8298 };
    for (size_t i = 0; i < globals.size(); ++i)
        EXPECT_EQ (globals[i].first, expected[i]) << i;

    // A slot index past the ten writes nothing.
    unit.clearRequestLog();
    d.slot = 10;
    // The index inside the data decides here, not the slot object that is called: slot 0 gets data
    // marked 10, and nothing is written for slot 0 either.
    slot (false, 0)->setPerformControl (d);
    ASSERT_TRUE (settled());
    EXPECT_TRUE (setsOf (perform).empty());
}

TEST_F (PerformControls, OnlyKindsOneTwoAndSevenWithABlockAndParameterShowAControl)
{
    // The first three cases each spoil one thing: an unsupported kind, block 0, and parameter
    // 65535, the largest 16-bit number, which counts as no parameter. The last case is valid and
    // shows that the others fail for that one reason.
    struct Case
    {
        int kind, block, parameter;
        bool control;
    } cases[] = {
        { 3, amp, 1, false },
        { 1, 0, 1, false },
        { 1, amp, 65535, false },
        { 1, amp, 1, true },
    };
    for (int i = 0; i < 4; ++i)
        assignAtUnit (false, i, cases[i].kind, cases[i].block, cases[i].parameter, "N" + juce::String (i), "P");
    connectAndShow();
    ASSERT_TRUE (settled());

    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (slot (false, i)->getControl() != nullptr, cases[i].control);
        // The unit stores a name for each of the four slots, so an empty label shows that the name
        // is withheld when there is no control, not that it was absent.
        EXPECT_EQ (slot (false, i)->getLabel (1)->getText(), cases[i].control ? "N" + juce::String (i) : juce::String());
    }
    auto* knob = dynamic_cast<VYXRotaryKnob*> (slot (false, 3)->getControlComponent());
    ASSERT_NE (knob, nullptr);
    EXPECT_EQ (knob->getBounds().getTopLeft(), juce::Point<int> (13, 8));
    // Slot 0 names the same amp parameter as slot 3, yet the whole log has a single command 0 for
    // it: a slot without a control does not ask for its parameter's value.
    EXPECT_EQ (countCommand (0, amp, 1), 1);
}

TEST_F (PerformControls, RenamingALabelWritesAllSixteenAndANameReplyWhileEditingKeepsTheTypedText)
{
    assignAtUnit (false, 2, 1, amp, 1, "Drive", "Gain");
    connectAndShow();
    ASSERT_TRUE (settled());
    auto* label = slot (false, 2)->getLabel (1);
    ASSERT_EQ (label->getText(), "Drive");

    unit.clearRequestLog();
    // The synchronous notification runs the label's listeners before setText returns, so the write
    // is already under way when settled starts to look for it.
    label->setText ("Lead", juce::sendNotificationSync);
    ASSERT_TRUE (settled());
    const auto sets = setsOf (perform);
    // A rename sends the whole field and leaves kind and ids alone, unlike a full slot write,
    // which stops after the zero. The ids start at 30 + 16 * 2 = 62, and the twelve places after
    // "Lead" are zeros.
    ASSERT_EQ (sets.size(), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (sets[(size_t) i], std::make_pair (62 + i, i < 4 ? (float) juce::String ("Lead")[i] : 0.0f)) << i;

    // A reply for the name while its label is being edited.
    label->showEditor();
    ASSERT_TRUE (label->isBeingEdited());
    label->getCurrentTextEditor()->setText ("Typed", false);
    // The unit still holds "Lead", so this fresh read brings back a name that differs from the
    // text being typed and would replace it if the label took it.
    slot (false, 2)->refresh();
    ASSERT_TRUE (settled());
    EXPECT_EQ (label->getCurrentTextEditor()->getText(), "Typed");
    // Passing true discards the editor's text, so "Typed" does not become another rename.
    label->hideEditor (true);
}

TEST_F (PerformControls, ShowingRefreshesAllTwentySlotsOnTheNextPollAndThe301FirmwareIsRefused)
{
    connectAndShow();
    ASSERT_TRUE (settled());
    // The command toggles the panel, so this call hides it. The log is cleared while it is hidden,
    // so that reads made by the first showing cannot satisfy the check on the second.
    ASSERT_TRUE (target->invoke (2514));
    ASSERT_FALSE (panel()->isVisible());
    unit.clearRequestLog();
    ASSERT_TRUE (target->invoke (2514));
    ASSERT_TRUE (settled());
    // Every slot's kind read once more, nothing having changed on the unit.
    EXPECT_TRUE (tickUntil ([&] {
        // The condition waits for the reads themselves, because settled looks at writes and can be
        // finished while reads are still queued. The loop further down repeats the check per slot
        // so that a failure names the slot.
        for (int i = 0; i < 10; ++i)
            if (countCommand (27, perform, i) < 1 || countCommand (27, globalBlock, globalBase + i) < 1)
                return false;
        return true;
    }));
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_GE (countCommand (27, perform, i), 1) << i;
        EXPECT_GE (countCommand (27, globalBlock, globalBase + i), 1) << i;
    }

    // Selecting a global slot deselects the per-preset one.
    slot (false, 1)->triggerClick();
    // JUCE's triggerClick posts the click, so the message loop has to run before the selection can
    // change.
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return panel()->getSelectedSlot() == slot (false, 1); }));
    slot (true, 6)->triggerClick();
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return panel()->getSelectedSlot() == slot (true, 6); }));
    // One selection is shared by both groups. Two slots toggled on at once would leave the panel's
    // buttons without a clear target.
    EXPECT_FALSE (slot (false, 1)->getToggleState());
    EXPECT_EQ (panel()->getSelectedSlot(), slot (true, 6));
}

TEST_F (PerformControls, FirmwareBefore302ShowsTheRefusalAndNothingElse)
{
    // Set before connecting, as the firmware is found out during initialisation. Version 3.01 is
    // the last one below the 3.02 limit named in the message.
    unit.setFirmware (3, 1);
    build();
    ASSERT_TRUE (connectAndInitialise());
    unit.clearRequestLog();
    alerts.clear();
    target->invoke (2514);
    // Two status polls later a read of the perform slots would have reached the unit.
    ASSERT_TRUE (tickUntilStatusPolledTwice());
    EXPECT_FALSE (panel()->isVisible());
    const auto shown = alertsTitled ("Perform View");
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].message, "Please install TQ5 firmware 3.02 or greater for Perform View support.");
    // A refusal that merely hid the panel but still asked for the slots would fail here.
    EXPECT_EQ (countCommand (27, perform), 0);
}

TEST_F (PerformControls, AFinishedBlockPasteAsksForBlock201AndRereadsEverySlot)
{
    connectAndShow();
    ASSERT_TRUE (settled());
    unit.clearRequestLog();
    // No slot on the unit has changed, and the panel is already shown and settled, so the rereads
    // have to come from the event and not from a difference that polling noticed.
    manager->postEvent (PerformCtrlsPanel::blockPasteEvent, false, false);
    ASSERT_TRUE (tickUntil ([&] { return countCommand (86, perform) > 0; }));
    ASSERT_TRUE (settled());
    // The rereads follow the sets' answers, however late a loaded machine
    // lets them go out.
    EXPECT_TRUE (tickUntil ([&] {
        for (int i = 0; i < 10; ++i)
            if (countCommand (27, perform, i) < 1 || countCommand (27, globalBlock, globalBase + i) < 1)
                return false;
        return true;
    }));
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_GE (countCommand (27, perform, i), 1) << i;
        EXPECT_GE (countCommand (27, globalBlock, globalBase + i), 1) << i;
    }
}

//==============================================================================
// Dragging slots.

TEST_F (PerformControls, CtrlDragMovesAPlainDragSwapsAndASlotIsNoTargetForItself)
{
    // The two assignments differ in kind, parameter and texts, so each field shows whether it
    // travelled with its slot.
    assignAtUnit (false, 0, 1, amp, 1, "A", "a");
    assignAtUnit (false, 1, 7, amp, 2, "B", "b");
    connectAndShow();
    ASSERT_TRUE (settled());
    auto& a = *slot (false, 0);
    auto& b = *slot (false, 1);

    PerformCtrl::SourceDetails self { juce::var (PerformCtrl::performDragName), &a, {} };
    EXPECT_FALSE (a.isInterestedInDragSource (self));
    EXPECT_TRUE (b.isInterestedInDragSource (self));

    // A drag that starts on the control does not start.
    startDrag (a, false, a.getControlComponent());
    // A press on the control is meant for turning it. If it also started a slot drag, adjusting a
    // value could carry the assignment away.
    EXPECT_FALSE (a.isDragging());

    startDrag (a, false);
    ASSERT_TRUE (a.isDragging());
    // Mode 2 is the swap of a plain drag and mode 1 the move made with Ctrl, as the second drag
    // below checks.
    EXPECT_EQ (a.getDragMode(), 2);
    unit.clearRequestLog();
    drop (b, a, PerformCtrl::performDragName);
    ASSERT_TRUE (settled());
    EXPECT_EQ (atUnit (false, 0).parameterId, 2);
    EXPECT_EQ (atUnit (false, 0).firstText, "B");
    EXPECT_EQ (atUnit (false, 1).parameterId, 1);
    EXPECT_EQ (atUnit (false, 1).firstText, "A");

    startDrag (b, true);
    EXPECT_EQ (b.getDragMode(), 1);
    // After the swap, slot 1 holds the former slot 0 assignment, so the move should bring kind 1,
    // parameter 1 and "A" to the empty slot 5 and leave zeros in slot 1.
    drop (*slot (false, 5), b, PerformCtrl::performDragName);
    ASSERT_TRUE (settled());
    const auto moved = atUnit (false, 5), emptied = atUnit (false, 1);
    EXPECT_EQ (moved.kind, 1);
    EXPECT_EQ (moved.parameterId, 1);
    EXPECT_EQ (moved.firstText, "A");
    EXPECT_EQ (emptied.kind, 0);
    EXPECT_EQ (emptied.blockId, 0);
    EXPECT_TRUE (emptied.firstText.isEmpty());
    EXPECT_NE (slot (false, 5)->getControl(), nullptr);
    EXPECT_EQ (slot (false, 1)->getControl(), nullptr);
}

TEST_F (PerformControls, ARefusedWriteLeavesBothAssignmentsWhereTheyWere)
{
    assignAtUnit (false, 0, 1, amp, 1, "A", "a");
    assignAtUnit (false, 1, 7, amp, 2, "B", "b");
    connectAndShow();
    ASSERT_TRUE (settled());
    auto& a = *slot (false, 0);
    auto& b = *slot (false, 1);
    const auto before0 = atUnit (false, 0), before1 = atUnit (false, 1);
    // Compares the five values stored on the unit. The slot index is left out because atUnit does
    // not fill it in.
    const auto same = [] (const PerformSlotData& x, const PerformSlotData& y)
    {
        return x.kind == y.kind && x.blockId == y.blockId && x.parameterId == y.parameterId && x.firstText == y.firstText
               && x.secondText == y.secondText;
    };

    // A move whose target refuses its sets keeps the source.
    unit.refusePerformSlotSets (false, 1, 100, 5);
    // Slot 1 now refuses its sets. Emptying the source regardless would lose the assignment
    // altogether, so slot 0 must still be complete once everything has settled.
    startDrag (a, true);
    drop (b, a, PerformCtrl::performDragName);
    ASSERT_TRUE (settled());
    EXPECT_TRUE (same (atUnit (false, 0), before0));
    EXPECT_TRUE (same (atUnit (false, 1), before1));
    EXPECT_NE (a.getControl(), nullptr);
    unit.clearFaults();

    // A swap whose second slot (the drop target) refuses its sets: both stay.
    unit.refusePerformSlotSets (false, 1, 100, 5);
    // A swap changes two slots, so a refusal by one must not leave the same assignment in both or
    // in neither. Whatever happened to slot 0 in between, it has to end with its own values.
    startDrag (a, false);
    drop (b, a, PerformCtrl::performDragName);
    ASSERT_TRUE (settled());
    EXPECT_TRUE (same (atUnit (false, 0), before0));
    EXPECT_TRUE (same (atUnit (false, 1), before1));
}

//==============================================================================
// The buttons.

TEST_F (PerformControls, CopyToGlobalCopiesOnlyAssignedSlotsAndAnEmptyCopyDisablesPaste)
{
    assignAtUnit (false, 3, 1, amp, 1, "Three", "x");
    assignAtUnit (true, 5, 7, amp, 2, "Keep", "y");
    connectAndShow();
    ASSERT_TRUE (settled());
    unit.clearRequestLog();
    panel()->getButton (PerformCtrlsPanel::copyToGlobal)->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    ASSERT_TRUE (settled());
    for (const auto& s : setsOf (globalBlock))
    {
        // Turns a parameter id back into its slot. Id 8298 gives 3, and 3 % 10 = 3. Id 8373 gives
        // 78, and (78 - 30) / 16 = 3. Id 8533 gives 238, and (238 - 30) / 16 = 13, which % 10 is 3
        // again, because the second texts start exactly ten fields after the first.
        const int id = s.first - globalBase;
        const int slotIndex = id < 30 ? id % 10 : ((id - 30) / 16) % 10;
        EXPECT_EQ (slotIndex, 3) << s.first;
    }
    EXPECT_EQ (atUnit (true, 3).firstText, "Three");
    // Per-preset slot 5 is empty. Copying it as well would have wiped this global assignment.
    EXPECT_EQ (atUnit (true, 5).firstText, "Keep");

    // Copy of a slot with a control, then of an empty one.
    auto* copy = panel()->getButton (PerformCtrlsPanel::copy);
    slot (false, 3)->triggerClick();
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return panel()->getSelectedSlot() == slot (false, 3); }));
    // The buttons follow the selection on the tick.
    ASSERT_TRUE (tickUntil ([&] { return copy->isEnabled(); }));
    copy->triggerClick();
    EXPECT_TRUE (testsupport::pumpUntil ([&] { return panel()->isClipboardValid(); }));
    slot (false, 8)->triggerClick();
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return panel()->getSelectedSlot() == slot (false, 8); }));
    EXPECT_TRUE (tickUntil ([&] { return ! copy->isEnabled(); }));
    copy->setEnabled (true);   // as a key would press it
    copy->triggerClick();
    // The click is posted: delivered before a tick sets the button back.
    auto delivered = std::make_shared<bool> (false);
    // Posted messages are delivered in order, so once this flag is set the click before it has
    // been handled. The shared pointer keeps the flag alive even if the message is delivered after
    // the test has returned.
    juce::MessageManager::callAsync ([delivered] { *delivered = true; });
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return *delivered; }));
    auto* paste = panel()->getButton (PerformCtrlsPanel::paste);
    // The buttons follow the clipboard on the tick.
    EXPECT_TRUE (tickUntil ([&] { return ! panel()->isClipboardValid() && ! paste->isEnabled(); }));
    EXPECT_FALSE (panel()->isClipboardValid());
    EXPECT_FALSE (paste->isEnabled());
}

TEST_F (PerformControls, ClearingAGroupWritesTenEmptySlotsThenWaitsTwoSecondsWithTheWaitCursor)
{
    assignAtUnit (false, 2, 1, amp, 1, "X", "y");
    connectAndShow();
    ASSERT_TRUE (settled());
    unit.clearRequestLog();
    // Queued before the click, because the question is asked and answered while the click is being
    // handled. The number is the index of the button: 0 for "Yes", 1 for "Cancel".
    alerts.queueAnswer (0);   // "Yes"
    panel()->getButton (PerformCtrlsPanel::clearPPs)->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    const auto question = alertsTitled ("TQ5-Edit");
    ASSERT_FALSE (question.empty());
    EXPECT_EQ (question.back().message, "Clear Per-Preset Performance Controls?");
    EXPECT_EQ (question.back().buttons, juce::StringArray ({ "Yes", "Cancel" }));
    EXPECT_TRUE (panel()->isWaitingForWrites());

    // The writes go out; no read of the slots follows while the panel waits
    // (the other panels go on asking the Global block's counter).
    const auto slotReads = [&]
    {
        // Command 131 is counted for block 201 alone. Other panels keep sending it for the Global
        // block, which would break the comparison with readsBefore.
        return countCommand (27, perform) + countCommand (26, perform) + countCommand (131, perform)
               + countCommand (27, globalBlock) + countCommand (26, globalBlock);
    };
    // What was asked before the click drains; nothing new is asked.
    const auto clicked = platform::getMillisecondCounter();
    const auto drained = [&]
    {
        bool empty = panel()->getPendingRequests().isEmpty();
        for (const bool g : { false, true })
            for (int i = 0; i < 10; ++i)
                empty = empty && slot (g, i)->getPendingRequests().isEmpty();
        return empty;
    };
    ASSERT_TRUE (tickUntil (drained));
    EXPECT_TRUE (panel()->isWaitCursorShown());
    EXPECT_EQ (alertsTitled ("TQ5-Edit").size(), 1u);
    const auto kindSets = [&] { int n = 0; for (auto& s : setsOf (perform)) n += s.first < 10 && s.second == 0.0f ? 1 : 0; return n; };
    // Ten slots, each with its kind set to 0 at the start and again at the end, as the kind of an
    // empty assignment is 0 too. Ids below 10 are the kinds.
    EXPECT_EQ (kindSets(), 20);   // each slot's kind zeroed first and written last
    const auto readsBefore = slotReads();
    // The panel's wait began during the click, slightly before the time was noted. Checking at
    // 1900 ms and not at 2000 keeps the following expectations inside the wait.
    ASSERT_TRUE (tickUntil ([&] { return platform::getMillisecondCounter() - clicked >= 1900; }));
    EXPECT_EQ (slotReads(), readsBefore);
    EXPECT_TRUE (drained());
    EXPECT_TRUE (panel()->isWaitingForWrites());
    EXPECT_TRUE (panel()->isWaitCursorShown());
    EXPECT_TRUE (tickUntil ([&] { return ! panel()->isWaitingForWrites(); }));
    EXPECT_FALSE (panel()->isWaitCursorShown());
    ASSERT_TRUE (settled());
    // Reading has to resume after the wait, otherwise the panel would go on showing values from
    // before the clearing.
    EXPECT_GT (slotReads(), readsBefore);
    EXPECT_EQ (atUnit (false, 2).kind, 0);

    // Delete on a selected empty slot still writes the empty assignment.
    ASSERT_TRUE (settled());
    unit.clearRequestLog();
    slot (false, 6)->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (slot (false, 6)->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    ASSERT_TRUE (settled());
    const auto sets = setsOf (perform);
    ASSERT_FALSE (sets.empty());
    // The first and last sets are both the kind of slot 6 with value 0, which is the usual write
    // sequence applied to an empty assignment.
    EXPECT_EQ (sets.front(), std::make_pair (6, 0.0f));
    EXPECT_EQ (sets.back(), std::make_pair (6, 0.0f));
}

TEST_F (PerformControls, ResetLabelNamesTheBlockByItsStateOrItsTableName)
{
    const int output1 = 42;
    unit.frontPanelSetGridCell (grid::positionOf (1, 11), output1, 0);
    assignAtUnit (false, 0, 1, amp2, 1, "old", "old");
    // Block 37 is not among the blocks placed in the grid, so its label is expected from the name
    // table and not from a block state.
    assignAtUnit (false, 1, 1, 37, 0, "old", "old");
    connectAndShow();
    ASSERT_TRUE (settled());
    ASSERT_NE (slot (false, 0)->getControl(), nullptr);

    BlockState state;
    ASSERT_TRUE (tickUntil ([&] { return manager->getBlockState (amp2, state); }));
    // This and the next assertion pin down the starting conditions of the label ending in "2"
    // expected below, so that a change in the simulated unit shows up here and not as a puzzling
    // label.
    ASSERT_EQ (state.readInt32 (8), 1);
    ASSERT_GE (channelCountOfType (effectTypeOfBlock (amp2)), 2);
    juce::String longName;
    ASSERT_TRUE (effects.getParameterDisplayName (amp2, 1, true, &layouts, longName));

    for (int i : { 0, 1 })
    {
        slot (false, i)->triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        // The buttons are enabled on the tick according to the selection, and a disabled JUCE
        // button ignores a click, so one tick must pass between selecting the slot and pressing
        // reset.
        tick (1);
        panel()->getButton (PerformCtrlsPanel::reset)->triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        ASSERT_TRUE (settled());
    }
    // Names longer than the sixteen-character field are cut, so the expected texts are cut the
    // same way.
    EXPECT_EQ (atUnit (false, 0).firstText, (state.getText() + "2").substring (0, 16));
    EXPECT_EQ (atUnit (false, 0).secondText, longName.substring (0, 16));
    juce::String tableName;
    blockDisplayName (37, tableName);
    EXPECT_EQ (atUnit (false, 1).firstText, tableName);
}

//==============================================================================
// The library.

TEST_F (PerformControls, SavingToTheLibraryAddsReplacesKeepsOnCancelAndWarnsOnAFailedWrite)
{
    assignAtUnit (false, 0, 1, amp, 1, "Lib", "x");
    connectAndShow();
    ASSERT_TRUE (settled());
    auto* dialog = dynamic_cast<BlockLibrarySaveDlg*> (window->getMainContent()->getPanel (MainContentComponent::Slot::blockLibrarySave));
    ASSERT_NE (dialog, nullptr);

    // The block's data has to be fetched from the unit, so the menu choice does not finish the job
    // at once. Waiting for the pending block as well as the dialog keeps a save from running
    // without data.
    const auto openDialog = [&]
    {
        panel()->libraryMenuChosen (PerformCtrlsPanel::menuSave);
        return tickUntil ([&] { return dialog->isVisible() && panel()->getPendingLibraryBlock() != nullptr; });
    };
    ASSERT_TRUE (openDialog());
    EXPECT_EQ (dialog->getNameEditor()->getText(), "Performance");
    juce::MemoryBlock dump;
    ASSERT_TRUE (panel()->getPendingLibraryBlock()->getDataChunk (dump));
    // The slot layout has 30 kinds and ids plus 2 * 10 * 16 characters, 350 values in all, so a
    // dump of 350 bytes or fewer could not hold them with room to spare.
    EXPECT_GT (dump.getSize(), 350u);

    dialog->getNameEditor()->setText ("Live");
    dialog->notifySaveClicked();
    EXPECT_FALSE (dialog->isVisible());
    // Here 58 is the library's item type for performance data. It equals the amp's block id in
    // number only.
    auto* item = library.findItemByName (58, "Live");
    ASSERT_NE (item, nullptr);
    juce::MemoryBlock stored;
    ASSERT_TRUE (item->getDataChunk (stored));
    EXPECT_EQ (stored, dump);
    EXPECT_TRUE (juce::File (item->getPath()).existsAsFile());
    const auto path = item->getPath();

    // The same name with OK replaces the data, keeping the file and name.
    unit.frontPanelSetParameter (perform, 30, (float) 'Z');
    // Parameter 30 is the first character of slot 0's first text, so "Lib" has become "Zib" on the
    // unit and the new dump must differ from the stored one.
    ASSERT_TRUE (openDialog());
    dialog->getNameEditor()->setText ("Live");
    alerts.queueAnswer (0);
    dialog->notifySaveClicked();
    EXPECT_FALSE (dialog->isVisible());
    item = library.findItemByName (58, "Live");
    ASSERT_NE (item, nullptr);
    EXPECT_EQ (item->getPath(), path);
    ASSERT_TRUE (item->getDataChunk (stored));
    EXPECT_NE (stored, dump);

    // Cancel at the question keeps the dialog.
    ASSERT_TRUE (openDialog());
    dialog->getNameEditor()->setText ("Live");
    alerts.queueAnswer (1);
    dialog->notifySaveClicked();
    EXPECT_TRUE (dialog->isVisible());
    dialog->notifyCancelled();
    EXPECT_FALSE (dialog->isVisible());

    // A write cut short warns with the file and keeps the dialog.
    ASSERT_TRUE (openDialog());
    dialog->getNameEditor()->setText ("Big");
    alerts.clear();
    {
        // Far below the dump's size of more than 350 bytes, so the write is sure to be cut short.
        // The inner scope ends the limit before later code writes files. If the limit could not be
        // set, the assertion below stops the test before it proves nothing.
        testsupport::FileSizeLimit limit (64);
        ASSERT_TRUE (limit.active);
        dialog->notifySaveClicked();
    }
    EXPECT_TRUE (dialog->isVisible());
    const auto warned = alertsTitled ("TQ5-Edit");
    ASSERT_EQ (warned.size(), 1u);
    EXPECT_TRUE (warned[0].message.contains ("Big")) << warned[0].message;
    // The fetched data stays available after the failed write, so the user can try again from the
    // open dialog.
    EXPECT_NE (panel()->getPendingLibraryBlock(), nullptr);
    dialog->notifyCancelled();
}

TEST_F (PerformControls, LoadFromLibraryListsOnlyPerformanceItemsAndInsertsIntoBlock201)
{
    // An item of another type stands beside the performance item, so a menu that did not filter
    // would list two entries. The library takes ownership of both, which is why only the number is
    // kept.
    auto other = std::make_unique<BlockData> (1);
    other->setName ("Not Perform");
    library.addItemUnchecked (std::move (other), true, false);
    auto mine = std::make_unique<BlockData> (58);
    mine->setName ("Gig");
    const int number = library.addItemUnchecked (std::move (mine), true, false);
    connectAndShow();

    auto menu = panel()->buildLibraryMenu();
    juce::StringArray loadEntries;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == "Load from library" && it.getItem().subMenu != nullptr)
            for (juce::PopupMenu::MenuItemIterator sub (*it.getItem().subMenu); sub.next();)
            {
                loadEntries.add (sub.getItem().text);
                // The item's number sits above the low 16 bits and 2002 marks the load action:
                // number 3 would give 3 * 65536 + 2002 = 198610.
                EXPECT_EQ (sub.getItem().itemID, number * 65536 + 2002);
            }
    EXPECT_EQ (loadEntries, juce::StringArray ({ "Gig" }));
}

//==============================================================================
// Drops from the effect editor.

TEST_F (PerformControls, WithThePanelShownPageControlsNeedShiftAndTheAmpLevelDropsOnBottomC)
{
    connectAndShow();
    auto* editor = dynamic_cast<EffectEditorContent*> (window->getMainContent()->getPanel (MainContentComponent::Slot::effectEditor));
    ASSERT_NE (editor, nullptr);
    editor->selectBlock (amp, true);
    ASSERT_TRUE (tickUntil ([&] { return editor->getPageControls().size() > 0; }));
    tick (3);
    VYXEffectParam* level = nullptr;
    // The first rotary knob found serves as a fallback, and a later knob with "level" in its name
    // replaces it. The checks below use the chosen knob's own id and name, so they hold for
    // either.
    for (auto* c : editor->getPageControls())
        if (dynamic_cast<VYXRotaryKnob*> (c) != nullptr && (level == nullptr || c->getName().containsIgnoreCase ("level")))
            level = c;
    ASSERT_NE (level, nullptr);
    // While the performance panel is shown, a page control is disabled in normal use, so that a
    // plain press can begin a drag to a slot without changing the value.
    EXPECT_FALSE (level->getEnabledState());

    ASSERT_TRUE (settled());
    unit.clearRequestLog();
    auto* bottomC = slot (true, 7);
    // The knob is not a slot, so the helper sends no mouse-up after the drop. The new assignment
    // goes out through the effect editor's requests, which settled watches too.
    drop (*bottomC, *dynamic_cast<juce::Component*> (level), PerformCtrl::effectDragName);
    ASSERT_TRUE (settled());
    const auto written = atUnit (true, 7);
    EXPECT_EQ (written.kind, 1);
    EXPECT_EQ (written.blockId, amp);
    EXPECT_EQ (written.parameterId, (int) level->getParameterId());
    // A control's name may span lines, so breaks become spaces. The cut at 15 characters leaves
    // one place in the field for the closing zero.
    EXPECT_EQ (written.secondText, level->getName().replaceCharacter ('\n', ' ').substring (0, 15));
    EXPECT_TRUE (written.firstText.startsWith ("Amp")) << written.firstText;
    const auto sets = setsOf (globalBlock);
    ASSERT_FALSE (sets.empty());
    EXPECT_EQ (sets.back(), std::make_pair (8302, 1.0f));
}

//==============================================================================
// Typed values and the bubble.

/** Gives a parameter of the amp a display kind (bits 4-7 of its type word) and scale. */
void defineKind (EffectManager& effects, juce::uint16 parameter, int kind, float scale)
{
    auto p = effects.findOrAddEffectDefinition (effectTypeOfBlock (amp))->findOrAddParameter (parameter);
    auto v = p->getValues();
    // The kind goes into bits 4 to 7: kind 6 gives 0x61 and kind 5 gives 0x51. The values are a
    // local copy, so they take effect only through setValues.
    v.typeWord = (kind << 4) | 1;
    v.minimum = -80.0f;
    v.maximum = 20.0f;
    v.displayScale = scale;
    p->setValues (v);
}

struct TypedCase
{
    // Block 0 is a placeholder that the test replaces with the first block of type 34. The
    // firmware column selects the run in which a row is used.
    int firmware, block, parameter, kind;
    float scale, typed;
    int command;
    float value;
};

// Worked through: (0 + 50) / 100 = 0.5; 5 / 10 = 0.5; 20 / 10 = 2, held at 1; 10 to the power of
// -6 / 20 is about 0.50119; -6 / 2 = -3. A scale of 0 cannot be divided by, so 7 stays 7.
const TypedCase typedCases[] = {
    { 11, 0, 6, 0, 0.0f, 0.0f, 82, 0.5f },       // Crossover 6..9: (v + 50) / 100 (block 0: the Crossover's)
    { 11, amp, 4, 5, 1.0f, 5.0f, 82, 0.5f },     // 0x5X: v / 10
    { 11, amp, 4, 5, 1.0f, 20.0f, 82, 1.0f },    // ... limited to 1
    { 11, amp, 3, 6, 1.0f, -6.0f, 9, 0.50119f }, // 0x6X before 12: the gain factor
    { 12, amp, 3, 6, 2.0f, -6.0f, 9, -3.0f },    // 0x6X from 12: over the display scale
    { 12, amp, 5, 2, 0.0f, 7.0f, 9, 7.0f },      // no scale: the value itself
};

// Runs once per firmware with a fresh window, because support for direct decibel values depends on
// the version the unit reports when connecting.
struct PerformTyped : PerformControls,
                      ::testing::WithParamInterface<int>
{
};

TEST_P (PerformTyped, TypedValuesFollowTheCrossoverTenthsAndDecibelRules)
{
    const int firmware = GetParam();
    unit.setFirmware (firmware, 0);
    connectAndShow();
    ASSERT_EQ (manager->supportsDirectDecibelValues(), firmware >= 12);
    for (const auto& c : typedCases)
    {
        if (c.firmware != firmware)
            continue;
        const int block = c.block != 0 ? c.block : firstBlockOfType (34);
        SCOPED_TRACE (juce::String (block) + ":" + juce::String (c.parameter) + " typed " + juce::String (c.typed));
        if (block == amp)
            defineKind (effects, (juce::uint16) c.parameter, c.kind, c.scale);
        TypedControl control;
        control.setBlockId ((juce::uint16) block);
        control.setParameterId ((juce::uint16) c.parameter);
        control.typed = c.typed;
        ParamChange change;
        // Starts as true so that the false expected below proves changeOf set it. A typed value is
        // a single deliberate entry and is not to be merged with other changes as the steps of a
        // drag may be.
        bool coalesce = true;
        ASSERT_TRUE (slot (false, 0)->changeOf (control, VYXEffectParam::CHANGE_TYPED_VALUE, change, coalesce));
        EXPECT_EQ (change.commandId, c.command);
        EXPECT_NEAR (change.value, c.value, 0.0005f);
        EXPECT_FALSE (coalesce);
    }
}

// The two versions lie on either side of the change in decibel handling.
INSTANTIATE_TEST_SUITE_P (Firmware, PerformTyped, ::testing::Values (11, 12));

TEST_F (PerformControls, TheBubbleShowsAfterEnteringAKnobButNotRightAfterItsMouseUp)
{
    assignAtUnit (false, 0, 1, amp, 1, "B", "b");
    connectAndShow();
    ASSERT_TRUE (settled());
    auto* knob = dynamic_cast<VYXRotaryKnob*> (slot (false, 0)->getControlComponent());
    ASSERT_NE (knob, nullptr);
    auto* bubble = panel()->getValueBubble();
    ASSERT_NE (bubble, nullptr);
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto event = [&] { return juce::MouseEvent (source, {}, {}, 1.0f, 0, 0, 0, 0, knob, knob, juce::Time(), {}, juce::Time(), 1, false); };

    panel()->mouseUp (event());
    panel()->mouseEnter (event());
    // No tick has run since the mouse-up, so entering the knob must not start the bubble. After
    // one tick the same event does.
    EXPECT_FALSE (bubble->hasPendingChange());

    tick (1);
    panel()->mouseEnter (event());
    const bool hides = knob->getReadout() != nullptr && knob->getReadout()->getHideAfterEdit();
    ASSERT_TRUE (hides) << "the perform knob's readout shows only while typing";
    EXPECT_TRUE (bubble->hasPendingChange());
    // Long enough for the bubble's delay to pass, as the bubble is at first only pending and
    // appears later from the message loop.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (400);
    EXPECT_TRUE (bubble->isVisible());
    // The bubble's lower edge touches the slot's upper edge: for a slot at y 100 and a bubble 20
    // high, its y is 80.
    EXPECT_EQ (bubble->getY(), slot (false, 0)->getY() - bubble->getHeight());
}
