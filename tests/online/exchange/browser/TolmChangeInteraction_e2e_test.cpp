/*
 * Drives the browser's paging, layout, search box, filter and sorting, and checks what each asks
 * of the exchange. The usual pattern is to note how many searches have been posted, act, and then
 * read the new bodies starting at that index, so a search too many or too few shows up as well as
 * a wrong one. Some bodies are read straight after the call, which works because those searches
 * are finished within it; the others wait on the queue.
 */
#include "BrowserFixture.h"

#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXWindowSplitter.h"

namespace
{
using namespace browsertest;

class BrowserPaging : public Browser
{
protected:
    /** The presets tab showing `page` (of 15 per page, 31 results) with `row` selected. */
    void showPage (int page, int count, int row)
    {
        // Staged before the search, which would otherwise show the previous reply's rows.
        serve (count, 31);
        browser->searchExchange (page, exchangePresets, true);
        // The search is called directly and not through a page button, so the pager is set to the
        // same page by hand.
        browser->getPagination()->setCurrentPage (page);
        ASSERT_TRUE (drain());
        auto* table = browser->getTable (exchangePresets);
        // A negative row stands for no selection, which has to be made explicitly since a
        // selection may be left from before.
        if (row < 0)
            table->deselectAllRows();
        else
            table->selectRow (row);
        ASSERT_TRUE (drain());
    }

    void press (const char* button) { click (paneWidget<juce::Button> (button)); }
};

TEST_F (BrowserPaging, PreviousAndNextMoveTheSelectionAndPageOnlyWhereThereIsAPage)
{
    openForUnit();
    // The total is 31, so 15 per page gives pages of 15, 15 and 1. NEXT on row 14 of page 2 asks
    // for page 3 and lands on row 0; PREV on row 0 of page 2 asks for page 1 and lands on row 14.
    // At either end nothing is asked and the selection stays. Without a selection NEXT takes row 0
    // and PREV does nothing.
    const struct Case
    {
        const char* what;
        int perPage, page, count, row;
        const char* button;
        const char* asked; // the page number the new search asks for, or none
        int selectedAfter;
    } cases[] = {
        { "NEXT on the last row of page 2", 15, 2, 15, 14, "btnNextPreset", "&pageNumber=3", 0 },
        { "NEXT on the last row of page 3", 15, 3, 1, 0, "btnNextPreset", nullptr, 0 },
        { "NEXT on the last row with All", ExchangeRequest::allPerPage, 1, 31, 30, "btnNextPreset", nullptr, 30 },
        { "PREV at row 0 of page 1", 15, 1, 15, 0, "btnPreviousPreset", nullptr, 0 },
        { "PREV at row 0 of page 2", 15, 2, 15, 0, "btnPreviousPreset", "&pageNumber=1", 14 },
        { "NEXT without a selection", 15, 1, 15, -1, "btnNextPreset", nullptr, 0 },
        { "PREV without a selection", 15, 1, 15, -1, "btnPreviousPreset", nullptr, -1 },
        { "NEXT in the middle of a page", 15, 1, 15, 6, "btnNextPreset", nullptr, 7 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Written into the client's own request, where it stays for later searches, so each case
        // sets it before its page is shown.
        browser->getClient().getRequest (exchangePresets).itemsPerPage = c.perPage;
        showPage (c.page, c.count, c.row);
        // Counted after showPage, whose own search is not the one under test.
        const int before = searches().size();
        press (c.button);
        const auto bodies = searches();
        if (c.asked == nullptr)
            EXPECT_EQ (bodies.size(), before);
        else
        {
            // Has to stop the test on a wrong count, because the checks below index the new body.
            ASSERT_EQ (bodies.size(), before + 1);
            EXPECT_TRUE (bodies[before].contains (c.asked)) << bodies[before];
            EXPECT_TRUE (bodies[before].contains ("searchType=preset")) << bodies[before];
        }
        // Checked in the cases without a search too, where the selection may move within the page
        // or stay put.
        EXPECT_EQ (browser->getTable (exchangePresets)->getSelectedRow(), c.selectedAfter);
    }
}

TEST_F (BrowserPaging, APageSizeChangeKeepsTheSelectedResultInView)
{
    openForUnit();
    // Row 5 of page 3 at 15 per page is result 2 * 15 + 5 = 35, counted from 0. At 50 per page
    // that falls on page 35 / 50 + 1 = 1, row 35, and is shown as "36 of 100".
    showPage (3, 15, 5);
    // Replaces the reply only after the old page is shown, so that the search made by the size
    // change finds enough rows to select row 35.
    serve (50, 100);
    // The ids in this menu are the page sizes themselves.
    menuAnswer = 50;
    click (widget<juce::Button> ("btnResultsPerPage"));
    EXPECT_EQ (menuItems.joinIntoString (","), "15,30,50,100,200,All");
    const auto bodies = searches();
    ASSERT_FALSE (bodies.isEmpty());
    EXPECT_TRUE (bodies[bodies.size() - 1].contains ("&itemsPerPage=50&pageNumber=1")) << bodies[bodies.size() - 1];
    EXPECT_EQ (browser->getTable (exchangePresets)->getSelectedRow(), 35);
    EXPECT_EQ (browser->getDetails()->getItemIndexText(), "36 of 100");
}

TEST_F (Browser, APageButtonAsksItsPageAndTheSplitterMovesTheTablesAndThePane)
{
    openForUnit();
    const int before = searches().size();
    // Buttons count from 0 and pages from 1, so button 1 asks for page 2.
    click (browser->getPagination()->getPageButton (1));
    ASSERT_TRUE (drain());
    ASSERT_EQ (searches().size(), before + 1);
    EXPECT_TRUE (searches()[before].contains ("searchType=preset&itemsPerPage=15&pageNumber=2")) << searches()[before];
    EXPECT_EQ (browser->getPagination()->getCurrentPage(), 2);

    auto* splitter = widget ("windowSplitter");
    auto* pane = browser->getDetails();
    // Kept to show that the pane's lower edge stays put: moving the splitter changes the pane's
    // height and does not push it down.
    const int paneBottom = pane->getBottom();
    dynamic_cast<VYXWindowSplitter&> (*splitter).setPosition (0.25, true);
    ASSERT_TRUE (drain());
    EXPECT_EQ (browser->getTable (exchangePresets)->getBottom(), splitter->getY());
    // The tab not in front is laid out as well, so switching to it needs no new layout.
    EXPECT_EQ (browser->getTable (exchangeCabs)->getBottom(), splitter->getY());
    EXPECT_EQ (pane->getY(), splitter->getBottom());
    EXPECT_EQ (pane->getBottom(), paneBottom);
}

TEST_F (Browser, ThePageSizeButtonShowsTheSizeAndTheMenuArrow)
{
    const juce::String arrow = juce::String::charToString ((juce::juce_wchar) 0xD6);
    // One space follows a three-digit size; two follow a two-digit size and "All".
    const struct { int n; juce::String shown; } cases[] = {
        { 15, "15  " + arrow }, { 100, "100 " + arrow }, { 200, "200 " + arrow }, { ExchangeRequest::allPerPage, "All  " + arrow },
    };
    for (const auto& c : cases)
    {
        // The label is set directly, so the browser need not be opened for a unit first.
        browser->setItemsPerPageLabel (c.n);
        EXPECT_EQ (textOf (widget ("btnResultsPerPage")), c.shown) << c.n;
    }
}

TEST_F (Browser, ThePositionLabelFollowsTheSelection)
{
    openForUnit();
    auto* table = browser->getTable (exchangePresets);
    table->deselectAllRows();
    ASSERT_TRUE (drain());
    // No selection gives an empty label, unlike an empty result list, which gives "0 of 0" further
    // down.
    EXPECT_EQ (browser->getDetails()->getItemIndexText(), "");

    browser->searchExchange (2, exchangePresets, true);
    browser->getPagination()->setCurrentPage (2);
    table->selectRow (3);
    ASSERT_TRUE (drain());
    // Row 3 of page 2 is (2 - 1) * 15 + 3 + 1 = 19, counted from 1 over all pages.
    EXPECT_EQ (browser->getDetails()->getItemIndexText(), "19 of 31");
    EXPECT_EQ (paneWidget<juce::Label> ("labelName")->getText(), "Result 3");

    // An empty reply also has to clear the pane, or it would go on describing a result no longer
    // listed.
    serve (0, 0);
    browser->searchExchange (1, exchangePresets, true);
    ASSERT_TRUE (drain());
    EXPECT_EQ (browser->getDetails()->getItemIndexText(), "0 of 0");
    EXPECT_EQ (widget<juce::Label> ("labelTabNumPresets")->getText(), "(0)");
    EXPECT_EQ (paneWidget<juce::Label> ("labelName")->getText(), "");
}

TEST_F (Browser, ReturnInTheSearchBoxSearchesBothTabsTheCurrentOneLast)
{
    openForUnit();
    browser->switchTab (1);
    // The label stands in for the editor: a press on it hides it and opens the editor in its
    // place.
    browser->mouseDown (pressOn (*widget ("labelSearchText")));
    auto* editor = widget<juce::TextEditor> ("editSearchTerms");
    ASSERT_TRUE (editor->isVisible());
    EXPECT_FALSE (widget ("labelSearchText")->isVisible());

    // A choice of field or setup searches nothing; the next search carries it.
    const int before = searches().size();
    // The answers are the ids sent later as field=5 and setup=3.
    menuAnswer = 5;
    click (widget<juce::Button> ("searchFieldsBackground"));
    menuAnswer = 3;
    click (widget<juce::Button> ("searchSetupsBackground"));
    EXPECT_EQ (searches().size(), before);
    EXPECT_EQ (widget<juce::Label> ("labelSearchSetups")->getText(), "4-Cable Method");

    // These characters have a meaning in a form body. Sent unescaped, the "&" would end the terms
    // and the rest would be read as other fields.
    editor->setText ("amp & cab=1+2%", false);
    editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // One search for each tab. The cabs tab is in front, so its search is expected second.
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return searches().size() == before + 2; }));
    const auto bodies = searches();
    EXPECT_TRUE (bodies[before].contains ("searchType=preset")) << bodies[before];
    EXPECT_TRUE (bodies[before + 1].contains ("searchType=cab")) << bodies[before + 1];
    EXPECT_TRUE (bodies[before + 1].startsWith ("terms=amp")) << bodies[before + 1];
    EXPECT_TRUE (bodies[before + 1].contains ("&field=5&setup=3&")) << bodies[before + 1];
    EXPECT_FALSE (editor->isVisible());
    // The label shows the text as typed, not in its escaped form.
    EXPECT_EQ (widget<juce::Label> ("labelSearchText")->getText(), "amp & cab=1+2%");
}

TEST_F (Browser, EscapeInTheSearchBoxKeepsTheTextAndSearchesNothing)
{
    openForUnit();
    browser->mouseDown (pressOn (*widget ("labelSearchText")));
    auto* editor = widget<juce::TextEditor> ("editSearchTerms");
    editor->setText ("fuzz", false);
    const int before = searches().size();
    editor->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return ! editor->isVisible(); }));
    // The editor is already closed here; draining lets a search posted by the closing arrive
    // before the count is compared.
    ASSERT_TRUE (drain());
    EXPECT_EQ (searches().size(), before);
    EXPECT_EQ (widget<juce::Label> ("labelSearchText")->getText(), "fuzz");

    // Its "x" empties it and shows the placeholder, without a search.
    browser->mouseDown (pressOn (*widget ("labelClearSearchText")));
    // The editor is emptied even while hidden, so the old terms do not return when it is next
    // opened.
    EXPECT_EQ (editor->getText(), "");
    EXPECT_EQ (widget<juce::Label> ("labelSearchText")->getText(), "Enter Search Terms");
    EXPECT_EQ (searches().size(), before);
}

TEST_F (Browser, TheFilterSearchesTheCurrentTabOnlyWhenItsTextChanged)
{
    openForUnit();
    auto* editor = widget<juce::TextEditor> ("editFilterTerms");
    // Opens the editor, types and leaves with Return. The result is true only once the editor is
    // closed and the queue drained, so the count can be read straight afterwards.
    const auto leaveWith = [&] (const juce::String& text)
    {
        browser->mouseDown (pressOn (*widget ("labelFilterText")));
        editor->setText (text, false);
        editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        return testsupport::pumpUntil ([&] { return ! editor->isVisible(); }) && drain();
    };
    // All later counts are offsets from this one: each step adds one search or none.
    int before = searches().size();
    // The filter starts out empty, so leaving the box empty is no change.
    ASSERT_TRUE (leaveWith (""));
    EXPECT_EQ (searches().size(), before);

    ASSERT_TRUE (leaveWith ("plexi"));
    ASSERT_EQ (searches().size(), before + 1);
    // A new filter starts from page 1, since the old page may not exist in the shorter list.
    EXPECT_TRUE (searches()[before].contains ("searchType=preset&itemsPerPage=15&pageNumber=1"));
    EXPECT_TRUE (searches()[before].endsWith ("&filterText=plexi"));
    EXPECT_EQ (browser->getLastFilterText(), "plexi");
    EXPECT_EQ (widget<juce::Label> ("labelFilterText")->getText(), "plexi");

    ASSERT_TRUE (leaveWith ("plexi"));
    EXPECT_EQ (searches().size(), before + 1);

    // Its "x" searches without the filter, and the same text again searches again.
    browser->mouseDown (pressOn (*widget ("labelClearFilterText")));
    // Read without a drain: the search is made within the press itself.
    ASSERT_EQ (searches().size(), before + 2);
    // An empty filter is left out of the body altogether, not sent as an empty field.
    EXPECT_FALSE (searches()[before + 1].contains ("filterText"));
    // Clearing also forgets the last applied text. If it did not, "plexi" would count as unchanged
    // here and the list would stay unfiltered.
    ASSERT_TRUE (leaveWith ("plexi"));
    ASSERT_EQ (searches().size(), before + 3);
    EXPECT_TRUE (searches()[before + 2].endsWith ("&filterText=plexi"));
}

TEST_F (Browser, SortingAsksPageOneSortedAndEveryLaterSearchOfEitherTabKeepsTheSort)
{
    openForUnit();
    const int before = searches().size();
    // Column 6 sorted forwards is sent as sortBy=date with isSortedForwards=1.
    browser->getTable (exchangePresets)->sortRequested (6, true);
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return searches().size() == before + 1; }));
    EXPECT_TRUE (searches()[before].endsWith ("&pageNumber=1&sortBy=date&isSortedForwards=1")) << searches()[before];
    browser->switchTab (1);
    // The sort was chosen on the presets tab, but the cab search has to carry it too.
    browser->searchExchange (1, exchangeCabs, true);
    EXPECT_TRUE (searches()[before + 1].endsWith ("&sortBy=date&isSortedForwards=1")) << searches()[before + 1];
}
} // namespace
