#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
/** The user's folders the program writes into or starts browsing from. */
struct Folders
{
    /** Settings and application data: $XDG_CONFIG_HOME/Vantrel, or
        ~/.config/Vantrel. Not created here. */
    static juce::File settingsFolder();

    /** The user's documents folder, or the home folder when there is none. */
    static juce::File documentsFolder();

    /** The user's downloads folder, or the home folder when there is none. */
    static juce::File downloadsFolder();

    static juce::File homeFolder();

    /** Makes the folder (and its parents) when it is missing. True when it
        exists afterwards, also when another process made it at the same
        moment (JUCE reports that race as a failure). */
    static bool ensureFolder (const juce::File& folder, juce::String* error = nullptr);
};
} // namespace platform
