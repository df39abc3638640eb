#pragma once

#include "device/state/panels/QvComponentComm.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class GridUnitContent;
class LanguageFile;
class ModifierDialog;
class SkinManager;
class TrevControlManager;
class TrevGlobalConfiguration;
class EffectLayoutManager;

/** What the scene manager panel and its rows are made with. Any pointer may
    be null; each use checks. Message thread only. */
struct SceneServices
{
    /** Shows a pop-up menu at the component and returns the chosen item id
        (0 when dismissed). */
    using MenuRunner = std::function<int (const juce::PopupMenu& menu, juce::Component& target)>;

    QvComponentComm::Services comm;
    SkinManager* skin = nullptr;
    TrevControlManager* controls = nullptr;      // the menu arrows' look
    TrevGlobalConfiguration* settings = nullptr; // the poll period (100 x r ms)
    LanguageFile* language = nullptr;            // the bypass-modifier warning
    EffectLayoutManager* layouts = nullptr;      // parameter display names
    /** Runs an application command (scene selection, the panel's own toggle). */
    std::function<void (int)> invokeCommand;
    /** The main content's modifier dialog, when there is one. */
    std::function<ModifierDialog*()> modifierDialog;
    /** The main window's routing grid, when there is one (tracking). */
    std::function<GridUnitContent*()> grid;
    /** Null: JUCE's synchronous pop-up menu at the component. */
    MenuRunner showMenu;

    int runMenu (const juce::PopupMenu& menu, juce::Component& target) const
    {
        if (showMenu)
            return showMenu (menu, target);
        auto shown = menu;
        return shown.showMenu (juce::PopupMenu::Options().withTargetComponent (&target));
    }
};
