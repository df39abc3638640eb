/*
 * Drives widgets in a shown window and checks focus, editing and menu behaviour that needs a
 * running message loop. ReadoutWindow builds a readout showing -3.5 dB; its tests open the editor,
 * type, and leave it by Return, focus loss or Escape, comparing change codes and text. Two further
 * tests use the plain fixture: one compares pixels before and after focus, the other deletes an
 * image button while its menu is open. Effects arrive through the loop, so the tests wait on a
 * condition before they check the result.
 */
#include "widgets/RectTextButton.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXCheckBox.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXPaintedButton.h"

#include "WidgetTestSupport.h"
#include "WidgetWindowFixture.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
using widgettest::WindowFixture;

struct ReadoutWindow : public WindowFixture
{
    std::unique_ptr<TolmFxReadout> readout;

    // The base runs first because the readout joins a window that is already showing; TearDown
    // goes the other way round.
    void SetUp() override
    {
        WindowFixture::SetUp();
        ReadoutProperties p;
        // The parsed element is a temporary that dies at the end of this statement, so whatever
        // createFromSettings needs must be in p by then.
        TolmFxReadout::readSkinSettings (&t.skin, t.parse ("<Widget bounds=\"10,10,80,22\" fontSize=\"13\" "
                                                           "fontColor=\"white\" textJustify=\"centred\"/>").get(), p);
        readout = TolmFxReadout::createFromSettings (p);
        window.addAndMakeVisible (*readout);
        readout->addChangeListener (&recorder);
        // Units 1 shows up as the dB suffix: the text "-3.5" set below reads back as "-3.5 dB".
        readout->setUnits (1);
        readout->setDisplayText ("-3.5");
    }

    void TearDown() override
    {
        // The listener is removed while the readout still exists, and the readout goes before the
        // window it sits in.
        readout->removeChangeListener (&recorder);
        readout.reset();
        WindowFixture::TearDown();
    }

    // Opens the editor by a mouse press and waits until it holds the focus, which the focus-loss
    // test depends on. Reading the codes also empties the recorder, so a later check sees only
    // what followed the opening.
    void open()
    {
        readout->mouseDown (widgettest::mouseEventAt (*readout, { 10.0f, 10.0f }));
        ASSERT_TRUE (testsupport::pumpUntil ([this] { return readout->getCurrentTextEditor() != nullptr
                                                             && readout->getCurrentTextEditor()->hasKeyboardFocus (true); }));
        EXPECT_EQ (codes(), std::vector<int> { TolmFxReadout::editorOpenedCode });
    }

    // Fetches the editor again for each character, as a key press may close it; characters left
    // after that are dropped.
    void type (const juce::String& text)
    {
        for (auto c : text)
            if (auto* editor = readout->getCurrentTextEditor())
                editor->keyPressed (juce::KeyPress ((int) c, 0, c));
    }
};
} // namespace

TEST_F (ReadoutWindow, TypingKeepsTheEditorOpenAndReturnCommits)
{
    open();
    EXPECT_EQ (readout->getCurrentTextEditor()->getText(), "-3.5");
    // Typing replaces the opening text: the editor ends with "-12", not "-3.5-12".
    type ("-12");
    ASSERT_TRUE (readout->isEditing());
    EXPECT_EQ (readout->getCurrentTextEditor()->getText(), "-12");
    readout->getCurrentTextEditor()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (testsupport::pumpUntil ([this] { return ! readout->isEditing(); }));
    EXPECT_EQ (codes(), std::vector<int> { TolmFxReadout::committedCode });
    // The display text carries the unit, the readout text is the bare number.
    EXPECT_EQ (readout->getDisplayText(), "-12 dB");
    EXPECT_EQ (readout->getReadoutText(), "-12");
}

// Three rounds on one readout, each starting from the text the last one left. Leaving it untouched
// keeps -3.5 and reports nothing, 7 is committed by the focus loss, and 9 is dropped by Escape, so
// 7 stays.
TEST_F (ReadoutWindow, LosingTheFocusCommitsOnlyWhatWasTyped)
{
    open();
    other.grabKeyboardFocus();
    ASSERT_TRUE (testsupport::pumpUntil ([this] { return ! readout->isEditing(); }));
    EXPECT_EQ (codes(), std::vector<int> {});
    EXPECT_EQ (readout->getDisplayText(), "-3.5 dB");

    open();
    type ("7");
    other.grabKeyboardFocus();
    ASSERT_TRUE (testsupport::pumpUntil ([this] { return ! readout->isEditing(); }));
    EXPECT_EQ (codes(), std::vector<int> { TolmFxReadout::committedCode });
    EXPECT_EQ (readout->getDisplayText(), "7 dB");

    open();
    type ("9");
    readout->getCurrentTextEditor()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (testsupport::pumpUntil ([this] { return ! readout->isEditing(); }));
    EXPECT_EQ (codes(), std::vector<int> {});
    EXPECT_EQ (readout->getDisplayText(), "7 dB");
}

TEST_F (WindowFixture, FocusedButtonsAndCheckBoxesShowTheirOutline)
{
    PaintedButtonProperties p;
    VYXPaintedButton::readSkinSettings (&t.skin, t.parse ("<Widget bounds=\"10,10,80,28\" radius=\"4\" borderThickness=\"1\" "
                                                          "borderNormalColor=\"ff45474d\" fillNormalColor1=\"ff303136\" "
                                                          "labelText=\"\" useFocusRect=\"true\"/>").get(), p);
    std::unique_ptr<VYXPaintedButton> button (VYXPaintedButton::createFromSettings (p));
    window.addAndMakeVisible (*button);
    // Samples the middle of the button's width, 2 px below its top. The fill there has a
    // brightness of 0x36 / 255, about 0.21, so exceeding 0.4 needs something lighter painted over
    // it.
    const auto ringAt = [&] { return widgettest::snapshot (*button).getPixelAt (40, 2); };
    EXPECT_EQ (ringAt().getARGB(), 0xff303136u);
    button->grabKeyboardFocus();
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return button->hasKeyboardFocus (true); }));
    EXPECT_GT (ringAt().getBrightness(), 0.4f) << "a light outline on the dark fill";

    CheckBoxProperties c;
    VYXCheckBox::readSkinSettings (&t.skin, t.parse ("<Widget bounds=\"10,44,100,20\" text=\"Sync\" fontSize=\"12\" "
                                                     "focusedOutlineColor=\"ffffbc00\" textColor=\"white\"/>").get(), c);
    std::unique_ptr<VYXCheckBox> box (VYXCheckBox::createFromSettings (c));
    window.addAndMakeVisible (*box);
    // This pixel on the top edge is empty without focus, so the exact outline colour found there
    // later comes from the focus outline.
    EXPECT_EQ (widgettest::snapshot (*box).getPixelAt (50, 0).getAlpha(), 0);
    box->grabKeyboardFocus();
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return box->hasKeyboardFocus (true); }));
    EXPECT_EQ (widgettest::snapshot (*box).getPixelAt (50, 0).getARGB(), 0xffffbc00u);

    // Buttons whose own painting shows no focus get the dashed accent frame.
    std::unique_ptr<RectTextButton> text (createRectTextButtonFromSkin (
        &t.skin, t.parse ("<Widget name=\"b\" bounds=\"100,10,60,20\"><label text=\"Go\" color=\"white\"/></Widget>").get()));
    DrawableButtonProperties d;
    VYXDrawableButton::readSkinSettings (&t.skin, t.parse ("<Widget bounds=\"100,40,30,12\" "
                                                           "imageNormal=\"svg/test_background.svg\"/>").get(), d);
    std::unique_ptr<VYXDrawableButton> image (VYXDrawableButton::createFromSettings (d));

    for (juce::Component* c : { static_cast<juce::Component*> (text.get()), static_cast<juce::Component*> (image.get()) })
    {
        window.addAndMakeVisible (*c);
        // Taken before the focus moves, so that dash and gap are judged against the same widget
        // unfocused.
        const auto before = widgettest::snapshot (*c);
        c->grabKeyboardFocus();
        ASSERT_TRUE (testsupport::pumpUntil ([c] { return c->hasKeyboardFocus (true); }));
        const auto frame = widgettest::snapshot (*c);
        // The frame's 1 px line lies on the edge: half of it shows.
        const auto dash = frame.getPixelAt (1, 0);
        EXPECT_NE (dash.getARGB(), before.getPixelAt (1, 0).getARGB()) << "a dash";
        EXPECT_EQ (frame.getPixelAt (4, 0).getARGB(), before.getPixelAt (4, 0).getARGB()) << "a gap";
    }
}

TEST_F (WindowFixture, AnImageButtonDeletedWhileItsMenuIsOpenLeavesNothingBehind)
{
    // Static, so the lambda below can use it without a capture. The range handed to setCommandMenu
    // includes the end marker row.
    static const CommandTableEntry table[] = { { 1, "Rename" }, { commandTableSeparator, "" }, { 2, "Delete" },
                                               { commandTableEnd, "" } };

    auto make = [this]
    {
        DrawableButtonProperties p;
        VYXDrawableButton::readSkinSettings (&t.skin, t.parse ("<Widget bounds=\"10,10,30,12\" "
                                                               "imageNormal=\"png/test_background.png\"/>").get(), p);
        auto button = VYXDrawableButton::createFromSettings (p);
        button->setCommandMenu ({ std::begin (table), std::end (table) }, nullptr);
        window.addAndMakeVisible (*button);
        return button;
    };

    // Deleted by its owner while the menu is open.
    std::unique_ptr<VYXDrawableButton> button (make());
    click (*button, juce::ModifierKeys::rightButtonModifier);
    ASSERT_TRUE (testsupport::pumpUntil ([] { return modalCount() > 0; })) << "the menu opened";
    EXPECT_TRUE (button->isWatchingAfterClick());
    testsupport::pumpFor (250); // the watch sees the menu
    // The button dies first and the menu closes second, so the menu's end has to cope without its
    // button. No check follows the last pump: it gives late callbacks time to run, and one that
    // used the deleted button could crash the test there.
    button.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (testsupport::pumpUntil ([] { return modalCount() == 0; }));
    testsupport::pumpFor (250);

    // Deleted by its own click handler, the menu opened by that click.
    struct Deleter : juce::Button::Listener
    {
        std::unique_ptr<VYXDrawableButton> button;
        // Destroys the button inside its own click callback, so the button's code that is still on
        // the stack must not touch its members after this returns.
        void buttonClicked (juce::Button*) override { button.reset(); }
    } deleter;
    deleter.button = make();
    deleter.button->addListener (&deleter);
    click (*deleter.button, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (deleter.button, nullptr);
    // The menu is expected although its button has already gone.
    ASSERT_TRUE (testsupport::pumpUntil ([] { return modalCount() > 0; }));
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (testsupport::pumpUntil ([] { return modalCount() == 0; }));
    testsupport::pumpFor (250);

    // A button that outlives its menu brings its look up to date and stops
    // watching once the menu has gone.
    std::unique_ptr<VYXDrawableButton> kept (make());
    click (*kept, juce::ModifierKeys::rightButtonModifier);
    ASSERT_TRUE (testsupport::pumpUntil ([] { return modalCount() > 0; }));
    testsupport::pumpFor (250);
    juce::PopupMenu::dismissAllActiveMenus();
    // The watch need not end at the same moment as the menu, so this waits for the state instead
    // of reading it at once.
    EXPECT_TRUE (testsupport::pumpUntil ([&] { return ! kept->isWatchingAfterClick(); }, 1000));
}
