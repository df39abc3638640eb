/*
 * Builds a result table from its skin element and turns what happens in it into change messages.
 * Results enter through setResults and pass to the model, which paints them. Clicks, selection
 * changes and sort requests come back from the model into postEvent or sortRequested, which store
 * the event under the lock and then send the message. A listener reads the stored values back with
 * the getters, so the table holds the latest event, not a queue.
 */
#include "online/exchange/table/TolmChangeTableListBox.h"

#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"

TolmChangeTableListBox::TolmChangeTableListBox (const juce::XmlElement* element, SkinManager* skin)
    : juce::TableListBox ({}, nullptr), skinManager (skin)
{
    // The rows take the arrow keys: the look's outline shows the focus.
    setHasFocusOutline (true);
    if (element != nullptr)
        buildFromSkin (*element);
}

TolmChangeTableListBox::~TolmChangeTableListBox()
{
    // The base class keeps a plain pointer to the model, and the model member is destroyed before
    // the base. Detaching it first leaves the base nothing stale to call.
    setModel (nullptr);
}

void TolmChangeTableListBox::buildFromSkin (const juce::XmlElement& element)
{
    for (auto* child : element.getChildWithTagNameIterator ("Widget"))
    {
        // Children are handled in document order, and the model copies the columns at that moment.
        // A column read after the model would be in the header but have no text in the cells.
        const auto name = child->getStringAttribute ("name");
        if (name == "tableModel")
            readModelSettings (*child);
        else if (name == "tableHeader")
            readHeaderSettings (*child);
    }
}

void TolmChangeTableListBox::readHeaderSettings (const juce::XmlElement& element)
{
    setHeaderHeight (skinInteger (element, "headerHeight"));
    // Ids continue from the columns already there, hidden ones included. In an empty header the
    // first column gets id 1 and its descriptor index 0, the offset that sortRequested and the
    // model's getCellText rely on.
    int columnId = getHeader().getNumColumns (false);
    for (auto* column : element.getChildWithTagNameIterator ("Column"))
    {
        getHeader().addColumn (skinText (*column, "text"), ++columnId, skinInteger (*column, "width"),
                               skinInteger (*column, "minWidth"), skinInteger (*column, "maxWidth"),
                               skinInteger (*column, "columnProperties"));
        // An identifier cannot be made from an empty name: that column shows no text.
        const auto identifier = skinText (*column, "identifier");
        columns.add ({ identifier.isEmpty() ? juce::Identifier() : juce::Identifier (identifier),
                       skinText (*column, "identifierType") });
    }
}

void TolmChangeTableListBox::readModelSettings (const juce::XmlElement& element)
{
    if (skinManager == nullptr)
        return;
    auto fresh = std::make_unique<TolmChangeTableListBoxModel> (*this);
    // An absent colour is 0, fully transparent, as the skin leaves it.
    const auto colour = [&element] (const char* key) { return juce::Colour (parseSkinColour (skinText (element, key))); };
    fresh->setColours (colour ("rowColorEven"), colour ("rowColorOdd"), colour ("rowColorSelected"));
    const auto fontName = skinText (element, "font");
    // With no font name, or a name the skin has no typeface for, the model keeps its default font.
    if (fontName.isNotEmpty())
        if (auto typeface = skinManager->getTypeface (fontName))
            fresh->setCellFont (juce::Font (typeface).withHeight ((float) skinDecimal (element, "fontSize")));
    fresh->setTextColour (colour ("fontColor"));
    fresh->setColumns (columns);
    // The base is given the new model before the member takes it over, so a model held until then
    // is destroyed only once nothing points to it. The move does not change the object's address.
    setModel (fresh.get());
    model = std::move (fresh);
}

void TolmChangeTableListBox::setResults (const juce::var& results, bool selectFirstRow)
{
    // The model must have the results before updateContent, which asks it for the row count. That
    // count may not change (3 results and then 9 both give 15 rows), so the repaint makes sure the
    // new texts are drawn.
    if (model != nullptr)
        model->setResults (results);
    updateContent();
    repaint();
    if (! selectFirstRow)
    {
        postEvent (tableEventClicked, 0);
        return;
    }
    // A row 0 that is already the only one selected changes no selection,
    // yet its content is new: that is told as well.
    const bool alreadyFirst = getNumSelectedRows() == 1 && isRowSelected (0);
    // A real change of selection comes back through the model's selectedRowsChanged, which posts
    // the event itself.
    selectRow (0);
    if (alreadyFirst)
        postEvent (tableEventClicked, 0);
}

int TolmChangeTableListBox::getLastEvent() const
{
    const juce::ScopedLock lock (eventLock);
    return lastEvent;
}

int TolmChangeTableListBox::getLastEventRow() const
{
    const juce::ScopedLock lock (eventLock);
    return lastEventRow;
}

void TolmChangeTableListBox::getSortKey (juce::String& identifier, bool& forwards) const
{
    const juce::ScopedLock lock (eventLock);
    identifier = sortIdentifier;
    forwards = sortForwards;
}

int TolmChangeTableListBox::getNumResults() const
{
    // Counts the results, not the rows shown: 4 results give 4 here, while the list has 15 rows.
    return model != nullptr ? model->getNumResults() : 0;
}

void TolmChangeTableListBox::setTableEnabled (bool enabled)
{
    getHeader().setEnabled (enabled);
    setEnabled (enabled);
    repaint();
}

void TolmChangeTableListBox::setScrollStepSizes (int horizontal, int vertical)
{
    auto* viewport = getViewport();
    if (viewport != nullptr
        && (viewport->getHorizontalScrollBar().getSingleStepSize() != horizontal
            || viewport->getVerticalScrollBar().getSingleStepSize() != vertical))
        viewport->setSingleStepSizes (horizontal, vertical);
}

void TolmChangeTableListBox::setScrollBarThickness (int thickness)
{
    if (auto* viewport = getViewport())
        viewport->setScrollBarThickness (thickness);
}

void TolmChangeTableListBox::setBackgroundColour (juce::Colour colour)
{
    setColour (juce::ListBox::backgroundColourId, colour);
}

void TolmChangeTableListBox::postEvent (int code, int row)
{
    {
        // The lock is released before the message is sent. Messages still pending are merged, so
        // two events posted before delivery reach the listener once, with the values of the
        // second.
        const juce::ScopedLock lock (eventLock);
        lastEvent = code;
        lastEventRow = row;
    }
    sendChangeMessage();
}

void TolmChangeTableListBox::sortRequested (int columnId, bool forwards)
{
    {
        const juce::ScopedLock lock (eventLock);
        lastEvent = tableEventSortChanged;
        // An id outside the known columns, such as 0 or 6 with five columns, still publishes the
        // event but keeps the previous sort key. The stored row is left alone in either case.
        if (columnId >= 1 && columnId <= columns.size())
        {
            sortIdentifier = columns.getReference (columnId - 1).identifier.toString();
            sortForwards = forwards;
        }
    }
    sendChangeMessage();
}
