/*
 * Runs a modal JUCE file chooser in the mode the request names and returns what the user picked,
 * or an empty array after a cancel.
 */
#include "platform/gui/JuceFileChooserService.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{
juce::Array<juce::File> JuceFileChooserService::choose (const Request& request)
{
    juce::FileChooser chooser (request.title, request.initial, request.patterns);
    juce::Array<juce::File> chosen;
    switch (request.mode)
    {
        case Mode::openFile:
            if (chooser.browseForFileToOpen())
                chosen.add (chooser.getResult());
            break;
        case Mode::openFiles:
            if (chooser.browseForMultipleFilesToOpen())
                chosen = chooser.getResults();
            break;
        case Mode::saveFile:
            // The argument true makes the chooser warn before an existing file is chosen for
            // overwriting.
            if (chooser.browseForFileToSave (true))
                chosen.add (chooser.getResult());
            break;
        case Mode::chooseFolder:
            if (chooser.browseForDirectory())
                chosen.add (chooser.getResult());
            break;
    }
    return chosen;
}
} // namespace platform
