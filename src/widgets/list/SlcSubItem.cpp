/*
 * Stores the icons and repeat counts of a list column and adds up the room they and the text take,
 * using the font and cell height passed in.
 */
#include "widgets/list/SlcSubItem.h"

void SlcSubItem::addIcon (const juce::Drawable* icon, int count)
{
    icons.push_back (icon != nullptr ? std::shared_ptr<const juce::Drawable> (icon->createCopy()) : nullptr);
    // Icons pushed straight into the list may lack counts; filling in 1 keeps this count at the
    // new icon's index.
    while (iconCounts.size() < (int) icons.size() - 1)
        iconCounts.add (1);
    iconCounts.add (count);
}

int SlcSubItem::getIconCount (int index) const
{
    return index < iconCounts.size() ? iconCounts.getUnchecked (index) : 1;
}

int SlcSubItem::getIconSize (const juce::Font& font, int cellHeight) const
{
    if (iconSize >= 0)
        return iconSize;

    const auto fromFont = juce::roundToInt (font.getHeight());
    return cellHeight > 0 ? juce::jmin (fromFont, cellHeight) : fromFont;
}

int SlcSubItem::getSlotWidth (int index, int size) const
{
    // A count of 0 or less repeats nothing and so takes no room of its own.
    const auto count = getIconCount (index);
    // With count 3, size 16 and gap 2 this gives 3 * 16 + 2 * 2 = 52.
    return count > 0 ? count * size + iconGap * (count - 1) : 0;
}

int SlcSubItem::getWidth (const juce::Font& font, int cellHeight) const
{
    const auto n = (int) icons.size();
    const auto size = getIconSize (font, cellHeight);
    int width = 0;

    for (int i = 0; i < n; ++i)
        width += getSlotWidth (i, size);

    if (n > 0)
        width += iconGap * (n - 1);

    if (text.isNotEmpty())
        width += (n > 0 ? iconGap : 0) + (int) std::ceil (font.getStringWidthFloat (text));

    return width;
}
