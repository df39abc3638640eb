/*
 * Checks on a real display how the list shows its keyboard focus and hands it on. The fixture puts
 * the list and a text editor into one desktop window with cell 1 selected; the tests then move the
 * focus and pump messages until the move has arrived. Colours are read from the selected cell
 * painted into an image of its own, so they follow the cell's state and not what the screen has
 * redrawn so far.
 */
#include "widgets/list/VyxScrollableListCtrl.h"

#include "ListTestSupport.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using namespace listtest;

namespace
{
const juce::Colour selection (0xff204080), unfocused (0xff505050), accent (0xffffbc00);

/** A list and another focusable component in a window on the display, so
    that the keyboard focus really moves. */
struct FocusFixture : public ::testing::Test
{
    juce::Component window;
    VyxScrollableListCtrl list { 0, 0, 300, 150 };
    juce::TextEditor other;
    juce::OwnedArray<SLC_ITEM> items = makeItems (4);

    void SetUp() override
    {
        styleList (list, 13.0f);
        list.setCellSize (220, 24);
        list.setLayoutMode (1, 1);
        list.setCellColours (juce::Colours::grey, selection, juce::Colours::violet);
        list.setSelectionAccent (accent, 3);
        list.setUnfocusedSelectionColour (unfocused);
        list.setItems (items);
        // Both tests expect the focus to end on this cell, so it has to be selected before any
        // focus moves.
        list.getCell (1)->setSelected (true);

        window.setBounds (100, 100, 300, 200);
        window.addAndMakeVisible (list);
        other.setBounds (0, 160, 300, 30);
        window.addAndMakeVisible (other);
        window.addToDesktop (juce::ComponentPeer::windowHasDropShadow);
        window.setVisible (true);
        window.toFront (true);
        // The window comes up through the message loop, so this waits for it; a failed assertion
        // here skips the test body.
        ASSERT_TRUE (testsupport::pumpUntil ([this] { return window.isShowing(); }));
    }

    void TearDown() override { window.removeFromDesktop(); }

    // Column 2 is the last one under the accent of width 3 (columns 0 to 2); column 200 is well
    // clear of it in the 220 wide cell.
    juce::Colour pixelOfSelected (int x)
    {
        auto& cell = *list.getCell (1);
        juce::Image image (juce::Image::ARGB, cell.getWidth(), cell.getHeight(), true);
        juce::Graphics g (image);
        cell.paint (g);
        return image.getPixelAt (x, 2);  // above the texts
    }
};

TEST_F (FocusFixture, TrackedSelectionShowsWhereTheFocusIs)
{
    other.grabKeyboardFocus();
    ASSERT_TRUE (testsupport::pumpUntil ([this] { return other.hasKeyboardFocus (false); }));
    list.trackKeyboardFocus();
    EXPECT_TRUE (near (pixelOfSelected (200), unfocused, 3));
    // Without the focus the accent gives way to the unfocused colour too.
    EXPECT_TRUE (near (pixelOfSelected (2), unfocused, 3));

    list.grabKeyboardFocus();
    ASSERT_TRUE (testsupport::pumpUntil ([this] { return list.hasKeyboardFocus (true); }));
    EXPECT_TRUE (list.isFocusShown());
    // The focus goes on to the selected cell, which shows it as its hover.
    EXPECT_TRUE (list.getCell (1)->hasKeyboardFocus (false));
    EXPECT_TRUE (near (pixelOfSelected (200), juce::Colours::violet, 3));
    EXPECT_TRUE (near (pixelOfSelected (2), accent, 3));
    EXPECT_EQ (list.getCell (1)->getSelectedSubTextColour(), juce::Colours::black);

    other.grabKeyboardFocus();
    ASSERT_TRUE (testsupport::pumpUntil ([this] { return other.hasKeyboardFocus (false); }));
    EXPECT_FALSE (list.isFocusShown());
}

TEST_F (FocusFixture, EndingARenameGivesTheFocusBackToTheList)
{
    // Cell 2 is renamed while cell 1 stays selected, so focus found on cell 1 afterwards came
    // through the list's selection.
    auto& editor = list.getCell (2)->getRenameEditor();
    editor.showEditor();
    ASSERT_TRUE (testsupport::pumpUntil ([&editor] { return editor.getCurrentTextEditor() != nullptr
                                                           && editor.getCurrentTextEditor()->hasKeyboardFocus (false); }));
    EXPECT_TRUE (editor.isVisible());

    editor.hideEditor (true);
    EXPECT_FALSE (editor.isVisible());
    // Back to the list, which hands it on to its selected cell.
    EXPECT_TRUE (testsupport::pumpUntil ([this] { return list.getCell (1)->hasKeyboardFocus (false); }));
}
} // namespace
