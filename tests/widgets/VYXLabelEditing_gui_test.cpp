/*
 * Drives the in-place editor of a VYXLabelComponent in a real desktop window: a click or Tab focus
 * opens it, Return commits the text and Escape discards it. The fixture builds the label from skin
 * XML, registers a CodeRecorder as its change listener and waits for the window to show before a
 * test body runs. Mouse and key events are fed straight into the components, but focus, the effect
 * of Return or Escape and the change codes arrive through the message loop, so the tests pump it
 * before they check them.
 */
#include "widgets/VYXLabelComponent.h"

#include "WidgetTestSupport.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
/** A label in a window of its own on the display, so that its in-place
    editor really takes the keyboard focus. */
struct EditingFixture : public ::testing::Test
{
    widgettest::TestSkin t;
    juce::Component window;
    std::unique_ptr<VYXLabelComponent> label;
    widgettest::CodeRecorder recorder;

    void SetUp() override
    {
        LabelProperties p;
        VYXLabelComponent::readSkinSettings (&t.skin, t.parse ("<Widget bounds=\"10,10,120,24\" text=\"Old\" "
                                                               "fontSize=\"15\" fontColor=\"white\"/>").get(), p);
        label = VYXLabelComponent::createFromSettings (p);
        label->setEditable (true, false, false);
        label->enableClickEvents (false);
        label->addChangeListener (&recorder);

        window.setBounds (100, 100, 200, 60);
        window.addAndMakeVisible (*label);
        window.addToDesktop (juce::ComponentPeer::windowHasDropShadow);
        window.setVisible (true);
        window.toFront (true);
        ASSERT_TRUE (testsupport::pumpUntil ([this] { return window.isShowing(); }));
    }

    void TearDown() override
    {
        // The recorder is detached before the editor closes, so closing adds no code, and before
        // the fixture's members are destroyed.
        label->removeChangeListener (&recorder);
        label->hideEditor (true);
        window.removeFromDesktop();
    }

    void click()
    {
        // Press and release share one event, so the pointer has not moved between them and the
        // pair counts as a click, not a drag.
        const auto e = widgettest::mouseEventAt (*label, { 20.0f, 10.0f });
        label->mouseDown (e);
        label->mouseUp (e);
    }

    void type (const juce::String& text)
    {
        // Without an open editor the pointer is null and the text is dropped; a test notices when
        // it checks the editor afterwards.
        auto* editor = label->getCurrentTextEditor();
        for (auto c : text)
            if (editor != nullptr)
                editor->keyPressed (juce::KeyPress ((int) c, 0, c));
    }
};
} // namespace

TEST_F (EditingFixture, ClickOpensTheEditorAndReturnCommitsWithCodeTen)
{
    label->setInputRestrictions (3, "abc");
    click();
    auto* editor = label->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    ASSERT_TRUE (testsupport::pumpUntil ([this] { return label->hasKeyboardFocus (true); }));
    testsupport::pumpFor (30);
    EXPECT_EQ (recorder.codes, std::vector<int> { 1 });

    type ("ab!cz"); // the replaced selection, then only allowed characters, at most three
    // The same pointer shows that typing neither closed nor reopened the editor.
    ASSERT_EQ (label->getCurrentTextEditor(), editor);
    EXPECT_EQ (editor->getText(), "abc");

    editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); // handled through the message queue
    EXPECT_TRUE (testsupport::pumpUntil ([this] { return ! label->isBeingEdited(); }));
    EXPECT_EQ (label->getText(), "abc");
    EXPECT_EQ (label->getTitle(), "abc");
    testsupport::pumpFor (30);
    // The press sent 1 and the commit appended 10, in that order.
    EXPECT_EQ (recorder.codes, (std::vector<int> { 1, 10 }));
}

TEST_F (EditingFixture, EscapeDiscardsAndUnrestrictedInputTakesAnything)
{
    click();
    ASSERT_TRUE (testsupport::pumpUntil ([this] { return label->hasKeyboardFocus (true); }));
    type ("Any text 42!");
    ASSERT_NE (label->getCurrentTextEditor(), nullptr);
    EXPECT_EQ (label->getCurrentTextEditor()->getText(), "Any text 42!");
    label->getCurrentTextEditor()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (testsupport::pumpUntil ([this] { return ! label->isBeingEdited(); }));
    EXPECT_EQ (label->getText(), "Old");
    testsupport::pumpFor (30);
    EXPECT_EQ (recorder.codes, std::vector<int> { 1 }); // the press only: nothing was edited
}

TEST_F (EditingFixture, TabFocusOpensTheEditorAndADisabledLabelStaysClosed)
{
    label->focusGained (juce::Component::focusChangedByTabKey);
    EXPECT_TRUE (label->isBeingEdited());
    label->hideEditor (true);

    // Focus gained by a mouse click does not open the editor by itself; in click() the mouse
    // events do that.
    label->focusGained (juce::Component::focusChangedByMouseClick);
    EXPECT_FALSE (label->isBeingEdited());

    label->setEnabled (false);
    click();
    EXPECT_FALSE (label->isBeingEdited());
    testsupport::pumpFor (30);
    EXPECT_TRUE (recorder.codes.empty());
}
