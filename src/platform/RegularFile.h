#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
/** Whether a user's file may be read: it exists and is a regular file (or a
    link to one). A FIFO, a device or a socket is none: reading one could
    block for ever or never end, so every reader of files the user names or
    drops asks this before it opens the file. Any thread.
*/
bool isRegularFile (const juce::File& file);
} // namespace platform
