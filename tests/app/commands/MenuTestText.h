#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace commandtests
{
/** The menu as one line: items "id:text" with "-" when disabled and "+"
    when ticked, separators "--", sub-menus "text[...]" ("text-[...]" when
    disabled). */
inline juce::String describeMenu (const juce::PopupMenu& menu, bool withIds = true)
{
    juce::StringArray parts;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            parts.add ("--");
        else if (item.subMenu != nullptr)
            parts.add (item.text + (item.isEnabled ? "" : "-") + "[" + describeMenu (*item.subMenu, withIds) + "]");
        else
            parts.add ((withIds ? juce::String (item.itemID) + ":" : juce::String()) + item.text
                       + (item.isEnabled ? "" : "-") + (item.isTicked ? "+" : ""));
    }
    return parts.joinIntoString (" ");
}

/** The items of the first sub-menu titled so, at any depth; null when none. */
inline const juce::PopupMenu* findSubMenu (const juce::PopupMenu& menu, const juce::String& title)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.subMenu == nullptr)
            continue;
        if (item.text == title)
            return item.subMenu.get();
        if (auto* found = findSubMenu (*item.subMenu, title))
            return found;
    }
    return nullptr;
}
} // namespace commandtests
