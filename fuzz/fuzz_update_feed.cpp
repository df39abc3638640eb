// Any bytes as the editor's update feed: the guarded reader refuses what
// JUCE's parser would not finish; the reader fills one release, its notes
// from a fixed text (never the network). A document it refuses leaves the
// record as new; notes that are an HTML page never come through; end-of-life
// notes are read only at the end of life; the comparison gives one of its
// four answers.
#include "online/update/UpdateFeed.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    UpdateInfo info;
    int fetches = 0;
    const bool read = UpdateFeed::read (data, size, {}, info, [&fetches] (const juce::String& url)
    {
        ++fetches;
        return url.endsWith ("html") ? juce::String ("<html>page</html>") : juce::String ("notes of ") + url;
    });
    if (! read && (fetches != 0 || ! (info.version == VersionTriple {}) || info.installerUrl.isNotEmpty()))
        __builtin_trap();
    if (info.releaseNotes.contains ("<html") || info.eolNotes.contains ("<html"))
        __builtin_trap();
    if (! info.endOfLife && info.eolNotes.isNotEmpty())
        __builtin_trap();
    const auto result = UpdateFeed::compareVersions (info, { 1, 7, 18 }, { 9, 1, 0 });
    if (result != updateNone && result != updateAvailable && result != updateManualInstall && result != updateNeedsFirmware)
        __builtin_trap();
    if (result == updateAvailable && info.installerUrl.isEmpty())
        __builtin_trap();
    return 0;
}
