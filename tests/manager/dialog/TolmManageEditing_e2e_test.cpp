// The memory manager's edits against the simulated unit: drops, copies and
// pastes that first have the unit's slot data read by the worker, the checks
// and questions before a read, a read that loses a reply, and the keys.
#include "ManageSimFixture.h"

#include "device/link/framing/SysExMessage.h"
#include "device/link/messages/DeviceMessages.h"
#include "manager/dialog/TQ5TolmManageDialog.h"
#include "widgets/list/VyxScrollableListCtrl.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace managetest;

namespace
{
using Mods = juce::ModifierKeys;

/** Sets the modifier keys the list and the cells read, for one scope. */
struct HeldKeys
{
    // `currentModifiers` is one static value for the whole process, so every reader sees these
    // keys until the scope ends. The destructor resets to no keys rather than to the earlier ones,
    // so two of these must not be nested.
    explicit HeldKeys (int flags) { Mods::currentModifiers = Mods (flags); }
    ~HeldKeys() { Mods::currentModifiers = Mods(); }
};

/** Drops every reply to the n-th request of the opcode (1-based). */
statetest::ThreadSim::ReplyFilter dropReplyTo (juce::uint8 opcode, int n, std::shared_ptr<int> seen)
{
    // The counter is shared because the filter is a callable that may be copied: all copies then
    // count the same requests.
    return [opcode, n, seen] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>& replies) {
        // The opcode is byte 5 of the raw message, so shorter messages are passed over first. The
        // counter stands last in the condition and moves only on a matching opcode. With n = 2 the
        // first match passes, the second loses its replies, and later ones pass again.
        if (request.getRawDataSize() > 6 && request.getRawData()[5] == opcode && ++*seen == n)
            replies.clear();
    };
}

struct EditingOnSim : ManagerOnSim
{
    /** Drags the selected rows onto the cell with the keys held, as the list reports it. */
    void drop (std::initializer_list<int> rows, int target, int mods)
    {
        select (rows);
        // A failed assertion in this void helper leaves only the helper. The calling test runs on
        // and fails at its own checks.
        ASSERT_TRUE (list().startDragging());
        // The keys go down after the rows are selected and the drag has begun, so they bear on the
        // drop alone.
        HeldKeys held (mods);
        juce::DragAndDropTarget::SourceDetails from { "Tolm-Manage Cell", list().getCell (*rows.begin()), { 5, 10 } };
        list().getCell (target)->itemDropped (from);
        // Delivers what the drop has posted while `held` is still in scope, so a handler that
        // reads the modifiers late sees the same keys.
        list().dispatchPendingMessages();
    }
};

// These texts are compared whole, line break included, so a change of wording in the dialog has to
// be made here too.
const juce::String tooFewTargets ("Unable to complete the drop operation.\nThe number of dragged items is greater than the available target items.");
const juce::String overlaps ("Unable to complete the drop operation.\nThe target overlaps with one or more dragged items.");
const juce::String incomplete ("The operation was not completed because one or more items could not be read from the device.");
} // namespace

// Runs the same drag, slot 3 onto slot 7, with three sets of keys. Names run by letter from slot
// 0, so slot 3 starts as "Preset D" and slot 7 as "Preset H".
TEST_F (EditingOnSim, APlainDropSwapsCtrlMovesAndShiftCopies)
{
    // Both dumps are taken before any edit. The last checks show that they differ, without which
    // finding dump 3 in slot 7 would prove nothing about the drop.
    const auto dump3 = unitDump (3), dump7 = unitDump (7);

    // No modifier: the two presets change places, numbers stay.
    drop ({ 3 }, 7, 0);
    ASSERT_TRUE (settle());
    // A swap needs the data of both slots and neither was read before, hence two requests.
    EXPECT_EQ (s.unit.countRequests (OP_REQUEST_PRESET), 2);
    EXPECT_EQ (nameOf (3), "Preset H");
    EXPECT_EQ (nameOf (7), "Preset D");
    EXPECT_EQ (numberOf (3), "003");
    EXPECT_EQ (numberOf (7), "007");
    // A swap marks the data as changed but sets no rename flag, although the shown name is a
    // different one.
    EXPECT_EQ (flagsOf (3), (juce::uint32) SlotDataChanged);
    EXPECT_EQ (flagsOf (7), (juce::uint32) SlotDataChanged);
    juce::MemoryBlock data;
    ASSERT_TRUE (slots().getData (7, data));
    EXPECT_EQ (data, dump3);
    EXPECT_EQ (dialog->getChangeMark (3), TolmManageDialog::SlotChangeMark::Pending);
    // The drop leaves nothing selected, so each later drop has to select its source again.
    EXPECT_EQ (list().getNumSelectedCells(), 0);

    // Ctrl: the source is emptied, the target takes it.
    dialog->openTab (&listener, presetsTab);
    drop ({ 3 }, 7, Mods::ctrlModifier);
    ASSERT_TRUE (settle());
    EXPECT_EQ (nameOf (3), "<EMPTY>");
    EXPECT_EQ (flagsOf (3), (juce::uint32) SlotCleared);
    EXPECT_EQ (nameOf (7), "Preset D");
    ASSERT_TRUE (slots().getData (7, data));
    EXPECT_EQ (data, dump3);

    // Shift: both hold it.
    dialog->openTab (&listener, presetsTab);
    drop ({ 3 }, 7, Mods::shiftModifier);
    ASSERT_TRUE (settle());
    EXPECT_EQ (nameOf (3), "Preset D");
    // A copy leaves its source as it was, so only slot 7 counts as an unsaved change.
    EXPECT_EQ (flagsOf (3), 0u);
    EXPECT_EQ (nameOf (7), "Preset D");
    EXPECT_EQ (flagsOf (7), (juce::uint32) SlotDataChanged);
    ASSERT_TRUE (slots().getData (7, data));
    EXPECT_EQ (data, dump3);
    EXPECT_NE (dump3, dump7);
    EXPECT_TRUE (s.alerts.shown().empty());
}

TEST_F (EditingOnSim, DropsThatCannotBeDoneSayWhyBeforeAnythingIsRead)
{
    struct Case
    {
        std::vector<int> rows;
        int target, mods;
        juce::String message;   // empty: nothing said
    };
    // Three rows dropped at 510 would need slots 510 to 512, and holding Shift does not lift that
    // limit. Rows 3 to 5 dropped at 4 would land on 4 to 6, which shares 4 and 5 with the source.
    const Case cases[] = {
        { { 3 }, 3, 0, {} },                         // onto itself
        { { 3, 4, 5 }, 510, 0, tooFewTargets },      // past the last slot
        { { 3, 4, 5 }, 510, Mods::shiftModifier, tooFewTargets },
        { { 3, 4, 5 }, 4, 0, overlaps },             // a swap onto its own rows
    };
    for (const auto& c : cases)
    {
        dialog->openTab (&listener, presetsTab);
        s.alerts.clear();
        // `select()` takes an initializer list and the rows are a vector, so the selection is
        // emptied here and built up row by row.
        select ({});
        for (auto r : c.rows)
            list().setCellSelected (r, true, false, false);
        ASSERT_TRUE (list().startDragging());
        {
            HeldKeys held (c.mods);
            juce::DragAndDropTarget::SourceDetails from { "Tolm-Manage Cell", list().getCell (c.rows[0]), { 5, 10 } };
            list().getCell (c.target)->itemDropped (from);
            list().dispatchPendingMessages();
        }
        // Waits even though no run is expected: a read started by mistake gets the time to show up
        // in the request count.
        ASSERT_TRUE (settle());
        const auto shown = alertTexts();
        if (c.message.isEmpty())
            EXPECT_TRUE (shown.isEmpty()) << c.target;
        else
        {
            ASSERT_EQ (shown.size(), 1) << c.target;
            EXPECT_EQ (shown[0], c.message);
            EXPECT_EQ (s.alerts.shown()[0].title, "Manage Presets");
        }
        // The request log is not cleared between the cases, so this zero covers the earlier cases
        // as well. An index of -1 means that no slot is changed.
        EXPECT_EQ (s.unit.countRequests (OP_REQUEST_PRESET), 0) << c.target;
        EXPECT_EQ (slots().firstChangedIndex(), -1) << c.target;
    }
}

// The first copy succeeds and fills the clipboard. The second fails part way, which shows that the
// clipboard is replaced as a whole or not at all, while the slot list keeps each single reply.
TEST_F (EditingOnSim, CopyReadsEachUnreadSlotOnceAndALostReplyKeepsWhatWasRead)
{
    select ({ 10, 11, 12 });
    EXPECT_TRUE (dialog->keyPressed (juce::KeyPress ('c', Mods::ctrlModifier, 0)));
    ASSERT_TRUE (settle());
    EXPECT_EQ (s.unit.countRequests (OP_REQUEST_PRESET), 3);
    auto& tab = dialog->getTabState (presetsTab);
    ASSERT_EQ (tab.clipboard.size(), 3);
    // Clipboard order follows slot order: item 0 is slot 10, "Preset K", and item 2 is slot 12.
    EXPECT_EQ (tab.clipboard[0]->name, "Preset K");
    EXPECT_EQ (tab.clipboard[2]->data, unitDump (12));
    // Presets have no resolution, so the field stays at -1.
    EXPECT_EQ (tab.clipboard[1]->resolution, -1);
    EXPECT_FALSE (tab.pending.active);

    // The next copy of the same slots, read afresh, loses the second reply:
    // the clipboard keeps the first copy, the slots keep what was read.
    const auto firstName = tab.clipboard[0]->name;
    // Drops the data the first copy read. With it still in the list the second copy would have
    // nothing to request, and no reply could be lost.
    dialog->revertSlots (false, false);
    ASSERT_FALSE (slots().hasData (10));
    s.unit.clearRequestLog();
    // The three slots are read in order, so the second request is the one for slot 11. The counter
    // starts from zero for this run.
    s.setReplyFilter (dropReplyTo (OP_REQUEST_PRESET, 2, std::make_shared<int> (0)));
    dialog->copyOrCutSelected (true);
    ASSERT_TRUE (settle());
    s.setReplyFilter ({});
    ASSERT_EQ (alertTexts(), juce::StringArray (incomplete));
    EXPECT_EQ (s.alerts.shown()[0].title, "Manage Presets");
    // A failed run must also clear its pending operation and read list, or the next edit would
    // start with leftovers of this one.
    EXPECT_EQ (tab.pending.kind, PendingSlotOperationKind::None);
    EXPECT_TRUE (tab.pending.readList.isEmpty());
    ASSERT_EQ (tab.clipboard.size(), 3);
    EXPECT_EQ (tab.clipboard[0]->name, firstName);
    EXPECT_TRUE (slots().hasData (10));
    EXPECT_FALSE (slots().hasData (11));
    // Slot 12 comes after the lost reply and still has its data: the run goes on past a failed
    // read and reports once at the end.
    EXPECT_TRUE (slots().hasData (12));
    // Data read from the unit is no edit, so nothing is marked for saving.
    EXPECT_EQ (slots().firstChangedIndex(), -1);
}

TEST_F (EditingOnSim, PasteAsksOnlyForOneItemOntoManyAndRefusesWhatDoesNotFit)
{
    auto& tab = dialog->getTabState (presetsTab);
    // Refills the clipboard directly with items that already carry data. No read is needed, which
    // is why the checks below follow `paste()` without a `settle()`.
    const auto clip = [&] (int n, juce::uint32 flags) {
        tab.clipboard.clear();
        for (int i = 0; i < n; ++i)
        {
            // The clipboard array takes ownership of the new item, and the `clear()` above deletes
            // those of the case before.
            auto* item = tab.clipboard.add (new DeviceSlotItem());
            item->name = juce::String::formatted ("Clip %d", i);
            item->flags = flags;
            item->data.append ("x", 1);
        }
    };
    struct Case
    {
        int items;
        std::vector<int> cells;
        int answer;                 // -1: nothing asked
        juce::String message;       // the text shown, empty: none
        std::vector<int> written;   // slots that now hold a clipboard item
    };
    const juce::String oneToMany ("Are you sure you want to paste the single clipboard item to each of the selected items?");
    const juce::String tooFew ("Unable to complete the paste operation.\nThe number of items in the clipboard is greater than the available target items.");
    const juce::String selectOne ("Please select only one item as the start of the Paste operation and try again.");
    // Answer 0 accepts the question and 1 declines it. Two items onto two selected cells are
    // refused although the counts match: several items need exactly one start cell. Two items at
    // 509 fill 509 and 510, while three at 510 do not fit.
    const Case cases[] = {
        { 1, { 4, 5, 6 }, 0, oneToMany, { 4, 5, 6 } },
        { 1, { 4, 5, 6 }, 1, oneToMany, {} },
        { 1, { 4 }, -1, {}, { 4 } },
        { 3, { 510 }, -1, tooFew, {} },
        { 2, { 4, 5 }, -1, selectOne, {} },
        { 2, {}, -1, selectOne, {} },
        { 2, { 509 }, -1, {}, { 509, 510 } },
    };
    for (const auto& c : cases)
    {
        dialog->openTab (&listener, presetsTab);
        s.alerts.clear();
        clip (c.items, 0);
        select ({});
        for (auto cell : c.cells)
            list().setCellSelected (cell, true, false, false);
        // An answer is queued only where a question is due. The plain refusals count as one shown
        // text but take no answer.
        if (c.answer >= 0)
            s.alerts.queueAnswer (c.answer);
        dialog->paste();
        const auto shown = alertTexts();
        EXPECT_EQ (shown.size(), c.message.isEmpty() ? 0 : 1) << c.items << " onto " << c.cells.size();
        if (c.message.isNotEmpty() && ! shown.isEmpty())
        {
            EXPECT_EQ (shown[0], c.message);
        }
        juce::Array<int> changed;
        slots().collectChangedIndices (changed);
        // Compares the whole list of changed slots, so a paste that also touched a slot outside
        // `written` fails too.
        EXPECT_EQ (changed, juce::Array<int> (c.written.data(), (int) c.written.size())) << c.items;
        for (auto slot : c.written)
            EXPECT_EQ (flagsOf (slot), (juce::uint32) SlotDataChanged);
        // Pasting does not use up the clipboard; the same items can be pasted again.
        EXPECT_EQ (tab.clipboard.size(), c.items);
        s.alerts.clear();
    }

    // A copied cleared slot stays cleared where it is pasted.
    dialog->openTab (&listener, presetsTab);
    clip (1, SlotCleared);
    select ({ 8 });
    dialog->paste();
    EXPECT_EQ (flagsOf (8), (juce::uint32) SlotCleared);
}

TEST_F (EditingOnSim, ElevenSourcesAskWithTheSettingOnAndTenNever)
{
    struct Case
    {
        int count;
        bool setting;
        int answer;   // -1: nothing asked
        int reads;
    };
    // The question comes from eleven slots upward and only with the setting on. Declining it
    // (answer 1) reads nothing, accepting it (answer 0) reads all eleven.
    const Case cases[] = { { 11, true, 1, 0 }, { 11, true, 0, 11 }, { 11, false, -1, 11 }, { 10, true, -1, 10 } };
    for (const auto& c : cases)
    {
        // Also forgets the data read by the case before. Otherwise the third case would find slots
        // 20 to 30 already read and request none of them.
        dialog->openTab (&listener, presetsTab);
        s.alerts.clear();
        s.unit.clearRequestLog();
        settings.promptManagerWaitTime = c.setting;
        select ({});
        for (int i = 0; i < c.count; ++i)
            list().setCellSelected (20 + i, true, false, false);
        if (c.answer >= 0)
            s.alerts.queueAnswer (c.answer);
        dialog->copyOrCutSelected (true);
        ASSERT_TRUE (settle());
        const auto shown = alertTexts();
        ASSERT_EQ (shown.size(), c.answer >= 0 ? 1 : 0) << c.count << c.setting;
        if (c.answer >= 0)
        {
            EXPECT_EQ (shown[0], "Large Manage operations increase waiting times.\n\nDo you wish to continue?");
        }
        EXPECT_EQ (s.unit.countRequests (OP_REQUEST_PRESET), c.reads) << c.count << c.setting << c.answer;
    }
}

TEST_F (EditingOnSim, ClearAlphabetizeAndRevertChangeOnlyWhatCallsForIt)
{
    // Presets: every selected slot is cleared, "<EMPTY>" ones too.
    ASSERT_TRUE (slots().setName (5, "<EMPTY>", false));
    // The name is held twice, in the slot list and in the cell on screen, so the test sets both to
    // keep them in step.
    list().getCell (5)->setTexts ("005", "<EMPTY>");
    select ({ 4, 5 });
    EXPECT_TRUE (dialog->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_EQ (flagsOf (4), (juce::uint32) SlotCleared);
    EXPECT_EQ (flagsOf (5), (juce::uint32) SlotCleared);
    EXPECT_EQ (nameOf (4), "<EMPTY>");

    // Names already in order: nothing changes.
    dialog->openTab (&listener, presetsTab);
    s.unit.clearRequestLog();
    select ({ 0, 1, 2, 3 });
    dialog->alphabetizeSelected();
    ASSERT_TRUE (settle());
    juce::Array<int> changed;
    slots().collectChangedIndices (changed);
    // The sort compares the names with the order they already have and leaves the slots unmarked
    // when nothing moves.
    EXPECT_TRUE (changed.isEmpty());
    EXPECT_EQ (nameOf (0), "Preset A");

    // Out of order: the moved names are marked.
    list().getCell (1)->setTexts ("001", "Zed");
    slots().setName (1, "Zed", false);
    dialog->alphabetizeSelected();
    ASSERT_TRUE (settle());
    EXPECT_EQ (nameOf (3), "Zed");
    // Only names and data move in a sort. The number belongs to the slot.
    EXPECT_EQ (numberOf (3), "003");
    EXPECT_EQ (flagsOf (3), (juce::uint32) (SlotDataChanged | SlotRenamed));
    EXPECT_EQ (flagsOf (0), 0u);

    // Revert all asks, and puts the names back; without changes nothing is asked.
    s.alerts.clear();
    s.alerts.queueAnswer (0);
    EXPECT_TRUE (dialog->keyPressed (juce::KeyPress ('z', Mods::ctrlModifier | Mods::shiftModifier, 0)));
    ASSERT_EQ (alertTexts(), juce::StringArray ("Are you sure you want to undo all unsaved changes?"));
    EXPECT_EQ (slots().firstChangedIndex(), -1);
    EXPECT_EQ (nameOf (3), "Preset D");
    EXPECT_EQ (dialog->getChangeMark (3), TolmManageDialog::SlotChangeMark::None);
    s.alerts.clear();
    // No answer is queued because the revert above left no changes, so even a call that may ask
    // has nothing to ask about.
    dialog->revertSlots (true, true);
    EXPECT_TRUE (alertTexts().isEmpty());
}

TEST_F (EditingOnSim, LoadChangesTheUnitsPresetUnlessTheSlotWasReplaced)
{
    select ({ 6 });
    dialog->loadSelectedPreset();
    // The change of preset goes through the simulated link, so it is waited for instead of checked
    // at once.
    ASSERT_TRUE (s.tickUntil ([&] { return s.unit.getCurrentPreset() == 6; }, 10000));
    EXPECT_EQ (list().getFirstSelectedCell(), list().getCell (6));

    // The slot now holds data that the unit does not have. Loading preset 9 on the unit would
    // bring up something other than what the list shows.
    ASSERT_TRUE (slots().setData (9, juce::MemoryBlock ("x", 1), true));
    select ({ 9 });
    dialog->loadSelectedPreset();
    // The condition is never true, so this simply lets the time pass in which a wrongly sent
    // preset change would arrive.
    s.tickUntil ([] { return false; }, 500);
    EXPECT_EQ (s.unit.getCurrentPreset(), 6);
}

TEST_F (EditingOnSim, DuringARunKeysAreSwallowedButEscapeCloses)
{
    // Slow replies keep the four reads going while the keys below are pressed. With a quick unit
    // the run could be over before the first key.
    s.latencyUs = 20000;
    select ({ 30, 31, 32, 33 });
    dialog->copyOrCutSelected (true);
    ASSERT_NE (dialog->getManageThread(), nullptr);
    // True means the key was taken. Even a plain 'q', which has no action here, is held back, so
    // no key gets through to start an edit during the run.
    for (const auto& key : { juce::KeyPress ('z', Mods::ctrlModifier, 0), juce::KeyPress (juce::KeyPress::deleteKey),
                             juce::KeyPress ('q'), juce::KeyPress ('v', Mods::ctrlModifier, 0) })
        EXPECT_TRUE (dialog->keyPressed (key)) << key.getTextDescription();
    EXPECT_EQ (slots().firstChangedIndex(), -1);

    // Accepts the warning that Escape brings up during a run, after which the dialog hides without
    // waiting for the remaining reads.
    s.alerts.queueAnswer (0);
    EXPECT_TRUE (dialog->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    ASSERT_EQ (s.alerts.shown().size(), 1u);
    EXPECT_TRUE (s.alerts.shown()[0].message.startsWith ("Manage is querying"));
    EXPECT_FALSE (dialog->isVisible());
}

// False tells JUCE to offer the key to the parent component, so a key that finds nothing to act on
// must not be reported as used.
TEST_F (EditingOnSim, UnhandledKeysAnswerFalse)
{
    select ({ 3, 4 });
    EXPECT_FALSE (dialog->keyPressed (juce::KeyPress ('v', Mods::ctrlModifier, 0)));   // empty clipboard
    EXPECT_FALSE (dialog->keyPressed (juce::KeyPress (juce::KeyPress::F2Key)));        // two selected
    EXPECT_FALSE (dialog->keyPressed (juce::KeyPress ('c')));                          // no Ctrl
    select ({});
    EXPECT_FALSE (dialog->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
}

TEST_F (EditingOnSim, TheUnitsRemoteMuteIsNotTouchedByAReadOnThisModel)
{
    select ({ 40, 41 });
    dialog->copyOrCutSelected (true);
    ASSERT_TRUE (settle());
    // Shows that a read did take place; without it the loop below could pass on an empty log.
    EXPECT_EQ (s.unit.countRequests (OP_REQUEST_PRESET), 2);
    // Command 9 with block 1 and parameter 114 is the message `setRemoteMute()` sends to the
    // models that have it.
    for (const auto& entry : s.unit.getRequestLog())
        EXPECT_FALSE (entry.isCommand && entry.command == 9 && entry.block == 1 && entry.parameter == 114);
}

TEST_F (EditingOnSim, TheRemoteMuteGoesOnlyToUnitsThatHaveIt)
{
    struct Case
    {
        juce::uint8 model;
        juce::uint32 major, minor;
        bool sent;
    };
    // Model 16 needs minor 14 under major 1 and likewise under 0x41, but 0x42 passes with minor 0.
    // Model 18 gets the message at 1.0, and model 17 does not even at 12.0.
    const Case cases[] = {
        { 16, 1, 13, false }, { 16, 1, 14, true }, { 16, 0x41, 14, true }, { 16, 0x42, 0, true },
        { 16, 0x41, 13, false }, { 18, 1, 0, true }, { 17, 12, 0, false },
    };
    s.unit.expectRefusals();   // the simulated unit is a model 17 and refuses another model's messages
    SystemInfo system;
    for (const auto& c : cases)
    {
        DeviceInfo info;
        info.model = c.model;
        info.firmwareMajor = c.major;
        info.firmwareMinor = c.minor;
        // Changes only what the manager believes it is connected to. The simulated unit logs the
        // messages either way, and the log is what counts here.
        s.manager.adoptIdentity (info, system);
        s.unit.clearRequestLog();
        s.manager.setRemoteMute (true);
        s.manager.setRemoteMute (false);
        const auto muteSets = [&] {
            std::vector<juce::uint32> sent;
            for (const auto& entry : s.unit.getRequestLog())
                if (entry.isCommand && entry.command == 9 && entry.block == 1 && entry.parameter == 114)
                    sent.push_back (entry.value);
            return sent;
        };
        // Where they are sent, both are waited for however late a loaded
        // machine lets them go out; then a while longer to count them.
        if (c.sent)
        {
            EXPECT_TRUE (s.tickUntil ([&] { return muteSets().size() >= 2; }, 5000));
        }
        // Where nothing should be sent this is the only wait, and where two messages are due it
        // leaves time for a surplus third.
        s.tickUntil ([] { return false; }, 300);
        const auto values = muteSets();
        EXPECT_EQ (values.size(), c.sent ? 2u : 0u) << (int) c.model << " " << c.major << "." << c.minor;
        if (values.size() == 2)
        {
            // Both start at the opposite of the expected value, so a copy that did nothing would
            // fail. The log holds each value as the 32 bits of a float, and `memcpy` reads them
            // without a cast between pointer types.
            float on = 0, off = 1;
            std::memcpy (&on, &values[0], sizeof on);
            std::memcpy (&off, &values[1], sizeof off);
            EXPECT_EQ (on, 1.0f);
            EXPECT_EQ (off, 0.0f);
        }
    }
}

TEST_F (EditingOnSim, AuditionSendsTheCabToTheScratchpadAndReadsItFirstOnlyWithoutData)
{
    s.unit.setCabinetName (2, 4, "Room Four");
    // The order matters: the unit gets the name, the manager fetches it, and only then is the tab
    // opened, so that the list is filled with the new name.
    ASSERT_TRUE (s.manager.queueRefreshCabinetNames (false));
    ASSERT_TRUE (s.tickUntil ([&] { return s.idle() && ! s.manager.isOperationRunning(); }, 60000));
    dialog->openTab (&listener, userCabsTab);
    ASSERT_EQ (nameOf (4), "Room Four");

    // With the slot's data in the list: one upload to the scratchpad, nothing read.
    juce::MemoryBlock block (8192, true);
    std::memcpy (block.getData(), "Auditioned", 10);
    ASSERT_TRUE (slots().setData (4, block, false));
    s.unit.clearRequestLog();
    select ({ 4 });
    dialog->auditionSelectedSlot();
    // Being idle is not enough, since that also holds before the upload has begun, so the header
    // must have been counted as well. A timeout is not checked here; the counts below report it.
    s.tickUntil ([&] { return s.unit.countRequests (OP_CAB_HEADER) == 1 && s.idle() && ! s.manager.isOperationRunning(); }, 30000);
    EXPECT_EQ (s.unit.countRequests (OP_CAB_HEADER), 1);
    // A cabinet can be requested with either of two opcodes, so both are added up.
    EXPECT_EQ (s.unit.countRequests (OP_REQUEST_CAB) + s.unit.countRequests (OP_REQUEST_CAB_BY_BANK), 0);

    // Without data: the slot is read from the unit first.
    dialog->revertSlots (false, false);
    ASSERT_FALSE (slots().hasData (4));
    s.unit.clearRequestLog();
    // Slot 4 is still selected from the first audition.
    dialog->auditionSelectedSlot();
    ASSERT_TRUE (settle());
    s.tickUntil ([&] { return s.unit.countRequests (OP_CAB_HEADER) == 1 && s.idle() && ! s.manager.isOperationRunning(); }, 30000);
    EXPECT_EQ (s.unit.countRequests (OP_REQUEST_CAB) + s.unit.countRequests (OP_REQUEST_CAB_BY_BANK), 1);
    EXPECT_EQ (s.unit.countRequests (OP_CAB_HEADER), 1);
    // Neither the read nor the upload to the scratchpad marks the slot as an unsaved change.
    EXPECT_EQ (slots().firstChangedIndex(), -1);
}
