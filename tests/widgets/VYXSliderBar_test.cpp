/*
 * Builds a slider bar from skin XML and checks the style it reads, the numbers typed into its text
 * box, its drags, presses and keys, and the way its track is filled. Typed or dragged values go
 * out as change codes, while values set from outside come in silently. The fixture collects the
 * codes, and each call of the collector returns those since the previous one. The last test
 * replaces the slider and the label while work is pending on them.
 */
#include "widgets/VYXSliderBar.h"

#include "ValueWidgetTestSupport.h"
#include "WidgetTestSupport.h"
#include "widgets/VYXLabelComponent.h"

#include <gtest/gtest.h>

using namespace valuewidgettest;

namespace
{
// The inner bounds count from the left edge of the slider widget, not of the bar: the text box
// starts at 98 and is 48 wide, which ends exactly at the slider's width of 146.
const char* const barXml =
    "<Widget name=\"sliderExpert\" bounds=\"0,0,240,20\">"
    "<Widget name=\"label\" bounds=\"0,0,80,20\" font=\"Fonts/Roboto-Regular.ttf\" fontSize=\"12\" fontColor=\"ffe8e8ea\"/>"
    "<Widget name=\"modifier\" bounds=\"82,6,8,8\" onFill=\"1\" onColor=\"ff00ccff\" offColor=\"ff45474d\" offLineThickness=\"1\"/>"
    "<Widget name=\"slider\" bounds=\"94,0,146,20\" boundsSlider=\"0,2,96,16\" boundsTextBox=\"98,0,48,20\""
    " backgroundColour=\"ff303136\" trackColour=\"ffffbc00\" borderColour=\"ff45474d\""
    " textColour=\"ffe8e8ea\" textBackgroundColour=\"ff25262a\" textJustify=\"centred\""
    " font=\"Fonts/Roboto-Regular.ttf\" fontSize=\"12\"/>"
    "</Widget>";

struct BarFixture : public ::testing::Test
{
    // The order of these members matters: they are destroyed from the last to the first, so the
    // collector goes before the bar it is tied to, and the bar before the skin.
    widgettest::TestSkin t;
    std::unique_ptr<VYXSliderBar> bar;
    std::unique_ptr<Deliveries> delivered;

    BarFixture()
    {
        SliderBarProperties p;
        VYXSliderBar::readSkinSettings (&t.skin, t.parse (barXml).get(), p);
        bar = VYXSliderBar::createFromSettings (p);
        bar->setVisible (true);
        delivered = std::make_unique<Deliveries> (*bar);
    }

    // Searches afresh on every call, because a replaced slider brings a new text box; a reference
    // kept from before applySliderStyle would dangle.
    juce::Label& textBox()
    {
        for (auto* child : bar->getSlider()->getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return *label;
        throw std::runtime_error ("no text box");
    }

    /** Types the text into the text box as its editor would hand it over. */
    void type (const juce::String& text) { textBox().setText (text, juce::sendNotificationSync); }
};
} // namespace

TEST_F (BarFixture, ReadsItsStyleFromTheSkin)
{
    SliderBarProperties p;
    VYXSliderBar::readSkinSettings (&t.skin, t.parse (barXml).get(), p);
    EXPECT_EQ (p.bounds, juce::Rectangle<int> (0, 0, 240, 20));
    EXPECT_EQ (p.slider.bounds, juce::Rectangle<int> (94, 0, 146, 20));
    EXPECT_EQ (p.slider.sliderBounds, juce::Rectangle<int> (0, 2, 96, 16));
    EXPECT_EQ (p.slider.trackColour, 0xffffbc00u);
    EXPECT_EQ (p.slider.borderLineThickness, 1.0f);
    EXPECT_EQ (p.slider.fontHeight, 12.0f);
    EXPECT_TRUE (p.modifier.onFill);

    SliderBarProperties bare;
    // Gives the slider nothing but its bounds, to show the defaults for the rest.
    VYXSliderBar::readSkinSettings (&t.skin, t.parse ("<Widget><Widget name=\"slider\" bounds=\"0,0,50,10\"/></Widget>").get(), bare);
    EXPECT_EQ (bare.slider.textBoxBounds, juce::Rectangle<int> (0, 0, 50, 10)) << "inner areas default to the whole slider";
    EXPECT_EQ (bare.slider.textJustification.getFlags(), 0);
    EXPECT_EQ (bare.slider.fontHeight, 0.0f);
}

TEST_F (BarFixture, TypedNumbersAreReportedWithoutMovingTheBar)
{
    bar->setValue (0.25f, "2.5 dB");
    // Discards whatever was collected so far, so that the next check sees just the typed number.
    delivered->operator()();
    EXPECT_EQ (textBox().getText(), "2.5 dB");

    // A typed number is a request: it is stored as the float value and reported with code 10, but
    // position and text stay as they were until setValue brings the answer.
    type ("12.5");
    EXPECT_EQ (delivered->operator()(), Codes { 10 });
    EXPECT_FLOAT_EQ (bar->getFloatValue(), 12.5f);
    EXPECT_FLOAT_EQ (bar->getNormalisedValue(), 0.25f) << "no move until the unit answers";
    EXPECT_EQ (textBox().getText(), "2.5 dB") << "the text box keeps the unit's text";

    // Two points, a sign after a digit, no digit at all or an empty text: none is reported, and
    // the last good number, 12.5, stays.
    for (const char* invalid : { "1.2.3", "-", ".", "+", "-.", "1-2", "" })
    {
        type (invalid);
        EXPECT_EQ (delivered->operator()(), Codes {}) << '"' << invalid << '"';
        EXPECT_FLOAT_EQ (bar->getFloatValue(), 12.5f) << invalid;
    }

    // A missing digit before or after the point is accepted, as long as there is one on the other
    // side.
    for (const auto* valid : { "-3", ".5", "7." })
    {
        type (valid);
        EXPECT_EQ (delivered->operator()(), Codes { 10 }) << valid;
    }
    EXPECT_FLOAT_EQ (bar->getFloatValue(), 7.0f);
}

TEST_F (BarFixture, TheEditorTakesNumbersOnlyAndDropsTheUnits)
{
    bar->setUnits (1);
    bar->setValueText ("-3.5 dB");
    auto& box = textBox();
    box.showEditor();
    auto* editor = box.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    // The unit is cut off and the rest selected, so that typing replaces the old number.
    EXPECT_EQ (editor->getText(), "-3.5");
    EXPECT_EQ (editor->getHighlightedText(), "-3.5");
    // Passing true discards the editor's content, so closing it enters nothing.
    box.hideEditor (true);

    // A text without a number is put into the editor whole.
    bar->setValueText ("off");
    box.showEditor();
    EXPECT_EQ (box.getCurrentTextEditor()->getText(), "off");
    box.getCurrentTextEditor()->setText ("");
    // Dropping the letter leaves 11 digits, of which the first 8 are kept.
    box.getCurrentTextEditor()->insertTextAtCaret ("12a345678901");
    EXPECT_EQ (box.getCurrentTextEditor()->getText(), "12345678") << "8 characters of digits, point and sign";
    box.hideEditor (true);
}

TEST_F (BarFixture, DraggedValuesAndTheUnitsValues)
{
    auto& slider = *bar->getSlider();
    // A synchronous notification stands for the user's drag and has sent its code by the time the
    // call returns.
    slider.setValue (slider.getMaximum(), juce::sendNotificationSync);
    EXPECT_EQ (delivered->operator()(), Codes { 4 });
    EXPECT_FLOAT_EQ (bar->getLastNormalisedValue(), 1.0f);
    EXPECT_EQ (bar->getValue(), 65534);
    bar->setNormalisedValue (0.0f);
    EXPECT_EQ (bar->getValue(), 0);
    EXPECT_EQ (delivered->operator()(), Codes {}) << "the unit's value is not reported back";
    bar->setValue (0.5f, "5.0");
    // Half of the full scale: 0.5 × 65534 = 32767.
    EXPECT_EQ (bar->getValue(), 32767);
}

TEST_F (BarFixture, PressesKeysAndMarkerTexts)
{
    auto& box = textBox();
    bar->mouseDown (pointer (box, { 4.0f, 4.0f }));
    EXPECT_EQ (delivered->operator()(), Codes { 1 }) << "a press on the text box counts as one on the bar";
    bar->mouseDown (pointer (*bar, { 4.0f, 4.0f }, 2));
    EXPECT_EQ (delivered->operator()(), Codes { 9 });
    bar->mouseDown (pointer (*bar, { 4.0f, 4.0f }, 1, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (delivered->operator()(), Codes { 13 });

    EXPECT_TRUE (bar->keyPressed (juce::KeyPress (juce::KeyPress::rightKey)));
    EXPECT_EQ (delivered->operator()(), Codes { 5 });
    EXPECT_TRUE (bar->keyPressed (juce::KeyPress (juce::KeyPress::leftKey)));
    EXPECT_EQ (delivered->operator()(), Codes { 7 });

    bar->enableDisabledMarker();
    bar->setTooltip ("Level");
    bar->setDisabledTooltip ("Not in this mode");
    bar->setValueText ("(off)");
    EXPECT_FALSE (bar->isEnabled());
    // The tooltip is swapped on the inner slider as well, because it covers part of the bar and is
    // asked for its own.
    EXPECT_EQ (bar->getSlider()->getTooltip(), "Not in this mode");
    bar->setValueText ("3.0");
    EXPECT_TRUE (bar->isEnabled());
    EXPECT_EQ (bar->getTooltip(), "Level");
    EXPECT_EQ (bar->getSlider()->getTooltip(), "Level");
}

TEST (SliderBarFill, ModesFillFromTheStartTheEndOrTheCentre)
{
    using L = VYXSliderBar::LnF;
    struct Case { int mode; float pos; juce::Rectangle<float> area; };
    // Mode 0 fills from the left to the position and mode 1 from the position to the right end,
    // 100 - 30 = 70 wide. Mode 2 fills between the centre at 50 and the position, at least 1 px
    // wide: 50.5 would give 0.5 and is widened to 1, while 20 gives 30 px from 20 to 50.
    const Case cases[] = {
        { 0, 30.0f, { 0.0f, 0.0f, 30.0f, 10.0f } },
        { 1, 30.0f, { 30.0f, 0.0f, 70.0f, 10.0f } },
        { 2, 50.0f, { 50.0f, 0.0f, 1.0f, 10.0f } },
        { 2, 50.5f, { 50.0f, 0.0f, 1.0f, 10.0f } },
        { 2, 52.0f, { 50.0f, 0.0f, 2.0f, 10.0f } },
        { 2, 20.0f, { 20.0f, 0.0f, 30.0f, 10.0f } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (L::fillArea (c.mode, true, 0.0f, 0.0f, 100.0f, 10.0f, c.pos), c.area) << c.mode << " at " << c.pos;
}

TEST_F (BarFixture, ReplacedSlidersAndLabelsLeaveNoStalePointers)
{
    SliderBarProperties p;
    VYXSliderBar::readSkinSettings (&t.skin, t.parse (barXml).get(), p);
    for (int round = 0; round < 3; ++round)
    {
        // Leaves an editor open and, with the next line, a change message queued, so that the
        // slider is replaced with both pending.
        textBox().showEditor();
        bar->getSlider()->setValue (round + 1.0, juce::sendNotificationAsync);
        bar->applySliderStyle (p.slider);
        bar->setLabelSettings (p.label);
    }
    // Drops the codes of the rounds, so that the typed 4 has to be the one that sends code 10.
    delivered->operator()();
    bar->VYXEffectParam::setName ("Mix");
    EXPECT_EQ (bar->getLabel()->getText(), "Mix");
    type ("4");
    EXPECT_EQ (delivered->operator()(), Codes { 10 });
    // Still two children after three rounds, so the replaced ones were removed.
    EXPECT_EQ (bar->getNumChildComponents(), 2);
}
