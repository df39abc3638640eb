#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class MainContentComponent;
class TQ5MenuBarModel;
class VyxLookAndFeel;

/** The editor's main window: a document window titled with the program's
    name, whose title bar (drawn by the application look-and-feel) carries
    the menu bar and the skin's title-bar buttons: pause, settings and
    "View Normal Size". The buttons belong to the look; the window shows
    them and turns their clicks into commands. Owned by the application
    object; message thread only. Closing it asks the application to quit.
*/
class MainAppWindow final : public juce::DocumentWindow,
                            private juce::Button::Listener,
                            private juce::Timer
{
public:
    /** The commands of the title-bar buttons. */
    enum CommandIds
    {
        showSettingsCommand = 1400,
        viewNormalSizeCommand = 1402,
        pauseCommunicationsCommand = 1404,
    };

    /** Takes the title-bar height and buttons from the look, or from the
        desktop's default look when none is given (when that is ours). */
    explicit MainAppWindow (VyxLookAndFeel* look = nullptr);
    ~MainAppWindow() override;

    /** Where the title-bar buttons' commands go; the shell fills it in. */
    std::function<void (int commandId)> performCommand;

    /** Read a few times a second: the pause button shows "engaged" while it
        answers true. The shell fills it in. */
    std::function<bool()> isCommunicationPaused;

    /** Shows the model's menus in a bar on the title bar (none: no bar). */
    void setMainMenuBarModel (TQ5MenuBarModel* model);
    juce::MenuBarComponent* getMainMenuBar() const noexcept { return menuBar.get(); }

    MainContentComponent& getContent() const noexcept { return *content; }

    /** Whether the program may end now. Nothing refuses yet; the memory
        manager's dialog will, while it is open. */
    bool canClose() const { return true; }

    void closeButtonPressed() override;
    void resized() override;

private:
    void buttonClicked (juce::Button*) override;
    void timerCallback() override;
    void removeTitleBarButtons();

    VyxLookAndFeel* look = nullptr;
    MainContentComponent* content = nullptr;
    std::unique_ptr<juce::MenuBarComponent> menuBar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainAppWindow)
};
