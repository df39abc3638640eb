#pragma once

#include "widgets/VYXResizableComponent.h"
#include "widgets/list/AutoVisibleLabel.h"
#include "widgets/list/ListFonts.h"
#include "widgets/list/SLC_ITEM.h"

#include <array>

class VyxScrollableListCtrl;

/** One grid position of the scrollable list control, drawing the item it
    holds: the text and sub-text columns, the badge, the icon and the further
    columns of sub-items, in the colours of its state (selected, current,
    hovered, drop-highlighted) and of its list's look (hover overlay, accent
    bar, focus tracking, fill inset and radius).

    The list creates, positions and deletes its cells and gives each its
    fonts, colours, part rectangles and a copy of its item; a cell past the
    last item stays empty. The cell reports to its list through its change
    broadcaster: it stores a cell event (code and flag, under the cell lock)
    and sends a change message, for instance texts-changed (8) when new texts
    no longer fit its columns.

    Cheap to build: fonts arrive already at their heights and are shared,
    the item's texts are measured once (by the list, or here when they
    change) and the rename editor is made only when a rename first needs it.
    Message thread only; the cell lock guards only the event.
*/
class ScrollableListCell : public juce::Component,
                           public VYXResizableComponent,
                           public juce::SettableTooltipClient,
                           public juce::ChangeBroadcaster,
                           public juce::DragAndDropTarget,
                           public juce::FileDragAndDropTarget,
                           private juce::Label::Listener
{
public:
    /** The cell events: what the list reads with getCellEvent after the
        cell's change message. The flag tells an action click (a click on
        the icon area while the item has an icon). */
    static constexpr int leftDownEvent = 1;
    static constexpr int leftUpEvent = 2;
    /** A double-click, or Return (flag false). */
    static constexpr int activateEvent = 3;
    static constexpr int filesDroppedEvent = 4;
    /** An in-place rename was accepted; the new name is the sub-text. */
    static constexpr int renamedEvent = 5;
    static constexpr int rightDownEvent = 6;
    static constexpr int rightUpEvent = 7;
    /** The texts or a sub-item no longer fit the cell's columns. */
    static constexpr int textsChangedEvent = 8;

    /** The widths a cell's item needs: text and sub-text (followed by "W",
        which an empty sub-text also reserves) in their fonts, and every
        sub-item; each rounded up to a whole pixel. */
    struct Measure
    {
        int text = 0, subText = 0;
        std::vector<int> subItems;
    };

    /** Measures the item in the list's fonts: the text font, the plain
        sub-text font and the sub-item font at the cell height. */
    static Measure measureItem (const SLC_ITEM& item, const listfonts::TextMeasurer& textFont,
                                const listfonts::TextMeasurer& subTextFont, const juce::Font& subItemFont, int cellHeight);

    ScrollableListCell (int row, int column);
    ~ScrollableListCell() override;

    //==============================================================================
    /** Resets the item to a default one and copies the given one; no repaint. */
    void setItem (const SLC_ITEM* item);
    void getItem (SLC_ITEM* out) const;
    const SLC_ITEM& getItemRef() const noexcept { return item; }
    int getItemId() const noexcept { return item.id; }

    /** Stores the texts and measures them. Without individual column widths
        a text that no longer fits sends event 8; with them the list lays out
        its columns again. Repaints. */
    void setTexts (const juce::String& text, const juce::String& subText);
    void getTexts (juce::String& text, juce::String& subText) const;
    bool isFilled() const noexcept { return item.isFilled(); }

    /** Sets sub-item k, growing the list with default sub-items. */
    void setSubItem (int index, const SlcSubItem& subItem);
    const SlcSubItem* getFirstSubItem() const noexcept;

    void setBadge (const ListCellSubText& badge);
    /** The icon (shared: icons are immutable), its area width and size; a
        negative width takes the drawable's own. No repaint. */
    void setImage (std::shared_ptr<const juce::Drawable> drawable, int gap, int width);
    void setImage (const juce::Drawable* drawable, int gap, int width);
    void setShowIcon (bool show);
    void setEmphasised (bool emphasised);
    void clearAltFont();
    void setTextBackground (bool on, juce::Colour colour);
    void getTextBackground (bool& on, juce::Colour& colour) const;
    void setTextColourOverride (bool on, juce::Colour colour);
    bool isDragDropEnabled() const noexcept { return item.dragDropEnabled; }
    bool isRenamable() const noexcept { return item.renamable; }
    void setRenameRestrictions (int maximumLength, const juce::String& allowedCharacters);

    /** The widths the item needs in the cell's fonts (measured once). */
    const Measure& getMeasure();
    /** The list hands in what it measured while building. */
    void adoptMeasure (Measure measure);

    //==============================================================================
    void setRowColumn (int row, int column);
    void getRowColumn (int& row, int& column) const;
    int getRow() const noexcept { return row; }
    int getColumn() const noexcept { return column; }
    void setSelected (bool selected);
    bool isSelected() const noexcept { return selected; }
    void setCurrent (bool current);
    bool isCurrent() const noexcept { return current; }
    void setUnderlineCurrent (bool underline);
    void setHovered (bool hovered);
    bool isHovered() const noexcept { return hovered; }
    void setDropHighlight (bool highlight);
    bool isDropHighlighted() const noexcept { return dropHighlight; }
    void setRenameNameOnly (bool nameOnly);

    /** The left-margin (action) area, the text and sub-text columns and one
        rectangle per sub-column; lays out and repaints. */
    void setPartRects (juce::Rectangle<int> actionArea, juce::Rectangle<int> textRect, juce::Rectangle<int> subTextRect,
                       std::vector<juce::Rectangle<int>> subColumnRects);
    void setBadgeRect (juce::Rectangle<int> rect);
    juce::Rectangle<int> getActionArea() const noexcept { return actionArea; }
    juce::Rectangle<int> getTextRect() const noexcept { return textRect; }
    juce::Rectangle<int> getSubTextRect() const noexcept { return subTextRect; }
    const std::vector<juce::Rectangle<int>>& getSubColumnRects() const noexcept { return subColumnRects; }
    juce::Rectangle<int> getBadgeRect() const noexcept { return badgeRect; }

    //==============================================================================
    /** Fonts may be nullptr for the default font; a selected (or hover)
        colour of 0 takes the plain colour. */
    void setTextFont (const juce::Font* font, float height, juce::Colour colour, juce::Colour selectedColour);
    void setCellFonts (const juce::Font* plain, const juce::Font* emphasis, const juce::Font* alternate,
                       const juce::Font* alternateEmphasis, float height, juce::Colour colour,
                       juce::Colour selectedColour, juce::Colour hoverColour);
    void setSubItemFont (const juce::Font* font, float height, juce::Colour colour, juce::Colour selectedColour);
    /** Hover and drop highlight, selection, selected under the mouse. */
    void setCellColours (juce::Colour colour1, juce::Colour colour2, juce::Colour colour3);
    void setTextColour (juce::Colour);
    void setSelectedTextColour (juce::Colour);
    void setSelectedSubTextColour (juce::Colour);
    void setHoverSubTextColour (juce::Colour);
    /** Also the selected sub-text colour while that is 0. */
    void setSubTextColour (juce::Colour);
    void setRenameOutlineColour (juce::Colour);
    /** A colour of the rename editor (a juce::Label or juce::TextEditor colour id). */
    void setRenameEditorColour (int colourId, juce::Colour colour);

    const juce::Font& getTextFont() const { return textFont; }
    const juce::Font& getCellFont (int index) const { return cellFonts[(size_t) juce::jlimit (0, 3, index)]; }
    const juce::Font& getSubItemFont() const { return subItemFont; }
    juce::Colour getSubTextColour() const noexcept { return subTextColour; }
    juce::Colour getSelectedSubTextColour() const noexcept { return selectedSubTextColour; }

    //==============================================================================
    void clearReservedNames();
    void addReservedName (const juce::String& name);
    /** The files last dropped on the cell, sorted case-sensitively. The
        paths are as the desktop gave them: the owner checks that each exists
        and has a type and size it can take before it uses one. */
    juce::StringArray getDroppedFiles() const;

    /** Stores the event under the cell lock and sends a change message
        (asynchronous; nothing without a listener). */
    void sendCellEvent (int code, bool flag);
    int getCellEvent (bool* flag = nullptr) const;

    /** The in-place rename editor, made on first use. */
    AutoVisibleLabel& getRenameEditor();
    bool isRenameEditorOpen() const noexcept;

    /** The list this cell lies in, or nullptr. */
    VyxScrollableListCtrl* findParentScrollableListCtrl() const;

    //==============================================================================
    /** Opens the rename editor on the sub-text when the item is renamable
        and the editor is not open yet. A name the editor hands back that is
        one of the reserved names (in any letter case) is refused with a
        warning and the editor opens again with it; an accepted name becomes
        the sub-text and sends event 5. */
    bool startRename();

    /** The drop kind (0 to 3) a drag over this cell would make with the
        current shift and ctrl keys. */
    int getDropKind() const;
    /** The drop kind the item's permissions give for these keys. */
    static int dropKindFor (const SLC_ITEM& item, bool shift, bool ctrl) noexcept;
    /** 0 onto, 1 above, 2 below: where a drop would land now. */
    int getDropPosition() const noexcept { return dropPosition; }
    void updateDropPosition (juce::Point<int> positionInCell);
    bool isInActionArea (juce::Point<int> position) const;
    bool isDragging() const noexcept { return dragging; }
    /** Whether files may be dropped on the cell (they may by default). */
    void setAcceptsFiles (bool accepts) noexcept { acceptsFiles = accepts; }

    /** Selects this cell alone (with notification) and treats it as Return. */
    void performPressAction();

    //==============================================================================
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragMove (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    /** What a screen reader says for the cell: texts, badge, sub-items. */
    juce::String getAccessibleTitle() const;

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void applyScaleFactor (bool apply) override;

protected:
    void paintBadge (juce::Graphics&, VyxScrollableListCtrl* list);
    void paintSubItems (juce::Graphics&, bool selectedWithFocus);

private:
    template <typename Value>
    void changeAndRepaint (Value& member, Value value)
    {
        if (member != value)
        {
            member = value;
            repaint();
        }
    }

    void layoutRenameEditor();
    void labelTextChanged (juce::Label*) override;
    void updateFocusHover();
    void stopListAutoScroll();
    void invalidateMeasure() noexcept { measureValid = false; }
    void checkFit (const VyxScrollableListCtrl* list, int neededWidth, bool columnTooNarrow);

    int row, column;
    SLC_ITEM item;
    bool renameNameOnly = false;
    juce::Rectangle<int> actionArea, textRect, subTextRect;
    std::vector<juce::Rectangle<int>> subColumnRects;
    juce::Rectangle<int> badgeRect;
    bool current = false;
    bool underlineCurrent = true;
    bool hovered = false;
    juce::Colour cellColour1 { 0xffadd8e6 };
    bool selected = false;
    juce::Colour cellColour2 { 0xff00008b };
    juce::Colour cellColour3 { 0xffee82ee };
    int eventCode = 0;
    bool eventFlag = false;
    juce::SpinLock cellLock;
    listfonts::LazyFont textFont;
    float textFontHeight = 12.0f;
    juce::Colour textColour { 0xff000000 }, selectedTextColour { 0xff000000 };
    std::array<listfonts::LazyFont, 4> cellFonts;
    float cellFontHeight = 12.0f;
    juce::Colour subTextColour { 0xff000000 }, selectedSubTextColour { 0xff000000 }, hoverSubTextColour;
    listfonts::LazyFont subItemFont;
    float subItemFontHeight = 12.0f;
    juce::Colour subItemColour { 0xff000000 }, selectedSubItemColour { 0xff000000 };
    bool dropHighlight = false;
    /** 0 onto, 1 above, 2 below: where a drop would land. */
    int dropPosition = 0;
    juce::StringArray reservedNames;
    juce::StringArray droppedFiles;
    bool dragging = false;
    bool acceptsFiles = true;
    int lastDropKind = 0;

    // The rename editor and what it is to be given when it is made.
    std::unique_ptr<AutoVisibleLabel> renameEditor;
    juce::Colour renameOutlineColour;
    bool hasRenameOutlineColour = false;
    std::vector<std::pair<int, juce::Colour>> renameEditorColours;
    int renameMaxLength = 0;
    juce::String renameAllowedChars;

    Measure measure;
    bool measureValid = false;
    int measuredHeight = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollableListCell)
};
