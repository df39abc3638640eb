/*
 * Keeps one cell's picture, badge and text in step with the block state it is given, and turns
 * drops and menu picks into requests to the services. State comes in through setBlockState or
 * clearTile, which settle the id, the pictures, the bypass look, the channel and the badge before
 * asking for a repaint; painting just reads them. The id of the tile under a drag lives in the
 * listener, so the dragged tile and its target share it. Drops are queued or sent as commands, and
 * the tile's own block stays as it is until new state arrives.
 */
#include "grid/view/QvBlockComponent.h"

#include "model/grid/GridRouting.h"
#include "platform/AlertService.h"
#include "skin/ImageDepot.h"
#include "model/vocabulary/CommandId.h"

namespace
{
constexpr int insertBlockCommand = CMD_INSERT_BLOCK;
constexpr int libraryInsertCommand = CMD_INSERT_LIBRARY_ITEM;

// The block state's fields a tile reads, by byte offset.
constexpr int instanceIndexOffset = 8;
// Zero means engaged; setBlockState turns any other value into the bypassed look.
constexpr int bypassedOffset = 20;

bool isInputOrOutput (int id) noexcept
{
    // Both ends count, so 37 and 45 are in the range and 36 and 46 are not. Blocks in it get no
    // instance number in either information mode.
    return id >= 37 && id <= 45;
}

std::unique_ptr<juce::Drawable> copyOf (const juce::DrawableComposite* drawable)
{
    // The tile owns its copy, so it can be drawn and dropped without touching the depot's picture.
    // A missing picture gives null, which the painting code tests for.
    return drawable != nullptr ? drawable->createCopy() : nullptr;
}
} // namespace

//==============================================================================
GlobalBlockLabel::GlobalBlockLabel() : juce::Label ({}, {})
{
    setInterceptsMouseClicks (false, false);
}

void GlobalBlockLabel::paint (juce::Graphics& g)
{
    // The disc takes the shorter side and is centred across the width. A 54 by 27 badge gives d =
    // 27 and x = 27 - 13 = 14.
    const int d = juce::jmin (getWidth(), getHeight());
    const int x = getWidth() / 2 - d / 2;

    g.setColour (ringColour);
    g.fillEllipse ((float) x, 0.0f, (float) d, (float) d);
    g.setColour (innerColour);
    // The inner disc is inset by 1 px on each side, which leaves the ring visible. The lower limit
    // of 0 keeps the size from going negative when d is 0 or 1.
    g.fillEllipse ((float) x + 1.0f, 1.0f, (float) juce::jmax (d - 2, 0), (float) juce::jmax (d - 2, 0));

    // The background is laid over the disc, so the label needs a transparent background colour for
    // the ring to show.
    g.fillAll (findColour (juce::Label::backgroundColourId));

    if (! isBeingEdited())
    {
        const auto font = getFont();
        const auto area = getBorderSize().subtractedFrom (getLocalBounds());
        g.setColour (findColour (juce::Label::textColourId));
        g.setFont (font);
        // The line count is how many whole text lines fit in the height, but at least 1, so a font
        // taller than the area still gets a line.
        g.drawFittedText (getText(), area, getJustificationType(),
                          juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())), getMinimumHorizontalScale());
    }

    g.setColour (findColour (juce::Label::outlineColourId));
    g.drawRect (getLocalBounds());
}

GlobalBlockLabelSettings GlobalBlockLabelSettings::forTile (int width, int height, const juce::Font& blockFont)
{
    GlobalBlockLabelSettings s;
    s.bounds = { 3, 3, width - 6, (height - 6) / 2 };
    // A 60 px high tile gives a 27 px badge and a 24 px font. At a height of 12 the sum reaches 0,
    // so the lower limit keeps the font height above zero for tiny tiles.
    s.font = blockFont.withHeight (juce::jlimit (0.1f, 10000.0f, (float) ((height - 6) / 2 - 3)));
    s.textColour = juce::Colour (0xff000000);
    s.innerColour = juce::Colour (0xff00ffff);
    s.ringColour = juce::Colour (0xff000000);
    return s;
}

//==============================================================================
const CommandTableEntry QvBlockComponent::contextMenuTable[] = {
    { commandTableSubMenuStart, "Edit" },
    { CMD_CUT_BLOCK, "Cut Block" },
    { CMD_COPY_BLOCK, "Copy Block" },
    { CMD_PASTE_BLOCK, "Paste Block" },
    { commandTableSeparator, "" },
    { CMD_DELETE_BLOCK, "Delete Block" },
    { CMD_RESET_CURRENT_CHANNEL, "Reset Current Channel" },
    { commandTableSeparator, "" },
    { CMD_DISCONNECT_ALL, "Disconnect All" },
    { commandTableSubMenuEnd, "" },
    { commandTableSubMenuStart, "Move" },
    { CMD_MOVE_ROW_UP, "Move Entire Row Up" },
    { CMD_MOVE_ROW_DOWN, "Move Entire Row Down" },
    { commandTableSeparator, "" },
    { CMD_MOVE_COLUMN_LEFT, "Move Entire Column Left" },
    { CMD_MOVE_COLUMN_RIGHT, "Move Entire Column Right" },
    { commandTableSubMenuEnd, "" },
    { commandTableSeparator, "" },
    { CMD_BYPASS_ENGAGE, "Bypass/Engage" },
    { commandTableSubMenuStart, "Channel" },
    { CMD_CHANNEL_A, "Channel A" },
    { CMD_CHANNEL_B, "Channel B" },
    { CMD_CHANNEL_C, "Channel C" },
    { CMD_CHANNEL_D, "Channel D" },
    { CMD_CHANNEL_E, "Channel E" },
    { CMD_CHANNEL_F, "Channel F" },
    { commandTableSeparator, "" },
    { CMD_NEXT_CHANNEL, "Next Channel" },
    { commandTableSubMenuEnd, "" },
    { commandTableSeparator, "" },
    { commandTableEnd, "" },
};

QvBlockComponent::QvBlockComponent (int rowIn, int columnIn, juce::Rectangle<int> bounds, ImageDepot* depot,
                                    BlockTileServices servicesIn)
    : BlockComponent (rowIn, columnIn, bounds, depot), services (servicesIn)
{
}

QvBlockComponent::~QvBlockComponent()
{
    // The badge is a child component, so it goes while the tile it must detach from still exists.
    globalLabel.reset();
    bypassOverlay.reset();
    overlay.reset();
}

bool QvBlockComponent::addAcceptedDragDescription (const juce::String& text)
{
    // Gives false for a text already in the list. The list starts empty, so a tile takes no drags
    // from other tiles until a description is added here.
    return acceptedDragDescriptions.addIfNotAlreadyThere (text);
}

void QvBlockComponent::setBlockId (BlockId id)
{
    if (id == blockId)
        return;

    // Both old pictures go before the lookup, so an id the depot does not know, or a missing
    // depot, leaves the tile without a picture instead of with the previous block's.
    overlay.reset();
    bypassOverlay.reset();

    if (imageDepot != nullptr && id != ID_NULL)
        if (const auto* family = imageDepot->findGroupById (id))
        {
            overlay = copyOf (family->normalOverlay);
            bypassOverlay = copyOf (family->bypassedOverlay);
        }

    blockId = id;
    updateAccessibleTitle();
    repaint();
}

void QvBlockComponent::setBlockState (const BlockState& state)
{
    // Equal bytes mean nothing to redraw, so repeated reports of the same state cost one
    // comparison.
    if (state.bytes == blockState.bytes)
        return;

    blockState = state;
    // This returns early when the id is unchanged. A change of bypass, channel or global link
    // alone is therefore handled by the steps below, which run in both cases.
    setBlockId ((BlockId) state.getBlockId());

    if (isShunt (state.getBlockId()))
    {
        // A shunt is shown engaged and on channel 0 whatever its state says about either.
        setActive (true, true);
        setChannel (0);
    }
    else
    {
        setActive (state.readInt32 (bypassedOffset) == 0, true);
        setChannel (state.getChannel());
    }

    updateGlobalLabel();
    updateAccessibleTitle();
    repaint();
}

// Brings the tile back to the empty look: no pictures, id 0, engaged, channel 0. The badge is
// updated after the state is cleared because its number is read from that state.
void QvBlockComponent::clearTile()
{
    blockState.clear();
    overlay.reset();
    bypassOverlay.reset();

    if (blockId != 0)
    {
        blockId = 0;
        repaint();
    }

    setActive (true, true);
    setChannel (0);
    updateGlobalLabel();
    updateAccessibleTitle();
    repaint();
}

void QvBlockComponent::setBlockInfoMode (int mode)
{
    if (mode == blockInfoMode)
        return;

    blockInfoMode = mode;
    // The badge is shown in mode 0 alone, so a change of mode can show or hide it without any new
    // block state.
    updateGlobalLabel();
    repaint();
}

// Can be called again, for instance after a change of cell size: the old badge is detached and
// replaced. The new one starts hidden, and the last step shows it if the present block is linked.
void QvBlockComponent::createGlobalBlockLabel (const GlobalBlockLabelSettings& s)
{
    if (globalLabel != nullptr)
        removeChildComponent (globalLabel.get());

    globalLabel = std::make_unique<GlobalBlockLabel>();
    globalLabel->setBounds (s.bounds);
    globalLabel->setColour (juce::Label::textColourId, s.textColour);
    globalLabel->setFont (s.font);
    globalLabel->setJustificationType (juce::Justification::centredBottom);
    globalLabel->innerColour = s.innerColour;
    globalLabel->ringColour = s.ringColour;
    globalLabel->setVisible (false);
    addChildComponent (globalLabel.get());
    updateGlobalLabel();
}

// Must run after every change of block state or information mode, as both decide whether the badge
// shows. Global block 12 shows "12" in mode 0; in mode 2 the badge is hidden and
// paintBlockInformation writes "(G12)" instead. The tile's tooltip is overwritten each time, and
// emptied when the badge is hidden.
void QvBlockComponent::updateGlobalLabel()
{
    if (globalLabel == nullptr)
        return;

    const int number = blockState.getGlobalBlockNumber();
    const bool linked = blockInfoMode == 0 && number > 0;
    globalLabel->setText (juce::String (number), juce::dontSendNotification);
    globalLabel->setVisible (linked);
    setTooltip (linked ? linkedTooltip : "");
}

std::pair<bool, bool> QvBlockComponent::getJackSelection() const
{
    if (listener == nullptr)
        return { false, false };

    return { listener->isJackSelected (row, column, true), listener->isJackSelected (row, column, false) };
}

//==============================================================================
void QvBlockComponent::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto& style = currentStyle();
    // The tile's ground is painted first so that pictures and text land on top of it. The returned
    // width insets the information text.
    const int bw = paintTile (g, highlighted, down);
    const int w = getWidth(), h = getHeight();

    // The information text replaces the pictures, hence the return. A shunt, or a state whose byte
    // 32 is zero, goes on to the pictures even in mode 2.
    if (blockInfoMode == 2 && ! isShunt (blockId) && blockState.bytes[32] != 0)
    {
        paintBlockInformation (g, style, bw);
        return;
    }

    const juce::Rectangle<float> area (0.0f, 0.0f, (float) w, (float) h);

    if (active)
    {
        if (overlay != nullptr)
            overlay->drawWithin (g, area, juce::RectanglePlacement::stretchToFit, 1.0f);
    }
    else
    {
        // A bypassed block keeps its picture, faded to 48 percent, and the bypass picture goes
        // over it at full strength when that option is on.
        if (overlay != nullptr)
            overlay->drawWithin (g, area, juce::RectanglePlacement::stretchToFit, 0.48f);
        if (showBypassOverlay && bypassOverlay != nullptr)
            bypassOverlay->drawWithin (g, area, juce::RectanglePlacement::stretchToFit, 1.0f);
    }

    const int stateId = blockState.getBlockId();

    if (blockInfoMode == 1 && ! isShunt (blockId) && stateId != 0 && ! isInputOrOutput (stateId))
    {
        // Takes the style's largest border, not the one just painted, so the number's place does
        // not depend on bw.
        const int maxBw = style.maxBorderWidth();

        if (style.fontGiven)
        {
            g.setFont (style.font);
            // 0x7A is 122 of 255, about 48 percent, which matches the fading of the bypassed
            // picture.
            g.setColour (active ? style.fontColour : style.fontColour.withAlpha ((juce::uint8) 0x7A));
        }

        // The stored index counts from 0, so index 0 is shown as 1. The text sits in the upper
        // half of the tile.
        g.drawFittedText (juce::String (blockState.readInt32 (instanceIndexOffset) + 1),
                          0, 2 * maxBw, w, h / 2 - maxBw, juce::Justification::centred, 1);
    }
}

// Writes the name and instance number in the upper half, and the channel letter and global block
// in the lower half. Instance index 0 on channel 1 of 4, linked to global block 12, gives the
// short name followed by 1, then "B (G12)".
void QvBlockComponent::paintBlockInformation (juce::Graphics& g, const BlockTileStyle& style, int bw)
{
    const int w = getWidth(), h = getHeight();
    const int stateId = blockState.getBlockId();

    if (style.fontGiven)
    {
        g.setColour (style.fontColour);
        g.setFont (style.font);
    }

    auto line1 = blockState.getShortText();

    if (stateId != 0 && ! isInputOrOutput (stateId))
        line1 << " " << (blockState.readInt32 (instanceIndexOffset) + 1);

    g.drawFittedText (line1, 0, 2 * bw, w, h / 2 - bw, juce::Justification::centred, 1);

    juce::String line2;

    // A block with a single channel gets no letter, as there is nothing to tell apart.
    if (blockState.getChannelCount() > 1)
        line2 << juce::String::charToString ((juce::juce_wchar) ('A' + blockState.getChannel()));

    if (const int global = blockState.getGlobalBlockNumber(); global > 0)
        line2 << " (G" << global << ")";

    if (line2.isNotEmpty())
        g.drawFittedText (line2, 0, h / 2, w, h / 2 - bw, juce::Justification::centred, 1);
}

//==============================================================================
BlockId QvBlockComponent::hoveredBlockId() const
{
    // Without a listener the answer is 0, which picks the Move cursor and the non-swap way of
    // dropping.
    return listener != nullptr ? listener->getGrabbedBlockId() : (BlockId) 0;
}

void QvBlockComponent::updateMouseCursor()
{
    const bool move = hoveredBlockId() == 0 || juce::ModifierKeys::currentModifiers.isCtrlDown();
    const int wanted = move ? 1 : 3;

    // The wanted cursor is remembered after it has been set, so a repeated call with no change
    // does nothing, and a call without a depot leaves the state as it was.
    if (wanted == cursorState || imageDepot == nullptr)
        return;

    setMouseCursor (imageDepot->getDragCursor (move ? ImageDepot::DragCursor::move : ImageDepot::DragCursor::swap));
    cursorState = wanted;
}

void QvBlockComponent::grabBlock()
{
    // An empty tile publishes 0, the same value as no tile at all, which is why the cursor over an
    // empty cell is Move.
    if (listener != nullptr)
        listener->setGrabbedBlockId (blockId);
}

void QvBlockComponent::releaseGrab()
{
    if (listener != nullptr)
        listener->setGrabbedBlockId (0);
}

void QvBlockComponent::dragStarted()
{
    // Clears an id left from earlier hovering, so a new drag does not begin as a swap.
    if (listener != nullptr)
        listener->setGrabbedBlockId (0);
}

void QvBlockComponent::mouseUp (const juce::MouseEvent& e)
{
    BlockComponent::mouseUp (e);
    // Forgetting the cursor makes the next updateMouseCursor set it again, even if it wants the
    // same one as before.
    cursorState = 0;
}

bool QvBlockComponent::isInterestedInDragSource (const SourceDetails& details)
{
    return details.sourceComponent.get() != this
           && acceptedDragDescriptions.contains (details.description.toString());
}

void QvBlockComponent::itemDropped (const SourceDetails& details)
{
    // Null when the drag comes from something other than a block tile; both branches are then
    // skipped and just the highlight is cleared.
    auto* source = dynamic_cast<BlockComponent*> (details.sourceComponent.get());

    if (details.sourceComponent.get() == this)
        return;

    const bool swapMode = hoveredBlockId() != 0 && ! juce::ModifierKeys::currentModifiers.isCtrlDown();
    const auto description = details.description.toString();

    if (source != nullptr && description == gridBlockDrag && services.device != nullptr)
    {
        // Over a block without Ctrl the two swap places (mode 0); otherwise the
        // block goes to this cell: along its row or column a move, anywhere
        // else, or onto a block with Ctrl, a swap in mode 1, and this cell is
        // selected once the unit reports the new routing.
        const auto drop = planTileDrop (source->getRow(), source->getColumn(), source->getBlockId(), row, column,
                                        swapMode ? hoveredBlockId() : blockId, ! swapMode);

        if (drop.action == GridTileDrop::Action::move)
            services.device->queueMoveBlock (drop.index, drop.kind, drop.count);
        else
            services.device->queueSwapBlocks (drop.blockId, drop.from, drop.to, drop.mode);

        // The selection is deferred here because the operation has merely been queued; the quick
        // tile branch below selects at once.
        if (drop.reselectTarget && listener != nullptr)
            listener->selectCell (row, column, true);
    }
    else if (source != nullptr && description == quickBlockDrag)
    {
        // The insert command carries a block id but no cell, so the drop cell has to be selected
        // before the command is sent.
        if (listener != nullptr)
            listener->selectCell (row, column, false);
        if (services.commands != nullptr)
            services.commands->invokeInsertBlock (source->getBlockId());
    }

    dragOver = false;
    repaint();
}

//==============================================================================
bool QvBlockComponent::isInterestedInFileDrag (const juce::StringArray& files)
{
    // Several files at once are refused. The file's type is not looked at here; loadBlockFile
    // reports a file it cannot take.
    return files.size() == 1 && fileDropEnabled;
}

void QvBlockComponent::fileDragEnter (const juce::StringArray&, int, int)
{
    setDragOver (true);
}

void QvBlockComponent::fileDragMove (const juce::StringArray&, int, int)
{
    setDragOver (true);
}

void QvBlockComponent::fileDragExit (const juce::StringArray&)
{
    setDragOver (false);
}

void QvBlockComponent::filesDropped (const juce::StringArray& files, int, int)
{
    if (files.size() == 1 && services.library != nullptr && services.commands != nullptr)
    {
        bool failed = false;
        juce::String message;
        // A failure shows the returned message and inserts nothing. A negative effect type also
        // ends the drop without an insert.
        const int item = services.library->loadBlockFile (files[0], failed, message);

        if (failed)
        {
            platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, fileDropFailureTitle,
                                                           message);
        }
        else if (const int effectType = services.library->getItemEffectType (item); effectType >= 0)
        {
            // Type 2 has one block per preset wherever it sits: select it, not the drop cell.
            if (effectType == 2)
            {
                // With no such block on the grid the selection stays where it is, and the insert
                // below is still sent.
                if (const int id = firstBlockOfType (2); id >= 0 && listener != nullptr)
                    listener->selectBlockId ((BlockId) id, false);
            }
            else if (listener != nullptr)
            {
                listener->selectCell (row, column, false);
            }

            // Comes after the selection because the command names the library item but not a cell.
            services.commands->invokeLibraryInsert (item);
        }
    }

    setDragOver (false);
}

//==============================================================================
juce::PopupMenu QvBlockComponent::buildContextMenu() const
{
    juce::PopupMenu menu;
    auto* commands = services.commands;
    // The table part of the menu is built even without command services, with a null command
    // manager.
    buildPopupMenuFromCommandTable (menu, contextMenuTable, commands != nullptr ? commands->getCommandManager() : nullptr);

    if (commands != nullptr)
    {
        juce::PopupMenu library;

        if (commands->buildLibraryMenu (library))
        {
            menu.addSeparator();
            menu.addSubMenu ("Library", library);
        }

        menu.addSeparator();
        commands->buildInsertBlockMenu (menu);
    }

    return menu;
}

void QvBlockComponent::handleContextMenuResult (int result)
{
    if (services.commands == nullptr)
        return;

    // The low 16 bits hold the command and the high 16 bits its argument: 3803088 is 58 * 65536 +
    // 2000, so command 2000 with argument 58. The unsigned cast keeps an argument of 0x8000 or
    // more from turning negative in the shift. A result of 0, from a dismissed menu, matches
    // neither command.
    const int command = result & 0xFFFF, argument = (int) ((juce::uint32) result >> 16);

    if (command == insertBlockCommand)
        services.commands->invokeInsertBlock (argument);
    else if (command == libraryInsertCommand)
        services.commands->invokeLibraryInsert (argument);
}

void QvBlockComponent::showContextMenu()
{
    if (! isShowing() || isCurrentlyBlockedByAnotherModalComponent() || services.commands == nullptr)
        return;

    handleContextMenuResult (services.commands->showMenu (buildContextMenu()));
}
