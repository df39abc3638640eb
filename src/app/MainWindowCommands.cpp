/*
 * Lists three command IDs, describes them for menus and key mappings, and carries them out by
 * calling the window. The three functions must name the same IDs: one listed without a case in
 * getCommandInfo gets no text, and one without a case in perform is reported as not handled.
 */
#include "app/MainWindowCommands.h"

#include "app/MainAppWindow.h"

void MainWindowCommands::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    commands.addArray ({ fullScreen, normalSize, pauseCommunications });
}

void MainWindowCommands::getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    switch (id)
    {
        case fullScreen:
            info.setInfo ("Full Screen", "Fills the screen with the main window", "View", 0);
            break;
        case normalSize:
            info.setInfo ("Normal Size", "Shows the main window at its design size", "View", 0);
            break;
        case pauseCommunications:
            info.setInfo ("Pause Communications", "Stops or resumes all traffic with the unit", "Device", 0);
            info.addDefaultKeypress (juce::KeyPress::F8Key, juce::ModifierKeys::noModifiers);
            break;
        default:
            break;
    }
}

bool MainWindowCommands::perform (const InvocationInfo& info)
{
    // True means the command was handled here, whatever the window made of it; false lets JUCE
    // look for another target.
    switch (info.commandID)
    {
        case fullScreen:          window.setFullScreenSize(); return true;
        case normalSize:          window.setNormalSize(); return true;
        case pauseCommunications: window.requestPauseToggle(); return true;
        default:                  return false;
    }
}
