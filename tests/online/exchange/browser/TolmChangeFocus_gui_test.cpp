#include "BrowserFixture.h"

namespace
{
using namespace browsertest;

/** The browser in a window on the display, so that the editors take and
    lose the keyboard focus as they do for a user. */
class BrowserOnScreen : public Browser
{
protected:
    void SetUp() override
    {
        Browser::SetUp();
        window = std::make_unique<juce::DocumentWindow> ("Tolm-Change", juce::Colours::black, 0, true);
        window->setUsingNativeTitleBar (false);
        window->setContentNonOwned (browser.get(), true);
        window->setVisible (true);
        window->toFront (true);
        openForUnit();
    }

    void TearDown() override
    {
        window->clearContentComponent();
        window.reset();
        Browser::TearDown();
    }

    /** Opens an editor by a press on its label and waits for it to hold the focus. */
    juce::TextEditor* openEditor (const char* labelName, const char* editorName)
    {
        browser->mouseDown (pressOn (*widget (labelName)));
        auto* editor = widget<juce::TextEditor> (editorName);
        if (editor == nullptr || ! testsupport::pumpUntil ([editor] { return editor->hasKeyboardFocus (true); }))
            return nullptr;
        return editor;
    }

    /** The focus moves to the table, as a click elsewhere moves it. */
    bool leave (juce::TextEditor& editor)
    {
        browser->getTable (exchangePresets)->grabKeyboardFocus();
        return testsupport::pumpUntil ([&editor] { return ! editor.isVisible(); }) && drain();
    }

    std::unique_ptr<juce::DocumentWindow> window;
};

TEST_F (BrowserOnScreen, LeavingTheSearchBoxShowsItsTextAndSearchesNothing)
{
    auto* editor = openEditor ("labelSearchText", "editSearchTerms");
    ASSERT_NE (editor, nullptr);
    editor->setText ("tweed", false);
    const int before = searches().size();
    ASSERT_TRUE (leave (*editor));
    EXPECT_EQ (searches().size(), before);
    EXPECT_EQ (widget<juce::Label> ("labelSearchText")->getText(), "tweed");
    EXPECT_TRUE (widget ("labelSearchText")->isVisible());
}

TEST_F (BrowserOnScreen, LeavingTheFilterBoxAppliesAChangedFilterOnce)
{
    auto* editor = openEditor ("labelFilterText", "editFilterTerms");
    ASSERT_NE (editor, nullptr);
    editor->setText ("crunch", false);
    const int before = searches().size();
    ASSERT_TRUE (leave (*editor));
    ASSERT_EQ (searches().size(), before + 1);
    EXPECT_TRUE (searches()[before].endsWith ("&filterText=crunch"));

    editor = openEditor ("labelFilterText", "editFilterTerms");
    ASSERT_NE (editor, nullptr);
    ASSERT_TRUE (leave (*editor));
    EXPECT_EQ (searches().size(), before + 1);
}
// The setup help is a long text beside an icon: every line of it ends
// inside the box, short of the icon's column, on a display as wide as a
// laptop's (laid out for the whole box, "headphones" ran past its edge).
TEST_F (Browser, EveryLineOfTheSetupHelpEndsInsideItsBoxBesideTheIcon)
{
    struct RecordingLook : VyxLookAndFeel
    {
        void drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& area, juce::TextLayout& layout) override
        {
            VyxLookAndFeel::drawAlertBox (g, alert, area, layout);
            textArea = area;
            lines = layout.getNumLines();
            for (int i = 0; i < lines; ++i)
                rightmost = juce::jmax (rightmost, layout.getLine (i).getLineBoundsX().getEnd());
        }
        juce::Rectangle<int> textArea;
        float rightmost = 0.0f;
        int lines = 0;
    };
    RecordingLook recording;
    recording.loadSkin (&skin);

    // Made as the alert service makes it, by the look.
    std::unique_ptr<juce::AlertWindow> help (recording.createAlertWindow (
        "Determining Your Setup", TolmChange::setupHelpText(), "OK", {}, {}, juce::MessageBoxIconType::InfoIcon, 1, nullptr));
    help->setLookAndFeel (&recording);
    help->createComponentSnapshot (help->getLocalBounds(), true, 1.0f);
    help->setLookAndFeel (nullptr);

    ASSERT_GT (recording.lines, 9);
    // The look draws the text from the text area's left edge past the icon's 80-pixel column.
    EXPECT_LE (80.0f + recording.rightmost, (float) recording.textArea.getWidth());
}
} // namespace
