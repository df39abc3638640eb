/*
 * Checks VYXPaintedDropDown without opening its menu: the item list, the difference between
 * showing and requesting an item, number entry, text forms, modifier requests and looks. Selecting
 * changes what is shown, whereas keys and steps send a code and leave the shown item to the owner.
 * The fixture switches to synchronous events, so codes are recorded before a call returns and no
 * message loop is needed; one test uses the asynchronous default for comparison. codes() empties
 * the recorder as it reads, so each check covers what happened since the previous one.
 */
#include "widgets/VYXPaintedDropDown.h"

#include "widgets/VYXLabelComponent.h"

#include "WidgetTestSupport.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
// Both field elements have the same bounds and differ in their fill, so a single pixel tells
// whether the enabled or the disabled one was painted.
const char* skinXml = "<Widget bounds=\"10,10,160,24\">"
                      "<Widget name=\"field\" bounds=\"60,0,100,24\" radius=\"4\" fillColor=\"ff303136\"/>"
                      "<Widget name=\"fieldDisabled\" bounds=\"60,0,100,24\" radius=\"4\" fillColor=\"ff25262a\"/>"
                      "<Widget name=\"label\" bounds=\"0,0,56,24\" font=\"Fonts/Roboto-Regular.ttf\" fontSize=\"12\" fontColor=\"ffa2a5ab\"/>"
                      "<Widget name=\"labelValue\" bounds=\"64,0,92,24\" font=\"Fonts/Roboto-Regular.ttf\" fontSize=\"13\" fontColor=\"ffe8e8ea\"/>"
                      "</Widget>";

struct DropDownFixture : public ::testing::Test
{
    widgettest::TestSkin t;
    widgettest::CodeRecorder recorder;
    std::unique_ptr<VYXPaintedDropDown> dd;

    void SetUp() override
    {
        DropDownProperties p;
        VYXPaintedDropDown::readSkinSettings (&t.skin, t.parse (skinXml).get(), p);
        dd = VYXPaintedDropDown::createFromSettings (p);
        dd->setSynchronousEvents();
        dd->addChangeListener (&recorder);
        dd->setVisible (true);
        // The arrays run in parallel: short texts, names and values. The final 0 is the index
        // shown first; -1 would show none.
        dd->setItemsFromArrays ({ "1", "2", "3" }, { "Low", "Mid", "High" }, { 10, 20, 30 }, {}, 0);
        // Drops any codes from the setup, so a test sees just its own.
        recorder.codes.clear();
    }

    std::vector<int> codes()
    {
        auto result = recorder.codes;
        recorder.codes.clear();
        return result;
    }

    juce::String shown() const { return dd->getValueLabel()->getText(); }

    static juce::KeyPress key (int code) { return juce::KeyPress (code); }
};
} // namespace

TEST_F (DropDownFixture, SelectingShowsWithoutRequesting)
{
    EXPECT_TRUE (dd->selectValue (20, false));
    EXPECT_EQ (dd->getShownIndex(), 1);
    EXPECT_EQ (shown(), "Mid");
    EXPECT_EQ (dd->getValueText(), "Mid");
    EXPECT_EQ (dd->getSelectedItemText(), "Mid");

    // 25 is not in the list: the selection becomes empty instead of staying on "Mid", and the
    // value reads 0.
    EXPECT_FALSE (dd->selectValue (25, false));
    EXPECT_EQ (shown(), "");
    EXPECT_EQ (dd->getValue(), 0);
    EXPECT_TRUE (codes().empty());

    // Both items have the value 5, and the first match wins.
    dd->setItemsFromArrays ({}, { "A", "B" }, { 5, 5 }, {}, -1);
    EXPECT_EQ (shown(), "");
    dd->selectValue (5, false);
    EXPECT_EQ (dd->getShownIndex(), 0);

    // Two names but one value: the arrays are refused, and the list is left empty instead of
    // keeping its former items.
    EXPECT_FALSE (dd->setItemsFromArrays ({}, { "A", "B" }, { 5 }, {}, 0));
    EXPECT_EQ (dd->getItemCount(), 0);
}

// A value that is not in the list, with commit, must not ask the owner for
// anything: it would read 0 and send it on.
TEST_F (DropDownFixture, CommittingAnAbsentValueRequestsNothing)
{
    // Starts from a shown item, so the -1 below proves that the failed selection cleared it.
    dd->selectValue (30, false);
    EXPECT_FALSE (dd->selectValue (25, true));
    EXPECT_TRUE (codes().empty());
    EXPECT_EQ (dd->getShownIndex(), -1);

    // With commit, a value that is in the list sends code 4 and becomes the requested one: 30 sits
    // at index 2.
    EXPECT_TRUE (dd->selectValue (30, true));
    EXPECT_EQ (codes(), (std::vector<int> { 4 }));
    EXPECT_EQ (dd->getRequestedIndex(), 2);
    EXPECT_EQ (dd->getRequestedValue(), 30);
}

TEST_F (DropDownFixture, ArrowKeysRequestWithWrapAroundAndLeaveTheShownItem)
{
    // With three items, Up from 0 wraps to 2 and Down from 2 wraps to 0. With none shown, Up asks
    // for the last item and Down for the first.
    const struct { int shownAt; int key; int requested; } cases[] = {
        { 0, juce::KeyPress::upKey, 2 },   { 2, juce::KeyPress::downKey, 0 }, { 1, juce::KeyPress::upKey, 0 },
        { 1, juce::KeyPress::downKey, 2 }, { -1, juce::KeyPress::upKey, 2 }, { -1, juce::KeyPress::downKey, 0 },
    };
    for (const auto& c : cases)
    {
        // Set without commit, so the one code recorded in each round comes from the key.
        dd->setSelectedIndex (c.shownAt, false);
        const auto before = shown();
        EXPECT_TRUE (dd->keyPressed (key (c.key)));
        EXPECT_EQ (codes(), (std::vector<int> { 4 })) << c.shownAt;
        EXPECT_EQ (dd->getRequestedIndex(), c.requested) << c.shownAt;
        EXPECT_EQ (dd->getShownIndex(), c.shownAt);
        EXPECT_EQ (shown(), before);
    }

    dd->stepForward();
    dd->stepBack();
    EXPECT_EQ (codes(), (std::vector<int> { 4, 4 }));

    // An empty list has nothing to ask for.
    dd->clearItems();
    // The key is still taken, although there is no item to request.
    EXPECT_TRUE (dd->keyPressed (key (juce::KeyPress::downKey)));
    EXPECT_TRUE (codes().empty());

    // Disabled: keys are not taken.
    dd->setEnabled (false);
    EXPECT_FALSE (dd->keyPressed (key (juce::KeyPress::upKey)));
}

TEST_F (DropDownFixture, EntryModeTypesANumberAndStepsWithStepCodes)
{
    dd->setEntryMode (1);
    // In entry mode the value need not be in the list: -5 is accepted and shown, and no code is
    // sent even with commit.
    EXPECT_TRUE (dd->selectValue (-5, true));
    EXPECT_EQ (shown(), "-5");
    EXPECT_EQ (dd->getEnteredNumber(), -5);
    EXPECT_TRUE (codes().empty());

    // Stands in for a finished edit: the label notifies synchronously and the drop-down reads the
    // leading number, 12.
    dd->getValueLabel()->setText ("12abc", juce::sendNotificationSync);
    EXPECT_EQ (codes(), (std::vector<int> { 4 }));
    EXPECT_EQ (dd->getEnteredNumber(), 12);
    EXPECT_EQ (dd->getRequestedValue(), 12);
    EXPECT_EQ (dd->getFloatValue(), 12.0f);

    EXPECT_TRUE (dd->keyPressed (key (juce::KeyPress::upKey)));
    EXPECT_TRUE (dd->keyPressed (key (juce::KeyPress::downKey)));
    dd->setWheelStepMode (2);
    dd->stepBack();
    dd->stepForward();
    // Here the owner gets a direction instead of a requested item: the Up and Down keys send 5 and
    // 7, then the back and forward steps in wheel mode 2 send 6 and 8.
    EXPECT_EQ (codes(), (std::vector<int> { 5, 7, 6, 8 }));

    // Leading spaces and a sign are accepted, reading stops at the first other character, and text
    // without digits gives 0. Numbers too large for an int stop at its limits. The lowest int is
    // written as a subtraction because 2147483648 does not fit an int.
    const struct { const char* text; int number; } texts[] = {
        { "  42", 42 }, { "+7x", 7 }, { "abc", 0 }, { "99999999999", 2147483647 }, { "-99999999999", -2147483647 - 1 },
    };
    for (const auto& c : texts)
    {
        dd->setEnteredText (c.text, false);
        EXPECT_EQ (dd->getEnteredNumber(), c.number) << c.text;
    }
    EXPECT_TRUE (codes().empty());
    dd->setEnteredText ("3", true);
    EXPECT_EQ (codes(), (std::vector<int> { 4 }));
}

TEST_F (DropDownFixture, DisplayFormsDisabledTextAndFreezing)
{
    dd->setItemsFromArrays ({ "3" }, { "Drive" }, { 1 }, {}, -1);
    dd->setShortTextAndName (true);
    // The item is selected again after each change of form, and the checks read the text this
    // produces.
    dd->setSelectedIndex (0, false);
    EXPECT_EQ (shown(), "3: Drive");

    dd->setShortTextAndName (false);
    dd->setShortTextOnly (true);
    dd->setSelectedIndex (0, false);
    EXPECT_EQ (shown(), "3");
    // When just the short text is shown, the full name moves to the tooltip, on the value label as
    // well as on the drop-down itself.
    EXPECT_EQ (dd->getTooltip(), "Drive");
    EXPECT_EQ (dd->getValueLabel()->getTooltip(), "Drive");

    dd->setShortTextOnly (false);
    // The text stands in for the item while the drop-down is disabled; the selection survives, so
    // enabling brings "Drive" back.
    dd->setDisabledText ("n/a");
    dd->setEnabled (false);
    EXPECT_EQ (shown(), "n/a");
    dd->setEnabled (true);
    EXPECT_EQ (shown(), "Drive");

    dd->setItemsFromArrays ({}, { "A", "B" }, { 1, 2 }, {}, 0);
    dd->freezeDisplayText();
    // Freezing holds the text alone: the index still moves to 1 and the commit still sends its
    // code.
    dd->setSelectedIndex (1, true);
    EXPECT_EQ (dd->getShownIndex(), 1);
    EXPECT_EQ (shown(), "A");
    EXPECT_EQ (dd->getValueText(), "A");
    EXPECT_EQ (codes(), (std::vector<int> { 4 }));
}

TEST_F (DropDownFixture, ItemsAndNumbering)
{
    // Each refused item collides with the list in one field: the short text "1", the name "Mid",
    // then the value 30. The last one is new in all three.
    EXPECT_FALSE (dd->addItemIfNew ("1", "Other", 99));
    EXPECT_FALSE (dd->addItemIfNew ("9", "Mid", 99));
    EXPECT_FALSE (dd->addItemIfNew ("9", "Other", 30));
    EXPECT_TRUE (dd->addItemIfNew ("9", "Other", 99));
    EXPECT_EQ (dd->getItemCount(), 4);

    int value = -1;
    EXPECT_TRUE (dd->getItemValue (3, value));
    EXPECT_EQ (value, 99);
    // Valid indices are 0 to 3 here; one past the end and -1 are both refused.
    EXPECT_FALSE (dd->getItemValue (4, value));
    EXPECT_FALSE (dd->getItemValue (-1, value));

    juce::StringArray twelve;
    for (int i = 0; i < 12; ++i)
        twelve.add ("n" + juce::String (i));
    dd->setNumberedItems (twelve, 40);
    EXPECT_EQ (dd->getShownIndex(), 0);
    // Numbers start at 1 and are padded to two digits, while the values start at 0: index 11 shows
    // "12" and has the value 11.
    EXPECT_EQ (dd->getItem (0)->shortText, "01  ");
    EXPECT_EQ (dd->getItem (11)->shortText, "12  ");
    EXPECT_EQ (dd->getItem (11)->value, 11);

    DropDownItem a { "s", "A", true, 7, true, 3, nullptr };
    // The null entry is skipped, so three pointers give two items, and selecting the value 7 finds
    // the first of them.
    dd->setItems ({ &a, nullptr, &a }, 7);
    EXPECT_EQ (dd->getItemCount(), 2);
    EXPECT_EQ (dd->getShownIndex(), 0);
    dd->setItems ({ &a }, -1);
    EXPECT_EQ (shown(), "");
}

TEST_F (DropDownFixture, PressesAndModifierRequests)
{
    auto* caption = dd->getCaptionLabel();
    ASSERT_NE (caption, nullptr);
    dd->mouseDown (widgettest::mouseEventAt (*caption, { 4.0f, 4.0f }));
    dd->mouseDown (widgettest::mouseEventAt (*dd, { 4.0f, 4.0f }, juce::ModifierKeys::rightButtonModifier));
    dd->setModifierAttached (true);
    dd->mouseDown (widgettest::mouseEventAt (*dd, { 4.0f, 4.0f }, juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE (dd->keyPressed (juce::KeyPress ('m')));
    // In order: the press on the caption, the right press without a modifier, the right press with
    // one attached, and the M key.
    EXPECT_EQ (codes(), (std::vector<int> { 1, 13, 3, 3 }));
    EXPECT_FALSE (dd->keyPressed (juce::KeyPress ('m', juce::ModifierKeys::ctrlModifier, 0)));

    dd->setModifierAttached (false);
    EXPECT_FALSE (dd->keyPressed (juce::KeyPress ('M')));

    // Qualified, because juce::Component has a setName of its own; this one also updates the
    // caption.
    dd->VYXEffectParam::setName ("Mode");
    EXPECT_EQ (caption->getText(), "Mode");
    EXPECT_EQ (dd->getEventComponent(), caption);

    dd->setEnabled (false);
    dd->mouseDown (widgettest::mouseEventAt (*dd, { 4.0f, 4.0f }, juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE (codes().empty());
}

TEST_F (DropDownFixture, FieldLookFollowsEnablement)
{
    auto image = widgettest::snapshot (*dd);
    // The field covers columns 60 to 159, so (150, 12) lies well inside it, to the right of the
    // short text.
    EXPECT_EQ (image.getPixelAt (150, 12).getARGB(), 0xff303136u);
    dd->setEnabled (false);
    image = widgettest::snapshot (*dd);
    EXPECT_EQ (image.getPixelAt (150, 12).getARGB(), 0xff25262au);
}

TEST_F (DropDownFixture, AsynchronousCodesArriveThroughTheMessageLoop)
{
    // A drop-down of its own, without setSynchronousEvents: the request is stored at once, but its
    // code waits for the message loop.
    VYXPaintedDropDown plain;
    widgettest::CodeRecorder seen;
    plain.addChangeListener (&seen);
    plain.setItemsFromArrays ({}, { "A", "B" }, { 1, 2 }, {}, 0);
    plain.requestIndex (1);
    EXPECT_TRUE (seen.codes.empty());
    testsupport::pumpFor (30);
    EXPECT_EQ (seen.codes, (std::vector<int> { 4 }));
    EXPECT_EQ (plain.getRequestedValue(), 2);
    EXPECT_EQ (plain.getValue(), 1);
}

TEST_F (DropDownFixture, ScalesAsOneAndIsAComboBoxToAccessibility)
{
    dd->setScaleFactor (1.5, true);
    EXPECT_FALSE (dd->getTransform().isIdentity());
    for (auto* label : { dd->getCaptionLabel(), dd->getValueLabel() })
    {
        EXPECT_EQ (label->getScaleFactor(), 1.5);
        // The labels know the factor but carry no transform of their own; with one they would be
        // scaled twice, by 2.25 instead of 1.5.
        EXPECT_TRUE (label->getTransform().isIdentity());   // drawn through the drop-down's transform
    }

    const auto handler = dd->createAccessibilityHandler();
    ASSERT_NE (handler, nullptr);
    EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::comboBox);

    dd->setValueTextColour (juce::Colour (0xff00ccff));
    EXPECT_EQ (dd->getValueLabel()->findColour (juce::Label::textColourId), juce::Colour (0xff00ccff));
    dd->setValueInputRestrictions (3, "0123456789");
    dd->setValueLabelText ("x");
    EXPECT_EQ (shown(), "x");
    // Setting the label text or its restrictions from code is not an entry by the user, so no code
    // is sent.
    EXPECT_TRUE (codes().empty());
}
