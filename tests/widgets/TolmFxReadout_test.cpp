/*
 * Presses, types, turns the wheel and sends keys to one text readout, then checks the text it
 * shows, the value it keeps and the change codes it sends. The fixture builds the readout from a
 * skin element and attaches a recorder; press() opens the editor, type() replaces its text and
 * key() ends the edit. codes() empties the recorder as it reads it, so a test calls it after
 * press() to drop the opening code before it checks what the edit itself sent. Table rows share
 * one readout, so an edit opened in one row has to be closed before the next.
 */
#include "widgets/TolmFxReadout.h"

#include "WidgetTestSupport.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
/** A readout as a knob's value box uses it, with a recorder of its codes. */
struct ReadoutFixture : public ::testing::Test
{
    // Declared before the readout, so it is destroyed after it.
    widgettest::TestSkin t;
    std::unique_ptr<TolmFxReadout> readout;
    widgettest::CodeRecorder recorder;

    void SetUp() override
    {
        ReadoutProperties p;
        TolmFxReadout::readSkinSettings (&t.skin, t.parse ("<Widget bounds=\"0,0,80,20\" font=\"Fonts/Roboto-Regular.ttf\" "
                                                           "fontSize=\"13\" fontColor=\"ffe8e8ea\" textJustify=\"centred\" "
                                                           "backgroundColor=\"ff303136\"/>").get(), p);
        readout = TolmFxReadout::createFromSettings (p);
        readout->setVisible (true);
        readout->addChangeListener (&recorder);
    }

    void TearDown() override
    {
        // The recorder is declared after the readout and so is destroyed first; it has to be
        // detached while both still exist.
        readout->removeChangeListener (&recorder);
    }

    /** Opens the editor as a press does. */
    void press()
    {
        readout->mouseDown (widgettest::mouseEventAt (*readout, { 10.0f, 10.0f }));
    }

    /** Puts text into the open editor as typing would leave it. */
    void type (const juce::String& text)
    {
        // A fatal assertion leaves only this helper. The calling test goes on, with the failure
        // recorded.
        ASSERT_NE (readout->getCurrentTextEditor(), nullptr);
        // The false keeps the editor from announcing the change as its own text change message.
        readout->getCurrentTextEditor()->setText (text, false);
    }

    // Meant for keys that end the edit, since it waits until the editor has closed. With another
    // key the wait would run to its limit of 500.
    void key (int code)
    {
        ASSERT_NE (readout->getCurrentTextEditor(), nullptr);
        readout->getCurrentTextEditor()->keyPressed (juce::KeyPress (code));
        // The editor hands Return and Escape on through its message queue.
        testsupport::pumpUntil ([this] { return ! readout->isEditing(); }, 500);
    }

    // Pumps the message loop first, because the codes are posted and not delivered at once. Each
    // call returns only what came in since the call before.
    std::vector<int> codes()
    {
        testsupport::pumpFor (20);
        auto result = recorder.codes;
        recorder.codes.clear();
        return result;
    }

    // A typed empty list: a bare {} can be neither deduced as an argument of EXPECT_EQ nor used as
    // a branch of ?:.
    static std::vector<int> none() { return {}; }
};

using Codes = std::vector<int>;
} // namespace

TEST_F (ReadoutFixture, ShowsUnitsAndEditsTheBareNumber)
{
    // The display carries the units and the editor does not. With unit 1, "-3.5" and "-3.5 dB"
    // both show "-3.5 dB" and open as "-3.5", so units already in the text are not added twice. An
    // empty text gets no units. Unit 14 loses its word even on the display, and leading blanks are
    // shown but not offered for editing.
    const struct { int units; const char* shown; const char* display; const char* editorText; } cases[] = {
        { 1, "-3.5", "-3.5 dB", "-3.5" },
        { 1, "-3.5 dB", "-3.5 dB", "-3.5" },
        { 1, "", "", "" },
        { 14, "512 SAMPLES", "512", "512" },
        { 0, "  Lead 2", "  Lead 2", "Lead 2" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.shown);
        readout->setUnits (c.units);
        readout->setDisplayText (c.shown);
        EXPECT_EQ (readout->getDisplayText(), c.display);
        press();
        ASSERT_TRUE (readout->isEditing());
        EXPECT_EQ (readout->getCurrentTextEditor()->getText(), c.editorText);
        EXPECT_EQ (codes(), Codes { TolmFxReadout::editorOpenedCode });
        readout->hideTextEditor();
        // Closing the editor from code sends nothing, and it leaves the recorder empty for the
        // next row.
        EXPECT_EQ (codes(), none());
    }
}

TEST_F (ReadoutFixture, TypedEntriesCommitOrAreDropped)
{
    readout->setUnits (5);
    // The first two arguments allow a decimal point and a sign, the third switches on the limits
    // that follow. The sign has to be allowed here, or "-20" would be refused instead of being
    // limited to 0.
    readout->setNumericInput (true, true, true, 0.0f, 100.0f);
    // As a number this is about 1e120, while a float ends near 3.4e38. The entry is dropped, not
    // limited to 100 as "150" is.
    const auto longEntry = juce::String::repeatedString ("9", 120);

    // A committed entry is written anew from its number, so "42.50" is kept as "42.5" and "+7" as
    // "7". The fields after a false commit flag give the state that a dropped entry leaves: no
    // entered text and the value 0.
    const struct { juce::String typed; bool commits; const char* entered; float value; const char* display; } cases[] = {
        { "42.50", true, "42.5", 42.5f, "42.5 %" },
        { "1.2.3", false, "", 0.0f, "" },
        { "12a", false, "", 0.0f, "" },
        { "", false, "", 0.0f, "" },
        { "-", false, "", 0.0f, "" },   // no digit: nothing is committed
        { ".", false, "", 0.0f, "" },
        { "+", false, "", 0.0f, "" },
        { "150", true, "100", 100.0f, "100 %" },
        { "-20", true, "0", 0.0f, "0 %" },
        { "+7", true, "7", 7.0f, "7 %" },
        { longEntry, false, "", 0.0f, "" },   // no float holds it
    };

    for (const auto& c : cases)
    {
        // Cut to 12 characters, so the entry of 120 digits does not flood the trace.
        SCOPED_TRACE (c.typed.substring (0, 12));
        // Clears the commit of the row before. Otherwise a dropped entry would still show that
        // row's text and value.
        readout->setEnteredText ({});
        readout->setDisplayText ("50");
        press();
        codes();
        type (c.typed);
        key (juce::KeyPress::returnKey);
        EXPECT_FALSE (readout->isEditing());
        EXPECT_EQ (codes(), c.commits ? Codes { TolmFxReadout::committedCode } : none());
        EXPECT_EQ (readout->getReadoutText(), c.entered);
        EXPECT_FLOAT_EQ (readout->getFloatValue(), c.value);
        // A dropped entry leaves the text from before the press, with its units.
        EXPECT_EQ (readout->getDisplayText(), c.commits ? juce::String (c.display) : juce::String ("50 %"));
    }
}

TEST_F (ReadoutFixture, NumberRulesRefuseSignsAndPointsWhenNotAllowed)
{
    // The two permissions are independent: a point alone refuses "-5" and "+5", a sign alone
    // refuses "1.5".
    const struct { bool point, sign; const char* typed; bool commits; } cases[] = {
        { true, false, "-5", false }, { true, false, "+5", false }, { false, true, "1.5", false },
        { false, true, "-5", true }, { true, false, "1.5", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        // With the third argument false the two zeros are not a range, so -5 and 1.5 still commit.
        readout->setNumericInput (c.point, c.sign, false, 0.0f, 0.0f);
        readout->setDisplayText ("1");
        press();
        codes();
        type (c.typed);
        key (juce::KeyPress::returnKey);
        EXPECT_EQ (codes(), c.commits ? Codes { TolmFxReadout::committedCode } : none());
    }
}

TEST_F (ReadoutFixture, OnlyReturnCommitsAnUnchangedText)
{
    readout->setUnits (1);
    readout->setDisplayText ("-3.46");

    // Return with nothing typed: the owners of name and number fields rely
    // on this commit.
    press();
    codes();
    key (juce::KeyPress::returnKey);
    EXPECT_EQ (codes(), Codes { TolmFxReadout::committedCode });
    // The committed text is the bare number; the units come back only on the display.
    EXPECT_EQ (readout->getReadoutText(), "-3.46");
    EXPECT_EQ (readout->getDisplayText(), "-3.46 dB");

    // Cancels send nothing, typed or not: the opening text has lost its units
    // and may be rounded, so sending it back could change the value.
    readout->setEnteredText ({});
    // Five ways to end an edit without Return. The last shows that refreshing the readout also
    // closes its editor. The loop presses anew before each, as each one leaves the editor closed.
    const std::function<void()> cancels[] = {
        [this] { key (juce::KeyPress::escapeKey); },
        [this] { type ("-9"); key (juce::KeyPress::escapeKey); },
        [this] { readout->hideTextEditor(); },
        [this] { type ("-9"); readout->hideTextEditor(); },
        [this] { readout->refreshReadout(); },
    };

    for (size_t i = 0; i < std::size (cancels); ++i)
    {
        SCOPED_TRACE (i);
        press();
        codes();
        cancels[i]();
        EXPECT_FALSE (readout->isEditing());
        EXPECT_EQ (codes(), none());
        // Still empty from the clearing before the loop. A cancel that committed would leave
        // "-3.46" or "-9" here.
        EXPECT_EQ (readout->getReadoutText(), "");
        EXPECT_EQ (readout->getDisplayText(), "-3.46 dB");
    }

    // A Return after an Escape still commits: the flag does not linger.
    press();
    key (juce::KeyPress::escapeKey);
    press();
    codes();
    key (juce::KeyPress::returnKey);
    EXPECT_EQ (codes(), Codes { TolmFxReadout::committedCode });
}

TEST_F (ReadoutFixture, ValuesFromTheUnitWaitWhileTheUserTypes)
{
    readout->setDisplayText ("12");
    press();
    type ("3");
    // With the editor open this reaches neither the shown text nor the typed "3". The same call
    // after the editor has closed is the one that must show.
    readout->setDisplayText ("99");
    EXPECT_EQ (readout->getDisplayText(), "12");
    EXPECT_EQ (readout->getCurrentTextEditor()->getText(), "3");
    readout->hideTextEditor();
    readout->setDisplayText ("99");
    EXPECT_EQ (readout->getDisplayText(), "99");
}

TEST_F (ReadoutFixture, EntriesAndWheelStepsWriteNumbersInGeneralNotation)
{
    EXPECT_EQ (TolmFxReadout::numberText (2.5f), "2.5");
    EXPECT_EQ (TolmFxReadout::numberText (100.0f), "100");
    // General notation keeps six significant digits, so the seven of 1234567 are rounded and an
    // exponent appears. It also drops needless zeros, which is why 100.0 reads "100".
    EXPECT_EQ (TolmFxReadout::numberText (1234567.0f), "1.23457e+06");

    readout->enableWheelEditing();
    readout->setNumericInput (true, false, true, 0.0f, 10.0f);
    juce::MouseWheelDetails up {};
    up.deltaY = 0.5f;
    juce::MouseWheelDetails down {};
    down.deltaY = -0.5f;
    const auto e = widgettest::mouseEventAt (*readout, { 5.0f, 5.0f });

    // The wheel works on the number in the open editor and respects the limits 0 and 10: from "9"
    // one step up gives 10 and a second changes nothing. Reversed, the same movement gives 8. A
    // text that is no number, such as "Off", is left alone.
    const struct { bool reversed; const char* start; juce::MouseWheelDetails wheel; int times; const char* result; } cases[] = {
        { false, "9", up, 1, "10" }, { false, "9", up, 2, "10" }, { true, "9", up, 1, "8" },
        { false, "0", down, 1, "0" }, { false, "Off", up, 1, "Off" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.start);
        // Set for each row, because the readout keeps the flag from the row before.
        readout->setWheelReversed (c.reversed);
        readout->setDisplayText (c.start);
        press();
        for (int i = 0; i < c.times; ++i)
            readout->mouseWheelMove (e, c.wheel);
        EXPECT_EQ (readout->getCurrentTextEditor()->getText(), c.result);
        readout->hideTextEditor();
    }

    // Without wheel editing, or with the binding's wheel off, nothing moves.
    readout->setWheelReversed (false);
    readout->setWheelEnabled (false);
    readout->setDisplayText ("5");
    press();
    readout->mouseWheelMove (e, up);
    EXPECT_EQ (readout->getCurrentTextEditor()->getText(), "5");
    readout->hideTextEditor();
}

TEST_F (ReadoutFixture, APressThatMayNotEditOpensNothing)
{
    juce::Component parent;
    parent.setSize (100, 40);
    parent.addAndMakeVisible (*readout);

    // Each blocker sets its obstacle when called with true and removes it with false. The second
    // disables only the parent, which counts too: a juce component is enabled only if its parents
    // are.
    const std::function<void (bool)> blockers[] = {
        [this] (bool on) { readout->setEnabled (! on); },
        [&parent] (bool on) { parent.setEnabled (! on); },
        [this] (bool on) { readout->setEditable (! on); },
        [this] (bool on) { readout->setEnabledState (! on); },
    };

    for (size_t i = 0; i < std::size (blockers); ++i)
    {
        SCOPED_TRACE (i);
        blockers[i] (true);
        press();
        EXPECT_FALSE (readout->isEditing());
        EXPECT_EQ (codes(), none());
        // Removed before the next row, so that each obstacle has to stop the press by itself.
        blockers[i] (false);
    }

    // The fixture owns the readout and the parent is a local, so the child is taken out before the
    // parent is destroyed.
    parent.removeChildComponent (readout.get());
}

TEST_F (ReadoutFixture, ThePlaceholderShowsInItsDefaultGreyExactlyWhileThereIsNoText)
{
    // With no background drawn, alpha in the snapshot comes from the text alone.
    readout->setBackgroundColour (juce::Colours::transparentBlack);
    readout->readEditorColours (t.parse ("<Widget placeholderText=\"Search\"/>").get());

    // Finds the pixel with the highest alpha. The search starts from a colour of alpha 0 and
    // replaces it only by a higher one, so a snapshot without text yields alpha 0, which the last
    // check uses.
    auto brightest = [this]
    {
        const auto image = widgettest::snapshot (*readout);
        juce::Colour best;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                    best = image.getPixelAt (x, y);
        return best;
    };

    // The most covered pixel of the text, within rounding of its colour.
    auto expectColour = [&] (juce::uint32 expected)
    {
        const auto c = brightest();
        const juce::Colour e (expected);
        // Small antialiased letters need not contain a fully covered pixel, so 240 of 255 is
        // enough.
        EXPECT_GE (c.getAlpha(), 0xf0);
        EXPECT_NEAR (c.getRed(), e.getRed(), 2);
        EXPECT_NEAR (c.getGreen(), e.getGreen(), 2);
        EXPECT_NEAR (c.getBlue(), e.getBlue(), 2);
    };

    EXPECT_TRUE (readout->isShowingPlaceholder());
    expectColour (0xff999999);

    readout->setDisplayText ("Crunch");
    EXPECT_FALSE (readout->isShowingPlaceholder());
    // The fontColor from SetUp: real text does not take the placeholder's grey.
    expectColour (0xffe8e8ea);

    readout->setDisplayText ("");
    press();
    EXPECT_TRUE (readout->isShowingPlaceholder());
    // While the editor is open its own text decides, not the display text, which stays empty
    // through these steps.
    type ("C");
    EXPECT_FALSE (readout->isShowingPlaceholder());
    type ("");
    EXPECT_TRUE (readout->isShowingPlaceholder());
    readout->hideTextEditor();

    // A placeholder colour given empty is no colour: only a missing key
    // takes the grey.
    readout->readEditorColours (t.parse ("<Widget placeholderText=\"Search\" placeholderColor=\"\"/>").get());
    EXPECT_EQ (brightest().getAlpha(), 0);
}

TEST_F (ReadoutFixture, SkinKeysReachTheReadoutAndItsEditor)
{
    ReadoutProperties p;
    TolmFxReadout::readSkinSettings (&t.skin, t.parse ("<Widget bounds=\"4,6,90,22\" strokeWidth=\"1\" "
                                                       "strokeColor=\"ff45474d\" input_restrictions_length=\"8\" "
                                                       "accessibilityLabel=\"Preset name\" editable=\"0\"/>").get(), p);
    // No focus colour is given, so the stroke colour serves for it as well.
    EXPECT_EQ (p.strokeColorFocus, 0xff45474du);
    EXPECT_EQ (p.textJustify.getFlags(), 0);
    EXPECT_FLOAT_EQ (p.minHorzScaling, 1.0f);
    EXPECT_TRUE (p.hasInputLengthLimit);
    // The element names no allowed characters, yet the record holds a list of 95.
    EXPECT_EQ (p.allowedCharacters.length(), 95);
    EXPECT_FALSE (p.editable);

    std::unique_ptr<TolmFxReadout> field (TolmFxReadout::createFromSettings (p));
    EXPECT_EQ (field->getBounds(), juce::Rectangle<int> (4, 6, 90, 22));
    EXPECT_FALSE (field->isEditable());
    field->setEditable (true);
    field->setDisplayText ("Clean");
    EXPECT_EQ (field->getTitle(), "Preset name: Clean");
    field->setModifierAttached (true);
    // The modifier is attached but was never enabled, hence the ending. The accessible title joins
    // the label, the shown text and this state.
    EXPECT_EQ (field->getTitle(), "Preset name: Clean, Modifier Disabled");

    field->showTextEditor();
    auto* editor = field->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->setText ({}, false);
    // insertTextAtCaret passes the text through the editor's input filter, which setText skips. Of
    // the eleven characters the first eight remain.
    editor->insertTextAtCaret ("0123456789~");
    EXPECT_EQ (editor->getText(), "01234567");
    field->hideTextEditor();

    // Without a skin manager or an element the record keeps its defaults.
    TolmFxReadout::readSkinSettings (nullptr, t.parse ("<Widget bounds=\"1,1,1,1\"/>").get(), p);
    // The record still held 4,6,90,22 and a false editable from the first read, so the call resets
    // it even when it has nothing to read.
    EXPECT_TRUE (p.bounds.isEmpty());
    EXPECT_TRUE (p.editable);
}

TEST_F (ReadoutFixture, ADisabledReadoutShowsItsDisabledText)
{
    readout->setDisplayText ("7.5");
    readout->setDisabledText ("--");
    readout->setUseDisabledAlpha (true);
    readout->setDisabledAlpha (0.5f);
    readout->setBackgroundColour (juce::Colours::transparentBlack);
    const auto enabled = widgettest::snapshot (*readout);
    readout->setEnabled (false);
    const auto disabled = widgettest::snapshot (*readout);
    EXPECT_EQ (widgettest::maxAlpha (enabled, enabled.getBounds()), 255);
    // Half of 255 is 127.5. The transparent background keeps the measured alpha to that of the
    // text.
    EXPECT_NEAR (widgettest::maxAlpha (disabled, disabled.getBounds()), 128, 2);
}

TEST_F (ReadoutFixture, AScaledReadoutKeepsItsEditorInsideItself)
{
    readout->setTopLeftPosition (10, 20);
    readout->setScaleFactor (1.5, true);
    // The scale goes into the transform, and the position and size stay as they were set.
    EXPECT_EQ (readout->getUnscaledBounds(), juce::Rectangle<int> (10, 20, 80, 20));
    EXPECT_FLOAT_EQ (readout->getTransform().mat00, 1.5f);

    // The transform scales the editor with the readout: its bounds stay in
    // the readout's own coordinates, so the text is neither cut nor moved.
    readout->setDisplayText ("12");
    press();
    ASSERT_NE (readout->getCurrentTextEditor(), nullptr);
    // Bounds that were scaled as well would be 120 by 30 here, and the transform would then
    // enlarge them a second time.
    EXPECT_EQ (readout->getCurrentTextEditor()->getParentComponent()->getBounds(), juce::Rectangle<int> (0, 0, 80, 20));
    readout->hideTextEditor();
}
