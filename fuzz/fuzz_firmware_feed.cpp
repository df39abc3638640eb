// Any bytes as the firmware feed: the guarded reader refuses what JUCE's
// parser would not finish, the reader visits every product and fills one
// release; the notes it names come from a fixed text (never the network).
// A release it reports found must be of the model asked for, and an empty
// notes address must read as the notes' stand-in text.
#include "online/update/FirmwareFeed.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FirmwareRelease release;
    int fetches = 0;
    const bool found = FirmwareFeed::read (data, size, 17, release, [&fetches] (const juce::String& url)
    {
        ++fetches;
        return url.endsWith ("html") ? juce::String ("<html>page</html>") : juce::String ("notes of ") + url;
    });
    if (found && release.modelId != 17)
        __builtin_trap();
    if (release.releaseNotes.contains ("<html"))
        __builtin_trap();
    if (! found && (fetches != 0 || release.version.major != 0 || release.firmware.assets.size() != 0))
        __builtin_trap();
    return 0;
}
