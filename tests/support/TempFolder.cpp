/*
 * Picks an unused folder name, creates the folder on construction and deletes it with its contents
 * on destruction.
 */
#include "support/TempFolder.h"

#include <unistd.h>

namespace testsupport
{
juce::File uniqueChildFolder (const juce::File& parent, const juce::String& prefix)
{
    for (;;)
    {
        const auto name = prefix + "-" + juce::String ((int) ::getpid()) + "-"
                          + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
        const auto candidate = parent.getChildFile (name);
        // The name is checked but nothing is created here, so the caller makes the folder; a taken
        // name leads to another random draw.
        if (! candidate.exists())
            return candidate;
    }
}

TempFolder::TempFolder (const juce::String& prefix)
    : folder (uniqueChildFolder (juce::File::getSpecialLocation (juce::File::tempDirectory), prefix))
{
    folder.createDirectory();
}

TempFolder::~TempFolder() { folder.deleteRecursively(); }
} // namespace testsupport
