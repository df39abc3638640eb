/*
 * Drives a scrollable list and its cells with simulated clicks, keys, drags, drops and renames,
 * and checks the resulting selection, answers and event codes. A cell reports through its own
 * change message, the list reacts and posts a message of its own, and the log then reads the
 * list's last code. Both messages are asynchronous, so the tests dispatch them by hand, cell first
 * and list second, and pump the message loop only for text editor keys and for the later removal
 * of replaced cells. With the default three rows, a cell's index is column * 3 + row, so cell 5 is
 * the last row of column 1. The modifier keys are global state and are set for a scope through a
 * guard object.
 */
#include "widgets/list/VyxScrollableListCtrl.h"

#include "ListTestSupport.h"
#include "platform/AlertService.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using namespace listtest;

namespace
{
using Mods = juce::ModifierKeys;

/** Sets the modifier keys the list and the cells read, for one scope. */
struct HeldKeys
{
    explicit HeldKeys (int flags) { Mods::currentModifiers = Mods (flags); }
    // Resets to no keys at all, not to the earlier value, so nesting two of these would drop the
    // outer one's keys early.
    ~HeldKeys() { Mods::currentModifiers = Mods(); }
};

/** Every code the list reports, delivered at once. */
struct EventLog : public juce::ChangeListener
{
    VyxScrollableListCtrl& list;
    std::vector<int> codes;
    // Optional hook that runs inside the list's callback, which lets a test change the list while
    // the list is still reporting.
    std::function<void (int)> onEvent;

    explicit EventLog (VyxScrollableListCtrl& l) : list (l) { list.addChangeListener (this); }
    ~EventLog() override { list.removeChangeListener (this); }
    void changeListenerCallback (juce::ChangeBroadcaster*) override
    {
        // The broadcast carries no data, so the code is read from the list at delivery. Codes sent
        // before one delivery therefore show up here as one entry, the latest.
        codes.push_back (list.getLastEvent());
        if (onEvent)
            onEvent (codes.back());
    }
};

/** A grid of three rows, filled column by column. */
struct ListFixture : public ::testing::Test
{
    // Must stay declared before log: log registers with it on construction and unregisters on
    // destruction, and members are destroyed in reverse order.
    VyxScrollableListCtrl list { 0, 0, 300, 200 };
    juce::OwnedArray<SLC_ITEM> items;
    EventLog log { list };

    void build (int count, int rows = 3)
    {
        styleList (list, 12.0f);
        list.setCellSize (80, 20);
        // Size and layout are set before the items, so the cells are built for the grid the tests
        // count on. With 7 items and 3 rows the grid has 9 cells, and 7 and 8 are empty.
        list.setLayoutMode (2, rows);
        items = makeItems (count);
        list.setItems (items);
    }

    /** A cell reports an event and the list's answer is delivered. */
    void cellEvent (int index, int code, bool flag = false)
    {
        auto* cell = list.getCell (index);
        cell->sendCellEvent (code, flag);
        // The cell goes first because the list only posts its own code while handling the cell's
        // message. In the other order the list would have nothing to deliver yet.
        cell->dispatchPendingMessages();
        list.dispatchPendingMessages();
    }

    // Flushes what a cell and the list have waiting without sending a new event. A null cell is
    // skipped, and the list is still flushed.
    void deliver (ScrollableListCell* cell)
    {
        if (cell != nullptr)
            cell->dispatchPendingMessages();
        list.dispatchPendingMessages();
    }

    void key (int keyCode, int mods = 0)
    {
        // The answer of keyPressed is dropped here; tests that care whether a key was handled call
        // it directly.
        list.keyPressed (juce::KeyPress (keyCode, Mods (mods), 0));
        list.dispatchPendingMessages();
    }

    // Lists the selected cell indices in ascending order, such as "1,4", or an empty string for
    // none. Empty cells are walked too, so one selected by mistake would show.
    juce::String selection() const
    {
        juce::StringArray indices;
        for (int i = 0; i < list.getNumCells(); ++i)
            if (list.getCell (i)->isSelected())
                indices.add (juce::String (i));
        return indices.joinIntoString (",");
    }

    void select (std::initializer_list<int> indices)
    {
        // Index -1 with false clears the selection. The calls that follow add to one another, so {
        // 1, 4 } ends as "1,4".
        list.setCellSelected (-1, false, false, false);
        for (auto i : indices)
            list.setCellSelected (i, true, false, false);
    }
};

//==============================================================================
struct ClickCase
{
    const char* name;
    bool multiple;
    int keys;
    // An initializer_list only refers to its values. They live as long as the braced table of
    // cases, so a case must not be copied out to outlive it.
    std::initializer_list<int> before;
    int anchorClick;  // a plain click first to set the anchor, -1 for none
    int cell;
    const char* afterDown;
    const char* afterUp;
    // The last code delivered after press and release: 1 for a click, 11 for a changed selection.
    int lastEvent;
};

TEST_F (ListFixture, MouseDownAndUpSelectAsTheModeAndKeysSay)
{
    build (9);
    const ClickCase cases[] = {
        { "single mode: a click selects alone and reports a click", false, 0, { 4 }, -1, 1, "1", "1", 1 },
        { "multiple mode: shift from the anchor selects the range alone", true, Mods::shiftModifier, { 7 }, 2, 5, "2,3,4,5", "2,3,4,5", 11 },
        { "multiple mode: ctrl+shift adds the range", true, Mods::shiftModifier | Mods::ctrlModifier, { 7 }, 2, 5, "2,3,4,5,7", "2,3,4,5,7", 11 },
        { "multiple mode: shift with the anchor below", true, Mods::shiftModifier, {}, 6, 3, "3,4,5,6", "3,4,5,6", 11 },
        { "multiple mode: ctrl adds a cell", true, Mods::ctrlModifier, { 1 }, -1, 4, "1,4", "1,4", 11 },
        { "multiple mode: ctrl on a selected cell deselects it on release", true, Mods::ctrlModifier, { 1, 4 }, -1, 4, "1,4", "1", 11 },
        { "multiple mode: a plain click in a selection of three keeps it until release", true, 0, { 1, 2, 3 }, -1, 2, "1,2,3", "2", 11 },
        { "multiple mode: a plain click on the only selected cell reports a click", true, 0, { 5 }, -1, 5, "5", "5", 1 },
        { "multiple mode: a plain click elsewhere selects alone", true, 0, { 5 }, -1, 0, "0", "0", 11 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        list.setMultipleSelection (c.multiple);
        // The anchor click comes before the starting selection is set and before any key is held.
        // select() then replaces what that click selected but leaves the anchor: with anchor 2 and
        // cell 7 selected, shift on 5 gives 2 to 5 and drops 7, while ctrl+shift keeps 7 as well.
        if (c.anchorClick >= 0)
        {
            cellEvent (c.anchorClick, ScrollableListCell::leftDownEvent);
            cellEvent (c.anchorClick, ScrollableListCell::leftUpEvent);
        }
        select (c.before);
        log.codes.clear();

        HeldKeys held (c.keys);
        cellEvent (c.cell, ScrollableListCell::leftDownEvent);
        // Press and release are checked apart because some changes wait for the release. Ctrl on
        // cell 4 of "1,4" still shows "1,4" while the button is down and becomes "1" only when it
        // goes up.
        EXPECT_EQ (selection(), c.afterDown);
        cellEvent (c.cell, ScrollableListCell::leftUpEvent);
        EXPECT_EQ (selection(), c.afterUp);
        // Stops here on an empty log, since back() on an empty vector is undefined.
        ASSERT_FALSE (log.codes.empty());
        EXPECT_EQ (log.codes.back(), c.lastEvent);
    }
}

TEST_F (ListFixture, ReClickRightClickAndActivateReportTheirEvents)
{
    build (9);
    list.setMultipleSelection (true);
    items[5]->renamable = true;
    items[5]->id = 5;
    // The list is given the items again so that its cells are built with the changed flag and id.
    list.setItems (items);

    // A release on the only selected, renamable cell that the press did not select.
    list.setCellSelected (5, true, true, false);
    cellEvent (5, ScrollableListCell::leftDownEvent);
    cellEvent (5, ScrollableListCell::leftUpEvent);
    EXPECT_EQ (log.codes.back(), VyxScrollableListCtrl::reClickEvent);

    // The same release right after the press selected it is no re-click.
    list.setCellSelected (-1, false, false, false);
    log.codes.clear();
    cellEvent (5, ScrollableListCell::leftDownEvent);
    cellEvent (5, ScrollableListCell::leftUpEvent);
    // The whole log is compared, so this also shows that the release adds no code of its own: the
    // 11 comes from the press.
    EXPECT_EQ (log.codes, std::vector<int> ({ 11 }));

    // A right click selects an unselected cell and asks for the context menu.
    log.codes.clear();
    cellEvent (2, ScrollableListCell::rightDownEvent);
    EXPECT_EQ (selection(), "2");
    cellEvent (2, ScrollableListCell::rightUpEvent);
    // Two codes arrive because cellEvent delivers after press and release separately: 11 for the
    // new selection, then 10 for the menu.
    EXPECT_EQ (log.codes, std::vector<int> ({ 11, 10 }));

    log.codes.clear();
    cellEvent (2, ScrollableListCell::activateEvent);
    EXPECT_EQ (log.codes, std::vector<int> ({ 2 }));
}

TEST_F (ListFixture, CodesSentInOneTurnReachTheOwnerOnceWithTheLast)
{
    build (3);
    list.notifyListeners (1);
    // Both calls fall before one dispatch. The pending messages merge and the second code
    // overwrites the first, so the listener runs once, sees 11 and never hears of 1.
    list.notifyListeners (11);
    list.dispatchPendingMessages();
    EXPECT_EQ (log.codes, std::vector<int> ({ 11 }));
}

//==============================================================================
struct ArrowCase
{
    const char* name;
    int items;
    std::initializer_list<int> before;
    int keyCode, mods;
    const char* after;
    // What keyPressed must return. It can be true with nothing changed, as when the left key is
    // pressed in column 0; false leaves the key to others.
    bool handled;
};

TEST_F (ListFixture, ArrowKeysMoveAndWrapAsTheTableSays)
{
    // With 9 items the columns are 0-2, 3-5 and 6-8. Right from 1 goes to 1 + 3 = 4, and down from
    // 2 runs on to 3, but down from 8 has no next column and returns to 6, the top of its own.
    // With 7 items, down from 6 and right from 4 both point at the empty cell 7, so the selection
    // stays.
    const ArrowCase cases[] = {
        { "up on the top of column 0 wraps to its last row", 9, { 0 }, juce::KeyPress::upKey, 0, "2", true },
        { "down on the last row of the last column goes to its row 0", 9, { 8 }, juce::KeyPress::downKey, 0, "6", true },
        { "down on the last row wraps to the next column", 9, { 2 }, juce::KeyPress::downKey, 0, "3", true },
        { "up on row 0 wraps to the previous column", 9, { 3 }, juce::KeyPress::upKey, 0, "2", true },
        { "down within a column", 9, { 4 }, juce::KeyPress::downKey, 0, "5", true },
        { "left at column 0 stays", 9, { 1 }, juce::KeyPress::leftKey, 0, "1", true },
        { "right at the last column stays", 9, { 7 }, juce::KeyPress::rightKey, 0, "7", true },
        { "right moves a column", 9, { 1 }, juce::KeyPress::rightKey, 0, "4", true },
        { "left moves a column", 9, { 5 }, juce::KeyPress::leftKey, 0, "2", true },
        { "ctrl+left is not handled", 9, { 5 }, juce::KeyPress::leftKey, Mods::ctrlModifier, "5", false },
        { "down onto an empty cell changes nothing", 7, { 6 }, juce::KeyPress::downKey, 0, "6", true },
        { "right onto an empty cell changes nothing", 7, { 4 }, juce::KeyPress::rightKey, 0, "4", true },
        { "nothing selected: down starts at the first cell", 9, {}, juce::KeyPress::downKey, 0, "0", true },
        { "return with two selected is not handled", 9, { 1, 2 }, juce::KeyPress::returnKey, 0, "1,2", false },
        { "space with none selected is not handled", 9, {}, juce::KeyPress::spaceKey, 0, "", false },
        { "tab is not the list's", 9, { 1 }, juce::KeyPress::tabKey, 0, "1", false },
        { "ctrl+a in single mode is not handled", 9, { 1 }, 'A', Mods::ctrlModifier, "1", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Rebuilt for each case because the item count differs between rows of the table.
        build (c.items);
        select (c.before);
        // No dispatch is needed: the return value and the selection are both settled when
        // keyPressed returns.
        EXPECT_EQ (list.keyPressed (juce::KeyPress (c.keyCode, Mods (c.mods), 0)), c.handled);
        EXPECT_EQ (selection(), c.after);
    }
}

TEST_F (ListFixture, KeysReportTheirEvents)
{
    build (9);
    list.setMultipleSelection (true);
    key ('a', Mods::ctrlModifier);
    EXPECT_EQ (selection(), "0,1,2,3,4,5,6,7,8");
    EXPECT_EQ (log.codes.back(), 11);

    select ({ 4 });
    key (juce::KeyPress::returnKey);
    // Return on a single selected cell gives the same code, 2, as an activate event from the cell.
    // Space has a code of its own, 12.
    EXPECT_EQ (log.codes.back(), 2);
    key (juce::KeyPress::spaceKey);
    EXPECT_EQ (log.codes.back(), 12);

    list.setReportKeyboardMoves (true);
    log.codes.clear();
    key (juce::KeyPress::downKey);
    EXPECT_EQ (log.codes, std::vector<int> ({ 1 }));  // 11 then 1, merged

    // A disabled list refuses even the down key, which it handled just before.
    list.setEnabled (false);
    EXPECT_FALSE (list.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
}

TEST_F (ListFixture, WithNothingSelectedUpAndDownStartFromTheLastRequestedItem)
{
    build (9);
    // Ids start at 100 so that none is also a valid cell index. Confusing id 105 with an index
    // would point far outside the 9 cells.
    for (int i = 0; i < items.size(); ++i)
        items[i]->id = 100 + i;
    list.setItems (items);

    EXPECT_TRUE (list.selectItemById (105, false));
    EXPECT_EQ (list.getCurrentCellIndex(), 5);
    list.setCellSelected (-1, false, false, false);

    // The id is an item id, not a cell index: the move starts at cell 5.
    list.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    // The first move lands on the remembered cell itself, not on the one after it: 5, not 6.
    // Without a remembered item, the table above expects cell 0.
    EXPECT_EQ (selection(), "5");

    // A failed lookup is not neutral: it returns false, clears the selection of cell 5 and leaves
    // no current cell.
    EXPECT_FALSE (list.selectItemById (42, false));
    EXPECT_EQ (selection(), "");
    EXPECT_EQ (list.getCurrentCellIndex(), -1);
}

TEST_F (ListFixture, SelectionQueries)
{
    build (7);
    select ({ 2, 3, 4 });
    EXPECT_TRUE (list.isSelectionContiguous());
    EXPECT_EQ (list.getNumSelectedCells(), 3);
    EXPECT_EQ (list.getFirstSelectedCell(), list.getCell (2));
    select ({ 2, 4 });
    EXPECT_FALSE (list.isSelectionContiguous());
    list.invertSelection();
    EXPECT_EQ (selection(), "0,1,3,5,6");  // the empty cells 7 and 8 stay unselected
    list.selectAll();
    EXPECT_EQ (selection(), "0,1,2,3,4,5,6");
    // Cell 8 lies beyond the seven items, so the search for a selected cell that holds an item
    // finds none and returns null.
    select ({ 8 });
    EXPECT_EQ (list.getFirstSelectedFilledCell(), nullptr);
}

//==============================================================================
TEST (ScrollableListCellDrop, KindFollowsPermissionsAndKeys)
{
    struct Case
    {
        bool kind3, kind2, kind1;
        // Expected kind for each key state. Note the order: the table has ctrl before shift, while
        // dropKindFor takes shift before ctrl.
        int neither, ctrl, shift, both;
    };
    // All eight permission sets. Without keys, or with both, the first allowed of 3, 1, 2 wins,
    // and 0 means no drop. Ctrl asks for 1 and shift for 2, and each falls back to that same order
    // if its kind is not allowed: with only 3 and 2 allowed, ctrl gives 3 and shift gives 2.
    const Case cases[] = {
        { true, true, true, 3, 1, 2, 3 },
        { true, false, false, 3, 3, 3, 3 },
        { true, true, false, 3, 3, 2, 3 },
        { true, false, true, 3, 1, 3, 3 },
        { false, true, true, 1, 1, 2, 1 },
        { false, false, true, 1, 1, 1, 1 },
        { false, true, false, 2, 2, 2, 2 },
        { false, false, false, 0, 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        // Names the failing row by its flags, so "101" means kinds 3 and 1 allowed, kind 2 not.
        SCOPED_TRACE (juce::String ((int) c.kind3) + juce::String ((int) c.kind2) + juce::String ((int) c.kind1));
        SLC_ITEM item;
        item.dropKind3Allowed = c.kind3;
        item.dropKind2Allowed = c.kind2;
        item.dropKind1Allowed = c.kind1;
        EXPECT_EQ (ScrollableListCell::dropKindFor (item, false, false), c.neither);
        EXPECT_EQ (ScrollableListCell::dropKindFor (item, false, true), c.ctrl);
        EXPECT_EQ (ScrollableListCell::dropKindFor (item, true, false), c.shift);
        EXPECT_EQ (ScrollableListCell::dropKindFor (item, true, true), c.both);
    }
}

/** A memory list and a browser list that take each other's rows. */
struct TwoLists : public ListFixture
{
    VyxScrollableListCtrl other { 0, 0, 300, 200 };
    juce::OwnedArray<SLC_ITEM> otherItems = makeItems (4);

    void SetUp() override
    {
        build (9);
        // The two lists mirror each other: what one sends out is what the other accepts. The
        // strings must match exactly, including case.
        list.enableDragOut ("Tolm-Manage Cell");
        list.addAcceptedDragDescription ("Tolm-Manage Browser");
        styleList (other, 12.0f);
        other.setCellSize (80, 20);
        other.enableDragOut ("Tolm-Manage Browser");
        other.addAcceptedDragDescription ("Tolm-Manage Cell");
        other.setItems (otherItems);
    }

    // Builds the drag details a cell would get from JUCE. The position is relative to the target,
    // and the default y of 10 is the middle of a 20 pixel cell.
    juce::DragAndDropTarget::SourceDetails from (juce::Component* source, const juce::String& description, int y = 10)
    {
        return { description, source, { 5, y } };
    }
};

TEST_F (TwoLists, DropKindsBecomeListEventsWithCtrlAndShift)
{
    struct Case
    {
        int keys;
        int event;
    };
    // Ctrl, shift and neither select drop kinds 1, 2 and 3, which the list reports as 4, 3 and 5.
    // Both keys together count as neither, hence 5 again.
    const Case cases[] = { { Mods::ctrlModifier, 4 }, { Mods::shiftModifier, 3 }, { 0, 5 },
                           { Mods::ctrlModifier | Mods::shiftModifier, 5 } };
    auto* source = other.getCell (1);
    auto* target = list.getCell (3);
    ASSERT_TRUE (target->isInterestedInDragSource (from (source, "Tolm-Manage Browser")));
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.keys);
        // The keys are read when the drop happens, so they must be held before itemDropped and
        // until it returns.
        HeldKeys held (c.keys);
        target->itemDropped (from (source, "Tolm-Manage Browser"));
        // Dispatching the list alone is enough here, unlike for dropped files, where the cell has
        // a message of its own to deliver first.
        list.dispatchPendingMessages();
        EXPECT_EQ (log.codes.back(), c.event);
        EXPECT_FALSE (list.isDropFromSelf());
        EXPECT_EQ (list.getDropSourceComponent(), source);
        EXPECT_EQ (list.getDropTargetIndex(), 3);
        juce::Array<int> rows;
        int index = -1;
        // Row numbers are given only for a drop from the list's own cells. For a foreign drop the
        // owner has to go by the source component.
        EXPECT_FALSE (list.getDraggedRows (rows, index));
    }
}

TEST_F (TwoLists, CellsAcceptOnlyTheirDescriptions)
{
    auto* target = list.getCell (3);
    juce::Component stranger;
    // The list never added its own description as accepted, yet its cells take one another's
    // drags. The next checks limit this: the source must be a cell, and not the target itself.
    EXPECT_TRUE (target->isInterestedInDragSource (from (list.getCell (1), "Tolm-Manage Cell")));
    EXPECT_FALSE (target->isInterestedInDragSource (from (&stranger, "Tolm-Manage Cell")));  // own description, not a cell
    EXPECT_FALSE (target->isInterestedInDragSource (from (target, "Tolm-Manage Cell")));     // itself
    EXPECT_FALSE (target->isInterestedInDragSource (from (other.getCell (0), "tolm-manage browser")));
    // Already added in SetUp, so the second attempt is refused.
    EXPECT_FALSE (list.addAcceptedDragDescription ("Tolm-Manage Browser"));
}

TEST_F (TwoLists, ThreeRowsHighlightOnlyWhereTheyFit)
{
    // The number of cells to highlight comes from the selection in the source list, here three,
    // not from the one cell named as source.
    for (auto i : { 1, 2, 3 })
        other.setCellSelected (i, true, false, false);
    auto* source = other.getCell (1);

    auto highlighted = [this] {
        juce::StringArray on;
        for (int i = 0; i < list.getNumCells(); ++i)
            if (list.getCell (i)->isDropHighlighted())
                on.add (juce::String (i));
        return on.joinIntoString (",");
    };

    list.getCell (6)->itemDragMove (from (source, "Tolm-Manage Browser"));
    EXPECT_EQ (highlighted(), "6,7,8");
    list.getCell (6)->itemDragExit (from (source, "Tolm-Manage Browser"));
    EXPECT_EQ (highlighted(), "");

    // Three rows from cell 7 would need 7, 8 and 9, but the last cell is 8. The run does not fit,
    // so no partial run is shown.
    list.getCell (7)->itemDragMove (from (source, "Tolm-Manage Browser"));
    EXPECT_EQ (highlighted(), "7");  // only the cell under the drag
    list.getCell (7)->itemDropped (from (source, "Tolm-Manage Browser"));
    EXPECT_EQ (highlighted(), "");
}

TEST_F (TwoLists, FilesDroppedOnACellOrBetweenCells)
{
    // Given in reverse order on purpose: the checks below expect the paths sorted, both on the
    // cell and on the list.
    const juce::StringArray files { "/tmp/b.tq5p", "/tmp/a.tq5p" };
    list.getCell (2)->filesDropped (files, 5, 5);
    list.getCell (2)->dispatchPendingMessages();
    list.dispatchPendingMessages();
    EXPECT_EQ (log.codes.back(), 6);
    EXPECT_EQ (list.getDropTargetIndex(), 2);
    EXPECT_EQ (list.getCell (2)->getDroppedFiles(), juce::StringArray ({ "/tmp/a.tq5p", "/tmp/b.tq5p" }));

    // Three rows of 20 pixels end far above y = 190, so this drop hits no cell. It gets code 7 in
    // place of 6 and has no target index.
    list.filesDropped (files, 5, 190);
    list.dispatchPendingMessages();
    EXPECT_EQ (log.codes.back(), 7);
    EXPECT_EQ (list.getDropTargetIndex(), -1);
    EXPECT_EQ (list.getDroppedFiles()[0], "/tmp/a.tq5p");

    // A cell that takes no files clears its highlight and sends nothing.
    auto* cell = list.getCell (4);
    cell->setAcceptsFiles (false);
    // Set by hand after file drops are turned off, so that only filesDropped can be what clears
    // it.
    cell->setDropHighlight (true);
    log.codes.clear();
    EXPECT_FALSE (cell->isInterestedInFileDrag (files));
    cell->filesDropped (files, 5, 5);
    // Both are flushed before the log is checked; otherwise an unwanted message could still be
    // waiting and go unnoticed.
    cell->dispatchPendingMessages();
    list.dispatchPendingMessages();
    EXPECT_FALSE (cell->isDropHighlighted());
    EXPECT_TRUE (log.codes.empty());
}

TEST_F (TwoLists, DraggingWithNothingSelectedStartsNothing)
{
    // The answer tells whether dragging out is enabled, not whether a drag began. With nothing
    // selected it is true with no drag active, while a list without enableDragOut answers false.
    EXPECT_TRUE (list.startDragging());
    EXPECT_FALSE (list.isDragAndDropActive());
    VyxScrollableListCtrl off { 0, 0, 100, 100 };
    EXPECT_FALSE (off.startDragging());
}

//==============================================================================
TEST (VyxScrollableListCtrlAutoScroll, StepsGrowWithTheDepthUpToTheStep)
{
    VyxScrollableListCtrl list (0, 0, 300, 200);
    styleList (list, 12.0f);
    list.setCellSize (90, 30);
    list.setLayoutMode (1, 1);
    const auto items = makeItems (40);
    list.setItems (items);
    list.setAutoScroll (true);
    // The numbers in the table rest on this height: the vertical zones are 30 pixels deep, and the
    // normal limit is 30 / 3 = 10.
    ASSERT_EQ (list.getCellHeight(), 30);
    // The width is asked for, not taken as the 90 set above, and the sideways cases are worked out
    // from it.
    const auto cw = list.getCellWidth();
    const auto vw = list.getViewport().getViewWidth(), vh = list.getViewport().getViewHeight();
    auto* cell = list.getCell (0);

    struct Case
    {
        const char* name;
        int x, y;
        bool fast;
        int dx, dy;
    };
    // The step is the depth into the edge zone, capped at a third of the cell height or a fifth of
    // its width, or at a whole cell with ctrl. At y = 26 the depth is 30 - 26 = 4, so the step is
    // -4. At y = vh - 1 the depth is 30, which gives 10 normally and 30 with ctrl. The sideways
    // zone is a third of a cell wide, so even with ctrl the step ends at cw / 3.
    const Case cases[] = {
        { "middle: no step", vw / 2, vh / 2, false, 0, 0 },
        { "bottom edge: a third of a cell", vw / 2, vh - 1, false, 0, 10 },
        { "bottom edge with ctrl: a whole cell", vw / 2, vh - 1, true, 0, 30 },
        { "just inside the bottom zone: depth 1", vw / 2, vh - 30, true, 0, 1 },
        { "top edge: a third of a cell up", vw / 2, 0, false, 0, -10 },
        { "top zone, depth 4", vw / 2, 26, true, 0, -4 },
        { "left edge: a fifth of a cell width", 0, vh / 2, false, -juce::jmin (cw / 5, cw / 3), 0 },
        { "left edge with ctrl: the whole zone", 0, vh / 2, true, -(cw / 3), 0 },
        { "outside the view", vw / 2, vh, true, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The cases are given in view coordinates, but a cell reports drags relative to itself.
        // The converted point may lie well outside cell 0.
        const auto inCell = cell->getLocalPoint (&list.getViewport(), juce::Point<int> (c.x, c.y));
        list.cellDragMove (cell, inCell, c.fast);
        EXPECT_EQ (list.computeAutoScrollStep(), juce::Point<int> (c.dx, c.dy));
        list.stopAutoScroll();
    }
}

//==============================================================================
/** A renamable cell in a list whose owner rebuilds it when told of a rename. */
struct RenameFixture : public ListFixture
{
    platform::ScriptedAlertService alerts;

    void SetUp() override
    {
        build (6);
        for (auto* item : items)
            item->renamable = true;
        list.setItems (items);
        list.addReservedName ("Empty");
    }

    void type (const juce::String& text, int keyCode)
    {
        auto* editor = list.getCell (2)->getRenameEditor().getCurrentTextEditor();
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with its
        // own checks.
        ASSERT_NE (editor, nullptr);
        editor->setText (text, false);
        editor->keyPressed (juce::KeyPress (keyCode));
        testsupport::pumpFor (30);  // the text editor posts its Return and Escape
    }
};

TEST_F (RenameFixture, AReservedNameIsRefusedInAnyCaseAndTheEditorReopens)
{
    auto* cell = list.getCell (2);
    ASSERT_TRUE (cell->startRename());
    EXPECT_FALSE (cell->startRename());  // already open

    for (const auto* name : { "Empty", "EMPTY", "empty" })
    {
        SCOPED_TRACE (name);
        // Cleared in each round so that the count of one below belongs to this name alone.
        alerts.clear();
        type (name, juce::KeyPress::returnKey);
        deliver (cell);
        ASSERT_EQ (alerts.shown().size(), 1u);
        EXPECT_EQ (alerts.shown()[0].title, "Warning");
        EXPECT_EQ (alerts.shown()[0].message, "This name is reserved.\nPlease enter a different name.");
        EXPECT_TRUE (cell->isRenameEditorOpen());
        // The reopened editor holds the refused text, not the old name. The next round types into
        // it without another startRename.
        EXPECT_EQ (cell->getRenameEditor().getCurrentTextEditor()->getText(), name);
        EXPECT_EQ (cell->getItemRef().subText, "Preset 2");
        EXPECT_TRUE (log.codes.empty());
    }

    type ("Clean Tone", juce::KeyPress::returnKey);
    deliver (cell);
    EXPECT_FALSE (cell->isRenameEditorOpen());
    EXPECT_EQ (cell->getItemRef().subText, "Clean Tone");
    // The only code in the whole test: the three refused names sent nothing, and the accepted one
    // sends 9.
    EXPECT_EQ (log.codes, std::vector<int> ({ 9 }));
}

TEST_F (RenameFixture, EscapeKeepsTheOldName)
{
    auto* cell = list.getCell (2);
    ASSERT_TRUE (cell->startRename());
    type ("Lead", juce::KeyPress::escapeKey);
    deliver (cell);
    EXPECT_FALSE (cell->isRenameEditorOpen());
    EXPECT_EQ (cell->getItemRef().subText, "Preset 2");
    EXPECT_TRUE (log.codes.empty());

    items[0]->renamable = false;
    // The changed flag is passed on by setting the items again. A cell whose item is not renamable
    // then refuses to open an editor.
    list.setItems (items);
    EXPECT_FALSE (list.getCell (0)->startRename());
}

TEST_F (RenameFixture, AnOwnerMayRebuildTheListWhenToldOfARename)
{
    juce::String heard;
    // Becomes null when the cell is deleted, so the test can tell a replaced cell that still lives
    // from one that is gone.
    juce::Component::SafePointer<ScrollableListCell> cell (list.getCell (2));
    bool callerAliveAfterRebuild = false;
    log.onEvent = [&] (int code) {
        // Reacts to the rename alone. The rebuild and selection below could report codes too, and
        // must not start another rebuild.
        if (code != VyxScrollableListCtrl::renamedEvent)
            return;
        // Told at once: read the new name, then rebuild, as the owners do.
        heard = list.getCell (2)->getItemRef().subText;
        items[2]->subText = heard;
        list.setItems (items);
        list.setCellSelected (2, true, true, false);
        callerAliveAfterRebuild = cell != nullptr;
    };

    // Another listener after the list: JUCE walks on through the calling
    // cell's listeners once the list returns.
    struct Bystander : public juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override {}
    } other;
    // Removing the list and adding it again puts it behind the bystander in the cell's order of
    // registration.
    cell->removeChangeListener (&list);
    cell->addChangeListener (&other);
    cell->addChangeListener (&list);

    ASSERT_TRUE (cell->startRename());
    type ("Crunch", juce::KeyPress::returnKey);
    deliver (cell);

    EXPECT_EQ (heard, "Crunch");
    EXPECT_TRUE (callerAliveAfterRebuild);
    // The old cell is still alive at this point, so a differing address proves a new cell and
    // cannot be chance reuse of memory.
    EXPECT_NE (list.getCell (2), cell.getComponent());
    EXPECT_EQ (list.getCell (2)->getItemRef().subText, "Crunch");
    // The replaced cell outlives the call it made, then goes.
    EXPECT_TRUE (testsupport::pumpUntil ([&cell] { return cell == nullptr; }));
}

TEST_F (ListFixture, ARebuildOnTextsChangedKeepsTheSelectionAndTheView)
{
    build (30);
    list.setRebuildOnTextChange();
    list.setCellSelected (4, true, true, false);
    // Taken before the text changes, as the baseline for the wider cells expected after the
    // rebuild.
    const auto width = list.getCellWidth();

    juce::Component::SafePointer<ScrollableListCell> cell (list.getCell (4));
    cell->setTexts ("4", "A name far too long for the cell it was measured for");
    deliver (cell);
    EXPECT_EQ (list.getCell (4), cell.getComponent());  // not from inside the cell's own call

    // The rebuild waits for the message loop. Once the old cell is gone, the new ones exist, so
    // width, selection and text are checked only after this.
    EXPECT_TRUE (testsupport::pumpUntil ([&cell] { return cell == nullptr; }));
    EXPECT_GT (list.getCellWidth(), width);
    EXPECT_EQ (selection(), "4");
    EXPECT_EQ (list.getCell (4)->getItemRef().subText, "A name far too long for the cell it was measured for");
}
} // namespace

namespace
{
TEST_F (TwoLists, RowsDroppedWithinTheListGiveTheDraggedRowsAndTheTarget)
{
    for (auto i : { 1, 2, 3 })
        list.setCellSelected (i, true, false, false);
    EXPECT_TRUE (list.startDragging());

    HeldKeys held (Mods::ctrlModifier);
    auto* target = list.getCell (6);
    ASSERT_TRUE (target->isInterestedInDragSource (from (list.getCell (1), "Tolm-Manage Cell")));
    target->itemDropped (from (list.getCell (1), "Tolm-Manage Cell"));
    list.dispatchPendingMessages();

    EXPECT_EQ (log.codes.back(), 4);
    EXPECT_TRUE (list.isDropFromSelf());
    // Null for a drop from the list itself. Callers tell the two apart with isDropFromSelf and
    // then ask for the rows.
    EXPECT_EQ (list.getDropSourceComponent(), nullptr);
    juce::Array<int> rows;
    int index = -1;
    ASSERT_TRUE (list.getDraggedRows (rows, index));
    EXPECT_EQ (rows, juce::Array<int> ({ 1, 2, 3 }));
    EXPECT_EQ (index, 6);
    // The drop was at y = 10, the middle of the 20 pixel target cell.
    EXPECT_EQ (list.getDropPosition(), 0);

    // A drop from something that is no list cell is foreign.
    juce::Component stranger;
    target->itemDropped (from (&stranger, "Tolm-Manage Browser"));
    EXPECT_FALSE (list.isDropFromSelf());
    // The earlier drop had rows to give; a foreign drop after it must not hand those out again.
    EXPECT_FALSE (list.getDraggedRows (rows, index));
    EXPECT_EQ (list.getDropSourceComponent(), &stranger);
}

TEST_F (TwoLists, EachDropKindHasItsCursor)
{
    juce::DrawableRectangle onto, copy, swap, spare;
    list.setDropCursorImages (&onto, &copy, &swap, &spare);
    auto* kind0 = list.getDropCursorImage (0);
    ASSERT_NE (kind0, nullptr);
    // Kinds 0 and 1 share one image, while 2 and 3 have their own. The results are compared with
    // one another, not with the drawables passed in.
    EXPECT_EQ (list.getDropCursorImage (1), kind0);
    EXPECT_NE (list.getDropCursorImage (2), kind0);
    EXPECT_NE (list.getDropCursorImage (3), kind0);
    EXPECT_NE (list.getDropCursorImage (2), list.getDropCursorImage (3));
    // The four drawables are locals and die before the fixture's list, so the list is told to drop
    // them first.
    list.setDropCursorImages (nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ (list.getDropCursorImage (2), nullptr);
}

TEST_F (ListFixture, CellsTellScreenReadersWhatTheyHold)
{
    build (4);
    items[1]->badge = { true, "A", juce::Colours::white, "Amp", 0 };
    SlcSubItem size;
    size.text = " 12 kB ";
    // The second sub-item is empty and the first has spaces around it. The title expected below
    // skips the one and trims the other, and it uses the badge's "Amp", not its short "A".
    items[1]->subItems = { size, SlcSubItem() };
    items[1]->tooltip = "Loads on double-click";
    list.setMultipleSelection (true);
    list.setItems (items);
    list.setCellSelected (1, true, true, false);

    // Made directly: the list is on no window here.
    auto handler = list.getCell (1)->createAccessibilityHandler();
    ASSERT_NE (handler, nullptr);
    EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::listItem);
    EXPECT_EQ (handler->getTitle(), "1 Preset 1, Amp, 12 kB");
    EXPECT_EQ (handler->getHelp(), "Loads on double-click");
    const auto state = handler->getCurrentState();
    EXPECT_TRUE (state.isSelected());
    EXPECT_TRUE (state.isMultiSelectable());
    EXPECT_TRUE (state.isFocusable());

    // Pressing selects the cell alone and activates it.
    list.setCellSelected (3, true, false, false);
    log.codes.clear();
    ASSERT_TRUE (list.getCell (2)->createAccessibilityHandler()->getActions().invoke (juce::AccessibilityActionType::press));
    list.getCell (2)->dispatchPendingMessages();
    list.dispatchPendingMessages();
    EXPECT_EQ (selection(), "2");
    EXPECT_EQ (log.codes.back(), 2);

    items.removeLast();
    // Three items would fill a column of three exactly. Four rows leave cell 3 empty, and an empty
    // cell must be ignored by screen readers.
    list.setLayoutMode (2, 4);
    list.setItems (items);
    EXPECT_TRUE (list.getCell (3)->createAccessibilityHandler()->getCurrentState().isIgnored());
}
} // namespace
