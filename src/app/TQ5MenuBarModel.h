#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VyxLookAndFeel;

/** The model of the editor's main menu bar. Its bar does not sit below the
    title bar but on it, where the look-and-feel's main menu-bar style puts it;
    the shell derives its menus from this class. Message thread only.
*/
class TQ5MenuBarModel : public juce::MenuBarModel
{
public:
    ~TQ5MenuBarModel() override = default;

    /** Gives the bar the main menu-bar style's position and size. */
    static void placeMenuBar (juce::Component& menuBar, const VyxLookAndFeel& look);
};
