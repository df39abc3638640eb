#pragma once

#include "grid/view/BlockTileStyle.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "widgets/VYXResizableComponent.h"

class ImageDepot;

/** One cell of the routing grid or of the Quick Build panel, as a button:
    the common state of a block tile (its cell, block id, engaged flag,
    channel, highlights and styles), the drag it starts and the drags it takes.
    The device family's tile (QvBlockComponent) paints it and decides what a
    drop means. Message thread only. */
class BlockComponent : public juce::Button,
                       public juce::DragAndDropTarget,
                       public VYXResizableComponent
{
public:
    BlockComponent (int row, int column, juce::Rectangle<int> bounds, ImageDepot* imageDepot);
    ~BlockComponent() override = default;

    void setStyles (const BlockTileStyle& emptyTile, const BlockTileStyle& block);
    const BlockTileStyle& getEmptyTileStyle() const noexcept { return emptyStyle; }
    const BlockTileStyle& getBlockStyle() const noexcept { return blockStyle; }

    void setDragDescription (const juce::String& text) { dragDescription = text; }
    const juce::String& getDragDescription() const noexcept { return dragDescription; }
    void disableContextMenu() noexcept { contextMenuEnabled = false; }
    bool isContextMenuEnabled() const noexcept { return contextMenuEnabled; }

    int getRow() const noexcept { return row; }
    int getColumn() const noexcept { return column; }
    BlockId getBlockId() const noexcept { return blockId; }
    bool isActive() const noexcept { return active; }
    bool isDragging() const noexcept { return dragging; }
    bool isDragOver() const noexcept { return dragOver; }
    bool hasJackHighlight() const noexcept { return jackHighlight; }
    bool hasSliderHighlight() const noexcept { return sliderHighlight; }
    int getChannel() const noexcept { return channel; }

    virtual void setBlockId (BlockId id);
    void setActive (bool isActive, bool showBypassOverlay);
    void setChannel (int newChannel);
    void setDimmed (bool shouldBeDimmed);
    void setSliderHighlight (bool on);
    void setJackHighlight (bool on);

    /** "Grid row R column C: " and "Empty", or the block's name with, but for
        a shunt, its channel letter and whether it is engaged. */
    juce::String describe() const;

    static bool isShunt (int id) noexcept { return id >= 1024 && id <= 1087; }

    // juce::Button, juce::Component
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void modifierKeysChanged (const juce::ModifierKeys& modifiers) override;

    // juce::DragAndDropTarget
    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragMove (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;

    void applyScaleFactor (bool apply) override;

    static constexpr float normalOpacity = 1.0f;
    static constexpr float dimmedOpacity = 0.4f;

protected:
    virtual void showContextMenu() = 0;
    virtual void updateMouseCursor() = 0;
    virtual void grabBlock() = 0;
    virtual void releaseGrab() = 0;
    virtual void dragStarted() = 0;
    virtual void paintOverlay (juce::Graphics&, juce::Rectangle<int>) {}

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    /** Steps common to every tile's painting: the border look, the fill, the
        background picture and the border. Returns the border width used. */
    int paintTile (juce::Graphics& g, bool highlighted, bool down);
    const BlockTileStyle& currentStyle() const noexcept { return blockId != 0 ? blockStyle : emptyStyle; }

    void updateAccessibleTitle();
    void setDragOver (bool on);
    /** Stores the flag and repaints when it changed. */
    void setFlag (bool& flag, bool on);

    ImageDepot* imageDepot = nullptr;
    const int row, column;
    BlockTileStyle emptyStyle, blockStyle;
    BlockId blockId = 0;
    bool active = false;
    bool showBypassOverlay = true;
    bool dragOver = false;
    bool dragging = false;
    bool jackHighlight = false;
    bool sliderHighlight = false;
    bool dimmed = false;
    bool channelKnown = false;
    int channel = 0;
    bool contextMenuEnabled = true;
    juce::String dragDescription { "BlockComponent" };

private:
    bool isOtherTile (const SourceDetails& details) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlockComponent)
};
