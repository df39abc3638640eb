#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

/** What the two tables of the songs dialog ask of it (the dialog
    implements it). */
class SongTablesOwner
{
public:
    virtual ~SongTablesOwner() = default;

    virtual juce::TableListBox* getSongTable() = 0;
    virtual juce::TableListBox* getSetListTable() = 0;
    /** The song menu of song s at the component. */
    virtual void showSongMenu (int song, juce::Component& target) = 0;
    /** The song table's selection moved: the selected song follows it. */
    virtual void trackSelectedSong() = 0;
    virtual void removeSelectedSlotSong() = 0;
    virtual void showSongPicker() = 0;
    /** The slot menu ("Delete", "Select Song...") at the component: the chosen item id, 0 none. */
    virtual int runSlotMenu (const juce::PopupMenu& menu, juce::Component& target) = 0;
};

/** Where a dragged row lands on a slot. */
enum SetListDropCode
{
    dropOnto = 1,
    dropBefore = 2,
    dropAfter = 3
};

/** The song table's model: the 128 song names, filtered by a search text
    (case-blind "contains"), each row showing its own song number. */
class SongsModel : public juce::TableListBoxModel
{
public:
    static constexpr int songCount = 128;
    static constexpr int numberColumn = 1, nameColumn = 2;

    SongsModel();

    void setOwner (SongTablesOwner* o) noexcept { owner = o; }
    void setSearchFilter (const juce::String& text);
    const juce::String& getSearchFilter() const noexcept { return filter; }
    void setNameText (int song, const juce::String& text);
    const juce::String& getNameTextOfSong (int song) const;
    void setLook (const juce::Font& font, const juce::Font& bold, juce::Colour colour);

    /** The song shown in a row: 0 for a negative row or one past the matches. */
    int songForRow (int row) const;
    /** "%03d" of the row's song + 1. */
    void getNumberText (int row, juce::String& out) const;
    /** The trimmed name, "<Empty>" when blank; empty past song 127. */
    void getNameText (int row, juce::String& out) const;

    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics&, int row, int column, int width, int height, bool selected) override;
    void cellClicked (int row, int column, const juce::MouseEvent&) override;
    void selectedRowsChanged (int lastRowSelected) override;
    juce::var getDragSourceDescription (const juce::SparseSet<int>& rows) override;

private:
    std::array<juce::String, songCount> names;
    juce::Font font, fontBold;
    juce::Colour textColour { 0x00000000 };
    SongTablesOwner* owner = nullptr;
    juce::String filter;
    std::vector<int> matches;
};

/** The row fills both tables share. */
void paintSongRowBackground (juce::Graphics&, int row, int width, int height, bool selected);

/** The set-list table: the 32 slots of the shown set list, a drop target
    for song rows ("SongTable") and for its own slots ("SetlistTable"),
    with an indicator of where a drop would land. */
class SetListTable : public juce::TableListBox,
                     public juce::DragAndDropTarget
{
public:
    static constexpr int slotCount = 32;
    static constexpr int nameColumn = 1, draggerColumn = 2;

    /** Hears every drop (the dialog). */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void songDroppedOnSlot (int dropCode, int slotRow) = 0;
        virtual void slotMoved (int dropCode, int sourceRow, int targetRow) = 0;
    };

    class SetListModel : public juce::TableListBoxModel
    {
    public:
        void setOwner (SongTablesOwner* o) noexcept { owner = o; }
        void setSlotText (int slot, const juce::String& text);
        const juce::String& getSlotText (int slot) const;
        void setLook (const juce::Font& f, juce::Colour colour);

        int dropCode = 0, targetRow = 0, sourceRow = 0;

        int getNumRows() override { return slotCount; }
        void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
        void paintCell (juce::Graphics&, int row, int column, int width, int height, bool selected) override;
        void cellClicked (int row, int column, const juce::MouseEvent&) override;
        void cellDoubleClicked (int row, int column, const juce::MouseEvent&) override;
        void deleteKeyPressed (int lastRowSelected) override;
        void returnKeyPressed (int lastRowSelected) override;
        juce::var getDragSourceDescription (const juce::SparseSet<int>& rows) override;

    private:
        std::array<juce::String, slotCount> texts;
        juce::Font font;
        juce::Colour textColour { 0x00000000 };
        SongTablesOwner* owner = nullptr;
    };

    SetListTable();

    void setListener (Listener* l) noexcept { listener = l; }
    void setDropIndicator (int code, int source, int target);
    /** Thirds of the row under the mouse: 2 before, 1 onto, 3 after (onto on the last row). */
    int dropCodeForRow (int row) const;
    /** As dropCodeForRow, for a position relative to the row's top as a fraction of its height. */
    static int dropCodeForFraction (int row, float fraction) noexcept;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

private:
    SetListModel* listModel() const;
    int dropCodeAt (int row, juce::Point<int> tablePosition) const;

    Listener* listener = nullptr;
};
