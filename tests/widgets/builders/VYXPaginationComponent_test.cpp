/*
 * Builds a pagination bar from an XML element and checks its page count, its window of five page
 * numbers, the enabled state of its buttons, its click events and its layout. Each test makes its
 * own skin, element and bar, sets the item count and moves to a page, then reads the result back
 * through the bar's getters. The helpers turn the five numbered buttons into a string of numbers
 * and the index of the current one, so a whole window can be compared at once.
 */
#include "skin/look/LookSkinFixture.h"
#include "widgets/builders/VYXPaginationComponent.h"
#include "widgets/VYXPaintedButton.h"

#include <cmath>

namespace
{
// The odd gaps are chosen to be told apart in the layout checks: 7 between numbered buttons, -3
// from a button's right edge to its divider, 5 before Next and 4 before Last. Buttons after btn1
// have x 0 here, so a correct position can come only from the bar's own layout.
const char* paginationElement =
    "<PaginationWidget bounds=\"100,10,300,20\" pixelBufferBtnBounds=\"7\" pixelBufferDivider=\"-3\""
    " pixelBufferBtnNext=\"5\" pixelBufferBtnLast=\"4\">"
    "<Widget name=\"btnFirst\" bounds=\"0,0,30,20\" labelText=\"First\"/>"
    "<Widget name=\"btnPrev\" bounds=\"32,0,30,20\" labelText=\"Prev\"/>"
    "<Widget name=\"labelDivider1\" bounds=\"64,0,4,20\" text=\"|\"/>"
    "<Widget name=\"btn1\" bounds=\"70,0,10,20\" labelFontSize=\"12\"/>"
    "<Widget name=\"labelDivider2\" bounds=\"0,0,4,20\" text=\"|\"/>"
    "<Widget name=\"btn2\" bounds=\"0,0,10,20\" labelFontSize=\"12\"/>"
    "<Widget name=\"labelDivider3\" bounds=\"0,0,4,20\" text=\"|\"/>"
    "<Widget name=\"btn3\" bounds=\"0,0,10,20\" labelFontSize=\"12\"/>"
    "<Widget name=\"btn4\" bounds=\"0,0,10,20\" labelFontSize=\"12\"/>"
    "<Widget name=\"btn5\" bounds=\"0,0,10,20\" labelFontSize=\"12\"/>"
    "<Widget name=\"btnNext\" bounds=\"0,0,30,20\" labelText=\"Next\"/>"
    "<Widget name=\"btnLast\" bounds=\"0,0,30,20\" labelText=\"Last\"/>"
    "<Widget name=\"searchHeader\" bounds=\"0,0,30,20\"/>"
    "</PaginationWidget>";

// The number is read as the button's name through its VYXEffectParam side; the cast settles which
// getName is meant, as juce::Component has one too.
juce::String shownNumbers (const VYXPaginationComponent& pages)
{
    juce::StringArray numbers;

    for (int i = 0; i < 5; ++i)
        numbers.add (static_cast<const VYXEffectParam&> (*pages.getPageButton (i)).getName());

    return numbers.joinIntoString (" ");
}

// Compares pointers, not numbers, and gives -1 when the current button is none of the five.
int currentIndex (const VYXPaginationComponent& pages)
{
    for (int i = 0; i < 5; ++i)
        if (pages.getPageButton (i) == pages.getCurrentButton())
            return i;

    return -1;
}
} // namespace

TEST (VYXPaginationComponent, CountsPagesAndShowsOnlyForMoreThanOne)
{
    // Skin and element are declared before the bar, which gets plain pointers to them, so they are
    // destroyed after it.
    LookSkin fixture ("");
    const auto element = juce::parseXML (paginationElement);
    VYXPaginationComponent pages (&fixture.skin, element.get());

    // A part page counts as a whole one: 25 items at 10 a page give 3 pages, 30 still give 3, and
    // 31 give 4. A page size of 0 gives a single page however many items there are.
    const struct { int items; int perPage; int count; bool visible; } cases[] = {
        { 0, 10, 0, false }, { 25, 10, 3, true }, { 30, 10, 3, true }, { 31, 10, 4, true }, { 500, 0, 1, false },
    };

    for (const auto& c : cases)
    {
        // Page 2 is asked for before the new count arrives. A count with several pages must keep
        // it, even in the second case, where the request comes while the count is still 0; a count
        // of 0 or 1 page must fall back to page 1.
        pages.setCurrentPage (2);
        pages.setItemCount (c.items, c.perPage);
        EXPECT_EQ (pages.getPageCount(), c.count) << c.items << "/" << c.perPage;
        EXPECT_EQ (pages.isVisible(), c.visible) << c.items << "/" << c.perPage;
        EXPECT_EQ (pages.getCurrentPage(), c.visible ? 2 : 1) << c.items << "/" << c.perPage;
    }
}

TEST (VYXPaginationComponent, PageWindowsForTwelvePagesKeepTheRightEdge)
{
    LookSkin fixture ("");
    const auto element = juce::parseXML (paginationElement);
    VYXPaginationComponent pages (&fixture.skin, element.get());
    pages.setItemCount (120, 10);
    // Two-digit numbers need wider buttons than one-digit ones, so the bar's width changes with
    // the window. The right edge noted here must hold, which leaves the left edge to move.
    const auto right = pages.getRight();

    // The current page sits in the middle where it can: page 6 shows 4 to 8 at index 2. At the
    // ends the window stops and the index moves instead: with 12 pages the last window starts at
    // 8, so page 11 has index 3.
    const struct { int page; const char* shown; int current; } cases[] = {
        { 1, "1 2 3 4 5", 0 }, { 2, "1 2 3 4 5", 1 }, { 6, "4 5 6 7 8", 2 }, { 10, "8 9 10 11 12", 2 },
        { 11, "8 9 10 11 12", 3 }, { 12, "8 9 10 11 12", 4 },
        { 15, "8 9 10 11 12", 4 },  // past the count: nothing changes
    };

    for (const auto& c : cases)
    {
        pages.setCurrentPage (c.page);
        EXPECT_EQ (shownNumbers (pages), c.shown) << c.page;
        EXPECT_EQ (currentIndex (pages), c.current) << c.page;
        EXPECT_EQ (pages.getRight(), right) << c.page;
        EXPECT_EQ (pages.getPageButton (1)->getX(), pages.getPageButton (0)->getRight() + 7) << c.page;
    }

    pages.setCurrentPage (12);
    EXPECT_TRUE (pages.getFirstButton()->isEnabled());
    EXPECT_FALSE (pages.getNextButton()->isEnabled());
    EXPECT_FALSE (pages.getLastButton()->isEnabled());
}

TEST (VYXPaginationComponent, ThreePagesDisableTheButtonsPastTheEnd)
{
    LookSkin fixture ("");
    const auto element = juce::parseXML (paginationElement);
    VYXPaginationComponent pages (&fixture.skin, element.get());
    // 25 items make 3 pages, yet five numbers are still shown; 4 and 5 stay in place but disabled.
    pages.setItemCount (25, 10);
    pages.setCurrentPage (1);

    EXPECT_EQ (shownNumbers (pages), "1 2 3 4 5");
    EXPECT_FALSE (pages.getFirstButton()->isEnabled());
    EXPECT_FALSE (pages.getPrevButton()->isEnabled());
    EXPECT_TRUE (pages.getNextButton()->isEnabled());
    EXPECT_TRUE (pages.getPageButton (2)->isEnabled());
    EXPECT_FALSE (pages.getPageButton (3)->isEnabled());
    EXPECT_FALSE (pages.getPageButton (4)->isEnabled());

    pages.setCurrentPage (3);
    EXPECT_FALSE (pages.getNextButton()->isEnabled());
    EXPECT_FALSE (pages.getLastButton()->isEnabled());
    EXPECT_TRUE (pages.getPrevButton()->isEnabled());
}

TEST (VYXPaginationComponent, ClicksPostTheirPageEvents)
{
    LookSkin fixture ("");
    const auto element = juce::parseXML (paginationElement);
    VYXPaginationComponent pages (&fixture.skin, element.get());
    pages.setItemCount (120, 10);
    pages.setCurrentPage (6);

    const auto click = [&] (VYXPaintedButton* button, int expectedCode, int expectedPage)
    {
        button->triggerClick();
        // triggerClick only posts a message, so the loop has to run before the event and the page
        // can be read.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        int value = 0;
        EXPECT_EQ (pages.getLastEvent (value), expectedCode);
        EXPECT_EQ (value, expectedPage);
        EXPECT_EQ (pages.getCurrentPage(), expectedPage);
    };

    // The clicks form a chain, each starting from the page the last one left: 6, 7, 12, 11, 1, 2.
    // Next and Last are both expected to report code 4, so the page value is what tells them
    // apart.
    click (pages.getPageButton (3), 3, 7);  // the button showing 7
    click (pages.getLastButton(), 4, 12);
    click (pages.getPrevButton(), 2, 11);
    click (pages.getFirstButton(), 1, 1);
    click (pages.getNextButton(), 4, 2);
}

TEST (VYXPaginationComponent, NumberedButtonsFitTheirTextAndTheDividersFollow)
{
    LookSkin fixture ("");
    const auto element = juce::parseXML (paginationElement);
    VYXPaginationComponent pages (&fixture.skin, element.get());
    pages.setItemCount (120, 10);
    pages.setCurrentPage (1);

    auto* first = pages.getPageButton (0);
    // The expected width includes a trailing blank after the number and is rounded up, so no
    // fraction of the text is cut off.
    const auto expected = (int) std::ceil (first->getLabelFont().getStringWidthFloat ("1 "));
    EXPECT_EQ (first->getX(), 70);
    EXPECT_EQ (first->getWidth(), expected);
    EXPECT_EQ (pages.getPageButton (1)->getX(), first->getRight() + 7);
    EXPECT_EQ (pages.getNextButton()->getX(), pages.getPageButton (4)->getRight() + 5);
    EXPECT_EQ (pages.getLastButton()->getX(), pages.getNextButton()->getRight() + 4);
    // The bar shrinks to its content instead of keeping the 300 pixels of its bounds.
    EXPECT_EQ (pages.getWidth(), pages.getLastButton()->getRight());

    juce::Component* divider = nullptr;
    for (auto* child : pages.getChildren())
        if (child->juce::Component::getName() == "labelDivider2")
            divider = child;

    ASSERT_NE (divider, nullptr);
    EXPECT_EQ (divider->getX(), first->getRight() - 3);
}
