#pragma once

#include "grid/quickbuild/QuickBuildDevice.h"
#include "grid/view/BlockTileStyle.h"
#include "widgets/SkinShapes.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class ImageDepot;
class QvBlockComponent;
class SkinManager;
class TrevDeviceManager;
class TrevGlobalConfiguration;
class VYXLabelComponent;

/**
    Quick Build: a palette under the grid with a tile for every block type
    the connected unit offers, 6 rows by 18 columns. The user drags a tile
    onto a grid cell to insert that block there: the tile's drag carries
    "Quick Block" (QvBlockComponent::quickBlockDrag), which the grid's tiles
    accept and turn into command 2000 at that cell. The drag runs through the
    nearest juce::DragAndDropContainer above the panel (the main content).

    Inputs and outputs (37..45) come first in id order, every other block
    after them by display name. Tiles of blocks already in the grid, or that
    the device manager says cannot be added, show their bypassed look and are
    disabled; refreshAvailability, called on every main-window tick, checks
    this at most once per refresh interval (GLOBAL_REFRESH_RATE x 100 ms) and
    only while the panel is visible. Nothing can be dropped on a Quick Build
    tile; it has no context menu and takes no files.

    The look comes from the skin's `QuickBuildPanel` section. Created once,
    hidden, by the main content, which owns it; command 2405 shows and hides
    it. Message thread only.
*/
class QuickBuildPanel : public juce::Component,
                        public VYXResizableComponent
{
public:
    static constexpr int rows = 6;
    static constexpr int columns = 18;
    static constexpr int tileCount = rows * columns;
    static const juce::Rectangle<int> defaultBounds;

    /** What the panel takes from the application at construction (none owned).
        Without a device the panel makes one over the device manager. */
    struct Services
    {
        SkinManager* skinManager = nullptr;
        TrevGlobalConfiguration* settings = nullptr;
        ImageDepot* imageDepot = nullptr;
        TrevDeviceManager* deviceManager = nullptr;
        QuickBuildDevice* device = nullptr;
    };

    struct Entry
    {
        juce::String name;
        juce::uint16 blockId = 0;
    };

    explicit QuickBuildPanel (const Services& services);
    ~QuickBuildPanel() override;

    /** The main window's tick: the availability check, at most once per interval. */
    void refreshAvailability();
    /** Fills the tiles with the unit's blocks, shows the panel and takes the keyboard focus. */
    void showAvailableBlocks();
    /** Stops wanting the keyboard focus and hides the panel. */
    void hide();

    /** The tile's place: (column x spacing X + x0, row x spacing Y + y0,
        width, height); false outside the 6 x 18 tiles. */
    bool getTileBounds (int row, int column, juce::Rectangle<int>& out) const;
    QvBlockComponent* getTile (int row, int column) const;

    /** The unit's blocks in tile order (collectBlockTypes). */
    void collectBlockTypes();
    const std::vector<Entry>& getBlockList() const noexcept { return blockList; }

    /** The ordering rule: inputs and outputs by id before the rest by name. */
    static bool comesBefore (const Entry& a, const Entry& b);

    VYXLabelComponent* getTitleLabel() const noexcept { return titleLabel.get(); }
    VYXLabelComponent* getDescriptionLabel() const noexcept { return descriptionLabel.get(); }

    void paint (juce::Graphics&) override;
    void resized() override {}
    void applyScaleFactor (bool apply) override;

private:
    void readSkin();
    void createTiles();
    std::unique_ptr<VYXLabelComponent> makeLabel (const juce::XmlElement& widget);

    Services services;
    std::unique_ptr<QuickBuildDevice> ownDevice;
    juce::uint32 lastRefresh = 0;
    std::vector<Entry> blockList;
    BlockTileStyle tileStyle;
    PanelProperties gridFrame;
    juce::Rectangle<int> firstTile;
    int spacingX = 0, spacingY = 0;
    std::array<std::unique_ptr<QvBlockComponent>, tileCount> tiles;
    std::unique_ptr<VYXLabelComponent> titleLabel, descriptionLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuickBuildPanel)
};
