#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace platform
{
/** Whether a user's file may be read: it exists and is a regular file (or a
    link to one). A FIFO, a device or a socket is none: reading one could
    block for ever or never end, so every reader of files the user names or
    drops asks this before it opens the file. Any thread.
*/
bool isRegularFile (const juce::File& file);

/** The one way a file of outside bytes (one the user names or drops, one a
    scan finds, a document or setting the program keeps) is read whole.

    The file is opened without blocking (a FIFO named for it cannot wait
    for a writer), must then be a regular file, and is read only while it
    holds at most `maxBytes`; one that grows while it is read is refused
    after the first byte past what it held. Anything else
    (a directory, a device, a missing or unreadable file) gives false and
    `refusalMessage (file)`, so every reader refuses in the same words; the
    caller may say more in its own. Any thread.
*/
bool readRegularFile (const juce::File& file, size_t maxBytes, juce::MemoryBlock& out,
                      juce::String* refusal = nullptr);

/** The one message a refused file gets: "Unable to read "name": not a readable file within its size bound." */
juce::String refusalMessage (const juce::File& file);

/** Tests only: makes opening the files the predicate picks fail, as an
    unreadable file does for a user without the right (the suites run as
    root, who may open anything). An empty function ends it. */
void setOpenFailsForTests (std::function<bool (const juce::File&)> fails);

/** Tests only: called on the reading thread as each readRegularFile begins,
    before the file is opened and with no lock held, so that a test can hold
    a worker inside a read (a slow disk, a network folder) and ask it to stop
    there. An empty function ends it. */
void setReadHookForTests (std::function<void (const juce::File&)> hook);
} // namespace platform
