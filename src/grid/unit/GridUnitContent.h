#pragma once

#include "model/vocabulary/CommandId.h"
#include "device/state/manager/DeviceStatus.h"
#include "grid/edits/GridRoutingEdits.h"
#include "grid/view/CableComponent.h"
#include "grid/view/GridSliderComponent.h"
#include "grid/view/GridViewSkin.h"
#include "grid/view/JackComponent.h"
#include "grid/view/QvBlockComponent.h"

#include <array>
#include <memory>
#include <optional>

class BlockLibraryManager;
class ImageDepot;
class SkinManager;
class TrevDeviceManager;

/** The routing grid of the main window: 48 block tiles in 4 rows and 12
    columns, the input and output jacks beside them, the cables between them,
    a column slider below and a row slider to the left.

    It shows only what the unit reports: the main window's tick calls poll,
    which refreshes the tiles' block states and rebuilds tiles and cables when
    the unit's routing table or preset changed (a scene change only re-selects
    and publishes again). Every edit (cable gestures, Delete, slider drags,
    tile drops) becomes a device operation; the grid shows its result when
    the next status arrives and then selects the cell the edit remembered.
    The block of the selected tile is published to the listeners (the effect
    editor) whenever the selection changes or the routing is rebuilt.

    It listens to the device manager (operations disable it while they run;
    it registers itself and leaves before it goes), to its cables (a double
    click disconnects) and to its owner window, whose content registers it
    (the connection or pause changed). Message thread only; it keeps no locks.
*/
class GridUnitContent : public juce::Component,
                              public juce::Button::Listener,
                              public juce::ChangeListener,
                              public juce::DragAndDropContainer,
                              public GridSliderComponent::Listener,
                              public QvBlockComponent::Listener,
                              public VYXResizableComponent
{
public:
    /** Told the block of the selected tile (0 none) whenever it is published;
        the effect editor rebuilds its pages for it. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void selectBlock (BlockId blockId, bool requestValues) = 0;
    };

    /** What the grid asks of the window that owns it. */
    class Owner
    {
    public:
        virtual ~Owner() = default;
        /** Whether the main content shows a dialog or overlay panel (keys then go elsewhere). */
        virtual bool isDialogVisible() const = 0;
        /** The window's last broadcast event; 1: the connection or the pause changed. */
        virtual int getBroadcastEvent() const = 0;
    };

    /** The program's services; any may be null (tests), and every use checks.
        The grid never owns them. */
    struct Services
    {
        TrevDeviceManager* deviceManager = nullptr;
        SkinManager* skin = nullptr;
        ImageDepot* imageDepot = nullptr;
        /** Performs 1206 "Bypass/Engage" and the row and column moves (2001). */
        juce::ApplicationCommandTarget* commandTarget = nullptr;
        /** The tiles' insert and library commands and their menus. */
        BlockTileCommands* tileCommands = nullptr;
        /** Takes block files dropped on a tile. */
        BlockLibraryManager* blockLibrary = nullptr;
        Owner* owner = nullptr;
    };

    static constexpr int bypassEngageCommand = CMD_BYPASS_ENGAGE;
    static const juce::Rectangle<int> unscaledBounds;
    static const juce::Colour keyboardFrameColour;

    /** Fills the image depot from the skin's "GridUnitSkin" section when no
        one has yet, reads the section, builds the tiles, jacks and sliders and
        shows what the device manager holds now. */
    explicit GridUnitContent (const Services& services);
    ~GridUnitContent() override;

    void addListener (Listener* l) { listeners.addIfNotAlreadyThere (l); }
    void removeListener (Listener* l) { listeners.removeFirstMatchingValue (l); }

    //==========================================================================
    // Refresh from the unit.

    /** The per-tick update while the unit is connected. */
    void poll();
    /** What the main window's tick does with the grid: the connection state,
        then the per-tick update while connected. */
    void serviceTick (bool connected);
    void setConnected (bool connected);
    bool isConnected() const noexcept { return connected; }

    void refreshCellsFromDevice();
    void rebuildFromRouting();
    void restorePendingSelection();
    void publishSelectedBlock();
    void showBlockInEditor (BlockId blockId);
    /** Shows a table without touching the status copy: tiles' block ids and its cables. */
    void showRouting (const GridRoutingTable& table);

    bool isStatusValid() const noexcept { return statusValid; }
    const DeviceStatus& getShownStatus() const noexcept { return currentStatus; }

    //==========================================================================
    // Block information and enabling.

    void setBlockInfoMode (int mode);
    void setBlockInfoFlag (bool on);
    bool getBlockInfoFlag() const noexcept { return blockInfoFlag; }
    void applyBlockInfoMode (bool alt);
    void setGridEnabled (bool enabled);
    bool isGridEnabled() const noexcept { return gridEnabled; }
    /** Removes every cable and deletes it. */
    void removeAllCables();

    //==========================================================================
    // Children and queries.

    QvBlockComponent* getTile (int row, int column) const noexcept;
    JackComponent* getJack (int row, int column, bool input) const noexcept;
    int getNumCables() const noexcept { return cables.size(); }
    CableComponent* getCable (int index) const noexcept { return cables[index]; }
    GridSliderComponent* getColumnSlider() const noexcept { return columnSlider.get(); }
    GridSliderComponent* getRowSlider() const noexcept { return rowSlider.get(); }
    juce::ImageComponent* getDragImage() const noexcept { return dragImage.get(); }
    const GridViewSkin& getSkin() const noexcept { return look; }
    GridRoutingEdits* getEdits() const noexcept { return edits.get(); }
    JackComponent* getPendingJack() const noexcept { return pendingJack; }
    QvBlockComponent* getSelectedTile() const noexcept { return selectedTile; }

    std::optional<juce::Rectangle<int>> getCellBounds (int row, int column) const;
    juce::Point<int> getJackPoint (int row, int column, bool input) const;

    struct SelectedBlock
    {
        BlockId blockId = 0;
        int row = -1, column = -1;
    };
    bool findSelectedCell (int& row, int& column) const;
    BlockId getSelectedBlockId() const;
    std::optional<SelectedBlock> getSelectedBlock() const;
    BlockId getBlockIdAt (int row, int column) const;
    QvBlockComponent* getCellAt (int row, int column) const noexcept { return getTile (row, column); }
    QvBlockComponent* findCell (const juce::Component* c) const;
    JackComponent* findJack (const juce::Component* c) const;
    CableComponent* findCable (int fromRow, int fromColumn, int toRow, int toColumn) const;
    CableComponent* getSelectedCable() const;

    bool selectCellByBlockId (BlockId blockId);
    void selectCellAt (int row, int column);

    //==========================================================================
    // Edits (each a device operation; the grid shows its result once the unit reports it).

    void connectCells (int fromRow, int fromColumn, int toRow, int toColumn);
    bool disconnectCable (const CableComponent* cable);
    bool disconnectSelectedCable();
    bool disconnectAllAtSelection();
    bool deleteSelectedBlock();
    bool insertBlockAtSelection (juce::uint16 effectId);
    bool resetSelectedBlock();
    bool hasConnectionsAt (int row, int column) const;
    static std::optional<GridJackPair> orderJackPair (const JackComponent& first, const JackComponent& second);
    void previewRowColumnMove (int number, int kind, int count);
    void reportInsertFailure();
    void setPendingCell (int row, int column);
    void setPendingBlockId (BlockId id);

    //==========================================================================
    // Selection, gestures and keyboard mode.

    void clearSelection();
    void deselectAll();
    void deselectAllCables();
    void deselectAllJacks();
    void deselectAllCells();
    void clearHighlights();

    void setKeyboardMode (bool on);
    bool isKeyboardMode() const noexcept { return keyboardMode; }
    bool moveSelectionByKey (int keyCode);

    // Display flags; row or column -1 address all (see the .cpp).
    void setCellJackHighlight (int row, int column, bool on, bool exclusive);
    void setCellSliderHighlight (int row, int column, bool on, bool exclusive);
    void setAllCellsDimmed (bool on);
    void setJackCableTarget (int row, int column, int kind, bool on);
    void setJackBreaksCable (int row, int column, int kind, bool on);
    void setJackRevealed (int row, int column, int kind, bool on);
    void setJackVisible (int row, int column, int kind, bool on);

    //==========================================================================
    // juce::Component and listeners

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    void gridSliderDragStarted (GridSliderButton& handle) override;
    void gridSliderDragged (GridSliderButton& handle) override;
    void gridSliderDragEnded (GridSliderButton& handle) override;

    BlockId getGrabbedBlockId() override { return grabbedBlockId; }
    void setGrabbedBlockId (BlockId id) override { grabbedBlockId = id; }
    bool isJackSelected (int row, int column, bool input) override;
    void selectBlockId (BlockId id, bool deferred) override;
    void selectCell (int row, int column, bool deferred) override;

    void applyScaleFactor (bool apply) override;

private:
    struct JackPair
    {
        std::unique_ptr<JackComponent> input, output;
    };

    void loadSkin();
    void createCells();
    void createJacks (QvBlockComponent& tile);
    void layoutSliders();
    CableComponent* createCable (int fromRow, int fromColumn, int toRow, int toColumn);
    void scaleChildren();

    void handleDeviceEvent();
    void cellSelected (QvBlockComponent& tile);
    void jackPressed (JackComponent& jack);
    bool jackClicked (juce::Component* component);
    void showCableCandidates (JackComponent& jack);
    bool performCommand (int commandId);

    template <typename Fn>
    void forEachTile (int row, int column, bool exclusive, Fn&& fn);
    template <typename Fn>
    void forEachJack (int row, int column, int kind, Fn&& fn);

    void createDragImage (bool vertical, int index);
    void moveDragImage (int dx, int dy);
    void removeDragImage();

    Services services;
    std::unique_ptr<GridRoutingEdits> edits;
    std::unique_ptr<BlockTileDevice> tileDevice;
    std::unique_ptr<BlockFileLibrary> tileLibrary;
    juce::Array<Listener*> listeners;

    GridViewSkin look;

    QvBlockComponent* selectedTile = nullptr;
    JackComponent* pendingJack = nullptr;
    BlockId grabbedBlockId = 0;

    bool connected = false;
    bool gridEnabled = true;
    bool keyboardMode = false;
    SelectedBlock keyboardSelection;
    bool blockInfoFlag = false;

    bool statusValid = false;
    /** What each tile was last given from the device manager (the tile's own
        copy, laid out together) and whether file drops were on: the tick
        compares the unit's newest states with these, not with the tiles
        scattered in memory. Any other change of a tile's state (a rebuild
        from the routing) makes them unknown until the next refresh. */
    std::array<BlockState, grid::cells> tileStatesShown {};
    bool tileStatesKnown = false, tileDropsShown = false;
    DeviceStatus currentStatus, newestStatus;

    BlockId sliderDragBlockId = 0;
    juce::Rectangle<int> lastHandleBounds;
    std::unique_ptr<juce::ImageComponent> dragImage;

    std::array<std::unique_ptr<QvBlockComponent>, grid::cells> tiles;
    std::array<JackPair, grid::cells> jacks;
    juce::OwnedArray<CableComponent> cables;
    std::unique_ptr<GridSliderComponent> columnSlider, rowSlider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridUnitContent)
};
