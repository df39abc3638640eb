#pragma once

#include "model/vocabulary/CommandId.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MainAppWindow;

/** The main window's own commands: "Full Screen" (1401), "Normal Size"
    (1402) and "Pause Communications" (1404, key F8), performed by the
    window's functions. The window makes it the command manager's first
    target only while the application has no command target of its own; the
    command target carries these three once it exists. Message thread only.
*/
class MainWindowCommands final : public juce::ApplicationCommandTarget
{
public:
    enum Ids
    {
        fullScreen = CMD_FULL_SCREEN,
        normalSize = CMD_NORMAL_SIZE,
        pauseCommunications = CMD_PAUSE_COMMUNICATIONS
    };

    explicit MainWindowCommands (MainAppWindow& window) : window (window) {}

    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info) override;
    bool perform (const InvocationInfo& info) override;

private:
    MainAppWindow& window;
};
