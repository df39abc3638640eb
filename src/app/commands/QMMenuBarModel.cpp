/*
 * Supplies a single menu whose command table is chosen at the moment it opens, so a changed memory
 * kind shows at the next opening.
 */
#include "app/commands/QMMenuBarModel.h"

#include "app/TrevApplication.h"
#include "app/commands/CommandTables.h"

QMMenuBarModel::QMMenuBarModel (juce::ApplicationCommandManager* manager) : commandManager (manager)
{
    if (commandManager == nullptr)
        if (auto* app = TrevApplication::getTrevInstance())
            commandManager = &app->getCommandManager();
}

juce::StringArray QMMenuBarModel::getMenuBarNames()
{
    return { juce::String ("Browser ") + juce::String::charToString ((juce::juce_wchar) 0x00D6) };
}

juce::PopupMenu QMMenuBarModel::getMenuForIndex (int index, const juce::String&)
{
    if (index != 0)
        return emptyMenu;

    const bool cabinets = memoryKind == 1 || memoryKind == 2;
    // Kinds 1 and 2 take the cabinet table and any other value the preset table; the caller gets a
    // copy of the stored menu.
    menu = createPopupFromCommandTable (cabinets ? cabBrowserCommandTable : presetBrowserCommandTable, commandManager);
    return *menu;
}
