#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's main window: a document window titled with the program's
    name. Owned by the application object; message thread only. Closing it
    asks the application to quit.
*/
class MainAppWindow final : public juce::DocumentWindow
{
public:
    MainAppWindow();
    ~MainAppWindow() override;

    void closeButtonPressed() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainAppWindow)
};
