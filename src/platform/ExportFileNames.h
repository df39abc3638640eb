#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace platform
{
/** The local wall clock a file name is stamped with. The program passes
    currentTime; a test passes a clock stopped at one instant. */
using WallClock = std::function<juce::Time()>;

/** The system's wall clock, the local time now. Any thread. */
juce::Time currentTime();

/** The folder's first child named base name (made a legal file name, plus
    "_YYYYMMDD_HHMMSS" of the clock's local time when asked for) and the
    extension that does not exist yet; when it exists, " (2)", " (3)" ... go
    before the extension. The clock is read once, and only for a stamp. False,
    with out untouched, when base name and extension are both empty.

    Touches the file system (it asks which names are taken), so two callers
    must not race on the same folder; any thread. */
bool makeUniqueExportFile (const juce::File& folder, const juce::String& baseName, const juce::String& extension,
                           bool addTimeStamp, const WallClock& clock, juce::File& out);
} // namespace platform
