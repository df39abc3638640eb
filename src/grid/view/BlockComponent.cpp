/*
 * Keeps the state of one block tile, starts and receives block drags, and paints the part of the
 * look that tiles share. Setters store a value and request a repaint, and those that change what
 * the tile says about itself also rebuild its accessible title. Drag handling calls the subclass
 * hooks for the grab, the cursor and the context menu. Painting reads the stored state and changes
 * none of it.
 */
#include "grid/view/BlockComponent.h"

#include "skin/ImageDepot.h"

BlockComponent::BlockComponent (int rowIn, int columnIn, juce::Rectangle<int> bounds, ImageDepot* depot)
    : juce::Button ("BlockComponent"), imageDepot (depot), row (rowIn), column (columnIn)
{
    setBounds (bounds);
    updateAccessibleTitle();
}

void BlockComponent::setStyles (const BlockTileStyle& emptyTile, const BlockTileStyle& block)
{
    emptyStyle = emptyTile;
    blockStyle = block;
    repaint();
}

void BlockComponent::setBlockId (BlockId id)
{
    if (id == blockId)
        return;

    blockId = id;
    updateAccessibleTitle();
    repaint();
}

void BlockComponent::setActive (bool isActive, bool showOverlay)
{
    if (isActive == active && showOverlay == showBypassOverlay)
        return;

    active = isActive;
    showBypassOverlay = showOverlay;
    updateAccessibleTitle();
    repaint();
}

void BlockComponent::setChannel (int newChannel)
{
    // The channel starts at 0, so comparing values alone would swallow a first report of channel
    // 0; channelKnown lets that first call through.
    if (channelKnown && newChannel == channel)
        return;

    channelKnown = true;
    channel = newChannel;
    updateAccessibleTitle();
    repaint();
}

// Takes the member by reference so that the highlight setters share one change test; setting a
// flag to the value it already has costs no repaint.
void BlockComponent::setFlag (bool& flag, bool on)
{
    if (on != flag)
    {
        flag = on;
        repaint();
    }
}

void BlockComponent::setDimmed (bool on) { setFlag (dimmed, on); }
void BlockComponent::setSliderHighlight (bool on) { setFlag (sliderHighlight, on); }
void BlockComponent::setJackHighlight (bool on) { setFlag (jackHighlight, on); }
void BlockComponent::setDragOver (bool on) { setFlag (dragOver, on); }

juce::String BlockComponent::describe() const
{
    juce::String text;
    text << "Grid row " << row << " column " << column << ": ";

    if (blockId == 0)
        return text + "Empty";

    juce::String name;
    blockDisplayName (blockId, name);
    text << name;

    // The letter counts up from A, so channel 2 gives C, and it follows the name without a space.
    if (! isShunt (blockId))
        text << juce::String::charToString ((juce::juce_wchar) ('A' + channel)) << ", " << (active ? "Active" : "Bypassed");

    return text;
}

void BlockComponent::updateAccessibleTitle()
{
    setTitle (describe());
}

void BlockComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (isCurrentlyBlockedByAnotherModalComponent() || ! isShowing() || ! e.mouseWasDraggedSinceMouseDown())
        return;

    // The base class runs before the empty-cell test, so an empty tile still behaves as a button
    // under the mouse but never starts a drag.
    juce::Button::mouseDrag (e);

    if (blockId == 0)
        return;

    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    if (container == nullptr)
        return;

    // Drag events keep arriving while the mouse moves; the flag makes startDragging and
    // dragStarted run once per gesture, until mouseUp clears it.
    if (! dragging)
    {
        // No picture of our own: the container shows its snapshot of the tile.
        container->startDragging (dragDescription, this, juce::ScaledImage(), false);
        dragging = true;
        dragStarted();
    }

    updateMouseCursor();
}

void BlockComponent::mouseUp (const juce::MouseEvent& e)
{
    juce::Button::mouseUp (e);
    setMouseCursor (juce::MouseCursor::NormalCursor);

    // JUCE still reports the released button in a mouse-up's modifiers, so this test holds for a
    // right click.
    if (e.mods.isRightButtonDown() && contextMenuEnabled)
        showContextMenu();

    dragging = false;
}

void BlockComponent::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    juce::Button::modifierKeysChanged (modifiers);

    // Pressing or releasing a modifier key sends no drag event, so the cursor is updated here too
    // while a drag runs.
    if (dragging)
        updateMouseCursor();
}

bool BlockComponent::isOtherTile (const SourceDetails& details) const
{
    // A tile ignores its own drag. If the source component has been deleted, the pointer is null
    // and counts as another tile.
    return details.sourceComponent.get() != this;
}

bool BlockComponent::isInterestedInDragSource (const SourceDetails& details)
{
    return isOtherTile (details);
}

void BlockComponent::itemDragEnter (const SourceDetails& details)
{
    if (! isOtherTile (details))
        return;

    grabBlock();
    dragOver = true;
    repaint();
}

void BlockComponent::itemDragMove (const SourceDetails& details)
{
    if (isOtherTile (details))
        setDragOver (true);
}

void BlockComponent::itemDragExit (const SourceDetails& details)
{
    if (! isOtherTile (details))
        return;

    releaseGrab();
    dragOver = false;
    repaint();
}

void BlockComponent::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
}

void BlockComponent::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    paintTile (g, highlighted, down);
    paintOverlay (g, getLocalBounds());
}

// The first matching case picks the border: pressed, toggled or slider highlight, then the hover
// kinds, then engaged or empty; a bypassed block keeps the initial values.
int BlockComponent::paintTile (juce::Graphics& g, bool highlighted, bool down)
{
    const auto& style = currentStyle();
    const int w = getWidth(), h = getHeight();

    int bw = style.borderWidthBypassed;
    auto colour = style.borderColourBypassed;

    if (down || getToggleState() || sliderHighlight)
    {
        bw = style.borderWidthDown;
        colour = style.borderColourDown;
    }
    else if (highlighted || dragOver || jackHighlight)
    {
        bw = style.borderWidthOver;
        colour = style.borderColourOver;
    }
    else if (isShunt (blockId))
    {
        // Shunts keep the bypassed look: they pass the signal, nothing more.
    }
    else if (active || blockId == 0)
    {
        bw = style.borderWidth;
        colour = style.borderColour;
    }

    g.setColour (style.fillColour);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, style.cornerRadius);

    // An empty cell has no picture: it does not ask the depot, whose block
    // pictures are decoded when it is first asked.
    if (imageDepot != nullptr && blockId != ID_NULL)
        if (const auto* family = imageDepot->findGroupById (blockId))
        {
            const auto& picture = active ? family->normalBackground : family->bypassedBackground;

            if (picture.isValid())
            {
                // Dimming fades only the picture; the fill and border stay at full strength.
                g.setOpacity (dimmed ? dimmedOpacity : normalOpacity);
                g.drawImage (picture, 0, 0, w, h, 0, 0, picture.getWidth(), picture.getHeight());
                g.setOpacity (1.0f);
            }
        }

    if (bw > 0)
    {
        g.setColour (colour);
        // The stroke is centred on its path, so the rectangle is inset by half the border: width
        // 60 with border 4 runs from 2 to 58, and the stroke covers 0 to 60.
        g.drawRoundedRectangle ((float) bw / 2.0f, (float) bw / 2.0f, (float) juce::jmax (w - bw, 0),
                                (float) juce::jmax (h - bw, 0), style.cornerRadius, (float) bw);
    }

    return bw;
}
