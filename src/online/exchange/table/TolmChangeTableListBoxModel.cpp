/*
 * Supplies a result table with its row count, cell texts and colours, and passes user actions on
 * to the table. setResults fixes the counts that the painting methods then work from, so the table
 * has to refresh its content afterwards. Row events pass through postUnlessDisabled, while sort
 * requests go straight to the table.
 */
#include "online/exchange/table/TolmChangeTableListBoxModel.h"

#include "online/exchange/ExchangeValues.h"
#include "online/exchange/table/TolmChangeTableListBox.h"

TolmChangeTableListBoxModel::TolmChangeTableListBoxModel (TolmChangeTableListBox& owner) : table (owner)
{
}

void TolmChangeTableListBoxModel::setColours (juce::Colour even, juce::Colour odd, juce::Colour selected) noexcept
{
    evenColour = even;
    oddColour = odd;
    selectedColour = selected;
}

void TolmChangeTableListBoxModel::setResults (const juce::var& newResults)
{
    results = newResults;
    // Two counts are kept: resultCount bounds access to the data, rowCount is what the list shows.
    // 4 results give 15 rows, 40 give 40, and a value that is not an array gives 0 results and 15
    // empty rows.
    resultCount = results.isArray() ? results.size() : 0;
    rowCount = juce::jmax (minimumRows, resultCount);
}

juce::String TolmChangeTableListBoxModel::getCellText (int row, int columnId) const
{
    // Rows that only fill up the list have no object behind them: with 4 results, rows 4 to 14 end
    // here. Column ids start at 1, hence the shift by one for the descriptor.
    if (row < 0 || row >= resultCount || columnId < 1 || columnId > columns.size())
        return {};
    const auto& column = columns.getReference (columnId - 1);
    // A column whose skin element names no property has a null identifier and stays blank.
    if (column.identifier.isNull())
        return {};
    const auto value = results[row][column.identifier];
    if (column.identifierType == "string")
        return ExchangeValues::toText (value);
    if (column.identifierType == "int")
        return juce::String (ExchangeValues::toInt32 (value));
    if (column.identifierType == "bool")
        return ExchangeValues::toFlag (value) ? "Y" : "N";
    return {};
}

int TolmChangeTableListBoxModel::getNumRows()
{
    return rowCount;
}

// Filler rows are painted too, so the stripes run on below the last result.
void TolmChangeTableListBoxModel::paintRowBackground (juce::Graphics& g, int row, int, int, bool selected)
{
    // The first row (index 0) counts as row 1, an odd one.
    g.fillAll (selected ? selectedColour : (row % 2 == 0 ? oddColour : evenColour));
}

void TolmChangeTableListBoxModel::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    // A disabled table reads as one: its text dimmed, still legible.
    g.setColour (table.isEnabled() ? textColour : textColour.withMultipliedAlpha (0.5f));
    g.setFont (cellFont);
    // The text keeps 2 pixels free on both sides: in a cell 100 wide it runs from 2 to 98, and
    // longer text ends in an ellipsis.
    if (row < resultCount && columnId >= 1 && columnId <= columns.size())
        g.drawText (getCellText (row, columnId), 2, 0, width - 4, height, juce::Justification::centredLeft, true);
}

juce::Component* TolmChangeTableListBoxModel::refreshComponentForCell (int, int, bool, juce::Component* existing)
{
    // The list hands back the component an earlier call returned for the cell, and this method
    // must then reuse or delete it. As it returns none, there is none to take care of.
    jassert (existing == nullptr);
    juce::ignoreUnused (existing);
    return nullptr;
}

void TolmChangeTableListBoxModel::postUnlessDisabled (int code, int row)
{
    // isEnabled is false when the table or any parent is disabled.
    if (table.isEnabled())
        table.postEvent (code, row);
}

void TolmChangeTableListBoxModel::cellClicked (int row, int, const juce::MouseEvent&)
{
    postUnlessDisabled (tableEventClicked, row);
}

void TolmChangeTableListBoxModel::cellDoubleClicked (int row, int, const juce::MouseEvent&)
{
    postUnlessDisabled (tableEventDoubleClicked, row);
}

void TolmChangeTableListBoxModel::selectedRowsChanged (int lastRowSelected)
{
    // Shares its code with a click, so a click that also moves the selection posts twice. The row
    // may be -1 when the selection was cleared, so a listener must check it before using it as an
    // index.
    postUnlessDisabled (tableEventClicked, lastRowSelected);
}

void TolmChangeTableListBoxModel::sortOrderChanged (int columnId, bool isForwards)
{
    table.sortRequested (columnId, isForwards);
}

int TolmChangeTableListBoxModel::getColumnAutoSizeWidth (int)
{
    // A width of 0 makes the table leave the column as wide as it is.
    return 0;
}

juce::String TolmChangeTableListBoxModel::getCellTooltip (int, int)
{
    return {};
}

juce::var TolmChangeTableListBoxModel::getDragSourceDescription (const juce::SparseSet<int>&)
{
    // A void description means that no drag is started from the rows.
    return {};
}

void TolmChangeTableListBoxModel::backgroundClicked (const juce::MouseEvent&) {}
void TolmChangeTableListBoxModel::deleteKeyPressed (int) {}
void TolmChangeTableListBoxModel::returnKeyPressed (int) {}
void TolmChangeTableListBoxModel::listWasScrolled() {}
