/*
 * Copies a caller's drawable into the item, or clears the icon.
 */
#include "widgets/list/SLC_ITEM.h"

void SLC_ITEM::setIcon (const juce::Drawable* drawable)
{
    icon = drawable != nullptr ? std::shared_ptr<const juce::Drawable> (drawable->createCopy()) : nullptr;
}
