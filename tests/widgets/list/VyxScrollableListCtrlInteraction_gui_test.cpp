/*
 * Checks how a list reacts to clicks, keys, focus and dragging, with the list shown in a real
 * window because focus and JUCE's drag and drop need one. Clicks are made up and passed straight
 * to a cell; the row drag goes through the window's peer instead, so JUCE finds the components
 * itself. Change messages are delivered by hand, and auto-scroll runs on a clock that the test
 * moves forward, which makes the event order and the waiting times exact. A display is needed.
 */
#include "widgets/list/VyxScrollableListCtrl.h"

#include "ListTestSupport.h"
#include "platform/Clock.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using namespace listtest;

namespace
{
using Mods = juce::ModifierKeys;

/** Every cell event of one cell, delivered at once. */
struct CellEventLog : public juce::ChangeListener
{
    std::vector<int> codes;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override
    {
        // The code is read inside the callback, before a later event can replace it. The cast
        // holds as long as the log is attached to cells alone.
        codes.push_back (static_cast<ScrollableListCell*> (source)->getCellEvent());
    }
};

struct ListEventLog : public juce::ChangeListener
{
    std::vector<int> codes;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override
    {
        codes.push_back (static_cast<VyxScrollableListCtrl*> (source)->getLastEvent());
    }
};

// Makes an event with a chosen click count at a fixed point inside the cell. It names the
// component as both the current and the original target, and is marked as not dragged.
juce::MouseEvent click (juce::Component& component, int clicks, Mods mods)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> at (30.0f, 10.0f);
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, at, now, clicks, false);
}

/** A list of one column and another focusable component in a window on the display. */
struct ShownList : public ::testing::Test
{
    // Declared before the list and the editor, so both children are destroyed first, while their
    // parent still exists.
    juce::Component window;
    VyxScrollableListCtrl list { 0, 0, 300, 200 };
    juce::TextEditor other;
    juce::OwnedArray<SLC_ITEM> items = makeItems (40);

    void SetUp() override
    {
        styleList (list, 13.0f);
        list.setCellSize (200, 30);
        list.setLayoutMode (1, 1);
        list.setItems (items);

        window.setBounds (100, 100, 300, 250);
        window.addAndMakeVisible (list);
        other.setBounds (0, 210, 300, 30);
        window.addAndMakeVisible (other);
        window.addToDesktop (juce::ComponentPeer::windowHasDropShadow);
        window.setVisible (true);
        window.toFront (true);
        // Focus cannot be grabbed until the window is really showing, which takes some turns of
        // the message loop.
        ASSERT_TRUE (testsupport::pumpUntil ([this] { return window.isShowing(); }));
    }

    void TearDown() override { window.removeFromDesktop(); }

    // The focus may arrive later, so this waits for it. A failed assertion here leaves only this
    // helper; the calling test goes on.
    void focus (juce::Component& c)
    {
        c.grabKeyboardFocus();
        ASSERT_TRUE (testsupport::pumpUntil ([&c] { return c.hasKeyboardFocus (false); }));
    }
};

TEST_F (ShownList, ClicksGiveTheirCellAndListEvents)
{
    struct Step
    {
        bool down;
        int clicks;
        int mods;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> cellEvents;
        int lastListEvent;
    };
    const auto left = Mods::leftButtonModifier, right = Mods::rightButtonModifier;
    // A left press and release give cell events 1 and 2. The double click has four steps but only
    // three cell events, so one half of its second click reports nothing. The right button has its
    // own pair, 6 and 7, and ends in list event 10.
    const Case cases[] = {
        { "single click", { { true, 1, left }, { false, 1, left } }, { 1, 2 }, 1 },
        { "double click", { { true, 1, left }, { false, 1, left }, { true, 2, left }, { false, 2, left } }, { 1, 2, 3 }, 2 },
        { "right click", { { true, 1, right }, { false, 1, right } }, { 6, 7 }, 10 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& cell = *list.getCell (3);
        // A release counts only in a focused cell, so the cell must hold the focus before the
        // first step.
        focus (cell);
        CellEventLog cellLog;
        ListEventLog listLog;
        cell.addChangeListener (&cellLog);
        list.addChangeListener (&listLog);

        for (const auto& step : c.steps)
        {
            const auto e = click (cell, step.clicks, Mods (step.mods));
            if (step.down)
                cell.mouseDown (e);
            else
                cell.mouseUp (e);
            // Change messages that are still pending merge into one, so they are delivered after
            // each step to keep the codes apart. The cell goes first, so that what it sets off in
            // the list is delivered in the same step.
            cell.dispatchPendingMessages();
            list.dispatchPendingMessages();
        }

        EXPECT_EQ (cellLog.codes, c.cellEvents);
        ASSERT_FALSE (listLog.codes.empty());
        EXPECT_EQ (listLog.codes.back(), c.lastListEvent);
        EXPECT_TRUE (cell.isSelected());
        // Both logs end with this pass of the loop, while the cell and the list live on and would
        // call them again.
        cell.removeChangeListener (&cellLog);
        list.removeChangeListener (&listLog);
    }
}

TEST_F (ShownList, AReleaseCountsOnlyWhileTheCellHoldsTheFocus)
{
    auto& cell = *list.getCell (3);
    // The focus sits in the text editor, so a release without a press of its own must leave the
    // log empty.
    focus (other);
    CellEventLog cellLog;
    cell.addChangeListener (&cellLog);
    cell.mouseUp (click (cell, 1, Mods (Mods::leftButtonModifier)));
    cell.dispatchPendingMessages();
    EXPECT_TRUE (cellLog.codes.empty());
    cell.removeChangeListener (&cellLog);
}

TEST_F (ShownList, TabLeavesTheListAndReturnNeedsAFilledCell)
{
    auto& cell = *list.getCell (1);
    focus (cell);
    EXPECT_TRUE (cell.keyPressed (juce::KeyPress (juce::KeyPress::tabKey)));
    EXPECT_TRUE (testsupport::pumpUntil ([this] { return other.hasKeyboardFocus (false); }));

    juce::OwnedArray<SLC_ITEM> few = makeItems (2);
    // Two items cannot fill this layout, so cell 3 exists without an item and must leave the
    // return key unhandled.
    list.setLayoutMode (2, 4);
    list.setItems (few);
    ASSERT_FALSE (list.getCell (3)->isFilled());
    EXPECT_FALSE (list.getCell (3)->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
}

TEST_F (ShownList, SelectingAnItemByIdFocusesItsCell)
{
    focus (list);
    // Ids equal indexes in these items, so id 25 is cell 25. With cells 30 high it lies far below
    // the 200-pixel list, so the view has to scroll as well as move the focus.
    EXPECT_TRUE (list.selectItemById (25, true));
    EXPECT_TRUE (list.getCell (25)->hasKeyboardFocus (false));
    EXPECT_TRUE (list.getViewport().getViewArea().contains (list.getCell (25)->getBounds()));
}

//==============================================================================
struct AutoScroll : public ShownList
{
    // Time moves only through advance, so the waits below can be checked to the millisecond.
    platform::ManualClock clock;

    void SetUp() override
    {
        ShownList::SetUp();
        list.setAutoScroll (true);
    }

    /** A drag move at a point of the viewport. */
    void moveTo (int x, int y, bool fast = false)
    {
        auto* cell = list.getCell (0);
        // The list expects the position relative to the dragged cell. Converting from the viewport
        // keeps the pointer at the same place on screen even after the view has scrolled.
        list.cellDragMove (cell, cell->getLocalPoint (&list.getViewport(), juce::Point<int> (x, y)), fast);
    }

    // Runs one timer step directly instead of waiting for the real timer, and gives the pixels
    // scrolled.
    int tick()
    {
        const auto before = list.getViewPosition().y;
        list.getAutoScrollTimer().timerCallback();
        return list.getViewPosition().y - before;
    }
};

TEST_F (AutoScroll, ARestingPointerWaitsThreeHundredMilliseconds)
{
    const auto vh = list.getViewport().getViewHeight();
    // The lowest visible row of pixels, well inside the zone that scrolls down.
    moveTo (100, vh - 1);
    EXPECT_TRUE (list.getAutoScrollTimer().isTimerRunning());
    EXPECT_EQ (tick(), 0);
    clock.advance (299);
    // At 299 ms nothing moves; the step comes at exactly 300 ms. It is 10 pixels, a third of the
    // 30-pixel cell.
    EXPECT_EQ (tick(), 0);
    clock.advance (1);
    EXPECT_EQ (tick(), 10);  // a third of a cell without ctrl
    clock.advance (30);
    EXPECT_EQ (tick(), 10);

    // After a pause of more than a second a new burst waits again.
    list.stopAutoScroll();
    clock.advance (1500);
    moveTo (100, vh - 1, true);
    EXPECT_EQ (tick(), 0);
    clock.advance (300);
    EXPECT_EQ (tick(), 30);  // a whole cell with ctrl
}

TEST_F (AutoScroll, AQuickMovementStartsAtOnceAndAnEndStops)
{
    const auto vh = list.getViewport().getViewHeight();
    moveTo (100, vh / 2 - 30);
    EXPECT_FALSE (list.getAutoScrollTimer().isTimerRunning());  // no step in the middle
    clock.advance (20);
    // The pointer covers about half the view's height in 20 ms, so the list takes it as moving,
    // not resting, and the first tick scrolls without the wait of 300 ms.
    moveTo (100, vh - 28);
    EXPECT_TRUE (list.getAutoScrollTimer().isTimerRunning());
    EXPECT_EQ (tick(), 3);  // the depth into the zone

    // A position far past the end is held at the last possible one, so the next step cannot move
    // the view and the timer has to stop itself.
    list.setViewPosition ({ 0, 100000 });
    clock.advance (30);
    EXPECT_EQ (tick(), 0);
    EXPECT_FALSE (list.getAutoScrollTimer().isTimerRunning());
}

TEST_F (AutoScroll, ADropOnTheListStopsIt)
{
    const auto vh = list.getViewport().getViewHeight();
    list.enableDragOut ("Tolm-Manage Cell");
    moveTo (100, vh - 1);
    // The timer must be running first, or the check after the drop would pass without the drop
    // doing anything.
    ASSERT_TRUE (list.getAutoScrollTimer().isTimerRunning());
    list.filesDropped ({ "/tmp/x.tq5p" }, 10, 10);
    EXPECT_FALSE (list.getAutoScrollTimer().isTimerRunning());
}
} // namespace

namespace
{
/** Mouse input as the window system gives it, so that JUCE's own drag and
    drop runs. */
struct PeerMouse
{
    juce::Component& window;
    int heldMods = 0;

    // The peer takes window coordinates, so the point is converted from the component it is given
    // in. The modifiers carry the button state: 0 means no button, so the first send with 0 after
    // a press is the release. The short pump lets JUCE handle the input before the next one.
    void send (juce::Component& over, juce::Point<int> at, int mods)
    {
        const auto p = window.getLocalPoint (&over, at).toFloat();
        window.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, Mods (mods),
                                            juce::MouseInputSource::defaultPressure,
                                            juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
        testsupport::pumpFor (10);
    }
};

TEST_F (ShownList, RowsDraggedOntoTheUpperThirdOfACellLandAboveIt)
{
    for (auto* item : items)
    {
        item->dropKind3Allowed = false;  // a plain drag is kind 1
        item->dropPositionAllowed = true;
    }
    // The items are handed over again, so the cells work with the changed drop flags.
    list.setItems (items);
    list.enableDragOut ("Tolm-Manage Cell");
    // The drag carries the selected rows, so row 1 is selected first and is the one row expected
    // at the end.
    list.setCellSelected (1, true, true, false);
    ListEventLog listLog;
    list.addChangeListener (&listLog);

    PeerMouse mouse { window };
    auto& source = *list.getCell (1);
    auto& target = *list.getCell (4);
    const auto left = Mods::leftButtonModifier;
    // A move without a button puts the pointer over the source before the press. The small steps
    // that follow pass JUCE's drag distance, so a drag really starts before the pointer reaches
    // the target.
    mouse.send (source, { 60, 15 }, 0);
    mouse.send (source, { 60, 15 }, left);
    for (int y = 20; y <= 60; y += 10)
        mouse.send (source, { 60, y }, left);
    // Cells are 30 high, so 4 and 5 lie in the upper third, which ends at 10 and means position 1,
    // above the cell.
    mouse.send (target, { 60, 4 }, left);
    mouse.send (target, { 62, 5 }, left);

    EXPECT_TRUE (list.isDragAndDropActive());
    EXPECT_TRUE (target.isDropHighlighted());
    EXPECT_EQ (target.getDropPosition(), 1);
    juce::Image image (juce::Image::ARGB, target.getWidth(), target.getHeight(), true);
    {
        juce::Graphics g (image);
        target.paint (g);
    }
    // The line above, darkening the drop highlight, which fills the rest.
    const juce::Colour highlight (0xffadd8e6);
    EXPECT_LT (image.getPixelAt (target.getWidth() - 4, 1).getPerceivedBrightness(), 0.6f * highlight.getPerceivedBrightness());
    EXPECT_TRUE (near (image.getPixelAt (target.getWidth() - 4, 15), highlight, 3));

    // The same point without the button is the release, so the drop lands where the highlight was
    // checked.
    mouse.send (target, { 62, 5 }, 0);
    // The drag may end after the release has returned, so its event and rows are read only once it
    // is over.
    EXPECT_TRUE (testsupport::pumpUntil ([&] { return ! list.isDragAndDropActive(); }));
    list.dispatchPendingMessages();
    ASSERT_FALSE (listLog.codes.empty());
    EXPECT_EQ (listLog.codes.back(), 4);
    juce::Array<int> rows;
    int index = -1;
    // Gives both ends of the move: the rows dragged and the index of the cell they were dropped
    // on. The index stays 4, and the place above it is reported separately by getDropPosition.
    ASSERT_TRUE (list.getDraggedRows (rows, index));
    EXPECT_EQ (rows, juce::Array<int> ({ 1 }));
    EXPECT_EQ (index, 4);
    EXPECT_EQ (list.getDropPosition(), 1);
    EXPECT_FALSE (target.isDropHighlighted());
    list.removeChangeListener (&listLog);
}
} // namespace
