#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
/** The editor's own version, the project version the build was made with:
    major, minor and revision. Every text and check that names the editor's
    version reads it here. Any thread.
*/
struct ProgramVersion
{
    juce::uint32 major = 0, minor = 0, revision = 0;

    /** The running program's version. */
    static ProgramVersion current();

    /** Minor and revision with at least two digits: "1.07.18". */
    juce::String toText() const;
};
} // namespace platform
