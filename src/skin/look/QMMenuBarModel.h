#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The model class of the memory manager's menu bar. The application
    look-and-feel draws a bar whose model is one of these in the manager's
    menu-bar style, every other bar in the main one; the manager derives its
    menus from it. Message thread only.
*/
class QMMenuBarModel : public juce::MenuBarModel
{
public:
    ~QMMenuBarModel() override = default;
};
