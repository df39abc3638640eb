/*
 * Takes the version from the build's macros and formats it; a revision of 123 keeps all three
 * digits.
 */
#include "platform/ProgramVersion.h"

namespace platform
{
ProgramVersion ProgramVersion::current()
{
    return { TQ5_VERSION_MAJOR, TQ5_VERSION_MINOR, TQ5_VERSION_REVISION };
}

juce::String ProgramVersion::toText() const
{
    return juce::String::formatted ("%u.%02u.%02u", (unsigned) major, (unsigned) minor, (unsigned) revision);
}
} // namespace platform
