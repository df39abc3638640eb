/*
 * Puts a generated shell script in the place of the system's opener and reads back the files it
 * leaves, one for each open. Every query lists the folder again, so no count or cache has to be
 * kept in step.
 */
#include "support/RecordingOpener.h"

#include "platform/Launcher.h"
#include "support/MessageLoop.h"

#include <algorithm>

namespace testsupport
{
RecordingOpener::RecordingOpener (const juce::File& folder) : records (folder.getChildFile ("opens"))
{
    records.createDirectory();
    // The text is written without a byte order mark and with plain newlines, so that "#!/bin/sh"
    // is exactly the first line, as the system needs to run it.
    const auto script = folder.getChildFile ("opener.sh");
    // Named by the time in nanoseconds and the process, so the names sort in
    // the order of the opens.
    script.replaceWithText ("#!/bin/sh\nf='" + records.getFullPathName() + "'/$(date +%s%N)-$$\n"
                            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$f.part\" && mv \"$f.part\" \"$f.open\"\n",
                            false, false, "\n");
    script.setExecutePermission (true);
    platform::Launcher::setOpenerForTesting (script.getFullPathName());
}

RecordingOpener::~RecordingOpener()
{
    platform::Launcher::setOpenerForTesting ("xdg-open");
}

std::vector<juce::StringArray> RecordingOpener::opens() const
{
    auto files = records.findChildFiles (juce::File::findFiles, false, "*.open");
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b) {
        return a.getFileName().compareNatural (b.getFileName()) < 0;
    });
    std::vector<juce::StringArray> result;
    // The script ends every argument with a newline; without the trim, the last one would add an
    // empty argument to each record.
    for (const auto& file : files)
        result.push_back (juce::StringArray::fromLines (file.loadFileAsString().trimEnd()));
    return result;
}

bool RecordingOpener::waitForOpens (size_t count) const
{
    return pumpUntil ([&] { return opens().size() >= count; });
}

juce::StringArray RecordingOpener::arguments() const
{
    juce::StringArray all;
    for (const auto& open : opens())
        all.addArray (open);
    return all;
}
} // namespace testsupport
