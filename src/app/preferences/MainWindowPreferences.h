#pragma once

#include "app/preferences/WindowCommands.h"

#include <memory>

class MainAppWindow;

/** The Preferences dialog and the window commands as the main window has
    them today: the dialog lies over the main window's content, scaled with
    it, and the window's title-bar commands go to the window commands.

    The port reopening and the pause request belong to the main window's
    tick and connection handling; until that handling exists the two port
    commands and the pause command act on nothing. Owned by the application
    object, deleted before the main window; message thread only.
*/
class MainWindowPreferences : private WindowCommandHost
{
public:
    MainWindowPreferences (MainAppWindow& window, PreferencesServices services);
    ~MainWindowPreferences() override;

    WindowCommands& getCommands() noexcept { return commands; }
    PreferencesDialog& getDialog() noexcept { return *dialog; }

private:
    bool isDialogVisible() override;
    void closeDialogs() override;
    PreferencesDialog* getPreferencesDialog() override { return dialog.get(); }
    juce::ResizableWindow* getMainWindow() override;
    juce::Rectangle<int> getDefaultWindowSize() override;
    bool hasMidiLink() override { return false; }
    void requestPause() override {}
    void reopenInputPort() override {}
    void reopenOutputPort() override {}
    void setTooltipsEnabled (bool enabled) override;

    MainAppWindow& window;
    std::unique_ptr<PreferencesDialog> dialog;
    WindowCommands commands;
};
