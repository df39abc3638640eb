#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
/** Opens a web link, a document or a folder with the desktop's handler.

    The target is passed to the opener as one argument of its own, never
    through a shell, so a name such as "$(touch x)" is only a name. Any
    thread may call it; it does not wait for the opened program.
*/
struct Launcher
{
    static bool openUrl (const juce::String& url);
    static bool openFile (const juce::File& fileOrFolder);

    /** The program that opens things ("xdg-open" by default); tests point it
        at a recorder. */
    static void setOpenerForTesting (const juce::String& program);
};
} // namespace platform
