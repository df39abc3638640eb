#pragma once

#include "skin/BLOCK_IMAGES.h"

#include <functional>
#include <map>
#include <memory>

/** The pictures of the blocks: one BLOCK_IMAGES family per block type, in
    the order of the skin document, and which family draws a given block or
    effect type. It also keeps the drag cursors of the routing grid and any
    further images and drawables other parts leave here for the life of the
    program (drag images among them).

    The application creates one (a TQ5ImageDepot) and keeps it until
    shutdown. The routing grid has it filled from its skin section
    (fillImageDepotFromSkin, which then has assignEffectIds give each family
    the blocks of the unit) when the families or the drag cursors are first
    asked for, so their pictures are decoded when a block is first shown and
    not at start-up. Message thread only.
*/
class ImageDepot
{
public:
    /** The drag modes of the routing grid, each with its own cursor. */
    enum class DragCursor
    {
        move,
        swap,
        copy,
        notAllowed
    };
    static constexpr int numDragCursors = 4;

    ImageDepot();
    virtual ~ImageDepot();

    /** Keeps fill and runs it when the families or the drag cursors are
        first asked for. Ignored while the depot has families or a fill
        waiting, so the first caller's fill is the one. What fill reads must
        outlive the depot's first use. */
    void fillWhenFirstAsked (std::function<void (ImageDepot&)> fill);

    /** Appends a family; a null record is refused (false). */
    bool addGroup (std::unique_ptr<BLOCK_IMAGES> record);

    /** The first family, in list order, that draws the block; nullptr when none does. */
    BLOCK_IMAGES* findGroupById (BlockId blockId) const;

    /** The family of the first block of the effect type (by the unit's
        block-to-effect-type table); nullptr when the type has no block or its
        block has no family. */
    BLOCK_IMAGES* findGroupForEffect (EffectTypeIndex effectType) const;

    /** Gives every family the block ids of this unit. Ids are appended,
        never cleared, so it is called once after the families are read. */
    virtual void assignEffectIds() = 0;

    int getNumGroups() const;
    BLOCK_IMAGES* getGroup (int index) const;

    /** The name of a drag cursor as the skin's Cursor elements give it:
        "Move", "Swap", "Copy", "NotAllowed". */
    static const char* dragCursorName (DragCursor which) noexcept;

    /** Sets a drag cursor's picture and hotspot; the hotspot is kept inside
        the picture. A null image puts back the system cursor of that mode. */
    void setDragCursor (DragCursor which, const juce::Image& image, juce::Point<int> hotspot);

    /** The cursor of a drag mode: the skin's picture when it gave one, else the
        system's dragging cursor (the copying cursor for Copy, the normal one
        for NotAllowed). Made when first asked for, so filling the depot needs
        no display. */
    juce::MouseCursor getDragCursor (DragCursor which) const;

    juce::Image getDragCursorImage (DragCursor which) const;
    juce::Point<int> getDragCursorHotspot (DragCursor which) const;

    /** Further pictures other parts keep here under names of their own; the
        depot only holds them and releases them with itself. */
    void setImage (const juce::String& key, const juce::Image& image);
    juce::Image getImage (const juce::String& key) const;
    void setDrawable (const juce::String& key, std::unique_ptr<juce::Drawable> drawable);
    juce::Drawable* getDrawable (const juce::String& key) const;

    /** What the main content hands on from the skin at start-up, for the
        menus and pickers that show it. */

    /** The colour menu (`ColorFilterMenu`): the size of one item and the
        items in skin order, owned here. */
    void setColourMenuItemSize (int width, int height) noexcept { colourMenuItemSize = { width, height }; }
    juce::Point<int> getColourMenuItemSize() const noexcept { return colourMenuItemSize; }
    void addColourMenuItem (std::unique_ptr<juce::Component> item);
    const juce::OwnedArray<juce::Component>& getColourMenuItems() const noexcept { return colourMenuItems; }

    /** The keys under which the library menus' block and channel drawables
        (`BlockLibraryMenu`) are kept with setDrawable. */
    static constexpr const char* libraryMenuBlockKey = "menuBlock";
    static constexpr const char* libraryMenuChannelKey = "menuChannel";

    /** The cabinet pickers' resolution kinds (`CabPickerIcons`): 0 standard,
        1 Densiq, 2 Plenix. A badge with an empty letter is no badge. */
    struct CabBadge
    {
        juce::String letter;
        juce::uint32 colour = 0;
        juce::String word;
    };
    static constexpr int numCabKinds = 3;
    void setCabIconWidth (int width) noexcept { cabIconWidth = width; }
    int getCabIconWidth() const noexcept { return cabIconWidth; }
    /** Kinds outside 0..2 are ignored (set) or have none (get). */
    void setCabBadge (int kind, const CabBadge& badge);
    const CabBadge* getCabBadge (int kind) const noexcept;
    void setCabIcon (int kind, std::unique_ptr<juce::Drawable> icon);
    juce::Drawable* getCabIcon (int kind) const noexcept;

    /** The NAM gear pictures (amp, cab, pedal, and the wide one of a model of
        no known type), kept with setDrawable under these keys, and the size
        of one badge cell (-1: the list's text height) with the gap between
        cells. */
    static constexpr const char* namGearAmpKey = "namGearAmp";
    static constexpr const char* namGearCabKey = "namGearCab";
    static constexpr const char* namGearPedalKey = "namGearPedal";
    static constexpr const char* namGearModelKey = "namGearModel";
    void setNamBadgeCell (int size, int gap) noexcept
    {
        namBadgeCellSize = size;
        namBadgeCellGap = gap;
    }
    int getNamBadgeCellSize() const noexcept { return namBadgeCellSize; }
    int getNamBadgeCellGap() const noexcept { return namBadgeCellGap; }

private:
    /** Runs a waiting fill, once. */
    void fillIfWaiting() const;

    struct CursorPicture
    {
        juce::Image image;
        juce::Point<int> hotspot;
        mutable std::unique_ptr<juce::MouseCursor> cursor;
    };

    mutable std::function<void (ImageDepot&)> waitingFill;
    juce::OwnedArray<BLOCK_IMAGES> groups;
    CursorPicture dragCursors[numDragCursors];
    std::map<juce::String, juce::Image> images;
    std::map<juce::String, std::unique_ptr<juce::Drawable>> drawables;
    juce::Point<int> colourMenuItemSize;
    juce::OwnedArray<juce::Component> colourMenuItems;
    int cabIconWidth = 0;
    int namBadgeCellSize = -1, namBadgeCellGap = 2;
    CabBadge cabBadges[numCabKinds];
    std::unique_ptr<juce::Drawable> cabIcons[numCabKinds];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageDepot)
};
