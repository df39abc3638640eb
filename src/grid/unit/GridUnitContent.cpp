/*
 * Draws the unit's grid as tiles, jacks and cables, and turns clicks, keys and slider drags into
 * edits of its routing. Edits go out through the edits object or the command target; the picture
 * follows when serviceTick polls the status record and finds it different from the copy last
 * shown. A selection meant to survive an edit is parked as a pending cell or block id, and the
 * next refresh that sees a change restores it. While a row or column is dragged, the floating
 * image holds back both tile refresh and rebuild, so the tiles can show a preview. Numbered events
 * from the device manager lock and unlock the grid around its work.
 */
#include "grid/unit/GridUnitContent.h"

#include "device/state/manager/DeviceManagerEvent.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "skin/ImageDepot.h"
#include "skin/ImageDepotSkin.h"
#include "skin/SkinManager.h"

#include <cstring>

namespace
{
// Tiles, jacks and cables each have a radio group, so switching one on switches off only its own
// kind. Clearing the other two kinds is left to buttonClicked and jackPressed.
constexpr int tileRadioGroup = 2;
constexpr int jackRadioGroup = 3;
constexpr int cableRadioGroup = 4;
constexpr int inputKind = 1;
constexpr int outputKind = 0;

// Where the status record keeps what decides a rebuild.
constexpr int presetOffset = 0;
// A change here alone does not redraw cables; poll then only restores a pending selection and
// tells the editor again.
constexpr int sceneOffset = 8;
// Together with the length below this covers bytes 304 to 495 of the record, compared as one
// block.
constexpr int routingOffset = 304;
constexpr int routingBytes = 192;

bool inGrid (int row, int column) noexcept
{
    return row >= 0 && row < grid::rows && column >= 0 && column < grid::columns;
}

bool isOneOf (int code, std::initializer_list<int> codes)
{
    for (const int c : codes)
        if (c == code)
            return true;
    return false;
}
} // namespace

// Place in the parent before scaling: the grid starts at y 147 and ends at 147 + 375 = 522.
const juce::Rectangle<int> GridUnitContent::unscaledBounds { 0, 147, 1280, 375 };
const juce::Colour GridUnitContent::keyboardFrameColour { 0xffffcc00 };

//==============================================================================
GridUnitContent::GridUnitContent (const Services& s) : services (s)
{
    // Without a device manager, edits and tileDevice stay null, so the edit methods further down
    // test edits before using it.
    if (services.deviceManager != nullptr)
    {
        edits = std::make_unique<GridRoutingEdits> (*services.deviceManager);
        tileDevice = std::make_unique<DeviceManagerTileDevice> (*services.deviceManager);
        services.deviceManager->addChangeListener (this);
    }
    if (services.blockLibrary != nullptr)
        tileLibrary = std::make_unique<LibraryTileFiles> (*services.blockLibrary);

    // The order from here on matters: cells and jacks take their bounds and styles from the look
    // that loadSkin reads, layoutSliders needs the sliders made there, and the refresh needs tiles
    // to write to.
    loadSkin();

    setUnscaledBounds (unscaledBounds.getX(), unscaledBounds.getY(), unscaledBounds.getWidth(), unscaledBounds.getHeight());
    setBounds (unscaledBounds);

    createCells();
    layoutSliders();
    refreshCellsFromDevice();

    setWantsKeyboardFocus (true);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
}

GridUnitContent::~GridUnitContent()
{
    // Unsubscribing comes first, so no device event can reach a grid whose tiles are already
    // going.
    if (services.deviceManager != nullptr)
        services.deviceManager->removeChangeListener (this);

    removeAllCables();
    removeDragImage();
    rowSlider.reset();
    columnSlider.reset();
    pendingJack = nullptr;
    selectedTile = nullptr;

    // Jacks go before tiles, because each jack was built on a reference to its tile and hands it
    // out through getTile.
    for (auto& pair : jacks)
    {
        pair.output.reset();
        pair.input.reset();
    }
    for (auto& tile : tiles)
        tile.reset();
}

//==============================================================================
// Construction

void GridUnitContent::loadSkin()
{
    // With no skin the look keeps its initial values and neither slider is made, which is why
    // later code tests both sliders for null.
    if (services.skin == nullptr)
        return;

    // The section may be null when the skin has no XML or no such child. The lambda below keeps
    // this raw pointer, so the XML has to stay alive until the depot is first asked for a picture.
    const auto* root = services.skin->getSkinXml();
    const auto* section = root != nullptr ? root->getChildByName ("GridUnitSkin") : nullptr;

    // The block pictures and drag cursors live in the program's image depot:
    // the first grid has it filled when they are first asked for, so a tile
    // never looks for a family that is not there, and an empty grid decodes
    // none of them.
    if (services.imageDepot != nullptr)
        services.imageDepot->fillWhenFirstAsked ([skin = services.skin, section] (ImageDepot& depot)
                                                 { fillImageDepotFromSkin (depot, *skin, section); });

    look.read (section, *services.skin);

    // The assignment doubles as the test: a null result means the grid simply runs without this
    // handle.
    if ((rowSlider = GridViewSkin::makeSlider (look.rowSelector, "rowSelector", true)))
    {
        rowSlider->addListener (this);
        addAndMakeVisible (*rowSlider);
    }
    if ((columnSlider = GridViewSkin::makeSlider (look.columnSelector, "columnSelector", false)))
    {
        columnSlider->addListener (this);
        addAndMakeVisible (*columnSlider);
    }
}

void GridUnitContent::createCells()
{
    // Any of these three may be null, depending on which services were supplied.
    const BlockTileServices tileServices { tileDevice.get(), services.tileCommands, tileLibrary.get() };

    for (int row = 0; row < grid::rows; ++row)
        for (int column = 0; column < grid::columns; ++column)
        {
            auto tile = std::make_unique<QvBlockComponent> (row, column, look.cellBounds (row, column), services.imageDepot,
                                                            tileServices);
            tile->setStyles (look.emptyTile, look.block);
            tile->setClickingTogglesState (true);
            tile->setRadioGroupId (tileRadioGroup);
            tile->setTriggeredOnMouseDown (true);
            tile->addListener (this);
            // Mouse events on the tile and its children reach this component as well;
            // mouseDoubleClick depends on that, and mouseDown has to filter out the clicks that
            // belong to a tile.
            tile->addMouseListener (this, true);
            tile->setListener (this);
            tile->setDragDescription (QvBlockComponent::gridBlockDrag);
            tile->addAcceptedDragDescription (QvBlockComponent::gridBlockDrag);
            tile->addAcceptedDragDescription (QvBlockComponent::quickBlockDrag);
            tile->createGlobalBlockLabel (GlobalBlockLabelSettings::forTile (tile->getWidth(), tile->getHeight(), look.block.font));
            addAndMakeVisible (*tile);

            auto& slot = tiles[(size_t) grid::cellIndex (row, column)];
            slot = std::move (tile);
            // The tile must already be a child at this point, since createJacks places the jacks
            // behind it and that works only between siblings.
            createJacks (*slot);
        }

    blockInfoFlag = false;
    for (auto& tile : tiles)
        tile->setBlockInfoMode (0);
}

void GridUnitContent::createJacks (QvBlockComponent& tile)
{
    auto& pair = jacks[(size_t) grid::cellIndex (tile.getRow(), tile.getColumn())];

    for (const bool input : { true, false })
    {
        // The first column gets no input jack and the last no output jack. Those pointers stay
        // null for good, so every walk over the jacks has to test them.
        if ((input && tile.getColumn() == 0) || (! input && tile.getColumn() == grid::columns - 1))
            continue;

        auto jack = std::make_unique<JackComponent> (tile, input);
        jack->setBounds (look.jackBounds (tile.getRow(), tile.getColumn(), input));
        jack->applySettings (input ? look.jackInput : look.jackOutput);
        jack->setClickingTogglesState (true);
        jack->setRadioGroupId (jackRadioGroup);
        jack->setTriggeredOnMouseDown (true);
        jack->addListener (this);
        addAndMakeVisible (*jack);
        // The tile covers the part of the jack that overlaps it.
        jack->toBehind (&tile);
        (input ? pair.input : pair.output) = std::move (jack);
    }
}

// Tells each slider where its stops are. Only the coordinate along the direction of travel is made
// relative to the slider: with a first cell at x 60, a spacing of 100 and the column slider at x
// 40, column 2 gets 60 + 200 - 40 = 220.
void GridUnitContent::layoutSliders()
{
    const auto first = look.firstCell;

    if (columnSlider != nullptr)
    {
        juce::Array<juce::Rectangle<int>> slots;
        for (int j = 0; j < grid::columns; ++j)
            slots.add ({ first.getX() + look.blockSpacingX * j - columnSlider->getX(), first.getY(), first.getWidth(), first.getHeight() });
        columnSlider->setSlots (slots);
    }
    if (rowSlider != nullptr)
    {
        juce::Array<juce::Rectangle<int>> slots;
        for (int j = 0; j < grid::rows; ++j)
            slots.add ({ first.getX(), first.getY() + look.blockSpacingY * j - rowSlider->getY(), first.getWidth(), first.getHeight() });
        rowSlider->setSlots (slots);
    }
}

// Makes a cable from the output jack of the first cell to the input jack of the second. It only
// draws; the routing in the unit is changed by connectCells.
CableComponent* GridUnitContent::createCable (int fromRow, int fromColumn, int toRow, int toColumn)
{
    auto* cable = new CableComponent (look.cableThickness, look.cableColour, look.cableColourSelected,
                                      look.jackInput.jackWidth / 2);
    cable->setName ("CableComponent");
    cable->setJacks ({ fromRow, fromColumn }, { toRow, toColumn });
    cable->setTooltip (look.cableTooltip);
    cable->setClickingTogglesState (true);
    cable->setRadioGroupId (cableRadioGroup);
    cable->setTriggeredOnMouseDown (true);
    cable->addListener (this);
    cable->addChangeListener (this);
    // Cables come and go during the whole session, so a new one has to pick up the enabled state
    // and scale that were handed to the others earlier.
    cable->setEnabled (gridEnabled);
    cable->setScaleFactor (getScaleFactor(), false);

    // A cell outside the grid has no jack point, so that end falls back to 0, 0.
    const auto endOf = [this] (int row, int column, bool input) {
        return inGrid (row, column) ? getJackPoint (row, column, input) : juce::Point<int>();
    };
    cable->setEndPoints (endOf (fromRow, fromColumn, false), endOf (toRow, toColumn, true));

    cables.add (cable);
    addAndMakeVisible (cable);
    // Cables lie behind tiles and jacks, so they do not cover what the user clicks to make a
    // connection.
    cable->toBack();
    return cable;
}

// Listeners and the parent link are undone before the list is emptied. A cable pointer from
// findCable or getSelectedCable must not be kept past this call, which each rebuild and preview
// makes.
void GridUnitContent::removeAllCables()
{
    for (auto* cable : cables)
    {
        cable->removeListener (this);
        cable->removeChangeListener (this);
        removeChildComponent (cable);
    }
    cables.clear();
}

//==============================================================================
// Refresh from the unit

void GridUnitContent::serviceTick (bool isConnectedNow)
{
    // The connection state is settled first, so a loss wipes the old picture before anything else,
    // and polling happens only while connected.
    setConnected (isConnectedNow);
    if (isConnectedNow)
        poll();
}

void GridUnitContent::poll()
{
    // Block states are refreshed on each poll, apart from the routing below; the cache in
    // refreshCellsFromDevice keeps unchanged tiles from being touched.
    refreshCellsFromDevice();

    if (services.deviceManager != nullptr && services.deviceManager->getStatus (newestStatus))
    {
        // Both start as true, so that a status with no valid predecessor always leads to a full
        // rebuild. Setting statusValid to false is therefore how other methods ask for one.
        bool gridChanged = true, anyChanged = true;

        if (statusValid)
        {
            // Either a routing byte or the preset number is enough. Two presets with identical
            // routing still rebuild, because the preset number differs.
            gridChanged = std::memcmp (newestStatus.bytes.data() + routingOffset, currentStatus.bytes.data() + routingOffset,
                                       (size_t) routingBytes) != 0
                          || newestStatus.readInt32 (presetOffset) != currentStatus.readInt32 (presetOffset);
            // If only the scene goes from 0 to 1, gridChanged stays false and anyChanged becomes
            // true: the cables remain and just the selection and editor are brought up to date.
            anyChanged = gridChanged || newestStatus.readInt32 (sceneOffset) != currentStatus.readInt32 (sceneOffset);
        }

        // While a row or column floats, the tiles show the move's preview and the
        // copy waits, so the first poll after the drag sees what changed.
        if (dragImage == nullptr && anyChanged)
        {
            // The copy must be in place before the rebuild, which reads currentStatus and not
            // newestStatus.
            statusValid = true;
            currentStatus = newestStatus;

            if (gridChanged)
                rebuildFromRouting();
            else
                restorePendingSelection();

            // A tile that is already on sends no click message when switched on again, so the
            // editor is told here of the block the selected tile now holds.
            publishSelectedBlock();
        }
    }

    const auto mods = juce::ModifierKeys::currentModifiers;
    // Alt together with Shift or Ctrl does not count, which leaves such key combinations free for
    // other uses.
    const bool altAlone = mods.isAltDown() && ! mods.isShiftDown() && ! mods.isCtrlDown();
    // Alt inverts the flag: flag off with Alt gives mode 2, flag on with Alt gives mode 0. Polling
    // it means that releasing the key is noticed without a key event.
    setBlockInfoMode ((blockInfoFlag != altAlone) ? 2 : 0);
}

void GridUnitContent::setConnected (bool isConnectedNow)
{
    // Acts only on a change of state. Coming online just records the flag: a loss left statusValid
    // false, so the next poll that gets a status rebuilds, and unlocking is left to device events
    // or the owner window.
    if (isConnectedNow == connected)
        return;

    connected = isConnectedNow;
    if (connected)
        return;

    // Dropping the old record ensures that a unit which returns with identical bytes is still
    // drawn afresh.
    statusValid = false;
    currentStatus.clear();
    newestStatus.clear();
    // Also sends block 0 to the listeners, so the editor does not go on showing a block of the
    // lost unit.
    deselectAll();
    clearHighlights();
    refreshCellsFromDevice();
    removeAllCables();
    // What an edit meant to select belongs to the unit that went away.
    if (edits != nullptr)
        edits->clearPending();
    blockInfoFlag = false;
    setBlockInfoMode (0);
    setGridEnabled (false);
}

// Pushes the device's block states into the tiles, skipping those whose bytes match what was last
// shown. When the manager is not connected, the tiles receive a default state instead.
void GridUnitContent::refreshCellsFromDevice()
{
    const bool deviceConnected = services.deviceManager != nullptr && services.deviceManager->isConnected();

    // The tiles are showing a preview during a drag, and real states would overwrite it.
    if (dragImage != nullptr)
        return;

    // The cache counts only if nothing wrote to the tiles behind its back and the connection is as
    // it was. A changed connection must reach every tile, because file drops are switched along
    // with the state.
    const bool known = tileStatesKnown && tileDropsShown == deviceConnected;
    for (int position = 0; position < grid::cells; ++position)
    {
        BlockState state;
        if (deviceConnected)
            services.deviceManager->getBlockStateAt (position, state);

        auto& shown = tileStatesShown[(size_t) position];
        if (known && shown.bytes == state.bytes)
            continue;
        if (auto* tile = getTile (grid::rowOf (position), grid::columnOf (position)))
        {
            tile->setBlockState (state);
            tile->setFileDropEnabled (deviceConnected);
            // The cache holds what the tile reports after taking the state, and the next refresh
            // compares with that.
            shown = tile->getBlockState();
        }
    }
    tileStatesKnown = true;
    tileDropsShown = deviceConnected;
}

// Redraws tiles and cables from currentStatus. Without a valid status it reads block 0 and mask 0
// everywhere, which leaves a grid with no cables.
void GridUnitContent::rebuildFromRouting()
{
    removeAllCables();

    for (int position = 0; position < grid::cells; ++position)
    {
        const int row = grid::rowOf (position), column = grid::columnOf (position);
        const BlockId blockId = statusValid ? currentStatus.getGridBlock (position) : (BlockId) 0;
        // Bit r stands for a cable from row r of the column before. Mask 5 at column 3 has bits 0
        // and 2 set, so cables are drawn from rows 0 and 2 of column 2.
        const int mask = statusValid ? currentStatus.getGridMask (position) : 0;
        auto* tile = getTile (row, column);

        tile->clearTile();
        // The tile has just been changed without the cache knowing, so the next refresh must write
        // all tiles again.
        tileStatesKnown = false;

        BlockState state;
        // The block state and the status record are fetched separately and may disagree for a
        // moment. The state is used only if it names the same block as the record.
        if (services.deviceManager != nullptr && services.deviceManager->getBlockStateAt (position, state)
            && state.getBlockId() == (juce::int32) blockId)
        {
            tile->setBlockState (state);
        }
        else
        {
            // No matching state yet: the tile shows the block by its id and as active, until a
            // later refresh brings the real state.
            tile->setBlockId (blockId);
            tile->setActive (true, true);
        }

        // Column 0 is fed by the inputs, not by a column before it: its mask bits mean nothing.
        for (int r = 0; column > 0 && r < grid::rows; ++r)
            if ((mask & (1 << r)) != 0)
                createCable (r, column - 1, row, column);
    }

    // Has to come last, since a pending block id is looked up in the tiles' new ids.
    restorePendingSelection();
}

// Draws a routing table that is not, or not yet, the unit's own. It sets ids and cables only and
// leaves currentStatus alone, so rebuildFromRouting can bring the real picture back.
void GridUnitContent::showRouting (const GridRoutingTable& table)
{
    removeAllCables();

    for (int position = 0; position < grid::cells; ++position)
    {
        const int row = grid::rowOf (position), column = grid::columnOf (position);
        getTile (row, column)->setBlockId (table[(size_t) position].blockId);

        for (int r = 0; column > 0 && r < grid::rows; ++r)
            if ((table[(size_t) position].inputMask & (1 << r)) != 0)
                createCable (r, column - 1, row, column);
    }
}

// Selects what an earlier edit asked for and uses the request up. A pending cell takes precedence
// over a pending block id.
void GridUnitContent::restorePendingSelection()
{
    if (edits == nullptr)
        return;

    if (edits->hasPendingCell())
    {
        // The values are read before clearPending wipes them, and the request is cleared before
        // the tile notifies, so a new request made during that notification is not lost.
        const int row = edits->getPendingRow(), column = edits->getPendingColumn();
        edits->clearPending();

        if (auto* tile = getTile (row, column))
            tile->setToggleState (true, juce::sendNotification);
    }
    else if (edits->hasPendingBlockId())
    {
        const auto id = edits->getPendingBlockId();
        edits->clearPending();
        selectCellByBlockId (id);
    }
}

// Does nothing when selectedTile is null; telling the editor that nothing is selected is the job
// of deselectAllCells.
void GridUnitContent::publishSelectedBlock()
{
    if (selectedTile != nullptr)
        showBlockInEditor (selectedTile->getBlockId());
}

void GridUnitContent::showBlockInEditor (BlockId blockId)
{
    // A copy: a listener may remove itself while being told.
    const auto current = listeners;
    // The contains test also skips a listener that another one removed earlier in the same round.
    for (auto* l : current)
        if (listeners.contains (l))
            l->selectBlock (blockId, true);
}

//==============================================================================
// Block information and enabling

void GridUnitContent::setBlockInfoMode (int mode)
{
    // This runs on each poll, so tiles already in the wanted mode are left alone.
    for (auto& tile : tiles)
        if (tile->getBlockInfoMode() != mode)
            tile->setBlockInfoMode (mode);
}

void GridUnitContent::setBlockInfoFlag (bool on)
{
    blockInfoFlag = on;
    setBlockInfoMode (on ? 2 : 0);
}

void GridUnitContent::applyBlockInfoMode (bool alt)
{
    // Same rule as in poll, with the caller supplying the Alt state: the mode is 2 when exactly
    // one of flag and Alt is on.
    setBlockInfoMode (blockInfoFlag != alt ? 2 : 0);
}

void GridUnitContent::setGridEnabled (bool enabled)
{
    // Remembered so that createCable can give the same state to cables made later.
    gridEnabled = enabled;

    for (auto& tile : tiles)
        tile->setEnabled (enabled);
    for (auto& pair : jacks)
        for (auto* jack : { pair.input.get(), pair.output.get() })
            if (jack != nullptr)
                jack->setEnabled (enabled);
    for (auto* cable : cables)
        cable->setEnabled (enabled);
    for (auto* slider : { columnSlider.get(), rowSlider.get() })
        if (slider != nullptr)
            slider->setEnabled (enabled);
}

//==============================================================================
// Queries

QvBlockComponent* GridUnitContent::getTile (int row, int column) const noexcept
{
    // Outside the grid the answer is null. Loops that stay within rows and columns use the result
    // without testing it.
    return inGrid (row, column) ? tiles[(size_t) grid::cellIndex (row, column)].get() : nullptr;
}

// Null has two causes: a cell outside the grid, or a jack that does not exist, such as the input
// of column 0.
JackComponent* GridUnitContent::getJack (int row, int column, bool input) const noexcept
{
    if (! inGrid (row, column))
        return nullptr;
    const auto& pair = jacks[(size_t) grid::cellIndex (row, column)];
    return input ? pair.input.get() : pair.output.get();
}

std::optional<juce::Rectangle<int>> GridUnitContent::getCellBounds (int row, int column) const
{
    if (! inGrid (row, column))
        return std::nullopt;
    return look.cellBounds (row, column);
}

// The range is not checked here; createCable does that before asking.
juce::Point<int> GridUnitContent::getJackPoint (int row, int column, bool input) const
{
    return look.jackPoint (row, column, input);
}

// Goes by the tiles' toggle states, not by selectedTile. The two can differ: jackPressed switches
// a tile on silently while selectedTile stays null. On failure row and column keep their values,
// which moveSelectionByKey relies on to start at 0, 0.
bool GridUnitContent::findSelectedCell (int& row, int& column) const
{
    for (int r = 0; r < grid::rows; ++r)
        for (int c = 0; c < grid::columns; ++c)
            if (getTile (r, c)->getToggleState())
            {
                row = r;
                column = c;
                return true;
            }
    return false;
}

// A result of 0 means either no selection or a selected tile without a block; getSelectedBlock
// tells the two apart.
BlockId GridUnitContent::getSelectedBlockId() const
{
    int row = 0, column = 0;
    return findSelectedCell (row, column) ? getTile (row, column)->getBlockId() : (BlockId) 0;
}

std::optional<GridUnitContent::SelectedBlock> GridUnitContent::getSelectedBlock() const
{
    int row = 0, column = 0;
    if (! findSelectedCell (row, column))
        return std::nullopt;
    return SelectedBlock { getTile (row, column)->getBlockId(), row, column };
}

BlockId GridUnitContent::getBlockIdAt (int row, int column) const
{
    const auto* tile = getTile (row, column);
    return tile != nullptr ? tile->getBlockId() : (BlockId) 0;
}

// Compares addresses with the tiles themselves, so a child component inside a tile is not
// recognised as that tile.
QvBlockComponent* GridUnitContent::findCell (const juce::Component* c) const
{
    for (const auto& tile : tiles)
        if (tile.get() == c)
            return tile.get();
    return nullptr;
}

JackComponent* GridUnitContent::findJack (const juce::Component* c) const
{
    if (c == nullptr)
        return nullptr;
    for (const auto& pair : jacks)
        for (auto* jack : { pair.input.get(), pair.output.get() })
            if (jack == c)
                return jack;
    return nullptr;
}

// Direction counts: the first cell is the output side and the second the input side, and the
// reverse order finds nothing.
CableComponent* GridUnitContent::findCable (int fromRow, int fromColumn, int toRow, int toColumn) const
{
    const CableComponent::Cell from { fromRow, fromColumn }, to { toRow, toColumn };
    for (auto* cable : cables)
        if (cable->getJacks() == std::pair { from, to })
            return cable;
    return nullptr;
}

CableComponent* GridUnitContent::getSelectedCable() const
{
    for (auto* cable : cables)
        if (cable->getToggleState())
            return cable;
    return nullptr;
}

// Rows are searched from the top and each from the left, and the first match wins. The
// notification runs through buttonClicked, so selecting from code has the same effects as a click.
bool GridUnitContent::selectCellByBlockId (BlockId blockId)
{
    for (int r = 0; r < grid::rows; ++r)
        for (int c = 0; c < grid::columns; ++c)
            if (getTile (r, c)->getBlockId() == blockId)
            {
                getTile (r, c)->setToggleState (true, juce::sendNotification);
                return true;
            }
    return false;
}

void GridUnitContent::selectCellAt (int row, int column)
{
    if (auto* tile = getTile (row, column))
        tile->setToggleState (true, juce::sendNotification);
}

//==============================================================================
// Edits

void GridUnitContent::connectCells (int fromRow, int fromColumn, int toRow, int toColumn)
{
    if (edits != nullptr)
        edits->connectCells (fromRow, fromColumn, toRow, toColumn);
}

bool GridUnitContent::disconnectCable (const CableComponent* cable)
{
    if (cable == nullptr || edits == nullptr)
        return false;
    const auto [from, to] = cable->getJacks();
    return edits->disconnectCable (from.row, from.column, to.row, to.column);
}

bool GridUnitContent::disconnectSelectedCable()
{
    return disconnectCable (getSelectedCable());
}

// The result says whether a cell was selected, not whether anything was disconnected.
bool GridUnitContent::disconnectAllAtSelection()
{
    int row = 0, column = 0;
    if (! findSelectedCell (row, column))
        return false;
    if (edits != nullptr)
        edits->disconnectAllAt (row, column);
    return true;
}

// A selected tile without a block gives false, and keyPressed passes that on, so the key is then
// offered to other components.
bool GridUnitContent::deleteSelectedBlock()
{
    int row = 0, column = 0;
    if (! findSelectedCell (row, column) || getTile (row, column)->getBlockId() == 0 || edits == nullptr)
        return false;
    return edits->deleteBlockAt (row, column);
}

bool GridUnitContent::insertBlockAtSelection (juce::uint16 effectId)
{
    int row = 0, column = 0;
    if (! findSelectedCell (row, column))
        return false;
    if (edits != nullptr)
        edits->insertBlockAt (row, column, effectId);
    return true;
}

bool GridUnitContent::resetSelectedBlock()
{
    int row = 0, column = 0;
    if (! findSelectedCell (row, column) || edits == nullptr)
        return false;
    return edits->resetBlockAt (row, column);
}

bool GridUnitContent::hasConnectionsAt (int row, int column) const
{
    return edits != nullptr && edits->hasConnectionsAt (row, column);
}

std::optional<GridJackPair> GridUnitContent::orderJackPair (const JackComponent& first, const JackComponent& second)
{
    // The leading colons reach the free function; without them the member would hide it. Only the
    // first jack's side is passed, along with both cells, and an empty result means the two cannot
    // be joined.
    return ::orderJackPair (first.isInput(), first.getTile().getRow(), first.getTile().getColumn(),
                            second.getTile().getRow(), second.getTile().getColumn());
}

void GridUnitContent::previewRowColumnMove (int number, int kind, int count)
{
    if (edits != nullptr)
        showRouting (edits->previewRowColumnMove (number, kind, count));
}

void GridUnitContent::reportInsertFailure()
{
    if (edits != nullptr)
        edits->reportInsertFailure();
}

void GridUnitContent::setPendingCell (int row, int column)
{
    if (edits != nullptr)
        edits->setPendingCell (row, column);
}

void GridUnitContent::setPendingBlockId (BlockId id)
{
    if (edits != nullptr)
        edits->setPendingBlockId (id);
}

//==============================================================================
// Clearing

void GridUnitContent::deselectAllCables()
{
    // Switched off without notification here and in the two methods below, so clearing never comes
    // back as a click.
    for (auto* cable : cables)
        cable->setToggleState (false, juce::dontSendNotification);
}

void GridUnitContent::deselectAllJacks()
{
    for (auto& pair : jacks)
        for (auto* jack : { pair.input.get(), pair.output.get() })
            if (jack != nullptr)
                jack->setToggleState (false, juce::dontSendNotification);
    // Dropping the pending jack also ends a cable that was begun but not finished.
    pendingJack = nullptr;
}

void GridUnitContent::deselectAllCells()
{
    for (auto& tile : tiles)
        tile->setToggleState (false, juce::dontSendNotification);
    selectedTile = nullptr;
    // Listeners hear block 0 even if nothing was selected before, so callers that need the
    // selected block must read it first.
    showBlockInEditor (0);
}

void GridUnitContent::deselectAll()
{
    deselectAllCables();
    deselectAllJacks();
    deselectAllCells();
}

// Returns jacks and tiles to their resting look. Making all jacks visible belongs here because
// showCableCandidates hides those that cannot take the cable.
void GridUnitContent::clearHighlights()
{
    setCellJackHighlight (-1, -1, false, false);
    setJackCableTarget (-1, -1, inputKind, false);
    setJackCableTarget (-1, -1, outputKind, false);
    setJackVisible (-1, -1, inputKind, true);
    setJackVisible (-1, -1, outputKind, true);
    setJackRevealed (-1, -1, inputKind, false);
    setJackRevealed (-1, -1, outputKind, false);
}

void GridUnitContent::clearSelection()
{
    // In keyboard mode the first call only leaves that mode and keeps the selection; a second call
    // is needed to clear it.
    if (keyboardMode)
    {
        keyboardMode = false;
        repaint();
        return;
    }

    deselectAll();
    clearHighlights();
}

//==============================================================================
// Display flags. Tiles: row -1 and column -1 all, row -1 a column, column -1
// a row, both a cell; exclusive clears the flag everywhere else. Jacks: kind 1
// the input jack, else the output; -1/-1 every cell, a cell its own jack,
// anything else none. Absent jacks are skipped.

template <typename Fn>
void GridUnitContent::forEachTile (int row, int column, bool exclusive, Fn&& fn)
{
    // An index out of range addresses no tile. With exclusive set, such a call still clears the
    // flag on the whole grid.
    const bool validRow = row == -1 || (row >= 0 && row < grid::rows);
    const bool validColumn = column == -1 || (column >= 0 && column < grid::columns);

    for (int r = 0; r < grid::rows; ++r)
        for (int c = 0; c < grid::columns; ++c)
        {
            const bool addressed = validRow && validColumn && (row == -1 || row == r) && (column == -1 || column == c);
            if (addressed)
                fn (*getTile (r, c), true);
            else if (exclusive)
                fn (*getTile (r, c), false);
        }
}

template <typename Fn>
void GridUnitContent::forEachJack (int row, int column, int kind, Fn&& fn)
{
    const bool input = kind == inputKind;

    if (row == -1 && column == -1)
    {
        for (int r = 0; r < grid::rows; ++r)
            for (int c = 0; c < grid::columns; ++c)
                if (auto* jack = getJack (r, c, input))
                    fn (*jack);
        return;
    }

    if (auto* jack = getJack (row, column, input))
        fn (*jack);
}

void GridUnitContent::setCellJackHighlight (int row, int column, bool on, bool exclusive)
{
    forEachTile (row, column, exclusive, [on] (QvBlockComponent& t, bool addressed) { t.setJackHighlight (addressed && on); });
}

void GridUnitContent::setCellSliderHighlight (int row, int column, bool on, bool exclusive)
{
    // Highlighting a row or column ends the cell selection and sends block 0 to the editor, which
    // is why gridSliderDragStarted saves the selected id beforehand.
    deselectAllCells();
    forEachTile (row, column, exclusive, [on] (QvBlockComponent& t, bool addressed) { t.setSliderHighlight (addressed && on); });
}

void GridUnitContent::setAllCellsDimmed (bool on)
{
    deselectAllCells();
    for (auto& tile : tiles)
        tile->setDimmed (on);
}

void GridUnitContent::setJackCableTarget (int row, int column, int kind, bool on)
{
    forEachJack (row, column, kind, [on] (JackComponent& j) { j.setCableTarget (on); });
}

void GridUnitContent::setJackBreaksCable (int row, int column, int kind, bool on)
{
    forEachJack (row, column, kind, [on] (JackComponent& j) { j.setBreaksCable (on); });
}

void GridUnitContent::setJackRevealed (int row, int column, int kind, bool on)
{
    forEachJack (row, column, kind, [on] (JackComponent& j) { j.setRevealed (on); });
}

void GridUnitContent::setJackVisible (int row, int column, int kind, bool on)
{
    forEachJack (row, column, kind, [on] (JackComponent& j) { j.setVisible (on); });
}

//==============================================================================
// Clicks

void GridUnitContent::buttonClicked (juce::Button* button)
{
    // A radio group turning its other members off tells each of them too:
    // only the one that came on was clicked.
    if (button == nullptr || ! button->getToggleState())
        return;

    if (auto* tile = findCell (button))
    {
        // The tile's radio group has already switched off the other tiles. Jacks are cleared
        // before cellSelected, which would leave the revealed jacks as they are while one is
        // pending.
        clearHighlights();
        deselectAllCables();
        deselectAllJacks();
        cellSelected (*tile);
    }
    else if (auto* jack = findJack (button))
    {
        jackPressed (*jack);
    }
    else if (dynamic_cast<CableComponent*> (button) != nullptr)
    {
        // With the cells cleared, Delete reaches the cable: keyPressed looks for a selected cell
        // first.
        deselectAllCells();
        deselectAllJacks();
        clearHighlights();
    }
    else
    {
        return;
    }

    // Arrow keys must keep arriving here after a click on a child.
    if (keyboardMode)
        grabKeyboardFocus();
}

void GridUnitContent::cellSelected (QvBlockComponent& tile)
{
    // In keyboard mode the selection moves without telling the editor; that waits until Return
    // confirms the cell.
    if (! keyboardMode)
    {
        selectedTile = &tile;
        publishSelectedBlock();
    }

    if (pendingJack != nullptr)
        return;

    // Hides the jacks of the formerly selected tile first, so that only those of the new one stay
    // revealed.
    setJackRevealed (-1, -1, inputKind, false);
    setJackRevealed (-1, -1, outputKind, false);
    setJackRevealed (tile.getRow(), tile.getColumn(), inputKind, true);
    setJackRevealed (tile.getRow(), tile.getColumn(), outputKind, true);
}

void GridUnitContent::jackPressed (JackComponent& jack)
{
    // A press that completes a cable ends here. Otherwise this jack becomes the first end of a new
    // one, even if another was pending.
    if (jackClicked (&jack))
        return;

    clearHighlights();
    deselectAllCables();
    deselectAllCells();
    // Set after deselectAllCells and before the candidates are shown. The tile is then switched on
    // silently: the editor stays at block 0, yet findSelectedCell finds the cell, and jackClicked
    // needs that.
    pendingJack = &jack;
    jack.getTile().setToggleState (true, juce::dontSendNotification);
    showCableCandidates (jack);
}

// Offers the jacks that may end a cable from this one: those further along the same row on the
// matching side, and all rows of the neighbouring column. For an output at row 1, column 2 these
// are the inputs of row 1 from column 3 on, plus the inputs of column 3 in every row.
void GridUnitContent::showCableCandidates (JackComponent& jack)
{
    const int row = jack.getTile().getRow(), column = jack.getTile().getColumn();

    // Must precede the hiding, because it makes all jacks visible again.
    clearHighlights();
    deselectAllCables();
    setJackVisible (-1, -1, inputKind, false);
    setJackVisible (-1, -1, outputKind, false);
    setJackBreaksCable (-1, -1, inputKind, false);
    setJackBreaksCable (-1, -1, outputKind, false);
    // The pressed jack was hidden with the others and has to stay in view as the start of the
    // cable.
    jack.setVisible (true);

    // The neighbour in the same row is offered by both loops; it receives the same flags twice, so
    // the order does not matter. The joined flag marks a jack where a click removes an existing
    // cable.
    const auto offer = [this] (int r, int c, bool input, bool joined) {
        const int kind = input ? inputKind : outputKind;
        setCellJackHighlight (r, c, true, false);
        setJackCableTarget (r, c, kind, true);
        setJackVisible (r, c, kind, true);
        setJackBreaksCable (r, c, kind, joined);
    };

    if (jack.isInput())
    {
        // There is no column to the left to connect from, and column - 1 would be -1.
        if (column == 0)
            return;
        for (int i = 0; i < column; ++i)
            offer (row, i, false, findCable (row, i, row, column) != nullptr);
        for (int r = 0; r < grid::rows; ++r)
            offer (r, column - 1, false, findCable (r, column - 1, row, column) != nullptr);
    }
    else if (column < grid::columns - 1)
    {
        for (int i = column + 1; i < grid::columns; ++i)
            offer (row, i, true, findCable (row, column, row, i) != nullptr);
        for (int r = 0; r < grid::rows; ++r)
            offer (r, column + 1, true, findCable (row, column, r, column + 1) != nullptr);
    }
}

bool GridUnitContent::jackClicked (juce::Component* component)
{
    auto* jack = findJack (component);
    // False tells jackPressed that no cable was completed, so it starts a new one from this jack.
    if (pendingJack == nullptr || jack == nullptr)
        return false;

    const auto pair = orderJackPair (*pendingJack, *jack);
    if (! pair)
        return false;

    // The same pair of jacks works as a switch: an existing cable is removed, a missing one is
    // made.
    if (auto* cable = findCable (pair->fromRow, pair->fromColumn, pair->toRow, pair->toColumn))
        disconnectCable (cable);
    else
        connectCells (pair->fromRow, pair->fromColumn, pair->toRow, pair->toColumn);

    // Normally the tile of the first jack, switched on by jackPressed. Parked as pending, it is
    // selected again after the routing has changed.
    int row = 0, column = 0;
    if (findSelectedCell (row, column))
        setPendingCell (row, column);
    return true;
}

//==============================================================================
// Mouse and keys

void GridUnitContent::mouseDown (const juce::MouseEvent& e)
{
    // Tiles handle their own clicks as buttons; without this the press would clear the selection
    // it is about to make.
    if (findCell (e.eventComponent) != nullptr)
        return;

    // The event may come from a child, so its position is converted to this component's
    // coordinates before the comparison with the field.
    const auto p = e.getEventRelativeTo (this).getPosition();
    const auto field = look.field.bounds;

    // The left and top edges belong to the field, the right and bottom edges do not.
    if ((float) p.x >= field.getX() && (float) p.x < field.getRight() && (float) p.y >= field.getY()
        && (float) p.y < field.getBottom())
    {
        deselectAll();
        clearHighlights();
    }
}

void GridUnitContent::mouseDoubleClick (const juce::MouseEvent& e)
{
    // Tiles react on mouse down, so the first press has already selected this one before the
    // command runs.
    if (findCell (e.eventComponent) != nullptr)
        performCommand (bypassEngageCommand);
}

bool GridUnitContent::performCommand (int commandId)
{
    // False here also tells gridSliderDragEnded that its move did not take place and the preview
    // has to go.
    if (services.commandTarget == nullptr)
        return false;

    juce::ApplicationCommandTarget::InvocationInfo info (commandId);
    info.commandFlags = 0;
    info.invocationMethod = juce::ApplicationCommandTarget::InvocationInfo::fromMenu;
    info.originatingComponent = nullptr;
    info.isKeyDown = false;
    return services.commandTarget->perform (info);
}

bool GridUnitContent::keyPressed (const juce::KeyPress& key)
{
    // Returning false leaves the key unhandled, so JUCE offers it to the parents.
    if (services.owner != nullptr && services.owner->isDialogVisible())
        return false;

    const auto mods = key.getModifiers();
    if (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;

    const int code = key.getKeyCode();

    if (code == juce::KeyPress::backspaceKey || code == juce::KeyPress::deleteKey)
    {
        int row = 0, column = 0;
        // A selected cell goes before a selected cable, and its result is returned as it is, with
        // no second try on the cable.
        if (findSelectedCell (row, column))
            return deleteSelectedBlock();
        if (auto* cable = getSelectedCable())
            return disconnectCable (cable);
        return false;
    }

    if (code == juce::KeyPress::returnKey)
    {
        if (keyboardMode)
        {
            // Cleared before the click, so cellSelected now publishes the block. Clicking a tile
            // that is already on still sends a click, because a radio button stays on.
            keyboardMode = false;
            repaint();
            int row = 0, column = 0;
            if (findSelectedCell (row, column))
                getTile (row, column)->triggerClick();
        }
        return true;
    }

    if (code == juce::KeyPress::escapeKey)
    {
        // Read before clearSelection, which turns the mode off. Escape then goes back to the cell
        // remembered when the mode began, leaving the one reached by the arrow keys.
        const bool wasKeyboardMode = keyboardMode;
        clearSelection();
        if (wasKeyboardMode)
            if (auto* tile = getTile (keyboardSelection.row, keyboardSelection.column))
                tile->setToggleState (true, juce::sendNotification);
        return true;
    }

    if (code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey || code == juce::KeyPress::upKey
        || code == juce::KeyPress::downKey)
        return moveSelectionByKey (code);

    return false;
}

bool GridUnitContent::moveSelectionByKey (int code)
{
    // Used as they stand if nothing is selected, so the first arrow key selects the top left cell
    // whatever its direction.
    int row = 0, column = 0;
    if (findSelectedCell (row, column))
    {
        if (code == juce::KeyPress::upKey)
            --row;
        else if (code == juce::KeyPress::downKey)
            ++row;
        else if (code == juce::KeyPress::leftKey)
            --column;
        else if (code == juce::KeyPress::rightKey)
            ++column;
        // Movement stops at the edges without wrapping: Left in column 0 gives -1, is held at 0
        // and clicks the same tile again.
        row = juce::jlimit (0, grid::rows - 1, row);
        column = juce::jlimit (0, grid::columns - 1, column);
    }

    getTile (row, column)->triggerClick();
    return true;
}

void GridUnitContent::setKeyboardMode (bool on)
{
    if (on)
    {
        // Taken before deselectAll, after which there would be nothing left to remember.
        const auto selected = getSelectedBlock();
        if (selected)
            keyboardSelection = *selected;
        deselectAll();
        clearHighlights();
        // triggerClick only posts a message. By the time the click arrives keyboardMode is set, so
        // the tile is selected without informing the editor.
        if (selected)
            getTile (selected->row, selected->column)->triggerClick();
        grabKeyboardFocus();
    }

    keyboardMode = on;
    repaint();
}

//==============================================================================
// Device and window events

void GridUnitContent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // One callback serves three kinds of sender: the device manager, the cables and, for anything
    // else, the owner window.
    if (services.deviceManager != nullptr && source == services.deviceManager)
    {
        handleDeviceEvent();
        return;
    }

    if (auto* cable = dynamic_cast<CableComponent*> (source))
    {
        // Only a double click removes the cable, and only if it is still in the list.
        if (cables.contains (cable) && cable->wasDoubleClicked())
            disconnectCable (cable);
        return;
    }

    // Otherwise the owner window.
    if (services.owner != nullptr && services.owner->getBroadcastEvent() == 1)
        setGridEnabled (services.deviceManager == nullptr || ! services.deviceManager->isCommunicationPaused());
}

void GridUnitContent::handleDeviceEvent()
{
    bool fromStep = false, starting = false;
    // The manager's pointer is used without a test; changeListenerCallback has made sure of it.
    const int code = services.deviceManager->getEvent (fromStep, starting);
    int row = 0, column = 0;
    // Looked up before any branch runs, as clearSelection would lose it.
    const bool cellSelectedNow = findSelectedCell (row, column);

    // These codes lock the grid and those of the second list unlock it. A code in neither list and
    // without its own branch leaves the grid as it is.
    if (isOneOf (code, { 3, 7, 9, 21, 25, 27, 29, 31, 33, 35, 37, 39, 41, 43, 45, 47, 49, 55, 59, 61, 65, 71, 73, 79 }))
    {
        setGridEnabled (false);
    }
    else if (code == DME_QUERY_ALL_PARAM_DEFS_STARTED)
    {
        clearSelection();
        setGridEnabled (false);
    }
    else if (code == DME_BLOCK_CONNECT_STARTED)
    {
        setGridEnabled (false);
        // The rebuild that follows a new connection selects this cell again.
        if (cellSelectedNow)
            setPendingCell (row, column);
    }
    else if (isOneOf (code, { 4, 8, 10, 16, 22, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 56, 60, 66, 74, 80 }))
    {
        setGridEnabled (true);
    }
    else if (code == DME_INSERT_BLOCK_FINISHED)
    {
        setGridEnabled (true);
        reportInsertFailure();
    }
    else if (code == DME_MOVE_BLOCK_FINISHED)
    {
        clearSelection();
        setGridEnabled (true);
        // Forces a rebuild on the next poll even if the bytes match the old copy, so the preview
        // from the drag cannot remain on the tiles.
        statusValid = false;
    }
    else if (code == DME_BLOCK_CONNECT_FINISHED)
    {
        clearSelection();
        setGridEnabled (true);
    }
    else if (code == DME_IDLE)
    {
        setGridEnabled (true);
        statusValid = false;
    }

    if (fromStep && ! starting && keyboardMode)
        grabKeyboardFocus();
}

//==============================================================================
// Tile callbacks

bool GridUnitContent::isJackSelected (int row, int column, bool input)
{
    const auto* jack = getJack (row, column, input);
    // True for a jack currently offered as the other end of a cable, as marked by
    // showCableCandidates; an absent jack gives false.
    return jack != nullptr && jack->isCableTarget();
}

// A deferred request waits in edits until poll finds a change or the grid is rebuilt, so it can
// name a block that is not on the grid yet.
void GridUnitContent::selectBlockId (BlockId id, bool deferred)
{
    if (deferred)
        setPendingBlockId (id);
    else
        selectCellByBlockId (id);
}

void GridUnitContent::selectCell (int row, int column, bool deferred)
{
    if (deferred)
        setPendingCell (row, column);
    else
        selectCellAt (row, column);
}

//==============================================================================
// Row and column drags

void GridUnitContent::gridSliderDragStarted (GridSliderButton& handle)
{
    lastHandleBounds = handle.getBounds();
    // Saved before the highlighting below clears the selection; the end of the drag uses it to
    // find the block again at its new place.
    sliderDragBlockId = getSelectedBlockId();
    deselectAllJacks();
    clearHighlights();
    previewRowColumnMove (0, 4, 0);

    const int index = handle.getIndex();
    if (handle.isVertical())
    {
        deselectAllCells();
        setCellSliderHighlight (index, -1, true, true);
    }
    else
    {
        setCellSliderHighlight (-1, index, true, true);
    }

    // Taken after the highlight and before the dimming, so the floating copy shows the row or
    // column bright over a dimmed grid. From here until removeDragImage the refreshes are held
    // back.
    createDragImage (handle.isVertical(), index);
    setAllCellsDimmed (true);
}

// Each step previews the whole move from the starting slot to the present one, not from the
// previous step, so moving back and forth does not add up.
void GridUnitContent::gridSliderDragged (GridSliderButton& handle)
{
    const int from = handle.getIndex(), to = handle.getCurrentIndex();

    if (from == to)
    {
        previewRowColumnMove (0, 4, 0);
        setCellJackHighlight (-1, -1, false, false);
    }
    else
    {
        const auto args = getRowColumnMoveArgs (handle.isVertical(), from, to);
        previewRowColumnMove (from, args.kind, args.count);
        if (handle.isVertical())
            setCellJackHighlight (to, -1, true, true);
        else
            setCellJackHighlight (-1, to, true, true);
    }

    // The image follows by the distance since the last call: a handle that goes from x 200 to 212
    // shifts it by 12.
    const auto now = handle.getBounds();
    moveDragImage (now.getX() - lastHandleBounds.getX(), now.getY() - lastHandleBounds.getY());
    lastHandleBounds = now;
}

void GridUnitContent::gridSliderDragEnded (GridSliderButton& handle)
{
    const int from = handle.getIndex(), to = handle.getCurrentIndex();

    setCellJackHighlight (-1, -1, false, false);
    deselectAllCells();
    for (auto& tile : tiles)
        tile->setSliderHighlight (false);
    for (auto& tile : tiles)
        tile->setDimmed (false);

    // Set before the rebuild or the command, so either way the block is selected again by id,
    // wherever it ends up. With 0 there is nothing to restore, and a search for 0 would pick a
    // tile without a block.
    if (sliderDragBlockId != 0)
        setPendingBlockId (sliderDragBlockId);

    // Nothing moved, or the command was refused: the preview is replaced by the unit's real
    // routing. After an accepted command the preview stays until a poll brings the new state.
    if (from == to)
        rebuildFromRouting();
    else if (! performCommand (getRowColumnMoveArgs (handle.isVertical(), from, to).toCommandId()))
        rebuildFromRouting();

    // Ends the hold on poll and refreshCellsFromDevice.
    removeDragImage();
}

void GridUnitContent::createDragImage (bool vertical, int index)
{
    const auto* first = vertical ? getTile (index, 0) : getTile (0, index);
    const auto* last = vertical ? getTile (index, grid::columns - 1) : getTile (grid::rows - 1, index);
    if (first == nullptr || last == nullptr)
        return;

    // Spans from the first to the last tile, so the gaps and the cables between them are in the
    // picture too.
    const auto area = vertical ? juce::Rectangle<int>::leftTopRightBottom (first->getX(), first->getY(), last->getRight(), first->getBottom())
                               : juce::Rectangle<int>::leftTopRightBottom (first->getX(), first->getY(), first->getRight(), last->getBottom());

    auto snapshot = createComponentSnapshot (area, true, 1.0f).convertedToFormat (juce::Image::ARGB);
    removeDragImage();
    dragImage = std::make_unique<juce::ImageComponent> ("GridDragImage");
    dragImage->setImage (snapshot, juce::RectanglePlacement::centred);
    dragImage->setBounds (area);
    // Mouse events pass through the image to the components below it.
    dragImage->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*dragImage);
    dragImage->toFront (false);
}

void GridUnitContent::moveDragImage (int dx, int dy)
{
    if (dragImage != nullptr)
        dragImage->setBounds (dragImage->getBounds().translated (dx, dy));
}

void GridUnitContent::removeDragImage()
{
    if (dragImage == nullptr)
        return;
    removeChildComponent (dragImage.get());
    dragImage.reset();
}

//==============================================================================
// Painting and scaling

void GridUnitContent::paint (juce::Graphics& g)
{
    paintSkinPanel (g, look.field);

    // The dashed frame is the sign of keyboard mode, so code that changes keyboardMode has to call
    // repaint as well.
    if (keyboardMode)
        drawDashedRectangle (g, look.field.bounds.toNearestInt(), keyboardFrameColour, 0.75f);
}

void GridUnitContent::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
    // Children hold their own scale factor and have to be told after this component has taken its
    // new one.
    scaleChildren();
}

void GridUnitContent::scaleChildren()
{
    const double factor = getScaleFactor();
    for (auto& tile : tiles)
        tile->setScaleFactor (factor, false);
    for (auto& pair : jacks)
        for (auto* jack : { pair.input.get(), pair.output.get() })
            if (jack != nullptr)
                jack->setScaleFactor (factor, false);
    for (auto* cable : cables)
        cable->setScaleFactor (factor, false);
    for (auto* slider : { columnSlider.get(), rowSlider.get() })
        if (slider != nullptr)
            slider->setScaleFactor (factor, false);
}
