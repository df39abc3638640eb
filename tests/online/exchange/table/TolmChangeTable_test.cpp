#include "ExchangeTableFixture.h"

namespace
{
using namespace exchangetable;

TEST_F (ExchangeTable, TheAuthoredTablesCarryEveryColourAndTheirColumns)
{
    struct Case
    {
        const char* name;
        int columns;
        const char* fourth;
    };
    for (const auto& c : { Case { "tableListBoxPresets", 14, "Artist" }, Case { "tableListBoxCabs", 11, "Densiq" } })
    {
        SCOPED_TRACE (c.name);
        const auto* table = element (c.name);
        ASSERT_NE (table, nullptr);
        const auto* model = table->getChildByAttribute ("name", "tableModel");
        ASSERT_NE (model, nullptr);
        // A colour left out would be transparent; none may be, and none is a
        // default JUCE would show.
        for (const char* key : { "rowColorEven", "rowColorOdd", "rowColorSelected", "fontColor" })
        {
            SCOPED_TRACE (key);
            ASSERT_TRUE (model->hasAttribute (key));
            const auto colour = authoredColour (table, key);
            EXPECT_TRUE (colour.isOpaque());
            for (juce::uint32 standard : { 0xffffffffu, 0xffd3d3d3u, 0xffadd8e6u })
                EXPECT_NE (colour.getARGB(), standard);
        }
        EXPECT_NE (skin.getTypeface (model->getStringAttribute ("font")), nullptr);
        const auto made = makeTable (table);
        EXPECT_EQ (made->getHeaderHeight(), 21);
        EXPECT_EQ (made->getHeader().getNumColumns (false), c.columns);
        EXPECT_EQ (made->getHeader().getColumnName (4), c.fourth);
    }
}

TEST_F (ExchangeTable, SevenResultsFillFifteenRowsInTheAuthoredColoursAndFont)
{
    const auto table = makeTable (element ("tableListBoxPresets"));
    table->setResults (presetResults (7), false);
    EXPECT_EQ (table->getNumResults(), 7);
    EXPECT_EQ (table->getNumRows(), 15);
    table->deselectAllRows();

    const auto image = table->createComponentSnapshot (table->getLocalBounds());
    const auto odd = authoredColour (element ("tableListBoxPresets"), "rowColorOdd");
    const auto even = authoredColour (element ("tableListBoxPresets"), "rowColorEven");
    for (int row = 0; row < 15; ++row)
    {
        SCOPED_TRACE (row);
        const auto area = rowArea (*table, row);
        // Row 0 counts as an odd row.
        const auto background = row % 2 == 0 ? odd : even;
        EXPECT_EQ (image.getPixelAt (1100, area.getCentreY()), background);
        EXPECT_EQ (rowHasText (image, area, background), row < 7);
    }
    const auto& font = table->getTableModel()->getCellFont();
    EXPECT_EQ (font.getTypefaceName(), skin.getTypeface ("_s.stf")->getName());
    EXPECT_FLOAT_EQ (font.getHeight(), 18.0f);
}

TEST_F (ExchangeTable, CellsShowTheirPropertyByTheColumnType)
{
    const auto table = makeTable (element ("tableListBoxCabs"));
    table->setResults (resultsOf ("{\"totalResults\":3,\"results\":[{\"id\":7,\"name\":\"Room\",\"downloads\":1234,\"densiq\":true,"
                                  "\"vosmer\":1},{\"densiq\":false,\"vosmer\":0},{\"cabtype\":12}]}"),
                       false);
    struct Case
    {
        int row;
        const char* column;
        const char* text;
    };
    const Case cases[] = {
        { 0, "ID", "7" },     { 0, "Name", "Room" }, { 0, "DLs", "1234" }, { 0, "Densiq", "Y" }, { 0, "VSA", "Y" },
        { 1, "Densiq", "N" }, { 1, "ID", "0" },      { 1, "Name", "" },    { 2, "Densiq", "N" }, { 2, "Type", "12" },
        { 3, "ID", "" }, // a row without a result
    };
    auto& header = table->getHeader();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.row) + " " + c.column);
        int id = 0;
        for (int i = 0; i < header.getNumColumns (false); ++i)
            if (header.getColumnName (header.getColumnIdOfIndex (i, false)) == c.column)
                id = header.getColumnIdOfIndex (i, false);
        ASSERT_NE (id, 0);
        EXPECT_EQ (table->getTableModel()->getCellText (c.row, id), c.text);
    }
    EXPECT_EQ (table->getTableModel()->getCellText (0, 99), "");
}

TEST_F (ExchangeTable, ClicksAndSelectionPublishTheirRowOnlyWhileEnabled)
{
    const auto table = makeTable (element ("tableListBoxPresets"));
    table->setResults (presetResults (7), true);
    ASSERT_TRUE (waitForEvents (1));
    EXPECT_EQ (log.events.back(), std::make_pair (3, 0));
    EXPECT_TRUE (table->isRowSelected (0));

    auto* row10 = table->getComponentForRowNumber (10);
    ASSERT_NE (row10, nullptr);
    click (*row10, { 100.0f, 10.0f });
    ASSERT_TRUE (waitForEvents (2));
    EXPECT_EQ (log.events.back(), std::make_pair (3, 10));
    row10->mouseDoubleClick (mouseAt (*row10, { 100.0f, 10.0f }, 2));
    ASSERT_TRUE (waitForEvents (3));
    EXPECT_EQ (log.events.back(), std::make_pair (2, 10));

    // Disabled, neither a click nor a selection made elsewhere is published.
    table->setTableEnabled (false);
    click (*table->getComponentForRowNumber (4), { 100.0f, 10.0f });
    table->selectRow (3);
    EXPECT_EQ (table->getLastEventRow(), 10);
    EXPECT_EQ (table->getLastEvent(), 2);

    // A new page without selecting keeps the selection and tells row 0.
    table->setTableEnabled (true);
    table->selectRow (5);
    const auto seen = log.events.size();
    table->setResults (presetResults (9), false);
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return log.events.size() > seen && log.events.back().second == 0; }));
    EXPECT_EQ (log.events.back(), std::make_pair (3, 0));
    EXPECT_TRUE (table->isRowSelected (5));
    EXPECT_EQ (table->getNumSelectedRows(), 1);

    // A new page that selects a row 0 already selected still tells it.
    table->selectRow (0);
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return log.events.back() == std::make_pair (3, 0); }));
    table->postEvent (2, 8);
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return log.events.back() == std::make_pair (2, 8); }));
    table->setResults (presetResults (3), true);
    EXPECT_TRUE (testsupport::pumpUntil ([&] { return log.events.back() == std::make_pair (3, 0); }));
}

TEST_F (ExchangeTable, AnElementWithoutAModelShowsNothing)
{
    auto without = std::make_unique<juce::XmlElement> (*element ("tableListBoxPresets"));
    without->removeChildElement (without->getChildByAttribute ("name", "tableModel"), true);
    const auto table = makeTable (without.get());
    EXPECT_EQ (table->getTableModel(), nullptr);
    EXPECT_EQ (table->getHeader().getNumColumns (false), 14);
    table->setResults (presetResults (7), true);
    EXPECT_EQ (table->getNumRows(), 0);
    EXPECT_EQ (table->getNumResults(), 0);
}
} // namespace
