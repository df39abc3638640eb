/*
 * Fills a fixed set of tiles with the unit's blocks and keeps their availability current. The
 * constructor settles which device to ask, reads the skin and then creates the tiles, which stay
 * for the panel's lifetime and only change content. showAvailableBlocks rebuilds the sorted
 * blockList and gives its n-th entry to the n-th tile, counted row by row. From then on
 * refreshAvailability compares each tile's block id with the grid the device reports and switches
 * the tile on or off.
 */
#include "grid/quickbuild/QuickBuildPanel.h"

#include "settings/TrevGlobalConfiguration.h"
#include "device/state/manager/DeviceStatus.h"
#include "grid/view/QvBlockComponent.h"
#include "model/vocabulary/BlockListOrder.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/Clock.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/VYXLabelComponent.h"

#include <algorithm>

namespace
{
// The block ids asked about, both ends included: 173 candidates for 108 tiles. Only those the unit
// offers enter the list, and filling stops at whichever of list and tiles ends first.
constexpr int firstQuickBlock = 37, lastQuickBlock = 209;
constexpr int shuntType = 6;
constexpr int tileRadioGroup = 2;
constexpr int instanceIndexOffset = 8;

} // namespace

const juce::Rectangle<int> QuickBuildPanel::defaultBounds { 0, 522, 1280, 410 };

QuickBuildPanel::QuickBuildPanel (const Services& s) : services (s)
{
    // A device given by the caller wins. Otherwise the panel owns an adapter and points
    // services.device at it, so the other methods check one pointer; it stays null when there is
    // no device manager either.
    if (services.device == nullptr && services.deviceManager != nullptr)
    {
        ownDevice = std::make_unique<DeviceManagerQuickBuildDevice> (*services.deviceManager);
        services.device = ownDevice.get();
    }

    setComponentID ("QuickBuildPanel");
    // Has to run before createTiles, because the tiles take their bounds and style from these
    // values when they are made.
    readSkin();
    setBounds (defaultBounds);
    setUnscaledBounds (defaultBounds.getX(), defaultBounds.getY(), defaultBounds.getWidth(), defaultBounds.getHeight());
    createTiles();
    setVisible (false);
}

// Deletes the tiles first, while the labels, the style and the device still exist.
QuickBuildPanel::~QuickBuildPanel()
{
    for (auto& tile : tiles)
        tile.reset();
}

// The label becomes a child before the caller owns it; the returned pointer must be kept, as
// deleting the label also takes it off the panel.
std::unique_ptr<VYXLabelComponent> QuickBuildPanel::makeLabel (const juce::XmlElement& w)
{
    LabelProperties p;
    VYXLabelComponent::readSkinSettings (services.skinManager, &w, p);
    auto label = std::make_unique<VYXLabelComponent>();
    VYXLabelComponent::applySettings (*label, p);
    addAndMakeVisible (*label);
    return label;
}

void QuickBuildPanel::readSkin()
{
    auto* root = services.skinManager != nullptr ? services.skinManager->getSkinXml() : nullptr;
    auto* section = root != nullptr ? root->getChildByName ("QuickBuildPanel") : nullptr;
    if (section == nullptr)
        return;

    // Without this element both spacings stay 0 and every tile lands on the first one's place.
    if (auto* grid = section->getChildByName ("Grid"))
    {
        spacingX = skinInteger (*grid, "blockSpacingX");
        spacingY = skinInteger (*grid, "blockSpacingY");
    }

    for (auto* w : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = w->getStringAttribute ("name");

        if (name == "fieldGrid")
            readPanelSkinSettings (w, gridFrame);
        else if (name == "gridBlock")
            firstTile = skinRectangle (*w, "bounds");
        else if (name == "blockProperty")
            tileStyle.readSkinSettings (w, services.skinManager);
        else if (name == "labelTitle")
            titleLabel = makeLabel (*w);
        else if (name == "labelDescription")
            descriptionLabel = makeLabel (*w);
    }
}

bool QuickBuildPanel::getTileBounds (int row, int column, juce::Rectangle<int>& out) const
{
    if (row < 0 || row >= rows || column < 0 || column >= columns)
        return false;

    // The spacing runs from one tile's left or top edge to the next, not across the gap between
    // them. With a spacing of 60 and a first tile at x = 20, column 3 starts at 3 * 60 + 20 = 200.
    out = { column * spacingX + firstTile.getX(), row * spacingY + firstTile.getY(), firstTile.getWidth(), firstTile.getHeight() };
    return true;
}

QvBlockComponent* QuickBuildPanel::getTile (int row, int column) const
{
    if (row < 0 || row >= rows || column < 0 || column >= columns)
        return nullptr;
    // Tiles lie row by row: row 2, column 5 is index 2 * 18 + 5 = 41, and the last one is 5 * 18 +
    // 17 = 107. createTiles stores them by the same formula.
    return tiles[(size_t) (row * columns + column)].get();
}

void QuickBuildPanel::createTiles()
{
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
        {
            juce::Rectangle<int> bounds;
            getTileBounds (row, column, bounds);
            auto tile = std::make_unique<QvBlockComponent> (row, column, bounds, services.imageDepot);
            tile->setStyles (tileStyle, tileStyle);
            // With the shared radio group, a click selects one tile and releases the one selected
            // before.
            tile->setClickingTogglesState (true);
            tile->setRadioGroupId (tileRadioGroup);
            // Reacting to the press instead of the release selects the tile before a drag starts.
            tile->setTriggeredOnMouseDown (true);
            tile->disableContextMenu();
            tile->setFileDropEnabled (false);
            tile->setDragDescription (QvBlockComponent::quickBlockDrag);
            // No listener, badge or accepted drag descriptions: nothing can
            // be dropped on a Quick Build tile.
            addAndMakeVisible (*tile);
            tiles[(size_t) (row * columns + column)] = std::move (tile);
        }
}

bool QuickBuildPanel::comesBefore (const Entry& a, const Entry& b)
{
    return compareBlockListEntries (a.blockId, a.name, b.blockId, b.name);
}

void QuickBuildPanel::collectBlockTypes()
{
    // Cleared before the device check, so without a device the list ends up empty and not stale.
    blockList.clear();

    if (services.device == nullptr)
        return;

    for (int id = firstQuickBlock; id <= lastQuickBlock; ++id)
    {
        if (! services.device->isBlockAvailable (id))
            continue;

        Entry entry;
        blockDisplayName (id, entry.name);
        entry.blockId = (juce::uint16) id;
        // Keeps the list sorted while it grows. upper_bound places an entry after those that
        // compare equal, so blocks that tie stay in ascending id order, the order of this loop.
        blockList.insert (std::upper_bound (blockList.begin(), blockList.end(), entry, comesBefore), entry);
    }
}

void QuickBuildPanel::showAvailableBlocks()
{
    collectBlockTypes();

    for (size_t n = 0; n < tiles.size() && n < blockList.size(); ++n)
    {
        const auto id = blockList[n].blockId;
        const int type = id >= 1024 ? shuntType : effectTypeOfBlock (id);

        BlockState state;
        // The block id goes to offset 0 of the state, and the tile's block is set from there.
        state.writeInt32 (0, id);
        // The instance index counts from 0 within the type: the type's first block gets 0, the id
        // after it 1. Outside types 1 to 60 no index is written.
        if (type >= 1 && type <= 60)
            state.writeInt32 (instanceIndexOffset, id - firstBlockOfType (type));

        auto& tile = *tiles[n];
        tile.setBlockState (state);
        // Tiles start out active; the next availability check that runs corrects those that are
        // already placed or cannot be added.
        tile.setActive (true, false);
        tile.setBlockInfoMode (1);
    }

    setVisible (true);
    setWantsKeyboardFocus (true);
    if (isShowing())   // only a panel on screen can take the focus
        grabKeyboardFocus();
}

void QuickBuildPanel::hide()
{
    setWantsKeyboardFocus (false);
    setVisible (false);
}

void QuickBuildPanel::refreshAvailability()
{
    const auto now = platform::getMillisecondCounter();
    // An interval of 0, also used when there are no settings, turns the check off.
    const auto interval = services.settings != nullptr ? services.settings->panelPollMs.load() : 0;

    // The difference is taken in 64 bits so that it cannot wrap. When the 32-bit counter starts
    // again, say from 4294967000 to 200, the distance is huge and the check simply runs. The
    // interval must be exceeded: at 500 ms, a tick after exactly 500 is skipped and one after 501
    // passes.
    if (! isVisible() || interval == 0 || (juce::uint32) std::abs ((juce::int64) now - (juce::int64) lastRefresh) <= (juce::uint32) interval)
        return;

    lastRefresh = now;
    // Fetched once, so that all tiles are judged against the same grid. If it comes back empty, no
    // block counts as placed.
    QuickBuildDevice::GridList grid;
    if (services.device != nullptr)
        services.device->getGridBlocks (grid);

    for (auto& tile : tiles)
    {
        const auto id = tile->getBlockId();
        const bool placed = std::any_of (grid.begin(), grid.end(), [id] (const auto& e) { return e.first == id; });
        // The cheap tests come first, so the device is asked only about blocks that are not in the
        // grid yet. A tile without a block has id 0 and is never available.
        const bool available = id != 0 && ! placed && services.device != nullptr
                               && services.device->canAddBlock (id, grid, -1);

        // setActive repaints and rebuilds the title only when a flag changed.
        tile->setActive (available, false);
        // setActive changes the look; disabling is what keeps the tile from reacting to the mouse.
        tile->setEnabled (available);
    }
}

void QuickBuildPanel::paint (juce::Graphics& g)
{
    // Fills the whole panel before the frame goes on top; tiles and labels, being children, are
    // painted after both.
    g.fillAll (juce::Colour (0xff2a2a2a));
    paintSkinPanel (g, gridFrame);
}

void QuickBuildPanel::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
    passScaleFactorToChildren (*this);
}
