#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace platform
{
/** The one way the program writes a file.

    The content goes to a temporary file beside the target, is flushed to
    disk, and only then replaces the target by a rename, so a failed or
    interrupted write leaves the old file as it was. Any thread may call
    these; two writers of the same target must not run at once.
*/
struct AtomicFile
{
    /** Writes through a callback; returning false (or a stream error)
        abandons the write and keeps the old file. The callback runs only once
        the temporary file has opened. When given, `errorText` receives the
        system's reason for a failure (empty when the callback refused). */
    static bool write (const juce::File& target, const std::function<bool (juce::OutputStream&)>& writeContent,
                       juce::String* errorText = nullptr);

    static bool writeData (const juce::File& target, const void* data, size_t numBytes);
    static bool writeData (const juce::File& target, const juce::MemoryBlock& data);
    static bool writeText (const juce::File& target, const juce::String& text);
};
} // namespace platform
