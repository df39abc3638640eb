#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TolmChangeTableListBox;

/** The code the result table publishes with each change message. */
enum TableEvent : int
{
    tableEventNone = 0,
    tableEventDoubleClicked = 2,
    /** A row clicked, the selection changed, or the content replaced. */
    tableEventClicked = 3,
    tableEventSortChanged = 4
};

/** One column's property: descriptor k belongs to the column with id k + 1. */
struct ColumnDescriptor
{
    juce::Identifier identifier;
    /** "int", "string" or "bool"; any other type shows no text. */
    juce::String identifierType;
};

/** The model of a result table: the page's result objects, one row each
    (at least 15 rows, the rest empty), one column per descriptor, painted
    in the skin's row colours and cell font. Clicks, double-clicks and
    selection changes go to its table as events, none while the table (or
    a parent) is disabled; a sort request from the header goes to the table.

    Owned by its TolmChangeTableListBox, which makes it from the skin's
    "tableModel" element. Message thread.
*/
class TolmChangeTableListBoxModel : public juce::TableListBoxModel
{
public:
    static constexpr int minimumRows = 15;

    explicit TolmChangeTableListBoxModel (TolmChangeTableListBox& owner);

    void setColours (juce::Colour even, juce::Colour odd, juce::Colour selected) noexcept;
    void setCellFont (const juce::Font& font) { cellFont = font; }
    void setTextColour (juce::Colour colour) noexcept { textColour = colour; }
    void setColumns (const juce::Array<ColumnDescriptor>& descriptors) { columns = descriptors; }

    /** The results (an array of objects; anything else is no results). */
    void setResults (const juce::var& newResults);
    int getNumResults() const noexcept { return resultCount; }
    const juce::Font& getCellFont() const noexcept { return cellFont; }

    /** The text of a cell by its column's property and type; empty outside the model. */
    juce::String getCellText (int row, int columnId) const;

    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics&, int row, int columnId, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell (int row, int columnId, bool selected, juce::Component* existing) override;
    void cellClicked (int row, int columnId, const juce::MouseEvent&) override;
    void cellDoubleClicked (int row, int columnId, const juce::MouseEvent&) override;
    void backgroundClicked (const juce::MouseEvent&) override;
    void sortOrderChanged (int columnId, bool isForwards) override;
    int getColumnAutoSizeWidth (int columnId) override;
    juce::String getCellTooltip (int row, int columnId) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void deleteKeyPressed (int lastRowSelected) override;
    void returnKeyPressed (int lastRowSelected) override;
    void listWasScrolled() override;
    juce::var getDragSourceDescription (const juce::SparseSet<int>& rows) override;

private:
    void postUnlessDisabled (int code, int row);

    TolmChangeTableListBox& table;
    int rowCount = minimumRows;
    juce::Colour evenColour { 0xffffffff }, oddColour { 0xffd3d3d3 }, selectedColour { 0xffadd8e6 };
    juce::Font cellFont;
    juce::Colour textColour { 0x00000000 };
    juce::Array<ColumnDescriptor> columns;
    juce::var results;
    int resultCount = 0;

    JUCE_DECLARE_NON_COPYABLE (TolmChangeTableListBoxModel)
};
