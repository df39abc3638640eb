/*
 * Exercises a numeric field with plus and minus buttons through its public methods, without a
 * window. The editor's text and the value are checked together, since stepping works from what the
 * editor holds. An inactive control must be activated, by setEnabledState or by a first click on
 * an overlay, and repeat timing runs on a manual clock.
 */
#include "widgets/VYXSpinControl.h"

#include "WidgetTestSupport.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<VYXSpinControl> makeSpin (int minimum, int maximum, int initial, const SkinManager* skin = nullptr)
{
    return std::make_unique<VYXSpinControl> (skin, minimum, maximum, 1, initial, "1234567890");
}

// Counts callbacks, not events: a ChangeBroadcaster delivers asynchronously and may merge several
// changes into one.
struct Changes final : juce::ChangeListener
{
    int count = 0;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
};
} // namespace

TEST (VYXSpinControl, DigitCountsPadTheNumber)
{
    // Width -1 pads to the digits of the maximum (511 gives three, 1024 four), 0 does not pad, and
    // a positive width is a minimum that never cuts, so 123 stays whole at width 2. Negative
    // numbers are not padded. The -3 also shows that setValue does not limit to the range.
    const struct { int maximum; int digits; int value; const char* shown; } cases[] = {
        { 511, -1, 7, "007" }, { 511, 0, 7, "7" }, { 511, 2, 7, "07" }, { 511, 2, 123, "123" },
        { 1024, -1, 5, "0005" }, { 511, -1, -3, "-3" },
    };

    for (const auto& c : cases)
    {
        auto spin = makeSpin (0, c.maximum, 0);
        spin->setDigitWidth (c.digits);
        spin->setValue (c.value);
        EXPECT_EQ (spin->getEditor().getText(), c.shown) << c.maximum << " " << c.digits << " " << c.value;
        EXPECT_EQ (spin->getValue(), c.value);
    }

    // A new maximum re-formats with the digit count and sets minimum 1.
    auto spin = makeSpin (0, 511, 7);
    spin->setDigitWidth (-1);
    spin->setMaximum (1024);
    EXPECT_EQ (spin->getEditor().getText(), "0007");
    EXPECT_EQ (spin->getMinimum(), 1);
}

TEST (VYXSpinControl, StepsStayInsideTheRangeAndAnEmptyEditorStartsAtTheMinimum)
{
    auto spin = makeSpin (1, 1024, 5);
    spin->setEnabledState (true);

    // With no number to step from, both directions land on the minimum 1, so the increment does
    // not give 2.
    spin->getEditor().setText ("", false);
    spin->increment();
    EXPECT_EQ (spin->getValue(), 1);
    spin->getEditor().setText ("", false);
    spin->decrement();
    EXPECT_EQ (spin->getValue(), 1);

    spin->setValue (1024);
    spin->increment();
    // At the maximum the key is still consumed, although the value stays.
    EXPECT_TRUE (spin->keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_EQ (spin->getValue(), 1024);

    // Typed + and - step instead of inserting a character; the numeric keypad too.
    EXPECT_TRUE (spin->keyPressed (juce::KeyPress ('-', {}, '-'), &spin->getEditor()));
    EXPECT_EQ (spin->getValue(), 1023);
    EXPECT_TRUE (spin->keyPressed (juce::KeyPress ('+', {}, '+'), &spin->getEditor()));
    EXPECT_TRUE (spin->keyPressed (juce::KeyPress (juce::KeyPress::numberPadSubtract)));
    EXPECT_EQ (spin->getValue(), 1023);
    EXPECT_EQ (spin->getEditor().getText(), "1023");
    // Digits are left unhandled so that the editor can insert them.
    EXPECT_FALSE (spin->keyPressed (juce::KeyPress ('5', {}, '5')));

    // A number typed beyond the maximum can still come down.
    spin->setValue (2000);
    spin->increment();
    EXPECT_EQ (spin->getValue(), 2000);
    spin->decrement();
    EXPECT_EQ (spin->getValue(), 1999);
}

TEST (VYXSpinControl, InactiveDimmedAndDeactivatingAnEmptyEditorRestoresTheLimitedValue)
{
    // The initial 600 is above the maximum, so the value restored to an emptied editor further
    // down is 511, not 600.
    auto spin = makeSpin (0, 511, 600);
    spin->setDigitWidth (-1);
    EXPECT_FALSE (spin->isActive());
    EXPECT_EQ (juce::roundToInt (spin->getAlpha() * 255.0f), 89);  // 0.35 as an alpha byte
    EXPECT_TRUE (spin->getEditorOverlay().isVisible());

    spin->setEnabledState (true);
    EXPECT_FLOAT_EQ (spin->getAlpha(), 1.0f);
    EXPECT_FALSE (spin->getEditorOverlay().isVisible());
    spin->getEditor().setText ("", false);
    spin->setEnabledState (false);
    EXPECT_EQ (spin->getEditor().getText(), "511");

    // A non-empty editor is remembered as it stands.
    spin->setEnabledState (true);
    // Deactivating with 42 in the editor makes 42 the value to restore, so the next empty editor
    // gives 042 and no longer 511.
    spin->setValue (42);
    spin->setEnabledState (false);
    spin->setEnabledState (true);
    spin->getEditor().setText ("", false);
    spin->setEnabledState (false);
    EXPECT_EQ (spin->getEditor().getText(), "042");
}

TEST (VYXSpinControl, TheFirstClickActivatesAndActsAndIsReported)
{
    auto spin = makeSpin (0, 511, 3);
    Changes changes;
    spin->addChangeListener (&changes);

    // The control tells its parts apart by the event's origin. One press on the plus overlay both
    // activates the control and steps from 3 to 4.
    spin->mouseDown (widgettest::mouseEventAt (spin->getIncrementOverlay(), { 5.0f, 5.0f }));
    EXPECT_TRUE (spin->isActive());
    EXPECT_EQ (spin->getValue(), 4);
    EXPECT_EQ (spin->lastEvent, 0);

    spin->textEditorReturnKeyPressed (spin->getEditor());
    EXPECT_EQ (spin->lastEvent, 1);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    // Two events were raised, but they may arrive as a single callback, so the exact count is not
    // fixed.
    EXPECT_GE (changes.count, 1);

    // A press from anything but an overlay is ignored.
    spin->setEnabledState (false);
    // A marker value, so that the check below can tell that no event was recorded.
    spin->lastEvent = -1;
    spin->mouseDown (widgettest::mouseEventAt (*spin, { 5.0f, 5.0f }));
    EXPECT_FALSE (spin->isActive());
    EXPECT_EQ (spin->lastEvent, -1);
    // changes is destroyed before spin, so it has to be removed first or the control would keep a
    // dangling pointer.
    spin->removeChangeListener (&changes);
}

TEST (VYXSpinControl, HoldingAButtonRepeatsAfter300ThenEvery100Milliseconds)
{
    platform::ManualClock clock;
    auto spin = makeSpin (0, 511, 100);
    spin->setEnabledState (true);
    auto& minus = spin->getDecrementButton();
    EXPECT_EQ (minus.getLabel(), juce::String::fromUTF8 ("\xe2\x88\x92"));
    EXPECT_EQ (spin->getIncrementButton().getLabel(), "+");

    minus.setState (juce::Button::buttonDown);

    // The press alone does not step. Added up, the times are 299, 300, 399, 400 and 500 ms: the
    // first step comes at 300, the next at 400 and 500, so 100 falls to 97.
    const struct { juce::uint32 advance; int value; } steps[] = {
        { 299, 100 }, { 1, 99 }, { 99, 99 }, { 1, 98 }, { 100, 97 },
    };

    for (const auto& s : steps)
    {
        clock.advance (s.advance);
        minus.pollRepeat();
        EXPECT_EQ (spin->getValue(), s.value) << clock.now();
    }

    // Releasing the button ends the repeat; 500 ms later the value is still 97.
    minus.setState (juce::Button::buttonNormal);
    clock.advance (500);
    minus.pollRepeat();
    EXPECT_EQ (spin->getValue(), 97);
}

TEST (VYXSpinControl, FontsComeFromTheFontsSection)
{
    // Declared before the control, which gets a pointer to this skin, so that the skin is
    // destroyed after it.
    widgettest::TestSkin fixture;
    const juce::String document ("<SKIN name=\"t\" skinEngineVersion=\"2.0\" skin=\"r.zip\">"
                                 "<FontsSkin regular=\"" + juce::String (widgettest::fontName) + "\" medium=\"missing.ttf\"/></SKIN>");
    juce::MemoryBlock bytes (document.toRawUTF8(), document.getNumBytesAsUTF8());
    // Fatal on failure, because the font checks below mean nothing without a loaded skin.
    ASSERT_TRUE (fixture.skin.loadFromXmlData (bytes, 2.0).wasOk());

    auto spin = makeSpin (0, 511, 0, &fixture.skin);
    EXPECT_FLOAT_EQ (spin->getRegularFont().getHeight(), 15.2f);
    EXPECT_FLOAT_EQ (spin->getMediumFont().getHeight(), 17.6f);
    EXPECT_EQ (spin->getRegularFont().getTypefacePtr(), fixture.skin.getTypeface (widgettest::fontName));
    EXPECT_NE (spin->getRegularFont().getTypefacePtr(), juce::Font().getTypefacePtr());
    // The medium file does not exist, so the default typeface is used, yet the font keeps its own
    // height of 17.6.
    EXPECT_EQ (spin->getMediumFont().getTypefaceName(), juce::Font().getTypefaceName());
    EXPECT_EQ (spin->getEditor().getFont().getHeight(), 15.2f);
}
