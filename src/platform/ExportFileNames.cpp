/*
 * Builds a legal, optionally stamped file name and numbers it until no file or folder in the
 * target folder has it.
 */
#include "platform/ExportFileNames.h"

namespace platform
{
juce::Time currentTime()
{
    return juce::Time::getCurrentTime();
}

bool makeUniqueExportFile (const juce::File& folder, const juce::String& baseName, const juce::String& extension,
                           bool addTimeStamp, const WallClock& clock, juce::File& out)
{
    if (baseName.isEmpty() && extension.isEmpty())
        return false;

    auto name = juce::File::createLegalFileName (baseName);
    if (addTimeStamp)
        name << (clock ? clock() : currentTime()).formatted ("_%Y%m%d_%H%M%S");

    // The name must stay a child of the folder: "." and ".." would not.
    auto candidate = folder.getChildFile (name + extension);
    if (candidate.getParentDirectory() != folder)
        return false;

    // With "Bank.syx" taken, the next tries are "Bank (2).syx" and "Bank (3).syx"; when "Bank
    // (100000).syx" is taken too, the search gives up and out stays untouched.
    for (int number = 2; candidate.exists(); ++number)
    {
        if (number > 100000)
            return false;
        candidate = folder.getChildFile (name + " (" + juce::String (number) + ")" + extension);
    }

    out = candidate;
    return true;
}
} // namespace platform
