/*
 * Holds the skin's pictures and hands them out by block, key or kind. Families and drag cursors
 * may be filled late: each method that adds, sets or reads one first runs a waiting fill, so
 * callers see the filled state whichever method comes first. The keyed images and drawables,
 * colour menu items and cabinet entries are stored directly and never start that fill.
 */
#include "skin/ImageDepot.h"

ImageDepot::ImageDepot() = default;
ImageDepot::~ImageDepot() = default;

void ImageDepot::fillWhenFirstAsked (std::function<void (ImageDepot&)> fill)
{
    // Looks at the array itself, since getNumGroups would run a waiting fill. Drag cursors alone
    // do not count as filled.
    if (groups.isEmpty() && waitingFill == nullptr)
        waitingFill = std::move (fill);
}

void ImageDepot::fillIfWaiting() const
{
    if (waitingFill == nullptr)
        return;

    // Taken first: the fill itself adds families and sets cursors.
    const auto fill = std::move (waitingFill);
    // A moved-from std::function may still hold something, so it is emptied explicitly. With it
    // null, the fill's own addGroup and setDragCursor calls return from here at once instead of
    // recursing.
    waitingFill = nullptr;
    fill (const_cast<ImageDepot&> (*this));
}

bool ImageDepot::addGroup (std::unique_ptr<BLOCK_IMAGES> record)
{
    if (record == nullptr)
        return false;

    // A waiting fill goes first, so its families stand before this one, and findGroupById prefers
    // the earlier family.
    fillIfWaiting();
    groups.add (record.release());
    return true;
}

int ImageDepot::getNumGroups() const
{
    fillIfWaiting();
    return groups.size();
}

BLOCK_IMAGES* ImageDepot::getGroup (int index) const
{
    fillIfWaiting();
    // OwnedArray gives nullptr for an index out of range.
    return groups[index];
}

BLOCK_IMAGES* ImageDepot::findGroupById (BlockId blockId) const
{
    fillIfWaiting();
    for (auto* group : groups)
        if (group->drawsBlock (blockId))
            return group;

    return nullptr;
}

BLOCK_IMAGES* ImageDepot::findGroupForEffect (EffectTypeIndex effectType) const
{
    const auto blockId = firstBlockOfType (effectType);

    if (blockId < 0)
        return nullptr;

    return findGroupById ((BlockId) blockId);
}

const char* ImageDepot::dragCursorName (DragCursor which) noexcept
{
    switch (which)
    {
        case DragCursor::move:       return "Move";
        case DragCursor::swap:       return "Swap";
        case DragCursor::copy:       return "Copy";
        case DragCursor::notAllowed: return "NotAllowed";
    }

    // Reached only by a value outside the enum.
    return "";
}

// A waiting fill runs first, so it cannot later overwrite the picture set here. The hotspot limits
// need a valid image, as a width of 0 would make the upper limit -1. For a picture 32 pixels wide,
// x = 40 becomes 31 and x = -3 becomes 0.
void ImageDepot::setDragCursor (DragCursor which, const juce::Image& image, juce::Point<int> hotspot)
{
    fillIfWaiting();
    auto& picture = dragCursors[(int) which];
    picture.image = image;
    // Drops the cursor made from the previous picture; getDragCursor builds the next one.
    picture.cursor.reset();

    // A hotspot off the picture would point somewhere the user cannot see.
    picture.hotspot = image.isValid() ? juce::Point<int> (juce::jlimit (0, image.getWidth() - 1, hotspot.x),
                                                          juce::jlimit (0, image.getHeight() - 1, hotspot.y))
                                      : juce::Point<int>();
}

namespace
{
juce::MouseCursor::StandardCursorType systemDragCursor (ImageDepot::DragCursor which)
{
    switch (which)
    {
        case ImageDepot::DragCursor::copy:       return juce::MouseCursor::CopyingCursor;
        case ImageDepot::DragCursor::notAllowed: return juce::MouseCursor::NormalCursor;
        case ImageDepot::DragCursor::move:
        case ImageDepot::DragCursor::swap:       break;
    }

    return juce::MouseCursor::DraggingHandCursor;
}
} // namespace

// The cursor is built on the first call for its mode and kept in a mutable member, so later calls
// reuse it until setDragCursor resets it.
juce::MouseCursor ImageDepot::getDragCursor (DragCursor which) const
{
    fillIfWaiting();
    const auto& picture = dragCursors[(int) which];

    if (picture.cursor == nullptr)
    {
        if (picture.image.isValid())
            picture.cursor = std::make_unique<juce::MouseCursor> (picture.image, picture.hotspot.x, picture.hotspot.y);
        else
            picture.cursor = std::make_unique<juce::MouseCursor> (systemDragCursor (which));
    }

    return *picture.cursor;
}

juce::Image ImageDepot::getDragCursorImage (DragCursor which) const
{
    fillIfWaiting();
    return dragCursors[(int) which].image;
}

juce::Point<int> ImageDepot::getDragCursorHotspot (DragCursor which) const
{
    fillIfWaiting();
    return dragCursors[(int) which].hotspot;
}

void ImageDepot::setImage (const juce::String& key, const juce::Image& image)
{
    images[key] = image;
}

juce::Image ImageDepot::getImage (const juce::String& key) const
{
    // Uses find because operator[] would insert an empty entry for an unknown key.
    const auto found = images.find (key);
    return found != images.end() ? found->second : juce::Image();
}

// An existing drawable under the key is destroyed, so pointers got earlier from getDrawable for
// that key must no longer be used.
void ImageDepot::setDrawable (const juce::String& key, std::unique_ptr<juce::Drawable> drawable)
{
    drawables[key] = std::move (drawable);
}

juce::Drawable* ImageDepot::getDrawable (const juce::String& key) const
{
    const auto found = drawables.find (key);
    return found != drawables.end() ? found->second.get() : nullptr;
}

void ImageDepot::addColourMenuItem (std::unique_ptr<juce::Component> item)
{
    if (item != nullptr)
        colourMenuItems.add (item.release());
}

void ImageDepot::setCabBadge (int kind, const CabBadge& badge)
{
    if (kind >= 0 && kind < numCabKinds)
        cabBadges[kind] = badge;
}

// A kind in range that was never set still gives a pointer, to a badge with an empty letter;
// nullptr means only that the kind is out of range.
const ImageDepot::CabBadge* ImageDepot::getCabBadge (int kind) const noexcept
{
    return kind >= 0 && kind < numCabKinds ? &cabBadges[kind] : nullptr;
}

void ImageDepot::setCabIcon (int kind, std::unique_ptr<juce::Drawable> icon)
{
    if (kind >= 0 && kind < numCabKinds)
        cabIcons[kind] = std::move (icon);
}

// Here nullptr can also mean a kind in range without an icon. Setting a new icon destroys the one
// this returned before.
juce::Drawable* ImageDepot::getCabIcon (int kind) const noexcept
{
    return kind >= 0 && kind < numCabKinds ? cabIcons[kind].get() : nullptr;
}
