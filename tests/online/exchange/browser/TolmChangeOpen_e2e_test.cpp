/*
 * Opens the exchange browser, works it by clicks, key presses and direct calls, and checks what
 * its widgets show and which searches were sent. The tests get their state from the Browser
 * fixture, and all but the last open its browser with openForUnit. searches() adds up over a test,
 * so an unchanged count after a step means that step sent nothing. menuAnswer has to be set before
 * the click that raises a menu.
 */
#include "BrowserFixture.h"

#include "widgets/VYXLabelComponent.h"

namespace
{
using namespace browsertest;

TEST_F (Browser, TheFirstOpenSearchesCabsThenPresetsForTheUnitAndALaterOneKeepsEverything)
{
    openForUnit();
    const auto bodies = searches();
    // The two checks below index into bodies, so the test stops here if a search is missing.
    ASSERT_EQ (bodies.size(), 2);
    // The unit's model stands in for the unset product: cabs are product 0, presets 12.
    EXPECT_TRUE (bodies[0].contains ("&product=0&searchType=cab&")) << bodies[0];
    EXPECT_TRUE (bodies[1].contains ("&product=12&searchType=preset&")) << bodies[1];
    EXPECT_EQ (browser->getTable (exchangePresets)->getSelectedRow(), 0);
    EXPECT_EQ (browser->getTable (exchangeCabs)->getSelectedRow(), 0);
    EXPECT_EQ (widget<juce::Label> ("labelSearchProducts")->getText(), "TQ5");
    EXPECT_EQ (widget<juce::Label> ("labelTabNumPresets")->getText(), "(31)");
    EXPECT_EQ (browser->getDetails()->getScratchpadCount(), 6);
    // The page selector numbered for the three pages the search found.
    auto* pages = browser->getPagination();
    EXPECT_TRUE (pages->isVisible());
    EXPECT_EQ (pages->getPageCount(), 3);
    // Buttons are indexed from 0 but labelled from 1, so button 2 of the three reads "3".
    EXPECT_EQ (textOf (pages->getPageButton (0)), "1");
    EXPECT_EQ (textOf (pages->getPageButton (2)), "3");
    EXPECT_TRUE (browser->isVisible() && browser->isEnabled());

    // Leave tab 1 and field choice 4 behind, so that a reopen which reset the browser would show
    // in the checks below.
    browser->switchTab (1);
    menuAnswer = 4;
    click (widget<juce::Button> ("searchFieldsBackground"));
    browser->close();
    EXPECT_FALSE (browser->isVisible());
    openForUnit();
    // Still the two searches of the first open: the second one sent none and kept the records
    // already found.
    EXPECT_EQ (searches().size(), 2);
    EXPECT_EQ (browser->getCurrentTab(), 1);
    EXPECT_EQ (browser->getFieldChoice(), 4);
    EXPECT_EQ (widget<juce::Label> ("labelSearchFields")->getText(), "Author");
    EXPECT_EQ (browser->getClient().getRecords (exchangeCabs).size(), 15);
}

TEST_F (Browser, TheProductChooserShowsOnlyWithProductsAndOnlyOnThePresetsTab)
{
    // With {} in place of the default argument the chooser starts hidden, although the presets tab
    // is the one showing.
    openForUnit ({});
    EXPECT_FALSE (widget ("labelSearchProducts")->isVisible());
    EXPECT_FALSE (widget ("searchProductsBackground")->isVisible());
    browser->mouseDown (pressOn (*widget ("labelTabOverlayCab")));
    EXPECT_EQ (browser->getCurrentTab(), 1);
    // On the cabs tab the chooser still exists as a widget and is merely hidden; the null test
    // comes first so that the dereference is valid.
    EXPECT_TRUE (widget ("labelSearchProducts") != nullptr && ! widget ("labelSearchProducts")->isVisible());
    EXPECT_TRUE (browser->getDetails()->findWidget ("btnAuditionTo")->isVisible());
    browser->mouseDown (pressOn (*widget ("labelTabOverlayPreset")));
    EXPECT_EQ (browser->getCurrentTab(), 0);
    // Coming back to the presets tab shows the chooser, even after an open with {}. The hidden
    // state checked above holds for the open, not for later tab changes.
    EXPECT_TRUE (widget ("labelSearchProducts")->isVisible());
    EXPECT_TRUE (widget ("searchProductsBackground")->isVisible());
    EXPECT_FALSE (browser->getDetails()->findWidget ("btnAuditionTo")->isVisible());
}

TEST_F (Browser, APressOnTheCurrentTabsOverlayChangesNothing)
{
    openForUnit();
    browser->getTable (exchangePresets)->selectRow (4);
    // The selection's own work has to end before the marker is set, or it could overwrite the
    // marker and fail the test for the wrong reason.
    ASSERT_TRUE (drain());
    // Switching would show the details of row 4 again and restore the tab.
    browser->getDetails()->setItemIndexText ("marker");
    browser->mouseDown (pressOn (*widget ("labelTabOverlayPreset")));
    EXPECT_EQ (browser->getCurrentTab(), 0);
    EXPECT_EQ (browser->getDetails()->getItemIndexText(), "marker");
    EXPECT_TRUE (widget ("tabPreset")->isVisible());
    EXPECT_FALSE (widget ("tabPresetBack")->isVisible());
}

TEST_F (Browser, ATabOfAllResultsOnOnePageHidesThePageSelector)
{
    openForUnit();
    EXPECT_TRUE (browser->getPagination()->isVisible());
    browser->switchTab (1);
    // The answer applies to the tab showing when the button is clicked, here the cabs. The presets
    // keep their pages, so the selector has to come back on tab 0 and go away again on tab 1.
    menuAnswer = ExchangeRequest::allPerPage;
    click (widget<juce::Button> ("btnResultsPerPage"));
    browser->switchTab (0);
    EXPECT_TRUE (browser->getPagination()->isVisible());
    browser->switchTab (1);
    EXPECT_FALSE (browser->getPagination()->isVisible());
}

TEST_F (Browser, EscapeClosesThroughTheWindowAndOtherKeysPassOn)
{
    // Counts close requests without closing anything, so the test can tell that Escape was handed
    // to the window.
    struct Window final : juce::DocumentWindow
    {
        Window() : juce::DocumentWindow ("Tolm-Change", juce::Colours::black, juce::DocumentWindow::closeButton, false) {}
        void closeButtonPressed() override { ++closes; }
        int closes = 0;
    } window;
    // Non-owned, because the fixture keeps the browser and uses it after this window is gone.
    window.setContentNonOwned (browser.get(), true);
    openForUnit();
    // False tells JUCE the key was not used, so it can go on to other handlers.
    EXPECT_FALSE (browser->keyPressed (juce::KeyPress ('a')));
    EXPECT_EQ (window.closes, 0);
    EXPECT_TRUE (browser->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (window.closes, 1);
    // Takes the browser out of the window, so the next Escape finds no window to ask.
    window.clearContentComponent();

    // Without a window the browser closes itself.
    EXPECT_TRUE (browser->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (browser->isVisible());
}

TEST_F (Browser, TheSetupHelpTellsItsNineParagraphs)
{
    openForUnit();
    click (widget<juce::Button> ("helpSearch"));
    const auto shown = alerts.shown();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].icon, platform::AlertService::Icon::info);
    EXPECT_EQ (shown[0].title, "Determining Your Setup");
    // fromTokens splits at single characters, so a blank line is first turned into one character
    // that serves as the break. A lone newline inside a paragraph does not split it.
    const auto paragraphs = juce::StringArray::fromTokens (shown[0].message.replace ("\n\n", "\x01"), "\x01", "");
    ASSERT_EQ (paragraphs.size(), 9);
    EXPECT_EQ (paragraphs[0],
               "The \"Setup\" filter helps you to focus on those presets best-suited for how you use your Tolm-Fx.");
    EXPECT_EQ (paragraphs[8], "\"Cab\" search results ignore the settings of this filter.");
}

TEST_F (Browser, ASkinWithoutTheSectionGivesAnEmptyBrowserThatStillSearches)
{
    // No skin is loaded into this manager, so the browser finds no section to build its widgets
    // from.
    SkinManager empty;
    RecordingBrowser bare (&empty, &settings, 0);
    DeviceInfo unit;
    unit.model = 17;
    bare.open (unit, {}, 0);
    EXPECT_EQ (bare.getNumChildComponents(), 0);
    EXPECT_EQ (searches().size(), 2);
    EXPECT_TRUE (bare.isVisible());
    bare.searchBothTabs();
    // One more search for each of the two tabs, 2 + 2 = 4, sent without any child component to
    // show the results.
    EXPECT_EQ (searches().size(), 4);
    bare.close();
    EXPECT_FALSE (bare.isVisible());
}
} // namespace
