/*
 * Supplies the rows of the song table and the set list table, and handles dragging onto the set
 * list. Both models keep copies of the texts they paint, which the dialog fills in as replies
 * arrive. The song model can narrow its rows with a search, so a row must be translated to a song
 * index before use. Clicks and keys go to the owning dialog. During a drag the set list table
 * passes a drop code and two row numbers to its model, which paints the landing mark, and a drop
 * is reported to the listener.
 */
#include "performance/songs/dialog/SongTables.h"

namespace
{
// The first two identify the source of a drag: each model hands out its own, and SetListTable
// compares against them to tell a new song from a moved slot. The last is only painted for a blank
// name and is not stored.
const juce::String songDrag = "SongTable", slotDrag = "SetlistTable", emptyName = "<Empty>";
} // namespace

void paintSongRowBackground (juce::Graphics& g, int row, int width, int height, bool selected)
{
    g.setColour (juce::Colour (selected ? 0xff4A3D14u : ((row & 1) != 0 ? 0xff2B2C31u : 0xff25262Au)));
    g.fillRect (0, 0, width, height);
}

//==============================================================================
SongsModel::SongsModel() = default;

void SongsModel::setSearchFilter (const juce::String& text)
{
    filter = text;
    // Matches hold song indexes in ascending order, taken from the names as they are at this call.
    // Case is ignored.
    matches.clear();
    for (int s = 0; s < songCount; ++s)
        if (text.isEmpty() || names[(size_t) s].containsIgnoreCase (text))
            matches.push_back (s);
}

void SongsModel::setNameText (int song, const juce::String& text)
{
    if (juce::isPositiveAndBelow (song, songCount))
        names[(size_t) song] = text;
}

const juce::String& SongsModel::getNameTextOfSong (int song) const
{
    // Static, so that the reference returned for an index out of range stays valid after the call.
    static const juce::String none;
    return juce::isPositiveAndBelow (song, songCount) ? names[(size_t) song] : none;
}

void SongsModel::setLook (const juce::Font& f, const juce::Font& bold, juce::Colour colour)
{
    font = f;
    fontBold = bold;
    textColour = colour;
}

int SongsModel::songForRow (int row) const
{
    if (row < 0)
        return 0;
    // Without a search the row is the song index. With matches 4 and 9, row 1 gives song 9.
    // Negative rows and rows past the last match fall back to song 0, so the result is never
    // negative.
    if (filter.isEmpty())
        return row;
    return row < (int) matches.size() ? matches[(size_t) row] : 0;
}

void SongsModel::getNumberText (int row, juce::String& out) const
{
    // The precision pads to three digits, so song index 0 is shown as "001". The number is that of
    // the song, not of the row, and stays the same during a search.
    out = juce::String::formatted ("%0.3d", songForRow (row) + 1);
}

void SongsModel::getNameText (int row, juce::String& out) const
{
    const int song = songForRow (row);
    // Only the upper end needs a test, since songForRow does not return negative values. It can be
    // reached without a search, when the row is passed through unchanged.
    if (song > songCount - 1)
    {
        out.clear();
        return;
    }
    out = names[(size_t) song].trim();
    if (out.isEmpty())
        out = emptyName;
}

// Tied to the filter text rather than to the matches: a search that finds nothing shows no rows,
// while an empty filter shows all songs.
int SongsModel::getNumRows() { return filter.isNotEmpty() ? (int) matches.size() : songCount; }

void SongsModel::paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected)
{
    paintSongRowBackground (g, row, width, height, selected);
}

void SongsModel::paintCell (juce::Graphics& g, int row, int column, int width, int height, bool)
{
    if (row >= songCount)
        return;
    juce::String text;
    if (column == numberColumn)
        getNumberText (row, text);
    else if (column == nameColumn)
        getNameText (row, text);
    else
        return;
    g.setFont (font);
    g.setColour (textColour);
    g.drawText (text, 0, 0, width, height, column == numberColumn ? juce::Justification::centred : juce::Justification::centredLeft, true);
}

void SongsModel::cellClicked (int, int, const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown() || owner == nullptr)
        return;
    auto* table = owner->getSongTable();
    const int row = table != nullptr ? table->getSelectedRow() : -1;
    if (row < 0)
        return;
    // The row component exists only while the row is on screen, and the menu needs it as its
    // anchor. The dialog is given a song index, because a search makes rows and songs differ.
    if (auto* target = table->getComponentForRowNumber (row))
        owner->showSongMenu (songForRow (row), *target);
}

void SongsModel::selectedRowsChanged (int)
{
    // Lets the dialog follow the selection however it was made, by mouse, by keyboard or by
    // selectRow.
    if (owner != nullptr)
        owner->trackSelectedSong();
}

juce::var SongsModel::getDragSourceDescription (const juce::SparseSet<int>&) { return songDrag; }

//==============================================================================
void SetListTable::SetListModel::setSlotText (int slot, const juce::String& text)
{
    if (juce::isPositiveAndBelow (slot, slotCount))
        texts[(size_t) slot] = text;
}

const juce::String& SetListTable::SetListModel::getSlotText (int slot) const
{
    static const juce::String none;
    return juce::isPositiveAndBelow (slot, slotCount) ? texts[(size_t) slot] : none;
}

void SetListTable::SetListModel::setLook (const juce::Font& f, juce::Colour colour)
{
    font = f;
    textColour = colour;
}

void SetListTable::SetListModel::paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected)
{
    paintSongRowBackground (g, row, width, height, selected);
    // No mark is painted without a drop code, nor on the row being dragged, where a drop would
    // move nothing.
    if (dropCode == 0 || row != targetRow || row == sourceRow)
        return;
    // Where the drop lands, in the accent.
    g.setColour (juce::Colour (0xffFFBC00u));
    if (dropCode == dropBefore)
        g.drawLine (0.0f, 2.0f, (float) width, 2.0f, 2.0f);
    else if (dropCode == dropAfter)
        g.drawLine (0.0f, (float) height - 2.0f, (float) width, (float) height - 2.0f, 2.0f);
    else
        g.drawRect (0, 0, width, height, 1);
}

void SetListTable::SetListModel::paintCell (juce::Graphics& g, int row, int column, int width, int height, bool)
{
    if (column == nameColumn && juce::isPositiveAndBelow (row, slotCount))
    {
        auto text = texts[(size_t) row].trim();
        g.setFont (font);
        g.setColour (textColour);
        // The text starts 3 pixels in, and the width is reduced by the same amount so that it
        // still ends at the cell's edge.
        g.drawText (text.isEmpty() ? emptyName : text, 3, 0, width - 3, height, juce::Justification::centredLeft, true);
    }
    else if (column == draggerColumn)
    {
        g.setColour (juce::Colour (0xff6A6D73u));
        // Three thin bars form the drag handle. In a cell 20 high and 16 wide they lie at heights
        // 5, 10 and 15, each 8 wide and starting at 4.
        for (auto f : { 0.25f, 0.5f, 0.75f })
            g.fillRect ((float) width * 0.25f, (float) height * f, (float) width * 0.5f, 1.0f);
    }
}

void SetListTable::SetListModel::cellClicked (int, int, const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown() || owner == nullptr)
        return;
    auto* table = owner->getSetListTable();
    const int row = table != nullptr ? table->getSelectedRow() : -1;
    // The table pointer is used only if the row is not negative, and that can only be so when the
    // table exists.
    auto* target = row >= 0 ? table->getComponentForRowNumber (row) : nullptr;
    if (target == nullptr)
        return;
    juce::PopupMenu menu;
    menu.addItem (1, "Delete");
    menu.addItem (2, "Select Song...");
    // Any result other than 1 or 2, such as a menu closed without a choice, does nothing.
    const int chosen = owner->runSlotMenu (menu, *target);
    if (chosen == 1)
        owner->removeSelectedSlotSong();
    else if (chosen == 2)
        owner->showSongPicker();
}

void SetListTable::SetListModel::cellDoubleClicked (int, int, const juce::MouseEvent& event)
{
    if (owner != nullptr && ! event.mods.isRightButtonDown())
        owner->showSongPicker();
}

void SetListTable::SetListModel::deleteKeyPressed (int)
{
    if (owner != nullptr)
        owner->removeSelectedSlotSong();
}

void SetListTable::SetListModel::returnKeyPressed (int)
{
    if (owner != nullptr)
        owner->showSongPicker();
}

juce::var SetListTable::SetListModel::getDragSourceDescription (const juce::SparseSet<int>&) { return slotDrag; }

//==============================================================================
SetListTable::SetListTable() : juce::TableListBox ({}, nullptr) {}

// Null when no model is set or it is of another type; callers test for this.
SetListTable::SetListModel* SetListTable::listModel() const { return dynamic_cast<SetListModel*> (getModel()); }

void SetListTable::setDropIndicator (int code, int source, int target)
{
    if (auto* m = listModel())
    {
        m->dropCode = code;
        m->sourceRow = source;
        m->targetRow = target;
    }
}

int SetListTable::dropCodeForFraction (int row, float y) noexcept
{
    // Splits a row into an upper, a middle and a lower part. In a row 24 high, y = 5 is about 0.21
    // and means before, y = 12 means onto, and y = 20 is about 0.83 and means after. The last slot
    // has no row after it, so its lower part counts as onto.
    if (y < 0.33f)
        return dropBefore;
    if (y > 0.66f)
        return row == slotCount - 1 ? dropOnto : dropAfter;
    return dropOnto;
}

int SetListTable::dropCodeForRow (int row) const
{
    auto* component = getComponentForRowNumber (row);
    // A row that has no component is treated as if the mouse were at its top, which gives
    // dropBefore.
    if (component == nullptr)
        return dropCodeForFraction (row, 0.0f);
    const auto mouse = component->getMouseXYRelative();
    return dropCodeForFraction (row, (float) mouse.y / (float) getRowHeight());
}

int SetListTable::dropCodeAt (int row, juce::Point<int> position) const
{
    const auto rowTop = getRowPosition (row, false).getY();
    return dropCodeForFraction (row, (float) (position.y - rowTop) / (float) getRowHeight());
}

bool SetListTable::isInterestedInDragSource (const SourceDetails& details)
{
    const auto text = details.description.toString();
    return text == songDrag || text == slotDrag;
}

void SetListTable::itemDragEnter (const SourceDetails& details)
{
    const int row = getRowContainingPosition (details.localPosition.x, details.localPosition.y);
    if (row < 0)
        return;
    const int code = dropCodeAt (row, details.localPosition);
    // A song comes from the other table, so no row here is its source, and -1 lets the mark appear
    // on any row. A moved slot is taken to be the selected row.
    if (details.description.toString() == songDrag)
        setDropIndicator (code, -1, row);
    else
        setDropIndicator (code, getSelectedRow(), row);
    repaint();
}

void SetListTable::itemDragMove (const SourceDetails& details) { itemDragEnter (details); }

void SetListTable::itemDragExit (const SourceDetails&)
{
    if (auto* m = listModel())
    {
        // The source row may stay as it is, since a code of 0 already stops the mark from being
        // painted.
        m->dropCode = 0;
        m->targetRow = -1;
    }
    repaint();
}

void SetListTable::itemDropped (const SourceDetails& details)
{
    // Read before selectRow below changes the selection, because slotMoved needs the row the drag
    // began on.
    const int source = getSelectedRow();
    const int row = getRowContainingPosition (details.localPosition.x, details.localPosition.y);
    if (row >= 0)
    {
        const int code = dropCodeAt (row, details.localPosition);
        if (listener != nullptr)
        {
            if (details.description.toString() == songDrag)
                listener->songDroppedOnSlot (code, row);
            else
                listener->slotMoved (code, source, row);
        }
        // Selects the row where the item was dropped. Because the last slot never gives dropAfter,
        // row + 1 stays within the slots.
        selectRow (code == dropAfter ? row + 1 : row);
    }
    // Takes the landing mark away, also when the drop hit no row and nothing was reported.
    itemDragExit (details);
}
