// The result table's header on a display of its own: its clicks ask the
// browser to sort.
#include "ExchangeTableFixture.h"

namespace
{
using namespace exchangetable;

TEST_F (ExchangeTable, TwoClicksOnASortableHeaderAskForwardsThenBackwards)
{
    const auto table = makeTable (element ("tableListBoxPresets"));
    // The header takes a click only where it really is: on the screen.
    table->addToDesktop (0);
    table->setResults (presetResults (7), false);
    ASSERT_TRUE (waitForEvents (1));
    auto& header = table->getHeader();
    const auto date = header.getColumnPosition (5); // the sixth column, "Date"
    ASSERT_EQ (header.getColumnName (header.getColumnIdOfIndex (5, true)), "Date");
    click (header, date.getCentre().toFloat());
    ASSERT_TRUE (waitForEvents (2));
    click (header, date.getCentre().toFloat());
    ASSERT_TRUE (waitForEvents (3));
    EXPECT_EQ (log.events[1].first, 4);
    EXPECT_EQ (log.events[2].first, 4);
    EXPECT_EQ (log.sorts[1], std::make_pair (juce::String ("date"), true));
    EXPECT_EQ (log.sorts[2], std::make_pair (juce::String ("date"), false));
}

} // namespace
