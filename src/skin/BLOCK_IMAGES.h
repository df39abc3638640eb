#pragma once

#include "model/vocabulary/BlockVocabulary.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** One family of block pictures: the menu icon, the background tile of a
    normal and of a bypassed block, and the overlay drawn over each tile.
    Blocks of one type (both chorus blocks, all four filter blocks) share a
    family; blockIds lists the blocks it draws.

    Owned by the ImageDepot that holds it; the images are its own, the two
    overlays are the skin manager's drawables and live as long as it does.
    Message thread only. */
class BLOCK_IMAGES
{
public:
    BLOCK_IMAGES() = default;
    virtual ~BLOCK_IMAGES() = default;

    /** True when the family draws the block. */
    bool drawsBlock (BlockId blockId) const { return blockIds.contains (blockId); }

    juce::String name;                // the BlockIcon's name: "Amp", "Chorus", "shunt"
    juce::Array<BlockId> blockIds;    // filled by ImageDepot::assignEffectIds
    juce::Image normalBackground;     // bgNormal
    juce::Image bypassedBackground;   // bgBypasssed; none for the shunt
    juce::Image menuIcon;             // iconMenu
    juce::DrawableComposite* normalOverlay = nullptr;   // svgNormal, not owned
    juce::DrawableComposite* bypassedOverlay = nullptr; // svgBypassed, not owned

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BLOCK_IMAGES)
};
