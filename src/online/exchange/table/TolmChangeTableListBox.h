#pragma once

#include "online/exchange/table/TolmChangeTableListBoxModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SkinManager;

/** One result table of the exchange's browser (presets or cabs): the JSON
    result objects of a search page as they came, one row per object and one
    column per property the skin names. It neither sorts nor filters: a click
    on a sortable header asks the browser to search again, sorted.

    Built from its skin element: the "tableHeader" child gives the header's
    height and its "Column" children (name, width limits, flags, and the
    property and type each shows), then the "tableModel" child the row
    colours and the cell font (it copies the columns, so the header comes
    first). Without "tableModel" the table has no model and shows nothing.
    The header is painted by the look-and-feel (TableHeaderSkin).

    Clicks, double-clicks, selection changes and sort requests are published
    as TableEvent codes with their row by an asynchronous change message; the
    code, the row and the sort key are kept under the table's lock, since the
    browser reads them when the message arrives. Nothing is published from
    the rows while the table or a parent is disabled.

    Owned by the browser. Message thread.
*/
class TolmChangeTableListBox : public juce::TableListBox, public juce::ChangeBroadcaster
{
public:
    TolmChangeTableListBox (const juce::XmlElement* element, SkinManager* skin);
    ~TolmChangeTableListBox() override;

    /** Shows the results (an array of result objects): at least 15 rows.
        selectFirstRow selects row 0 (which publishes event 3 with row 0);
        otherwise the selection stays and event 3 with row 0 is published. */
    void setResults (const juce::var& results, bool selectFirstRow);

    int getLastEvent() const;
    int getLastEventRow() const;
    /** The identifier of the column last sorted by and the direction. */
    void getSortKey (juce::String& identifier, bool& forwards) const;
    int getNumResults() const;

    /** Enables or disables the header and the table. */
    void setTableEnabled (bool enabled);

    /** The viewport's single-step sizes, set only when they differ. */
    void setScrollStepSizes (int horizontal, int vertical);
    void setScrollBarThickness (int thickness);
    void setBackgroundColour (juce::Colour colour);

    /** Stores the event and its row and sends the change message. */
    void postEvent (int code, int row);
    /** The header's sort request: event 4, and the sort key of a known column. */
    void sortRequested (int columnId, bool forwards);

    /** The model, or none when the skin gave no "tableModel". */
    TolmChangeTableListBoxModel* getTableModel() const noexcept { return model.get(); }

private:
    void buildFromSkin (const juce::XmlElement& element);
    void readHeaderSettings (const juce::XmlElement& element);
    void readModelSettings (const juce::XmlElement& element);

    SkinManager* skinManager = nullptr;
    std::unique_ptr<TolmChangeTableListBoxModel> model;
    juce::Array<ColumnDescriptor> columns;

    juce::CriticalSection eventLock;
    int lastEvent = tableEventNone; // guarded by eventLock
    int lastEventRow = -1;          // guarded by eventLock
    juce::String sortIdentifier;    // guarded by eventLock
    bool sortForwards = true;       // guarded by eventLock

    JUCE_DECLARE_NON_COPYABLE (TolmChangeTableListBox)
};
