#pragma once

#include "device/state/manager/DeviceStatus.h"
#include "grid/view/BlockComponent.h"
#include "grid/view/BlockTileServices.h"
#include "skin/CommandTableMenu.h"

/** The badge of a grid tile whose block is linked to a global block: the
    global block's number in a ringed disc. It ignores the mouse. */
class GlobalBlockLabel final : public juce::Label
{
public:
    GlobalBlockLabel();

    juce::Colour innerColour, ringColour;

    void paint (juce::Graphics& g) override;
};

/** What a tile needs to make its badge; the grid fills it from its cell size. */
struct GlobalBlockLabelSettings
{
    juce::Rectangle<int> bounds;
    juce::Font font;
    juce::Colour textColour, innerColour, ringColour;

    /** The grid's badge of a tile of this size: the top half inside a 3 px
        margin, black on aqua with a black ring. */
    static GlobalBlockLabelSettings forTile (int width, int height, const juce::Font& blockFont);
};

/** The tile of this unit's grid and Quick Build panel: paints the block's
    picture in its engaged or bypassed look, its highlights, the optional
    block information and the global-block badge; turns drops of other tiles
    into "Swap Blocks" and "Move Block" operations (a Quick Build tile into
    command 2000), a dropped block file into a library insert, and a right
    click into the block menu. It never changes what it shows by itself: the
    grid sets its block state when the unit reports it. Message thread only. */
class QvBlockComponent final : public BlockComponent,
                               public juce::FileDragAndDropTarget
{
public:
    /** What the grid (or the Quick Build panel) does for its tiles. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** The block id of the tile a drag is over; 0 when none. */
        virtual BlockId getGrabbedBlockId() = 0;
        virtual void setGrabbedBlockId (BlockId id) = 0;
        /** Whether that cell's input (or output) jack is a target of the cable gesture in progress. */
        virtual bool isJackSelected (int row, int column, bool input) = 0;
        /** Select the cell of the block now, or after the grid next refreshes when deferred. */
        virtual void selectBlockId (BlockId id, bool deferred) = 0;
        virtual void selectCell (int row, int column, bool deferred) = 0;
    };

    /** The drag descriptions of grid tiles and Quick Build tiles. */
    static constexpr const char* gridBlockDrag = "Grid Block";
    static constexpr const char* quickBlockDrag = "Quick Block";
    /** The title of the box that says why a dropped file was not taken. */
    static constexpr const char* fileDropFailureTitle = "Block Libary Insert";
    static constexpr const char* linkedTooltip = "Linked to Global Block";

    /** The block menu's rows: ids of the application's command table. */
    static const CommandTableEntry contextMenuTable[];

    QvBlockComponent (int row, int column, juce::Rectangle<int> bounds, ImageDepot* imageDepot,
                      BlockTileServices services = {});
    ~QvBlockComponent() override;

    bool addAcceptedDragDescription (const juce::String& text);
    void setFileDropEnabled (bool enabled) noexcept { fileDropEnabled = enabled; }
    bool isFileDropEnabled() const noexcept { return fileDropEnabled; }
    void setListener (Listener* l) noexcept { listener = l; }
    void clearListener() noexcept { listener = nullptr; }

    void setBlockId (BlockId id) override;
    void setBlockState (const BlockState& state);
    const BlockState& getBlockState() const noexcept { return blockState; }
    void clearTile();

    /** 0 the pictures, 1 the instance number over them, 2 the full block information. */
    void setBlockInfoMode (int mode);
    int getBlockInfoMode() const noexcept { return blockInfoMode; }

    void createGlobalBlockLabel (const GlobalBlockLabelSettings& settings);
    GlobalBlockLabel* getGlobalBlockLabel() const noexcept { return globalLabel.get(); }

    /** Whether this cell's input and output jacks are cable targets; both
        false without a listener. */
    std::pair<bool, bool> getJackSelection() const;

    /** Shows the Move cursor over an empty cell or while Ctrl is held, else
        the Swap cursor. */
    void updateMouseCursor() override;
    /** 0 none, 1 the Move cursor, 3 the Swap cursor. */
    int getCursorState() const noexcept { return cursorState; }

    /** The block menu as a right click shows it (command items of the
        command manager, then the library and insert sub-menus). */
    juce::PopupMenu buildContextMenu() const;
    /** Acts on a menu result: 2000 and 2002 with their argument in bits 16..31. */
    void handleContextMenuResult (int result);

    // juce::Component
    void mouseUp (const juce::MouseEvent& e) override;

    // juce::DragAndDropTarget
    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

    // juce::FileDragAndDropTarget
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragMove (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

protected:
    void showContextMenu() override;
    void grabBlock() override;
    void releaseGrab() override;
    void dragStarted() override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    void updateGlobalLabel();
    void paintBlockInformation (juce::Graphics& g, const BlockTileStyle& style, int bw);
    BlockId hoveredBlockId() const;

    BlockTileServices services;
    Listener* listener = nullptr;
    int cursorState = 0;
    std::unique_ptr<juce::Drawable> overlay, bypassOverlay;
    std::unique_ptr<GlobalBlockLabel> globalLabel;
    BlockState blockState;
    int blockInfoMode = 0;
    bool fileDropEnabled = true;
    juce::StringArray acceptedDragDescriptions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvBlockComponent)
};
