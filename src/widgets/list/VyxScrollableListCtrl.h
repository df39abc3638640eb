#pragma once

#include "widgets/VYXResizableComponent.h"
#include "widgets/list/ScrollableListCell.h"

#include <functional>

/** The program's grid list: the owner's items as a grid of cells in a
    scrolling viewport, filled column by column (down the first column, then
    down the second, and so on).

    The owner creates it at a fixed size, configures its look, and hands it
    SLC_ITEM records with setItems in the order they are to be shown (the list
    never sorts or filters). The list builds one ScrollableListCell per grid
    position (index = row + rows x column; positions after the last item stay
    empty), sizes the cells from the widest texts, and lays the grid out in
    one of three modes: 0 fills down as many rows as the view holds, 1 has a
    fixed number of columns, 2 a fixed number of rows. Columns may each get
    their own width, and a single fixed column may be stretched to the view.

    Owners reach the cells by index (getCell, getNumCells). The cells draw
    themselves and read the list-wide look (hover overlay, accent bar, focus
    tracking, fill inset) from here; the list paints its background, the empty
    message (with keywords in their own colour), and over the cells the column
    dividers and the outlines of every other group of cells.

    The cells turn clicks, keys, drops and renames into cell events; the
    list listens to every cell, keeps the selection, and reports what
    happened to its owner as a list event (Event), read with getLastEvent
    from the owner's change callback. An owner may rebuild the list from any
    of these callbacks, the synchronous rename report included.

    Texts are measured once per build, not per paint, and a change repaints
    only the cells it touches. Owned by its window; message thread only.
*/
class VyxScrollableListCtrl : public juce::Component,
                              public juce::ChangeListener,
                              public juce::ChangeBroadcaster,
                              public juce::DragAndDropContainer,
                              public juce::FileDragAndDropTarget,
                              public VYXResizableComponent
{
public:
    /** The codes the list reports to its owner (getLastEvent after the
        change message). Every code but renamedEvent arrives through the
        message queue, so codes sent in one turn reach the owner once, with
        the last; renamedEvent reaches every listener at once. */
    enum Event
    {
        clickEvent = 1,
        activateEvent = 2,
        rowsDroppedKind2Event = 3,
        rowsDroppedEvent = 4,
        rowsDroppedKind3Event = 5,
        filesDroppedOnCellEvent = 6,
        filesDroppedOnListEvent = 7,
        reClickEvent = 8,
        renamedEvent = 9,
        contextMenuEvent = 10,
        selectionChangedEvent = 11,
        actionEvent = 12
    };

    /** Scrolls the view while a drag hovers near the list's edges; every
        30 ms, reading the program clock. */
    class AutoScrollTimer : public juce::Timer
    {
    public:
        explicit AutoScrollTimer (VyxScrollableListCtrl& l) : list (l) {}
        void timerCallback() override;

    private:
        VyxScrollableListCtrl& list;
    };

    /** The viewport's viewed component and the parent of every cell; it
        calls the overlay callback over its children. */
    class ScrollableListArea : public juce::Component
    {
    public:
        ScrollableListArea();
        std::function<void (juce::Graphics&)> overlay;
        void paintOverChildren (juce::Graphics&) override;
        std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    };

    /** Runs the individual column layout after the texts of a cell changed. */
    class ColumnLayoutUpdater : public juce::AsyncUpdater
    {
    public:
        explicit ColumnLayoutUpdater (VyxScrollableListCtrl& l) : list (l) {}
        void handleAsyncUpdate() override;

    private:
        VyxScrollableListCtrl& list;
    };

    /** The message painted while the list has no cells. */
    struct EmptyMessage
    {
        juce::String text;
        juce::Font font;
        juce::Colour colour;
        juce::Justification justification { juce::Justification::centred };
        juce::Rectangle<int> area;
    };

    /** The sub-text font with its two colours. */
    struct SubTextFont
    {
        juce::Font font;
        juce::Colour colour, colour2;
    };

    VyxScrollableListCtrl (int x, int y, int width, int height);
    ~VyxScrollableListCtrl() override;

    //==============================================================================
    /** Replaces every cell by a new grid built from the items (the owner keeps
        them; the cells copy). Selection, current cell and scroll position are
        lost; the view goes back to the top-left. */
    void setItems (const juce::Array<const SLC_ITEM*>& items);
    void setItems (const juce::OwnedArray<SLC_ITEM>& items);
    void deleteAllCells();

    int getNumCells() const noexcept { return cells.size(); }
    ScrollableListCell* getCell (int index) const noexcept { return cells[index]; }
    int getNumFilledCells() const;
    int indexOfCell (const ScrollableListCell* cell) const;
    /** row + rows x column when both lie in the grid, else -1. */
    int getCellIndex (int row, int column) const noexcept;
    /** Rows of the base cell height in the design height; 0 without a base height. */
    int getNumFittingRows() const noexcept;
    /** The size given at construction. */
    juce::Point<int> getDesignSize() const noexcept { return { designWidth, designHeight }; }

    //==============================================================================
    /** The minimum cell size, from the next build. */
    void setCellSize (int width, int height);
    void setLeftMargin (int margin) { leftMargin = margin; }
    /** 0 fill down, 1 fixed columns, 2 fixed rows; a count below 1 becomes 1. */
    void setLayoutMode (int mode, int count);
    void setStretchSingleColumn (bool stretch);
    void setAutoColumnWidths (bool individual);
    void setSubColumnWidths (const juce::Array<int>& minimumWidths);
    /** Recomputes the grid and moves every cell to its row and column. */
    void layoutCells();
    void scrollCellIntoView (const ScrollableListCell* cell);
    void setViewPosition (juce::Point<int> position);
    juce::Point<int> getViewPosition() const;
    /** Scroll bars 18 px thick. */
    void setScrollBarThickness();

    int getLayoutMode() const noexcept { return layoutMode; }
    int getLayoutCount() const noexcept { return layoutCount; }
    int getRows() const noexcept { return rows; }
    int getColumns() const noexcept { return columns; }
    int getCellWidth() const noexcept { return cellWidth; }
    int getCellHeight() const noexcept { return cellHeight; }
    bool isStretchedSingleColumn() const noexcept;
    bool usesColumnWidths() const noexcept;
    int getAvailableViewWidth() const;
    juce::Viewport& getViewport() noexcept { return viewport; }
    ScrollableListArea& getArea() noexcept { return area; }

    //==============================================================================
    // Selection, keys and events.
    /** Stores the code as the last event; code 9 reaches every listener at
        once, any other code through the message queue. */
    void notifyListeners (int code);
    int getLastEvent() const;
    /** Index -1: every cell. With exclusive, every other cell is deselected. */
    void setCellSelected (int index, bool selected, bool exclusive, bool notify);
    void selectAll();
    void invertSelection();
    void getSelectedCells (juce::Array<ScrollableListCell*>& out) const;
    int getNumSelectedCells() const;
    ScrollableListCell* getFirstSelectedCell() const;
    ScrollableListCell* getFirstSelectedFilledCell() const;
    bool isSelectionContiguous() const;
    int getCurrentCellIndex() const;
    void clearCurrentCell();
    /** Selects and makes current the first filled cell with the id; false
        (and nothing selected) when there is none. No event. */
    bool selectItemById (int id, bool scroll);
    void focusCell (ScrollableListCell* cell);
    void setMultipleSelection (bool multiple) { multipleSelection = multiple; }
    bool isMultipleSelection() const noexcept { return multipleSelection; }
    /** 0 leaves Return to the cells. */
    void setReturnKeyEvent (int code) { returnKeyEvent = code; }
    void setReportKeyboardMoves (bool report);
    void sendClickEvent (bool actionClick);
    virtual ScrollableListCell* moveCurrentVertically (bool down);
    virtual ScrollableListCell* moveCurrentHorizontally (bool right);
    virtual void cellMouseDown (ScrollableListCell* cell, bool actionClick);
    virtual void cellMouseUp (ScrollableListCell* cell, bool actionClick);
    virtual void cellRightMouseDown (ScrollableListCell* cell);
    virtual void cellRightMouseUp (ScrollableListCell* cell);
    virtual void cellActivated (ScrollableListCell* cell, int code);
    virtual void cellMouseEnter (ScrollableListCell*) {}
    virtual void cellMouseExit (ScrollableListCell*) {}
    bool keyPressed (const juce::KeyPress&) override;

    //==============================================================================
    // Drag and drop, auto-scroll and renaming.
    /** Rows may be dragged out with the description, and rows and files
        dropped in. */
    void enableDragOut (const juce::String& description);
    bool isDragEnabled() const noexcept { return dragEnabled; }
    const juce::String& getDragDescription() const noexcept { return dragDescription; }
    /** Appends a foreign drag description the cells accept; false when it was there. */
    bool addAcceptedDragDescription (const juce::String& description);
    void getAcceptedDragDescriptions (juce::StringArray& out) const;
    void setAutoScroll (bool on) { autoScroll = on; }
    /** Cursors for drop kinds 0 and 1, for kind 3, for kind 2, and a spare; copies. */
    void setDropCursorImages (const juce::Drawable* kind1, const juce::Drawable* kind3, const juce::Drawable* kind2,
                              const juce::Drawable* spare);
    const juce::Drawable* getDropCursorImage (int dropKind) const;
    /** Starts a drag of the selected rows; returns whether dragging is enabled. */
    virtual bool startDragging();
    virtual void highlightDropRange (ScrollableListCell* cell, int count, bool on);
    void setDropHighlight (int index, bool on);
    virtual void cellDragMove (ScrollableListCell* cell, juce::Point<int> positionInCell, bool fast);
    virtual void itemDropped (ScrollableListCell* cell, juce::Component* source, int dropKind, int dropPosition);
    virtual void cellFilesDropped (ScrollableListCell* cell);
    /** The rows of a drop from this list onto one of its cells. */
    bool getDraggedRows (juce::Array<int>& rows, int& targetIndex) const;
    bool isDropFromSelf() const noexcept { return dropFromSelf; }
    juce::Component* getDropSourceComponent() const;
    int getDropTargetIndex() const noexcept { return dropTargetIndex; }
    int getDropPosition() const noexcept { return dropPosition; }
    /** The files last dropped between the cells, sorted. The paths are
        handed on as the desktop gave them: the owner checks that each
        exists and has a type and size it can take before using it. */
    juce::StringArray getDroppedFiles() const;
    void stopAutoScroll();
    juce::Point<int> computeAutoScrollStep() const;
    AutoScrollTimer& getAutoScrollTimer() noexcept { return autoScrollTimer; }
    virtual void cellRenamed (ScrollableListCell* cell);
    void addReservedName (const juce::String& name);
    void clearReservedNames();
    void setRebuildOnTextChange() { rebuildOnTextChange = true; }
    /** Rebuilds the cells from their own items, keeping the view and the
        first selected cell. */
    virtual void refreshKeepingSelection();

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray&, int, int) override {}
    void fileDragMove (const juce::StringArray&, int, int) override {}
    void fileDragExit (const juce::StringArray&) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    /** The list lays its columns out again soon and then shows the cell. */
    void requestColumnLayout (const ScrollableListCell* cell);
    void layoutColumnsIndividually();

    //==============================================================================
    /** A font of nullptr keeps the default font. */
    void setTextFont (const juce::Font* font, float height, juce::Colour colour);
    void setCellFonts (const juce::Font* plain, const juce::Font* emphasis, const juce::Font* alternate,
                       const juce::Font* alternateEmphasis, float height, juce::Colour colour, juce::Colour selectedColour);
    void setSecondaryTextFont (const juce::Font& font, float height, juce::Colour colour);
    void setSelectedTextColour (juce::Colour colour);
    void setCellColours (juce::Colour colour1, juce::Colour colour2, juce::Colour colour3);
    void setBadgeStyle (const juce::Font* font, float height, int areaWidth);
    void setSelectionAccent (juce::Colour colour, int width);
    void setHoverOverlay (bool overlay);
    void setUnfocusedSelectionColour (juce::Colour colour);
    void trackKeyboardFocus();
    void setCellFillGeometry (int inset, float radius, int rightPadding);
    void setBoldCurrentItem (bool bold);
    void setUnderlineCurrentItem (bool underline) { underlineCurrentItem = underline; }
    void setRenameNameOnly (bool nameOnly) { renameNameOnly = nameOnly; }
    void setRenameEditorColour (int colourId, juce::Colour colour);
    void setColumnDivider (juce::Colour colour, int width);
    void setGroupOutline (int groupSize, juce::Colour colour, float radius);
    void setDefaultCellIcon (const juce::Image& image);
    void setDefaultCellIconDrawable (const juce::Drawable* drawable);
    void setEmptyMessage (const juce::String& text, const juce::Font& font, juce::Colour colour,
                          juce::Justification justification, juce::Rectangle<int> area);
    void setEmptyMessageKeywords (const juce::StringArray& keywords, juce::Colour colour);
    void setFillBackground (bool fill, juce::Colour colour);
    SubTextFont getSubTextFont() const;

    //==============================================================================
    // What the cells read while they paint.
    bool getHoverOverlay() const noexcept { return hoverOverlay; }
    /** The unfocused colour while focus is tracked, set and outside the list; else the given one. */
    juce::Colour getSelectionColour (juce::Colour colour) const noexcept;
    bool isFocusShown() const noexcept { return focusTracking ? focusInside : true; }
    juce::Colour getSelectionAccentColour() const noexcept { return selectionAccentColour; }
    int getSelectionAccentWidth() const noexcept { return selectionAccentWidth; }
    int getCellFillInset() const noexcept { return cellFillInset; }
    float getCellFillRadius() const noexcept { return cellFillRadius; }
    bool getBoldCurrentItem() const noexcept { return boldCurrentItem; }
    bool isBadgeEnabled() const noexcept { return badgeEnabled; }
    const juce::Font& getBadgeFont() const noexcept { return badgeFont; }
    float getBadgeHeight() const noexcept { return badgeHeight; }

    //==============================================================================
    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;
    void focusOfChildComponentChanged (FocusChangeType) override;
    void resized() override;
    void moved() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void applyScaleFactor (bool apply) override;

protected:
    void buildCells (const juce::Array<const SLC_ITEM*>& items);
    void computeGrid (int width, int height, int count);
    /** The cell's parts left to right; a width of -1 is the cell width. */
    void layoutCellParts (ScrollableListCell& cell, int textWidth, const std::vector<int>& subColumnWidths, int width);
    void updateUniformCellWidth();
    void updateStretchedWidth();
    void updateFocusState();
    /** The cell's index when it is one of this list's cells, else -1. */
    int indexInGrid (const ScrollableListCell* cell) const;
    void handleCellEvent (ScrollableListCell& cell);
    void paintEmptyMessageWithKeywords (juce::Graphics&);
    void paintOverCells (juce::Graphics&);
    void paintColumnDividers (juce::Graphics&);
    void paintGroupOutlines (juce::Graphics&);

private:
    /** The arrow keys' landing: the cell at (row, column clamped to the
        columns) becomes the selected one when it is filled; start when the
        place lies outside the grid. */
    ScrollableListCell* moveCurrentTo (int row, int column, ScrollableListCell* start);
    /** The widest text, sub-text and sub-items of a run of cells, with the
        sub-column gap and minimum widths applied to the sub-items. */
    struct Widths
    {
        int text = 0, subText = 0;
        std::vector<int> subColumns;
        int sum() const;
    };
    Widths combine (const std::vector<const ScrollableListCell::Measure*>& measures) const;
    Widths measureCells (int first, int end);
    int widthFor (const Widths& widths) const;
    void resizeAllCells (int width);
    void repaintCells (bool selectedOnly);

    juce::OwnedArray<ScrollableListCell> cells;
    /** Cells replaced while one of them was calling the list: deleted once
        that call has returned. */
    juce::OwnedArray<ScrollableListCell> retiredCells;
    int cellCallbackDepth = 0;

    /** Runs a deferred job on the message thread after the current call. */
    class Deferred : public juce::AsyncUpdater
    {
    public:
        explicit Deferred (std::function<void()> j) : job (std::move (j)) {}
        ~Deferred() override { cancelPendingUpdate(); }
        void handleAsyncUpdate() override { job(); }

    private:
        std::function<void()> job;
    };
    Deferred retiredCellReaper { [this] { retiredCells.clear (true); } };
    Deferred deferredRefresh { [this] { refreshKeepingSelection(); } };

    int anchorIndex = 0;
    bool selectionChangedOnMouseDown = false;
    bool multipleSelection = false;
    bool reportClickOnMouseDown = true;
    bool actionClicks = false;
    bool spaceAction = true;
    int returnKeyEvent = 2;
    bool reportKeyboardMoves = false;
    int keyboardMoveEvent = 1;
    int lastRequestedId = 0;
    int lastEvent = 0;
    juce::SpinLock listLock;

    bool dragEnabled = false;
    bool selfContainedDrag = false;
    juce::String dragDescription;
    juce::StringArray acceptedDragDescriptions;
    bool autoScroll = false;
    bool dropFromSelf = true;
    juce::Array<int> draggedRows;
    juce::Component::SafePointer<juce::Component> dropSource;
    int dropTargetIndex = -1;
    int dropPosition = 0;
    juce::StringArray droppedFiles;
    std::array<std::unique_ptr<juce::Drawable>, 4> dropCursorImages;
    juce::Point<int> burstStartPos, lastMovePos;
    juce::uint32 burstStartTime = 0, lastMoveTime = 0;
    bool armed = false;
    bool fast = false;
    AutoScrollTimer autoScrollTimer { *this };
    bool rebuildOnTextChange = false;
    int baseCellWidth = 0, baseCellHeight = 0;
    int cellWidth = 0, cellHeight = 0;
    int leftMargin = 0;
    int layoutMode = 0;
    int layoutCount = 0;
    int rows = 0, columns = 0;
    juce::Font textFont;
    float textHeight = 12.0f;
    juce::Colour textColour { 0xff000000 }, selectedTextColour { 0xff000000 };
    std::array<juce::Font, 4> cellFonts;
    float cellFontHeight = 12.0f;
    juce::Colour subTextColour { 0xff000000 }, subTextColour3 { 0xff000000 }, selectedSubTextColour { 0xff000000 };
    bool useSecondaryFont = false;
    juce::Font secondaryFont;
    float secondaryHeight = 12.0f;
    juce::Colour secondaryColour, secondaryColour2;
    int subColumnGap = 8;
    juce::Array<int> subColumnMinWidths;
    bool focusTracking = false;
    bool focusInside = false;
    juce::Colour unfocusedSelectionColour;
    bool hoverOverlay = false;
    juce::Colour selectionAccentColour;
    int selectionAccentWidth = 0;
    int groupSize = 0;
    juce::Colour groupOutlineColour;
    float groupOutlineRadius = 4.0f;
    juce::Colour columnDividerColour;
    int columnDividerWidth = 1;
    bool badgeEnabled = false;
    juce::Font badgeFont;
    float badgeHeight = 12.0f;
    int badgeAreaWidth = 0;
    int activeBadgeWidth = 0;
    int cellFillInset = 0;
    float cellFillRadius = 0.0f;
    int cellRightPadding = 0;
    bool boldCurrentItem = true;
    bool stretchSingleColumn = false;
    bool individualColumnWidths = false;
    ColumnLayoutUpdater columnLayoutUpdater { *this };
    int pendingScrollIndex = -1;
    bool renameNameOnly = false;
    std::vector<std::pair<int, juce::Colour>> renameEditorColours;
    juce::Colour cellColour1 { 0xffadd8e6 }, cellColour2 { 0xff00008b }, cellColour3 { 0xffee82ee };
    juce::Colour renameOutlineColour;
    bool fillBackground = false;
    juce::Colour backgroundColour { 0xffffffff };
    bool underlineCurrentItem = true;
    std::shared_ptr<const juce::Drawable> defaultCellIcon;
    EmptyMessage emptyMessage;
    juce::StringArray emptyMessageKeywords;
    juce::Colour keywordColour;
    int designWidth = 0, designHeight = 0;
    juce::Viewport viewport;
    ScrollableListArea area;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VyxScrollableListCtrl)
};
